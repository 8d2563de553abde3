#include "Common/Audio/Routing/ChannelMapperDiscovery.h"
#include "Common/Shared/Discovery/UnitStageBoxDiscoveryObject.h"
#include "Common/Surface/BankSwitcher.h"
#include "Common/Surface/ChannelListener.h"
#include "Common/Shared/FaderLaw.h"
#include "Common/Surface/RotaryStep.h"
#include "Common/Surface/RotaryUSBDriver.h"
#include "Common/Surface/SendOnRotariesManager.h"
#include "Common/Surface/StripAuxChannel.h"
#include "Common/Surface/StripFXReturnChannel.h"
#include "Common/Surface/StripGroupChannel.h"
#include "Common/Surface/StripInputChannel.h"
#include "Common/Surface/StripMainChannel.h"
#include "Common/Surface/SurfacePermissions.h"
#include "kit/LogCapture.h"
#include "kit/SurfaceConsoleFixture.h"
#include "kit/TestMixerConfiguration.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// The custom rotaries and the sends on rotaries of the strips, from the surface's switches and rotaries to the
// running engine.
class StripCustomRotariesTest : public cSurfaceConsoleFixture
{
protected:
    cBankSwitcherManager* Manager() const { return mSurface->GetBankSwitcherManager(); }
    // A message to the bank switcher manager (the encoder function, a custom rotary's mode).
    void ToManager(UWORD parameter, const std::vector<UBYTE>& bytes)
    {
        mEngineSide->Send(Manager()->GetHandle(), parameter, bytes);
        Service(2);
    }
    void SendsOnRotaries(UWORD parameter, bool on)
    {
        mEngineSide->Send(Manager()->GetSendOnRotariesManager()->GetHandle(), parameter, {static_cast<UBYTE>(on)});
        Service(3);
    }
    // Turns the physical rotary of a position by so many detents.
    void Turn(const cChannelListener* position, int detents)
    {
        mProcessingBoard.TurnRotary(cRotaryUSBDriver::kStripSlots[position->GetSurfaceStrip()], detents);
        Service(3);
    }
    // Brings a strip onto the surface (the first layer of a bank that holds it); its first position, or null.
    cChannelListener* Show(cChannelStripControl* strip)
    {
        for (int bank = BANK_LEFT; bank <= BANK_RIGHT && strip->GetListeners().empty(); ++bank)
        {
            cBankSwitcher* switcher = Manager()->GetBankSwitcher(bank);
            for (UBYTE layer = 0; switcher && layer < cBankSwitcher::kLayers && strip->GetListeners().empty();
                 ++layer)
            {
                switcher->SetLayer(layer);
                Service(3);
            }
        }
        return strip->GetListeners().empty() ? nullptr : strip->GetListeners().front();
    }
    // The mix strip of the type and number, on the mix channel given, brought onto the surface with no mix
    // selected.
    void ShowMixStrip(eChannelStripType type, UBYTE number, int mixChannel, cMixStrip*& strip,
                      cChannelListener*& position)
    {
        strip = static_cast<cMixStrip*>(Strips()->GetChannel(type, number));
        ASSERT_NE(strip, nullptr);
        ASSERT_EQ(strip->GetMixNumber(), mixChannel);
        position = Show(strip);
        ASSERT_NE(position, nullptr);
        Manager()->SetMixSelection(STRIP_NONE, 0, 0);
        Service(3);
    }
    // Custom rotary 2 in mode 5 on display at a position: selecting a mix shows the engine's send to it, a turn
    // of four detents down sets it (and the fader follows), and the engine's next value comes back.
    void CheckSelectedSendOnRotary(cChannelListener* position, const std::string& mixer, UWORD send,
                                   eChannelStripType type, UBYTE number, UBYTE bus)
    {
        const int step = (0x8A00 - 0x5800) * 3 / 256;
        SetEngineValue(mixer, send, Word(0x7000));
        Manager()->SetMixSelection(type, number, bus);
        Service(3);
        EXPECT_EQ(position->GetCustomRotaryValue(1), 0x7000);
        EXPECT_EQ(position->GetLowerDisplayType(), cChannelListener::LOWER_SEND_LEVEL);
        Turn(position, -4);
        const int turned = 0x7000 - 4 * step;
        EXPECT_EQ(EngineWord(mixer, send), turned);
        EXPECT_EQ(mMotorBoard.Position(position->GetSurfaceStrip()),
                  FaderLaw::PositionOfGain(static_cast<UWORD>(turned)));
        SetEngineValue(mixer, send, Word(0x6000));
        Service(3);
        EXPECT_EQ(position->GetCustomRotaryValue(1), 0x6000);
        Manager()->SetMixSelection(STRIP_NONE, 0, 0);
        Service(3);
    }
    // Mix channels: mono groups 0-1, stereo group 2-3, mono auxes 4-5, stereo aux 6-7, mains 8-9, mono
    // matrices 10-11, stereo matrix 12-13.
    static sMixerConfigurationSettings MatrixMixer()
    {
        return TestMixerConfiguration(2, 1, 1, 0, 2, 1, MAIN_MIX_LR, 1, 2);
    }
    cStripMainChannel* StereoMain() const
    {
        return static_cast<cStripMainChannel*>(Strips()->GetChannel(STRIP_STEREO_MAIN, 0));
    }
    // The bar of a value over low..high (with the level flag the low four bits go), as the lower line draws it.
    static int Bar(int value, int low, int high, bool level)
    {
        if (level)
        {
            value &= 0xFFF0;
        }
        return value < low ? 0 : (value - low) * 15 / (high - low + 1);
    }
};

// The same with the engine's patch-bay mirror on the surface, as the console runs it.
class StripMixSourceTest : public StripCustomRotariesTest
{
protected:
    void SetUp() override
    {
        SetSurfaceChannelMapperMaker(&MakeChannelMapperDiscovery);
        StripCustomRotariesTest::SetUp();
    }
    void RemoveMakers() override
    {
        mUnit = nullptr;
        mDiscovery.reset();
        SetSurfacePermissionCheck(nullptr);
        SetSurfaceChannelMapperMaker(nullptr);
    }
    // Starts the console with the unit's discovery object holding the mixer configuration, as the console
    // learns it from the engine.
    bool StartUnit(const sMixerConfigurationSettings& mixer)
    {
        mDiscovery = std::make_unique<cUnitStageBoxDiscoveryObject>("Test Unit Discovery Object", "", nullptr);
        cRecordingListener engine("Test Unit Engine");
        cKivNetMessage form;
        mixer.WriteToMessage(&form);
        std::vector<UBYTE> configuration(10, 0);
        for (int i = 0; i < 9; ++i)
        {
            configuration[i] = form.GetUBYTE(i);
        }
        engine.Send(mDiscovery->GetHandle(), cStageBoxDiscoveryObjectBase::P_MIXER_CONFIGURATION, configuration);
        Drain();
        if (mDiscovery->GetMixerConfiguration() != mixer)
        {
            return false;
        }
        mUnit = mDiscovery.get();
        return StartConsole(mixer);
    }
    std::unique_ptr<cUnitStageBoxDiscoveryObject> mDiscovery;
    // A whole table of the engine's channel mapper (outputs, external inputs): every entry unpatched but one.
    void PatchOutput(UWORD table, int outputs, int output, UBYTE type, UBYTE number)
    {
        std::vector<UBYTE> bytes;
        for (int o = 0; o < outputs; ++o)
        {
            bytes.push_back(o == output ? type : 16);
            bytes.push_back(o == output ? number : 0);
        }
        SetEngineValue("Channel Mapper", table, bytes);
        Service(3);
    }
    // A mix whose source is the stereo pair of pre-amps left and right: the gain rotary takes the pre-amp range and
    // the left pre-amp's gain, turning it sets both; under a check that refuses the mix's pre-amp permission the
    // rotary is dead and the bar blank.
    void CheckPreampPairOnGainRotary(cMixStrip* strip, cChannelListener* position, const std::string& left,
                                     const std::string& right, tSurfacePermissionCheck withoutPermission)
    {
        EXPECT_EQ(position->GetGainRotaryLower(), 0x8500);
        EXPECT_EQ(position->GetGainRotaryUpper(), 0xBC00);
        SetEngineValue(left, 0x1001, Word(0x9000));
        EXPECT_EQ(strip->GetGainValue(), 0x9000);
        EXPECT_EQ(position->GetGainRotaryValue(), 0x9000);
        EXPECT_EQ(position->GetLowerDisplayType(), cChannelListener::LOWER_PREAMP_GAIN);
        strip->GainRotaryMoved(0xA000, position);
        Drain();
        EXPECT_EQ(EngineWord(left, 0x1001), 0xA000);
        EXPECT_EQ(EngineWord(right, 0x1001), 0xA000);

        SetSurfacePermissionCheck(withoutPermission);
        strip->GainRotaryMoved(0xB000, position);
        strip->RefreshLowerDisplay();
        Drain();
        EXPECT_EQ(EngineWord(left, 0x1001), 0xA000);
        EXPECT_EQ(position->GetLowerDisplayType(), cChannelListener::LOWER_BLANK);
        SetSurfacePermissionCheck(nullptr);
    }
};
} // namespace

// Custom rotary 1 in mode 4 on the encoder: the main's position gets the compressor range and value; turning
// the physical rotary sets the engine's compressor value by the rotary's step, and the lower line shows it.
TEST_F(StripCustomRotariesTest, CompressorModeTurnsTheEnginesCompressor)
{
    const sMixerConfigurationSettings mixer = TestMixerConfiguration(0, 0, 0, 4, 2, 2, MAIN_MIX_LR, 2, 1);
    ASSERT_TRUE(StartConsole(mixer));
    cStripMainChannel* main = StereoMain();
    ASSERT_FALSE(main->GetListeners().empty());
    cChannelListener* position = main->GetListeners().front();
    const std::string compressor = "Compressor, Mix Channel 07 - Intermediate"; // mix channel 6
    SetEngineValue(compressor, 0x1000, Word(0x6000));
    ASSERT_EQ(main->GetCompressorValue(), 0x6000);

    ToManager(0x100E, {4});
    ToManager(0x100D, {2});
    EXPECT_EQ(position->GetCustomRotaryRangeLower(0), 0x5200);
    EXPECT_EQ(position->GetCustomRotaryRangeUpper(0), 0x9200);
    EXPECT_FALSE(position->GetCustomRotaryRangeLevelType(0));
    EXPECT_EQ(position->GetCustomRotaryValue(0), 0x6000);
    EXPECT_EQ(position->GetLowerDisplayType(), cChannelListener::LOWER_CUSTOM_VALUE);

    // A step is S x 3 / 256 of the span S.
    const int step = (0x9200 - 0x5200) * 3 / 256;
    Turn(position, 10);
    EXPECT_EQ(EngineWord(compressor, 0x1000), 0x6000 + 10 * step);

    // The engine's change reaches the rotary and its bar.
    SetEngineValue(compressor, 0x1000, Word(0x8000));
    EXPECT_EQ(position->GetCustomRotaryValue(0), 0x8000);
}

// Custom rotary 2 in mode 5 sends the main to the selected matrix; the faders follow the send unless the
// matrix's sends are on the rotaries, and they move back when that flag changes.
TEST_F(StripCustomRotariesTest, SelectedMatrixSendOnTheRotaryAndItsFlag)
{
    const sMixerConfigurationSettings mixer = TestMixerConfiguration(0, 0, 0, 4, 2, 2, MAIN_MIX_LR, 2, 1);
    ASSERT_TRUE(StartConsole(mixer));
    cStripMainChannel* main = StereoMain();
    cChannelListener* position = main->GetListeners().front();
    const int m = 6;
    const int k = 8; // mono matrix 1
    const UWORD send = static_cast<UWORD>(0x1C58 + k + 20 * m);
    SetEngineValue("Mix Mixer", send, Word(0x7000));
    SetEngineValue("Mix Mixer", 0x1280 + m, Word(0x8000));

    ToManager(0x100F, {5});
    ToManager(0x100D, {3});
    EXPECT_EQ(position->GetCustomRotaryRangeLower(1), 0x5800);
    EXPECT_EQ(position->GetCustomRotaryRangeUpper(1), 0x8A00);
    EXPECT_TRUE(position->GetCustomRotaryRangeLevelType(1));
    Manager()->SetMixSelection(STRIP_MONO_MATRIX, 0, k);
    Service(3);
    EXPECT_EQ(position->GetCustomRotaryValue(1), 0x7000);
    EXPECT_EQ(position->GetLowerDisplayType(), cChannelListener::LOWER_SEND_LEVEL);

    const int step = (0x8A00 - 0x5800) * 3 / 256;
    Turn(position, 4);
    const int turned = 0x7000 + 4 * step;
    EXPECT_EQ(EngineWord("Mix Mixer", send), turned);
    EXPECT_EQ(mMotorBoard.Position(position->GetSurfaceStrip()), FaderLaw::PositionOfGain(static_cast<UWORD>(turned)));

    // The matrix's sends onto the rotaries: the faders show the main's own level; off again: the send.
    SendsOnRotaries(0x102D, true);
    EXPECT_EQ(mMotorBoard.Position(position->GetSurfaceStrip()), FaderLaw::PositionOfGain(0x8000));
    Turn(position, -2);
    EXPECT_EQ(EngineWord("Mix Mixer", send), turned - 2 * step);
    EXPECT_EQ(mMotorBoard.Position(position->GetSurfaceStrip()), FaderLaw::PositionOfGain(0x8000));
    SendsOnRotaries(0x102D, false);
    EXPECT_EQ(mMotorBoard.Position(position->GetSurfaceStrip()),
              FaderLaw::PositionOfGain(static_cast<UWORD>(turned - 2 * step)));

    // A matrix strip sends nowhere on the rotary: its mode 5 draws a blank line.
    cChannelStripControl* matrix = Strips()->GetChannel(STRIP_MONO_MATRIX, 0);
    ASSERT_NE(matrix, nullptr);
    matrix->RefreshLowerDisplay();
    for (cChannelListener* shown : matrix->GetListeners())
    {
        EXPECT_EQ(shown->GetLowerDisplayType(), cChannelListener::LOWER_BLANK);
    }
}

// An FX return: a rotary in mode 2 sends to its own aux whatever the selection; in mode 5 to the selected
// FX send, and the FX send's sends-on-rotaries flag moves the faders between the send and the own level.
TEST_F(StripCustomRotariesTest, FXReturnSendsOnItsCustomRotaries)
{
    const sMixerConfigurationSettings mixer = TestMixerConfiguration(4, 2, 2, 1, 4, 1, MAIN_MIX_LR_M, 0, 2);
    ASSERT_TRUE(StartConsole(mixer));
    cBankSwitcher* right = Manager()->GetBankSwitcher(BANK_RIGHT);
    right->SetLayer(2); // FX returns 1 to 4 at positions 4 to 7
    mEngineSide->Send(right->GetHandle(), cBankSwitcher::kFXReturnInUse, {1});
    Service(3);
    auto* strip = static_cast<cStripFXReturnChannel*>(Strips()->GetChannel(STRIP_FX_RETURN, 0));
    cChannelListener* position = right->GetListener(4);
    ASSERT_EQ(position->GetStrip(), strip);
    const std::string x = "FX Return Mixer 01";
    const UBYTE auxBus = mixer.GetBusNumberForMix(STRIP_MONO_AUX, 1);
    const UBYTE fxBus = mixer.GetBusNumberForMix(STRIP_MONO_FX_SEND, 0);
    SetEngineValue(x, static_cast<UWORD>(0x1200 + auxBus), Word(0x6400));
    SetEngineValue(x, static_cast<UWORD>(0x1200 + fxBus), Word(0x7400));
    SetEngineValue(x, 0x1080, Word(0x8000));

    ToManager(0x100E, {2, STRIP_MONO_AUX, 1});
    ToManager(0x100F, {5});
    ToManager(0x100D, {2});
    EXPECT_EQ(position->GetCustomRotaryValue(0), 0x6400);
    EXPECT_EQ(position->GetLowerDisplayType(), cChannelListener::LOWER_SEND_LEVEL);
    const int step = (0x8A00 - 0x5800) * 3 / 256;
    Turn(position, 3);
    EXPECT_EQ(EngineWord(x, static_cast<UWORD>(0x1200 + auxBus)), 0x6400 + 3 * step);

    // Rotary 2 follows the selected FX send; turned, it sets that send and the faders follow.
    Manager()->SetMixSelection(STRIP_MONO_FX_SEND, 0, fxBus);
    Service(3);
    EXPECT_EQ(position->GetCustomRotaryValue(1), 0x7400);
    ToManager(0x100D, {3});
    Turn(position, -5);
    const int turned = 0x7400 - 5 * step;
    EXPECT_EQ(EngineWord(x, static_cast<UWORD>(0x1200 + fxBus)), turned);
    EXPECT_EQ(EngineWord(x, static_cast<UWORD>(0x1200 + auxBus)), 0x6400 + 3 * step);
    EXPECT_EQ(mMotorBoard.Position(12 + 4), FaderLaw::PositionOfGain(static_cast<UWORD>(turned)));

    // The FX send's sends onto the rotaries: the fader is the return's own level; off again: the send.
    SendsOnRotaries(0x104B, true);
    EXPECT_EQ(mMotorBoard.Position(12 + 4), FaderLaw::PositionOfGain(0x8000));
    SendsOnRotaries(0x104B, false);
    EXPECT_EQ(mMotorBoard.Position(12 + 4), FaderLaw::PositionOfGain(static_cast<UWORD>(turned)));
}

// Input channel 1's custom rotary 1 in each mode: the position gets the mode's range and the engine's value,
// the lower line the mode's bar; turning the physical rotary sets the engine's parameter by the rotary's step
// (S x 3 / 256 of the span S, at most 256), and the engine's change comes back to the rotary.
TEST_F(StripCustomRotariesTest, InputStripModesTurnTheirEngineParameters)
{
    const sMixerConfigurationSettings mixer = TestMixerConfiguration(4, 2, 2, 1, 4, 1, MAIN_MIX_LR_M, 0, 2);
    ASSERT_TRUE(StartConsole(mixer));
    cChannelStripControl* input = Strips()->GetChannel(STRIP_INPUT, 0);
    ASSERT_NE(input, nullptr);
    ASSERT_FALSE(input->GetListeners().empty());
    cChannelListener* position = input->GetListeners().front();
    const UBYTE ownBus = mixer.GetBusNumberForMix(STRIP_MONO_AUX, 1);
    const UBYTE selectedBus = mixer.GetBusNumberForMix(STRIP_MONO_AUX, 0);
    Manager()->SetMixSelection(STRIP_MONO_AUX, 0, selectedBus);
    Service(3);
    const UWORD sendLevel = 0x2800; // "Input Mixer": send level of input ch to bus b at 0x2800 + 30 ch + b
    struct sMode
    {
        std::vector<UBYTE> mMessage;
        std::string mObject;
        UWORD mParameter;
        UWORD mStart;
        UWORD mLow;
        UWORD mHigh;
        bool mLevel;
        UBYTE mBar;
    } modes[] = {
        {{1}, "Direct Output, Input Channel 01", 0x1001, 0x7000, 0x5800, 0x8A00, true,
         cChannelListener::LOWER_SEND_LEVEL},
        {{2, STRIP_MONO_AUX, 1}, "Input Mixer", static_cast<UWORD>(sendLevel + ownBus), 0x6400, 0x5800, 0x8A00,
         true, cChannelListener::LOWER_SEND_LEVEL},
        {{3}, "Highpass Filter Input Channel 01 - Intermediate", 0x1002, 20000, 10699, 41314, false,
         cChannelListener::LOWER_CUSTOM_VALUE},
        {{4}, "Compressor, Input Channel 01 - Intermediate", 0x1000, 0x6000, 0x5200, 0x9200, false,
         cChannelListener::LOWER_CUSTOM_VALUE},
        {{5}, "Input Mixer", static_cast<UWORD>(sendLevel + selectedBus), 0x7400, 0x5800, 0x8A00, true,
         cChannelListener::LOWER_SEND_LEVEL},
    };
    ToManager(0x100D, {2});
    for (const sMode& mode : modes)
    {
        SCOPED_TRACE(static_cast<int>(mode.mMessage[0]));
        ASSERT_NE(Router()->FindObject(mode.mObject.c_str()), nullptr) << mode.mObject;
        SetEngineValue(mode.mObject, mode.mParameter, Word(mode.mStart));
        ToManager(0x100E, mode.mMessage);
        EXPECT_EQ(position->GetCustomRotaryRangeLower(0), mode.mLow);
        EXPECT_EQ(position->GetCustomRotaryRangeUpper(0), mode.mHigh);
        EXPECT_EQ(position->GetCustomRotaryRangeLevelType(0), mode.mLevel);
        EXPECT_EQ(position->GetCustomRotaryValue(0), mode.mStart);
        EXPECT_EQ(position->GetLowerDisplayType(), mode.mBar);

        // S x 3 / 256 rounded, at most 256 (the frequency's span goes past it).
        const int step = std::min(256, ((mode.mHigh - mode.mLow) * 3 + 128) / 256);
        Turn(position, 5);
        EXPECT_EQ(EngineWord(mode.mObject, mode.mParameter), mode.mStart + 5 * step);
        EXPECT_EQ(position->GetLowerDisplayType(), mode.mBar);

        SetEngineValue(mode.mObject, mode.mParameter, Word(static_cast<UWORD>(mode.mStart + 0x100)));
        EXPECT_EQ(position->GetCustomRotaryValue(0), mode.mStart + 0x100);
    }

    // Mode 5 follows the selection: another aux brings its send; with the faders on the selected send, a turn
    // moves them too.
    SetEngineValue("Input Mixer", static_cast<UWORD>(sendLevel + ownBus), Word(0x6800));
    Manager()->SetMixSelection(STRIP_MONO_AUX, 1, ownBus);
    Service(3);
    EXPECT_EQ(position->GetCustomRotaryValue(0), 0x6800);
    Turn(position, -2);
    const int turned = 0x6800 - 2 * ((0x8A00 - 0x5800) * 3 / 256);
    EXPECT_EQ(EngineWord("Input Mixer", static_cast<UWORD>(sendLevel + ownBus)), turned);
    EXPECT_EQ(mMotorBoard.Position(position->GetSurfaceStrip()), FaderLaw::PositionOfGain(static_cast<UWORD>(turned)));
}

// The wedge, the IEM and the unused strip control nothing on the custom rotaries: a position they connect to
// shows both at 0.
TEST_F(StripCustomRotariesTest, MonitorAndUnusedStripsZeroTheCustomRotaries)
{
    ASSERT_TRUE(StartConsole(TestMixerConfiguration(0, 0, 0, 4, 2, 2, MAIN_MIX_LR, 2, 1)));
    cChannelStripControl* input = Strips()->GetChannel(STRIP_INPUT, 0);
    ASSERT_NE(input, nullptr);
    ASSERT_FALSE(input->GetListeners().empty());
    cChannelListener* position = input->GetListeners().front();
    cChannelStripControl* strips[] = {Strips()->GetChannel(STRIP_MONO_WEDGE, 0),
                                      Strips()->GetChannel(STRIP_STEREO_IEM, 0), Strips()->GetUnusedChannel()};
    for (cChannelStripControl* strip : strips)
    {
        ASSERT_NE(strip, nullptr);
        SCOPED_TRACE(strip->GetName());
        position->SetCustomRotaryValue(0, 0x7000);
        position->SetCustomRotaryValue(1, 0x7100);
        strip->Connect(position);
        Service(2);
        EXPECT_EQ(position->GetCustomRotaryValue(0), 0);
        EXPECT_EQ(position->GetCustomRotaryValue(1), 0);
    }
}

// The positions keep each custom rotary's value and range for the bank's new listeners; an unknown id is
// logged and sends nothing.
TEST_F(StripCustomRotariesTest, PositionsKeepTheCustomRotariesAndRefuseUnknownIds)
{
    ASSERT_TRUE(StartConsole(TestMixerConfiguration(0, 0, 0, 4, 2, 2, MAIN_MIX_LR, 2, 1)));
    cBankSwitcher* right = Manager()->GetBankSwitcher(BANK_RIGHT);
    cChannelListener* position = right->GetListener(2);
    position->SetCustomRotaryRange(1, 0x5800, 0x8A00, true);
    position->SetCustomRotaryValue(1, 0x7123);
    const std::vector<UBYTE> range =
        EngineValue(right->GetName(), static_cast<UWORD>(cBankSwitcher::kCustomRotaryRange[1] + 2));
    const std::vector<UBYTE> expected = {0x58, 0x00, 0x8A, 0x00, 1};
    EXPECT_EQ(range, expected);
    EXPECT_EQ(EngineWord(right->GetName(), static_cast<UWORD>(cBankSwitcher::kCustomRotaryValue[1] + 2)), 0x7123);

    cLogCapture log;
    position->SetCustomRotaryValue(2, 0x7000);
    position->SetCustomRotaryRange(2, 1, 2, false);
    EXPECT_EQ(position->GetCustomRotaryValue(2), 0);
    EXPECT_EQ(log.Count("Unknown Custom Rotary ID: 2"), 3);
    EXPECT_EQ(EngineWord(right->GetName(), static_cast<UWORD>(cBankSwitcher::kCustomRotaryValue[1] + 2)), 0x7123);
}

// The stereo main's gain rotary follows what is patched to the main's external input: the pre-amps of a
// stage-box pair (both sides turned, only with the permission), or the main's digital attenuator; and its
// patch label names the output the main feeds.
TEST_F(StripMixSourceTest, TheMainsGainAndPatchLabelFollowThePatchBay)
{
    const sMixerConfigurationSettings mixer = TestMixerConfiguration(0, 0, 0, 4, 2, 2, MAIN_MIX_LR, 2, 1);
    ASSERT_TRUE(StartUnit(mixer));
    cStripMainChannel* main = StereoMain();
    cChannelListener* position = main->GetListeners().front();
    EXPECT_FALSE(main->HasPreampSource());
    EXPECT_STREQ(main->GetPatchLabel(), "NotAs");

    // Stage-box input 6 (and 7) to the mains' external inputs: the pre-amps of the pair.
    const std::string left = "Remote Rivlo Analogue Input, Number 06";
    const std::string right = "Remote Rivlo Analogue Input, Number 07";
    ASSERT_NE(Router()->FindObject(left.c_str()), nullptr);
    SetEngineValue("Channel Mapper", 0x102A, {1, 5, 1, 6, 16, 0});
    Service(3);
    ASSERT_TRUE(main->HasPreampSource());
    // The pair's pre-amps on the gain rotary, with and without the pre-amp permission.
    CheckPreampPairOnGainRotary(main, position, left, right,
                                [](int permission) { return permission != PERMISSION_EXTERNAL_INPUT; });

    // An I/O-port input has no pre-amp: the rotary turns the main's digital attenuator, the pre-amps no more.
    const std::string attenuator = "Digital Attenuator, Main Channel 01 Left";
    ASSERT_NE(Router()->FindObject(attenuator.c_str()), nullptr);
    SetEngineValue("Channel Mapper", 0x102A, {2, 0, 2, 1, 16, 0});
    Service(3);
    EXPECT_FALSE(main->HasPreampSource());
    EXPECT_EQ(position->GetGainRotaryLower(), 0x6800);
    main->GainRotaryMoved(0x7000, position);
    Drain();
    EXPECT_EQ(EngineWord(attenuator, 0x1000), 0x7000);
    EXPECT_EQ(EngineWord(left, 0x1001), 0xA000);
    EXPECT_EQ(position->GetLowerDisplayType(), cChannelListener::LOWER_TRIM);

    // Patch labels: link output 4 (index 3) "S-4", link output 14 "E-2", local output 23 "USB"; a stereo
    // mix gets a "/".
    struct sLabel
    {
        UWORD mTable;
        int mOutputs;
        int mOutput;
        const char* mLabel;
    } labels[] = {{0x1024, 64, 3, "S-4/"}, {0x1024, 64, 13, "E-2/"}, {0x1024, 64, 25, "M-6/"},
                  {0x1024, 64, 62, "e-3/"}};
    for (const sLabel& label : labels)
    {
        PatchOutput(label.mTable, label.mOutputs, label.mOutput, SOURCE_MAIN, 0);
        EXPECT_STREQ(main->GetPatchLabel(), label.mLabel) << label.mOutput;
    }
    PatchOutput(0x1024, 64, -1, 0, 0);
    PatchOutput(0x1022, 24, 4, SOURCE_MAIN, 0);
    EXPECT_STREQ(main->GetPatchLabel(), "S-25/");
    PatchOutput(0x1022, 24, 22, SOURCE_MAIN, 0);
    EXPECT_STREQ(main->GetPatchLabel(), "USB");
    PatchOutput(0x1022, 24, 12, SOURCE_MAIN, 0);
    EXPECT_STREQ(main->GetPatchLabel(), "NotAs");

    // A mono matrix: its own label without "/", and its attenuator once an I/O-port input feeds it.
    auto* matrix = static_cast<cMixStrip*>(Strips()->GetChannel(STRIP_MONO_MATRIX, 0));
    ASSERT_NE(matrix, nullptr);
    PatchOutput(0x1024, 64, 7, SOURCE_MONO_MATRIX, 0);
    EXPECT_STREQ(matrix->GetPatchLabel(), "S-8");
    const std::string matrixAttenuator = "Digital Attenuator, Mono Matrix Channel 01 ";
    ASSERT_NE(Router()->FindObject(matrixAttenuator.c_str()), nullptr);
    PatchOutput(0x102B, 20, 0, SOURCE_IO_PORT_INPUT, 4); // the mono matrices' external inputs
    SetEngineValue(matrixAttenuator, 0x1000, Word(0x7400));
    EXPECT_EQ(matrix->GetGainValue(), 0x7400);
}

// An aux's and a group's custom rotaries: in mode 4 they turn the engine's compressor of their mix, in mode 5
// their send to the selected matrix, and the engine's values come back to the rotaries.
TEST_F(StripCustomRotariesTest, AuxAndGroupRotariesTurnTheirCompressorAndMatrixSend)
{
    const sMixerConfigurationSettings mixer = MatrixMixer();
    ASSERT_TRUE(StartConsole(mixer));
    struct sCase
    {
        eChannelStripType mType;
        UBYTE mNumber;
        int mMixChannel;
        const char* mCompressor;
    };
    const sCase cases[] = {
        {STRIP_MONO_AUX, 1, 5, "Compressor, Mix Channel 06 - Intermediate"},
        {STRIP_STEREO_GROUP, 0, 2, "Compressor, Mix Channel 03 - Intermediate"},
    };
    const int k = 11; // mono matrix 2
    const int compressorStep = (0x9200 - 0x5200) * 3 / 256;
    ToManager(0x100E, {4});
    ToManager(0x100F, {5});
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mCompressor);
        cMixStrip* strip = nullptr;
        cChannelListener* position = nullptr;
        ASSERT_NO_FATAL_FAILURE(ShowMixStrip(c.mType, c.mNumber, c.mMixChannel, strip, position));

        // Mode 4: the compressor.
        SetEngineValue(c.mCompressor, 0x1000, Word(0x6000));
        ToManager(0x100D, {2});
        EXPECT_EQ(position->GetCustomRotaryRangeLower(0), 0x5200);
        EXPECT_EQ(position->GetCustomRotaryRangeUpper(0), 0x9200);
        EXPECT_EQ(position->GetCustomRotaryValue(0), 0x6000);
        EXPECT_EQ(position->GetLowerDisplayType(), cChannelListener::LOWER_CUSTOM_VALUE);
        Turn(position, 10);
        EXPECT_EQ(EngineWord(c.mCompressor, 0x1000), 0x6000 + 10 * compressorStep);
        SetEngineValue(c.mCompressor, 0x1000, Word(0x8000));
        EXPECT_EQ(position->GetCustomRotaryValue(0), 0x8000);

        // Mode 5: the send to the selected matrix, on the engine's "Mix Mixer".
        ToManager(0x100D, {3});
        EXPECT_TRUE(position->GetCustomRotaryRangeLevelType(1));
        CheckSelectedSendOnRotary(position, "Mix Mixer", static_cast<UWORD>(0x1C58 + k + 20 * c.mMixChannel),
                                  STRIP_MONO_MATRIX, 1, k);
    }

}

// A stereo group's gain rotary turns the pre-amps patched to the group's external input (with the pre-amp
// permission), and the lower line shows their bar.
TEST_F(StripMixSourceTest, TheGroupsGainTurnsThePreampsPatchedToIt)
{
    const sMixerConfigurationSettings mixer = TestMixerConfiguration(2, 1, 1, 0, 2, 1, MAIN_MIX_LR, 1, 2);
    ASSERT_TRUE(StartUnit(mixer));
    auto* group = static_cast<cStripGroupChannel*>(Strips()->GetChannel(STRIP_STEREO_GROUP, 0));
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->GetMixNumber(), 2);
    cChannelListener* position = Show(group);
    ASSERT_NE(position, nullptr);
    EXPECT_FALSE(group->HasPreampSource());

    const std::string left = "Remote Rivlo Analogue Input, Number 06";
    const std::string right = "Remote Rivlo Analogue Input, Number 07";
    // The stereo groups' table: ten pairs, the first pair fed by stage-box inputs 6 and 7.
    std::vector<UBYTE> table(40, 0);
    for (size_t e = 0; e < table.size(); e += 2)
    {
        table[e] = 16;
    }
    table[0] = 1;
    table[1] = 5;
    table[2] = 1;
    table[3] = 6;
    SetEngineValue("Channel Mapper", 0x1027, table);
    Service(3);
    ASSERT_TRUE(group->HasPreampSource());
    // The pair's pre-amps on the gain rotary, with and without the pre-amp permission.
    CheckPreampPairOnGainRotary(group, position, left, right,
                                [](int permission) { return permission != PERMISSION_PREAMP; });
}

// With a matrix selected an aux's and a group's positions show their send to it as a main's do: the fader its
// level (moving it sets the send, not the mix's level), the assign and pre indicators its on and pre (the mix
// switch and pre/post toggle them), and with a stereo matrix the pan rotary its pan.
TEST_F(StripCustomRotariesTest, AuxAndGroupShowTheirSendToTheSelectedMatrix)
{
    const sMixerConfigurationSettings mixer = MatrixMixer();
    ASSERT_TRUE(StartConsole(mixer));
    struct sCase
    {
        eChannelStripType mType;
        UBYTE mNumber;
        int mMixChannel;
    };
    const sCase cases[] = {
        {STRIP_MONO_AUX, 1, 5},
        {STRIP_STEREO_AUX, 0, 6},
        {STRIP_STEREO_GROUP, 0, 2},
    };
    const int mono = 10;   // mono matrix 1
    const int stereo = 12; // stereo matrix 1
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mix channel " << c.mMixChannel);
        cMixStrip* strip = nullptr;
        cChannelListener* position = nullptr;
        ASSERT_NO_FATAL_FAILURE(ShowMixStrip(c.mType, c.mNumber, c.mMixChannel, strip, position));
        const int m = c.mMixChannel;
        const auto at = [m](UWORD base, int k) { return static_cast<UWORD>(base + k + 20 * m); };
        SetEngineValue("Mix Mixer", static_cast<UWORD>(0x1280 + m), Word(0x8000));
        SetEngineValue("Mix Mixer", at(0x1C58, mono), Word(0x7000));
        SetEngineValue("Mix Mixer", at(0x1938, mono), {1});
        SetEngineValue("Mix Mixer", at(0x1AC8, mono), {1});

        Manager()->SetMixSelection(STRIP_MONO_MATRIX, 0, mono);
        Service(3);
        const UBYTE fader = position->GetSurfaceStrip();
        EXPECT_EQ(mMotorBoard.Position(fader), FaderLaw::PositionOfGain(0x7000));
        EXPECT_TRUE(position->GetAssignIndicator());
        EXPECT_TRUE(position->GetPreIndicator());
        EXPECT_EQ(position->GetFirstMixSwitchMode(), 0);
        // The engine's send comes to the fader.
        SetEngineValue("Mix Mixer", at(0x1C58, mono), Word(0x6000));
        Service(3);
        EXPECT_EQ(mMotorBoard.Position(fader), FaderLaw::PositionOfGain(0x6000));
        // The fader sets the send; the mix's own level stays.
        mMotorBoard.MoveFader(fader, 196);
        Service(3);
        EXPECT_EQ(EngineWord("Mix Mixer", at(0x1C58, mono)), FaderLaw::GainOfPosition(196));
        EXPECT_EQ(EngineWord("Mix Mixer", static_cast<UWORD>(0x1280 + m)), 0x8000);
        strip->ToggleMixAssign(position);
        strip->TogglePre();
        Service(3);
        EXPECT_EQ(EngineByte("Mix Mixer", at(0x1938, mono)), 0);
        EXPECT_EQ(EngineByte("Mix Mixer", at(0x1AC8, mono)), 0);
        EXPECT_FALSE(position->GetAssignIndicator());
        EXPECT_FALSE(position->GetPreIndicator());

        // A stereo matrix: its send pan on the pan rotary, and the rotary sets it.
        SetEngineValue("Mix Mixer", at(0x1DE8, stereo), Word(40));
        Manager()->SetMixSelection(STRIP_STEREO_MATRIX, 0, stereo);
        Service(3);
        EXPECT_EQ(position->GetPanRotaryValue(), 40);
        SetEngineValue("Mix Mixer", at(0x1DE8, stereo), Word(30));
        Service(3);
        EXPECT_EQ(position->GetPanRotaryValue(), 30);
        strip->PanRotaryMoved(55, position);
        Service(3);
        EXPECT_EQ(EngineWord("Mix Mixer", at(0x1DE8, stereo)), 55);

        // Back to no selection: the fader shows the mix's own level.
        Manager()->SetMixSelection(STRIP_NONE, 0, 0);
        Service(3);
        EXPECT_EQ(mMotorBoard.Position(fader), FaderLaw::PositionOfGain(0x8000));
    }
}

// An aux's custom rotary in mode 5 turns the send of the selected input, FX return or group into the aux,
// and the engine's send comes back to the rotary and the fader.
TEST_F(StripCustomRotariesTest, AuxRotaryTurnsTheSelectedSourcesSend)
{
    const sMixerConfigurationSettings mixer = MatrixMixer();
    ASSERT_TRUE(StartConsole(mixer));
    auto* aux = static_cast<cStripAuxChannel*>(Strips()->GetChannel(STRIP_MONO_AUX, 1));
    ASSERT_NE(aux, nullptr);
    cChannelListener* position = Show(aux);
    ASSERT_NE(position, nullptr);
    const int b = mixer.GetBusNumberForMix(STRIP_MONO_AUX, 1);
    const int m = aux->GetMixNumber();
    struct sCase
    {
        eChannelStripType mType;
        UBYTE mNumber;
        UBYTE mBus;
        std::string mMixer;
        UWORD mSend;
    };
    const sCase cases[] = {
        {STRIP_INPUT, 5, 5, "Input Mixer", static_cast<UWORD>(0x2800 + 30 * 5 + b)},
        {STRIP_FX_RETURN, 0, 0, "FX Return Mixer 01", static_cast<UWORD>(0x1200 + b)},
        {STRIP_MONO_GROUP, 1, 1, "Mix Mixer", static_cast<UWORD>(0x1618 + 20 * 1 + m)},
    };
    ToManager(0x100F, {5});
    ToManager(0x100D, {3});
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mMixer);
        CheckSelectedSendOnRotary(position, c.mMixer, c.mSend, c.mType, c.mNumber, c.mBus);
    }
}

// A group's custom rotaries on its sends to the auxes: rotary 1 in mode 2 on mono aux 2 (mix channel 5), rotary 2
// in mode 5 on the selected aux; each turns the group's send on the engine's "Mix Mixer" (0x1618 + 20 b + m), the
// other follows while they turn the same send, and a rotary whose mix is an FX send turns nothing.
TEST_F(StripCustomRotariesTest, GroupRotariesTurnItsSendsToTheAuxes)
{
    const sMixerConfigurationSettings mixer = MatrixMixer();
    ASSERT_TRUE(StartConsole(mixer));
    auto* group = static_cast<cStripGroupChannel*>(Strips()->GetChannel(STRIP_STEREO_GROUP, 0));
    ASSERT_NE(group, nullptr);
    cChannelListener* position = Show(group);
    ASSERT_NE(position, nullptr);
    const int b = 2;
    const int m = 5;
    const auto send = static_cast<UWORD>(0x1618 + 20 * b + m);
    const auto otherSend = static_cast<UWORD>(0x1618 + 20 * b + 4);
    const int step = (0x8A00 - 0x5800) * 3 / 256;
    SetEngineValue("Mix Mixer", send, Word(0x6800));
    SetEngineValue("Mix Mixer", otherSend, Word(0x7000));

    ToManager(0x100E, {2, STRIP_MONO_AUX, 1});
    ToManager(0x100F, {5});
    ToManager(0x100D, {2});
    EXPECT_TRUE(position->GetCustomRotaryRangeLevelType(0));
    EXPECT_EQ(position->GetCustomRotaryRangeLower(0), 0x5800);
    EXPECT_EQ(position->GetCustomRotaryRangeUpper(0), 0x8A00);
    EXPECT_EQ(position->GetCustomRotaryValue(0), 0x6800);
    EXPECT_EQ(position->GetLowerDisplayType(), cChannelListener::LOWER_SEND_LEVEL);
    EXPECT_EQ(position->GetLowerDisplayValue(), Bar(0x6800, 0x5800, 0x8A00, true));
    Turn(position, 6);
    const int up = 0x6800 + 6 * step;
    EXPECT_EQ(EngineWord("Mix Mixer", send), up);
    EXPECT_EQ(position->GetLowerDisplayValue(), Bar(up, 0x5800, 0x8A00, true));
    // Nothing selected: the fader stays the group's own level, rotary 2 has no send.
    EXPECT_EQ(mMotorBoard.Position(position->GetSurfaceStrip()), FaderLaw::PositionOfGain(group->GetLevel()));

    // Aux 2 selected: rotary 2 shows the same send; turned, it sets it, rotary 1 and the fader follow.
    Manager()->SetMixSelection(STRIP_MONO_AUX, 1, static_cast<UBYTE>(mixer.GetBusNumberForMix(STRIP_MONO_AUX, 1)));
    Service(3);
    EXPECT_EQ(position->GetCustomRotaryValue(1), up);
    ToManager(0x100D, {3});
    Turn(position, -4);
    const int down = up - 4 * step;
    EXPECT_EQ(EngineWord("Mix Mixer", send), down);
    EXPECT_EQ(position->GetCustomRotaryValue(0), down);
    EXPECT_EQ(mMotorBoard.Position(position->GetSurfaceStrip()), FaderLaw::PositionOfGain(static_cast<UWORD>(down)));
    // The engine's change reaches both rotaries; the fader sets it too.
    SetEngineValue("Mix Mixer", send, Word(0x7800));
    Service(3);
    EXPECT_EQ(position->GetCustomRotaryValue(0), 0x7800);
    EXPECT_EQ(position->GetCustomRotaryValue(1), 0x7800);
    mMotorBoard.MoveFader(position->GetSurfaceStrip(), 124);
    Service(3);
    EXPECT_EQ(EngineWord("Mix Mixer", send), FaderLaw::GainOfPosition(124));
    EXPECT_EQ(position->GetCustomRotaryValue(0), EngineWord("Mix Mixer", send));

    // Aux 1 selected: rotary 2 turns that send alone.
    Manager()->SetMixSelection(STRIP_MONO_AUX, 0, static_cast<UBYTE>(mixer.GetBusNumberForMix(STRIP_MONO_AUX, 0)));
    Service(3);
    EXPECT_EQ(position->GetCustomRotaryValue(1), 0x7000);
    const UWORD before = EngineWord("Mix Mixer", send);
    Turn(position, 2);
    EXPECT_EQ(EngineWord("Mix Mixer", otherSend), 0x7000 + 2 * step);
    EXPECT_EQ(EngineWord("Mix Mixer", send), before);

    // Rotary 1 on an FX send: its bar is blank and turning it sends nothing.
    ToManager(0x100E, {2, STRIP_MONO_FX_SEND, 0});
    ToManager(0x100D, {2});
    EXPECT_EQ(position->GetLowerDisplayType(), cChannelListener::LOWER_BLANK);
    Turn(position, 3);
    EXPECT_EQ(EngineWord("Mix Mixer", send), before);
    EXPECT_EQ(EngineWord("Mix Mixer", otherSend), 0x7000 + 2 * step);
}

// The mix-switch modes an aux, a group and an input give their positions for each selected mix: the first
// (mix switch) and second (pre/post) mode 0 act on the selected mix, 1 on every source of the strip's own mix
// while it is selected, 2 idle.
TEST_F(StripCustomRotariesTest, MixSwitchModesFollowTheSelection)
{
    const sMixerConfigurationSettings mixer = MatrixMixer();
    ASSERT_TRUE(StartConsole(mixer));
    cChannelStripControl* strips[] = {Strips()->GetChannel(STRIP_MONO_AUX, 1),
                                      Strips()->GetChannel(STRIP_STEREO_GROUP, 0),
                                      Strips()->GetChannel(STRIP_INPUT, 0)};
    cChannelListener* positions[3] = {};
    for (int s = 0; s < 3; ++s)
    {
        ASSERT_NE(strips[s], nullptr);
        positions[s] = Show(strips[s]);
        ASSERT_NE(positions[s], nullptr);
    }
    const auto bus = [&mixer](eChannelStripType type, UBYTE n) {
        return static_cast<UBYTE>(mixer.GetBusNumberForMix(type, n));
    };
    struct sCase
    {
        const char* mName;
        eChannelStripType mType;
        UBYTE mNumber;
        UBYTE mBus;
        // First and second mode on the aux, the group, the input.
        UBYTE mModes[3][2];
    };
    const sCase cases[] = {
        {"none", STRIP_NONE, 0, 0, {{2, 2}, {2, 2}, {2, 2}}},
        {"input", STRIP_INPUT, 3, 3, {{0, 0}, {0, 2}, {0, 2}}},
        {"FX return", STRIP_FX_RETURN, 0, 0, {{0, 0}, {0, 2}, {0, 2}}},
        {"another group", STRIP_MONO_GROUP, 1, bus(STRIP_MONO_GROUP, 1), {{0, 0}, {2, 2}, {0, 2}}},
        {"the group", STRIP_STEREO_GROUP, 0, bus(STRIP_STEREO_GROUP, 0), {{0, 0}, {1, 2}, {0, 2}}},
        {"the aux", STRIP_MONO_AUX, 1, bus(STRIP_MONO_AUX, 1), {{1, 1}, {0, 0}, {0, 0}}},
        {"another aux", STRIP_MONO_AUX, 0, bus(STRIP_MONO_AUX, 0), {{2, 2}, {0, 0}, {0, 0}}},
        {"FX send", STRIP_MONO_FX_SEND, 0, bus(STRIP_MONO_FX_SEND, 0), {{2, 2}, {2, 2}, {0, 0}}},
        {"main", STRIP_STEREO_MAIN, 0, 0, {{2, 2}, {0, 2}, {0, 2}}},
        {"matrix", STRIP_MONO_MATRIX, 0, 10, {{0, 0}, {0, 0}, {2, 2}}},
        {"DCA", STRIP_DCA, 2, 2, {{0, 2}, {0, 2}, {0, 2}}},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        Manager()->SetMixSelection(c.mType, c.mNumber, c.mBus);
        Service(3);
        for (int s = 0; s < 3; ++s)
        {
            SCOPED_TRACE(strips[s]->GetName());
            EXPECT_EQ(positions[s]->GetFirstMixSwitchMode(), c.mModes[s][0]);
            EXPECT_EQ(positions[s]->GetSecondMixSwitchMode(), c.mModes[s][1]);
        }
    }
}
