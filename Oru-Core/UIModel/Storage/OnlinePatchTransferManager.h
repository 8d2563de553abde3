#pragma once

#include "Common/Audio/Scenes/PatchDownload.h"
#include "KivNet/Core/SeekObject.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <memory>

class cPatch;

// The online scene transfer: copies every scene, with its recall filter, from one unit's "Patch Manager" to
// another's, this console's own and a peer's found by its unit name over the network, in either direction. Network object
// "Online Patch Transfer Manager".
//
// The road of a transfer, one message answered before the next is sent:
//  1. both scene managers are sought (source first);
//  2. this console's scene manager gets 279 with the peer's connection id, so that it drops the recall requests
//     the peer makes while its scenes change; the destination gets 264 and deletes all its scenes;
//  3. for every scene 1 to 500: 260 fetches it from the source (a header, then chunks); a free scene (no data,
//     no name) is left free; any other is uploaded to the destination with 261 and 262 (the header, then chunks
//     of 15000 bytes) and answered when stored; then 277 fetches its recall-filter file from the source and 278
//     uploads it (number and size, then chunks), answered when written;
//  4. the destination gets 276, so that its screens read the new table again, and this console's scene manager
//     279 with 0xFFFF.
// A failure (a manager not found, a refusal, a short or malformed reply, a reply that does not come within
// kReplyTimeoutTicks, the peer's connection lost) is logged and ends the transfer at once with step 4 (276
// only when the destination's scenes were deleted); so does destroying the manager while a transfer runs. Replies
// from any object but the manager asked are ignored.
//
// Runs on the dispatch thread; Start may be called from any thread, the state readers too.
class cOnlinePatchTransferManager : public cSeekObject
{
public:
    static constexpr const char* kObjectName = "Online Patch Transfer Manager";
    // Action ticks (25 a second) the transfer waits for one answer.
    static constexpr UWORD kReplyTimeoutTicks = 125;

    enum eDirection
    {
        FROM_PEER, // the peer's scenes replace this console's
        TO_PEER,   // this console's scenes replace the peer's
    };
    enum eResult
    {
        RESULT_NONE, // never run, or running
        RESULT_DONE,
        RESULT_FAILED,
    };

    // localPrefix: this console's unit path prefix (empty, or its unit name followed by "/").
    explicit cOnlinePatchTransferManager(const QString& localPrefix = QString());
    ~cOnlinePatchTransferManager() override;

    // Starts copying every scene between this console and the peer, whose scene manager is its unit path
    // prefix (its unit name followed by "/") and "Patch Manager"; false when a transfer runs.
    bool Start(const QString& peerPrefix, eDirection direction);
    bool IsRunning() const { return mRunning; }
    eResult GetResult() const { return mResult; }
    // Scenes copied (uploaded with their filters) by the last transfer.
    int GetScenesCopied() const { return mScenesCopied; }

    void EntrypointMessage(cKivNetMessage* message) override;
    void ActionTick() override;
    void FoundObject(const char* path, UWORD connectionId, UWORD handle) override;
    void ForgetConnection(UWORD connectionId) override;

private:
    enum eStep
    {
        STEP_IDLE,
        STEP_SEEK_SOURCE,
        STEP_SEEK_DESTINATION,
        STEP_FETCH_SCENE,
        STEP_UPLOAD_SCENE,
        STEP_FETCH_FILTER,
        STEP_UPLOAD_FILTER,
    };
    struct sManager
    {
        QByteArray mPath;
        UWORD mConnectionId = INVALID_CONNECTION;
        UWORD mHandle = INVALID_HANDLE;
    };

    // Whether the message is an answer (method 2 or 3) from the manager.
    static bool IsAnswerFrom(const cKivNetMessage* message, const sManager& manager);
    void Send(const sManager& manager, UWORD method, UWORD length);
    void SendWord(const sManager& manager, UWORD method, UWORD value);
    void Await(eStep step);

    void Begin();
    void FetchScene();
    void SceneReply(const cKivNetMessage* message);
    void UploadScene();
    void FetchFilter();
    void FilterReply(const cKivNetMessage* message);
    void UploadFilter();
    void NextScene();
    // Ends the transfer (the failure already logged).
    void Finish(bool succeeded);

    const sManager& Local() const { return mDirection == FROM_PEER ? mDestination : mSource; }
    const sManager& Peer() const { return mDirection == FROM_PEER ? mSource : mDestination; }

    QString mLocalPrefix;
    eDirection mDirection = FROM_PEER;
    sManager mSource;
    sManager mDestination;
    eStep mStep = STEP_IDLE;
    UWORD mWaitTicks = 0;
    bool mIgnoreSent = false;
    bool mDeleteSent = false;
    UWORD mScene = 0;
    cPatchDownload mDownload;
    std::unique_ptr<cPatch> mPatch;
    // The recall-filter file being fetched: its announced size, its bytes, and whether the size has come.
    ULONG mFilterSize = 0;
    QByteArray mFilterBytes;
    bool mFilterAnnounced = false;
    cKivNetMessage mSendMessage;

    std::atomic<bool> mRunning{false};
    std::atomic<eResult> mResult{RESULT_NONE};
    std::atomic<int> mScenesCopied{0};
};
