#pragma once

#include <QWidget>

class QStyleOptionSlider;

// A horizontal scale in a window of its own that shows a value in a range and
// maps a place on the screen back onto the range. It takes no input itself: the
// control that shows it follows the pointer.
class ScalePanel : public QWidget {
    Q_OBJECT

public:
    static constexpr int Width = 620;

    explicit ScalePanel(QWidget* parent = nullptr);

    void setRange(int minimum, int maximum);
    void setValue(int value);
    int value() const { return value_; }

    // Shows the panel with its top left corner at `place` (global), moved where
    // needed to stay on the screen.
    void showAt(const QPoint& place);

    // The value under a horizontal place on the screen: the scale's ends map to
    // the range's ends, places beyond them to the nearer end.
    int valueAt(int globalX) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStyleOptionSlider sliderOption() const;

    int minimum_ = 0;
    int maximum_ = 0;
    int value_ = 0;
};
