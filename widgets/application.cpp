#include "widgets/application.h"

#include "widgets/application_title.h"

#include <QGuiApplication>
#include <QIcon>
#include <QSize>

namespace {

// The icon as drawn for the hicolor theme's sizes, from the program's resources.
QIcon programIcon()
{
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1/kavrel-font-editor.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace

Application::Application(int& argc, char** argv) : application_(argc, argv)
{
    // Desktops match the program's windows to its desktop entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(KFE_DESKTOP_FILE_NAME));
    QApplication::setWindowIcon(programIcon());
}

void Application::setTitle(const QString& text)
{
    setApplicationTitle(text);
}

int Application::run(QWidget& mainWindow)
{
    mainWindow.show();
    return QApplication::exec();
}
