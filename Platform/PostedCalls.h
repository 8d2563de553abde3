#pragma once

#include <QObject>

#include <functional>
#include <mutex>
#include <vector>

// Calls waiting to be run on another thread, in the order they were added. A call and what it captured wait under
// a mutex, so everything the adding thread wrote before comes before the call in a form the thread checker sees
// (Qt's own event queue, which would otherwise carry the call, is not built with it). Any thread adds; the thread
// that runs them takes them all at once.
class cPostedCallQueue
{
public:
    // True when the queue was empty: the one run that takes every call still has to be asked for.
    bool Add(std::function<void()> call);
    void RunAll();

private:
    std::mutex mMutex;
    std::vector<std::function<void()>> mCalls;
};

// Calls handed from any thread to the thread of this object, run there in the order they were posted: a queued
// call without arguments runs what waits in the queue. Deleting the object drops the calls not yet run.
class cPostedCalls : public QObject
{
    Q_OBJECT

public:
    explicit cPostedCalls(QObject* parent = nullptr);

    void Post(std::function<void()> call);

private slots:
    void RunPosted();

private:
    cPostedCallQueue mCalls;
};
