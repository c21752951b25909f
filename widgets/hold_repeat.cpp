#include "widgets/hold_repeat.h"

HoldRepeat::HoldRepeat(QObject* parent) : QObject(parent)
{
    // Precise, so that the delay is 800 ms and not anywhere within 5% of it.
    delay_.setTimerType(Qt::PreciseTimer);
    repeat_.setTimerType(Qt::PreciseTimer);
    delay_.setObjectName(QStringLiteral("holdDelay"));
    delay_.setSingleShot(true);
    delay_.setInterval(DelayMs);
    repeat_.setObjectName(QStringLiteral("holdRepeat"));
    repeat_.setInterval(RepeatMs);
    // Children, so that a test can find the timers and drive them.
    delay_.setParent(this);
    repeat_.setParent(this);
    connect(&delay_, &QTimer::timeout, this, &HoldRepeat::delayElapsed);
    connect(&repeat_, &QTimer::timeout, this, &HoldRepeat::repeat);
}

void HoldRepeat::press(int direction)
{
    release();
    direction_ = direction;
    holding_ = true;
    largeStepped_ = false;
    delay_.start();
}

bool HoldRepeat::release()
{
    const bool early = holding_ && !largeStepped_;
    holding_ = false;
    delay_.stop();
    repeat_.stop();
    return early;
}

void HoldRepeat::delayElapsed()
{
    if (!holding_)
        return;
    // The step may end the hold (a button that turns disabled lets go), so the
    // state is settled before it is taken.
    delay_.stop();
    largeStepped_ = true;
    repeat_.start();
    repeat();
}

void HoldRepeat::repeat()
{
    if (holding_)
        emit largeStep(direction_);
}
