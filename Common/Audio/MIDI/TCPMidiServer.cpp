/*
 * Serves TCP MIDI clients on a thread of its own. Run creates the server, listens and stays in the
 * event loop, and the server gives each accepted socket a connection object in a free slot. Only
 * the port numbers are shared with other threads, as atomics.
 */
#include "Common/Audio/MIDI/TCPMidiServer.h"

#include "Common/Audio/MIDI/SocketMIDISendReceiver.h"
#include "KivNet/Core/LogRoutines.h"
#include "Platform/NetworkPolicy.h"

#include <QHostAddress>
#include <QTcpSocket>

cTCPMidiServer::cTCPMidiServer(QObject* parent) : QTcpServer(parent)
{
}

cTCPMidiServer::~cTCPMidiServer()
{
    for (auto& connection : mConnections)
    {
        delete connection;
        connection = nullptr;
    }
}

void cTCPMidiServer::incomingConnection(qintptr socketDescriptor)
{
    for (auto& connection : mConnections)
    {
        if (connection && connection->IsDead())
        {
            delete connection;
            connection = nullptr;
        }
    }
    for (int slot = 0; slot < kSlots; ++slot)
    {
        if (!mConnections[static_cast<size_t>(slot)])
        {
            mConnections[static_cast<size_t>(slot)] = new cSocketMIDISendReceiver(socketDescriptor, slot);
            return;
        }
    }
    // All four slots are busy: the client is not served (its descriptor is closed unread).
    QTcpSocket refused;
    refused.setSocketDescriptor(socketDescriptor);
    refused.abort();
}

std::atomic<quint16> cTCPMidiServerThread::sDefaultPort{cTCPMidiServerThread::kDefaultPort};

cTCPMidiServerThread::cTCPMidiServerThread(quint16 port, QObject* parent) : cJoinableThread(parent), mPort(port)
{
}

cTCPMidiServerThread::~cTCPMidiServerThread()
{
    Stop();
}

void cTCPMidiServerThread::Stop()
{
    // Must come before Join: the loop in Run ends only on quit, and Join would wait for it.
    quit();
    Join();
}

void cTCPMidiServerThread::Run()
{
    // Created here so that it belongs to this thread; leaving Run destroys it and its connections.
    cTCPMidiServer server;
    const QString bindAddress = cNetworkPolicy::BindAddress();
    const QHostAddress address = bindAddress.isEmpty() ? QHostAddress(QHostAddress::AnyIPv4) : QHostAddress(bindAddress);
    if (server.listen(address, mPort))
    {
        mListeningPort = server.serverPort();
    }
    else
    {
        LOG_ERROR("TCP MIDI server cannot listen on port %u", static_cast<unsigned>(mPort));
    }
    // Runs even when listening failed, so the thread lasts until Stop either way.
    exec();
    mListeningPort = 0;
}
