#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const QString title = QStringLiteral("Kavrel font editor v0.4");
    QApplication::setApplicationDisplayName(title);

    QWidget window;
    window.setWindowTitle(title);
    window.setGeometry(287, 229, 769, 584);
    window.show();
    QApplication::exec();
    return 0;
}
