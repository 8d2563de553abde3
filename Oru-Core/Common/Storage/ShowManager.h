#pragma once

#include "Oru-Core/Common/Storage/CustomMeteringManager.h"
#include "Oru-Core/Common/Storage/Show.h"

#include "KivNet/Core/NetObject.h"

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
    int RecallShow(cShow* show);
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
    bool IsArchiving() const { return mArchiving; }
    bool IsRestoring() const { return mRestoring; }

    static QString GetWorkDirectory();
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
    bool PackWorkFolder(const QString& folder);
    void ClearShowList();

    cShowManagerNetObject* mNetObject = nullptr;
    QList<cShow*> mShows;
    std::mutex mShowsMutex;
    cMixConfigurationArchiverRestorer* mMixConfiguration = nullptr;
    QList<cArchiverRestorerBase*> mArchiverRestorers;
    QString mStoreName;
    eShowLocation mStoreLocation = SHOW_LOCATION_USER;
    UBYTE mRecallVersion = 0;
    QString mLastShowRecalled;
    cShowFinishedNotifier* mFinishedNotifier = nullptr;
    bool mArchiving = false;
    bool mRestoring = false;
    std::function<QObject*()> mUserInterfaceDialog;
    bool mDialogConnected = false;
};
