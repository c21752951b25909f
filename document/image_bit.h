#pragma once

#include <cstddef>

// One bit of the image: its byte and the bit in it (7 = most significant), as
// a view shows it and a flip flips it.
struct ImageBit {
    std::size_t index;
    int bit;
};
