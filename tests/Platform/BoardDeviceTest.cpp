/*
 * Tests how a board is opened by its node path, written to and read, over three kinds of link: a
 * simulator attached inside the process, a simulator served on a socket by another thread, and a
 * character device played by a FIFO. With a cTempSystemRoot in place, cBoardDevice::Open() takes
 * the plain /dev path and reaches the node below the temporary root, whereas the server and
 * cCharacterBoardDevice are given the full path from root.Path(). Reads return the number of bytes
 * received, 0 when nothing came in time, and a refused write returns -1.
 */
#include "Platform/BoardDevice.h"
#include "Platform/BoardDeviceLinks.h"
#include "Platform/BoardSimulator.h"
#include "Platform/BoardSocketServer.h"
#include "kit/TempSystemRoot.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <thread>

namespace
{
const std::uint8_t kVersionRequest[] = {0x00, 0x03, 0x01};
const std::uint8_t kReadPin21[] = {0x00, 0x04, 0x0A, 21};

// Serves a board on the node's socket inside the temporary root from a thread of its own.
class cServedBoard
{
public:
    // Listens on the caller's thread and leaves only the serving to the new one, so the socket is
    // there once the constructor returns and a client can connect at once. When listening fails no
    // thread is started, which IsListening() reports.
    cServedBoard(cBoardEndpoint* board, const QString& socketPath)
        : mServer(board)
    {
        QString error;
        mListening = mServer.Listen(socketPath, &error);
        if (mListening)
        {
            mThread = std::thread([this] { mServer.Serve(); });
        }
    }
    ~cServedBoard()
    {
        // Stop() has to come before join(), which waits for Serve() to return. Destroying a thread
        // that is still joinable would end the whole program.
        if (mThread.joinable())
        {
            mServer.Stop();
            mThread.join();
        }
    }
    bool IsListening() const { return mListening; }

private:
    cBoardSocketServer mServer;
    bool mListening = false;
    std::thread mThread;
};
} // namespace

TEST(BoardDevice, InProcessBoardAnswersAtItsNodePath)
{
    cBoardSimulator simulator;
    // The attachment ties the path to the simulator, so Open() needs no file of that name. It is
    // declared after the simulator and is therefore gone before it.
    cBoardAttachment attachment(QStringLiteral("/dev/kiv_usb_test"), &simulator);
    std::unique_ptr<cBoardDevice> device = cBoardDevice::Open(QStringLiteral("/dev/kiv_usb_test"));
    ASSERT_TRUE(device);
    EXPECT_EQ(device->Write(kVersionRequest, sizeof kVersionRequest), 3);
    std::uint8_t reply[16] = {};
    EXPECT_EQ(device->Read(reply, 11, 1000), 11);
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(reply), 11), QByteArray("Version2.05"));
    // Nothing more to read: no waiting, since an in-process board cannot answer later.
    QElapsedTimer timer;
    timer.start();
    // The limit of one second checked below is far under the 5000 ms time-out, so a read that
    // waited would fail the test.
    EXPECT_EQ(device->Read(reply, 11, 5000), 0);
    EXPECT_LT(timer.elapsed(), 1000);

    simulator.SetRejectWrites(true);
    EXPECT_EQ(device->Write(kVersionRequest, sizeof kVersionRequest), -1);
    EXPECT_FALSE(device->ErrorText().isEmpty());
}

TEST(BoardDevice, MissingSandboxNodeFailsToOpenAndIsNotCreated)
{
    cTempSystemRoot root;
    QString error;
    EXPECT_FALSE(cBoardDevice::Open(QStringLiteral("/dev/kiv_usb_dsp"), &error));
    EXPECT_FALSE(error.isEmpty());
    // Opening must not leave an ordinary file where the device node belongs.
    EXPECT_FALSE(QFileInfo::exists(root.Path(QStringLiteral("/dev/kiv_usb_dsp"))));
}

TEST(BoardDevice, SeqPacketLinkReachesTheServedSimulator)
{
    cTempSystemRoot root;
    cBoardSimulator simulator;
    cServedBoard served(&simulator, root.Path(QStringLiteral("/dev/kiv_usb_dsp")));
    ASSERT_TRUE(served.IsListening());

    std::unique_ptr<cBoardDevice> device = cBoardDevice::Open(QStringLiteral("/dev/kiv_usb_dsp"));
    ASSERT_TRUE(device);
    ASSERT_EQ(device->Write(kVersionRequest, sizeof kVersionRequest), 3);
    EXPECT_TRUE(device->Flush());
    std::uint8_t reply[16] = {};
    ASSERT_EQ(device->Read(reply, 11, 2000), 11);
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(reply), 11), QByteArray("Version2.05"));

    // A reply left unread is dropped before the next request: the next read gets its own answer.
    ASSERT_EQ(device->Write(kVersionRequest, sizeof kVersionRequest), 3);
    // Gives the first reply time to arrive, so that it is really waiting unread when the next
    // request is written.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_EQ(device->Write(kReadPin21, sizeof kReadPin21), 4);
    // Up to 11 bytes are asked for but the pin's answer is a single one; a left-over version reply
    // would have returned 11.
    ASSERT_EQ(device->Read(reply, 11, 2000), 1);
    EXPECT_EQ(reply[0], 1);

    // A board that stays silent ends the read at its time-out.
    simulator.SetSilent(true);
    ASSERT_EQ(device->Write(kVersionRequest, sizeof kVersionRequest), 3);
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(device->Read(reply, 11, 50), 0);
    // The lower bound is 10 ms under the time-out to allow for timer rounding; the upper one shows
    // that the read does not hang.
    EXPECT_GE(timer.elapsed(), 40);
    EXPECT_LT(timer.elapsed(), 2000);
    EXPECT_TRUE(device->Close());
}

TEST(BoardDevice, SocketServerReplacesOnlyStaleSockets)
{
    cTempSystemRoot root;
    cBoardSimulator simulator;
    const QString path = root.Path(QStringLiteral("/dev/kiv_usb_dsp"));
    {
        cServedBoard first(&simulator, path);
        ASSERT_TRUE(first.IsListening());
        // A second server may not take over a socket in use.
        cBoardSocketServer second(&simulator);
        EXPECT_FALSE(second.Listen(path));
    }
    EXPECT_FALSE(QFileInfo::exists(path)); // removed by the server that made it

    QFile plain(path);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    cBoardSocketServer server(&simulator);
    // An ordinary file at the path is neither replaced nor deleted: listening fails and the file
    // stays.
    EXPECT_FALSE(server.Listen(path));
    EXPECT_TRUE(QFileInfo(path).isFile());
}

TEST(BoardDevice, CharacterDeviceReadsWhatArrivesWithinTheTimeOut)
{
    cTempSystemRoot root;
    const QString missing = root.Path(QStringLiteral("/dev/kiv_usb_dsp"));
    cCharacterBoardDevice absent;
    EXPECT_FALSE(absent.OpenNode(missing));
    EXPECT_FALSE(QFileInfo::exists(missing));

    // A FIFO opened for reading and writing loops every written byte back.
    const QString fifo = root.Path(QStringLiteral("/dev/loop_node"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    cCharacterBoardDevice device;
    ASSERT_TRUE(device.OpenNode(fifo));
    EXPECT_EQ(device.Write(kReadPin21, sizeof kReadPin21), 4);
    std::uint8_t buffer[8] = {};
    EXPECT_EQ(device.Read(buffer, 4, 1000), 4);
    EXPECT_EQ(buffer[3], 21);
    QElapsedTimer timer;
    timer.start();
    // The four bytes have been read, so the FIFO is empty. Since the device itself holds the
    // writing end open, the read meets no end of file and lasts until its time-out.
    EXPECT_EQ(device.Read(buffer, 4, 50), 0);
    EXPECT_GE(timer.elapsed(), 40);
    EXPECT_TRUE(device.Close());
}
