#pragma once

#include "base/file_access.h"
#include "document/image_files.h"
#include "glyphs/c_header_writer.h"
#include "glyphs/font_glyphs.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The kinds of file glyphs go out to, by the file's extension.
enum class GlyphFileType { Png, Bdf, Psf, CHeader };

// The type a file's extension names, in any case; none for another.
std::optional<GlyphFileType> glyphFileTypeOf(std::string_view path);
// What is wrong with a file named `path` whose extension names none.
std::string unknownTypeRefusal(std::string_view path);

// The font of the image named `imageName` written to `path` as a BDF, PSF2 or
// C header file (not a PNG), safely as Save As writes an image: the file
// layer's outcome, or why the file cannot be made (then nothing is written).
// The BDF's family and the header's names come from the file's own name.
struct FontExport {
    FileOutcome outcome = FileOutcome::Done;
    std::optional<std::string> refusal;
};
FontExport exportFont(const FontGlyphs& font, std::span<const std::uint8_t> image, std::string_view imageName,
                      GlyphFileType type, CHeaderOptions options, const std::string& path, FileAccess& files);
