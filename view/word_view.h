#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string_view>

// What the word grid shows of the image with the view at `offset`, read from
// the bytes each time a cell is drawn: nothing is kept beside the image.

// A cell's text, at most eight characters, held in place: a repaint asks for
// every cell's.
class CellText {
public:
    CellText() = default;
    explicit CellText(std::string_view text);

    std::string_view view() const { return {chars_.data(), length_}; }
    bool operator==(std::string_view text) const { return view() == text; }

private:
    std::array<char, 8> chars_{};
    std::size_t length_ = 0;
};

std::ostream& operator<<(std::ostream& stream, const CellText& text);

// The header row's labels, then for each data row its address, its four bytes
// in hexadecimal and their bits as "0" and "1". The cells of bytes beyond the
// image's end are empty, and so is the address of a row that has none.
CellText cellText(std::span<const std::uint8_t> image, std::int32_t offset, int col, int row);

// The byte of the image and its bit (7 = most significant) that a pixel cell
// shows; none for other cells and for bytes beyond the image's end.
struct ShownBit {
    std::size_t index;
    int bit;
};
std::optional<ShownBit> shownBit(std::size_t imageSize, std::int32_t offset, int col, int row);

// What a cell is filled with over its default look, if anything: in
// black-and-white mode a pixel cell is white for a set bit and black for a
// clear one. One with no byte behind it takes the window's face colour, since
// the default white would look like a set bit.
enum class PixelFill { White, Black, Face };
std::optional<PixelFill> pixelFill(std::span<const std::uint8_t> image, std::int32_t offset, int col, int row,
                                   bool blackAndWhite, bool gridEnabled);

// Everything a row's cells are drawn from, packed: two rows with equal keys show
// the same texts and fills in the same pixel mode.
std::array<std::uint64_t, 2> rowKey(std::span<const std::uint8_t> image, std::int32_t offset, int row,
                                    bool blackAndWhite, bool gridEnabled);

// How many rows the view's contents move up (down when negative) when its
// offset goes from `from` to `to`: a row is four bytes. 0 for a move of part of
// a row, which shows other words.
int rowsMoved(std::int32_t from, std::int32_t to);
