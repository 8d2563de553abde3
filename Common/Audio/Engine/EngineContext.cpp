/*
 * Swaps the engine context in use through one atomic pointer, each installer remembering its
 * predecessor.
 */
#include "Common/Audio/Engine/EngineContext.h"

std::atomic<cEngineContext*> cEngineContext::sInstalled{nullptr};

cEngineContext::cEngineContext(const cCoeffLookup& coeffLookup)
    : mCoeffLookup(coeffLookup)
{
}

// Member order installs the DSP table before the context is published.
cInstalledEngineContext::cInstalledEngineContext(cEngineContext& context)
    : mDSPTable(context.GetDSPTable())
    , mPrevious(cEngineContext::sInstalled.exchange(&context, std::memory_order_acq_rel))
{
}

cInstalledEngineContext::~cInstalledEngineContext()
{
    // Stores unconditionally, so nested installers must end in reverse order.
    cEngineContext::sInstalled.store(mPrevious, std::memory_order_release);
}
