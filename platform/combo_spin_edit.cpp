/*
 * Shows a range's offset as hexadecimal text in a read-only line edit, rewritten whenever the
 * position or the upper bound is set anew.
 */
#include "platform/combo_spin_edit.h"

#include "platform/conversions.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {

int hexDigits(std::uint32_t value)
{
    // Starts at one so that 0 still takes a digit; 0x1FF shifts to 0x1F, then 1, then 0, giving 3.
    int digits = 1;
    while (value >>= 4)
        ++digits;
    return digits;
}

} // namespace

ComboSpinEdit::ComboSpinEdit(QWidget* parent) : QWidget(parent), editor_(new QLineEdit(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(editor_);
    editor_->setReadOnly(true);
    setFocusProxy(editor_);
    // The text is refreshed first, so a listener that reads Text() gets the new position.
    range_.OnChange = [this] {
        showPosition();
        if (OnChange)
            OnChange();
    };
    showPosition();
}

void ComboSpinEdit::SetMax(double value)
{
    // A new bound can change the number of digits even where the position stays.
    range_.SetMax(value);
    showPosition();
}

QString ComboSpinEdit::Text() const
{
    return editor_->text();
}

void ComboSpinEdit::showPosition()
{
    const auto widest = static_cast<std::uint32_t>(std::max(range_.Max(), range_.Min()));
    editor_->setText(QString::fromStdString(IntToHex(static_cast<std::uint32_t>(range_.Offset()), hexDigits(widest))));
}
