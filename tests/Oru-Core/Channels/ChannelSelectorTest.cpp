// The channel selector against the whole engine on the simulated board: selections, writes that reach the
// selected channel's processing and the DSP, the pre-amp and attenuator links that follow the patch and the
// configurations, the monitor feed of the select switches, and the refusal of short messages.

#include "Oru-Core/UIModel/Channels/ChannelSelector.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/BoardLink/MardoDSPs.h"
#include "Common/Audio/Channels/InputChannel.h"
#include "Common/Audio/Core/AudioCoreDM.h"
#include "Common/Audio/Engine/CoeffLookup.h"
#include "Common/Audio/IO/AnalogueInput.h"
#include "Common/Audio/IO/MardoIdentification.h"
#include "Common/Audio/IO/RivloMasterNodeDriver.h"
#include "Common/Audio/Mixers/MonitorManager.h"
#include "Common/Audio/Processing/DigitalAttenuator.h"
#include "Common/Audio/Routing/ChannelMapper.h"
#include "Common/Shared/Discovery/IdentificationProtocol.h"
#include "KivNet/Core/SystemBuilder.h"
#include "KivNet/Core/ValueConversions.h"
#include "Oru-Core/UIModel/Channels/EngineChannelSelector.h"
#include "kit/EngineRootFixture.h"
#include "kit/LogCapture.h"
#include "kit/MessageBytes.h"
#include "kit/RecordingListener.h"
#include "kit/TestMixerConfiguration.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace ChannelSelectorMap;

namespace
{
class ChannelSelectorTest : public cEngineRootFixture
{
protected:
    void SetUp() override
    {
        cEngineRootFixture::SetUp();
        ASSERT_EQ(BuildEngine().GetStatus(), cMardoBox::STATUS_STARTED);
        mSurface = std::make_unique<cRecordingListener>("Surface", kParameters);
        mPage = std::make_unique<cRecordingListener>("Page", kParameters);
        LinkAll(200);
    }
    void TearDown() override
    {
        DestroySelector();
        mSurface.reset();
        mPage.reset();
        cEngineRootFixture::TearDown();
    }

    // The selector as the application builds it, every link made and answered.
    void BuildSelector()
    {
        {
            cRegistryLocker lock;
            mSelector = CreateEngineChannelSelector(mEngine.get());
        }
        ASSERT_NE(mSelector, nullptr);
        LinkAll(200);
        Drain();
    }
    void DestroySelector()
    {
        cRegistryLocker lock;
        DestroyEngineChannelSelector(mEngine.get(), mSelector);
        mSelector = nullptr;
    }

    cAudioCoreDM& Core() { return *mEngine->GetAudioCore(); }

    // The page hears the selected-channel parameters it is linked to (under their own methods).
    void Listen(std::initializer_list<UWORD> parameters)
    {
        for (UWORD p : parameters)
        {
            AddParameterLink(mSelector->GetName(), Method(p), "Page", Method(p), false, false, false);
        }
        LinkAll(200);
        Drain();
        mPage->Clear();
    }
    void Write(UWORD parameter, const std::vector<UBYTE>& data)
    {
        mSurface->Send(mSelector->GetHandle(), Method(parameter), data);
        Drain();
    }
    void Select(UBYTE stripType, UBYTE number, UBYTE processing) { Write(SEL_SELECTION, {stripType, number, processing}); }
    std::vector<std::vector<UBYTE>> Heard(UWORD parameter) const
    {
        std::vector<std::vector<UBYTE>> heard;
        for (const cKivNetMessage& message : mPage->WithMethod(Method(parameter)))
        {
            heard.push_back(MessageBytes(message));
        }
        return heard;
    }

    void ChangeInputConfiguration(std::initializer_list<int> linkedPairs)
    {
        std::vector<UBYTE> bytes(sInputConfigurationSettings::kNumberOfPairs, 0);
        for (int pair : linkedPairs)
        {
            bytes[static_cast<size_t>(pair)] = 1;
        }
        mSurface->Send(mEngine->GetIdentification()->GetHandle(), M_SET_INPUT_CONFIGURATION, bytes);
        LinkAll(200);
        Drain();
    }
    void ChangeMixerConfiguration(const sMixerConfigurationSettings& configuration)
    {
        cKivNetMessage form;
        configuration.WriteToMessage(&form);
        std::vector<UBYTE> bytes = MessageBytes(form);
        bytes.resize(sMixerConfigurationSettings::kMessageSize);
        bytes.push_back(0);
        mSurface->Send(mEngine->GetIdentification()->GetHandle(), M_SET_MIXER_CONFIGURATION, bytes);
        LinkAll(200);
        Drain();
        ASSERT_EQ(mEngine->GetIdentification()->GetMixerConfiguration(), configuration);
    }
    // Patches input channels to sources, as the patch page does (the whole table travels).
    void PatchInputs(std::initializer_list<std::pair<int, sAudioSource>> entries)
    {
        cChannelMapper* mapper = Core().GetChannelMapper();
        std::vector<UBYTE> table;
        for (UBYTE c = 0; c < kInputs; ++c)
        {
            sAudioSource source = mapper->GetInputSources().Get(c);
            for (const auto& entry : entries)
            {
                source = entry.first == c ? entry.second : source;
            }
            table.push_back(source.mSourceType);
            table.push_back(source.mSourceNumber);
        }
        mSurface->Send(mapper->GetHandle(), Method(sChannelMapperParameters::P_INPUT_SOURCES), table);
        LinkAll(200);
        Drain();
    }
    template <typename T>
    T* Find(const std::string& name) const
    {
        return dynamic_cast<T*>(Router()->FindObject(name.c_str()));
    }
    // How many listeners a parameter of the selector informs.
    UWORD Links(UWORD parameter) const { return mSelector->GetNumberOfInformListItems(Method(parameter)); }

    std::unique_ptr<cRecordingListener> mSurface;
    std::unique_ptr<cRecordingListener> mPage;
    cChannelSelector* mSelector = nullptr;
};

sAudioSource Local(UBYTE number)
{
    sAudioSource source;
    source.mSourceType = SOURCE_LOCAL_INPUT;
    source.mSourceNumber = number;
    return source;
}

sAudioSource StageBox(UBYTE number)
{
    sAudioSource source;
    source.mSourceType = SOURCE_RIVLO_INPUT;
    source.mSourceNumber = number;
    return source;
}

std::vector<UBYTE> Word(UWORD value) { return {static_cast<UBYTE>(value >> 8), static_cast<UBYTE>(value)}; }
} // namespace

TEST_F(ChannelSelectorTest, ATrimWriteForTheSelectedInputReachesItsAttenuatorAndTheDSPWord)
{
    BuildSelector();
    Listen({SEL_TRIM, SEL_HPF_FREQUENCY, SEL_SELECTION_CHANGED});
    Select(STRIP_INPUT, 5, 5);
    EXPECT_EQ(mSelector->GetSelectedCategory(), MARDO_INPUT_CHANNEL);
    EXPECT_EQ(mSelector->GetSelectedIndex(), 5);
    // The new channel's values and the change notice go out at once.
    EXPECT_EQ(Heard(SEL_TRIM), (std::vector<std::vector<UBYTE>>{Word(SWORDToUWORD(0))}));
    EXPECT_EQ(Heard(SEL_SELECTION_CHANGED), (std::vector<std::vector<UBYTE>>{{}}));

    // -6 dB (1/512 dB steps) in its wire form.
    const GAIN gain = -3072;
    mPage->Clear();
    Write(SEL_TRIM, Word(SWORDToUWORD(gain)));
    EXPECT_EQ(Core().GetInputChannel(5)->GetDigitalAttenuator()->GetAttenuator()->GetGain(), gain);
    EXPECT_EQ(mSelector->GetValue(kInputTrim + 5), SWORDToUWORD(gain));
    EXPECT_EQ(Core().GetInputChannel(4)->GetDigitalAttenuator()->GetAttenuator()->GetGain(), 0);
    // The other listeners hear the write; the writer does not hear it back.
    EXPECT_EQ(Heard(SEL_TRIM), (std::vector<std::vector<UBYTE>>{Word(SWORDToUWORD(gain))}));
    EXPECT_EQ(mSurface->Count(Method(SEL_TRIM)), 0);

    // Input 6 (index 5) is slot 5 of DSP 0: its attenuator word is symbol 124 + 5 in Y memory, the coefficient
    // of the gain less the input's two offsets of 3082.
    mEngine->GetUSBManager()->USBStart();
    const ULONG expected =
        static_cast<ULONG>(gCoeffLookup.GetCoefficient(static_cast<GAIN>(gain - 3082 - 3082), false, false)) & 0xFFFFFF;
    EXPECT_EQ(mBoard->DSPMemory(0, cBoardSimulator::eMemory::MEMORY_Y,
                                static_cast<std::uint16_t>(cMardoDSPs::GetEquateValue(124) + 5)),
              expected);

    // A change made on the processing object itself comes back to the selected-channel parameter.
    mPage->Clear();
    mSurface->Send(Find<cNetObject>(ObjectName(OBJECT_INPUT_HIGH_PASS_FILTER_INTERMEDIATE, 5))->GetHandle(), Method(2),
                   Word(0x4000));
    Drain();
    EXPECT_EQ(mSelector->GetValue(5), 0x4000);
    EXPECT_EQ(Heard(SEL_HPF_FREQUENCY), (std::vector<std::vector<UBYTE>>{Word(0x4000)}));
}

TEST_F(ChannelSelectorTest, TheRightSideOfALinkedPairSelectsThePairAndTheMonitorFollowsTheSwitches)
{
    ChangeInputConfiguration({2});
    BuildSelector();
    Listen({SEL_MONITOR_FEED});
    Select(STRIP_INPUT, 5, 5);
    EXPECT_EQ(mSelector->GetSelectedIndex(), 4);
    EXPECT_TRUE(mSelector->IsSelectedStereo());

    // The HPF select switch held: the monitor taps the HPF (kind 1) of inputs 4 and 5.
    Write(SEL_HPF_SELECT, {1});
    EXPECT_EQ(Heard(SEL_MONITOR_FEED), (std::vector<std::vector<UBYTE>>{{1, MARDO_INPUT_CHANNEL, 4, 5}}));
    EXPECT_EQ(Find<cMonitorManager>(ObjectName(OBJECT_MONITOR_MANAGER))->GetSourcePoint(), 1);

    // A new selection while the switch is held moves the monitor along; releasing it stops monitoring.
    mPage->Clear();
    Select(STRIP_INPUT, 9, 9);
    Write(SEL_HPF_SELECT, {0});
    EXPECT_EQ(Heard(SEL_MONITOR_FEED), (std::vector<std::vector<UBYTE>>{{1, MARDO_INPUT_CHANNEL, 9, 9}, {0}}));
    EXPECT_EQ(Find<cMonitorManager>(ObjectName(OBJECT_MONITOR_MANAGER))->GetSourcePoint(), 0);

    // The gain switch of an input on a pre-amp feeds kind 3, then kind 2; with PFL on select disabled only 0.
    mPage->Clear();
    PatchInputs({{9, Local(1)}});
    Write(SEL_GAIN_SELECT, {1});
    EXPECT_EQ(Heard(SEL_MONITOR_FEED),
              (std::vector<std::vector<UBYTE>>{{3, MARDO_INPUT_CHANNEL, 9, 9}, {2, MARDO_INPUT_CHANNEL, 9, 9}}));
    mPage->Clear();
    Write(SEL_DISABLE_PFL, {1});
    Write(SEL_PEQ_SELECT, {1});
    EXPECT_TRUE(mSelector->IsPFLOnSelectDisabled());
    EXPECT_EQ(Heard(SEL_MONITOR_FEED), (std::vector<std::vector<UBYTE>>{{0}}));
}

TEST_F(ChannelSelectorTest, AWedgeWithoutProcessingDropsEveryValueWrite)
{
    BuildSelector();
    Listen({SEL_INSERT_0, SEL_HPF_FREQUENCY, SEL_TRIM, SEL_GEQ_BAND_FIRST, SEL_MONITOR_FEED});
    const UWORD frequency = mSelector->GetValue(0);
    const UWORD trim = mSelector->GetValue(kInputTrim);
    Select(STRIP_MONO_WEDGE, 0, 255);
    EXPECT_EQ(mSelector->GetSelectedCategory(), MARDO_NO_CHANNEL);
    EXPECT_EQ(Heard(SEL_INSERT_0), (std::vector<std::vector<UBYTE>>{{0}}));

    // Dropped: the HPF and GEQ writes are not passed on; the trim is still told to the other listeners.
    Write(SEL_HPF_FREQUENCY, Word(0x1234));
    Write(SEL_GEQ_BAND_FIRST, Word(0x1234));
    Write(SEL_TRIM, Word(0x1234));
    EXPECT_TRUE(Heard(SEL_HPF_FREQUENCY).empty());
    EXPECT_TRUE(Heard(SEL_GEQ_BAND_FIRST).empty());
    EXPECT_EQ(Heard(SEL_TRIM).size(), 1u);
    EXPECT_EQ(mSelector->GetValue(0), frequency);
    EXPECT_EQ(mSelector->GetValue(kInputTrim), trim);
    EXPECT_EQ(Core().GetInputChannel(0)->GetDigitalAttenuator()->GetAttenuator()->GetGain(), 0);

    // An IEM with its mix selected: a held select switch feeds the monitor nothing.
    Select(STRIP_STEREO_IEM, 0, 3);
    EXPECT_EQ(mSelector->GetSelectedCategory(), MARDO_MIX_CHANNEL);
    mPage->Clear();
    Write(SEL_PEQ_SELECT, {1});
    EXPECT_EQ(Heard(SEL_MONITOR_FEED), (std::vector<std::vector<UBYTE>>{{0}}));

    // A GEQ band of a mix lands on 3424 + 28 x mix + band.
    Select(STRIP_MONO_AUX, 0, 2);
    Write(static_cast<UWORD>(SEL_GEQ_BAND_FIRST + 5), Word(0x0321));
    EXPECT_EQ(mSelector->GetValue(3424 + 28 * 2 + 5), 0x0321);
}

TEST_F(ChannelSelectorTest, TwoInputsOnOnePreAmpShareAGainWrite)
{
    BuildSelector();
    PatchInputs({{10, Local(2)}, {20, Local(2)}});
    Select(STRIP_INPUT, 10, 10);
    cAnalogueInput* preAmp = Find<cAnalogueInput>(ObjectName(OBJECT_SURFACE_ANALOGUE_INPUT, 2));
    ASSERT_NE(preAmp, nullptr);

    // The other input shows the new gain at once: the pre-amp tells its other listeners, but both inputs'
    // links lead to the selector, which sent the gain, so the pre-amp's report reaches neither.
    const UWORD gain = SWORDToUWORD(0x0A00);
    Write(SEL_PREAMP_GAIN, Word(gain));
    EXPECT_EQ(mSelector->GetValue(kInputPreAmpGain + 10), gain);
    EXPECT_EQ(mSelector->GetValue(kInputPreAmpGain + 20), gain);
    EXPECT_EQ(preAmp->GetGain(), static_cast<GAIN>(0x0A00));

    // A change on the pre-amp itself reaches both inputs' mirrors through their links.
    mSurface->Send(preAmp->GetHandle(), sPreAmpParameters::P_GAIN, Word(0x0400));
    Drain();
    EXPECT_EQ(mSelector->GetValue(kInputPreAmpGain + 10), 0x0400);
    EXPECT_EQ(mSelector->GetValue(kInputPreAmpGain + 20), 0x0400);

    // Patched away, the input no longer follows that pre-amp.
    PatchInputs({{20, Local(3)}});
    mSurface->Send(preAmp->GetHandle(), sPreAmpParameters::P_GAIN, Word(0x0200));
    Drain();
    EXPECT_EQ(mSelector->GetValue(kInputPreAmpGain + 10), 0x0200);
    EXPECT_NE(mSelector->GetValue(kInputPreAmpGain + 20), 0x0200);
}

TEST_F(ChannelSelectorTest, LinkedPairsGetTheirProcessingLinksOnceAndFollowTheInputConfiguration)
{
    ChangeInputConfiguration({1});
    BuildSelector();
    // Inputs 2 and 3 are a pair: the right input has no HPF, gate, attenuator or processing links.
    EXPECT_EQ(Links(2), 1);
    EXPECT_EQ(Links(3), 0);
    EXPECT_EQ(Links(kInputTrim + 2), 1);
    EXPECT_EQ(Links(kInputTrim + 3), 0);
    EXPECT_EQ(Links(960 + 16 * 3), 0);

    // Unlinked, the right input gets its own links, and the left keeps one of each.
    ChangeInputConfiguration({});
    EXPECT_EQ(Links(2), 1);
    EXPECT_EQ(Links(3), 1);
    EXPECT_EQ(Links(kInputTrim + 2), 1);
    EXPECT_EQ(Links(kInputTrim + 3), 1);
    EXPECT_EQ(Links(960 + 16 * 3), 1);
}

TEST_F(ChannelSelectorTest, MainModeThreeLinksTwoMainsAndANewConfigurationRelinksTheMixes)
{
    ChangeMixerConfiguration(TestMixerConfiguration(1, 0, 0, 0, 0, 0, MAIN_MIX_LR_M));
    BuildSelector();
    // Mix 0 the mono group, 1 and 2 the stereo main, 3 the mono main: PEQ links at 0, 1 and 3.
    const UWORD peqFrequency = 1912 + 1; // band 0 frequency of mix 0
    for (UBYTE mix = 0; mix < 5; ++mix)
    {
        EXPECT_EQ(Links(static_cast<UWORD>(peqFrequency + 16 * mix)), mix == 0 || mix == 1 || mix == 3 ? 1 : 0)
            << static_cast<int>(mix);
    }
    // With one stereo group first, the first mono aux sits at mix 2.
    ChangeMixerConfiguration(TestMixerConfiguration(0, 1, 0, 0, 1, 0, MAIN_MIX_NONE));
    EXPECT_EQ(Links(peqFrequency + 16 * 2), 1);
    EXPECT_EQ(Links(kMixTrim + 2), 1);
    EXPECT_EQ(Links(peqFrequency + 16 * 3), 0);
    // A frequency range report travels from the PEQ to the selector only.
    EXPECT_EQ(Links(1912 + 3), 0);
}

TEST_F(ChannelSelectorTest, ShortMessagesAreRefusedBeforeAnythingChanges)
{
    BuildSelector();
    Select(STRIP_INPUT, 7, 7);
    const UWORD trim = mSelector->GetValue(kInputTrim + 7);
    const UWORD frequency = mSelector->GetValue(0);
    cLogCapture log;
    Write(SEL_SELECTION, {STRIP_INPUT, 9});
    Write(SEL_TRIM, {0x12});
    Write(0, {0x12});
    Write(4044, std::vector<UBYTE>(20, 1));
    Write(SEL_DISABLE_PFL, {});
    EXPECT_EQ(mSelector->GetSelectedIndex(), 7);
    EXPECT_EQ(mSelector->GetValue(kInputTrim + 7), trim);
    EXPECT_EQ(mSelector->GetValue(0), frequency);
    EXPECT_EQ(mSelector->GetGEQRecordValue(0, 1, 0), 1048576);
    EXPECT_EQ(log.Size(), 5u);
}

TEST_F(ChannelSelectorTest, NewListenersHearTheSelectedChannelsValues)
{
    BuildSelector();
    Select(STRIP_MONO_AUX, 0, 2);
    // A mix has no HPF: a new listener on it hears nothing; the compressor's gain range is a pair and a 0 byte.
    Listen({});
    AddParameterLink(mSelector->GetName(), Method(SEL_HPF_FREQUENCY), "Page", Method(SEL_HPF_FREQUENCY), false,
                     false, true);
    AddParameterLink(mSelector->GetName(), Method(SEL_COMP_GAIN_RANGE), "Page", Method(SEL_COMP_GAIN_RANGE), false,
                     false, true);
    AddParameterLink(mSelector->GetName(), Method(SEL_SELECTION), "Page", Method(SEL_SELECTION), false, false, true);
    AddParameterLink(mSelector->GetName(), Method(SEL_GEQ_RECORD), "Page", Method(SEL_GEQ_RECORD), false, false, true);
    LinkAll(200);
    Drain();
    EXPECT_TRUE(Heard(SEL_HPF_FREQUENCY).empty());
    // The range the compressor reported, with the trailing 0 byte.
    const UWORD lowest = mSelector->GetValue(3284 + 2);
    ASSERT_EQ(Heard(SEL_COMP_GAIN_RANGE).size(), 1u);
    EXPECT_EQ(Heard(SEL_COMP_GAIN_RANGE)[0].size(), 5u);
    EXPECT_EQ(Heard(SEL_COMP_GAIN_RANGE)[0][0], lowest >> 8);
    EXPECT_EQ(Heard(SEL_COMP_GAIN_RANGE)[0][4], 0);
    EXPECT_EQ(Heard(SEL_SELECTION), (std::vector<std::vector<UBYTE>>{{STRIP_MONO_AUX, 0, 2}}));
    EXPECT_EQ(Heard(SEL_GEQ_RECORD).size(), static_cast<size_t>(kGEQBands));
    // A later selection reaches the listener too.
    mPage->Clear();
    Select(STRIP_INPUT, 4, 4);
    EXPECT_EQ(Heard(SEL_SELECTION), (std::vector<std::vector<UBYTE>>{{STRIP_INPUT, 4, 4}}));
}

TEST_F(ChannelSelectorTest, StereoChannelsLinkTheLeftPreAmpBothWaysAndTheRightOneFromTheSelector)
{
    // Inputs 11 and 12 (indexes 10, 11) a linked pair on stage-box inputs 11 and 12; a stereo group at mix
    // channels 1 and 2 fed from stage-box input 21 (its right side from 22).
    ChangeInputConfiguration({5});
    ChangeMixerConfiguration(TestMixerConfiguration(1, 1, 0, 0, 0, 0, MAIN_MIX_LR));
    BuildSelector();
    auto preAmp = [this](int number) {
        return Find<cAnalogueInput>(ObjectName(OBJECT_REMOTE_ANALOGUE_INPUT, number));
    };
    ASSERT_NE(preAmp(10), nullptr);
    std::vector<UBYTE> table(2 * 10, 0);
    for (size_t entry = 0; entry < 10; ++entry)
    {
        table[2 * entry] = SOURCE_MUTED_CHANNEL;
    }
    table[0] = SOURCE_RIVLO_INPUT;
    table[1] = 20;
    mSurface->Send(Core().GetChannelMapper()->GetHandle(),
                   Method(sChannelMapperParameters::P_MIX_EXTERNAL_INPUTS + MIX_TABLE_STEREO_GROUP), table);
    LinkAll(200);
    Drain();

    // The right input selects the pair; its gain reaches both pre-amps, the left through its both-ways link.
    Select(STRIP_INPUT, 11, 11);
    Write(SEL_PREAMP_GAIN, Word(SWORDToUWORD(0x1000)));
    EXPECT_EQ(preAmp(10)->GetGain(), 0x1000);
    EXPECT_EQ(preAmp(11)->GetGain(), 0x1000);
    EXPECT_EQ(mSelector->GetValue(kInputPreAmpGain + 10), SWORDToUWORD(0x1000));
    // A change on the left pre-amp comes back; the right one follows only the selector.
    mSurface->Send(preAmp(10)->GetHandle(), sPreAmpParameters::P_GAIN, Word(SWORDToUWORD(0x0800)));
    Drain();
    EXPECT_EQ(mSelector->GetValue(kInputPreAmpGain + 10), SWORDToUWORD(0x0800));
    EXPECT_EQ(preAmp(11)->GetGain(), 0x1000);

    // The stereo group: its left side on stage-box input 21, its right side on 22, both under mix 1.
    Select(STRIP_STEREO_GROUP, 0, 1);
    Write(SEL_48V, {1});
    EXPECT_TRUE(preAmp(20)->GetPhantomPower());
    EXPECT_TRUE(preAmp(21)->GetPhantomPower());
    EXPECT_FALSE(preAmp(22)->GetPhantomPower());
    EXPECT_EQ(mSelector->GetValue(kMix48V + 1), 1);

    // Re-patched to stage-box input 11, the first report of the new pre-amp refreshes every pre-amp control.
    Listen({SEL_PREAMP_GAIN, SEL_TRIM, SEL_POLARITY, SEL_48V});
    table[1] = 10;
    mSurface->Send(Core().GetChannelMapper()->GetHandle(),
                   Method(sChannelMapperParameters::P_MIX_EXTERNAL_INPUTS + MIX_TABLE_STEREO_GROUP), table);
    LinkAll(200);
    Drain();
    EXPECT_EQ(Heard(SEL_TRIM).size(), 1u);
    EXPECT_EQ(Heard(SEL_POLARITY).size(), 1u);
    ASSERT_FALSE(Heard(SEL_PREAMP_GAIN).empty());
    EXPECT_EQ(Heard(SEL_PREAMP_GAIN).back(), Word(SWORDToUWORD(0x0800)));
    EXPECT_EQ(mSelector->GetValue(kMix48V + 1), 0);
}

TEST_F(ChannelSelectorTest, OnlyThePFLOnSelectFlagSurvivesARestart)
{
    BuildSelector();
    Select(STRIP_INPUT, 3, 3);
    Write(SEL_DISABLE_PFL, {7});
    EXPECT_TRUE(mSelector->IsPFLOnSelectDisabled());
    DestroySelector();
    DestroyEngine();
    ASSERT_EQ(BuildEngine().GetStatus(), cMardoBox::STATUS_STARTED);
    LinkAll(200);
    BuildSelector();
    EXPECT_TRUE(mSelector->IsPFLOnSelectDisabled());
    EXPECT_EQ(mSelector->GetSelectedCategory(), MARDO_NO_CHANNEL);
    // A new listener hears the flag as 0 or 1.
    AddParameterLink(mSelector->GetName(), Method(SEL_DISABLE_PFL), "Page", Method(SEL_DISABLE_PFL), false, false,
                     true);
    LinkAll(200);
    Drain();
    EXPECT_EQ(Heard(SEL_DISABLE_PFL), (std::vector<std::vector<UBYTE>>{{1}}));
}

// A stage box plugged in after start-up: the stage-box pre-amps are the engine's own objects, there from the
// start, so the selector's links to them were made at once (none dropped) and need no re-linking; once the
// box is configured, the selected input's gain goes through its pre-amp to the box, and a change on the
// pre-amp comes back to the selector.
TEST_F(ChannelSelectorTest, AStageBoxPluggedInAfterStartGetsTheSelectedInputsGain)
{
    mBoard->StageBoxLink().SetPortUp(1, true);
    PatchInputs({{2, StageBox(5)}});
    const ULONG dropped = cChannelSelector::GetLinksDropped();
    BuildSelector();
    EXPECT_EQ(cChannelSelector::GetLinksDropped(), dropped);
    cAnalogueInput* preAmp = Find<cAnalogueInput>(ObjectName(OBJECT_REMOTE_ANALOGUE_INPUT, 5));
    ASSERT_NE(preAmp, nullptr);

    cSimulatedStageBoxLink::sStageBox box;
    box.mMAC = {0x61, 0x22, 0x33, 0x44, 0xC1, 0x00};
    box.mBoardId = 0;
    const int index = mBoard->StageBoxLink().AddBox(box);
    auto service = [this](int ticks) {
        for (int tick = 0; tick < ticks; ++tick)
        {
            Tick();
            mEngine->ServiceUSB();
        }
        Drain();
    };
    service(100);
    ASSERT_EQ(mBoard->StageBoxLink().Box(index).mId, 0) << "the box was found and configured";
    const QByteArray before = mBoard->StageBoxLink().Box(index).mMicPreBlocks.at(0);

    Select(STRIP_INPUT, 2, 2);
    Write(SEL_PREAMP_GAIN, Word(SWORDToUWORD(0x1800)));
    EXPECT_EQ(preAmp->GetGain(), static_cast<GAIN>(0x1800));
    service(10);
    // Block 0 holds inputs 7 down to 0, two bytes each: input 5 is the third word.
    const QByteArray after = mBoard->StageBoxLink().Box(index).mMicPreBlocks.at(0);
    ASSERT_EQ(after.size(), 16);
    const UWORD word = mEngine->GetLinkMaster()->GetPreampWord(5);
    EXPECT_EQ(static_cast<UBYTE>(after[4]), word >> 8);
    EXPECT_EQ(static_cast<UBYTE>(after[5]), word & 0xFF);
    EXPECT_NE(after, before) << "the box heard the new gain";

    mSurface->Send(preAmp->GetHandle(), sPreAmpParameters::P_GAIN, Word(0x0400));
    Drain();
    EXPECT_EQ(mSelector->GetValue(kInputPreAmpGain + 2), 0x0400);
}
