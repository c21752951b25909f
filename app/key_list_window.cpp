#include "app/key_list_window.h"

#include "app/key_table.h"
#include "app/screen_fit.h"
#include "app/window_font.h"
#include "widgets/toolbar_frame.h"

#include <QGridLayout>
#include <QLabel>

#include <optional>

namespace {

constexpr int ColumnGap = 16;
constexpr int HeadingGap = 6;
// The keys stand in from their window's name, which the classic face cannot
// draw bold.
constexpr int KeysIndent = 12;

QLabel* labelOf(const QString& text, const char* name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1StringView(name));
    return label;
}

} // namespace

KeyListWindow::KeyListWindow(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("keyList"));
    setWindowTitle(QStringLiteral("Keys"));
    // Only the main window's own closing ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(windowFont());

    auto* layout = new QGridLayout(this);
    layout->setHorizontalSpacing(ColumnGap);
    layout->setVerticalSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    QFont headingFont = font();
    headingFont.setBold(true);
    int row = 0;
    std::optional<KeyWindow> window;
    for (const KeyEntry& entry : keyTable()) {
        if (entry.window != window) {
            window = entry.window;
            if (row > 0)
                layout->setRowMinimumHeight(row++, HeadingGap);
            auto* heading = labelOf(QString::fromLatin1(keyWindowName(entry.window)), "keyWindow", this);
            heading->setFont(headingFont);
            layout->addWidget(heading, row++, 0, 1, 2);
        }
        auto* keys = labelOf(shownKeys(entry), "keys", this);
        keys->setIndent(KeysIndent);
        layout->addWidget(keys, row, 0);
        layout->addWidget(labelOf(QString::fromLatin1(entry.action), "keyAction", this), row++, 1);
    }
}

// The first showing after it was closed goes over the middle of the window it
// was asked from, within the screen.
void KeyListWindow::showOverActiveWindow()
{
    opener_.remember(*this);
    if (!isVisible()) {
        adjustSize();
        const QRect over = opener_.window(*parentWidget()).frameGeometry();
        move(over.center() - rect().center());
        show();
        fitOnScreen(*this);
    }
    raise();
    activateWindow();
}

// A toolbar's frame, without the minimise and maximise buttons; a toolbar
// takes no focus of its own, so showOverActiveWindow activates it.
bool KeyListWindow::event(QEvent* event)
{
    askForToolbarFrame(*this, *event);
    return QDialog::event(event);
}

void KeyListWindow::reject()
{
    QDialog::reject();
    opener_.activate(*parentWidget());
}
