#pragma once

#include "KivNet/Core/SeekObject.h"
#include "Oru-Core/UIModel/Storage/LibraryRecords.h"
#include "Oru-Core/UIModel/Storage/PatchFlags.h"

#include <QList>
#include <mutex>
#include <QObject>
#include <QStringList>

#include <atomic>
#include <deque>
#include <memory>

class cFile;

// All libraries of the three locations (factory, user, USB stick) in memory, each location mirrored in one
// versioned text file "Library.dat". Storing a library asks named network objects for their status one after
// another and keeps the answers as the library's blocks; recalling sends blocks back as statuses to set. The
// network object "Library Manager" (5 parameters) tells peers of every change to the user libraries and takes
// their changes to this console's user libraries.
//
// One recursive mutex guards everything; callers on other threads than the dispatch thread take the registry
// lock first (every public operation does), so the lock order is always registry, then this mutex.
class cLibraryManager : public QObject, public cSeekObject
{
    Q_OBJECT

public:
    using sLibraryKey = ::sLibraryKey;

    static constexpr const char* kObjectName = "Library Manager";
    static constexpr UWORD kParameters = 5;
    static constexpr int kMaximumUserLibraries = 250;
    static constexpr int kLocations = 3;
    static constexpr UBYTE kFileVersion = 1;
    // Action ticks a seek or a status request of the store and recall queue may stay unanswered.
    static constexpr int kRequestTimeoutTicks = 250;

    enum eLibraryCopyResult
    {
        LIBRARY_COPIED = 0,
        LIBRARY_EXISTS = 1,
        LIBRARY_NOT_FOUND = 2,
    };
    enum eEvent
    {
        EVENT_FOUND = 0,
        EVENT_FAILED = 1,
    };
    enum eState
    {
        STATE_SEEK_FOR_STORE = 0,
        STATE_AWAIT_STATUS = 1,
        STATE_SEEK_FOR_RECALL = 2,
        STATE_IDLE = 4,
    };
    enum eParameter : UWORD
    {
        P_CLEAR = PARAMETER_BASE + 0,
        P_REMOVE = PARAMETER_BASE + 1,
        P_ADD = PARAMETER_BASE + 2,
        P_RENAME = PARAMETER_BASE + 3,
        P_SYNC = PARAMETER_BASE + 4,
    };

    struct sLibraryCommand
    {
        virtual ~sLibraryCommand() = default;
        virtual bool IsStore() const = 0;
        const cPatchFlags& GetPatchFlags() const { return mFlags; }
        sLibraryKey mKey;
        QString mObjectName;
        cPatchFlags mFlags;
    };
    struct sLibraryStoreCommand : sLibraryCommand
    {
        bool IsStore() const override { return true; }
    };
    struct sLibraryRecallCommand : sLibraryCommand
    {
        bool IsStore() const override { return false; }
        UBYTE mDataIndex = 0;
    };

    // Loads the three locations (a missing file is written at once with only its version line).
    cLibraryManager();
    ~cLibraryManager() override;

    bool FindLibrary(const sLibraryKey& key, sLibrary* copy = nullptr);
    bool IsLibraryUnique(const sLibraryKey& key);
    bool AddLibraryToList(const sLibrary& library);
    void GetLibraryKeys(QList<sLibraryKey>& keys, eLibraryLocation location, const QString& type);
    void GetAllLibraryKeys(QList<sLibraryKey>& keys, eLibraryLocation location);
    tLibraryData GetCopyOfLibraryDataList(const sLibraryKey& key);
    bool CanStoreLibrary();
    UBYTE RenameLibrary(const sLibraryKey& key, const QString& newName);
    eLibraryCopyResult CopyLibrary(const sLibraryKey& key, eLibraryLocation destination);
    void DeleteLibrary(const sLibraryKey& key);
    void ClearLibraries(eLibraryLocation location);
    void UpdateLibraryFile(eLibraryLocation location);
    // What a library file gave: how many libraries were taken and, when it was not read whole, why (a library
    // the file ends inside, a line that does not read back as written, a library twice).
    struct sFileRead
    {
        int mTaken = 0;
        QString mCutLibrary;
        QString mProblem;
        // "<n> libraries read", and the library left out because the file ends inside it.
        QString TakenText() const;
    };
    sFileRead AddLibrariesFromFile(cFile* file, eLibraryLocation location);
    // Reads a location's file. One that is not read whole (or whose version this console does not read) is kept as
    // it was beside it and named in the log; it is written again only by a change to the location's libraries.
    void LoadLibraryFile(cFile* file, eLibraryLocation location);
    // Replaces the user libraries with those of a show's library file and rewrites the user file.
    void RestoreUserLibraries(cFile* file);

    // The store and recall queue.
    void CreateLibrary(const sLibraryKey& key, const QStringList& objectNames,
                       const QList<cPatchFlags>* flags = nullptr);
    void UpdateLibrary(const sLibraryKey& key, const QStringList& objectNames,
                       const QList<cPatchFlags>* flags = nullptr);
    void RecallObjectFromLibrary(const sLibraryKey& key, const QString& objectName, UBYTE dataIndex,
                                 const cPatchFlags* flags = nullptr);
    void RecallObjectsFromLibrary(const sLibraryKey& key, const QStringList& objectNames,
                                  const QList<cPatchFlags>* flags = nullptr);
    int GetState() const { return mState; }
    size_t GetQueuedCommands();

    void EntrypointMessage(cKivNetMessage* message) override;
    void ActionTick() override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter) override;
    void FoundObject(const char* path, UWORD connectionId, UWORD handle) override;

signals:
    void LibraryChangedSignal(eLibraryLocation Location);

public slots:
    void USBHotplugChanged(bool USBPresent);

private:
    struct sLibraryChangeEvent
    {
        int mKind;
        sLibraryKey mKey;
        sLibraryKey mSecondKey;
    };
    enum eChangeKind
    {
        CHANGE_DELETED = 0,
        CHANGE_DATA = 1,
        CHANGE_KEY = 2,
    };
    // The registry lock, then the manager's mutex.
    class cLock
    {
    public:
        explicit cLock(cLibraryManager* manager);
        ~cLock();
        cLock(const cLock&) = delete;
        cLock& operator=(const cLock&) = delete;

    private:
        cLibraryManager* mManager;
    };

    QList<sLibrary>* List(eLibraryLocation location);
    sLibrary* Find(const sLibraryKey& key);
    // Removes the library of the key from its location; false when there is none.
    bool Remove(const sLibraryKey& key);
    QString LocationFilePath(eLibraryLocation location) const;
    void KeepUnreadFile(cFile* file, const QString& why, const QString& taken);
    void LogKey(const char* text, const sLibraryKey& key);
    void AddDeleteEvent(const sLibraryKey& key);
    void AddUpdateEvent(const sLibraryKey& key);
    void AddRenameEvent(const sLibraryKey& oldKey, const sLibraryKey& newKey);
    void Changed(eLibraryLocation location) { emit LibraryChangedSignal(location); }
    // After a library was removed from its location by this console: the file, the peers, the stick, the screens.
    void LibraryRemoved(const sLibraryKey& key);

    // The queue (LibraryManagerQueue.cpp).
    void Enqueue(std::vector<std::unique_ptr<sLibraryCommand>> commands);
    void QueueStoreCommands(const sLibraryKey& key, const QStringList& objectNames);
    void StartCurrentCommand();
    void ProcessEvent(eEvent event, const cKivNetMessage* message);
    void SendGetStatus();
    void StoreStatus(const cKivNetMessage* reply);
    void GetStatusFailed();
    void SendSetStatus();
    void SetStatusFailed();
    void NextCommand();
    void CheckRequestTimeout();

    // Peers (LibraryManagerSync.cpp).
    bool AcceptPeerLocation(UBYTE location);
    void PeerClear(const cKivNetMessage* message);
    void PeerRemove(const cKivNetMessage* message);
    void PeerAdd(const cKivNetMessage* message);
    void PeerRename(const cKivNetMessage* message);
    void SendLibraryDeleted(const sLibraryKey& key);
    void SendLibraryData(const sLibraryKey& key);
    void SendLibraryRenamed(const sLibraryKey& oldKey, const sLibraryKey& newKey);
    bool BuildLibraryMessage(const sLibraryKey& key);
    void SyncNewListener(UWORD connectionId, UWORD handle);
    void SendChangeEvents();

    cFile* mFiles[kLocations] = {};
    bool mDirty[kLocations] = {};
    QList<sLibrary> mLibraries[kLocations];
    std::deque<std::unique_ptr<sLibraryCommand>> mCommands;
    UWORD mFoundHandle = INVALID_HANDLE;
    UWORD mFoundConnectionId = INVALID_CONNECTION;
    int mState = STATE_IDLE;
    UBYTE mBusy = 0;
    int mWaitingTicks = 0;
    std::recursive_mutex mMutex;
    std::atomic<bool> mPending{false};
    QList<sLibraryChangeEvent> mChangeEvents;
};
