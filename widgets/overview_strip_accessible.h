#pragma once

#include <QAccessibleWidget>

class OverviewStrip;

// The overview strip as assistive technology reads it: a slider whose value
// is the offset of the part the window shows, from 0 to the image's last
// byte; setting it asks for a jump there, as a press does.
class OverviewStripAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit OverviewStripAccessible(OverviewStrip& strip);

    // Installs, once, the factory that gives each strip its slider.
    static void install();
    // The part shown moved, while assistive technology reads the strip.
    static void tellValue(OverviewStrip& strip);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text type) const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    OverviewStrip& strip() const;
};
