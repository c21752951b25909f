#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

// The image's bytes as a reader on another thread takes them: only under the
// lock every change of them holds, and only while the image is the one it
// began on. The owner's thread, the only one that changes them, reads them
// directly.
class LockedBytes {
public:
    virtual ~LockedBytes() = default;

    // On the owner's thread only.
    virtual std::span<const std::uint8_t> bytes() const = 0;
    // How many times the image has been replaced, which tells a reader on
    // another thread whether the image it began on is still the one held.
    virtual std::uint64_t generation() const = 0;
    // Calls `read` with the image's bytes from `begin` up to `end` while no
    // change can be made to them, unless the image has been replaced since
    // `generation` or has no such bytes. True when it read.
    virtual bool readUnchanged(std::uint64_t generation, std::size_t begin, std::size_t end,
                               const std::function<void(std::span<const std::uint8_t>)>& read) const = 0;
};
