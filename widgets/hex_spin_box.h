#pragma once

#include "navigation/offset_range.h"

#include <QWidget>

#include <functional>

class HoldRepeat;
class QLineEdit;
class QToolButton;
class ScalePanel;

// A hexadecimal spin edit over an offset range. Its text shows the position in
// upper-case hexadecimal, zero-padded to the width of the range's largest value,
// and without the padding while it has the keyboard focus. The user steps it with
// its buttons and the Up and Down keys (a small step on release, large steps
// while held), types a value that takes effect when the box is left, or sweeps
// it with a drop-down scale. Every change goes through SetPosition.
class ComboSpinEdit : public QWidget {
    Q_OBJECT

public:
    static constexpr double Increment = 1;
    static constexpr double LargeIncrement = 24;

    explicit ComboSpinEdit(QWidget* parent = nullptr);

    const OffsetRange& Range() const { return range_; }
    double Position() const { return range_.Position(); }
    void SetPosition(double value) { range_.SetPosition(value); }
    void SetMax(double value);

    QString Text() const;

    // Called after every change of the position, before SetPosition returns.
    std::function<void()> OnChange;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool editorEvent(QEvent* event);
    bool keyEvent(QEvent* event);
    bool scaleButtonEvent(QEvent* event);
    void bindStepButton(QToolButton* button, int direction);
    void step(double amount);
    void takeTypedValue();
    void showPosition();

    OffsetRange range_;
    QLineEdit* editor_;
    QToolButton* up_;
    QToolButton* down_;
    QToolButton* scaleButton_;
    ScalePanel* scale_;
    HoldRepeat* hold_;
    bool shortPress_ = false;
    int heldKey_ = 0;
};
