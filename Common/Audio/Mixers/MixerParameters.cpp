// The messages of the channel mixers: the setters their tables' rows run, the all-channel commands, the informs
// and the operations of the MIDI manager.

#include "Common/Audio/Mixers/Mixer.h"
#include "Common/Audio/Mixers/PanGains.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"

// Offers the message to the status methods first, then to the parameter table, and passes on to
// the base class only what neither took. Parameter changes are edits of the records, so they are
// committed once the message has been handled.
void cMixer::EntrypointMessage(cKivNetMessage* message)
{
    if (HandleStatusMethods(
            message, [this, message](bool setStatus) { SetStatus(message, setStatus); },
            [this, message] { GetStatus(message); }))
    {
        return;
    }
    if (ReceiveParameter(message))
    {
        CommitChannels();
        return;
    }
    cNetObject::EntrypointMessage(message);
}

// Does nothing here; ReceiveValue calls it after a received value has been applied.
void cMixer::ParameterApplied(const sParameterAddress& address, UWORD value)
{
    (void)address;
    (void)value;
}

void cMixer::ReceiveValue(const sParameterAddress& address, UWORD value)
{
    ApplyParameterValue(address, value);
    ParameterApplied(address, value);
}

// Gives the left channel of a linked pair for its right one: if 4 and 5 are linked, 5 becomes 4.
// Any other channel is returned unchanged, and the test for 0 prevents a wrap to 255.
UBYTE cMixer::PairLeft(UBYTE channel) const
{
    return IsLinkedRight(channel) && channel > 0 ? static_cast<UBYTE>(channel - 1) : channel;
}

void cMixer::SetFaderLevelAndInform(UBYTE channel, UWORD wireGain)
{
    if (!IsChannel(channel))
    {
        return;
    }
    // A setting is made on the left record, from which it reaches the partner, so a change
    // addressed to the right side is redirected and also informed under the left channel.
    channel = PairLeft(channel);
    SetFaderLevel(channel, UWORDToSWORD(wireGain));
    // Informs the received wire value directly; looking it up through ParameterValue would give
    // the fader's current position instead.
    Inform(PARAM_FADER, channel, 0, wireGain);
}

void cMixer::SetMuteAndInform(UBYTE channel, bool mute)
{
    if (!IsChannel(channel))
    {
        return;
    }
    channel = PairLeft(channel);
    SetMute(channel, mute);
    Inform(PARAM_MUTE, channel, 0, mute ? 1 : 0);
}

void cMixer::SetMainAssignAndInform(UBYTE channel, bool assigned)
{
    if (!IsChannel(channel))
    {
        return;
    }
    channel = PairLeft(channel);
    SetMainAssign(channel, assigned);
    Inform(PARAM_MAIN_ASSIGN, channel, 0, assigned ? 1 : 0);
}

void cMixer::SetSendLevelAndInform(UBYTE channel, UBYTE bus, UWORD wireGain)
{
    // The limit is kSendBuses, not kBuses, since only the send buses have a send level in the
    // record.
    if (!IsChannel(channel) || bus >= kSendBuses)
    {
        LOG_ERROR("%s - Send out of range: channel %d, bus %d", GetName(), channel, bus);
        return;
    }
    channel = PairLeft(channel);
    SetSendLevel(channel, bus, UWORDToSWORD(wireGain));
    Inform(PARAM_SEND_LEVEL, channel, bus, wireGain);
}

void cMixer::SetDCAAssignAndInform(UBYTE dca, UBYTE channel, bool member)
{
    if (dca >= kDCAs || !IsChannel(channel))
    {
        LOG_ERROR("%s - DCA assignment out of range: DCA %d, channel %d", GetName(), dca, channel);
        return;
    }
    SetDCAAssign(dca, channel, member);
    // The DCA travels as the index within the channel, so the arguments stand in the opposite
    // order to those of SetDCAAssign.
    Inform(PARAM_DCA_ASSIGN, channel, dca, member ? 1 : 0);
}

// Informing -----------------------------------------------------------------------------------------------

void cMixer::Inform(eParameterKind kind, UBYTE channel, UBYTE index)
{
    // Looks the value up with ParameterValue, which reads the current side of a ramp; during a
    // ramp this therefore reports the momentary position, not the target.
    Inform(kind, channel, index, ParameterValue(sParameterAddress{kind, channel, index}));
}

void cMixer::Inform(eParameterKind kind, UBYTE channel, UBYTE index, UWORD value)
{
    const UWORD method = EncodeParameter(sParameterAddress{kind, channel, index});
    // The layout table fixes whether a kind travels as a word or a byte, so a method carries the
    // same width at every inform.
    if (ValueSize(kind) == 2)
    {
        mParameters.InformUWORD(method, value);
    }
    else
    {
        mParameters.InformUBYTE(method, static_cast<UBYTE>(value));
    }
}

void cMixer::InformSendGain(UBYTE channel, UBYTE bus)
{
    // The same numbering as the send gain row of the layout table: with 32 buses, channel 2 into
    // bus 5 is PARAMETER_BASE + 69.
    mParameters.InformUWORD(static_cast<UWORD>(PARAMETER_BASE + kBuses * channel + bus),
                            SWORDToUWORD(mSendGains[bus][channel]));
}

void cMixer::InformSendLevel(UBYTE channel, UBYTE bus)
{
    // Reports the target, so that a listener gets the final level at once even if a ramp is still
    // on its way there. InformFaderLevel does likewise.
    Inform(PARAM_SEND_LEVEL, channel, bus, SWORDToUWORD(mCore[channel].mSendLevel[bus].mTarget));
}

void cMixer::InformFaderLevel(UBYTE channel)
{
    Inform(PARAM_FADER, channel, 0, SWORDToUWORD(mCore[channel].mFader.mTarget));
}

// Sends the settings of every channel, in channel order, mostly through ParameterValue and hence
// as they stand now. The flag chooses what the muted-by-DCA message means.
void cMixer::InformChannelParameters(bool dcaMutedMeansDCAOnly)
{
    for (UBYTE c = 0; c < mNumberOfChannels; ++c)
    {
        const sInputAttributes& record = mCore[c];
        for (const eParameterKind kind : {PARAM_FADER, PARAM_MAIN_ASSIGN, PARAM_MONO_ASSIGN, PARAM_MUTE})
        {
            Inform(kind, c);
        }
        // With the flag set, the DCA mute is reported whatever the channel's own mute. Otherwise
        // it is reported only while the own mute is off, so a channel muted both ways reports 1 in
        // the first form and 0 in the second.
        InformDCAMuted(c, dcaMutedMeansDCAOnly ? IsChannelDCAMuted(c) : IsChannelMuted(c) && record.mMute == 0);
        Inform(PARAM_MAIN_PAN, c);
        Inform(PARAM_PAFL, c);
        for (UBYTE bus = 0; bus < kSendBuses; ++bus)
        {
            Inform(PARAM_BUSS_ASSIGN, c, bus);
        }
        for (UBYTE bus = 0; bus < kSendBuses; ++bus)
        {
            for (const eParameterKind kind : {PARAM_SEND_ON, PARAM_SEND_PRE, PARAM_SEND_LEVEL, PARAM_SEND_PAN})
            {
                Inform(kind, c, bus);
            }
        }
        for (UBYTE d = 0; d < kDCAs; ++d)
        {
            Inform(PARAM_DCA_ASSIGN, c, d);
        }
    }
}

// Parameters ----------------------------------------------------------------------------------------------

namespace
{
// Where the methods of one kind of parameter lie: method base + width x channel + index, the base taken from
// the mixer's parameter bases; an all-channel command has one run of width methods for every channel together.
struct sKindLayout
{
    UWORD cMixer::sParameterBases::*mBase; // null: the send gains, from PARAMETER_BASE
    UWORD mWidth;
    UBYTE mValueSize;
};

using tBases = cMixer::sParameterBases;

// One row per kind, in the order of the kinds from the send gains on.
constexpr sKindLayout kKindLayouts[] = {
    {nullptr, cMixer::kBuses, 2},                     // send gain
    {&tBases::mFader, 1, 2},                          // fader
    {&tBases::mMainAssign, 1, 1},                     // main assign
    {&tBases::mMonoAssign, 1, 1},                     // mono assign
    {&tBases::mMute, 1, 1},                           // mute
    {&tBases::mMainPan, 1, 2},                        // main pan
    {&tBases::mPAFL, 1, 1},                           // PAFL
    {&tBases::mBussAssign, cMixer::kSendBuses, 1},    // buss assign
    {&tBases::mSendOn, cMixer::kSendBuses, 1},        // send on
    {&tBases::mSendPre, cMixer::kSendBuses, 1},       // send pre
    {&tBases::mSendLevel, cMixer::kSendBuses, 2},     // send level
    {&tBases::mSendPan, cMixer::kSendBuses, 2},       // send pan
    {&tBases::mDCAAssign, cMixer::kDCAs, 1},          // DCA assign
    {&tBases::mDCAMuted, 1, 1},                       // muted by a DCA
    {&tBases::mWedgeFlag, 1, 1},                      // wedge flag
    {&tBases::mIEMFlag, 1, 1},                        // IEM flag
    {&tBases::mAllBussAssign, cMixer::kSendBuses, 1}, // buss assign, every channel
    {&tBases::mAllSendOn, cMixer::kSendBuses, 1},     // send on, every channel
    {&tBases::mAllSendPre, cMixer::kSendBuses, 1},    // send pre, every channel
    {&tBases::mLevelOffset, 1, 2},                    // level offset
};
// Counted from the table itself, so that ValueSize can check it against the kinds at compile time.
constexpr int kKinds = static_cast<int>(sizeof(kKindLayouts) / sizeof(kKindLayouts[0]));

// The row of a kind (from 1, the send gains).
const sKindLayout& Layout(int kind)
{
    // Kind 1 is row 0. PARAM_NONE would index before the table, so callers must deal with it
    // first, as EncodeParameter and ValueSize do.
    return kKindLayouts[kind - 1];
}
} // namespace

// Turns an address into its method number. With 16 DCAs, the assignment of channel 3 to DCA 2 lies
// at the DCA assign base + 16 x 3 + 2, which is base + 50. Channel and index are not checked; an
// index beyond the width would land in the next channel's methods. All-channel commands have a
// single run, so their channel must be 0.
UWORD cMixer::EncodeParameter(const sParameterAddress& address) const
{
    if (address.mKind == PARAM_NONE)
    {
        return 0;
    }
    const sKindLayout& layout = Layout(address.mKind);
    // Only the send gains have no member in the mixer's bases; they start at PARAMETER_BASE in
    // every mixer.
    const UWORD base = layout.mBase ? mBases.*layout.mBase : PARAMETER_BASE;
    return static_cast<UWORD>(base + layout.mWidth * address.mChannel + address.mIndex);
}

UWORD cMixer::ValueSize(eParameterKind kind)
{
    // The last kind's number must equal the number of rows. A kind inserted before it without a
    // row, or a row without a kind, stops the build instead of shifting every later method. The
    // order of the rows is not checked.
    static_assert(kKinds == PARAM_LEVEL_OFFSET, "one row per kind");
    return kind == PARAM_NONE ? 1 : Layout(kind).mValueSize;
}

// Reads a parameter in the form in which it is sent: gains in wire form, pans as positions, flags
// as stored bytes. The channel and index must be in range, since they go straight into the arrays.
// Kinds without a case, such as the level offset and the all-channel commands, read as 0.
UWORD cMixer::ParameterValue(const sParameterAddress& address) const
{
    const UBYTE c = address.mChannel;
    const UBYTE i = address.mIndex;
    const sInputAttributes& record = mCore[c];
    switch (address.mKind)
    {
    case PARAM_SEND_GAIN:
        // The matrix is stored by bus first, then channel, the reverse of the order in the method
        // number.
        return SWORDToUWORD(mSendGains[i][c]);
    case PARAM_FADER:
        return SWORDToUWORD(record.mFader.mCurrent);
    case PARAM_MAIN_ASSIGN:
        return record.mMainAssign;
    case PARAM_MONO_ASSIGN:
        return record.mMonoAssign;
    case PARAM_MUTE:
        return record.mMute;
    case PARAM_MAIN_PAN:
        return PanGains::Position(record.mMainPan.mCurrent);
    case PARAM_PAFL:
        return record.mPAFL;
    case PARAM_BUSS_ASSIGN:
        return record.mBussAssign[i];
    case PARAM_SEND_ON:
        return record.mSendOn[i];
    case PARAM_SEND_PRE:
        return record.mSendPre[i];
    case PARAM_SEND_LEVEL:
        return SWORDToUWORD(record.mSendLevel[i].mCurrent);
    case PARAM_SEND_PAN:
        return PanGains::Position(record.mSendPan[i].mCurrent);
    case PARAM_DCA_ASSIGN:
        return record.mDCAMember[i];
    case PARAM_DCA_MUTED:
        return IsChannelDCAMuted(c) ? 1 : 0;
    case PARAM_WEDGE_FLAG:
        return record.mWedgeFlag;
    case PARAM_IEM_FLAG:
        return record.mIEMFlag;
    default:
        return 0;
    }
}

// The counterpart of ParameterValue: converts a received value and runs the setter of its kind. It
// does not inform the parameter itself; what a setter recalculates may still inform changed send
// gains.
void cMixer::ApplyParameterValue(const sParameterAddress& address, UWORD value)
{
    const UBYTE c = address.mChannel;
    const UBYTE i = address.mIndex;
    const UBYTE byte = static_cast<UBYTE>(value);
    const UWORD word = value;
    switch (address.mKind)
    {
    case PARAM_SEND_GAIN:
        // Goes straight to the matrix and the DSP, bypassing the record, so the channel's settings
        // are unchanged by it.
        WriteSendGain(c, i, UWORDToSWORD(word));
        break;
    case PARAM_FADER:
        SetFaderLevel(c, UWORDToSWORD(word));
        break;
    case PARAM_MAIN_ASSIGN:
        SetMainAssign(c, UBYTEToBool(byte));
        break;
    case PARAM_MONO_ASSIGN:
        SetMonoAssign(c, UBYTEToBool(byte));
        break;
    case PARAM_MUTE:
        SetMute(c, UBYTEToBool(byte));
        break;
    case PARAM_MAIN_PAN:
        // The message carries the plain position, while the ramps hold position x 256: 64 becomes
        // 16384. The cast to 16 bits keeps only the low byte of the received position. The pan
        // takes effect at once, without a ramp.
        SetMainPan(c, static_cast<UWORD>(word << 8), true);
        // The main pan changes the record's main gains; the recalculation carries them into the
        // send gains and the DSP.
        RecalculateChannel(c);
        break;
    case PARAM_PAFL:
        SetPAFL(c, UBYTEToBool(byte));
        break;
    case PARAM_BUSS_ASSIGN:
        SetBussAssign(c, i, UBYTEToBool(byte));
        break;
    case PARAM_SEND_ON:
        SetSendOn(c, i, UBYTEToBool(byte));
        break;
    case PARAM_SEND_PRE:
        SetSendPreFader(c, i, UBYTEToBool(byte));
        break;
    case PARAM_SEND_LEVEL:
        SetSendLevel(c, i, UWORDToSWORD(word));
        break;
    case PARAM_SEND_PAN:
        SetSendPan(c, i, static_cast<UWORD>(word << 8), true);
        break;
    case PARAM_DCA_ASSIGN:
        SetDCAAssign(i, c, UBYTEToBool(byte));
        break;
    case PARAM_WEDGE_FLAG:
        SetWedgeFlag(c, byte != 0);
        break;
    case PARAM_IEM_FLAG:
        SetIEMFlag(c, byte != 0);
        break;
    case PARAM_LEVEL_OFFSET:
        SetLevelOffset(c, UWORDToSWORD(word));
        break;
    // Kinds that are not set through this method end here, among them the DCA mute, which follows
    // from the DCA state, and the all-channel commands, which ApplyAllChannelCommand handles.
    default:
        break;
    }
    CommitChannels();
}

// Carries out a command for one bus on every channel. Each channel that changes is informed under
// its own per-channel method, so listeners need not know the all-channel command.
void cMixer::ApplyAllChannelCommand(const sParameterAddress& address, UBYTE received)
{
    const UBYTE bus = address.mIndex;
    const bool value = UBYTEToBool(received);
    for (UBYTE c = 0; c < mNumberOfChannels; ++c)
    {
        const sInputAttributes& record = mCore[c];
        // Address of the single-channel parameter that corresponds to the command; the case that
        // applies fills in the kind.
        sParameterAddress own;
        own.mChannel = c;
        own.mIndex = bus;
        switch (address.mKind)
        {
        case PARAM_ALL_BUSS_ASSIGN:
            if ((record.mBussAssign[bus] != 0) == value)
            {
                // Continues the channel loop, not the switch: a channel that already has the value
                // is neither set nor informed.
                continue;
            }
            SetBussAssign(c, bus, value);
            own.mKind = PARAM_BUSS_ASSIGN;
            break;
        case PARAM_ALL_SEND_ON:
            if ((record.mSendOn[bus] != 0) == value)
            {
                continue;
            }
            SetSendOn(c, bus, value);
            own.mKind = PARAM_SEND_ON;
            break;
        case PARAM_ALL_SEND_PRE:
            if ((record.mSendPre[bus] != 0) == value)
            {
                continue;
            }
            SetSendPreFader(c, bus, value);
            own.mKind = PARAM_SEND_PRE;
            break;
        default:
            // Any other kind ends the whole command at the first channel, with nothing changed or
            // informed.
            return;
        }
        // Passes on the byte as received, not the bool derived from it.
        mParameters.InformUBYTE(EncodeParameter(own), received);
    }
}
