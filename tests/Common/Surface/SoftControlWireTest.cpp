#include "Common/Audio/Effects/FXTapUtility.h"
#include "Common/Surface/SoftControlAssignmentHelpers.h"
#include "Common/Surface/SoftControlFactory.h"
#include "Common/Surface/SoftTapTempoControl.h"
#include "KivNet/Core/ValueConversions.h"
#include "kit/BytesObject.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"
#include "kit/RouterFixture.h"
#include "kit/TestMixerConfiguration.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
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
    void SetLEDState(UWORD, bool) override {}
};

using tHeard = std::vector<std::pair<UWORD, std::vector<UBYTE>>>;

// What is done to a control and what follows: a message from a stranger to one of its parameters, or a press or
// release of its key (after the clock moved on); then what a listener of every parameter of the control hears,
// the LED, and whether a short message was logged.
struct sStep
{
    enum eAction
    {
        SEND,
        PRESS,
        RELEASE
    };
    eAction mAction;
    UWORD mMethod;
    std::vector<UBYTE> mBytes;
    tHeard mHeard;
    int mLED; // -1: not looked at
    bool mShort;
    uint64_t mAfter = 0;
};

struct sCase
{
    const char* mName;
    std::shared_ptr<const cSoftSetting> mSetting;
    bool mLED;
    UWORD mParameters;
    std::vector<sStep> mSteps;
};

template <class tSetting, class... tArguments>
std::shared_ptr<const cSoftSetting> Setting(tArguments&&... arguments)
{
    return std::make_shared<tSetting>(std::forward<tArguments>(arguments)...);
}

sStep Send(UWORD method, std::vector<UBYTE> bytes, int led = -1, bool tooShort = false)
{
    return {sStep::SEND, method, std::move(bytes), {}, led, tooShort};
}
sStep Press(tHeard heard, int led = -1, uint64_t after = 0)
{
    return {sStep::PRESS, 0, {}, std::move(heard), led, false, after};
}
sStep Release(tHeard heard, int led = -1)
{
    return {sStep::RELEASE, 0, {}, std::move(heard), led, false};
}

std::vector<UBYTE> Wire(GAIN gain)
{
    const UWORD word = SWORDToUWORD(gain);
    return {static_cast<UBYTE>(word >> 8), static_cast<UBYTE>(word)};
}

// The soft controls against stand-ins of every object they link to, and a listener of each of a control's
// parameters that stands for any other peer on the network.
class SoftControlWireTest : public cRouterFixture
{
protected:
    void SetUp() override
    {
        cRouterFixture::SetUp();
        cSoftControlAssignmentHelpers::Instance()->RefreshMixerConfiguration(
            TestMixerConfiguration(0, 0, 0, 0, 4, 0, MAIN_MIX_LR));
        cSoftControlAssignmentHelpers::Instance()->RefreshInputConfiguration(sInputConfigurationSettings());
        cTapTempoSoftControl::SetClock(&FakeClock);
        for (const auto& standIn : std::vector<std::pair<const char*, UWORD>>{{"Input Mixer", 0x1900},
                                                                              {"Bank Switcher Manager", 16},
                                                                              {"Patch Manager", 2},
                                                                              {"DCA Levels and Mutes", 0x40},
                                                                              {"Surface Scene Select", 4},
                                                                              {"MIDI Manager", 4},
                                                                              {"FX Global Tap Tempo", 2},
                                                                              {"Metering Repeater", 0x800},
                                                                              {"FX Manager 03", 0x400}})
        {
            mStandIns.push_back(std::make_unique<cBytesObject>(standIn.first, standIn.second));
        }
        mPeer = std::make_unique<cRecordingListener>("Peer", 16);
    }
    void TearDown() override
    {
        mControl.reset();
        mPeer.reset();
        mStandIns.clear();
        cTapTempoSoftControl::SetClock(nullptr);
        cSoftControlAssignmentHelpers::Delete();
        cRouterFixture::TearDown();
    }

    // The parameter messages the peer heard from the control.
    tHeard Heard() const
    {
        tHeard heard;
        for (const cKivNetMessage& message : mPeer->Messages())
        {
            if (message.mMethod >= PARAMETER_BASE && message.mSource == mControl->GetHandle())
            {
                const UBYTE* data = message.GetDataPointer(0);
                heard.emplace_back(message.mMethod, std::vector<UBYTE>(data, data + message.GetLength()));
            }
        }
        return heard;
    }

    void Run(const sCase& c)
    {
        SCOPED_TRACE(c.mName);
        mControl = CreateSoftControl(c.mSetting.get(), 1, c.mLED ? &mLEDs : nullptr);
        ASSERT_NE(mControl, nullptr);
        LinkAll();
        Drain();
        EXPECT_EQ(mControl->GetNumberOfParameters(), c.mParameters);
        // Each parameter is described, at its own method, and none beyond.
        for (UWORD i = 0; i <= c.mParameters; ++i)
        {
            const UWORD method = static_cast<UWORD>(PARAMETER_BASE + i);
            const sParameterDescriptor* parameter = mControl->DescribeParameter(method);
            const UWORD described = parameter ? parameter->mMethod : 0;
            EXPECT_EQ(described, i == c.mParameters ? 0 : method) << std::hex << method;
        }
        // A new listener asking for the value at once is not answered: a control only follows its targets.
        mPeer->Clear();
        for (UWORD i = 0; i < c.mParameters; ++i)
        {
            mPeer->ListenTo(*mControl, static_cast<UWORD>(PARAMETER_BASE + i), true);
        }
        Drain();
        EXPECT_TRUE(Heard().empty());
        for (size_t i = 0; i < c.mSteps.size(); ++i)
        {
            SCOPED_TRACE(i);
            const sStep& step = c.mSteps[i];
            mPeer->Clear();
            cLogCapture log;
            gNow += step.mAfter;
            if (step.mAction == sStep::SEND)
            {
                mPeer->Send(mControl->GetHandle(), step.mMethod, step.mBytes);
            }
            else
            {
                mControl->KeyChanged(step.mAction == sStep::PRESS);
            }
            Drain();
            EXPECT_EQ(Heard(), step.mHeard);
            if (step.mLED >= 0)
            {
                EXPECT_EQ(mControl->IsLEDOn(), step.mLED == 1);
            }
            EXPECT_EQ(log.Contains("Message too short"), step.mShort);
            EXPECT_FALSE(log.Contains("Unknown Method"));
        }
        mControl.reset();
        Drain();
    }

    std::vector<std::unique_ptr<cBytesObject>> mStandIns;
    std::unique_ptr<cRecordingListener> mPeer;
    std::unique_ptr<cSoftControl> mControl;
    cLEDs mLEDs;
};
} // namespace

// The level keys take the gain's word and step from it; the LED control takes nothing and sends nothing.
TEST_F(SoftControlWireTest, LevelKeys)
{
    const sCase cases[] = {
        {"level up",
         Setting<cLevelSoftSetting>(SOFT_FUNCTION_LEVEL_UP, sChannelStripKey{STRIP_INPUT, 3}, 0x6000, 0x8A00),
         false,
         1,
         {Send(0x1000, {0x70, 0x00}), Press({{0x1000, {0x71, 0x80}}}), Release({}), Send(0x1000, {0x72}, -1, true),
          Press({{0x1000, {0x73, 0x00}}}), Send(0x1000, {0x8A, 0x00, 0x55}), Press({{0x1000, {0x8A, 0x00}}})}},
        {"send level down",
         Setting<cSendLevelSoftSetting>(SOFT_FUNCTION_SEND_LEVEL_DOWN, sChannelStripKey{STRIP_INPUT, 0},
                                        sChannelStripKey{STRIP_MONO_AUX, 1}, 0x5000, 0x9000),
         false,
         1,
         {Send(0x1000, {0x59, 0x00}), Press({{0x1000, {0x00, 0x00}}})}},
        {"level LED",
         Setting<cLevelSoftSetting>(SOFT_FUNCTION_LEVEL_UP, sChannelStripKey{STRIP_INPUT, 3}, 0x6000, 0x8A00),
         true,
         1,
         {Send(0x1000, {0x70, 0x00}), Press({}, 0)}},
    };
    for (const sCase& c : cases)
    {
        Run(c);
    }
}

// The PAFL combination lights while PAFL, selection, current mix and scene all hold; a press turns it off
// (only PAFL, selection and mix are sent) and on again (the scene too).
TEST_F(SoftControlWireTest, PAFLCombo)
{
    Run({"combo",
         Setting<cPAFLComboSoftSetting>(sChannelStripKey{STRIP_INPUT, 6}, 0, 42),
         true,
         4,
         {Send(0x1000, {1}, 0), Send(0x1001, {1, 6}, 0), Send(0x1002, {1, 6, 6}, 0), Send(0x1003, {0, 42}, 1),
          Send(0x1001, {1}, 1, true), Send(0x1003, {42}, 1, true), Send(0x1000, {}, 1, true),
          Send(0x1003, {0, 41}, 0), Send(0x1003, {0, 42}, 1),
          Press({{0x1000, {0}}, {0x1001, {0, 0, 0}}, {0x1002, {9, 0, 0}}}, 0), Release({}, 0),
          Press({{0x1000, {1}}, {0x1001, {1, 6, 6}}, {0x1002, {1, 6, 6}}, {0x1003, {0, 42}}}, 1)}});
}

// Scene recall, select and go, and the custom MIDI key: what the keys send, and that what comes back to a key
// that only sends is dropped without a word.
TEST_F(SoftControlWireTest, SceneAndMIDIKeys)
{
    const sCase cases[] = {
        {"recall",
         Setting<cSceneRecallSoftSetting>(7),
         true,
         1,
         {Send(0x1000, {0, 7}, 1), Send(0x1000, {0, 8}, 0), Send(0x1000, {7}, 0, true), Press({{0x1000, {0, 7}}}, 1),
          Release({}, 1)}},
        {"go, step first",
         Setting<cSceneGoSoftSetting>(1),
         false,
         2,
         {Send(0x1000, {1, 2, 3}), Send(0x1001, {}), Press({{0x1000, {}}, {0x1001, {}}}), Release({})}},
        {"go, step after",
         Setting<cSceneGoSoftSetting>(2),
         false,
         2,
         {Press({{0x1001, {}}, {0x1000, {}}})}},
        {"select previous", Setting<cSceneSelectSoftSetting>(1), false, 2, {Press({{0x1000, {}}})}},
        {"go LED", Setting<cSceneGoSoftSetting>(1), true, 2, {Press({})}},
        {"custom MIDI",
         Setting<cCustomMIDISoftSetting>(std::vector<UBYTE>{0x90, 0x40, 0x7F}, std::vector<UBYTE>{0x80, 0x40, 0x00}),
         false,
         1,
         {Send(0x1000, {1}), Press({{0x1000, {0x90, 0x40, 0x7F}}}), Release({{0x1000, {0x80, 0x40, 0x00}}})}},
    };
    for (const sCase& c : cases)
    {
        Run(c);
    }
}

// The strip flag keys (mute, on, PAFL), the sel and mix keys and PAFL clear.
TEST_F(SoftControlWireTest, ChannelKeys)
{
    const UBYTE auxSelect =
        cSoftControlAssignmentHelpers::Instance()->GetSelectIndex(sChannelStripKey{STRIP_MONO_AUX, 2});
    const UBYTE auxBus = cSoftControlAssignmentHelpers::Instance()->GetMixBusIndex(sChannelStripKey{STRIP_MONO_AUX, 1});
    const sCase cases[] = {
        {"mute",
         Setting<cChannelBasedSoftSetting>(SOFT_FUNCTION_MUTE, sChannelStripKey{STRIP_INPUT, 2}),
         true,
         1,
         {Send(0x1000, {1}, 1), Send(0x1000, {0}, 0), Send(0x1000, {}, 0, true), Press({{0x1000, {1}}}, 1),
          Release({}, 1), Press({{0x1000, {0}}}, 0)}},
        {"on",
         Setting<cChannelBasedSoftSetting>(SOFT_FUNCTION_ON, sChannelStripKey{STRIP_INPUT, 2}),
         true,
         1,
         {Send(0x1000, {1}, 0), Send(0x1000, {0}, 1), Press({{0x1000, {1}}}, 0)}},
        {"PAFL",
         Setting<cChannelBasedSoftSetting>(SOFT_FUNCTION_PAFL, sChannelStripKey{STRIP_INPUT, 5}),
         true,
         1,
         {Send(0x1000, {1, 9}, 1), Press({{0x1000, {0}}}, 0)}},
        {"sel",
         Setting<cChannelBasedSoftSetting>(SOFT_FUNCTION_SEL, sChannelStripKey{STRIP_MONO_AUX, 2}),
         true,
         1,
         {Send(0x1000, {4, 2, auxSelect}, 1), Send(0x1000, {4}, 1, true), Send(0x1000, {4, 3}, 0),
          Press({{0x1000, {4, 2, auxSelect}}}, 0), Send(0x1000, {4, 2}, 1), Press({{0x1000, {0, 0, 0}}}, 1)}},
        {"mix",
         Setting<cChannelBasedSoftSetting>(SOFT_FUNCTION_MIX, sChannelStripKey{STRIP_MONO_AUX, 1}),
         true,
         1,
         {Press({{0x1000, {4, 1, auxBus}}}, 1), Press({{0x1000, {9, 0, 0}}}, 0)}},
        {"PAFL clear",
         Setting<cPAFLClearSoftSetting>(),
         true,
         2,
         {Send(0x1001, {1}, 1), Send(0x1001, {}, 1, true), Send(0x1000, {1}, 1), Send(0x1001, {0}, 0),
          Press({{0x1000, {1}}}, 0), Release({}, 0)}},
    };
    for (const sCase& c : cases)
    {
        Run(c);
    }
}

// The global tap key sends the interval on its own time parameter; the LED follows the tap meter, a byte or a
// word; the unit's key takes its program as a byte or a word.
TEST_F(SoftControlWireTest, TapTempoKeys)
{
    const GAIN threshold = cFXTapUtility::GetTapIndicatorThreshold();
    const sCase cases[] = {
        {"global",
         Setting<cTapTempoSoftSetting>(true, 0, true),
         false,
         10,
         {Send(0x1008, {0x01, 0x00}), Press({}, -1, 1000), Release({}), Press({{0x1008, {0x01, 0xF4}}}, -1, 500)}},
        {"global LED",
         Setting<cTapTempoSoftSetting>(true, 0, true),
         true,
         10,
         {Send(0x1009, Wire(threshold), 1), Send(0x1009, Wire(static_cast<GAIN>(threshold + 1)), 0),
          Send(0x1009, {0x10}, 1), Send(0x1009, {}, 1, true), Press({}, 1, 500), Press({}, 1, 500)}},
        {"unit",
         Setting<cTapTempoSoftSetting>(false, 2, true),
         false,
         10,
         {Send(0x1000, {}, -1, true), Send(0x1000, {3}), Send(0x1000, {0, 3}), Send(0x1002, {1, 2}),
          Send(0x1001, {1}), Send(0x1006, {1}), Send(0x1007, {1}), Send(0x1004, {0}), Send(0x1009, {0})}},
    };
    for (const sCase& c : cases)
    {
        Run(c);
    }
}
