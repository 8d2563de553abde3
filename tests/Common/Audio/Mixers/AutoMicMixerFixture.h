#pragma once

// The automixer on the simulated DSP board with stand-ins for the "Input Mixer" (which records the automix gains
// it is sent) and the "Metering Sources" (which sends the level messages of the action ticks).

#include "Common/Audio/Mixers/AutoMicMixer.h"
#include "kit/EngineFixture.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"

#include <cmath>
#include <memory>
#include <vector>

// A recording stand-in that has no current values to give a listener linked with inform-now.
class cSilentStandIn : public cRecordingListener
{
public:
    using cRecordingListener::cRecordingListener;
    void UpdateNewObject(UWORD, UWORD, UWORD, UWORD) override {}
};

class cAutoMicMixerFixture : public cEngineFixture
{
protected:
    static constexpr int kInputs = cAutoMicMixer::kInputs;
    static constexpr GAIN kSilent = cAutoMicMixer::kLevelFloor;

    void SetUp() override
    {
        cEngineFixture::SetUp();
        mInputMixer = std::make_unique<cSilentStandIn>("Input Mixer", 0x2800);
        mMetering = std::make_unique<cRecordingListener>("Metering Sources", 16);
        mControl = std::make_unique<cRecordingListener>("AutoMicMixer Control", 16);
        Build();
    }

    void TearDown() override
    {
        LinkAll(400);
        mMixer.reset();
        mControl.reset();
        mMetering.reset();
        mInputMixer.reset();
        cEngineFixture::TearDown();
    }

    // (Re)builds the automixer on the battery-backed image as it stands, and lets its links be made.
    void Build(const sInputConfigurationSettings* configuration = nullptr)
    {
        mMixer.reset();
        mMixer = std::make_unique<cAutoMicMixer>(kFilterBlock, mSRAM.get(), configuration);
        LinkAll(400);
        mInputMixer->Clear();
    }

    // One message from the control listener to the automixer.
    void SendByte(UWORD method, UBYTE value)
    {
        mControl->Send(mMixer->GetHandle(), method, {value});
        Drain();
    }
    void SendWord(UWORD method, UWORD value)
    {
        mControl->Send(mMixer->GetHandle(), method, {static_cast<UBYTE>(value >> 8), static_cast<UBYTE>(value)});
        Drain();
    }
    void SwitchOn(std::initializer_list<int> inputs)
    {
        for (int n : inputs)
        {
            SendByte(static_cast<UWORD>(cAutoMicMixer::P_ON_BASE + n), 1);
        }
    }

    // One action tick's level message: activity and side-chain level of every input (silent where not given).
    void Levels(const std::vector<GAIN>& activity, const std::vector<GAIN>& side)
    {
        std::vector<UBYTE> data(cAutoMicMixer::kLevelsLength, 0);
        for (int n = 0; n < kInputs; ++n)
        {
            const GAIN a = n < static_cast<int>(activity.size()) ? activity[static_cast<size_t>(n)] : kSilent;
            const GAIN s = n < static_cast<int>(side.size()) ? side[static_cast<size_t>(n)] : kSilent;
            Put(data, 2 * n, a);
            Put(data, 2 * (kInputs + n), s);
        }
        mMetering->Send(mMixer->GetHandle(), cAutoMicMixer::P_LEVELS, data);
        Drain();
    }
    // The same level as activity and side level.
    void Speak(const std::vector<GAIN>& levels) { Levels(levels, levels); }

    // The last automix gain the Input Mixer was sent for input n (wire gain 0x8000 = 0 dB turned back).
    int SentGain(int n) const
    {
        const std::vector<cKivNetMessage> sent =
            mInputMixer->WithMethod(static_cast<UWORD>(cAutoMicMixer::kInputMixerLevelOffset + n));
        if (sent.empty())
        {
            return kNothingSent;
        }
        const UWORD wire = sent.back().GetUWORD(0);
        return wire == 0 ? GAIN_OFF : wire - 0x8000;
    }

    // The NOM attenuation of c open inputs for a step per doubling, from its definition.
    static int NOMAttenuation(int open, int step)
    {
        return open < 2 ? 0 : static_cast<int>(std::trunc(step * std::log10(open) * 10.0 / 3.0));
    }

    static constexpr int kNothingSent = 0x10000;
    static constexpr ULONG kFilterBlock = 0xB00;

    std::unique_ptr<cSilentStandIn> mInputMixer;
    std::unique_ptr<cRecordingListener> mMetering;
    std::unique_ptr<cRecordingListener> mControl;
    std::unique_ptr<cAutoMicMixer> mMixer;

private:
    static void Put(std::vector<UBYTE>& data, int at, GAIN value)
    {
        const UWORD word = static_cast<UWORD>(value);
        data[static_cast<size_t>(at)] = static_cast<UBYTE>(word >> 8);
        data[static_cast<size_t>(at) + 1] = static_cast<UBYTE>(word);
    }
};
