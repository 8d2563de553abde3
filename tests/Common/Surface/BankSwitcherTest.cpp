#include "Common/Surface/BankSwitcher.h"
#include "Common/Surface/BankSwitcherManager.h"
#include "Common/Surface/ChannelListener.h"
#include "Common/Surface/ChannelStripControl.h"
#include "KivNet/Core/RegistryRouter.h"
#include "kit/LogCapture.h"
#include "StripModelFixture.h"

#include <gtest/gtest.h>

namespace
{
using BankSwitcherTest = cStripModelFixture;
} // namespace

TEST_F(BankSwitcherTest, AFirstStartGivesTheDefaultAssignments)
{
    sInputConfigurationSettings inputs;
    inputs.mStereoLinked[1] = true; // inputs 3 and 4 (2 and 3 from 0) are one stereo pair
    Make(inputs);
    cBankSwitcher* left = mManager->GetBankSwitcher(BANK_LEFT);
    EXPECT_EQ(left->GetRecordNumber(0, 1), 1);
    EXPECT_EQ(left->GetRecordNumber(0, 2), 2);
    EXPECT_EQ(left->GetRecordNumber(0, 3), 4) << "the pair takes one record";
    EXPECT_EQ(left->GetRecordType(3, 11), STRIP_NONE) << "after input 48";
    EXPECT_EQ(left->GetRecordNumber(3, 10), 47);
    cBankSwitcher* right = mManager->GetBankSwitcher(BANK_RIGHT);
    EXPECT_EQ(right->GetRecordType(0, 6), STRIP_STEREO_MAIN);
    EXPECT_EQ(right->GetRecordType(0, 7), STRIP_MONO_MAIN);
    EXPECT_EQ(right->GetRecordNumber(0, 7), 2);
    EXPECT_EQ(right->GetRecordType(3, 0), STRIP_INPUT);
    EXPECT_EQ(right->GetRecordNumber(3, 0), 46);

    // The bank without positions answers a two-byte status.
    cBankSwitcher* middle = mManager->GetBankSwitcher(BANK_MIDDLE);
    EXPECT_EQ(Reply(middle, 11, {}, 2), (std::vector<UBYTE>{1, 0}));
}

TEST_F(BankSwitcherTest, AStatusIsBoundedByItsLengthAndAShorterBankClearsTheRest)
{
    Make();
    cBankSwitcher* right = mManager->GetBankSwitcher(BANK_RIGHT);
    cLogCapture log;
    // Two positions announced, but only three of their eight records carried: refused whole.
    Reply(right, 10, {1, 2, 1, 5, 1, 6, 1, 7}, 2);
    EXPECT_EQ(log.Count("Bank switcher status too short"), 1);
    EXPECT_EQ(right->GetRecordType(0, 0), STRIP_DCA);

    // Two positions of four layers: records 0 to 7 in record order, the rest none.
    std::vector<UBYTE> status = {1, 2};
    for (int r = 0; r < 8; ++r)
    {
        status.push_back(STRIP_INPUT);
        status.push_back(static_cast<UBYTE>(20 + r));
    }
    Reply(right, 10, status, 2);
    EXPECT_EQ(right->GetRecordNumber(0, 0), 20);
    EXPECT_EQ(right->GetRecordNumber(0, 7), 27);
    EXPECT_EQ(right->GetRecordType(1, 0), STRIP_NONE);
    const std::vector<UBYTE> back = Reply(right, 11, {}, 2);
    ASSERT_EQ(back.size(), 2u + 2 * 4 * 8);
    EXPECT_EQ(back[2 + 2 * 7 + 1], 27);

    Reply(right, 10, {2, 8}, 2);
    EXPECT_EQ(log.Count("Bank switcher versions mismatch"), 1);
}

// A whole layout from the screens: every record of every layer in record order; a shorter one is refused whole, an
// unknown strip type becomes no strip, and the positions show the new strips at once.
TEST_F(BankSwitcherTest, AWholeLayoutReplacesEveryRecord)
{
    Make();
    cBankSwitcher* right = mManager->GetBankSwitcher(BANK_RIGHT);
    std::vector<UBYTE> layout;
    for (int r = 0; r < 4 * 8; ++r)
    {
        layout.push_back(STRIP_INPUT);
        layout.push_back(static_cast<UBYTE>(10 + r));
    }
    layout[2 * 9] = 200;
    {
        cLogCapture log;
        Reply(right, cBankSwitcher::kAllAssignments, std::vector<UBYTE>(layout.begin(), layout.end() - 1), 0);
        EXPECT_EQ(log.Count("Message too short"), 1);
        EXPECT_EQ(right->GetRecordType(0, 0), STRIP_DCA) << "nothing taken";
    }
    Reply(right, cBankSwitcher::kAllAssignments, layout, 0);
    EXPECT_EQ(right->GetRecordType(0, 0), STRIP_INPUT);
    EXPECT_EQ(right->GetRecordNumber(0, 0), 10);
    EXPECT_EQ(right->GetRecordNumber(3, 7), 10 + 31);
    EXPECT_EQ(right->GetRecordType(1, 1), STRIP_NONE) << "record 9's unknown type";
    EXPECT_EQ(right->GetListener(0)->GetStrip()->GetNumber(), 10);
}

TEST_F(BankSwitcherTest, AFrozenPositionKeepsItsLayerAcrossLayerChanges)
{
    Make();
    cBankSwitcher* left = mManager->GetBankSwitcher(BANK_LEFT);
    Reply(left, 0x1004, {1}, 0);
    Reply(left, cBankSwitcher::kFrozen + 3, {1}, 0);
    Reply(left, 0x1004, {2}, 0);
    EXPECT_EQ(left->GetListener(3)->GetStrip()->GetNumber(), 15) << "layer 2's input 16 stays at position 4";
    EXPECT_EQ(left->GetListener(4)->GetStrip()->GetNumber(), 28);
    mManager->GetBankSwitcher(BANK_LEFT)->UnfreezeAll();
    EXPECT_EQ(left->GetListener(3)->GetStrip()->GetNumber(), 27);
}

// A new listener of a position's parameter is told what the position shows now, in the parameter's form: a
// byte, a word, a range (lower, upper, level flag) or the name with its zero; a parameter past the bank's
// positions is refused.
TEST_F(BankSwitcherTest, ANewListenerOfAPositionIsToldItsStateInTheParametersForm)
{
    Make();
    cBankSwitcher* left = mManager->GetBankSwitcher(BANK_LEFT);
    cChannelListener* position = left->GetListener(2);
    position->SetGainRotaryRange(0x1234, 0xBEEF);
    position->SetCustomRotaryRange(1, 0x0102, 0x0304, true);
    position->SetName("Vox");
    position->SetColour(5);
    Drain();
    auto told = [&](UWORD parameter) {
        cRecordingListener newcomer("Newcomer", 0x400);
        newcomer.ListenTo(*left, parameter, true);
        Drain();
        std::vector<UBYTE> bytes;
        for (const cKivNetMessage& message : newcomer.WithMethod(parameter))
        {
            for (UWORD i = 0; i < message.GetLength(); ++i)
            {
                bytes.push_back(message.GetUBYTE(i));
            }
        }
        return bytes;
    };
    const std::vector<UBYTE> gainRange = told(cBankSwitcher::kGainRotaryRange + 2);
    ASSERT_EQ(gainRange.size(), 5u);
    EXPECT_EQ(gainRange[4], 0);
    const std::vector<UBYTE> customRange = told(cBankSwitcher::kCustomRotaryRange[1] + 2);
    ASSERT_EQ(customRange.size(), 5u);
    EXPECT_EQ(customRange[4], 1) << "the level-type flag";
    // Words as the protocol carries them: the same bytes as the bank's own word messages.
    cKivNetMessage word;
    word.SetLength(4);
    word.SetUWORD(0x1234, 0);
    word.SetUWORD(0xBEEF, 2);
    EXPECT_EQ(gainRange,
              (std::vector<UBYTE>{word.GetUBYTE(0), word.GetUBYTE(1), word.GetUBYTE(2), word.GetUBYTE(3), 0}));
    word.SetUWORD(0x0102, 0);
    word.SetUWORD(0x0304, 2);
    EXPECT_EQ(customRange,
              (std::vector<UBYTE>{word.GetUBYTE(0), word.GetUBYTE(1), word.GetUBYTE(2), word.GetUBYTE(3), 1}));
    EXPECT_EQ(told(cBankSwitcher::kDisplayName + 2), (std::vector<UBYTE>{'V', 'o', 'x', 0}));
    EXPECT_EQ(told(cBankSwitcher::kColour + 2), (std::vector<UBYTE>{5}));
    EXPECT_EQ(told(cBankSwitcher::kFrozen + 2), (std::vector<UBYTE>{0}));
    EXPECT_EQ(told(cBankSwitcher::kLayer), (std::vector<UBYTE>{0}));
    EXPECT_EQ(told(cBankSwitcher::kMotorFader + 2).size(), 2u);

    cLogCapture log;
    EXPECT_TRUE(told(static_cast<UWORD>(cBankSwitcher::kColour + left->GetPositions())).empty());
    EXPECT_EQ(log.Count("Method undefined at this level"), 1);
}
