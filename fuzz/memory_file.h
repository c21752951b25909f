#pragma once

#include "base/file_access.h"

#include <algorithm>
#include <span>

// One file, read from memory, whatever its name. It reports the size it was
// prepared with, which need not be its length, and moves at most `largestRead`
// bytes a read. Nothing is ever written through it.
class MemoryFile final : public FileAccess {
public:
    explicit MemoryFile(std::span<const std::uint8_t> contents) : contents_(contents) {}

    // How the file reads from its next opening on.
    void prepare(std::uint64_t reportedSize, std::size_t largestRead)
    {
        reportedSize_ = reportedSize;
        largestRead_ = largestRead;
    }

    std::optional<Handle> openForReading(const std::string&) override { return Handle{}; }
    std::optional<std::uint64_t> sizeOf(Handle) override { return reportedSize_; }
    std::int64_t readAt(Handle, std::uint8_t* into, std::size_t count, std::uint64_t offset) override
    {
        const std::size_t from = std::min<std::uint64_t>(offset, contents_.size());
        const auto moved = std::min({count, largestRead_, contents_.size() - from});
        std::copy_n(contents_.begin() + static_cast<std::ptrdiff_t>(from), moved, into);
        return static_cast<std::int64_t>(moved);
    }

    std::optional<Replacement> createReplacement(const std::string&) override { return std::nullopt; }
    std::int64_t write(Handle, const std::uint8_t*, std::size_t) override { return -1; }
    bool flush(Handle) override { return false; }
    bool rename(const std::string&, const std::string&) override { return false; }
    void remove(const std::string&) override {}

    bool close(Handle) override { return true; }

private:
    std::span<const std::uint8_t> contents_;
    std::uint64_t reportedSize_ = 0;
    std::size_t largestRead_ = 1;
};
