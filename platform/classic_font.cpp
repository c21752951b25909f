/*
 * Builds the font the windows use, first trying to register a bitmap copy of it with Qt.
 */
#include "platform/classic_font.h"

#include <QFile>
#include <QFontDatabase>

namespace {

const char* const BitmapCopy = "/usr/share/wine/fonts/ms_sans_serif.ttf";

void loadBitmapCopyOnce()
{
    // A static's initializer runs once, so later calls neither touch the disk nor retry a failed
    // load.
    static const bool loaded =
        QFile::exists(QLatin1String(BitmapCopy)) && QFontDatabase::addApplicationFont(QLatin1String(BitmapCopy)) >= 0;
    (void)loaded;
}

} // namespace

QFont classicFont()
{
    loadBitmapCopyOnce();
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}
