/*
 * Checks when a silent link is declared lost. A watched link starts with the configured countdown,
 * a tick takes one off, a heartbeat sets it back, and reaching zero writes one event unless the
 * link's log flag is off. The tests call the workers' slots directly and make the ticks
 * themselves, so the counts are exact and do not depend on time.
 */
#include "KivNetFixture.h"

#include "KivNet/QT/LostComms.h"
#include "KivNet/QT/NetworkConnection.h"
#include "kit/LogCapture.h"

#include <gtest/gtest.h>

// The watch's rules, driven tick by tick on the test's thread (no timer runs).
class LostCommsWatchTest : public cKivNetFixture
{
protected:
    void SetUp() override
    {
        cKivNetFixture::SetUp();
        // Applied before the worker is created, as the fixture requires for changed settings.
        mSettings.mLostCommsCountdown = 30;
        ApplySettings();
        mReceiver = std::make_unique<cLostCommsReceiverWorker>(Table());
    }

    void TearDown() override
    {
        // The worker was given the table, so it goes before the base fixture takes the table down.
        mReceiver.reset();
        cKivNetFixture::TearDown();
    }

    void Ticks(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            mReceiver->TimerFired();
        }
    }

    // Matches the text before the unit's number, so losses of any link are counted.
    int Losses() const { return mEvents->Count("Communication lost to unit - "); }

    std::unique_ptr<cLostCommsReceiverWorker> mReceiver;
};

TEST_F(LostCommsWatchTest, LinkIsLostOnTheThirtiethTickAfterItsLastHeartbeat)
{
    mReceiver->NewUDPConnectionSlot(3);
    Ticks(20);
    mReceiver->ReceivedMessageSlot(3);
    // The heartbeat after 20 ticks sets the countdown back to 30, so 29 more leave 1. Without it
    // the loss would have come at the 10th of these.
    Ticks(29);
    EXPECT_EQ(1, mReceiver->GetCountdown(3));
    EXPECT_EQ(0, Losses());

    Ticks(1);
    EXPECT_EQ(0, mReceiver->GetCountdown(3));
    EXPECT_EQ(1, Losses());
    // More ticks than a full countdown: a link that started over by itself would be lost a second
    // time.
    Ticks(40);
    EXPECT_EQ(1, Losses());
}

TEST_F(LostCommsWatchTest, OnlyWatchedLinksCountDown)
{
    mReceiver->ReceivedMessageSlot(4); // a heartbeat for a link that is not watched
    mReceiver->NewUDPConnectionSlot(5);
    Ticks(10);
    mReceiver->ConnectionClosedSlot(5); // ended normally before running out
    Ticks(40);
    EXPECT_EQ(0, mReceiver->GetCountdown(4));
    EXPECT_EQ(0, Losses());
}

TEST_F(LostCommsWatchTest, LossWithoutLogFlagIsNotWrittenToTheEventLog)
{
    mReceiver->NewUDPConnectionSlot(6);
    mReceiver->SetLogFlag(6, false);
    // The flag silences only the event; the countdown still runs to zero.
    Ticks(30);
    EXPECT_EQ(0, mReceiver->GetCountdown(6));
    EXPECT_EQ(0, Losses());

    mReceiver->NewUDPConnectionSlot(6); // a new link logs again
    EXPECT_TRUE(mReceiver->GetLogFlag(6));
}

TEST_F(LostCommsWatchTest, SecondNewLinkReportIsAnError)
{
    cLogCapture log;
    cLostCommsSenderWorker sender(Table());
    sender.NewUDPConnectionSlot(2);
    sender.NewUDPConnectionSlot(2);
    mReceiver->NewUDPConnectionSlot(2);
    Ticks(5);
    // The repeated report is logged but does not restart the countdown: 30 less 5 ticks stays 25.
    mReceiver->NewUDPConnectionSlot(2);

    EXPECT_TRUE(log.Contains("Lost Comms Sender already active, ConnectionId 2"));
    EXPECT_TRUE(log.Contains("Lost Comms Receiver Unit Already in Use, ConnectionId 2"));
    EXPECT_EQ(25, mReceiver->GetCountdown(2));
    EXPECT_TRUE(sender.IsActive(2));
    sender.ConnectionClosedSlot(2);
    EXPECT_FALSE(sender.IsActive(2));
}
