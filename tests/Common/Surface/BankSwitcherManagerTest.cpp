#include "Common/Surface/BankSwitcher.h"
#include "Common/Surface/BankSwitcherManager.h"
#include "Common/Surface/ChannelStripControl.h"
#include "Common/Surface/SurfaceChannels.h"
#include "KivNet/Core/RegistryRouter.h"
#include "kit/LogCapture.h"
#include "StripModelFixture.h"

#include <gtest/gtest.h>

namespace
{
class BankSwitcherManagerTest : public cStripModelFixture
{
protected:
    void SetUp() override
    {
        cStripModelFixture::SetUp();
        Make();
    }
    void Send(const cNetObject* to, UWORD method, const std::vector<UBYTE>& data) { Reply(to, method, data, 0); }
    std::vector<UBYTE> Status() { return Reply(mManager.get(), 11, {}, 2); }
};
} // namespace

TEST_F(BankSwitcherManagerTest, AFirstStartGivesTheDefaultsAndAStatusSetsThemByVersion)
{
    EXPECT_EQ(Status(), (std::vector<UBYTE>{3, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    // Version 2: the encoder function taken, the layer links cleared.
    Send(mManager.get(), 10, {2, 1, 0, 1, 2, 0, 0, 2, 5, 3, 1, 0, 0, 3});
    EXPECT_EQ(Status(), (std::vector<UBYTE>{3, 1, 0, 1, 2, 0, 0, 2, 5, 3, 1, 0, 0, 3, 0, 0, 0}));
    // Version 1 leaves the encoder function.
    Send(mManager.get(), 10, {1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(Status()[13], 3);

    cLogCapture log;
    // A status shorter than its version's form is refused whole.
    Send(mManager.get(), 10, {3, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1});
    EXPECT_EQ(log.Count("too short"), 1);
    EXPECT_EQ(Status()[1], 0);
    // A status's custom rotary meets the same checks as the mode message: a matrix target and a mode of 6 are
    // refused and the rotary keeps what it had.
    Send(mManager.get(), 10, {3, 0, 0, 0, 0, 1, 1, 2, 10, 0, 9, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(log.Count("Custom rotaries cannot send to channel type 10"), 1);
    EXPECT_EQ(log.Count("Unknown custom rotary mode 9"), 1);
    EXPECT_EQ(mManager->GetCustomRotaryMode(0), 0);
    EXPECT_EQ(mManager->GetCustomRotaryMode(1), 0);
    Send(mManager.get(), 0x100E, {2, 10, 1});
    EXPECT_EQ(log.Count("Custom rotaries cannot send to channel type 10"), 2);
    Send(mManager.get(), 0x100E, {2, 6, 1});
    EXPECT_EQ(mManager->GetCustomRotaryTargetType(0), STRIP_MONO_FX_SEND);
    Send(mManager.get(), 0x100E, {4, 6, 1});
    EXPECT_EQ(mManager->GetCustomRotaryTargetType(0), STRIP_NONE) << "modes without a target carry none";
    Send(mManager.get(), 0x100D, {7});
    EXPECT_EQ(log.Count("Unknown encoder function 7"), 1);
}

TEST_F(BankSwitcherManagerTest, LinkedBanksFollowTheFirstLinkedBanksLayer)
{
    cBankSwitcher* left = mManager->GetBankSwitcher(BANK_LEFT);
    cBankSwitcher* right = mManager->GetBankSwitcher(BANK_RIGHT);
    Send(left, 0x1004, {3});
    EXPECT_EQ(left->GetLayer(), 3);
    EXPECT_EQ(right->GetLayer(), 0);
    Send(mManager.get(), 0x1011, {1, 0, 1});
    EXPECT_EQ(right->GetLayer(), 3);
    Send(right, 0x1004, {1});
    EXPECT_EQ(left->GetLayer(), 1);

    // A layer past the table is refused by the bank.
    cLogCapture log;
    Send(left, 0x1004, {4});
    EXPECT_EQ(log.Count("Layer 4 out of range"), 1);
    EXPECT_EQ(left->GetLayer(), 1);
}

// The preferences a message sets, a new listener is told and the status carries: a flag keeps 0 or 1 whatever
// byte came, the received bytes are passed on to the listeners as they came, and a message without its byte is
// refused.
TEST_F(BankSwitcherManagerTest, PreferencesAreKeptRepliedAndCarriedByTheStatusAlike)
{
    struct sCase
    {
        UWORD mParameter;
        UBYTE mSent;
        UBYTE mKept;
        int mStatusByte;
    };
    const sCase cases[] = {
        {0x1001, 5, 1, 1},  // PAFL selects the channel
        {0x1002, 7, 1, 2},  // PAFL selects the source
        {0x1003, 9, 1, 3},  // PAFL selects the mix
        {0x1007, 4, 4, 4},  // alternative view mode
        {0x1009, 0, 0, 5},  // analyser peak (1 on a first start)
        {0x1010, 0, 0, 6},  // display of parameter values (1 on a first start)
        {0x100D, 2, 2, 13}, // encoder function
    };
    cRecordingListener watcher("Watcher", 0x20);
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mParameter);
        watcher.ListenTo(*mManager, c.mParameter);
        watcher.Clear();
        Send(mManager.get(), c.mParameter, {c.mSent, 0x55});
        ASSERT_EQ(watcher.Count(c.mParameter), 1);
        const cKivNetMessage echo = watcher.WithMethod(c.mParameter)[0];
        ASSERT_EQ(echo.GetLength(), 2);
        EXPECT_EQ(echo.GetUBYTE(0), c.mSent);
        EXPECT_EQ(Status()[static_cast<size_t>(c.mStatusByte)], c.mKept);

        // A new listener is told the kept value.
        cRecordingListener newcomer("Newcomer", 0x20);
        newcomer.ListenTo(*mManager, c.mParameter, true);
        Drain();
        ASSERT_EQ(newcomer.Count(c.mParameter), 1);
        const cKivNetMessage reply = newcomer.WithMethod(c.mParameter)[0];
        ASSERT_EQ(reply.GetLength(), 1);
        EXPECT_EQ(reply.GetUBYTE(0), c.mKept);

        cLogCapture log;
        watcher.Clear();
        Send(mManager.get(), c.mParameter, {});
        EXPECT_EQ(log.Count("Message too short"), 1);
        EXPECT_EQ(watcher.Count(c.mParameter), 0);
        EXPECT_EQ(Status()[static_cast<size_t>(c.mStatusByte)], c.mKept);
    }

    // A status sets the preferences and tells the listeners of those that changed, in the status's order.
    watcher.Clear();
    Send(mManager.get(), 10, {3, 0, 0, 3, 4, 2, 1, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0});
    std::vector<std::pair<UWORD, UBYTE>> told;
    for (const cKivNetMessage& message : watcher.Messages())
    {
        if (message.mMethod >= 0x1000)
        {
            told.emplace_back(message.mMethod, message.GetUBYTE(0));
        }
    }
    EXPECT_EQ(told, (std::vector<std::pair<UWORD, UBYTE>>{{0x1001, 0}, {0x1002, 0}, {0x1009, 1}, {0x1010, 1}}));
    EXPECT_EQ(Status(), (std::vector<UBYTE>{3, 0, 0, 1, 4, 1, 1, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0}));
}

// The selected strip goes out as its type, its number and, for a mix, its mix channel: the channel selector
// edits the mix of that channel.
TEST_F(BankSwitcherManagerTest, TheSelectedStripCarriesTheMixChannelOfAMix)
{
    sMixerConfigurationSettings mixer;
    mixer.mStereoGroups = 2;
    mixer.mMonoAuxes = 2;
    mixer.mStereoAuxes = 2;
    mPeer.reset();
    mManager.reset();
    Make(sInputConfigurationSettings(), mixer);
    mPeer->ListenTo(*mManager, cBankSwitcherManager::kSelectedStrip);
    Drain();
    bool aMixBeyondTheFirst = false;
    for (eChannelStripType type :
         {STRIP_STEREO_GROUP, STRIP_MONO_AUX, STRIP_STEREO_AUX})
    {
        for (UBYTE number : {UBYTE(0), UBYTE(1)})
        {
            cChannelStripControl* strip = mManager->GetStripFactory()->GetChannel(type, number);
            if (!strip)
            {
                continue;
            }
            const int mixChannel = mixer.GetNumberOfMixChannel(type, number);
            aMixBeyondTheFirst = aMixBeyondTheFirst || mixChannel > 0;
            mPeer->Clear();
            mManager->SelectChannel(strip);
            Drain();
            const auto sent = mPeer->WithMethod(cBankSwitcherManager::kSelectedStrip);
            ASSERT_EQ(sent.size(), 1u) << int(type) << " " << int(number);
            EXPECT_EQ(sent[0].GetUBYTE(0), type);
            EXPECT_EQ(sent[0].GetUBYTE(1), number);
            EXPECT_EQ(sent[0].GetUBYTE(2), mixChannel) << int(type) << " " << int(number);
            // A new listener is told the same.
            cRecordingListener newcomer("Newcomer", 0x20);
            newcomer.ListenTo(*mManager, cBankSwitcherManager::kSelectedStrip, true);
            Drain();
            const auto told = newcomer.WithMethod(cBankSwitcherManager::kSelectedStrip);
            ASSERT_EQ(told.size(), 1u);
            EXPECT_EQ(told[0].GetUBYTE(2), mixChannel);
        }
    }
    EXPECT_TRUE(aMixBeyondTheFirst);
}
