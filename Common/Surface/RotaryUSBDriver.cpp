/*
 * Polls the encoder board over USB and shares its counts among the rotary objects made here.
 * USBSetup sends the request, USBReturn adds the reply to one atomic count per slot, and the
 * objects fetch their counts through TakeDelta. Rings take the other way, from the objects through
 * DrawRing to the switch and LED driver. The enable methods switch single rotaries or single
 * functions of a shared one.
 */
#include "Common/Surface/RotaryUSBDriver.h"

#include "Common/AddressBook/ConsoleObjectNames.h"
#include "Common/Shared/Discovery/OruSurfaceHardwareDiscoveryBase.h"
#include "Common/Surface/MultiContinuousControllerDriver.h"
#include "Common/Surface/RotaryDrivers.h"
#include "Common/Surface/SwitchLEDUSBDriver.h"

#include <cstdio>

// Gives the board slot of each strip's rotary, so strip 0 reads and lights slot 3. Its 28 entries
// set the limit on strips in the constructor.
const UBYTE cRotaryUSBDriver::kStripSlots[28] = {3,  2,  1,  0,  7,  6,  5,  4,  11, 10, 9,  8,  15, 14,
                                                 13, 12, 19, 18, 17, 16, 43, 42, 41, 40, 47, 46, 45, 44};

namespace
{
constexpr UBYTE kCommandRotaries = 0x05;

// The rows are looked up with the same enumerators as mSingles, so their order must match those
// enumerators.
struct sSingleRotary
{
    const char* mName;
    UBYTE mSlot;
    UWORD mMinimum;
    UWORD mMaximum;
};
// In creation order (the frequency-and-width encoders come between the gains and the compressor threshold).
const sSingleRotary kSingles[] = {
    {"Control Surface Preamp Gain Rotary", 20, 0x8500, 0xBC00},
    {"Control Surface HPF Rotary", 21, 10699, 41314},
    {"Control Surface Gate Threshold Rotary", 22, 0x3800, 0x8C00},
    {"Control Surface PEQ LF Gain Rotary", 28, 0x7100, 0x8F00},
    {"Control Surface PEQ LM Gain Rotary", 29, 0x7100, 0x8F00},
    {"Control Surface PEQ HM Gain Rotary", 30, 0x7100, 0x8F00},
    {"Control Surface PEQ HF Gain Rotary", 31, 0x7100, 0x8F00},
    {"Control Surface Comp Threshold Rotary", 25, 20992, 0x9200},
};

// Looked up with the enumerators of mMultis; mSelector names the switch object that picks between
// frequency and width.
struct sFrequencyWidth
{
    const char* mName;
    const char* mSelector;
    UBYTE mSlot;
    UWORD mMinimum;
    UWORD mMaximum;
};
const sFrequencyWidth kFrequencyWidths[] = {
    {"Control Surface PEQ LF Freq Width Rotary", "PEQ LF Shift Switch", 32, 10699, 26007},
    {"Control Surface PEQ LM Freq Width Rotary", "PEQ LM Shift Switch", 33, 14420, 36707},
    {"Control Surface PEQ HM Freq Width Rotary", "PEQ HM Shift Switch", 34, 32098, 54709},
    {"Control Surface PEQ HF Freq Width Rotary", "PEQ HF Shift Switch", 35, 41314, 56622},
};
constexpr UWORD kWidthMaximum = 6272; // the widest PEQ width, not a method
} // namespace

cRotaryUSBDriver::cRotaryUSBDriver(const cOruSurfaceHardwareDiscoveryBase* discovery, cUSBManager* manager,
                                   cSwitchLEDUSBDriver* leds)
    : cUSBDriverBase(manager)
    , mLEDs(leds)
{
    for (auto& delta : mDeltas)
    {
        delta.store(0);
    }
    const int strips = discovery ? discovery->GetTotalNumberOfStrips() : 0;
    // Capped at the length of kStripSlots; without a discovery object no channel rotaries are
    // made.
    mStripCount = static_cast<UBYTE>(strips > 28 ? 28 : strips);
    char name[64];
    for (UBYTE strip = 0; strip < mStripCount; ++strip)
    {
        std::snprintf(name, sizeof name, "Control Surface Channel Rotary %02d", strip + 1);
        auto rotary = MakeMulti(name, 4, "Control Surface Encoder Function Switch Manager", kStripSlots[strip]);
        rotary->SetChildRange(0, 0x6800, 0x9800, false);
        rotary->SetChildRange(1, 0, 74, false);
        // The last two functions treat the bottom of their range as off, unlike the first two.
        rotary->SetChildRange(2, 0x5800, 0x8A00, true);
        rotary->SetChildRange(3, 0x5800, 0x8A00, true);
        mChannelRotaries.push_back(std::move(rotary));
    }
    for (int i = PREAMP; i <= PEQ_HF_GAIN; ++i)
    {
        const sSingleRotary& row = kSingles[i];
        // Single rotaries start disabled, with 15 ring positions, and wait for the enable methods.
        mSingles[static_cast<size_t>(i)] =
            std::make_unique<cRotaryDriver>(row.mName, row.mSlot, this, row.mMinimum, row.mMaximum, 15, false);
    }
    for (int i = PEQ_LF_FREQ_WIDTH; i <= PEQ_HF_FREQ_WIDTH; ++i)
    {
        const sFrequencyWidth& row = kFrequencyWidths[i];
        auto rotary = MakeMulti(row.mName, 2, row.mSelector, row.mSlot);
        rotary->SetChildRange(0, row.mMinimum, row.mMaximum, false);
        // Child 0 is the frequency with the band's own range, child 1 the width with one range for
        // all four bands. They share a ring, but the width uses only 4 positions of it against 15.
        rotary->SetChildRange(1, 0, kWidthMaximum, false);
        rotary->SetChildRingPositions(0, 15);
        rotary->SetChildRingPositions(1, 4);
        mMultis[static_cast<size_t>(i)] = std::move(rotary);
    }
    const sSingleRotary& threshold = kSingles[COMP_THRESHOLD];
    mSingles[COMP_THRESHOLD] = std::make_unique<cRotaryDriver>(threshold.mName, threshold.mSlot, this,
                                                               threshold.mMinimum, threshold.mMaximum, 15, false);
    auto ratioGain =
        MakeMulti("Control Surface Comp Ratio Gain Rotary", 2, "Control Surface Comp Ratio Gain Shift Switch", 24);
    ratioGain->SetChildRange(0, 0, 10368, false);
    ratioGain->SetChildRange(1, 28160, 0x9200, false);
    ratioGain->SetChildRingPositions(0, 15);
    ratioGain->SetChildRingPositions(1, 11);
    mMultis[COMP_RATIO_GAIN] = std::move(ratioGain);
    mTouchAndTurn = std::make_unique<cRotaryWithDeltaAndInformWatchDriver>(sConsoleObjectNames::kTFTRotary, 39, this,
                                                                           14759, 32631);

    // Polling begins only after every rotary has been made. The request is marked pending before
    // USBStart because USBSetup sends nothing otherwise.
    AddDriver(kPriority, kPeriod);
    SetPending(true);
    USBStart();
    // Counts gathered since the start are thrown away, so the rotaries begin at their initial
    // values.
    for (auto& delta : mDeltas)
    {
        delta.store(0);
    }
}

cRotaryUSBDriver::~cRotaryUSBDriver()
{
    // The driver is removed first; then the rotaries go while this object's counts and LED pointer
    // still exist, since they hold it as their ring owner.
    RemoveDriver();
    mTouchAndTurn.reset();
    for (auto& multi : mMultis)
    {
        multi.reset();
    }
    for (auto& single : mSingles)
    {
        single.reset();
    }
    mChannelRotaries.clear();
}

std::unique_ptr<cMultiContinuousControllerDriver> cRotaryUSBDriver::MakeMulti(const char* name, UBYTE children,
                                                                              const char* selector, UBYTE slot)
{
    return std::make_unique<cMultiContinuousControllerDriver>(name, children, selector, this, slot);
}

bool cRotaryUSBDriver::USBSetup()
{
    // One request goes out per pending mark; clearing it keeps a further call from sending a
    // second.
    if (!IsPending())
    {
        return false;
    }
    SetPending(false);
    const UBYTE request[] = {0x00, 0x03, kCommandRotaries};
    WriteFrame(request, sizeof request);
    return true;
}

void cRotaryUSBDriver::USBReturn()
{
    UBYTE counts[kSlots];
    // The reply is read even while locked, so it is used up and its turns are dropped rather than
    // applied after unlocking.
    const ULONG got = ReadReply(counts, kSlots);
    if (mLocked.load())
    {
        return;
    }
    // Only the bytes that came are counted.
    for (ULONG slot = 0; slot < got && slot < static_cast<ULONG>(kSlots); ++slot)
    {
        // Counts add up until an object fetches them, and backward turns work by byte arithmetic:
        // 255 and then 2 make 257, whose low byte is 1, the same as -1 + 2. The sum between two
        // fetches has to stay within -128 to 127 to keep its sign.
        mDeltas[slot].fetch_add(counts[slot]);
    }
}

SBYTE cRotaryUSBDriver::TakeDelta(UBYTE slot)
{
    if (slot >= kSlots)
    {
        return 0;
    }
    // Reading and zeroing are one atomic step, so a count added at the same moment is kept for the
    // next fetch instead of being lost.
    return static_cast<SBYTE>(mDeltas[slot].exchange(0));
}

void cRotaryUSBDriver::ClearDelta(UBYTE slot)
{
    if (slot < kSlots)
    {
        mDeltas[slot].store(0);
    }
}

void cRotaryUSBDriver::DrawRing(UBYTE slot, UBYTE position, UBYTE mode)
{
    // Without an LED driver the rotaries still turn, only their rings are not drawn.
    if (mLEDs)
    {
        mLEDs->SetProcessingRotaryLEDs(slot, position, mode);
    }
}

void cRotaryUSBDriver::ClearRing(UBYTE slot, UBYTE mode)
{
    // Position 255 lies beyond the ring positions used here and asks for a dark ring.
    DrawRing(slot, 255, mode);
}

cMultiContinuousControllerDriver* cRotaryUSBDriver::GetChannelRotary(UBYTE strip) const
{
    // The size is that of the strips actually made, so callers must expect null for a strip the
    // surface lacks.
    return strip < mChannelRotaries.size() ? mChannelRotaries[strip].get() : nullptr;
}

void cRotaryUSBDriver::SetPreampRotaryEnabled(bool enabled)
{
    mSingles[PREAMP]->SetEnabled(enabled);
}

void cRotaryUSBDriver::SetHPFRotaryEnabled(bool enabled)
{
    mSingles[HPF]->SetEnabled(enabled);
}

void cRotaryUSBDriver::SetGateRotaryEnabled(bool enabled)
{
    mSingles[GATE]->SetEnabled(enabled);
}

// Switching on enables all four frequencies but gain and width only for the two middle bands. The
// outer bands' gain and width depend on their filter type and are left to the four methods below.
void cRotaryUSBDriver::SetPEQRotariesEnabled(bool enabled)
{
    mSingles[PEQ_LM_GAIN]->SetEnabled(enabled);
    mSingles[PEQ_HM_GAIN]->SetEnabled(enabled);
    for (int i = PEQ_LF_FREQ_WIDTH; i <= PEQ_HF_FREQ_WIDTH; ++i)
    {
        mMultis[static_cast<size_t>(i)]->SetChildEnabled(0, enabled);
    }
    mMultis[PEQ_LM_FREQ_WIDTH]->SetChildEnabled(1, enabled);
    mMultis[PEQ_HM_FREQ_WIDTH]->SetChildEnabled(1, enabled);
    // Switching off must include the outer bands, because no band type is consulted then and they
    // would otherwise stay lit and turnable.
    if (!enabled)
    {
        mSingles[PEQ_LF_GAIN]->SetEnabled(false);
        mSingles[PEQ_HF_GAIN]->SetEnabled(false);
        mMultis[PEQ_LF_FREQ_WIDTH]->SetChildEnabled(1, false);
        mMultis[PEQ_HF_FREQ_WIDTH]->SetChildEnabled(1, false);
    }
}

void cRotaryUSBDriver::SetPEQLFGainEnabled(bool enabled)
{
    mSingles[PEQ_LF_GAIN]->SetEnabled(enabled);
}

void cRotaryUSBDriver::SetPEQHFGainEnabled(bool enabled)
{
    mSingles[PEQ_HF_GAIN]->SetEnabled(enabled);
}

void cRotaryUSBDriver::SetPEQLFWidthEnabled(bool enabled)
{
    // Only child 1, the width, is switched; the frequency on the same encoder stays usable for a
    // shelf or pass band.
    mMultis[PEQ_LF_FREQ_WIDTH]->SetChildEnabled(1, enabled);
}

void cRotaryUSBDriver::SetPEQHFWidthEnabled(bool enabled)
{
    mMultis[PEQ_HF_FREQ_WIDTH]->SetChildEnabled(1, enabled);
}

void cRotaryUSBDriver::SetCompressorRotariesEnabled(bool enabled)
{
    mSingles[COMP_THRESHOLD]->SetEnabled(enabled);
    // Ratio and gain share one encoder, so both of its functions are switched; otherwise the shift
    // switch could reach one that is still active.
    mMultis[COMP_RATIO_GAIN]->SetChildEnabled(0, enabled);
    mMultis[COMP_RATIO_GAIN]->SetChildEnabled(1, enabled);
}
