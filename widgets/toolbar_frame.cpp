/*
 * An event filter, living as long as its dialog, renews the toolbar type when the native window
 * changes, remembers the active window at showing and activates it again at hiding. Child dialogs
 * get a filter of their own as they are added, so nesting works to any depth.
 */
#include "widgets/toolbar_frame.h"

#include <QApplication>
#include <QChildEvent>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {

// Watches the dialog it belongs to.
class ToolbarFrame final : public QObject {
public:
    explicit ToolbarFrame(QWidget& dialog) : QObject(&dialog) { dialog.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto& dialog = static_cast<QWidget&>(*watched);
        askForToolbarFrame(dialog, *event);
        switch (event->type()) {
        case QEvent::Show:
            // Read before the dialog is activated, since afterwards the active window could be the
            // dialog itself.
            opener_ = QApplication::activeWindow();
            // A dialog of the system's own stands in for a Qt dialog kept off the screen.
            if (!dialog.testAttribute(Qt::WA_DontShowOnScreen))
                dialog.activateWindow();
            break;
        case QEvent::Hide:
            // The QPointer turns null if the opener was deleted meanwhile; a hidden opener is left
            // alone.
            if (opener_ && opener_ != &dialog && opener_->isVisible())
                opener_->activateWindow();
            break;
        case QEvent::ChildAdded:
            if (QObject* child = static_cast<QChildEvent*>(event)->child();
                child->isWidgetType() && static_cast<QWidget*>(child)->windowType() == Qt::Dialog)
                frameAsToolbar(*static_cast<QWidget*>(child));
            break;
        default:
            break;
        }
        // The dialog still handles each event itself.
        return false;
    }

private:
    QPointer<QWidget> opener_;
};

} // namespace

void askForToolbarFrame(QWidget& window, const QEvent& event)
{
    if (event.type() != QEvent::WinIdChange)
        return;
    // Setting true alone would change nothing once an earlier window had set it, so it is cleared
    // first.
    window.setAttribute(Qt::WA_X11NetWmWindowTypeToolBar, false);
    window.setAttribute(Qt::WA_X11NetWmWindowTypeToolBar, true);
}

void frameAsToolbar(QWidget& dialog)
{
    new ToolbarFrame(dialog); // owned by the dialog
}
