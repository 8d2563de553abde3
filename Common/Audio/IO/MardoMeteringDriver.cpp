/*
 * Turns one reply of the DSP engine into an array of raw meter values. USBSetup sends the request
 * once the driver is pending, and USBReturn reads the reply, asks MeterEntry for the place of each
 * word and stores it there. GetRawValue hands the entries to the sources object, which the
 * constructor makes and the destructor deletes.
 */
#include "Common/Audio/IO/MardoMeteringDriver.h"

#include "Common/Audio/BoardLink/USBManager.h"
#include "Common/Audio/IO/MardoMeteringSources.h"

namespace
{
const UBYTE kMeterRequest[] = {0x00, 0x03, 0x08};
constexpr ULONG kReplyBytes = 4 * cMardoMeteringDriver::kReplyWords;

// The positions of the meter words in the raw array, one row per group of DSPs and words.
struct sMeterBlock
{
    int mFirstDSP;
    int mLastDSP;
    int mFirstWord;
    int mLastWord;
    int mFirstScaledWord; // words from here on are divided by 4; -1 for none
};

// DSPs 0 to 5 with 88 words each fill entries 0 to 527, and DSPs 6 to 10 with 48 words each fill
// 528 to 767. The factors in MeterEntry follow from these ranges, so change them together.
const sMeterBlock kInputDSPs = {0, 5, 0, 87, 64};
const sMeterBlock kMixDSPs = {6, 10, 0, 47, 40};

bool Holds(const sMeterBlock& block, int dsp, int word)
{
    return dsp >= block.mFirstDSP && dsp <= block.mLastDSP && word >= block.mFirstWord && word <= block.mLastWord;
}
} // namespace

cMardoMeteringDriver::cMardoMeteringDriver(const char* sourcesName, cUSBManager* manager)
    : cUSBDriverBase(manager)
{
    // Entries 991 to 1086 are never stored to again, so this loop is what makes them 0.
    for (std::atomic<ULONG>& raw : mRaw)
    {
        raw.store(0, std::memory_order_relaxed);
    }
    mSources = new cMardoMeteringSources(sourcesName, this, manager);
}

cMardoMeteringDriver::~cMardoMeteringDriver()
{
    // Register may not have been called, so the table is asked first.
    if (mUSBManager && mUSBManager->HasDriver(this))
    {
        RemoveDriver();
    }
    delete mSources;
    mSources = nullptr;
}

void cMardoMeteringDriver::Register()
{
    AddDriver(kPriority, kPeriod);
}

int cMardoMeteringDriver::MeterEntry(int dsp, int word, bool* scaled)
{
    if (scaled)
    {
        *scaled = false;
    }
    if (Holds(kInputDSPs, dsp, word))
    {
        // 11 blocks of 48: block word / 8, 8 entries per DSP.
        if (scaled)
        {
            *scaled = word >= kInputDSPs.mFirstScaledWord;
        }
        // DSP 2, word 19 gives 48 * 2 + 8 * 2 + 3 = 115.
        return 48 * (word / 8) + 8 * dsp + word % 8;
    }
    if (Holds(kMixDSPs, dsp, word))
    {
        // 12 blocks of 20: block word / 4, 4 entries per DSP.
        if (scaled)
        {
            *scaled = word >= kMixDSPs.mFirstScaledWord;
        }
        // DSP 7, word 41 gives 528 + 20 * 10 + 4 * 1 + 1 = 733, scaled because 41 is not below 40.
        return 528 + 20 * (word / 4) + 4 * (dsp - 6) + word % 4;
    }
    if (dsp == 11)
    {
        if (word <= 15)
        {
            return 768 + word;
        }
        if (word <= 77)
        {
            return 864 + (word - 16);
        }
        return word == 78 ? 990 : -1;
    }
    if (dsp >= 12 && dsp <= 15)
    {
        if (word <= 19)
        {
            return 784 + 20 * (dsp - 12) + word;
        }
        if (word <= 35)
        {
            return 926 + 16 * (dsp - 12) + (word - 20);
        }
    }
    return -1;
}

bool cMardoMeteringDriver::USBSetup()
{
    if (!IsPending())
    {
        return false;
    }
    SetPending(false);
    WriteFrame(kMeterRequest, sizeof kMeterRequest);
    return true;
}

void cMardoMeteringDriver::USBReturn()
{
    UBYTE reply[kReplyBytes];
    ReadReply(reply, kReplyBytes);
    for (int w = 0; w < kReplyWords; ++w)
    {
        bool scaled = false;
        // The reply interleaves the DSPs: word 306 is meter word 306 / 16 = 19 of DSP 306 % 16 =
        // 2.
        const int entry = MeterEntry(w % kDSPs, w / kDSPs, &scaled);
        if (entry < 0)
        {
            continue;
        }
        const UBYTE* bytes = reply + 4 * w;
        // Each byte is widened before its shift; as a promoted int, the top byte could reach the
        // sign bit.
        ULONG value = static_cast<ULONG>(bytes[0]) | (static_cast<ULONG>(bytes[1]) << 8) |
                      (static_cast<ULONG>(bytes[2]) << 16) | (static_cast<ULONG>(bytes[3]) << 24);
        if (scaled)
        {
            value >>= 2;
        }
        mRaw[entry].store(value, std::memory_order_relaxed);
    }
}

ULONG cMardoMeteringDriver::GetRawValue(int entry) const
{
    if (entry < 0 || entry >= kRawEntries)
    {
        return 0;
    }
    return mRaw[entry].load(std::memory_order_relaxed);
}
