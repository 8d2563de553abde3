#pragma once

#include "KivNet/Core/NetObject.h"

#include <QObject>

#include <atomic>

// The end of a show recall passes the message queue through this object ("ShowFinishedNotifier"): the show
// manager posts it a one-byte message 1 on parameter 0 after every restore message, and when the dispatch thread
// delivers it, every message before it has been delivered too; it then sets its state and emits StateChanged.
class cShowFinishedNotifier : public QObject, public cNetObject
{
    Q_OBJECT

public:
    static constexpr const char* kObjectName = "ShowFinishedNotifier";

    cShowFinishedNotifier();
    ~cShowFinishedNotifier() override;

    void EntrypointMessage(cKivNetMessage* message) override;
    UBYTE GetState() const { return mState; }
    void SetState(UBYTE state) { mState = state; }
    // Posts the marker message behind everything already queued.
    void PostMarker();

signals:
    void StateChangedSignal(UBYTE State);

private:
    std::atomic<UBYTE> mState{0};
};
