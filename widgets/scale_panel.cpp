/*
 * Draws a slider through the widget style, without a slider widget, and maps pointer places back
 * to values. Painting and valueAt() both take their geometry from sliderOption(), so a place on
 * the screen agrees with where the handle is drawn. The value is fitted to the range whichever of
 * the two is set.
 */
#include "widgets/scale_panel.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <qdrawutil.h>

#include <algorithm>

namespace {

constexpr int Height = 32;
constexpr int Margin = 4;

} // namespace

ScalePanel::ScalePanel(QWidget* parent) : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    resize(Width, Height);
}

void ScalePanel::setRange(int minimum, int maximum)
{
    minimum_ = minimum;
    // A maximum below the minimum is raised to it, since std::clamp needs ordered bounds. The
    // value is then fitted again: 50 in a new range of 0 to 20 becomes 20.
    maximum_ = std::max(minimum, maximum);
    setValue(value_);
}

void ScalePanel::setValue(int value)
{
    value_ = std::clamp(value, minimum_, maximum_);
    update();
}

void ScalePanel::showAt(const QPoint& place)
{
    QPoint corner = place;
    if (const QScreen* screen = QGuiApplication::screenAt(place)) {
        const QRect room = screen->availableGeometry();
        // With 1920 pixels of room from 0, the corner goes no further right than 1300. Where the
        // room is narrower than the panel, the left edge wins.
        corner.setX(std::clamp(corner.x(), room.left(), std::max(room.left(), room.right() + 1 - width())));
        corner.setY(std::clamp(corner.y(), room.top(), std::max(room.top(), room.bottom() + 1 - height())));
    }
    move(corner);
    show();
}

QStyleOptionSlider ScalePanel::sliderOption() const
{
    QStyleOptionSlider option;
    option.initFrom(this);
    option.rect = rect().adjusted(Margin, Margin, -Margin, -Margin);
    option.orientation = Qt::Horizontal;
    option.minimum = minimum_;
    option.maximum = maximum_;
    option.sliderPosition = value_;
    option.sliderValue = value_;
    option.tickPosition = QSlider::TicksBelow;
    option.tickInterval = std::max(1, (maximum_ - minimum_) / 16);
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle | QStyle::SC_SliderTickmarks;
    return option;
}

int ScalePanel::valueAt(int globalX) const
{
    // As a slider maps its handle: the handle's middle follows the pointer.
    const QStyleOptionSlider option = sliderOption();
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    const int first = groove.x();
    // How far the handle's left edge can travel: a groove 612 wide from 4 and a handle of 12 give
    // 600, and a pointer at 310 is then place 300, the middle.
    const int span = groove.right() - handle.width() + 1 - first;
    const int place = mapFromGlobal(QPoint(globalX, 0)).x() - handle.width() / 2 - first;
    return QStyle::sliderValueFromPosition(minimum_, maximum_, std::clamp(place, 0, span), span);
}

void ScalePanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    qDrawWinPanel(&painter, rect(), palette(), false, &palette().brush(QPalette::Window));
    const QStyleOptionSlider option = sliderOption();
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
}
