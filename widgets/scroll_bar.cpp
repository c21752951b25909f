/*
 * Narrows the repaint after a value change to the slider's old and new places, the old one
 * remembered from the last change or resize.
 */
#include "widgets/scroll_bar.h"

#include <QStyle>
#include <QStyleOptionSlider>

void ScrollBar::sliderChange(SliderChange change)
{
    const QRect slider = sliderRect();
    const bool atEnd = value() == minimum() || value() == maximum();
    // Leaving an end changes the arrows too, so the state before the change counts as well.
    if (change == SliderValueChange && !atEnd && !paintedAtEnd_)
        update(paintedSlider_.united(slider));
    else
        QScrollBar::sliderChange(change);
    paintedSlider_ = slider;
    paintedAtEnd_ = atEnd;
}

void ScrollBar::resizeEvent(QResizeEvent* event)
{
    QScrollBar::resizeEvent(event);
    paintedSlider_ = sliderRect();
}

QRect ScrollBar::sliderRect() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
}
