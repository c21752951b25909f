#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

// What the word grid's cells show of an image, worked out from the grid's
// rules alone and apart from the program's code: row r (1 to 30) shows the word
// at offset + 4 (r - 1); column 0 its address, columns 1-4 its bytes +0 to +3
// in hexadecimal, column 5 nothing, and the groups of columns 6-13, 15-22,
// 24-31 and 33-40 the bits of bytes +3 down to +0, the highest bit leftmost,
// with the separator columns 14, 23 and 32 between them.
namespace WordGridOracle {

inline constexpr int DataRows = 30;
inline constexpr int Columns = 41;

// Upper-case hexadecimal of `value`, zero-padded to at least `digits` digits,
// as the grid, the offset box and the favourites write numbers.
std::string hex(std::uint64_t value, int digits);

bool isPixelCell(int col, int row);

// The image index of the byte a hexadecimal or pixel cell of the data rows
// shows, which may lie outside the image; none for the other cells.
std::optional<std::int64_t> byteIndex(std::int64_t offset, int col, int row);

// The bit of its byte a pixel cell shows (0 = lowest); none for other cells.
std::optional<int> bitOf(int col, int row);

// The text cell (col, row) of the data rows shows: the address, "FF"-style
// bytes, "0" or "1"; empty for the cells of bytes beyond the image's end, for
// the address of a row with none, and for the spacer and separators.
std::string cellText(std::span<const std::uint8_t> image, std::int64_t offset, int col, int row);

} // namespace WordGridOracle
