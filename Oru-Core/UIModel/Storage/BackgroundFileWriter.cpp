#include "Oru-Core/UIModel/Storage/BackgroundFileWriter.h"

#include "Common/Shared/StoredFiles.h"
#include "KivNet/Core/LogRoutines.h"
#include "Platform/FileReplacement.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

cBackgroundFileWriter::cBackgroundFileWriter(const QString& path, std::function<void()> written)
    : mPath(path), mOnWritten(std::move(written))
{
    // A write cut short by a crash or a power cut may have left its temporary file beside the path.
    StoredFiles::RemoveLeftovers(mPath);
}

cBackgroundFileWriter::~cBackgroundFileWriter()
{
    Finish();
    std::lock_guard<std::mutex> lock(mMutex);
    if (mThread.joinable())
    {
        mThread.join();
    }
}

unsigned cBackgroundFileWriter::Write(const QByteArray& bytes)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mNext = bytes;
    mHasNext = true;
    const unsigned number = ++mQueued;
    if (!mRunning)
    {
        // A thread that has run out of work has ended, or is about to: it is joined before the next one starts.
        if (mThread.joinable())
        {
            mThread.join();
        }
        mRunning = true;
        mThread = std::thread(&cBackgroundFileWriter::Run, this);
    }
    return number;
}

bool cBackgroundFileWriter::Pending(QByteArray* bytes) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (mHasNext)
    {
        *bytes = mNext;
        return true;
    }
    if (mHasCurrent)
    {
        *bytes = mCurrent;
        return true;
    }
    return false;
}

void cBackgroundFileWriter::Finish()
{
    std::unique_lock<std::mutex> lock(mMutex);
    mIdle.wait(lock, [this] { return !mRunning; });
}

void cBackgroundFileWriter::Run()
{
    std::unique_lock<std::mutex> lock(mMutex);
    while (mHasNext)
    {
        mCurrent = std::exchange(mNext, QByteArray());
        mHasCurrent = true;
        mHasNext = false;
        const unsigned number = mQueued;
        lock.unlock();
        QDir().mkpath(QFileInfo(mPath).absolutePath());
        QString error;
        const bool written = FileReplacement::WriteWhole(mPath, mCurrent, &error);
        if (!written)
        {
            LOG_ERROR("Could not write %s: %s", mPath.toLocal8Bit().constData(), error.toLocal8Bit().constData());
        }
        lock.lock();
        mHasCurrent = false;
        // The content's bytes may be shared with the caller's copy, which can be dropped at any time on its own
        // thread: this one lets go through the shared count's atomic drop in this file (the toolkit's clear()
        // drops it inside the library, where the thread checker cannot see it hand the bytes back).
        mCurrent = QByteArray();
        mLastFailed.store(!written, std::memory_order_relaxed);
        mWritten.store(number, std::memory_order_release);
        mHandOver.Release();
        // The callback runs unlocked: content queued meanwhile waits for the next turn.
        lock.unlock();
        if (mOnWritten)
        {
            mOnWritten();
        }
        lock.lock();
    }
    mRunning = false;
    mIdle.notify_all();
}
