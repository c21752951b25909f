#pragma once

#include "editor/locked_bytes.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

// An image's bytes held as the editor holds them, for a reader on another
// thread; the test may hold that reader's reads back, to change the bytes or
// replace the image while a read waits.
class HeldBytes final : public LockedBytes {
public:
    explicit HeldBytes(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    std::span<const std::uint8_t> bytes() const override { return bytes_; }
    std::uint64_t generation() const override;
    bool readUnchanged(std::uint64_t generation, std::size_t begin, std::size_t end,
                       const std::function<void(std::span<const std::uint8_t>)>& read) const override;

    // As the editor changes a byte and replaces the image: under the lock.
    void set(std::size_t index, std::uint8_t value);
    void replace(std::vector<std::uint8_t> bytes);

    // Reads from now on that reach byte `index` wait before they take the
    // lock, until let go.
    void holdReadsReaching(std::size_t index);
    // Returns once a read waits.
    void awaitHeldRead() const;
    void letReadsGo();

private:
    std::vector<std::uint8_t> bytes_;
    std::uint64_t generation_ = 0;
    mutable std::mutex bytesLock_;

    mutable std::mutex gateLock_;
    mutable std::condition_variable gateMoved_;
    bool held_ = false;
    std::size_t heldIndex_ = 0;
    mutable bool readWaits_ = false;
};
