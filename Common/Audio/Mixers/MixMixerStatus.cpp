// The status message of the mix mixer, written as version 4 and read as versions 2 to 4 by its layout
// (sStatusRecord). It is stored in scenes under "Mix Mixer"; a message made under another mixer configuration is
// applied type by type as far as both configurations have mix channels of that type.
//
// Header (8 bytes): version, MG, SG, MA, SA, MM, SM, main entries (0 None, 1 LR, 3 the other modes). Then one
// entry per mono mix channel or stereo pair in mix-channel order: groups, auxes, mains, matrices. A group
// entry starts with one 5-byte block per aux entry (its send to that aux: on, pre, level, pan position); a
// group, aux or main entry then has one block per matrix entry; every entry ends with main assign, mono
// assign (version 4), mute, fader, main pan position, balance position (versions 3 and 4), wedge flag, IEM
// flag and the 16 DCA memberships. Gains are signed, big-endian.

#include "Common/Audio/Engine/StatusRecord.h"
#include "Common/Audio/Mixers/ChannelStatus.h"
#include "Common/Audio/Mixers/DCALevelsAndMutes.h"
#include "Common/Audio/Mixers/MixMixer.h"
#include "Common/Audio/Mixers/MixerSafes.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"

namespace
{
constexpr UBYTE kOldestStatusVersion = 2;
constexpr int kNoRecord = -1;
// The records of the main entries after the first main record: the stereo main, the third and the fourth.
constexpr UBYTE kMainOffsets[3] = {0, 2, 3};

// The counts of the header, in header order; each but the last counts the mix channels of a type.
enum eStatusCount : UBYTE
{
    MONO_GROUPS,
    STEREO_GROUPS,
    MONO_AUXES,
    STEREO_AUXES,
    MONO_MATRICES,
    STEREO_MATRICES,
    MAIN_ENTRIES,
    STATUS_COUNTS,
};

// The main entries a status carries for a main mix mode.
UBYTE MainEntries(UBYTE mode)
{
    return mode == MAIN_MIX_NONE ? 0 : (mode == MAIN_MIX_LR ? 1 : 3);
}

// An entry's tail: main assign, mono assign (from version 4; 0 before), mute, fader, main pan, balance (from
// version 3; the centre before), wedge flag, IEM flag and the 16 DCA memberships.
constexpr sStatusField kTailFields[] = {
    {},
    {eParameterForm::BYTE, 4, 0},
    {},
    {eParameterForm::GAIN},
    {},
    {eParameterForm::BYTE, 3, cMixMixer::kCentreBalance},
    {},
    {},
    {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, // DCAs
};
} // namespace

// The safe flags of a status set or recall: every mix channel's five and the assigns flag of every DCA.
struct cMixMixer::sStatusSafes
{
    sMixSafeRecord mMix[kMixChannels];
    bool mDCA[kDCAs] = {};

    bool Routing(int r) const { return mMix[r].IsSet(sMixSafeRecord::ROUTING); }
};

// The record as its layout describes it: one entry per mono mix channel or stereo pair in mix-channel order
// (groups, auxes, mains, matrices), a group's with a send block per aux entry, a group's, an aux's and a main's
// with one per matrix entry, every entry with its tail. Entry i of a type lands on the record of the current
// configuration that is i-th of that type, as far as the configuration has mix channels of the type; a send
// block's destination alike. The hooks give the values of an item and apply the values read of one.
struct cMixMixer::sStatusRecord
{
    using tLayout = cStatusLayout<cMixMixer, sStatusSafes>;
    static const tLayout::tItems kGroup[];
    static const tLayout::tItems kSending[];
    static const tLayout::tItems kMatrix[];
    static const tLayout::tEntries kEntries[];
    static const tLayout kLayout;

    static void CountsOf(const cMixMixer& mixer, UBYTE* counts)
    {
        const sMixerConfigurationSettings& c = mixer.mConfiguration;
        const UBYTE inOrder[STATUS_COUNTS] = {c.mMonoGroups,   c.mStereoGroups,   c.mMonoAuxes, c.mStereoAuxes,
                                              c.mMonoMatrices, c.mStereoMatrices, MainEntries(c.mMainMixMode)};
        for (int i = 0; i < STATUS_COUNTS; ++i)
        {
            counts[i] = inOrder[i];
        }
    }

    // The record of mix channel i of a type (the left of a pair); kNoRecord beyond the configuration's. Every
    // main entry is written, the fourth main record's too; the first two main entries are applied.
    static int Place(const cMixMixer& mixer, eStatusCount type, int i)
    {
        const sMixerConfigurationSettings& c = mixer.mConfiguration;
        switch (type)
        {
        case MONO_GROUPS:
            return i < c.mMonoGroups ? i : kNoRecord;
        case STEREO_GROUPS:
            return i < c.mStereoGroups ? c.mMonoGroups + 2 * i : kNoRecord;
        case MONO_AUXES:
            return i < c.mMonoAuxes ? mixer.mFirstAuxRecord + i : kNoRecord;
        case STEREO_AUXES:
            return i < c.mStereoAuxes ? mixer.mFirstAuxRecord + c.mMonoAuxes + 2 * i : kNoRecord;
        case MONO_MATRICES:
            return i < c.mMonoMatrices ? mixer.mFirstMatrixRecord + i : kNoRecord;
        case STEREO_MATRICES:
            return i < c.mStereoMatrices ? mixer.mFirstMatrixRecord + c.mMonoMatrices + 2 * i : kNoRecord;
        default:
            return i < MainEntries(c.mMainMixMode) ? mixer.mFirstMainRecord + kMainOffsets[i] : kNoRecord;
        }
    }
    template <eStatusCount tType>
    static int Entry(const cMixMixer& mixer, UWORD i)
    {
        return Place(mixer, tType, i);
    }
    // The mains that take an entry: none, the stereo main, or the stereo main and the third main record.
    static int AppliedMain(const cMixMixer& mixer, UWORD i)
    {
        const UBYTE mode = mixer.mConfiguration.mMainMixMode;
        const int mains = mode == MAIN_MIX_NONE ? 0 : (mode == MAIN_MIX_LR ? 1 : 2);
        return i < mains ? mixer.mFirstMainRecord + kMainOffsets[i] : kNoRecord;
    }
    static bool Valid(int r) { return r >= 0 && r < kMixChannels; }

    // A send block to destination i of a type: written from the record (the first when the place is beyond
    // them); applied where both ends exist and neither end's routing is safe.
    template <eStatusCount tType>
    static void GetSend(const cMixMixer& mixer, int r, UWORD i, SLONG* values)
    {
        const sSendFields& fields = tType == MONO_AUXES || tType == STEREO_AUXES ? kAuxSends : kMatrixSends;
        const sMixChannelAttributes& record = mixer.mCore[r < kMixChannels ? r : 0];
        const UBYTE d = static_cast<UBYTE>(Place(mixer, tType, i));
        sSendStatus::Values(values, (record.*fields.mOn)[d], (record.*fields.mPre)[d], (record.*fields.mLevel)[d],
                            &(record.*fields.mPan)[d]);
    }
    template <eStatusCount tType>
    static void ApplySend(cMixMixer& mixer, const sStatusSafes& safes, int r, UWORD i, const SLONG* values)
    {
        const sSendFields& fields = tType == MONO_AUXES || tType == STEREO_AUXES ? kAuxSends : kMatrixSends;
        const int d = Place(mixer, tType, i);
        if (Valid(r) && Valid(d) && !safes.Routing(r) && !safes.Routing(d))
        {
            mixer.ApplySendStatus(static_cast<UBYTE>(r), static_cast<UBYTE>(d), fields, sSendStatus::From(values, true),
                                  safes);
        }
    }

    static void GetTail(const cMixMixer& mixer, int r, UWORD, SLONG* values)
    {
        const sMixChannelAttributes& record = mixer.mCore[r < kMixChannels ? r : 0];
        sChannelStatusTail tail = sChannelStatusTail::Of(record);
        tail.mBalance = record.mBalance;
        tail.Values(values, true);
    }
    static void ApplyTail(cMixMixer& mixer, const sStatusSafes& safes, int r, UWORD, const SLONG* values)
    {
        if (Valid(r))
        {
            mixer.ApplyMixStatusTail(static_cast<UBYTE>(r), sChannelStatusTail::From(values, true), safes);
        }
    }

    template <eStatusCount tType>
    static constexpr tLayout::tItems Sends()
    {
        return tLayout::tItems::Of(sSendStatus::kFields, &tLayout::Count<tType>, &GetSend<tType>, &ApplySend<tType>);
    }
    static constexpr tLayout::tItems Tail()
    {
        return tLayout::tItems::Of(kTailFields, &tLayout::Once, &GetTail, &ApplyTail);
    }
};

const cMixMixer::sSendFields cMixMixer::kAuxSends = {
    &cMixMixer::sMixChannelAttributes::mAuxSendOn,    &cMixMixer::sMixChannelAttributes::mAuxSendPre,
    &cMixMixer::sMixChannelAttributes::mAuxSendLevel, &cMixMixer::sMixChannelAttributes::mAuxSendPan,
    cMixMixer::PARAM_AUX_SEND_ON,                     cMixMixer::PARAM_AUX_SEND_PRE,
    cMixMixer::PARAM_AUX_SEND_LEVEL,                  cMixMixer::PARAM_AUX_SEND_PAN,
    cMixMixer::MIX_STEREO_AUX_LEFT,                   true,
};
const cMixMixer::sSendFields cMixMixer::kMatrixSends = {
    &cMixMixer::sMixChannelAttributes::mMatrixSendOn,    &cMixMixer::sMixChannelAttributes::mMatrixSendPre,
    &cMixMixer::sMixChannelAttributes::mMatrixSendLevel, &cMixMixer::sMixChannelAttributes::mMatrixSendPan,
    cMixMixer::PARAM_MATRIX_SEND_ON,                     cMixMixer::PARAM_MATRIX_SEND_PRE,
    cMixMixer::PARAM_MATRIX_SEND_LEVEL,                  cMixMixer::PARAM_MATRIX_SEND_PAN,
    cMixMixer::MIX_STEREO_MATRIX_LEFT,                   false,
};

const cMixMixer::sStatusRecord::tLayout::tItems cMixMixer::sStatusRecord::kGroup[] = {
    Sends<MONO_AUXES>(), Sends<STEREO_AUXES>(), Sends<MONO_MATRICES>(), Sends<STEREO_MATRICES>(), Tail(),
};
const cMixMixer::sStatusRecord::tLayout::tItems cMixMixer::sStatusRecord::kSending[] = {
    Sends<MONO_MATRICES>(),
    Sends<STEREO_MATRICES>(),
    Tail(),
};
const cMixMixer::sStatusRecord::tLayout::tItems cMixMixer::sStatusRecord::kMatrix[] = {Tail()};
const cMixMixer::sStatusRecord::tLayout::tEntries cMixMixer::sStatusRecord::kEntries[] = {
    tLayout::tEntries::Of(&tLayout::Count<MONO_GROUPS>, &Entry<MONO_GROUPS>, kGroup),
    tLayout::tEntries::Of(&tLayout::Count<STEREO_GROUPS>, &Entry<STEREO_GROUPS>, kGroup),
    tLayout::tEntries::Of(&tLayout::Count<MONO_AUXES>, &Entry<MONO_AUXES>, kSending),
    tLayout::tEntries::Of(&tLayout::Count<STEREO_AUXES>, &Entry<STEREO_AUXES>, kSending),
    tLayout::tEntries::Of(&tLayout::Count<MAIN_ENTRIES>, &Entry<MAIN_ENTRIES>, kSending, &AppliedMain),
    tLayout::tEntries::Of(&tLayout::Count<MONO_MATRICES>, &Entry<MONO_MATRICES>, kMatrix),
    tLayout::tEntries::Of(&tLayout::Count<STEREO_MATRICES>, &Entry<STEREO_MATRICES>, kMatrix),
};
const cMixMixer::sStatusRecord::tLayout cMixMixer::sStatusRecord::kLayout(kStatusVersion, kOldestStatusVersion,
                                                                          STATUS_COUNTS, &CountsOf, kEntries);

void cMixMixer::GetStatus(const cKivNetMessage* request)
{
    const sStatusRecord::tLayout& layout = sStatusRecord::kLayout;
    cStatusWriter writer(mParameters.Message(), static_cast<UWORD>(layout.Length(*this)));
    layout.Write(*this, writer);
    if (writer.Complete(GetName()))
    {
        mParameters.SendMessage(request->mConnectionId, request->mSource, M_REPLY_OK);
    }
}

void cMixMixer::SetStatus(const cKivNetMessage* message, bool setStatus)
{
    const sStatusRecord::tLayout& layout = sStatusRecord::kLayout;
    if (!RequireLength(message, 1))
    {
        return;
    }
    cStatusReader reader(*message);
    const UBYTE version = reader.Byte();
    if (!layout.Reads(version))
    {
        LOG_ERROR("Version number mismatch");
        return;
    }
    if (!RequireLength(message, layout.HeaderSize()))
    {
        return;
    }
    UBYTE stored[sStatusRecord::tLayout::kMaximumCounts] = {};
    layout.ReadCounts(reader, stored);
    const ULONG needed = layout.Length(*this, stored, version);
    if (!reader.Has(needed - layout.HeaderSize()))
    {
        LOG_ERROR("Mix Mixer - Status message too short: %d bytes, its header announces %u", message->GetLength(),
                  static_cast<unsigned>(needed));
        return;
    }
    for (int i = 0; i < STATUS_COUNTS; ++i)
    {
        mStatusCounts[i] = stored[i];
    }

    const bool recall = !setStatus;
    sStatusSafes safes;
    if (mDCALevelsAndMutes)
    {
        for (UBYTE m = 0; m < kMixChannels; ++m)
        {
            safes.mMix[m] = mDCALevelsAndMutes->GetMixSafes(m, recall);
        }
        mDCALevelsAndMutes->GetDCAAssignSafes(recall, safes.mDCA);
    }
    layout.Read(*this, safes, reader, stored, version);

    for (UBYTE m = 0; m < mFirstMatrixRecord; ++m)
    {
        RecalculateMixChannel(m);
    }
    for (UBYTE m = 0; m < kMixChannels; ++m)
    {
        UpdateOutputGain(m);
    }
    RecalculateAllPAFLGains();
    Commit();
}

void cMixMixer::ApplySendStatus(UBYTE source, UBYTE destination, const sSendFields& fields, const sSendStatus& send,
                                const sStatusSafes& safes)
{
    const UBYTE s = source;
    const UBYTE d = destination;
    const bool ramp = RampLengthTicks() != 0;
    const bool stereoDestination = IsStereoLeftOf(d, fields.mStereoDestination);
    const bool stereoSource = fields.mAux ? IsLinkedLeft(s) : IsStereoSourcePair(s);
    const int lastSource = s + (stereoSource ? 1 : 0);
    const int lastDestination = d + (stereoDestination ? 1 : 0);
    const UWORD offset = static_cast<UWORD>(kPerSource * s + d);
    // Every side of the source, every place of the destination.
    auto store = [&](auto change) {
        for (int r = s; r <= lastSource; ++r)
        {
            sMixChannelAttributes& target = Edit(static_cast<UBYTE>(r));
            for (int place = d; place <= lastDestination; ++place)
            {
                change(target, place);
            }
        }
    };
    const sMixChannelAttributes& record = mCore[s];
    const UBYTE on = send.mOn ? 1 : 0;
    if ((record.*fields.mOn)[d] != on)
    {
        store([&](sMixChannelAttributes& target, int place) { (target.*fields.mOn)[place] = on; });
        InformParameter(static_cast<UWORD>(fields.mOnParameter + offset), on);
    }
    const UBYTE pre = send.mPre ? 1 : 0;
    if ((record.*fields.mPre)[d] != pre)
    {
        store([&](sMixChannelAttributes& target, int place) { (target.*fields.mPre)[place] = pre; });
        InformParameter(static_cast<UWORD>(fields.mPreParameter + offset), pre);
    }
    if ((record.*fields.mLevel)[d].mTarget != send.mLevel)
    {
        store([&](sMixChannelAttributes& target, int place) {
            SetGainTarget((target.*fields.mLevel)[place], send.mLevel, ramp);
        });
        mCore.RampsStarted(ramp);
        InformParameterWord(static_cast<UWORD>(fields.mLevelParameter + offset), SWORDToUWORD(send.mLevel));
    }

    const UWORD pan = send.mPan;
    if (static_cast<UWORD>((record.*fields.mPan)[d].mTarget) == pan)
    {
        return;
    }
    // The pan in force at once on every side of the source, at the destination's left place.
    auto setPan = [&] {
        for (int r = s; r <= lastSource; ++r)
        {
            sGainRamp& target = (Edit(static_cast<UBYTE>(r)).*fields.mPan)[d];
            target.mCurrent = static_cast<SWORD>(pan);
            target.mTarget = static_cast<SWORD>(pan);
        }
    };
    const UWORD panParameter = static_cast<UWORD>(fields.mPanParameter + offset);
    if (!stereoDestination)
    {
        // The pan of a send to a mono destination changes no gain: kept and shown as it came.
        setPan();
        InformParameterWord(panParameter, static_cast<UWORD>(pan >> 8));
        return;
    }
    if (safes.mMix[d].IsSet(sMixSafeRecord::PAN))
    {
        return;
    }
    if (ramp)
    {
        if (fields.mAux)
        {
            SetAuxSendPan(s, d, pan, false);
        }
        else
        {
            SetMatrixSendPan(s, d, pan, false);
        }
        mCore.RampsStarted();
        return;
    }
    setPan();
    if (fields.mAux)
    {
        ComputeAuxSendPanGains(s, d, stereoSource);
    }
    else
    {
        ComputeMatrixSendPanGains(s, d, stereoSource);
    }
    InformParameterWord(panParameter, static_cast<UWORD>(pan >> 8));
}

void cMixMixer::ApplyMixStatusTail(UBYTE mixChannel, const sChannelStatusTail& tail, const sStatusSafes& safes)
{
    const UBYTE r = mixChannel;
    const sChannelSafes own = sChannelSafes::From(safes.mMix[r]);
    const bool pair = IsLinkedLeft(r);
    const bool ramp = RampLengthTicks() != 0;
    auto flag = [this, r](UBYTE sMixChannelAttributes::*field, UBYTE value, UWORD parameter) {
        if (mCore.TakeFlag(r, field, value != 0))
        {
            InformParameter(static_cast<UWORD>(parameter + r), value != 0 ? 1 : 0);
        }
    };
    if (!own.mRouting)
    {
        flag(&sMixChannelAttributes::mMainAssign, tail.mMainAssign, PARAM_MAIN_ASSIGN);
        flag(&sMixChannelAttributes::mMonoAssign, tail.mMonoAssign, PARAM_MONO_ASSIGN);
    }
    if (!own.mMute)
    {
        flag(&sMixChannelAttributes::mMute, tail.mMute, PARAM_MUTE);
    }
    if (!own.mFader && mCore.TakeFader(r, tail.mFader, ramp))
    {
        InformParameterWord(static_cast<UWORD>(PARAM_FADER + r), SWORDToUWORD(tail.mFader));
    }
    if (mCore.TakeDCAMembers(r, tail.mDCAMember, own.mDCA, safes.mDCA, [this, r](UBYTE k) {
            InformParameter(static_cast<UWORD>(PARAM_DCA_ASSIGN + kPerSource * k + r), mCore[r].mDCAMember[k]);
        }))
    {
        InformMixDCAMuted(r);
        if (pair)
        {
            InformMixDCAMuted(static_cast<UBYTE>(r + 1));
        }
    }
    if (!own.mPan && mCore.MainPanDiffers(r, tail.MainPan()))
    {
        SetMixMainPan(r, tail.MainPan(), !ramp);
        if (ramp)
        {
            mCore.RampsStarted();
        }
        else
        {
            InformParameterWord(static_cast<UWORD>(PARAM_MAIN_PAN + r), tail.mMainPan);
        }
    }
    if (!own.mRouting)
    {
        flag(&sMixChannelAttributes::mWedgeFlag, tail.mWedgeFlag, PARAM_WEDGE_FLAG);
        flag(&sMixChannelAttributes::mIEMFlag, tail.mIEMFlag, PARAM_IEM_FLAG);
    }
    if (pair && !own.mPan && mCore[r].mBalance != tail.mBalance)
    {
        SetMixBalance(r, tail.mBalance);
        InformParameterWord(static_cast<UWORD>(PARAM_BALANCE + r), tail.mBalance);
    }
}
