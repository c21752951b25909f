#include "app/glyph_picture.h"

namespace {

enum ColourIndex : uchar { Black, White, Transparent };

// Where the sheet puts pixel (x, y) of glyph `glyph`.
QPoint placeOf(const GlyphSheet& sheet, std::int64_t glyph, int x, int y)
{
    return {static_cast<int>(glyph % sheet.columns * sheet.layout.width + x),
            static_cast<int>(glyph / sheet.columns * sheet.layout.height + y)};
}

} // namespace

QImage glyphPicture(const GlyphSheet& sheet, std::span<const std::uint8_t> image)
{
    QImage picture(static_cast<int>(sheet.pictureWidth()), static_cast<int>(sheet.pictureHeight()),
                   QImage::Format_Indexed8);
    if (picture.isNull())
        return picture;
    picture.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255), qRgba(0, 0, 0, 0)});
    // The last line's places beyond its last glyph.
    picture.fill(Transparent);
    const GlyphLayout& layout = sheet.layout;
    for (std::int64_t glyph = 0; glyph < sheet.count; ++glyph) {
        for (int y = 0; y < layout.height; ++y) {
            const QPoint start = placeOf(sheet, glyph, 0, y);
            uchar* const line = picture.scanLine(start.y()) + start.x();
            for (int x = 0; x < layout.width; ++x) {
                const auto set = glyphPixel(layout, image, sheet.offset, glyph, x, y);
                line[x] = !set ? Transparent : drawnWhite(layout, *set) ? White : Black;
            }
        }
    }
    return picture;
}

std::optional<std::int64_t> takeGlyphPicture(const GlyphSheet& sheet, const QImage& picture,
                                             std::span<std::uint8_t> image)
{
    const GlyphLayout& layout = sheet.layout;
    for (std::int64_t glyph = 0; glyph < sheet.count; ++glyph) {
        for (int y = 0; y < layout.height; ++y) {
            for (int x = 0; x < layout.width; ++x) {
                // Inverting swaps white and a set bit both ways.
                const bool white = qGray(picture.pixel(placeOf(sheet, glyph, x, y))) >= 128;
                if (!setGlyphPixel(layout, image, sheet.offset, glyph, x, y, drawnWhite(layout, white)))
                    return glyph;
            }
        }
    }
    return std::nullopt;
}
