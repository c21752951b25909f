#pragma once

#include "document/image_bit.h"
#include "view/grid_source.h"
#include "editor/image_state.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// What the word grid shows of the image with the view at `offset`, read from
// the bytes each time a cell is drawn: nothing is kept beside the image.

// The header row's labels, then for each data row its address, its four bytes
// in hexadecimal and their bits as "0" and "1". The cells of bytes beyond the
// image's end are empty, and so is the address of a row that has none.
CellText cellText(std::span<const std::uint8_t> image, std::int32_t offset, int col, int row);

// What a cell says to assistive technology: a header its text, an address
// cell its address, a hexadecimal cell its byte's value, and a pixel cell, a
// bit, its row's address, byte and bit and whether the bit is set
// ("0000123C, byte 2, bit 7, set"). A cell with no byte behind it says
// nothing.
CellSpeech cellSpeech(std::span<const std::uint8_t> image, std::int32_t offset, int col, int row);

// The bit of the image that a pixel cell shows; none for other cells and for
// bytes beyond the image's end.
std::optional<ImageBit> shownBit(std::size_t imageSize, std::int32_t offset, int col, int row);

// What a cell is filled with over its default look, if anything: in
// black-and-white mode a pixel cell is white for a set bit and black for a
// clear one, once the image shows. One with no byte behind it takes the
// window's face colour, since the default white would look like a set bit.
std::optional<CellFill> pixelFill(std::span<const std::uint8_t> image, std::int32_t offset, int col, int row,
                                  bool blackAndWhite, bool hasImage);

// A cell's frames: marked as changed since the load, while the image shows
// its changes, a pixel cell whose bit differs from what the load read, a
// hexadecimal cell whose byte does; framed as found, a hexadecimal or pixel
// cell whose byte the last search found, the frame going on into a
// neighbouring cell of the same kind whose byte was found too (the pixels of
// one byte, the hexadecimal cells of neighbouring bytes).
CellFrames cellFrames(const ImageState& image, int col, int row);

// The bits of data row `row`'s bytes that are marked, byte +0 in the lowest
// eight; none while the image does not show its changes.
std::uint32_t rowMarks(const ImageState& image, int row);

// Which of data row `row`'s bytes the last search found, byte +0 in the
// lowest bit.
std::uint8_t rowFound(const ImageState& image, int row);

// Everything a row's cells are drawn from, packed: two rows with equal keys show
// the same texts and fills in the same pixel mode, with the image shown or not,
// and, with the same `marks` (see rowMarks) and `found` (see rowFound), the
// same frames.
GridRowKey rowKey(std::span<const std::uint8_t> image, std::int32_t offset, int row, bool blackAndWhite,
                  bool hasImage, std::uint32_t marks, std::uint8_t found);

// How many rows the view's contents move up (down when negative) when its
// offset goes from `from` to `to`: a row is four bytes. 0 for a move of part of
// a row, which shows other words.
int rowsMoved(std::int32_t from, std::int32_t to);
