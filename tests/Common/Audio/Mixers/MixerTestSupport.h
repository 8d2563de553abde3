#pragma once

// Helpers of the mixer tests: the DSP words worked out from their definitions, stand-ins for the MIDI manager
// and the channel ganging, and a fixture with listeners and message helpers on top of the engine fixture, and one
// that adds the DCA object the mixers are built on.

#include "Common/Audio/Engine/GainRamp.h"
#include "Common/Audio/Engine/CoeffLookup.h"
#include "Common/Audio/BoardLink/MardoDSPs.h"
#include "Common/Audio/Mixers/DCALevelsAndMutes.h"
#include "Common/Audio/Mixers/MixerGangs.h"
#include "Common/Audio/Mixers/MixerMIDIListener.h"
#include "Common/Shared/MixerConfigurationSettings.h"
#include "kit/EngineFixture.h"
#include "kit/RecordingListener.h"
#include "kit/TestMixerConfiguration.h"

#include <memory>
#include <string>
#include <vector>

namespace MixerTest
{
// A gain in wire form (0x8000 is 0 dB), and 0 dB itself.
constexpr UWORD kUnity = 0x8000;
inline UWORD Wire(int gain)
{
    return static_cast<UWORD>(gain + 0x8000);
}

// A mixing gain as the DSP holds it: 0 below -26603, else the coefficient of the gain less 6164.
inline ULONG MixWord(int gain)
{
    if (gain < -26603)
    {
        return 0;
    }
    return static_cast<ULONG>(gCoeffLookup.GetCoefficient(static_cast<GAIN>(gain - 6164), false, false)) & 0xFFFFFFu;
}

// A gain word without headroom.
inline ULONG PlainWord(int gain)
{
    return static_cast<ULONG>(gCoeffLookup.GetCoefficient(static_cast<GAIN>(gain), false, false)) & 0xFFFFFFu;
}

inline ULONG Equate(UWORD index)
{
    return cMardoDSPs::GetEquateValue(index);
}

// Records every notification as a line of text.
class cMIDIRecorder : public cMixerMIDIListener
{
public:
    std::vector<std::string> mEvents;

    void SendInputMute(UBYTE c, bool m) override { Add("InputMute", c, m); }
    void SendInputFader(UBYTE c, UWORD g) override { Add("InputFader", c, g); }
    void SendInputDCAAssign(UBYTE c, UBYTE d, bool m) override { Add("InputDCA", c, d, m); }
    void SendInputMainAssign(UBYTE c, bool a) override { Add("InputMain", c, a); }
    void SendInputSendLevel(UBYTE c, UBYTE b, UWORD g) override { Add("InputSend", c, b, g); }
    void SendFXReturnMute(UBYTE r, bool m) override { Add("ReturnMute", r, m); }
    void SendFXReturnFader(UBYTE r, UWORD g) override { Add("ReturnFader", r, g); }
    void SendFXReturnDCAAssign(UBYTE r, UBYTE d, bool m) override { Add("ReturnDCA", r, d, m); }
    void SendFXReturnMainAssign(UBYTE r, bool a) override { Add("ReturnMain", r, a); }
    void SendFXReturnSendLevel(UBYTE r, UBYTE b, UWORD g) override { Add("ReturnSend", r, b, g); }
    void SendFXSendMute(UBYTE s, bool m) override { Add("FXSendMute", s, m); }
    void SendFXSendFader(UBYTE s, UWORD g) override { Add("FXSendFader", s, g); }
    void SendFXSendDCAAssign(UBYTE s, UBYTE d, bool m) override { Add("FXSendDCA", s, d, m); }
    void SendMixMute(UBYTE m, bool v) override { Add("MixMute", m, v); }
    void SendMixFader(UBYTE m, UWORD g) override { Add("MixFader", m, g); }
    void SendMixDCAAssign(UBYTE m, UBYTE d, bool v) override { Add("MixDCA", m, d, v); }
    void SendMixMainAssign(UBYTE m, bool v) override { Add("MixMain", m, v); }
    void SendGroupAuxSendLevel(UBYTE s, UBYTE d, UWORD g) override { Add("GroupAuxSend", s, d, g); }
    void SendDCALevel(UBYTE d, UWORD g) override { Add("DCALevel", d, g); }
    void SendDCAMute(UBYTE d, bool m) override { Add("DCAMute", d, m); }

private:
    template <typename... tValues>
    void Add(const char* what, tValues... values)
    {
        std::string line = what;
        for (long value : {static_cast<long>(values)...})
        {
            line += " " + std::to_string(value);
        }
        mEvents.push_back(line);
    }
};

// Eight gangs held in plain memory; membership answered from them as the channel ganging does.
class cGangsStub : public cMixerGangs
{
public:
    sMixerGangView mGangs[8];
    sMixerConfigurationSettings mConfiguration;
    cInputMixerGangCopies* mInputMixer = nullptr;
    cMixMixerGangCopies* mMixMixer = nullptr;

    void SetInputMixer(cInputMixerGangCopies* mixer) override { mInputMixer = mixer; }
    void SetMixMixer(cMixMixerGangCopies* mixer) override { mMixMixer = mixer; }
    bool IsInInputGang(UBYTE channel) const override { return FindInput(channel) >= 0; }
    UBYTE GetInputGangNumber(UBYTE channel) const override
    {
        const int gang = FindInput(channel);
        return static_cast<UBYTE>(gang < 0 ? 0 : gang);
    }
    bool IsInMixGang(UBYTE mixChannel) const override { return FindMix(mixChannel) >= 0; }
    UBYTE GetMixGangNumber(UBYTE mixChannel) const override
    {
        const int gang = FindMix(mixChannel);
        return static_cast<UBYTE>(gang < 0 ? 0 : gang);
    }
    bool GetGangView(UBYTE gang, sMixerGangView& view) const override
    {
        if (gang >= 8)
        {
            return false;
        }
        view = mGangs[gang];
        return true;
    }

private:
    int FindInput(UBYTE channel) const
    {
        for (int g = 0; g < 8; ++g)
        {
            for (UBYTE member : mGangs[g].mMembers)
            {
                if (mGangs[g].mStripType == STRIP_INPUT && member != 0xFF && member % 48 == channel)
                {
                    return g;
                }
            }
        }
        return -1;
    }
    int FindMix(UBYTE mixChannel) const
    {
        const eChannelStripType type = mConfiguration.GetChannelStripTypeOfMixChannel(mixChannel);
        for (int g = 0; g < 8; ++g)
        {
            for (UBYTE member : mGangs[g].mMembers)
            {
                if (mGangs[g].mStripType == type && member != 0xFF &&
                    mConfiguration.GetNumberOfMixChannel(type, member) == mixChannel)
                {
                    return g;
                }
            }
        }
        return -1;
    }
};

// The engine fixture with listeners and message helpers.
class cMixerFixture : public cEngineFixture
{
protected:
    void SetUp() override
    {
        cEngineFixture::SetUp();
        mListener = std::make_unique<cRecordingListener>("Listener");
    }
    void TearDown() override
    {
        mListener.reset();
        cEngineFixture::TearDown();
    }

    // Puts the listener on an object's inform list for one parameter (it hears that same method).
    void Link(cNetObject& object, UWORD parameter, bool informNow = false, cRecordingListener* listener = nullptr)
    {
        (listener ? *listener : *mListener).ListenTo(object, parameter, informNow);
        Drain();
    }

    // A message from the listener, delivered at once.
    void Send(cNetObject& object, UWORD method, const std::vector<UBYTE>& data, cRecordingListener* listener = nullptr)
    {
        (listener ? *listener : *mListener).Send(object.GetHandle(), method, data);
        Drain();
    }
    void SendWord(cNetObject& object, UWORD method, UWORD value)
    {
        Send(object, method, {static_cast<UBYTE>(value >> 8), static_cast<UBYTE>(value)});
    }
    void SendByte(cNetObject& object, UWORD method, UBYTE value) { Send(object, method, {value}); }

    // The data of the last message with the method the listener received.
    std::vector<UBYTE> LastData(UWORD method, cRecordingListener* listener = nullptr) const
    {
        const std::vector<cKivNetMessage> messages = (listener ? *listener : *mListener).WithMethod(method);
        std::vector<UBYTE> bytes;
        if (!messages.empty())
        {
            const cKivNetMessage& last = messages.back();
            for (UWORD i = 0; i < last.GetLength(); ++i)
            {
                bytes.push_back(last.GetUBYTE(i));
            }
        }
        return bytes;
    }
    UWORD LastWord(UWORD method, cRecordingListener* listener = nullptr) const
    {
        const std::vector<UBYTE> bytes = LastData(method, listener);
        return bytes.size() >= 2 ? static_cast<UWORD>(bytes[0] << 8 | bytes[1]) : 0xFFFF;
    }

    // The object's status record as the listener's request for it is answered (empty when none came).
    cKivNetMessage StatusOf(cNetObject& object)
    {
        mListener->Clear();
        Send(object, M_ALL_GET_CURRENT_STORE, {});
        const std::vector<cKivNetMessage> replies = mListener->WithMethod(M_REPLY_OK);
        return replies.empty() ? cKivNetMessage() : replies.back();
    }

    // Commands waiting for one DSP.
    int Queued(int dsp) { return mDriver->GetQueuedCommands(static_cast<UBYTE>(dsp)); }

    void Ticks(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Tick();
        }
    }

    std::unique_ptr<cRecordingListener> mListener;
};

// The mixer fixture with the DCA object the test's mixers are built on, as the device manager builds it with the
// scenes' safe tables. Destroy takes the mixers down first (DestroyMixers), then the DCA object; TearDown calls it.
class cDCAMixerFixture : public cMixerFixture
{
protected:
    void TearDown() override
    {
        Destroy();
        cMixerFixture::TearDown();
    }

    void MakeDCA()
    {
        mDCA = std::make_unique<cDCALevelsAndMutes>(mSRAM.get());
        mDCA->SetSafeTables(&mSceneSafes, &mRecallFilters);
    }
    virtual void DestroyMixers() = 0;
    void Destroy()
    {
        DestroyMixers();
        mDCA.reset();
        Drain();
    }

    cMixerSafeTableRecords mSceneSafes;
    cMixerSafeTableRecords mRecallFilters;
    std::unique_ptr<cDCALevelsAndMutes> mDCA;
};
} // namespace MixerTest
