// The arithmetic of the mix mixer: how the mix-channel records become the matrix entries, the output gain
// and the two PAFL gains of every mix channel, image control by main mix mode, PAFL selection and ramps.

#include "Common/Audio/Mixers/DCALevelsAndMutes.h"
#include "Common/Audio/Mixers/GainSums.h"
#include "Common/Audio/Mixers/MixMixer.h"
#include "Common/Audio/Mixers/MixMixerDriver.h"
#include "Common/Audio/Mixers/PanGains.h"
#include "Common/Audio/Mixers/StereoPairGains.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"

namespace
{
// The changes of one send of a record (to destination d), for the aux and matrix send setters: a flag, or a
// level set at once (current and target).
using sMixRecord = cMixMixer::sMixChannelAttributes;

// Returns a closure that holds the member pointer and the value by copy, so it doesn't depend on
// the setter's arguments after the return. ChangeAuxSend and ChangeMatrixSend apply it to the
// records and destinations concerned. The flag is stored strictly as 0 or 1, since ParameterValue
// reports the raw byte to listeners.
auto SendFlagSetter(UBYTE (sMixRecord::*flags)[cMixMixer::kMixChannels], bool on)
{
    return [flags, on](sMixRecord& record, int d) { (record.*flags)[d] = on ? 1 : 0; };
}

auto SendLevelSetter(sGainRamp (sMixRecord::*levels)[cMixMixer::kMixChannels], GAIN level)
{
    // Current and target are written together, so no distance is left for StepRamps to cover and
    // the level stays where it was put.
    return [levels, level](sMixRecord& record, int d) {
        (record.*levels)[d].mCurrent = level;
        (record.*levels)[d].mTarget = level;
    };
}
} // namespace

// The level that UpdateOutputGain, the level-dependent sends and the PAFL gains add their own
// terms to. Code that changes a fader, mute or DCA membership has to renew all of these, because
// each keeps a gain derived from it.
GAIN cMixMixer::GetEffectiveLevel(UBYTE mixChannel) const
{
    return mCore.EffectiveLevel(mixChannel);
}

// Gains are logarithmic, so the output gain is the sum of the effective level and one balance
// gain. A muted record goes to GAIN_OFF whatever its level. Without a driver the gain is computed
// and dropped, as it isn't cached here.
void cMixMixer::UpdateOutputGain(UBYTE mixChannel)
{
    const sMixChannelAttributes& record = mCore[mixChannel];
    GAIN gain = GAIN_OFF;
    if (record.mMute == 0)
    {
        // Only the left record of a linked pair uses mBalanceGainLeft. The right record, and a mix
        // channel that isn't linked, take mBalanceGainRight, which is the one SetMixBalance writes
        // into the right record.
        const bool left = record.mLinked != 0 && record.mLeft != 0;
        gain = GainSums::Add(GetEffectiveLevel(mixChannel), left ? record.mBalanceGainLeft : record.mBalanceGainRight);
    }
    if (mDriver)
    {
        mDriver->WriteOutputGain(mixChannel, gain, false);
    }
}

// Only left types count: the right side of a pair is reached as the record after its left one and
// is no source of its own.
bool cMixMixer::IsStereoSource(UBYTE mixChannel) const
{
    const ULONG type = TypeOf(mixChannel);
    return type == MIX_STEREO_GROUP_LEFT || type == MIX_STEREO_AUX_LEFT || type == MIX_MAIN_LEFT;
}

// Finds the matrix input on which a mix channel's own signal comes back to feed the matrices.
// Groups keep their number, mono auxes are shifted by the mono FX sends alone, stereo auxes and
// mains by all FX send buses. With 2 mono and 1 stereo FX sends, sends is 2 + 2 * 1 = 4: a mono
// aux on mix channel 5 is on bus 7, a stereo aux left on 8 is on bus 12 and its right record on
// 13. For a matrix it logs, returns false and leaves bus unset.
bool cMixMixer::GetMixBussNumberFromMixOutputNumberAndStereo(UBYTE mixChannel, UBYTE& bus, bool& stereo) const
{
    const int sends = mConfiguration.mMonoFXSends + 2 * mConfiguration.mStereoFXSends;
    stereo = false;
    switch (TypeOf(mixChannel))
    {
    case MIX_MONO_GROUP:
    case MIX_STEREO_GROUP_RIGHT:
    case MIX_UNUSED:
        bus = mixChannel;
        return true;
    case MIX_STEREO_GROUP_LEFT:
        bus = mixChannel;
        stereo = true;
        return true;
    case MIX_MONO_AUX:
        bus = static_cast<UBYTE>(mixChannel + mConfiguration.mMonoFXSends);
        return true;
    case MIX_STEREO_AUX_LEFT:
    case MIX_MAIN_LEFT:
        bus = static_cast<UBYTE>(mixChannel + sends);
        stereo = true;
        return true;
    case MIX_STEREO_AUX_RIGHT:
    case MIX_MAIN_RIGHT:
    case MIX_MAIN_CENTRE:
    case MIX_MONO_MAIN:
    case MIX_MONO_SUM_MAIN:
        bus = static_cast<UBYTE>(mixChannel + sends);
        return true;
    default:
        LOG_ERROR("Can't mix these types to Matrix");
        return false;
    }
}

// Computes one matrix entry from the records without storing it; SetMatrixGain does that. The
// level is a parameter because callers pass the left record's effective level for both sides of a
// pair. The on, pre and send values are read at the destination's own index, so a stereo
// destination needs them in both of its entries.
GAIN cMixMixer::CalculateMixGain(UBYTE source, UBYTE destination, GAIN level) const
{
    const sMixChannelAttributes& s = mCore[source];
    const ULONG sourceType = s.mType;
    const ULONG destinationType = TypeOf(destination);
    const bool linked = s.mLinked != 0;
    const bool rightSide = linked && s.mLeft == 0;
    const bool leftSide = linked && s.mLeft != 0;
    const bool muted = s.mMute != 0;
    const UBYTE d = destination;

    // Groups alone can feed auxes and mains. For a matrix destination the switch falls out to the
    // common matrix code below.
    if (IsGroup(source))
    {
        const bool monoGroup = sourceType == MIX_MONO_GROUP;
        switch (destinationType)
        {
        case MIX_MONO_AUX:
            // The mute is tested before the pre flag, so a muted group is silent in the auxes even
            // on a pre send. Matrix sends differ: there a pre send passes a mute.
            if (s.mAuxSendOn[d] == 0 || muted)
            {
                return GAIN_OFF;
            }
            return s.mAuxSendPre[d] != 0 ? s.mAuxSendLevel[d].mCurrent
                                         : GainSums::Add(level, s.mAuxSendLevel[d].mCurrent);
        case MIX_STEREO_AUX_LEFT:
        case MIX_STEREO_AUX_RIGHT:
        {
            const bool left = destinationType == MIX_STEREO_AUX_LEFT;
            // One side of a linked pair feeds only the matching side of a stereo aux. An unlinked
            // group feeds both, weighted by its two pan gains.
            if ((left ? rightSide : leftSide) || s.mAuxSendOn[d] == 0 || muted)
            {
                return GAIN_OFF;
            }
            const GAIN send = GainSums::Add(s.mAuxSendLevel[d].mCurrent,
                                            left ? s.mAuxSendPanGainLeft[d] : s.mAuxSendPanGainRight[d]);
            return s.mAuxSendPre[d] != 0 ? send : GainSums::Add(level, send);
        }
        case MIX_MAIN_LEFT:
            return !rightSide && s.mMainAssign != 0 && !muted ? GainSums::Add(level, s.mMainGainLeft) : GAIN_OFF;
        case MIX_MAIN_RIGHT:
            return !leftSide && s.mMainAssign != 0 && !muted ? GainSums::Add(level, s.mMainGainRight) : GAIN_OFF;
        // No side test here: both halves of a linked pair may reach the centre. What keeps a
        // balanced pair out of it in L C R is the GAIN_OFF that SetImageControlGains stores in
        // mMainGainCentre.
        case MIX_MAIN_CENTRE:
            return s.mMainAssign != 0 && !muted ? GainSums::Add(level, s.mMainGainCentre) : GAIN_OFF;
        case MIX_MONO_MAIN:
            if (s.mMonoAssign == 0 || muted)
            {
                return GAIN_OFF;
            }
            // Each half of a stereo group is lowered by 6 dB, about half the amplitude, so two
            // equal halves add up to the group's level again: 0.5 + 0.5 = 1.
            return monoGroup ? level : GainSums::Minus6dB(level);
        // The mono sum follows the main assignment, while MIX_MONO_MAIN above has an assignment of
        // its own.
        case MIX_MONO_SUM_MAIN:
            if (s.mMainAssign == 0 || muted)
            {
                return GAIN_OFF;
            }
            return monoGroup ? level : GainSums::Minus6dB(level);
        default:
            break;
        }
    }

    // From here on only matrices can be fed. Matrix records and unused ones are no sources, and a
    // remaining destination type ends as GAIN_OFF in the default case.
    const bool feedsMatrices = IsGroup(source) || sourceType == MIX_MONO_AUX || sourceType == MIX_STEREO_AUX_LEFT ||
                               sourceType == MIX_STEREO_AUX_RIGHT ||
                               (sourceType >= MIX_MAIN_LEFT && sourceType <= MIX_MONO_SUM_MAIN);
    if (!feedsMatrices || s.mMatrixSendOn[d] == 0)
    {
        return GAIN_OFF;
    }
    switch (destinationType)
    {
    case MIX_MONO_MATRIX:
    {
        // A pre send ignores both the level and the mute; a post send is the sum of level and
        // send, or off when muted.
        const GAIN gain = s.mMatrixSendPre[d] != 0 ? s.mMatrixSendLevel[d].mCurrent
                          : muted                  ? GAIN_OFF
                                                   : GainSums::Add(level, s.mMatrixSendLevel[d].mCurrent);
        // Both sides of a linked pair land in the same mono matrix, hence 6 dB less for each.
        return linked ? GainSums::Minus6dB(gain) : gain;
    }
    case MIX_STEREO_MATRIX_LEFT:
    case MIX_STEREO_MATRIX_RIGHT:
    {
        const bool left = destinationType == MIX_STEREO_MATRIX_LEFT;
        // Mono sources and the matching side of a stereo one.
        const bool feeds = left ? sourceType != MIX_STEREO_GROUP_RIGHT && sourceType != MIX_STEREO_AUX_RIGHT &&
                                      sourceType != MIX_MAIN_RIGHT
                                : sourceType != MIX_STEREO_GROUP_LEFT && sourceType != MIX_STEREO_AUX_LEFT &&
                                      sourceType != MIX_MAIN_LEFT;
        if (!feeds)
        {
            return GAIN_OFF;
        }
        const GAIN send = GainSums::Add(s.mMatrixSendLevel[d].mCurrent,
                                        left ? s.mMatrixSendPanGainLeft[d] : s.mMatrixSendPanGainRight[d]);
        // Tested before the mute, so a pre send to a stereo matrix keeps sounding while its source
        // is muted.
        if (s.mMatrixSendPre[d] != 0)
        {
            return send;
        }
        return muted ? GAIN_OFF : GainSums::Add(level, send);
    }
    default:
        return GAIN_OFF;
    }
}

// Stores, writes and announces an entry, but only when it differs from the cached one, so
// recalculating a whole mix channel costs traffic only for what really changed. The parameter
// number counts inputs first: with 32 inputs, input 3 of mix channel 2 is 2 * 32 + 3 = 67, which
// ApplyParameter splits again with % and /.
void cMixMixer::SetMatrixGain(UBYTE input, UBYTE mixChannel, GAIN gain)
{
    if (mMatrix[input][mixChannel] == gain)
    {
        return;
    }
    mMatrix[input][mixChannel] = gain;
    if (mDriver)
    {
        mDriver->WriteMatrixGain(input, mixChannel, gain, false);
    }
    InformParameterWord(static_cast<UWORD>(PARAM_MATRIX_GAIN + kInputs * mixChannel + input), SWORDToUWORD(gain));
}

// The same as SetMatrixGain without the announcement, for a gain that arrives as a
// PARAM_MATRIX_GAIN message. Such a gain lasts until a recalculation of that entry gives another
// value.
void cMixMixer::WriteMatrixGain(UBYTE input, UBYTE mixChannel, GAIN gain)
{
    if (mMatrix[input][mixChannel] == gain)
    {
        return;
    }
    mMatrix[input][mixChannel] = gain;
    if (mDriver)
    {
        mDriver->WriteMatrixGain(input, mixChannel, gain, false);
    }
}

// Renews a group's entries in the active mains and in the auxes, which occupy the records from
// mFirstAuxRecord up to mFirstMainRecord. The source number serves directly as the matrix input,
// because a group's bus has the same number as its mix channel. The second bound on the mains
// keeps the index inside the records.
void cMixMixer::FeedGroupDestinations(UBYTE source, GAIN level)
{
    const UBYTE mains = mConfiguration.GetNumberOfActiveMainMixChannels();
    for (UBYTE i = 0; i < mains && mFirstMainRecord + i < kMixChannels; ++i)
    {
        const UBYTE main = static_cast<UBYTE>(mFirstMainRecord + i);
        SetMatrixGain(source, main, CalculateMixGain(source, main, level));
    }
    for (UBYTE aux = mFirstAuxRecord; aux < mFirstMainRecord; ++aux)
    {
        SetMatrixGain(source, aux, CalculateMixGain(source, aux, level));
    }
}

// Renews what depends on a mix channel's level: the group's feeds to mains and auxes, the feeds to
// the matrices and, where needed, the PAFL gains. It doesn't touch the output gain, so callers run
// UpdateOutputGain themselves. A linked pair has to be addressed through its left record; for a
// right record only the PAFL part can have an effect.
void cMixMixer::RecalculateMixChannel(UBYTE mixChannel)
{
    const UBYTE m = mixChannel;
    // The right side is calculated with this level too, so a linked pair moves as one.
    const GAIN level = GetEffectiveLevel(m);
    const ULONG type = TypeOf(m);
    const UBYTE right = static_cast<UBYTE>(m + 1);
    const bool linked = IsLinkedLeft(m);
    if (type == MIX_MONO_GROUP)
    {
        FeedGroupDestinations(m, level);
    }
    else if (type == MIX_STEREO_GROUP_LEFT && linked)
    {
        FeedGroupDestinations(m, level);
        FeedGroupDestinations(right, level);
    }

    UBYTE bus = 0;
    bool stereo = false;
    const bool stereoSource = (type == MIX_STEREO_GROUP_LEFT || type == MIX_STEREO_AUX_LEFT || type == MIX_MAIN_LEFT) &&
                              linked;
    const bool monoSource = type == MIX_MONO_GROUP || type == MIX_MONO_AUX || type == MIX_MAIN_CENTRE ||
                            type == MIX_MONO_MAIN || type == MIX_MONO_SUM_MAIN;
    // The type test comes first so that a matrix never reaches the bus lookup, which would log an
    // error. A stereo source needs two inputs: with 32 of them, a left side on bus 31 is skipped,
    // as its right side would be on 32.
    if ((stereoSource || monoSource) && GetMixBussNumberFromMixOutputNumberAndStereo(m, bus, stereo) &&
        bus + (stereoSource ? 1 : 0) < kInputs)
    {
        for (UBYTE d = mFirstMatrixRecord; d < kMixChannels; ++d)
        {
            SetMatrixGain(bus, d, CalculateMixGain(m, d, level));
            if (stereoSource)
            {
                SetMatrixGain(static_cast<UBYTE>(bus + 1), d, CalculateMixGain(right, d, level));
            }
        }
    }

    // The PAFL gain depends on the level only in the AFL setting or when the mains feed the PAFL.
    // Otherwise CalculatePAFLGain gives a constant, and a level change leaves it alone.
    const bool afl = IsGroup(m) ? mInputAFL : mMixAFL;
    if ((IsMixChannelPAFLed(m) && afl) || (mMainsToPAFL && IsMainRecord(m)))
    {
        RecalculatePAFLGains(m);
        if (linked)
        {
            RecalculatePAFLGains(right);
        }
    }
}

// Setters of a mix channel's own values ---------------------------------------------------------------

void cMixMixer::SetMixFaderLevel(UBYTE mixChannel, GAIN level)
{
    // A level that is already current returns before any gain is computed. Otherwise the record is
    // changed first, because each calculation below reads it.
    if (!IsMixChannel(mixChannel) || mCore[mixChannel].mFader.mCurrent == level)
    {
        return;
    }
    mCore.SetLevel(mixChannel, &sMixChannelAttributes::mFader, level);
    UpdateOutputGain(mixChannel);
    if (IsLinkedLeft(mixChannel))
    {
        UpdateOutputGain(static_cast<UBYTE>(mixChannel + 1));
    }
    RecalculateMixChannel(mixChannel);
    Commit();
}

void cMixMixer::SetMixMute(UBYTE mixChannel, bool mute)
{
    if (!IsMixChannel(mixChannel))
    {
        return;
    }
    mCore.SetFlag(mixChannel, &sMixChannelAttributes::mMute, mute);
    UpdateOutputGain(mixChannel);
    // RecalculateMixChannel covers both sides of a pair in the matrix but no output gain, so the
    // right output is renewed here.
    if (IsLinkedLeft(mixChannel))
    {
        UpdateOutputGain(static_cast<UBYTE>(mixChannel + 1));
    }
    RecalculateMixChannel(mixChannel);
    Commit();
}

// Joining or leaving a DCA can change the effective level and the muted-by-DCA state, so
// membership is stored first and then the output gains, that flag and the matrix entries are
// renewed, for both records of a linked pair.
void cMixMixer::SetMixDCAAssign(UBYTE dca, UBYTE mixChannel, bool member)
{
    if (dca >= kDCAs || !IsMixChannel(mixChannel))
    {
        return;
    }
    mCore.SetDCAMember(mixChannel, dca, member);
    UpdateOutputGain(mixChannel);
    InformMixDCAMuted(mixChannel);
    if (IsLinkedLeft(mixChannel))
    {
        UpdateOutputGain(static_cast<UBYTE>(mixChannel + 1));
        InformMixDCAMuted(static_cast<UBYTE>(mixChannel + 1));
    }
    RecalculateMixChannel(mixChannel);
    // With the DCA's PAFL on, its members are what is being listened to, so a change of membership
    // needs a new evaluation.
    if (mCore.IsDCAPAFLOn(dca) && mDCALevelsAndMutes)
    {
        mDCALevelsAndMutes->EvaluatePAFLState();
    }
    Commit();
}

// Group sends -----------------------------------------------------------------------------------------------

void cMixMixer::RecalculateGroupSendPair(UBYTE source, UBYTE destination, bool linked, bool stereoDestination)
{
    // Right records and other types are ignored: a group is handled through its mono or left
    // record.
    const ULONG type = TypeOf(source);
    if (type != MIX_MONO_GROUP && type != MIX_STEREO_GROUP_LEFT)
    {
        return;
    }
    const GAIN level = GetEffectiveLevel(source);
    // Combinations that aren't live are written as GAIN_OFF instead of being skipped, so no gain
    // from an earlier linked or stereo state lingers in the matrix.
    SetStereoPairGains(linked, stereoDestination, [this, source, destination, level](int s, int d, bool live) {
        const UBYTE from = static_cast<UBYTE>(source + s);
        const UBYTE to = static_cast<UBYTE>(destination + d);
        SetMatrixGain(from, to, live ? CalculateMixGain(from, to, level) : GAIN_OFF);
    });
}

// Common path of the aux send setters. Both numbers are checked, as the destination indexes the
// arrays in the record. The change is made to the records first, then the affected matrix entries
// are recalculated from them, and a stereo aux is handled through its left record together with
// the next one.
template <typename tChange>
void cMixMixer::ChangeAuxSend(UBYTE source, UBYTE destination, tChange change)
{
    if (!IsMixChannel(source) || !IsMixChannel(destination))
    {
        return;
    }
    const bool stereo = IsStereoLeftOf(destination, MIX_STEREO_AUX_LEFT);
    ForPair(source, AtIndexAndPair(destination, stereo, change));
    RecalculateGroupSendPair(source, destination, IsLinkedLeft(source), stereo);
    Commit();
}

void cMixMixer::SetAuxSendOn(UBYTE source, UBYTE destination, bool on)
{
    ChangeAuxSend(source, destination, SendFlagSetter(&sMixChannelAttributes::mAuxSendOn, on));
}

void cMixMixer::SetAuxSendPre(UBYTE source, UBYTE destination, bool pre)
{
    ChangeAuxSend(source, destination, SendFlagSetter(&sMixChannelAttributes::mAuxSendPre, pre));
}

void cMixMixer::SetAuxSendLevel(UBYTE source, UBYTE destination, GAIN level)
{
    ChangeAuxSend(source, destination, SendLevelSetter(&sMixChannelAttributes::mAuxSendLevel, level));
}

// Only stores the pan gains in the record or records. The second record is passed only for a
// linked pair, otherwise null.
void cMixMixer::ComputeAuxSendPanGains(UBYTE source, UBYTE destination, bool linked)
{
    PanGains::SendPanGains(mCore.PanLookup(), Edit(source), linked ? &Edit(static_cast<UBYTE>(source + 1)) : nullptr,
                           destination, linked, &sMixChannelAttributes::mAuxSendPan,
                           &sMixChannelAttributes::mAuxSendPanGainLeft, &sMixChannelAttributes::mAuxSendPanGainRight);
}

// The order matters: CalculateMixGain reads the stored pan gains, so recalculating first would
// write the previous position to the matrix.
void cMixMixer::UpdateAuxSendPanGains(UBYTE source, UBYTE destination, bool linked)
{
    ComputeAuxSendPanGains(source, destination, linked);
    RecalculateGroupSendPair(source, destination, linked, IsStereoLeftOf(destination, MIX_STEREO_AUX_LEFT));
}

void cMixMixer::SetAuxSendPan(UBYTE source, UBYTE destination, UWORD pan, bool immediate)
{
    if (!IsMixChannel(source) || !IsMixChannel(destination))
    {
        return;
    }
    // Picks this destination's ramp out of whichever record SetPan hands over. When a pan is
    // ramped, StepRamps calls UpdateAuxSendPanGains as it advances.
    auto sendPan = [destination](sMixChannelAttributes& record) -> sGainRamp& {
        return record.mAuxSendPan[destination];
    };
    mCore.SetPan(source, sendPan, pan, immediate,
                 [this, source, destination] { UpdateAuxSendPanGains(source, destination, IsLinkedLeft(source)); });
    Commit();
}

// Matrix sends ----------------------------------------------------------------------------------------------

void cMixMixer::RecalculateMatrixSendPair(UBYTE source, UBYTE bus, UBYTE destination, bool stereoSource,
                                          bool stereoDestination)
{
    // The right side would need the next input as well; a source whose inputs don't fit changes
    // nothing.
    if (bus + (stereoSource ? 1 : 0) >= kInputs)
    {
        return;
    }
    // The source's signal enters the matrix on its bus (and the next one for its right side).
    const GAIN level = GetEffectiveLevel(source);
    SetStereoPairGains(stereoSource, stereoDestination,
                       [this, source, bus, destination, level](int s, int d, bool live) {
                           const UBYTE to = static_cast<UBYTE>(destination + d);
                           SetMatrixGain(static_cast<UBYTE>(bus + s), to,
                                         live ? CalculateMixGain(static_cast<UBYTE>(source + s), to, level) : GAIN_OFF);
                       });
}

// Translates the source to its bus before recalculating. If it has none, as with a matrix, the
// entries stay as they are. The check on source + 1 keeps the right record inside the array.
void cMixMixer::RecalculateMatrixSends(UBYTE source, UBYTE destination)
{
    UBYTE bus = 0;
    bool stereo = false;
    if (GetMixBussNumberFromMixOutputNumberAndStereo(source, bus, stereo))
    {
        RecalculateMatrixSendPair(source, bus, destination, stereo && source + 1 < kMixChannels,
                                  IsStereoLeftOf(destination, MIX_STEREO_MATRIX_LEFT));
    }
}

// The counterpart of ChangeAuxSend for matrices. Sources here may also be auxes and mains, so the
// records are chosen by ForStereoSource and the entries are found by bus and not by mix channel
// number.
template <typename tChange>
void cMixMixer::ChangeMatrixSend(UBYTE source, UBYTE destination, tChange change)
{
    if (!IsMixChannel(source) || !IsMixChannel(destination))
    {
        return;
    }
    ForStereoSource(source, AtIndexAndPair(destination, IsStereoLeftOf(destination, MIX_STEREO_MATRIX_LEFT), change));
    RecalculateMatrixSends(source, destination);
    Commit();
}

void cMixMixer::SetMatrixSendOn(UBYTE source, UBYTE destination, bool on)
{
    ChangeMatrixSend(source, destination, SendFlagSetter(&sMixChannelAttributes::mMatrixSendOn, on));
}

void cMixMixer::SetMatrixSendPre(UBYTE source, UBYTE destination, bool pre)
{
    ChangeMatrixSend(source, destination, SendFlagSetter(&sMixChannelAttributes::mMatrixSendPre, pre));
}

void cMixMixer::SetMatrixSendLevel(UBYTE source, UBYTE destination, GAIN level)
{
    ChangeMatrixSend(source, destination, SendLevelSetter(&sMixChannelAttributes::mMatrixSendLevel, level));
}

void cMixMixer::ComputeMatrixSendPanGains(UBYTE source, UBYTE destination, bool stereoSource)
{
    PanGains::SendPanGains(mCore.PanLookup(), Edit(source),
                           stereoSource ? &Edit(static_cast<UBYTE>(source + 1)) : nullptr,
                           destination, stereoSource, &sMixChannelAttributes::mMatrixSendPan,
                           &sMixChannelAttributes::mMatrixSendPanGainLeft,
                           &sMixChannelAttributes::mMatrixSendPanGainRight);
}

// Pan gains first, then the matrix entries that are calculated from them.
void cMixMixer::UpdateMatrixSendPanGains(UBYTE source, UBYTE destination)
{
    ComputeMatrixSendPanGains(source, destination, IsStereoSourcePair(source));
    RecalculateMatrixSends(source, destination);
}

void cMixMixer::SetMatrixSendPan(UBYTE source, UBYTE destination, UWORD pan, bool immediate)
{
    if (!IsMixChannel(source) || !IsMixChannel(destination))
    {
        return;
    }
    // The bits are kept when the position becomes signed: 200 << 8 = 51200 is stored as -14336.
    // StepRamps therefore moves pans with StepUnsignedRamp.
    const SWORD value = static_cast<SWORD>(pan);
    ForStereoSource(source, [destination, value, immediate](sMixChannelAttributes& record) {
        SetPanTarget(record.mMatrixSendPan[destination], value, immediate);
    });
    if (immediate)
    {
        UpdateMatrixSendPanGains(source, destination);
    }
    else
    {
        // Only the source's own ramp is started; StepRamps advances the right record's ramp along
        // with it and updates the gains on the way.
        StartRamp(Edit(source).mMatrixSendPan[destination]);
    }
    Commit();
}
