#include "widgets/hex_spin_box.h"

#include "base/conversions.h"
#include "widgets/hold_repeat.h"
#include "widgets/scale_panel.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>

#include <algorithm>
#include <utility>

namespace {

// The widest position, 0x7FFFFFFF, has eight digits.
constexpr int MostDigits = 8;
constexpr int StepButtonWidth = 11;
constexpr int ScaleButtonWidth = 13;

int hexDigitCount(std::uint32_t value)
{
    int digits = 1;
    while (value >>= 4)
        ++digits;
    return digits;
}

QToolButton* makeButton(QWidget* parent, Qt::ArrowType arrow, const char* name)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setArrowType(arrow);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

int directionOfKey(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Up:
        return 1;
    case Qt::Key_Down:
        return -1;
    default:
        return 0;
    }
}

int scaleValue(double value)
{
    return static_cast<int>(value);
}

} // namespace

HexSpinBox::HexSpinBox(QWidget* parent)
    : QWidget(parent), editor_(new QLineEdit(this)), up_(makeButton(this, Qt::UpArrow, "up")),
      down_(makeButton(this, Qt::DownArrow, "down")), scaleButton_(makeButton(this, Qt::DownArrow, "scale")),
      scale_(new ScalePanel(this)), hold_(new HoldRepeat(this))
{
    editor_->setObjectName(QStringLiteral("editor"));
    editor_->setMaxLength(MostDigits);
    editor_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Fa-f]*")), editor_));
    editor_->installEventFilter(this);
    setFocusProxy(editor_);
    setFocusPolicy(Qt::StrongFocus);
    up_->setAccessibleName(QStringLiteral("Step up"));
    down_->setAccessibleName(QStringLiteral("Step down"));
    scaleButton_->setAccessibleName(QStringLiteral("Scale"));
    scaleButton_->setAccessibleDescription(QStringLiteral("Drops down a scale to sweep the value"));

    bindStepButton(up_, 1);
    bindStepButton(down_, -1);
    scaleButton_->installEventFilter(this);
    connect(hold_, &HoldRepeat::largeStep, this, [this](int direction) { step(direction * LargeIncrement); });

    showText();
}

void HexSpinBox::showPosition(double position, double min, double max)
{
    position_ = position;
    min_ = min;
    max_ = max;
    showText();
}

void HexSpinBox::requestPosition(double position)
{
    emit positionRequested(position);
}

QString HexSpinBox::text() const
{
    return editor_->text();
}

void HexSpinBox::bindStepButton(QToolButton* button, int direction)
{
    // A press let go off the button is no click: it ends the hold without the
    // small step.
    button->installEventFilter(this);
    connect(button, &QToolButton::pressed, this, [this, button, direction] {
        editor_->setFocus(Qt::MouseFocusReason);
        takeTypedValue();
        // The value taken may have reached the end that disables this button,
        // which lets it go before its hold began.
        if (button->isDown())
            hold_->press(direction);
    });
    connect(button, &QToolButton::released, this, [this] { shortPress_ = hold_->release(); });
    connect(button, &QToolButton::clicked, this, [this, direction] {
        if (std::exchange(shortPress_, false))
            step(direction * Increment);
    });
}

void HexSpinBox::resizeEvent(QResizeEvent*)
{
    const int buttonsLeft = width() - ScaleButtonWidth - StepButtonWidth;
    editor_->setGeometry(0, 0, buttonsLeft, height());
    up_->setGeometry(buttonsLeft, 0, StepButtonWidth, height() / 2);
    down_->setGeometry(buttonsLeft, height() / 2, StepButtonWidth, height() - height() / 2);
    scaleButton_->setGeometry(width() - ScaleButtonWidth, 0, ScaleButtonWidth, height());
}

bool HexSpinBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == editor_)
        return editorEvent(event);
    if (watched == scaleButton_)
        return scaleButtonEvent(event);
    if ((watched == up_ || watched == down_) && event->type() == QEvent::MouseButtonRelease) {
        // Let go off the button without sliding off it first, the button sends
        // no release of its own.
        const auto* release = static_cast<QMouseEvent*>(event);
        if (!static_cast<QWidget*>(watched)->rect().contains(release->position().toPoint()))
            hold_->release();
    }
    return QWidget::eventFilter(watched, event);
}

bool HexSpinBox::editorEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        if (!editor_->isModified())
            showText();
        return false;
    case QEvent::FocusOut: {
        // A key held down has no release to come once the focus is gone.
        heldKey_ = 0;
        hold_->release();
        scale_->hide();
        // Leaving the window, for another one, a menu, or because it closes,
        // keeps a typed value for when the focus comes back.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        const bool windowLeft = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
        if (windowLeft && editor_->isModified())
            return false;
        if (!windowLeft)
            takeTypedValue();
        showText();
        return false;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return keyEvent(event);
    default:
        return false;
    }
}

bool HexSpinBox::keyEvent(QEvent* event)
{
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (event->type() == QEvent::KeyPress && (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)) {
        takeTypedValue();
        return true;
    }
    const int direction = directionOfKey(key);
    if (direction == 0)
        return false;
    // The system's own repeat of a held key is left out: the hold sets the pace.
    if (key.isAutoRepeat())
        return true;
    if (event->type() == QEvent::KeyPress) {
        takeTypedValue();
        heldKey_ = key.key();
        hold_->press(direction);
    } else if (key.key() == heldKey_) {
        // Only the key that began the hold ends it.
        heldKey_ = 0;
        if (hold_->release())
            step(direction * Increment);
    }
    return true;
}

bool HexSpinBox::scaleButtonEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        editor_->setFocus(Qt::MouseFocusReason);
        takeTypedValue();
        scale_->setRange(scaleValue(min_), scaleValue(max_));
        scale_->setValue(scaleValue(position_));
        scale_->showAt(mapToGlobal(QPoint(0, height())));
        return false;
    }
    case QEvent::MouseMove:
        if (scale_->isVisible())
            requestPosition(scale_->valueAt(qRound(static_cast<QMouseEvent*>(event)->globalPosition().x())));
        return false;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            scale_->hide();
        return false;
    default:
        return false;
    }
}

void HexSpinBox::step(double amount)
{
    requestPosition(position_ + amount);
}

// A typed value is asked for; an empty box, or one whose value the owner does
// not take as it is, shows the position again.
void HexSpinBox::takeTypedValue()
{
    if (!editor_->isModified())
        return;
    editor_->setModified(false);
    const QString typed = editor_->text();
    if (!typed.isEmpty())
        requestPosition(static_cast<double>(typed.toULongLong(nullptr, 16)));
    showText();
}

void HexSpinBox::showText()
{
    const bool focused = editor_->hasFocus();
    const auto widest = static_cast<std::uint32_t>(std::max(max_, min_));
    const int digits = focused ? 1 : hexDigitCount(widest);
    editor_->setText(QString::fromStdString(hexText(static_cast<std::uint32_t>(position_), digits)));
    up_->setEnabled(position_ < max_);
    down_->setEnabled(position_ > min_);
    if (scale_->isVisible())
        scale_->setValue(scaleValue(position_));
}
