#pragma once

#include "document/byte_write.h"
#include "glyphs/glyph_layout.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A run of glyphs as one picture, a pixel for each bit: the glyphs side by side
// with no gap, `columns` of them a line, the last line left-aligned.
struct GlyphSheet {
    GlyphLayout layout;
    std::int64_t offset = 0; // where the first glyph starts
    std::int64_t count = 1;
    // At most `count` in an export; an import's picture may hold fewer glyphs
    // than cells.
    std::int64_t columns = 1;

    std::int64_t pictureWidth() const { return columns * layout.width; }
    std::int64_t pictureHeight() const { return (count + columns - 1) / columns * layout.height; }
    // Where the sheet puts pixel (x, y) of glyph `glyph`.
    std::int64_t pictureX(std::int64_t glyph, int x) const { return glyph % columns * layout.width + x; }
    std::int64_t pictureY(std::int64_t glyph, int y) const { return glyph / columns * layout.height + y; }
};

// Why the sheet's picture cannot be made: it is larger than a picture can be.
std::optional<std::string> sheetTooLarge(const GlyphSheet& sheet);

// Why the sheet would show nothing of the image named `imageName`, of
// `imageSize` bytes: no pixel of any glyph has its byte in it.
std::optional<std::string> nothingShownRefusal(const GlyphSheet& sheet, std::size_t imageSize,
                                               std::string_view imageName);

// A picture to take into the image: its size, and whether its pixel at (x, y)
// is drawn white (lighter than mid-grey), and whether it is wholly
// transparent.
struct SheetPicture {
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::function<bool(std::int64_t x, std::int64_t y)> white;
    std::function<bool(std::int64_t x, std::int64_t y)> transparent;
};

// The sheet that the picture named `pictureName` holds of glyphs in `layout`
// from `offset`, when no count is given: as many a line as its width holds,
// and as many as its cells, less the trailing cells of its last line that are
// wholly transparent, as an export leaves them; or why it holds none, when
// its size is not a whole number of glyphs or its last line is wholly
// transparent.
struct PictureSheet {
    GlyphSheet sheet;
    std::optional<std::string> refusal;
};
PictureSheet sheetOfPicture(const GlyphLayout& layout, std::int64_t offset, const SheetPicture& picture,
                            std::string_view pictureName);

// What taking the picture named `pictureName` into the image named
// `imageName` would change, the image left as it is: the bytes that would
// differ, each pixel drawn white taking the bit that is drawn white; or why it
// cannot be taken, when the picture's size is not the sheet's or a glyph
// reaches past the image's end.
struct ImportPlan {
    std::vector<ByteWrite> writes;
    std::optional<std::string> refusal;
};
ImportPlan planSheetImport(const GlyphSheet& sheet, const SheetPicture& picture, std::span<const std::uint8_t> image,
                           std::string_view pictureName, std::string_view imageName);
