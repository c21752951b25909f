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
    // Only the main window's closing ends the program; the other forms are
    // dialogs that come and go.
    form->setAttribute(Qt::WA_QuitOnClose, forms_.empty());
    forms_.push_back(std::move(form));
}

void Application::Run()
{
    if (!forms_.empty())
        forms_.front()->show();
    QApplication::exec();
}
