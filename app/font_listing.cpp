/*
 * Turns font candidates into tab-separated lines, and those lines into the answer that the program
 * prints.
 */
#include "app/font_listing.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

QString fontLine(const FontCandidate& candidate)
{
    // By hand rather than through printf's %f, which takes the locale's comma.
    const auto hundredths = static_cast<int>(std::lround(std::clamp(candidate.confidence, 0.0, 1.0) * 100));
    // The confidence is put together from whole hundredths, the last two digits padded with zeros:
    // 0.876 rounds to 88 and gives 0.88, 0.05 gives 0.05, and 1 gives 1.00.
    return QString::number(candidate.offset, 16).toUpper() + QLatin1Char('\t') +
           QString::fromStdString(glyphLayoutText(candidate.layout)) + QLatin1Char('\t') +
           QString::number(candidate.glyphs) + QLatin1Char('\t') + QString::number(hundredths / 100) +
           QLatin1Char('.') + QStringLiteral("%1").arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

CommandAnswer fontListing(const std::vector<FontCandidate>& found, std::int64_t lines)
{
    if (found.empty())
        return {QCoreApplication::applicationName() + QStringLiteral(": no font found in the image.\n"), 0, true};
    QString text;
    // A limit above the number of candidates lists them all.
    for (std::size_t index = 0; index < found.size() && static_cast<std::int64_t>(index) < lines; ++index)
        text += fontLine(found[index]) + QLatin1Char('\n');
    return {text, 0};
}
