/*
 * Checks the two custom rotary settings in both directions between the manager and the surface's
 * bank switcher. A local change is signalled at once but sent at the next Tick, as 0x100E for the
 * first rotary and 0x100F for the second. Settings from the surface arrive as 0x1000 and 0x1001
 * and are signalled without being sent back.
 */
#include "Oru-Core/Managers/UICustomRotaryManager.h"
#include "kit/LogCapture.h"
#include "kit/MessageBytes.h"
#include "kit/RecordingListener.h"
#include "kit/RouterFixture.h"

#include <memory>
#include <vector>

namespace
{
} // namespace

// The manager linked to a stand-in for the surface's bank switcher (its 0x100E and 0x100F).
class UICustomRotaryManagerTest : public cRouterFixture
{
protected:
    void SetUp() override
    {
        cRouterFixture::SetUp();
        mBankSwitcher = std::make_unique<cRecordingListener>("Bank Switcher Manager");
        mManager = std::make_unique<cUICustomRotaryManager>();
        LinkAll();
        Drain();
        mBankSwitcher->Clear();
        // Connected after the links have settled, so mChanged holds only what a test causes. It
        // keeps the id alone: 0 for the first rotary, 1 for the second.
        QObject::connect(mManager.get(), &cUICustomRotaryManager::CustomRotarySetingChanged,
                         [this](eCustomRotaryId id, sCustomRotarySetting) { mChanged.push_back(id); });
    }
    void TearDown() override
    {
        mManager.reset();
        mBankSwitcher.reset();
        cRouterFixture::TearDown();
    }
    void TickAndDrain()
    {
        Tick();
        Drain();
    }

    std::unique_ptr<cRecordingListener> mBankSwitcher;
    std::unique_ptr<cUICustomRotaryManager> mManager;
    std::vector<int> mChanged;
};

TEST_F(UICustomRotaryManagerTest, ChangesGoOutOncePerTick)
{
    sCustomRotarySetting hpf;
    hpf.mMode = CUSTOM_ROTARY_HPF_FREQUENCY;
    mManager->SetCustomRotarySetting(CUSTOM_ROTARY_1, hpf);
    // Setting an equal value is no change, which is why id 0 appears only once in mChanged.
    mManager->SetCustomRotarySetting(CUSTOM_ROTARY_1, hpf);
    sCustomRotarySetting send;
    send.mMode = CUSTOM_ROTARY_SEND_LEVEL;
    send.mSendChannel = {STRIP_MONO_AUX, 2};
    mManager->SetCustomRotarySetting(CUSTOM_ROTARY_2, send);
    EXPECT_EQ(mChanged, (std::vector<int>{0, 1}));
    EXPECT_TRUE(mBankSwitcher->Messages().empty()) << "nothing goes out before the tick";

    TickAndDrain();
    ASSERT_EQ(mBankSwitcher->Count(0x100E), 1);
    // A mode without a send channel travels as its single mode byte.
    EXPECT_EQ(MessageBytes(mBankSwitcher->WithMethod(0x100E).front()), (std::vector<UBYTE>{3}));
    ASSERT_EQ(mBankSwitcher->Count(0x100F), 1);
    // In send-level mode the channel key follows the mode: mode 2, strip type 4, number 2.
    EXPECT_EQ(MessageBytes(mBankSwitcher->WithMethod(0x100F).front()), (std::vector<UBYTE>{2, 4, 2}));

    mBankSwitcher->Clear();
    // A tick clears what was pending, so a second one without a new change sends nothing.
    TickAndDrain();
    EXPECT_TRUE(mBankSwitcher->Messages().empty());

    // The send channel counts only in send-level mode.
    hpf.mSendChannel = {STRIP_MONO_AUX, 5};
    mManager->SetCustomRotarySetting(CUSTOM_ROTARY_1, hpf);
    TickAndDrain();
    EXPECT_TRUE(mBankSwitcher->Messages().empty());
    EXPECT_EQ(mChanged.size(), 2u);
}

TEST_F(UICustomRotaryManagerTest, IncomingSettingsAreTakenButNeverEchoed)
{
    mBankSwitcher->Send(mManager->GetHandle(), 0x1001, {2, 4, 2});
    Drain();
    // The mode stays the same and only the channel number moves from 2 to 3, yet this must still
    // be signalled.
    mBankSwitcher->Send(mManager->GetHandle(), 0x1001, {2, 4, 3});
    Drain();
    EXPECT_EQ(mChanged, (std::vector<int>{1, 1})) << "a different send channel is a change";
    EXPECT_EQ(mManager->GetCustomRotarySetting(CUSTOM_ROTARY_2).mSendChannel.mNumber, 3);
    TickAndDrain();
    EXPECT_EQ(mBankSwitcher->Count(0x100F), 0);

    cLogCapture log;
    // Mode 2 needs three bytes. With two, the whole setting is refused and the rotary keeps its
    // direct-out mode.
    mBankSwitcher->Send(mManager->GetHandle(), 0x1000, {2, 4});
    Drain();
    EXPECT_EQ(mManager->GetCustomRotarySetting(CUSTOM_ROTARY_1).mMode, CUSTOM_ROTARY_DIRECT_OUT)
        << "a send-level setting without its channel is not taken";
    mBankSwitcher->Send(mManager->GetHandle(), 0x1000, {7});
    Drain();
    EXPECT_TRUE(log.Contains("Unknown Custom Rotary Mode 7"));
    // An unknown mode is logged but still stored, so it reads back as 7; the refusal above
    // concerns length and not value.
    EXPECT_EQ(mManager->GetCustomRotarySetting(CUSTOM_ROTARY_1).mMode, 7);
    // Valid ids are 0 and 1. Any other reads as a direct-out setting and is logged.
    EXPECT_EQ(mManager->GetCustomRotarySetting(static_cast<eCustomRotaryId>(2)).mMode, CUSTOM_ROTARY_DIRECT_OUT);
    EXPECT_TRUE(log.Contains("Unknown Custom Rotary ID 2"));
}
