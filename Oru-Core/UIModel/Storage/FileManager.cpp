/*
 * Hands out settings files, each to one holder at a time, and polls for the marker file of a USB
 * stick. A table maps a path to its open file: GetFile adds an entry, and ReleaseFile drops it and
 * deletes the object. SetUSBPaths stores where to look and starts the timer; from then on
 * timerEvent compares the marker with the last known state and signals a change. One non-recursive
 * mutex guards the table and the USB state, so signals are emitted after it is released: a slot
 * may call straight back into the manager.
 */
#include "Oru-Core/UIModel/Storage/FileManager.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/UIModel/Model/LazyInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <mutex>
#include <QThread>
#include <QTimerEvent>

namespace
{
constexpr int kUSBPollIntervalMs = 1000;

tLazyInstance<cFileManager> gInstance;
} // namespace

cFileManager* cFileManager::Instance()
{
    return gInstance.Get([] { return new cFileManager; });
}

void cFileManager::DeleteInstance()
{
    delete gInstance.Take();
}

cFileManager::cFileManager()
{
    // The poll's timer runs on the main thread whichever thread asked first.
    if (QCoreApplication* application = QCoreApplication::instance())
    {
        moveToThread(application->thread());
    }
}

cFileManager::~cFileManager()
{
    if (mPollRunning)
    {
        killTimer(mPollTimerId);
    }
    // Files still in the table were not given back by their holders. They are deleted here, so
    // pointers to them end with the manager.
    for (cFile* file : qAsConst(mFiles))
    {
        if (file->IsOpen())
        {
            LOG_ERROR("File not Closed %s", file->GetFileName().toLocal8Bit().constData());
        }
        delete file;
    }
    mFiles.clear();
}

cFile* cFileManager::GetFile(const sFileDef& definition, void* requester)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // The key uses forward slashes, so on Windows "C:\data\a.dat" and "C:/data/a.dat" share one
    // entry. ReleaseFile builds its key the same way.
    const QString key = QDir::fromNativeSeparators(definition.mPath);
    auto found = mFiles.find(key);
    if (found == mFiles.end())
    {
        cFile* file = new cFile(definition);
        if (requester)
        {
            file->Acquire(requester);
        }
        else
        {
            LOG_ERROR("No Requester Provided");
        }
        mFiles.insert(key, file);
        return file;
    }
    // A holder asking again gets the same object, and no count is kept: its first successful
    // ReleaseFile deletes it.
    return found.value()->Acquire(requester) ? found.value() : nullptr;
}

void cFileManager::ReleaseFile(cFile* file, void* requester)
{
    if (!file)
    {
        LOG_ERROR("Attempt to Release a NULL File");
        return;
    }
    std::lock_guard<std::mutex> lock(mMutex);
    const QString key = QDir::fromNativeSeparators(file->GetFileName());
    auto found = mFiles.find(key);
    if (found == mFiles.end() || found.value() != file)
    {
        return;
    }
    if (file->Release(requester))
    {
        mFiles.erase(found);
        delete file;
    }
}

void cFileManager::SetUSBPaths(const QString& markerPath, const QString& rootPath)
{
    bool reportGone = false;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        // Forgetting the stick lets the next poll report it afresh if the marker exists at the new
        // path.
        if (mUSBPresent)
        {
            mUSBPresent = false;
            reportGone = true;
        }
        mUSBRootPath = rootPath;
        if (!mUSBRootPath.isEmpty() && !mUSBRootPath.endsWith(QLatin1Char('/')))
        {
            mUSBRootPath += QLatin1Char('/');
        }
        mUSBMarkerFile.setFileName(markerPath);
    }
    // RestartPoll may take the mutex on this very thread, so the block above must have let go of
    // it first.
    RestartPoll();
    if (reportGone)
    {
        emit USBHotplugChanged(false);
    }
}

void cFileManager::RestartPoll()
{
    // Timers belong to the manager's own thread; a call from elsewhere is handed over to it.
    auto restart = [this] {
        std::lock_guard<std::mutex> lock(mMutex);
        if (mPollRunning)
        {
            killTimer(mPollTimerId);
        }
        mPollTimerId = startTimer(kUSBPollIntervalMs);
        // startTimer gives 0 on failure, and then there is no timer to kill later.
        mPollRunning = mPollTimerId != 0;
    };
    if (QThread::currentThread() == thread())
    {
        restart();
    }
    else
    {
        QMetaObject::invokeMethod(this, restart, Qt::QueuedConnection);
    }
}

bool cFileManager::IsUSBPresent() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mUSBPresent;
}

QString cFileManager::GetUSBRootPath() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mUSBRootPath;
}

void cFileManager::timerEvent(QTimerEvent* event)
{
    bool changed = false;
    bool present = false;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (event->timerId() != mPollTimerId)
        {
            return;
        }
        present = mUSBMarkerFile.exists();
        if (present != mUSBPresent)
        {
            mUSBPresent = present;
            changed = true;
        }
    }
    if (changed)
    {
        emit USBHotplugChanged(present);
    }
}
