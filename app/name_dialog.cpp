#include "app/name_dialog.h"

#include "app/placed_control.h"
#include "widgets/classic_font.h"
#include "widgets/guarded.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TForm2* Form2 = nullptr;

namespace {

// The client area as it was laid out, inside an outer size of 204 × 100.
constexpr int ClientWidth = 196;
constexpr int ClientHeight = 73;
constexpr int NameLength = 24;

// Neither button is the default one: Enter presses only the focused button.
QPushButton* makeButton(QWidget* parent, const QRect& place, const QString& caption)
{
    auto* button = makeControl<QPushButton>(parent, place, caption);
    button->setAutoDefault(false);
    return button;
}

} // namespace

TForm2::TForm2(QWidget* parent)
    : ModalForm(parent), Label1(makeControl<QLabel>(this, {8, 12, 34, 13}, "Name :")),
      Edit1(makeControl<QLineEdit>(this, {52, 8, 141, 21})), Button1(makeButton(this, {8, 40, 73, 25}, "OK")),
      Button2(makeButton(this, {116, 40, 73, 25}, "Cancel"))
{
    // A title bar without buttons; the window system's close command still
    // closes it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Question ..."));
    setFont(classicFont());
    resize(ClientWidth, ClientHeight);
    Edit1->setMaxLength(NameLength);

    setTabOrder(Edit1, Button1);
    setTabOrder(Button1, Button2);

    connect(Button1, &QPushButton::clicked, this, guard([this](bool) { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, guard([this](bool) { Button2Click(); }));
}

// OK
void TForm2::Button1Click()
{
    if (!Edit1->text().isEmpty())
        Close();
}

// Cancel
void TForm2::Button2Click()
{
    Close();
}
