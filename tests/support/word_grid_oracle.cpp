/*
 * Works out the text of a grid cell by plain arithmetic, to be compared with what the program
 * shows. A cell is first mapped to a byte index, and for pixel columns to a bit as well; cellText
 * then checks that index against the image and formats the byte or bit.
 */
#include "tests/support/word_grid_oracle.h"

#include <cstdio>

namespace WordGridOracle {

namespace {

// Where byte +k's group of eight pixel columns begins.
constexpr int GroupStart[] = {33, 24, 15, 6};

// The byte +k (0-3) a pixel column shows, if it is one.
std::optional<int> byteOfPixelColumn(int col)
{
    for (int byte = 0; byte < 4; ++byte)
        if (col >= GroupStart[byte] && col < GroupStart[byte] + 8)
            return byte;
    return std::nullopt;
}

bool isDataRow(int row)
{
    return row >= 1 && row <= DataRows;
}

} // namespace

std::string hex(std::uint64_t value, int digits)
{
    char text[24];
    // The digits are a least width: hex(0x1234, 2) gives "1234", uncut.
    std::snprintf(text, sizeof text, "%0*llX", digits, static_cast<unsigned long long>(value));
    return text;
}

bool isPixelCell(int col, int row)
{
    return isDataRow(row) && byteOfPixelColumn(col).has_value();
}

std::optional<std::int64_t> byteIndex(std::int64_t offset, int col, int row)
{
    if (!isDataRow(row))
        return std::nullopt;
    // Row 3 at offset 0x100 starts at 0x108. Rows advance by four bytes even when the offset is no
    // multiple of four.
    const std::int64_t rowStart = offset + 4 * (row - 1);
    if (col >= 1 && col <= 4)
        return rowStart + col - 1;
    if (const auto byte = byteOfPixelColumn(col))
        return rowStart + *byte;
    return std::nullopt;
}

std::optional<int> bitOf(int col, int row)
{
    if (!isPixelCell(col, row))
        return std::nullopt;
    // Column 20 lies five past its group's start at 15, so it shows bit 7 - 5 = 2.
    return 7 - (col - GroupStart[*byteOfPixelColumn(col)]);
}

std::string cellText(std::span<const std::uint8_t> image, std::int64_t offset, int col, int row)
{
    const auto size = static_cast<std::int64_t>(image.size());
    if (col == 0 && isDataRow(row)) {
        const std::int64_t address = offset + 4 * (row - 1);
        return address < size ? hex(static_cast<std::uint64_t>(address), 8) : "";
    }
    const auto index = byteIndex(offset, col, row);
    // byteIndex knows nothing of the image's size, so the range is checked here before the byte is
    // read.
    if (!index || *index < 0 || *index >= size)
        return "";
    const std::uint8_t byte = image[static_cast<std::size_t>(*index)];
    if (const auto bit = bitOf(col, row))
        return (byte >> *bit) & 1 ? "1" : "0";
    return hex(byte, 2);
}

} // namespace WordGridOracle
