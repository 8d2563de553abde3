// The copies of the channel ganging: when a gang is formed, parts of one mix channel's settings are set on
// another member through the ordinary setters, and the member's parameters are informed.

#include "Common/Audio/Mixers/MixMixer.h"
#include "Common/Audio/Mixers/PanGains.h"
#include "KivNet/Core/ValueConversions.h"

// Ganging copies ------------------------------------------------------------------------------------------

void cMixMixer::CopyFaderLevel(UBYTE from, UBYTE to)
{
    // Both numbers have to pass the check; if either fails, nothing is set, informed or committed.
    if (IsMixChannel(from) && IsMixChannel(to))
    {
        // The level is read once, so the value set and the value told to listeners are the same.
        // It is the ramp's current value, so a fader caught on its way is copied where it stands.
        const GAIN level = mCore[from].mFader.mCurrent;
        SetMixFaderLevel(to, level);
        InformParameterWord(static_cast<UWORD>(PARAM_FADER + to), SWORDToUWORD(level));
        Commit();
    }
}

void cMixMixer::CopyMute(UBYTE from, UBYTE to)
{
    if (IsMixChannel(from) && IsMixChannel(to))
    {
        SetMixMute(to, mCore[from].mMute != 0);
        // The mute told is read from the record of the receiving channel after the setter has run,
        // so listeners hear what is stored there.
        InformParameter(static_cast<UWORD>(PARAM_MUTE + to), mCore[to].mMute);
        Commit();
    }
}

void cMixMixer::CopyMainPan(UBYTE from, UBYTE to)
{
    if (IsMixChannel(from) && IsMixChannel(to))
    {
        // The last argument asks for the pan at once instead of by a ramp. The mix channel is then
        // recalculated, so its gains follow the new pan before listeners are told.
        SetMixMainPan(to, static_cast<UWORD>(mCore[from].mMainPan.mCurrent), true);
        RecalculateMixChannel(to);
        InformParameterWord(static_cast<UWORD>(PARAM_MAIN_PAN + to), PanGains::Position(mCore[to].mMainPan.mCurrent));
        Commit();
    }
}

void cMixMixer::CopyMainAssign(UBYTE from, UBYTE to)
{
    if (IsMixChannel(from) && IsMixChannel(to))
    {
        // This setter informs the parameter itself, so no inform call follows here as it does in
        // the other copies.
        SetMixMainAssignAndInform(to, mCore[from].mMainAssign != 0);
    }
}

void cMixMixer::CopyMonoAssign(UBYTE from, UBYTE to)
{
    if (!IsMixChannel(from) || !IsMixChannel(to))
    {
        return;
    }
    // The result is not looked at. What is told next comes from the receiving record, so it is the
    // stored assign even if the change was refused.
    ApplyParameter(static_cast<UWORD>(PARAM_MONO_ASSIGN + to), to, mCore[from].mMonoAssign);
    InformParameter(static_cast<UWORD>(PARAM_MONO_ASSIGN + to), mCore[to].mMonoAssign);
    Commit();
}

// The flag array, the first parameter number and the setter must all belong to the same kind of
// send, as nothing here ties them together. For the on flags, which start at 760, receiving
// channel 3 and destination 5 give parameter 760 + 20 * 3 + 5 = 825.
void cMixMixer::CopyAuxSendFlags(UBYTE from, UBYTE to, UBYTE (sMixChannelAttributes::*flags)[kMixChannels],
                                 UWORD firstParameter, void (cMixMixer::*set)(UBYTE, UBYTE, bool))
{
    if (!IsMixChannel(from) || !IsMixChannel(to))
    {
        return;
    }
    // Runs over all 20 destination numbers, whatever type of mix channel each is, with a single
    // commit after the loop.
    for (UBYTE d = 0; d < kMixChannels; ++d)
    {
        (this->*set)(to, d, (mCore[from].*flags)[d] != 0);
        InformParameter(static_cast<UWORD>(firstParameter + kPerSource * to + d), (mCore[to].*flags)[d]);
    }
    Commit();
}

void cMixMixer::CopyAuxSendsOn(UBYTE from, UBYTE to)
{
    CopyAuxSendFlags(from, to, &sMixChannelAttributes::mAuxSendOn, PARAM_AUX_SEND_ON, &cMixMixer::SetAuxSendOn);
}

void cMixMixer::CopyAuxSendsPre(UBYTE from, UBYTE to)
{
    CopyAuxSendFlags(from, to, &sMixChannelAttributes::mAuxSendPre, PARAM_AUX_SEND_PRE, &cMixMixer::SetAuxSendPre);
}

void cMixMixer::CopyAuxSendLevels(UBYTE from, UBYTE to)
{
    if (!IsMixChannel(from) || !IsMixChannel(to))
    {
        return;
    }
    for (UBYTE d = 0; d < kMixChannels; ++d)
    {
        const GAIN level = mCore[from].mAuxSendLevel[d].mCurrent;
        SetAuxSendLevel(to, d, level);
        // Parameter numbers go by the receiving channel as source: channel 2 and destination 7
        // give 1560 + 40 + 7 = 1607.
        InformParameterWord(static_cast<UWORD>(PARAM_AUX_SEND_LEVEL + kPerSource * to + d), SWORDToUWORD(level));
    }
    Commit();
}

void cMixMixer::CopyDCAAssigns(UBYTE from, UBYTE to)
{
    if (!IsMixChannel(from) || !IsMixChannel(to))
    {
        return;
    }
    for (UBYTE k = 0; k < kDCAs; ++k)
    {
        SetMixDCAAssign(k, to, mCore[from].mDCAMember[k] != 0);
        // Here the DCA picks the run of 20 and the mix channel is the offset, the reverse of the
        // sends: DCA 3 and mix channel 4 give 3980 + 60 + 4 = 4044.
        InformParameter(static_cast<UWORD>(PARAM_DCA_ASSIGN + kPerSource * k + to), mCore[to].mDCAMember[k]);
    }
    Commit();
}

void cMixMixer::CopyRouting(UBYTE from, UBYTE to)
{
    // Each part checks the two numbers for itself. Send levels count as routing here, but the pans
    // and the matrix sends have copies of their own.
    CopyMainAssign(from, to);
    CopyMonoAssign(from, to);
    CopyAuxSendsOn(from, to);
    CopyAuxSendsPre(from, to);
    CopyAuxSendLevels(from, to);
    CopyDCAAssigns(from, to);
}

void cMixMixer::CopyAuxSendPans(UBYTE from, UBYTE to)
{
    if (!IsMixChannel(from) || !IsMixChannel(to))
    {
        return;
    }
    // Visits destinations 0, 2, 4 up to 18, so one pan is copied and told for each two destination
    // numbers.
    for (UBYTE d = 0; d < kMixChannels; d = static_cast<UBYTE>(d + 2))
    {
        SetAuxSendPan(to, d, static_cast<UWORD>(mCore[from].mAuxSendPan[d].mCurrent), true);
        InformParameterWord(static_cast<UWORD>(PARAM_AUX_SEND_PAN + kPerSource * to + d),
                            PanGains::Position(mCore[to].mAuxSendPan[d].mCurrent));
    }
    Commit();
}

void cMixMixer::CopyMatrixSends(UBYTE from, UBYTE to)
{
    if (!IsMixChannel(from) || !IsMixChannel(to))
    {
        return;
    }
    // Starts at the first matrix record, so entries for lower destinations stay as they are.
    for (UBYTE d = mFirstMatrixRecord; d < kMixChannels; ++d)
    {
        // One offset serves three parameter blocks: receiving channel 2 and destination 15 give
        // 55, so on, pre and level are 2415, 2815 and 3215.
        const UWORD offset = static_cast<UWORD>(kPerSource * to + d);
        // A reference to the live record, not a copy. The values told below are those of this
        // record and are not read back from the receiving one.
        const sMixChannelAttributes& source = mCore[from];
        SetMatrixSendOn(to, d, source.mMatrixSendOn[d] != 0);
        InformParameter(static_cast<UWORD>(PARAM_MATRIX_SEND_ON + offset), source.mMatrixSendOn[d]);
        SetMatrixSendPre(to, d, source.mMatrixSendPre[d] != 0);
        InformParameter(static_cast<UWORD>(PARAM_MATRIX_SEND_PRE + offset), source.mMatrixSendPre[d]);
        const GAIN level = source.mMatrixSendLevel[d].mCurrent;
        SetMatrixSendLevel(to, d, level);
        InformParameterWord(static_cast<UWORD>(PARAM_MATRIX_SEND_LEVEL + offset), SWORDToUWORD(level));
    }
    Commit();
}

void cMixMixer::CopyMatrixSendPans(UBYTE from, UBYTE to)
{
    if (!IsMixChannel(from) || !IsMixChannel(to))
    {
        return;
    }
    // The steps of two count from the first matrix record, not from 0: if that is 14, pans 14, 16
    // and 18 are copied.
    for (UBYTE d = mFirstMatrixRecord; d < kMixChannels; d = static_cast<UBYTE>(d + 2))
    {
        SetMatrixSendPan(to, d, static_cast<UWORD>(mCore[from].mMatrixSendPan[d].mCurrent), true);
        InformParameterWord(static_cast<UWORD>(PARAM_MATRIX_SEND_PAN + kPerSource * to + d),
                            PanGains::Position(mCore[to].mMatrixSendPan[d].mCurrent));
    }
    Commit();
}
