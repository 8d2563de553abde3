// The messages of the mix mixer: the table of its parameters, the setters they run with gangs and MIDI
// notifications, the all-sources commands, the value a new listener is told and the operations of the MIDI
// manager.

#include "Common/Audio/Mixers/MixMixer.h"
#include "Common/Audio/Mixers/MixerGangs.h"
#include "Common/Audio/Mixers/MixerMIDIListener.h"
#include "Common/Audio/Mixers/PanGains.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"

// Messages ------------------------------------------------------------------------------------------------

namespace
{
// The gang aspect under which a parameter is shared, or 0 for none.
UBYTE GangAttribute(UWORD first)
{
    // Expects the first parameter of a run, not an arbitrary one inside it. Parameters that give
    // 0, such as PAFL, balance and the monitor flags, stay with the mix channel they were sent to.
    switch (first)
    {
    case cMixMixer::PARAM_FADER:
        return sMixerGangView::FADER;
    case cMixMixer::PARAM_MUTE:
        return sMixerGangView::MUTE;
    case cMixMixer::PARAM_MAIN_PAN:
    case cMixMixer::PARAM_AUX_SEND_PAN:
    case cMixMixer::PARAM_MATRIX_SEND_PAN:
        return sMixerGangView::PAN;
    case cMixMixer::PARAM_MAIN_ASSIGN:
    case cMixMixer::PARAM_MONO_ASSIGN:
    case cMixMixer::PARAM_AUX_SEND_ON:
    case cMixMixer::PARAM_AUX_SEND_PRE:
    case cMixMixer::PARAM_AUX_SEND_LEVEL:
    case cMixMixer::PARAM_MATRIX_SEND_ON:
    case cMixMixer::PARAM_MATRIX_SEND_PRE:
    case cMixMixer::PARAM_MATRIX_SEND_LEVEL:
    case cMixMixer::PARAM_DCA_ASSIGN:
        return sMixerGangView::ROUTING;
    default:
        return 0;
    }
}
} // namespace

// One row a run, in method order. The phase is logged and not applied; the muted-by-DCA flags are only told; the
// mains-to-PAFL gains and the all-sources commands have no value to tell a new listener.
const cMixMixer::tRow cMixMixer::kParameterRows[] = {
    Row<PARAM_MATRIX_GAIN>(kMatrixGain),
    Row<PARAM_FADER>(kFader),
    tRow::Of(kPhase, 0, nullptr, &ValueOf<PARAM_PHASE>).Taking(&TakePhase),
    Row<PARAM_MUTE>(kMute),
    Row<PARAM_MAIN_ASSIGN>(kMainAssign),
    Row<PARAM_MONO_ASSIGN>(kMonoAssign),
    Row<PARAM_MAIN_PAN>(kMainPan),
    Row<PARAM_AUX_SEND_ON>(kAuxSendOn),
    Row<PARAM_AUX_SEND_PRE>(kAuxSendPre),
    Row<PARAM_AUX_SEND_LEVEL>(kAuxSendLevel),
    Row<PARAM_AUX_SEND_PAN>(kAuxSendPan),
    Row<PARAM_MATRIX_SEND_ON>(kMatrixSendOn),
    Row<PARAM_MATRIX_SEND_PRE>(kMatrixSendPre),
    Row<PARAM_MATRIX_SEND_LEVEL>(kMatrixSendLevel),
    Row<PARAM_MATRIX_SEND_PAN>(kMatrixSendPan),
    Row<PARAM_PAFL>(kPAFL),
    Row<PARAM_DCA_ASSIGN>(kDCAAssign),
    TakenRow<PARAM_MAINS_TO_PAFL_LEFT>(kMainsToPAFLLeft),
    TakenRow<PARAM_MAINS_TO_PAFL_RIGHT>(kMainsToPAFLRight),
    tRow::Of(kDCAMuted, 0, nullptr, &ValueOf<PARAM_DCA_MUTED>),
    Row<PARAM_WEDGE_FLAG>(kWedgeFlag),
    Row<PARAM_IEM_FLAG>(kIEMFlag),
    tRow::Bytes(kAllAuxSendOn, PARAMETER_PASSED_ON, &TakeForEverySource<PARAM_ALL_AUX_SEND_ON>),
    tRow::Bytes(kAllMatrixSendOn, PARAMETER_PASSED_ON, &TakeForEverySource<PARAM_ALL_MATRIX_SEND_ON>),
    tRow::Bytes(kAllAuxSendPre, PARAMETER_PASSED_ON, &TakeForEverySource<PARAM_ALL_AUX_SEND_PRE>),
    tRow::Bytes(kAllMatrixSendPre, PARAMETER_PASSED_ON, &TakeForEverySource<PARAM_ALL_MATRIX_SEND_PRE>),
    Row<PARAM_BALANCE>(kBalance),
};

// Has to be defined after kParameterRows: within one translation unit, objects are initialised in
// the order of their definition.
const cParameterTable<cMixMixer> cMixMixer::kParameters(cMixMixer::kParameterRows, kMixChannels);

// Null when no row covers the parameter, which callers that take an arbitrary parameter have to
// test.
const sParameterDescriptor* cMixMixer::Block(UWORD parameter)
{
    return kParameters.Describe(Method(parameter));
}

// Reads a word or a byte according to the row's width and widens it, so that all setters share one
// path through TakeParameter.
template <UWORD tFirst>
bool cMixMixer::TakeMessage(cMixMixer& mixer, UWORD index, const cKivNetMessage& message)
{
    const UWORD value = Block(tFirst)->Width() == 2 ? message.GetUWORD(0) : message.GetUBYTE(0);
    return mixer.TakeParameter(static_cast<UWORD>(tFirst + index), value);
}

// A run as long as kSendRun holds one value per source and destination; the last argument tells
// ParameterValue to pick the record by source.
template <UWORD tFirst>
SLONG cMixMixer::ValueOf(const cMixMixer& mixer, UWORD index)
{
    return mixer.ParameterValue(tFirst, index, Block(tFirst)->mCount == kSendRun);
}

// ParameterValue returns the unsigned wire word. Here the sign is restored before widening: a gain
// of -10 travels as 65526 and must come out as -10, not 65526.
template <UWORD tFirst>
SLONG cMixMixer::GainOf(const cMixMixer& mixer, UWORD index)
{
    return UWORDToSWORD(static_cast<UWORD>(ValueOf<tFirst>(mixer, index)));
}

// Bypasses TakeParameter: the command applies to all sources by itself, so gangs and MIDI aren't
// involved.
template <UWORD tFirst>
bool cMixMixer::TakeForEverySource(cMixMixer& mixer, UWORD destination, const cKivNetMessage& message)
{
    mixer.ApplyAllSources(static_cast<UWORD>(tFirst + destination), message.GetUBYTE(0));
    mixer.Commit();
    return true;
}

bool cMixMixer::TakePhase(cMixMixer&, UWORD, const cKivNetMessage&)
{
    LOG_ERROR("Mix Phase - NYI");
    return false;
}

// Status messages are handled first; the rest is left to cNetObject.
void cMixMixer::EntrypointMessage(cKivNetMessage* message)
{
    if (!HandleStatusMethods(
            message, [this, message](bool setStatus) { SetStatus(message, setStatus); },
            [this, message] { GetStatus(message); }))
    {
        cNetObject::EntrypointMessage(message);
    }
}

// The path of a received parameter: find its run, work out the mix channel, apply the value, then
// repeat it to the gang and to MIDI. A refused value goes no further. False tells the caller that
// nothing was taken.
bool cMixMixer::TakeParameter(UWORD parameter, UWORD value)
{
    const sParameterDescriptor* block = Block(parameter);
    if (!block)
    {
        return false;
    }
    // The mix channel that a per-channel parameter names, or the source of a send.
    const UWORD first = static_cast<UWORD>(block->mMethod - PARAMETER_BASE);
    // If kPerSource is 32, offset 70 gives quotient 2 and remainder 6. In a send run that is
    // source 2 and destination 6, so the target is 2; in the DCA assignments it is DCA 2 and mix
    // channel 6, so the target is 6.
    const UWORD offset = static_cast<UWORD>(parameter - first);
    const UBYTE target = static_cast<UBYTE>(block->mCount == kSendRun ? offset / kPerSource : offset % kPerSource);
    if (!ApplyParameter(parameter, target, value))
    {
        return false;
    }
    // Comes after the value has been applied here. Members are set with ApplyParameter and not
    // with TakeParameter, so they don't pass the change on again and a gang can't loop.
    PropagateToGang(parameter, target, value);
    NotifyMIDI(parameter, value);
    Commit();
    return true;
}

// Sets one value without gangs, MIDI or an announcement of the parameter itself. That makes it
// usable for received messages, for gang members and for SetMixMainAssignAndInform. The target
// must already be worked out by the caller, as its place in the offset depends on the run.
bool cMixMixer::ApplyParameter(UWORD parameter, UBYTE target, UWORD value)
{
    const sParameterDescriptor* block = Block(parameter);
    if (!block)
    {
        return false;
    }
    const UWORD first = static_cast<UWORD>(block->mMethod - PARAMETER_BASE);
    const UWORD offset = static_cast<UWORD>(parameter - first);
    const UBYTE destination = static_cast<UBYTE>(offset % kPerSource);
    const UBYTE byte = static_cast<UBYTE>(value);
    const UWORD word = value;
    const UBYTE m = target;
    switch (first)
    {
    case PARAM_MATRIX_GAIN:
        WriteMatrixGain(static_cast<UBYTE>(offset % kInputs), static_cast<UBYTE>(offset / kInputs),
                        UWORDToSWORD(word));
        break;
    case PARAM_FADER:
        SetMixFaderLevel(m, UWORDToSWORD(word));
        break;
    case PARAM_MUTE:
        SetMixMute(m, UBYTEToBool(byte));
        break;
    case PARAM_MAIN_ASSIGN:
    case PARAM_MONO_ASSIGN:
    {
        const bool assigned = UBYTEToBool(byte);
        const bool main = first == PARAM_MAIN_ASSIGN;
        auto store = [main, assigned](sMixChannelAttributes& record) {
            (main ? record.mMainAssign : record.mMonoAssign) = assigned ? 1 : 0;
        };
        store(Edit(m));
        // CalculateMixGain checks the assignment in each side's own record, so a stereo group
        // needs the flag in both.
        if (IsStereoLeftOf(m, MIX_STEREO_GROUP_LEFT))
        {
            store(Edit(static_cast<UBYTE>(m + 1)));
        }
        RecalculateMixChannel(m);
        break;
    }
    case PARAM_MAIN_PAN:
        // The position is moved to the high byte of the pan value, so 128 becomes 32768. The
        // recalculation after it is needed because SetMixMainPan itself only renews the stored
        // main gains.
        SetMixMainPan(m, static_cast<UWORD>(word << 8), true);
        RecalculateMixChannel(m);
        break;
    case PARAM_AUX_SEND_ON:
        SetAuxSendOn(m, destination, UBYTEToBool(byte));
        break;
    case PARAM_AUX_SEND_PRE:
        SetAuxSendPre(m, destination, UBYTEToBool(byte));
        break;
    case PARAM_AUX_SEND_LEVEL:
        SetAuxSendLevel(m, destination, UWORDToSWORD(word));
        break;
    case PARAM_AUX_SEND_PAN:
        SetAuxSendPan(m, destination, static_cast<UWORD>(word << 8), true);
        break;
    case PARAM_MATRIX_SEND_ON:
        SetMatrixSendOn(m, destination, UBYTEToBool(byte));
        break;
    case PARAM_MATRIX_SEND_PRE:
        SetMatrixSendPre(m, destination, UBYTEToBool(byte));
        break;
    case PARAM_MATRIX_SEND_LEVEL:
        SetMatrixSendLevel(m, destination, UWORDToSWORD(word));
        break;
    case PARAM_MATRIX_SEND_PAN:
        SetMatrixSendPan(m, destination, static_cast<UWORD>(word << 8), true);
        break;
    case PARAM_PAFL:
        SetMixPAFL(m, UBYTEToBool(byte));
        break;
    case PARAM_DCA_ASSIGN:
        // In this run the quotient is the DCA and the remainder the mix channel, the reverse of
        // the sends, where the mix channel is the quotient.
        SetMixDCAAssign(static_cast<UBYTE>(offset / kPerSource), m, UBYTEToBool(byte));
        break;
    case PARAM_MAINS_TO_PAFL_LEFT:
    case PARAM_MAINS_TO_PAFL_RIGHT:
    {
        const eSide side = first == PARAM_MAINS_TO_PAFL_LEFT ? SIDE_LEFT : SIDE_RIGHT;
        const UBYTE k = static_cast<UBYTE>(offset);
        // Stored even if the current configuration has no such main; only a main that exists has
        // its PAFL gain renewed. Just the named side is touched.
        mMainsToPAFLGains[k][side] = UWORDToSWORD(word);
        if (k < mConfiguration.GetNumberOfMainMixChannels() && mFirstMainRecord + k < kMixChannels)
        {
            const UBYTE main = static_cast<UBYTE>(mFirstMainRecord + k);
            SetPAFLGain(main, side, CalculatePAFLGain(main, side));
        }
        break;
    }
    case PARAM_WEDGE_FLAG:
    case PARAM_IEM_FLAG:
    {
        const UBYTE flag = byte != 0 ? 1 : 0;
        const bool wedge = first == PARAM_WEDGE_FLAG;
        // The flags are only stored. SetMixPAFL reads them when it reports a selection.
        ForPair(m, [wedge, flag](sMixChannelAttributes& record) { (wedge ? record.mWedgeFlag : record.mIEMFlag) = flag; });
        break;
    }
    case PARAM_BALANCE:
        // The balance of a pair also sets the right gain of the record after it, which the last record lacks.
        if (m + 1 >= kMixChannels)
        {
            LOG_ERROR("Mix Mixer - Balance of mix channel %d has no right record", m);
            return false;
        }
        // The value is limited before it is narrowed: 300 becomes 255, where a plain cast would
        // wrap it to 44.
        SetMixBalance(m, static_cast<UBYTE>(word > 255 ? 255 : word));
        break;
    default:
        return false;
    }
    return true;
}

// Relies on the runs of the all-sources commands following each other directly, each kPerSource
// long. If kPerSource is 32, offset 37 is cut back to 32, the start of the second run, and leaves
// destination 5.
void cMixMixer::ApplyAllSources(UWORD parameter, UBYTE received)
{
    const UWORD offset = static_cast<UWORD>(parameter - PARAM_ALL_AUX_SEND_ON);
    const UWORD command = static_cast<UWORD>(PARAM_ALL_AUX_SEND_ON + kPerSource * (offset / kPerSource));
    const UBYTE d = static_cast<UBYTE>(offset % kPerSource);
    const bool value = UBYTEToBool(received);
    // Stops before the matrices, which are destinations and not sources. Sources that already have
    // the value are neither set nor announced, so listeners hear only of real changes.
    for (UBYTE s = 0; s < mFirstMatrixRecord; ++s)
    {
        const sMixChannelAttributes& record = mCore[s];
        switch (command)
        {
        case PARAM_ALL_AUX_SEND_ON:
            // Aux sends exist for groups only, so other sources are passed over; the matrix
            // commands have no such test.
            if (IsGroup(s) && (record.mAuxSendOn[d] != 0) != value)
            {
                SetAuxSendOn(s, d, value);
                InformParameter(static_cast<UWORD>(PARAM_AUX_SEND_ON + kPerSource * s + d), received);
            }
            break;
        case PARAM_ALL_MATRIX_SEND_ON:
            if ((record.mMatrixSendOn[d] != 0) != value)
            {
                SetMatrixSendOn(s, d, value);
                InformParameter(static_cast<UWORD>(PARAM_MATRIX_SEND_ON + kPerSource * s + d), received);
            }
            break;
        case PARAM_ALL_AUX_SEND_PRE:
            if (IsGroup(s) && (record.mAuxSendPre[d] != 0) != value)
            {
                SetAuxSendPre(s, d, value);
                InformParameter(static_cast<UWORD>(PARAM_AUX_SEND_PRE + kPerSource * s + d), received);
            }
            break;
        default:
            if ((record.mMatrixSendPre[d] != 0) != value)
            {
                SetMatrixSendPre(s, d, value);
                InformParameter(static_cast<UWORD>(PARAM_MATRIX_SEND_PRE + kPerSource * s + d), received);
            }
            break;
        }
    }
}

// Repeats a change on the other members of the mix channel's gang, if the gang shares that kind of
// parameter. Members receive the same absolute value, not a relative offset. Each one that accepts
// it is announced here, because the message that came in named only the first mix channel.
void cMixMixer::PropagateToGang(UWORD parameter, UBYTE mixChannel, UWORD value)
{
    const sParameterDescriptor* block = Block(parameter);
    if (!mGangs || !block)
    {
        return;
    }
    const UWORD first = static_cast<UWORD>(block->mMethod - PARAMETER_BASE);
    const UBYTE attribute = GangAttribute(first);
    sMixerGangView gang;
    // The order counts: GetGangView has to fill the view before mShared is read, and it is asked
    // only for a mix channel that is in a gang.
    if (attribute == 0 || !mGangs->IsInMixGang(mixChannel) ||
        !mGangs->GetGangView(mGangs->GetMixGangNumber(mixChannel), gang) || !gang.mShared[attribute])
    {
        return;
    }
    const UWORD offset = static_cast<UWORD>(parameter - first);
    for (UBYTE slot : gang.mMembers)
    {
        if (slot == sMixerGangView::kEmptyMember)
        {
            continue;
        }
        // The gang lists positions within a strip type, which the configuration turns into mix
        // channels. Positions it doesn't have, and the mix channel that started the change, are
        // skipped.
        const UBYTE member = mConfiguration.GetNumberOfMixChannel(gang.mStripType, slot);
        if (member == sMixerConfigurationSettings::kInvalidMixChannel || member == mixChannel ||
            member >= kMixChannels)
        {
            continue;
        }
        // The member takes the place of the mix channel, or of the source of a send.
        UWORD memberOffset = member;
        // With kPerSource at 32 and member 4: offset 70 in a send run, source 2 and destination 6,
        // becomes 4 * 32 + 6 = 134. As a DCA assignment, DCA 2 and mix channel 6, it becomes 2 *
        // 32 + 4 = 68.
        if (block->mCount == kSendRun)
        {
            memberOffset = static_cast<UWORD>(kPerSource * member + offset % kPerSource);
        }
        else if (first == PARAM_DCA_ASSIGN)
        {
            memberOffset = static_cast<UWORD>(kPerSource * (offset / kPerSource) + member);
        }
        const UWORD memberParameter = static_cast<UWORD>(first + memberOffset);
        if (!ApplyParameter(memberParameter, member, value))
        {
            continue;
        }
        if (block->Width() == 2)
        {
            InformParameterWord(memberParameter, value);
        }
        else
        {
            InformParameter(memberParameter, static_cast<UBYTE>(value));
        }
    }
}

// Called by TakeParameter alone. The operations of the MIDI manager further down don't come
// through here, so a change made by MIDI isn't sent back to it.
void cMixMixer::NotifyMIDI(UWORD parameter, UWORD value)
{
    const sParameterDescriptor* block = Block(parameter);
    if (!mMIDIManager || !block)
    {
        return;
    }
    const UWORD first = static_cast<UWORD>(block->mMethod - PARAMETER_BASE);
    const UWORD offset = static_cast<UWORD>(parameter - first);
    // The mix channel in a per-channel run, but the destination in a send run, which is why the
    // aux send level takes its source from the quotient.
    const UBYTE m = static_cast<UBYTE>(offset % kPerSource);
    switch (first)
    {
    case PARAM_FADER:
        mMIDIManager->SendMixFader(m, value);
        break;
    case PARAM_MUTE:
        // Flags are read from the record, so the value must have been applied before this call.
        mMIDIManager->SendMixMute(m, mCore[m].mMute != 0);
        break;
    case PARAM_MAIN_ASSIGN:
        mMIDIManager->SendMixMainAssign(m, mCore[m].mMainAssign != 0);
        break;
    case PARAM_DCA_ASSIGN:
    {
        const UBYTE dca = static_cast<UBYTE>(offset / kPerSource);
        mMIDIManager->SendMixDCAAssign(m, dca, mCore[m].mDCAMember[dca] != 0);
        break;
    }
    case PARAM_AUX_SEND_LEVEL:
        mMIDIManager->SendGroupAuxSendLevel(static_cast<UBYTE>(offset / kPerSource), m, value);
        break;
    default:
        break;
    }
}

// Returns the present value in wire form. With send set, the record is that of the source and m
// indexes the destination; otherwise m selects the record. Ramped values are reported by their
// current position, so a listener that joins during a ramp gets the value of that moment and not
// the target.
UWORD cMixMixer::ParameterValue(UWORD first, UWORD offset, bool send) const
{
    const UBYTE m = static_cast<UBYTE>(offset % kPerSource);
    const UBYTE s = static_cast<UBYTE>(offset / kPerSource);
    const sMixChannelAttributes& record = mCore[send ? s : m];
    switch (first)
    {
    case PARAM_MATRIX_GAIN:
        // The input is the remainder and the mix channel the quotient, matching the numbers that
        // SetMatrixGain announces.
        return SWORDToUWORD(mMatrix[offset % kInputs][offset / kInputs]);
    case PARAM_FADER:
        return SWORDToUWORD(record.mFader.mCurrent);
    case PARAM_PHASE:
        return record.mPhase;
    case PARAM_MUTE:
        return record.mMute;
    case PARAM_MAIN_ASSIGN:
        return record.mMainAssign;
    case PARAM_MONO_ASSIGN:
        return record.mMonoAssign;
    case PARAM_MAIN_PAN:
        return PanGains::Position(record.mMainPan.mCurrent);
    case PARAM_AUX_SEND_ON:
        return record.mAuxSendOn[m];
    case PARAM_AUX_SEND_PRE:
        return record.mAuxSendPre[m];
    case PARAM_AUX_SEND_LEVEL:
        return SWORDToUWORD(record.mAuxSendLevel[m].mCurrent);
    case PARAM_AUX_SEND_PAN:
        return PanGains::Position(record.mAuxSendPan[m].mCurrent);
    case PARAM_MATRIX_SEND_ON:
        return record.mMatrixSendOn[m];
    case PARAM_MATRIX_SEND_PRE:
        return record.mMatrixSendPre[m];
    case PARAM_MATRIX_SEND_LEVEL:
        return SWORDToUWORD(record.mMatrixSendLevel[m].mCurrent);
    case PARAM_MATRIX_SEND_PAN:
        return PanGains::Position(record.mMatrixSendPan[m].mCurrent);
    case PARAM_PAFL:
        return record.mPAFL;
    case PARAM_DCA_ASSIGN:
        // Here s is the DCA, while the record is that of mix channel m.
        return record.mDCAMember[s];
    case PARAM_DCA_MUTED:
        return IsMixChannelDCAMuted(m) ? 1 : 0;
    case PARAM_WEDGE_FLAG:
        return record.mWedgeFlag;
    case PARAM_IEM_FLAG:
        return record.mIEMFlag;
    case PARAM_BALANCE:
        return record.mBalance;
    default:
        return 0;
    }
}

// MIDI ----------------------------------------------------------------------------------------------------

void cMixMixer::SetMixFaderLevelAndInform(UBYTE mixChannel, UWORD wireGain)
{
    // The setter needs the signed gain, whereas listeners get the wire word unchanged. The
    // announcement goes out even if the fader was already at this level.
    if (IsMixChannel(mixChannel))
    {
        SetMixFaderLevel(mixChannel, UWORDToSWORD(wireGain));
        InformParameterWord(static_cast<UWORD>(PARAM_FADER + mixChannel), wireGain);
        Commit();
    }
}

// Acts on the named mix channel, and on its linked partner through SetMixMute, but doesn't involve
// the gang.
void cMixMixer::SetMixMuteAndInform(UBYTE mixChannel, bool mute)
{
    if (IsMixChannel(mixChannel))
    {
        SetMixMute(mixChannel, mute);
        InformParameter(static_cast<UWORD>(PARAM_MUTE + mixChannel), mute ? 1 : 0);
        Commit();
    }
}

void cMixMixer::SetMixMainAssignAndInform(UBYTE mixChannel, bool assigned)
{
    if (!IsMixChannel(mixChannel))
    {
        return;
    }
    // Going through ApplyParameter also sets the flag in the right record of a stereo group and
    // renews the matrix, still without gangs or MIDI.
    ApplyParameter(static_cast<UWORD>(PARAM_MAIN_ASSIGN + mixChannel), mixChannel, assigned ? 1 : 0);
    InformParameter(static_cast<UWORD>(PARAM_MAIN_ASSIGN + mixChannel), assigned ? 1 : 0);
    Commit();
}

// Both numbers are checked before the parameter number is built from them; an excessive one would
// otherwise announce a different assignment.
void cMixMixer::SetMixDCAAssignAndInform(UBYTE dca, UBYTE mixChannel, bool member)
{
    if (dca >= kDCAs || !IsMixChannel(mixChannel))
    {
        LOG_ERROR("Mix Mixer - DCA assignment out of range: DCA %d, mix channel %d", dca, mixChannel);
        return;
    }
    SetMixDCAAssign(dca, mixChannel, member);
    InformParameter(static_cast<UWORD>(PARAM_DCA_ASSIGN + kPerSource * dca + mixChannel), member ? 1 : 0);
    Commit();
}

// Listeners are told under the source's block of kPerSource parameters, the same layout that
// TakeParameter takes apart. The gain is converted for the setter only.
void cMixMixer::SetAuxSendLevelAndInform(UBYTE source, UBYTE destination, UWORD wireGain)
{
    if (!IsMixChannel(source) || !IsMixChannel(destination))
    {
        return;
    }
    SetAuxSendLevel(source, destination, UWORDToSWORD(wireGain));
    InformParameterWord(static_cast<UWORD>(PARAM_AUX_SEND_LEVEL + kPerSource * source + destination), wireGain);
    Commit();
}
