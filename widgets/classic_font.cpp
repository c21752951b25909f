#include "widgets/classic_font.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>

#include <algorithm>
#include <iterator>

namespace {

const char* const BitmapCopy = "/usr/share/wine/fonts/ms_sans_serif.ttf";
constexpr int ClassicPixelSize = 11;
constexpr int SmallestPixelSize = 7;

// The texts the windows show in their tightest places, each with the width it
// may take: the room its place leaves it (the labels' widths, a grid column's
// width less the text's margin), or, where that room depends on the style, the
// width the bitmap face gives it. "0DDDDDDD" is the widest offset the offset
// box shows.
struct Sample {
    const char* text;
    int width;
};
constexpr Sample Samples[] = {
    {"Offset :", 34},          {"Name :", 34},   {"read only mode", 72},
    {"b&w / bin", 45},         {"Save As", 40},  {"Cancel", 33},
    {"Session Favorites", 83}, {"0DDDDDDD", 62}, {"Offset", 53},
    {"00000000", 53},          {"+0", 15},       {"FF", 15},
};

bool leftOut = false;

bool bitmapCopyLoaded()
{
    static const bool loaded = !leftOut && QFile::exists(QLatin1String(BitmapCopy)) &&
                               QFontDatabase::addApplicationFont(QLatin1String(BitmapCopy)) >= 0;
    return loaded;
}

bool fitsSamples(const QFont& font)
{
    const QFontMetrics metrics(font);
    return std::all_of(std::begin(Samples), std::end(Samples), [&](const Sample& sample) {
        return metrics.horizontalAdvance(QString::fromLatin1(sample.text)) <= sample.width;
    });
}

QFont sansSerif(int pixelSize, const QString& family = QStringLiteral("Sans Serif"))
{
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    return font;
}

int fittedPixelSize()
{
    int size = ClassicPixelSize;
    while (size > SmallestPixelSize && !fitsSamples(sansSerif(size)))
        --size;
    return size;
}

} // namespace

QFont classicFont()
{
    if (!bitmapCopyLoaded() || qGuiApp->devicePixelRatio() != 1.0) {
        // Every window asks; the fitting is done once.
        static const int standInSize = fittedPixelSize();
        return sansSerif(standInSize);
    }
    return sansSerif(ClassicPixelSize, QStringLiteral("MS Sans Serif"));
}

void leaveOutBitmapFace()
{
    leftOut = true;
}
