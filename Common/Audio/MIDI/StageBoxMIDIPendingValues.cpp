#include "Common/Audio/MIDI/StageBoxMIDIPendingValues.h"

#include "Common/Audio/IO/AnalogueInputDriverBase.h"
#include "Common/Audio/Mixers/DCALevelsAndMutes.h"
#include "Common/Audio/Mixers/FXMixer.h"
#include "Common/Audio/Mixers/FXSendMixer.h"
#include "Common/Audio/Mixers/InputMixer.h"
#include "Common/Audio/Mixers/MixMixer.h"

using namespace MIDIStrips;

sPendingStrip* cStageBoxMIDIPendingValues::Strip(eKind kind, UBYTE index)
{
    switch (kind)
    {
    case KIND_FX_SEND:
        return index < kFXSends ? &mFXSends[index] : nullptr;
    case KIND_FX_RETURN:
        return index < kFXReturns ? &mFXReturns[index] : nullptr;
    case KIND_DCA:
        return index < kDCAs ? &mDCAs[index] : nullptr;
    case KIND_INPUT:
        return index < kInputs ? &mInputs[index] : nullptr;
    case KIND_MIX:
        return index < kMixChannels ? &mMixes[index] : nullptr;
    default:
        return nullptr;
    }
}

tPendingValue<GAIN>* cStageBoxMIDIPendingValues::PreampGain(UBYTE preamp)
{
    return preamp < kPreamps ? &mPreampGains[preamp] : nullptr;
}

void cStageBoxMIDIPendingValues::ApplyChannel(cMixer* mixer, UBYTE channel, sPendingStrip& strip)
{
    bool flag = false;
    UWORD gain = 0;
    if (strip.mMute.Take(flag))
    {
        mixer->SetMuteAndInform(channel, flag);
    }
    if (strip.mFader.Take(gain))
    {
        mixer->SetFaderLevelAndInform(channel, gain);
    }
    for (UBYTE dca = 0; dca < kDCAs; ++dca)
    {
        if (strip.mDCA[dca].Take(flag))
        {
            mixer->SetDCAAssignAndInform(dca, channel, flag);
        }
    }
    if (strip.mMain.Take(flag))
    {
        mixer->SetMainAssignAndInform(channel, flag);
    }
    for (UBYTE bus = 0; bus < kSendLevels; ++bus)
    {
        if (strip.mSend[bus].Take(gain))
        {
            mixer->SetSendLevelAndInform(channel, bus, gain);
        }
    }
}

void cStageBoxMIDIPendingValues::ApplyMix(cMixMixer* mixer, UBYTE mixChannel)
{
    sPendingStrip& strip = mMixes[mixChannel];
    bool flag = false;
    UWORD gain = 0;
    if (strip.mMute.Take(flag))
    {
        mixer->SetMixMuteAndInform(mixChannel, flag);
    }
    if (strip.mFader.Take(gain))
    {
        mixer->SetMixFaderLevelAndInform(mixChannel, gain);
    }
    for (UBYTE dca = 0; dca < kDCAs; ++dca)
    {
        if (strip.mDCA[dca].Take(flag))
        {
            mixer->SetMixDCAAssignAndInform(dca, mixChannel, flag);
        }
    }
    if (strip.mMain.Take(flag))
    {
        mixer->SetMixMainAssignAndInform(mixChannel, flag);
    }
    for (UBYTE destination = 0; destination < kSendLevels; ++destination)
    {
        if (strip.mSend[destination].Take(gain))
        {
            mixer->SetAuxSendLevelAndInform(mixChannel, destination, gain);
        }
    }
}

void cStageBoxMIDIPendingValues::ApplyFXSend(cFXSendMixer* mixer, UBYTE send, sPendingStrip& strip)
{
    bool flag = false;
    UWORD gain = 0;
    if (strip.mMute.Take(flag))
    {
        mixer->SetMuteAndInform(send, flag);
    }
    if (strip.mFader.Take(gain))
    {
        mixer->SetFaderLevelAndInform(send, gain);
    }
    for (UBYTE dca = 0; dca < kDCAs; ++dca)
    {
        if (strip.mDCA[dca].Take(flag))
        {
            mixer->SetDCAAssignAndInform(dca, send, flag);
        }
    }
}

void cStageBoxMIDIPendingValues::Apply(const sStageBoxMIDIMixers& mixers)
{
    // A value waiting for an absent mixer is dropped, so that it cannot reach a mixer made later.
    sPendingStrip dropped;
    for (UBYTE channel = 0; channel < kInputs; ++channel)
    {
        if (mixers.mInputMixer)
        {
            ApplyChannel(mixers.mInputMixer, channel, mInputs[channel]);
        }
        else
        {
            mInputs[channel] = dropped;
        }
    }
    for (UBYTE mixChannel = 0; mixChannel < kMixChannels; ++mixChannel)
    {
        if (mixers.mMixMixer)
        {
            ApplyMix(mixers.mMixMixer, mixChannel);
        }
        else
        {
            mMixes[mixChannel] = dropped;
        }
    }
    for (UBYTE dca = 0; dca < kDCAs; ++dca)
    {
        bool mute = false;
        UWORD gain = 0;
        const bool muteChanged = mDCAs[dca].mMute.Take(mute);
        const bool faderChanged = mDCAs[dca].mFader.Take(gain);
        if (mixers.mDCALevelsAndMutes && muteChanged)
        {
            mixers.mDCALevelsAndMutes->SetMuteFromMIDI(dca, mute);
        }
        if (mixers.mDCALevelsAndMutes && faderChanged)
        {
            mixers.mDCALevelsAndMutes->SetLevelFromMIDI(dca, gain);
        }
    }
    for (UBYTE index = 0; index < kFXReturns; ++index)
    {
        if (cFXMixer* returns = mixers.mFXReturnMixers[index / 2])
        {
            ApplyChannel(returns, static_cast<UBYTE>(2 * (index % 2)), mFXReturns[index]);
        }
        else
        {
            mFXReturns[index] = dropped;
        }
        if (cFXSendMixer* sends = mixers.mFXSendMixers[index / 2])
        {
            ApplyFXSend(sends, static_cast<UBYTE>(index % 2), mFXSends[index]);
        }
        else
        {
            mFXSends[index] = dropped;
        }
    }
    for (UBYTE preamp = 0; preamp < kPreamps; ++preamp)
    {
        GAIN gain = 0;
        if (!mPreampGains[preamp].Take(gain))
        {
            continue;
        }
        if (preamp < kStageBoxPreamps && mixers.mStageBoxPreamps)
        {
            mixers.mStageBoxPreamps->SetInputGain(preamp, gain);
        }
        else if (preamp >= kStageBoxPreamps && mixers.mLocalPreamps)
        {
            mixers.mLocalPreamps->SetInputGain(static_cast<UBYTE>(preamp - kStageBoxPreamps), gain);
        }
    }
}
