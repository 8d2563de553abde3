/*
 * Drives the switcher banks with key messages from a peer and checks both the state of the objects
 * and what the peer is sent back. Each test first calls MakeWith, which builds the model, finds
 * the left bank and subscribes the peer to a run of parameters. Press then sends one key value and
 * delivers the messages, and Last reads the newest answer on a parameter. Because Press empties
 * the peer's record first, an answer has to be read before the next key is pressed.
 */
#include "Common/Surface/BankSwitcher.h"
#include "Common/Surface/BankSwitcherManager.h"
#include "Common/Surface/ChannelListener.h"
#include "Common/Surface/ChannelStripControl.h"
#include "Common/Surface/SurfacePermissions.h"
#include "StripModelFixture.h"

#include <gtest/gtest.h>

namespace
{
class BankSwitcherModesTest : public cStripModelFixture
{
protected:
    // Subscribes the peer to count consecutive parameters starting at firstParameter, for keys
    // that have one parameter per position. The final Drain delivers the subscriptions before a
    // test sends its first key.
    void MakeWith(UWORD firstParameter, UWORD count, const sMixerConfigurationSettings& mixer = {})
    {
        Make(sInputConfigurationSettings(), mixer);
        mLeft = mManager->GetBankSwitcher(BANK_LEFT);
        for (UWORD i = 0; i < count; ++i)
        {
            mPeer->ListenTo(*mLeft, static_cast<UWORD>(firstParameter + i));
        }
        Drain();
    }
    // What the bank sent last on a parameter (-1: nothing since the last call).
    int Last(UWORD method)
    {
        // A message without data gives 0x100, which no single byte can equal, so an empty request
        // stays distinct from a sent 0 and from silence. Messages are picked by method alone; the
        // sender is not looked at.
        const auto messages = mPeer->WithMethod(method);
        return messages.empty() ? -1 : (messages.back().GetLength() > 0 ? messages.back().GetUBYTE(0) : 0x100);
    }
    // Sends one byte to the left bank unless another receiver is named. Clearing first means that
    // what Last finds afterwards was caused by this key.
    void Press(UWORD method, UBYTE value, const cNetObject* to = nullptr)
    {
        mPeer->Clear();
        mPeer->Send((to ? to : mLeft)->GetHandle(), method, {value});
        Drain();
    }

    // Null until MakeWith has run, and bound to the manager that call made.
    cBankSwitcher* mLeft = nullptr;
};
} // namespace

TEST_F(BankSwitcherModesTest, FreezeModeFreezesByTheMixKeysAndResetUnfreezesEveryPosition)
{
    MakeWith(cBankSwitcher::kMixSwitch, 12);
    Press(cBankSwitcher::kFreezeSwitch, 1);
    EXPECT_TRUE(mLeft->IsFreezeMode());
    EXPECT_EQ(Last(cBankSwitcher::kMixSwitch + 5), 0) << "entering shows every position's frozen state";
    Press(cBankSwitcher::kMixSwitch + 2, 1);
    EXPECT_EQ(Last(cBankSwitcher::kMixSwitch + 2), 1);
    // Layer 1 starts at strip 12, so position 3 moves on to strip 15 while the frozen position 2
    // stays on strip 2. Once reset lifts the freeze, position 2 shows strip 14.
    Press(cBankSwitcher::kLayer, 1);
    EXPECT_EQ(mLeft->GetListener(2)->GetStrip()->GetNumber(), 2) << "frozen to layer 0";
    EXPECT_EQ(mLeft->GetListener(3)->GetStrip()->GetNumber(), 15);
    // Safes cannot be entered in freeze mode; reset unfreezes everything and turns the mix LEDs off.
    Press(cBankSwitcher::kSafesSwitch, 1);
    EXPECT_FALSE(mLeft->IsSafesMode());
    Press(cBankSwitcher::kResetSwitch, 1);
    EXPECT_EQ(Last(cBankSwitcher::kMixSwitch + 2), 0);
    EXPECT_EQ(mLeft->GetListener(2)->GetStrip()->GetNumber(), 14);
    Press(cBankSwitcher::kResetSwitch, 0);
    Press(cBankSwitcher::kFreezeSwitch, 0);
    EXPECT_FALSE(mLeft->IsFreezeMode());
}

TEST_F(BankSwitcherModesTest, SafesModeReachesTheManagerAndResetAsksToClearTheSceneSafesOnTheLeftBankOnly)
{
    MakeWith(cBankSwitcher::kClearSceneSafes, 1);
    cBankSwitcher* right = mManager->GetBankSwitcher(BANK_RIGHT);
    // The peer hears this parameter from both banks, so the -1 expected further down means that
    // neither of them sent the request.
    mPeer->ListenTo(*right, cBankSwitcher::kClearSceneSafes);
    Drain();
    Press(cBankSwitcher::kSafesSwitch, 1);
    EXPECT_TRUE(mManager->IsSafesMode());
    // The two modes exclude each other in both directions; the freeze test checks the other one.
    Press(cBankSwitcher::kFreezeSwitch, 1);
    EXPECT_FALSE(mLeft->IsFreezeMode()) << "freeze cannot be entered in safes mode";
    Press(cBankSwitcher::kResetSwitch, 1);
    EXPECT_EQ(Last(cBankSwitcher::kClearSceneSafes), 0x100) << "a request without data";
    // The right bank in safes mode asks nothing: the request is the left bank's.
    Press(cBankSwitcher::kSafesSwitch, 1, right);
    Press(cBankSwitcher::kResetSwitch, 1, right);
    EXPECT_EQ(Last(cBankSwitcher::kClearSceneSafes), -1);
    // In safes mode (reset released: a held reset makes the mix keys copy/paste/reset keys) a mix key sets the
    // strip's safe.
    Press(cBankSwitcher::kResetSwitch, 0);
    // The strip is fetched from position 4, the position whose mix key is pressed next, so its
    // safe is the one that must change.
    cChannelStripControl* strip = mLeft->GetListener(4)->GetStrip();
    Press(cBankSwitcher::kMixSwitch + 4, 1);
    EXPECT_EQ(strip->GetChannelSafe(), 1);
    // The left bank's switch alone ends the manager's safes mode, although the right bank's was
    // pressed too and never released.
    Press(cBankSwitcher::kSafesSwitch, 0);
    EXPECT_FALSE(mManager->IsSafesMode());
}

TEST_F(BankSwitcherModesTest, CopyPasteAndResetKeysSendTheStripOfTheKey)
{
    // The run of four has to take in the parameter for mix keys as well, since the paste case
    // listens for it.
    MakeWith(cBankSwitcher::kCopyPasteResetSelectKey, 4);
    struct sCase
    {
        UWORD mHeld;
        UWORD mKey;
        UWORD mSent;
    };
    const sCase cases[] = {{cBankSwitcher::kCopySwitch, cBankSwitcher::kSelectSwitch, cBankSwitcher::kCopyPasteResetSelectKey},
                           {cBankSwitcher::kPasteSwitch, cBankSwitcher::kMixSwitch, cBankSwitcher::kCopyPasteResetMixKey},
                           {cBankSwitcher::kResetSwitch, cBankSwitcher::kSelectSwitch, cBankSwitcher::kCopyPasteResetSelectKey}};
    for (const sCase& c : cases)
    {
        Press(c.mHeld, 1);
        // Drops whatever pressing the held key caused, so the count of one below belongs to the
        // second key alone.
        mPeer->Clear();
        // Keys are addressed as base parameter plus position. Position 6 on layer 0 is input strip
        // 6, hence the type STRIP_INPUT and the number 6 in the answer.
        mPeer->Send(mLeft->GetHandle(), static_cast<UWORD>(c.mKey + 6), {1});
        Drain();
        const auto keys = mPeer->WithMethod(c.mSent);
        ASSERT_EQ(keys.size(), 1u) << c.mHeld;
        EXPECT_EQ(keys[0].GetUBYTE(0), STRIP_INPUT);
        EXPECT_EQ(keys[0].GetUBYTE(1), 6);
        // The held key is released before the next case, otherwise two of the modes would overlap.
        Press(c.mHeld, 0);
    }
    EXPECT_EQ(mManager->GetSelectedStrip()->GetStripType(), STRIP_NONE) << "no key selected a strip";
}

TEST_F(BankSwitcherModesTest, PrePostModeTurnsTheSelectLightsOffAndGivesThemBackAfterwards)
{
    MakeWith(cBankSwitcher::kSelectSwitch, 12);
    Press(cBankSwitcher::kSelectSwitch + 1, 1);
    EXPECT_EQ(mManager->GetSelectedStrip(), mLeft->GetListener(1)->GetStrip());
    Press(cBankSwitcher::kLeftPrePostSwitch, 1);
    // Only the light goes out; the strip at position 1 stays selected, which is why its light can
    // return when the mode ends.
    EXPECT_EQ(Last(cBankSwitcher::kSelectSwitch + 1), 0);
    Press(cBankSwitcher::kSelectSwitch + 5, 1);
    EXPECT_EQ(mManager->GetSelectedStrip(), mLeft->GetListener(1)->GetStrip()) << "a pre toggle, not a selection";
    Press(cBankSwitcher::kLeftPrePostSwitch, 0);
    EXPECT_EQ(Last(cBankSwitcher::kSelectSwitch + 1), 1);
    // Assign mode: a mix key is answered with its former state and selects no mix.
    Press(cBankSwitcher::kLeftAssignSwitch, 1);
    EXPECT_TRUE(mLeft->IsAssignMode());
    // Subscribed only now, after assign mode is on, and Press clears the record again, so the -1
    // can be spoiled only by the mix key itself.
    mPeer->ListenTo(*mManager, cBankSwitcherManager::kMixSelection);
    Drain();
    Press(cBankSwitcher::kMixSwitch + 3, 1);
    EXPECT_EQ(Last(cBankSwitcherManager::kMixSelection), -1);
}

TEST_F(BankSwitcherModesTest, AnFXSendOutOfUseIsHiddenAndComesBackAtOnce)
{
    // Two mono sends are needed: one is taken out of use while the other shows that its neighbour
    // is untouched.
    sMixerConfigurationSettings mixer;
    mixer.mMonoFXSends = 2;
    mixer.mStereoFXSends = 1;
    MakeWith(cBankSwitcher::kVisibleSettings, 1, mixer);
    cBankSwitcher* right = mManager->GetBankSwitcher(BANK_RIGHT);
    mPeer->ListenTo(*right, cBankSwitcher::kVisibleSettings);
    Press(cBankSwitcher::kLayer, 2, right);
    // Asserted first, as the rest of the test relies on layer 2 of the right bank starting with an
    // FX send.
    ASSERT_EQ(right->GetRecordType(2, 0), STRIP_MONO_FX_SEND);
    ASSERT_EQ(right->GetListener(0)->GetStrip()->GetStripType(), STRIP_MONO_FX_SEND);
    Press(cBankSwitcher::kFXSendInUse + 0, 0, right);
    EXPECT_EQ(right->GetListener(0)->GetStrip()->GetStripType(), STRIP_NONE);
    auto visible = mPeer->WithMethod(cBankSwitcher::kVisibleSettings);
    ASSERT_FALSE(visible.empty());
    // The settings hold two bytes per position, layer after layer, with the strip type first.
    // Layer 2, position 0 is therefore at 2 * (2 * positions + 0); with 12 positions that would be
    // byte 48, and the next position's type is two bytes on.
    const int at = 2 * (2 * right->GetPositions() + 0);
    EXPECT_EQ(visible.back().GetUBYTE(at), STRIP_NONE);
    EXPECT_EQ(visible.back().GetUBYTE(at + 2), STRIP_MONO_FX_SEND) << "send 2 stays";
    Press(cBankSwitcher::kFXSendInUse + 0, 1, right);
    EXPECT_EQ(right->GetListener(0)->GetStrip()->GetStripType(), STRIP_MONO_FX_SEND);
    // FX return 1 out of use hides the return at position 5.
    Press(cBankSwitcher::kFXReturnInUse + 1, 0, right);
    // Position 4 still shows its return, so only the one addressed is hidden.
    EXPECT_EQ(right->GetListener(5)->GetStrip()->GetStripType(), STRIP_NONE);
    EXPECT_EQ(right->GetListener(4)->GetStrip()->GetStripType(), STRIP_FX_RETURN);
}

TEST_F(BankSwitcherModesTest, PAFLKeysSelectByThePreferences)
{
    MakeWith(cBankSwitcher::kPAFLSwitch, 1);
    // Both preferences have to reach the manager before the key is pressed: the first makes the
    // key select the strip, the second makes it select the strip as the mix source.
    mPeer->Send(mManager->GetHandle(), cBankSwitcherManager::kPAFLSelectsChannel, {1});
    mPeer->Send(mManager->GetHandle(), cBankSwitcherManager::kPAFLSelectsSource, {1});
    mPeer->ListenTo(*mManager, cBankSwitcherManager::kMixSelection);
    Drain();
    cChannelStripControl* strip = mLeft->GetListener(7)->GetStrip();
    mPeer->Clear();
    mPeer->Send(mLeft->GetHandle(), cBankSwitcher::kPAFLSwitch + 7, {1});
    Drain();
    EXPECT_EQ(mManager->GetSelectedStrip(), strip);
    EXPECT_EQ(strip->GetPAFL(), 1);
    auto selection = mPeer->WithMethod(cBankSwitcherManager::kMixSelection);
    ASSERT_FALSE(selection.empty());
    EXPECT_EQ(selection.back().GetUBYTE(0), STRIP_INPUT);
    EXPECT_EQ(selection.back().GetUBYTE(1), 7);
    // Releasing the key undoes both selections: no strip stays selected, and the mix selection is
    // sent again with the type STRIP_NONE.
    Press(cBankSwitcher::kPAFLSwitch + 7, 0);
    EXPECT_EQ(mManager->GetSelectedStrip()->GetStripType(), STRIP_NONE);
    selection = mPeer->WithMethod(cBankSwitcherManager::kMixSelection);
    ASSERT_FALSE(selection.empty());
    EXPECT_EQ(selection.back().GetUBYTE(0), STRIP_NONE) << "the default: no mains in this configuration";
}
