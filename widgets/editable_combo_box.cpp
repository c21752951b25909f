#include "widgets/editable_combo_box.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace {

class FixedHeightItems : public QStyledItemDelegate {
public:
    FixedHeightItems(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
    }

private:
    int height_;
};

} // namespace

EditableComboBox::EditableComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    // Enter would add the typed text as an item, and completion would pick an
    // item while the user types.
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    // Nor may Enter or leaving the field pick the item that the text matches.
    disconnect(lineEdit(), &QLineEdit::returnPressed, this, nullptr);
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
    // A long item shows from its start, as the list does, rather than scrolled
    // to its end with its beginning cut off.
    view()->setTextElideMode(Qt::ElideRight);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            lineEdit()->setCursorPosition(0);
    });
    connect(this, &QComboBox::activated, this, [this] {
        lineEdit()->setCursorPosition(0);
        emit userChanged();
    });
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
        deselectKeepingText();
        emit userChanged();
    });
}

void EditableComboBox::setItemHeight(int height)
{
    setItemDelegate(new FixedHeightItems(height, this));
}

void EditableComboBox::deselectKeepingText()
{
    if (currentIndex() < 0)
        return;
    QLineEdit* edit = lineEdit();
    const QString text = edit->text();
    const int cursor = edit->cursorPosition();
    setCurrentIndex(-1); // which empties the field and its undo history
    edit->setText(text);
    edit->setCursorPosition(cursor);
}
