// Fuzz target: the outside bytes the surface's MIDI strips read: their parameters (messages, latch flags,
// values, switch states and presses) and their status (set, recall, defaults) from anywhere, the strip
// matcher's configured messages, and received MIDI bytes run through the matcher.
//
// Input: a flag byte (bit 0: strip 1 scene safe, bit 1: strip 2 recall filtered), a counted run of MIDI bytes
// received after the strips are linked, then steps in the EngineMessagesFuzzer's layout (a step whose first byte
// is 7 modulo 8 is an action tick); the counted run is received again at the end. Own method kinds 1 and 2 are
// the status methods. Targets: "Surface Strip, MIDI 01", "Surface Strip, MIDI 02", "MIDI Strip Matcher".
//
// Besides the sanitizers, the run checks that no strip holds a message longer than 15 bytes or a status longer
// than its largest form.

#include "FuzzGround.h"
#include "FuzzMessages.h"
#include "FuzzTarget.h"

#include "Common/MIDI/MIDIMatch/MIDIStripMatcher.h"
#include "Common/Surface/StripMIDIController.h"
#include "KivNet/Core/RegistryRouter.h"
#include "kit/MessagePump.h"
#include "kit/RecordingListener.h"

#include <memory>

namespace
{
constexpr int kMaximumSteps = 200;
// Version, eight messages of at most 15 bytes with their length bytes, three latch flags.
constexpr size_t kLongestStatus = 1 + 8 * 16 + 3;

class cMIDIStripsRig : public cFuzzMessageRig
{
public:
    explicit cMIDIStripsRig(UBYTE flags)
        : mMatcher("MIDI Strip Matcher")
        , mMIDIManager("MIDI Manager", 8)
        , mNames("MIDI Strip Name Colour Manager", 0x40)
        , mSafes("Scene safe manager", 0x500)
    {
        for (UBYTE n = 0; n < 2; ++n)
        {
            mStrips[n] = std::make_unique<cStripMIDIController>(n, nullptr, "", nullptr);
            mTargets.Add(mStrips[n].get());
        }
        mStrips[0]->SetSceneSafe((flags & 0x01) != 0);
        mStrips[1]->SetRecallFilter((flags & 0x02) != 0);
        mTargets.Add(&mMatcher);
        for (int i = 0; i < 40; ++i)
        {
            PostActionTick();
            FuzzSupport::Drain();
        }
    }

    ~cMIDIStripsRig() override
    {
        for (auto& strip : mStrips)
        {
            strip.reset();
        }
    }

    void Receive(const QByteArray& bytes)
    {
        for (const char byte : bytes)
        {
            mMatcher.ProcessMIDIByte(static_cast<UBYTE>(byte));
        }
        FuzzSupport::Drain();
        Check();
    }

private:
    void Check() const override
    {
        for (const auto& strip : mStrips)
        {
            if (strip->GetStatus().size() > kLongestStatus)
            {
                FuzzSupport::Fail("a MIDI strip's status is longer than its largest form");
            }
            for (UBYTE k = 0; k < cStripMIDIController::kControls; ++k)
            {
                if (strip->GetMessageBytes(k).size() > cStripMIDIController::kMaximumLength)
                {
                    FuzzSupport::Fail("a MIDI strip holds a message longer than 15 bytes");
                }
            }
        }
    }

    cMIDIStripMatcher mMatcher;
    cRecordingListener mMIDIManager;
    cRecordingListener mNames;
    cRecordingListener mSafes;
    std::unique_ptr<cStripMIDIController> mStrips[2];
};
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &FuzzGround::Start<FuzzGround::REGISTRY>;

void FuzzTarget::Run(cFuzzInput& input)
{
    const UBYTE flags = input.Byte();
    const QByteArray midi = input.Counted();
    {
        cMIDIStripsRig rig(flags);
        rig.Receive(midi);
        FuzzSupport::RunTicksAndMessages(input, rig, kMaximumSteps);
        rig.Receive(midi);
    }
    FuzzSupport::ForgetRun();
}
