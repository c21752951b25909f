#pragma once

#include <cstddef>
#include <cstdint>

// A byte of the image to set, and its new value.
struct ByteWrite {
    std::size_t index;
    std::uint8_t value;
};
