#pragma once

#include "Oru-Core/UIModel/Storage/ArchiverRestorerBase.h"
#include "Platform/BackgroundTask.h"

#include <atomic>
#include <functional>

class cSceneShowProxy;

// The scenes of a show: a store asks the scene side to store the current settings as scene 0 and then copies
// every file of the scene folder into "Patches"; a recall asks the scene side to prepare, replaces the scene
// folder with the show's copy and asks the scene side to finish, which recalls scene 0. It also tells the
// surface's soft controls ("Surface Soft Controls") that a show recall begins.
//
// The scene folder's files are copied and moved on a thread of their own (the scene side waits meanwhile: it has
// stored scene 0, or prepares for the recall), so that the manager's thread keeps turning.
//
// A scene store that the scene side drops would hold the show store back for ever: after the request time-out
// the member logs "Scene store did not complete", counts as complete and marks the archive as failed.
class cSceneArchiverRestorer : public cArchiverRestorerSeekObjectBase
{
    Q_OBJECT

public:
    cSceneArchiverRestorer(QObject* parent, cSceneShowProxy* proxy);
    ~cSceneArchiverRestorer() override;

    bool IsArchiveComplete() override { return mArchiveComplete.load(); }
    bool IsRestoreComplete() override { return mRestoreComplete.load(); }
    bool HasArchiveFailed() override { return mArchiveFailed.load(); }
    void Archive(QDir ShowArchiveFolder) override;
    void RestoreStarting(bool mixerConfigurationChanged) override;
    void Restore(QDir ShowArchiveFolder, UBYTE ShowVersion) override;

private slots:
    void PatchStored(UWORD PatchNumber);
    void PreShowRecallComplete(bool Success);
    void PostShowRecallComplete(bool Success);

private:
    void StoreTimedOut(unsigned request);
    // Runs the file work on a thread of its own, then the continuation on this object's thread.
    void RunFileWork(const std::function<void()>& work, const std::function<void()>& then);

    cSceneShowProxy* mProxy;
    std::atomic<bool> mArchiveComplete{false};
    std::atomic<bool> mArchiveFailed{false};
    std::atomic<bool> mRestoreComplete{false};
    unsigned mStoreRequest = 0;
    // The answers of the scene side this member waits for (on its own thread).
    bool mAwaitingStore = false;
    bool mAwaitingPreRecall = false;
    bool mAwaitingPostRecall = false;
    QDir mArchiveFolder;
    QDir mRestoreFolder;
    UBYTE mShowVersion = 0;
    cBackgroundTask mFileWork;
};
