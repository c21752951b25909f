#pragma once

#include "view/string_grid.h"

#include <cstdint>
#include <span>

// Flips the pixel of the grid's current cell: the cell's bit, then the byte
// rebuilt from its group's eight cells into the image at the view's `offset`,
// then the view refreshed. A current cell that is no pixel, or has no byte of
// the image behind it, changes nothing.
void flipCurrentPixel(StringGrid& grid, std::span<std::uint8_t> image, std::int32_t offset);
