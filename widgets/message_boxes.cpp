#include "widgets/message_boxes.h"

#include "widgets/application_title.h"
#include "widgets/toolbar_frame.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QMessageBox>
#include <QScreen>

namespace {

// A message box as wide as a window manager's title bar needs for its title,
// or for the program's name that stands in for an empty one. Qt sizes the box
// for the title in the plain face with little room for the bar's icon and
// buttons, so the title showed cut short.
class MessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    // Qt sets the box's size again as it shows and at each layout request.
    bool event(QEvent* event) override
    {
        const bool handled = QMessageBox::event(event);
        if (event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest) {
            const int wanted = titleBarWidth();
            if (width() < wanted)
                setFixedWidth(wanted);
        }
        return handled;
    }

private:
    // Title bars mostly draw their text in bold and in a face of their own,
    // often wider than the program's, beside an icon and three buttons about a
    // line high each, with gaps: under openbox a title in the program's bold
    // face with six lines' room still showed cut short.
    int titleBarWidth() const
    {
        QFont titleFont = font();
        titleFont.setBold(true);
        const QFontMetrics metrics(titleFont);
        const QString title = windowTitle().isEmpty() ? QGuiApplication::applicationDisplayName() : windowTitle();
        return metrics.horizontalAdvance(title) * 5 / 4 + 8 * metrics.height();
    }
};

// A message box that keeps itself in the middle of the screen: its final size
// is known only once it shows, and may still change then.
class CentredMessageBox final : public MessageBox {
public:
    using MessageBox::MessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        MessageBox::showEvent(event);
        centre();
    }

    void resizeEvent(QResizeEvent* event) override
    {
        MessageBox::resizeEvent(event);
        centre();
    }

private:
    void centre()
    {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
};

void showModal(QMessageBox& box)
{
    frameAsToolbar(box);
    box.setStandardButtons(QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace

void showPlainMessage(const QString& text)
{
    MessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::NoButton, QApplication::activeWindow());
    showModal(box);
}

void showTitledMessage(const QString& text)
{
    CentredMessageBox box(QMessageBox::NoIcon, applicationTitle(), text);
    showModal(box);
}

void showStopMessage(const QString& text)
{
    MessageBox box(QMessageBox::Critical, applicationTitle(), text, QMessageBox::NoButton,
                   QApplication::activeWindow());
    showModal(box);
}
