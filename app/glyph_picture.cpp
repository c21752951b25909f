/*
 * Draws a sheet's glyphs into an indexed picture and saves it as a PNG, and turns a picture file
 * back into byte writes for the image. An export asks for a refusal first, then draws, encodes in
 * memory and hands the finished bytes to saveBytes(). An import reads the file, wraps its pixels
 * as black-or-white and transparency tests, and has planSheetImport() work out the writes, which
 * the caller applies. What goes wrong travels back as refusal text, so callers test that before
 * they use the rest of a result.
 */
#include "app/glyph_picture.h"

#include <QBuffer>
#include <QImageReader>

#include <utility>

namespace {

// Each value is the pixel's byte and its place in the colour table that glyphPicture() sets, so
// the two must keep one order.
enum ColourIndex : uchar { Black, White, Transparent };

// 100 dots an inch over 0.0254 metres an inch gives 3937 to the nearest whole number.
constexpr int PictureDotsPerMeter = 3937;

QString sizeText(std::int64_t width, std::int64_t height)
{
    return QStringLiteral("%1 × %2").arg(width).arg(height);
}

} // namespace

QImage glyphPicture(const GlyphSheet& sheet, std::span<const std::uint8_t> image)
{
    // The casts need a sheet whose picture size fits an int.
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
            uchar* const line = picture.scanLine(static_cast<int>(sheet.pictureY(glyph, y))) + sheet.pictureX(glyph, 0);
            for (int x = 0; x < layout.width; ++x) {
                // An empty result means the bit lies beyond the image, while a clear bit is a
                // result that holds false, so a glyph cut by the image's end is drawn in part.
                const auto set = glyphPixel(layout, image, sheet.offset, glyph, x, y);
                line[x] = !set ? Transparent : drawnWhite(layout, *set) ? White : Black;
            }
        }
    }
    return picture;
}

namespace {

// The picture in the file at `path`, or why there is none.
struct ReadPicture {
    QImage picture;
    QString refusal;
};
ReadPicture readPicture(const QString& path)
{
    QImageReader reader(path);
    QImage picture = reader.read();
    if (picture.isNull())
        return {{}, path + QStringLiteral(": ") + reader.errorString()};
    return {std::move(picture), {}};
}

// The tests returned refer to the picture and do not copy it, so it must outlive them.
SheetPicture sheetPicture(const QImage& picture)
{
    const auto at = [&picture](std::int64_t x, std::int64_t y) {
        return picture.pixel(static_cast<int>(x), static_cast<int>(y));
    };
    // Colours are judged by their grey: pure green has a grey of 127 and counts as black. Only an
    // alpha of 0 is transparent; a half-transparent pixel still counts by its colour.
    return {picture.width(), picture.height(), [at](std::int64_t x, std::int64_t y) { return qGray(at(x, y)) >= 128; },
            [at](std::int64_t x, std::int64_t y) { return qAlpha(at(x, y)) == 0; }};
}

GlyphImport takeSheet(const GlyphSheet& sheet, const SheetPicture& picture, const QString& path,
                      std::span<const std::uint8_t> image, const QString& imageName)
{
    ImportPlan plan = planSheetImport(sheet, picture, image, path.toStdString(), imageName.toStdString());
    if (plan.refusal)
        return {{}, QString::fromStdString(*plan.refusal)};
    return {std::move(plan.writes), {}};
}

} // namespace

GlyphImport planPictureImport(const GlyphSheet& sheet, const QString& path, std::span<const std::uint8_t> image,
                              const QString& imageName)
{
    const ReadPicture read = readPicture(path);
    if (read.picture.isNull())
        return {{}, read.refusal};
    return takeSheet(sheet, sheetPicture(read.picture), path, image, imageName);
}

GlyphImport planPictureImport(const GlyphLayout& layout, std::int64_t offset, const QString& path,
                              std::span<const std::uint8_t> image, const QString& imageName)
{
    const ReadPicture read = readPicture(path);
    if (read.picture.isNull())
        return {{}, read.refusal};
    // One wrapped picture serves both steps: its shape gives the sheet, then its pixels give the
    // writes.
    const SheetPicture picture = sheetPicture(read.picture);
    const PictureSheet shaped = sheetOfPicture(layout, offset, picture, path.toStdString());
    if (shaped.refusal)
        return {{}, QString::fromStdString(*shaped.refusal)};
    return takeSheet(shaped.sheet, picture, path, image, imageName);
}

SheetExport exportGlyphSheet(const GlyphSheet& sheet, std::span<const std::uint8_t> image, const QString& imageName,
                             const std::string& path, FileAccess& files)
{
    // With a refusal, Done is only a filler: no file was touched.
    if (const auto nothing = nothingShownRefusal(sheet, image.size(), imageName.toStdString()))
        return {FileOutcome::Done, QString::fromStdString(*nothing)};
    const QImage picture = glyphPicture(sheet, image);
    if (picture.isNull())
        return {FileOutcome::Done, QStringLiteral("There is not the memory for a PNG of %1 pixels.")
                                       .arg(sizeText(sheet.pictureWidth(), sheet.pictureHeight()))};
    QByteArray png;
    // Encoding into memory first means that a failed encoding never reaches the file at the path.
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG"))
        return {FileOutcome::Done, QStringLiteral("The PNG could not be made.")};
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(png.constData()), static_cast<std::size_t>(png.size()));
    return {saveBytes(bytes, path, files), {}};
}
