#pragma once

#include <QApplication>
#include <QString>
#include <QWidget>

// The application object: its title and the message loop. It tells the
// desktop which entry and icon are its own.
class Application {
public:
    Application(int& argc, char** argv);

    void setTitle(const QString& text);

    // Shows the main window and runs the message loop until it is closed; the
    // loop's exit code.
    int run(QWidget& mainWindow);

private:
    QApplication application_;
};
