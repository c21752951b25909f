#include "app/find_bar.h"

#include "app/control_names.h"
#include "app/window_font.h"
#include "base/conversions.h"
#include "editor/image_editor.h"
#include "widgets/busy_cursor.h"
#include "widgets/guarded.h"
#include "widgets/toolbar_frame.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// An image this large takes a slow machine long enough to search that it shows.
constexpr std::size_t LongSearch = std::size_t{64} << 20;

constexpr int FieldWidth = 240;
// How far the bar's bottom right corner first stands in from its owner's:
// over the grid's last rows, above the status bar.
constexpr QPoint FromOwnersCorner{8, 32};

// The message names itself by what it says.
constexpr ControlName Names[] = {{"findField", "Find", "Bytes in hexadecimal, ?? for any byte"}};

QString offsetText(std::size_t index)
{
    return QString::fromStdString(hexText(static_cast<std::uint32_t>(index), 8));
}

} // namespace

FindBar::FindBar(ImageEditor& editor, QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      editor_(editor), field_(new QLineEdit(this)), message_(new QLabel(this))
{
    setObjectName(QStringLiteral("findBar"));
    setWindowTitle(QStringLiteral("Find"));
    // Only the main window's own closing ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(windowFont());

    field_->setObjectName(QStringLiteral("findField"));
    field_->setFixedWidth(FieldWidth);
    auto* label = new QLabel(QStringLiteral("Find :"), this);
    label->setBuddy(field_);
    auto* layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0);
    layout->addWidget(field_, 0, 1);
    layout->addWidget(message_, 1, 0, 1, 2);
    // The bar keeps its width whatever its message, which takes more lines
    // where it needs them.
    message_->setObjectName(QStringLiteral("findMessage"));
    message_->setWordWrap(true);
    message_->setFixedWidth(label->sizeHint().width() + layout->horizontalSpacing() + FieldWidth);
    message_->setMinimumHeight(2 * message_->fontMetrics().lineSpacing());
    message_->setText(QStringLiteral("Bytes in hexadecimal, ?? for any. F3: next, Shift+F3: previous."));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    nameControls(*this, Names);

    // Another text is another search, which starts from the offset again.
    connect(field_, &QLineEdit::textChanged, this, guard([this](const QString&) { editor_.forgetFound(); }));
    connect(field_, &QLineEdit::returnPressed, this, guard([this] { findNext(); }));
}

void FindBar::openForTyping()
{
    opener_.remember(*this);
    showOverOwner();
    raise();
    activateWindow();
    field_->setFocus(Qt::ShortcutFocusReason);
    field_->selectAll();
}

void FindBar::findNext()
{
    find(Direction::Forward);
}

void FindBar::findPrevious()
{
    find(Direction::Backward);
}

// With no text yet there is nothing to find: the bar opens for it. Otherwise
// it shows, if hidden, without taking the focus from where the key was pressed.
void FindBar::find(Direction direction)
{
    opener_.remember(*this);
    if (field_->text().isEmpty() && !isVisible()) {
        openForTyping();
        return;
    }
    if (!isVisible()) {
        setAttribute(Qt::WA_ShowWithoutActivating, true);
        showOverOwner();
        setAttribute(Qt::WA_ShowWithoutActivating, false);
    }
    const ParsedPattern parsed = BytePattern::parse(field_->text().toStdString());
    if (!parsed.pattern) {
        message_->setText(QString::fromStdString(parsed.error));
        return;
    }
    const std::optional<PatternMatch> match = moveToMatch(*parsed.pattern, direction);
    if (!match) {
        message_->setText(QStringLiteral("Not found."));
        return;
    }
    const QString found = !match->wrapped ? QStringLiteral("Found at %1.")
                          : direction == Direction::Forward
                              ? QStringLiteral("Past the end, on from the start: found at %1.")
                              : QStringLiteral("Past the start, on from the end: found at %1.");
    message_->setText(found.arg(offsetText(match->index)));
}

std::optional<PatternMatch> FindBar::moveToMatch(const BytePattern& pattern, Direction direction)
{
    std::optional<BusyCursor> busy;
    if (editor_.bytes().size() >= LongSearch)
        busy.emplace();
    return editor_.find(pattern, direction);
}

// A toolbar's frame, without the minimise and maximise buttons; openForTyping
// activates it.
bool FindBar::event(QEvent* event)
{
    askForToolbarFrame(*this, *event);
    return QDialog::event(event);
}

// It opens first at the bottom right of its owner, and afterwards where it was
// last.
void FindBar::showOverOwner()
{
    if (!testAttribute(Qt::WA_Moved)) {
        const QWidget* owner = parentWidget();
        adjustSize();
        move(owner->mapToGlobal(QPoint(owner->width(), owner->height()) - FromOwnersCorner) -
             QPoint(width(), height()));
    }
    show();
}

// Esc, or the window system's close: the window it was opened from becomes
// the active window again.
void FindBar::reject()
{
    QDialog::reject();
    opener_.activate(*parentWidget()->window());
}
