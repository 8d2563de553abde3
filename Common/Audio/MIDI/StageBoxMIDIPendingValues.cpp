/*
 * Keeps the latest received value of each setting until Apply passes it to its mixer or pre-amp
 * driver. Strip and PreampGain hand out pointers to the slots, which the manager fills during the
 * tick; a second value for the same slot replaces the first. Apply empties the slots with Take, so
 * a value is applied once. Tables of member pointers let one template, ApplyStrip, serve the
 * input, mix, FX return and FX send mixers.
 */
#include "Common/Audio/MIDI/StageBoxMIDIPendingValues.h"

#include "Common/Audio/IO/AnalogueInputDriverBase.h"
#include "Common/Audio/Mixers/DCALevelsAndMutes.h"
#include "Common/Audio/Mixers/FXMixer.h"
#include "Common/Audio/Mixers/FXSendMixer.h"
#include "Common/Audio/Mixers/InputMixer.h"
#include "Common/Audio/Mixers/MixMixer.h"

using namespace MIDIStrips;

namespace
{
// Where a strip's values go on one kind of mixer; a mixer whose strips have no main assign or sends (the FX
// send mixer) leaves those null.
template <typename tMixer>
struct sStripSetters
{
    void (tMixer::*mMute)(UBYTE channel, bool mute);
    void (tMixer::*mFader)(UBYTE channel, UWORD wireGain);
    // The DCA comes before the channel here, unlike the other setters, which start with the
    // channel. Both are UBYTE, so the compiler would not notice them swapped.
    void (tMixer::*mDCA)(UBYTE dca, UBYTE channel, bool member);
    void (tMixer::*mMain)(UBYTE channel, bool assigned);
    void (tMixer::*mSend)(UBYTE channel, UBYTE destination, UWORD wireGain);
};

const sStripSetters<cMixer> kChannelSetters = {&cMixer::SetMuteAndInform, &cMixer::SetFaderLevelAndInform,
                                               &cMixer::SetDCAAssignAndInform, &cMixer::SetMainAssignAndInform,
                                               &cMixer::SetSendLevelAndInform};
const sStripSetters<cMixMixer> kMixSetters = {&cMixMixer::SetMixMuteAndInform, &cMixMixer::SetMixFaderLevelAndInform,
                                              &cMixMixer::SetMixDCAAssignAndInform,
                                              &cMixMixer::SetMixMainAssignAndInform,
                                              &cMixMixer::SetAuxSendLevelAndInform};
const sStripSetters<cFXSendMixer> kFXSendSetters = {&cFXSendMixer::SetMuteAndInform,
                                                    &cFXSendMixer::SetFaderLevelAndInform,
                                                    &cFXSendMixer::SetDCAAssignAndInform, nullptr, nullptr};

// The strip's waiting values to the mixer's channel: mute, fader, DCA assigns, main assign, then the sends.
template <typename tMixer>
void ApplyStrip(tMixer* mixer, UBYTE channel, sPendingStrip& strip, const sStripSetters<tMixer>& set)
{
    bool flag = false;
    UWORD gain = 0;
    if (strip.mMute.Take(flag))
    {
        (mixer->*set.mMute)(channel, flag);
    }
    if (strip.mFader.Take(gain))
    {
        (mixer->*set.mFader)(channel, gain);
    }
    for (UBYTE dca = 0; dca < kDCAs; ++dca)
    {
        if (strip.mDCA[dca].Take(flag))
        {
            (mixer->*set.mDCA)(dca, channel, flag);
        }
    }
    // The setter is tested before Take, so a null one is not called. DataEntry refuses main
    // assigns and send levels for FX sends, so nothing waits there.
    if (set.mMain && strip.mMain.Take(flag))
    {
        (mixer->*set.mMain)(channel, flag);
    }
    for (UBYTE destination = 0; set.mSend && destination < kSendLevels; ++destination)
    {
        if (strip.mSend[destination].Take(gain))
        {
            (mixer->*set.mSend)(channel, destination, gain);
        }
    }
}
} // namespace

// The index is checked against its own kind's count. The manager's senders also use a null result
// to drop reports for strips that do not exist, so a change here affects outgoing MIDI too.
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

void cStageBoxMIDIPendingValues::Apply(const sStageBoxMIDIMixers& mixers)
{
    // A value waiting for an absent mixer is dropped, so that it cannot reach a mixer made later.
    sPendingStrip dropped;
    for (UBYTE channel = 0; channel < kInputs; ++channel)
    {
        if (mixers.mInputMixer)
        {
            // cMixer is named because the mixer pointer and the setter table would otherwise
            // deduce two different types; the pointer then converts to its base.
            ApplyStrip<cMixer>(mixers.mInputMixer, channel, mInputs[channel], kChannelSetters);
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
            ApplyStrip(mixers.mMixMixer, mixChannel, mMixes[mixChannel], kMixSetters);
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
        // Both values are taken before the object is tested for, so they are dropped when it is
        // absent.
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
    // One loop serves returns and sends, bounded by kFXReturns alone: kFXSends has to equal it,
    // and index / 2 has to stay below kFXMixers.
    for (UBYTE index = 0; index < kFXReturns; ++index)
    {
        if (cFXMixer* returns = mixers.mFXReturnMixers[index / 2])
        {
            // Each FX mixer holds two returns, on channels 0 and 2, and two sends, on channels 0
            // and 1. Index 5 is mixer 2, return channel 2 and send channel 1.
            ApplyStrip<cMixer>(returns, static_cast<UBYTE>(2 * (index % 2)), mFXReturns[index], kChannelSetters);
        }
        else
        {
            mFXReturns[index] = dropped;
        }
        if (cFXSendMixer* sends = mixers.mFXSendMixers[index / 2])
        {
            ApplyStrip(sends, static_cast<UBYTE>(index % 2), mFXSends[index], kFXSendSetters);
        }
        else
        {
            mFXSends[index] = dropped;
        }
    }
    for (UBYTE preamp = 0; preamp < kPreamps; ++preamp)
    {
        GAIN gain = 0;
        // Taken before the driver is looked for, so a gain for an absent driver is dropped. Local
        // pre-amps are numbered from 0 in their own driver: with 48 on the stage box, pre-amp 50
        // is local input 2.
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
