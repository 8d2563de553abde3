#pragma once

#include "Common/Audio/Scenes/Patch.h"
#include "KivNet/Core/SeekObject.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVector>

#include <atomic>
#include <deque>
#include <functional>

// The touch screen's and the surface's view of the scene manager "Patch Manager": a copy of every scene's
// name, description, crossfade and has-data flag, the requests of the screens turned into messages to the
// scene manager, and the next scene to recall in one of two playlists (every scene in order, or the cue
// list), which the surface's scene select and go keys move and recall. Network object "Patch Intermediate"
// (13 parameters, on the tick list); the user-interface manager holder creates the one instance.
//
// Parameters (0x1000 + n): 0 has-data flags (from the scene manager's 2), 1 current scene (its 0, both
// ways), 2 recall complete (its 7), 3 scene name (its 4, both ways), 5 description (its 5, both ways), 7 to
// 10 the surface's go, next, previous and next-stored keys ("Surface Scene Select" 0 to 3), 11 the crossfade
// of the next scene, 12 scene and crossfade (its 6, both ways).
//
// Threads: the messages, the tick and the surface keys are handled on the dispatch thread; the requests,
// queries and playlist operations are called from the GUI thread and take the registry lock, so the tables
// are only ever touched under it. Signals emitted while a message is handled come from the dispatch thread:
// forms connect to them queued.
class cPatchIntermediate : public QObject, public cSeekObject
{
    Q_OBJECT

public:
    static constexpr const char* kObjectName = "Patch Intermediate";
    static constexpr const char* kSurfaceSceneSelect = "Surface Scene Select";
    static constexpr UWORD kParameters = 13;
    static constexpr UWORD kScenes = 500;
    static constexpr UWORD kNone = 0xFFFF;
    static constexpr int kNameSize = cPatch::kNameSize;
    static constexpr int kDescriptionSize = cPatch::kDescriptionSize;

    enum eState : UBYTE
    {
        STATE_IDLE,
        STATE_READING_NAMES,
        STATE_READING_DESCRIPTIONS,
        STATE_READING_CROSSFADES,
        STATE_STORE_SENT,
        STATE_PRE_SHOW_RECALL_SENT,
        STATE_POST_SHOW_RECALL_SENT,
    };
    enum ePlaylist : UBYTE
    {
        PLAYLIST_ALL_SCENES = 0,
        PLAYLIST_CUE_LIST = 1,
    };
    enum eParameter : UWORD
    {
        P_HAS_DATA = PARAMETER_BASE + 0,
        P_CURRENT_SCENE = PARAMETER_BASE + 1,
        P_RECALL_COMPLETE = PARAMETER_BASE + 2,
        P_NAME = PARAMETER_BASE + 3,
        P_DESCRIPTION = PARAMETER_BASE + 5,
        P_SURFACE_GO = PARAMETER_BASE + 7,
        P_SURFACE_NEXT = PARAMETER_BASE + 8,
        P_SURFACE_PREVIOUS = PARAMETER_BASE + 9,
        P_SURFACE_NEXT_STORED = PARAMETER_BASE + 10,
        P_NEXT_CROSSFADE = PARAMETER_BASE + 11,
        P_SCENE_CROSSFADE = PARAMETER_BASE + 12,
    };

    // The cue list: 500 positions, each a scene index counting from 0, or a negative value for an empty
    // position.
    using tCueListReader = std::function<QVector<int>()>;

    // unitPathPrefix: this unit's path prefix (empty for this console), in front of "Patch Manager".
    // cueListManager, when there is one, emits PlaylistChanged() whenever the cue list changes, and the
    // reader gives its positions; without them the cue list stays empty.
    cPatchIntermediate(const QByteArray& unitPathPrefix, QObject* cueListManager, tCueListReader readCueList);
    ~cPatchIntermediate() override;

    void EntrypointMessage(cKivNetMessage* message) override;
    void ActionTick() override;
    void FoundObject(const char* path, UWORD connectionId, UWORD handle) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter) override;

    // Requests to the scene manager.
    void RecallPatch(UWORD scene);
    void StorePatch(UWORD scene);
    void DeletePatch(UWORD scene);
    void CopyPatch(UWORD scene);
    void PastePatch(UWORD scene);
    void RecallFilterPageForceLoadFilter(UWORD scene);
    void SetPatchName(UWORD scene, const QString& name);
    void SetPatchDescription(UWORD scene, const QString& description);
    void PreShowRecall();
    void PostShowRecall(UBYTE showVersion);
    // Reads every scene's name, description and crossfade again (1500 exchanges).
    void RefreshAllPatches();

    // Queries on the local copies; "" or false outside 1 to 500.
    QString GetPatchName(UWORD scene) const;
    QString GetPatchDescription(UWORD scene) const;
    bool HasPatchData(UWORD scene) const;
    bool IsPatchAllocated(UWORD scene) const { return HasPatchData(scene); }
    UWORD GetPatchCrossfade(UWORD scene) const;
    UWORD GetRecalledPatch() const;
    UBYTE GetState() const;
    // Whether the scene manager took the last store that it answered (PatchStored follows every answer).
    bool WasLastStoreSuccessful() const { return mLastStoreSucceeded.load(); }
    // The scene at a position of a playlist, 0xFFFF beyond its end.
    UWORD GetPlaylistSceneNumber(UBYTE playlist, UWORD position) const;
    UBYTE GetSelectedPlaylist() const;
    UWORD GetNextPatchIndex() const;

    // Playlist operations; each that moves the next position emits NextPatchIndexChanged and
    // NextPatchChanged.
    void SelectPlaylist(UBYTE playlist);
    void SetNextPatchIndex(UWORD position);
    void StepNextPatch();
    void StepPreviousPatch();
    void StepNextStoredPatch();
    void RecallNextPatch();

public slots:
    void PlaylistChanged();

signals:
    void PatchAllocationChanged(UWORD PatchNumber);
    void PatchRecalled(QString PatchName, UWORD PatchNumber);
    void PatchRecallComplete();
    void PatchNameChanged(UWORD PatchNumber);
    void PatchDescriptionChanged(UWORD PatchNumber);
    void PatchStored(UWORD PatchNumber);
    void PreShowRecallComplete(bool Success);
    void PostShowRecallComplete(bool Success);
    void NextPatchIndexChanged(UWORD PatchIndex);
    void NextPatchChanged(QString PatchName, UWORD PatchNumber);

private:
    static bool IsScene(UWORD scene) { return scene >= 1 && scene <= kScenes; }
    // 0 to 500; 0xFFFF (none) is passed over quietly, a number above 500 is logged.
    static bool IsRequestedScene(UWORD scene);
    // Posts a message to the scene manager (nothing before it has been found).
    void SendToManager(UWORD method, const QByteArray& data);
    static QByteArray SceneWord(UWORD scene);
    void AskNextField(UWORD method);
    void HandleReply(const cKivNetMessage* message);
    void RefreshReply(const cKivNetMessage* message);
    void RefreshComplete();
    bool ParameterMessage(cKivNetMessage* message);
    void HasDataMessage(const cKivNetMessage* message);
    // The scene the engine recalled last, a scene's name or description, and the crossfades (of the next scene and
    // of any scene).
    void CurrentSceneMessage(const cKivNetMessage* message);
    void TextMessage(const cKivNetMessage* message);
    void NextCrossfadeMessage(const cKivNetMessage* message);
    void SceneCrossfadeMessage(const cKivNetMessage* message);
    void StoreText(QByteArray* table, int size, UWORD scene, const UBYTE* bytes, UWORD length, bool description);
    void ServeSurfaceCommands();

    // The playlist's scene at the position, or 0xFFFF.
    UWORD SceneAt(UWORD position) const;
    UWORD PlaylistLength(UBYTE playlist) const;
    UWORD FirstPositionWithScene() const;
    // To the next later position that holds a scene (with data, when storedOnly); unchanged at the end.
    void StepForward(bool storedOnly);
    // Moves the next position and emits the two signals.
    void MoveNext(UWORD position);
    void InformNextCrossfade();
    void ReadCueList();

    QByteArray mManagerPath;
    UWORD mManagerConnection = INVALID_CONNECTION;
    UWORD mManagerHandle = INVALID_HANDLE;
    QObject* mCueListManager;
    tCueListReader mReadCueList;

    QByteArray mNames[kScenes];
    QByteArray mDescriptions[kScenes];
    bool mHasData[kScenes] = {};
    UWORD mCrossfades[kScenes] = {};
    UWORD mRecalledScene = 0;
    UBYTE mState = STATE_IDLE;
    UWORD mCounter = 0;
    bool mRefreshPending = false;
    bool mPostRecallPending = false;
    bool mPostRecallResult = false;
    bool mRecallInProgress = false;
    std::atomic<bool> mLastStoreSucceeded{false};
    QVector<UWORD> mPlaylists[2];
    UBYTE mSelectedPlaylist = PLAYLIST_ALL_SCENES;
    UWORD mNextPosition = 0;
    std::deque<UWORD> mSurfaceCommands;
};
