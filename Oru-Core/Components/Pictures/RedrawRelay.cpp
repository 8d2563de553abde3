#include "Oru-Core/Components/Pictures/RedrawRelay.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"

#include <QCoreApplication>

namespace
{
// Made on the application's thread as the application object is made (so that everything the relay's
// construction wrote is that thread's own), published through the atomic to the threads that queue requests;
// kept to the program's end, as requests may still wait while static objects go.
std::atomic<cRedrawRelay*> sRelay{nullptr};

void CreateRedrawRelay()
{
    cRedrawRelay::CreateOnApplicationThread(sRelay);
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(CreateRedrawRelay)

void cRedrawRelay::CreateOnApplicationThread(std::atomic<cRedrawRelay*>& relay)
{
    if (!relay.load(std::memory_order_acquire))
    {
        relay.store(new cRedrawRelay, std::memory_order_release);
    }
}

cRedrawRelay* cRedrawRelay::Instance()
{
    cRedrawRelay* relay = sRelay.load(std::memory_order_acquire);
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
