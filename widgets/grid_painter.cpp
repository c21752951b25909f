#include "widgets/grid_painter.h"

#include "widgets/frame_styles.h"
#include "widgets/grid_axis.h"
#include "widgets/run_fill.h"

#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

#include <algorithm>

namespace {

// Enough for every text the grid shows at once, several times over.
constexpr qsizetype MaxLayouts = 4096;

// Asking the palette for a colour is not free, so each layer asks for its own
// once rather than once a cell.
const QColor& activeColor(const QPalette& palette, QPalette::ColorRole role)
{
    return palette.color(QPalette::Active, role);
}

QColor colourOf(CellFill fill, const QPalette& palette)
{
    switch (fill) {
    case CellFill::White:
        return Qt::white;
    case CellFill::Black:
        return Qt::black;
    case CellFill::Face:
        break;
    }
    return activeColor(palette, QPalette::Button);
}

QPalette::ColorRole backgroundOf(GridDrawState state)
{
    if (state.fixed)
        return QPalette::Button;
    return state.selected && !state.focused ? QPalette::Highlight : QPalette::Base;
}

QPalette::ColorRole foregroundOf(GridDrawState state)
{
    if (state.fixed)
        return QPalette::ButtonText;
    return state.selected && !state.focused ? QPalette::HighlightedText : QPalette::Text;
}

} // namespace

// No layer reaches into another's pixels but the lines, which the fills may
// run across and which are painted after them.
void GridPainter::paint(QPainter& painter, const QRect& area, const std::vector<GridCellPaint>& cells,
                        const QPalette& palette, const QFont& font)
{
    painter.fillRect(area, activeColor(palette, QPalette::Base)); // what the cells leave, beyond the last ones
    paintBackgrounds(painter, cells, palette);
    paintLines(painter, cells, palette);
    paintFrames(painter, cells); // under the texts, which a frame must not cut into
    paintTexts(painter, area, cells, palette, font);
    for (const GridCellPaint& cell : cells) {
        if (cell.state.focused) // last, so that the frame shows over the fill
            drawFocusFrame(painter, cell.rect);
    }
}

void GridPainter::paintBackgrounds(QPainter& painter, const std::vector<GridCellPaint>& cells, const QPalette& palette)
{
    const QColor& base = activeColor(palette, QPalette::Base);
    RunFill backgrounds(painter, RunFill::Across, GridLineWidth);
    for (const GridCellPaint& cell : cells) {
        const QColor colour =
            cell.fill ? colourOf(*cell.fill, palette) : activeColor(palette, backgroundOf(cell.state));
        if (colour != base)
            backgrounds.add(0, cell.rect, colour);
    }
    backgrounds.flush();

    // The raised look of the fixed cells: a light edge at the top and on the left.
    const QColor& light = activeColor(palette, QPalette::Light);
    RunFill topEdges(painter, RunFill::Across, GridLineWidth);
    for (const GridCellPaint& cell : cells) {
        if (!cell.state.fixed || cell.fill)
            continue;
        const QRect& rect = cell.rect;
        topEdges.add(0, QRect(rect.left(), rect.top(), rect.width(), 1), light);
        painter.fillRect(rect.left(), rect.top() + 1, 1, rect.height() - 1, light);
    }
}

// Each cell's lines are on its right and below it; where they cross, the line
// below wins.
void GridPainter::paintLines(QPainter& painter, const std::vector<GridCellPaint>& cells, const QPalette& palette)
{
    const auto lineOf = [&palette](const GridCellPaint& cell) -> const QColor& {
        return activeColor(palette, cell.state.fixed ? QPalette::Dark : QPalette::Midlight);
    };
    {
        std::size_t columns = 1;
        for (const GridCellPaint& cell : cells)
            columns = std::max(columns, static_cast<std::size_t>(cell.col) + 1);
        RunFill right(painter, RunFill::Down, GridLineWidth, columns);
        for (const GridCellPaint& cell : cells)
            right.add(static_cast<std::size_t>(cell.col),
                      QRect(cell.rect.right() + 1, cell.rect.top(), GridLineWidth, cell.rect.height()), lineOf(cell));
    }
    RunFill below(painter, RunFill::Across, GridLineWidth);
    for (const GridCellPaint& cell : cells)
        below.add(0, QRect(cell.rect.left(), cell.rect.bottom() + 1, cell.rect.width() + GridLineWidth, GridLineWidth),
                  lineOf(cell));
}

// A text that does not fit its cell is clipped to it; the others need no clip.
// A text drawn for the first time is clipped rather than measured: most
// addresses are drawn once, as they come in at the view's edge.
void GridPainter::paintTexts(QPainter& painter, const QRect& area, const std::vector<GridCellPaint>& cells,
                             const QPalette& palette, const QFont& font)
{
    const QColor* pen = nullptr;
    for (const GridCellPaint& cell : cells) {
        if (cell.fill || cell.text.isEmpty())
            continue;
        const QColor& colour = activeColor(palette, foregroundOf(cell.state));
        if (pen == nullptr || *pen != colour) {
            painter.setPen(colour);
            pen = &colour;
        }
        TextLayout& layout = layoutOf(cell.text);
        const QPoint at = cell.rect.topLeft() + QPoint(GridTextMargin, GridTextMargin);
        const bool fits = layout.drawn && cell.rect.contains(inkOf(layout, font).translated(at));
        layout.drawn = true;
        if (!fits)
            painter.setClipRect(cell.rect & area);
        painter.drawStaticText(at, layout.text);
        if (!fits)
            painter.setClipRect(area);
    }
}

// Frames rather than fills, so that the cell's own colour and text still read.
// A found cell's frame runs on over the grid line into the next cell of its run.
void GridPainter::paintFrames(QPainter& painter, const std::vector<GridCellPaint>& cells)
{
    for (const GridCellPaint& cell : cells) {
        if (cell.frames.changed)
            drawChangeMark(painter, cell.rect);
        if (cell.frames.found)
            drawFoundFrame(painter, cell.rect, {cell.frames.foundGoesOnLeft, false, cell.frames.foundGoesOnRight, false},
                           GridLineWidth);
    }
}

// Laying text out is most of the cost of painting it, and the grid shows the
// same few texts over and over ("0", "1", the bytes), so their layouts are kept.
GridPainter::TextLayout& GridPainter::layoutOf(const QString& text)
{
    auto found = layouts_.find(text);
    if (found == layouts_.end()) {
        if (layouts_.size() >= MaxLayouts) // the addresses keep changing
            layouts_.clear();
        QStaticText layout(text);
        layout.setTextFormat(Qt::PlainText);
        found = layouts_.insert(text, {layout, std::nullopt, false});
    }
    return *found;
}

// Where the text's pixels may fall: a pixel wider all round than the glyphs'
// outlines, for the smoothing at their edges.
const QRect& GridPainter::inkOf(TextLayout& layout, const QFont& font)
{
    if (!layout.ink) {
        const QFontMetrics metrics(font);
        layout.ink =
            metrics.tightBoundingRect(layout.text.text()).translated(0, metrics.ascent()).adjusted(-1, -1, 1, 1);
    }
    return *layout.ink;
}
