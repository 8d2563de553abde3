#pragma once

#include "KivNet/Core/SeekObject.h"

#include <QObject>

#include <atomic>

// What a show's scene member asks of the scene side: store scene 0, prepare a show recall and finish it. A
// request that finds the scene side busy is answered at once with false (a store request is dropped).
class cSceneShowProxy : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void StorePatch(UWORD scene) = 0;
    virtual void PreShowRecall() = 0;
    virtual void PostShowRecall(UBYTE showVersion) = 0;

signals:
    void PatchStored(UWORD PatchNumber);
    void PreShowRecallComplete(bool Success);
    void PostShowRecallComplete(bool Success);
};

// The scene side reached through the engine's "Patch Manager": a store of scene 0 is its current-settings store,
// the show recall steps are its methods 273 and 274, and a show recall is finished when the scene manager has
// sent every status of the recalled scene 0 (its recall-complete parameter).
class cPatchManagerShowProxy : public cSceneShowProxy, public cSeekObject
{
    Q_OBJECT

public:
    static constexpr const char* kObjectName = "Show Scene Proxy";

    explicit cPatchManagerShowProxy(const QString& prefix, QObject* parent = nullptr);
    ~cPatchManagerShowProxy() override;

    void StorePatch(UWORD scene) override;
    void PreShowRecall() override;
    void PostShowRecall(UBYTE showVersion) override;

    void EntrypointMessage(cKivNetMessage* message) override;
    void FoundObject(const char* path, UWORD connectionId, UWORD handle) override;

private:
    enum eRequest
    {
        REQUEST_NONE,
        REQUEST_STORE,
        REQUEST_PRE_RECALL,
        REQUEST_POST_RECALL,
    };
    // False when a request is under way or the scene manager was not found.
    bool Send(eRequest request, UWORD length);
    // Posts the control message, its data set, to the scene manager.
    void Post(UWORD method);
    void FinishPostRecall();

    std::atomic<int> mRequest{REQUEST_NONE};
    UWORD mStoreScene = 0;
    bool mReplied = false;
    bool mRecallDone = false;
    bool mFound = false;
    UWORD mConnectionId = INVALID_CONNECTION;
    UWORD mHandle = INVALID_HANDLE;
};
