#pragma once

#include "Common/Audio/BoardLink/DSPM5637x.h"
#include "KivNet/Core/KivNetTypes.h"

#include <atomic>

// The 16 DSP objects of one engine, by DSP number; empty until cMardoDSPs loads the DSPs. The engine's context
// holds one. The owner of the engine (the engine root, a test fixture) installs the engine's table for as long
// as the engine lives (cInstalledDSPTable), and every DSP-side driver reaches it through cDSPM5637x::GetDSP.
// The entries are atomic: the start-up fills them on its own thread while other threads may read.
class cDSPTable
{
public:
    cDSPTable();

    cDSPTable(const cDSPTable&) = delete;
    cDSPTable& operator=(const cDSPTable&) = delete;

    // The DSP of a number, or null when the DSPs are not loaded (or the number is above 15).
    cDSPM5637x* Get(UBYTE dspNumber) const
    {
        return dspNumber < cDSPM5637x::kDSPCount ? mDSPs[dspNumber].load() : nullptr;
    }
    // A number above 15 is ignored.
    void Set(UBYTE dspNumber, cDSPM5637x* dsp);

    // The table of the engine in use, or null when none is installed.
    static cDSPTable* Installed() { return sInstalled.load(std::memory_order_acquire); }

private:
    friend class cInstalledDSPTable;

    std::atomic<cDSPM5637x*> mDSPs[cDSPM5637x::kDSPCount];

    static std::atomic<cDSPTable*> sInstalled;
};

// Makes a table the one in use for its own lifetime, then puts back the one it replaced.
class cInstalledDSPTable
{
public:
    explicit cInstalledDSPTable(cDSPTable& table);
    ~cInstalledDSPTable();

    cInstalledDSPTable(const cInstalledDSPTable&) = delete;
    cInstalledDSPTable& operator=(const cInstalledDSPTable&) = delete;

private:
    cDSPTable* mPrevious;
};
