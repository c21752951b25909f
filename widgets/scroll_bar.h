#pragma once

#include <QRect>
#include <QScrollBar>

// A scroll bar that, when only its value changes, repaints where its slider
// was and where it is rather than the whole bar: a tall bar's groove costs
// more to paint than a table of glyphs. At either end the arrows' look
// changes, and the whole bar is repainted.
class ScrollBar : public QScrollBar {
    Q_OBJECT

public:
    using QScrollBar::QScrollBar;

protected:
    void sliderChange(SliderChange change) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRect sliderRect() const;

    QRect paintedSlider_;
    bool paintedAtEnd_ = true;
};
