#include "Common/Surface/SoftControlAssignmentHelpers.h"
#include "Common/Surface/SoftControlManager.h"
#include "Common/Surface/SoftSettingFactory.h"
#include "Common/Surface/SurfaceMemory.h"
#include "KivNet/Core/SystemBuilder.h"
#include "kit/BytesObject.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"
#include "kit/TestMixerConfiguration.h"
#include "kit/SurfaceBoardsFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace
{
std::vector<UBYTE> Bytes(const cSoftSetting& setting)
{
    cKivNetMessage message;
    setting.PackMessage(&message);
    return std::vector<UBYTE>(message.GetDataPointer(0), message.GetDataPointer(0) + message.GetLength());
}

// A status of the given version: counts (version 2) and the settings back to back.
std::vector<UBYTE> Status(UBYTE version, const std::vector<const cSoftSetting*>& switches,
                          const std::vector<const cSoftSetting*>& leds)
{
    std::vector<UBYTE> status;
    status.push_back(version);
    if (version == 2)
    {
        for (const UBYTE byte : {UBYTE(0), static_cast<UBYTE>(switches.size()), UBYTE(0), static_cast<UBYTE>(leds.size())})
        {
            status.push_back(byte);
        }
    }
    for (const auto* list : {&switches, &leds})
    {
        for (const cSoftSetting* setting : *list)
        {
            for (const UBYTE byte : Bytes(*setting))
            {
                status.push_back(byte);
            }
        }
    }
    return status;
}

class SoftControlManagerTest : public cSurfaceBoardsFixture
{
protected:
    void SetUp() override
    {
        cSurfaceBoardsFixture::SetUp();
        cSoftControlAssignmentHelpers::Instance()->RefreshMixerConfiguration(
            TestMixerConfiguration(0, 0, 0, 0, 4, 0, MAIN_MIX_LR));
        mPeer = std::make_unique<cRecordingListener>("Soft Key Peer", 0x40);
    }
    void TearDown() override
    {
        mPeer.reset();
        mManager.reset();
        cSoftControlAssignmentHelpers::Delete();
        cSurfaceBoardsFixture::TearDown();
    }
    void Make(UBYTE keys)
    {
        mManager.reset();
        mManager = std::make_unique<cSoftControlManager>("Surface Soft Controls", keys, keys, mMemory.get());
        mKeys = keys;
    }
    UWORD SwitchSetting(UWORD i) const { return static_cast<UWORD>(0x1001 + 2 * mKeys + i); }
    UWORD LEDSetting(UWORD i) const { return static_cast<UWORD>(0x1001 + 3 * mKeys + i); }
    // The peer becomes a partner of a setting parameter, as the user interface's manager is.
    void LinkPeer(UWORD parameter)
    {
        AddParameterLink("Surface Soft Controls", parameter, "Soft Key Peer", static_cast<UWORD>(0x1000 + parameter % 0x40),
                         true, false, false);
        LinkAll();
    }
    void Send(UWORD method, const std::vector<UBYTE>& data, UWORD connection = 0)
    {
        mPeer->Send(mManager->GetHandle(), method, data, connection);
        Drain();
    }
    eSoftFunction Function(UWORD index) const { return mManager->GetSetting(index)->GetFunction(); }
    // The function a key's control carries out, from its network name.
    int ControlFunction(UWORD index) const
    {
        int key = 0;
        int function = -1;
        std::sscanf(mManager->GetControl(index)->GetName(), "Soft %*s Control %d : Function ID %d", &key, &function);
        return function;
    }

    std::unique_ptr<cSoftControlManager> mManager;
    std::unique_ptr<cRecordingListener> mPeer;
    UWORD mKeys = 0;
    const cChannelBasedSoftSetting mMute{SOFT_FUNCTION_MUTE, {STRIP_INPUT, 4}};
    const cSceneRecallSoftSetting mRecall{12};
    const cPAFLClearSoftSetting mClear;
    const cCustomMIDISoftSetting mMIDI{{0xF0, 0x7E, 0xF7}, {}};
};
} // namespace

// A fresh memory gives unused keys and its validity words; settings sent by a linked partner are kept over a
// restart with their controls; a stranger's setting is refused.
TEST_F(SoftControlManagerTest, SettingsAreKeptInBatteryBackedMemory)
{
    Make(10);
    const auto& map = mMemory->GetRegionMap();
    ASSERT_FALSE(map.empty());
    EXPECT_EQ(map.back().mOwner, "cSoftControlManager");
    EXPECT_EQ(map.back().mSizes, (std::vector<ULONG>{2, 20 * 34, 2}));
    EXPECT_EQ(mManager->GetNumberOfParameters(), 41);
    for (UWORD i = 0; i < 20; ++i)
    {
        EXPECT_EQ(Function(i), SOFT_FUNCTION_UNUSED);
    }

    cLogCapture log;
    Send(SwitchSetting(2), Bytes(mMute));
    EXPECT_EQ(Function(2), SOFT_FUNCTION_UNUSED);
    EXPECT_TRUE(log.Contains("unlinked sender"));

    LinkPeer(SwitchSetting(2));
    LinkPeer(LEDSetting(7));
    Send(SwitchSetting(2), Bytes(mMute));
    Send(LEDSetting(7), Bytes(mMIDI));
    // A setting cut short is refused whole.
    Send(LEDSetting(7), {20, 1, 3, 0xF0});
    EXPECT_TRUE(log.Contains("truncated"));
    EXPECT_EQ(ControlFunction(2), SOFT_FUNCTION_MUTE);
    EXPECT_STREQ(mManager->GetControl(17)->GetName(), "Soft LED Control 7 : Function ID 20");

    mManager.reset();
    OpenMemory();
    Make(10);
    EXPECT_TRUE(*mManager->GetSetting(2) == mMute);
    EXPECT_TRUE(*mManager->GetSetting(17) == mMIDI);
    EXPECT_EQ(ControlFunction(2), SOFT_FUNCTION_MUTE);
}

// Version 1 and 2 status onto 10 and 14 keys, read back as version 2; short and foreign statuses change nothing.
TEST_F(SoftControlManagerTest, StatusOfBothVersionsOntoTenAndFourteenKeys)
{
    Make(14);
    const std::vector<const cSoftSetting*> ten(10, &mMute);
    std::vector<const cSoftSetting*> tenLEDs(10, &mRecall);
    tenLEDs[9] = &mClear;
    // Keys 10 to 13 hold something first, so that the version-1 status can be seen to clear them.
    Send(10, Status(2, std::vector<const cSoftSetting*>(14, &mClear), std::vector<const cSoftSetting*>(14, &mMIDI)));
    EXPECT_EQ(Function(13), SOFT_FUNCTION_PAFL_CLEAR);
    EXPECT_EQ(Function(27), SOFT_FUNCTION_CUSTOM_MIDI);

    Send(10, Status(1, ten, tenLEDs));
    for (UWORD i = 0; i < 14; ++i)
    {
        EXPECT_EQ(Function(i), i < 10 ? SOFT_FUNCTION_MUTE : SOFT_FUNCTION_UNUSED) << i;
        EXPECT_EQ(Function(static_cast<UWORD>(14 + i)),
                  i < 9 ? SOFT_FUNCTION_SCENE_RECALL : (i == 9 ? SOFT_FUNCTION_PAFL_CLEAR : SOFT_FUNCTION_UNUSED))
            << i;
    }

    // Read back: version 2, the counts, then 28 settings.
    mPeer->Clear();
    Send(11, {});
    ASSERT_EQ(mPeer->Count(2), 1);
    const cKivNetMessage reply = mPeer->WithMethod(2)[0];
    EXPECT_EQ(reply.GetLength(), 5 + 10 * 3 + 4 * 1 + 9 * 3 + 1 + 4 * 1);
    EXPECT_EQ(reply.GetUBYTE(0), 2);
    EXPECT_EQ(reply.GetUWORD(1), 14);
    EXPECT_EQ(reply.GetUWORD(3), 14);
    const std::vector<UBYTE> fourteen(reply.GetDataPointer(0), reply.GetDataPointer(0) + reply.GetLength());

    // The fourteen-key status onto a ten-key console: keys 10 to 13 are read and dropped.
    mManager.reset();
    OpenMemory();
    Make(10);
    Send(10, fourteen);
    for (UWORD i = 0; i < 10; ++i)
    {
        EXPECT_EQ(Function(i), SOFT_FUNCTION_MUTE);
    }
    EXPECT_EQ(Function(19), SOFT_FUNCTION_PAFL_CLEAR);

    cLogCapture log;
    Send(10, Status(3, ten, tenLEDs));
    EXPECT_TRUE(log.Contains("Version number mismatch, Version  = 3"));
    // Cut anywhere, the status changes nothing.
    const std::vector<UBYTE> other = Status(2, std::vector<const cSoftSetting*>(10, &mMIDI), {});
    for (size_t length = 1; length < other.size(); length += 3)
    {
        Send(10, std::vector<UBYTE>(other.begin(), other.begin() + static_cast<long>(length)));
        EXPECT_EQ(Function(0), SOFT_FUNCTION_MUTE) << length;
    }
    // A status from another unit's connection is not taken.
    Send(10, other, 7);
    EXPECT_EQ(Function(0), SOFT_FUNCTION_MUTE);
}

// A recall leaves scene-safe and recall-filtered keys alone, switch and LED alike; a set status changes them.
TEST_F(SoftControlManagerTest, RecallRespectsSafesAndFilters)
{
    Make(14);
    mManager->SetSceneSafe(3, true);
    mManager->SetRecallFilter(5, true);
    const std::vector<const cSoftSetting*> mutes(14, &mMute);
    const std::vector<const cSoftSetting*> recalls(14, &mRecall);
    Send(14, Status(2, mutes, recalls));
    for (UWORD i = 0; i < 14; ++i)
    {
        const bool kept = i == 3 || i == 5;
        EXPECT_EQ(Function(i), kept ? SOFT_FUNCTION_UNUSED : SOFT_FUNCTION_MUTE) << i;
        EXPECT_EQ(Function(static_cast<UWORD>(14 + i)), kept ? SOFT_FUNCTION_UNUSED : SOFT_FUNCTION_SCENE_RECALL) << i;
    }
    Send(10, Status(2, mutes, recalls));
    EXPECT_EQ(Function(3), SOFT_FUNCTION_MUTE);
    EXPECT_EQ(Function(19), SOFT_FUNCTION_SCENE_RECALL);
}

// A show restore with a configuration change: controls are unused, the status is held until the change, then
// applied respecting safes, and the safe key gets its own control back.
TEST_F(SoftControlManagerTest, ShowRestoreHoldsTheStatusAndRebuildsKeptKeys)
{
    Make(10);
    Send(10, Status(2, std::vector<const cSoftSetting*>(10, &mClear), std::vector<const cSoftSetting*>(10, &mClear)));
    mManager->SetSceneSafe(1, true);
    Send(0x1000, {1});
    EXPECT_TRUE(mManager->IsRestoreUnderWay());
    EXPECT_EQ(ControlFunction(1), SOFT_FUNCTION_UNUSED);
    EXPECT_EQ(Function(1), SOFT_FUNCTION_PAFL_CLEAR);

    const std::vector<const cSoftSetting*> mutes(10, &mMute);
    Send(14, Status(2, mutes, mutes));
    EXPECT_EQ(Function(0), SOFT_FUNCTION_PAFL_CLEAR);
    EXPECT_EQ(ControlFunction(0), SOFT_FUNCTION_UNUSED);

    mManager->MixerConfigurationChanged(TestMixerConfiguration(0, 0, 0, 0, 2, 0, MAIN_MIX_LR));
    EXPECT_FALSE(mManager->IsRestoreUnderWay());
    EXPECT_EQ(Function(0), SOFT_FUNCTION_MUTE);
    EXPECT_EQ(ControlFunction(0), SOFT_FUNCTION_MUTE);
    EXPECT_EQ(Function(1), SOFT_FUNCTION_PAFL_CLEAR);
    EXPECT_EQ(ControlFunction(1), SOFT_FUNCTION_PAFL_CLEAR);
    EXPECT_EQ(ControlFunction(11), SOFT_FUNCTION_PAFL_CLEAR);

    // A restore that no status follows ends by itself with every key's own control back.
    cLogCapture log;
    Send(0x1000, {0});
    EXPECT_EQ(ControlFunction(0), SOFT_FUNCTION_UNUSED);
    for (int t = 0; t < cSoftControlManager::kRestoreTimeoutTicks; ++t)
    {
        mManager->ActionTick();
    }
    EXPECT_FALSE(mManager->IsRestoreUnderWay());
    EXPECT_EQ(ControlFunction(0), SOFT_FUNCTION_MUTE);
    EXPECT_TRUE(log.Contains("Show restore ended without a soft key status"));
    // Only this unit starts a restore.
    Send(0x1000, {0}, 5);
    EXPECT_FALSE(mManager->IsRestoreUnderWay());
}

// LEDs: a control's LED request goes out on its LED parameter; a new listener of an LED output hears its state,
// one of a switch input nothing; out-of-range LEDs are logged.
TEST_F(SoftControlManagerTest, LEDOutputsAndNewListeners)
{
    Make(10);
    cLogCapture log;
    mManager->SetLEDState(10, true);
    EXPECT_TRUE(log.Contains("LED 10 out of range. Number of soft LEDs 10"));
    mManager->LinkSwitch("Nobody", 10);
    EXPECT_TRUE(log.Contains("Switch 10 out of range. Switch Count 10"));

    // An "on" key lights while its channel is not muted, and darkens when another surface mutes it.
    cBytesObject inputMixer("Input Mixer", 0x700);
    inputMixer.PresetBytes(0x1691, {0});
    const cChannelBasedSoftSetting on(SOFT_FUNCTION_ON, {STRIP_INPUT, 1});
    LinkPeer(LEDSetting(4));
    Send(LEDSetting(4), Bytes(on));
    LinkAll();
    EXPECT_TRUE(mManager->GetControl(14)->IsLEDOn());
    inputMixer.SetBytes(0x1691, {1});
    Drain();
    EXPECT_FALSE(mManager->GetControl(14)->IsLEDOn());
    inputMixer.SetBytes(0x1691, {0});
    Drain();
    EXPECT_TRUE(mManager->GetControl(14)->IsLEDOn());
    AddParameterLink("Surface Soft Controls", 0x1001 + 10 + 4, "Soft Key Peer", 0x1001, false, false, true);
    AddParameterLink("Surface Soft Controls", 0x1001 + 4, "Soft Key Peer", 0x1002, false, false, true);
    LinkAll();
    ASSERT_EQ(mPeer->Count(0x1001), 1);
    EXPECT_EQ(mPeer->WithMethod(0x1001)[0].GetUBYTE(0), 1);
    EXPECT_EQ(mPeer->Count(0x1002), 0);
    // The control deleted with its LED lit turns it off.
    LinkPeer(LEDSetting(4));
    mPeer->Clear();
    Send(LEDSetting(4), Bytes(mClear));
    ASSERT_GE(mPeer->Count(0x1001), 1);
    EXPECT_EQ(mPeer->WithMethod(0x1001).back().GetUBYTE(0), 0);
}

// After a mixer change the keys on mixes are made anew and input keys stay; after an input change the input keys
// are made anew.
TEST_F(SoftControlManagerTest, ConfigurationChangesRebuildTheKeysThatDependOnThem)
{
    Make(10);
    const cChannelBasedSoftSetting auxMute(SOFT_FUNCTION_MUTE, {STRIP_MONO_AUX, 1});
    const std::vector<const cSoftSetting*> switches = {&mMute, &auxMute};
    Send(10, Status(2, switches, {}));
    // A control made anew registers anew and has another handle.
    const auto handle = [this](UWORD index) { return mManager->GetControl(index)->GetHandle(); };
    const UWORD input = handle(0);
    UWORD aux = handle(1);
    const UWORD unused = handle(2);
    mManager->MixerConfigurationChanged(TestMixerConfiguration(0, 0, 0, 0, 2, 0, MAIN_MIX_LR));
    EXPECT_EQ(handle(0), input);
    EXPECT_NE(handle(1), aux);
    EXPECT_EQ(handle(2), unused);
    aux = handle(1);
    mManager->InputConfigurationChanged(sInputConfigurationSettings());
    EXPECT_NE(handle(0), input);
    EXPECT_EQ(handle(1), aux);
}
