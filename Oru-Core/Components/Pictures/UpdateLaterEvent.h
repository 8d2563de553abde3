#pragma once

#include <QEvent>
#include <QRegion>

class QWidget;

// The deferred repaint request of a widget: the toolkit's own deferred-update event (type 78), laid out as the
// toolkit lays out its own (the event base followed directly by the region), so that the widget's standard event
// handling schedules a repaint of the region when it is delivered. Created with new and owned by the event queue.
//
// Post it only through Post: while one is waiting in the queue for a widget, further requests for that widget
// are united into the waiting one and no new event is posted, so any number of requests between two passes of
// the event loop is delivered as one event. GUI thread only.
class cUpdateLaterEvent : public QEvent
{
public:
    explicit cUpdateLaterEvent(const QRegion& region);
    ~cUpdateLaterEvent() override;

    cUpdateLaterEvent(const cUpdateLaterEvent&) = delete;
    cUpdateLaterEvent& operator=(const cUpdateLaterEvent&) = delete;

    const QRegion& GetRegion() const { return mRegion; }

    // Unites the region into the event waiting for the widget, or posts a new one when none is waiting.
    static void Post(QWidget* widget, const QRegion& region);
    // Whether an event posted through Post is waiting for the widget.
    static bool IsPending(const QWidget* widget);

private:
    QRegion mRegion;
};
