#include "Common/Surface/BankSwitcher.h"
#include "Common/Surface/BankSwitcherManager.h"
#include "KivNet/Core/RegistryRouter.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"
#include "kit/SurfaceBoardsFixture.h"

#include <gtest/gtest.h>

namespace
{
class BankSwitcherManagerTest : public cSurfaceBoardsFixture
{
protected:
    void SetUp() override
    {
        cSurfaceBoardsFixture::SetUp();
        mManager = std::make_unique<cBankSwitcherManager>(&mCompact, std::vector<cOruDisplayADriver*>(), mMemory.get(),
                                                          "", sMixerConfigurationSettings(),
                                                          sInputConfigurationSettings());
        mManager->Start();
        mPeer = std::make_unique<cRecordingListener>("Peer", 32);
        // Without the surface's objects and the engine the links find nobody; a few ticks let them be tried.
        for (int i = 0; i < 5; ++i)
        {
            Tick();
        }
    }
    void TearDown() override
    {
        mPeer.reset();
        mManager.reset();
        cSurfaceBoardsFixture::TearDown();
    }
    void Send(UWORD destination, UWORD method, const std::vector<UBYTE>& data)
    {
        mPeer->Send(destination, method, data);
        Drain();
    }
    std::vector<UBYTE> Status()
    {
        mPeer->Clear();
        Send(mManager->GetHandle(), 11, {});
        const auto replies = mPeer->WithMethod(2);
        std::vector<UBYTE> bytes;
        if (!replies.empty())
        {
            for (UWORD i = 0; i < replies.back().GetLength(); ++i)
            {
                bytes.push_back(replies.back().GetUBYTE(i));
            }
        }
        return bytes;
    }

    std::unique_ptr<cBankSwitcherManager> mManager;
    std::unique_ptr<cRecordingListener> mPeer;
};
} // namespace

TEST_F(BankSwitcherManagerTest, AFirstStartGivesTheDefaultsAndAStatusSetsThemByVersion)
{
    EXPECT_EQ(Status(), (std::vector<UBYTE>{3, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    // Version 2: the encoder function taken, the layer links cleared.
    Send(mManager->GetHandle(), 10, {2, 1, 0, 1, 2, 0, 0, 2, 5, 3, 1, 0, 0, 3});
    EXPECT_EQ(Status(), (std::vector<UBYTE>{3, 1, 0, 1, 2, 0, 0, 2, 5, 3, 1, 0, 0, 3, 0, 0, 0}));
    // Version 1 leaves the encoder function.
    Send(mManager->GetHandle(), 10, {1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(Status()[13], 3);

    cLogCapture log;
    // A status shorter than its version's form is refused whole.
    Send(mManager->GetHandle(), 10, {3, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1});
    EXPECT_EQ(log.Count("too short"), 1);
    EXPECT_EQ(Status()[1], 0);
    // A status's custom rotary meets the same checks as the mode message: a matrix target and a mode of 6 are
    // refused and the rotary keeps what it had.
    Send(mManager->GetHandle(), 10, {3, 0, 0, 0, 0, 1, 1, 2, 10, 0, 9, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(log.Count("Custom rotaries cannot send to channel type 10"), 1);
    EXPECT_EQ(log.Count("Unknown custom rotary mode 9"), 1);
    EXPECT_EQ(mManager->GetCustomRotaryMode(0), 0);
    EXPECT_EQ(mManager->GetCustomRotaryMode(1), 0);
    Send(mManager->GetHandle(), 0x100E, {2, 10, 1});
    EXPECT_EQ(log.Count("Custom rotaries cannot send to channel type 10"), 2);
    Send(mManager->GetHandle(), 0x100E, {2, 6, 1});
    EXPECT_EQ(mManager->GetCustomRotaryTargetType(0), STRIP_MONO_FX_SEND);
    Send(mManager->GetHandle(), 0x100E, {4, 6, 1});
    EXPECT_EQ(mManager->GetCustomRotaryTargetType(0), STRIP_NONE) << "modes without a target carry none";
    Send(mManager->GetHandle(), 0x100D, {7});
    EXPECT_EQ(log.Count("Unknown encoder function 7"), 1);
}

TEST_F(BankSwitcherManagerTest, LinkedBanksFollowTheFirstLinkedBanksLayer)
{
    cBankSwitcher* left = mManager->GetBankSwitcher(BANK_LEFT);
    cBankSwitcher* right = mManager->GetBankSwitcher(BANK_RIGHT);
    Send(left->GetHandle(), 0x1004, {3});
    EXPECT_EQ(left->GetLayer(), 3);
    EXPECT_EQ(right->GetLayer(), 0);
    Send(mManager->GetHandle(), 0x1011, {1, 0, 1});
    EXPECT_EQ(right->GetLayer(), 3);
    Send(right->GetHandle(), 0x1004, {1});
    EXPECT_EQ(left->GetLayer(), 1);

    // A layer past the table is refused by the bank.
    cLogCapture log;
    Send(left->GetHandle(), 0x1004, {4});
    EXPECT_EQ(log.Count("Layer 4 out of range"), 1);
    EXPECT_EQ(left->GetLayer(), 1);
}
