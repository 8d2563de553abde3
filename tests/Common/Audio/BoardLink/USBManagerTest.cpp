/*
 * Checks cUSBManager from opening the node to running its driver table. The constructor already
 * asks the board for its version, so a board has to be configured, and a log capture started,
 * before the manager if that exchange matters to the test. After that the tests call the port-pin
 * and output functions directly, or add cRecordingDriver objects and let USBStart() or
 * ServicePeriodicDrivers() run the table. A driver whose USBSetup() returns true has sent a
 * request and gets USBReturn() for the reply. The last test replaces the in-process board with a
 * server on a local socket.
 */
#include "BoardTestSupport.h"
#include "Common/Audio/BoardLink/USBDriverBase.h"
#include "Common/Audio/BoardLink/USBManager.h"
#include "Platform/BoardSimulator.h"
#include "Platform/BoardSocketServer.h"
#include "kit/LogCapture.h"
#include "kit/SimulatedBoard.h"
#include "kit/TempSystemRoot.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

namespace
{
const char kNode[] = "/dev/kiv_usb_dsp";

// A driver with a number of requests to send; it writes down every call it gets.
class cRecordingDriver : public cUSBDriverBase
{
public:
    // Does not enter the driver in the table; the tests do that with AddDriver(). The trace is not
    // owned and must outlive the driver; with nullptr nothing is written down.
    cRecordingDriver(cUSBManager* manager, std::string name, std::vector<std::string>* trace, int work = 0)
        : cUSBDriverBase(manager)
        , mName(std::move(name))
        , mTrace(trace)
        , mWork(work)
    {
    }

    bool USBSetup() override
    {
        if (IsPending())
        {
            // The driver clears the mark itself, so the next call counts only if the driver has
            // been made pending again.
            SetPending(false);
            ++mPendingSeen;
        }
        const bool sending = mWork > 0;
        if (mTrace)
        {
            mTrace->push_back(mName + (sending ? ":send" : ":idle"));
        }
        if (sending)
        {
            const UBYTE request[] = {0x00, 0x04, 0x0A, 21};
            WriteFrame(request, sizeof request);
        }
        // True announces that a reply is due and leads to USBReturn(); false lets the table go on
        // to the next driver.
        return sending;
    }

    void USBReturn() override
    {
        UBYTE level = 0;
        // Fetches the one byte with which the board answers the request sent in USBSetup().
        ReadReply(&level, 1);
        if (mTrace)
        {
            mTrace->push_back(mName + ":return");
        }
        // Work is counted down only when the reply is in. A driver with mWork = 2 therefore sends,
        // returns, sends, returns and is idle from then on.
        --mWork;
    }

    int mPendingSeen = 0;

private:
    std::string mName;
    std::vector<std::string>* mTrace;
    int mWork;
};
} // namespace

TEST(USBManager, NodeThatCannotBeOpenedLeavesTheManagerFailed)
{
    // The temporary root holds no such node, so opening it must fail.
    cTempSystemRoot root;
    cLogCapture log;
    cUSBManager manager(kNode);
    EXPECT_TRUE(manager.IsFailed());
    EXPECT_EQ(manager.GetDevice(), nullptr);
    EXPECT_EQ(log.Count("ERROR: Unable to open /dev/kiv_usb_dsp\t"), 1);
    manager.USBSetOutputEnable(true); // nothing to write to: does nothing
    manager.USBStart();
    // Neither opening nor the calls above may have left an ordinary file where the node should be.
    EXPECT_FALSE(QFileInfo::exists(root.Path(QStringLiteral("/dev/kiv_usb_dsp"))));
}

TEST(USBManager, VersionReplyMustBeginWithVersion)
{
    struct sCase
    {
        const char* mReply;
        bool mPasses;
    };
    // The check is case-sensitive and covers the first seven characters; the four after them may
    // be any bytes, even unprintable ones. "Versio" fails because it is too short.
    const sCase cases[] = {
        {"Version2.05", true},
        {"Version\x01\x02\x03\x04", true},
        {"Versio", false},
        {"version2.05", false},
        {"Garbage!!!!", false},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mReply);
        // Each case needs its own board and manager, since the version is requested only during
        // construction here.
        cSimulatedBoard board;
        board.SetVersionText(c.mReply);
        cLogCapture log;
        cUSBManager manager(kNode);
        EXPECT_EQ(manager.IsFailed(), !c.mPasses);
        if (c.mPasses)
        {
            // Compared by length, 7 + 4 = 11 bytes, because the last four need not be text.
            EXPECT_EQ(std::string(manager.GetVersion(), 11), std::string(c.mReply, 11));
            EXPECT_EQ(log.Size(), 0u);
        }
        else
        {
            EXPECT_STREQ(manager.GetVersion(), "USB Failed");
            EXPECT_EQ(log.Count(std::string("ERROR: Failed to get Version = /dev/kiv_usb_dsp - ") + c.mReply + "\t"), 1);
        }
    }
}

namespace
{
// A board whose first answer comes too late for its first request: it answers from its second request on.
class cLateBoard : public cBoardEndpoint
{
public:
    sBoardAnswer HandleFrame(const QByteArray&) override
    {
        sBoardAnswer answer;
        // The first request makes the counter 1, which is not above 1, so it gets no reply; the
        // second one does.
        answer.mHasReply = ++mRequests > 1;
        answer.mReply = QByteArray("Version1.41");
        return answer;
    }
    int mRequests = 0;
};
} // namespace

TEST(USBManager, SilentOrRefusingBoardFailsTheVersionCheck)
{
    {
        cSimulatedBoard board;
        board.SetSilent(true);
        cLogCapture log;
        // Each silent attempt logs its own short reply, but the failure as a whole is logged once.
        cUSBManager manager(kNode);
        EXPECT_TRUE(manager.IsFailed());
        EXPECT_EQ(log.Count("ERROR: Failed to get Version = /dev/kiv_usb_dsp - \t"), 1);
        EXPECT_EQ(log.Count("Short reply, 0 of 11 bytes"), cUSBManager::kVersionAttempts) << "asked three times";
    }
    {
        // Silent at first only: asked again, it answers.
        cLateBoard late;
        cBoardDevice::AttachInProcessBoard(kNode, &late);
        cLogCapture log;
        cUSBManager manager(kNode);
        EXPECT_FALSE(manager.IsFailed());
        EXPECT_EQ(late.mRequests, 2);
        EXPECT_STREQ(manager.GetVersion(), "Version1.41");
        // The board was attached by address and late is a local object, so it has to be detached
        // before the block ends.
        cBoardDevice::DetachInProcessBoard(kNode);
    }
    {
        cSimulatedBoard board;
        board.SetRejectWrites(true);
        cLogCapture log;
        cUSBManager manager(kNode);
        EXPECT_TRUE(manager.IsFailed());
        // The refused write is expected in the log exactly once, unlike the short reply, which
        // appears for each attempt.
        EXPECT_EQ(log.Count("ERROR: Error Tx File - /dev/kiv_usb_dsp - Input/output error\t"), 1);
    }
}

TEST(USBManager, BoardLevelFramesAreExactBytes)
{
    cSimulatedBoard board;
    // Switched on before the manager exists, so the version request is the first recorded frame.
    board.SetRecordFrames(true);
    cUSBManager manager(kNode);
    ASSERT_FALSE(manager.IsFailed());

    manager.USBSetOutputEnable(true);
    manager.USBSetOutputEnable(false);
    const bool pin21 = manager.USBGetPortPin(21);
    manager.USBSetPortPin(12, true);
    manager.USBSetPortPin(12, false);

    const std::vector<QByteArray> expected = {
        Bytes({0x00, 0x03, 0x01}),             // version request
        Bytes({0x00, 0x04, 0x06, 0x01}),       // output enable
        Bytes({0x00, 0x04, 0x06, 0x00}),       // output disable
        Bytes({0x00, 0x04, 0x0A, 21}),         // read port pin
        Bytes({0x00, 0x05, 0x0B, 12, 0x01}),   // set port pin
        Bytes({0x00, 0x05, 0x0B, 12, 0x00}),
    };
    EXPECT_EQ(board.Frames(), expected);
    EXPECT_TRUE(pin21);
    // Read after the frames were compared, so this request is not part of the expected list. Pin
    // 21 reads true and pin 16 false, which shows that the pin number matters.
    EXPECT_FALSE(manager.USBGetPortPin(16));
    EXPECT_FALSE(board.OutputEnabled());
}

TEST(USBManager, PortPinReplyOtherThanZeroOrOneReadsTrueAndIsLogged)
{
    cScriptedBoard board;
    board.mAnswer = [](const QByteArray&) { return cScriptedBoard::Reply(Bytes({2})); };
    cBoardAttachment attachment(kNode, &board);
    cUSBManager manager(kNode);
    // The board also answers the version request with the byte 2. Starting the capture after the
    // manager leaves only the pin read to be counted.
    cLogCapture log;
    EXPECT_TRUE(manager.USBGetPortPin(7));
    EXPECT_EQ(log.Count("Bad conversion"), 1);
}

TEST(USBManager, TableRunsByPriorityAndRestartsAfterEveryExchange)
{
    cSimulatedBoard board;
    cUSBManager manager(kNode);
    // Declared before the drivers, which keep a pointer to it, and so destroyed after them.
    std::vector<std::string> trace;
    cRecordingDriver a(&manager, "A", &trace, 2);
    cRecordingDriver b(&manager, "B", &trace, 1);
    cRecordingDriver c(&manager, "C", &trace, 1);
    a.AddDriver(20, 0);
    b.AddDriver(20, 0); // same priority: behind A
    c.AddDriver(10, 0); // lower value: in front of both
    manager.USBStart();
    // After each reply the table starts again at its front, so C is asked before every further
    // request of A or B. The run ends with a pass in which no driver sends. B gets its turn only
    // once A's two requests are done.
    const std::vector<std::string> expected = {
        "C:send", "C:return", //
        "C:idle", "A:send", "A:return", //
        "C:idle", "A:send", "A:return", //
        "C:idle", "A:idle", "B:send", "B:return", //
        "C:idle", "A:idle", "B:idle",
    };
    EXPECT_EQ(trace, expected);
}

TEST(USBManager, SixtyFifthDriverIsRefusedAndUnknownRemovalIsLogged)
{
    cSimulatedBoard board;
    cUSBManager manager(kNode);
    std::vector<std::unique_ptr<cRecordingDriver>> drivers;
    // One driver more than the table holds; constructing them does not use up any places yet.
    for (int i = 0; i < cUSBManager::kMaximumDrivers + 1; ++i)
    {
        drivers.push_back(std::make_unique<cRecordingDriver>(&manager, "D", nullptr));
    }
    cLogCapture log;
    for (int i = 0; i < cUSBManager::kMaximumDrivers; ++i)
    {
        // Priorities repeat from 0 to 4, so most drivers are inserted between others and not just
        // appended.
        drivers[static_cast<size_t>(i)]->AddDriver(static_cast<UBYTE>(i % 5), 0);
    }
    EXPECT_EQ(log.Size(), 0u);
    drivers.back()->AddDriver(0, 0);
    EXPECT_EQ(log.Count("ERROR: /dev/kiv_usb_dsp - No room for USB Driver!\t"), 1);
    EXPECT_EQ(manager.GetDriverCount(), 64);
    EXPECT_FALSE(manager.HasDriver(drivers.back().get()));

    drivers.back()->RemoveDriver();
    EXPECT_EQ(log.Count("ERROR: /dev/kiv_usb_dsp - USB Driver not in list!\t"), 1);
    EXPECT_EQ(manager.GetDriverCount(), 64);

    drivers[3]->RemoveDriver();
    EXPECT_EQ(manager.GetDriverCount(), 63);
    EXPECT_FALSE(manager.HasDriver(drivers[3].get()));
    // The refused driver and number 3 are no longer in the table, yet their destruction must not
    // upset the count: it ends at 0.
    drivers.clear(); // each leaves the table as it goes
    EXPECT_EQ(manager.GetDriverCount(), 0);
}

TEST(USBManager, PollPeriodsMakeDriversPendingOnTheirTicks)
{
    cSimulatedBoard board;
    cUSBManager manager(kNode);
    cRecordingDriver every(&manager, "1", nullptr);
    cRecordingDriver third(&manager, "3", nullptr);
    cRecordingDriver never(&manager, "0", nullptr);
    every.AddDriver(17, 1);
    third.AddDriver(21, 3);
    never.AddDriver(16, 0);
    for (int tick = 0; tick < 9; ++tick)
    {
        // A tick runs the table itself; there is no USBStart() here, and mPendingSeen grows only
        // in USBSetup().
        manager.ServicePeriodicDrivers();
    }
    // In nine ticks a period of 1 comes due nine times and a period of 3 three times (9 / 3); a
    // period of 0 is never due.
    EXPECT_EQ(every.mPendingSeen, 9);
    EXPECT_EQ(third.mPendingSeen, 3);
    EXPECT_EQ(never.mPendingSeen, 0);
    EXPECT_FALSE(never.IsPending());
}

TEST(USBManager, SocketLinkAndBoundedVersionWait)
{
    cTempSystemRoot root;
    cBoardSimulator simulator;
    cBoardSocketServer server(&simulator);
    ASSERT_TRUE(server.Listen(root.Path(QStringLiteral("/dev/kiv_usb_dsp"))));
    // Serve() blocks, so it gets its own thread. From here on the test uses EXPECT only: an ASSERT
    // would return past join(), and destroying a joinable std::thread ends the program.
    std::thread serving([&server] { server.Serve(); });

    {
        cUSBManager manager(kNode);
        EXPECT_FALSE(manager.IsFailed());
        EXPECT_STREQ(manager.GetVersion(), "Version2.05");
        EXPECT_TRUE(manager.USBGetPortPin(21));
    }

    simulator.SetSilent(true);
    const int previous = cUSBManager::GetReplyTimeoutMs();
    // The timeout is static, so it is put back below. Even three attempts of 50 ms each take about
    // 150 ms, well under the 1000 ms allowed.
    cUSBManager::SetReplyTimeoutMs(50);
    QElapsedTimer timer;
    timer.start();
    {
        cLogCapture log;
        cUSBManager manager(kNode);
        EXPECT_TRUE(manager.IsFailed());
        EXPECT_EQ(log.Count("Failed to get Version"), 1);
    }
    EXPECT_LT(timer.elapsed(), 1000);
    cUSBManager::SetReplyTimeoutMs(previous);

    // Stop() has to come before join(), which otherwise would wait for a Serve() that does not
    // return.
    server.Stop();
    serving.join();
}
