#include "forms/mainform.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Kavrel font editor v0.4"));

    TForm1 Form1;
    Form1.show();
    QApplication::exec();
    return 0;
}
