#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/ParameterTable.h"

#include <QObject>

#include <string>
#include <vector>

// "Editor Connection Manager": the first object a PC editor on the network talks to. An editor registers
// with its name (M_REGISTER_EDITOR) and is answered at once (method 2, no data), unless registrations are held
// back (kHoldRegistrations not 0), in which case the answers wait until the hold is lifted, newest first.
// An editor may declare its connection an editor connection (M_DECLARE_EDITOR_CONNECTION); when such a connection
// is lost, kEditorTalkback goes to 0, which through its both-ways link switches the channel mapper's editor
// talkback off, so that a vanished editor does not leave talkback on. The commands stay in its own switch; the
// parameters are taken through its table.
//
// Messages run on the message-dispatch thread; a lost connection is handed over to this object's own thread
// through a queued signal, so the network thread that detected it never touches the connection list, and the
// slot holds the registry lock while it does, as the dispatch thread does while it delivers messages.
class cEditorConnectionManager : public QObject, public cNetObject, public sEditorConnectionManagerParameters
{
    Q_OBJECT

public:
    static constexpr const char* kObjectName = "Editor Connection Manager";
    // The table's, as the wire has always had it.
    static constexpr UWORD kNumberOfParameters = 2;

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
    // The hold goes to SetHold and on to the other listeners as it came; the editor talkback has no setter (a
    // message to it is ignored in front of the table) and neither is answered to a new listener.
    using tRow = sParameterRow<cEditorConnectionManager>;
    static const tRow kParameterRows[];
    static const cParameterTable<cEditorConnectionManager> kParameters;

    void SetHold(SLONG hold);
    void AnswerWaitingRegistrations();

    bool mHold = false;
    std::vector<sEditorRecord> mWaiting;
    std::vector<UWORD> mEditorConnections;
};
