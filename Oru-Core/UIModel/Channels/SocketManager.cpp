/*
 * Creates the fixed set of 264 sockets from a table when the manager is constructed and deletes
 * them when it is destroyed. Each table row expands into consecutive sockets, which get their
 * connector and are then filed by location and direction, in the main lists if the row says so,
 * and in the list of all sockets. The lists share the same pointers; the list of all sockets is
 * the one used for deletion.
 */
#include "Oru-Core/UIModel/Channels/SocketManager.h"

#include "Oru-Core/UIModel/Channels/AudioSendRecievePointManager.h"

namespace
{
// The connector of a socket by its row and point number: most rows have one; the local sockets mix them.
enum eConnectorRule : UBYTE
{
    RULE_XLR,
    RULE_LOCAL_INPUT,  // points 0-3 XLR with preamp, 4-7 phono
    RULE_LOCAL_OUTPUT, // points 0-3 XLR, 4-5 phono, 6-7 black phono pair, 8-9 XLR pair
    RULE_USB,
    RULE_NETWORK,
};

// One row of the socket set: the sockets of one location and direction with consecutive points and numbers.
struct sSocketRow
{
    eSocketLocation mLocation;
    bool mInput;
    int mCount;
    ULONG mPointType; // send type for inputs, receive type for outputs
    int mFirstPoint;
    int mFirstSocket;
    eConnectorRule mConnector;
    bool mInMainList; // also in the list of inputs or of outputs
};

// Rows of one point type must not overlap in their points: the stage box outputs use 0 to 11, 12
// to 19, 20 to 59 and 60 to 63. The expander inputs need two rows because points 32 to 39 belong
// to the local expander; their sockets still run on from 7 to 8. The row order is also the order
// of the lists.
const sSocketRow kSocketRows[] = {
    {SOCKET_LOCATION_STAGE_BOX, true, 24, SOURCE_RIVLO_INPUT, 0, 0, RULE_XLR, true},
    {SOCKET_LOCATION_STAGE_BOX_EXPANDER, true, 8, SOURCE_RIVLO_INPUT, 24, 0, RULE_XLR, true},
    {SOCKET_LOCATION_STAGE_BOX_EXPANDER, true, 8, SOURCE_RIVLO_INPUT, 40, 8, RULE_XLR, true},
    {SOCKET_LOCATION_LOCAL_EXPANDER, true, 8, SOURCE_RIVLO_INPUT, 32, 0, RULE_XLR, true},
    {SOCKET_LOCATION_LOCAL, true, 8, SOURCE_LOCAL_INPUT, 0, 40, RULE_LOCAL_INPUT, true},
    {SOCKET_LOCATION_USB, true, 2, SOURCE_LOCAL_INPUT, 46, 0, RULE_USB, false},
    {SOCKET_LOCATION_PERSONAL_MONITOR, true, 2, SOURCE_RIVLO_INPUT, 62, 0, RULE_NETWORK, false},
    {SOCKET_LOCATION_IO_PORT, true, 64, SOURCE_IO_PORT_INPUT, 0, 0, RULE_NETWORK, false},
    {SOCKET_LOCATION_STAGE_BOX, false, 12, TARGET_STAGEBOX_OUTPUTS, 0, 0, RULE_XLR, true},
    {SOCKET_LOCATION_STAGE_BOX_EXPANDER, false, 8, TARGET_STAGEBOX_OUTPUTS, 12, 0, RULE_XLR, true},
    {SOCKET_LOCATION_LOCAL_EXPANDER, false, 4, TARGET_STAGEBOX_OUTPUTS, 60, 0, RULE_XLR, true},
    {SOCKET_LOCATION_LOCAL, false, 10, TARGET_LOCAL_OUTPUTS, 0, 20, RULE_LOCAL_OUTPUT, true},
    {SOCKET_LOCATION_USB, false, 2, TARGET_LOCAL_OUTPUTS, 22, 0, RULE_USB, false},
    {SOCKET_LOCATION_PERSONAL_MONITOR, false, 40, TARGET_STAGEBOX_OUTPUTS, 20, 0, RULE_NETWORK, false},
    {SOCKET_LOCATION_IO_PORT, false, 64, TARGET_IO_PORT_OUTPUTS, 0, 0, RULE_NETWORK, false},
};

// Works on the point number, not the socket number, and tests the highest limit first: local
// output point 7 fails the test for 8 and becomes a phono pair.
eSocketConnector ConnectorOf(eConnectorRule rule, int point)
{
    switch (rule)
    {
    case RULE_LOCAL_INPUT:
        return point >= 4 ? SOCKET_CONNECTOR_PHONO : SOCKET_CONNECTOR_XLR;
    case RULE_LOCAL_OUTPUT:
        if (point >= 8)
        {
            return SOCKET_CONNECTOR_XLR_PAIR;
        }
        if (point >= 6)
        {
            return SOCKET_CONNECTOR_PHONO_PAIR;
        }
        return point >= 4 ? SOCKET_CONNECTOR_PHONO : SOCKET_CONNECTOR_XLR;
    case RULE_USB:
        return SOCKET_CONNECTOR_USB;
    case RULE_NETWORK:
        return SOCKET_CONNECTOR_NONE;
    default:
        return SOCKET_CONNECTOR_XLR;
    }
}
} // namespace

// Without an environment from the caller the manager uses its own. The sockets keep the pointer,
// so an environment passed in has to outlive them.
cSocketManager::cSocketManager(cAudioSendRecievePointManager* manager, cSocketEnvironment* environment)
    : mEnvironment(environment ? environment : &mOwnEnvironment)
{
    for (const sSocketRow& row : kSocketRows)
    {
        for (int i = 0; i < row.mCount; ++i)
        {
            const UBYTE point = static_cast<UBYTE>(row.mFirstPoint + i);
            const int number = row.mFirstSocket + i;
            // The row's direction decides which enum the plain point type is cast to, and through
            // that which constructor runs.
            cSocket* socket =
                row.mInput ? new cSocket(static_cast<eAudioSourceType>(row.mPointType), point, row.mLocation, number,
                                         manager, mEnvironment)
                           : new cSocket(static_cast<eAudioTargetType>(row.mPointType), point, row.mLocation, number,
                                         manager, mEnvironment);
            const eSocketConnector connector = ConnectorOf(row.mConnector, point);
            // A new socket is already set up as XLR, so only the others need the call, which also
            // takes back the preamp of an input.
            if (connector != SOCKET_CONNECTOR_XLR)
            {
                socket->SetConnector(connector);
            }
            // Index 1 holds the inputs and 0 the outputs, as GetSockets expects. Both expander
            // input rows append to the same list, so its sockets come out in number order, 0 to
            // 15.
            mLocationSockets[row.mLocation][row.mInput ? 1 : 0].append(socket);
            if (row.mInMainList)
            {
                (row.mInput ? mInputSockets : mOutputSockets).append(socket);
            }
            mAllSockets.append(socket);
        }
    }
}

cSocketManager::~cSocketManager()
{
    // Each socket leaves the list before it is deleted, so this list never holds a pointer to a
    // deleted one.
    while (!mAllSockets.isEmpty())
    {
        delete mAllSockets.takeFirst();
    }
}

const QList<cSocket*>& cSocketManager::GetSockets(eSocketLocation location, bool input) const
{
    // The function returns a reference, so an unknown location needs an empty list that lives on
    // after the call.
    static const QList<cSocket*> kNone;
    return location < SOCKET_LOCATIONS ? mLocationSockets[location][input ? 1 : 0] : kNone;
}
