#pragma once

#include "Common/Audio/BoardLink/USBDriverBase.h"

#include <atomic>

class cMardoMeteringSources;

// Reads the DSP engine's meters: one block (command 8) each time its poll period makes it pending, sorted
// into 1087 raw entries that its sources object ("Metering Sources") converts and publishes.
//
// Request 00 03 08; reply 1408 little-endian 32-bit words, word 16 r + d being meter word r of DSP d. The
// words land in the raw array as MeterEntry gives; entries 991 to 1086 stay 0.
//
// The driver does not enter the manager's table by itself: the engine enters it when it starts (Register:
// priority 17, period 1, so the meters are read on every action tick) and it leaves the table when it is
// destroyed. The raw array is written on the thread that runs the table and read on the dispatch thread;
// every entry is an atomic word, so each value read is one whole reading.
class cMardoMeteringDriver : public cUSBDriverBase
{
public:
    static constexpr int kRawEntries = 1087;
    static constexpr int kMappedEntries = 991;
    static constexpr int kDSPs = 16;
    static constexpr int kWordsPerDSP = 88;
    static constexpr int kReplyWords = kDSPs * kWordsPerDSP;
    static constexpr UBYTE kPriority = 17;
    static constexpr UBYTE kPeriod = 1;

    // Creates the sources object under the given name.
    cMardoMeteringDriver(const char* sourcesName, cUSBManager* manager);
    // Leaves the table, then deletes the sources object.
    ~cMardoMeteringDriver() override;

    // Enters the manager's table as due on every action tick.
    void Register();

    bool USBSetup() override;
    void USBReturn() override;

    // Raw entry n as last read; 0 for n above 1086.
    ULONG GetRawValue(int entry) const;

    cMardoMeteringSources* GetSources() const { return mSources; }

    // Where meter word r of DSP d goes in the raw array, and whether it is divided by 4 first; -1 for a
    // word that no entry takes.
    static int MeterEntry(int dsp, int word, bool* scaled = nullptr);

private:
    cMardoMeteringSources* mSources;
    std::atomic<ULONG> mRaw[kRawEntries];
};
