// The vocal shifter's front panel against the whole console in this process: the flatten buttons set a voice's
// whole shift back to none, the octave switches choose one octave down or none, and the link shows copies of the
// left voice's controls in the right voice's places, which edit the left voice. The pitch words on the DSP are
// computed here from the shifts. Touches are mouse events on the real widgets.

#include "Common/Audio/Effects/FXParameterTypes.h"
#include "Common/Audio/Effects/FXSlotAddresses.h"
#include "Oru-Core/Components/Controls/RotaryValueWidget.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/FXUnits/UserControlSwitch.h"
#include "Oru-Core/FXUnits/VocalShifterControlUnit.h"
#include "kit/FXPageFixture.h"
#include "kit/FormBindings.h"

#include <cmath>

namespace
{
using eSide = cVocalShifterControlUnit::eSide;
constexpr ULONG kVoice[2] = {IFX_SUB_PITCH_SHIFT_LEFT, IFX_SUB_PITCH_SHIFT_RIGHT};
constexpr ULONG kPitchWord[2] = {50, 51};
// Parameters of the voices: semitones, cents, octave.
constexpr UWORD kSemitones[2] = {1, 4};
constexpr UWORD kCents[2] = {0, 3};
constexpr UWORD kOctave[2] = {2, 5};

// A voice's pitch word: its shift in cents (cents + 100 x semitones + 1200 x octaves, the steps 16 raw units
// apart), as (2^(shift / 1200) - 1) x 8192 truncated, in 24 bits.
ULONG PitchWordOf(UWORD semitones, UWORD cents, UWORD octave)
{
    const double shift = (static_cast<int>(cents) - 0x8000) + 100.0 * ((static_cast<int>(semitones) - 0x8000) / 16) +
                         1200.0 * ((static_cast<int>(octave) - 0x8000) / 16);
    return static_cast<ULONG>(static_cast<long>(std::trunc((std::pow(2.0, shift / 1200) - 1) * 8192))) & 0xFFFFFFu;
}

class FXVocalShifterPanelTest : public cFXPageFixture
{
protected:
    void SetUp() override
    {
        cFXPageFixture::SetUp();
        ASSERT_TRUE(StartOnTheFXPage({}));
        mPanel = Show<cVocalShifterControlUnit>(IFX_PROG_VOCAL_SHIFT, "VocalShift");
        ASSERT_NE(mPanel, nullptr);
    }
    UWORD Value(ULONG type, int voice) { return EngineValue(type, kVoice[voice]); }
    UWORD Semitones(int voice) { return Value(IFX_PARAM_PITCH_SEMITONES, voice); }
    UWORD Cents(int voice) { return Value(IFX_PARAM_PITCH_CENTS, voice); }
    UWORD Octave(int voice) { return Value(IFX_PARAM_PITCH_OCTAVE, voice); }
    ULONG PitchWord(int voice)
    {
        return SlotWord(mPanelUnit, cBoardSimulator::eMemory::MEMORY_Y, FX_AREA_P, kPitchWord[voice]) & 0xFFFFFFu;
    }
    // Both voices shifted from elsewhere: left +3 semitones, +25 cents, an octave down; right -2, -40, none.
    void ShiftBothVoices()
    {
        SendValue(kSemitones[0], 0x8030);
        SendValue(kCents[0], 0x8000 + 25);
        SendValue(kOctave[0], 0x7FF0);
        SendValue(kSemitones[1], 0x7FE0);
        SendValue(kCents[1], 0x8000 - 40);
        SendValue(kOctave[1], 0x8000);
        ASSERT_TRUE(RunUntilFX([&] { return Octave(0) == 0x7FF0 && Cents(1) == 0x8000 - 40; }));
        Settle(2);
    }
    bool ShowsLinkedView() const
    {
        bool linked = true;
        for (eSide side : {cVocalShifterControlUnit::SIDE_RIGHT, cVocalShifterControlUnit::SIDE_LINKED})
        {
            const bool shown = side == cVocalShifterControlUnit::SIDE_LINKED;
            linked = linked && mPanel->GetSemitones(side)->isVisible() == shown &&
                     mPanel->GetCents(side)->isVisible() == shown && mPanel->GetOctave(side)->isVisible() == shown &&
                     mPanel->GetFlatten(side)->isVisible() == shown;
        }
        return linked;
    }
    bool ShowsUnlinkedView() const
    {
        bool unlinked = true;
        for (eSide side : {cVocalShifterControlUnit::SIDE_RIGHT, cVocalShifterControlUnit::SIDE_LINKED})
        {
            const bool shown = side == cVocalShifterControlUnit::SIDE_RIGHT;
            unlinked = unlinked && mPanel->GetSemitones(side)->isVisible() == shown &&
                       mPanel->GetCents(side)->isVisible() == shown &&
                       mPanel->GetOctave(side)->isVisible() == shown && mPanel->GetFlatten(side)->isVisible() == shown;
        }
        return unlinked;
    }

    cVocalShifterControlUnit* mPanel = nullptr;
};
} // namespace

// A flatten button sets semitones, cents and octave of its voice to no shift (its pitch word 0) and leaves the
// other voice and its pitch word alone; the octave switch then shows its second position.
TEST_F(FXVocalShifterPanelTest, FlattenSetsTheWholeShiftOfOneVoiceToNone)
{
    for (int voice = 0; voice < 2; ++voice)
    {
        SCOPED_TRACE(voice);
        ShiftBothVoices();
        const int other = 1 - voice;
        const UWORD kept[3] = {Semitones(other), Cents(other), Octave(other)};
        ASSERT_TRUE(RunUntilFX([&] { return PitchWord(voice) != 0; }));
        Click(mPanel->GetFlatten(static_cast<eSide>(voice)));
        EXPECT_TRUE(RunUntilFX([&] { return Semitones(voice) == 0x8000 && Cents(voice) == 0x8000 && Octave(voice) == 0x8000; }))
            << std::hex << Semitones(voice) << " " << Cents(voice) << " " << Octave(voice);
        EXPECT_TRUE(RunUntilFX([&] { return PitchWord(voice) == 0; })) << std::hex << PitchWord(voice);
        EXPECT_EQ(Semitones(other), kept[0]);
        EXPECT_EQ(Cents(other), kept[1]);
        EXPECT_EQ(Octave(other), kept[2]);
        EXPECT_EQ(PitchWord(other), PitchWordOf(kept[0], kept[1], kept[2])) << std::hex << PitchWord(other);
        EXPECT_EQ(mPanel->GetOctave(static_cast<eSide>(voice))->GetState(), 1);
        EXPECT_FALSE(mPanel->GetFlatten(static_cast<eSide>(voice))->GetCurrentState()) << "the button springs back";
    }
    EXPECT_EQ(FormBindings::Problems(), std::vector<std::string>());
}

// The octave switch's two positions are one octave down (0x7FF0) and none (0x8000): up cannot be chosen.
TEST_F(FXVocalShifterPanelTest, OctaveSwitchesChooseAnOctaveDownOrNone)
{
    cUserControlSwitch* octave = mPanel->GetOctave(cVocalShifterControlUnit::SIDE_RIGHT);
    const UWORD expected[] = {octave->GetState() == 0 ? UWORD{0x8000} : UWORD{0x7FF0},
                              octave->GetState() == 0 ? UWORD{0x7FF0} : UWORD{0x8000}, 0};
    for (int touch = 0; touch < 3; ++touch)
    {
        SCOPED_TRACE(touch);
        const UWORD want = touch < 2 ? expected[touch] : expected[0];
        Click(octave);
        EXPECT_TRUE(RunUntilFX([&] { return Octave(1) == want; })) << std::hex << Octave(1);
        EXPECT_TRUE(RunUntilFX(
            [&] { return PitchWord(1) == PitchWordOf(Semitones(1), Cents(1), Octave(1)); }));
        EXPECT_NE(Octave(1), 0x8010);
    }
}

// The link, touched while the right semitones knob has the encoder, lets it go and shows the copies; the engine
// gives the right voice the left voice's pitch. A touch on a copy attaches the left knob (the copy shows it), the
// encoder then moves the left semitones and the copy with its text, never the right voice's. The flatten button
// on the right flattens the left voice. Off again, the right controls come back with their values.
TEST_F(FXVocalShifterPanelTest, TheLinkShowsCopiesOfTheLeftVoiceOnTheRight)
{
    ShiftBothVoices();
    const UWORD right[3] = {Semitones(1), Cents(1), Octave(1)};
    EXPECT_TRUE(ShowsUnlinkedView());
    cRotaryValueWidget* rightSemitones = mPanel->GetSemitones(cVocalShifterControlUnit::SIDE_RIGHT);
    Click(rightSemitones);
    ASSERT_TRUE(rightSemitones->IsConnected());

    Click(mPanel->GetLinkSwitch());
    ASSERT_TRUE(RunUntilFX([&] { return EngineValue(IFX_PARAM_PITCH_LINK) == 0x8010; }));
    Settle(2);
    EXPECT_TRUE(ShowsLinkedView());
    EXPECT_FALSE(rightSemitones->IsConnected()) << "a hidden knob lets the encoder go";
    EXPECT_TRUE(RunUntilFX([&] { return PitchWord(1) == PitchWord(0); }));
    EXPECT_EQ(mPanel->GetOctave(cVocalShifterControlUnit::SIDE_LINKED)->GetState(),
              mPanel->GetOctave(cVocalShifterControlUnit::SIDE_LEFT)->GetState());

    cRotaryValueWidget* copy = mPanel->GetSemitones(cVocalShifterControlUnit::SIDE_LINKED);
    cRotaryValueWidget* leftSemitones = mPanel->GetSemitones(cVocalShifterControlUnit::SIDE_LEFT);
    const float copyBefore = copy->GetPosition();
    Click(copy);
    ASSERT_TRUE(leftSemitones->IsConnected());
    EXPECT_TRUE(copy->IsShownAsConnected());
    EXPECT_FLOAT_EQ(copy->GetPosition(), copyBefore) << "a touch on a copy does not move it";
    ASSERT_TRUE(TurnTouchAndTurnUntilChanged([&] { return Semitones(0); }));
    Settle(2);
    EXPECT_EQ(Semitones(1), right[0]);
    EXPECT_FLOAT_EQ(copy->GetPosition(), leftSemitones->GetPosition());
    EXPECT_FALSE(copy->GetTextDisplay()->GetText().isEmpty());
    EXPECT_EQ(copy->GetTextDisplay()->GetText(), leftSemitones->GetTextDisplay()->GetText());

    // The linked octave copy is the left octave switch.
    Click(mPanel->GetOctave(cVocalShifterControlUnit::SIDE_LINKED));
    EXPECT_TRUE(RunUntilFX([&] { return Octave(0) == 0x8000; })) << std::hex << Octave(0);
    EXPECT_EQ(Octave(1), right[2]);

    SendValue(kCents[0], 0x8000 + 60);
    ASSERT_TRUE(RunUntilFX([&] { return Cents(0) == 0x8000 + 60; }));
    Click(mPanel->GetFlatten(cVocalShifterControlUnit::SIDE_LINKED));
    EXPECT_TRUE(RunUntilFX([&] { return Semitones(0) == 0x8000 && Cents(0) == 0x8000 && Octave(0) == 0x8000; }));
    EXPECT_EQ(Semitones(1), right[0]);
    EXPECT_EQ(Cents(1), right[1]);

    Click(mPanel->GetLinkSwitch());
    ASSERT_TRUE(RunUntilFX([&] { return EngineValue(IFX_PARAM_PITCH_LINK) == 0x8000; }));
    Settle(2);
    EXPECT_TRUE(ShowsUnlinkedView());
    EXPECT_TRUE(RunUntilFX([&] { return PitchWord(1) == PitchWordOf(right[0], right[1], right[2]); }))
        << std::hex << PitchWord(1);
    EXPECT_EQ(FormBindings::Problems(), std::vector<std::string>());
}

// A link arriving from elsewhere switches the view, and values from elsewhere move the knobs and their copies.
TEST_F(FXVocalShifterPanelTest, EngineValuesSwitchTheViewAndMoveTheCopies)
{
    SendValue(7, 0x8010);
    ASSERT_TRUE(RunUntilFX([&] { return ShowsLinkedView(); }));
    SendValue(kSemitones[0], 0x80C0);
    EXPECT_TRUE(RunUntilFX([&] {
        return mPanel->GetSemitones(cVocalShifterControlUnit::SIDE_LEFT)->GetPosition() == 1.0f &&
               mPanel->GetSemitones(cVocalShifterControlUnit::SIDE_LINKED)->GetPosition() == 1.0f;
    }));
    const float width = static_cast<float>(0x80A0 - 0x8010) / static_cast<float>(0x8140 - 0x8010);
    SendValue(6, 0x80A0);
    EXPECT_TRUE(RunUntilFX([&] { return std::fabs(mPanel->GetWidth()->GetPosition() - width) < 1e-4f; }));
    SendValue(kOctave[0], 0x7FF0);
    EXPECT_TRUE(RunUntilFX([&] { return mPanel->GetOctave(cVocalShifterControlUnit::SIDE_LINKED)->GetState() == 0; }));
    SendValue(7, 0x8000);
    EXPECT_TRUE(RunUntilFX([&] { return ShowsUnlinkedView(); }));
}
