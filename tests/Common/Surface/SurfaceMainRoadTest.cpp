#include "Common/Audio/IO/OruSurfaceHardwareDiscovery.h"
#include "Common/Surface/BankSwitcher.h"
#include "Common/Surface/BankSwitcherManager.h"
#include "Common/Surface/FaderLaw.h"
#include "Common/Shared/BatteryBackedSRAMManager.h"
#include "Common/Shared/SurfaceCopyPasteReset.h"
#include "Common/Surface/ChannelStripControl.h"
#include "Common/Surface/OruSurface.h"
#include "Common/Surface/OruSurfaceIdentification.h"
#include "Common/Surface/PreAmpOptionDiscovery.h"
#include "Common/Surface/TR4400ChannelMapperDiscovery.h"
#include "Common/Audio/Engine/NameColourManager.h"
#include "Common/Surface/SoftSetting.h"
#include "Common/Surface/SurfacePermissions.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "kit/EngineRootFixture.h"
#include "kit/RecordingListener.h"
#include "kit/SimulatedMotorBoard.h"
#include "kit/SimulatedSurfaceBoard.h"
#include "kit/SoftKeysStatus.h"

#include <gtest/gtest.h>

namespace
{
bool gSelectKeysDenied = false;

bool Permitted(int permission)
{
    return !(gSelectKeysDenied && permission == PERMISSION_SELECT_KEYS);
}

std::unique_ptr<cOruSurfaceHardwareDiscoveryBase> MakeDiscovery(cUSBManager* manager)
{
    return std::make_unique<cOruSurfaceHardwareDiscovery>(manager);
}

// The copy/paste/reset manager the application would install, counting its resets.
int gCopyPasteResets = 0;
class cCountingCopyPasteReset : public cSurfaceCopyPasteReset
{
public:
    void Reset() override { ++gCopyPasteResets; }
};
std::vector<std::string> gBankSwitchers;
std::unique_ptr<cSurfaceCopyPasteReset> MakeCountingCopyPasteReset(const std::vector<std::string>& bankSwitchers)
{
    gBankSwitchers = bankSwitchers;
    return std::make_unique<cCountingCopyPasteReset>();
}

// The engine on its simulated DSP board, both surface boards simulated, the surface in both stages.
class SurfaceMainRoadTest : public cEngineRootFixture
{
protected:
    void SetUp() override
    {
        cEngineRootFixture::SetUp();
        BuildEngine();
        ASSERT_EQ(mEngine->GetStatus(), 0u);
        // What the surface links to beside the engine: the metering repeater and the channel selector.
        mMeteringRepeater = std::make_unique<cRecordingListener>("Metering Repeater", 0x460);
        mChannelSelector = std::make_unique<cRecordingListener>("Channel Selector", 4349);
        mSurface = std::make_unique<cOruSurface>(&MakeDiscovery);
        ASSERT_EQ(mSurface->GetStatus(), 0);
        gCopyPasteResets = 0;
        SetSurfaceCopyPasteResetMaker(&MakeCountingCopyPasteReset);
        mSurface->InitialEnquiryComplete(sMixerConfigurationSettings(), sInputConfigurationSettings(), "");
        mEngineSide = std::make_unique<cRecordingListener>("Engine Side", 64);
        LinkAll(400);
        Service(3);
    }
    void TearDown() override
    {
        {
            cRegistryLocker lock;
            mEngineSide.reset();
            mSurface.reset();
            SetSurfaceCopyPasteResetMaker(nullptr);
            mChannelSelector.reset();
            mMeteringRepeater.reset();
        }
        cEngineRootFixture::TearDown();
    }
    void Service(int ticks = 1)
    {
        for (int i = 0; i < ticks; ++i)
        {
            mSurface->ServiceUSB();
            Tick();
        }
    }
    UWORD InputLevel(int input)
    {
        const UWORD method = static_cast<UWORD>(0x1600 + input);
        mEngineSide->Clear();
        AddParameterLink("Input Mixer", method, "Engine Side", method, false, false, true);
        LinkAll();
        AddParameterLink("Input Mixer", method, "Engine Side", method, false, true, false);
        LinkAll();
        const auto got = mEngineSide->WithMethod(method);
        return got.empty() ? 0xFFFF : got.back().GetUWORD(0);
    }
    void SetInputLevel(int input, UWORD level)
    {
        mEngineSide->Send(Router()->FindObject("Input Mixer")->GetHandle(), static_cast<UWORD>(0x1600 + input),
                          {static_cast<UBYTE>(level >> 8), static_cast<UBYTE>(level & 0xFF)});
        Drain();
    }

    cSimulatedSurfaceBoard mProcessingBoard;
    cSimulatedMotorBoard mMotorBoard;
    std::unique_ptr<cRecordingListener> mMeteringRepeater;
    std::unique_ptr<cRecordingListener> mChannelSelector;
    std::unique_ptr<cOruSurface> mSurface;
    std::unique_ptr<cRecordingListener> mEngineSide;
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
    const std::vector<std::pair<std::string, std::vector<ULONG>>> expected = {
        {"cMotorFaderUSBDriver", {2, 256, 2}},
        {"cTalkbackSettings", {2, 1, 2}},
        {"cLEDBrightnessUSBManager", {2, 1, 1, 1, 1, 2}},
        {"MIDI Strip Name Colour Manager", midiStrips},
        {"cOruSurfaceUserIdentification", {2, 2, 2}},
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
    // The first display shows the strips' type and name: input 13 at the first position now.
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
    mSurface->NewInputConfiguration(sInputConfigurationSettings());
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
