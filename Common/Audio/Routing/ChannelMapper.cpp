#include "Common/Audio/Routing/ChannelMapper.h"

#include "Common/Audio/Engine/InputConfigurationSource.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Routing/ChannelMapperUSBDriver.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"
#include "KivNet/Core/StatusMethods.h"

namespace
{
// Where each table lies in the status record.
constexpr SLONG kStatusIEMToHeadphones = 1;
constexpr SLONG kStatusInputSources = 2;
constexpr SLONG kStatusInputInsertReturns = 98;
constexpr SLONG kStatusMixExternalInputs = 194;
constexpr SLONG kStatusMixInsertReturns = 380;
constexpr SLONG kStatusLocalOutputs = 566;
constexpr SLONG kStatusRivloOutputs = 614;
constexpr SLONG kStatusIOPortOutputs = 742;
constexpr SLONG kStatusTalkbackInput = 870;
constexpr SLONG kStatusFXInputs = 872;
constexpr SLONG kStatusExternalPAFLInput = 936;

// Rivlo outputs that moved between the two status versions: version 1 kept the local expander's outputs
// at 16-19, version 2 keeps them at 60-63.
constexpr UBYTE kVersion1ExpanderOutputs = 16;
constexpr UBYTE kExpanderOutputs = 60;
constexpr UBYTE kExpanderOutputCount = 4;

// The patch bay's own counts (kLocalOutputs, ...) hide the descriptors of the same names.
using sMapper = sChannelMapperParameters;
// A source table goes on to the other listeners as it came; the status record places it itself.
constexpr UBYTE kTableRow = PARAMETER_PASSED_ON | PARAMETER_STATUS_OWN_PLACE;

SLONG MixTableOffset(SLONG base, int table)
{
    SLONG offset = base;
    for (int t = 0; t < table; ++t)
    {
        offset += sAudioSource::kWireSize * kMixTableShapes[t].mEntries;
    }
    return offset;
}
} // namespace

cChannelMapper::cChannelMapper(cChannelMapperUSBDriver* driver, cChannelMapperDevices* deviceManager,
                               cBatteryBackedSRAMManager* sram, const sMixerConfigurationSettings& mixerConfiguration)
    : cChannelMapperBase(ObjectName(OBJECT_CHANNEL_MAPPER), kParameters.NumberOfParameters(), true)
    , mDriver(driver)
    , mDeviceManager(deviceManager)
    , mRegions(sram, ObjectName(OBJECT_CHANNEL_MAPPER))
    , mValidity(kFirstValidityValue, kSecondValidityValue)
{
    UseParameterTable(kParameters);
    TakeRegions();
    mOutputPolarity = std::make_unique<cOutputPolarity>(ObjectName(OBJECT_OUTPUT_SOCKET_POLARITY), sram, this);
    mOutputTables[0] = {P_LOCAL_OUTPUTS, &mLocalOutputs, DESTINATION_LOCAL_OUTPUTS, POLARITY_LOCAL};
    mOutputTables[1] = {P_RIVLO_OUTPUTS, &mRivloOutputs, DESTINATION_RIVLO_OUTPUTS, POLARITY_RIVLO};
    mOutputTables[2] = {P_IO_PORT_OUTPUTS, &mIOPortOutputs, DESTINATION_IO_PORT_OUTPUTS, POLARITY_IO_PORT};
    mOutputTables[3] = {P_FX_INPUTS, &mFXInputs, DESTINATION_FX_INPUTS, POLARITY_NONE};
    mOutputTables[4] = {P_TALKBACK_INPUT, &mTalkbackInput, DESTINATION_TALKBACK_INPUT, POLARITY_NONE};
    mOutputTables[5] = {P_EXTERNAL_PAFL_INPUT, &mExternalPAFLInput, DESTINATION_EXTERNAL_PAFL_INPUT, POLARITY_NONE};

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

    mMixerConfiguration = mixerConfiguration;
    mInputConfiguration = cInputConfigurationSource::Current();
    // Every external input is muted and applied again over the first ticks.
    for (UBYTE m = 0; m < kMixChannels; ++m)
    {
        ScheduleMixChannel(m);
    }
    if (!mValidity.IsValid())
    {
        LoadDefaults();
        mValidity.Write();
    }
    ApplyEverything();
}

cChannelMapper::~cChannelMapper()
{
    Unregister();
    mOutputPolarity.reset();
}

void cChannelMapper::TakeRegions()
{
    auto table = [&](UBYTE count) {
        return cAudioSourceTable(mRegions.Take(cAudioSourceTable::RegionSize(count)), count);
    };
    mValidity.TakeFirst(mRegions);
    mInputSources = table(kInputChannels);
    mInputInsertReturns = table(kInputChannels);
    for (int t = 0; t < MIX_TABLE_COUNT; ++t)
    {
        mMixExternalInputs[t] = table(kMixTableShapes[t].mEntries);
    }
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
        if (o < mixChannels)
        {
            const eChannelStripType type = mMixerConfiguration.GetChannelStripTypeOfMixChannel(o);
            const UBYTE index = mMixerConfiguration.GetMixIndexOfMixChannel(o);
            const bool stereo = mMixerConfiguration.IsStereoMixChannel(o);
            source = MakeAudioSource(GetAudioSourceTypeOfChannelStripType(type),
                                     static_cast<UBYTE>(stereo ? index * 2 + SideOfMixChannel(o) : index));
        }
        mLocalOutputs.Set(o, source);
    }
    mTalkbackInput.Fill(kNoAudioSource);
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
            mDeviceManager->SetInputInsertReturn(c, !source.IsNone());
        }
        if (!source.IsNone())
        {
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
    mRouterChanged = false;
}

void cChannelMapper::SendRequestIfChanged()
{
    if (mRouterChanged && mDriver)
    {
        mDriver->SendRequest();
    }
    mRouterChanged = false;
}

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

// The tables are bytes of their own, and the status record holds them after the headphones flag in an order
// of its own (with the Rivlo outputs of version 1 moved): the patch bay lays the record out itself.
const cChannelMapper::tRow cChannelMapper::kParameterRows[] = {
    // The selected block goes on as it came before its outputs are told, so the take passes it on itself.
    tRow::Of(kSelectedBlock, 0, nullptr, &tRow::ReadKept<&cChannelMapper::mSelectedBlock>)
        .Taking([](cChannelMapper& mapper, UWORD, const cKivNetMessage& message) {
            return mapper.SelectBlock(message);
        }),
    RouterByteRow<true>(kSourceBlock),
    RouterByteRow<false>(kSourceChannel),
    tRow::Bytes(kInputSources, kTableRow, &TakeTable<P_INPUT_SOURCES>, &WriteTable<P_INPUT_SOURCES>),
    tRow::Bytes(sMapper::kLocalOutputs, kTableRow, &TakeTable<P_LOCAL_OUTPUTS>, &WriteTable<P_LOCAL_OUTPUTS>),
    tRow::Bytes(kInputInsertReturns, kTableRow, &TakeTable<P_INPUT_INSERT_RETURNS>, &WriteTable<P_INPUT_INSERT_RETURNS>),
    tRow::Bytes(sMapper::kRivloOutputs, kTableRow, &TakeTable<P_RIVLO_OUTPUTS>, &WriteTable<P_RIVLO_OUTPUTS>),
    tRow::Bytes(sMapper::kIOPortOutputs, kTableRow, &TakeTable<P_IO_PORT_OUTPUTS>, &WriteTable<P_IO_PORT_OUTPUTS>),
    tRow::Bytes(kMixExternalInputs, kTableRow, &TakeTable<P_MIX_EXTERNAL_INPUTS>, &WriteTable<P_MIX_EXTERNAL_INPUTS>),
    tRow::Bytes(kMixInsertReturns, kTableRow, &TakeTable<P_MIX_INSERT_RETURNS>, &WriteTable<P_MIX_INSERT_RETURNS>),
    tRow::Bytes(sMapper::kFXInputs, kTableRow, &TakeTable<P_FX_INPUTS>, &WriteTable<P_FX_INPUTS>),
    tRow::Bytes(kTalkbackInput, kTableRow, &TakeTable<P_TALKBACK_INPUT>, &WriteTable<P_TALKBACK_INPUT>),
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
    tRow::Of(
        kIEMToHeadphones, PARAMETER_PASSED_ON | PARAMETER_STATUS_OWN_PLACE,
        [](cChannelMapper& mapper, UWORD, SLONG value) { mapper.SetIEMToHeadphones(value != 0); },
        [](const cChannelMapper& mapper, UWORD) -> SLONG { return BoolToUBYTE(*mapper.mIEMToHeadphones != 0); }),
    tRow::Bytes(kExternalPAFLInput, PARAMETER_PASSED_ON | PARAMETER_STATUS_OWN_PLACE,
                &TakeTable<P_EXTERNAL_PAFL_INPUT>, &WriteTable<P_EXTERNAL_PAFL_INPUT>),
};
const cParameterTable<cChannelMapper> cChannelMapper::kParameters(cChannelMapper::kParameterRows);

bool cChannelMapper::HandleTableParameter(const cKivNetMessage* message, UWORD parameter)
{
    const cAudioSourceTable* table = TableOfParameter(parameter);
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
    cRouterImage::sOutput current = mRouterImage.Get(mSelectedBlock, output);
    (isBlock ? current.mSourceBlock : current.mSourceChannel) = value;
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
    mRouterChanged = true;
}

std::vector<sAudioSource> cChannelMapper::ReadEntries(const cKivNetMessage* message, SLONG offset, UBYTE count)
{
    std::vector<sAudioSource> entries(count);
    for (UBYTE i = 0; i < count; ++i)
    {
        entries[i] = cAudioSourceTable::ReadWire(message, offset + sAudioSource::kWireSize * i);
    }
    return entries;
}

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
    return const_cast<cAudioSourceTable*>(static_cast<const cChannelMapper*>(this)->TableOfParameter(parameter));
}

void cChannelMapper::InformParameter(UWORD parameter)
{
    kParameters.Inform(*this, Method(parameter));
}

void cChannelMapper::InformSelectedBlock()
{
    for (UWORD p = P_SOURCE_BLOCK; p < P_INPUT_SOURCES; ++p)
    {
        InformParameter(p);
    }
}

void cChannelMapper::WriteStatus(cKivNetMessage* message) const
{
    message->SetUBYTE(kStatusVersion, 0);
    message->SetUBYTE(BoolToUBYTE(*mIEMToHeadphones != 0), kStatusIEMToHeadphones);
    mInputSources.WriteAllWire(message, kStatusInputSources);
    mInputInsertReturns.WriteAllWire(message, kStatusInputInsertReturns);
    for (int t = 0; t < MIX_TABLE_COUNT; ++t)
    {
        mMixExternalInputs[t].WriteAllWire(message, MixTableOffset(kStatusMixExternalInputs, t));
        mMixInsertReturns[t].WriteAllWire(message, MixTableOffset(kStatusMixInsertReturns, t));
    }
    mLocalOutputs.WriteAllWire(message, kStatusLocalOutputs);
    mRivloOutputs.WriteAllWire(message, kStatusRivloOutputs);
    mIOPortOutputs.WriteAllWire(message, kStatusIOPortOutputs);
    mTalkbackInput.WriteAllWire(message, kStatusTalkbackInput);
    mFXInputs.WriteAllWire(message, kStatusFXInputs);
    mExternalPAFLInput.WriteAllWire(message, kStatusExternalPAFLInput);
}

void cChannelMapper::SetStatus(const cKivNetMessage* message)
{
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
    *mIEMToHeadphones = UBYTEToBool(message->GetUBYTE(kStatusIEMToHeadphones)) ? 1 : 0;
    InformParameter(P_IEM_TO_HEADPHONES);
    ApplyHeadphones();

    auto handled = [&](UWORD parameter, bool changed) {
        if (changed)
        {
            InformParameter(parameter);
        }
    };
    handled(P_INPUT_SOURCES, SetInputSources(ReadEntries(message, kStatusInputSources, kInputChannels)));
    handled(P_INPUT_INSERT_RETURNS,
            SetInputInsertReturns(ReadEntries(message, kStatusInputInsertReturns, kInputChannels)));
    for (int t = 0; t < MIX_TABLE_COUNT; ++t)
    {
        const eMixTable table = static_cast<eMixTable>(t);
        handled(static_cast<UWORD>(P_MIX_EXTERNAL_INPUTS + t),
                SetMixExternalInputs(table, ReadEntries(message, MixTableOffset(kStatusMixExternalInputs, t),
                                                        kMixTableShapes[t].mEntries)));
    }
    for (int t = 0; t < MIX_TABLE_COUNT; ++t)
    {
        const eMixTable table = static_cast<eMixTable>(t);
        handled(static_cast<UWORD>(P_MIX_INSERT_RETURNS + t),
                SetMixInsertReturns(table, ReadEntries(message, MixTableOffset(kStatusMixInsertReturns, t),
                                                       kMixTableShapes[t].mEntries)));
    }
    handled(P_LOCAL_OUTPUTS,
            SetOutputTable(mOutputTables[0], ReadEntries(message, kStatusLocalOutputs, kLocalOutputs)));
    std::vector<sAudioSource> rivlo = ReadEntries(message, kStatusRivloOutputs, kRivloOutputs);
    if (version == 1)
    {
        for (UBYTE i = 0; i < kExpanderOutputCount; ++i)
        {
            rivlo[kExpanderOutputs + i] = rivlo[kVersion1ExpanderOutputs + i];
            rivlo[kVersion1ExpanderOutputs + i] = kNoAudioSource;
        }
    }
    handled(P_RIVLO_OUTPUTS, SetOutputTable(mOutputTables[1], rivlo));
    handled(P_IO_PORT_OUTPUTS,
            SetOutputTable(mOutputTables[2], ReadEntries(message, kStatusIOPortOutputs, kIOPortOutputs)));
    handled(P_TALKBACK_INPUT, SetOutputTable(mOutputTables[4], ReadEntries(message, kStatusTalkbackInput, 1)));
    handled(P_FX_INPUTS, SetOutputTable(mOutputTables[3], ReadEntries(message, kStatusFXInputs, kFXInputs)));
    handled(P_EXTERNAL_PAFL_INPUT, SetOutputTable(mOutputTables[5], ReadEntries(message, kStatusExternalPAFLInput, 2)));
    ReleaseInsertReturnsFromOtherUses();
    InformSelectedBlock();
}
