#pragma once

#include "KivNet/Core/NetObject.h"

#include <QObject>

#include <string>
#include <vector>

// "Editor Connection Manager": the first object a PC editor on the network talks to. An editor registers
// with its name (method 256) and is answered at once (method 2, no data), unless registrations are held
// back (parameter 0x1000 non-zero), in which case the answers wait until the hold is lifted, newest first.
// An editor may declare its connection an editor connection (method 257); when such a connection is lost,
// parameter 0x1001 goes to 0, which through its both-ways link switches the channel mapper's editor talkback
// (parameter 0x104C) off, so that a vanished editor does not leave talkback on.
//
// Messages run on the message-dispatch thread; a lost connection is handed over to this object's own thread
// through a queued signal, so the network thread that detected it never touches the connection list, and the
// slot holds the registry lock while it does, as the dispatch thread does while it delivers messages.
class cEditorConnectionManager : public QObject, public cNetObject
{
    Q_OBJECT

public:
    static constexpr const char* kObjectName = "Editor Connection Manager";
    static constexpr UWORD kNumberOfParameters = 2;

    enum : UWORD
    {
        M_REGISTER_EDITOR = 256,
        M_DECLARE_EDITOR_CONNECTION = 257,
        P_HOLD_REGISTRATIONS = 0x1000,
        P_EDITOR_TALKBACK = 0x1001,
    };

    // An editor waiting for its answer; in message form its name, NUL, the unit name, NUL, the connection id
    // and the handle (big-endian words).
    struct sEditorRecord
    {
        std::string mName;
        std::string mUnitName;
        UWORD mConnectionId = 0xFFFF;
        UWORD mHandle = 0xFFFF;
    };

    cEditorConnectionManager();
    ~cEditorConnectionManager() override;

    void EntrypointMessage(cKivNetMessage* message) override;

    bool IsHolding() const { return mHold; }
    size_t WaitingRegistrations() const { return mWaiting.size(); }
    const std::vector<UWORD>& EditorConnections() const { return mEditorConnections; }

signals:
    void DisconnectedConnectionIdSignal(UWORD connectionId);

public slots:
    void DisconnectedConnectionId(UWORD connectionId);

private:
    void AnswerWaitingRegistrations();

    bool mHold = false;
    std::vector<sEditorRecord> mWaiting;
    std::vector<UWORD> mEditorConnections;
};
