#include "app/window_font.h"

#include "app/window_layout.h"
#include "view/word_grid_source.h"
#include "widgets/classic_font.h"
#include "widgets/grid_painter.h"

#include <vector>

namespace {

void addCaptions(std::vector<TextRoom>& texts, std::span<const ControlPlace> places)
{
    for (const ControlPlace& place : places) {
        if (place.captionRoom > 0)
            texts.push_back({QString::fromUtf8(place.caption).replace(QStringLiteral("&&"), QStringLiteral("&")),
                             place.captionRoom});
    }
}

std::vector<TextRoom> tightestTexts()
{
    std::vector<TextRoom> texts;
    addCaptions(texts, MainWindowLayout::Controls);
    addCaptions(texts, NameDialogLayout::Controls);
    // The widest offset the offset box shows, at the width the bitmap face gives it.
    texts.push_back({QStringLiteral("0DDDDDDD"), 62});
    // The grid's widest texts, each within its column less the text's margin.
    const GridShape& grid = WordGridSource::wordGridShape();
    for (const WidestText& widest : WordGridSource::widestTexts())
        texts.push_back({QString::fromLatin1(widest.text.data(), static_cast<qsizetype>(widest.text.size())),
                         grid.colWidths[static_cast<std::size_t>(widest.col)] - GridTextMargin});
    return texts;
}

} // namespace

QFont windowFont()
{
    return classicFont(tightestTexts());
}
