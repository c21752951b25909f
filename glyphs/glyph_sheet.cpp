/*
 * Turns a picture of glyphs into a list of byte changes for an image, and words the reasons why a
 * sheet cannot be made, shown or taken. When no glyph count is known, sheetOfPicture() derives the
 * columns and the count from the picture's size; its refusal has to be looked at before the sheet
 * goes on to planSheetImport(). That one checks the size, lets takePicture() set bits in a private
 * copy, and compares the copy with the image. Picture coordinates come from the sheet's pictureX()
 * and pictureY(), so reading follows the same arrangement as the sheet's own size.
 */
#include "glyphs/glyph_sheet.h"

#include <algorithm>
#include <climits>

namespace {

std::string sizeText(std::int64_t width, std::int64_t height)
{
    return std::to_string(width) + " × " + std::to_string(height);
}

std::optional<std::string> shapeRefusal(const GlyphSheet& sheet, const SheetPicture& picture,
                                        std::string_view pictureName)
{
    // Once the sizes agree, every coordinate that takePicture() asks for lies inside the picture,
    // so this check has to come before it.
    if (picture.width == sheet.pictureWidth() && picture.height == sheet.pictureHeight())
        return std::nullopt;
    return std::string(pictureName) + " is " + sizeText(picture.width, picture.height) +
           " pixels where the glyphs make " + sizeText(sheet.pictureWidth(), sheet.pictureHeight()) + " (" +
           std::to_string(sheet.count) + " of " + sizeText(sheet.layout.width, sheet.layout.height) + " pixels, " +
           std::to_string(sheet.columns) + " a line).";
}

bool cellTransparent(const GlyphSheet& sheet, const SheetPicture& picture, std::int64_t glyph)
{
    for (int y = 0; y < sheet.layout.height; ++y)
        for (int x = 0; x < sheet.layout.width; ++x)
            if (!picture.transparent(sheet.pictureX(glyph, x), sheet.pictureY(glyph, y)))
                return false;
    return true;
}

// Sets each glyph's bits in `image` from the picture: the first glyph that
// reaches past the image's end, if any; the image is then partly changed.
std::optional<std::int64_t> takePicture(const GlyphSheet& sheet, const SheetPicture& picture,
                                        std::span<std::uint8_t> image)
{
    const GlyphLayout& layout = sheet.layout;
    for (std::int64_t glyph = 0; glyph < sheet.count; ++glyph)
        for (int y = 0; y < layout.height; ++y)
            for (int x = 0; x < layout.width; ++x) {
                // Inverting swaps white and a set bit both ways.
                const bool white = picture.white(sheet.pictureX(glyph, x), sheet.pictureY(glyph, y));
                // A false return means the pixel's byte is not in `image`. Pixels set before it
                // stay set, so the caller must throw the buffer away.
                if (!setGlyphPixel(layout, image, sheet.offset, glyph, x, y, drawnWhite(layout, white)))
                    return glyph;
            }
    return std::nullopt;
}

} // namespace

std::optional<std::string> sheetTooLarge(const GlyphSheet& sheet)
{
    if (sheet.pictureWidth() <= INT32_MAX && sheet.pictureHeight() <= INT32_MAX)
        return std::nullopt;
    return "A PNG of " + sizeText(sheet.pictureWidth(), sheet.pictureHeight()) + " pixels is too large to make.";
}

// Each glyph lies `next` bytes after the one before, so when no pixel of the
// first has its byte in the image, no pixel of any other has.
std::optional<std::string> nothingShownRefusal(const GlyphSheet& sheet, std::size_t imageSize,
                                               std::string_view imageName)
{
    for (int y = 0; y < sheet.layout.height; ++y)
        for (int x = 0; x < sheet.layout.width; ++x)
            if (glyphBit(sheet.layout, imageSize, sheet.offset, 0, x, y))
                return std::nullopt;
    return "Every glyph lies past the end of " + std::string(imageName) + ", which holds " + std::to_string(imageSize) +
           " bytes.";
}

PictureSheet sheetOfPicture(const GlyphLayout& layout, std::int64_t offset, const SheetPicture& picture,
                            std::string_view pictureName)
{
    PictureSheet shaped;
    GlyphSheet& sheet = shaped.sheet;
    sheet.layout = layout;
    sheet.offset = offset;
    // Zero passes the remainder tests, so it is refused by itself: a height of 0 would give a
    // count of 0 and send the trimming below to glyph -1.
    if (picture.width % layout.width != 0 || picture.height % layout.height != 0 || picture.width == 0 ||
        picture.height == 0) {
        shaped.refusal = std::string(pictureName) + " is " + sizeText(picture.width, picture.height) +
                         " pixels, not a whole number of glyphs of " + sizeText(layout.width, layout.height) +
                         " pixels.";
        return shaped;
    }
    sheet.columns = picture.width / layout.width;
    // The division comes first and is exact: a picture of 64 × 32 with glyphs of 8 × 16 gives 8
    // columns and 32 / 16 * 8 = 16 glyphs.
    sheet.count = picture.height / layout.height * sheet.columns;
    const std::int64_t lastLine = sheet.count - sheet.columns;
    // Trimming stays within the last line, so the rounded-up pictureHeight() still equals the
    // picture's height: with 8 columns, 9 to 16 glyphs all make two lines. Cells are found by
    // `columns` alone, so lowering the count moves none of them.
    while (sheet.count > lastLine && cellTransparent(sheet, picture, sheet.count - 1))
        --sheet.count;
    if (sheet.count == lastLine)
        shaped.refusal = "The last line of glyphs in " + std::string(pictureName) + " is wholly transparent.";
    return shaped;
}

// The picture is taken into a copy of the bytes the glyphs span alone, the
// sheet moved to the copy's start; a glyph past the copy's end is past the
// image's.
ImportPlan planSheetImport(const GlyphSheet& sheet, const SheetPicture& picture, std::span<const std::uint8_t> image,
                           std::string_view pictureName, std::string_view imageName)
{
    ImportPlan plan;
    plan.refusal = shapeRefusal(sheet, picture, pictureName);
    if (plan.refusal)
        return plan;
    const auto size = static_cast<std::int64_t>(image.size());
    const std::int64_t begin = std::min(sheet.offset, size);
    // The last glyph ends glyphBytes() after its start, which need not be `next` bytes. Clamping
    // keeps the range valid: from offset 100, four glyphs of 16 bytes, 16 apart, would end at 164,
    // but in an image of 150 bytes the copy stops at 50 and glyph 3, at 48 in it, is refused. An
    // offset past the image gives an empty copy.
    const std::int64_t end =
        std::clamp(sheet.offset + (sheet.count - 1) * sheet.layout.next + glyphBytes(sheet.layout), begin, size);
    std::vector<std::uint8_t> copy(image.begin() + begin, image.begin() + end);
    GlyphSheet inCopy = sheet;
    inCopy.offset = 0;
    if (const auto pastTheEnd = takePicture(inCopy, picture, copy)) {
        plan.refusal = "Glyph " + std::to_string(*pastTheEnd) + " reaches past the end of " + std::string(imageName) +
                       ", which holds " + std::to_string(image.size()) + " bytes.";
        return plan;
    }
    // Comparing the finished copy, not noting each pixel, gives at most one write a byte, in
    // rising order, and none for a byte that ends as it was.
    for (std::size_t index = 0; index < copy.size(); ++index) {
        const std::size_t inImage = static_cast<std::size_t>(begin) + index;
        if (copy[index] != image[inImage])
            plan.writes.push_back({inImage, copy[index]});
    }
    return plan;
}
