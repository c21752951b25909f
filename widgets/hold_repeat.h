#pragma once

#include <QObject>
#include <QTimer>

// Steps a value while a button or key is held. Let go before the delay, the hold
// asks for one small step; held past it, it asks for a large step at once and
// again at every repeat, and for nothing more when it ends.
class HoldRepeat : public QObject {
    Q_OBJECT

public:
    static constexpr int DelayMs = 800;
    static constexpr int RepeatMs = 100;

    explicit HoldRepeat(QObject* parent = nullptr);

    // Starts a hold towards +1 or -1, ending any hold before it.
    void press(int direction);

    // Ends the hold; true when it ended before the delay, so that a release that
    // counts as a click takes the small step.
    bool release();

signals:
    // Asks for a large step in the hold's direction.
    void largeStep(int direction);

private:
    void delayElapsed();
    void repeat();

    QTimer delay_;
    QTimer repeat_;
    int direction_ = 0;
    bool holding_ = false;
    bool largeStepped_ = false;
};
