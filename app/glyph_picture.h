#pragma once

#include "base/file_access.h"
#include "document/image_files.h"
#include "editor/image_editor.h"
#include "view/glyph_layout.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// A run of glyphs as one picture, a pixel for each bit: the glyphs side by side
// with no gap, `columns` of them a line, the last line left-aligned.
struct GlyphSheet {
    GlyphLayout layout;
    std::int64_t offset = 0; // where the first glyph starts
    std::int64_t count = 1;
    std::int64_t columns = 1; // at most `count`

    std::int64_t pictureWidth() const { return columns * layout.width; }
    std::int64_t pictureHeight() const { return (count + columns - 1) / columns * layout.height; }
};

// The glyphs drawn white for a set bit and black for a clear one (the other way
// round when the layout inverts), transparent where the bit's byte is beyond
// the image's end. A null picture when there is not the memory for it.
QImage glyphPicture(const GlyphSheet& sheet, std::span<const std::uint8_t> image);

// What taking a picture of the sheet's size into the image would change, the
// image left as it is: the bytes that would differ, or the first glyph that
// reaches past the image's end.
struct PictureWrites {
    std::vector<ByteWrite> writes;
    std::optional<std::int64_t> pastTheEnd;
};
PictureWrites pictureWrites(const GlyphSheet& sheet, const QImage& picture, std::span<const std::uint8_t> image);

// Why the sheet's picture cannot be made: it is larger than a picture can be.
std::optional<QString> sheetTooLarge(const GlyphSheet& sheet);

// A picture read from a file, or what went wrong, naming the file.
struct ReadPicture {
    QImage picture;
    QString failure;
};
ReadPicture readPicture(const QString& path);

// Why the picture named `name` does not fit the sheet: its size is another.
std::optional<QString> shapeRefusal(const GlyphSheet& sheet, QSize size, const QString& name);

// Why glyph `glyph` cannot be taken into the image named `imageName`.
QString pastTheEndRefusal(std::int64_t glyph, const QString& imageName, std::size_t imageSize);

// Why the sheet would show nothing of the image named `imageName`: no pixel of
// any glyph has its byte in the image.
std::optional<QString> beyondTheEndRefusal(const GlyphSheet& sheet, std::size_t imageSize, const QString& imageName);

// The sheet's picture written to `path` as a PNG, safely as Save As writes an
// image: the file layer's outcome, or why no PNG could be made (then nothing
// is written).
struct SheetExport {
    FileOutcome outcome = FileOutcome::Done;
    QString refusal;
};
SheetExport exportGlyphSheet(const GlyphSheet& sheet, std::span<const std::uint8_t> image, const std::string& path,
                             FileAccess& files);
