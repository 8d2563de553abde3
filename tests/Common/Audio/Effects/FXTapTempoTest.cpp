/*
 * Checks the tap tempo arithmetic and the object that holds the global tempo. The first tests call
 * cFXTapUtility's static functions, which convert between tempo, note length, milliseconds and
 * samples and look up parameter numbers by program. The later ones drive cFXGlobalTapTempo with
 * messages and watch three results: its own value, the two tempo words in DSP 11, and what the
 * linked listeners receive. Its state also lives in SRAM, so one test rebuilds the object on the
 * same memory.
 */
#include "Common/Audio/Effects/FXTapUtility.h"
#include "Common/Audio/Engine/SymbolAddress.h"
#include "FXFixture.h"
#include "kit/LogCapture.h"
#include "kit/MessageBytes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
class FXGlobalTapTempoTest : public cFXFixture
{
protected:
    ULONG TempoWord(int which) const
    {
        // Selector 0 reads the first symbol's word and another value the second; the tests expect
        // both to hold the tempo in samples.
        return DSPY(11, SymbolAddress(which == 0 ? SYMBOL_TAP_TEMPO_FIRST : SYMBOL_TAP_TEMPO_SECOND, 0));
    }
};
} // namespace

TEST(FXTapUtility, NoteLengthsAtATempo)
{
    // factor x (beats x (60000 / BPM)): triplets 0.6666666666 (not 2/3), dotted 1.5.
    const long double T = 0.6666666666L;
    // The row is the note number and holds {factor, beats}. Rows run from shortest to longest,
    // from 1/6 of a beat to 6 beats, which the longest-note search below relies on.
    const long double kLengths[15][2] = {{T, 0.25L},  {1, 0.25L}, {T, 0.5L}, {1.5L, 0.25L}, {1, 0.5L},
                                         {T, 1},      {1.5L, 0.5L}, {1, 1},  {T, 2},        {1.5L, 1},
                                         {1, 2},      {T, 4},     {1.5L, 2}, {1, 4},        {1.5L, 4}};
    for (UBYTE note = 0; note < 15; ++note)
    {
        // The results are compared exactly, so the grouping of these operations matters as well as
        // the formula.
        const long double expected = kLengths[note][0] * (kLengths[note][1] * (60000.0L / 120));
        // The cast prints the note as a number; a UBYTE would be streamed as a character.
        EXPECT_EQ(cFXTapUtility::BPMToMs(120, note), expected) << int(note);
    }
    EXPECT_EQ(cFXTapUtility::BPMToMs(120, 7), 500.0L);
    EXPECT_EQ(cFXTapUtility::BPMToMs(120, 6), 375.0L);
    EXPECT_NEAR(static_cast<double>(cFXTapUtility::BPMToMs(120, 5)), 333.3333333, 1e-9);
    EXPECT_EQ(cFXTapUtility::BPMToSamples(120, 7), 24000u);
    // The shortened triplet factor shows here: 333.3333333 ms x 48 falls just under 16000 and
    // truncates to 15999.
    EXPECT_EQ(cFXTapUtility::BPMToSamples(120, 5), 15999u);

    cLogCapture log;
    // Note 15 is one past the table. It logs and falls back to one plain beat, 500 ms at 120 BPM.
    EXPECT_EQ(cFXTapUtility::BPMToMs(120, 15), 500.0L);
    EXPECT_EQ(log.Count("Unhandled Note: 15"), 1);
    // A tempo of 0 is held at the slowest, 23 BPM, before the division.
    EXPECT_EQ(cFXTapUtility::BPMToMs(0, 7), cFXTapUtility::BPMToMs(23, 7));
    EXPECT_EQ(log.Count("BPM 0 out of range"), 1);
}

TEST(FXTapUtility, TempoFromADelayAndTheLongestNote)
{
    EXPECT_EQ(cFXTapUtility::MsToBPM(5), 12000);
    EXPECT_EQ(cFXTapUtility::MsToBPM(2700), 23); // 22, held at the slowest tempo
    EXPECT_EQ(cFXTapUtility::MsToBPM(500), 120);
    // No time at all converts like a quotient out of range, to 0x80000000: the slowest tempo.
    EXPECT_EQ(cFXTapUtility::MsToBPM(0), 23);
    // The quotient is taken as 16 bits before it is held: 66666 is 1130.
    EXPECT_EQ(cFXTapUtility::MsToBPM(0.9), 1130);
    EXPECT_EQ(cFXTapUtility::MsToSamples(500), 24000u);

    const struct
    {
        UWORD mBPM;
        UBYTE mNote;
    } kLongest[] = {{23, 7},  {29, 7},  {30, 8},  {33, 8},  {34, 9},  {44, 9},   {45, 10},
                    {59, 10}, {60, 11}, {66, 11}, {67, 12}, {88, 12}, {89, 13},  {133, 13},
                    {134, 14}, {12000, 14}};
    for (const auto& c : kLongest)
    {
        EXPECT_EQ(cFXTapUtility::GetLongestNote(c.mBPM), c.mNote) << c.mBPM;
        // The longest note stays within the longest delay; the next one would not.
        EXPECT_LE(cFXTapUtility::BPMToMs(c.mBPM, c.mNote), 2700.0L) << c.mBPM;
    }
}

TEST(FXTapUtility, ParametersOfTheTapDelayPrograms)
{
    cLogCapture log;
    EXPECT_TRUE(cFXTapUtility::IsTapDelayProgram(10));
    EXPECT_FALSE(cFXTapUtility::IsTapDelayProgram(7));
    EXPECT_TRUE(cFXTapUtility::IsNoteDelayProgram(34));
    EXPECT_FALSE(cFXTapUtility::IsNoteDelayProgram(20));

    // Parameter numbers are 0x1002 plus the slot, so program 35 has its left delay in slot 0 and
    // its right in slot 1.
    EXPECT_EQ(cFXTapUtility::GetTapDelayParameter(35, 0, true), 0x1002);
    EXPECT_EQ(cFXTapUtility::GetTapDelayParameter(35, 3, false), 0x1003);
    EXPECT_EQ(cFXTapUtility::GetTapDelayParameter(6, 1, true), 0x1007); // type 23 in slot 5
    EXPECT_EQ(cFXTapUtility::GetTapDelayParameter(20, 1, false), 0x1009);
    EXPECT_EQ(cFXTapUtility::GetTapDelayLinkedParameter(34, 0), 0x1006);
    EXPECT_EQ(cFXTapUtility::GetTapDelayLockedToGlobalParameter(34, 0), 0x1012);
    // A result of 0 means that the program has no such parameter.
    EXPECT_EQ(cFXTapUtility::GetTapDelayLockedToGlobalParameter(6, 0), 0);
    EXPECT_EQ(cFXTapUtility::GetTapDelayBPMModeParameter(35, 0), 0x100F);
    EXPECT_EQ(cFXTapUtility::GetTapDelayParameter(7, 0, true), 0);
    // Asking about a program without the parameter is a normal question and logs nothing, unlike
    // the bad unit numbers that follow.
    EXPECT_EQ(log.Size(), 0u);
    EXPECT_EQ(cFXTapUtility::GetTapDelayParameter(35, 8, true), 0);
    EXPECT_EQ(cFXTapUtility::GetFXProgramTypeParameter(9), 0);
    // Unit 7 is accepted, while 8 and 9 are refused with a log line and 0.
    EXPECT_EQ(cFXTapUtility::GetFXProgramTypeParameter(7), 0x1000);
    EXPECT_EQ(log.Count("FXUnit 8 is not valid"), 1);
    EXPECT_EQ(log.Count("FXUnit 9 is not valid"), 1);

    // 0x8010 is one step of 16 above the centre 0x8000, which reads as on; the centre itself reads
    // as off.
    EXPECT_TRUE(cFXTapUtility::IsTapDelayLinked(34, 0x8010));
    EXPECT_FALSE(cFXTapUtility::IsTapDelayLinked(34, 0x8000));
    EXPECT_TRUE(cFXTapUtility::IsTapDelayLockedToGlobal(35, 0x8010));
    // The same raw value counts for nothing here, because program 6 has no lock parameter.
    EXPECT_FALSE(cFXTapUtility::IsTapDelayLockedToGlobal(6, 0x8010));
    EXPECT_FALSE(cFXTapUtility::IsTapDelayBPMMode(7, 0x8010));

    EXPECT_EQ(cFXTapUtility::GetTapDelayMinimum(10, true), 0x5616);
    EXPECT_EQ(cFXTapUtility::GetTapDelayMaximum(20, false), 0x95AD);
    EXPECT_EQ(cFXTapUtility::GetTapDelayFormat(34, true), 3u);
    EXPECT_EQ(cFXTapUtility::GetTapDelayFormat(7, true), 1u);
    EXPECT_EQ(cFXTapUtility::GetLeftDelayIndex(34), 0);
    EXPECT_EQ(cFXTapUtility::GetRightDelayIndex(35), 1);
    EXPECT_EQ(cFXTapUtility::GetNoteDelayMinimum(35), 5);
    // These are the limits in milliseconds, 5 to 2700, that the global tempo is held to below.
    EXPECT_EQ(cFXTapUtility::GetNoteDelayMaximum(34), 2700);
    EXPECT_EQ(cFXTapUtility::GetNoteDelayMaximum(20), 0);
}

TEST_F(FXGlobalTapTempoTest, FreshMemoryGives500MsInBothDSPWords)
{
    // Pending writes must reach the DSP before TempoWord reads its memory.
    FlushDSP();
    EXPECT_EQ(mTapTempo->GetTempo(), 500);
    // 48 samples to the millisecond, so 500 ms is 24000.
    EXPECT_EQ(TempoWord(0), 500u * 48);
    EXPECT_EQ(TempoWord(1), 500u * 48);
    EXPECT_EQ(mSRAM->GetNextFreePosition(), 7u); // validity word, tempo, flag, validity word

    SendWord(*mTapTempo, 0x1000, 750);
    // The object holds a raw pointer to the SRAM, so it is destroyed before the memory is
    // reopened. The rebuilt one must find valid contents and keep 750 rather than return to 500.
    mTapTempo.reset();
    OpenSRAM();
    mTapTempo = std::make_unique<cFXGlobalTapTempo>(DSP(11), mSRAM.get());
    EXPECT_EQ(mTapTempo->GetTempo(), 750);
}

TEST_F(FXGlobalTapTempoTest, EachChangeIsPublishedOnceAndHeldToTheDelayLimits)
{
    cRecordingListener panel("FX Panel");
    // The panel is a second listener beside the screen, which makes it possible to tell an echo to
    // the sender from a message to others.
    AddParameterLink(mTapTempo->GetName(), 0x1000, "FX Panel", 0x1000, false, false, false);
    Listen(*mTapTempo, {0x1000});

    SendWord(*mTapTempo, 0x1000, 600);
    EXPECT_EQ(mScreen->Count(0x1000), 0); // passed on, not back to the sender
    ASSERT_EQ(panel.Count(0x1000), 1);
    EXPECT_EQ(panel.WithMethod(0x1000)[0].GetUWORD(0), 600);
    EXPECT_EQ(TempoWord(0), 600u * 48);
    SendWord(*mTapTempo, 0x1000, 600);
    // An unchanged tempo is not published again.
    EXPECT_EQ(panel.Count(0x1000), 1);

    // Held at 2700 ms: the held value reaches every listener, the sender too; the same again changes nothing.
    SendWord(*mTapTempo, 0x1000, 3000);
    EXPECT_EQ(mTapTempo->GetTempo(), 2700);
    ASSERT_EQ(mScreen->Count(0x1000), 1);
    EXPECT_EQ(mScreen->WithMethod(0x1000)[0].GetUWORD(0), 2700);
    EXPECT_EQ(panel.WithMethod(0x1000).back().GetUWORD(0), 2700);
    EXPECT_EQ(TempoWord(1), 2700u * 48);
    SendWord(*mTapTempo, 0x1000, 2700);
    EXPECT_EQ(mScreen->Count(0x1000), 1);
    // Two messages in all, 600 and the held 2700; the repeated values added none.
    EXPECT_EQ(panel.Count(0x1000), 2);

    SendWord(*mTapTempo, 0x1000, 1);
    EXPECT_EQ(mTapTempo->GetTempo(), 5);

    cLogCapture log;
    // One byte is too short for a tempo. It is logged and the value stays.
    Send(*mTapTempo, 0x1000, {0x01});
    EXPECT_EQ(mTapTempo->GetTempo(), 5);
    EXPECT_EQ(log.Count("Message too short"), 1);
}

TEST_F(FXGlobalTapTempoTest, StatusIsTakenAsItIsAndRecallsHonourTheSafes)
{
    Listen(*mTapTempo, {0x1000, 0x1001});
    Send(*mTapTempo, M_ALL_SET_CURRENT_STORE, {0x0F, 0xA0, 0x01}); // 4000 ms, not held
    EXPECT_EQ(mTapTempo->GetTempo(), 4000);
    EXPECT_TRUE(mTapTempo->GetFlag());
    EXPECT_EQ(TempoWord(0), 4000u * 48);
    // Exactly one message for the tempo and one for the flag, in that order.
    ASSERT_EQ(mScreen->Messages().size(), 2u);
    EXPECT_EQ(mScreen->Messages()[0].mMethod, 0x1000);
    EXPECT_EQ(mScreen->Messages()[1].mMethod, 0x1001);

    mScreen->Clear();
    Send(*mTapTempo, M_ALL_GET_CURRENT_STORE, {});
    ASSERT_EQ(mScreen->Count(M_REPLY_OK), 1);
    // The reply has the layout of the set message: tempo with the high byte first, 0x0FA0 = 4000,
    // then the flag.
    EXPECT_EQ(MessageBytes(mScreen->WithMethod(M_REPLY_OK)[0]), (std::vector<UBYTE>{0x0F, 0xA0, 0x01}));

    mTapTempo->SetRecallFilter(true);
    Send(*mTapTempo, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, {0x01, 0xF4, 0x00});
    EXPECT_EQ(mTapTempo->GetTempo(), 4000);
    // The filter is lifted before the scene safe is set, which shows that either one alone blocks
    // a recall.
    mTapTempo->SetRecallFilter(false);
    mTapTempo->SetSceneSafe(true);
    Send(*mTapTempo, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, {0x01, 0xF4, 0x00});
    EXPECT_EQ(mTapTempo->GetTempo(), 4000);
    Send(*mTapTempo, M_ALL_SET_CURRENT_STORE, {0x01, 0xF4, 0x00}); // a set status always applies
    EXPECT_EQ(mTapTempo->GetTempo(), 500);

    cLogCapture log;
    // Two bytes could hold a tempo but not the flag. The whole status is refused, so 0x0200 is not
    // taken as 512.
    Send(*mTapTempo, M_ALL_SET_CURRENT_STORE, {0x02, 0x00});
    EXPECT_EQ(mTapTempo->GetTempo(), 500);
    EXPECT_EQ(log.Count("Message too short"), 1);
    Send(*mTapTempo, 0x1001, {2});
    // The last accepted status cleared the flag, so this can only come from the byte 2.
    EXPECT_TRUE(mTapTempo->GetFlag());
    EXPECT_EQ(log.Size(), 2u); // the flag byte 2 counts as set and says so

    // A new listener hears the present values; other methods are not answered.
    cRecordingListener late("Late Panel");
    AddParameterLink(mTapTempo->GetName(), 0x1000, "Late Panel", 0x1000, false, false, true);
    LinkAll();
    ASSERT_EQ(late.Count(0x1000), 1);
    EXPECT_EQ(late.WithMethod(0x1000)[0].GetUWORD(0), 500);
}
