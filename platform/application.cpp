/*
 * Keeps the application's title, reports exceptions in a stop box, and owns the main form, which
 * in turn owns each form adopted after it.
 */
#include "platform/application.h"

#include "platform/message_boxes.h"

namespace {

QString& title()
{
    static QString text;
    return text;
}

} // namespace

void setApplicationTitle(const QString& text)
{
    title() = text;
}

QString applicationTitle()
{
    return title();
}

void ShowException(const std::exception& error)
{
    QString text = QString::fromUtf8(error.what());
    // The empty check must come first, as back() needs a character. "Failed" gains a full stop;
    // "Failed!" does not, since "!" sorts before ".".
    if (!text.isEmpty() && text.back() > QLatin1Char('.'))
        text += QLatin1Char('.');
    ShowStopMessage(text);
}

Application::Application(int& argc, char** argv) : application_(argc, argv) {}

void Application::SetTitle(const QString& text)
{
    setApplicationTitle(text);
}

void Application::adopt(std::unique_ptr<QWidget> form)
{
    if (!mainForm_) {
        mainForm_ = std::move(form);
        return;
    }
    // The main window owns its dialogs; only its own closing ends the program.
    QWidget* dialog = form.release();
    // Giving a widget a parent would otherwise make it a child drawn inside the main form;
    // Qt::Window keeps it a window of its own.
    dialog->setParent(mainForm_.get(), dialog->windowFlags() | Qt::Window);
    dialog->setAttribute(Qt::WA_QuitOnClose, false);
}

void Application::Run()
{
    if (mainForm_)
        mainForm_->show();
    QApplication::exec();
}
