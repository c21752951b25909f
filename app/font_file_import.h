#pragma once

#include "app/glyph_picture.h"
#include "base/file_access.h"
#include "glyphs/glyph_layout.h"

#include <QString>

#include <cstdint>
#include <span>

// Whether an import takes the file named so as a font rather than a picture:
// by its type, .bdf, .pcf, .psf or .psfu, each also gzip-compressed (.gz).
bool isFontFileName(const QString& path);

// What writing the font in the file at `path` into the image named
// `imageName` in `layout` would change, at its codes' glyphs of the layout's
// code map (from `offset` when the layout has no start), the image left as
// it is; or why it cannot be written, a file that cannot be read through
// `files` (with the file messages' text) or is no font among the reasons.
GlyphImport planFontFileImport(const GlyphLayout& layout, std::int64_t offset, const QString& path,
                               std::span<const std::uint8_t> image, const QString& imageName, FileAccess& files);
