/*
 * Hooks the strip into Qt's accessibility: the installed factory builds an interface for a strip
 * on request, and that interface holds no value of its own but reads offset and size from the
 * strip at each query. Changes go out through tellValue, and a value set from outside comes back
 * as a jump request.
 */
#include "widgets/overview_strip_accessible.h"

#include "base/conversions.h"
#include "widgets/overview_strip.h"

#include <algorithm>

namespace {

QAccessibleInterface* stripFactory(const QString& key, QObject* object)
{
    auto* strip = qobject_cast<OverviewStrip*>(object);
    // A null answer leaves any other object or class name to Qt's other factories.
    if (strip == nullptr || key != QLatin1StringView(OverviewStrip::staticMetaObject.className()))
        return nullptr;
    return new OverviewStripAccessible(*strip);
}

} // namespace

OverviewStripAccessible::OverviewStripAccessible(OverviewStrip& strip) : QAccessibleWidget(&strip, QAccessible::Slider)
{
}

void OverviewStripAccessible::install()
{
    // A function's static is initialised on the first call alone, so later calls add no second
    // factory.
    static const bool installed = [] {
        QAccessible::installFactory(stripFactory);
        return true;
    }();
    static_cast<void>(installed);
}

void OverviewStripAccessible::tellValue(OverviewStrip& strip)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleValueChangeEvent changed(&strip, QVariant::fromValue(strip.shownOffset()));
    QAccessible::updateAccessibility(&changed);
}

OverviewStrip& OverviewStripAccessible::strip() const
{
    return *static_cast<OverviewStrip*>(widget());
}

void* OverviewStripAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Qt reaches the value methods only through this cast, which also adjusts the pointer to the
    // second base.
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

// The offset as the address column shows it.
QString OverviewStripAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Value)
        return QString::fromStdString(hexText(static_cast<std::uint32_t>(strip().shownOffset()), 8));
    return QAccessibleWidget::text(type);
}

QVariant OverviewStripAccessible::currentValue() const
{
    return QVariant::fromValue(strip().shownOffset());
}

void OverviewStripAccessible::setCurrentValue(const QVariant& value)
{
    // A value that is no number converts to 0. In an image of 256 bytes, 300 becomes 255 and -5
    // becomes 0.
    strip().requestJump(std::clamp(value.toLongLong(), qint64{0}, maximumValue().toLongLong()));
}

QVariant OverviewStripAccessible::maximumValue() const
{
    // An empty image gives 0, not -1, which keeps the clamp's upper bound from falling below its
    // lower one.
    return QVariant::fromValue(std::max<std::int64_t>(0, strip().imageSize() - 1));
}

QVariant OverviewStripAccessible::minimumValue() const
{
    return QVariant::fromValue(std::int64_t{0});
}

QVariant OverviewStripAccessible::minimumStepSize() const
{
    return QVariant::fromValue(std::int64_t{1});
}
