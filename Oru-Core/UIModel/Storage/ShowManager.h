#pragma once

#include "Oru-Core/UIModel/Storage/BackgroundFileWriter.h"
#include "Oru-Core/UIModel/Storage/Bzip2BlockCache.h"
#include "Oru-Core/UIModel/Storage/CustomMeteringManager.h"
#include "Oru-Core/UIModel/Storage/Show.h"

#include "KivNet/Core/NetObject.h"
#include "Platform/BackgroundTask.h"

#include <QDir>
#include <QList>
#include <QObject>

#include <array>
#include <functional>
#include <mutex>

class cArchiverRestorerBase;
class cLibraryManager;
class cMixConfigurationArchiverRestorer;
class cPreferencesManager;
class cSceneShowProxy;
class cShowManagerNetObject;
class cShowFinishedNotifier;

// Stores and recalls shows. A store lets every archiver-restorer write its group of settings into the work
// folder and packs the folder into "<name>.tar.bz2" in the show's location; a recall unpacks a show into the
// work folder and lets every member read its group back. It lists the shows of the factory, user and USB
// locations, copies, renames and deletes them and remembers the last recalled show in "LastShowRecalled.dat".
//
// Show names become file names: a name with a path separator, "..", a leading dot, a control character or more
// than cShow::kMaximumNameLength characters is refused. A show is packed under a temporary name and renamed
// over its final name only once the archive is whole, so storing over a show replaces it in one step and a
// failed store leaves the old one; a failed store is reported with ShowStoreFailed. The work folder is emptied
// before every store and extraction and after every failure.
//
// A store starts its members one per turn of the event loop, and so does a recall (they write and read their
// files on the manager's thread; the files of the work folder are not synced one by one, the archive is); the store
// or recall is complete once every member has been started and has finished. The slow work runs on worker threads,
// so that the thread of the manager (the touch screen's) keeps turning: the packing of a store (ShowArchived
// follows once the archive is in place) and the unpacking of a recall started with StartShowRecall (RecallOutcome
// follows), both giving way to the screen's thread; after a recall the marker that follows its messages and the
// removal of the work folder, then the network's word that it has finished (ShowRecalled follows); and the writing
// of the last recalled show's name. RecallShow unpacks on the caller's thread. While a show is packed or unpacked,
// another store or recall is refused; one that starts while the work folder is being removed waits for the removal.
class cShowManager : public QObject
{
    Q_OBJECT

public:
    static constexpr UBYTE kShowVersion = 8;
    static constexpr UBYTE kOldestShowVersion = 2;

    enum eRecallResult
    {
        RECALL_STARTED = 0,
        RECALL_EXTRACT_FAILED = 1,
        RECALL_NO_VERSION_FILE = 2,
        RECALL_BAD_VERSION = 3,
    };
    enum eShowCopyResult
    {
        SHOW_COPIED = 0,
        SHOW_NAME_TAKEN = 1,
        SHOW_COPY_FAILED = 2,
    };

    // What the members reach outside the engine: the managers of the user-interface side and the scene side.
    struct sServices
    {
        cLibraryManager* mLibraries = nullptr;
        cPreferencesManager* mPreferences = nullptr;
        cSceneShowProxy* mScenes = nullptr;
        // The custom metering managers, view 0 first; a recall hands them the show's views.
        std::array<cCustomMeteringManager*, cCustomMeteringManager::kViews> mMeteringViews{};
        // The touch screen's top-level dialog, null while it does not exist: it hears of a recall before it
        // begins (its slot RecallingShow, called directly) to free its hidden pages.
        std::function<QObject*()> mUserInterfaceDialog{};
    };

    explicit cShowManager(const sServices& services);
    ~cShowManager() override;

    // Starts a store to location 1 or 2; false when the name is refused (nothing is stored).
    bool StoreShow(const QString& name, eShowLocation location);
    // The sandbox build stands in for the factory shows the maker ships: where the factory show folder holds the
    // stand-in's "Version.txt" (installed with the sandbox) and no show yet, it starts a store of the console's
    // settings there as kStandInFactoryShowName, and answers true; the new list is told (ShowsChanged), not the
    // screens' store (ShowArchived). The console build never stores a factory show.
    bool StoreStandInFactoryShow();
    static constexpr const char* kStandInFactoryShowName = "Console Defaults (stand-in)";
    // Unpacks the show and starts its recall; an eRecallResult.
    int RecallShow(cShow* show);
    // Unpacks the show on the worker thread, then starts its recall as RecallShow does; RecallOutcome tells how
    // it went. False (and no outcome) without a show or while another store or recall unpacks or packs.
    bool StartShowRecall(cShow* show);
    cShow* GetShow(eShowLocation location, const QString& name);
    void RemoveShow(cShow* show);
    eShowCopyResult CopyShow(cShow* show, eShowLocation destination);
    // 0 renamed, 1 an archive of the new name exists (or the name is refused), 2 the show is not listed.
    int RenameShow(cShow* show, const QString& newName);
    bool IsShowNameFree(const QString& name, eShowLocation destination);
    void SetRemoteLastShowRecalled(const QString& name);
    void LinkToEditor();

    QList<cShow*> GetShowList();
    QString GetLastShowRecalled() const { return mLastShowRecalled; }
    cShowManagerNetObject* GetNetObject() const { return mNetObject; }
    const QList<cArchiverRestorerBase*>& GetArchiverRestorers() const { return mArchiverRestorers; }
    // What the last store took from the blocks of the store before it.
    const cBzip2BlockCache& GetBlockCache() const { return mBlockCache; }
    // A store runs: its members write, or its archive is packed.
    bool IsArchiving() const { return mArchiving || mPacking; }
    // A show is packed or unpacked on the worker thread.
    bool IsBusyWithFiles() const { return mPacking || mUnpacking; }
    bool IsRestoring() const { return mRestoring; }

    static QString GetWorkDirectory();
    // Where a store's work folder lies from its packing's end until it is removed (beside the work folder).
    static QString SetAsideWorkFolder();
    static QString GetLocationDirectory(eShowLocation location);

public slots:
    void RefreshShowList();
    // The dialog exists now: its RecallingShow slot is connected to the signal of that name (once).
    void UserInterfaceDialogCreated();
    void USBHotplugChanged(bool USBPresent);
    void ArchiveComplete();
    void RestoreComplete();

signals:
    void ShowsChanged();
    void RecallingShow();
    void ShowRecalled(QString ShowName);
    void ShowArchived();
    void ShowStoreFailed(QString ShowName);
    void InvokeLaterCallRestorers();
    // How a recall started with StartShowRecall went: RECALL_STARTED once the show is unpacked and its recall
    // has begun (after RecallingShow), else why it did not begin (the work folder is gone again).
    void RecallOutcome(int result);

private slots:
    void CallRestorers();
    void RecallPatchZeroDelivered();

private:
    // Removes the work folder and the staging folders that a store cut short left behind (at start-up).
    void RemoveLeftoversOfAStore();
    void CreateArchiverRestorers(const sServices& services);
    void ConnectSignals();
    void ScanShowFolder(const QString& folder, eShowLocation location);
    void ReadLastShowRecalled();
    void WriteLastShowRecalled(const QString& name);
    // Reports the recall once the work folder's removal has ended.
    void ReportRecallOnceWorkFolderRemoved();
    // Packs the work folder as the named show into the folder, taking the blocks of the last store that did not
    // change from the cache; whether the archive is in place.
    static bool PackWorkFolder(const QString& folder, const QString& name, cBzip2BlockCache* cache);
    // On the packing thread: the work folder renamed to the folder set aside (removed in place while an earlier
    // one is still there).
    static void SetWorkFolderAside();
    // Removes the folder set aside on a thread of its own (once an earlier removal has ended).
    void RemoveSetAsideWorkFolder(int screenNice);
    // The name a removed show's file has until it is gone (beside it, hidden).
    static QString RemovalName(const QString& fileName);
    // The packing of a store ended (on the manager's thread).
    void PackingFinished(bool stored);
    // Starts the store of the named show to the location (its name already checked); the factory location takes
    // only the stand-in's store.
    void BeginStore(const QString& name, eShowLocation location, bool standIn = false);
    // The mixer configuration's member (0), then the others.
    cArchiverRestorerBase* StoreMember(int index) const;
    // Starts the store of one member, then (a turn of the event loop later) the next, until every one has been
    // started; a newer store's generation ends an older chain.
    void ArchiveMember(unsigned generation, int index);
    // The same for the restores of a recall.
    void RestoreMember(unsigned generation, int index);
    // The recall of an unpacked show: its version checked, the recall begun; an eRecallResult.
    int BeginUnpackedRecall(const QString& name);
    void ClearShowList();

    cShowManagerNetObject* mNetObject = nullptr;
    QList<cShow*> mShows;
    std::mutex mShowsMutex;
    cMixConfigurationArchiverRestorer* mMixConfiguration = nullptr;
    QList<cArchiverRestorerBase*> mArchiverRestorers;
    QString mStoreName;
    eShowLocation mStoreLocation = SHOW_LOCATION_USER;
    bool mStandInStore = false;
    UBYTE mRecallVersion = 0;
    QString mLastShowRecalled;
    cShowFinishedNotifier* mFinishedNotifier = nullptr;
    bool mArchiving = false;
    bool mPacking = false;
    int mArchivesStarted = 0;
    unsigned mArchiveGeneration = 0;
    int mRestoresStarted = 0;
    unsigned mRestoreGeneration = 0;
    bool mUnpacking = false;
    // The packing or unpacking on its own thread, and whether it succeeded (written by that thread, read by the
    // completion).
    cBackgroundTask mFileWork;
    bool mFileWorkSucceeded = false;
    // The compressed blocks of the last show stored (used by the packing thread only).
    cBzip2BlockCache mBlockCache;
    // The removal of the last recall's work folder, after the marker that follows the recall's messages.
    cBackgroundTask mWorkFolderRemoval;
    // The removal of the work folder a store set aside.
    cBackgroundTask mSetAsideRemoval;
    // The network told that the recall has finished; the screens are told after it.
    cBackgroundTask mRecallReport;
    // The file of the last show removed, renamed out of the way, removed and the disk synced.
    cBackgroundTask mShowFileRemoval;
    bool mRestoring = false;
    std::function<QObject*()> mUserInterfaceDialog;
    bool mDialogConnected = false;
    // "LastShowRecalled.dat", written on a thread of its own (it is synced to the disk).
    cBackgroundFileWriter mLastShowRecalledWriter;
};
