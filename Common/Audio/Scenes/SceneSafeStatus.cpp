// The status of a scene-safe manager: written in version 8, read in versions 1 to 8, described once by its status
// layout (sStatusRecord). The same bytes are the content of every recall-filter file.
//
// Version 8, 1240 bytes: the version; the writer's mixer configuration (mono groups, stereo groups, mono auxes,
// stereo auxes, mono matrices, stereo matrices, number of main channels, mono FX sends, stereo FX sends); the
// input records (48 x 13), FX units (8), FX returns (16 x 7), FX sends (8 x 5), mixes (20 x 12), DCAs
// (16 x 4), the other safes (12), soft keys (14), preamps (52) and MIDI strips (32 x 2), each record in its
// status order (SceneSafeLayout.h). Older versions lack blocks or have shorter ones:
//
//   version  configuration  FX units  other safes             soft keys  preamps  MIDI strips  bytes
//   1        none           none      1                       none       44       none         1126
//   2        9              none      1                       none       44       none         1135
//   3        9              none      1                       10         44       none         1145
//   4        9              8         9 (flags 0-4 and 6-9)   10         44       none         1161
//   5        9              8         10                      14         44       none         1166
//   6        9              8         10                      14         44       64           1230
//   7        9              8         10                      14         52       64           1238
//
// With 44 preamps, entries 0 to 39 are preamps 0 to 39 and entries 40 to 43 preamps 48 to 51.

#include "Common/Audio/Engine/StatusRecord.h"
#include "Common/Audio/Scenes/SceneSafeManager.h"
#include "Common/Shared/MixerConfigurationSettings.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/StatusLayout.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace
{
constexpr UBYTE kFirstHeadedVersion = 2;
constexpr UBYTE kFirstVersionOfEveryPreamp = 7;
constexpr UBYTE kPreampsOfOldVersions = 44;
constexpr UBYTE kStageBoxPreampsOfOldVersions = 40;
constexpr UBYTE kFirstLocalPreamp = 48;

// The counts of the header, in header order.
enum eStatusCount : UBYTE
{
    MONO_GROUPS,
    STEREO_GROUPS,
    MONO_AUXES,
    STEREO_AUXES,
    MONO_MATRICES,
    STEREO_MATRICES,
    MAIN_CHANNELS,
    MONO_FX_SENDS,
    STEREO_FX_SENDS,
    STATUS_COUNTS,
};

// The first version whose records carry the k-th status byte of a kind's record. The FX units came with version
// 4, the MIDI strips with version 6; the other safes' flags 1 to 4 and 6 to 9 with version 4, Strip Assigns bank
// 2 (flag 5) with version 5, AMM and FX Global Tap with version 8; soft keys 0 to 9 with version 3, 10 to 13
// with version 5. A record lacking a byte reads it as clear.
constexpr UBYTE Since(eSafeKind kind, size_t k)
{
    switch (kind)
    {
    case SAFE_FX_UNIT:
        return 4;
    case SAFE_MIDI_STRIP:
        return 6;
    case SAFE_OTHER:
        return k == sOtherSafes::OTHER_PATCHBAY                ? 1
               : k == sOtherSafes::OTHER_STRIP_ASSIGNS_BANK_2 ? 5
               : k >= sOtherSafes::OTHER_AMM                  ? 8
                                                              : 4;
    case SAFE_SOFTKEY:
        return k < 10 ? 3 : 5;
    default:
        return 1;
    }
}

// A kind's record in status order: one flag a byte (any byte but 0 or 1 logged and taken as set), the FX sends'
// any byte but 0 taken as set without a word.
template <size_t tFlags>
struct sRecordFields
{
    sStatusField mFields[tFlags];
};
template <eSafeKind tKind, size_t... tK>
constexpr sRecordFields<sizeof...(tK)> RecordFields(std::index_sequence<tK...>)
{
    constexpr eParameterForm form = tKind == SAFE_FX_SEND ? eParameterForm::NONZERO : eParameterForm::FLAG;
    return {{sStatusField{form, Since(tKind, tK), 0}...}};
}
template <eSafeKind tKind>
constexpr sRecordFields<SceneSafeLayout::Kind(tKind).mFlags> kRecordFields =
    RecordFields<tKind>(std::make_index_sequence<SceneSafeLayout::Kind(tKind).mFlags>());

// The flags of a record in field order, from its status values.
void FromStatus(eSafeKind kind, const SLONG* values, UBYTE* flags)
{
    const sSafeKindLayout& layout = SceneSafeLayout::Kind(kind);
    for (int k = 0; k < layout.mFlags; ++k)
    {
        flags[layout.mStatusFields[k]] = values[k] != 0 ? 1 : 0;
    }
}

// One block of mix channels, in the order of the mix-channel numbers: its size in channels, and whether it is
// walked pair by pair (the stereo blocks and the mains).
struct sMixBlock
{
    int mCurrentSize;
    int mStoredSize;
    bool mByPairs;
};
} // namespace

// What a record is read with: its version, the counts of its header (the writer's mixer configuration; 0 in
// version 1) and the configuration now.
struct cSceneSafeManager::sStatusRead
{
    UBYTE mVersion = 0;
    UBYTE mStored[cStatusLayout<cSceneSafeManager, sStatusRead>::kMaximumCounts] = {};
    sMixerConfigurationSettings mCurrent;
};

// The record as its layout describes it: one run of entries per kind in the order of the kinds, one entry per
// record, its flags in status order. An entry is written from the record of its number; a read one is stored and
// told there, an input's copied to the second of its linked pair too; in a record of 44 preamps, entries 40 to 43
// are stored as preamps 48 to 51 and preamps 40 to 43 cleared. The FX sends and the mixes are read whole and
// matched block by block to those of the configuration now.
struct cSceneSafeManager::sStatusRecord
{
    using tLayout = cStatusLayout<cSceneSafeManager, sStatusRead>;
    using tItems = tLayout::tItems;
    using tEntries = tLayout::tEntries;
    template <eSafeKind tKind>
    static const tItems kRecord[];
    static const tEntries kKinds[];
    static const tLayout kLayout;

    static void CountsOf(const cSceneSafeManager& manager, UBYTE* counts)
    {
        const sMixerConfigurationSettings c = manager.MixerConfiguration();
        const UBYTE inOrder[STATUS_COUNTS] = {
            c.mMonoGroups,   c.mStereoGroups,   c.mMonoAuxes,   c.mStereoAuxes,  c.mMonoMatrices,
            c.mStereoMatrices, c.GetNumberOfMainMixChannels(), c.mMonoFXSends, c.mStereoFXSends,
        };
        for (int i = 0; i < STATUS_COUNTS; ++i)
        {
            counts[i] = inOrder[i];
        }
    }
    template <eSafeKind tKind>
    static UWORD Records(const cSceneSafeManager&, const UBYTE*)
    {
        return SceneSafeLayout::Kind(tKind).mRecords;
    }
    static UWORD Preamps(UBYTE version)
    {
        return version < kFirstVersionOfEveryPreamp ? kPreampsOfOldVersions : kPreamps;
    }
    static int Record(const cSceneSafeManager&, UWORD record) { return record; }

    template <eSafeKind tKind>
    static void Get(const cSceneSafeManager& manager, int record, UWORD, SLONG* values)
    {
        const sSafeKindLayout& layout = SceneSafeLayout::Kind(tKind);
        const UBYTE* flags = manager.RecordBytes(tKind, static_cast<UBYTE>(record));
        for (int k = 0; k < layout.mFlags; ++k)
        {
            values[k] = flags[layout.mStatusFields[k]] != 0 ? 1 : 0;
        }
    }
    template <eSafeKind tKind>
    static void Apply(cSceneSafeManager& manager, const sStatusRead& read, int record, UWORD, const SLONG* values)
    {
        UBYTE flags[sSafeKindLayout::kMostFlags] = {};
        FromStatus(tKind, values, flags);
        if (tKind == SAFE_PREAMP && Preamps(read.mVersion) == kPreampsOfOldVersions &&
            record >= kStageBoxPreampsOfOldVersions)
        {
            // The local preamps moved from entries 40-43 to 48-51; preamps 44 to 47 are left as they are.
            const int local = record - kStageBoxPreampsOfOldVersions + kFirstLocalPreamp;
            manager.StoreAndAnnounce(tKind, static_cast<UBYTE>(local), flags, false);
            manager.SetRecordTo(tKind, static_cast<UBYTE>(record), false, false);
            return;
        }
        // The second channel of a linked input pair ends with its own stored values.
        manager.StoreAndAnnounce(tKind, static_cast<UBYTE>(record), flags, tKind == SAFE_INPUT);
    }
    template <eSafeKind tKind>
    static constexpr tItems Items(tItems::tApply apply)
    {
        return tItems::Of(kRecordFields<tKind>.mFields, &tLayout::Once, &Get<tKind>, apply);
    }
    template <eSafeKind tKind>
    static constexpr tEntries Straight()
    {
        return tEntries::Of(&Records<tKind>, &Record, kRecord<tKind>);
    }

    // The stored mono sends go to the current mono sends, the stored stereo sends to the current stereo sends; a
    // send without a stored one is cleared, sends beyond the configuration are left alone.
    static void MatchFXSends(cSceneSafeManager& manager, const sStatusRead& read, const sStatusBlock& block)
    {
        const sMixerConfigurationSettings& current = read.mCurrent;
        const int storedMono = read.mStored[MONO_FX_SENDS];
        const int storedStereo = read.mStored[STEREO_FX_SENDS];
        const int currentSends = std::min<int>(current.mMonoFXSends + current.mStereoFXSends, kFXSends);
        for (int send = 0; send < currentSends; ++send)
        {
            int source = -1;
            if (send < current.mMonoFXSends)
            {
                source = send < storedMono ? send : -1;
            }
            else
            {
                const int j = send - current.mMonoFXSends;
                source = j < storedStereo ? storedMono + j : -1;
            }
            UBYTE flags[sSafeKindLayout::kMostFlags] = {};
            if (source >= 0 && source < block.mEntries)
            {
                FromStatus(SAFE_FX_SEND, block.Entry(static_cast<UWORD>(source)), flags);
            }
            manager.StoreAndAnnounce(SAFE_FX_SEND, static_cast<UBYTE>(send), flags, false);
        }
    }

    // Version 1 sets every mix channel from its own record in order. Later, each block of the current
    // configuration takes the records at its own place in the stored layout; a channel without a stored one is
    // cleared, a pair's second follows its first, channels beyond the configuration are left alone.
    static void MatchMixes(cSceneSafeManager& manager, const sStatusRead& read, const sStatusBlock& block)
    {
        UBYTE flags[sSafeKindLayout::kMostFlags] = {};
        if (!kLayout.Headed(read.mVersion))
        {
            for (UWORD channel = 0; channel < block.mEntries; ++channel)
            {
                FromStatus(SAFE_MIX, block.Entry(channel), flags);
                manager.StoreAndAnnounce(SAFE_MIX, static_cast<UBYTE>(channel), flags, false);
            }
            return;
        }
        const sMixerConfigurationSettings& current = read.mCurrent;
        const UBYTE* stored = read.mStored;
        const sMixBlock blocks[] = {
            {current.mMonoGroups, stored[MONO_GROUPS], false},
            {2 * current.mStereoGroups, 2 * stored[STEREO_GROUPS], true},
            {current.mMonoAuxes, stored[MONO_AUXES], false},
            {2 * current.mStereoAuxes, 2 * stored[STEREO_AUXES], true},
            {current.GetNumberOfMainMixChannels(), stored[MAIN_CHANNELS], true},
            {current.mMonoMatrices, stored[MONO_MATRICES], false},
            {2 * current.mStereoMatrices, 2 * stored[STEREO_MATRICES], true},
        };
        int currentStart = 0;
        int storedStart = 0;
        for (const sMixBlock& mixes : blocks)
        {
            for (int r = 0; r < mixes.mCurrentSize && currentStart + r < kMixChannels; r += mixes.mByPairs ? 2 : 1)
            {
                const int source = r < mixes.mStoredSize ? storedStart + r : -1;
                std::fill(std::begin(flags), std::end(flags), UBYTE{0});
                if (source >= 0 && source < block.mEntries)
                {
                    FromStatus(SAFE_MIX, block.Entry(static_cast<UWORD>(source)), flags);
                }
                manager.StoreAndAnnounce(SAFE_MIX, static_cast<UBYTE>(currentStart + r), flags, true);
            }
            currentStart += mixes.mCurrentSize;
            storedStart += mixes.mStoredSize;
        }
    }
};

template <eSafeKind tKind>
const cSceneSafeManager::sStatusRecord::tItems cSceneSafeManager::sStatusRecord::kRecord[] = {
    Items<tKind>(tKind == SAFE_FX_SEND || tKind == SAFE_MIX ? nullptr : &Apply<tKind>),
};
const cSceneSafeManager::sStatusRecord::tEntries cSceneSafeManager::sStatusRecord::kKinds[] = {
    Straight<SAFE_INPUT>(),
    Straight<SAFE_FX_UNIT>(),
    Straight<SAFE_FX_RETURN>(),
    tEntries::Whole(&Records<SAFE_FX_SEND>, &Record, kRecord<SAFE_FX_SEND>, &MatchFXSends),
    tEntries::Whole(&Records<SAFE_MIX>, &Record, kRecord<SAFE_MIX>, &MatchMixes),
    Straight<SAFE_DCA>(),
    Straight<SAFE_OTHER>(),
    Straight<SAFE_SOFTKEY>(),
    tEntries::OfVersions(&Preamps, &Record, kRecord<SAFE_PREAMP>),
    Straight<SAFE_MIDI_STRIP>(),
};
const cSceneSafeManager::sStatusRecord::tLayout cSceneSafeManager::sStatusRecord::kLayout =
    tLayout(SceneSafeLayout::kLatestStatusVersion, SceneSafeLayout::kFirstStatusVersion, STATUS_COUNTS, &CountsOf,
            kKinds)
        .HeadedSince(kFirstHeadedVersion);

void cSceneSafeManager::WriteStatus(cKivNetMessage& message) const
{
    const sStatusRecord::tLayout& layout = sStatusRecord::kLayout;
    cStatusWriter writer(message, static_cast<UWORD>(layout.Length(*this)));
    layout.Write(*this, writer);
    writer.Complete(GetName());
}

void cSceneSafeManager::SetStatus(const cKivNetMessage* message)
{
    const sStatusRecord::tLayout& layout = sStatusRecord::kLayout;
    if (!RequireLength(message, 1))
    {
        return;
    }
    cStatusReader reader(*message);
    sStatusRead read;
    read.mVersion = reader.Byte();
    if (!layout.Reads(read.mVersion))
    {
        LOG_ERROR("Version mismatch");
        return;
    }
    // A status shorter than its version's layout is refused whole; its length follows no count of its header.
    if (!RequireLength(message, static_cast<UWORD>(layout.Length(*this, read.mStored, read.mVersion))))
    {
        return;
    }
    layout.ReadCounts(reader, read.mStored, read.mVersion);
    read.mCurrent = MixerConfiguration();
    layout.Read(*this, read, reader, read.mStored, read.mVersion);
    mChanged = true;
}
