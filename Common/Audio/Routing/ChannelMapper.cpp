/*
 * Sets up the patch bay's stored tables, takes parameter and status messages, and brings both to
 * the router image that the USB driver sends to the board. A message first goes to the parameter
 * table, whose rows lead to a setter or to HandleTableParameter; what is no parameter is tried as
 * a status method and then left to the base class. Setters change a table or the image and leave a
 * mark in mRouterChanged, and SendRequestIfChanged turns the marks of one message into a single
 * driver request. Construction must give the tables their memory before anything reads, fills or
 * applies them.
 */
#include "Common/Audio/Routing/ChannelMapper.h"

#include "Common/Audio/Engine/InputConfigurationSource.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Routing/ChannelMapperUSBDriver.h"
#include "Common/Audio/Engine/StatusRecord.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"
#include "KivNet/Core/StatusMethods.h"

namespace
{
// Rivlo outputs that moved between the two status versions: version 1 kept the local expander's outputs
// at 16-19, version 2 keeps them at 60-63.
constexpr UBYTE kVersion1ExpanderOutputs = 16;
constexpr UBYTE kExpanderOutputs = 60;
constexpr UBYTE kExpanderOutputCount = 4;

// The patch bay's own counts (kLocalOutputs, ...) hide the descriptors of the same names.
using sMapper = sChannelMapperParameters;
} // namespace

// The base constructor is given the parameter count of kParameters, and the region source and
// validity words are ready before the body runs. The body then goes from memory to table pointers,
// configuration, defaults if needed, and last the router.
cChannelMapper::cChannelMapper(cChannelMapperUSBDriver* driver, cChannelMapperDevices* deviceManager,
                               cBatteryBackedSRAMManager* sram, const sMixerConfigurationSettings& mixerConfiguration)
    : cChannelMapperBase(ObjectName(OBJECT_CHANNEL_MAPPER), kParameters.NumberOfParameters(), true)
    , mDriver(driver)
    , mDeviceManager(deviceManager)
    , mRegions(sram, ObjectName(OBJECT_CHANNEL_MAPPER))
    , mValidity(kFirstValidityValue, kSecondValidityValue)
{
    UseParameterTable(kParameters);
    // Until this has run the tables have no battery-backed regions and the three flag pointers are
    // null, so it comes before every other use of them.
    TakeRegions();
    mOutputPolarity = std::make_unique<cOutputPolarity>(ObjectName(OBJECT_OUTPUT_SOCKET_POLARITY), sram, this);
    // ApplyEverything picks these rows by position: 0 to 2 are the output sockets, 3 the effect
    // inputs, 4 the talkback input and 5 the external PAFL input. A row moved here must be moved
    // there too. Rows with POLARITY_NONE have no invert flag.
    mOutputTables[0] = {P_LOCAL_OUTPUTS, &mLocalOutputs, DESTINATION_LOCAL_OUTPUTS, POLARITY_LOCAL};
    mOutputTables[1] = {P_RIVLO_OUTPUTS, &mRivloOutputs, DESTINATION_RIVLO_OUTPUTS, POLARITY_RIVLO};
    mOutputTables[2] = {P_IO_PORT_OUTPUTS, &mIOPortOutputs, DESTINATION_IO_PORT_OUTPUTS, POLARITY_IO_PORT};
    mOutputTables[3] = {P_FX_INPUTS, &mFXInputs, DESTINATION_FX_INPUTS, POLARITY_NONE};
    mOutputTables[4] = {P_TALKBACK_INPUT, &mTalkbackInput, DESTINATION_TALKBACK_INPUT, POLARITY_NONE};
    mOutputTables[5] = {P_EXTERNAL_PAFL_INPUT, &mExternalPAFLInput, DESTINATION_EXTERNAL_PAFL_INPUT, POLARITY_NONE};

    // These are pointers to the object's own members, so an index reaches the live table and not a
    // copy. The two mix groups each take MIX_TABLE_COUNT consecutive places from their first
    // index.
    mSourceTables[TABLE_INPUT_SOURCES] = &mInputSources;
    mSourceTables[TABLE_INPUT_INSERT_RETURNS] = &mInputInsertReturns;
    for (int t = 0; t < MIX_TABLE_COUNT; ++t)
    {
        mSourceTables[TABLE_MIX_EXTERNAL_INPUTS + t] = &mMixExternalInputs[t];
        mSourceTables[TABLE_MIX_INSERT_RETURNS + t] = &mMixInsertReturns[t];
    }
    mSourceTables[TABLE_LOCAL_OUTPUTS] = &mLocalOutputs;
    mSourceTables[TABLE_TALKBACK_INPUT] = &mTalkbackInput;
    mSourceTables[TABLE_FX_INPUTS] = &mFXInputs;
    mSourceTables[TABLE_EXTERNAL_PAFL_INPUT] = &mExternalPAFLInput;

    // Both configurations must be in place before the defaults and the first apply, since
    // LoadDefaults lays out the local outputs by the mix channels counted here.
    mMixerConfiguration = mixerConfiguration;
    mInputConfiguration = cInputConfigurationSource::Current();
    // Every external input is muted and applied again over the first ticks.
    for (UBYTE m = 0; m < kMixChannels; ++m)
    {
        ScheduleMixChannel(m);
    }
    // Stored tables are kept when the validity words match. Otherwise the defaults are written
    // first and the words last, so a start cut short in between does not mark half-filled tables
    // as valid.
    if (!mValidity.IsValid())
    {
        LoadDefaults();
        mValidity.Write();
    }
    // Stored and default tables take the same way to the router, so LoadDefaults needs to write
    // memory only.
    ApplyEverything();
}

cChannelMapper::~cChannelMapper()
{
    Unregister();
    // The polarity object was given a pointer to this mapper. Members are destroyed in reverse
    // order of declaration, which would end the tables before it; the explicit reset ends it while
    // they still exist.
    mOutputPolarity.reset();
}

// The order and sizes of these calls are the layout of the battery-backed data. A change to either
// makes contents stored earlier land in other tables, so the calls should be treated as a storage
// format.
void cChannelMapper::TakeRegions()
{
    auto table = [&](UBYTE count) {
        return cAudioSourceTable(mRegions.Take(cAudioSourceTable::RegionSize(count)), count);
    };
    // One validity word lies before the tables and the other, taken at the end, behind them, so
    // the pair encloses the data it vouches for.
    mValidity.TakeFirst(mRegions);
    mInputSources = table(kInputChannels);
    mInputInsertReturns = table(kInputChannels);
    for (int t = 0; t < MIX_TABLE_COUNT; ++t)
    {
        mMixExternalInputs[t] = table(kMixTableShapes[t].mEntries);
    }
    // A loop of its own keeps the external input tables together ahead of the insert return
    // tables; joined with the loop above, the two kinds would alternate in memory.
    for (int t = 0; t < MIX_TABLE_COUNT; ++t)
    {
        mMixInsertReturns[t] = table(kMixTableShapes[t].mEntries);
    }
    mLocalOutputs = table(kLocalOutputs);
    mTalkbackInput = table(1);
    mFXInputs = table(kFXInputs);
    mExternalPAFLInput = table(2);
    mRivloOutputs = table(kRivloOutputs);
    mIOPortOutputs = table(kIOPortOutputs);
    mTalkbackAssigned = mRegions.Take(kMixChannels);
    mSignalGeneratorAssigned = mRegions.Take(kMixChannels);
    mIEMToHeadphones = mRegions.Take(1);
    mValidity.TakeSecond(mRegions);
}

void cChannelMapper::LoadDefaults()
{
    for (UBYTE c = 0; c < kInputChannels; ++c)
    {
        // Channel 39 takes Rivlo input 39, channel 40 takes local input 0 and channel 41 takes
        // local input 1.
        mInputSources.Set(c, c < 40 ? MakeAudioSource(SOURCE_RIVLO_INPUT, c)
                                    : MakeAudioSource(SOURCE_LOCAL_INPUT, static_cast<UBYTE>(c - 40)));
    }
    mInputInsertReturns.Fill(kNoAudioSource);
    for (int t = 0; t < MIX_TABLE_COUNT; ++t)
    {
        mMixExternalInputs[t].Fill(kNoAudioSource);
        mMixInsertReturns[t].Fill(kNoAudioSource);
    }
    // Local output o carries mix channel o, as long as there is one.
    const UWORD mixChannels = mMixerConfiguration.GetTotalNumberOfMixChannels();
    for (UBYTE o = 0; o < kLocalOutputs; ++o)
    {
        sAudioSource source = kNoAudioSource;
        // The configuration is asked only about mix channels it has; outputs past the last one are
        // stored with no source.
        if (o < mixChannels)
        {
            const eChannelStripType type = mMixerConfiguration.GetChannelStripTypeOfMixChannel(o);
            const UBYTE index = mMixerConfiguration.GetMixIndexOfMixChannel(o);
            const bool stereo = mMixerConfiguration.IsStereoMixChannel(o);
            // A stereo mix has two consecutive source numbers, left then right: stereo index 2
            // gives 4 for the left side and 5 for the right. A mono mix uses its index as it is.
            source = MakeAudioSource(GetAudioSourceTypeOfChannelStripType(type),
                                     static_cast<UBYTE>(stereo ? index * 2 + SideOfMixChannel(o) : index));
        }
        mLocalOutputs.Set(o, source);
    }
    mTalkbackInput.Fill(kNoAudioSource);
    // Inputs 0 and 1 take send 0, inputs 2 and 3 stay empty, inputs 4 and 5 take send 1, and so on
    // up to 28 and 29 with send 7.
    for (UBYTE i = 0; i < kFXInputs; ++i)
    {
        // The first two inputs of each effect unit take the FX send of the same number.
        mFXInputs.Set(i, i % 4 < 2 ? MakeAudioSource(SOURCE_FX_SEND, static_cast<UBYTE>(i / 4)) : kNoAudioSource);
    }
    mExternalPAFLInput.Fill(kNoAudioSource);
    mRivloOutputs.Fill(kNoAudioSource);
    mIOPortOutputs.Fill(kNoAudioSource);
    for (UBYTE m = 0; m < kMixChannels; ++m)
    {
        mTalkbackAssigned[m] = 0;
        mSignalGeneratorAssigned[m] = 0;
    }
    *mIEMToHeadphones = 0;
}

// Brings the whole router image in line with the tables and ends in one request to the driver,
// made whether or not an entry differed.
void cChannelMapper::ApplyEverything()
{
    for (UBYTE c = 0; c < kInputChannels; ++c)
    {
        ApplyInputSource(c);
    }
    for (UBYTE c = 0; c < kInputChannels; ++c)
    {
        const sAudioSource source = mInputInsertReturns.Get(c);
        if (mDeviceManager)
        {
            // Told for empty returns as well, so that the device manager gets a definite state for
            // each input channel and not just for the patched ones.
            mDeviceManager->SetInputInsertReturn(c, !source.IsNone());
        }
        if (!source.IsNone())
        {
            // Pre-amplifier settings are not part of the tables, so a return kept in memory needs
            // its socket set to unity again here.
            SetPreAmpToUnity(source);
        }
        ApplyInputInsertReturn(c);
    }
    for (int t = 0; t < 3; ++t)
    {
        ApplyOutputTable(mOutputTables[t]);
    }
    ApplyConfiguredMixInsertReturns();
    ApplyConfiguredMixExternalInputs();
    ApplyOutputTable(mOutputTables[4]); // talkback input
    ApplyOutputTable(mOutputTables[5]); // external PAFL input
    ApplyOutputTable(mOutputTables[3]); // effect inputs
    ApplyHeadphones();
    if (mDriver)
    {
        mDriver->SendRequest();
    }
    // The request above already covers what was applied, so a mark left standing would cause a
    // needless second one after the next message.
    mRouterChanged = false;
}

// Many entries can change within one message, yet the driver is asked once at the end. Without a
// driver the mark is still cleared and the change stays in the image alone.
void cChannelMapper::SendRequestIfChanged()
{
    if (mRouterChanged && mDriver)
    {
        mDriver->SendRequest();
    }
    mRouterChanged = false;
}

// Parameters and status methods both end in SendRequestIfChanged, because either may have altered
// the image. A message left to the base class returns without it.
void cChannelMapper::EntrypointMessage(cKivNetMessage* message)
{
    if (ReceiveParameter(message))
    {
        SendRequestIfChanged();
        return;
    }
    if (!HandleStatusMethods(
            message, [this] { return mSceneSafe || mRecallFilter; }, [this, message] { SetStatus(message); },
            [this, message] {
                // The reply is built in the shared control message, whose length is set before the
                // record is written into it.
                mControlMessage.SetLength(kStatusLength);
                WriteStatus(&mControlMessage);
                SendControlMessage(message->mConnectionId, message->mSource, M_REPLY_OK, kStatusLength);
            }))
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    SendRequestIfChanged();
}

// The row's first parameter plus the index names the table, so one template serves a single table
// and a run of seven: with the mix external inputs starting at 38, index 3 is parameter 41, the
// stereo auxes.
template <UWORD tFirst>
bool cChannelMapper::TakeTable(cChannelMapper& mapper, UWORD index, const cKivNetMessage& message)
{
    // A table too short to take is logged and dropped, as every parameter's short message is: passed on, it would
    // tell the other listeners a table the patch bay does not hold.
    const UWORD parameter = static_cast<UWORD>(tFirst + index);
    if (!mapper.RequireLength(&message, mapper.TableOfParameter(parameter)->WireSize()))
    {
        return false;
    }
    // The result is not looked at: a table equal to the stored one is passed on too.
    mapper.HandleTableParameter(&message, parameter);
    return true;
}

template <UWORD tFirst>
void cChannelMapper::WriteTable(const cChannelMapper& mapper, UWORD index, cKivNetMessage& message)
{
    const cAudioSourceTable* table = mapper.TableOfParameter(static_cast<UWORD>(tFirst + index));
    message.SetLength(table->WireSize());
    table->WriteAllWire(&message, 0);
}

template <UWORD tFirst>
UWORD cChannelMapper::TableWidth(const cChannelMapper& mapper, UWORD index)
{
    return mapper.TableOfParameter(static_cast<UWORD>(tFirst + index))->WireSize();
}

// Unlike a received table, a recalled one is told to listeners only if it changed. No length check
// is needed here, since SetStatus has checked the whole record.
template <UWORD tFirst>
void cChannelMapper::RecallTable(cChannelMapper& mapper, UWORD index, const cKivNetMessage& record)
{
    const UWORD parameter = static_cast<UWORD>(tFirst + index);
    if (mapper.HandleTableParameter(&record, parameter))
    {
        mapper.InformParameter(parameter);
    }
}

template <UWORD tFirst>
constexpr cChannelMapper::tRow cChannelMapper::TableRow(const sParameterDescriptor& parameter)
{
    return tRow::Bytes(parameter, PARAMETER_PASSED_ON, &TakeTable<tFirst>, &WriteTable<tFirst>)
        .InRecord(&RecallTable<tFirst>, &TableWidth<tFirst>);
}

template <bool tIsBlock>
constexpr cChannelMapper::tRow cChannelMapper::RouterByteRow(const sParameterDescriptor& parameter)
{
    return tRow::Of(
               parameter, 0,
               [](cChannelMapper& mapper, UWORD output, SLONG value) {
                   mapper.WriteRouterByte(tIsBlock, static_cast<UBYTE>(output), static_cast<UBYTE>(value));
               },
               [](const cChannelMapper& mapper, UWORD output) -> SLONG {
                   return mapper.ReadRouterByte(tIsBlock, static_cast<UBYTE>(output));
               })
        .Accepting([](const cChannelMapper& mapper, UWORD, SLONG value) {
            return mapper.IsRouterByteInRange(tIsBlock, static_cast<UBYTE>(value));
        });
}

// The rows in the order of the status record (the version byte before them): the headphones flag, then the
// tables, each its message's bytes; the rows of no status field follow.
const cChannelMapper::tRow cChannelMapper::kParameterRows[] = {
    tRow::Of(
        kIEMToHeadphones, PARAMETER_PASSED_ON,
        [](cChannelMapper& mapper, UWORD, SLONG value) { mapper.SetIEMToHeadphones(value != 0); },
        [](const cChannelMapper& mapper, UWORD) -> SLONG { return BoolToUBYTE(*mapper.mIEMToHeadphones != 0); })
        .InRecord([](cChannelMapper& mapper, UWORD, const cKivNetMessage& record) {
            // Told and applied whether it changed or not.
            *mapper.mIEMToHeadphones = UBYTEToBool(record.GetUBYTE(0)) ? 1 : 0;
            // Listeners get the new flag as a parameter of its own, since the status record is not
            // passed on row by row.
            mapper.InformParameter(P_IEM_TO_HEADPHONES);
            mapper.ApplyHeadphones();
        }),
    TableRow<P_INPUT_SOURCES>(kInputSources),
    TableRow<P_INPUT_INSERT_RETURNS>(kInputInsertReturns),
    TableRow<P_MIX_EXTERNAL_INPUTS>(kMixExternalInputs),
    TableRow<P_MIX_INSERT_RETURNS>(kMixInsertReturns),
    TableRow<P_LOCAL_OUTPUTS>(sMapper::kLocalOutputs),
    TableRow<P_RIVLO_OUTPUTS>(sMapper::kRivloOutputs),
    TableRow<P_IO_PORT_OUTPUTS>(sMapper::kIOPortOutputs),
    TableRow<P_TALKBACK_INPUT>(kTalkbackInput),
    TableRow<P_FX_INPUTS>(sMapper::kFXInputs),
    TableRow<P_EXTERNAL_PAFL_INPUT>(kExternalPAFLInput),
    // The selected block goes on as it came before its outputs are told, so the take passes it on itself.
    tRow::Of(kSelectedBlock, 0, nullptr, &tRow::ReadKept<&cChannelMapper::mSelectedBlock>)
        .Taking([](cChannelMapper& mapper, UWORD, const cKivNetMessage& message) {
            return mapper.SelectBlock(message);
        }),
    RouterByteRow<true>(kSourceBlock),
    RouterByteRow<false>(kSourceChannel),
    tRow::Calls<&cChannelMapper::SetTalkbackAssigned, &cChannelMapper::IsTalkbackAssigned>(kTalkbackAssign,
                                                                                            PARAMETER_PASSED_ON),
    tRow::Bytes(kClearTalkback, 0,
                [](cChannelMapper& mapper, UWORD, const cKivNetMessage&) {
                    mapper.ClearTalkbackAssignments();
                    return false;
                }),
    tRow::Of(
        kTalkbackSurface, PARAMETER_PASSED_ON,
        [](cChannelMapper& mapper, UWORD, SLONG value) { mapper.SetTalkbackSwitch(true, value != 0); },
        [](const cChannelMapper& mapper, UWORD) -> SLONG { return BoolToUBYTE(mapper.mTalkbackFromSurface); }),
    tRow::Of(
        kTalkbackEditor, PARAMETER_PASSED_ON,
        [](cChannelMapper& mapper, UWORD, SLONG value) { mapper.SetTalkbackSwitch(false, value != 0); },
        [](const cChannelMapper& mapper, UWORD) -> SLONG { return BoolToUBYTE(mapper.mTalkbackFromEditor); }),
    tRow::Calls<nullptr, &cChannelMapper::IsTalkbackRouted>(kTalkbackRouted),
    tRow::Bytes(kUnassignTalkback, 0,
                [](cChannelMapper& mapper, UWORD, const cKivNetMessage&) {
                    mapper.UnassignTalkback();
                    return false;
                }),
    tRow::Calls<&cChannelMapper::SetSignalGeneratorAssigned, &cChannelMapper::IsSignalGeneratorAssigned>(
        kSignalGeneratorAssign, PARAMETER_PASSED_ON),
};
// Stays below the rows it is built from, as objects in one source file are initialised from top to
// bottom.
const cParameterTable<cChannelMapper> cChannelMapper::kParameters(cChannelMapper::kParameterRows);

// Reads the entries out of the message and hands them to the setter for that kind of table,
// returning whether the stored table changed. The parameter must be one that TableOfParameter
// knows, because both lookups are used without a null check.
bool cChannelMapper::HandleTableParameter(const cKivNetMessage* message, UWORD parameter)
{
    const cAudioSourceTable* table = TableOfParameter(parameter);
    // The count comes from the stored table and not from the message, which is why callers check
    // the length beforehand.
    const std::vector<sAudioSource> entries = ReadEntries(message, 0, table->GetCount());
    if (parameter == P_INPUT_SOURCES)
    {
        return SetInputSources(entries);
    }
    if (parameter == P_INPUT_INSERT_RETURNS)
    {
        return SetInputInsertReturns(entries);
    }
    if (parameter >= P_MIX_EXTERNAL_INPUTS && parameter < P_MIX_EXTERNAL_INPUTS + MIX_TABLE_COUNT)
    {
        return SetMixExternalInputs(static_cast<eMixTable>(parameter - P_MIX_EXTERNAL_INPUTS), entries);
    }
    if (parameter >= P_MIX_INSERT_RETURNS && parameter < P_MIX_INSERT_RETURNS + MIX_TABLE_COUNT)
    {
        // The difference is the mix table's index: with the insert returns starting at 45,
        // parameter 47 gives 2, the mono auxes.
        return SetMixInsertReturns(static_cast<eMixTable>(parameter - P_MIX_INSERT_RETURNS), entries);
    }
    return SetOutputTable(*FindOutputTable(parameter), entries);
}

bool cChannelMapper::SelectBlock(const cKivNetMessage& message)
{
    const UBYTE block = message.GetUBYTE(0);
    // Parameters 1-32 address the outputs of this block: a block past the router's would address none.
    if (block >= RouterCodes::kBlocks)
    {
        LOG_ERROR("Selected router block out of range: %d", block);
        return false;
    }
    mSelectedBlock = block;
    // Listeners must learn the block before its outputs, since the 32 values that follow mean
    // nothing without it.
    InformListeners(&message);
    InformSelectedBlock();
    return true;
}

bool cChannelMapper::IsRouterByteInRange(bool isBlock, UBYTE value) const
{
    // The board reads these bytes as a source block 0-36 and a channel 0-15; anything else would address
    // a source that does not exist.
    if (isBlock ? value > RouterCodes::kHighestSourceBlock : value >= RouterCodes::kChannelsPerBlock)
    {
        LOG_ERROR("Router source %s out of range: %d", isBlock ? "block" : "channel", value);
        return false;
    }
    return true;
}

void cChannelMapper::WriteRouterByte(bool isBlock, UBYTE output, UBYTE value)
{
    // An output's block and channel are stored as one pair but arrive as two parameters, so the
    // pair is read, one half replaced and the whole written back.
    cRouterImage::sOutput current = mRouterImage.Get(mSelectedBlock, output);
    (isBlock ? current.mSourceBlock : current.mSourceChannel) = value;
    // Only a real change is marked, so writing the value already there leads to no driver request.
    if (mRouterImage.Set(mSelectedBlock, output, current))
    {
        mRouterChanged = true;
    }
}

UBYTE cChannelMapper::ReadRouterByte(bool isBlock, UBYTE output) const
{
    const cRouterImage::sOutput value = mRouterImage.Get(mSelectedBlock, output);
    return isBlock ? value.mSourceBlock : value.mSourceChannel;
}

void cChannelMapper::SetIEMToHeadphones(bool on)
{
    *mIEMToHeadphones = on ? 1 : 0;
    ApplyHeadphones();
    // Marked without a comparison, so setting the flag to the value it has still sends a request.
    mRouterChanged = true;
}

std::vector<sAudioSource> cChannelMapper::ReadEntries(const cKivNetMessage* message, SLONG offset, UBYTE count)
{
    std::vector<sAudioSource> entries(count);
    for (UBYTE i = 0; i < count; ++i)
    {
        // Entries lie back to back at two bytes each, so entry 5 starts 10 bytes past the offset.
        entries[i] = cAudioSourceTable::ReadWire(message, offset + sAudioSource::kWireSize * i);
    }
    return entries;
}

// Returns null for a parameter outside the six output-like tables; TableOfParameter passes that
// null on as its answer for a parameter without a table.
const cChannelMapper::sOutputTable* cChannelMapper::FindOutputTable(UWORD parameter) const
{
    for (const sOutputTable& table : mOutputTables)
    {
        if (table.mParameter == parameter)
        {
            return &table;
        }
    }
    return nullptr;
}

const cAudioSourceTable* cChannelMapper::TableOfParameter(UWORD parameter) const
{
    if (parameter == P_INPUT_SOURCES)
    {
        return &mInputSources;
    }
    if (parameter == P_INPUT_INSERT_RETURNS)
    {
        return &mInputInsertReturns;
    }
    if (parameter >= P_MIX_EXTERNAL_INPUTS && parameter < P_MIX_EXTERNAL_INPUTS + MIX_TABLE_COUNT)
    {
        return &mMixExternalInputs[parameter - P_MIX_EXTERNAL_INPUTS];
    }
    if (parameter >= P_MIX_INSERT_RETURNS && parameter < P_MIX_INSERT_RETURNS + MIX_TABLE_COUNT)
    {
        return &mMixInsertReturns[parameter - P_MIX_INSERT_RETURNS];
    }
    const sOutputTable* table = FindOutputTable(parameter);
    return table ? table->mTable : nullptr;
}

cAudioSourceTable* cChannelMapper::TableOfParameter(UWORD parameter)
{
    // Casting const away is allowed here because this overload is called on a non-const mapper; it
    // keeps the lookup in one place.
    return const_cast<cAudioSourceTable*>(static_cast<const cChannelMapper*>(this)->TableOfParameter(parameter));
}

void cChannelMapper::InformParameter(UWORD parameter)
{
    kParameters.Inform(*this, Method(parameter));
}

void cChannelMapper::InformSelectedBlock()
{
    // Relies on the parameter numbers being consecutive: the source blocks, then the source
    // channels, run right up to P_INPUT_SOURCES, which is not included.
    for (UWORD p = P_SOURCE_BLOCK; p < P_INPUT_SOURCES; ++p)
    {
        InformParameter(p);
    }
}

// The version byte and the fields of the rows together make up kStatusLength, the least length
// SetStatus accepts. A row added to the record therefore changes that length and the format.
void cChannelMapper::WriteStatus(cKivNetMessage* message) const
{
    cStatusWriter writer(*message, kStatusLength);
    writer.Byte(kStatusVersion);
    kParameters.WriteRecords(*this, writer);
    writer.Complete(GetName());
}

void cChannelMapper::SetStatus(const cKivNetMessage* message)
{
    // The version byte is read first, so one byte is required before it and the full length only
    // once the version is known.
    if (!RequireLength(message, 1))
    {
        return;
    }
    const UBYTE version = message->GetUBYTE(0);
    if (version != 1 && version != 2)
    {
        LOG_ERROR("Version number mismatch");
        return;
    }
    if (!RequireLength(message, kStatusLength))
    {
        return;
    }
    // The message is const and belongs to the caller, so the positions are changed in a copy.
    cKivNetMessage record = *message;
    if (version == 1)
    {
        // Version 1 kept the local expander's outputs at other Rivlo positions: moved, the record is version 2's.
        const SLONG rivlo = 1 + kParameters.RecordOffset(*this, Method(P_RIVLO_OUTPUTS));
        for (UBYTE i = 0; i < kExpanderOutputCount; ++i)
        {
            // For i = 0 the entry moves from byte 32 of the Rivlo table to byte 120, for i = 3
            // from 38 to 126. The two ranges do not overlap, so no entry is overwritten before it
            // is read.
            const SLONG from = rivlo + sAudioSource::kWireSize * (kVersion1ExpanderOutputs + i);
            cAudioSourceTable::WriteWire(&record, rivlo + sAudioSource::kWireSize * (kExpanderOutputs + i),
                                         cAudioSourceTable::ReadWire(&record, from));
            // Emptied so that the source does not feed the old position as well as the new one.
            cAudioSourceTable::WriteWire(&record, from, kNoAudioSource);
        }
    }
    cStatusReader reader(record);
    reader.Skip(1);
    kParameters.ReadRecords(*this, reader);
    // Tables are recalled one after another, so uses that clash between them can be settled only
    // when the last is in.
    ReleaseInsertReturnsFromOtherUses();
    // Comes last so that listeners hear the outputs as they stand after the recall and the
    // releases.
    InformSelectedBlock();
}
