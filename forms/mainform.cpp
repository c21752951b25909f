/*
 * Gives the main window its title, starting position and size.
 */
#include "forms/mainform.h"

#include <QApplication>

TForm1::TForm1(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QApplication::applicationDisplayName());
    move(287, 229);
    resize(769, 584);
}
