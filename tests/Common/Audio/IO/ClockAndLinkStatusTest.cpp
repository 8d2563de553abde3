/*
 * Checks the clock source selector, the PLL and Ethernet indicators and the digital outputs
 * against a simulated board. A clock source arrives by a direct call, a message or a recalled
 * status, is kept in SRAM, and reaches the board as a code when USBStart next runs. The indicator
 * drivers work on demand instead: asking for their state is what reads the input and updates the
 * indicator pin. The tests therefore depend on the order of calls, and several count frames or
 * calls exactly.
 */
#include "Common/Audio/IO/ClockSourceSelector.h"
#include "Common/Audio/IO/DigitalOutput.h"
#include "Common/Audio/IO/EthernetLinkStatusDriver.h"
#include "Common/Audio/IO/PLLStatusDriver.h"
#include "Common/Shared/FileLocations.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "kit/EngineFixture.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <memory>

namespace
{
using sPinChange = cBoardSimulator::sPinChange;

// Holds the selector driver on top of the engine fixture. Calling Build again within a test plays
// a restart, because the SRAM contents carry over to the new driver.
class ClockTest : public cEngineFixture
{
protected:
    void TearDown() override
    {
        // The driver was built on the fixture's manager and SRAM, so it has to go before the base
        // class tears those down.
        mClock.reset();
        cEngineFixture::TearDown();
    }

    void Build(UBYTE cardType)
    {
        // The old driver goes first, as it was given a pointer to the SRAM object that is about to
        // be reopened.
        mClock.reset();
        OpenSRAM();
        mClock = std::make_unique<cClockSourceSelectorDriver>(mManager.get(), mSRAM.get(), cardType);
    }

    // The code the board receives for a source.
    int CodeSent(ULONG source)
    {
        mClock->SetClockSource(source);
        mManager->USBStart();
        const std::vector<std::uint8_t> codes = mBoard.ClockCodes();
        // -1 stands for no code sent at all, which keeps that case apart from the real code 0. The
        // board collects codes, so the last one is the newest.
        return codes.empty() ? -1 : codes.back();
    }

    std::unique_ptr<cClockSourceSelectorDriver> mClock;
};
} // namespace

TEST_F(ClockTest, BoardCodeBySourceAndCardType)
{
    struct sCase
    {
        UBYTE mCardType;
        ULONG mSource;
        int mCode;
    };
    // Source 1 gives code 3 on card types 3, 4, 9, 10, 11, 12 and 14, code 2 on types 2 and 8, and
    // code 0 on the other types listed. Source 0 gives 0 even on type 9, which has a code for
    // source 1.
    const sCase cases[] = {
        {9, 1, 3},  {3, 1, 3},  {4, 1, 3},  {10, 1, 3}, {11, 1, 3}, {12, 1, 3}, {14, 1, 3}, {2, 1, 2},
        {8, 1, 2},  {5, 1, 0},  {0, 1, 0},  {13, 1, 0}, {15, 1, 0}, {20, 1, 0}, {255, 1, 0}, {9, 0, 0},
    };
    for (const sCase& c : cases)
    {
        Build(c.mCardType);
        EXPECT_EQ(CodeSent(c.mSource), c.mCode) << "card type " << int(c.mCardType) << " source " << c.mSource;
    }
    cLogCapture log;
    Build(9);
    EXPECT_EQ(CodeSent(2), 0);
    EXPECT_TRUE(log.Contains("Invalid eClockSource"));
}

TEST_F(ClockTest, TheFrameGoesOutAtTheNextRunAfterAChange)
{
    mBoard.SetRecordFrames(true);
    Build(3);
    EXPECT_TRUE(mBoard.ClockCodes().empty()); // not in the constructor
    mManager->USBStart();
    ASSERT_EQ(mBoard.ClockCodes().size(), 1u);
    EXPECT_EQ(mBoard.ClockCodes()[0], 0);
    // A second run without a change sends nothing, so the count stays at one.
    mManager->USBStart();
    EXPECT_EQ(mBoard.ClockCodes().size(), 1u);

    cRecordingListener menu("Clock Menu");
    cRecordingListener other("Clock Other");
    // The links differ only in the last argument: the menu, with true, is told the current source
    // as soon as it is linked.
    AddParameterLink(ObjectName(OBJECT_AUDIO_CLOCK_SOURCE), 0x1000, "Clock Menu", 0x1000, false, false, true);
    AddParameterLink(ObjectName(OBJECT_AUDIO_CLOCK_SOURCE), 0x1000, "Clock Other", 0x1000, false, false, false);
    LinkAll();
    ASSERT_EQ(menu.Count(0x1000), 1);
    EXPECT_EQ(menu.WithMethod(0x1000)[0].GetUBYTE(0), 0);

    menu.Clear();
    menu.Send(mClock->GetSelector()->GetHandle(), 0x1000, {1});
    Drain();
    EXPECT_EQ(menu.Count(0x1000), 0);
    // The sender of a change is not told of it, but the other listener is. The other listener was
    // not cleared, so its total of 1 also shows that it heard nothing at linking.
    EXPECT_EQ(other.Count(0x1000), 1);
    mManager->USBStart();
    // The explicit length is needed because the frame contains zero bytes, at which a plain C
    // string would end. The final 3 is the code for source 1 on card type 3.
    const QByteArray expected("\x00\x0E\x02\x00\x00\x00\x04\x10\x15\x01\x00\x00\x00\x03", 14);
    EXPECT_EQ(mBoard.Frames().back(), expected);

    // Status: version 1 and the source; another version is refused.
    cLogCapture log;
    menu.Send(mClock->GetSelector()->GetHandle(), M_ALL_GET_CURRENT_STORE, {});
    // Accepting this status would set source 0, so the source staying at 1 proves the refusal.
    menu.Send(mClock->GetSelector()->GetHandle(), M_ALL_SET_CURRENT_STORE, {2, 0});
    Drain();
    ASSERT_EQ(menu.Count(M_REPLY_OK), 1);
    EXPECT_EQ(menu.WithMethod(M_REPLY_OK)[0].GetLength(), 2);
    EXPECT_EQ(menu.WithMethod(M_REPLY_OK)[0].GetUBYTE(1), 1);
    EXPECT_TRUE(log.Contains("Mismatched version numbers"));
    EXPECT_EQ(mClock->GetSelector()->GetSource(), 1u);
    menu.Send(mClock->GetSelector()->GetHandle(), M_ALL_SET_CURRENT_STORE, {1, 0});
    Drain();
    EXPECT_EQ(mClock->GetSelector()->GetSource(), 0u);
    EXPECT_EQ(menu.Count(0x1000), 1); // a status change reaches every listener
}

TEST_F(ClockTest, TheSourceSurvivesARestartUnlessTheRegionIsBroken)
{
    Build(3);
    {
        cRecordingListener menu("Clock Menu");
        menu.Send(mClock->GetSelector()->GetHandle(), 0x1000, {1});
        Drain();
    }
    Build(3);
    EXPECT_EQ(mClock->GetSelector()->GetSource(), 1u);
    // The restored source must also reach the board, not just the selector.
    mManager->USBStart();
    EXPECT_EQ(mBoard.ClockCodes().back(), 3);

    // Word A 0x5A39 (right), word B 0xBB0C (wrong).
    const UWORD wordB = 0xBB0C;
    // One wrong word is enough for the saved source 1 to be dropped in favour of 0.
    std::memcpy(mSRAM->GetStartAddress() + 6, &wordB, sizeof wordB);
    Build(3);
    EXPECT_EQ(mClock->GetSelector()->GetSource(), 0u);
}

TEST_F(ClockTest, TheStatusCarriesTheSourceAndARecallTellsOnlyAChange)
{
    Build(3);
    cNetObject& selector = *mClock->GetSelector();
    cRecordingListener menu("Clock Menu");
    menu.ListenTo(selector, 0x1000);
    Drain();
    menu.Send(selector.GetHandle(), 0x1000, {1});
    menu.Send(selector.GetHandle(), M_ALL_GET_CURRENT_STORE, {});
    Drain();
    const std::vector<cKivNetMessage> replies = menu.WithMethod(M_REPLY_OK);
    ASSERT_EQ(replies.size(), 1u);
    ASSERT_EQ(replies[0].GetLength(), 2);
    EXPECT_EQ(replies[0].GetUBYTE(0), 1) << "version";
    EXPECT_EQ(replies[0].GetUBYTE(1), 1) << "source";

    struct sCase
    {
        std::vector<UBYTE> mStatus;
        ULONG mSource;
        int mTold;
    };
    // The cases run in order on one selector that starts at source 1. The second moves it to 0, so
    // the two refused ones after it must leave 0 standing.
    const sCase cases[] = {
        {{1, 1}, 1, 0}, // the same source: nobody hears it
        {{1, 0}, 0, 1}, // a change: every listener hears it
        {{2, 1}, 0, 0}, // another version is refused
        {{1}, 0, 0},    // too short
    };
    cLogCapture log;
    for (const sCase& c : cases)
    {
        menu.Clear();
        menu.Send(selector.GetHandle(), M_ALL_SET_CURRENT_STORE, c.mStatus);
        Drain();
        EXPECT_EQ(mClock->GetSelector()->GetSource(), c.mSource);
        EXPECT_EQ(menu.Count(0x1000), c.mTold);
    }
    // Only {2, 1} logs a version mismatch; the short status is refused without that line.
    EXPECT_EQ(log.Count("Mismatched version numbers"), 1);
}

TEST_F(ClockTest, PLLLockIsReadAndCopiedToTheIndicator)
{
    Build(0);
    cSwitchObject* pll = mClock->GetPLLStatusDriver()->GetSwitchObject();
    ASSERT_NE(pll, nullptr);
    EXPECT_STREQ(pll->GetName(), ObjectName(OBJECT_PLL_LOCKED_SOURCE));
    // Pin changes made up to here, during construction too, are cut off below so that only those
    // caused by GetState are compared.
    const size_t before = mBoard.PinChanges().size();
    mBoard.SetPortPin(7, true);
    EXPECT_EQ(mClock->GetPLLStatusDriver()->GetState(), 1);
    std::vector<sPinChange> changes = mBoard.PinChanges();
    changes.erase(changes.begin(), changes.begin() + static_cast<long>(before));
    // The order matters: indicator pin 8 is set between pin 17 going low and going high again.
    EXPECT_EQ(changes, (std::vector<sPinChange>{{17, false}, {8, true}, {17, true}}));
    mBoard.SetPortPin(7, false);
    EXPECT_EQ(mClock->GetPLLStatusDriver()->GetState(), 0);
    EXPECT_FALSE(mBoard.PortPin(8));
    mClock->GetPLLStatusDriver()->SetState(0);
    EXPECT_EQ(mClock->GetPLLStatusDriver()->GetStoredState(), 0);
}

TEST_F(ClockTest, EthernetLinkFollowsTheMarkerFileOnceASecond)
{
    const QString marker = GetEthernetUpMarkerFile();
    QDir().mkpath(QFileInfo(marker).path());
    {
        // The file can stay empty, since its existence is the signal. The scope closes it before
        // the driver looks.
        QFile file(marker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    cEthernetLinkStatusDriver link(mManager.get());
    EXPECT_STREQ(link.GetSwitchObject()->GetName(), ObjectName(OBJECT_ETHERNET_LINK_STATUS));
    EXPECT_FALSE(mBoard.PortPin(18)); // link up: indicator 0
    EXPECT_EQ(link.GetState(), 1);

    ASSERT_TRUE(QFile::remove(marker));
    int ticks = 1;
    // The state is held between looks at the file. The GetState above was call 1, so the loop
    // makes calls 2 to 25: 23 of them still return 1, which brings ticks from 1 to 24, and the
    // next returns 0. The bound of 30 ends the loop if the change is not noticed.
    while (link.GetState() == 1 && ticks < 30)
    {
        ++ticks;
    }
    EXPECT_EQ(ticks, 24); // the 25th call since construction is the first to look again
    EXPECT_TRUE(mBoard.PortPin(18));
    // Setting the state from outside does not override what the marker file says.
    link.SetState(1);
    EXPECT_EQ(link.GetState(), 0);
}

TEST_F(ClockTest, DigitalOutputsWriteTheirConfigurationOnce)
{
    mBoard.SetRecordFrames(true);
    const int drivers = mManager->GetDriverCount();
    {
        cDigitalOutput first(mManager.get(), 12);
        cDigitalOutput second(mManager.get(), 13);
        // The configuration has gone out by the end of construction, before any run. The run below
        // must not repeat it, hence exactly one payload for each output.
        EXPECT_TRUE(first.IsSent());
        EXPECT_EQ(mManager->GetDriverCount(), drivers + 2);
        mManager->USBStart();
    }
    // Each output counts as a driver of the manager for its lifetime and is taken off again when
    // destroyed.
    EXPECT_EQ(mManager->GetDriverCount(), drivers);
    const QByteArray payload("\xE0\x8B", 2);
    EXPECT_EQ(mBoard.DigitalOutputFrames(12), std::vector<QByteArray>{payload});
    EXPECT_EQ(mBoard.DigitalOutputFrames(13), std::vector<QByteArray>{payload});
    const std::vector<QByteArray> frames = mBoard.Frames();
    ASSERT_GE(frames.size(), 2u);
    EXPECT_EQ(frames[frames.size() - 1], QByteArray("\x00\x0C\x02\x00\x00\x00\x02\x0D\x11\x00\xE0\x8B", 12));
}
