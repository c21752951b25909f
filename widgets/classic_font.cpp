#include "widgets/classic_font.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>

#include <algorithm>

namespace {

const char* const BitmapCopy = "/usr/share/wine/fonts/ms_sans_serif.ttf";
constexpr int ClassicPixelSize = 11;
constexpr int SmallestPixelSize = 7;

bool leftOut = false;

bool bitmapCopyLoaded()
{
    static const bool loaded = !leftOut && QFile::exists(QLatin1String(BitmapCopy)) &&
                               QFontDatabase::addApplicationFont(QLatin1String(BitmapCopy)) >= 0;
    return loaded;
}

bool fits(const QFont& font, std::span<const TextRoom> texts)
{
    const QFontMetrics metrics(font);
    return std::all_of(texts.begin(), texts.end(),
                       [&](const TextRoom& text) { return metrics.horizontalAdvance(text.text) <= text.width; });
}

QFont sansSerif(int pixelSize, const QString& family = QStringLiteral("Sans Serif"))
{
    QFont font(family);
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
    if (!bitmapCopyLoaded() || qGuiApp->devicePixelRatio() != 1.0)
        return sansSerif(fittedPixelSize(texts));
    return sansSerif(ClassicPixelSize, QStringLiteral("MS Sans Serif"));
}

void leaveOutBitmapFace()
{
    leftOut = true;
}
