#pragma once

#include "editor/byte_edit.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// What the load read, for the bytes that differ from it now only: the image
// itself holds the rest, so a thousand flips of a large image cost a few KiB.
class OriginalBytes {
public:
    // Takes note of bytes changed, in any order: a byte's first `before` is
    // what the load read, and a byte set back to it differs no more.
    void note(std::span<const ByteEdit> edits);
    void clear();

    // The bits of byte `index`, whose value is `current` now, that differ from
    // what the load read.
    std::uint8_t changedBits(std::size_t index, std::uint8_t current) const;
    bool empty() const { return bytes_.empty(); }

private:
    struct Original {
        std::uint32_t index;
        std::uint8_t value;
    };
    std::vector<Original> bytes_; // by index
};
