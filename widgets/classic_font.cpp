#include "widgets/classic_font.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>

#include <algorithm>
#include <iterator>

namespace {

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

bool fitsSamples(const QFont& font)
{
    const QFontMetrics metrics(font);
    return std::all_of(std::begin(Samples), std::end(Samples), [&](const Sample& sample) {
        return metrics.horizontalAdvance(QString::fromLatin1(sample.text)) <= sample.width;
    });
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
    if (!bitmapFaceAvailable() || qGuiApp->devicePixelRatio() != 1.0) {
        // Every window asks; the fitting is done once.
        static const int standInSize = fittedPixelSize();
        return sansSerif(standInSize);
    }
    return sansSerif(ClassicPixelSize, {QStringLiteral("MS Sans Serif")});
}

void leaveOutBitmapFace()
{
    leftOut = true;
}
