// The whole engine given far more changes than its board link carries at once: the DSP command rings and the MIDI
// port's output overflow, and once the board has taken everything every DSP word and every MIDI value is the one
// of the last change of its parameter.

#include "Common/Audio/BoardLink/MardoDSPs.h"
#include "Common/Audio/BoardLink/USBDriverDSP.h"
#include "Common/Audio/Engine/DSPSymbols.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/MIDI/MIDIDriver.h"
#include "Common/Audio/MIDI/USBMIDISendReceiver.h"
#include "kit/EngineRootFixture.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace
{
constexpr int kInputs = 48;
constexpr int kMoves = 100000;
constexpr UWORD kFaders = 0x1600;
// Input c's send to bus b lies at the send-gain symbol + 8 b + c % 8 in the Y memory of DSP c / 8; the main left is
// bus 22 in the first-start mixer configuration.
constexpr int kSendGainSymbol = SYMBOL_INPUT_SEND_GAINS;
constexpr int kMainLeftBus = 22;

// The value move i gives its fader (input i % 48): gain words all over the fader's travel.
UWORD MoveValue(int i)
{
    return static_cast<UWORD>(0x1000 + (i * 7919) % 0x7000);
}

class EngineFloodTest : public cEngineRootFixture
{
protected:
    void SetUp() override
    {
        cEngineRootFixture::SetUp();
        ASSERT_EQ(BuildEngine().GetStatus(), cMardoBox::STATUS_STARTED);
        mEngine->Start();
        LinkAll(200);
        mScreen = std::make_unique<cRecordingListener>("Screen");
        cNetObject* mixer = Router()->FindObject(ObjectName(OBJECT_INPUT_MIXER));
        ASSERT_NE(mixer, nullptr);
        mMixer = mixer->GetHandle();
        Settle();
    }
    void TearDown() override
    {
        mScreen.reset();
        cEngineRootFixture::TearDown();
    }

    void Move(int input, UWORD value)
    {
        mScreen->Send(mMixer, static_cast<UWORD>(kFaders + input), {static_cast<UBYTE>(value >> 8), static_cast<UBYTE>(value)});
    }
    // Runs ticks and the board's table until the DSP rings and the MIDI port have sent everything and stay empty
    // for a while (gains ramp to their words over a few ticks).
    void Settle()
    {
        cUSBDriverDSP* dsps = mEngine->GetDSPLoader()->GetDSPDriver();
        int emptyRounds = 0;
        for (int round = 0; round < 20000; ++round)
        {
            Tick();
            mEngine->ServiceUSB();
            bool empty = mEngine->GetUSBMIDISender()->GetBacklogSize() == 0 &&
                         mEngine->GetMIDIDriver()->GetSendBytesWaiting() == 0;
            for (UBYTE dsp = 0; dsp < cUSBDriverDSP::kDSPCount; ++dsp)
            {
                empty = empty && dsps->GetQueuedCommands(dsp) == 0;
            }
            emptyRounds = empty ? emptyRounds + 1 : 0;
            if (emptyRounds > 30)
            {
                return;
            }
        }
        ADD_FAILURE() << "the board link did not drain";
    }
    ULONG MainLeftWord(int input) const
    {
        const ULONG address = cMardoDSPs::GetEquateValue(kSendGainSymbol) + 8 * kMainLeftBus + input % 8;
        return mBoard->DSPMemory(static_cast<UBYTE>(input / 8), cBoardSimulator::eMemory::MEMORY_Y,
                                 static_cast<std::uint16_t>(address));
    }
    // The last value of every fader the MIDI output carried (NRPN strip, fader parameter 0x17, data entry).
    std::map<int, int> MIDIFaders(size_t from) const
    {
        const std::vector<std::uint8_t> bytes = mBoard->MIDIOutput();
        std::map<int, int> last;
        for (size_t i = from; i + 6 < bytes.size(); ++i)
        {
            if ((bytes[i] & 0xF0) == 0xB0 && bytes[i + 1] == 99 && bytes[i + 3] == 98 && bytes[i + 4] == 0x17 &&
                bytes[i + 5] == 6)
            {
                last[bytes[i + 2]] = bytes[i + 6];
                i += 6;
            }
        }
        return last;
    }

    std::unique_ptr<cRecordingListener> mScreen;
    UWORD mMixer = 0;
};
} // namespace

// 100,000 fader moves over the 48 inputs, all handled before the board's table runs: the rings overflow (logged),
// and once everything has gone out each input's main-left send holds the word its last move gives alone, and the
// MIDI output's last fader value of each strip is the one of its last move.
TEST_F(EngineFloodTest, AfterAFloodEveryWordAndMIDIValueIsThatOfTheLastChange)
{
    const size_t midiBefore = mBoard->MIDIOutput().size();
    cLogCapture log;
    for (int i = 0; i < kMoves; ++i)
    {
        Move(i % kInputs, MoveValue(i));
        // Delivered as they come, the board's table not running meanwhile.
        if (i % 1000 == 999)
        {
            Drain();
        }
    }
    Drain();
    EXPECT_EQ(log.Count("Message Pools Full"), 0);
    EXPECT_GT(log.Count("DSP CB Overflow"), 0) << "the flood overflows the rings";
    Settle();
    std::vector<ULONG> afterFlood(kInputs);
    for (int input = 0; input < kInputs; ++input)
    {
        afterFlood[static_cast<size_t>(input)] = MainLeftWord(input);
    }
    const std::map<int, int> midiAfterFlood = MIDIFaders(midiBefore);

    // The same last values set once more, away and back, each one alone on the link.
    for (int input = 0; input < kInputs; ++input)
    {
        // The last move of the input: the highest i below kMoves with i % 48 = input.
        const UWORD last = MoveValue(kMoves - 1 - (kMoves - 1 - input) % kInputs);
        Move(input, static_cast<UWORD>(last ^ 0x0800));
        Settle();
        const size_t midiMark = mBoard->MIDIOutput().size();
        Move(input, last);
        Settle();
        EXPECT_EQ(afterFlood[static_cast<size_t>(input)], MainLeftWord(input)) << "input " << input + 1;
        const std::map<int, int> alone = MIDIFaders(midiMark);
        ASSERT_EQ(alone.size(), 1u) << "input " << input + 1;
        const auto flooded = midiAfterFlood.find(alone.begin()->first);
        ASSERT_NE(flooded, midiAfterFlood.end()) << "input " << input + 1;
        EXPECT_EQ(flooded->second, alone.begin()->second) << "input " << input + 1;
    }
}
