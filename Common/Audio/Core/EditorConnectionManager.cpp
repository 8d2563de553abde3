/*
 * Answers the registrations of network editors and puts the editor talkback to 0 when a declared
 * editor connection is lost. Registrations go into a waiting list that is emptied at once, or when
 * the hold is lifted. Declared connections are kept in a second list, which a disconnection
 * reaches in two steps: a direct slot on the detecting thread emits a signal, and its queued slot
 * does the work on the object's own thread.
 */
#include "Common/Audio/Core/EditorConnectionManager.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "KivNet/Core/ConnectionTableInterface.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SystemBuilder.h"
#include "KivNet/QT/NetworkConnection.h"

#include <algorithm>

namespace
{
constexpr size_t kReserved = 20;
constexpr int kUnitNameSize = 64;
} // namespace

using tEditors = cEditorConnectionManager;
const tEditors::tRow tEditors::kParameterRows[] = {
    tRow::Calls<&tEditors::SetHold, nullptr>(kHoldRegistrations, PARAMETER_PASSED_ON),
    tRow::Of(kEditorTalkback, 0, nullptr),
};
// Must stay below the rows: statics of one file are initialised from top to bottom, and the table
// is built from them.
const cParameterTable<tEditors> tEditors::kParameters(tEditors::kParameterRows);

cEditorConnectionManager::cEditorConnectionManager()
    : QObject(nullptr)
    , cNetObject(kObjectName, kParameters.NumberOfParameters(), false, false)
{
    // Room for the first 20 entries, not a limit; the lists grow beyond it.
    mWaiting.reserve(kReserved);
    mEditorConnections.reserve(kReserved);
    // The connection table is not created here. If it does not exist yet, no disconnection reaches
    // this object, so it has to be set up first.
    if (cNetworkConnection* table = cNetworkConnection::ExistingInstance())
    {
        connect(table, &cNetworkConnection::ConnectionDisconnected, this,
                [this](UWORD connectionId, std::string, bool, QAbstractSocket::SocketError) {
                    emit DisconnectedConnectionIdSignal(connectionId);
                },
                Qt::DirectConnection);
    }
    // Queued delivery needs a running event loop in the thread this object belongs to.
    connect(this, &cEditorConnectionManager::DisconnectedConnectionIdSignal, this,
            &cEditorConnectionManager::DisconnectedConnectionId, Qt::QueuedConnection);
    AddParameterLink(ObjectName(OBJECT_CHANNEL_MAPPER), sChannelMapperParameters::kTalkbackEditor, kObjectName,
                     kEditorTalkback, true, false, false);
    UseParameterTable(kParameters);
}

cEditorConnectionManager::~cEditorConnectionManager()
{
    Unregister();
}

void cEditorConnectionManager::EntrypointMessage(cKivNetMessage* message)
{
    switch (message->mMethod)
    {
    case M_REGISTER_EDITOR: {
        sEditorRecord record;
        // The name ends at its NUL or at the message's end.
        for (UWORD i = 0; i < message->GetLength() && message->GetUBYTE(i) != 0; ++i)
        {
            record.mName.push_back(static_cast<char>(message->GetUBYTE(i)));
        }
        // Zero-filled, so that without a connection table the unit name is an empty string.
        char unitName[kUnitNameSize] = {};
        if (IcConnectionTable* table = GetConnectionTable())
        {
            table->GetHostName(message->mConnectionId, unitName, sizeof unitName);
        }
        record.mUnitName = unitName;
        record.mConnectionId = message->mConnectionId;
        record.mHandle = message->mSource;
        mWaiting.push_back(record);
        AnswerWaitingRegistrations();
        break;
    }
    case M_DECLARE_EDITOR_CONNECTION:
        // A repeated declaration adds nothing. The single erase on disconnection relies on each id
        // being in the list once.
        if (std::find(mEditorConnections.begin(), mEditorConnections.end(), message->mConnectionId) ==
            mEditorConnections.end())
        {
            mEditorConnections.push_back(message->mConnectionId);
        }
        break;
    case P_EDITOR_TALKBACK:
        // Accepted and ignored, whatever its length (the channel mapper's switch comes back over the link).
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cEditorConnectionManager::SetHold(SLONG hold)
{
    mHold = hold != 0;
    AnswerWaitingRegistrations();
}

void cEditorConnectionManager::AnswerWaitingRegistrations()
{
    if (mHold)
    {
        return;
    }
    while (!mWaiting.empty())
    {
        // Copied, because pop_back destroys the element. Taking from the back answers A, B, C in
        // the order C, B, A.
        const sEditorRecord record = mWaiting.back();
        mWaiting.pop_back();
        SendControlMessage(record.mConnectionId, record.mHandle, M_REPLY_OK, 0);
    }
}

void cEditorConnectionManager::DisconnectedConnectionId(UWORD connectionId)
{
    // The list is also changed by messages on the dispatch thread: hold the registry while touching it.
    cRegistryLocker lock;
    auto it = std::find(mEditorConnections.begin(), mEditorConnections.end(), connectionId);
    if (it == mEditorConnections.end())
    {
        return;
    }
    mEditorConnections.erase(it);
    // Reached for any declared connection, even while other declared editors remain connected.
    InformOwnUBYTE(kEditorTalkback, 0);
}
