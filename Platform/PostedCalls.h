#pragma once

#include <QObject>

#include <functional>
#include <mutex>
#include <vector>

// Calls handed from any thread to the thread of this object, run there in the order they were posted. A call
// and what it captured wait under a mutex, and a queued call without arguments runs them: the hand-over is then
// one the thread checker sees (Qt's own event queue, which would otherwise carry the call, is not built with it).
// Deleting the object drops the calls not yet run.
class cPostedCalls : public QObject
{
    Q_OBJECT

public:
    explicit cPostedCalls(QObject* parent = nullptr);

    void Post(std::function<void()> call);

private slots:
    void RunPosted();

private:
    std::mutex mMutex;
    std::vector<std::function<void()>> mCalls;
};
