#pragma once

#include "base/value_range.h"

#include <QWidget>

#include <functional>

class HoldRepeat;
class QLineEdit;
class QToolButton;
class ScalePanel;

// A hexadecimal spin box over a range of whole numbers. Its text shows the
// position in upper-case hexadecimal, zero-padded to the width of the largest value,
// and without the padding while it has the keyboard focus. The user steps it with
// its buttons and the Up and Down keys (a small step on release, large steps
// while held), types a value that takes effect when the box is left, or sweeps
// it with a drop-down scale. Every change goes through setPosition.
class HexSpinBox : public QWidget {
    Q_OBJECT

public:
    static constexpr double Increment = 1;
    static constexpr double LargeIncrement = 24;

    explicit HexSpinBox(QWidget* parent = nullptr);

    double position() const { return range_.value(); }
    double min() const { return range_.min(); }
    double max() const { return range_.max(); }
    // Rounds half to even and clamps into the range; on a change shows the new
    // position and calls onChange before returning.
    void setPosition(double value);
    // Moves the upper bound, pulling the position inside without calling onChange.
    void setMax(double value);

    QString text() const;

    // Called after every change of the position, before setPosition returns.
    std::function<void()> onChange;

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

    ValueRange range_;
    QLineEdit* editor_;
    QToolButton* up_;
    QToolButton* down_;
    QToolButton* scaleButton_;
    ScalePanel* scale_;
    HoldRepeat* hold_;
    bool shortPress_ = false;
    int heldKey_ = 0;
};
