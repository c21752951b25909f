#include "widgets/message_boxes.h"

#include "widgets/application_title.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>

namespace {

// A message box that keeps itself in the middle of the screen: its final size
// is known only once it shows, and may still change then.
class CentredMessageBox final : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        centre();
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QMessageBox::resizeEvent(event);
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
    box.setStandardButtons(QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace

void showPlainMessage(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::NoButton, QApplication::activeWindow());
    showModal(box);
}

void showTitledMessage(const QString& text)
{
    CentredMessageBox box(QMessageBox::NoIcon, applicationTitle(), text);
    showModal(box);
}

void showStopMessage(const QString& text)
{
    QMessageBox box(QMessageBox::Critical, applicationTitle(), text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    showModal(box);
}
