#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <atomic>

class cDSPM5637x;
class cDSPTable;
class cUSBDriverDSP;
class cUSBManager;

// The pauses of the DSP start-up, in milliseconds. The defaults are what the board needs; tests shorten them.
struct sDSPStartupTimings
{
    int mAfterPin9Ms = 10;        // after the DSP board's line 9 is raised
    int mResetPulseMs = 1;        // DSP reset held low
    int mAfterResetMs = 1;        // after the reset is released
    int mBetweenHalvesMs = 10;    // between the two halves of the code load
    int mAfterCodeLoadMs = 800;   // after the second half, before the initial data
    int mAfterWritesMs = 200;     // after the initial writes went out, before the check
};

// The DSP engine's start-up: configures the DSP board's FPGA, then loads the 16 DSPs with their programs
// and initial state, checking that every DSP's program runs (up to 5 attempts). Keeps the DSP command
// driver and the 16 DSP objects, published in the engine's DSP table, until it is destroyed, and serves the
// DSP programs' equate table to every DSP-side driver.
class cMardoDSPs
{
public:
    static constexpr ULONG STATUS_OK = 0;
    static constexpr ULONG STATUS_FPGA_FAILED = 4;
    static constexpr ULONG STATUS_DSP_FAILED = 6;
    static constexpr int kEquateCount = 335;
    static constexpr int kAttempts = 5;
    static constexpr UWORD kStatusAddress = 92;
    static constexpr ULONG kStatusRunning = 57;

    // Runs the whole start-up on the calling thread; GetStatus tells the outcome. The DSP objects go into
    // the given table, by default the installed one (cDSPTable::Installed); with neither they stay private.
    explicit cMardoDSPs(cUSBManager* manager, cDSPTable* table = nullptr);
    // Port pin 12 to 0, the table emptied and the DSP objects deleted, the DSP command driver deleted.
    ~cMardoDSPs();

    cMardoDSPs(const cMardoDSPs&) = delete;
    cMardoDSPs& operator=(const cMardoDSPs&) = delete;

    ULONG GetStatus() const { return mStatus; }
    cUSBDriverDSP* GetDSPDriver() const { return mDSPDriver; }

    // The final enable once the whole engine is built: port pins 14 and 13 to 1, then 12 to 1.
    void EnableEngine();

    // The value of a DSP program symbol (0 to 334); a larger index logs
    // "ERROR - GetEquateValue( EquateIndex = %d)" and gives 0.
    static ULONG GetEquateValue(UWORD equateIndex);

    // The object that loaded the DSPs, or null.
    static cMardoDSPs* Instance() { return sInstance.load(); }

    static sDSPStartupTimings GetTimings();
    static void SetTimings(const sDSPStartupTimings& timings);

private:
    bool LoadAttempt(const sDSPStartupTimings& timings);
    void WriteInitialData();
    void RunInitialWrites();
    void WriteInputDSPInit(cDSPM5637x* dsp, int number);
    void WriteMixDSPInit(cDSPM5637x* dsp, int number);
    void WriteMonitorDSPInit(cDSPM5637x* dsp);
    void WriteFXDSPInit(cDSPM5637x* dsp, int number);
    static void PrintTime(const char* what);

    ULONG mStatus = STATUS_OK;
    cUSBManager* mUSBManager;
    cDSPTable* mTable;
    cUSBDriverDSP* mDSPDriver = nullptr;
    cDSPM5637x* mDSPs[16] = {};

    static std::atomic<cMardoDSPs*> sInstance;
};
