/*
 * Carries repaint requests from other threads to the application's thread. Queue appends each
 * request to a list under the mutex, and Drain, run later by the event loop of the relay's thread,
 * hands them to cDrawingUtility. An empty list is the sign that a new Drain has to be posted.
 */
#include "Oru-Core/Components/RedrawRelay.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/DrawingUtility.h"

#include <QCoreApplication>
#include <QThread>

cRedrawRelay* cRedrawRelay::Instance()
{
    // Made once, on the first request from another thread, and moved to the application's thread; kept to the
    // program's end (requests may still wait while static objects go).
    static cRedrawRelay* const relay = [] {
        QCoreApplication* application = QCoreApplication::instance();
        if (!application)
        {
            return static_cast<cRedrawRelay*>(nullptr);
        }
        auto* made = new cRedrawRelay;
        made->moveToThread(application->thread());
        return made;
    }();
    if (!relay)
    {
        LOG_ERROR("No application to redraw widgets in");
    }
    return relay;
}

void cRedrawRelay::Queue(QWidget* widget, const QRect& rect)
{
    bool first = false;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        first = mRequests.empty();
        mRequests.emplace_back(QPointer<QWidget>(widget), rect);
    }
    // Later requests ride along with the Drain already posted: three requests made before it runs
    // cost one queued call.
    if (first)
    {
        QMetaObject::invokeMethod(this, "Drain", Qt::QueuedConnection);
    }
}

void cRedrawRelay::Drain()
{
    std::vector<std::pair<QPointer<QWidget>, QRect>> requests;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        // Taking the whole list lets the widgets be handled without the lock, and a request
        // arriving meanwhile finds the list empty and posts the next Drain.
        requests.swap(mRequests);
    }
    for (const auto& request : requests)
    {
        QWidget* widget = request.first.data();
        if (!widget)
        {
            continue;
        }
        if (request.second.isNull())
        {
            cDrawingUtility::UpdateLater(widget);
        }
        else
        {
            cDrawingUtility::UpdateRectLater(widget, request.second);
        }
    }
}
