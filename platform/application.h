#pragma once

#include <QApplication>
#include <QString>
#include <QWidget>

#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>

// The application's title, which titles its main window and its message
// boxes. It is kept apart from Qt's display name, which Qt would append to the
// title of every other window.
void setApplicationTitle(const QString& title);
QString applicationTitle();

// Reports an exception that ended a handler: a stop box with the exception's
// message, a full stop added unless it already ends in a mark that sorts at or
// before ".".
void ShowException(const std::exception& error);

// Runs a handler; if it throws, its remaining steps are skipped, the failure is
// shown, and the program goes on. No exception reaches Qt's event dispatch.
template <typename Handler>
void guarded(Handler&& handler) noexcept
{
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& error) {
        ShowException(error);
    } catch (...) {
        ShowException(std::runtime_error("Unknown error"));
    }
}

// Wraps a handler for binding to a signal or callback, so that every call runs
// guarded.
template <typename Handler>
auto guard(Handler handler)
{
    return [handler = std::move(handler)](auto&&... arguments) {
        guarded([&] { handler(std::forward<decltype(arguments)>(arguments)...); });
    };
}

// The application object: its title, its forms and the message loop. It tells
// the desktop which entry and icon are its own.
class Application {
public:
    Application(int& argc, char** argv);

    void SetTitle(const QString& title);

    // Creates a form, hidden. The first one becomes the main window, shown by Run,
    // and closing it ends the program; the later ones are its dialogs, which open
    // over it and go with it.
    template <typename Form>
    void CreateForm(Form*& reference)
    {
        auto form = std::make_unique<Form>();
        reference = form.get();
        adopt(std::move(form));
    }

    // Shows the main window and runs the message loop until it is closed.
    void Run();

private:
    void adopt(std::unique_ptr<QWidget> form);

    QApplication application_;
    std::unique_ptr<QWidget> mainForm_; // after application_: destroyed before it
};
