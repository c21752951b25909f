/*
 * Turns a font inside an image into the bytes of a font file and saves them. The path's extension
 * settles the type; exportFont() then runs its refusals, builds the whole file in memory and calls
 * saveBytes() last. A refusal returns before that with the outcome left at Done, so a caller must
 * look at the refusal before it trusts the outcome.
 */
#include "glyphs/font_export.h"

#include "glyphs/bdf_writer.h"
#include "glyphs/psf_writer.h"

#include <algorithm>
#include <cctype>

namespace {

// The file's name without its folders and its extension.
std::string_view stemOf(std::string_view path)
{
    const std::size_t slash = path.find_last_of("/\\");
    if (slash != std::string_view::npos)
        path.remove_prefix(slash + 1);
    // Without a dot rfind() gives npos and the whole name stays; "fonts/a.b.psf" gives "a.b".
    return path.substr(0, path.rfind('.'));
}

} // namespace

std::optional<GlyphFileType> glyphFileTypeOf(std::string_view path)
{
    const std::size_t dot = path.rfind('.');
    // A dot before a separator belongs to a folder: "v1.2/font" has no extension.
    if (dot == std::string_view::npos || path.find_first_of("/\\", dot) != std::string_view::npos)
        return std::nullopt;
    std::string extension(path.substr(dot + 1));
    std::ranges::transform(extension, extension.begin(),
                           [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    if (extension == "png")
        return GlyphFileType::Png;
    if (extension == "bdf")
        return GlyphFileType::Bdf;
    if (extension == "psf")
        return GlyphFileType::Psf;
    if (extension == "h")
        return GlyphFileType::CHeader;
    return std::nullopt;
}

std::string unknownTypeRefusal(std::string_view path)
{
    return std::string(path) + ": the file's extension chooses its type: .png, .bdf, .psf or .h.";
}

FontExport exportFont(const FontGlyphs& font, std::span<const std::uint8_t> image, std::string_view imageName,
                      GlyphFileType type, CHeaderOptions options, const std::string& path, FileAccess& files)
{
    // isInk() needs a font that has passed this, so it comes before any writer runs.
    if (auto refusal = fontRefusal(font, image.size(), imageName))
        return {FileOutcome::Done, std::move(refusal)};
    if (type == GlyphFileType::CHeader && options.gfx)
        if (auto refusal = gfxRefusal(font))
            return {FileOutcome::Done, std::move(refusal)};
    const std::string_view name = stemOf(path);
    std::vector<std::uint8_t> bytes;
    if (type == GlyphFileType::Psf) {
        bytes = psf2Font(font, image);
    } else {
        // Png must not come here: whatever is neither Psf nor Bdf is made into a C header.
        const std::string text =
            type == GlyphFileType::Bdf ? bdfFont(font, image, name) : cHeaderFont(font, image, name, options);
        bytes.assign(text.begin(), text.end());
    }
    return {saveBytes(bytes, path, files), std::nullopt};
}
