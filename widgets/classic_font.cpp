#include "widgets/classic_font.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>

#include <algorithm>

namespace {

constexpr int ClassicPixelSize = 11;
constexpr int SmallestPixelSize = 7;

bool leftOut = false;

// Windows has the face itself; elsewhere Wine's copy of it is loaded.
bool bitmapFaceAvailable()
{
#ifdef Q_OS_WIN
    static const bool available = !leftOut && QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif"));
#else
    const QString bitmapCopy = QStringLiteral("/usr/share/wine/fonts/ms_sans_serif.ttf");
    static const bool available =
        !leftOut && QFile::exists(bitmapCopy) && QFontDatabase::addApplicationFont(bitmapCopy) >= 0;
#endif
    return available;
}

bool fits(const QFont& font, std::span<const TextRoom> texts)
{
    const QFontMetrics metrics(font);
    return std::all_of(texts.begin(), texts.end(),
                       [&](const TextRoom& text) { return metrics.horizontalAdvance(text.text) <= text.width; });
}

// The scalable faces that stand in: on Windows the face's own TrueType
// redrawing; where that is missing, under Wine, Wine's Tahoma or, with Wine's
// fonts not installed, the face Linux stands in with, which Wine takes from
// the desktop; elsewhere the desktop's sans-serif.
QStringList standInFamilies()
{
#ifdef Q_OS_WIN
    return {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")};
#else
    return {QStringLiteral("Sans Serif")};
#endif
}

QFont sansSerif(int pixelSize, const QStringList& families = standInFamilies())
{
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    return font;
}

int fittedPixelSize(std::span<const TextRoom> texts)
{
    int size = ClassicPixelSize;
    while (size > SmallestPixelSize && !fits(sansSerif(size), texts))
        --size;
    return size;
}

} // namespace

QFont classicFont(std::span<const TextRoom> texts)
{
    if (!bitmapFaceAvailable() || qGuiApp->devicePixelRatio() != 1.0)
        return sansSerif(fittedPixelSize(texts));
    return sansSerif(ClassicPixelSize, {QStringLiteral("MS Sans Serif")});
}

void leaveOutBitmapFace()
{
    leftOut = true;
}
