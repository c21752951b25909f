#include "widgets/glyph_table_widget.h"

#include "base/conversions.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cstring>

namespace {

constexpr int AddressMargin = 4;

// A bit's colours: set or clear as the layout draws them, and marked as
// changed since the load, a tint of each that both levels of grey tell apart.
struct BitColours {
    QRgb white = qRgb(255, 255, 255);
    QRgb black = qRgb(0, 0, 0);
    QRgb changedWhite = qRgb(255, 160, 160);
    QRgb changedBlack = qRgb(150, 0, 0);
};

} // namespace

GlyphTableWidget::GlyphTableWidget(const ViewedImage& image, QWidget* parent) : QWidget(parent), image_(image)
{
    // Every pixel is painted by paintEvent.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::WheelFocus);
    setMinimumSize(64, 64);
    fitTable();
}

void GlyphTableWidget::setGlyphLayout(const GlyphLayout& layout)
{
    table_.layout = layout;
    fitTable();
}

void GlyphTableWidget::setZoom(int zoom)
{
    table_.zoom = zoom;
    fitTable();
}

void GlyphTableWidget::fitTable()
{
    const GlyphTable before = table_;
    table_.addressWidth = fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 2 * AddressMargin;
    table_.width = width();
    table_.height = height();
    // A glyph taller than the widget is alone in its column: only its top shows.
    glyphImage_ = QImage(table_.glyphWidth(), std::clamp(height(), 1, table_.glyphHeight()), QImage::Format_RGB32);
    update();
    if (before.columns() != table_.columns() || before.rows() != table_.rows() || before.layout != table_.layout)
        emit tableChanged();
}

std::optional<ShownBit> GlyphTableWidget::bitAt(QPoint at) const
{
    const auto hit = table_.hitAt(at.x(), at.y());
    if (!hit || !image_.showsImage())
        return std::nullopt;
    return glyphBit(table_.layout, image_.bytes().size(), image_.offset(), hit->glyph, hit->x, hit->y);
}

void GlyphTableWidget::repaintBytes(std::size_t first, std::size_t end)
{
    QRegion stale;
    for (std::int64_t glyph = 0; glyph < table_.shownGlyphs(); ++glyph)
        if (table_.touches(image_.offset(), glyph, first, end))
            stale += QRect(table_.glyphX(glyph), table_.glyphY(glyph), table_.glyphWidth(), table_.glyphHeight());
    repaint(stale);
}

void GlyphTableWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        fitTable();
    QWidget::changeEvent(event);
}

// The gap lines and what no glyph covers first, then each glyph in the area
// drawn whole, then the addresses.
void GlyphTableWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect area = event->rect();
    painter.fillRect(area, palette().color(QPalette::Mid));
    painter.fillRect(QRect(0, 0, table_.addressWidth, height()).intersected(area), palette().color(QPalette::Window));
    const QRect glyphs(table_.addressWidth, 0, table_.columns() * table_.columnPitch(), table_.rows() * table_.rowPitch());
    if (area.intersects(glyphs)) {
        for (std::int64_t glyph = 0; glyph < table_.shownGlyphs(); ++glyph) {
            const QRect place(table_.glyphX(glyph), table_.glyphY(glyph), table_.glyphWidth(), table_.glyphHeight());
            if (place.intersects(area))
                paintGlyph(painter, glyph);
        }
    }
    if (area.left() < table_.addressWidth)
        paintAddresses(painter, area);
}

// Each bit's colour goes into a line of the glyph's picture, and each line
// is copied to the rows below it that the zoom gives it.
void GlyphTableWidget::paintGlyph(QPainter& painter, std::int64_t glyph)
{
    const GlyphLayout& layout = table_.layout;
    const int zoom = table_.zoom;
    const auto bytes = image_.bytes();
    const std::int32_t offset = image_.offset();
    const bool shows = image_.showsImage();
    const bool marks = shows && image_.showsChanges();
    const QRgb absent = palette().color(QPalette::Window).rgb();
    const BitColours colours;
    const auto lineBytes = static_cast<std::size_t>(glyphImage_.width()) * sizeof(QRgb);
    for (int y = 0; y < layout.height && y * zoom < glyphImage_.height(); ++y) {
        auto* const line = reinterpret_cast<QRgb*>(glyphImage_.scanLine(y * zoom));
        for (int x = 0; x < layout.width; ++x) {
            QRgb colour = absent;
            if (const auto place = shows ? glyphBit(layout, bytes.size(), offset, glyph, x, y) : std::nullopt) {
                const bool white = drawnWhite(layout, (bytes[place->index] >> place->bit & 1) != 0);
                const bool changed = marks && (image_.changedBits(place->index) >> place->bit & 1) != 0;
                colour = changed ? (white ? colours.changedWhite : colours.changedBlack)
                                 : (white ? colours.white : colours.black);
            }
            std::fill_n(line + x * zoom, zoom, colour);
        }
        for (int copy = 1; copy < zoom && y * zoom + copy < glyphImage_.height(); ++copy)
            std::memcpy(glyphImage_.scanLine(y * zoom + copy), line, lineBytes);
    }
    painter.drawImage(QPoint(table_.glyphX(glyph), table_.glyphY(glyph)), glyphImage_);
}

// Each table row's first glyph's first byte, as the main grid's address
// column shows a row's, while it lies in the image.
void GlyphTableWidget::paintAddresses(QPainter& painter, const QRect& area)
{
    if (!image_.showsImage())
        return;
    const int lineHeight = fontMetrics().height();
    const int every = table_.addressEvery(lineHeight);
    const auto size = static_cast<std::int64_t>(image_.bytes().size());
    painter.setPen(palette().color(QPalette::WindowText));
    for (int row = 0; row < table_.rows(); row += every) {
        const QRect place(AddressMargin, row * table_.rowPitch(), table_.addressWidth - AddressMargin, lineHeight);
        const std::int64_t address = image_.offset() + row * table_.rowBytes();
        if (address >= size)
            break;
        if (place.intersects(area))
            painter.drawText(place, Qt::AlignLeft | Qt::AlignTop,
                             QString::fromStdString(hexText(static_cast<std::uint32_t>(address), 8)));
    }
}

// A double click's second press flips the bit back, as in the main grid.
void GlyphTableWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (const auto bit = bitAt(event->position().toPoint()))
        emit bitPressed(bit->index, bit->bit);
}

void GlyphTableWidget::wheelEvent(QWheelEvent* event)
{
    if (const int notches = wheelSteps_.add(event->angleDelta().y()); notches != 0)
        emit wheelTurned(notches, event->modifiers());
    event->accept();
}

void GlyphTableWidget::resizeEvent(QResizeEvent*)
{
    fitTable();
}
