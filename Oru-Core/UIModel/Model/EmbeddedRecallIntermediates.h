#pragma once

#include "Common/Audio/Scenes/Patch.h"
#include "Common/Audio/Scenes/PatchDownload.h"
#include "KivNet/Core/SeekObject.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

// What the embedded recall form offers its intermediates: where they hand the scene and the scene name, and
// the choices they read.
class cEmbeddedRecallForm
{
public:
    virtual ~cEmbeddedRecallForm() = default;
    // The form copies the record and takes the copy to its own thread.
    virtual void PostNewPatch(const cPatch& patch) = 0;
    virtual void PostAddPatchName(const QString& name) = 0;
    // The scene being edited (0: none), the chosen remote scene, the delay in tenths of a second, and the
    // chosen unit as the form shows it.
    virtual UWORD GetSceneBeingEdited() const = 0;
    virtual UWORD GetRemoteScene() const = 0;
    virtual ULONG GetDelayTenths() const = 0;
    virtual QString GetChosenUnitName() const = 0;
};

// "Embedded Patch Recall Intermediate": fetches the scene being edited from this console's "Patch Manager"
// whenever the form's scene changes, adds a recall to it (through this console's "Embedded Scene Recall" and
// a store request) and deletes one.
class cEmbeddedPatchRecallInt : public cSeekObject
{
public:
    static constexpr const char* kObjectName = "Embedded Patch Recall Intermediate";

    // unitPathPrefix: empty, or this console's engine unit name followed by "/".
    cEmbeddedPatchRecallInt(cEmbeddedRecallForm* form, const QString& unitPathPrefix = QString());
    ~cEmbeddedPatchRecallInt() override;

    void EntrypointMessage(cKivNetMessage* message) override;
    void ActionTick() override;
    void FoundObject(const char* path, UWORD connectionId, UWORD handle) override;

    // Called from the form's thread; only posts messages.
    void AddRecallToScene();
    void DeleteRecallFromScene(UWORD row);
    // The scene being edited is fetched again on the next tick, even when it has not changed.
    void FetchAgain();

private:
    void HandOver();

    cEmbeddedRecallForm* mForm;
    QString mPrefix;
    UWORD mRecallHandle = 0xFFFF;
    UWORD mRecallConnection = 0xFFFF;
    UWORD mManagerHandle = 0xFFFF;
    UWORD mManagerConnection = 0xFFFF;
    bool mRecallFound = false;
    bool mManagerFound = false;
    bool mSeekingManager = false;
    bool mAwaitingScene = false;
    bool mWaitingForAddObjectToPatch = false;
    UWORD mLastRequested = 0xFFFF;
    cPatchDownload mDownload;
    std::unique_ptr<cPatch> mPatch;
};

// "Embedded Patch Recall Patch Naming Intermediate": tells the form the name of the scene chosen on another
// unit, fetched from that unit's scene manager or, for a stage box of the earlier mix-rack line, from its scene
// name lists (parameter 0x1000: count, first index, then name and description pairs; 0x1001: the 250-entry
// order table).
class cEmbeddedPatchRecallPatchNameInt : public cSeekObject
{
public:
    static constexpr const char* kObjectName = "Embedded Patch Recall Patch Naming Intermediate";
    static constexpr int kMixRackScenes = 250;

    cEmbeddedPatchRecallPatchNameInt(cEmbeddedRecallForm* form, const QString& unitName, ULONG boxType);
    ~cEmbeddedPatchRecallPatchNameInt() override;

    void EntrypointMessage(cKivNetMessage* message) override;
    void ActionTick() override;
    void FoundObject(const char* path, UWORD connectionId, UWORD handle) override;

    bool AreNamesComplete() const { return mNamesComplete; }
    // The chosen scene's name is fetched again on the next tick, even when the scene has not changed.
    void FetchAgain();

private:
    bool IsValidScene(UWORD scene) const;
    void NamesArrived(const cKivNetMessage* message);
    void OrderArrived(const cKivNetMessage* message);
    // The first answer to a scene request: the scene's header, whose name goes to the page and whose length says
    // how many bytes of the scene follow.
    void FirstReplyArrived(const cKivNetMessage* message);
    // The name and length in a header of this box type's format; false when the header is short or bad.
    bool ReadSceneHeader(const cKivNetMessage* message, QByteArray& name, ULONG& length) const;

    cEmbeddedRecallForm* mForm;
    QString mUnitName;
    ULONG mBoxType;
    UWORD mHandle = 0xFFFF;
    UWORD mConnectionId = 0xFFFF;
    bool mFound = false;
    bool mSeeking = false;
    bool mAwaiting = false;
    UWORD mLastShown = 0xFFFF;
    UBYTE mReplyCount = 0;
    ULONG mReceived = 0;
    ULONG mExpected = 0;
    QStringList mNames;
    bool mNamesComplete = false;
    std::array<UBYTE, kMixRackScenes> mOrder{};
};
