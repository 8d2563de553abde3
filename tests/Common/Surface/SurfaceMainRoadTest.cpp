#include "Common/Audio/MIDI/StageBoxMIDIManager.h"
#include "Common/Surface/BankSwitcher.h"
#include "Common/Surface/BankSwitcherManager.h"
#include "Common/Shared/FaderLaw.h"
#include "Common/Shared/BatteryBackedSRAMManager.h"
#include "Common/Shared/SurfaceCopyPasteReset.h"
#include "Common/Surface/ChannelListener.h"
#include "Common/Surface/ChannelStripControl.h"
#include "Common/Surface/OruSurface.h"
#include "Common/Surface/SurfaceChannels.h"
#include "Common/Surface/OruSurfaceIdentification.h"
#include "Common/Surface/PreAmpOptionDiscovery.h"
#include "Common/Surface/TR4400ChannelMapperDiscovery.h"
#include "Common/Audio/Engine/NameColourManager.h"
#include "Common/Surface/SoftSetting.h"
#include "Common/Surface/SurfacePermissions.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "kit/SurfaceEngineFixture.h"
#include "kit/RecordingListener.h"
#include "kit/SimulatedMotorBoard.h"
#include "kit/SimulatedSurfaceBoard.h"
#include "kit/SoftKeysStatus.h"
#include "kit/TestMixerConfiguration.h"

#include <gtest/gtest.h>

namespace
{
bool gSelectKeysDenied = false;

bool Permitted(int permission)
{
    return !(gSelectKeysDenied && permission == PERMISSION_SELECT_KEYS);
}

// The copy/paste/reset manager the application would install, counting its resets.
int gCopyPasteResets = 0;
class cCountingCopyPasteReset : public cSurfaceCopyPasteReset
{
public:
    void Reset() override { ++gCopyPasteResets; }
    void InputConfigurationChanged(const sInputConfigurationSettings&) override { ++gCopyPasteResets; }
};
std::vector<std::string> gBankSwitchers;
std::unique_ptr<cSurfaceCopyPasteReset> MakeCountingCopyPasteReset(const std::vector<std::string>& bankSwitchers,
                                                                   cMixAssignmentStrips*,
                                                                   const sInputConfigurationSettings&)
{
    gBankSwitchers = bankSwitchers;
    return std::make_unique<cCountingCopyPasteReset>();
}

// The surface on the whole engine, with a copy/paste/reset maker that counts its resets.
class SurfaceMainRoadTest : public cSurfaceEngineFixture
{
protected:
    void InstallMakers() override
    {
        gCopyPasteResets = 0;
        SetSurfaceCopyPasteResetMaker(&MakeCountingCopyPasteReset);
    }
    void RemoveMakers() override { SetSurfaceCopyPasteResetMaker(nullptr); }
};
} // namespace

TEST_F(SurfaceMainRoadTest, AFaderReachesTheMixerAndTheMixerMovesTheFader)
{
    mMotorBoard.MoveFader(0, 196);
    Service(3);
    EXPECT_EQ(InputLevel(0), 0x8000);

    // -10 dB from the engine puts the fader where the law has it.
    SetInputLevel(0, 0x7600);
    Service(3);
    EXPECT_EQ(mMotorBoard.Position(0), FaderLaw::PositionOfGain(0x7600));
    EXPECT_EQ(mMotorBoard.Position(0), 124);
    // The move is acknowledged and the fader then follows the hand again.
    mMotorBoard.MoveFader(0, 31);
    Service(3);
    EXPECT_EQ(InputLevel(0), 0x5800);
}

// A select key the user may not use is answered with its former state; a permitted one selects the strip.
TEST_F(SurfaceMainRoadTest, ANotPermittedSelectKeyIsEchoedBack)
{
    SetSurfacePermissionCheck(&Permitted);
    gSelectKeysDenied = true;
    const auto press = [this] {
        mProcessingBoard.PressSwitch(1, 0x40); // strip 1's select key
        Service(3);
        mProcessingBoard.ReleaseSwitch(1, 0x40);
        Service(3);
    };
    press();
    EXPECT_FALSE(mProcessingBoard.IsLEDLit(13, 0x02));
    EXPECT_EQ(mSurface->GetBankSwitcherManager()->GetSelectedStrip()->GetStripType(), STRIP_NONE);
    gSelectKeysDenied = false;
    press();
    EXPECT_TRUE(mProcessingBoard.IsLEDLit(13, 0x02));
    const cChannelStripControl* selected = mSurface->GetBankSwitcherManager()->GetSelectedStrip();
    EXPECT_EQ(selected->GetStripType(), STRIP_INPUT);
    EXPECT_EQ(selected->GetNumber(), 0);
    SetSurfacePermissionCheck(nullptr);
}

// The order in which the surface's objects take their regions is the layout of "Surface SRAM".
TEST_F(SurfaceMainRoadTest, TheSurfaceMemoryIsLaidOutInConstructionOrder)
{
    const auto& map = mSurface->GetMemory()->GetRegionMap();
    // The MIDI strips' names and colours: a validity word, 32 names of 9 bytes, 32 colours, a validity word.
    std::vector<ULONG> midiStrips = {2};
    midiStrips.insert(midiStrips.end(), 32, 9);
    midiStrips.push_back(32);
    midiStrips.push_back(2);
    // The 32 MIDI strips' messages, each a validity word, 8 messages of 17 bytes, 3 latch flags, a validity
    // word: made by the strip factory before the bank switcher manager takes its own.
    std::vector<ULONG> midiMessages;
    for (int n = 0; n < 32; ++n)
    {
        midiMessages.insert(midiMessages.end(), {2, 8 * 17, 1, 1, 1, 2});
    }
    const std::vector<std::pair<std::string, std::vector<ULONG>>> expected = {
        {"cMotorFaderUSBDriver", {2, 256, 2}},
        {"cTalkbackSettings", {2, 1, 2}},
        {"cLEDBrightnessUSBManager", {2, 1, 1, 1, 1, 2}},
        {"MIDI Strip Name Colour Manager", midiStrips},
        {"cOruSurfaceUserIdentification", {2, 2, 2}},
        {"cStripMIDIController", midiMessages},
        {"cSendOnRotariesManager", {2, 30, 15, 20, 10, 8, 8, 2}},
        {"cBankSwitcherManager", {2, 1, 1, 1, 1, 4, 1, 8, 16, 1, 4, 3, 2}},
        {"cBankSwitcher", {2, 4 * 12 * 8, 12, 2, 2, 0, 0, 2, 2, 4 * 8 * 8, 8, 2}},
        {"cSoftControlManager", {2, 20 * 34, 2}},
    };
    ASSERT_EQ(map.size(), expected.size());
    size_t offset = 0;
    for (size_t i = 0; i < map.size(); ++i)
    {
        EXPECT_EQ(map[i].mOwner, expected[i].first);
        EXPECT_EQ(map[i].mSizes, expected[i].second) << expected[i].first;
        EXPECT_EQ(map[i].mOffset, offset) << expected[i].first;
        offset += cBatteryBackedSRAMManager::RunLength(map[i]);
    }
}

// A user key set to mute input 5 mutes the engine's input at a press of the key on the board, and its LED
// follows the engine's mute, whoever changes it.
TEST_F(SurfaceMainRoadTest, AUserKeyMutesTheEngineAndItsLEDFollows)
{
    const cChannelBasedSoftSetting mute(SOFT_FUNCTION_MUTE, {STRIP_INPUT, 4});
    // One switch and one LED, both the mute key; the other keys become unused.
    mEngineSide->Send(Router()->FindObject("Surface Soft Controls")->GetHandle(), 10, OneKeySoftControlsStatus(mute));
    Drain();
    LinkAll(400);
    Service(3);
    const auto inputMute = [this] {
        mEngineSide->Clear();
        AddParameterLink("Input Mixer", 0x1694, "Engine Side", 0x1000 + 63, false, false, true);
        LinkAll();
        AddParameterLink("Input Mixer", 0x1694, "Engine Side", 0x1000 + 63, false, true, false);
        LinkAll();
        const auto got = mEngineSide->WithMethod(0x1000 + 63);
        return got.empty() ? -1 : got.back().GetUBYTE(0);
    };
    EXPECT_EQ(inputMute(), 0);
    EXPECT_FALSE(mProcessingBoard.IsLEDLit(20, 0x02));
    // User key 1 on the board.
    mProcessingBoard.PressSwitch(16, 0x01);
    Service(3);
    mProcessingBoard.ReleaseSwitch(16, 0x01);
    Service(3);
    EXPECT_EQ(inputMute(), 1);
    EXPECT_TRUE(mProcessingBoard.IsLEDLit(20, 0x02));
    // Unmuted in the engine: the LED goes dark.
    mEngineSide->Send(Router()->FindObject("Input Mixer")->GetHandle(), 0x1694, {0});
    Drain();
    Service(3);
    EXPECT_FALSE(mProcessingBoard.IsLEDLit(20, 0x02));
}

TEST_F(SurfaceMainRoadTest, ALayerChangeRelinksTheStrips)
{
    SetInputLevel(12, 0x8500);
    SetInputLevel(0, 0x7B00);
    Service(3);
    EXPECT_EQ(mMotorBoard.Position(0), 157);

    // Layer 2 of the left bank shows inputs 13 to 24.
    mProcessingBoard.PressSwitch(9, 0x20);
    Service(3);
    mProcessingBoard.ReleaseSwitch(9, 0x20);
    Service(3);
    EXPECT_EQ(mSurface->GetBankSwitcherManager()->GetBankSwitcher(BANK_LEFT)->GetLayer(), 1);
    EXPECT_EQ(mMotorBoard.Position(0), 231);
    mMotorBoard.MoveFader(0, 196);
    Service(3);
    EXPECT_EQ(InputLevel(12), 0x8000);
    EXPECT_EQ(InputLevel(0), 0x7B00);
    // The first display shows the strips' type and name: input 13 at the first position now, once the moved
    // fader's level text has made way for the name again.
    Service(cChannelListener::kTemporaryTicks + 1);
    const cSimulatedCharacterDisplay display = mProcessingBoard.Display(3);
    EXPECT_EQ(display.Line(0).left(5), QByteArray("Ip\0\0\0", 5));
    EXPECT_EQ(display.Line(1).left(5), QByteArray("13\0\0\0", 5));
}

TEST_F(SurfaceMainRoadTest, StageOneAnswersIdentificationAndKeepsTheMIDIStripNamesStageTwoBuildsTheSelector)
{
    cNameColourManager* names = mSurface->GetMIDIStripNames();
    ASSERT_NE(names, nullptr);
    EXPECT_STREQ(names->GetName(0), "1");
    EXPECT_STREQ(names->GetName(31), "32");
    EXPECT_EQ(names->GetColour(5), 7);
    ASSERT_NE(mSurface->GetIdentification(), nullptr);
    EXPECT_STREQ(mSurface->GetIdentification()->GetName(), "Oru Surface Identification");
    ASSERT_NE(mSurface->GetChannelSelector(), nullptr);
    ASSERT_NE(mSurface->GetChannelMapper(), nullptr);
    EXPECT_FALSE(mSurface->GetChannelMapper()->HasMirror()) << "no maker installed in this test";
    // The copy/paste/reset manager is reset by every new mixer or input configuration.
    ASSERT_NE(mSurface->GetCopyPasteReset(), nullptr);
    EXPECT_EQ(gBankSwitchers, (std::vector<std::string>{"Channel Left Bank Switcher", "Channel Middle Bank Switcher",
                                                         "Channel Right Bank Switcher"}));
    mSurface->NewMixerConfiguration(sMixerConfigurationSettings());
    // The engine's own stereo links: the strips of a pair the engine does not have would wait for its objects.
    mSurface->NewInputConfiguration(mEngine->GetAudioCore()->GetInputConfiguration());
    EXPECT_EQ(gCopyPasteResets, 2);
    LinkAll(2000);
}

TEST_F(SurfaceMainRoadTest, ThePreAmpOptionsMirrorTheEnginesTrimOnSurfaceFlags)
{
    cPreAmpOptionDiscovery* options = mSurface->GetPreAmpOptions();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->GetPreAmpOption(3), 0) << "the engine's flags (pre-amp on the surface) replace the 1s";
    cNetObject* manager = Router()->FindObject("PreAmp Option Manager");
    ASSERT_NE(manager, nullptr);
    mEngineSide->Send(manager->GetHandle(), 0x1003, {1});
    Service(3);
    EXPECT_EQ(options->GetPreAmpOption(3), 1);
    EXPECT_EQ(options->GetPreAmpOption(4), 0);
    EXPECT_EQ(options->GetPreAmpOption(48), 0) << "no input 49";
}

// A new mixer configuration followed at once by a new input configuration: the strips of the first are made
// and, before their links are made, some are deleted again by the second. Every link settles, and the strips
// of the final configuration reach the engine.
TEST_F(SurfaceMainRoadTest, AMixerChangeFollowedAtOnceByAnInputChangeSettlesItsLinks)
{
    sMixerConfigurationSettings mixer = TestMixerConfiguration(4, 0, 0, 0, 2, 0, MAIN_MIX_LR);
    // Beside the engine's own stereo links (the input strips link to every object of their inputs).
    const sInputConfigurationSettings engineInputs = mEngine->GetAudioCore()->GetInputConfiguration();
    sInputConfigurationSettings inputs = engineInputs;
    inputs.mStereoLinked[0] = true;
    inputs.mStereoLinked[3] = true;
    mSurface->NewMixerConfiguration(mixer);
    mSurface->NewInputConfiguration(inputs);
    LinkAll(400);
    EXPECT_EQ(GetSystemBuilder()->GetQueued(), 0);
    cSurfaceChannels* strips = mSurface->GetBankSwitcherManager()->GetStripFactory();
    EXPECT_EQ(strips->GetChannel(STRIP_INPUT, 1), nullptr);
    ASSERT_NE(strips->GetChannel(STRIP_MONO_GROUP, 3), nullptr);
    // The pair's strip (input 1/2) is at the first position; its fader reaches input 1.
    mMotorBoard.MoveFader(0, 196);
    Service(3);
    EXPECT_EQ(InputLevel(0), 0x8000);
    // And the other way round, in one go: unlinking the pairs makes the right strips again.
    mSurface->NewMixerConfiguration(sMixerConfigurationSettings());
    mSurface->NewInputConfiguration(engineInputs);
    LinkAll(400);
    EXPECT_EQ(GetSystemBuilder()->GetQueued(), 0);
    EXPECT_NE(strips->GetChannel(STRIP_INPUT, 1), nullptr);
    EXPECT_EQ(strips->GetChannel(STRIP_MONO_GROUP, 0), nullptr);
}

// The mix selection is linked both ways with the engine's MIDI manager: the surface's selection reaches it.
// Reconnecting every bank (after the strips' assignments were pasted or reset) shows each strip's state again:
// a level set on the strip alone reaches the engine, and the fader follows only once the banks reconnect.
TEST_F(SurfaceMainRoadTest, TheMixSelectionReachesTheMIDIManagerAndReconnectingShowsTheStripsAgain)
{
    auto* midi = dynamic_cast<cStageBoxMIDIManager*>(Router()->FindObject("MIDI Manager"));
    ASSERT_NE(midi, nullptr);
    cBankSwitcherManager* manager = mSurface->GetBankSwitcherManager();
    EXPECT_EQ(manager->GetNumberOfInformListItems(cBankSwitcherManager::kMixSelection), 1);
    EXPECT_EQ(midi->GetNumberOfInformListItems(cStageBoxMIDIManager::P_SELECTED_STRIP), 1);
    manager->SetMixSelection(STRIP_MONO_AUX, 1, 3);
    Drain();
    EXPECT_EQ(midi->GetSelectedStrip().mType, STRIP_MONO_AUX);
    EXPECT_EQ(midi->GetSelectedStrip().mNumber, 1);
    // A selection coming in on the parameter is taken and passed on to the other listeners.
    mEngineSide->Send(manager->GetHandle(), cBankSwitcherManager::kMixSelection, {STRIP_MONO_GROUP, 2, 2});
    Drain();
    EXPECT_TRUE(manager->IsMixSelection(STRIP_MONO_GROUP, 2));
    EXPECT_EQ(midi->GetSelectedStrip().mType, STRIP_MONO_GROUP);
    // A bus index past the 30 buses is refused.
    mEngineSide->Send(manager->GetHandle(), cBankSwitcherManager::kMixSelection, {STRIP_MONO_AUX, 0, 30});
    Drain();
    EXPECT_TRUE(manager->IsMixSelection(STRIP_MONO_GROUP, 2));

    cChannelStripControl* strip = manager->GetStripFactory()->GetChannel(STRIP_INPUT, 0);
    ASSERT_NE(strip, nullptr);
    strip->SetFaderLevel(0x8000);
    Service(3);
    EXPECT_EQ(InputLevel(0), 0x8000);
    EXPECT_NE(mMotorBoard.Position(0), 196);
    manager->ReconnectAllBanks();
    Service(3);
    EXPECT_EQ(mMotorBoard.Position(0), 196);
}
