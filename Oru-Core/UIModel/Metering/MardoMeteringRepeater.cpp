/*
 * Turns each arriving engine meter block into single-parameter meters, peak indicators and
 * gain-reduction histories. HandleBlock first stores the block's values in its row of
 * mBlockValues, and the later steps work from that row, so ReadBlock has to succeed before them.
 * The analyser block, index 10, takes its own path and also ends the cycle: EndOfCycle ages the
 * indicators and sends those that changed. SelectPAFL sets the selection that later blocks use to
 * pick the selected channel's meters and indicators. Meters go out at once, whereas indicators are
 * only marked while blocks are handled and go out at the cycle's end.
 */
#include "Oru-Core/UIModel/Metering/MardoMeteringRepeater.h"

#include "Common/AddressBook/ConsoleParameters.h"
#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Engine/StatusRecord.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"

#include <algorithm>
#include <cstdio>

namespace
{
// The methods the address book gives the surface are the repeater's own.
using sBook = sMeteringRepeaterParameters;
using sRepeater = cMardoMeteringRepeater;
static_assert(sBook::P_RTA_SUMMARY == sRepeater::M_RTA_SUMMARY &&
              sBook::P_SELECTED_GATE_REDUCTION == sRepeater::M_SELECTED_GATE_REDUCTION &&
              sBook::P_SELECTED_GATE_SIDE_CHAIN == sRepeater::M_SELECTED_GATE_SIDE_CHAIN &&
              sBook::P_SELECTED_COMP_REDUCTION == sRepeater::M_SELECTED_COMP_REDUCTION &&
              sBook::P_SELECTED_COMP_SIDE_CHAIN == sRepeater::M_SELECTED_COMP_SIDE_CHAIN &&
              sBook::P_PAFL_SELECTION == sRepeater::M_PAFL_SELECTION);
static_assert(sBook::P_INPUT_PEAKS == sRepeater::M_FIRST_INPUT_PEAK && sBook::P_MIX_PEAKS == sRepeater::M_FIRST_MIX_PEAK &&
              sBook::P_DEATTENUATOR_PEAK == sRepeater::M_FIRST_PAFL_PEAK &&
              sBook::P_WEDGE_PEAK == sRepeater::M_FIRST_PAFL_PEAK + 5 &&
              sBook::P_FX_SEND_PEAKS == sRepeater::M_FIRST_FX_SEND_PEAK &&
              sBook::P_FX_RETURN_PEAKS == sRepeater::M_FIRST_FX_RETURN_PEAK &&
              sBook::P_CYCLE_END_METER == sRepeater::M_CYCLE_END_METER && sBook::P_CYCLE_END == sRepeater::M_CYCLE_END);

// One block of a metering cycle: its count of values and the method of its first republished meter (0: the
// block is not republished value by value).
struct sBlockLayout
{
    int mCount;
    UWORD mFirstMethod;
};

// The methods run on without overlap: each first method is the one before plus that block's count,
// as 0x11ED + 88 = 0x1245. Block 3 sends nothing here, yet its 96 methods from 0x112D stay free,
// which is why block 4 starts at 0x118D. A changed count moves every method after it.
const sBlockLayout kBlockLayouts[cMardoMeteringRepeater::kBlocks] = {
    {96, 0x100D},  // input types 1, 2
    {96, 0x106D},  // input types 3, 4
    {96, 0x10CD},  // input types 5, 6
    {96, 0},       // PAFL meters only
    {96, 0x118D},  // input gate and compressor gain reduction
    {88, 0x11ED},  // input type 11, mix types 12, 13
    {80, 0x1245},  // mix types 14 to 17
    {80, 0x1295},  // mix types 18 to 21
    {56, 0x12E5},  // mix types 22, 23, singles
    {80, 0x131D},  // FX sends, returns and units
    {127, 0},      // analyser bands and FX unit meters
};

constexpr int kBlockInputGainReduction = 4;
constexpr int kBlockMixPostFader = 7;
constexpr int kBlockMixGainReduction = 8;
constexpr int kBlockFX = 9;
constexpr int kBlockRTA = 10;
constexpr int kInputHistories = 96;
constexpr int kMixGainReductionMeters = 20;

// How a PAFL meter reads its block: not at all, the one value, the larger of the value and the next one when
// the selection is stereo, or the value only when the selection is stereo.
enum ePAFLRead : UBYTE
{
    READ_NONE,
    READ_SINGLE,
    READ_PAIR,
    READ_STEREO,
};

// The position read is the selected number plus mOffset. With input 5 selected, {4, 48,
// READ_SINGLE} reads value 53 of block 4; with mix 3 selected, {8, 0, READ_SINGLE} reads value 3
// of block 8.
struct sPAFLSource
{
    SBYTE mBlock; // block index, -1 for none
    UBYTE mOffset; // added to the selected number
    ePAFLRead mRead;
};

// The PAFL meters 0x13EE to 0x13FC: where each reads for a selected input and for a selected mix.
struct sPAFLMeter
{
    UWORD mMethod;
    sPAFLSource mInput;
    sPAFLSource mMix;
};

constexpr sPAFLSource kNoSource = {-1, 0, READ_NONE};

const sPAFLMeter kPAFLMeters[] = {
    {0x13EE, {4, 0, READ_SINGLE}, kNoSource},
    {0x13EF, {2, 48, READ_PAIR}, kNoSource},
    {0x13F0, {4, 48, READ_SINGLE}, {8, 0, READ_SINGLE}},
    {0x13F1, {3, 0, READ_SINGLE}, {7, 40, READ_SINGLE}},
    {0x13F2, {1, 0, READ_PAIR}, {6, 40, READ_PAIR}},
    {0x13F3, {1, 0, READ_SINGLE}, {6, 40, READ_SINGLE}},
    {0x13F4, {1, 1, READ_STEREO}, {6, 41, READ_STEREO}},
    {0x13F5, {0, 48, READ_SINGLE}, {6, 0, READ_SINGLE}},
    {0x13F6, {0, 49, READ_STEREO}, {6, 1, READ_STEREO}},
    {0x13F7, kNoSource, {6, 20, READ_SINGLE}},
    {0x13F8, kNoSource, {6, 21, READ_STEREO}},
    {0x13F9, {0, 0, READ_SINGLE}, kNoSource},
    {0x13FA, {0, 1, READ_STEREO}, kNoSource},
    {0x13FB, {2, 0, READ_SINGLE}, kNoSource},
    {0x13FC, {2, 1, READ_STEREO}, kNoSource},
};

// The PAFL meter whose value also lights the third PAFL indicator.
constexpr UWORD kPAFLIndicatorMeter = 0x13F2;

// The reset values sent when the PAFL selection changes.
struct sPAFLReset
{
    UWORD mMethod;
    GAIN mValue;
};
// Gain reductions go back to 0, which means no reduction, while levels go to the reset level.
const sPAFLReset kPAFLResets[] = {
    {0x13EE, 0},
    {0x13F0, 0},
    {0x13EF, cMardoMeteringRepeater::kPAFLResetLevel},
    {0x13F1, cMardoMeteringRepeater::kPAFLResetLevel},
    {0x13F2, cMardoMeteringRepeater::kPAFLResetLevel},
};

bool IsMonoMixKind(UBYTE kind)
{
    return kind == 2 || kind == 4 || kind == 8 || kind == 10 || kind == 14;
}

// Each stereo kind is a mono kind plus one. Kinds in neither list, apart from the input and FX
// return kinds, end as no selection in SelectPAFL.
bool IsStereoMixKind(UBYTE kind)
{
    return kind == 3 || kind == 5 || kind == 9 || kind == 11 || kind == 15;
}

constexpr UBYTE kKindInput = 1;
constexpr UBYTE kKindFXReturn = 12;
} // namespace

// The ring starts with mNewest 0 and mOldest 1, so the first value lands in slot 1 and the 300th
// in slot 0. From the 301st on, the new value overwrites the oldest one and mOldest moves along
// with it, so At(0) stays the oldest reading held.
void cMardoMeteringRepeater::sMeteringCache::Append(GAIN value)
{
    UWORD next = static_cast<UWORD>(mNewest + 1);
    if (next == mCapacity)
    {
        next = 0;
    }
    mValues[next] = value;
    mNewest = next;
    if (mCount == mCapacity)
    {
        mOldest = static_cast<UWORD>(mOldest + 1 == mCapacity ? 0 : mOldest + 1);
    }
    else
    {
        ++mCount;
    }
}

cMardoMeteringRepeater::cMardoMeteringRepeater()
    : cNetObject(kObjectName, kNumberOfParameters)
    , mHistoryValues(new GAIN[kHistories * kHistoryCapacity]())
{
    for (int h = 0; h < kHistories; ++h)
    {
        // History h owns the 300 values from h * 300 on; history 2 starts at value 600.
        mHistories[h].mValues = mHistoryValues + h * kHistoryCapacity;
    }
    mMeterMessage.SetLength(3);
    mSummaryMessage.SetLength(kSummaryLength);
    mSummaryMessage.mMethod = M_RTA_SUMMARY;
    mSummaryMessage.mConnectionId = 0xFFFF;
    mSummaryMessage.mDestination = 0xFFFF;
    mSummaryMessage.mSource = GetHandle();
}

cMardoMeteringRepeater::~cMardoMeteringRepeater()
{
    // Comes before the delete, because a block handled afterwards would append to freed histories.
    Unregister();
    delete[] mHistoryValues;
}

void cMardoMeteringRepeater::LinkToMeteringSources(const char* unitPathPrefix, bool unlink)
{
    char source[sParameterLinkingCommand::kPathSize];
    // A null prefix counts as an empty one, and a path too long for the buffer is cut.
    std::snprintf(source, sizeof source, "%sMetering Sources", unitPathPrefix ? unitPathPrefix : "");
    // Each of the sources' level slices to the block of the same number.
    static_assert(kBlocks == sMeteringSourcesParameters::kLevelSlices.mCount, "one block per level slice");
    for (int block = 0; block < kBlocks; ++block)
    {
        const UWORD slice = static_cast<UWORD>(block);
        AddParameterLink(source, sMeteringSourcesParameters::kLevelSlices.Method(slice), kObjectName,
                         static_cast<UWORD>(kFirstBlock + block), false, unlink, false);
    }
}

void cMardoMeteringRepeater::EntrypointMessage(cKivNetMessage* message)
{
    if (message->mMethod >= kFirstBlock && message->mMethod < kFirstBlock + kBlocks)
    {
        HandleBlock(message);
        return;
    }
    if (message->mMethod == M_PAFL_SELECTION)
    {
        SelectPAFL(message);
        return;
    }
    cNetObject::EntrypointMessage(message);
}

// Answers a new listener with an indicator's present state. Indicators are sent only when they
// change, so without this the listener would not learn of one already lit until its next change.
void cMardoMeteringRepeater::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    if (parameter < M_FIRST_PEAK || parameter > M_LAST_PEAK)
    {
        cNetObject::UpdateNewObject(connectionId, handle, method, parameter);
        return;
    }
    SendOwnUBYTE(connectionId, handle, method, IsPeakLit(parameter) ? 1 : 0);
}

bool cMardoMeteringRepeater::IsPeakLit(UWORD method) const
{
    if (method < M_FIRST_PEAK || method > M_LAST_PEAK)
    {
        return false;
    }
    return mPeaks[method - M_FIRST_PEAK].mHold != 0;
}

// Maps 0x118D-0x11EC to histories 0-95 and 0x12E5-0x12F8 to 96-115; 0x12E5 - 0x1285 is 0x60, or
// 96. RepublishBlock appends in the same order, so the two must change together.
int cMardoMeteringRepeater::GetMeteringCacheIndex(UWORD method)
{
    if (method >= 0x118D && method <= 0x11EC)
    {
        return method - 0x118D;
    }
    // The mix compressor meters follow the 96 input histories.
    if (method >= 0x12E5 && method <= 0x12F8)
    {
        return method - 0x1285;
    }
    LOG_ERROR("Metering Cache does not exist for this MeterPoint!");
    return 0;
}

std::vector<GAIN> cMardoMeteringRepeater::CopyMeteringCache(UWORD method) const
{
    const sMeteringCache& cache = mHistories[GetMeteringCacheIndex(method)];
    // Append moves the oldest position and overwrites values, so the lock must cover the count and
    // the whole loop. Before 300 readings have come the result is shorter, and it is empty before
    // the first.
    cRegistryLocker lock;
    std::vector<GAIN> values;
    values.reserve(cache.mCount);
    for (int k = 0; k < cache.mCount; ++k)
    {
        values.push_back(cache.At(k));
    }
    return values;
}

// Asked only when a selection message arrives; mPAFLStereo then holds the answer until the next
// selection.
bool cMardoMeteringRepeater::IsInputPairStereoLinked(int pair) const
{
    return cChannelModelConfiguration::Current()->IsInputPairStereo(pair);
}

void cMardoMeteringRepeater::HandleBlock(const cKivNetMessage* message)
{
    const int block = message->mMethod - kFirstBlock;
    const int count = kBlockLayouts[block].mCount;
    const cRegistryRouter* router = GetRegistryRouter();
    // Without a router there is no queue to measure, and the block is handled.
    if (router && router->GetQueuedCount() > kDropLimit)
    {
        ++mDroppedBlocks;
    }
    else if (ReadBlock(message, block, count))
    {
        if (block == kBlockRTA)
        {
            HandleRTABlock();
        }
        else
        {
            RepublishBlock(block, count, kBlockLayouts[block].mFirstMethod);
            LightPeaks(block, count);
            SendPAFLMeters(block);
            LightPAFLPeaks(block);
            if (block == kBlockMixPostFader || block == kBlockMixGainReduction)
            {
                // These two blocks also go out whole, besides their single meters.
                PassOn(message);
            }
        }
    }
    // Outside the branches above, so that a dropped or short analyser block still ends the cycle.
    // Otherwise the holds would not run down and lit indicators would stay lit while the queue is
    // full.
    if (block == kBlockRTA)
    {
        EndOfCycle();
    }
}

// Checks the length for the whole block before storing anything, so a short message leaves the row
// as it was. A block of 96 values needs 192 bytes; bytes beyond the count are not read.
bool cMardoMeteringRepeater::ReadBlock(const cKivNetMessage* message, int block, int count)
{
    cStatusReader reader(*message);
    if (!reader.Has(static_cast<size_t>(2 * count)))
    {
        LOG_ERROR("Meter block 0x%04X holds %d bytes, %d needed", message->mMethod, message->GetLength(), 2 * count);
        ++mDroppedBlocks;
        return false;
    }
    for (int i = 0; i < count; ++i)
    {
        mBlockValues[block][i] = reader.SignedWord();
    }
    return true;
}

// Sends value i under firstMethod + i, so value 3 of block 5 goes out as 0x11F0. Gain-reduction
// values also enter the histories, one entry per block handled: a dropped block leaves no gap or
// filler there.
void cMardoMeteringRepeater::RepublishBlock(int block, int count, UWORD firstMethod)
{
    if (firstMethod == 0)
    {
        return;
    }
    const GAIN* values = mBlockValues[block];
    for (int i = 0; i < count; ++i)
    {
        SendMeter(static_cast<UWORD>(firstMethod + i), values[i], 0);
    }
    if (block == kBlockInputGainReduction)
    {
        for (int i = 0; i < kInputHistories; ++i)
        {
            mHistories[i].Append(values[i]);
        }
    }
    else if (block == kBlockMixGainReduction)
    {
        // Only the first 20 of this block's 56 values are gain reductions with a history; they
        // fill histories 96 to 115.
        for (int i = 0; i < kMixGainReductionMeters; ++i)
        {
            mHistories[kInputHistories + i].Append(values[i]);
        }
    }
}

// Several metering points of one channel share its indicator, so the remainder of the position
// picks the channel. In blocks 0 and 1, positions 5 and 53 both light input 5, method 0x1403. A
// level equal to the threshold counts as a peak.
void cMardoMeteringRepeater::LightPeaks(int block, int count)
{
    const GAIN* values = mBlockValues[block];
    switch (block)
    {
    case 0:
    case 1:
        for (int i = 0; i < count; ++i)
        {
            if (values[i] >= kPeakThreshold)
            {
                Light(static_cast<UWORD>(M_FIRST_INPUT_PEAK + i % kInputs));
            }
        }
        break;
    case 5:
        // The first 48 values belong to inputs and light nothing here; LightPAFLPeaks and this
        // loop use the mix values behind them. Position 70 gives (70 - 48) % 20 = 2, the indicator
        // of mix 2.
        for (int i = kInputs; i < count; ++i)
        {
            if (values[i] >= kPeakThreshold)
            {
                Light(static_cast<UWORD>(M_FIRST_MIX_PEAK + (i - kInputs) % kMixes));
            }
        }
        break;
    case 6:
    case 7:
        // Block 6 counts in full, block 7 only with its first 40 values.
        for (int i = 0; i < count && (block == 6 || i < 2 * kMixes); ++i)
        {
            if (values[i] >= kPeakThreshold)
            {
                Light(static_cast<UWORD>(M_FIRST_MIX_PEAK + i % kMixes));
            }
        }
        break;
    case kBlockMixGainReduction:
        // Three single values with fixed indicators, 0x1445 to 0x1447, which do not depend on the
        // PAFL selection.
        for (int i = 40; i <= 42; ++i)
        {
            if (values[i] >= kPeakThreshold)
            {
                Light(static_cast<UWORD>(M_FIRST_PAFL_PEAK + 3 + (i - 40)));
            }
        }
        break;
    case kBlockFX:
        LightFXPeaks(count);
        break;
    default:
        break;
    }
}

// The block holds four groups of 20 values, each group covering two FX units. Position 48 is group
// 2, place 8, and so lights the return indicator of unit 5, method 0x1455. Places named in none of
// the branches, such as 2, 5 and 10 to 13, light nothing.
void cMardoMeteringRepeater::LightFXPeaks(int count)
{
    const GAIN* values = mBlockValues[kBlockFX];
    for (int i = 0; i < count; ++i)
    {
        if (values[i] < kPeakThreshold)
        {
            continue;
        }
        const int group = i / 20;
        const int p = i % 20;
        int sendUnit = -1;
        int returnUnit = -1;
        if (p == 0 || p == 1)
        {
            sendUnit = 2 * group;
        }
        else if (p == 3 || p == 4)
        {
            sendUnit = 2 * group + 1;
        }
        else if (p == 6 || p == 7 || p == 14 || p == 15)
        {
            returnUnit = 2 * group;
        }
        else if (p == 8 || p == 9 || p == 16 || p == 17)
        {
            returnUnit = 2 * group + 1;
        }
        if (sendUnit >= 0)
        {
            Light(static_cast<UWORD>(M_FIRST_FX_SEND_PEAK + sendUnit));
        }
        if (returnUnit >= 0)
        {
            Light(static_cast<UWORD>(M_FIRST_FX_RETURN_PEAK + returnUnit));
            // FX returns are numbered two to a unit, so returns 10 and 11 both belong to unit 5.
            // Only places 14 to 17 also light the second PAFL indicator.
            if (p >= 14 && mPAFLSelection == PAFL_FX_RETURN && mPAFLNumber / 2 == returnUnit)
            {
                Light(static_cast<UWORD>(M_FIRST_PAFL_PEAK + 1));
            }
        }
    }
}

// Values 0-30 and 31-61 are two sets of the same 31 bands. Both sets are republished, while the
// summary takes the larger value of each band, as a word at byte 2 * band, and the number of the
// highest band in byte 62.
void cMardoMeteringRepeater::HandleRTABlock()
{
    const GAIN* values = mBlockValues[kBlockRTA];
    GAIN peakValue = GAIN_OFF;
    UBYTE peakBand = 0;
    for (int band = 0; band < kRTABands; ++band)
    {
        const GAIN a = values[band];
        const GAIN b = values[kRTABands + band];
        SendMeter(static_cast<UWORD>(0x136E + band), a, 0);
        SendMeter(static_cast<UWORD>(0x138D + band), b, 0);
        const GAIN larger = std::max(a, b);
        mSummaryMessage.SetSWORD(larger, 2 * band);
        // Strictly larger, so the lowest band wins a tie, and band 0 is reported when no band
        // rises above GAIN_OFF.
        if (larger > peakValue)
        {
            peakValue = larger;
            peakBand = static_cast<UBYTE>(band);
        }
    }
    InformOwnUBYTE(M_RTA_PEAK_BAND, peakBand);
    mSummaryMessage.SetUBYTE(peakBand, 2 * kRTABands);
    mSummaryMessage.mSource = GetHandle();
    InformListeners(&mSummaryMessage);
    // Values 62-125 become methods 0x13AD-0x13EC, and value 126 follows as 0x13ED.
    for (int i = 62; i <= 125; ++i)
    {
        SendMeter(static_cast<UWORD>(0x13AD + (i - 62)), values[i], 0);
    }
    SendMeter(0x13ED, values[126], 0);
}

// A peak sets the hold to 10, and the end of that same cycle already lowers it to 9. With no
// further peak, the lit state is sent at the first cycle end and the dark state at the tenth. An
// indicator that did not change sends nothing.
void cMardoMeteringRepeater::EndOfCycle()
{
    for (int p = 0; p < kPeaks; ++p)
    {
        sPeakIndicator& peak = mPeaks[p];
        if (peak.mHold != 0 && --peak.mHold == 0)
        {
            peak.mChanged = true;
        }
        if (peak.mChanged)
        {
            peak.mChanged = false;
            InformOwnUBYTE(static_cast<UWORD>(M_FIRST_PEAK + p), peak.mHold != 0 ? 1 : 0);
        }
    }
    // Sent after all the cycle's meters and indicators, so a listener that waits for these two
    // messages has already been sent the rest.
    SendMeter(M_CYCLE_END_METER, GAIN_OFF, 1);
    InformOwnUBYTE(M_CYCLE_END, 0);
}

// Sends the block on under the method it came with, in a message of this object. All the bytes are
// copied, including any beyond the block's count.
void cMardoMeteringRepeater::PassOn(const cKivNetMessage* message)
{
    cKivNetMessage& copy = StartOwnChange(message->mMethod, message->GetLength());
    const UBYTE* data = message->GetDataPointer(0);
    UBYTE* target = copy.GetDataPointer(0);
    if (data && target)
    {
        std::copy(data, data + message->GetLength(), target);
    }
    InformListeners(&copy);
}

// Reads the kind from byte 0 and the number from byte 2. A short message leaves the selection
// untouched, whereas an unknown kind or a number out of range clears it.
void cMardoMeteringRepeater::SelectPAFL(const cKivNetMessage* message)
{
    cStatusReader reader(*message);
    if (!reader.Has(3))
    {
        LOG_ERROR("PAFL selection of %d bytes, 3 needed", message->GetLength());
        return;
    }
    const UBYTE kind = reader.Byte();
    reader.Skip(1);
    const UBYTE number = reader.Byte();
    mPAFLNumber = number;
    mPAFLStereo = false;
    if (kind == kKindInput && number < kInputs)
    {
        mPAFLSelection = PAFL_INPUT;
        // Two inputs form a pair: inputs 4 and 5 are pair 2.
        mPAFLStereo = IsInputPairStereoLinked(number / 2);
    }
    else if ((IsMonoMixKind(kind) || IsStereoMixKind(kind)) && number < kMixes)
    {
        mPAFLSelection = PAFL_MIX;
        mPAFLStereo = IsStereoMixKind(kind);
    }
    else if (kind == kKindFXReturn && number < kFXUnits * 2)
    {
        mPAFLSelection = PAFL_FX_RETURN;
        mPAFLStereo = true;
    }
    else
    {
        mPAFLSelection = PAFL_NONE;
        mPAFLNumber = 0;
    }
    for (const sPAFLReset& reset : kPAFLResets)
    {
        // Flag 1 marks these values as resets, so that a listener can tell them from readings.
        SendMeter(reset.mMethod, reset.mValue, 1);
    }
    mPAFLRemembered = kPAFLResetLevel;
    // Only the first three PAFL indicators follow the selection. They are marked here and sent at
    // the end of the cycle.
    for (int p = 0; p < 3; ++p)
    {
        Reset(static_cast<UWORD>(M_FIRST_PAFL_PEAK + p));
    }
}

// Positions past the block's count read as GAIN_OFF. This matters at the upper edge: input 47 with
// offset 49 gives position 96, one past the end of a block of 96 values.
GAIN cMardoMeteringRepeater::Value(int block, int position) const
{
    return position >= 0 && position < kBlockLayouts[block].mCount ? mBlockValues[block][position] : GAIN_OFF;
}

GAIN cMardoMeteringRepeater::Pair(int block, int position) const
{
    const GAIN first = Value(block, position);
    return mPAFLStereo ? std::max(first, Value(block, position + 1)) : first;
}

// Runs for each block and sends just the PAFL meters that read from it. With stereo input 4
// selected, block 1 gives 0x13F2 the larger of values 4 and 5, 0x13F3 value 4 and 0x13F4 value 5.
// Nothing is sent for an FX return or without a selection.
void cMardoMeteringRepeater::SendPAFLMeters(int block)
{
    if (mPAFLSelection != PAFL_INPUT && mPAFLSelection != PAFL_MIX)
    {
        return;
    }
    for (const sPAFLMeter& meter : kPAFLMeters)
    {
        const sPAFLSource& source = mPAFLSelection == PAFL_INPUT ? meter.mInput : meter.mMix;
        // Unused sources carry block -1, which matches no block. Right-hand meters are left out
        // for a mono selection.
        if (source.mBlock != block || (source.mRead == READ_STEREO && !mPAFLStereo))
        {
            continue;
        }
        const int position = mPAFLNumber + source.mOffset;
        const GAIN value = source.mRead == READ_PAIR ? Pair(block, position) : Value(block, position);
        SendMeter(meter.mMethod, value, 0);
        if (meter.mMethod == kPAFLIndicatorMeter)
        {
            mPAFLRemembered = value;
            if (value >= kPeakThreshold)
            {
                Light(static_cast<UWORD>(M_FIRST_PAFL_PEAK + 2));
            }
        }
    }
}

// Lights the first two PAFL indicators from the selected channel; the third is lit in
// SendPAFLMeters, and an FX return's in LightFXPeaks. For an input, both come from block 0:
// position s for the first and s + 48 for the second. For a mix, the first comes from block 5,
// behind its 48 input values, and the second from block 6.
void cMardoMeteringRepeater::LightPAFLPeaks(int block)
{
    const int s = mPAFLNumber;
    if (mPAFLSelection == PAFL_INPUT)
    {
        if (block == 0)
        {
            if (Pair(0, s) >= kPeakThreshold)
            {
                Light(M_FIRST_PAFL_PEAK);
            }
            if (Pair(0, s + kInputs) >= kPeakThreshold)
            {
                Light(static_cast<UWORD>(M_FIRST_PAFL_PEAK + 1));
            }
        }
        else if (block == 2 && Pair(2, s) >= kPeakThreshold)
        {
            // The selected input's own indicator; for a stereo pair the second input's.
            Light(static_cast<UWORD>(M_FIRST_INPUT_PEAK + std::min(s + (mPAFLStereo ? 1 : 0), kInputs - 1)));
        }
    }
    else if (mPAFLSelection == PAFL_MIX)
    {
        if (block == 5 && Value(5, s + kInputs) >= kPeakThreshold)
        {
            Light(M_FIRST_PAFL_PEAK);
        }
        else if (block == 6 && Pair(6, s) >= kPeakThreshold)
        {
            Light(static_cast<UWORD>(M_FIRST_PAFL_PEAK + 1));
        }
    }
}

// The method must lie within 0x13FE-0x1457, since it indexes mPeaks unchecked. A peak on a lit
// indicator restarts the ten cycles without marking a change, so steady peaks cause no repeated
// messages.
void cMardoMeteringRepeater::Light(UWORD peakMethod)
{
    sPeakIndicator& peak = mPeaks[peakMethod - M_FIRST_PEAK];
    if (peak.mHold == 0)
    {
        peak.mChanged = true;
    }
    peak.mHold = kHoldCycles;
}

// Marks a change even if the indicator was dark, so its state goes out at the next cycle end: 0,
// or 1 if a peak lights it again before then.
void cMardoMeteringRepeater::Reset(UWORD peakMethod)
{
    sPeakIndicator& peak = mPeaks[peakMethod - M_FIRST_PEAK];
    peak.mHold = 0;
    peak.mChanged = true;
}

// Refills one shared message for each meter, so calls must not overlap: the level goes into bytes
// 0 and 1, the flag into byte 2.
void cMardoMeteringRepeater::SendMeter(UWORD method, GAIN value, UBYTE flag)
{
    mMeterMessage.mMethod = method;
    mMeterMessage.mSource = GetHandle();
    mMeterMessage.mConnectionId = 0xFFFF;
    mMeterMessage.SetSWORD(value, 0);
    mMeterMessage.SetUBYTE(flag, 2);
    InformListeners(&mMeterMessage);
}
