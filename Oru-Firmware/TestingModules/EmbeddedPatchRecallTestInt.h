#pragma once

#include "Common/Audio/Scenes/PatchDownload.h"
#include "KivNet/Core/SeekObject.h"

#include <memory>
#include <string>

class cEmbeddedPatchRecallTestDialog;
class cPatch;

// "Test Embedded Patch Recall Int": the embedded recall test's messenger. It finds the engine's "Embedded
// Scene Recall" object and then its "Patch Manager", fetches the dialog's store scene whenever that number
// changes (on the action tick), stores one embedded recall into it (the recall object takes the target, the
// scene manager stores the object's status) and deletes one. A received scene reaches the dialog as a copy,
// queued to the GUI thread.
class cEmbeddedPatchRecallTestInt : public cSeekObject
{
public:
    static constexpr const char* kObjectName = "Test Embedded Patch Recall Int";
    static constexpr UWORD kSetRecall = 256;
    static constexpr UWORD kStore = 256;
    static constexpr UWORD kSceneDownload = 260;
    static constexpr UWORD kRemoveEmbeddedRecall = 275;

    // enginePrefix: empty when the engine is in this unit, else its unit name and "/".
    cEmbeddedPatchRecallTestInt(cEmbeddedPatchRecallTestDialog* dialog, const char* enginePrefix);
    ~cEmbeddedPatchRecallTestInt() override;

    void EntrypointMessage(cKivNetMessage* message) override;
    void ActionTick() override;
    void FoundObject(const char* path, UWORD connectionId, UWORD handle) override;

    // GUI thread (they take the registry lock): only post messages.
    void StoreEmbeddedPatchRecall();
    void DeleteEmbeddedPatchRecall(int row);

    bool IsRecallObjectKnown() const { return mRecallHandle != INVALID_HANDLE; }
    bool IsPatchManagerKnown() const { return mManagerHandle != INVALID_HANDLE; }

private:
    void SeekPrefixed(const char* name);
    void FindPatchManager();
    void RequestPatch(UWORD scene);
    void HandOver();

    cEmbeddedPatchRecallTestDialog* mDialog;
    std::string mEnginePrefix;
    UWORD mRecallConnection = INVALID_CONNECTION;
    UWORD mRecallHandle = INVALID_HANDLE;
    UWORD mManagerConnection = INVALID_CONNECTION;
    UWORD mManagerHandle = INVALID_HANDLE;
    bool mRecallAnswered = false;
    bool mManagerAnswered = false;
    bool mRequestOutstanding = false;
    int mLastRequested = -1;
    cPatchDownload mDownload;
    std::unique_ptr<cPatch> mPatch;
};
