#pragma once

#include <QTcpServer>

// This unit's TCP server: listens on the configured port (every local address on the console, loopback
// in the sandbox) and hands every accepted connection to the connection table.
class cKivNetTCPServer : public QTcpServer
{
    Q_OBJECT

public:
    explicit cKivNetTCPServer(QObject* parent);

protected:
    void incomingConnection(qintptr socketDescriptor) override;
};
