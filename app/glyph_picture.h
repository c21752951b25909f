#pragma once

#include "base/file_access.h"
#include "document/image_files.h"
#include "glyphs/glyph_sheet.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <span>
#include <string>

// The glyphs of a sheet as a picture, and a picture taken back into glyphs:
// the one place that turns bits into Qt's pictures and back.

// The glyphs drawn white for a set bit and black for a clear one (the other way
// round when the layout inverts), transparent where the bit's byte is beyond
// the image's end. A null picture when there is not the memory for it.
QImage glyphPicture(const GlyphSheet& sheet, std::span<const std::uint8_t> image);

// What taking the picture in the file at `path` into the image named
// `imageName` would change, the image left as it is; or why it cannot be
// taken, the file being no picture among the reasons.
struct GlyphImport {
    std::vector<ByteWrite> writes;
    QString refusal; // empty when it can be taken
};
GlyphImport planPictureImport(const GlyphSheet& sheet, const QString& path, std::span<const std::uint8_t> image,
                              const QString& imageName);
// The same for the glyphs in `layout` from `offset` that the picture holds,
// as sheetOfPicture() reads them from its shape.
GlyphImport planPictureImport(const GlyphLayout& layout, std::int64_t offset, const QString& path,
                              std::span<const std::uint8_t> image, const QString& imageName);

// The sheet's picture of the image named `imageName` written to `path` as a
// PNG, safely as Save As writes an image: the file layer's outcome, or why no
// PNG could be made, such as every glyph lying past the image's end (then
// nothing is written).
struct SheetExport {
    FileOutcome outcome = FileOutcome::Done;
    QString refusal;
};
SheetExport exportGlyphSheet(const GlyphSheet& sheet, std::span<const std::uint8_t> image, const QString& imageName,
                             const std::string& path, FileAccess& files);
