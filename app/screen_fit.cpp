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

void fitOnScreen(QWidget& window)
{
    const QRect client = window.geometry();
    const QRect frameRect = window.frameGeometry();
    const QMargins frame(client.left() - frameRect.left(), client.top() - frameRect.top(),
                         frameRect.right() - client.right(), frameRect.bottom() - client.bottom());
    const QRect fitted = fittedOnScreen(client, frame, window.screen()->availableGeometry());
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
    new ScreenFit(window);
}
