#include "widgets/overview_strip.h"

#include "widgets/overview_strip_accessible.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <utility>

OverviewStrip::OverviewStrip(const LockedBytes& image, QWidget* parent)
    : QWidget(parent), image_(image), overview_(image)
{
    // Before anything it does tells assistive technology of it.
    OverviewStripAccessible::install();
    setFixedWidth(Width);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

void OverviewStrip::requestJump(std::int64_t byte)
{
    emit jumpRequested(byte);
}

QSize OverviewStrip::sizeHint() const
{
    return {Width, 0};
}

void OverviewStrip::showImage()
{
    // Dropped so that the old image doesn't show while the new one is counted; a resize keeps the
    // picture.
    picture_ = {};
    summarise();
    update();
}

void OverviewStrip::showBytes(std::size_t first, std::size_t end)
{
    overview_.update(first, end);
    const OverviewShape& shape = overview_.shape();
    end = std::min(end, shape.imageSize);
    // An empty range stops here, which also keeps end - 1 below from wrapping round at zero.
    if (!overview_.built() || first >= end)
        return;
    const std::size_t firstPixel = shape.pixelOf(first);
    const std::size_t endPixel = shape.pixelOf(end - 1) + 1;
    paintPixels(firstPixel, endPixel);
    const auto top = static_cast<int>(firstPixel / shape.columns);
    // Pixels 10 up to 30 in 12 columns lie in rows 0 to 2, so three whole rows are updated.
    const auto bottom = static_cast<int>((endPixel - 1) / shape.columns);
    update(0, top, width(), bottom - top + 1);
}

void OverviewStrip::showPart(std::int64_t offset, std::int64_t count)
{
    if (offset == shownOffset_ && count == shownCount_)
        return;
    const QRect before = shownRows();
    const bool moved = offset != shownOffset_;
    shownOffset_ = offset;
    shownCount_ = count;
    update(before);
    update(shownRows());
    if (moved)
        OverviewStripAccessible::tellValue(*this);
}

void OverviewStrip::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (!picture_.isNull())
        painter.drawImage(rect(), picture_);
    const QRect shown = shownRows();
    if (!shown.isEmpty()) {
        painter.setPen(palette().color(QPalette::Highlight));
        painter.drawRect(shown.adjusted(0, 0, -1, -1));
    }
}

void OverviewStrip::resizeEvent(QResizeEvent* /*event*/)
{
    summarise();
}

void OverviewStrip::showEvent(QShowEvent* /*event*/)
{
    if (overview_.shape().pixels() == 0)
        summarise();
}

void OverviewStrip::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        jumpTo(event->position().toPoint());
}

void OverviewStrip::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        jumpTo(event->position().toPoint());
}

void OverviewStrip::summarise()
{
    // A hidden strip counts nothing: the window that holds it may never show.
    if (!isVisible()) {
        overview_.clear();
        return;
    }
    overview_.start(static_cast<std::size_t>(width()), static_cast<std::size_t>(height()),
                    [this](OverviewCounts counts) {
                        // Queued, so that takeCounts() runs on the strip's own thread, where the
                        // widget and picture_ may be touched, whichever thread ends the count.
                        QMetaObject::invokeMethod(
                            this, [this, counts = std::move(counts)]() mutable { takeCounts(std::move(counts)); },
                            Qt::QueuedConnection);
                    });
}

void OverviewStrip::takeCounts(OverviewCounts counts)
{
    if (!overview_.take(std::move(counts)))
        return;
    const OverviewShape& shape = overview_.shape();
    picture_ =
        QImage(static_cast<int>(shape.columns), static_cast<int>(shape.rows), QImage::Format_ARGB32_Premultiplied);
    // A new QImage's pixels are undefined, so every one is painted, those past the image's end
    // too.
    paintPixels(0, shape.pixels());
    update();
}

void OverviewStrip::paintPixels(std::size_t first, std::size_t end)
{
    const std::size_t columns = overview_.shape().columns;
    for (std::size_t pixel = first; pixel < end; ++pixel) {
        const auto level = overview_.level(pixel);
        // Past the image's end the face shows through.
        const QRgb colour = level ? qRgb(*level, *level, *level) : qRgba(0, 0, 0, 0);
        picture_.setPixel(static_cast<int>(pixel % columns), static_cast<int>(pixel / columns), colour);
    }
}

QRect OverviewStrip::shownRows() const
{
    const OverviewShape& shape = overview_.shape();
    if (shape.pixels() == 0 || shape.imageSize == 0 || shownCount_ <= 0)
        return {};
    const auto first = static_cast<std::size_t>(std::max<std::int64_t>(shownOffset_, 0));
    // The last byte shown, cut to the image: offset 100 and count 50 in an image of 120 bytes give
    // 119. An offset past the end leaves first above last, and no frame.
    const std::size_t last = std::min(first + static_cast<std::size_t>(shownCount_), shape.imageSize) - 1;
    if (first > last)
        return {};
    const auto top = static_cast<int>(shape.pixelOf(first) / shape.columns);
    const auto bottom = static_cast<int>(shape.pixelOf(last) / shape.columns);
    // Rows 5 to 7 give a rectangle from row 4, five rows high, so the frame's lines fall on rows 4
    // and 8.
    return QRect(0, top - 1, width(), bottom - top + 3);
}

void OverviewStrip::jumpTo(QPoint at)
{
    const OverviewShape& shape = overview_.shape();
    if (shape.pixels() == 0 || shape.imageSize == 0)
        return;
    const auto column = static_cast<std::size_t>(std::clamp(at.x(), 0, static_cast<int>(shape.columns) - 1));
    const auto row = static_cast<std::size_t>(std::clamp(at.y(), 0, static_cast<int>(shape.rows) - 1));
    const std::size_t byte = std::min(shape.firstByte(row * shape.columns + column), shape.imageSize - 1);
    requestJump(static_cast<std::int64_t>(byte));
}
