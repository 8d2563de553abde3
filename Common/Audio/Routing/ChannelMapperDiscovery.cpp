/*
 * Keeps a local copy of every source table of a unit's channel mapper and answers questions about
 * the patching from that copy. The constructor lays the tables out in one buffer, lends most of
 * them to the base class for its look-ups and then links each to its counterpart in the unit. An
 * arriving table is checked for length, compared entry by entry with the copy and stored, with a
 * hook before and after each entry that differs; the hooks and a final whole-table report reach
 * the receiver, if one is set. A change made here goes the other way: it is stored first, then the
 * whole table is sent.
 */
#include "Common/Audio/Routing/ChannelMapperDiscovery.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/AddressBook/EngineParameters.h"
#include "Common/Shared/Discovery/StageBoxDiscoveryObjectBase.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"

#include <cstdio>
#include <cstring>

namespace
{
// Marks the Rivlo and I/O port outputs, for which the base class has no reference; they are
// reached through FindTable and GetTable alone.
constexpr int kNoBaseTable = -1;

// One row per own parameter, in the order the links are made: own method, the unit's channel-mapper
// parameter, entries, the hooks' event and strip type, and the base table it stands for.
struct sTableRow
{
    UWORD mOwnMethod;
    UWORD mChannelMapperMethod;
    UBYTE mEntries;
    ePatchEvent mEvent;
    eChannelStripType mStripType;
    // Index into the base's mSourceTables, or kNoBaseTable.
    int mBaseTable;
};

using sMirror = sChannelMapperDiscoveryParameters;
using sMapper = sChannelMapperParameters;
constexpr int kMixInsert = cChannelMapperBase::TABLE_MIX_INSERT_RETURNS;
constexpr int kMixExternal = cChannelMapperBase::TABLE_MIX_EXTERNAL_INPUTS;

// The own and the unit's method of mix table t.
constexpr UWORD OwnInsertReturns(UWORD t)
{
    return sMirror::kMixInsertReturns.Method(t);
}
constexpr UWORD MapperInsertReturns(UWORD t)
{
    return sMapper::kMixInsertReturns.Method(t);
}
constexpr UWORD OwnExternalInputs(UWORD t)
{
    return sMirror::kMixExternalInputs.Method(t);
}
constexpr UWORD MapperExternalInputs(UWORD t)
{
    return sMapper::kMixExternalInputs.Method(t);
}

// The constructor builds mTables row by row from this list and later pairs the two by index, so
// both must keep the same order. An entry count here sets the size of the table and with it the
// message length that TakeTable demands. Both main tables hand STRIP_MONO_MAIN to the hooks.
const sTableRow kTableRows[] = {
    {sMirror::kInputSources, sMapper::kInputSources, 48, PATCH_EVENT_INPUT_SOURCES, STRIP_NONE,
     cChannelMapperBase::TABLE_INPUT_SOURCES},
    {sMirror::kInputInsertReturns, sMapper::kInputInsertReturns, 48, PATCH_EVENT_INPUT_INSERT_RETURNS, STRIP_NONE,
     cChannelMapperBase::TABLE_INPUT_INSERT_RETURNS},
    {sMirror::kLocalOutputs, sMapper::kLocalOutputs, 24, PATCH_EVENT_LOCAL_OUTPUTS, STRIP_NONE,
     cChannelMapperBase::TABLE_LOCAL_OUTPUTS},
    {OwnInsertReturns(0), MapperInsertReturns(0), 20, PATCH_EVENT_MIX_INSERT_RETURNS, STRIP_MONO_GROUP, kMixInsert + 0},
    {OwnInsertReturns(1), MapperInsertReturns(1), 10, PATCH_EVENT_MIX_INSERT_RETURNS, STRIP_STEREO_GROUP,
     kMixInsert + 1},
    {OwnInsertReturns(2), MapperInsertReturns(2), 20, PATCH_EVENT_MIX_INSERT_RETURNS, STRIP_MONO_AUX, kMixInsert + 2},
    {OwnInsertReturns(3), MapperInsertReturns(3), 10, PATCH_EVENT_MIX_INSERT_RETURNS, STRIP_STEREO_AUX, kMixInsert + 3},
    {OwnInsertReturns(4), MapperInsertReturns(4), 3, PATCH_EVENT_MIX_INSERT_RETURNS, STRIP_MONO_MAIN, kMixInsert + 4},
    {OwnInsertReturns(5), MapperInsertReturns(5), 20, PATCH_EVENT_MIX_INSERT_RETURNS, STRIP_MONO_MATRIX,
     kMixInsert + 5},
    {OwnInsertReturns(6), MapperInsertReturns(6), 10, PATCH_EVENT_MIX_INSERT_RETURNS, STRIP_STEREO_MATRIX,
     kMixInsert + 6},
    {OwnExternalInputs(0), MapperExternalInputs(0), 20, PATCH_EVENT_MIX_EXTERNAL_INPUTS, STRIP_MONO_GROUP,
     kMixExternal + 0},
    {OwnExternalInputs(1), MapperExternalInputs(1), 10, PATCH_EVENT_MIX_EXTERNAL_INPUTS, STRIP_STEREO_GROUP,
     kMixExternal + 1},
    {OwnExternalInputs(2), MapperExternalInputs(2), 20, PATCH_EVENT_MIX_EXTERNAL_INPUTS, STRIP_MONO_AUX,
     kMixExternal + 2},
    {OwnExternalInputs(3), MapperExternalInputs(3), 10, PATCH_EVENT_MIX_EXTERNAL_INPUTS, STRIP_STEREO_AUX,
     kMixExternal + 3},
    {OwnExternalInputs(4), MapperExternalInputs(4), 3, PATCH_EVENT_MIX_EXTERNAL_INPUTS, STRIP_MONO_MAIN,
     kMixExternal + 4},
    {OwnExternalInputs(5), MapperExternalInputs(5), 20, PATCH_EVENT_MIX_EXTERNAL_INPUTS, STRIP_MONO_MATRIX,
     kMixExternal + 5},
    {OwnExternalInputs(6), MapperExternalInputs(6), 10, PATCH_EVENT_MIX_EXTERNAL_INPUTS, STRIP_STEREO_MATRIX,
     kMixExternal + 6},
    {sMirror::kRivloOutputs, sMapper::kRivloOutputs, 64, PATCH_EVENT_RIVLO_OUTPUTS, STRIP_NONE, kNoBaseTable},
    {sMirror::kIOPortOutputs, sMapper::kIOPortOutputs, 64, PATCH_EVENT_IO_PORT_OUTPUTS, STRIP_NONE, kNoBaseTable},
};
} // namespace

// Gate in front of the receiving methods. The table is found by the message's method, so the row
// index is not needed. False means that nothing was stored.
template <void (cChannelMapperDiscovery::*tReceive)(const cKivNetMessage*)>
bool cChannelMapperDiscovery::TakeTable(cChannelMapperDiscovery& mirror, UWORD, const cKivNetMessage& message)
{
    const sMirroredTable* table = mirror.FindTable(message.mMethod);
    // ReceiveTable reads every entry without checking the length itself, so a short message has to
    // be stopped here.
    if (!table || !mirror.RequireLength(&message, table->mTable.WireSize()))
    {
        return false;
    }
    (mirror.*tReceive)(&message);
    return true;
}

// tFirst is the first method of a row and index the parameter within it: index 4 from
// P_MIX_INSERT_RETURNS is the insert returns of the mains. This needs the methods of one row to be
// consecutive.
template <UWORD tFirst>
void cChannelMapperDiscovery::WriteTable(const cChannelMapperDiscovery& mirror, UWORD index, cKivNetMessage& message)
{
    const cAudioSourceTable& table = mirror.GetTable(static_cast<UWORD>(tFirst + index));
    message.SetLength(table.WireSize());
    table.WriteAllWire(&message, 0);
}

// Every table goes on to the other listeners as it came; the input sources, local outputs, Rivlo and I/O port
// outputs go to the receiving a subclass may follow.
const cChannelMapperDiscovery::tRow cChannelMapperDiscovery::kParameterRows[] = {
    tRow::Bytes(kInputSources, PARAMETER_PASSED_ON, &TakeTable<&cChannelMapperDiscovery::ReceiveInputChannelSources>,
                &WriteTable<P_INPUT_SOURCES>),
    tRow::Bytes(sMirror::kLocalOutputs, PARAMETER_PASSED_ON, &TakeTable<&cChannelMapperDiscovery::ReceiveLocalOutputs>,
                &WriteTable<P_LOCAL_OUTPUTS>),
    tRow::Bytes(kInputInsertReturns, PARAMETER_PASSED_ON, &TakeTable<&cChannelMapperDiscovery::ReceiveTable>,
                &WriteTable<P_INPUT_INSERT_RETURNS>),
    tRow::Bytes(kMixInsertReturns, PARAMETER_PASSED_ON, &TakeTable<&cChannelMapperDiscovery::ReceiveTable>,
                &WriteTable<P_MIX_INSERT_RETURNS>),
    tRow::Bytes(kMixExternalInputs, PARAMETER_PASSED_ON, &TakeTable<&cChannelMapperDiscovery::ReceiveTable>,
                &WriteTable<P_MIX_EXTERNAL_INPUTS>),
    tRow::Bytes(kRivloOutputs, PARAMETER_PASSED_ON, &TakeTable<&cChannelMapperDiscovery::ReceiveRivloOutputs>,
                &WriteTable<P_RIVLO_OUTPUTS>),
    tRow::Bytes(kIOPortOutputs, PARAMETER_PASSED_ON, &TakeTable<&cChannelMapperDiscovery::ReceiveIOPortOutputs>,
                &WriteTable<P_IO_PORT_OUTPUTS>),
};

// Has to be defined after kParameterRows, from which it is built, because statics of one source
// file are initialised in the order of their definitions.
const cParameterTable<cChannelMapperDiscovery> cChannelMapperDiscovery::kParameters(
    cChannelMapperDiscovery::kParameterRows);

// The steps depend on their order: the tables must be built and filled before the base refers to
// them, and the links come last because they can bring in table contents. Without a discovery
// object the configuration stays zeroed, so every mix look-up answers kNoAudioSource, and the
// empty prefix leads the links to this unit's own mapper.
cChannelMapperDiscovery::cChannelMapperDiscovery(const char* name, const cStageBoxDiscoveryObjectBase* discovery)
    : cChannelMapperBase(name, kParameters.NumberOfParameters(), false)
{
    UseParameterTable(kParameters);
    size_t entries = 0;
    for (const sTableRow& row : kTableRows)
    {
        entries += row.mEntries;
    }
    // One buffer serves all tables: 120 entries for inputs, input inserts and local outputs, 2 *
    // 93 for the mixes and 2 * 64 for the other outputs, 434 in all. It is sized by single entries
    // but carved up by whole rows below, so RegionSize must stay proportional to the entry count.
    // The tables lie in this buffer, so it must not be resized afterwards.
    mStorage.assign(cAudioSourceTable::RegionSize(1) * entries, 0);
    mTables.reserve(sizeof kTableRows / sizeof kTableRows[0]);
    UBYTE* region = mStorage.data();
    for (const sTableRow& row : kTableRows)
    {
        mTables.push_back({row.mOwnMethod, row.mChannelMapperMethod, row.mEvent, row.mStripType,
                           cAudioSourceTable(region, row.mEntries)});
        // Until the first message arrives, each entry reads as having no source.
        mTables.back().mTable.Fill(kNoAudioSource);
        region += cAudioSourceTable::RegionSize(row.mEntries);
    }
    // A loop of its own, run once mTables is complete: the base keeps the addresses of its
    // elements, and a vector that grows may move them. For the same reason nothing may be added to
    // mTables later.
    for (size_t i = 0; i < mTables.size(); ++i)
    {
        if (kTableRows[i].mBaseTable != kNoBaseTable)
        {
            mSourceTables[kTableRows[i].mBaseTable] = &mTables[i].mTable;
        }
    }

    const char* prefix = "";
    if (discovery)
    {
        // The configuration is copied once here and the discovery object is not kept, so later
        // changes to it do not reach the mirror by this path.
        mMixerConfiguration = discovery->GetMixerConfiguration();
        // The discovery object has to supply at least kInputConfigurationSize bytes.
        memcpy(mInputConfiguration, discovery->GetInputConfiguration(), sizeof mInputConfiguration);
        prefix = discovery->GetUnitPathPrefix();
    }
    else
    {
        LOG_ERROR("%s: no discovery object, mirroring this unit's channel mapper", GetName());
    }
    // A path too long for a link is refused (and logged) by the system builder.
    char source[cDiscoveryObjectBase::kUnitPathPrefixSize + cDiscoveryObjectBase::kObjectNameSize];
    snprintf(source, sizeof source, "%s%s", prefix, ObjectName(OBJECT_CHANNEL_MAPPER));
    for (const sMirroredTable& table : mTables)
    {
        AddParameterLink(source, table.mChannelMapperMethod, GetName(), table.mOwnMethod, true, false, true);
    }
}

cChannelMapperDiscovery::~cChannelMapperDiscovery()
{
    // Runs while mTables and mStorage still exist; the base destructor's own call comes after they
    // are destroyed.
    Unregister();
}

// Returns null for a method that is not one of the mirrored tables. The pointer stays good for the
// mirror's lifetime, as mTables does not change after construction.
cChannelMapperDiscovery::sMirroredTable* cChannelMapperDiscovery::FindTable(UWORD ownMethod)
{
    for (sMirroredTable& table : mTables)
    {
        if (table.mOwnMethod == ownMethod)
        {
            return &table;
        }
    }
    return nullptr;
}

const cChannelMapperDiscovery::sMirroredTable* cChannelMapperDiscovery::FindTable(UWORD ownMethod) const
{
    // Borrows the search of the other overload, which only reads, so casting the const away
    // modifies nothing.
    return const_cast<cChannelMapperDiscovery*>(this)->FindTable(ownMethod);
}

const cAudioSourceTable& cChannelMapperDiscovery::GetTable(UWORD ownMethod) const
{
    // Stands in for an unknown method, so that callers get a reference in every case. It is shared
    // by all mirrors and is const.
    static const cAudioSourceTable kEmpty;
    const sMirroredTable* table = FindTable(ownMethod);
    return table ? table->mTable : kEmpty;
}

void cChannelMapperDiscovery::ReceiveInputChannelSources(const cKivNetMessage* message)
{
    ReceiveTableAndTell(message, PATCH_EVENT_INPUT_SOURCES);
}

void cChannelMapperDiscovery::ReceiveLocalOutputs(const cKivNetMessage* message)
{
    ReceiveTableAndTell(message, PATCH_EVENT_LOCAL_OUTPUTS);
}

void cChannelMapperDiscovery::ReceiveRivloOutputs(const cKivNetMessage* message)
{
    ReceiveTableAndTell(message, PATCH_EVENT_RIVLO_OUTPUTS);
}

void cChannelMapperDiscovery::ReceiveIOPortOutputs(const cKivNetMessage* message)
{
    // No whole-table report for these outputs; the receiver hears only of the single entries that
    // change.
    ReceiveTable(message);
}

// The report comes after the last entry is stored, so the receiver can read the complete new
// table. It is sent even if no entry differed.
void cChannelMapperDiscovery::ReceiveTableAndTell(const cKivNetMessage* message, ePatchEvent event)
{
    ReceiveTable(message);
    if (mReceiver)
    {
        mReceiver->PatchTableReceived(event);
    }
}

// Raises the hooks only for entries that differ. If a 24-entry table arrives with a new source at
// entry 5 alone, there is one pair of calls, for index 5, and the other 23 are skipped; a table
// equal to the copy raises none.
void cChannelMapperDiscovery::ReceiveTable(const cKivNetMessage* message)
{
    sMirroredTable* table = FindTable(message->mMethod);
    if (!table)
    {
        return;
    }
    for (UBYTE i = 0; i < table->mTable.GetCount(); ++i)
    {
        const sAudioSource source = cAudioSourceTable::ReadWire(message, sAudioSource::kWireSize * i);
        if (source == table->mTable.Get(i))
        {
            continue;
        }
        // The table still holds the old source during this call and holds the new one when
        // HaveChangedSource runs, so an override can compare the two.
        AboutToChangeSource(table->mEvent, table->mTable, i, table->mStripType);
        table->mTable.Set(i, source);
        HaveChangedSource(table->mEvent, table->mTable, i, table->mStripType);
    }
}

// This and HaveChangedSource make the same call to the receiver, told apart by the last argument:
// true before the change, false after it. An override that does not call the base version cuts the
// receiver off from single changes. The index is the table's entry, not a mix-channel number.
void cChannelMapperDiscovery::AboutToChangeSource(ePatchEvent event, const cAudioSourceTable& table, UBYTE index,
                                                  eChannelStripType stripType)
{
    (void)table;
    if (mReceiver)
    {
        mReceiver->PatchSourceChanging(event, index, stripType, true);
    }
}

void cChannelMapperDiscovery::HaveChangedSource(ePatchEvent event, const cAudioSourceTable& table, UBYTE index,
                                                eChannelStripType stripType)
{
    (void)table;
    if (mReceiver)
    {
        mReceiver->PatchSourceChanging(event, index, stripType, false);
    }
}

bool cChannelMapperDiscovery::KindHasPreAmpSource(UBYTE kind, UBYTE number) const
{
    return HasPreAmpSource(static_cast<eMardoChannelType>(kind), number);
}

bool cChannelMapperDiscovery::KindHasSource(UBYTE kind, UBYTE number) const
{
    return HasSource(static_cast<eMardoChannelType>(kind), number);
}

// On false, type and number are left untouched; on true both are written, so neither pointer may
// be null. An output with nothing patched still gives true, with the values of kNoAudioSource.
bool cChannelMapperDiscovery::GetOutputSource(UBYTE table, UBYTE index, UBYTE* type, UBYTE* number) const
{
    if (table > kLocalOutputTable)
    {
        return false;
    }
    const cAudioSourceTable& outputs = GetTable(table == kLinkOutputTable ? P_RIVLO_OUTPUTS : P_LOCAL_OUTPUTS);
    if (index >= outputs.GetCount())
    {
        return false;
    }
    const sAudioSource source = outputs.Get(index);
    *type = static_cast<UBYTE>(source.mSourceType);
    *number = source.mSourceNumber;
    return true;
}

// The result says only whether the kind is one that has sources. A known kind with nothing patched
// gives true and the values of kNoAudioSource; an unknown kind gives the same values and false.
bool cChannelMapperDiscovery::GetKindSource(UBYTE kind, UBYTE number, UBYTE& sourceType, UBYTE& sourceNumber) const
{
    bool known = false;
    const sAudioSource source = SourceOf(static_cast<eMardoChannelType>(kind), number, known);
    sourceType = static_cast<UBYTE>(source.mSourceType);
    sourceNumber = source.mSourceNumber;
    return known;
}

// Searches the local and Rivlo outputs only; for another event the method stays 0 and the answer
// is -1. If a source feeds several outputs, the lowest index is returned.
int cChannelMapperDiscovery::FindOutput(ePatchEvent table, UBYTE type, UBYTE source) const
{
    const UWORD method = table == PATCH_EVENT_LOCAL_OUTPUTS   ? P_LOCAL_OUTPUTS
                         : table == PATCH_EVENT_RIVLO_OUTPUTS ? P_RIVLO_OUTPUTS
                                                              : 0;
    const sMirroredTable* mirrored = method != 0 ? FindTable(method) : nullptr;
    if (!mirrored)
    {
        return -1;
    }
    for (UBYTE i = 0; i < mirrored->mTable.GetCount(); ++i)
    {
        const sAudioSource entry = mirrored->mTable.Get(i);
        if (entry.mSourceType == type && entry.mSourceNumber == source)
        {
            return i;
        }
    }
    return -1;
}

// The caller owns the mirror. The unit is read during construction only and may be null, in which
// case the mirror follows this unit's own mapper.
std::unique_ptr<cSurfaceChannelMapper> MakeChannelMapperDiscovery(const char* name,
                                                                  const cStageBoxDiscoveryObjectBase* unit)
{
    return std::make_unique<cChannelMapperDiscovery>(name, unit);
}

// For a mix this is its external input, not the mix itself. known reports on the kind, not on the
// number: input channel 48 leaves it true and returns kNoAudioSource.
sAudioSource cChannelMapperDiscovery::SourceOf(eMardoChannelType kind, UBYTE number, bool& known) const
{
    known = true;
    switch (kind)
    {
    case MARDO_INPUT_CHANNEL:
        return GetInputChannelSource(number);
    case MARDO_MIX_CHANNEL:
        return GetExternalAudioSourceFromMixNumber(number);
    default:
        known = false;
        return kNoAudioSource;
    }
}

bool cChannelMapperDiscovery::HasPreAmpSource(eMardoChannelType kind, UBYTE number) const
{
    bool known = false;
    const sAudioSource source = SourceOf(kind, number, known);
    if (!known)
    {
        return false;
    }
    // The limit depends on the source type: number 10 has a pre-amp as a Rivlo input but not as a
    // local input.
    return (source.mSourceType == SOURCE_LOCAL_INPUT && source.mSourceNumber < kLocalPreAmps) ||
           (source.mSourceType == SOURCE_RIVLO_INPUT && source.mSourceNumber < kStageBoxPreAmps);
}

bool cChannelMapperDiscovery::HasSource(eMardoChannelType kind, UBYTE number) const
{
    bool known = false;
    const sAudioSource source = SourceOf(kind, number, known);
    return known && !source.IsNone();
}

// Changes the copy without raising the hooks, so neither a subclass nor the receiver is told
// through them. If the same table later comes back from the unit, ReceiveTable finds the entry
// equal and stays silent too.
void cChannelMapperDiscovery::SetInputChannelSource(UBYTE index, const sAudioSource& source)
{
    sMirroredTable* table = FindTable(P_INPUT_SOURCES);
    if (!table || index >= table->mTable.GetCount())
    {
        LOG_ERROR("ChannelNumber out-of-range");
        return;
    }
    // Held until the method returns, so it covers both the change and the sending.
    cRegistryLocker lock;
    table->mTable.Set(index, source);
    // Inform is given the parameter, not the source, so the entry has to be stored before this
    // call.
    kParameters.Inform(*this, kInputSources);
}
