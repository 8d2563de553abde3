// The status message of the mix mixer, written as version 4 and read as versions 2 to 4. It is stored in
// scenes under "Mix Mixer"; a message made under another mixer configuration is applied type by type as far
// as both configurations have mix channels of that type.
//
// Header (8 bytes): version, MG, SG, MA, SA, MM, SM, main entries (0 None, 1 LR, 3 the other modes). Then one
// entry per mono mix channel or stereo pair in mix-channel order: groups, auxes, mains, matrices. A group
// entry starts with one 5-byte block per aux entry (its send to that aux: on, pre, level, pan position); a
// group, aux or main entry then has one block per matrix entry; every entry ends with main assign, mono
// assign (version 4), mute, fader, main pan position, balance position (versions 3 and 4), wedge flag, IEM
// flag and the 16 DCA memberships. Gains are signed, big-endian.

#include "Common/Audio/Engine/StatusMixCounts.h"
#include "Common/Audio/Mixers/ChannelStatus.h"
#include "Common/Audio/Mixers/DCALevelsAndMutes.h"
#include "Common/Audio/Mixers/MixMixer.h"
#include "Common/Audio/Mixers/MixerSafes.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"

namespace
{
constexpr UWORD kHeaderSize = 8;
constexpr UWORD kBlockSize = 5;
constexpr int kNoRecord = -1;
// The records of the main entries after the first main record: the stereo main, the third and the fourth.
constexpr UBYTE kMainOffsets[3] = {0, 2, 3};

// The main entries a status carries for a main mix mode.
UBYTE MainEntries(UBYTE mode)
{
    return mode == MAIN_MIX_NONE ? 0 : (mode == MAIN_MIX_LR ? 1 : 3);
}
} // namespace

// The counts of a status header, in header order.
struct cMixMixer::sStatusCounts : sStatusMixCounts
{
    UBYTE mMainEntries = 0;

    static sStatusCounts From(const sMixerConfigurationSettings& configuration)
    {
        sStatusCounts counts;
        counts.mMonoGroups = configuration.mMonoGroups;
        counts.mStereoGroups = configuration.mStereoGroups;
        counts.mMonoAuxes = configuration.mMonoAuxes;
        counts.mStereoAuxes = configuration.mStereoAuxes;
        counts.mMonoMatrices = configuration.mMonoMatrices;
        counts.mStereoMatrices = configuration.mStereoMatrices;
        counts.mMainEntries = MainEntries(configuration.mMainMixMode);
        return counts;
    }
    static sStatusCounts Read(cStatusReader& reader)
    {
        sStatusCounts counts;
        counts.ReadMixCounts(reader);
        counts.mMainEntries = reader.Byte();
        return counts;
    }
    void Write(cStatusWriter& writer) const
    {
        for (UBYTE count : {mMonoGroups, mStereoGroups, mMonoAuxes, mStereoAuxes, mMonoMatrices, mStereoMatrices,
                            mMainEntries})
        {
            writer.Byte(count);
        }
    }
    void CopyTo(UBYTE (&counts)[7]) const
    {
        const UBYTE inOrder[7] = {mMonoGroups,   mStereoGroups,   mMonoAuxes,  mStereoAuxes,
                                  mMonoMatrices, mStereoMatrices, mMainEntries};
        for (int i = 0; i < 7; ++i)
        {
            counts[i] = inOrder[i];
        }
    }

    int Groups() const { return mMonoGroups + mStereoGroups; }
    int Auxes() const { return mMonoAuxes + mStereoAuxes; }
    int Matrices() const { return mMonoMatrices + mStereoMatrices; }
    int SendingEntries() const { return Groups() + Auxes() + mMainEntries; }

    ULONG Length(UBYTE version) const
    {
        const ULONG blocks = static_cast<ULONG>(Groups() * Auxes() + SendingEntries() * Matrices());
        const ULONG tail = sChannelStatusTail::Size(version >= 4, version >= 3);
        return kHeaderSize + kBlockSize * blocks + tail * static_cast<ULONG>(SendingEntries() + Matrices());
    }
};

// Where the entries of a status with some counts land among the records of the current configuration: by type
// and index within the type, as far as the configuration has mix channels of that type; kNoRecord beyond.
struct cMixMixer::sStatusPlaces
{
    const sStatusCounts& mStored;
    const sMixerConfigurationSettings& mCurrent;
    UBYTE mFirstAux;
    UBYTE mFirstMain;
    UBYTE mFirstMatrix;
    // The main entries that land: two at most when reading (the fourth main record takes none), every one
    // when writing.
    int mMains;

    int Group(int i) const
    {
        return Place(i, mStored.mMonoGroups, 0, mCurrent.mMonoGroups, mCurrent.mStereoGroups);
    }
    int Aux(int i) const { return Place(i, mStored.mMonoAuxes, mFirstAux, mCurrent.mMonoAuxes, mCurrent.mStereoAuxes); }
    int Matrix(int i) const
    {
        return Place(i, mStored.mMonoMatrices, mFirstMatrix, mCurrent.mMonoMatrices, mCurrent.mStereoMatrices);
    }
    int Main(int i) const { return i < mMains ? mFirstMain + kMainOffsets[i] : kNoRecord; }

private:
    // Mono entry i, or stereo entry i - storedMono, of a type whose records start at first.
    static int Place(int i, int storedMono, int first, int currentMono, int currentStereo)
    {
        if (i < storedMono)
        {
            return i < currentMono ? first + i : kNoRecord;
        }
        const int j = i - storedMono;
        return j < currentStereo ? first + currentMono + 2 * j : kNoRecord;
    }
};

// The safe flags of a status set or recall: every mix channel's five and the assigns flag of every DCA.
struct cMixMixer::sStatusSafes
{
    sMixSafeRecord mMix[kMixChannels];
    bool mDCA[kDCAs] = {};

    bool Routing(int r) const { return mMix[r].IsSet(sMixSafeRecord::ROUTING); }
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

template <typename tEntry>
void cMixMixer::ForEachStatusEntry(const sStatusCounts& counts, const sStatusPlaces& places, tEntry entry)
{
    for (int i = 0; i < counts.Groups(); ++i)
    {
        entry(places.Group(i), true, true);
    }
    for (int i = 0; i < counts.Auxes(); ++i)
    {
        entry(places.Aux(i), false, true);
    }
    for (int i = 0; i < counts.mMainEntries; ++i)
    {
        entry(places.Main(i), false, true);
    }
    for (int i = 0; i < counts.Matrices(); ++i)
    {
        entry(places.Matrix(i), false, false);
    }
}

void cMixMixer::GetStatus(const cKivNetMessage* request)
{
    const sStatusCounts counts = sStatusCounts::From(mConfiguration);
    const sStatusPlaces places = {counts,           mConfiguration,     mFirstAuxRecord,
                                  mFirstMainRecord, mFirstMatrixRecord, counts.mMainEntries};
    cStatusWriter writer(mParameters.Message(), static_cast<UWORD>(counts.Length(kStatusVersion)));
    writer.Byte(kStatusVersion);
    counts.Write(writer);
    ForEachStatusEntry(counts, places, [&](int r, bool auxBlocks, bool matrixBlocks) {
        const sMixChannelAttributes& record = mCore[r < kMixChannels ? r : 0];
        for (int i = 0; auxBlocks && i < counts.Auxes(); ++i)
        {
            WriteSendStatus(writer, record, kAuxSends, static_cast<UBYTE>(places.Aux(i)));
        }
        for (int i = 0; matrixBlocks && i < counts.Matrices(); ++i)
        {
            WriteSendStatus(writer, record, kMatrixSends, static_cast<UBYTE>(places.Matrix(i)));
        }
        sChannelStatusTail tail = sChannelStatusTail::Of(record);
        tail.mBalance = record.mBalance;
        tail.Write(writer, true);
    });
    if (writer.Complete(GetName()))
    {
        mParameters.SendMessage(request->mConnectionId, request->mSource, M_REPLY_OK);
    }
}

void cMixMixer::WriteSendStatus(cStatusWriter& writer, const sMixChannelAttributes& record, const sSendFields& fields,
                                UBYTE destination) const
{
    sSendStatus::Write(writer, (record.*fields.mOn)[destination], (record.*fields.mPre)[destination],
                       (record.*fields.mLevel)[destination], &(record.*fields.mPan)[destination]);
}

void cMixMixer::SetStatus(const cKivNetMessage* message, bool setStatus)
{
    if (!RequireLength(message, 1))
    {
        return;
    }
    cStatusReader reader(*message);
    const UBYTE version = reader.Byte();
    if (version < 2 || version > 4)
    {
        LOG_ERROR("Version number mismatch");
        return;
    }
    if (!RequireLength(message, kHeaderSize))
    {
        return;
    }
    const sStatusCounts stored = sStatusCounts::Read(reader);
    const ULONG needed = stored.Length(version);
    if (!reader.Has(needed - kHeaderSize))
    {
        LOG_ERROR("Mix Mixer - Status message too short: %d bytes, its header announces %u", message->GetLength(),
                  static_cast<unsigned>(needed));
        return;
    }
    stored.CopyTo(mStatusCounts);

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

    // The mains that can take an entry: none, the stereo main, or the stereo main and the third main record.
    const UBYTE mode = mConfiguration.mMainMixMode;
    const int currentMains = mode == MAIN_MIX_NONE ? 0 : (mode == MAIN_MIX_LR ? 1 : 2);
    const sStatusPlaces places = {stored, mConfiguration, mFirstAuxRecord, mFirstMainRecord, mFirstMatrixRecord,
                                  currentMains};
    auto valid = [](int r) { return r >= 0 && r < kMixChannels; };
    ForEachStatusEntry(stored, places, [&](int r, bool auxBlocks, bool matrixBlocks) {
        // A send applies where both ends exist and neither end's routing is safe.
        auto send = [&](int d, const sSendFields& fields) {
            const sSendStatus block = sSendStatus::Read(reader, true);
            if (valid(r) && valid(d) && !safes.Routing(r) && !safes.Routing(d))
            {
                ApplySendStatus(static_cast<UBYTE>(r), static_cast<UBYTE>(d), fields, block, safes);
            }
        };
        for (int i = 0; auxBlocks && i < stored.Auxes(); ++i)
        {
            send(places.Aux(i), kAuxSends);
        }
        for (int i = 0; matrixBlocks && i < stored.Matrices(); ++i)
        {
            send(places.Matrix(i), kMatrixSends);
        }
        const sChannelStatusTail tail = sChannelStatusTail::Read(reader, version >= 4, version >= 3, kCentreBalance);
        if (valid(r))
        {
            ApplyMixStatusTail(static_cast<UBYTE>(r), tail, safes);
        }
    });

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
