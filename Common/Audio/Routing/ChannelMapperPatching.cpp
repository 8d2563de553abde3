// The patch bay's table changes and how each entry reaches the router.

#include "Common/Audio/Routing/ChannelMapper.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SystemBuilder.h"

#include <cstring>
#include <string>

namespace
{
// Socket numbers count from 0 and are tested with less-than, so surface inputs 0 to 3 and remote
// inputs 0 to 47 have a pre-amplifier object. Number 48 already gives the empty text, which the
// callers take as nothing to link.
constexpr UBYTE kSurfaceAnalogueInputs = 4;
constexpr UBYTE kRemoteAnalogueInputs = 48;

// The pre-amplifier object of a socket: only the surface's four analogue inputs and the first 48 Rivlo
// inputs have one; the empty text for any other socket.
std::string PreAmpObjectName(const sAudioSource& source)
{
    if (source.mSourceType == SOURCE_LOCAL_INPUT && source.mSourceNumber < kSurfaceAnalogueInputs)
    {
        return ObjectName(OBJECT_SURFACE_ANALOGUE_INPUT, source.mSourceNumber);
    }
    if (source.mSourceType == SOURCE_RIVLO_INPUT && source.mSourceNumber < kRemoteAnalogueInputs)
    {
        return ObjectName(OBJECT_REMOTE_ANALOGUE_INPUT, source.mSourceNumber);
    }
    return std::string();
}

// Links (or unlinks) the zero-dB object's settings to a pre-amplifier's, both ways, with inform-now.
void LinkPreAmp(const char* preAmp, bool unlink)
{
    // Setting i of the zero-dB object is paired with setting i of the pre-amplifier, so both
    // parameter ranges must keep their settings in the same order.
    for (int i = 0; i < sPreAmpParameters::kSettings; ++i)
    {
        AddParameterLink(ObjectName(OBJECT_ZERO_DB_MIC_PRE),
                         static_cast<UWORD>(sPreAmpParameters::P_ZERO_DB_FIRST_SETTING + i), preAmp,
                         static_cast<UWORD>(sPreAmpParameters::P_FIRST_SETTING + i), true, unlink, true);
    }
}

// The source feeding the right side of a stereo entry: the same type with the next number.
bool NextNumber(const sAudioSource& source, sAudioSource& next)
{
    // Source numbers are one byte, so 255 has no successor. Without this test the cast would wrap
    // it to 0 and the right side would take the first socket of the type. On false, next is left
    // untouched.
    if (source.mSourceNumber == 255)
    {
        return false;
    }
    next = MakeAudioSource(source.mSourceType, static_cast<UBYTE>(source.mSourceNumber + 1));
    return true;
}
} // namespace

// ---- Numbering ----

UBYTE cChannelMapper::ConfiguredEntries(eMixTable table) const
{
    // Counts the entries of a table that the current configuration uses. A table can store more
    // than that; entries at or above this count have no mix channel, so they are kept but not
    // routed until a later configuration takes them in.
    const sMixerConfigurationSettings& c = mMixerConfiguration;
    UBYTE count = 0;
    switch (table)
    {
    case MIX_TABLE_MONO_GROUP:
        count = c.mMonoGroups;
        break;
    case MIX_TABLE_STEREO_GROUP:
        count = c.mStereoGroups;
        break;
    case MIX_TABLE_MONO_AUX:
        count = c.mMonoAuxes;
        break;
    case MIX_TABLE_STEREO_AUX:
        count = c.mStereoAuxes;
        break;
    case MIX_TABLE_MAIN:
        count = c.GetNumberOfActiveMainMixChannels();
        break;
    case MIX_TABLE_MONO_MATRIX:
        count = c.mMonoMatrices;
        break;
    case MIX_TABLE_STEREO_MATRIX:
        count = c.mStereoMatrices;
        break;
    default:
        return 0;
    }
    // The count is capped at the table's size, so loops over it cannot run past the stored
    // entries.
    return count < kMixTableShapes[table].mEntries ? count : kMixTableShapes[table].mEntries;
}

// For a stereo entry this is the left mix channel. Callers add 1 to reach the right one, which
// relies on the two sides being neighbours.
UBYTE cChannelMapper::MixChannelOfEntry(eMixTable table, UBYTE entry) const
{
    return mMixerConfiguration.GetNumberOfMixChannel(kMixTableShapes[table].mStripType, entry);
}

// Works in the opposite direction to MixChannelOfEntry and also gives the side. It returns false
// and leaves entry alone when the channel lies outside the configuration, when a main channel lies
// past the main table, or when no table has its strip type.
bool cChannelMapper::LocateMixChannel(UBYTE mixChannel, sMixEntry& entry) const
{
    const sMixerConfigurationSettings& c = mMixerConfiguration;
    if (mixChannel >= c.GetTotalNumberOfMixChannels())
    {
        return false;
    }
    const eChannelStripType type = c.GetChannelStripTypeOfMixChannel(mixChannel);
    // The mains share one table, so their entry is the distance from the first stereo main
    // channel. If that were mix channel 20, channel 21 would give entry 1. The side stays 0
    // because left and right have entries of their own.
    if (type == STRIP_STEREO_MAIN || type == STRIP_MONO_MAIN)
    {
        // One entry per main channel: left, right, mono.
        const int k = mixChannel - c.GetNumberOfMixChannel(STRIP_STEREO_MAIN, 0);
        if (k < 0 || k >= kMixTableShapes[MIX_TABLE_MAIN].mEntries)
        {
            return false;
        }
        entry = {MIX_TABLE_MAIN, static_cast<UBYTE>(k), 0};
        return true;
    }
    for (int t = 0; t < MIX_TABLE_COUNT; ++t)
    {
        if (kMixTableShapes[t].mStripType == type)
        {
            const UBYTE k = c.GetMixIndexOfMixChannel(mixChannel);
            entry = {static_cast<eMixTable>(t), k, SideOfMixChannel(mixChannel)};
            return true;
        }
    }
    return false;
}

// A null name and any text other than Right give 0, so 0 means left or mono and does not by itself
// show that the channel is stereo.
UBYTE cChannelMapper::SideOfMixChannel(UBYTE mixChannel) const
{
    const char* side = mMixerConfiguration.GetMixChannelSideName(mixChannel);
    return side && strcmp(side, "Right") == 0 ? 1 : 0;
}

// The range test comes first, so the other two are not asked about a channel outside the
// configuration. The stereo test is needed because a mono channel also reports side 0.
bool cChannelMapper::IsLeftOfStereoMix(UBYTE mixChannel) const
{
    return mixChannel < mMixerConfiguration.GetTotalNumberOfMixChannels() &&
           mMixerConfiguration.IsStereoMixChannel(mixChannel) && SideOfMixChannel(mixChannel) == 0;
}

// A talkback assignment holds the channel only while talkback is switched on; a signal generator
// assignment holds it for as long as it is set.
bool cChannelMapper::IsHeldByUtility(UBYTE mixChannel) const
{
    return (mTalkbackActive && IsTalkbackAssigned(mixChannel)) || IsSignalGeneratorAssigned(mixChannel);
}

// Links are stored per pair, so channels 6 and 7 both read link 3. A channel out of range counts
// as unlinked.
bool cChannelMapper::IsInputPairLinked(UBYTE channel) const
{
    return channel < kInputChannels && mInputConfiguration.mStereoLinked[channel / 2];
}

bool cChannelMapper::IsInverted(ePolarityKind kind, UBYTE output) const
{
    // Without a polarity object, or for a table whose kind is none of the three below, the output
    // is routed uninverted.
    if (!mOutputPolarity)
    {
        return false;
    }
    switch (kind)
    {
    case POLARITY_LOCAL:
        return mOutputPolarity->IsLocalOutputInverted(output);
    case POLARITY_RIVLO:
        return mOutputPolarity->IsRivloOutputInverted(output);
    case POLARITY_IO_PORT:
        return mOutputPolarity->IsIOPortOutputInverted(output);
    default:
        return false;
    }
}

void cChannelMapper::SelectorCall(eMardoChannelType kind, UBYTE channel, UBYTE release)
{
    if (!mChannelSelector)
    {
        return;
    }
    if (kind == MARDO_INPUT_CHANNEL)
    {
        mChannelSelector->CreateStageBoxPreAmpAssignments(kind, channel, IsInputPairLinked(channel), (channel & 1) != 0,
                                                          release);
    }
    else
    {
        mChannelSelector->CreateStageBoxPreAmpAssignments(
            kind, channel, mMixerConfiguration.IsStereoMixChannel(channel), SideOfMixChannel(channel) == 1, release);
    }
}

// ---- Applying entries ----

bool cChannelMapper::ConfigurePatchBay(eRouterDestination destination, UBYTE index, const sAudioSource& source,
                                       UBYTE side, bool inverted)
{
    // The Apply methods end here. Index plus side picks the router output, source and side give
    // the router code, and the result goes into mRouterImage. Nothing is sent yet:
    // SendRequestIfChanged has to follow, which lets many entries share one request.
    sDFFOutput output;
    const UBYTE sided = static_cast<UBYTE>(index + side);
    if (!RouterCodes::GetRouterOutput(destination, sided, output))
    {
        LOG_ERROR("Router output out of range: Destination = %d, Index = %d", destination, sided);
        return false;
    }
    const sRouterCode code = RouterCodes::GetRouterCode(*this, source, side, sided);
    // When the image returns false, the change flag stays as it was, no parameter is informed and
    // the caller gets false.
    if (!mRouterImage.Set(output.mBlock, output.mOutput, {code.mBlock, code.mChannel, inverted}))
    {
        return false;
    }
    mRouterChanged = true;
    // The source parameters show one block at a time, so a write to a block that is not selected
    // informs nothing. Output 5 of the selected block informs P_SOURCE_BLOCK + 5 and
    // P_SOURCE_CHANNEL + 5.
    if (output.mBlock == mSelectedBlock)
    {
        InformParameter(static_cast<UWORD>(P_SOURCE_BLOCK + output.mOutput));
        InformParameter(static_cast<UWORD>(P_SOURCE_CHANNEL + output.mOutput));
    }
    return true;
}

// The side is 0 even for the right channel of a linked pair, because each input channel has its
// own entry, unlike the two sides of a stereo mix.
void cChannelMapper::ApplyInputSource(UBYTE channel)
{
    ConfigurePatchBay(DESTINATION_INPUT_SOURCES, channel, mInputSources.Get(channel), 0, false);
}

void cChannelMapper::ApplyInputInsertReturn(UBYTE channel)
{
    ConfigurePatchBay(DESTINATION_INPUT_INSERT_RETURNS, channel, mInputInsertReturns.Get(channel), 0, false);
}

// A stereo entry holds one source for two mix channels, so the same source is passed twice and the
// side tells the halves apart. With honourTalkback the test is made per side: if only the right
// channel is held, the left one still switches.
void cChannelMapper::ApplyMixExternalEntry(eMixTable table, UBYTE entry, bool honourTalkback)
{
    if (entry >= ConfiguredEntries(table))
    {
        return;
    }
    const UBYTE m = MixChannelOfEntry(table, entry);
    const UBYTE sides = kMixTableShapes[table].mStereo ? 2 : 1;
    for (UBYTE side = 0; side < sides; ++side)
    {
        // Talkback and the signal generator keep their mix channels until they let go of them.
        if (!honourTalkback || !IsHeldByUtility(static_cast<UBYTE>(m + side)))
        {
            ConfigurePatchBay(DESTINATION_MIX_EXTERNAL_INPUTS, m, mMixExternalInputs[table].Get(entry), side, false);
        }
    }
}

// There is no test for talkback or the signal generator here, since those two feed the external
// inputs and not the insert returns.
void cChannelMapper::ApplyMixInsertEntry(eMixTable table, UBYTE entry)
{
    if (entry >= ConfiguredEntries(table))
    {
        return;
    }
    const UBYTE m = MixChannelOfEntry(table, entry);
    const UBYTE sides = kMixTableShapes[table].mStereo ? 2 : 1;
    for (UBYTE side = 0; side < sides; ++side)
    {
        ConfigurePatchBay(DESTINATION_MIX_INSERT_RETURNS, m, mMixInsertReturns[table].Get(entry), side, false);
    }
}

void cChannelMapper::ApplyConfiguredMixInsertReturns()
{
    for (int t = 0; t < MIX_TABLE_COUNT; ++t)
    {
        const eMixTable table = static_cast<eMixTable>(t);
        for (UBYTE k = 0; k < ConfiguredEntries(table); ++k)
        {
            // The device manager hears only of patched entries, once per side. The router is
            // written for empty entries too, so that an output does not keep the source it had
            // under the previous configuration.
            if (!mMixInsertReturns[t].Get(k).IsNone() && mDeviceManager)
            {
                const UBYTE m = MixChannelOfEntry(table, k);
                mDeviceManager->SetMixInsertReturn(m, true);
                if (kMixTableShapes[t].mStereo)
                {
                    mDeviceManager->SetMixInsertReturn(static_cast<UBYTE>(m + 1), true);
                }
            }
            ApplyMixInsertEntry(table, k);
        }
    }
}

void cChannelMapper::ApplyConfiguredMixExternalInputs()
{
    for (int t = 0; t < MIX_TABLE_COUNT; ++t)
    {
        for (UBYTE k = 0; k < ConfiguredEntries(static_cast<eMixTable>(t)); ++k)
        {
            // Passing false writes over talkback and signal generator feeds as well.
            // MixerConfigurationChanged clears both kinds of assignment afterwards, so no feed has
            // to be kept.
            ApplyMixExternalEntry(static_cast<eMixTable>(t), k, false);
        }
    }
}

// Polarity is looked up each time an entry is applied, so applying an unchanged entry again is
// enough to carry a new polarity to the router.
void cChannelMapper::ApplyOutputEntry(const sOutputTable& table, UBYTE entry)
{
    ConfigurePatchBay(table.mDestination, entry, table.mTable->Get(entry), 0, IsInverted(table.mPolarity, entry));
}

void cChannelMapper::ApplyOutputTable(const sOutputTable& table)
{
    for (UBYTE i = 0; i < table.mTable->GetCount(); ++i)
    {
        ApplyOutputEntry(table, i);
    }
}

// An output out of range writes nothing, but changes still waiting from earlier calls are sent.
// The fixed index 0 ties this method to the order of mOutputTables, as 1 and 2 do in the next two
// methods.
void cChannelMapper::ApplyLocalOutput(UBYTE output)
{
    if (output < kLocalOutputs)
    {
        ApplyOutputEntry(mOutputTables[0], output);
    }
    SendRequestIfChanged();
}

void cChannelMapper::ApplyRivloOutput(UBYTE output)
{
    if (output < kRivloOutputs)
    {
        ApplyOutputEntry(mOutputTables[1], output);
    }
    SendRequestIfChanged();
}

void cChannelMapper::ApplyIOPortOutput(UBYTE output)
{
    if (output < kIOPortOutputs)
    {
        ApplyOutputEntry(mOutputTables[2], output);
    }
    SendRequestIfChanged();
}

void cChannelMapper::ApplyHeadphones()
{
    const bool iem = *mIEMToHeadphones != 0;
    for (UBYTE side = 0; side < 2; ++side)
    {
        // The headphones keep whatever polarity their outputs have.
        const bool inverted = mRouterImage.Get(RouterCodes::kHeadphonesBlock, side).mInverted;
        // The side is added to the left utility's value, so each right utility must directly
        // follow its left one in the enumeration.
        const UBYTE utility = static_cast<UBYTE>((iem ? UTILITY_IEM_LEFT : UTILITY_PAFL_LEFT) + side);
        ConfigurePatchBay(DESTINATION_HEADPHONES, side, MakeAudioSource(SOURCE_UTILITY, utility), 0, inverted);
    }
}

// Precedence is fixed: active talkback, then the signal generator, then the channel's own entry.
// ActionTick calls this at the moment of the switch, so the assignments that count are those of
// that moment and not those that scheduled it.
void cChannelMapper::ApplyMixChannelInput(UBYTE mixChannel)
{
    if (mTalkbackActive && IsTalkbackAssigned(mixChannel))
    {
        ConfigurePatchBay(DESTINATION_MIX_EXTERNAL_INPUTS, mixChannel,
                          MakeAudioSource(SOURCE_UTILITY, UTILITY_TALKBACK), 0, false);
        return;
    }
    if (IsSignalGeneratorAssigned(mixChannel))
    {
        ConfigurePatchBay(DESTINATION_MIX_EXTERNAL_INPUTS, mixChannel,
                          MakeAudioSource(SOURCE_UTILITY, UTILITY_SIGNAL_GENERATOR), 0, false);
        return;
    }
    sMixEntry entry;
    // A channel with no configured entry is given the empty source, so it drops whatever fed it
    // before.
    if (!LocateMixChannel(mixChannel, entry) || entry.mEntry >= ConfiguredEntries(entry.mTable))
    {
        ConfigurePatchBay(DESTINATION_MIX_EXTERNAL_INPUTS, mixChannel, kNoAudioSource, 0, false);
        return;
    }
    // ConfigurePatchBay adds the side to the index, so it is taken off here first. Right channel 9
    // is passed as index 8 with side 1, which reaches output 9 and the right half of the entry's
    // source.
    ConfigurePatchBay(DESTINATION_MIX_EXTERNAL_INPUTS, static_cast<UBYTE>(mixChannel - entry.mSide),
                      mMixExternalInputs[entry.mTable].Get(entry.mEntry), entry.mSide, false);
}

// ---- Table changes ----

bool cChannelMapper::SetInputSources(const std::vector<sAudioSource>& entries)
{
    // Only entries that differ are touched. A short vector leaves the remaining entries as they
    // are, and surplus elements are ignored. The result says whether the table changed; informing
    // the table's parameter and sending the request are left to the caller.
    bool changed = false;
    for (UBYTE c = 0; c < kInputChannels && c < entries.size(); ++c)
    {
        if (entries[c] == mInputSources.Get(c))
        {
            continue;
        }
        // This call must come while the table still holds the old source, and its counterpart once
        // the new one is stored.
        SelectorCall(MARDO_INPUT_CHANNEL, c, 1);
        mInputSources.Set(c, entries[c]);
        SelectorCall(MARDO_INPUT_CHANNEL, c, 0);
        ApplyInputSource(c);
        changed = true;
    }
    return changed;
}

bool cChannelMapper::SetInputInsertReturns(const std::vector<sAudioSource>& entries)
{
    bool changed = false;
    for (UBYTE c = 0; c < kInputChannels && c < entries.size(); ++c)
    {
        const sAudioSource source = entries[c];
        if (source == mInputInsertReturns.Get(c))
        {
            continue;
        }
        // The old socket's links to the zero-dB object are removed while the table still names
        // that socket; after Set the number would be lost.
        ReleasePreAmp(mInputInsertReturns.Get(c));
        mInputInsertReturns.Set(c, source);
        if (source.IsNone())
        {
            if (mDeviceManager)
            {
                mDeviceManager->SetInputInsertReturn(c, false);
            }
        }
        else
        {
            // Freeing the socket can clear input sources and mix external inputs, with selector
            // calls for each of them. The unity settings are therefore written after it.
            ReleaseFromOtherUses(source);
            if (mDeviceManager)
            {
                mDeviceManager->SetInputInsertReturn(c, true);
            }
            SetPreAmpToUnity(source);
        }
        ApplyInputInsertReturn(c);
        changed = true;
    }
    return changed;
}

bool cChannelMapper::SetMixExternalInputs(eMixTable table, const std::vector<sAudioSource>& entries)
{
    bool changed = false;
    cAudioSourceTable& stored = mMixExternalInputs[table];
    const bool stereo = kMixTableShapes[table].mStereo;
    for (UBYTE k = 0; k < stored.GetCount() && k < entries.size(); ++k)
    {
        if (entries[k] == stored.Get(k))
        {
            continue;
        }
        changed = true;
        // An entry outside the configuration has no mix channel, so it is only stored.
        // ApplyConfiguredMixExternalInputs routes it once a configuration includes it.
        if (k >= ConfiguredEntries(table))
        {
            stored.Set(k, entries[k]);
            continue;
        }
        const UBYTE m = MixChannelOfEntry(table, k);
        SelectorCall(MARDO_MIX_CHANNEL, m, 1);
        if (stereo)
        {
            // Both sides share this one entry, so both are released before it is overwritten and
            // both are assigned again after it.
            SelectorCall(MARDO_MIX_CHANNEL, static_cast<UBYTE>(m + 1), 1);
        }
        stored.Set(k, entries[k]);
        SelectorCall(MARDO_MIX_CHANNEL, m, 0);
        if (stereo)
        {
            SelectorCall(MARDO_MIX_CHANNEL, static_cast<UBYTE>(m + 1), 0);
        }
        ApplyMixExternalEntry(table, k, true);
    }
    return changed;
}

bool cChannelMapper::SetMixInsertReturns(eMixTable table, const std::vector<sAudioSource>& entries)
{
    bool changed = false;
    cAudioSourceTable& stored = mMixInsertReturns[table];
    const bool stereo = kMixTableShapes[table].mStereo;
    for (UBYTE k = 0; k < stored.GetCount() && k < entries.size(); ++k)
    {
        const sAudioSource source = entries[k];
        const sAudioSource old = stored.Get(k);
        if (source == old)
        {
            continue;
        }
        changed = true;
        // Storing without releasing the socket elsewhere is enough for now: when a configuration
        // brings the entry into use, ReleaseMixInsertReturnsFromOtherUses does that part.
        if (k >= ConfiguredEntries(table))
        {
            stored.Set(k, source);
            continue;
        }
        sAudioSource next;
        ReleasePreAmp(old);
        // A stereo return occupies two sockets: with an old source number of 10, the
        // pre-amplifiers of 10 and 11 are both released.
        if (stereo && NextNumber(old, next))
        {
            ReleasePreAmp(next);
        }
        stored.Set(k, source);
        const UBYTE m = MixChannelOfEntry(table, k);
        const UBYTE sides = stereo ? 2 : 1;
        // The left side takes the source itself and the right side the next number, so source 10
        // claims sockets 10 and 11, each with its own release and unity step. For an empty source,
        // both sides are merely reported as unpatched.
        for (UBYTE side = 0; side < sides; ++side)
        {
            sAudioSource sided = source;
            if (side == 1 && !source.IsNone() && !NextNumber(source, sided))
            {
                continue;
            }
            if (!source.IsNone())
            {
                ReleaseFromOtherUses(sided);
            }
            if (mDeviceManager)
            {
                mDeviceManager->SetMixInsertReturn(static_cast<UBYTE>(m + side), !source.IsNone());
            }
            if (!source.IsNone())
            {
                SetPreAmpToUnity(sided);
            }
        }
        ApplyMixInsertEntry(table, k);
    }
    return changed;
}

bool cChannelMapper::SetOutputTable(const sOutputTable& table, const std::vector<sAudioSource>& entries)
{
    // The whole table is applied even when no entry differs, so the result speaks only of the
    // stored entries and not of the router.
    bool changed = false;
    for (UBYTE i = 0; i < table.mTable->GetCount() && i < entries.size(); ++i)
    {
        if (entries[i] != table.mTable->Get(i))
        {
            table.mTable->Set(i, entries[i]);
            changed = true;
        }
    }
    ApplyOutputTable(table);
    return changed;
}

// ---- Insert returns take their socket for themselves ----

void cChannelMapper::ClearInputSource(UBYTE channel)
{
    // Neither this method nor ClearMixExternalInput informs the table's parameter;
    // ReleaseFromOtherUses does that once per table after its loop.
    SelectorCall(MARDO_INPUT_CHANNEL, channel, 1);
    mInputSources.Set(channel, kNoAudioSource);
    SelectorCall(MARDO_INPUT_CHANNEL, channel, 0);
    ApplyInputSource(channel);
}

void cChannelMapper::ClearMixExternalInput(eMixTable table, UBYTE entry)
{
    // The entry must be a configured one, because its mix channel is worked out from the current
    // configuration.
    const UBYTE m = MixChannelOfEntry(table, entry);
    const bool stereo = kMixTableShapes[table].mStereo;
    SelectorCall(MARDO_MIX_CHANNEL, m, 1);
    if (stereo)
    {
        SelectorCall(MARDO_MIX_CHANNEL, static_cast<UBYTE>(m + 1), 1);
    }
    mMixExternalInputs[table].Set(entry, kNoAudioSource);
    SelectorCall(MARDO_MIX_CHANNEL, m, 0);
    if (stereo)
    {
        SelectorCall(MARDO_MIX_CHANNEL, static_cast<UBYTE>(m + 1), 0);
    }
    // A mix channel that talkback or the signal generator holds keeps that feed; it takes the cleared
    // entry when they let go.
    ApplyMixExternalEntry(table, entry, true);
}

void cChannelMapper::ReleaseFromOtherUses(const sAudioSource& source)
{
    // An empty source has to stop here, or it would match every empty entry. The search covers
    // input sources and configured mix external inputs; insert returns and output tables are left
    // alone, so the return that claims the socket keeps its own entry.
    if (source.IsNone())
    {
        return;
    }
    bool inputsChanged = false;
    for (UBYTE c = 0; c < kInputChannels; ++c)
    {
        if (mInputSources.Get(c) != source)
        {
            continue;
        }
        ClearInputSource(c);
        inputsChanged = true;
        const UBYTE partner = static_cast<UBYTE>(c ^ 1);
        // A linked pair is cleared as a whole: a match on channel 7 also clears channel 6, since 7
        // ^ 1 is 6. An already empty partner is skipped, which saves needless selector calls.
        if (IsInputPairLinked(c) && !mInputSources.Get(partner).IsNone())
        {
            ClearInputSource(partner);
        }
    }
    if (inputsChanged)
    {
        InformParameter(P_INPUT_SOURCES);
    }
    for (int t = 0; t < MIX_TABLE_COUNT; ++t)
    {
        const eMixTable table = static_cast<eMixTable>(t);
        bool changed = false;
        for (UBYTE k = 0; k < ConfiguredEntries(table); ++k)
        {
            const sAudioSource entry = mMixExternalInputs[t].Get(k);
            // A stereo entry with number 10 uses sockets 10 and 11, so either number matches. The
            // sum is formed as int, so an entry with number 255 does not match socket 0.
            const bool uses = kMixTableShapes[t].mStereo ? entry.mSourceType == source.mSourceType &&
                                                               (entry.mSourceNumber == source.mSourceNumber ||
                                                                entry.mSourceNumber + 1 == source.mSourceNumber)
                                                         : entry == source;
            if (uses)
            {
                ClearMixExternalInput(table, k);
                changed = true;
            }
        }
        if (changed)
        {
            InformParameter(static_cast<UWORD>(P_MIX_EXTERNAL_INPUTS + t));
        }
    }
}

// Does for the stored insert returns what the setters do for a single new one; empty entries drop
// out inside ReleaseFromOtherUses.
void cChannelMapper::ReleaseInsertReturnsFromOtherUses()
{
    for (UBYTE c = 0; c < kInputChannels; ++c)
    {
        ReleaseFromOtherUses(mInputInsertReturns.Get(c));
    }
    ReleaseMixInsertReturnsFromOtherUses();
}

void cChannelMapper::ReleaseMixInsertReturnsFromOtherUses()
{
    for (int t = 0; t < MIX_TABLE_COUNT; ++t)
    {
        const eMixTable table = static_cast<eMixTable>(t);
        for (UBYTE k = 0; k < ConfiguredEntries(table); ++k)
        {
            const sAudioSource source = mMixInsertReturns[t].Get(k);
            sAudioSource next;
            ReleaseFromOtherUses(source);
            // The right side's socket needs a call of its own, because ReleaseFromOtherUses looks
            // for one socket number at a time.
            if (kMixTableShapes[t].mStereo && !source.IsNone() && NextNumber(source, next))
            {
                ReleaseFromOtherUses(next);
            }
        }
    }
}

void cChannelMapper::SetPreAmpToUnity(const sAudioSource& source)
{
    const std::string name = PreAmpObjectName(source);
    if (name.empty())
    {
        return;
    }
    // Linking with inform-now hands the socket the unity settings; the links are then taken away again,
    // so the pre-amplifier keeps those values without following the zero-dB object.
    for (int unlink = 0; unlink < 2; ++unlink)
    {
        LinkPreAmp(name.c_str(), unlink != 0);
    }
}

void cChannelMapper::ReleasePreAmp(const sAudioSource& source)
{
    const std::string name = PreAmpObjectName(source);
    if (name.empty())
    {
        return;
    }
    LinkPreAmp(name.c_str(), true);
}
