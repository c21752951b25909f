#pragma once

#include <cstdint>

// One byte of the image changed: where, and its value before and after. The
// image is smaller than 2 GiB, so an index fits 32 bits and a record 8 bytes.
struct ByteEdit {
    std::uint32_t index;
    std::uint8_t before;
    std::uint8_t after;

    bool operator==(const ByteEdit&) const = default;
};
