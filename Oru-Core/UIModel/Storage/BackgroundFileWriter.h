#pragma once

#include "Platform/HandOver.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// Writes one file on a thread of its own, so that the thread that changes its content does not wait for the disk
// (a whole-file replacement syncs the file and its folder). The newest content wins: content queued while an
// older one is being written replaces any other still waiting, and is written next. Every content gets a number;
// Written() tells the newest one that has reached its end on the disk (or failed, which is logged). Callable from
// any thread; the writing thread runs only while there is something to write.
//
// After each write the writer releases its hand-over and calls the written callback on the writing thread (not
// under the writer's lock); the callback posts to its owner, and the owner's posted call acquires the hand-over
// (HandOver()) before it looks at Written(). The destructor writes what is still queued, then ends.
class cBackgroundFileWriter
{
public:
    cBackgroundFileWriter(const QString& path, std::function<void()> written);
    ~cBackgroundFileWriter();
    cBackgroundFileWriter(const cBackgroundFileWriter&) = delete;
    cBackgroundFileWriter& operator=(const cBackgroundFileWriter&) = delete;

    // Queues the content; its number (1, 2, ...).
    unsigned Write(const QByteArray& bytes);
    // The number of the newest content whose write has ended.
    unsigned Written() const { return mWritten.load(std::memory_order_acquire); }
    // Whether the last write that ended failed.
    bool LastWriteFailed() const { return mLastFailed.load(std::memory_order_acquire); }
    // The newest content queued and not yet written; false when the disk holds the newest.
    bool Pending(QByteArray* bytes) const;
    // Waits until everything queued so far has been written.
    void Finish();
    const cHandOver& HandOver() const { return mHandOver; }

private:
    void Run();

    const QString mPath;
    const std::function<void()> mOnWritten;
    mutable std::mutex mMutex;
    std::condition_variable mIdle;
    std::thread mThread;
    bool mRunning = false;
    bool mHasNext = false;
    QByteArray mNext;
    unsigned mQueued = 0;
    // The content being written, kept for Pending() while it is on its way.
    bool mHasCurrent = false;
    QByteArray mCurrent;
    std::atomic<unsigned> mWritten{0};
    std::atomic<bool> mLastFailed{false};
    cHandOver mHandOver;
};
