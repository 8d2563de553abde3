// Fuzz target: the TCP MIDI server's transport, as MIDI clients on the network reach it: clients connect
// (a fifth one while four live is not served), send any bytes in any pieces, flood it, read or not, and
// leave; the console's ticks move the bytes between the clients' MIDI managers, "MIDI Manager" and the
// other clients.
//
// Every run makes the server on a loopback port of its own, "MIDI Manager" on a transport that swallows what
// it is given and a "Patch Manager" stand-in; the clients are loopback sockets of the run. The input is a
// list of steps; a step's first byte (modulo 6) says what it is, and its second byte chooses a client:
//   0  a client connects (at most six of them);
//   1  the client sends length-counted bytes;
//   2  a tick of the console (the managers read what arrived and pass it on);
//   3  the client leaves (an odd byte: abruptly);
//   4  the client floods the server with a byte repeated 1 KB times the next byte;
//   5  every client reads what it has been sent.
// fuzz/make-seeds writes seeds in this layout.
//
// Besides the sanitizers, the run checks that the bus drains and that at most four clients have a MIDI
// manager.

#include "FuzzGround.h"
#include "FuzzMIDIPort.h"
#include "FuzzMessages.h"
#include "FuzzNetwork.h"
#include "FuzzTarget.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/MIDI/MIDIManager.h"
#include "Common/Audio/MIDI/TCPMidiServer.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "kit/BytesObject.h"
#include "kit/MessagePump.h"
#include "kit/TempSystemRoot.h"

#include <QCoreApplication>
#include <QTcpSocket>

#include <cstdint>
#include <memory>
#include <vector>

namespace
{
constexpr int kMaximumSteps = 48;
constexpr size_t kMaximumClients = 6;
constexpr int kConnectWaitMs = 1000;
constexpr int kLinkTicks = 50;

using FuzzSupport::Fail;

class cMIDIRun
{
public:
    cMIDIRun()
    {
        cRegistryLocker lock;
        mMIDIManager = std::make_unique<cMIDIManager>(ObjectName(OBJECT_MIDI_MANAGER), &mPort, 0);
        mPatchManager = std::make_unique<cBytesObject>("Patch Manager", 1);
        mPatchManager->PresetBytes(PARAMETER_BASE, {0x00, 0x0C});
        mServer = std::make_unique<cTCPMidiServer>();
        if (!mServer->listen(QHostAddress(QHostAddress::LocalHost), 0))
        {
            Fail("the TCP MIDI server could not listen on loopback");
        }
    }

    ~cMIDIRun()
    {
        // The links the clients' managers asked for are made (the registry need not be made again).
        for (int tick = 0; tick < kLinkTicks && GetSystemBuilder()->IsLinking(); ++tick)
        {
            PostActionTick();
            FuzzSupport::Drain();
        }
        mClients.clear();
        Events();
        {
            cRegistryLocker lock;
            mServer.reset();
            mPatchManager.reset();
            mMIDIManager.reset();
        }
        FuzzSupport::ForgetRun();
    }

    cMIDIRun(const cMIDIRun&) = delete;
    cMIDIRun& operator=(const cMIDIRun&) = delete;

    void Step(cFuzzInput& input)
    {
        const std::uint8_t op = input.Byte() % 6;
        const std::uint8_t choice = input.Byte();
        QTcpSocket* client = mClients.empty() ? nullptr : mClients[choice % mClients.size()].get();
        switch (op)
        {
        case 0:
            Connect();
            break;
        case 1:
        {
            const QByteArray bytes = input.Counted();
            Write(client, bytes);
            break;
        }
        case 2:
            PostActionTick();
            FuzzSupport::Drain();
            Events();
            break;
        case 3:
            if (client)
            {
                if (input.Byte() & 1)
                {
                    client->abort();
                }
                else
                {
                    client->disconnectFromHost();
                }
                Events();
            }
            break;
        case 4:
        {
            const char byte = static_cast<char>(input.Byte());
            Write(client, QByteArray(1024 * (1 + input.Byte() % 128), byte));
            break;
        }
        default:
            for (auto& each : mClients)
            {
                each->readAll();
            }
            Events();
            break;
        }
        cRegistryLocker lock;
        if (GetRegistryRouter()->FindObject(ObjectName(OBJECT_TCP_MIDI_MANAGER, cTCPMidiServer::kSlots).c_str()))
        {
            Fail("a fifth client has a MIDI manager");
        }
    }

private:
    void Connect()
    {
        if (mClients.size() >= kMaximumClients)
        {
            return;
        }
        mClients.push_back(std::make_unique<QTcpSocket>());
        mClients.back()->connectToHost(QHostAddress(QHostAddress::LocalHost), mServer->serverPort());
        if (mClients.back()->waitForConnected(kConnectWaitMs))
        {
            mServer->waitForNewConnection(kConnectWaitMs);
        }
        FuzzSupport::Drain();
        Events();
    }

    void Write(QTcpSocket* client, const QByteArray& bytes)
    {
        if (!client || client->state() != QAbstractSocket::ConnectedState)
        {
            return;
        }
        client->write(bytes);
        client->flush();
        Events();
    }

    // The sockets' notifications and the transport's queued sends.
    static void Events() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

    cFuzzMIDIPort mPort;
    std::unique_ptr<cMIDIManager> mMIDIManager;
    std::unique_ptr<cBytesObject> mPatchManager;
    std::unique_ptr<cTCPMidiServer> mServer;
    std::vector<std::unique_ptr<QTcpSocket>> mClients;
};
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &FuzzGround::Start<FuzzGround::REGISTRY | FuzzGround::TEMPORARY_ROOT>;

void FuzzTarget::Run(cFuzzInput& input)
{
    cMIDIRun run;
    for (int step = 0; step < kMaximumSteps && !input.AtEnd(); ++step)
    {
        run.Step(input);
    }
}
