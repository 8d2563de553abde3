#pragma once

#include "Common/Audio/Routing/ChannelMapper.h"
#include "Common/Audio/Routing/ChannelMapperUSBDriver.h"
#include "KivNet/Core/SystemBuilder.h"
#include "kit/EngineFixture.h"
#include "kit/MessageBytes.h"
#include "kit/RecordingListener.h"
#include "kit/TestInputConfiguration.h"

#include <memory>
#include <string>
#include <vector>

// What the patch bay asked of the device manager, in order.
class cRecordingDevices : public cChannelMapperDevices
{
public:
    struct sCall
    {
        std::string mWhat; // "input return", "mix return", "override", "restore"
        UBYTE mChannel;
        int mValue;
        bool operator==(const sCall& other) const
        {
            return mWhat == other.mWhat && mChannel == other.mChannel && mValue == other.mValue;
        }
    };

    void SetInputInsertReturn(UBYTE channel, bool patched) override
    {
        mCalls.push_back({"input return", channel, patched ? 1 : 0});
        mInputReturn[channel] = patched;
    }
    void SetMixInsertReturn(UBYTE mixChannel, bool patched) override
    {
        mCalls.push_back({"mix return", mixChannel, patched ? 1 : 0});
    }
    void OverrideMixAttenuator(UBYTE mixChannel, GAIN gain) override
    {
        mCalls.push_back({"override", mixChannel, gain});
    }
    void RestoreMixAttenuator(UBYTE mixChannel) override { mCalls.push_back({"restore", mixChannel, 0}); }

    int Count(const std::string& what) const
    {
        int n = 0;
        for (const sCall& call : mCalls)
        {
            n += call.mWhat == what ? 1 : 0;
        }
        return n;
    }

    std::vector<sCall> mCalls;
    bool mInputReturn[64] = {};
};

// The channel selector's pre-amplifier assignment calls, in order.
class cRecordingSelector : public cChannelSelectorAssignments
{
public:
    struct sCall
    {
        eMardoChannelType mKind;
        UBYTE mChannel;
        bool mStereo;
        bool mSide;
        UBYTE mRelease;
        bool operator==(const sCall& other) const
        {
            return mKind == other.mKind && mChannel == other.mChannel && mStereo == other.mStereo &&
                   mSide == other.mSide && mRelease == other.mRelease;
        }
    };
    void CreateStageBoxPreAmpAssignments(eMardoChannelType kind, UBYTE channel, bool stereo, bool side,
                                         UBYTE release) override
    {
        mCalls.push_back({kind, channel, stereo, side, release});
    }
    std::vector<sCall> mCalls;
};

// The engine fixture with the patch bay on the simulated DSP board: mix configuration MG 2, SG 2, MA 2,
// SA 2, L R unless a test changes mConfiguration before Start().
class cPatchBayFixture : public cEngineFixture
{
protected:
    void SetUp() override
    {
        cEngineFixture::SetUp();
        mConfiguration.mMonoGroups = 2;
        mConfiguration.mStereoGroups = 2;
        mConfiguration.mMonoAuxes = 2;
        mConfiguration.mStereoAuxes = 2;
        mConfiguration.mMonoFXSends = 2;
        mConfiguration.mStereoFXSends = 1;
        mConfiguration.mMainMixMode = MAIN_MIX_LR;
        mTester = std::make_unique<cRecordingListener>("Patch Tester", 128);
    }

    void TearDown() override
    {
        Stop();
        mTester.reset();
        cEngineFixture::TearDown();
    }

    void Start()
    {
        mPatchBay = std::make_unique<cChannelMapperUSBDriver>(mManager.get(), &mDevices, mSRAM.get(), mConfiguration);
        Mapper()->AttachChannelSelector(&mSelector);
    }
    void Stop()
    {
        mPatchBay.reset();
        Drain();
    }
    // A power cycle: the image mapped again and the patch bay built from it.
    void Restart()
    {
        Stop();
        OpenSRAM();
        Start();
    }

    cChannelMapper* Mapper() const { return mPatchBay->GetChannelMapper(); }

    // Posts a parameter message (0x1000 + parameter) from the tester and delivers it.
    void Send(UWORD parameter, const std::vector<UBYTE>& data)
    {
        mTester->Send(Mapper()->GetHandle(), static_cast<UWORD>(PARAMETER_BASE + parameter), data);
        Drain();
    }
    // Sets an output socket's invert flag through "Output Socket Polarity" (parameter 0x1000 + flag: 24
    // local outputs, then 64 Rivlo, then 64 I/O port outputs).
    void Invert(UWORD flag, bool invert)
    {
        mTester->Send(Mapper()->GetOutputPolarity()->GetHandle(), static_cast<UWORD>(PARAMETER_BASE + flag),
                      {static_cast<UBYTE>(invert ? 1 : 0)});
        Drain();
    }
    void SendMethod(UWORD method, const std::vector<UBYTE>& data)
    {
        mTester->Send(Mapper()->GetHandle(), method, data);
        Drain();
    }
    // Makes the tester a listener of parameters (same method on its side).
    void Listen(std::initializer_list<UWORD> parameters)
    {
        for (UWORD parameter : parameters)
        {
            const UWORD method = static_cast<UWORD>(PARAMETER_BASE + parameter);
            AddParameterLink("Channel Mapper", method, "Patch Tester", method, false, false, false);
        }
        LinkAll();
        mTester->Clear();
    }

    // A table as the wire carries it.
    static std::vector<UBYTE> Wire(const std::vector<sAudioSource>& entries)
    {
        std::vector<UBYTE> bytes;
        for (const sAudioSource& source : entries)
        {
            bytes.push_back(static_cast<UBYTE>(source.mSourceType));
            bytes.push_back(source.mSourceNumber);
        }
        return bytes;
    }
    static std::vector<sAudioSource> Entries(const cAudioSourceTable& table)
    {
        std::vector<sAudioSource> entries;
        for (UBYTE i = 0; i < table.GetCount(); ++i)
        {
            entries.push_back(table.Get(i));
        }
        return entries;
    }
    static std::vector<UBYTE> Bytes(const cKivNetMessage& message) { return MessageBytes(message); }

    // What the board's router holds for an output, as (source block, channel, inverted).
    struct sRouted
    {
        int mBlock;
        int mChannel;
        bool mInverted;
        bool operator==(const sRouted& other) const
        {
            return mBlock == other.mBlock && mChannel == other.mChannel && mInverted == other.mInverted;
        }
    };
    sRouted Routed(int block, int output) const
    {
        const cBoardSimulator::sRouterOutput routed = mBoard.RouterOutput(block, output);
        return {routed.mSourceBlock, routed.mSourceChannel, routed.mInverted};
    }

    sMixerConfigurationSettings mConfiguration;
    cTestInputConfiguration mInputs;
    cRecordingDevices mDevices;
    cRecordingSelector mSelector;
    std::unique_ptr<cRecordingListener> mTester;
    std::unique_ptr<cChannelMapperUSBDriver> mPatchBay;
};

inline std::ostream& operator<<(std::ostream& stream, const sAudioSource& source)
{
    return stream << "(" << source.mSourceType << ", " << static_cast<int>(source.mSourceNumber) << ")";
}
