// The input, monitor and MIDI strips of the surface against the whole engine on its simulated DSP board, the
// metering repeater and both simulated surface boards, as the application puts them together: every link of a
// strip is checked on the engine object of that name (the object exists, its parameter has the strip as a
// listener, and a value crosses the link), for two contrasting configurations.

#include "Common/Audio/Core/AudioCoreDM.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/IO/MardoIdentification.h"
#include "Common/Audio/IO/OruSurfaceHardwareDiscovery.h"
#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Routing/ChannelMapperDiscovery.h"
#include "Common/Shared/FileLocations.h"
#include "Common/Surface/BankSwitcher.h"
#include "Common/Surface/BankSwitcherManager.h"
#include "Common/Surface/ChannelListener.h"
#include "Common/Surface/OruSurface.h"
#include "Common/Surface/StripInputChannel.h"
#include "Common/Surface/StripMIDIController.h"
#include "Common/Surface/StripMonitorChannel.h"
#include "Common/Surface/SurfaceChannels.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/Metering/MeteringRepeaterFixture.h"
#include "kit/BoardSurfaceDiscovery.h"
#include "kit/EngineMeterWords.h"
#include "kit/EngineRootFixture.h"
#include "kit/MessageBytes.h"
#include "kit/RecordingListener.h"
#include "kit/SimulatedMotorBoard.h"
#include "kit/SimulatedSurfaceBoard.h"
#include "kit/TestMixerConfiguration.h"

#include <QFile>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<UBYTE>;

// One link of a strip: the engine object and parameter, the strip's parameter, and whether the strip also
// sends to the engine.
struct sLink
{
    std::string mObject;
    UWORD mParameter;
    UWORD mStripParameter;
    bool mBothWays;
};

class SurfaceStripsEngineTest : public cEngineRootFixture
{
protected:
    void TearDown() override
    {
        {
            cRegistryLocker lock;
            mSurface.reset();
            mChannelSelector.reset();
            mRepeater.reset();
            mPeer.reset();
        }
        SetSurfaceChannelMapperMaker(nullptr);
        DestroyEngine();
        cEngineRootFixture::TearDown();
    }

    // The engine with the given configurations kept in its memory and built again, the metering repeater
    // linked to its sources, the surface in both stages with the patch-bay mirror.
    void Start(const sMixerConfigurationSettings* mixer, const sInputConfigurationSettings& inputs)
    {
        mPeer = std::make_unique<cRecordingListener>("Engine Side", 0x40);
        BuildEngine();
        cMardoIdentification* identification = mEngine->GetIdentification();
        if (mixer)
        {
            identification->SetMixerConfiguration(*mixer);
        }
        DestroyEngine();
        // The input configuration as the engine keeps it (the identification's region opens the engine's
        // memory: a validity word, the mixer configuration, then a byte a pair), read when it is built again.
        QFile memory(GetAudioCoreSRAMFile());
        ASSERT_TRUE(memory.open(QIODevice::ReadWrite));
        ASSERT_TRUE(memory.seek(2 + sMixerConfigurationSettings::kMessageSize));
        QByteArray pairs;
        for (const bool linked : inputs.mStereoLinked)
        {
            pairs.append(static_cast<char>(linked ? 1 : 0));
        }
        ASSERT_EQ(memory.write(pairs), pairs.size());
        memory.close();
        ASSERT_EQ(BuildEngine().GetStatus(), cMardoBox::STATUS_STARTED);
        mEngine->Start();
        mRepeater = std::make_unique<cTestMeteringRepeater>();
        for (int pair = 0; pair < 24; ++pair)
        {
            if (inputs.mStereoLinked[pair])
            {
                mRepeater->mStereoPairs.insert(pair);
            }
        }
        cMardoMeteringRepeater::LinkToMeteringSources("", false);
        // The engine's channel selector lives with the screens; its stand-in takes the surface's links.
        mChannelSelector = std::make_unique<cRecordingListener>("Channel Selector", 4349);
        SetSurfaceChannelMapperMaker(&MakeChannelMapperDiscovery);
        mSurface = std::make_unique<cOruSurface>(&MakeBoardSurfaceDiscovery);
        ASSERT_EQ(mSurface->GetStatus(), 0);
        mSurface->InitialEnquiryComplete(Core().GetMixerConfiguration(), Core().GetInputConfiguration(), "");
        LinkAll(3000);
        Service(3);
    }

    cAudioCoreDM& Core() { return *mEngine->GetAudioCore(); }
    cSurfaceChannels& Factory() { return *mSurface->GetBankSwitcherManager()->GetStripFactory(); }
    cStripInputChannel& Input(UBYTE n) { return *static_cast<cStripInputChannel*>(Factory().GetChannel(STRIP_INPUT, n)); }

    // One action tick as the application runs it: the engine's board, then the surface's boards, then the
    // network objects.
    void Service(int ticks = 1)
    {
        for (int i = 0; i < ticks; ++i)
        {
            mEngine->ServiceUSB();
            mSurface->ServiceUSB();
            Tick();
        }
    }

    // The value an engine parameter holds now: its answer to a new listener.
    Bytes EngineValue(const std::string& object, UWORD parameter)
    {
        mPeer->Clear();
        AddParameterLink(object.c_str(), parameter, "Engine Side", 0x1000, false, false, true);
        LinkAll();
        AddParameterLink(object.c_str(), parameter, "Engine Side", 0x1000, false, true, false);
        LinkAll();
        const auto got = mPeer->WithMethod(0x1000);
        return got.empty() ? Bytes() : MessageBytes(got.back());
    }
    // A value set on an engine parameter as a screen would set it.
    void SetEngineValue(const std::string& object, UWORD parameter, const Bytes& value)
    {
        const cNetObject* target = Router()->FindObject(object.c_str());
        ASSERT_NE(target, nullptr) << object;
        mPeer->Send(target->GetHandle(), parameter, value);
        Drain();
    }
    static UWORD Word(const Bytes& bytes) { return bytes.size() < 2 ? 0xFFFF : static_cast<UWORD>(bytes[0] << 8 | bytes[1]); }

    // Each link: the engine object exists under that name, the strip listens to its parameter, and for a
    // both-ways link the engine object listens to the strip's parameter.
    void ExpectLinked(const cNetObject& strip, const std::vector<sLink>& links)
    {
        for (const sLink& link : links)
        {
            SCOPED_TRACE(link.mObject + " " + std::to_string(link.mParameter));
            const cNetObject* object = Router()->FindObject(link.mObject.c_str());
            ASSERT_NE(object, nullptr);
            ASSERT_LT(link.mParameter - 0x1000, object->GetNumberOfParameters());
            EXPECT_GE(object->GetNumberOfInformListItems(link.mParameter), 1);
            if (link.mBothWays)
            {
                EXPECT_GE(strip.GetNumberOfInformListItems(link.mStripParameter), 1);
            }
        }
    }

    // The links of input strip ch as the engine's own objects name them: the input mixer's parameter bases,
    // the engine's object names, and its buses of the mixer configuration.
    std::vector<sLink> InputLinks(UBYTE ch, bool stereo)
    {
        const std::string m = ObjectName(OBJECT_INPUT_MIXER);
        const sMixerConfigurationSettings& config = Core().GetMixerConfiguration();
        std::vector<sLink> links = {
            {m, static_cast<UWORD>(sInputMixerParameters::FADER_BASE + ch), 0x1000, true},
            {m, static_cast<UWORD>(sInputMixerParameters::MAIN_ASSIGN_BASE + ch), 0x1001, true},
            {m, static_cast<UWORD>(sInputMixerParameters::MONO_ASSIGN_BASE + ch), 0x1002, true},
            {m, static_cast<UWORD>(sInputMixerParameters::MUTE_BASE + ch), 0x1003, true},
            {m, static_cast<UWORD>(sInputMixerParameters::MAIN_PAN_BASE + ch), 0x1004, true},
            {m, static_cast<UWORD>(sInputMixerParameters::PAFL_BASE + ch), 0x1009, true},
            {m, static_cast<UWORD>(sInputMixerParameters::DCA_MUTED_BASE + ch), 0x100A, false},
            {m, static_cast<UWORD>(sInputMixerParameters::WEDGE_FLAG_BASE + ch), 0x101C, true},
            {m, static_cast<UWORD>(sInputMixerParameters::IEM_FLAG_BASE + ch), 0x101D, true},
            {ObjectName(OBJECT_SCENE_SAFE_MANAGER), static_cast<UWORD>(0x1000 + ch), 0x100B, true},
            {ObjectName(OBJECT_INPUT_NAME_COLOURS), static_cast<UWORD>(0x1000 + ch), 0x101F, false},
            {ObjectName(OBJECT_INPUT_NAME_COLOURS), static_cast<UWORD>(0x1030 + ch), 0x1020, false},
            {"Metering Repeater", static_cast<UWORD>(0x106D + ch), 0x1005, false},
            {"Metering Repeater", static_cast<UWORD>(cMardoMeteringRepeater::M_FIRST_INPUT_PEAK + ch), 0x1007, false},
            {ObjectName(OBJECT_PREAMP_OPTION_MANAGER), static_cast<UWORD>(0x1000 + ch), 0x10B9, false},
            {ObjectName(OBJECT_INPUT_DIRECT_OUTPUT, ch), 0x1001, 0x10B8, true},
            {ObjectName(OBJECT_INPUT_COMPRESSOR_INTERMEDIATE, ch), 0x1000, 0x10BA, true},
            {ObjectName(OBJECT_INPUT_HIGH_PASS_FILTER_INTERMEDIATE, ch), 0x1002, 0x10BB, true},
        };
        for (int d = 0; d < 16; ++d)
        {
            links.push_back({m, static_cast<UWORD>(sInputMixerParameters::DCA_ASSIGN_BASE + 16 * ch + d), static_cast<UWORD>(0x100C + d), true});
        }
        for (UBYTE g = 0; g < config.mMonoGroups + config.mStereoGroups; ++g)
        {
            const bool mono = g < config.mMonoGroups;
            const UBYTE bus = config.GetBusNumberForMix(mono ? STRIP_MONO_GROUP : STRIP_STEREO_GROUP,
                                                        static_cast<UBYTE>(mono ? g : g - config.mMonoGroups));
            links.push_back({m, static_cast<UWORD>(sInputMixerParameters::BUSS_ASSIGN_BASE + 30 * ch + bus), static_cast<UWORD>(0x1022 + bus), true});
        }
        const std::pair<eChannelStripType, UBYTE> sends[] = {{STRIP_MONO_FX_SEND, config.mMonoFXSends},
                                                             {STRIP_MONO_AUX, config.mMonoAuxes},
                                                             {STRIP_STEREO_FX_SEND, config.mStereoFXSends},
                                                             {STRIP_STEREO_AUX, config.mStereoAuxes}};
        for (const auto& send : sends)
        {
            for (UBYTE n = 0; n < send.second; ++n)
            {
                const UBYTE bus = config.GetBusNumberForMix(send.first, n);
                links.push_back({m, static_cast<UWORD>(sInputMixerParameters::SEND_LEVEL_BASE + 30 * ch + bus), static_cast<UWORD>(0x107C + bus), true});
                links.push_back({m, static_cast<UWORD>(sInputMixerParameters::SEND_ON_BASE + 30 * ch + bus), static_cast<UWORD>(0x1040 + bus), true});
                links.push_back({m, static_cast<UWORD>(sInputMixerParameters::SEND_PRE_BASE + 30 * ch + bus), static_cast<UWORD>(0x105E + bus), true});
                if (send.first == STRIP_STEREO_FX_SEND || send.first == STRIP_STEREO_AUX)
                {
                    links.push_back({m, static_cast<UWORD>(sInputMixerParameters::SEND_PAN_BASE + 30 * ch + bus), static_cast<UWORD>(0x109A + bus), true});
                }
            }
        }
        if (stereo)
        {
            links.push_back({"Metering Repeater", static_cast<UWORD>(0x106E + ch), 0x1006, false});
            links.push_back({"Metering Repeater", static_cast<UWORD>(cMardoMeteringRepeater::M_FIRST_INPUT_PEAK + ch + 1), 0x1008, false});
        }
        return links;
    }

    // Input ch's source in the engine's channel mapper (the input sources table, two bytes an input).
    void PatchInput(UBYTE ch, UBYTE type, UBYTE number)
    {
        Bytes table = EngineValue(ObjectName(OBJECT_CHANNEL_MAPPER), 0x1021);
        ASSERT_EQ(table.size(), 96u);
        table[2 * ch] = type;
        table[2 * ch + 1] = number;
        SetEngineValue(ObjectName(OBJECT_CHANNEL_MAPPER), 0x1021, table);
        LinkAll(2000);
        Service(2);
    }

    cSimulatedSurfaceBoard mProcessingBoard;
    cSimulatedMotorBoard mMotorBoard;
    std::unique_ptr<cRecordingListener> mPeer;
    std::unique_ptr<cTestMeteringRepeater> mRepeater;
    std::unique_ptr<cRecordingListener> mChannelSelector;
    std::unique_ptr<cOruSurface> mSurface;
};
} // namespace

// The engine's own configuration, every input mono: each input strip's links are on the engine's objects; a
// simulated fader moves the input's level, the engine's level moves the fader, and the strip's meter and peak
// follow a meter word set on the simulated DSP board through the engine's sources and the repeater.
TEST_F(SurfaceStripsEngineTest, AnInputStripFollowsTheEngineAndItsMetersInTheEnginesConfiguration)
{
    Start(nullptr, sInputConfigurationSettings());
    for (UBYTE ch : {0, 17, 47})
    {
        cStripInputChannel& strip = Input(ch);
        EXPECT_FALSE(strip.IsStereo());
        ExpectLinked(strip, InputLinks(ch, false));
    }
    EXPECT_FALSE(GetSystemBuilder()->IsLinking()) << "every object the strips name exists";

    mMotorBoard.MoveFader(0, 196);
    Service(3);
    EXPECT_EQ(Word(EngineValue(ObjectName(OBJECT_INPUT_MIXER), 0x1600)), 0x8000);
    SetEngineValue(ObjectName(OBJECT_INPUT_MIXER), 0x1600, {0x76, 0x00});
    Service(3);
    EXPECT_EQ(Input(0).GetLevel(), 0x7600);
    EXPECT_EQ(mMotorBoard.Position(0), 124);

    // Input 1's meter entry of the board, loud enough to light its peak indicator.
    int dsp = 0;
    int word = 0;
    // The repeater publishes meter entry e on 0x100D + e.
    ASSERT_TRUE(FindMeterWord(0x106D - 0x100D, &dsp, &word));
    AddParameterLink("Metering Repeater", 0x106D, "Engine Side", 0x1001, false, false, false);
    LinkAll();
    mPeer->Clear();
    mBoard->SetMeterWord(dsp, word, 0x7FFFFF);
    Service(2);
    const auto published = mPeer->WithMethod(0x1001);
    ASSERT_FALSE(published.empty());
    EXPECT_EQ(Input(0).GetMeter(), published.back().GetSWORD(0));
    EXPECT_GT(Input(0).GetMeter(), -767) << "a full-scale word";
    EXPECT_EQ(Input(0).GetPeak(), 1);
    mBoard->SetMeterWord(dsp, word, 0x000100);
    Service(2);
    EXPECT_EQ(Input(0).GetMeter(), mPeer->WithMethod(0x1001).back().GetSWORD(0));
    EXPECT_LT(Input(0).GetMeter(), -767);
}

// A contrasting configuration: groups, mono and stereo FX sends and auxes, inputs 1/2 and 5/6 linked. The
// stereo strips add the right meter and peak, and send their direct-output level to the right input as well;
// the selected stereo aux puts its send level on the fader and its pan on the pan rotary; a send switched on
// the strip reaches the engine. Input 1 patched to a local pre-amp and input 5/6 to stage-box inputs 5 and 6
// link their gain rotaries to those pre-amps and their safes to the scene safe manager.
TEST_F(SurfaceStripsEngineTest, StereoInputsWithPreampsFollowTheSelectedMixInAnotherConfiguration)
{
    sMixerConfigurationSettings mixer = TestMixerConfiguration(2, 1, 2, 1, 3, 2, MAIN_MIX_LR_M);
    sInputConfigurationSettings inputs;
    inputs.mStereoLinked[0] = true;
    inputs.mStereoLinked[2] = true;
    Start(&mixer, inputs);
    ASSERT_EQ(Core().GetMixerConfiguration(), mixer);
    EXPECT_EQ(Factory().GetChannel(STRIP_INPUT, 1), nullptr) << "a pair is shown by its left strip";
    for (UBYTE ch : {0, 2, 4})
    {
        cStripInputChannel& strip = Input(ch);
        EXPECT_EQ(strip.IsStereo(), ch != 2);
        ExpectLinked(strip, InputLinks(ch, ch != 2));
    }
    EXPECT_EQ(Router()->FindObject(ObjectName(OBJECT_INPUT_DIRECT_OUTPUT, 1).c_str())->GetNumberOfInformListItems(0x1001), 0)
        << "the right input's direct output is sent to, not heard";
    EXPECT_STREQ(Input(0).GetNumberText(), "1/2");
    EXPECT_FALSE(GetSystemBuilder()->IsLinking());

    // The second stereo aux: its first bus comes after the groups, FX sends and mono auxes.
    const UBYTE bus = mixer.GetBusNumberForMix(STRIP_STEREO_AUX, 1);
    const std::string m = ObjectName(OBJECT_INPUT_MIXER);
    SetEngineValue(m, static_cast<UWORD>(sInputMixerParameters::SEND_LEVEL_BASE + bus), {0x70, 0x00});
    SetEngineValue(m, static_cast<UWORD>(sInputMixerParameters::SEND_PAN_BASE + bus), {0x00, 60});
    mSurface->GetBankSwitcherManager()->SetMixSelection(STRIP_STEREO_AUX, 1, bus);
    Service(3);
    EXPECT_FALSE(Input(0).FaderShowsOwnLevel());
    EXPECT_EQ(Input(0).GetMixSendLevel(bus), 0x7000);
    cBankSwitcher* left = mSurface->GetBankSwitcherManager()->GetBankSwitcher(BANK_LEFT);
    ASSERT_EQ(left->GetListener(0)->GetStrip(), &Input(0));
    EXPECT_EQ(left->GetListener(0)->GetPanRotaryValue(), 60);
    mMotorBoard.MoveFader(0, 196);
    Service(3);
    EXPECT_EQ(Word(EngineValue(m, static_cast<UWORD>(sInputMixerParameters::SEND_LEVEL_BASE + bus))), 0x8000);
    EXPECT_EQ(Word(EngineValue(m, 0x1600)), Input(0).GetLevel()) << "the input's own level stays";
    // The mix switch in assign mode switches the send to the selected aux, and the assign indicator follows.
    const UWORD sendOn = static_cast<UWORD>(sInputMixerParameters::SEND_ON_BASE + bus);
    const Bytes wasOn = EngineValue(m, sendOn);
    ASSERT_EQ(wasOn.size(), 1u);
    Input(0).ToggleMixAssign(nullptr);
    Service(2);
    EXPECT_EQ(EngineValue(m, sendOn), Bytes{static_cast<UBYTE>(wasOn[0] != 0 ? 0 : 1)});
    EXPECT_EQ(left->GetListener(0)->GetAssignIndicator(), wasOn[0] == 0);
    // A mono group selected: the fader is the input's own level again.
    mSurface->GetBankSwitcherManager()->SetMixSelection(STRIP_MONO_GROUP, 1, 1);
    EXPECT_TRUE(Input(0).FaderShowsOwnLevel());

    PatchInput(0, 0, 0);
    PatchInput(4, 1, 4);
    EXPECT_TRUE(Input(0).HasPreamp());
    EXPECT_EQ(Input(0).GetLinkedGain(), ObjectName(OBJECT_SURFACE_ANALOGUE_INPUT, 0));
    EXPECT_STREQ(Input(0).GetSourceText(), "L-41/");
    EXPECT_EQ(Input(4).GetLinkedGain(), ObjectName(OBJECT_REMOTE_ANALOGUE_INPUT, 4));
    EXPECT_STREQ(Input(4).GetSourceText(), "S-5/");
    ExpectLinked(Input(4), {{ObjectName(OBJECT_REMOTE_ANALOGUE_INPUT, 4), 0x1001, 0x101E, true},
                            {ObjectName(OBJECT_SCENE_SAFE_MANAGER), 0x1526 + 4, 0x1021, true}});
    EXPECT_GE(Input(4).GetNumberOfInformListItems(0x101E), 2) << "the right pre-amp hears the gain too";
    // The gain turned on the strip reaches both stage-box pre-amps.
    Input(4).GainRotaryMoved(0x9000, nullptr);
    Service(2);
    EXPECT_EQ(Word(EngineValue(ObjectName(OBJECT_REMOTE_ANALOGUE_INPUT, 4), 0x1001)), 0x9000);
    EXPECT_EQ(Word(EngineValue(ObjectName(OBJECT_REMOTE_ANALOGUE_INPUT, 5), 0x1001)), 0x9000);
    // Unpatched: no gain control, and the links are gone.
    PatchInput(4, 16, 0);
    EXPECT_FALSE(Input(4).HasGainControl());
    EXPECT_EQ(Router()->FindObject(ObjectName(OBJECT_REMOTE_ANALOGUE_INPUT, 4).c_str())->GetNumberOfInformListItems(0x1001),
              0);
}

// The monitor strips link the engine's monitor mixer; a wedge fader move sets the wedge level.
TEST_F(SurfaceStripsEngineTest, TheMonitorStripsLinkTheMonitorMixer)
{
    Start(nullptr, sInputConfigurationSettings());
    auto* wedge = static_cast<cStripMonitorChannel*>(Factory().GetChannel(STRIP_MONO_WEDGE, 0));
    auto* iem = static_cast<cStripMonitorChannel*>(Factory().GetChannel(STRIP_STEREO_IEM, 0));
    const std::string monitor = ObjectName(OBJECT_MONITOR_MIXER);
    ExpectLinked(*wedge, {{monitor, 0x1000, 0x1000, true}, {monitor, 0x1001, 0x1003, true}});
    ExpectLinked(*iem, {{monitor, 0x1002, 0x1000, true}, {monitor, 0x1003, 0x1003, true}});
    wedge->FaderMoved(0x7000, nullptr);
    Service(2);
    EXPECT_EQ(Word(EngineValue(monitor, 0x1000)), 0x7000);
    EXPECT_STREQ(iem->GetSourceText(), "NotAs");
}

// A MIDI strip sends its fader's message through the engine's "MIDI Manager" out of the board's MIDI port, and
// MIDI at the board's input under running status moves it through the strip matcher once the fader hold
// (14 ticks) has passed.
TEST_F(SurfaceStripsEngineTest, AMIDIStripSendsAndReceivesThroughTheMIDIManagerWithRunningStatus)
{
    Start(nullptr, sInputConfigurationSettings());
    auto* strip = static_cast<cStripMIDIController*>(Factory().GetChannel(STRIP_MIDI_STRIP, 5));
    const size_t before = mBoard->MIDIOutput().size();
    strip->FaderPositionMoved(200, nullptr);
    Service(4);
    const std::vector<std::uint8_t> all = mBoard->MIDIOutput();
    const Bytes sent(all.begin() + static_cast<long>(before), all.end());
    EXPECT_EQ(sent, (Bytes{0xB1, 0x05, 100}));

    // Within the hold the received value is dropped; after it, the status byte once and two values under
    // running status move the strip.
    mBoard->QueueMIDIInput({0xB1, 0x05, 0x10});
    Service(4);
    EXPECT_EQ(strip->GetValue(0), 100);
    Service(12);
    EXPECT_EQ(strip->GetHoldCounter(), -1);
    mBoard->QueueMIDIInput({0xB1, 0x05, 0x20, 0x05, 0x30});
    Service(4);
    EXPECT_EQ(strip->GetValue(0), 0x30);
    // A latching mute driven by a note under running status.
    mPeer->Clear();
    AddParameterLink(strip->GetName(), 0x102B, "Engine Side", 0x1001, true, false, false);
    LinkAll();
    mPeer->Send(strip->GetHandle(), 0x102B, {1});
    Drain();
    ASSERT_TRUE(strip->IsLatching(0)) << "the flag from a linked partner on this unit";
    mBoard->QueueMIDIInput({0x91, 0x05, 0x40, 0x05, 0x10});
    Service(4);
    EXPECT_FALSE(strip->GetSwitchState(0)) << "on at 0x40, then off at 0x10";
}
