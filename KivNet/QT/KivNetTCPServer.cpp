/*
 * Listens from construction on and passes each accepted socket descriptor to the connection table.
 */
#include "KivNet/QT/KivNetTCPServer.h"

#include "KivNet/Core/LogRoutines.h"
#include "KivNet/QT/KivNetSettings.h"
#include "KivNet/QT/NetworkConnection.h"

#include <unistd.h>

cKivNetTCPServer::cKivNetTCPServer(QObject* parent)
    : QTcpServer(parent)
{
    if (!listen(KivNetBindAddress(), GetKivNetSettings().mTCPServerPort))
    {
        // Without the server no other unit can connect to this one; connections out still work.
        LOG_ERROR("KivNet TCP server cannot listen on port %d: %s", GetKivNetSettings().mTCPServerPort,
                  qPrintable(errorString()));
    }
}

void cKivNetTCPServer::incomingConnection(qintptr socketDescriptor)
{
    // Asks only for an existing table, so a late connection never creates one. Without a table
    // nobody else owns the descriptor, and it is closed here.
    if (cNetworkConnection* table = cNetworkConnection::ExistingInstance())
    {
        table->AcceptConnection(socketDescriptor);
        return;
    }
    ::close(static_cast<int>(socketDescriptor));
}
