// Fuzz target: messages of any method, length and content, from any sender, into the automixer, with the level
// messages of the action ticks among them, on the simulated DSP board with stand-ins for the "Input Mixer" and the
// "Metering Sources" (so that its links are made).
//
// The input: a flag byte (bit 0: the automixer's scene safe; bit 1: its recall filter; bit 2: the stereo pairs
// of the next three bytes, one bit a pair, are the input configuration), the three pair bytes, then a list of
// steps. Each step is an action tick or one message step in the layout of FuzzMessages.h (kinds 1 and 2: a
// status method); target 0 is the automixer, 1 the Input Mixer stand-in, 2 the metering stand-in. A tick
// changes the input configuration to the flipped pairs and tells the automixer, as the device manager does.
//
// Every run builds the automixer afresh on blank battery-backed memory. Besides the sanitizers, the run checks
// after every step that the automixer's state holds together: the On count is the number of inputs On, a solo
// or a chair is on an input that is On, and no input of a stereo pair is On.

#include "EngineFuzzRig.h"
#include "FuzzMessages.h"
#include "FuzzTarget.h"

#include "Common/Audio/Mixers/AutoMicMixer.h"
#include "kit/EventCapture.h"
#include "kit/RecordingListener.h"

#include <memory>

namespace
{
constexpr int kMaximumSteps = 64;

class cAutoMicMixerRig : public cEngineFuzzRun
{
public:
    cAutoMicMixerRig(UBYTE flags, const UBYTE pairs[3])
    {
        if (flags & 0x04)
        {
            for (int pair = 0; pair < sInputConfigurationSettings::kNumberOfPairs; ++pair)
            {
                mConfiguration.mStereoLinked[pair] = (pairs[pair / 8] >> (pair % 8)) & 1;
            }
        }
        mScreen = std::make_unique<cRecordingListener>("Fuzz Screen", 16);
        mInputMixer = std::make_unique<cRecordingListener>("Input Mixer", 0x2800);
        mMetering = std::make_unique<cRecordingListener>("Metering Sources", 16);
        mMixer = std::make_unique<cAutoMicMixer>(0xB00, mRig.mSRAM.get(), &mConfiguration);
        mMixer->SetSceneSafe(flags & 0x01);
        mMixer->SetRecallFilter(flags & 0x02);
        mTargets.Add(mMixer.get());
        mTargets.Add(mInputMixer.get());
        mTargets.Add(mMetering.get());
        SetScreen(mScreen.get());
        FuzzSupport::Drain();
        mRig.FlushDSP();
    }

    ~cAutoMicMixerRig() override { FuzzSupport::Drain(); }

private:
    void AfterTick() override
    {
        for (bool& linked : mConfiguration.mStereoLinked)
        {
            linked = !linked;
        }
        mMixer->UpdateForInputConfiguration();
        FuzzSupport::Drain();
        mRig.FlushDSP();
    }

    void AfterMessage() override { mRig.FlushDSP(); }

    void Check() const override
    {
        int on = 0;
        for (int n = 0; n < cAutoMicMixer::kInputs; ++n)
        {
            on += mMixer->IsInputOn(n) ? 1 : 0;
            if (mMixer->IsChair(n) && !mMixer->IsInputOn(n))
            {
                FuzzSupport::Fail("a chair on an input outside the automixer");
            }
            if (mMixer->IsInputOn(n) && mConfiguration.mStereoLinked[n / 2])
            {
                FuzzSupport::Fail("an input of a stereo pair in the automixer");
            }
        }
        if (on != mMixer->GetOnCount())
        {
            FuzzSupport::Fail("the On count differs from the inputs On");
        }
        const int solo = mMixer->GetSolo();
        if (solo != -1 && (solo < 0 || solo >= cAutoMicMixer::kInputs || !mMixer->IsInputOn(solo)))
        {
            FuzzSupport::Fail("a solo on an input outside the automixer");
        }
    }

    sInputConfigurationSettings mConfiguration;
    std::unique_ptr<cRecordingListener> mScreen;
    std::unique_ptr<cRecordingListener> mInputMixer;
    std::unique_ptr<cRecordingListener> mMetering;
    std::unique_ptr<cAutoMicMixer> mMixer;
};
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &EngineFuzz::Start;

void FuzzTarget::Run(cFuzzInput& input)
{
    cEventCapture events;
    const UBYTE flags = input.Byte();
    const UBYTE pairs[3] = {input.Byte(), input.Byte(), input.Byte()};
    cAutoMicMixerRig rig(flags, pairs);
    FuzzSupport::RunTicksAndMessages(input, rig, kMaximumSteps);
}
