#include "Common/Audio/Effects/FXTapUtility.h"
#include "Common/Surface/SoftControlAssignmentHelpers.h"
#include "Common/Surface/SoftControlFactory.h"
#include "Common/Surface/SoftLevelControl.h"
#include "Common/Surface/SoftPAFLComboControl.h"
#include "Common/Surface/SoftTapTempoControl.h"
#include "KivNet/Core/SystemBuilder.h"
#include "KivNet/Core/ValueConversions.h"
#include "kit/BytesObject.h"
#include "kit/RecordingListener.h"
#include "kit/TestMixerConfiguration.h"
#include "kit/RouterFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace
{
uint64_t gNow = 0;
uint64_t FakeClock()
{
    return gNow;
}

class cLEDs : public cSoftLEDCallback
{
public:
    void SetLEDState(UWORD led, bool on) override { mStates[led] = on; }
    std::map<UWORD, bool> mStates;
};

// Soft controls against stand-ins of the objects they link to.
class SoftControlsTest : public cRouterFixture
{
protected:
    void SetUp() override
    {
        cRouterFixture::SetUp();
        cSoftControlAssignmentHelpers::Instance()->RefreshMixerConfiguration(
            TestMixerConfiguration(0, 0, 0, 0, 4, 0, MAIN_MIX_LR));
        cSoftControlAssignmentHelpers::Instance()->RefreshInputConfiguration(sInputConfigurationSettings());
        cTapTempoSoftControl::SetClock(&FakeClock);
        mInputMixer = std::make_unique<cBytesObject>("Input Mixer", 0x700);
        mBankSwitcherManager = std::make_unique<cBytesObject>("Bank Switcher Manager", 16);
        mPatchManager = std::make_unique<cBytesObject>("Patch Manager", 2);
    }
    void TearDown() override
    {
        mControls.clear();
        mPatchManager.reset();
        mBankSwitcherManager.reset();
        mInputMixer.reset();
        cTapTempoSoftControl::SetClock(nullptr);
        cSoftControlAssignmentHelpers::Delete();
        cRouterFixture::TearDown();
    }
    cSoftControl* Make(const cSoftSetting& setting, bool led = false)
    {
        mControls.push_back(CreateSoftControl(&setting, static_cast<UWORD>(mControls.size()), led ? &mLEDs : nullptr));
        LinkAll();
        return mControls.back().get();
    }
    void Press(cSoftControl* control, bool pressed = true)
    {
        control->KeyChanged(pressed);
        Drain();
    }
    UWORD Word(const cBytesObject& object, UWORD method) const
    {
        const std::vector<UBYTE> bytes = object.GetBytes(method);
        return bytes.size() >= 2 ? static_cast<UWORD>(bytes[0] << 8 | bytes[1]) : 0xFFFF;
    }

    std::unique_ptr<cBytesObject> mInputMixer;
    std::unique_ptr<cBytesObject> mBankSwitcherManager;
    std::unique_ptr<cBytesObject> mPatchManager;
    std::vector<std::unique_ptr<cSoftControl>> mControls;
    cLEDs mLEDs;
};
} // namespace

// Level keys: the first press from a fader at off, with the limits; a step below -40 dB turns the fader off;
// a key below its lower limit leaves the fader. The expected values follow the step rule: +-0x180, then the
// limits, then the -40 dB floor.
TEST_F(SoftControlsTest, LevelKeysStepWithinTheirLimits)
{
    struct sCase
    {
        eSoftFunction mFunction;
        UWORD mLower, mUpper, mStart;
        std::vector<UWORD> mSent;
    };
    const auto up = [](UWORD v, UWORD lo, UWORD hi) {
        long next = v < hi ? v + 0x180 : v;
        next = next > hi ? hi : (next < lo ? lo : next);
        return static_cast<UWORD>(next < 0x5800 ? 0x5800 : next);
    };
    const std::vector<sCase> cases = {
        {SOFT_FUNCTION_LEVEL_UP, 0x6000, 0x8A00, 0, {0x6000, up(0x6000, 0x6000, 0x8A00), 0x6300}},
        {SOFT_FUNCTION_LEVEL_UP, 0x6000, 0x8A00, 0x8900, {0x8A00, 0x8A00}},
        {SOFT_FUNCTION_LEVEL_DOWN, 0x5000, 0x9000, 0x5900, {0}},
        {SOFT_FUNCTION_LEVEL_DOWN, 0x6000, 0x9000, 0x5900, {0x5900}},
        {SOFT_FUNCTION_LEVEL_DOWN, 0x0000, 0x9000, 0x0100, {0}},
        {SOFT_FUNCTION_LEVEL_DOWN, 0x6000, 0x7000, 0x8000, {0x7000, 0x7000 - 0x180}},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << int(c.mFunction) << " from 0x" << std::hex << c.mStart);
        mInputMixer->PresetBytes(0x1603, {static_cast<UBYTE>(c.mStart >> 8), static_cast<UBYTE>(c.mStart)});
        cSoftControl* key = Make(cLevelSoftSetting(c.mFunction, {STRIP_INPUT, 3}, c.mLower, c.mUpper));
        for (const UWORD sent : c.mSent)
        {
            Press(key);
            Press(key, false);
            EXPECT_EQ(Word(*mInputMixer, 0x1603), sent);
        }
        mControls.clear();
    }
}

// A held level key steps on the press, on the twelfth tick and then on every tick: 15 steps in 25 ticks.
TEST_F(SoftControlsTest, AHeldLevelKeyRepeats)
{
    mInputMixer->PresetBytes(0x1600, {0x58, 0x00});
    cSoftControl* key = Make(cLevelSoftSetting(SOFT_FUNCTION_LEVEL_UP, {STRIP_INPUT, 0}, 0x5800, 0xFFFF));
    const int before = mInputMixer->ReceivedCount(0x1600);
    Press(key);
    std::vector<int> stepsAfterTick;
    for (int tick = 1; tick <= 25; ++tick)
    {
        Tick();
        stepsAfterTick.push_back(mInputMixer->ReceivedCount(0x1600) - before);
    }
    EXPECT_EQ(stepsAfterTick[10], 1);
    EXPECT_EQ(stepsAfterTick[11], 2);
    EXPECT_EQ(stepsAfterTick[24], 15);
    EXPECT_EQ(Word(*mInputMixer, 0x1600), 0x5800 + 15 * 0x180);
    Press(key, false);
    Tick();
    Tick();
    EXPECT_EQ(mInputMixer->ReceivedCount(0x1600) - before, 15);
}

// Latching keys act on the press only; momentary keys on press and release.
TEST_F(SoftControlsTest, LatchingAndMomentaryKeys)
{
    cRecordingListener midi("MIDI Manager", 4);
    cSoftControl* mute = Make(cChannelBasedSoftSetting(SOFT_FUNCTION_MUTE, {STRIP_INPUT, 2}), true);
    cSoftControl* pafl = Make(cChannelBasedSoftSetting(SOFT_FUNCTION_PAFL, {STRIP_INPUT, 2}));
    cSoftControl* custom = Make(cCustomMIDISoftSetting({0x90, 0x40, 0x7F}, {0x80, 0x40, 0x00}));
    struct sStep
    {
        cSoftControl* mKey;
        bool mPressed;
        UBYTE mMute, mPAFL;
        std::vector<UBYTE> mLastMIDI;
    };
    const std::vector<sStep> steps = {
        {mute, true, 1, 0xFF, {}},  {mute, false, 1, 0xFF, {}},  {mute, true, 0, 0xFF, {}},
        {pafl, true, 0, 1, {}},     {pafl, false, 0, 1, {}},     {custom, true, 0, 1, {0x90, 0x40, 0x7F}},
        {custom, false, 0, 1, {0x80, 0x40, 0x00}},
    };
    for (size_t i = 0; i < steps.size(); ++i)
    {
        SCOPED_TRACE(i);
        Press(steps[i].mKey, steps[i].mPressed);
        EXPECT_EQ(mInputMixer->GetBytes(0x1692), std::vector<UBYTE>{steps[i].mMute});
        if (steps[i].mPAFL != 0xFF)
        {
            EXPECT_EQ(mInputMixer->GetBytes(0x16F2), std::vector<UBYTE>{steps[i].mPAFL});
        }
        if (!steps[i].mLastMIDI.empty())
        {
            const auto got = midi.WithMethod(0x1002);
            ASSERT_FALSE(got.empty());
            EXPECT_EQ(std::vector<UBYTE>(got.back().GetDataPointer(0), got.back().GetDataPointer(0) + 3),
                      steps[i].mLastMIDI);
        }
    }
    // The mute key's LED (function 2) was lit while muted.
    EXPECT_FALSE(mute->IsLEDOn());
}

// Scene go sends the step and the go in the order of its mode; scene select one message.
TEST_F(SoftControlsTest, SceneGoAndSelectOrder)
{
    cRecordingListener sceneSelect("Surface Scene Select", 4);
    const std::vector<std::pair<UBYTE, std::vector<UWORD>>> modes = {
        {0, {0x1000}}, {1, {0x1003, 0x1000}}, {2, {0x1000, 0x1003}}, {3, {}}};
    for (const auto& mode : modes)
    {
        cSoftControl* key = Make(cSceneGoSoftSetting(mode.first));
        sceneSelect.Clear();
        Press(key);
        std::vector<UWORD> got;
        for (const cKivNetMessage& message : sceneSelect.Messages())
        {
            if (message.mMethod >= 0x1000)
            {
                EXPECT_EQ(message.GetLength(), 0);
                got.push_back(message.mMethod);
            }
        }
        EXPECT_EQ(got, mode.second) << int(mode.first);
        mControls.clear();
    }
    cSoftControl* previous = Make(cSceneSelectSoftSetting(1));
    sceneSelect.Clear();
    Press(previous);
    EXPECT_EQ(sceneSelect.Count(0x1002), 1);
}

// The PAFL combo turns PAFL, selection, current mix and its scene on together, and off to the empty selection
// and the main mix; its LED shows whether all of them hold.
TEST_F(SoftControlsTest, PAFLComboTurnsTheWholeCombinationOnAndOff)
{
    cSoftControl* combo = Make(cPAFLComboSoftSetting({STRIP_INPUT, 6}, 0, 42), true);
    Press(combo);
    EXPECT_EQ(mInputMixer->GetBytes(0x16F6), std::vector<UBYTE>{1});
    EXPECT_EQ(mBankSwitcherManager->GetBytes(0x1005), (std::vector<UBYTE>{1, 6, 6}));
    EXPECT_EQ(mBankSwitcherManager->GetBytes(0x1006), (std::vector<UBYTE>{1, 6, 6}));
    EXPECT_EQ(Word(*mPatchManager, 0x1000), 42);
    EXPECT_TRUE(combo->IsLEDOn());
    // Another selection breaks the combination.
    mBankSwitcherManager->SetBytes(0x1005, {1, 7, 7});
    Drain();
    EXPECT_FALSE(combo->IsLEDOn());
    mBankSwitcherManager->SetBytes(0x1005, {1, 6, 6});
    Drain();
    EXPECT_TRUE(combo->IsLEDOn());
    Press(combo);
    EXPECT_EQ(mInputMixer->GetBytes(0x16F6), std::vector<UBYTE>{0});
    EXPECT_EQ(mBankSwitcherManager->GetBytes(0x1005), (std::vector<UBYTE>{0, 0, 0}));
    EXPECT_EQ(mBankSwitcherManager->GetBytes(0x1006), (std::vector<UBYTE>{9, 0, 0}));
    EXPECT_FALSE(combo->IsLEDOn());
}

// Global taps: the interval between presses, held to 5..2700 ms; up to 1.2 x 2700 counts as 2700, beyond it and
// below 5 ms the tap is dropped (and still starts the next interval). Intervals are measured in full, so taps
// 65 536 ms + 500 ms apart are dropped rather than taken as 500 ms.
TEST_F(SoftControlsTest, GlobalTapTempoTable)
{
    cRecordingListener global("FX Global Tap Tempo", 2);
    cSoftControl* tap = Make(cTapTempoSoftSetting(true, 0, true));
    const double longest = cFXTapUtility::GetMaximumDelay();
    struct sTap
    {
        uint64_t mAfter;
        int mSent; // -1: dropped
    };
    const std::vector<sTap> taps = {
        {0, -1},         {500, 500},   {3000, 2700},  {static_cast<uint64_t>(longest * 1.2), 2700},
        {3300, -1},      {4, -1},      {5, 5},        {65536 + 500, -1},
        {1000, 1000},
    };
    gNow = 1000000;
    for (const sTap& t : taps)
    {
        SCOPED_TRACE(t.mAfter);
        gNow += t.mAfter;
        global.Clear();
        Press(tap);
        Press(tap, false);
        const auto sent = global.WithMethod(0x1000);
        if (t.mSent < 0)
        {
            EXPECT_TRUE(sent.empty());
        }
        else
        {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].GetUWORD(0), t.mSent);
        }
    }
}

// A unit's tap key follows the unit's program: taps only on a tap-delay program, in the delay's value format.
TEST_F(SoftControlsTest, UnitTapFollowsTheProgram)
{
    cBytesObject unit("FX Manager 03", 0x400);
    cRecordingListener global("FX Global Tap Tempo", 2);
    unit.PresetBytes(0x1000, {0, 1});
    cSoftControl* tap = Make(cTapTempoSoftSetting(false, 2, true));
    gNow = 5000;
    Press(tap);
    gNow += 400;
    Press(tap);
    ULONG program = 0;
    for (ULONG candidate = 0; candidate < 64 && program == 0; ++candidate)
    {
        if (cFXTapUtility::IsTapDelayProgram(candidate) && cFXTapUtility::GetTapDelayParameter(candidate, 2, true) != 0)
        {
            program = candidate;
        }
    }
    ASSERT_NE(program, 0u);
    const UWORD delay = cFXTapUtility::GetTapDelayParameter(program, 2, true);
    EXPECT_EQ(unit.ReceivedCount(delay), 0);

    unit.SetBytes(0x1000, {0, static_cast<UBYTE>(program)});
    LinkAll();
    Drain();
    gNow += 1000;
    Press(tap);
    gNow += 400;
    Press(tap);
    ASSERT_EQ(unit.ReceivedCount(delay), 1);
    const ULONG format = cFXTapUtility::GetTapDelayFormat(program, true);
    UWORD expected = 400;
    if (format == 6)
    {
        expected = static_cast<UWORD>(400 * 16 + 0x8000);
    }
    else if (format == 11)
    {
        expected = static_cast<UWORD>(LogValueToUWORD(0.4));
    }
    EXPECT_EQ(Word(unit, delay), expected);
}

// Sel selects its strip or clears the selection; mix makes its mix current, or the main mix when it already is;
// strips missing from the configuration are not sent.
TEST_F(SoftControlsTest, SelAndMixKeys)
{
    cSoftControl* sel = Make(cChannelBasedSoftSetting(SOFT_FUNCTION_SEL, {STRIP_MONO_AUX, 2}), true);
    Press(sel);
    const UBYTE auxIndex = cSoftControlAssignmentHelpers::Instance()->GetSelectIndex({STRIP_MONO_AUX, 2});
    EXPECT_EQ(mBankSwitcherManager->GetBytes(0x1005), (std::vector<UBYTE>{4, 2, auxIndex}));
    mBankSwitcherManager->SetBytes(0x1005, {4, 2, auxIndex});
    Drain();
    EXPECT_TRUE(sel->IsLEDOn());
    Press(sel);
    EXPECT_EQ(mBankSwitcherManager->GetBytes(0x1005), (std::vector<UBYTE>{0, 0, 0}));

    cSoftControl* mix = Make(cChannelBasedSoftSetting(SOFT_FUNCTION_MIX, {STRIP_MONO_AUX, 1}), true);
    Press(mix);
    const UBYTE bus = cSoftControlAssignmentHelpers::Instance()->GetMixBusIndex({STRIP_MONO_AUX, 1});
    EXPECT_EQ(mBankSwitcherManager->GetBytes(0x1006), (std::vector<UBYTE>{4, 1, bus}));
    EXPECT_TRUE(mix->IsLEDOn());
    Press(mix);
    EXPECT_EQ(mBankSwitcherManager->GetBytes(0x1006), (std::vector<UBYTE>{9, 0, 0}));
    EXPECT_FALSE(mix->IsLEDOn());

    // Aux 6 does not exist with four auxes.
    cSoftControl* missing = Make(cChannelBasedSoftSetting(SOFT_FUNCTION_MIX, {STRIP_MONO_AUX, 6}));
    const int before = mBankSwitcherManager->ReceivedCount(0x1006);
    Press(missing);
    EXPECT_EQ(mBankSwitcherManager->ReceivedCount(0x1006), before);
}

// Scene recall lights while its scene is current; PAFL clear sends the clear and lights while any PAFL is on;
// talkback assign toggles the mix's assignment on the channel mapper.
TEST_F(SoftControlsTest, SceneRecallPAFLClearAndTalkback)
{
    cBytesObject dcas("DCA Levels and Mutes", 0x40);
    cBytesObject channelMapper("Channel Mapper", 0x60);
    cSoftControl* recall = Make(cSceneRecallSoftSetting(7), true);
    cSoftControl* clear = Make(cPAFLClearSoftSetting(), true);
    const sChannelStripKey aux{STRIP_MONO_AUX, 3};
    cSoftControl* talkback = Make(cChannelBasedSoftSetting(SOFT_FUNCTION_TALKBACK_ASSIGN, aux), true);

    Press(recall);
    EXPECT_EQ(Word(*mPatchManager, 0x1000), 7);
    EXPECT_TRUE(recall->IsLEDOn());
    mPatchManager->SetBytes(0x1000, {0, 8});
    Drain();
    EXPECT_FALSE(recall->IsLEDOn());

    dcas.SetBytes(0x1033, {1});
    Drain();
    EXPECT_TRUE(clear->IsLEDOn());
    Press(clear);
    EXPECT_EQ(dcas.GetBytes(0x1034), std::vector<UBYTE>{1});

    const UWORD assign = static_cast<UWORD>(
        0x1036 + cSoftControlAssignmentHelpers::Instance()->GetMixerConfiguration().GetNumberOfMixChannel(aux));
    Press(talkback);
    EXPECT_EQ(channelMapper.GetBytes(assign), std::vector<UBYTE>{1});
    EXPECT_TRUE(talkback->IsLEDOn());
    Press(talkback);
    EXPECT_EQ(channelMapper.GetBytes(assign), std::vector<UBYTE>{0});
    mControls.clear();
}

// A control replaced before its links were made takes them with it: the builder does not wait for it, and the
// links of the control after it are made.
TEST_F(SoftControlsTest, AControlReplacedBeforeItsLinksAreMadeLeavesNoneWaiting)
{
    const cChannelBasedSoftSetting mute(SOFT_FUNCTION_MUTE, {STRIP_INPUT, 4});
    std::unique_ptr<cSoftControl> replaced = CreateSoftControl(&mute, 9, nullptr);
    ASSERT_NE(replaced, nullptr);
    replaced.reset();
    Make(mute);
    EXPECT_EQ(GetSystemBuilder()->GetQueued(), 0);
    EXPECT_EQ(mInputMixer->GetNumberOfInformListItems(0x1694), 1);
}
