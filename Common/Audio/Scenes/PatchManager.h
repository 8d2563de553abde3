#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Scenes/Patch.h"
#include "Common/Audio/Scenes/PatchAllocationTable.h"
#include "Common/Audio/Scenes/SceneSafeReceiver.h"
#include "KivNet/Core/ParameterTable.h"
#include "KivNet/Core/SeekObject.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>

class cSceneSafeManager;

// The console's scenes: stores the current settings into a scene by asking every scene object for its
// status, recalls a scene by sending each stored status back to its object, and serves the scene requests of
// the touch screen, the MIDI program changes, the show storage and other units. Network object "Patch
// Manager" (12 parameters, a seek cache of 1400 names); the files are those of cSceneFiles.
//
// One pass runs at a time (state machine below): a store pass, a request-list pass (method 256) or a recall
// pass. Recall requests that arrive meanwhile wait in a queue of 254 and start, oldest first, when the pass
// ends. Every seek and every status request of a pass waits at most kRequestTimeoutTicks action ticks: an
// object that does not answer, or refuses its status, is logged and left out, and the pass goes on. The scene
// files are written with the application's running flag held off, so that no action tick comes in between.
//
// Parameters (sPatchManagerParameters): 0 current scene (recall request), 2 has-data flags of scenes 1 to 500 and
// a refresh byte, 3 all deleted, 4 scene name, 5 description, 6 crossfade, 7 recall complete, 8 and 9 recall
// requests (embedded recalls), 10 scene contents changed, 11 scene recall filter changed. They are walked in one
// table: a message to 0, 4, 5, 6, 8 or 9 goes on to the other listeners as it came, refused or taken (or from the
// ignored connection), and one too short for its parameter is logged and dropped; a new listener hears the current
// scene and the has-data flags; the others the manager tells as they happen.
//
// Everything runs on the dispatch thread under the registry lock.
class cPatchManager : public cSeekObject, public cFilterPageCommitter, public sPatchManagerParameters
{
public:
    static constexpr UWORD kSeekCacheSize = 1400;
    static constexpr UWORD kNoScene = 0xFFFF;
    static constexpr UWORD kRecallQueueSlots = 255;
    // Action ticks (25 a second) a pass waits for one seek or one status reply.
    static constexpr UWORD kRequestTimeoutTicks = 50;

    enum eState : UBYTE
    {
        STATE_IDLE,
        STATE_SEEKING,
        STATE_AWAITING_STATUS,
        STATE_RECALLING,
    };
    enum eEvent : UBYTE
    {
        EVENT_FAILED,
        EVENT_SUCCEEDED,
        EVENT_REQUEST_LIST,
        EVENT_REMOVAL_LIST,
        EVENT_RECALL_START,
        EVENT_CONTINUE,
        EVENT_COUNT,
    };

    // The two recall-filter managers may be null (then no filter is loaded or committed). Creates the scene
    // folder when missing and reads the table.
    cPatchManager(const char* name, cSceneSafeManager* recallFilters, cSceneSafeManager* filterPage);
    ~cPatchManager() override;

    void EntrypointMessage(cKivNetMessage* message) override;
    void ActionTick() override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter) override;
    void FoundObject(const char* path, UWORD connectionId, UWORD handle) override;
    // The scenes page's filter into the filter file of its scene.
    void CommitFilterPageFilter() override;

    // The next object a store pass asks for its status; restart on the first call of a pass.
    virtual bool GetNextObject(bool restart, std::string& name, UBYTE* selectors, UBYTE& selectorCount) = 0;

    // Readers.
    UBYTE GetState() const { return mState; }
    UWORD GetCurrentScene() const { return mCurrentScene; }
    const cPatch& GetBuffer() const { return *mBuffer; }
    bool HasData(UWORD scene) const;
    bool IsUsed(UWORD scene) const { return mTable.IsUsed(scene); }
    size_t GetQueuedRecalls() const;
    size_t GetPendingRequests() const { return mPending.size(); }

protected:
    // One object request of a pass.
    struct sRequest
    {
        UWORD mConnectionId = INVALID_CONNECTION;
        UWORD mHandle = INVALID_HANDLE;
        UWORD mScene = 0;
        std::string mName;
        UBYTE mSelectorCount = 0;
        UBYTE mSelectors[cPatch::kMaximumSelectors] = {};
        bool mSendStoredStatus = false;
    };

    // The state machine (PatchManager.cpp).
    void ProcessEvent(UBYTE event, const cKivNetMessage* message);
    void StateError(UBYTE event);
    void Reply(UWORD connectionId, UWORD handle, UWORD method);
    void ReplyTo(const cKivNetMessage* message, UWORD method) { Reply(message->mConnectionId, message->mSource, method); }
    // The parameters (PatchManager.cpp).
    using tRow = sParameterRow<cPatchManager>;
    static const tRow kParameterRows[];
    static const cParameterTable<cPatchManager> kParameters;
    // The takes of a recall (0, 8, 9) and of a name, description or crossfade: the message goes on as it came.
    static bool TakeRecall(cPatchManager& manager, UWORD, const cKivNetMessage& message);
    static bool TakeEdit(cPatchManager& manager, UWORD, const cKivNetMessage& message);
    // A recall through 0, 8 or 9 (none from the ignored connection); 8 and 9 tell 0 the scene.
    void RecallRequested(const cKivNetMessage& message);
    // The has-data flags of every scene and the refresh byte, length included.
    void WriteHasData(cKivNetMessage& message, UBYTE refresh) const;
    // What the manager tells as it happens, which a new listener does not hear: a scene (contents or filter
    // changed, the current scene of a recall through 8 or 9), no data (every scene deleted, a recall ended), the
    // current scene's name after a store.
    void InformScene(UWORD parameter, UWORD scene);
    void InformEmpty(UWORD parameter);
    void InformName(UWORD scene);
    // The entry point's methods that take more than a line: an answer to a request, a download of the current
    // settings or of a scene, a store.
    void ReplyReceived(cKivNetMessage* message);
    void DownloadRequested(cKivNetMessage* message);
    void StoreRequested(cKivNetMessage* message);
    void StartWaiting() { mWaitTicks = kRequestTimeoutTicks; }
    void StopWaiting() { mWaitTicks = 0; }

    // Passes (PatchManagerPasses.cpp).
    void AppendRequests(const cKivNetMessage* message);
    void RemoveObjectsFromScenes(const cKivNetMessage* message);
    void BeginStore(UWORD scene, UWORD connectionId, UWORD handle);
    void ProcessNextRequest();
    void GetObjectStatus();
    void AddStatusToPatch(const cKivNetMessage* message);
    // The object answered its status request with a refusal: it is left out and the next request is taken.
    void StatusRefused();
    // Drops the first request with the reason and its name logged, replies 3 to its requester (not to a store
    // pass's own) and takes the next request.
    void LeaveOutRequest(const char* reason);
    // Replies to the request's requester, unless that is the running store pass's requester.
    void ReplyToRequester(const sRequest& request, UWORD method);
    void ObjectNotFound();
    void PatchRecall(UWORD scene);
    void BeginRecall(UWORD scene);
    void SeekNextEntry();
    void SendStoredStatus();
    void SkipEntry();
    void ServeRecallQueue();
    void RequestTimedOut();
    // The stored status of an entry as a message's data: version byte, entry selectors, rest of the status,
    // then the extra bytes.
    static void FillStoredStatus(cKivNetMessage& message, const sPatchEntry& entry, const UBYTE* extra,
                                 UBYTE extraCount);

    // The services on whole scenes (PatchManagerServices.cpp); false for a method they do not serve.
    bool ServiceMessage(cKivNetMessage* message);
    // A name, description or crossfade of its whole length (the table checks it).
    void EditScene(const cKivNetMessage* message);
    void ReplySceneField(const cKivNetMessage* message);
    void ReplyFreeEntries(const cKivNetMessage* message);
    // The scene the next uploaded messages fill; a scene past the last is refused and forgets the upload.
    void SetUploadTarget(const cKivNetMessage* message, UWORD scene);
    void DeleteAllScenes();
    void RemoveEmbeddedRecallEntry(UWORD scene, UWORD index);
    // The scene clipboard: a copy of one scene's file and filter file (PatchManagerClipboard.cpp).
    void CopySceneToClipboard(UWORD scene);
    void PasteSceneFromClipboard(UWORD scene);
    void PatchDownload(const cKivNetMessage* message, UWORD scene);
    void ReceiveUpload(const cKivNetMessage* message);
    void ReceiveFilterFile(const cKivNetMessage* message);
    void SendFilterFile(const cKivNetMessage* message, UWORD scene);
    void PreShowRecall(const cKivNetMessage* message);
    void PostShowRecall(const cKivNetMessage* message);
    // Every scene moves one number down (files renamed with it); scene 500 becomes free.
    void ShiftTableDown();

    // Scenes in the buffer and in files (PatchManagerFiles.cpp).
    void MakeCurrent(UWORD scene, bool forRequestPass);
    void StoreCurrentScene();
    bool StorePatchToFlash(UWORD scene, const cPatch& record);
    void ReadPatchFromFlash(UWORD scene, cPatch& record);
    void WriteSceneZero();
    void LoadFilter(cSceneSafeManager* manager, UWORD scene);
    void ReadPatchAllocationTable();
    void ResetPatchAllocationTable();
    void BroadcastHasData(UBYTE refresh);
    void DeleteScene(UWORD scene);
    // Removes every entry of the name from the buffer; a buffer left empty deletes the current scene.
    void RemoveEntries(const char* name);
    // Keeps only (keep) or drops every entry named "Embedded Scene Recall", in order.
    static void FilterEmbeddedRecallEntries(cPatch& record, bool keep);
    // Keeps the entries the test accepts, in order.
    static void CompactEntries(cPatch& record, const std::function<bool(const sPatchEntry&)>& keep);
    void CreateEmptyScene(UWORD scene);
    void RecallFilterPageForceReadFilter(UWORD scene);
    void OpenFilterPage(UWORD scene);

    cPatchAllocationTable mTable;
    std::unique_ptr<cPatch> mBuffer;
    cSceneSafeManager* mRecallFilters;
    cSceneSafeManager* mFilterPage;
    UWORD mCurrentScene = kNoScene;
    bool mDirty = false;
    ULONG mReadPosition = 0;
    bool mHasData[cPatchAllocationTable::kEntries] = {};
    bool mSuppressFilterNotice = false;
    UWORD mFilterPageScene = kNoScene;
    // The scene last copied to the clipboard (none when the copy found no scene).
    UWORD mClipboardScene = kNoScene;

    std::deque<sRequest> mPending;
    bool mStorePass = false;
    UWORD mPassConnection = INVALID_CONNECTION;
    UWORD mPassHandle = INVALID_HANDLE;
    UWORD mFoundConnection = INVALID_CONNECTION;
    UWORD mFoundHandle = INVALID_HANDLE;
    UBYTE mState = STATE_IDLE;
    // Ticks left for the outstanding seek or status request; 0 when nothing is awaited.
    UWORD mWaitTicks = 0;

    UWORD mRecallQueue[kRecallQueueSlots] = {};
    UBYTE mRecallWrite = 0;
    UBYTE mRecallRead = 0;
    UWORD mIgnoredConnection = kNoScene;

    // A scene being received: target (none until method 261 names one), messages counted since the target was
    // set, running position.
    std::unique_ptr<cPatch> mUpload;
    UWORD mUploadTarget = kNoScene;
    ULONG mUploadMessages = 0;
    ULONG mUploadPosition = 0;
    // A recall-filter file being received.
    bool mFilterUploadActive = false;
    UWORD mFilterUploadScene = 0;
    ULONG mFilterUploadSize = 0;
    QByteArray mFilterUploadBytes;
    cKivNetMessage mSendMessage;
};
