// MIDI control of the channel strips in the whole engine: bytes arrive at the simulated board's MIDI input,
// reach "MIDI Manager" through the USB MIDI port on the next exchange, act on the mixers on the manager's
// tick and reach the DSP words on the board; console changes go out at the board's MIDI output.

#include "Common/Audio/Core/AudioCoreDM.h"
#include "Common/Audio/Engine/CoeffLookup.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/IO/AnalogueInput.h"
#include "Common/Audio/IO/OruSurfaceMicPreDriver.h"
#include "Common/Audio/IO/RivloMasterNodeDriver.h"
#include "Common/Audio/MIDI/MIDIMMCMediatorNetObj.h"
#include "Common/Audio/MIDI/StageBoxMIDIManager.h"
#include "Common/Audio/Mixers/InputMixer.h"
#include "Common/MIDI/MIDIMatch/MasterMIDIStripMatcher.h"
#include "Common/Shared/BatteryBackedSRAMManager.h"
#include "KivNet/Core/SystemBuilder.h"
#include "kit/EngineRootFixture.h"
#include "kit/LogCapture.h"
#include "kit/MessageBytes.h"
#include "kit/RecordingListener.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<UBYTE>;

// Where the recorder hears what it is linked to.
constexpr UWORD kHeardRawMIDI = PARAMETER_BASE + 2;
constexpr UWORD kHeardSelection = PARAMETER_BASE + 4;
constexpr UWORD kHeardTempo = PARAMETER_BASE + 5;
constexpr UWORD kHeardFader = PARAMETER_BASE + 6;
constexpr UWORD kHeardMatch = PARAMETER_BASE + 7;
constexpr UWORD kHeardPattern = PARAMETER_BASE + 8;
constexpr UWORD kHeardSecondFader = PARAMETER_BASE + 9;

// The input mixer's fader parameter of input channel c.
UWORD FaderParameter(UBYTE channel)
{
    return static_cast<UWORD>(0x1600 + channel);
}

class StageBoxMIDIEngineTest : public cEngineRootFixture
{
protected:
    void SetUp() override
    {
        cEngineRootFixture::SetUp();
        ASSERT_EQ(BuildEngine().GetStatus(), cMardoBox::STATUS_STARTED);
        LinkAll(200);
        mRecorder = std::make_unique<cRecordingListener>("MIDI Recorder");
        LinkRecorder();
    }
    void TearDown() override
    {
        DestroyEngine();
        mRecorder.reset();
        cEngineRootFixture::TearDown();
    }

    void LinkRecorder()
    {
        const char* manager = ObjectName(OBJECT_MIDI_MANAGER);
        AddParameterLink(manager, cMIDIManager::P_RAW_MIDI, "MIDI Recorder", kHeardRawMIDI, false, false, false);
        AddParameterLink(manager, cStageBoxMIDIManager::P_SELECTED_STRIP, "MIDI Recorder", kHeardSelection, false,
                         false, false);
        AddParameterLink(manager, cStageBoxMIDIManager::P_TEMPO, "MIDI Recorder", kHeardTempo, false, false, false);
        AddParameterLink(ObjectName(OBJECT_INPUT_MIXER), FaderParameter(0), "MIDI Recorder", kHeardFader, false,
                         false, false);
        AddParameterLink(ObjectName(OBJECT_INPUT_MIXER), FaderParameter(1), "MIDI Recorder", kHeardSecondFader,
                         false, false, false);
        LinkAll(200);
        Drain();
        mRecorder->Clear();
        mPortRead = mBoard->MIDIOutput().size();
    }

    cStageBoxMIDIManager& Manager() { return *mEngine->GetMIDIManager(); }
    cInputMixer& InputMixer() { return *mEngine->GetAudioCore()->GetInputMixer(); }

    // Runs the board's driver table a few times: MIDI in and out, DSP words to the board.
    void ServiceBoard()
    {
        for (int i = 0; i < 3; ++i)
        {
            mEngine->ServiceUSB();
        }
    }
    // One exchange with the board brings the bytes in; the manager's tick parses and applies them.
    void FromPort(const Bytes& bytes)
    {
        mBoard->QueueMIDIInput(bytes);
        mEngine->ServiceUSB();
        Tick();
        Drain();
        ServiceBoard();
    }
    // Raw MIDI from another object; applied on the next tick.
    void FromOtherObject(const Bytes& bytes)
    {
        mRecorder->Send(Manager().GetHandle(), cMIDIManager::P_RAW_MIDI, bytes);
        Drain();
        Tick();
        Drain();
        ServiceBoard();
    }
    void ToManager(UWORD method, const Bytes& bytes)
    {
        mRecorder->Send(Manager().GetHandle(), method, bytes);
        Drain();
        ServiceBoard();
    }
    // What reached the board's MIDI output since the last call.
    Bytes PortOutput()
    {
        ServiceBoard();
        const std::vector<std::uint8_t> all = mBoard->MIDIOutput();
        Bytes fresh(all.begin() + static_cast<long>(mPortRead), all.end());
        mPortRead = all.size();
        return fresh;
    }
    std::vector<Bytes> Heard(UWORD method) const
    {
        std::vector<Bytes> heard;
        for (const cKivNetMessage& message : mRecorder->WithMethod(method))
        {
            heard.push_back(MessageBytes(message));
        }
        return heard;
    }
    UWORD LastFader(UWORD heard = kHeardFader) const
    {
        const std::vector<cKivNetMessage> faders = mRecorder->WithMethod(heard);
        return faders.empty() ? 0 : faders.back().GetUWORD(0);
    }

    // The send-gain words of input 1 on the board: DSP 0, Y memory, equate 128 + 8 x bus.
    std::vector<ULONG> InputOneWords() const
    {
        std::vector<ULONG> words;
        for (int bus = 0; bus < cMixer::kBuses; ++bus)
        {
            words.push_back(mBoard->DSPMemory(0, cBoardSimulator::eMemory::MEMORY_Y,
                                              static_cast<std::uint16_t>(cMardoDSPs::GetEquateValue(128) + 8 * bus)));
        }
        return words;
    }
    static bool AnyNonZero(const std::vector<ULONG>& words)
    {
        for (const ULONG word : words)
        {
            if (word != 0)
            {
                return true;
            }
        }
        return false;
    }

    std::unique_ptr<cRecordingListener> mRecorder;
    size_t mPortRead = 0;
};
} // namespace

// The whole road: a note at the board's MIDI input mutes input 1 in the input mixer and clears its
// send-gain words on the DSP board; velocity 63 unmutes and brings them back; velocity 0 changes nothing.
TEST_F(StageBoxMIDIEngineTest, ANoteAtTheBoardMutesTheStripAndItsDSPWords)
{
    // Input 1 at 0 dB and on the main mix, by NRPN on the port.
    FromPort({0xB0, 0x63, 0x20, 0x62, 0x17, 0x06, 0x6B, 0x62, 0x18, 0x06, 0x7F});
    ASSERT_FALSE(InputMixer().GetMute(0));
    const std::vector<ULONG> open = InputOneWords();
    ASSERT_TRUE(AnyNonZero(open)) << "input 1 reaches a bus";

    FromPort({0x90, 0x20, 0x40});
    EXPECT_TRUE(InputMixer().GetMute(0));
    EXPECT_FALSE(AnyNonZero(InputOneWords())) << "a muted input reaches no bus";

    FromPort({0x90, 0x20, 0x3F});
    EXPECT_FALSE(InputMixer().GetMute(0));
    EXPECT_EQ(InputOneWords(), open);

    mRecorder->Clear();
    FromPort({0x90, 0x20, 0x00});
    EXPECT_FALSE(InputMixer().GetMute(0));
    EXPECT_TRUE(Heard(kHeardRawMIDI).empty()) << "velocity 0 is taken, not passed on";
    // A number that names no strip is not taken: it travels on as raw MIDI.
    FromPort({0x90, 0x50, 0x40});
    EXPECT_EQ(Heard(kHeardRawMIDI), (std::vector<Bytes>{{0x90, 0x50, 0x40}}));
    // Applied by MIDI, not sent back out as MIDI.
    EXPECT_TRUE(PortOutput().empty());
}

// Received levels: v x 129 + 0x4A00 (0.50390625 v - 54 dB), 0 for off. The address stays for later data
// entries without a new CC 99 and CC 98.
TEST_F(StageBoxMIDIEngineTest, NRPNFadersFollowTheLevelScaleAndKeepTheirAddress)
{
    const auto gainOf = [](int value) {
        const double dB = 0.50390625 * value - 54.0;
        return static_cast<UWORD>(std::lround(0x8000 + dB * 256.0));
    };
    FromPort({0xB0, 0x63, 0x20, 0x62, 0x17, 0x06, 0x6B});
    EXPECT_EQ(LastFader(), 0x7FEB);
    EXPECT_EQ(LastFader(), gainOf(107));
    FromPort({0xB0, 0x06, 0x7F});
    EXPECT_EQ(LastFader(), gainOf(127)) << "+9.996 dB";
    FromPort({0x06, 0x01});
    EXPECT_EQ(LastFader(), gainOf(1)) << "running status";
    FromPort({0x06, 0x00});
    EXPECT_EQ(LastFader(), 0) << "off";
    // Two data entries within one tick: the later one is applied.
    mRecorder->Clear();
    FromPort({0xB0, 0x06, 0x10, 0x06, 0x20});
    EXPECT_EQ(Heard(kHeardFader).size(), 1u);
    EXPECT_EQ(LastFader(), gainOf(0x20));
}

// An NRPN begun on the port and finished by MIDI from another object does not combine: each source has its
// own strip and parameter.
TEST_F(StageBoxMIDIEngineTest, ThePortAndOtherObjectsHaveSeparateNRPNContexts)
{
    FromPort({0xB0, 0x63, 0x21, 0x62, 0x17});
    FromOtherObject({0xB0, 0x06, 0x6B});
    EXPECT_TRUE(Heard(kHeardFader).empty());
    EXPECT_TRUE(Heard(kHeardSecondFader).empty()) << "input 2 untouched";
    EXPECT_EQ(PortOutput(), (Bytes{0xB0, 0x06, 0x6B})) << "not taken: written to the port";

    // The other object's own address, then the port's data entry still goes to input 2.
    FromOtherObject({0xB0, 0x63, 0x20, 0x62, 0x17, 0x06, 0x40});
    EXPECT_EQ(LastFader(), MIDIStrips::LevelToGain(0x40));
    FromPort({0xB0, 0x06, 0x6B});
    EXPECT_EQ(LastFader(kHeardSecondFader), 0x7FEB);
    EXPECT_EQ(LastFader(), MIDIStrips::LevelToGain(0x40)) << "input 1 keeps the other object's level";
}

// Pitch bend sets a pre-amp's gain: En, pre-amp, value gives 1280 + v / 127 x 14080 in 1/256 dB. Pre-amps
// 48-51 are the console's local inputs.
TEST_F(StageBoxMIDIEngineTest, PitchBendSetsALocalPreampWithinItsLimits)
{
    cAnalogueInput* local = mEngine->GetSurfaceInputs()->GetAnalogueInput(0);
    ASSERT_NE(local, nullptr);
    FromPort({0xE0, 0x30, 0x7F});
    EXPECT_EQ(local->GetGain(), 0x3C00) << "+60 dB";
    FromPort({0xE0, 0x30, 0x00});
    EXPECT_EQ(local->GetGain(), 0x0500) << "+5 dB";
    // Pre-amps 0-47 are the stage-box inputs.
    FromPort({0xE0, 0x00, 0x7F});
    ASSERT_NE(mEngine->GetLinkMaster(), nullptr);
    EXPECT_EQ(mEngine->GetLinkMaster()->GetAnalogueInput(0)->GetGain(), 0x3C00);
    FromPort({0xE0, 0x33, 0x40});
    const GAIN expected = static_cast<GAIN>(std::trunc(1280.0 + 64.0 / 127.0 * 14080.0));
    EXPECT_EQ(mEngine->GetSurfaceInputs()->GetAnalogueInput(3)->GetGain(), expected);
    // Pre-amp 52 does not exist: not taken, passed on.
    mRecorder->Clear();
    FromPort({0xE0, 0x34, 0x7F});
    EXPECT_EQ(Heard(kHeardRawMIDI), (std::vector<Bytes>{{0xE0, 0x34, 0x7F}}));
    // Another channel is not for this manager.
    FromPort({0xE1, 0x30, 0x00});
    EXPECT_EQ(local->GetGain(), 0x0500);
    // Raw MIDI from another object takes the two bytes after the status as data whatever they are: a status
    // byte there is not acted on (it would scale past +60 dB) and the bytes go out as they came.
    FromOtherObject({0xE0, 0x30, 0xFF});
    EXPECT_EQ(local->GetGain(), 0x0500);
    EXPECT_EQ(PortOutput(), (Bytes{0xE0, 0x30, 0xFF}));
}

// MIDI clock from another object gives the tempo, measured over 24 intervals (one quarter note): a 120
// beats-per-minute clock reads 120 from the first estimate on, on parameter 5; a new listener gets it.
TEST_F(StageBoxMIDIEngineTest, MIDIClockFromAnotherObjectGivesTheTempo)
{
    double now = 1000.0;
    Manager().SetClock([&now] { return static_cast<ULONG>(now); });
    for (int clock = 0; clock < 24; ++clock)
    {
        mRecorder->Send(Manager().GetHandle(), cMIDIManager::P_RAW_MIDI, {0xF8});
        Drain();
        now += 500.0 / 24.0;
    }
    EXPECT_TRUE(Heard(kHeardTempo).empty()) << "24 clocks are 23 intervals";
    mRecorder->Send(Manager().GetHandle(), cMIDIManager::P_RAW_MIDI, {0xF8});
    Drain();
    ASSERT_EQ(Heard(kHeardTempo).size(), 1u);
    EXPECT_EQ(Heard(kHeardTempo)[0], (Bytes{0x00, 120}));
    EXPECT_EQ(Manager().GetTempo(), 120);
    // Every clock byte is passed on to the port as well.
    EXPECT_EQ(PortOutput(), Bytes(25, 0xF8));

    cRecordingListener late("Late Listener");
    AddParameterLink(ObjectName(OBJECT_MIDI_MANAGER), cStageBoxMIDIManager::P_TEMPO, "Late Listener",
                     kHeardTempo, false, false, true);
    LinkAll(200);
    Drain();
    ASSERT_EQ(late.Count(kHeardTempo), 1);
    EXPECT_EQ(MessageBytes(late.WithMethod(kHeardTempo)[0]), (Bytes{0x00, 120}));
}

// Key pressure selects a strip, reported on the next tick with its index; value 0 selects the main mix; a
// number without a strip changes nothing. The console's selection goes out as key pressure.
TEST_F(StageBoxMIDIEngineTest, KeyPressureAndTheConsolesSelection)
{
    FromPort({0xA0, 0x20, 0x01});
    EXPECT_EQ(Heard(kHeardSelection), (std::vector<Bytes>{{STRIP_INPUT, 0, 0}}));
    mRecorder->Clear();
    FromPort({0xA0, 0x20, 0x00});
    EXPECT_EQ(Heard(kHeardSelection), (std::vector<Bytes>{{STRIP_STEREO_MAIN, 0, 0}}));
    mRecorder->Clear();
    FromPort({0xA0, 0x50, 0x01});
    FromPort({0xA0, 0x20, 0x00});
    EXPECT_TRUE(Heard(kHeardSelection).empty()) << "no strip, then the same selection again";
    // FX return 3 (number 10): index 2n.
    FromPort({0xA0, 0x0A, 0x01});
    EXPECT_EQ(Heard(kHeardSelection), (std::vector<Bytes>{{STRIP_FX_RETURN, 2, 4}}));
    EXPECT_TRUE(PortOutput().empty());

    ToManager(cStageBoxMIDIManager::P_SELECTED_STRIP, {STRIP_INPUT, 5});
    EXPECT_EQ(PortOutput(), (Bytes{0xA0, 0x25, 0x01}));
    cRecordingListener late("Late Selection Listener");
    AddParameterLink(ObjectName(OBJECT_MIDI_MANAGER), cStageBoxMIDIManager::P_SELECTED_STRIP,
                     "Late Selection Listener", kHeardSelection, false, false, true);
    LinkAll(200);
    Drain();
    ASSERT_EQ(late.Count(kHeardSelection), 1);
    EXPECT_EQ(MessageBytes(late.WithMethod(kHeardSelection)[0]), (Bytes{STRIP_INPUT, 5, 5}));
    ToManager(cStageBoxMIDIManager::P_SELECTED_STRIP, {STRIP_NONE, 0});
    EXPECT_EQ(PortOutput(), (Bytes{0xA0, 0x00, 0x00}));
    // The second stereo group does not exist in this configuration: logged, nothing sent.
    cLogCapture log;
    ToManager(cStageBoxMIDIManager::P_SELECTED_STRIP, {STRIP_STEREO_GROUP, 1});
    EXPECT_TRUE(PortOutput().empty());
    EXPECT_TRUE(log.Contains("Mix Channel Type 3 Number 1 does not exist"));
    EXPECT_EQ(Manager().GetSelectedStrip(), (sChannelStripKey{STRIP_STEREO_GROUP, 1}));
}

// Changes made on the console go out as MIDI: a fader as its NRPN with the level scale, a mute as a note
// on and its note off in running status.
TEST_F(StageBoxMIDIEngineTest, ConsoleChangesGoOutAsMIDI)
{
    struct sCase
    {
        UWORD mGain;
        UBYTE mLevel;
    };
    cRecordingListener console("Console");
    for (const sCase& c : {sCase{0x8000, 0x6B}, sCase{0x0000, 0x00}, sCase{0x8000 - 60 * 256, 0x01}})
    {
        console.Send(InputMixer().GetHandle(), FaderParameter(0),
                     {static_cast<UBYTE>(c.mGain >> 8), static_cast<UBYTE>(c.mGain)});
        Drain();
        EXPECT_EQ(PortOutput(), (Bytes{0xB0, 0x63, 0x20, 0x62, 0x17, 0x06, c.mLevel})) << c.mGain;
    }
    console.Send(InputMixer().GetHandle(), 0x1690, {1});
    Drain();
    EXPECT_EQ(PortOutput(), (Bytes{0x90, 0x20, 0x7F, 0x20, 0x00}));
    // The same bytes are passed on as raw MIDI to the other MIDI managers.
    EXPECT_EQ(Heard(kHeardRawMIDI).back(), (Bytes{0x90, 0x20, 0x7F, 0x20, 0x00}));

    // A console change of a fader gives way over a received value not yet applied.
    mBoard->QueueMIDIInput({0xB0, 0x63, 0x20, 0x62, 0x17, 0x06, 0x10});
    mEngine->ServiceUSB();
    Manager().cMIDIManager::ActionTick(); // parsed, not yet applied
    console.Send(InputMixer().GetHandle(), FaderParameter(0), {0x80, 0x00});
    Drain();
    const size_t faders = Heard(kHeardFader).size();
    Tick();
    Drain();
    EXPECT_EQ(Heard(kHeardFader).size(), faders) << "the received level is dropped";
    EXPECT_EQ(LastFader(), 0x8000);
}

// The MIDI channel is kept in battery-backed memory, given to the MMC mediator, and checked.
TEST_F(StageBoxMIDIEngineTest, TheMIDIChannelIsKeptAndCheckedAndTheMediatorFollowsIt)
{
    ToManager(cMIDIManager::P_CHANNEL, {3});
    EXPECT_EQ(Manager().GetMIDIChannel(), 3);
    EXPECT_EQ(mEngine->GetMMCMediator()->GetDeviceIdentifier(), 3);
    // Only messages on the manager's channel act.
    FromPort({0x90, 0x20, 0x40});
    EXPECT_FALSE(InputMixer().GetMute(0));
    FromPort({0x93, 0x20, 0x40});
    EXPECT_TRUE(InputMixer().GetMute(0));

    DestroyEngine();
    ASSERT_EQ(BuildEngine().GetStatus(), cMardoBox::STATUS_STARTED);
    LinkAll(200);
    EXPECT_EQ(Manager().GetMIDIChannel(), 3) << "kept across a restart";
    EXPECT_EQ(mEngine->GetMMCMediator()->GetDeviceIdentifier(), 3) << "given at once by the link";
    LinkRecorder();

    cLogCapture log;
    ToManager(cMIDIManager::P_CHANNEL, {16});
    EXPECT_TRUE(log.Contains("MIDI Channel Out of range"));
    EXPECT_EQ(Manager().GetMIDIChannel(), 0);
}

// A message to each parameter of the manager from another object, and what its other listeners hear: a scene
// goes out as bank select and program change; the channel is kept (one above 15 logged and kept as 0) and goes on
// as it came; the console's selection goes out as key pressure, to the port and as raw MIDI, and no further on its
// own parameter (bytes after type and number changing nothing); raw MIDI, from other objects or from the strips,
// is parsed, written to the port when not taken, and goes on as it came, of no bytes too. A scene, a channel or a
// selection shorter than its value is logged and dropped; the tempo is not taken. The sender hears nothing back.
TEST_F(StageBoxMIDIEngineTest, AMessageToEachParameterAndWhatTheOtherListenersHear)
{
    using M = cStageBoxMIDIManager;
    const UWORD methods[] = {M::P_SCENE,           M::P_CHANNEL,  M::P_RAW_MIDI, M::P_RAW_MIDI_FROM_STRIPS,
                             M::P_SELECTED_STRIP, M::P_TEMPO};
    cRecordingListener other("Other MIDI Listener");
    for (UWORD method : methods)
    {
        AddParameterLink(ObjectName(OBJECT_MIDI_MANAGER), method, "Other MIDI Listener", method, false, false, false);
    }
    LinkAll(200);
    Drain();
    struct sHeard
    {
        UWORD mMethod;
        Bytes mBytes;
        bool operator==(const sHeard& heard) const { return mMethod == heard.mMethod && mBytes == heard.mBytes; }
    };
    const struct
    {
        UWORD mMethod;
        Bytes mSent;
        Bytes mPort;
        std::vector<sHeard> mHeard;
        UBYTE mChannel;
        const char* mLogged;
    } cases[] = {
        {M::P_SCENE, {0x00, 0x82}, {0xB0, 0x00, 0x01, 0xC0, 0x01}, {}, 0, nullptr},
        {M::P_SCENE, {0x00}, {}, {}, 0, "Message too short"},
        {M::P_CHANNEL, {3}, {}, {{M::P_CHANNEL, {3}}}, 3, nullptr},
        {M::P_CHANNEL, {}, {}, {}, 3, "Message too short"},
        {M::P_CHANNEL, {16}, {}, {{M::P_CHANNEL, {16}}}, 0, "MIDI Channel Out of range"},
        {M::P_SELECTED_STRIP, {STRIP_INPUT, 5}, {0xA0, 0x25, 0x01}, {{M::P_RAW_MIDI, {0xA0, 0x25, 0x01}}}, 0, nullptr},
        {M::P_SELECTED_STRIP, {STRIP_INPUT, 6, 9}, {0xA0, 0x26, 0x01}, {{M::P_RAW_MIDI, {0xA0, 0x26, 0x01}}}, 0,
         nullptr},
        {M::P_SELECTED_STRIP, {STRIP_INPUT}, {}, {}, 0, "Message too short"},
        {M::P_TEMPO, {0x00, 120}, {}, {}, 0, "Unknown Method"},
        {M::P_RAW_MIDI, {0x91, 0x3C, 0x7F}, {0x91, 0x3C, 0x7F}, {{M::P_RAW_MIDI, {0x91, 0x3C, 0x7F}}}, 0, nullptr},
        {M::P_RAW_MIDI, {}, {}, {{M::P_RAW_MIDI, {}}}, 0, nullptr},
        {M::P_RAW_MIDI_FROM_STRIPS, {0x92, 0x01, 0x02}, {0x92, 0x01, 0x02}, {{M::P_RAW_MIDI_FROM_STRIPS, {0x92, 0x01, 0x02}}},
         0, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "method " << c.mMethod << ", " << c.mSent.size() << " bytes");
        cLogCapture log;
        PortOutput();
        other.Clear();
        mRecorder->Clear();
        ToManager(c.mMethod, c.mSent);
        EXPECT_EQ(PortOutput(), c.mPort);
        std::vector<sHeard> heard;
        for (const cKivNetMessage& message : other.Messages())
        {
            if (message.mMethod >= PARAMETER_BASE)
            {
                heard.push_back({message.mMethod, MessageBytes(message)});
            }
        }
        EXPECT_TRUE(heard == c.mHeard) << heard.size() << " messages heard";
        EXPECT_EQ(mRecorder->Count(c.mMethod), 0) << "the sender hears nothing back";
        EXPECT_EQ(Manager().GetMIDIChannel(), c.mChannel);
        if (c.mLogged)
        {
            EXPECT_TRUE(log.Contains(c.mLogged));
        }
    }
}

// A new listener linked with inform-now hears the channel, the selection (type, number and index) and the tempo
// at once, and nothing of the scene or of raw MIDI. The manager counts its six parameters.
TEST_F(StageBoxMIDIEngineTest, ANewListenerHearsTheChannelTheSelectionAndTheTempo)
{
    using M = cStageBoxMIDIManager;
    ToManager(M::P_CHANNEL, {2});
    ToManager(M::P_SELECTED_STRIP, {STRIP_INPUT, 5});
    const struct
    {
        UWORD mMethod;
        std::vector<Bytes> mHeard;
    } cases[] = {
        {M::P_SCENE, {}},
        {M::P_CHANNEL, {{2}}},
        {M::P_RAW_MIDI, {}},
        {M::P_RAW_MIDI_FROM_STRIPS, {}},
        {M::P_SELECTED_STRIP, {{STRIP_INPUT, 5, 5}}},
        {M::P_TEMPO, {{0x00, 0x00}}},
    };
    cLogCapture log;
    cRecordingListener late("Late MIDI Listener");
    for (const auto& c : cases)
    {
        late.ListenTo(Manager(), c.mMethod, true);
    }
    Drain();
    for (const auto& c : cases)
    {
        std::vector<Bytes> heard;
        for (const cKivNetMessage& message : late.WithMethod(c.mMethod))
        {
            heard.push_back(MessageBytes(message));
        }
        EXPECT_EQ(heard, c.mHeard) << c.mMethod;
    }
    EXPECT_EQ(log.Count("UpdateNewObject needs overloading"), 3);
    EXPECT_EQ(Manager().GetNumberOfParameters(), 6);
}

// The channel's battery-backed bytes: the first validity word, the channel, the second validity word.
TEST_F(StageBoxMIDIEngineTest, TheChannelSitsBetweenTheValidityWordsInBatteryBackedMemory)
{
    ToManager(cMIDIManager::P_CHANNEL, {7});
    const cBatteryBackedSRAMManager& sram = *mEngine->GetSRAMManager();
    const auto& map = sram.GetRegionMap();
    const auto run = std::find_if(map.begin(), map.end(), [](const cBatteryBackedSRAMManager::sRegionRun& r) {
        return r.mOwner == ObjectName(OBJECT_MIDI_MANAGER);
    });
    ASSERT_NE(run, map.end());
    ASSERT_EQ(cBatteryBackedSRAMManager::RunLength(*run), 5u);
    const UBYTE* bytes = sram.GetStartAddress() + run->mOffset;
    UWORD first = 0;
    UWORD second = 0;
    std::memcpy(&first, bytes, sizeof first);
    std::memcpy(&second, bytes + 3, sizeof second);
    EXPECT_EQ(first, cStageBoxMIDIManager::kFirstValidityWord);
    EXPECT_EQ(bytes[2], 7);
    EXPECT_EQ(second, cStageBoxMIDIManager::kSecondValidityWord);
}

// System-exclusive messages on the manager's channel read and set names, colours, pad and phantom power.
TEST_F(StageBoxMIDIEngineTest, SystemExclusiveNamesColoursAndPreampSwitches)
{
    const UBYTE* id = cStageBoxMIDIManager::GetSysExManufacturer();
    // Each message is made at its full length at once: the header, the tail and the end byte.
    const auto message = [id](UBYTE type, UBYTE number, const Bytes& tail) {
        const UBYTE head[] = {0xF0, id[0], id[1], id[2], 0x50, 0x10, 0x01, 0x00, 0x00, type, number};
        Bytes bytes(std::size(head) + tail.size() + 1);
        const auto end = std::copy(std::begin(head), std::end(head), bytes.begin());
        std::copy(tail.begin(), tail.end(), end);
        bytes.back() = 0xF7;
        return bytes;
    };
    cAudioCoreDM& core = *mEngine->GetAudioCore();
    core.SetChannelName(STRIP_DCA, 0, "Drums   ");
    FromPort(message(1, 16, {}));
    Bytes expected = message(2, 16, {'D', 'r', 'u', 'm', 's', ' ', ' ', ' '});
    EXPECT_EQ(expected.size(), 20u);
    EXPECT_EQ(PortOutput(), expected);

    FromPort(message(3, 32, {'K', 'i', 'c', 'k'}));
    EXPECT_EQ(std::string(core.GetChannelName(STRIP_INPUT, 0)), "Kick    ");
    cLogCapture log;
    FromPort(message(3, 32, {'K', '$'}));
    EXPECT_TRUE(log.Contains("Error in MIDI string: String contains invalid character '$'"));
    EXPECT_EQ(std::string(core.GetChannelName(STRIP_INPUT, 0)), "Kick    ");

    FromPort(message(6, 32, {5}));
    FromPort(message(4, 32, {}));
    EXPECT_EQ(PortOutput(), message(5, 32, {5}));
    // A colour request for a number without a strip is answered with 0 and passed on.
    mRecorder->Clear();
    FromPort(message(4, 0x50, {}));
    EXPECT_EQ(PortOutput(), message(5, 0x50, {0}));
    EXPECT_EQ(Heard(kHeardRawMIDI).back(), message(4, 0x50, {}));

    // Pad and phantom power of local pre-amp 2 (number 49).
    FromPort(message(9, 49, {0x40}));
    FromPort(message(12, 49, {0x7F}));
    EXPECT_TRUE(mEngine->GetSurfaceInputs()->GetInputPad(1));
    EXPECT_TRUE(mEngine->GetSurfaceInputs()->GetInputPhantomPower(1));
    FromPort(message(7, 49, {}));
    EXPECT_EQ(PortOutput(), message(8, 49, {0x7F}));
    FromPort(message(9, 49, {0x3F}));
    FromPort(message(10, 49, {}));
    EXPECT_EQ(PortOutput(), message(11, 49, {0x7F}));
    FromPort(message(7, 49, {}));
    EXPECT_EQ(PortOutput(), message(8, 49, {0x00}));
    // Another channel is not for this manager: passed on, no reply.
    Bytes other = message(1, 16, {});
    other[8] = 1;
    mRecorder->Clear();
    FromPort(other);
    EXPECT_TRUE(PortOutput().empty());
    EXPECT_EQ(Heard(kHeardRawMIDI).back(), other);
}

// The strip matcher is fed everything the manager receives, from the port and from other objects, and
// remembers the configured messages for listeners that come later.
TEST_F(StageBoxMIDIEngineTest, TheStripMatcherHearsThePortAndRemembersItsMessages)
{
    const char* matcher = ObjectName(OBJECT_MIDI_STRIP_MATCHER);
    ASSERT_EQ(Manager().GetStripMatcher(), Router()->FindObject(matcher));
    AddParameterLink(matcher, cMIDIStripMatcher::P_VALUE + 5, "MIDI Recorder", kHeardMatch, false, false, false);
    LinkAll(200);
    const UWORD handle = Manager().GetStripMatcher()->GetHandle();
    mRecorder->Send(handle, cMIDIStripMatcher::P_PATTERN + 5, {3, 0xB1, 0x05, 0x07});
    mRecorder->Send(handle, cMIDIStripMatcher::P_PATTERN + 5, {3, 0xB1, 0x05, 0xFF});
    Drain();
    FromPort({0xB1, 0x05, 0x40, 0x05, 0x22});
    FromOtherObject({0xB1, 0x05, 0x11});
    FromPort({0xB1, 0x06, 0x40});
    std::vector<Bytes> values = Heard(kHeardMatch);
    EXPECT_EQ(values, (std::vector<Bytes>{{0x40}, {0x22}, {0x11}}));

    cRecordingListener late("Late Strip");
    AddParameterLink(matcher, cMIDIStripMatcher::P_PATTERN + 5, "Late Strip", kHeardPattern, false, false, true);
    AddParameterLink(matcher, cMIDIStripMatcher::P_PATTERN + 6, "Late Strip", kHeardPattern, false, false, true);
    LinkAll(200);
    Drain();
    const std::vector<cKivNetMessage> patterns = late.WithMethod(kHeardPattern);
    ASSERT_EQ(patterns.size(), 2u);
    EXPECT_EQ(MessageBytes(patterns[0]), (Bytes{3, 0xB1, 0x05, 0xFF}));
    EXPECT_EQ(MessageBytes(patterns[1]), (Bytes{0})) << "never configured";
}
