/*
 * Hands an image's bytes to a reader thread under one lock, and lets a test stall chosen reads at
 * a gate that has a lock of its own. A stalled read does not hold the bytes' lock yet, so the test
 * can change them meanwhile. The order is holdReadsReaching, start the reader, awaitHeldRead, set
 * or replace, then letReadsGo.
 */
#include "tests/support/held_bytes.h"

#include <utility>

std::uint64_t HeldBytes::generation() const
{
    const std::lock_guard lock(bytesLock_);
    return generation_;
}

bool HeldBytes::readUnchanged(std::uint64_t generation, std::size_t begin, std::size_t end,
                              const std::function<void(std::span<const std::uint8_t>)>& read) const
{
    {
        std::unique_lock gate(gateLock_);
        if (held_ && begin <= heldIndex_ && heldIndex_ < end) {
            readWaits_ = true;
            gateMoved_.notify_all();
            gateMoved_.wait(gate, [this] { return !held_; });
        }
    }
    // Compared only after the gate: a replace during the wait makes the read fail, while a set
    // keeps the generation, so the read sees the new byte.
    const std::lock_guard lock(bytesLock_);
    if (generation != generation_ || begin > end || end > bytes_.size())
        return false;
    read(std::span(bytes_).subspan(begin, end - begin));
    return true;
}

void HeldBytes::set(std::size_t index, std::uint8_t value)
{
    const std::lock_guard lock(bytesLock_);
    bytes_.at(index) = value;
}

void HeldBytes::replace(std::vector<std::uint8_t> bytes)
{
    const std::lock_guard lock(bytesLock_);
    bytes_ = std::move(bytes);
    ++generation_;
}

void HeldBytes::holdReadsReaching(std::size_t index)
{
    const std::lock_guard gate(gateLock_);
    held_ = true;
    heldIndex_ = index;
    // Forgets an earlier stalled read, so that awaitHeldRead waits for a new one.
    readWaits_ = false;
}

void HeldBytes::awaitHeldRead() const
{
    std::unique_lock gate(gateLock_);
    gateMoved_.wait(gate, [this] { return readWaits_; });
}

void HeldBytes::letReadsGo()
{
    {
        const std::lock_guard gate(gateLock_);
        held_ = false;
    }
    gateMoved_.notify_all();
}
