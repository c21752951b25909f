#include "app/control_names.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A control's own parts that a screen reader reaches take its name: the field
// that takes its focus, a combo box's field and list, and a scroll area's
// viewport and scroll bars with what holds them.
std::vector<QWidget*> partsOf(QWidget& control)
{
    std::vector<QWidget*> parts{&control};
    if (QWidget* proxy = control.focusProxy())
        parts.push_back(proxy);
    if (auto* combo = qobject_cast<QComboBox*>(&control)) {
        if (QLineEdit* field = combo->lineEdit())
            parts.push_back(field);
        parts.push_back(combo->view());
    }
    if (auto* area = qobject_cast<QAbstractScrollArea*>(&control)) {
        parts.push_back(area->viewport());
        for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()})
            parts.insert(parts.end(), {bar, bar->parentWidget()});
    }
    return parts;
}

} // namespace

void nameControls(QWidget& window, std::span<const ControlName> names)
{
    for (const ControlName& named : names) {
        auto* control = window.findChild<QWidget*>(QLatin1StringView(named.object));
        if (control == nullptr)
            throw std::logic_error(std::string("no control named ") + named.object);
        if (named.name != nullptr)
            for (QWidget* part : partsOf(*control))
                part->setAccessibleName(QString::fromUtf8(named.name));
        if (named.description != nullptr)
            control->setAccessibleDescription(QString::fromUtf8(named.description));
    }
}
