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

#include "Common/Audio/Mixers/DCALevelsAndMutes.h"
#include "Common/Audio/Mixers/MixMixer.h"
#include "Common/Audio/Mixers/MixerSafes.h"
#include "Common/Audio/Mixers/PanGains.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"

#include <vector>

namespace
{
constexpr UWORD kHeaderSize = 8;
constexpr UWORD kBlockSize = 5;
constexpr int kNoRecord = -1;

UWORD TailSize(UBYTE version)
{
    return version >= 4 ? 25 : (version == 3 ? 24 : 23);
}

// The main entries a status carries for a main mix mode.
UBYTE MainEntries(UBYTE mode)
{
    return mode == MAIN_MIX_NONE ? 0 : (mode == MAIN_MIX_LR ? 1 : 3);
}
} // namespace

// The counts of a status header, in header order.
struct cMixMixer::sStatusCounts
{
    UBYTE mMonoGroups = 0;
    UBYTE mStereoGroups = 0;
    UBYTE mMonoAuxes = 0;
    UBYTE mStereoAuxes = 0;
    UBYTE mMonoMatrices = 0;
    UBYTE mStereoMatrices = 0;
    UBYTE mMainEntries = 0;

    int Groups() const { return mMonoGroups + mStereoGroups; }
    int Auxes() const { return mMonoAuxes + mStereoAuxes; }
    int Matrices() const { return mMonoMatrices + mStereoMatrices; }
    int SendingEntries() const { return Groups() + Auxes() + mMainEntries; }

    ULONG Length(UBYTE version) const
    {
        const ULONG blocks = static_cast<ULONG>(Groups() * Auxes() + SendingEntries() * Matrices());
        return kHeaderSize + kBlockSize * blocks + TailSize(version) * static_cast<ULONG>(SendingEntries() + Matrices());
    }
};

void cMixMixer::GetStatus(const cKivNetMessage* request)
{
    const sMixerConfigurationSettings& configuration = mConfiguration;
    sStatusCounts counts;
    counts.mMonoGroups = configuration.mMonoGroups;
    counts.mStereoGroups = configuration.mStereoGroups;
    counts.mMonoAuxes = configuration.mMonoAuxes;
    counts.mStereoAuxes = configuration.mStereoAuxes;
    counts.mMonoMatrices = configuration.mMonoMatrices;
    counts.mStereoMatrices = configuration.mStereoMatrices;
    counts.mMainEntries = MainEntries(configuration.mMainMixMode);

    // The record of every entry, in message order.
    std::vector<UBYTE> groups;
    std::vector<UBYTE> auxes;
    std::vector<UBYTE> mains;
    std::vector<UBYTE> matrices;
    for (int j = 0; j < counts.mMonoGroups; ++j)
    {
        groups.push_back(static_cast<UBYTE>(j));
    }
    for (int j = 0; j < counts.mStereoGroups; ++j)
    {
        groups.push_back(static_cast<UBYTE>(counts.mMonoGroups + 2 * j));
    }
    for (int j = 0; j < counts.mMonoAuxes; ++j)
    {
        auxes.push_back(static_cast<UBYTE>(mFirstAuxRecord + j));
    }
    for (int j = 0; j < counts.mStereoAuxes; ++j)
    {
        auxes.push_back(static_cast<UBYTE>(mFirstAuxRecord + counts.mMonoAuxes + 2 * j));
    }
    const UBYTE mainOffsets[3] = {0, 2, 3};
    for (int j = 0; j < counts.mMainEntries; ++j)
    {
        mains.push_back(static_cast<UBYTE>(mFirstMainRecord + mainOffsets[j]));
    }
    for (int j = 0; j < counts.mMonoMatrices; ++j)
    {
        matrices.push_back(static_cast<UBYTE>(mFirstMatrixRecord + j));
    }
    for (int j = 0; j < counts.mStereoMatrices; ++j)
    {
        matrices.push_back(static_cast<UBYTE>(mFirstMatrixRecord + counts.mMonoMatrices + 2 * j));
    }

    cKivNetMessage& message = mParameters.Message();
    message.SetLength(static_cast<UWORD>(counts.Length(kStatusVersion)));
    const UBYTE header[kHeaderSize] = {kStatusVersion,      counts.mMonoGroups,   counts.mStereoGroups,
                                       counts.mMonoAuxes,   counts.mStereoAuxes,  counts.mMonoMatrices,
                                       counts.mStereoMatrices, counts.mMainEntries};
    for (UWORD i = 0; i < kHeaderSize; ++i)
    {
        message.SetUBYTE(header[i], i);
    }
    SLONG offset = kHeaderSize;
    auto block = [&message, &offset](UBYTE on, UBYTE pre, const sGainRamp& level, const sGainRamp& pan) {
        message.SetUBYTE(on, offset);
        message.SetUBYTE(pre, offset + 1);
        message.SetSWORD(level.mCurrent, offset + 2);
        message.SetUBYTE(PanGains::Position(pan.mCurrent), offset + 4);
        offset += kBlockSize;
    };
    auto entry = [&](UBYTE r, bool auxBlocks, bool matrixBlocks) {
        const sMixChannelAttributes& record = mRecords[r < kMixChannels ? r : 0];
        if (auxBlocks)
        {
            for (UBYTE d : auxes)
            {
                block(record.mAuxSendOn[d], record.mAuxSendPre[d], record.mAuxSendLevel[d], record.mAuxSendPan[d]);
            }
        }
        if (matrixBlocks)
        {
            for (UBYTE d : matrices)
            {
                block(record.mMatrixSendOn[d], record.mMatrixSendPre[d], record.mMatrixSendLevel[d],
                      record.mMatrixSendPan[d]);
            }
        }
        message.SetUBYTE(record.mMainAssign, offset);
        message.SetUBYTE(record.mMonoAssign, offset + 1);
        message.SetUBYTE(record.mMute, offset + 2);
        message.SetSWORD(record.mFader.mCurrent, offset + 3);
        message.SetUBYTE(PanGains::Position(record.mMainPan.mCurrent), offset + 5);
        message.SetUBYTE(record.mBalance, offset + 6);
        message.SetUBYTE(record.mWedgeFlag, offset + 7);
        message.SetUBYTE(record.mIEMFlag, offset + 8);
        for (int k = 0; k < kDCAs; ++k)
        {
            message.SetUBYTE(record.mDCAMember[k], offset + 9 + k);
        }
        offset += TailSize(kStatusVersion);
    };
    for (UBYTE r : groups)
    {
        entry(r, !auxes.empty(), !matrices.empty());
    }
    for (UBYTE r : auxes)
    {
        entry(r, false, !matrices.empty());
    }
    for (UBYTE r : mains)
    {
        entry(r, false, !matrices.empty());
    }
    for (UBYTE r : matrices)
    {
        entry(r, false, false);
    }
    mParameters.SendMessage(request->mConnectionId, request->mSource, M_REPLY_OK);
}

void cMixMixer::SetStatus(const cKivNetMessage* message, bool setStatus)
{
    if (!RequireLength(message, 1))
    {
        return;
    }
    const UBYTE version = message->GetUBYTE(0);
    if (version < 2 || version > 4)
    {
        LOG_ERROR("Version number mismatch");
        return;
    }
    if (!RequireLength(message, kHeaderSize))
    {
        return;
    }
    sStatusCounts stored;
    stored.mMonoGroups = message->GetUBYTE(1);
    stored.mStereoGroups = message->GetUBYTE(2);
    stored.mMonoAuxes = message->GetUBYTE(3);
    stored.mStereoAuxes = message->GetUBYTE(4);
    stored.mMonoMatrices = message->GetUBYTE(5);
    stored.mStereoMatrices = message->GetUBYTE(6);
    stored.mMainEntries = message->GetUBYTE(7);
    const ULONG needed = stored.Length(version);
    if (message->GetLength() < needed)
    {
        LOG_ERROR("Mix Mixer - Status message too short: %d bytes, its header announces %u", message->GetLength(),
                  static_cast<unsigned>(needed));
        return;
    }
    for (int i = 0; i < 7; ++i)
    {
        mStatusCounts[i] = message->GetUBYTE(1 + i);
    }

    const bool recall = !setStatus;
    sMixSafeRecord safes[kMixChannels];
    bool dcaSafes[kDCAs] = {};
    if (mDCALevelsAndMutes)
    {
        for (UBYTE m = 0; m < kMixChannels; ++m)
        {
            safes[m] = mDCALevelsAndMutes->GetMixSafes(m, recall);
        }
        for (UBYTE k = 0; k < kDCAs; ++k)
        {
            dcaSafes[k] = mDCALevelsAndMutes->GetDCASafes(k, recall).IsSet(sDCASafeRecord::ASSIGNS);
        }
    }
    auto routingSafe = [&safes](int r) { return safes[r].IsSet(sMixSafeRecord::ROUTING); };

    // Where each entry of the message lands in the current configuration.
    const sMixerConfigurationSettings& current = mConfiguration;
    const int currentMains = current.mMainMixMode == MAIN_MIX_NONE ? 0 : (current.mMainMixMode == MAIN_MIX_LR ? 1 : 2);
    auto auxRecord = [&](int i) {
        if (i < stored.mMonoAuxes)
        {
            return i < current.mMonoAuxes ? mFirstAuxRecord + i : kNoRecord;
        }
        const int j = i - stored.mMonoAuxes;
        return j < current.mStereoAuxes ? mFirstAuxRecord + current.mMonoAuxes + 2 * j : kNoRecord;
    };
    auto matrixRecord = [&](int i) {
        if (i < stored.mMonoMatrices)
        {
            return i < current.mMonoMatrices ? mFirstMatrixRecord + i : kNoRecord;
        }
        const int j = i - stored.mMonoMatrices;
        return j < current.mStereoMatrices ? mFirstMatrixRecord + current.mMonoMatrices + 2 * j : kNoRecord;
    };
    auto groupRecord = [&](int i) {
        if (i < stored.mMonoGroups)
        {
            return i < current.mMonoGroups ? i : kNoRecord;
        }
        const int j = i - stored.mMonoGroups;
        return j < current.mStereoGroups ? current.mMonoGroups + 2 * j : kNoRecord;
    };
    auto mainRecord = [&](int i) {
        if (i >= currentMains)
        {
            return kNoRecord;
        }
        return i == 0 ? mFirstMainRecord : mFirstMainRecord + 2;
    };
    auto valid = [](int r) { return r >= 0 && r < kMixChannels; };

    const bool ramp = RampLengthTicks() != 0;
    SLONG offset = kHeaderSize;

    // One send block: s the source record, d the destination, for an aux (true) or a matrix.
    auto applyBlock = [&](UBYTE s, UBYTE d, bool aux) {
        const bool on = message->GetUBYTE(offset) != 0;
        const bool pre = message->GetUBYTE(offset + 1) != 0;
        const GAIN level = message->GetSWORD(offset + 2);
        const UWORD pan = static_cast<UWORD>(message->GetUBYTE(offset + 4) << 8);
        const bool stereoDestination =
            TypeOf(d) == (aux ? MIX_STEREO_AUX_LEFT : MIX_STEREO_MATRIX_LEFT) && d + 1 < kMixChannels;
        const bool stereoSource = aux ? IsLinkedLeft(s) : IsStereoSource(s) && s + 1 < kMixChannels;
        const int lastSource = s + (stereoSource ? 1 : 0);
        const int lastDestination = d + (stereoDestination ? 1 : 0);
        const UWORD base = static_cast<UWORD>(kPerSource * s + d);
        const sMixChannelAttributes& record = mRecords[s];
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
        const UBYTE onValue = on ? 1 : 0;
        const UBYTE preValue = pre ? 1 : 0;
        if ((aux ? record.mAuxSendOn[d] : record.mMatrixSendOn[d]) != onValue)
        {
            store([&](sMixChannelAttributes& r, int place) { (aux ? r.mAuxSendOn : r.mMatrixSendOn)[place] = onValue; });
            InformParameter(static_cast<UWORD>((aux ? PARAM_AUX_SEND_ON : PARAM_MATRIX_SEND_ON) + base), onValue);
        }
        if ((aux ? record.mAuxSendPre[d] : record.mMatrixSendPre[d]) != preValue)
        {
            store([&](sMixChannelAttributes& r, int place) {
                (aux ? r.mAuxSendPre : r.mMatrixSendPre)[place] = preValue;
            });
            InformParameter(static_cast<UWORD>((aux ? PARAM_AUX_SEND_PRE : PARAM_MATRIX_SEND_PRE) + base), preValue);
        }
        if ((aux ? record.mAuxSendLevel[d] : record.mMatrixSendLevel[d]).mTarget != level)
        {
            store([&](sMixChannelAttributes& r, int place) {
                SetGainTarget((aux ? r.mAuxSendLevel : r.mMatrixSendLevel)[place], level, ramp);
            });
            mRamps.Started(ramp);
            InformParameterWord(static_cast<UWORD>((aux ? PARAM_AUX_SEND_LEVEL : PARAM_MATRIX_SEND_LEVEL) + base),
                                SWORDToUWORD(level));
        }
        const UWORD panParameter = static_cast<UWORD>((aux ? PARAM_AUX_SEND_PAN : PARAM_MATRIX_SEND_PAN) + base);
        const sGainRamp& panRamp = aux ? record.mAuxSendPan[d] : record.mMatrixSendPan[d];
        if (static_cast<UWORD>(panRamp.mTarget) == pan)
        {
            return;
        }
        if (!stereoDestination)
        {
            // The pan of a send to a mono destination changes no gain: kept and shown as it came.
            for (int r = s; r <= lastSource; ++r)
            {
                sGainRamp& target = (aux ? Edit(static_cast<UBYTE>(r)).mAuxSendPan
                                         : Edit(static_cast<UBYTE>(r)).mMatrixSendPan)[d];
                target.mCurrent = static_cast<SWORD>(pan);
                target.mTarget = static_cast<SWORD>(pan);
            }
            InformParameterWord(panParameter, static_cast<UWORD>(pan >> 8));
            return;
        }
        if (safes[d].IsSet(sMixSafeRecord::PAN))
        {
            return;
        }
        if (ramp)
        {
            if (aux)
            {
                SetAuxSendPan(s, d, pan, false);
            }
            else
            {
                SetMatrixSendPan(s, d, pan, false);
            }
            mRamps.Started();
            return;
        }
        for (int r = s; r <= lastSource; ++r)
        {
            sGainRamp& target =
                (aux ? Edit(static_cast<UBYTE>(r)).mAuxSendPan : Edit(static_cast<UBYTE>(r)).mMatrixSendPan)[d];
            target.mCurrent = static_cast<SWORD>(pan);
            target.mTarget = static_cast<SWORD>(pan);
        }
        if (aux)
        {
            ComputeAuxSendPanGains(s, d, stereoSource);
        }
        else
        {
            ComputeMatrixSendPanGains(s, d, stereoSource);
        }
        InformParameterWord(panParameter, static_cast<UWORD>(pan >> 8));
    };

    // The last part of an entry, for record r.
    auto applyTail = [&](UBYTE r) {
        const sMixSafeRecord& own = safes[r];
        const bool pair = IsLinkedLeft(r);
        const SLONG o = offset;
        const bool hasMono = version >= 4;
        const bool hasBalance = version >= 3;
        const SLONG mute = o + (hasMono ? 2 : 1);
        const SLONG fader = mute + 1;
        const SLONG pan = fader + 2;
        const SLONG balance = pan + 1;
        const SLONG wedge = pan + (hasBalance ? 2 : 1);
        const SLONG dcas = wedge + 2;
        auto flag = [&](UBYTE sMixChannelAttributes::*field, UBYTE value, UWORD parameter) {
            const UBYTE stored = value != 0 ? 1 : 0;
            if (mRecords[r].*field != stored)
            {
                ForPair(r, [field, stored](sMixChannelAttributes& target) { target.*field = stored; });
                InformParameter(static_cast<UWORD>(parameter + r), stored);
            }
        };
        if (!own.IsSet(sMixSafeRecord::ROUTING))
        {
            flag(&sMixChannelAttributes::mMainAssign, message->GetUBYTE(o), PARAM_MAIN_ASSIGN);
            flag(&sMixChannelAttributes::mMonoAssign, hasMono ? message->GetUBYTE(o + 1) : 0, PARAM_MONO_ASSIGN);
        }
        if (!own.IsSet(sMixSafeRecord::MUTE))
        {
            flag(&sMixChannelAttributes::mMute, message->GetUBYTE(mute), PARAM_MUTE);
        }
        const GAIN level = message->GetSWORD(fader);
        if (!own.IsSet(sMixSafeRecord::LEVEL) && mRecords[r].mFader.mTarget != level)
        {
            ForPair(r, [level, ramp](sMixChannelAttributes& target) { SetGainTarget(target.mFader, level, ramp); });
            mRamps.Started(ramp);
            InformParameterWord(static_cast<UWORD>(PARAM_FADER + r), SWORDToUWORD(level));
        }
        bool membershipChanged = false;
        for (UBYTE k = 0; k < kDCAs; ++k)
        {
            if (own.IsSet(sMixSafeRecord::DCA) || dcaSafes[k])
            {
                continue;
            }
            const UBYTE member = message->GetUBYTE(dcas + k) != 0 ? 1 : 0;
            if (mRecords[r].mDCAMember[k] != member)
            {
                ForPair(r, [k, member](sMixChannelAttributes& target) { target.mDCAMember[k] = member; });
                InformParameter(static_cast<UWORD>(PARAM_DCA_ASSIGN + kPerSource * k + r), member);
                membershipChanged = true;
            }
        }
        if (membershipChanged)
        {
            InformMixDCAMuted(r);
            if (pair)
            {
                InformMixDCAMuted(static_cast<UBYTE>(r + 1));
            }
        }
        const UWORD mainPan = static_cast<UWORD>(message->GetUBYTE(pan) << 8);
        if (!own.IsSet(sMixSafeRecord::PAN) && static_cast<UWORD>(mRecords[r].mMainPan.mTarget) != mainPan)
        {
            SetMixMainPan(r, mainPan, !ramp);
            if (ramp)
            {
                mRamps.Started();
            }
            else
            {
                InformParameterWord(static_cast<UWORD>(PARAM_MAIN_PAN + r), static_cast<UWORD>(mainPan >> 8));
            }
        }
        if (!own.IsSet(sMixSafeRecord::ROUTING))
        {
            flag(&sMixChannelAttributes::mWedgeFlag, message->GetUBYTE(wedge), PARAM_WEDGE_FLAG);
            flag(&sMixChannelAttributes::mIEMFlag, message->GetUBYTE(wedge + 1), PARAM_IEM_FLAG);
        }
        const UBYTE balancePosition = hasBalance ? message->GetUBYTE(balance) : kCentreBalance;
        if (pair && !own.IsSet(sMixSafeRecord::PAN) && mRecords[r].mBalance != balancePosition)
        {
            SetMixBalance(r, balancePosition);
            InformParameterWord(static_cast<UWORD>(PARAM_BALANCE + r), balancePosition);
        }
    };

    // Groups, auxes, mains (the entries that send), then matrices.
    const int sendingEntries = stored.SendingEntries();
    for (int e = 0; e < sendingEntries + stored.Matrices(); ++e)
    {
        int r = kNoRecord;
        bool group = false;
        bool sends = true;
        if (e < stored.Groups())
        {
            r = groupRecord(e);
            group = true;
        }
        else if (e < stored.Groups() + stored.Auxes())
        {
            r = auxRecord(e - stored.Groups());
        }
        else if (e < sendingEntries)
        {
            r = mainRecord(e - stored.Groups() - stored.Auxes());
        }
        else
        {
            r = matrixRecord(e - sendingEntries);
            sends = false;
        }
        if (group)
        {
            for (int i = 0; i < stored.Auxes(); ++i, offset += kBlockSize)
            {
                const int d = auxRecord(i);
                if (valid(r) && valid(d) && !routingSafe(r) && !routingSafe(d))
                {
                    applyBlock(static_cast<UBYTE>(r), static_cast<UBYTE>(d), true);
                }
            }
        }
        if (sends)
        {
            for (int i = 0; i < stored.Matrices(); ++i, offset += kBlockSize)
            {
                const int d = matrixRecord(i);
                if (valid(r) && valid(d) && !routingSafe(r) && !routingSafe(d))
                {
                    applyBlock(static_cast<UBYTE>(r), static_cast<UBYTE>(d), false);
                }
            }
        }
        if (valid(r))
        {
            applyTail(static_cast<UBYTE>(r));
        }
        offset += TailSize(version);
    }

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
