#pragma once

#include <QWidget>

class HoldRepeat;
class QLineEdit;
class QToolButton;
class ScalePanel;

// A hexadecimal spin box that shows a position within bounds held by its
// owner. Its text shows the position in upper-case hexadecimal, zero-padded to
// the width of the largest value, and without the padding while it has the
// keyboard focus. The user steps it with its buttons and the Up and Down keys (a
// small step on release, large steps while held), types a value that takes
// effect when the box is left, or sweeps it with a drop-down scale; each of
// these asks the owner for a position, and the owner rounds, clamps and shows
// what it takes. The box changes nothing itself.
class HexSpinBox : public QWidget {
    Q_OBJECT

public:
    static constexpr double Increment = 1;
    static constexpr double LargeIncrement = 24;

    explicit HexSpinBox(QWidget* parent = nullptr);

    // What the box shows, as its owner last told it.
    double position() const { return position_; }
    double max() const { return max_; }
    void showPosition(double position, double min, double max);

    // Asks for `position` as the user's own input does.
    void requestPosition(double position);

    QString text() const;

signals:
    // The user asks for this position; the owner shows what it takes of it,
    // before the signal returns.
    void positionRequested(double position);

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
    void showText();

    double position_ = 0;
    double min_ = 0;
    double max_ = 1;
    QLineEdit* editor_;
    QToolButton* up_;
    QToolButton* down_;
    QToolButton* scaleButton_;
    ScalePanel* scale_;
    HoldRepeat* hold_;
    bool shortPress_ = false;
    int heldKey_ = 0;
};
