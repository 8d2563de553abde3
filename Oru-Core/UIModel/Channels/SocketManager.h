#pragma once

#include "Oru-Core/UIModel/Channels/Socket.h"

#include <QList>

// Creates the console's 264 sockets (124 inputs, 140 outputs) once, in a fixed order, and keeps them in lists
// by location and direction. The set does not depend on the model, the stage boxes found or the option card:
// the screens decide what to show. Owns the sockets (through the list of all sockets).
class cSocketManager
{
public:
    static constexpr int kSockets = 264;

    // The sockets take their points from the manager and ask the environment (the socket manager's own when
    // none is given) about permissions and the option card.
    explicit cSocketManager(cAudioSendRecievePointManager* manager, cSocketEnvironment* environment = nullptr);
    ~cSocketManager();

    cSocketManager(const cSocketManager&) = delete;
    cSocketManager& operator=(const cSocketManager&) = delete;

    const QList<cSocket*>& GetAllSockets() const { return mAllSockets; }
    // The stage-box, stage-box expander, local expander and local inputs (56).
    const QList<cSocket*>& GetInputSockets() const { return mInputSockets; }
    // The stage-box, stage-box expander, local expander and local outputs (34).
    const QList<cSocket*>& GetOutputSockets() const { return mOutputSockets; }
    // The sockets of one location and direction.
    const QList<cSocket*>& GetSockets(eSocketLocation location, bool input) const;

    // The user permissions and option card the sockets ask about.
    cSocketEnvironment& GetEnvironment() { return *mEnvironment; }

private:
    cSocketEnvironment mOwnEnvironment;
    cSocketEnvironment* mEnvironment;
    QList<cSocket*> mAllSockets;
    QList<cSocket*> mInputSockets;
    QList<cSocket*> mOutputSockets;
    QList<cSocket*> mLocationSockets[SOCKET_LOCATIONS][2];
};
