/*
 * Holds the pointer to the table in use and fills table entries.
 */
#include "Common/Audio/BoardLink/DSPTable.h"

std::atomic<cDSPTable*> cDSPTable::sInstalled{nullptr};

cDSPTable::cDSPTable()
{
    for (std::atomic<cDSPM5637x*>& dsp : mDSPs)
    {
        dsp.store(nullptr);
    }
}

void cDSPTable::Set(UBYTE dspNumber, cDSPM5637x* dsp)
{
    if (dspNumber < cDSPM5637x::kDSPCount)
    {
        mDSPs[dspNumber].store(dsp);
    }
}

cInstalledDSPTable::cInstalledDSPTable(cDSPTable& table)
    : mPrevious(cDSPTable::sInstalled.exchange(&table, std::memory_order_acq_rel))
{
}

cInstalledDSPTable::~cInstalledDSPTable()
{
    // Nested installations must end in reverse order, or this store brings back a table whose own
    // installation has already ended.
    cDSPTable::sInstalled.store(mPrevious, std::memory_order_release);
}
