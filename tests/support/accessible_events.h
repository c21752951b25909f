#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <vector>

// Turns Qt's accessibility on, as an assistive technology's arrival does (on
// the offscreen platform only its platform part can: the public call tells
// observers alone, as Qt's own tests find), and records what the program tells it, until it goes: each event's type,
// and for a table cell's its row and column and its table's object.
class AccessibleEvents {
public:
    struct Event {
        QAccessible::Event type;
        QObject* object;                   // the widget, or for a cell its table's
        const QAccessibleInterface* iface; // to compare with, not to use: it may be gone
        int row = -1;                      // a table cell's
        int col = -1;
        QAccessible::State changed{}; // a state change's
        int modelChange = -1;         // a table model change's type
    };

    AccessibleEvents()
    {
        instance() = this;
        previous_ = QAccessible::installUpdateHandler(&record);
        setActive(true);
    }
    ~AccessibleEvents()
    {
        setActive(false);
        QAccessible::installUpdateHandler(previous_);
        instance() = nullptr;
    }
    AccessibleEvents(const AccessibleEvents&) = delete;
    AccessibleEvents& operator=(const AccessibleEvents&) = delete;

    void clear() { events_.clear(); }

    // The events of that type.
    std::vector<Event> of(QAccessible::Event type) const
    {
        std::vector<Event> found;
        for (const Event& event : events_)
            if (event.type == type)
                found.push_back(event);
        return found;
    }

    static void setActive(bool on) { QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(on); }

private:
    static AccessibleEvents*& instance()
    {
        static AccessibleEvents* current = nullptr;
        return current;
    }

    static void record(QAccessibleEvent* event)
    {
        Event recorded{event->type(), event->object(), event->accessibleInterface()};
        if (QAccessibleInterface* iface = event->accessibleInterface()) {
            if (QAccessibleTableCellInterface* cell = iface->tableCellInterface()) {
                recorded.row = cell->rowIndex();
                recorded.col = cell->columnIndex();
                recorded.object = cell->table()->object();
            }
        }
        if (event->type() == QAccessible::StateChanged)
            recorded.changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
        if (event->type() == QAccessible::TableModelChanged)
            recorded.modelChange = static_cast<QAccessibleTableModelChangeEvent*>(event)->modelChangeType();
        instance()->events_.push_back(recorded);
    }

    QAccessible::UpdateHandler previous_;
    std::vector<Event> events_;
};
