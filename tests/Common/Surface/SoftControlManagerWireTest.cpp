// What "Surface Soft Controls" does on the wire for each kind of its parameters, on console models of several key
// counts: the show restore, the switches' states, the LEDs' states, the switches' settings and the LEDs' settings,
// each run as long as the model's switches or LEDs and starting where the one before ends. What a message to each
// does and what the other listeners hear, a short message, a method past the last, what a new listener is told,
// a model of more keys than the manager takes, the links to the user keys and the battery-backed bytes.

#include "Common/Surface/SoftControlAssignmentHelpers.h"
#include "Common/Surface/SoftControlManager.h"
#include "Common/Surface/SurfaceMemory.h"
#include "kit/BytesObject.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"
#include "kit/SurfaceBoardsFixture.h"
#include "kit/TestMixerConfiguration.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
using tHeard = std::vector<std::pair<UWORD, std::vector<UBYTE>>>;
using tBytes = std::vector<UBYTE>;

std::vector<UBYTE> Bytes(const cSoftSetting& setting)
{
    cKivNetMessage message;
    setting.PackMessage(&message);
    return std::vector<UBYTE>(message.GetDataPointer(0), message.GetDataPointer(0) + message.GetLength());
}

// A console model's user keys and the methods the wire has always had for them: the restore, then S switch states,
// L LED states, S switch settings and L LED settings.
struct sModel
{
    UWORD mSwitches;
    UWORD mLEDs;

    static constexpr UWORD Restore() { return 0x1000; }
    UWORD Switch(UWORD i) const { return static_cast<UWORD>(0x1001 + i); }
    UWORD LED(UWORD j) const { return static_cast<UWORD>(0x1001 + mSwitches + j); }
    UWORD SwitchSetting(UWORD i) const { return static_cast<UWORD>(0x1001 + mSwitches + mLEDs + i); }
    UWORD LEDSetting(UWORD j) const { return static_cast<UWORD>(0x1001 + 2 * mSwitches + mLEDs + j); }
    UWORD Parameters() const { return static_cast<UWORD>(2 * mSwitches + 2 * mLEDs + 1); }
};

const sModel kModels[] = {{3, 5}, {10, 10}, {14, 14}, {6, 2}};

// What is done: a message from the peer (a listener of every parameter, connection 0), from a stranger on this unit
// that listens to nothing, or from another unit's connection; or a control's LED request (method: the LED, bytes:
// its state). Then what the other listener of every parameter hears from the manager, the raw MIDI the "MIDI
// Manager" stand-in receives, what was logged (null: nothing), and for a look at the restore whether one is under
// way (-1: not looked at).
struct sStep
{
    enum eAction
    {
        SEND,
        STRANGER,
        OTHER_UNIT,
        LED_REQUEST,
    };
    eAction mAction;
    UWORD mMethod;
    tBytes mBytes;
    tHeard mHeard;
    std::vector<tBytes> mMIDI;
    const char* mLogged = nullptr;
    int mRestoring = -1;
};

class SoftControlManagerWireTest : public cSurfaceBoardsFixture
{
protected:
    void SetUp() override
    {
        cSurfaceBoardsFixture::SetUp();
        cSoftControlAssignmentHelpers::Instance()->RefreshMixerConfiguration(
            TestMixerConfiguration(0, 0, 0, 0, 4, 0, MAIN_MIX_LR));
        cSoftControlAssignmentHelpers::Instance()->RefreshInputConfiguration(sInputConfigurationSettings());
        mMIDIManager = std::make_unique<cRecordingListener>("MIDI Manager", 4);
        // Inputs 1 and 4 are not muted: an "on" key of input 1 lights.
        mInputMixer = std::make_unique<cBytesObject>("Input Mixer", 0x1900);
        mInputMixer->PresetBytes(0x1691, {0});
        mInputMixer->PresetBytes(0x1694, {0});
    }
    void TearDown() override
    {
        mManager.reset();
        mPeer.reset();
        mOther.reset();
        mStranger.reset();
        mInputMixer.reset();
        mMIDIManager.reset();
        cSoftControlAssignmentHelpers::Delete();
        cSurfaceBoardsFixture::TearDown();
    }

    // The manager of a model, and the peer and the other listener on every one of its parameters.
    void Make(const sModel& model)
    {
        mPeer.reset();
        mOther.reset();
        mStranger.reset();
        mManager.reset();
        mModel = model;
        mManager = std::make_unique<cSoftControlManager>("Surface Soft Controls", model.mSwitches, model.mLEDs,
                                                         mMemory.get());
        mPeer = std::make_unique<cRecordingListener>("Peer", 64);
        mOther = std::make_unique<cRecordingListener>("Other", 64);
        mStranger = std::make_unique<cRecordingListener>("Stranger", 64);
        for (UWORD method = PARAMETER_BASE; method < PARAMETER_BASE + model.Parameters(); ++method)
        {
            mPeer->ListenTo(*mManager, method);
            mOther->ListenTo(*mManager, method);
        }
        LinkAll();
        Drain();
    }

    // The parameter messages a listener heard from the manager.
    tHeard Heard(const cRecordingListener& listener) const
    {
        tHeard heard;
        for (const cKivNetMessage& message : listener.Messages())
        {
            if (message.mMethod >= PARAMETER_BASE && message.mSource == mManager->GetHandle())
            {
                const UBYTE* data = message.GetDataPointer(0);
                heard.emplace_back(message.mMethod, tBytes(data, data + message.GetLength()));
            }
        }
        return heard;
    }
    std::vector<tBytes> MIDI() const
    {
        std::vector<tBytes> midi;
        for (const cKivNetMessage& message : mMIDIManager->WithMethod(0x1002))
        {
            const UBYTE* data = message.GetDataPointer(0);
            midi.emplace_back(data, data + message.GetLength());
        }
        return midi;
    }

    void Run(const std::vector<sStep>& steps)
    {
        for (size_t i = 0; i < steps.size(); ++i)
        {
            SCOPED_TRACE(i);
            const sStep& step = steps[i];
            mOther->Clear();
            mMIDIManager->Clear();
            cLogCapture log;
            switch (step.mAction)
            {
            case sStep::SEND:
                mPeer->Send(mManager->GetHandle(), step.mMethod, step.mBytes);
                break;
            case sStep::STRANGER:
                mStranger->Send(mManager->GetHandle(), step.mMethod, step.mBytes);
                break;
            case sStep::OTHER_UNIT:
            {
                // As the peer's message would come over connection 7.
                cKivNetMessage message;
                message.mConnectionId = 7;
                message.mSource = mPeer->GetHandle();
                message.mDestination = mManager->GetHandle();
                message.mMethod = step.mMethod;
                message.SetLength(static_cast<UWORD>(step.mBytes.size()));
                for (size_t b = 0; b < step.mBytes.size(); ++b)
                {
                    message.SetUBYTE(step.mBytes[b], static_cast<SLONG>(b));
                }
                mManager->EntrypointMessage(&message);
                break;
            }
            case sStep::LED_REQUEST:
                mManager->SetLEDState(step.mMethod, step.mBytes.at(0) != 0);
                break;
            }
            Drain();
            // The links of a control made anew.
            LinkAll();
            Drain();
            EXPECT_EQ(Heard(*mOther), step.mHeard);
            EXPECT_EQ(MIDI(), step.mMIDI);
            if (step.mLogged)
            {
                EXPECT_TRUE(log.Contains(step.mLogged)) << step.mLogged;
            }
            else
            {
                EXPECT_EQ(log.Size(), 0u) << (log.Size() ? log.Lines()[0] : std::string());
            }
            if (step.mRestoring >= 0)
            {
                EXPECT_EQ(mManager->IsRestoreUnderWay(), step.mRestoring == 1);
            }
        }
    }

    eSoftFunction Function(UWORD index) const { return mManager->GetSetting(index)->GetFunction(); }

    std::unique_ptr<cRecordingListener> mMIDIManager;
    std::unique_ptr<cBytesObject> mInputMixer;
    std::unique_ptr<cSoftControlManager> mManager;
    std::unique_ptr<cRecordingListener> mPeer;
    std::unique_ptr<cRecordingListener> mOther;
    std::unique_ptr<cRecordingListener> mStranger;
    sModel mModel{0, 0};
    const cCustomMIDISoftSetting mMIDI{{0x90, 0x40, 0x7F}, {0x80, 0x40, 0x00}};
    const cChannelBasedSoftSetting mOn{SOFT_FUNCTION_ON, {STRIP_INPUT, 1}};
    const cChannelBasedSoftSetting mMute{SOFT_FUNCTION_MUTE, {STRIP_INPUT, 4}};
    const tBytes kPress{0x90, 0x40, 0x7F};
    const tBytes kRelease{0x80, 0x40, 0x00};
};

sStep Send(UWORD method, tBytes bytes, tHeard heard = {}, std::vector<tBytes> midi = {},
           const char* logged = nullptr, int restoring = -1)
{
    return {sStep::SEND, method, std::move(bytes), std::move(heard), std::move(midi), logged, restoring};
}
sStep LEDRequest(UWORD led, bool on, tHeard heard, const char* logged = nullptr)
{
    return {sStep::LED_REQUEST, led, {static_cast<UBYTE>(on ? 1 : 0)}, std::move(heard), {}, logged, -1};
}
sStep From(sStep::eAction action, UWORD method, tBytes bytes, const char* logged)
{
    return {action, method, std::move(bytes), {}, {}, logged, -1};
}
} // namespace

// Each kind of parameter on every model: a setting from a partner of its parameter is kept, made a control and
// passed on as it came, a cut or a stranger's one is refused; a switch's state presses or releases its control and
// goes no further; a message to an LED's state changes nothing and its control's requests are told; the restore
// starts only from this unit; a message shorter than its flag is logged and dropped; a method past the last is not
// the manager's.
TEST_F(SoftControlManagerWireTest, EachKindOfParameterOnEveryModel)
{
    for (const sModel& model : kModels)
    {
        SCOPED_TRACE(std::to_string(model.mSwitches) + " switches, " + std::to_string(model.mLEDs) + " LEDs");
        Make(model);
        const UWORD S = model.mSwitches;
        const UWORD L = model.mLEDs;
        EXPECT_EQ(mManager->GetNumberOfParameters(), model.Parameters());
        EXPECT_EQ(mManager->GetNumberOfSwitches(), S);
        EXPECT_EQ(mManager->GetNumberOfLEDs(), L);
        Run({
            // The settings.
            Send(model.SwitchSetting(1), Bytes(mMIDI), {{model.SwitchSetting(1), Bytes(mMIDI)}}),
            Send(model.LEDSetting(L - 1), Bytes(mOn),
                 {{model.LED(L - 1), {1}}, {model.LEDSetting(L - 1), Bytes(mOn)}}),
            Send(model.SwitchSetting(S - 1), Bytes(mMute), {{model.SwitchSetting(S - 1), Bytes(mMute)}}),
            Send(model.SwitchSetting(0), {20, 1, 3, 0xF0}, {}, {}, "Soft key setting of 4 bytes is truncated"),
            Send(model.SwitchSetting(0), {}, {}, {}, "Soft key setting of 0 bytes is truncated"),
            From(sStep::STRANGER, model.SwitchSetting(0), Bytes(mMIDI), "Soft key setting from an unlinked sender"),
            From(sStep::STRANGER, model.LEDSetting(0), {}, "Soft key setting from an unlinked sender"),
            // The switches.
            Send(model.Switch(1), {1}, {}, {kPress}),
            Send(model.Switch(1), {0}, {}, {kRelease}),
            Send(model.Switch(1), {2}, {}, {kPress}, "Bad conversion to boolean for UBYTE with value 0x2"),
            Send(model.Switch(1), {}, {}, {}, "Message too short"),
            Send(model.Switch(0), {1}),
            // The last switch's mute key mutes input 4 (below).
            Send(model.Switch(static_cast<UWORD>(S - 1)), {1}),
            // The LEDs.
            Send(model.LED(0), {1}),
            Send(model.LED(L - 1), {0}),
            Send(model.LED(0), {}, {}, {}, "Message too short"),
            LEDRequest(0, true, {{model.LED(0), {1}}}),
            LEDRequest(static_cast<UWORD>(L - 1), false, {{model.LED(L - 1), {0}}}),
            LEDRequest(L, true, {}, "out of range. Number of soft LEDs"),
            // Past the last.
            Send(static_cast<UWORD>(PARAMETER_BASE + model.Parameters()), {0}, {}, {}, "Unknown Method"),
            // The restore.
            From(sStep::OTHER_UNIT, sModel::Restore(), {1}, "Show restore from connection 0x7 ignored"),
            From(sStep::OTHER_UNIT, sModel::Restore(), {}, "Message too short"),
            From(sStep::OTHER_UNIT, 10, {2, 0, 0, 0, 0}, "Soft key status from connection 0x7 ignored"),
            Send(sModel::Restore(), {}, {}, {}, "Message too short", 0),
            Send(sModel::Restore(), {2}, {{model.LED(L - 1), {0}}}, {},
                 "Bad conversion to boolean for UBYTE with value 0x2", 1),
            // A key's control is unused while the restore waits for its status.
            Send(model.Switch(1), {1}, {}, {}, nullptr, 1),
        });
        EXPECT_EQ(Function(1), SOFT_FUNCTION_CUSTOM_MIDI);
        EXPECT_EQ(Function(static_cast<UWORD>(S - 1)), SOFT_FUNCTION_MUTE);
        EXPECT_EQ(Function(static_cast<UWORD>(S + L - 1)), SOFT_FUNCTION_ON);
        EXPECT_EQ(Function(0), SOFT_FUNCTION_UNUSED);
        EXPECT_EQ(mInputMixer->GetBytes(0x1694), tBytes{1});
        mInputMixer->PresetBytes(0x1694, {0});
    }
}

// A status set from this unit tells every key's setting to every listener, switches first, each after its
// control's LED request; a short one is refused whole and tells nothing.
TEST_F(SoftControlManagerWireTest, AStatusTellsEveryKeysSettingInKeyOrder)
{
    Make({3, 2});
    const sModel& m = mModel;
    tBytes status = {2, 0, 3, 0, 2};
    tHeard heard;
    const std::vector<const cSoftSetting*> keys = {&mMIDI, nullptr, &mMute, &mOn, nullptr};
    const cUnusedSoftSetting unused;
    for (size_t k = 0; k < keys.size(); ++k)
    {
        const tBytes bytes = Bytes(keys[k] ? *keys[k] : unused);
        status.insert(status.end(), bytes.begin(), bytes.end());
    }
    Run({Send(m.LEDSetting(1), Bytes(mOn), {{m.LED(1), {1}}, {m.LEDSetting(1), Bytes(mOn)}})});
    Run({
        Send(10, status,
             {{m.SwitchSetting(0), Bytes(mMIDI)},
              {m.SwitchSetting(1), Bytes(unused)},
              {m.SwitchSetting(2), Bytes(mMute)},
              {m.LED(0), {1}},
              {m.LEDSetting(0), Bytes(mOn)},
              {m.LED(1), {0}},
              {m.LEDSetting(1), Bytes(unused)}}),
        Send(10, tBytes(status.begin(), status.end() - 1), {}, {}, "Soft key status of"),
    });
}

// A new listener asking at once hears each LED's state and each key's setting; the switches' states have no value
// to tell and answer nothing, the restore is logged as not answered.
TEST_F(SoftControlManagerWireTest, ANewListenerHearsTheLEDsAndTheSettings)
{
    for (const sModel& model : kModels)
    {
        SCOPED_TRACE(std::to_string(model.mSwitches) + " switches, " + std::to_string(model.mLEDs) + " LEDs");
        Make(model);
        Run({Send(model.SwitchSetting(1), Bytes(mMIDI), {{model.SwitchSetting(1), Bytes(mMIDI)}}),
             Send(model.LEDSetting(0), Bytes(mOn), {{model.LED(0), {1}}, {model.LEDSetting(0), Bytes(mOn)}})});
        tHeard answers;
        for (UWORD j = 0; j < model.mLEDs; ++j)
        {
            answers.push_back({model.LED(j), {static_cast<UBYTE>(j == 0 ? 1 : 0)}});
        }
        const cUnusedSoftSetting unused;
        for (UWORD k = 0; k < model.mSwitches + model.mLEDs; ++k)
        {
            const cSoftSetting& setting = k == 1 ? static_cast<const cSoftSetting&>(mMIDI)
                                          : k == model.mSwitches ? static_cast<const cSoftSetting&>(mOn)
                                                                 : unused;
            answers.push_back({k < model.mSwitches ? model.SwitchSetting(k)
                                                   : model.LEDSetting(static_cast<UWORD>(k - model.mSwitches)),
                               Bytes(setting)});
        }
        cLogCapture log;
        cRecordingListener late("Late", 64);
        for (UWORD method = PARAMETER_BASE; method < PARAMETER_BASE + model.Parameters(); ++method)
        {
            late.ListenTo(*mManager, method, true);
        }
        Drain();
        EXPECT_EQ(Heard(late), answers);
        EXPECT_EQ(log.Count("needs overloading"), 1);
        EXPECT_EQ(log.Size(), 1u);
    }
}

// Every method is described by its run, the model's first keys of the address book's run, and none past the last;
// the model of the most keys has the address book's runs themselves.
TEST_F(SoftControlManagerWireTest, EachMethodIsDescribedByItsRun)
{
    using P = sSoftControlManagerParameters;
    for (const sModel& model : kModels)
    {
        SCOPED_TRACE(std::to_string(model.mSwitches) + " switches, " + std::to_string(model.mLEDs) + " LEDs");
        Make(model);
        struct sRun
        {
            const sParameterDescriptor* mFamily;
            UWORD mFirst;
            UWORD mCount;
        };
        const sRun runs[] = {{&P::kRestoreStarting, sModel::Restore(), 1},
                             {&P::kSwitchState, model.Switch(0), model.mSwitches},
                             {&P::kLEDState, model.LED(0), model.mLEDs},
                             {&P::kSwitchSetting, model.SwitchSetting(0), model.mSwitches},
                             {&P::kLEDSetting, model.LEDSetting(0), model.mLEDs}};
        for (const sRun& run : runs)
        {
            SCOPED_TRACE(run.mFamily->mName);
            for (UWORD i = 0; i < run.mCount; ++i)
            {
                const sParameterDescriptor* described = mManager->DescribeParameter(static_cast<UWORD>(run.mFirst + i));
                ASSERT_NE(described, nullptr) << i;
                EXPECT_STREQ(described->mName, run.mFamily->mName);
                EXPECT_EQ(described->mMethod, run.mFirst);
                EXPECT_EQ(described->mCount, run.mCount);
                EXPECT_EQ(described->mForm, run.mFamily->mForm);
                EXPECT_EQ(described->mKeeping, run.mFamily->mKeeping);
            }
        }
        EXPECT_EQ(mManager->DescribeParameter(static_cast<UWORD>(PARAMETER_BASE + model.Parameters())), nullptr);
        EXPECT_EQ(P::KeyRuns(model.mSwitches, model.mLEDs).NumberOfParameters(), model.Parameters());
    }
    // A flag each for the restore and the states; a setting's length is its function's.
    EXPECT_EQ(P::kRestoreStarting.Width(), 1);
    EXPECT_EQ(P::kSwitchState.Width(), 1);
    EXPECT_EQ(P::kLEDState.Width(), 1);
    EXPECT_EQ(P::kSwitchSetting.Width(), 0);
    EXPECT_EQ(P::kLEDSetting.Width(), 0);
    const P::sKeyRuns most = P::KeyRuns(P::kMaximumKeys, P::kMaximumKeys);
    for (const auto& pair : {std::make_pair(&most.mSwitchState, &P::kSwitchState),
                             std::make_pair(&most.mLEDState, &P::kLEDState),
                             std::make_pair(&most.mSwitchSetting, &P::kSwitchSetting),
                             std::make_pair(&most.mLEDSetting, &P::kLEDSetting)})
    {
        EXPECT_EQ(pair.first->mMethod, pair.second->mMethod) << pair.second->mName;
        EXPECT_EQ(pair.first->mCount, pair.second->mCount) << pair.second->mName;
    }
}

// A model of more keys than the manager takes: logged, and the manager has kMaximumKeys of each, their
// parameters and their records.
TEST_F(SoftControlManagerWireTest, AModelOfMoreKeysThanTheMaximum)
{
    cLogCapture log;
    mManager = std::make_unique<cSoftControlManager>("Surface Soft Controls", 16, 15, mMemory.get());
    EXPECT_TRUE(log.Contains("At most 14 switches and 14 LEDs"));
    EXPECT_EQ(mManager->GetNumberOfSwitches(), 14);
    EXPECT_EQ(mManager->GetNumberOfLEDs(), 14);
    EXPECT_EQ(mManager->GetNumberOfParameters(), 57);
    EXPECT_EQ(mMemory->GetRegionMap().back().mSizes, (std::vector<ULONG>{2, 28 * 34, 2}));
    EXPECT_NE(mManager->GetSetting(27), nullptr);
    EXPECT_EQ(mManager->GetSetting(28), nullptr);
    EXPECT_EQ(mManager->GetControl(28), nullptr);
    mModel = {14, 14};
    mPeer = std::make_unique<cRecordingListener>("Peer", 64);
    mOther = std::make_unique<cRecordingListener>("Other", 64);
    mStranger = std::make_unique<cRecordingListener>("Stranger", 64);
    mPeer->ListenTo(*mManager, mModel.LEDSetting(13));
    mOther->ListenTo(*mManager, mModel.LEDSetting(13));
    Drain();
    Run({Send(mModel.LEDSetting(13), Bytes(mMute), {{mModel.LEDSetting(13), Bytes(mMute)}}),
         Send(0x1039, Bytes(mMute), {}, {}, "Unknown Method")});
    EXPECT_EQ(Function(27), SOFT_FUNCTION_MUTE);
}

// Key numbers past the model's: a link, an LED request, a setting and a control asked for are logged or refused.
TEST_F(SoftControlManagerWireTest, KeyNumbersPastTheModelsCount)
{
    Make({3, 5});
    cLogCapture log;
    mManager->LinkSwitch("Nobody", 3);
    mManager->LinkLED("Nobody", 5);
    mManager->SetLEDState(5, true);
    EXPECT_TRUE(log.Contains("Switch 3 out of range. Switch Count 3"));
    EXPECT_EQ(log.Count("LED 5 out of range. Number of soft LEDs 5"), 2);
    EXPECT_NE(mManager->GetSetting(7), nullptr);
    EXPECT_EQ(mManager->GetSetting(8), nullptr);
    EXPECT_EQ(mManager->GetControl(8), nullptr);
    // Scene safes and recall filters are kept for every key up to the maximum, none beyond.
    mManager->SetSceneSafe(cSoftControlManager::kMaximumKeys, true);
    mManager->SetRecallFilter(cSoftControlManager::kMaximumKeys, true);
    EXPECT_EQ(log.Size(), 3u);
}

// The surface's manager links user switch i's state both ways with its own switch state i, and its LED state j both
// ways with user LED j's state, which it tells at once; keys past the model's have no link.
TEST_F(SoftControlManagerWireTest, TheSurfacesManagerLinksTheUserKeys)
{
    std::vector<std::unique_ptr<cRecordingListener>> switches;
    std::vector<std::unique_ptr<cRecordingListener>> leds;
    char name[64];
    for (int n = 1; n <= 4; ++n)
    {
        std::snprintf(name, sizeof(name), "Control Surface User %02d Switch", n);
        switches.push_back(std::make_unique<cRecordingListener>(name, 1));
        std::snprintf(name, sizeof(name), "Control Surface User %02d LED", n);
        leds.push_back(std::make_unique<cRecordingListener>(name, 1));
    }
    const sModel model{3, 2};
    auto manager = std::make_unique<cSurfaceSoftControlManager>(3, 2, mMemory.get());
    LinkAll();
    Drain();
    using tListeners = std::vector<std::pair<UWORD, UWORD>>;
    const auto listeners = [](const cNetObject& object, UWORD method) {
        tListeners found;
        for (const cNetObject::sListener& listener : object.GetListeners(method))
        {
            found.emplace_back(listener.mHandle, listener.mMethod);
        }
        return found;
    };
    for (UWORD i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        const bool linked = i < 3;
        const tListeners expected = linked ? tListeners{{manager->GetHandle(), model.Switch(i)}} : tListeners{};
        EXPECT_EQ(listeners(*switches[i], 0x1000), expected);
        if (linked)
        {
            EXPECT_EQ(listeners(*manager, model.Switch(i)), (tListeners{{switches[i]->GetHandle(), 0x1000}}));
        }
    }
    for (UWORD j = 0; j < 4; ++j)
    {
        SCOPED_TRACE(j);
        const bool linked = j < 2;
        const tListeners expected = linked ? tListeners{{manager->GetHandle(), model.LED(j)}} : tListeners{};
        EXPECT_EQ(listeners(*leds[j], 0x1000), expected);
        if (linked)
        {
            EXPECT_EQ(listeners(*manager, model.LED(j)), (tListeners{{leds[j]->GetHandle(), 0x1000}}));
            ASSERT_EQ(leds[j]->Count(0x1000), 1);
            EXPECT_EQ(leds[j]->WithMethod(0x1000)[0].GetLength(), 1);
            EXPECT_EQ(leds[j]->WithMethod(0x1000)[0].GetUBYTE(0), 0);
        }
        else
        {
            EXPECT_EQ(leds[j]->Count(0x1000), 0);
        }
    }
    EXPECT_EQ(manager->GetNumberOfParameters(), model.Parameters());
    manager.reset();
}

// The battery-backed bytes: the first validity word, one record of 34 bytes per key (switches, then LEDs), the
// second validity word, the words little-endian; a setting is written into its key's record and read back after a
// restart; broken validity words make every key unused again.
TEST_F(SoftControlManagerWireTest, TheBatteryBackedBytes)
{
    Make({3, 2});
    const cBatteryBackedSRAMManager::sRegionRun run = mMemory->GetRegionMap().back();
    EXPECT_EQ(run.mOwner, "cSoftControlManager");
    ASSERT_EQ(run.mSizes, (std::vector<ULONG>{2, 5 * 34, 2}));
    const UBYTE* image = mMemory->GetStartAddress() + run.mOffset;
    const auto bytes = [&](size_t from, size_t count) { return tBytes(image + from, image + from + count); };
    EXPECT_EQ(bytes(0, 2), (tBytes{0x0B, 0x13}));
    EXPECT_EQ(bytes(2 + 5 * 34, 2), (tBytes{0x2F, 0x12}));
    for (size_t k = 0; k < 5; ++k)
    {
        EXPECT_EQ(bytes(2 + 34 * k, 34), tBytes(34, 0)) << k;
    }
    Run({Send(mModel.SwitchSetting(1), Bytes(mMIDI), {{mModel.SwitchSetting(1), Bytes(mMIDI)}}),
         Send(mModel.LEDSetting(1), Bytes(mMute), {{mModel.LEDSetting(1), Bytes(mMute)}})});
    tBytes midiRecord(34, 0);
    // The function, then the press and release bytes each after its length; no version as in a message.
    const tBytes midiStart{20, 3, 0x90, 0x40, 0x7F, 3, 0x80, 0x40, 0x00};
    std::copy(midiStart.begin(), midiStart.end(), midiRecord.begin());
    tBytes muteRecord(34, 0);
    // The function, the strip's type and number.
    const tBytes muteStart{2, 1, 4};
    std::copy(muteStart.begin(), muteStart.end(), muteRecord.begin());
    EXPECT_EQ(bytes(2 + 34 * 1, 34), midiRecord);
    EXPECT_EQ(bytes(2 + 34 * 4, 34), muteRecord);
    EXPECT_EQ(bytes(2 + 34 * 0, 34), tBytes(34, 0));

    mPeer.reset();
    mOther.reset();
    mStranger.reset();
    mManager.reset();
    OpenMemory();
    Make({3, 2});
    EXPECT_TRUE(*mManager->GetSetting(1) == mMIDI);
    EXPECT_TRUE(*mManager->GetSetting(4) == mMute);

    // A broken second word: every key unused, its record written anew.
    mPeer.reset();
    mOther.reset();
    mStranger.reset();
    mManager.reset();
    UBYTE* second = mMemory->GetStartAddress() + run.mOffset + 2 + 5 * 34;
    second[0] = 0;
    OpenMemory();
    Make({3, 2});
    EXPECT_EQ(Function(1), SOFT_FUNCTION_UNUSED);
    const UBYTE* fresh = mMemory->GetStartAddress() + run.mOffset;
    EXPECT_EQ(tBytes(fresh + 2 + 34, fresh + 2 + 34 + 34), tBytes(34, 0));
    EXPECT_EQ(tBytes(fresh + 2 + 5 * 34, fresh + 2 + 5 * 34 + 2), (tBytes{0x2F, 0x12}));
}
