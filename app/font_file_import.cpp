/*
 * Plans what writing a font file into an image would change, and leaves the image itself alone.
 * planFontFileImport loads the file, reads a font from its bytes and has the writes planned from
 * that font; the first step that fails ends it with a reason and no writes.
 */
#include "app/font_file_import.h"

#include "glyphs/font_import.h"

#include "app/file_messages.h"
#include "app/local_path.h"
#include "document/image_files.h"

#include <utility>

namespace {

// Fonts are far smaller.
constexpr std::size_t LargestFontFile = 64 << 20;

} // namespace

bool isFontFileName(const QString& path)
{
    QString name = path.toLower();
    // One .gz comes off before the type is compared: FONT.PSF.GZ becomes font.psf and counts as a
    // font, while notes.gz becomes notes and does not.
    if (name.endsWith(QLatin1String(".gz")))
        name.chop(3);
    for (const char* type : {".bdf", ".pcf", ".psf", ".psfu"})
        if (name.endsWith(QLatin1String(type)))
            return true;
    return false;
}

GlyphImport planFontFileImport(const GlyphLayout& layout, std::int64_t offset, const QString& path,
                               std::span<const std::uint8_t> image, const QString& imageName, FileAccess& files)
{
    const LoadedImage loaded = loadImage(localPath(path), files);
    if (loaded.outcome != FileOutcome::Done)
        return {{}, path + QStringLiteral(": ") + messageFor(loaded.outcome).text};
    const std::span<const std::uint8_t> fontBytes = loaded.image.bytes();
    // The file is in memory by now, so the limit spares the font reader, not the loading.
    if (fontBytes.size() > LargestFontFile)
        return {{}, QStringLiteral("%1 is %2 bytes, more than any font file.").arg(path).arg(fontBytes.size())};
    const std::string fontName = path.toStdString();
    const ReadFont read = readFontFile(fontBytes, fontName);
    if (!read.font)
        return {{}, QString::fromStdString(read.refusal)};
    ImportPlan plan = planFontImport(layout, offset, *read.font, image, fontName, imageName.toStdString());
    if (plan.refusal)
        return {{}, QString::fromStdString(*plan.refusal)};
    // The empty refusal tells the caller that the writes stand.
    return {std::move(plan.writes), {}};
}
