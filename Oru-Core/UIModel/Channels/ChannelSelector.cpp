/*
 * Stores the values reported by every channel's processing objects and presents those of the one
 * selected channel under a single set of selected parameters. Reports enter through
 * PerChannelMessage, which fills the slots and passes on only what belongs to the selection. A
 * selection sets mCategory, mIndex and mStereo and then replays the stored values, while a write
 * to a selected parameter travels back to the channel's own parameter. The sSelectorBlock table
 * translates between both numberings. Outgoing messages share one buffer in mMessages, which must
 * be filled right before each send.
 */
#include "Oru-Core/UIModel/Channels/ChannelSelector.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Engine/StatusRecord.h"
#include "Common/Audio/Routing/ChannelMapper.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SystemBuilder.h"
#include "KivNet/Core/ValueConversions.h"

using namespace ChannelSelectorMap;

namespace
{
// The frequency range of each PEQ band before the object reports it: 20 to 200 Hz, 35 Hz to 1 kHz, 500 Hz to
// 15 kHz, 2 to 20 kHz, as frequency codes.
const UWORD kPEQRanges[4][2] = {
    {0x29CB, 0x6597},
    {0x3854, 0x8F63},
    {0x7D62, 0xD5B5},
    {0xA162, 0xDD2E},
};
// The compressor's gain range, -18 dB to +18 dB as wire gains.
const UWORD kCompressorGainRange[2] = {0x6E00, 0x9200};
// A flat GEQ band record.
const SLONG kFlatGEQRecord[kGEQRecordValues] = {1048576, -1462576, 426621, 1462576, -426621};

// The compressor's selected parameters in the order a new selection tells them.
const UWORD kCompressorOrder[] = {4133, 4134, 4135, 4136, 4137, 4139, 4140, 4141,
                                  4143, 4142, 4144, 4145, 4147, 4148, 4149};

// Value parameters that are still told to the other listeners when the selected category has no such value.
bool InformedWhenDropped(UWORD selected)
{
    // The ranges are tested by number, so they depend on the order of the SEL_ constants.
    return (selected >= SEL_PREAMP_GAIN && selected <= SEL_POLARITY) || selected == SEL_INSERT_1 ||
           selected == SEL_INSERT_2 || (selected >= SEL_PEQ_FIRST && selected <= SEL_PEQ_IN);
}

// The least payload an incoming message must have for its width. Notices need none and fall to 0.
UWORD NeededLength(eSelectorWidth width)
{
    switch (width)
    {
    case WIDTH_UBYTE:
        return 1;
    case WIDTH_UWORD:
        return 2;
    case WIDTH_PAIR:
        return 4;
    case WIDTH_GEQ_RECORD:
        return kGEQRecordLength;
    default:
        return 0;
    }
}
} // namespace

// Fills the slots with usable defaults, restores the stored PFL flag and only then sets up the
// links, so a report arriving over them finds complete tables. A null prefix becomes empty, and a
// longer one is cut to kPrefixSize characters.
cChannelSelector::cChannelSelector(const char* name, const char* unitPrefix,
                                   const sMixerConfigurationSettings& mixerConfiguration,
                                   const sInputConfigurationSettings& inputConfiguration, cChannelMapper* channelMapper,
                                   cPreAmpOptionManager* preAmpOptions, cBatteryBackedSRAMManager* sram)
    : cNetObject(name, kParameters, false, false)
    , mPrefix(unitPrefix ? std::string(unitPrefix).substr(0, kPrefixSize) : std::string())
    , mMixerConfiguration(mixerConfiguration)
    , mInputConfiguration(inputConfiguration)
    , mChannelMapper(channelMapper)
    , mPreAmpOptions(preAmpOptions)
    , mSlots(kParameters)
    , mGEQRecords(static_cast<size_t>(kMixes) * kGEQBands * kGEQRecordValues)
    , mRegions(sram, name)
    , mValidity(kFirstValidityWord, kSecondValidityWord)
    , mMessages(this)
{
    if (mChannelMapper)
    {
        mChannelMapper->AttachChannelSelector(this);
    }
    if (mPreAmpOptions)
    {
        mPreAmpOptions->SetChannelSelector(this);
    }

    size_t count = 0;
    const sSelectorBlock* blocks = Blocks(count);
    for (size_t b = 0; b < count; ++b)
    {
        const sSelectorBlock& block = blocks[b];
        // Only ranges get a start value here; the other slots keep the value they were constructed
        // with until a report arrives.
        if (block.mWidth != WIDTH_PAIR)
        {
            continue;
        }
        const bool compressor = block.mSelected == SEL_COMP_GAIN_RANGE;
        // Each band has four selected parameters, the last being its range, so the division yields
        // the band: SEL_PEQ_FIRST + 7 gives 7 / 4 = 1, the 35 Hz to 1 kHz row.
        const UWORD* range = compressor ? kCompressorGainRange : kPEQRanges[(block.mSelected - SEL_PEQ_FIRST) / 4];
        for (UBYTE channel = 0; channel < ChannelsOfCategory(block.mCategory); ++channel)
        {
            // A block places the same parameter of successive channels mStride apart; with a
            // stride of 2, channel 3 is at mFirst + 6.
            sSlot& slot = mSlots[block.mFirst + block.mStride * channel];
            slot.mValue = range[0];
            slot.mSecond = range[1];
        }
    }
    for (size_t i = 0; i < mGEQRecords.size(); ++i)
    {
        // Records lie one after the other, so the remainder is the position within a record.
        mGEQRecords[i] = kFlatGEQRecord[i % kGEQRecordValues];
    }

    // The flag is taken between the two validity words, so these three calls must keep their
    // order.
    mValidity.TakeFirst(mRegions);
    mDisablePFL.Take(mRegions);
    mValidity.TakeSecond(mRegions);
    // Without valid words the stored flag means nothing: the words are written anew and the flag
    // starts at 0.
    if (!mValidity.IsValid())
    {
        mValidity.Write();
        mDisablePFL = 0;
    }

    const std::string self = mPrefix + GetName();
    const std::string monitor = mPrefix + ObjectName(OBJECT_MONITOR_MANAGER);
    AddParameterLink(self.c_str(), Method(SEL_MONITOR_FEED), monitor.c_str(), Method(0), false, false, false);
    CreateAllAssignments();
}

cChannelSelector::~cChannelSelector()
{
    // Comes first, before the parts this object works with are detached; the mapper and the
    // options are then told to forget the pointer to it.
    Unregister();
    if (mChannelMapper)
    {
        mChannelMapper->AttachChannelSelector(nullptr);
    }
    if (mPreAmpOptions)
    {
        mPreAmpOptions->SetChannelSelector(nullptr);
    }
}

UWORD cChannelSelector::GetValue(UWORD parameter) const
{
    // For a range this is only the lower end, since the upper one is kept in mSecond.
    return parameter < kParameters ? mSlots[parameter].mValue : 0;
}

SLONG cChannelSelector::GetGEQRecordValue(UBYTE mix, UBYTE band, UBYTE value) const
{
    if (mix >= kMixes || band >= kGEQBands || value >= kGEQRecordValues)
    {
        return 0;
    }
    // The table is flat, ordered by mix, band and value: mix 1, band 2, value 3 is at (kGEQBands +
    // 2) * kGEQRecordValues + 3.
    return mGEQRecords[(static_cast<size_t>(mix) * kGEQBands + band) * kGEQRecordValues + value];
}

// ---- Messages ----

void cChannelSelector::EntrypointMessage(cKivNetMessage* message)
{
    // Sorts by number in three steps: methods outside the parameter range go to the base class,
    // parameters outside SEL_FIRST to SEL_LAST are reports of single channels, and the rest
    // concern the selection.
    const UWORD method = message->mMethod;
    if (method < PARAMETER_BASE || method >= PARAMETER_BASE + kParameters)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    const UWORD parameter = static_cast<UWORD>(method - PARAMETER_BASE);
    if (parameter < SEL_FIRST || parameter > SEL_LAST)
    {
        PerChannelMessage(parameter, message);
        return;
    }
    switch (parameter)
    {
    case SEL_SELECTION:
        SelectionMessage(message);
        return;
    case SEL_DISABLE_PFL:
        DisablePFLMessage(message);
        return;
    // Nothing is stored for these; they are only relayed to the other listeners.
    case SEL_ROUTING_SELECT:
    case SEL_INDICATION_PREAMP_AND_TRIM:
    case SEL_INDICATION_PREAMP:
    case SEL_INDICATION_TRIM:
        InformListeners(message);
        return;
    case SEL_GAIN_SELECT:
    case SEL_PREAMP_SELECT:
    case SEL_TRIM_SELECT:
        SelectSwitch(parameter, message);
        return;
    case SEL_INSERT_0:
    case SEL_GEQ_RECORD:
    case SEL_GEQ_NOTICE:
    case SEL_SELECTION_CHANGED:
    case SEL_MONITOR_FEED:
    case SEL_COMP_GAIN_RANGE:
        // Report-only.
        cNetObject::EntrypointMessage(message);
        return;
    default:
        break;
    }
    // Catches the remaining switches, those not listed by name above, before they could be taken
    // for values.
    if (SwitchKind(parameter) != 0)
    {
        SelectSwitch(parameter, message);
        return;
    }
    // The fourth parameter of each band is its range: offset 11 belongs to band 2 and 11 % 4 is 3.
    if (parameter >= SEL_PEQ_FIRST && parameter < SEL_PEQ_IN && (parameter - SEL_PEQ_FIRST) % 4 == 3)
    {
        // The PEQ frequency ranges are report-only.
        cNetObject::EntrypointMessage(message);
        return;
    }
    WriteSelectedValue(parameter, message);
}

void cChannelSelector::SelectionMessage(const cKivNetMessage* message)
{
    if (RequireLength(message, 3))
    {
        // Runs before the relay, so the new channel's values have already gone out when the
        // listeners hear the selection itself.
        ChannelSelectPressed(message);
        // Every other listener of the selection (the surfaces' processing sections) hears the new one.
        InformListeners(message);
    }
}

void cChannelSelector::DisablePFLMessage(const cKivNetMessage* message)
{
    if (RequireLength(message, 1))
    {
        // Passing through bool reduces the byte to a plain flag for storage; the listeners get the
        // message as it came.
        mDisablePFL = BoolToUBYTE(UBYTEToBool(message->GetUBYTE(0)));
        InformListeners(message);
    }
}

// Reads strip type, number and processing index, in that order, and turns them into category,
// index and stereo flag. The caller has checked that the three bytes are there.
void cChannelSelector::ChannelSelectPressed(const cKivNetMessage* message)
{
    cStatusReader reader(*message);
    for (UBYTE& byte : mLastSelection)
    {
        byte = reader.Byte();
    }
    const UBYTE stripType = mLastSelection[0];
    const UBYTE number = mLastSelection[1];
    const UBYTE processing = mLastSelection[2];
    LOG_EVENT("Channel Select Pressed: Strip Type = %d, Channel Number = %d", stripType, number);
    mMonitorFeedBlocked = false;

    // The processing byte is the index for most strips; FX returns replace it with the strip
    // number below.
    UBYTE index = processing;
    eMardoChannelType category = MARDO_NO_CHANNEL;
    bool stereo = false;
    switch (stripType)
    {
    case STRIP_INPUT:
        category = MARDO_INPUT_CHANNEL;
        // The bound is tested first because it guards the array access. Inputs 6 and 7 share pair
        // 3, so with that pair linked selecting 7 works on 6.
        stereo = index < kInputs && mInputConfiguration.mStereoLinked[index / 2];
        if (stereo)
        {
            // The right input of a linked pair has no processing links of its own: the pair's values are
            // those of its left input.
            index = static_cast<UBYTE>(index & ~1);
        }
        break;
    case STRIP_MONO_GROUP:
    case STRIP_MONO_AUX:
    case STRIP_MONO_MAIN:
    case STRIP_MONO_MATRIX:
        category = MARDO_MIX_CHANNEL;
        break;
    case STRIP_STEREO_GROUP:
    case STRIP_STEREO_AUX:
    case STRIP_STEREO_MAIN:
    case STRIP_STEREO_MATRIX:
        category = MARDO_MIX_CHANNEL;
        stereo = true;
        break;
    case STRIP_FX_RETURN:
        index = number;
        category = MARDO_FX_RETURN;
        stereo = true;
        break;
    case STRIP_MONO_WEDGE:
    case STRIP_STEREO_IEM:
        // 255 marks a monitor without processing of its own. The category then stays
        // MARDO_NO_CHANNEL; any other value is taken as the index of a mix, and the monitor feed
        // is blocked.
        if (processing == 255)
        {
            index = 0;
        }
        else
        {
            mMonitorFeedBlocked = true;
            category = MARDO_MIX_CHANNEL;
            stereo = stripType == STRIP_STEREO_IEM;
        }
        break;
    default:
        break;
    }
    // SelectedParameter does not check the index, so this test is what keeps slot lookups inside
    // their block.
    if (category != MARDO_NO_CHANNEL && index >= ChannelsOfCategory(category))
    {
        // A number past the channels of its kind selects nothing.
        index = 0;
        category = MARDO_NO_CHANNEL;
        stereo = false;
    }
    // Must be set before anything is told, since the Inform methods look up their slots through
    // mCategory and mIndex.
    mIndex = index;
    mCategory = category;
    mStereo = stereo;
    InformSelectedChannel(category);
    // An empty message sent after the values, so its listeners can take the replay as complete.
    mMessages.Message().SetLength(0);
    mMessages.InformMessage(Method(SEL_SELECTION_CHANGED));
    // A select switch held down during the change is sent again, so that it applies to the new
    // channel.
    if (mSwitchHeld)
    {
        SendSelectSwitchToMonitor(1, mLastSwitchKind);
    }
}

// Replays stored values only and asks no processing object. Values the category lacks are skipped
// by InformSelectedValue, so the shared helpers can list more than each category has.
void cChannelSelector::InformSelectedChannel(eMardoChannelType category)
{
    switch (category)
    {
    case MARDO_INPUT_CHANNEL:
        InformPreAmpControls();
        for (UWORD selected = SEL_GATE_FIRST; selected <= SEL_GATE_SC_3; ++selected)
        {
            InformSelectedValue(selected);
        }
        InformSelectedValue(SEL_GATE_IN);
        for (UWORD selected = SEL_INSERT_0; selected <= SEL_INSERT_2; ++selected)
        {
            InformSelectedValue(selected);
        }
        InformPEQ();
        InformCompressor();
        break;
    case MARDO_FX_RETURN:
        InformPEQ();
        break;
    case MARDO_MIX_CHANNEL:
        InformPreAmpControls();
        InformPEQ();
        InformCompressor();
        InformGEQ();
        for (UWORD selected = SEL_INSERT_0; selected <= SEL_INSERT_2; ++selected)
        {
            InformSelectedValue(selected);
        }
        break;
    default:
        // With no channel selected there are no slots to read, so just this one parameter is told,
        // as 0.
        mMessages.InformUBYTE(Method(SEL_INSERT_0), 0);
        break;
    }
}

void cChannelSelector::InformPreAmpControls()
{
    if (mCategory != MARDO_INPUT_CHANNEL && mCategory != MARDO_MIX_CHANNEL)
    {
        LOG_ERROR("Bad channel type in InformTR4400ControlSurfacePreAmpControls");
        return;
    }
    for (UWORD selected : {SEL_PREAMP_GAIN, SEL_48V, SEL_PAD, SEL_TRIM, SEL_POLARITY})
    {
        InformSelectedValue(selected);
    }
    // The high pass filter belongs to inputs, so mixes stop after the shared controls.
    if (mCategory == MARDO_INPUT_CHANNEL)
    {
        for (UWORD selected : {SEL_HPF_FREQUENCY, SEL_HPF_IN, SEL_HPF_3})
        {
            InformSelectedValue(selected);
        }
    }
}

void cChannelSelector::InformPEQ()
{
    // Goes through all four bands for one parameter before the next. The ranges, k = 3, are told
    // ahead of k = 1 and 2.
    for (int k : {0, 3, 1, 2})
    {
        for (int band = 0; band < 4; ++band)
        {
            InformSelectedValue(PEQSelected(band, k));
        }
    }
    for (UWORD selected : {SEL_PEQ_LOW_MODE, SEL_PEQ_HIGH_MODE, SEL_PEQ_IN})
    {
        InformSelectedValue(selected);
    }
}

void cChannelSelector::InformCompressor()
{
    // The order comes from the table and is not purely ascending: 4143 is told before 4142.
    for (UWORD selected : kCompressorOrder)
    {
        InformSelectedValue(selected);
    }
}

void cChannelSelector::InformGEQ()
{
    for (UBYTE band = 0; band < kGEQBands; ++band)
    {
        InformSelectedValue(static_cast<UWORD>(SEL_GEQ_BAND_FIRST + band));
    }
    // The records follow the band values and are closed by an empty notice, after which the
    // remaining GEQ values go out.
    for (UBYTE band = 0; band < kGEQBands; ++band)
    {
        InformGEQRecord(band);
    }
    mMessages.Message().SetLength(0);
    mMessages.InformMessage(Method(SEL_GEQ_NOTICE));
    for (UWORD selected : {SEL_GEQ_0, SEL_GEQ_3, SEL_GEQ_4})
    {
        InformSelectedValue(selected);
    }
}

UWORD cChannelSelector::SelectedParameter(const sSelectorBlock* block) const
{
    // The inverse of the channel calculation in PerChannelMessage. It is valid only for a block of
    // the selected category, as mIndex is bounded by that category's channel count.
    return static_cast<UWORD>(block->mFirst + block->mStride * mIndex);
}

// Writes the selected channel's value into the shared message and returns false for widths that do
// not live in a slot, so that nothing is sent for records and notices.
bool cChannelSelector::FillSelectedValue(const sSelectorBlock* block)
{
    const sSlot& slot = mSlots[SelectedParameter(block)];
    cKivNetMessage& out = mMessages.Message();
    switch (block->mWidth)
    {
    case WIDTH_UBYTE:
        out.SetLength(1);
        out.SetUBYTE(static_cast<UBYTE>(slot.mValue), 0);
        return true;
    case WIDTH_UWORD:
        out.SetLength(2);
        out.SetUWORD(slot.mValue, 0);
        return true;
    case WIDTH_PAIR:
        // A range takes five bytes: the lower end at 0, the upper at 2 and a zero byte at 4.
        out.SetLength(5);
        out.SetUWORD(slot.mValue, 0);
        out.SetUWORD(slot.mSecond, 2);
        out.SetUBYTE(0, 4);
        return true;
    default:
        return false;
    }
}

void cChannelSelector::FillGEQRecord(UBYTE band)
{
    cKivNetMessage& out = mMessages.Message();
    out.SetLength(kGEQRecordLength);
    out.SetUBYTE(band, 0);
    for (UBYTE v = 0; v < kGEQRecordValues; ++v)
    {
        // The values follow the band byte at four bytes each, so value 2 starts at 1 + 4 * 2 = 9.
        out.SetSLONG(GetGEQRecordValue(mIndex, band, v), 1 + 4 * v);
    }
}

void cChannelSelector::InformSelectedValue(UWORD selected)
{
    // No block means that the selected category has no such value, and the call does nothing.
    const sSelectorBlock* block = BlockForSelected(selected, mCategory);
    if (block && FillSelectedValue(block))
    {
        mMessages.InformMessage(Method(selected));
    }
}

void cChannelSelector::InformGEQRecord(UBYTE band)
{
    FillGEQRecord(band);
    mMessages.InformMessage(Method(SEL_GEQ_RECORD));
}

// Stores a value set for the selection, passes it to the channel's own parameter and relays it to
// the other listeners. A message too short for its width changes nothing and is not relayed.
void cChannelSelector::WriteSelectedValue(UWORD selected, const cKivNetMessage* message)
{
    const sSelectorBlock* block = BlockForSelected(selected, mCategory);
    if (!block)
    {
        // Not a value of the selected category.
        if (InformedWhenDropped(selected))
        {
            InformListeners(message);
        }
        return;
    }
    if (!RequireLength(message, NeededLength(block->mWidth)))
    {
        return;
    }
    // EntrypointMessage has already diverted ranges and GEQ records, so a byte or a word is
    // expected here.
    const UWORD value = block->mWidth == WIDTH_UWORD ? message->GetUWORD(0) : message->GetUBYTE(0);
    const UWORD parameter = SelectedParameter(block);
    // Stored even if the value is held back below, so a later selection still shows it.
    mSlots[parameter].mValue = value;

    // The outer bands' widths only apply while the band is a bell.
    bool passOn = true;
    if (selected == PEQSelected(0, 0) || selected == PEQSelected(3, 0))
    {
        const UWORD mode = selected == PEQSelected(0, 0) ? SEL_PEQ_LOW_MODE : SEL_PEQ_HIGH_MODE;
        const sSelectorBlock* modeBlock = BlockForSelected(mode, mCategory);
        // Mode 0 is the bell. With the low band in another mode, a new width is kept and relayed
        // but not sent to the channel; a category without a mode value holds it back too.
        passOn = modeBlock && mSlots[SelectedParameter(modeBlock)].mValue == 0;
    }
    if (passOn)
    {
        // Copies the whole payload, including bytes beyond the needed length, because the outgoing
        // message is a separate buffer.
        cKivNetMessage& out = mMessages.Message();
        out.SetLength(message->GetLength());
        for (UWORD i = 0; i < message->GetLength(); ++i)
        {
            out.SetUBYTE(message->GetUBYTE(i), i);
        }
        mMessages.InformMessage(Method(parameter));
    }
    if (selected == SEL_PREAMP_GAIN || selected == SEL_48V || selected == SEL_PAD)
    {
        ShareSelectedPreAmpValue(selected, value);
    }
    InformListeners(message);
}

// Channels fed by the same preamp must show the same setting, so the value is copied to the slot
// of each input and mix with that source. Only slots change and nobody is told; the value appears
// when such a channel is selected.
void cChannelSelector::ShareSelectedPreAmpValue(UWORD selected, UWORD value)
{
    const sAudioSource source = GetSelectedChannelSource();
    if (!IsPreAmpSource(source) || !mChannelMapper)
    {
        return;
    }
    const sSelectorBlock* inputBlock = BlockForSelected(selected, MARDO_INPUT_CHANNEL);
    const sSelectorBlock* mixBlock = BlockForSelected(selected, MARDO_MIX_CHANNEL);
    for (int side = 0; side < (mStereo ? 2 : 1); ++side)
    {
        // The right side is taken to be the next source number: a stereo selection on source 2
        // covers 2 and 3.
        const UBYTE number = static_cast<UBYTE>(source.mSourceNumber + side);
        for (UBYTE input = 0; input < kInputs; ++input)
        {
            const sAudioSource other = mChannelMapper->GetInputChannelSource(input);
            if (other.mSourceType == source.mSourceType && other.mSourceNumber == number)
            {
                mSlots[inputBlock->mFirst + input].mValue = value;
            }
        }
        for (UBYTE mix = 0; mix < kMixes; ++mix)
        {
            const sAudioSource other = mChannelMapper->GetExternalAudioSourceFromMixNumber(mix);
            if (other.mSourceType == source.mSourceType && other.mSourceNumber == number)
            {
                mSlots[mixBlock->mFirst + mix].mValue = value;
            }
        }
    }
}

// ---- Reports of the linked objects ----

void cChannelSelector::PerChannelMessage(UWORD parameter, cKivNetMessage* message)
{
    const sSelectorBlock* block = BlockOfParameter(parameter);
    if (!block)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (!RequireLength(message, NeededLength(block->mWidth)))
    {
        return;
    }
    // Turns the parameter back into its channel: with a stride of 2, mFirst + 6 is channel 3.
    const UBYTE channel = static_cast<UBYTE>((parameter - block->mFirst) / block->mStride);
    const bool selected = block->mCategory == mCategory && channel == mIndex;
    ++mReportsReceived;
    // The reader moves on with each read, so values must be taken in the order of the payload.
    cStatusReader reader(*message);
    switch (block->mWidth)
    {
    case WIDTH_GEQ_RECORD:
        GEQRecordArrived(reader, channel, selected);
        return;
    case WIDTH_NOTICE:
        if (selected)
        {
            mMessages.Message().SetLength(0);
            mMessages.InformMessage(Method(SEL_GEQ_NOTICE));
        }
        return;
    default:
        break;
    }
    // Works once per request: the first report of this preamp parameter for the selected channel
    // clears the flag and replays all the preamp controls.
    if (mPreAmpRefresh && selected && block->mObject == SELECTOR_OBJECT_PREAMP && block->mObjectParameter == 1)
    {
        mPreAmpRefresh = false;
        InformPreAmpControls();
    }
    sSlot& slot = mSlots[parameter];
    slot.mValue = block->mWidth == WIDTH_UBYTE ? reader.Byte() : reader.Word();
    if (block->mWidth == WIDTH_PAIR)
    {
        // The upper end follows the lower one in the message, so it must be read second.
        slot.mSecond = reader.Word();
    }
    // Reports for other channels are only stored and go out when their channel is selected.
    if (selected)
    {
        InformSelectedValue(block->mSelected);
    }
}

void cChannelSelector::GEQRecordArrived(cStatusReader& reader, UBYTE channel, bool selected)
{
    const UBYTE band = reader.Byte();
    // Checked before the table is written, as the band comes from the message; a bad one is logged
    // and the record dropped.
    if (band >= kGEQBands)
    {
        LOG_ERROR("GEQ band %d out of range", band);
        return;
    }
    for (UBYTE v = 0; v < kGEQRecordValues; ++v)
    {
        mGEQRecords[(static_cast<size_t>(channel) * kGEQBands + band) * kGEQRecordValues + v] = reader.SignedLong();
    }
    // Sends just the band that changed, read back from the table.
    if (selected)
    {
        InformGEQRecord(band);
    }
}

// ---- Channel questions ----

sAudioSource cChannelSelector::GetChannelSource(eMardoChannelType category, UBYTE channel) const
{
    // Answers with a default source when there is no mapper, the channel is out of range or the
    // category has no source, so callers need no check of their own.
    if (mChannelMapper && category == MARDO_INPUT_CHANNEL && channel < kInputs)
    {
        return mChannelMapper->GetInputChannelSource(channel);
    }
    if (mChannelMapper && category == MARDO_MIX_CHANNEL && channel < kMixes)
    {
        return mChannelMapper->GetExternalAudioSourceFromMixNumber(channel);
    }
    return sAudioSource{};
}

sAudioSource cChannelSelector::GetSelectedChannelSource() const
{
    return GetChannelSource(mCategory, mIndex);
}

bool cChannelSelector::IsPreAmpSource(const sAudioSource& source)
{
    // Local inputs 0 to 3 and SOURCE_RIVLO_INPUT numbers 0 to 47 count as having a preamp.
    return (source.mSourceType == SOURCE_LOCAL_INPUT && source.mSourceNumber <= 3) ||
           (source.mSourceType == SOURCE_RIVLO_INPUT && source.mSourceNumber < kInputs);
}

bool cChannelSelector::SelectedChannelUsesPreAmp() const
{
    if (mCategory == MARDO_MIX_CHANNEL)
    {
        return true;
    }
    // An input uses its preamp unless its flag is set in the options; without an option manager it
    // always does. FX returns and an empty selection give false.
    return mCategory == MARDO_INPUT_CHANNEL && (!mPreAmpOptions || !mPreAmpOptions->GetFlag(mIndex));
}
