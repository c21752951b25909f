#pragma once

#include <QApplication>
#include <QString>
#include <QWidget>

#include <memory>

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
