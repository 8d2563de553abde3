#include "Oru-Core/UIModel/Storage/SceneArchiverRestorer.h"

#include "Common/Shared/FileLocations.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/UIModel/Storage/DiskUtilities.h"
#include "Oru-Core/UIModel/Storage/SceneShowProxy.h"
#include "Oru-Core/UIModel/Storage/ShowFiles.h"

#include <QTimer>

cSceneArchiverRestorer::cSceneArchiverRestorer(QObject* parent, cSceneShowProxy* proxy)
    : cArchiverRestorerSeekObjectBase(parent, "Scene Archiver Restorer"), mProxy(proxy)
{
    Seek("Surface Soft Controls");
    // Connected once, for the member's life: a connection made or dropped takes the toolkit's connection locks,
    // which the dispatch thread holds while it emits, and a recall's flood of messages would keep this thread
    // waiting for them. The slots act only on the answer they wait for.
    if (mProxy)
    {
        connect(mProxy, &cSceneShowProxy::PatchStored, this, &cSceneArchiverRestorer::PatchStored);
        connect(mProxy, &cSceneShowProxy::PreShowRecallComplete, this,
                &cSceneArchiverRestorer::PreShowRecallComplete, Qt::QueuedConnection);
        connect(mProxy, &cSceneShowProxy::PostShowRecallComplete, this,
                &cSceneArchiverRestorer::PostShowRecallComplete, Qt::QueuedConnection);
    }
}

cSceneArchiverRestorer::~cSceneArchiverRestorer()
{
    // The scene folder's files are not left half copied or half moved.
    mFileWork.Discard();
}

void cSceneArchiverRestorer::RunFileWork(const std::function<void()>& work, const std::function<void()>& then)
{
    // A file work still running is waited for, and its continuation dropped.
    mFileWork.Start(work, then);
}

void cSceneArchiverRestorer::Archive(QDir ShowArchiveFolder)
{
    mArchiveComplete = false;
    mArchiveFailed = false;
    mArchiveFolder = ShowArchiveFolder;
    if (!mProxy)
    {
        LOG_ERROR("Scene store did not complete");
        mArchiveFailed = true;
        mArchiveComplete = true;
        return;
    }
    const unsigned request = ++mStoreRequest;
    mAwaitingStore = true;
    QTimer::singleShot(GetRequestTimeoutMs(), this, [this, request] { StoreTimedOut(request); });
    mProxy->StorePatch(0);
}

void cSceneArchiverRestorer::StoreTimedOut(unsigned request)
{
    if (request != mStoreRequest || mArchiveComplete)
    {
        return;
    }
    mAwaitingStore = false;
    LOG_ERROR("Scene store did not complete");
    mArchiveFailed = true;
    mArchiveComplete = true;
    emit ArchiveComplete();
}

void cSceneArchiverRestorer::PatchStored(UWORD PatchNumber)
{
    if (PatchNumber != 0 || mArchiveComplete || !mAwaitingStore)
    {
        return;
    }
    mAwaitingStore = false;
    const QString into = mArchiveFolder.absoluteFilePath(QStringLiteral("Patches"));
    RunFileWork([into] { ShowFiles::CopyFolderFiles(GetPatchesDirectory(), into); },
                [this] {
                    mArchiveComplete = true;
                    emit ArchiveComplete();
                });
}

void cSceneArchiverRestorer::RestoreStarting(bool mixerConfigurationChanged)
{
    if (!mFound)
    {
        LOG_ERROR("cSceneArchiverRestorer - Seek Failed / Incomplete");
        return;
    }
    cRegistryLocker lock;
    mControlMessage.SetLength(1);
    mControlMessage.SetUBYTE(mixerConfigurationChanged ? 1 : 0, 0);
    PostToFoundObject(PARAMETER_BASE);
}

void cSceneArchiverRestorer::Restore(QDir ShowArchiveFolder, UBYTE ShowVersion)
{
    mRestoreComplete = false;
    mRestoreFolder = ShowArchiveFolder;
    mShowVersion = ShowVersion;
    mAwaitingPreRecall = true;
    if (!mProxy)
    {
        PreShowRecallComplete(false);
        return;
    }
    mProxy->PreShowRecall();
}

void cSceneArchiverRestorer::PreShowRecallComplete(bool Success)
{
    if (!mAwaitingPreRecall)
    {
        return;
    }
    mAwaitingPreRecall = false;
    if (!Success)
    {
        LOG_ERROR("PreShowRecall did not Complete");
        mRestoreComplete = true;
        emit RestoreComplete();
        return;
    }
    // The work folder is removed after the recall: its scene files may move rather than be copied.
    const QString from = mRestoreFolder.absoluteFilePath(QStringLiteral("Patches"));
    RunFileWork(
        [from] {
            EmptyDirectory(GetPatchesDirectory());
            ShowFiles::MoveFolderFiles(from, GetPatchesDirectory());
        },
        [this] {
            mAwaitingPostRecall = true;
            mProxy->PostShowRecall(mShowVersion);
        });
}

void cSceneArchiverRestorer::PostShowRecallComplete(bool Success)
{
    if (!mAwaitingPostRecall)
    {
        return;
    }
    mAwaitingPostRecall = false;
    if (!Success)
    {
        LOG_ERROR("PostShowRecall did not Complete");
    }
    mRestoreComplete = true;
    emit RestoreComplete();
}
