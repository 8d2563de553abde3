#pragma once

#include "Platform/JoinableThread.h"

#include <QTcpServer>

#include <array>
#include <atomic>

class cSocketMIDISendReceiver;

// Accepts up to four TCP MIDI clients, on its own thread. A fifth client is not served while four live
// clients are connected; a dead client's slot is freed at the next acceptance.
class cTCPMidiServer : public QTcpServer
{
    Q_OBJECT

public:
    static constexpr int kSlots = 4;

    explicit cTCPMidiServer(QObject* parent = nullptr);
    ~cTCPMidiServer() override;

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    std::array<cSocketMIDISendReceiver*, kSlots> mConnections{};
};

// The TCP MIDI server's thread: creates the server, listens on the network policy's bind address (loopback
// in the sandbox) and runs its event loop until quit.
class cTCPMidiServerThread : public cJoinableThread
{
    Q_OBJECT

public:
    static constexpr quint16 kDefaultPort = 51325;

    explicit cTCPMidiServerThread(quint16 port = kDefaultPort, QObject* parent = nullptr);

    // The port the engine root's server listens on: 51325 unless a test asks for another (0: ephemeral).
    static quint16 GetDefaultPort() { return sDefaultPort.load(); }
    static void SetDefaultPort(quint16 port) { sDefaultPort = port; }
    ~cTCPMidiServerThread() override;

    // The port listened on once the server is up (an ephemeral one when 0 was asked for); 0 before, or when
    // listening failed.
    quint16 GetListeningPort() const { return mListeningPort.load(); }
    // Quits the loop and waits for the thread.
    void Stop();

protected:
    void Run() override;

private:
    static std::atomic<quint16> sDefaultPort;
    quint16 mPort;
    std::atomic<quint16> mListeningPort{0};
};
