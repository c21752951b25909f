#include "app/font_file_import.h"

#include "glyphs/font_import.h"

#include <QFile>

#include <utility>

namespace {

// Fonts are far smaller; a larger file is not read into memory.
constexpr qint64 LargestFontFile = 64 << 20;

} // namespace

bool isFontFileName(const QString& path)
{
    QString name = path.toLower();
    if (name.endsWith(QLatin1String(".gz")))
        name.chop(3);
    for (const char* type : {".bdf", ".pcf", ".psf", ".psfu"})
        if (name.endsWith(QLatin1String(type)))
            return true;
    return false;
}

GlyphImport planFontFileImport(const GlyphLayout& layout, std::int64_t offset, const QString& path,
                               std::span<const std::uint8_t> image, const QString& imageName)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, path + QStringLiteral(": ") + file.errorString()};
    if (file.size() > LargestFontFile)
        return {{}, QStringLiteral("%1 is %2 bytes, more than any font file.").arg(path).arg(file.size())};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {{}, path + QStringLiteral(": ") + file.errorString()};
    const std::span fontBytes(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                              static_cast<std::size_t>(bytes.size()));
    const std::string fontName = path.toStdString();
    const ReadFont read = readFontFile(fontBytes, fontName);
    if (!read.font)
        return {{}, QString::fromStdString(read.refusal)};
    ImportPlan plan = planFontImport(layout, offset, *read.font, image, fontName, imageName.toStdString());
    if (plan.refusal)
        return {{}, QString::fromStdString(*plan.refusal)};
    return {std::move(plan.writes), {}};
}
