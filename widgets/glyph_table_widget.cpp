#include "widgets/glyph_table_widget.h"

#include "base/conversions.h"
#include "glyphs/font_glyphs.h"
#include "glyphs/glyph_codes.h"
#include "widgets/frame_styles.h"
#include "widgets/glyph_table_accessible.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr int AddressMargin = 4;
constexpr int LabelMargin = 1;

// A bit's colours, set or clear as the layout draws them (a change's tint
// comes from the frame styles); the lines between glyphs, which neither a
// white nor a black pixel hides.
struct BitColours {
    QRgb gap = qRgb(96, 128, 192);
    QRgb white = qRgb(255, 255, 255);
    QRgb black = qRgb(0, 0, 0);
};

} // namespace

GlyphTableWidget::GlyphTableWidget(const ImageState& image, QWidget* parent)
    : QWidget(parent), image_(image), paintedOffset_(image.offset()), paintedFound_(image.found())
{
    // Every pixel is painted by paintEvent.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::WheelFocus);
    // Before anything it does tells assistive technology of it.
    GlyphTableAccessible::install();
    setMinimumSize(64, 64);
    fitTable(table_);
}

void GlyphTableWidget::setGlyphLayout(const GlyphLayout& layout)
{
    if (layout != table_.layout)
        framed_.reset();
    GlyphTable table = table_;
    table.layout = layout;
    fitTable(table);
}

QString GlyphTableWidget::labelOf(std::int64_t glyph) const
{
    const GlyphLayout& layout = table_.layout;
    const auto code = codeAt(layout, viewedFont(layout).start, image_.offset() + glyph * layout.next);
    if (!code)
        return {};
    QString label = QString::fromStdString(hexText(static_cast<std::uint32_t>(*code), 2));
    if (isShownCharacter(*code))
        label += QLatin1Char(' ') + QString::fromStdString(utf8Of(*code));
    return label;
}

void GlyphTableWidget::frameGlyph(std::optional<std::int64_t> glyphOffset)
{
    framed_ = glyphOffset;
    update();
}

void GlyphTableWidget::setZoom(int zoom)
{
    GlyphTable table = table_;
    table.zoom = zoom;
    fitTable(table);
}

void GlyphTableWidget::scrollGlyphs(int x, int y)
{
    GlyphTable table = table_;
    table.scrollX = x;
    table.scrollY = y;
    fitTable(table);
}

void GlyphTableWidget::fitTable(GlyphTable table)
{
    table.addressWidth = fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 2 * AddressMargin;
    table.labelHeight = fontMetrics().height() + 2 * LabelMargin;
    table.width = width();
    table.height = height();
    table.clampScroll();
    const bool changed = table.columns() != table_.columns() || table.rows() != table_.rows() ||
                         table.wholeRows() != table_.wholeRows() || table.layout != table_.layout ||
                         table.hiddenWidth() != table_.hiddenWidth() || table.hiddenHeight() != table_.hiddenHeight();
    table_ = table;
    // The pixels a screen reader was given go before the current one is told.
    if (changed)
        GlyphTableAccessible::tellShownAnew(*this);
    moveCurrent(currentAcross_, currentDown_);
    // A glyph taller than the widget is alone in its row: only the part in view is drawn.
    glyphImage_ = QImage(table_.columnPitch(), std::clamp(height(), 1, table_.rowPitch()), QImage::Format_RGB32);
    update();
    if (changed)
        emit tableChanged();
}

std::optional<ImageBit> GlyphTableWidget::bitAt(QPoint at) const
{
    const auto hit = table_.hitAt(at.x(), at.y());
    if (!hit)
        return std::nullopt;
    return bitOf(hit->glyph, hit->x, hit->y);
}

std::optional<bool> GlyphTableWidget::isSet(std::int64_t glyph, int x, int y) const
{
    if (!image_.hasImage())
        return std::nullopt;
    return glyphPixel(table_.layout, image_.bytes(), image_.offset(), glyph, x, y);
}

// The current pixel is told again: the one a screen reader had is gone.
void GlyphTableWidget::showAnew()
{
    followOffset();
    repaint();
    GlyphTableAccessible::tellShownAnew(*this);
    GlyphTableAccessible::tellCurrentPixel(*this);
}

std::optional<ImageBit> GlyphTableWidget::bitOf(std::int64_t glyph, int x, int y) const
{
    if (!image_.hasImage())
        return std::nullopt;
    return glyphBit(table_.layout, image_.bytes().size(), image_.offset(), glyph, x, y);
}

QRect GlyphTableWidget::pixelRect(std::int64_t glyph, int x, int y) const
{
    return {table_.glyphX(glyph) + x * table_.zoom, table_.glyphY(glyph) + y * table_.zoom, table_.zoom, table_.zoom};
}

GlyphTable::Hit GlyphTableWidget::current() const
{
    const GlyphLayout& layout = table_.layout;
    return {std::int64_t{currentDown_ / layout.height} * table_.columns() + currentAcross_ / layout.width,
            currentAcross_ % layout.width, currentDown_ % layout.height};
}

QRect GlyphTableWidget::currentRect() const
{
    const GlyphTable::Hit at = current();
    return pixelRect(at.glyph, at.x, at.y);
}

void GlyphTableWidget::moveCurrent(int across, int down)
{
    update(currentRect());
    const GlyphTable::Hit before = current();
    currentAcross_ = std::clamp(across, 0, table_.columns() * table_.layout.width - 1);
    currentDown_ = std::clamp(down, 0, table_.rows() * table_.layout.height - 1);
    update(currentRect());
    const GlyphTable::Hit now = current();
    if (now.glyph != before.glyph || now.x != before.x || now.y != before.y)
        GlyphTableAccessible::tellCurrentPixel(*this);
}

QRegion GlyphTableWidget::glyphsShowing(std::size_t first, std::size_t end) const
{
    QRegion glyphs;
    for (std::int64_t glyph = 0; glyph < table_.shownGlyphs(); ++glyph)
        if (table_.touches(image_.offset(), glyph, first, end))
            glyphs += QRect(table_.glyphX(glyph), table_.glyphY(glyph), table_.glyphWidth(), table_.glyphHeight());
    return glyphs;
}

void GlyphTableWidget::repaintBytes(std::size_t first, std::size_t end)
{
    repaint(glyphsShowing(first, end) & glyphArea());
    GlyphTableAccessible::tellBytesChanged(*this);
}

void GlyphTableWidget::followFound()
{
    const std::optional<FoundBytes> before = std::exchange(paintedFound_, image_.found());
    QRegion stale;
    for (const auto& found : {before, paintedFound_})
        if (found)
            stale += glyphsShowing(found->first, found->end);
    repaint(stale & glyphArea());
}

void GlyphTableWidget::followOffset()
{
    const std::int64_t moved = image_.offset() - paintedOffset_;
    paintedOffset_ = image_.offset();
    const std::int64_t rows = moved / table_.rowBytes();
    if (moved != 0)
        GlyphTableAccessible::tellGlyphsMoved(*this);
    if (moved == 0 || !isVisible())
        return;
    if (moved % table_.rowBytes() != 0 || std::abs(rows) >= table_.rows()) {
        repaint();
        return;
    }
    // The window's backing store moves the pixels; what comes in at the top
    // or the bottom is left stale, and so is the address column.
    const int distance = static_cast<int>(rows) * table_.rowPitch();
    scroll(0, -distance, QRect(table_.addressWidth, 0, width() - table_.addressWidth, height()));
    QRegion stale(0, 0, table_.addressWidth, height());
    stale += distance > 0 ? QRect(0, height() - distance, width(), distance) : QRect(0, 0, width(), -distance);
    // The current pixel's frame went with the pixels.
    stale += currentRect().translated(0, -distance);
    stale += currentRect();
    repaint(stale);
}

void GlyphTableWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        fitTable(table_);
    QWidget::changeEvent(event);
}

// Each glyph in the area drawn whole with its gap lines, then what no glyph
// covers, then the addresses. Nothing is painted twice: a fill of the whole
// area first would cost as much as the glyphs, and Qt shares each tall fill
// out among threads, which a fill of every gap line would wait for.
void GlyphTableWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect area = event->rect();
    // A glyph scrolled to the left goes under the addresses.
    painter.setClipRect(glyphArea());
    // The region may be far smaller than its bounding rectangle: the address
    // column and a row that came in.
    for (std::int64_t glyph = 0; glyph < table_.shownGlyphs(); ++glyph) {
        const QRect place(table_.glyphX(glyph), table_.glyphY(glyph), table_.columnPitch(), table_.rowPitch());
        if (event->region().intersects(place))
            paintGlyph(painter, glyph);
    }
    if (hasFocus() && event->region().intersects(currentRect()))
        drawFocusFrame(painter, currentRect());
    painter.setClipping(false);
    const QColor face = palette().color(QPalette::Window);
    // The rows reach the bottom, the last one cut short where it must be.
    const int right = table_.glyphX(0) + table_.columns() * table_.columnPitch();
    painter.fillRect(QRect(right, 0, width() - right, height()).intersected(area), face);
    if (area.left() < table_.addressWidth)
        paintAddresses(painter, area);
}

QRect GlyphTableWidget::glyphArea() const
{
    return {table_.addressWidth, 0, width() - table_.addressWidth, height()};
}

// Each bit's colour goes into a line of the glyph's picture, and each line
// is copied to the rows below it that the zoom gives it; the gap lines to the
// right and below close it. The picture holds the glyph's lines in view, from
// those scrolled out at the top on.
void GlyphTableWidget::paintGlyph(QPainter& painter, std::int64_t glyph)
{
    const GlyphLayout& layout = table_.layout;
    const int zoom = table_.zoom;
    const auto bytes = image_.bytes();
    const std::int32_t offset = image_.offset();
    const bool shows = image_.hasImage();
    const bool marks = shows && image_.showsChanges();
    const QRgb absent = palette().color(QPalette::Window).rgb();
    const BitColours colours;
    const auto lineBytes = static_cast<std::size_t>(glyphImage_.width()) * sizeof(QRgb);
    const int lines = glyphImage_.height();
    // Asked once: each call of scanLine() checks whether the picture is shared.
    uchar* const pixels = glyphImage_.bits();
    const auto pitch = static_cast<std::size_t>(glyphImage_.bytesPerLine());
    const auto lineAt = [&](int y) { return reinterpret_cast<QRgb*>(pixels + static_cast<std::size_t>(y) * pitch); };
    const int top = table_.scrollY;
    for (int y = top / zoom; y < layout.height && y * zoom < top + lines; ++y) {
        // The picture's lines of the glyph's row y.
        const int first = std::max(y * zoom, top) - top;
        const int end = std::min((y + 1) * zoom, top + lines) - top;
        QRgb* const line = lineAt(first);
        for (int x = 0; x < layout.width; ++x) {
            QRgb colour = absent;
            if (const auto place = shows ? glyphBit(layout, bytes.size(), offset, glyph, x, y) : std::nullopt) {
                const bool white = drawnWhite(layout, (bytes[place->index] >> place->bit & 1) != 0);
                const bool changed = marks && (image_.changedBits(place->index) >> place->bit & 1) != 0;
                colour = changed ? changedPixelColour(white) : (white ? colours.white : colours.black);
            }
            std::fill_n(line + std::ptrdiff_t{x} * zoom, zoom, colour);
        }
        std::fill_n(line + table_.glyphWidth(), GlyphTable::Gap, colours.gap);
        for (int copy = first + 1; copy < end; ++copy)
            std::memcpy(lineAt(copy), line, lineBytes);
    }
    // The label's line, the face's colour beside the gap line, then the gap line below.
    const int labelEnd = table_.glyphHeight() + table_.labelHeight - top;
    for (int y = std::max(0, table_.glyphHeight() - top); y < std::min(labelEnd, lines); ++y) {
        std::fill_n(lineAt(y), table_.glyphWidth(), absent);
        std::fill_n(lineAt(y) + table_.glyphWidth(), GlyphTable::Gap, colours.gap);
    }
    for (int y = std::max(0, labelEnd); y < lines; ++y)
        std::fill_n(lineAt(y), glyphImage_.width(), colours.gap);
    painter.drawImage(QPoint(table_.glyphX(glyph), table_.glyphY(glyph) + top), glyphImage_);
    if (shows && labelEnd > 0)
        paintLabel(painter, glyph);
    if (shows && framed_ == offset + glyph * layout.next)
        drawTargetFrame(painter,
                        QRect(table_.glyphX(glyph), table_.glyphY(glyph), table_.glyphWidth(), table_.glyphHeight()));
    if (const auto found = image_.found(); found && shows && table_.touches(offset, glyph, found->first, found->end))
        paintFoundFrame(painter, glyph, *found);
}

// Cut short at the glyph's right edge, where the next glyph begins.
void GlyphTableWidget::paintLabel(QPainter& painter, std::int64_t glyph)
{
    const QString label = labelOf(glyph);
    if (label.isEmpty())
        return;
    const QRect line(table_.glyphX(glyph), table_.glyphY(glyph) + table_.glyphHeight() + LabelMargin,
                     table_.glyphWidth(), table_.labelHeight - 2 * LabelMargin);
    painter.save();
    painter.setClipRect(line.intersected(glyphArea()));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(line, Qt::AlignLeft | Qt::AlignTop, label);
    painter.restore();
}

// One frame round each run of the found bytes' pixels, open towards the
// pixels beside them that were found too.
void GlyphTableWidget::paintFoundFrame(QPainter& painter, std::int64_t glyph, const FoundBytes& found)
{
    const GlyphLayout& layout = table_.layout;
    const int zoom = table_.zoom;
    const std::size_t size = image_.bytes().size();
    const auto isFound = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= layout.width || y >= layout.height)
            return false;
        const auto place = glyphBit(layout, size, image_.offset(), glyph, x, y);
        return place && place->index >= found.first && place->index < found.end;
    };
    for (int y = 0; y < layout.height; ++y)
        for (int x = 0; x < layout.width; ++x)
            if (isFound(x, y))
                drawFoundFrame(painter,
                               QRect(table_.glyphX(glyph) + x * zoom, table_.glyphY(glyph) + y * zoom, zoom, zoom),
                               {isFound(x - 1, y), isFound(x, y - 1), isFound(x + 1, y), isFound(x, y + 1)}, 0);
}

// Each table row's first glyph's first byte, as the main grid's address
// column shows a row's, while it lies in the image and its line in the
// widget; the column is filled
// band by band with them, a band the rows of one address.
void GlyphTableWidget::paintAddresses(QPainter& painter, const QRect& area)
{
    const QColor face = palette().color(QPalette::Window);
    const int lineHeight = fontMetrics().height();
    const int every = table_.addressEvery(lineHeight);
    const auto size = static_cast<std::int64_t>(image_.bytes().size());
    painter.setPen(palette().color(QPalette::WindowText));
    int top = 0;
    for (int row = 0; row < table_.rows() && top < height(); row += every) {
        const QRect band = QRect(0, top, table_.addressWidth, every * table_.rowPitch()).intersected(area);
        top += every * table_.rowPitch();
        if (band.isEmpty())
            continue;
        painter.fillRect(band, face);
        const std::int64_t address = image_.offset() + row * table_.rowBytes();
        // An address cut short at the bottom would look like another.
        if (image_.hasImage() && address < size && row * table_.rowPitch() + lineHeight <= height())
            painter.drawText(
                QRect(AddressMargin, row * table_.rowPitch(), table_.addressWidth - AddressMargin, lineHeight),
                Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(hexText(static_cast<std::uint32_t>(address), 8)));
    }
    painter.fillRect(QRect(0, top, table_.addressWidth, height() - top).intersected(area), face);
}

// A double click's second press flips the bit back, as in the main grid.
void GlyphTableWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    if (const auto hit = table_.hitAt(at.x(), at.y()))
        moveCurrent(static_cast<int>(hit->glyph % table_.columns()) * table_.layout.width + hit->x,
                    static_cast<int>(hit->glyph / table_.columns()) * table_.layout.height + hit->y);
    if (const auto bit = bitAt(at))
        emit bitPressed(bit->index, bit->bit);
}

void GlyphTableWidget::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        moveCurrent(currentAcross_ - 1, currentDown_);
        break;
    case Qt::Key_Right:
        moveCurrent(currentAcross_ + 1, currentDown_);
        break;
    case Qt::Key_Up:
        moveCurrent(currentAcross_, currentDown_ - 1);
        break;
    case Qt::Key_Down:
        moveCurrent(currentAcross_, currentDown_ + 1);
        break;
    case Qt::Key_Space:
        if (!event->isAutoRepeat()) {
            const GlyphTable::Hit at = current();
            if (const auto bit = bitOf(at.glyph, at.x, at.y))
                emit bitPressed(bit->index, bit->bit);
        }
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void GlyphTableWidget::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update(currentRect());
    if (QAccessible::isActive())
        QMetaObject::invokeMethod(
            this, [this] { GlyphTableAccessible::tellCurrentPixel(*this); }, Qt::QueuedConnection);
}

void GlyphTableWidget::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update(currentRect());
}

void GlyphTableWidget::wheelEvent(QWheelEvent* event)
{
    if (const int notches = wheelSteps_.add(event->angleDelta().y()); notches != 0)
        emit wheelTurned(notches, event->modifiers());
    event->accept();
}

void GlyphTableWidget::resizeEvent(QResizeEvent*)
{
    fitTable(table_);
}
