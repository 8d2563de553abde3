#include "Common/Audio/MIDI/MIDIManager.h"
#include "Common/Audio/MIDI/SocketMIDISendReceiver.h"
#include "Common/Audio/MIDI/TCPMidiServer.h"
#include "MIDITestSupport.h"
#include "kit/BytesObject.h"
#include "kit/RouterFixture.h"
#include "KivNet/Core/RegistryRouter.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHostAddress>
#include <QTcpSocket>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <thread>
#include <vector>

namespace
{
using Bytes = std::vector<UBYTE>;

QByteArray AsBytes(const Bytes& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()));
}

// The server on an ephemeral loopback port, with "MIDI Manager" (on a test transport) and a "Patch Manager"
// stand-in holding scene 12. The test thread plays the dispatch thread: it ticks and drains while it waits.
class TCPMidiServerTest : public cRouterFixture
{
protected:
    void SetUp() override
    {
        cRouterFixture::SetUp();
        mMIDIManager = std::make_unique<cMIDIManager>("MIDI Manager", &mPort, 0);
        mPatchManager = std::make_unique<cBytesObject>("Patch Manager", 1);
        mPatchManager->PresetBytes(PARAMETER_BASE, {0x00, 0x0C});
        mServer = std::make_unique<cTCPMidiServerThread>(0);
        mServer->start();
        ASSERT_TRUE(PumpUntil([this] { return mServer->GetListeningPort() != 0; }));
    }
    void TearDown() override
    {
        mClients.clear();
        mServer.reset();
        mPatchManager.reset();
        mMIDIManager.reset();
        cRouterFixture::TearDown();
    }

    // Ticks, drains and lets the client sockets work until the condition holds (at most limitMs).
    bool PumpUntil(const std::function<bool()>& condition, int limitMs = 5000)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
        while (std::chrono::steady_clock::now() < deadline)
        {
            Tick();
            for (auto& client : mClients)
            {
                client->waitForReadyRead(1);
                mReceived[client.get()].append(client->readAll());
            }
            if (condition())
            {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    QTcpSocket* Connect()
    {
        mClients.push_back(std::make_unique<QTcpSocket>());
        QTcpSocket* client = mClients.back().get();
        client->connectToHost(QHostAddress::LocalHost, mServer->GetListeningPort());
        EXPECT_TRUE(client->waitForConnected(5000));
        return client;
    }
    bool HasManager(const char* name) const
    {
        cRegistryLocker lock;
        return Router()->FindObject(name) != nullptr;
    }

    cFakeMIDITransport mPort;
    std::unique_ptr<cMIDIManager> mMIDIManager;
    std::unique_ptr<cBytesObject> mPatchManager;
    std::unique_ptr<cTCPMidiServerThread> mServer;
    std::vector<std::unique_ptr<QTcpSocket>> mClients;
    std::map<QTcpSocket*, QByteArray> mReceived;
};

TEST_F(TCPMidiServerTest, ANewClientGetsTheCurrentSceneAsBankSelectAndProgramChange)
{
    QTcpSocket* client = Connect();
    const QByteArray expected = AsBytes({0xB0, 0x00, 0x00, 0xC0, 0x0B});
    EXPECT_TRUE(PumpUntil([&] { return mReceived[client].size() >= expected.size(); }));
    EXPECT_EQ(mReceived[client], expected);
    EXPECT_TRUE(HasManager("TCP MIDI Manager 00"));
}

TEST_F(TCPMidiServerTest, MIDIFromOneClientReachesTheConsoleThePortAndTheOtherClient)
{
    QTcpSocket* first = Connect();
    QTcpSocket* second = Connect();
    ASSERT_TRUE(PumpUntil([&] { return HasManager("TCP MIDI Manager 01") && mReceived[second].size() >= 5; }));
    mReceived[second].clear();
    const Bytes note{0x91, 0x3C, 0x7F};
    first->write(AsBytes(note));
    first->flush();
    EXPECT_TRUE(PumpUntil([&] { return mReceived[second].size() >= 3 && mPort.mWritten.size() >= 3; }));
    EXPECT_EQ(mReceived[second], AsBytes(note));
    EXPECT_EQ(mPort.mWritten, note);

    // A program change on channel 1 is a scene recall through "Patch Manager".
    first->write(AsBytes({0xC0, 0x04}));
    first->flush();
    EXPECT_TRUE(PumpUntil([&] { return mPatchManager->ReceivedCount(PARAMETER_BASE) > 0; }));
    EXPECT_EQ(mPatchManager->GetBytes(PARAMETER_BASE), (Bytes{0x00, 0x05}));
}

// A client that sends as soon as it is connected, before its manager is linked ("Patch Manager" comes only later
// here, as when the system builder is busy): its program change and note wait for the links and are not lost.
TEST_F(TCPMidiServerTest, WhatAClientSendsBeforeItsLinksAreMadeWaitsForThem)
{
    mPatchManager.reset();
    QTcpSocket* client = Connect();
    client->write(AsBytes({0xC0, 0x04, 0x91, 0x3C, 0x7F}));
    client->flush();
    PumpUntil([] { return false; }, 300);
    EXPECT_TRUE(mPort.mWritten.empty()) << "nothing is parsed before the links are made";

    mPatchManager = std::make_unique<cBytesObject>("Patch Manager", 1);
    EXPECT_TRUE(PumpUntil([&] { return mPatchManager->ReceivedCount(PARAMETER_BASE) > 0; }));
    EXPECT_EQ(mPatchManager->GetBytes(PARAMETER_BASE), (Bytes{0x00, 0x05}));
    EXPECT_TRUE(PumpUntil([&] { return mPort.mWritten.size() >= 3; }));
    EXPECT_EQ(mPort.mWritten, (Bytes{0x91, 0x3C, 0x7F}));
}

TEST_F(TCPMidiServerTest, AFifthClientIsRefusedAndAClosedClientsSlotIsReused)
{
    for (int i = 0; i < cTCPMidiServer::kSlots; ++i)
    {
        Connect();
    }
    ASSERT_TRUE(PumpUntil([&] { return HasManager("TCP MIDI Manager 03"); }));
    QTcpSocket* fifth = Connect();
    EXPECT_TRUE(PumpUntil([&] { return fifth->state() == QAbstractSocket::UnconnectedState; }));

    mClients[1]->disconnectFromHost();
    PumpUntil([] { return false; }, 200); // let the server see the close
    QTcpSocket* next = Connect();
    EXPECT_TRUE(PumpUntil([&] { return mReceived[next].size() >= 5; }));
    EXPECT_EQ(next->state(), QAbstractSocket::ConnectedState);
    EXPECT_TRUE(HasManager("TCP MIDI Manager 01"));
}

TEST_F(TCPMidiServerTest, AClientThatFloodsFasterThanItIsReadIsDropped)
{
    QTcpSocket* client = Connect();
    ASSERT_TRUE(PumpUntil([&] { return mReceived[client].size() >= 5; }));
    // Nothing ticks while the flood arrives, so the bytes pile up in the connection's buffer.
    const QByteArray flood(cSocketMIDISendReceiver::kMaximumBuffered + 1024, '\x10');
    client->write(flood);
    client->waitForBytesWritten(5000);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (client->state() == QAbstractSocket::ConnectedState && std::chrono::steady_clock::now() < deadline)
    {
        client->waitForDisconnected(10);
    }
    EXPECT_EQ(client->state(), QAbstractSocket::UnconnectedState);
}
} // namespace
