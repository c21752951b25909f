#include "widgets/named_text_combo_box.h"

#include <QAbstractItemView>
#include <QAbstractListModel>
#include <QScrollBar>

namespace {

// An editable combo box fills its field and its completions from the edit
// role, and its list from the display role.
class NamedTextModel : public QAbstractListModel {
public:
    NamedTextModel(std::span<const NamedText> items, QObject* parent) : QAbstractListModel(parent), items_(items) {}

    int rowCount(const QModelIndex& parent) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(items_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return {};
        const NamedText& item = items_[static_cast<std::size_t>(index.row())];
        switch (role) {
        case Qt::DisplayRole:
            return QString(item.name + QStringLiteral(" — ") + item.text);
        case Qt::EditRole:
            return item.text;
        default:
            return {};
        }
    }

private:
    std::span<const NamedText> items_;
};

} // namespace

NamedTextComboBox::NamedTextComboBox(std::span<const NamedText> items, QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setModel(new NamedTextModel(items, this));
}

// QComboBox widens its list only to the widest text the field would show.
void NamedTextComboBox::showPopup()
{
    QAbstractItemView* list = view();
    list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth() +
                          list->verticalScrollBar()->sizeHint().width());
    QComboBox::showPopup();
}
