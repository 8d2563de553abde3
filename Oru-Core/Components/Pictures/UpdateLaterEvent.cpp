#include "Oru-Core/Components/Pictures/UpdateLaterEvent.h"

#include <QCoreApplication>
#include <QHash>
#include <QWidget>

namespace
{
// The events waiting in the queue, by receiver. An event leaves this table when the queue deletes it: after its
// delivery, or with its receiver (a destroyed object's waiting events are deleted with it). Never destroyed, as
// events still queued at the program's end may be deleted after the static objects.
QHash<const QWidget*, cUpdateLaterEvent*>& PendingEvents()
{
    static auto* pending = new QHash<const QWidget*, cUpdateLaterEvent*>;
    return *pending;
}
} // namespace

// The toolkit's event handler reads the region at the place where its own event keeps it.
static_assert(sizeof(cUpdateLaterEvent) == sizeof(QEvent) + sizeof(QRegion),
              "the deferred-update event is the event base followed by the region");

cUpdateLaterEvent::cUpdateLaterEvent(const QRegion& region)
    : QEvent(QEvent::UpdateLater)
    , mRegion(region)
{
}

cUpdateLaterEvent::~cUpdateLaterEvent()
{
    QHash<const QWidget*, cUpdateLaterEvent*>& pending = PendingEvents();
    for (auto it = pending.begin(); it != pending.end(); ++it)
    {
        if (it.value() == this)
        {
            pending.erase(it);
            break;
        }
    }
}

void cUpdateLaterEvent::Post(QWidget* widget, const QRegion& region)
{
    QHash<const QWidget*, cUpdateLaterEvent*>& pending = PendingEvents();
    const auto waiting = pending.constFind(widget);
    if (waiting != pending.constEnd())
    {
        waiting.value()->mRegion += region;
        return;
    }
    auto* event = new cUpdateLaterEvent(region);
    pending.insert(widget, event);
    QCoreApplication::postEvent(widget, event);
}

bool cUpdateLaterEvent::IsPending(const QWidget* widget)
{
    return PendingEvents().contains(widget);
}
