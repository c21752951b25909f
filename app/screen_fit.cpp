/*
 * Keeps windows within a screen's available area, counting the frame drawn around them. The
 * placing functions are plain rectangle arithmetic: they add the frame, fit the outer rectangle,
 * then take the frame off again to give client geometry. For a live window, an event filter
 * applies the fit at the first show. If frame and client rectangles are still equal then, the
 * filter stays until a paint finds them different, fits once more and removes itself.
 */
#include "app/screen_fit.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>

QRect fittedOnScreen(const QRect& laidOut, const QMargins& frame, const QRect& available)
{
    QRect outer = laidOut.marginsAdded(frame);
    outer.setWidth(std::min(outer.width(), available.width()));
    outer.setHeight(std::min(outer.height(), available.height()));
    // The size is already capped, so correcting the left edge afterwards cannot push the right one
    // out again. With 0 to 1919 available, a frame 300 wide at 1800 ends at 2099 and moves to
    // 1620.
    if (outer.right() > available.right())
        outer.moveRight(available.right());
    if (outer.bottom() > available.bottom())
        outer.moveBottom(available.bottom());
    if (outer.left() < available.left())
        outer.moveLeft(available.left());
    if (outer.top() < available.top())
        outer.moveTop(available.top());
    return outer.marginsRemoved(frame);
}

QRect besideOwner(QSize size, const QMargins& frame, const QRect& owner, const QRect& available)
{
    const QSize outer = QRect(QPoint(), size).marginsAdded(frame).size().boundedTo(available.size());
    const QPoint corners[] = {
        {owner.right() + 1, owner.top()},
        {owner.left() - outer.width(), owner.top()},
        {owner.left(), owner.bottom() + 1},
        {owner.left(), owner.top() - outer.height()},
    };
    QRect best;
    qint64 leastCovered = -1;
    for (const QPoint& corner : corners) {
        // The margins are empty because outer already includes the frame.
        const QRect place = fittedOnScreen(QRect(corner, outer), {}, available);
        const QRect covered = place.intersected(owner);
        const qint64 area = covered.isEmpty() ? 0 : qint64{covered.width()} * covered.height();
        // Strictly less, so on a tie the earlier corner stays; the -1 start makes the first corner
        // count whatever it covers.
        if (leastCovered < 0 || area < leastCovered) {
            best = place;
            leastCovered = area;
        }
    }
    return best.marginsRemoved(frame);
}

QMargins frameMargins(const QWidget& window)
{
    const QRect client = window.geometry();
    const QRect frame = window.frameGeometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

void fitOnScreen(QWidget& window)
{
    const QRect client = window.geometry();
    const QRect fitted = fittedOnScreen(client, frameMargins(window), window.screen()->availableGeometry());
    if (fitted != client)
        window.setGeometry(fitted);
}

namespace {

class ScreenFit final : public QObject {
public:
    explicit ScreenFit(QWidget& window) : QObject(&window), window_(window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &window_)
            return false;
        if (event->type() == QEvent::Show && !shown_) {
            shown_ = true;
            fitOnScreen(window_);
            if (window_.frameGeometry() != window_.geometry())
                finish();
        } else if (event->type() == QEvent::Paint && shown_ && window_.frameGeometry() != window_.geometry()) {
            // After the paint, which the fit would otherwise hold up.
            QMetaObject::invokeMethod(
                &window_, [&window = window_] { fitOnScreen(window); }, Qt::QueuedConnection);
            // The queued call captures the window, not this filter, which may be deleted before it
            // runs.
            finish();
        }
        return false;
    }

private:
    void finish()
    {
        window_.removeEventFilter(this);
        deleteLater();
    }

    QWidget& window_;
    bool shown_ = false;
};

} // namespace

void fitOnScreenWhenShown(QWidget& window)
{
    // The window is the filter's parent and deletes it if it has not finished by then.
    new ScreenFit(window);
}
