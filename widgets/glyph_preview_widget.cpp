/*
 * Draws a line of text in a bitmap font, one cell a character. The setters store their value and
 * go through refit(), which makes the widget exactly as large as the line. The screen and
 * picture() share paintLine(), so both show the same. The bytes are read from the image at each
 * painting, so a change to them needs only a repaint.
 */
#include "widgets/glyph_preview_widget.h"

#include "glyphs/font_glyphs.h"
#include "widgets/frame_styles.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

GlyphPreviewWidget::GlyphPreviewWidget(const ImageState& image, QWidget* parent) : QWidget(parent), image_(image)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void GlyphPreviewWidget::setGlyphLayout(const GlyphLayout& layout)
{
    layout_ = layout;
    refit();
}

void GlyphPreviewWidget::setZoom(int zoom)
{
    zoom_ = zoom;
    refit();
}

void GlyphPreviewWidget::setText(const QString& text)
{
    // UCS-4 gives one entry a character, so one that takes two QChars in the string still fills a
    // single cell.
    characters_ = text.toUcs4();
    refit();
}

void GlyphPreviewWidget::showBytes()
{
    repaint();
}

void GlyphPreviewWidget::refit()
{
    updateGeometry();
    resize(sizeHint());
    // A change that leaves the size alone, such as another text of the same length, still needs
    // painting.
    update();
}

QSize GlyphPreviewWidget::sizeHint() const
{
    const auto characters = static_cast<int>(characters_.size());
    // Five characters of 8 by 16 at zoom 2 make 80 by 32. An empty text keeps the width of one
    // cell.
    return {std::max(1, characters) * layout_.width * zoom_, layout_.height * zoom_};
}

QSize GlyphPreviewWidget::minimumSizeHint() const
{
    return sizeHint();
}

QImage GlyphPreviewWidget::picture() const
{
    QImage line(sizeHint(), QImage::Format_RGB32);
    // QImage is null when its size is empty or its memory cannot be had, and a painter cannot draw
    // on it.
    if (line.isNull())
        return line;
    QPainter painter(&line);
    paintLine(painter, line.rect());
    return line;
}

void GlyphPreviewWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    paintLine(painter, event->rect());
}

// Only the cells and the pixels in `area`: a long line at a high zoom may be
// far wider than what shows of it.
void GlyphPreviewWidget::paintLine(QPainter& painter, const QRect& area) const
{
    const int cellWidth = layout_.width * zoom_;
    const int cellHeight = layout_.height * zoom_;
    painter.fillRect(area, palette().color(QPalette::Window));
    const FontGlyphs font = viewedFont(layout_);
    const auto bytes = image_.hasImage() ? image_.bytes() : std::span<const std::uint8_t>();
    // With cells 16 wide, an area from 100 to 199 takes cells 6 to 12: 100 / 16 is 6, and the end
    // is 199 / 16 + 1 = 13.
    const auto first = static_cast<qsizetype>(std::max(0, area.left() / cellWidth));
    const qsizetype end = std::min<qsizetype>(characters_.size(), area.right() / cellWidth + 1);
    for (qsizetype index = first; index < end; ++index) {
        const QRect cell(static_cast<int>(index) * cellWidth, 0, cellWidth, cellHeight);
        const auto glyph = glyphOfCode(font, static_cast<char32_t>(characters_[index]));
        const bool inImage = glyph && glyphInImage(font, *glyph, bytes.size());
        painter.fillRect(cell.intersected(area), Qt::black);
        if (!inImage) {
            painter.setPen(QColor::fromRgb(MissingGlyphFrameColour));
            // The pen's outline reaches one pixel past the rectangle's width and height, so both
            // are cut by one to stay in the cell.
            painter.drawRect(cell.adjusted(0, 0, -1, -1));
            continue;
        }
        // Starts at the first row of pixels the area touches: a top of 20 at zoom 8 starts at row
        // 2.
        for (int y = std::max(0, area.top() / zoom_); y < layout_.height && y * zoom_ <= area.bottom(); ++y)
            for (int x = 0; x < layout_.width; ++x)
                if (isInk(font, bytes, *glyph, x, y))
                    painter.fillRect(cell.left() + x * zoom_, y * zoom_, zoom_, zoom_, Qt::white);
    }
}
