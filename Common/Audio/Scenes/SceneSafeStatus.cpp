// The status of a scene-safe manager: written in version 8, read in versions 1 to 8. The same bytes are the
// content of every recall-filter file.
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

#include "Common/Audio/Engine/StatusMixCounts.h"
#include "Common/Audio/Engine/StatusRecord.h"
#include "Common/Audio/Scenes/SceneSafeManager.h"
#include "Common/Shared/MixerConfigurationSettings.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr UBYTE kPreampsOfOldVersions = 44;
constexpr UBYTE kStageBoxPreampsOfOldVersions = 40;
constexpr UBYTE kFirstLocalPreamp = 48;

// One block of mix channels, in the order of the mix-channel numbers: its size in channels, and whether it is
// walked pair by pair (the stereo blocks and the mains).
struct sMixBlock
{
    int mCurrentSize;
    int mStoredSize;
    bool mByPairs;
};

// A record in status order, read from the message into field order.
void ReadRecord(cStatusReader& reader, eSafeKind kind, UBYTE* flags, bool quiet)
{
    const sSafeKindLayout& layout = SceneSafeLayout::Kind(kind);
    for (int k = 0; k < layout.mFlags; ++k)
    {
        const UBYTE byte = reader.Byte();
        flags[layout.mStatusFields[k]] = (quiet ? byte != 0 : UBYTEToBool(byte)) ? 1 : 0;
    }
}
} // namespace

// The counts at the head of a status: the writer's mixer configuration.
struct cSceneSafeManager::sStoredConfiguration : sStatusMixCounts
{
    UBYTE mMainChannels = 0;
    UBYTE mMonoFXSends = 0;
    UBYTE mStereoFXSends = 0;
};

void cSceneSafeManager::WriteStatus(cKivNetMessage& message) const
{
    const sMixerConfigurationSettings configuration = MixerConfiguration();
    cStatusWriter writer(message, SceneSafeLayout::kLatestStatusSize);
    writer.Byte(SceneSafeLayout::kLatestStatusVersion);
    writer.Byte(configuration.mMonoGroups);
    writer.Byte(configuration.mStereoGroups);
    writer.Byte(configuration.mMonoAuxes);
    writer.Byte(configuration.mStereoAuxes);
    writer.Byte(configuration.mMonoMatrices);
    writer.Byte(configuration.mStereoMatrices);
    writer.Byte(configuration.GetNumberOfMainMixChannels());
    writer.Byte(configuration.mMonoFXSends);
    writer.Byte(configuration.mStereoFXSends);
    // The blocks follow the kinds' region order.
    for (int kind = 0; kind < SAFE_KIND_COUNT; ++kind)
    {
        const sSafeKindLayout& layout = SceneSafeLayout::Kind(static_cast<eSafeKind>(kind));
        for (UBYTE record = 0; record < layout.mRecords; ++record)
        {
            const UBYTE* flags = RecordBytes(layout.mKind, record);
            for (int k = 0; k < layout.mFlags; ++k)
            {
                writer.Byte(flags[layout.mStatusFields[k]] != 0 ? 1 : 0);
            }
        }
    }
    writer.Complete(GetName());
}

void cSceneSafeManager::SetStatus(const cKivNetMessage* message)
{
    if (!RequireLength(message, 1))
    {
        return;
    }
    const UBYTE version = message->GetUBYTE(0);
    if (version < SceneSafeLayout::kFirstStatusVersion || version > SceneSafeLayout::kLatestStatusVersion)
    {
        LOG_ERROR("Version mismatch");
        return;
    }
    // A status shorter than its version's layout is refused whole.
    if (!RequireLength(message, SceneSafeLayout::kStatusSizes[version]))
    {
        return;
    }
    cStatusReader reader(*message);
    reader.Skip(1);
    sStoredConfiguration stored;
    if (version >= 2)
    {
        stored.ReadMixCounts(reader);
        stored.mMainChannels = reader.Byte();
        stored.mMonoFXSends = reader.Byte();
        stored.mStereoFXSends = reader.Byte();
    }
    const sMixerConfigurationSettings current = MixerConfiguration();
    // Inputs in order: the second channel of a linked pair ends with its own stored values. The FX units came
    // with version 4, the MIDI strips with version 6; an older status clears them.
    SetRecords(reader, SAFE_INPUT, kInputChannels, true, true);
    SetRecords(reader, SAFE_FX_UNIT, kFXUnits, version >= 4, false);
    SetRecords(reader, SAFE_FX_RETURN, kFXReturnChannels, true, false);
    SetFXSendSafes(reader, stored, current);
    SetMixSafes(reader, version, stored, current);
    SetRecords(reader, SAFE_DCA, kDCAs, true, false);
    SetOtherSafes(reader, version);
    SetSoftkeySafes(reader, version);
    SetPreampSafes(reader, version);
    SetRecords(reader, SAFE_MIDI_STRIP, kMIDIStrips, version >= 6, false);
    mChanged = true;
}

void cSceneSafeManager::SetRecords(cStatusReader& reader, eSafeKind kind, UBYTE count, bool stored,
                                   bool partnerFollows)
{
    UBYTE flags[sSafeKindLayout::kMostFlags];
    for (UBYTE record = 0; record < count; ++record)
    {
        memset(flags, 0, sizeof flags);
        if (stored)
        {
            ReadRecord(reader, kind, flags, false);
        }
        StoreAndAnnounce(kind, record, flags, partnerFollows);
    }
}

void cSceneSafeManager::SetFXSendSafes(cStatusReader& reader, const sStoredConfiguration& stored,
                                       const sMixerConfigurationSettings& current)
{
    // The stored mono sends go to the current mono sends, the stored stereo sends to the current stereo sends; a
    // send without a stored one is cleared, sends beyond the configuration are left alone.
    UBYTE storedSends[kFXSends][sSafeKindLayout::kMostFlags] = {};
    for (UBYTE send = 0; send < kFXSends; ++send)
    {
        ReadRecord(reader, SAFE_FX_SEND, storedSends[send], true);
    }
    UBYTE flags[sSafeKindLayout::kMostFlags];
    const int currentSends = std::min<int>(current.mMonoFXSends + current.mStereoFXSends, kFXSends);
    for (int send = 0; send < currentSends; ++send)
    {
        int source = -1;
        if (send < current.mMonoFXSends)
        {
            source = send < stored.mMonoFXSends ? send : -1;
        }
        else
        {
            const int j = send - current.mMonoFXSends;
            source = j < stored.mStereoFXSends ? stored.mMonoFXSends + j : -1;
        }
        memset(flags, 0, sizeof flags);
        if (source >= 0 && source < kFXSends)
        {
            memcpy(flags, storedSends[source], sizeof flags);
        }
        StoreAndAnnounce(SAFE_FX_SEND, static_cast<UBYTE>(send), flags, false);
    }
}

void cSceneSafeManager::SetMixSafes(cStatusReader& reader, UBYTE version, const sStoredConfiguration& stored,
                                    const sMixerConfigurationSettings& current)
{
    UBYTE storedMixes[kMixChannels][sSafeKindLayout::kMostFlags] = {};
    for (UBYTE channel = 0; channel < kMixChannels; ++channel)
    {
        ReadRecord(reader, SAFE_MIX, storedMixes[channel], false);
    }
    if (version == 1)
    {
        for (UBYTE channel = 0; channel < kMixChannels; ++channel)
        {
            StoreRecord(SAFE_MIX, channel, storedMixes[channel], true);
            AnnounceFlags(SAFE_MIX, channel, false);
            AnnounceAll(SAFE_MIX, channel, false);
        }
        return;
    }
    // Each block of the current configuration takes the records at its own place in the stored layout.
    const sMixBlock blocks[] = {
        {current.mMonoGroups, stored.mMonoGroups, false},
        {2 * current.mStereoGroups, 2 * stored.mStereoGroups, true},
        {current.mMonoAuxes, stored.mMonoAuxes, false},
        {2 * current.mStereoAuxes, 2 * stored.mStereoAuxes, true},
        {current.GetNumberOfMainMixChannels(), stored.mMainChannels, true},
        {current.mMonoMatrices, stored.mMonoMatrices, false},
        {2 * current.mStereoMatrices, 2 * stored.mStereoMatrices, true},
    };
    UBYTE flags[sSafeKindLayout::kMostFlags];
    int currentStart = 0;
    int storedStart = 0;
    for (const sMixBlock& block : blocks)
    {
        for (int r = 0; r < block.mCurrentSize && currentStart + r < kMixChannels; r += block.mByPairs ? 2 : 1)
        {
            const int source = r < block.mStoredSize ? storedStart + r : -1;
            memset(flags, 0, sizeof flags);
            if (source >= 0 && source < kMixChannels)
            {
                memcpy(flags, storedMixes[source], sizeof flags);
            }
            StoreAndAnnounce(SAFE_MIX, static_cast<UBYTE>(currentStart + r), flags, true);
        }
        currentStart += block.mCurrentSize;
        storedStart += block.mStoredSize;
    }
}

void cSceneSafeManager::SetOtherSafes(cStatusReader& reader, UBYTE version)
{
    // Flag 0 always; version 4 lacks Strip Assigns bank 2 (flag 5); flags 10 and 11 came last.
    UBYTE flags[sSafeKindLayout::kMostFlags] = {};
    flags[sOtherSafes::OTHER_PATCHBAY] = UBYTEToBool(reader.Byte()) ? 1 : 0;
    if (version >= 4)
    {
        const int last = version < 8 ? 9 : 11;
        for (int field = 1; field <= last; ++field)
        {
            if (version == 4 && field == sOtherSafes::OTHER_STRIP_ASSIGNS_BANK_2)
            {
                continue;
            }
            flags[field] = UBYTEToBool(reader.Byte()) ? 1 : 0;
        }
    }
    StoreAndAnnounce(SAFE_OTHER, 0, flags, false);
}

void cSceneSafeManager::SetSoftkeySafes(cStatusReader& reader, UBYTE version)
{
    UBYTE flags[sSafeKindLayout::kMostFlags] = {};
    const int softkeys = version <= 2 ? 0 : version <= 4 ? 10 : kSoftkeys;
    for (int key = 0; key < softkeys; ++key)
    {
        flags[key] = UBYTEToBool(reader.Byte()) ? 1 : 0;
    }
    StoreAndAnnounce(SAFE_SOFTKEY, 0, flags, false);
}

void cSceneSafeManager::SetPreampSafes(cStatusReader& reader, UBYTE version)
{
    if (version >= 7)
    {
        SetRecords(reader, SAFE_PREAMP, kPreamps, true, false);
        return;
    }
    UBYTE flags[sSafeKindLayout::kMostFlags];
    // The local preamps moved from entries 40-43 to 48-51; preamps 44 to 47 are left as they are.
    for (UBYTE entry = 0; entry < kPreampsOfOldVersions; ++entry)
    {
        ReadRecord(reader, SAFE_PREAMP, flags, false);
        if (entry < kStageBoxPreampsOfOldVersions)
        {
            StoreAndAnnounce(SAFE_PREAMP, entry, flags, false);
        }
        else
        {
            StoreAndAnnounce(SAFE_PREAMP, static_cast<UBYTE>(entry - kStageBoxPreampsOfOldVersions + kFirstLocalPreamp),
                             flags, false);
            SetRecordTo(SAFE_PREAMP, entry, false, false);
        }
    }
}
