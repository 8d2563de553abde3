// The automixer's gains from the levels of the action ticks, in NOM mode (attenuation by the number of open
// inputs, hold, chair, best mic, solo) and in gain sharing, as the Input Mixer receives them.

#include "AutoMicMixerFixture.h"

#include <gtest/gtest.h>

namespace
{
constexpr GAIN dB(double value)
{
    return static_cast<GAIN>(value * 256);
}
constexpr int kStep3dB = -768;
constexpr UWORD kHoldParameterPerTick = 4;

class AutoMicMixerTest : public cAutoMicMixerFixture
{
protected:
    void BestMicOff() { SendByte(cAutoMicMixer::P_BEST_MIC, 0); }
    void Hold(UWORD ticks) { SendWord(cAutoMicMixer::P_HOLD, static_cast<UWORD>(ticks * kHoldParameterPerTick)); }
};
} // namespace

TEST_F(AutoMicMixerTest, OpenInputsShareTheAttenuationOfTheirNumber)
{
    struct sCase
    {
        UBYTE mSelector;
        int mStep;
        int mOpen;
    };
    const sCase cases[] = {{0, -768, 1}, {0, -768, 2}, {0, -768, 4}, {0, -768, 8},
                           {1, -1152, 2}, {1, -1152, 5}, {2, -1536, 3}, {7, -768, 4}};
    SwitchOn({0, 1, 2, 3, 4, 5, 6, 7});
    BestMicOff();
    Hold(0);
    for (const sCase& row : cases)
    {
        SCOPED_TRACE(testing::Message() << "selector " << int(row.mSelector) << ", open " << row.mOpen);
        cLogCapture log;
        SendByte(cAutoMicMixer::P_NOM_ATTENUATION, row.mSelector);
        std::vector<GAIN> levels(static_cast<size_t>(row.mOpen), dB(-20));
        Speak(levels);
        for (int n = 0; n < 8; ++n)
        {
            const int expected = n < row.mOpen ? NOMAttenuation(row.mOpen, row.mStep) : -10240;
            EXPECT_EQ(SentGain(n), expected) << "input " << n;
        }
        EXPECT_EQ(log.Contains("Unhandled mAttenPerOpenMic: 7"), row.mSelector == 7);
    }
    // The figures as they are known: 2, 4 and 8 inputs at 3 dB.
    EXPECT_EQ(NOMAttenuation(2, kStep3dB), -770);
    EXPECT_EQ(NOMAttenuation(4, kStep3dB), -1541);
    EXPECT_EQ(NOMAttenuation(8, kStep3dB), -2311);
}

TEST_F(AutoMicMixerTest, ASilentInputHoldsForTheHoldTimeAndTheLastOneStaysAtFullGain)
{
    SwitchOn({0, 47});
    BestMicOff();
    const int two = NOMAttenuation(2, kStep3dB);
    Speak(std::vector<GAIN>(48, dB(-20)));
    EXPECT_EQ(SentGain(0), two);
    EXPECT_EQ(SentGain(47), two);
    // Input 48 falls silent: 75 more ticks open, closed on the 76th.
    for (int tick = 1; tick <= 75; ++tick)
    {
        Speak({dB(-20)});
        ASSERT_TRUE(mMixer->IsOpen(47)) << tick;
    }
    EXPECT_EQ(SentGain(47), two);
    Speak({dB(-20)});
    EXPECT_FALSE(mMixer->IsOpen(47));
    EXPECT_EQ(SentGain(0), 0);
    EXPECT_EQ(SentGain(47), -10240);
    // Input 1 falls silent too: when it closes, it is the last microphone and keeps 0 dB; then input 48 speaks
    // alone and the last one goes to the off attenuation.
    for (int tick = 0; tick < 76; ++tick)
    {
        Speak({});
    }
    EXPECT_FALSE(mMixer->IsOpen(0));
    EXPECT_EQ(mMixer->GetLastInput(), 0);
    EXPECT_EQ(SentGain(0), 0);
    std::vector<GAIN> last(48, kSilent);
    last[47] = dB(-20);
    Speak(last);
    EXPECT_EQ(SentGain(0), -10240);
    EXPECT_EQ(SentGain(47), 0);
    // ...and the 48th input keeps 0 dB as the last one as well.
    for (int tick = 0; tick < 76; ++tick)
    {
        Speak({});
    }
    EXPECT_EQ(mMixer->GetLastInput(), 47);
    EXPECT_EQ(SentGain(47), 0);
    // A steady state sends nothing.
    mInputMixer->Clear();
    Speak({});
    EXPECT_TRUE(mInputMixer->Messages().empty());
}

TEST_F(AutoMicMixerTest, AHotChairDucksTheOtherOpenInputsAndHoldsForOneSecond)
{
    SwitchOn({0, 1, 2});
    BestMicOff();
    SendByte(cAutoMicMixer::P_CHAIR_BASE + 0, 1);
    // Sensitivity 5: the chair opens above -40 dB of side level; the duck is -10 dB.
    EXPECT_EQ(mMixer->GetChairThreshold(), dB(-40));
    const int three = NOMAttenuation(3, kStep3dB);
    const int duck = dB(-10);
    Levels({kSilent, dB(-20), dB(-20)}, {dB(-39), dB(-20), dB(-20)});
    EXPECT_EQ(SentGain(0), three);
    EXPECT_EQ(SentGain(1), three + duck);
    EXPECT_EQ(SentGain(2), three + duck);
    // Below the threshold the chair holds for 25 ticks, then the others are no longer ducked.
    for (int tick = 0; tick < 25; ++tick)
    {
        Levels({kSilent, dB(-20), dB(-20)}, {dB(-41), dB(-20), dB(-20)});
    }
    EXPECT_EQ(SentGain(1), three + duck);
    Levels({kSilent, dB(-20), dB(-20)}, {dB(-41), dB(-20), dB(-20)});
    EXPECT_EQ(SentGain(0), -10240);
    EXPECT_EQ(SentGain(1), NOMAttenuation(2, kStep3dB));
    // A chair's loud activity alone never opens it: only its side level against the threshold does.
    SendWord(cAutoMicMixer::P_CHAIR_SENSITIVITY, static_cast<UWORD>((1 + 2048) * 16));
    EXPECT_EQ(mMixer->GetChairThreshold(), dB(-20));
    Levels({0, dB(-20), dB(-20)}, {dB(-30), dB(-20), dB(-20)});
    EXPECT_FALSE(mMixer->IsOpen(0));
}

TEST_F(AutoMicMixerTest, WithBestMicOnlyATalkerMoreThanTwoDecibelsLouderTakesOver)
{
    SwitchOn({0, 1});
    Speak({dB(-20), dB(-30)});
    EXPECT_EQ(mMixer->GetLoudestInput(), 0);
    EXPECT_EQ(SentGain(0), 0);
    EXPECT_EQ(SentGain(1), -10240);
    // 1.5 dB louder is not enough (the other inputs are heard 2 dB lower)...
    Speak({dB(-20), dB(-18.5)});
    EXPECT_EQ(mMixer->GetLoudestInput(), 0);
    EXPECT_FALSE(mMixer->IsOpen(1));
    // ...2.5 dB louder is: input 2 opens, input 1 stays open on its hold.
    Speak({dB(-20), dB(-17.5)});
    EXPECT_EQ(mMixer->GetLoudestInput(), 1);
    EXPECT_EQ(SentGain(0), NOMAttenuation(2, kStep3dB));
    EXPECT_EQ(SentGain(1), NOMAttenuation(2, kStep3dB));
    for (int tick = 0; tick < 76; ++tick)
    {
        Speak({dB(-20), dB(-17.5)});
    }
    EXPECT_FALSE(mMixer->IsOpen(0));
    EXPECT_EQ(SentGain(0), -10240);
    EXPECT_EQ(SentGain(1), 0);
}

TEST_F(AutoMicMixerTest, GainSharingGivesEachInputItsShareOfTheTotalPowerRaisedByItsPriority)
{
    SwitchOn({0, 1, 2});
    SendByte(cAutoMicMixer::P_MODE, cAutoMicMixer::kModePelmic);
    const GAIN priority[] = {0, dB(6), dB(-3)};
    for (int n = 0; n < 3; ++n)
    {
        SendWord(static_cast<UWORD>(cAutoMicMixer::P_PRIORITY_BASE + n), static_cast<UWORD>(0x8000 + priority[n]));
    }
    const GAIN side[] = {dB(-20), dB(-20), dB(-30.5)};
    // The first level message after the switch is skipped.
    Levels({}, {side[0], side[1], side[2]});
    EXPECT_EQ(SentGain(0), GAIN_OFF);
    Levels({}, {side[0], side[1], side[2]});
    double sum = 0;
    GAIN raised[3];
    for (int n = 0; n < 3; ++n)
    {
        raised[n] = static_cast<GAIN>(side[n] + priority[n]);
        const int whole = raised[n] / 256;
        sum += std::pow(std::pow(10.0, whole / 20.0), 2);
    }
    const double total = 20 * std::log10(std::sqrt(sum)) * 256;
    for (int n = 0; n < 3; ++n)
    {
        EXPECT_EQ(SentGain(n), static_cast<int>(std::trunc(raised[n] - total))) << n;
    }
    EXPECT_GT(SentGain(1), SentGain(0));
    // Two equal inputs without priority get -3 dB each; solo and chair play no part.
    SendWord(cAutoMicMixer::P_PRIORITY_BASE + 1, 0x8000);
    SendByte(cAutoMicMixer::P_ON_BASE + 2, 0);
    SendByte(cAutoMicMixer::P_SOLO_BASE + 0, 1);
    Levels({}, {dB(-20), dB(-20)});
    Levels({}, {dB(-20), dB(-20)});
    EXPECT_EQ(SentGain(0), -770);
    EXPECT_EQ(SentGain(1), -770);
}

TEST_F(AutoMicMixerTest, SoloAndChairAreForInputsInTheAutomixerOnly)
{
    SwitchOn({0, 1, 2});
    for (UWORD parameter : {UWORD(cAutoMicMixer::P_SOLO_BASE + 1), UWORD(cAutoMicMixer::P_SOLO_BASE + 5),
                            UWORD(cAutoMicMixer::P_CHAIR_BASE + 5)})
    {
        mControl->ListenTo(*mMixer, parameter);
    }
    Drain();
    SendByte(cAutoMicMixer::P_SOLO_BASE + 1, 1);
    Speak({dB(-20), dB(-50), dB(-20)});
    EXPECT_EQ(SentGain(0), GAIN_OFF);
    EXPECT_EQ(SentGain(1), 0);
    EXPECT_EQ(SentGain(2), GAIN_OFF);
    // Soloing another input clears the first one's indicator.
    mControl->Clear();
    SendByte(cAutoMicMixer::P_SOLO_BASE + 2, 1);
    ASSERT_EQ(mControl->Count(cAutoMicMixer::P_SOLO_BASE + 1), 1);
    EXPECT_EQ(mControl->WithMethod(cAutoMicMixer::P_SOLO_BASE + 1)[0].GetUBYTE(0), 0);
    EXPECT_EQ(mMixer->GetSolo(), 2);
    // Input 6 is not in the automixer: both requests are answered with 0, to the requester too.
    mControl->Clear();
    SendByte(cAutoMicMixer::P_SOLO_BASE + 5, 1);
    SendByte(cAutoMicMixer::P_CHAIR_BASE + 5, 1);
    ASSERT_EQ(mControl->Count(cAutoMicMixer::P_SOLO_BASE + 5), 1);
    EXPECT_EQ(mControl->WithMethod(cAutoMicMixer::P_SOLO_BASE + 5)[0].GetUBYTE(0), 0);
    ASSERT_EQ(mControl->Count(cAutoMicMixer::P_CHAIR_BASE + 5), 1);
    EXPECT_EQ(mControl->WithMethod(cAutoMicMixer::P_CHAIR_BASE + 5)[0].GetUBYTE(0), 0);
    EXPECT_EQ(mMixer->GetSolo(), 2);
    EXPECT_FALSE(mMixer->IsChair(5));
    // Switching the solo input off clears its solo and gives it unity automix gain.
    SendByte(cAutoMicMixer::P_ON_BASE + 2, 0);
    EXPECT_EQ(mMixer->GetSolo(), -1);
    EXPECT_EQ(SentGain(2), 0);
    EXPECT_EQ(mMixer->GetOnCount(), 2);
}

TEST_F(AutoMicMixerTest, SwitchingOnSetsTheChannelFaderOnceAndBypassHoldsEveryInputAtUnity)
{
    SwitchOn({3});
    LinkAll(50);
    const std::vector<cKivNetMessage> faders =
        mInputMixer->WithMethod(static_cast<UWORD>(cAutoMicMixer::kInputMixerFader + 3));
    ASSERT_EQ(faders.size(), 1u);
    EXPECT_EQ(faders[0].GetUWORD(0), 0x8000);
    EXPECT_EQ(SentGain(3), GAIN_OFF);

    SendByte(cAutoMicMixer::P_BYPASS, 1);
    EXPECT_EQ(SentGain(3), 0);
    // Switched on while bypassed, an input keeps the unity gain it had outside the automixer.
    SwitchOn({4});
    EXPECT_EQ(mMixer->GetGain(4), 0);
    EXPECT_NE(SentGain(4), GAIN_OFF);
    mInputMixer->Clear();
    Speak({kSilent, kSilent, kSilent, dB(-20), dB(-20)});
    EXPECT_TRUE(mInputMixer->Messages().empty());
    // Bypass off: the gains stay until the next level message.
    SendByte(cAutoMicMixer::P_BYPASS, 0);
    EXPECT_TRUE(mInputMixer->Messages().empty());
    Speak({kSilent, kSilent, kSilent, dB(-20)});
    EXPECT_EQ(mMixer->GetSentGain(3), 0);
    EXPECT_EQ(SentGain(4), -10240);
}

TEST_F(AutoMicMixerTest, AnInputOfAStereoPairCannotBeInTheAutomixer)
{
    sInputConfigurationSettings configuration;
    Build(&configuration);
    SwitchOn({2, 3});
    mControl->ListenTo(*mMixer, cAutoMicMixer::P_ON_BASE + 2);
    mControl->ListenTo(*mMixer, cAutoMicMixer::P_ON_BASE + 5);
    Drain();
    configuration.mStereoLinked[1] = true;
    configuration.mStereoLinked[2] = true;
    mMixer->UpdateForInputConfiguration();
    Drain();
    EXPECT_FALSE(mMixer->IsInputOn(2));
    EXPECT_FALSE(mMixer->IsInputOn(3));
    ASSERT_GE(mControl->Count(cAutoMicMixer::P_ON_BASE + 2), 1);
    EXPECT_EQ(mControl->WithMethod(cAutoMicMixer::P_ON_BASE + 2).back().GetUBYTE(0), 0);
    EXPECT_EQ(SentGain(2), 0);
    mControl->Clear();
    SendByte(cAutoMicMixer::P_ON_BASE + 5, 1);
    EXPECT_FALSE(mMixer->IsInputOn(5));
    ASSERT_EQ(mControl->Count(cAutoMicMixer::P_ON_BASE + 5), 1);
    EXPECT_EQ(mControl->WithMethod(cAutoMicMixer::P_ON_BASE + 5)[0].GetUBYTE(0), 0);
    EXPECT_EQ(mMixer->GetOnCount(), 0);
}

// Inputs that the battery-backed image has in the automixer but that form a stereo pair when the console starts
// are left out, and so are their solo and chair: otherwise a solo kept on an input outside the automixer would
// hold every other input down.
TEST_F(AutoMicMixerTest, AStereoPairFoundAtTheStartKeepsNoSoloOrChairOnItsInputs)
{
    SwitchOn({0, 2, 3});
    SendByte(cAutoMicMixer::P_SOLO_BASE + 2, 1);
    SendByte(cAutoMicMixer::P_CHAIR_BASE + 3, 1);
    SendByte(cAutoMicMixer::P_CHAIR_BASE + 0, 1);
    ASSERT_EQ(mMixer->GetSolo(), 2);
    ASSERT_TRUE(mMixer->IsChair(3));

    sInputConfigurationSettings configuration;
    configuration.mStereoLinked[1] = true;
    mMixer.reset();
    OpenSRAM();
    Build(&configuration);
    EXPECT_FALSE(mMixer->IsInputOn(2));
    EXPECT_FALSE(mMixer->IsInputOn(3));
    EXPECT_EQ(mMixer->GetSolo(), -1);
    EXPECT_FALSE(mMixer->IsChair(3));
    EXPECT_TRUE(mMixer->IsInputOn(0));
    EXPECT_TRUE(mMixer->IsChair(0)) << "an input still in keeps its chair";
    EXPECT_EQ(mMixer->GetOnCount(), 1);
    Speak({dB(-20), kSilent, dB(-20)});
    EXPECT_EQ(SentGain(0), 0) << "no solo kept outside the automixer holds the input left in down";
}
