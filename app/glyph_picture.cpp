#include "app/glyph_picture.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <climits>

namespace {

enum ColourIndex : uchar { Black, White, Transparent };

constexpr int PictureDotsPerMeter = 3937;

// Where the sheet puts pixel (x, y) of glyph `glyph`.
QPoint placeOf(const GlyphSheet& sheet, std::int64_t glyph, int x, int y)
{
    return {static_cast<int>(glyph % sheet.columns * sheet.layout.width + x),
            static_cast<int>(glyph / sheet.columns * sheet.layout.height + y)};
}

QString sizeText(std::int64_t width, std::int64_t height)
{
    return QStringLiteral("%1 × %2").arg(width).arg(height);
}

// Sets each glyph's bits from a picture of the sheet's size: a pixel lighter
// than mid-grey is drawn white, and takes the bit that is drawn white. The
// first glyph that reaches past the image's end, if any; the image is then
// partly changed.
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

} // namespace

QImage glyphPicture(const GlyphSheet& sheet, std::span<const std::uint8_t> image)
{
    QImage picture(static_cast<int>(sheet.pictureWidth()), static_cast<int>(sheet.pictureHeight()),
                   QImage::Format_Indexed8);
    if (picture.isNull())
        return picture;
    picture.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255), qRgba(0, 0, 0, 0)});
    // A new picture takes its resolution from the screen, where there is one;
    // the PNG is the same with or without a window: Qt's 100 dpi.
    picture.setDotsPerMeterX(PictureDotsPerMeter);
    picture.setDotsPerMeterY(PictureDotsPerMeter);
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

// The picture is taken into a copy of the bytes the glyphs span alone, the
// sheet moved to the copy's start; a glyph past the copy's end is past the
// image's.
PictureWrites pictureWrites(const GlyphSheet& sheet, const QImage& picture, std::span<const std::uint8_t> image)
{
    const auto size = static_cast<std::int64_t>(image.size());
    const std::int64_t begin = std::min(sheet.offset, size);
    const std::int64_t end =
        std::clamp(sheet.offset + (sheet.count - 1) * sheet.layout.next + glyphBytes(sheet.layout), begin, size);
    std::vector<std::uint8_t> copy(image.begin() + begin, image.begin() + end);
    GlyphSheet inCopy = sheet;
    inCopy.offset = 0;
    PictureWrites taken;
    taken.pastTheEnd = takeGlyphPicture(inCopy, picture, copy);
    if (taken.pastTheEnd)
        return taken;
    for (std::size_t index = 0; index < copy.size(); ++index) {
        const std::size_t inImage = static_cast<std::size_t>(begin) + index;
        if (copy[index] != image[inImage])
            taken.writes.push_back({inImage, copy[index]});
    }
    return taken;
}

std::optional<QString> sheetTooLarge(const GlyphSheet& sheet)
{
    if (sheet.pictureWidth() <= INT32_MAX && sheet.pictureHeight() <= INT32_MAX)
        return std::nullopt;
    return QStringLiteral("A PNG of %1 pixels is too large to make.")
        .arg(sizeText(sheet.pictureWidth(), sheet.pictureHeight()));
}

ReadPicture readPicture(const QString& path)
{
    QImageReader reader(path);
    ReadPicture read{reader.read(), {}};
    if (read.picture.isNull())
        read.failure = path + QStringLiteral(": ") + reader.errorString();
    return read;
}

std::optional<QString> shapeRefusal(const GlyphSheet& sheet, QSize size, const QString& name)
{
    if (size.width() == sheet.pictureWidth() && size.height() == sheet.pictureHeight())
        return std::nullopt;
    return QStringLiteral("%1 is %2 pixels where the glyphs make %3 (%4 of %5 pixels, %6 a line).")
        .arg(name, sizeText(size.width(), size.height()), sizeText(sheet.pictureWidth(), sheet.pictureHeight()))
        .arg(sheet.count)
        .arg(sizeText(sheet.layout.width, sheet.layout.height))
        .arg(sheet.columns);
}

QString pastTheEndRefusal(std::int64_t glyph, const QString& imageName, std::size_t imageSize)
{
    return QStringLiteral("Glyph %1 reaches past the end of %2, which holds %3 bytes.")
        .arg(glyph)
        .arg(imageName)
        .arg(imageSize);
}

// Each glyph lies `next` bytes after the one before, so when no pixel of the
// first has its byte in the image, no pixel of any other has.
std::optional<QString> beyondTheEndRefusal(const GlyphSheet& sheet, std::size_t imageSize, const QString& imageName)
{
    for (int y = 0; y < sheet.layout.height; ++y)
        for (int x = 0; x < sheet.layout.width; ++x)
            if (glyphBit(sheet.layout, imageSize, sheet.offset, 0, x, y))
                return std::nullopt;
    return QStringLiteral("Every glyph lies past the end of %1, which holds %2 bytes.").arg(imageName).arg(imageSize);
}

SheetExport exportGlyphSheet(const GlyphSheet& sheet, std::span<const std::uint8_t> image, const std::string& path,
                             FileAccess& files)
{
    const QImage picture = glyphPicture(sheet, image);
    if (picture.isNull())
        return {FileOutcome::Done, QStringLiteral("There is not the memory for a PNG of %1 pixels.")
                                       .arg(sizeText(sheet.pictureWidth(), sheet.pictureHeight()))};
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG"))
        return {FileOutcome::Done, QStringLiteral("The PNG could not be made.")};
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(png.constData()), static_cast<std::size_t>(png.size()));
    return {saveBytes(bytes, path, files), {}};
}
