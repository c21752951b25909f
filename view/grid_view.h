#pragma once

#include "view/string_grid.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// Writes the header row's texts and the widths of the columns that differ from
// the default.
void setUpGridHeader(StringGrid& grid);

// Fills the data rows from the image bytes starting at `offset`, then repaints
// at once. Cells of bytes beyond the image's end are left empty.
void RefreshView(StringGrid& grid, std::span<const std::uint8_t> image, std::int32_t offset);

struct Rgb {
    std::uint8_t red, green, blue;
    bool operator==(const Rgb&) const = default;
};

// The colour a cell is filled with over its default look, if any: pixel cells in
// black-and-white mode are white for "1" and black for "0".
std::optional<Rgb> pixelFill(int col, int row, std::string_view text, bool blackAndWhite, bool gridEnabled);
