/*
 * Builds the discovery over a simulated board that reports a chosen id letter, over no board at
 * all, and over a board that stays silent. The exchange with the board happens while the discovery
 * is constructed, so a test sets up board, manager and time-out first and afterwards just reads
 * the getters and the captured log.
 */
#include "Common/Audio/BoardLink/USBManager.h"
#include "Common/Audio/IO/OruSurfaceHardwareDiscovery.h"
#include "kit/LogCapture.h"
#include "kit/SimulatedSurfaceBoard.h"

#include <gtest/gtest.h>

TEST(OruSurfaceHardwareDiscovery, TheBoardsHardwareIdGivesTheModel)
{
    struct sCase
    {
        char mLetter;
        ULONG mConsoleId;
        UBYTE mStrips;
        UBYTE mUserKeys;
    };
    // The row 'A' is an id the discovery does not know: console 0, 20 strips and no user keys.
    const sCase cases[] = {
        {'J', 2, 20, 10}, {'K', 2, 20, 10}, {'U', 2, 20, 10}, {'V', 3, 28, 14}, {'A', 0, 20, 0},
    };
    // The length has to be given, because the request starts with a zero byte and would otherwise
    // end there as an empty array.
    const QByteArray request("\x00\x0B\x02\x00\x00\x00\x01\x0A\x10\x00\x00", 11);
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mLetter);
        cLogCapture log;
        cSimulatedSurfaceBoard board;
        board.SetHardwareId(static_cast<std::uint8_t>(c.mLetter));
        cUSBManager manager("/dev/kiv_usb_proc");
        ASSERT_FALSE(manager.IsFailed());

        const cOruSurfaceHardwareDiscovery discovery(&manager);
        EXPECT_EQ(discovery.GetConsoleID(), c.mConsoleId);
        EXPECT_EQ(discovery.GetHardwareId(), static_cast<UBYTE>(c.mLetter));
        EXPECT_EQ(discovery.GetTotalNumberOfStrips(), c.mStrips);
        EXPECT_EQ(discovery.GetNumberOfUserSwitches(), c.mUserKeys);
        EXPECT_EQ(discovery.GetNumberOfUserLEDs(), c.mUserKeys);
        // Asked once, and the driver left the table again.
        EXPECT_EQ(board.HardwareIdRequests(), 1);
        EXPECT_EQ(board.Frames().back(), request);
        EXPECT_EQ(manager.GetDriverCount(), 0);
        EXPECT_EQ(log.Count("Unknown Hardware ID = 0x41"), c.mLetter == 'A' ? 1 : 0);
    }
}

TEST(OruSurfaceHardwareDiscovery, WithoutABoardTheConsoleIsTheCompactModel)
{
    const cOruSurfaceHardwareDiscovery discovery(nullptr);
    EXPECT_EQ(discovery.GetHardwareId(), 'U');
    EXPECT_EQ(discovery.GetConsoleID(), cOruSurfaceHardwareDiscoveryBase::kConsoleIdCompact);
    EXPECT_EQ(discovery.GetConsoleString(), QStringLiteral("Tarvo-Compact"));
}

TEST(OruSurfaceHardwareDiscovery, ABoardThatNeverAnswersLeavesTheModelUnknown)
{
    cLogCapture log;
    const int timeout = cUSBManager::GetReplyTimeoutMs();
    // The time-out is static, so it outlasts this manager and has to be put back for later tests.
    cUSBManager::SetReplyTimeoutMs(20);
    cSimulatedSurfaceBoard board;
    cUSBManager manager("/dev/kiv_usb_proc");
    ASSERT_FALSE(manager.IsFailed());
    // Silenced after the manager has opened, so that the discovery's request is what goes
    // unanswered.
    board.SetSilent(true);
    const cOruSurfaceHardwareDiscovery discovery(&manager);
    cUSBManager::SetReplyTimeoutMs(timeout);
    EXPECT_EQ(discovery.GetConsoleID(), cOruSurfaceHardwareDiscoveryBase::kConsoleIdUnknown);
    EXPECT_EQ(log.Count("Short reply, 0 of 1 bytes"), 1);
    EXPECT_EQ(log.Count("Unknown Hardware ID = 0x0"), 1);
}
