#pragma once

#include "Common/Audio/BoardLink/DSPTable.h"
#include "Common/Audio/Engine/CoeffLookup.h"
#include "KivNet/Core/KivNetTypes.h"

#include <atomic>

class cInputConfigurationSource;

// The state one audio engine shares among its objects, kept together instead of in program-wide variables:
// - the table of its 16 DSP objects, filled by cMardoDSPs;
// - the coefficient lookup its drivers turn gains into DSP words with (the program-wide, never-changing
//   gCoeffLookup unless the context is given another);
// - the length of the scene-recall crossfade in progress (RampLengthTicks), set by the scene manager;
// - the source of the input configuration, which the engine's identification object registers.
// The engine root owns one for the life of the engine and installs it (cInstalledEngineContext) before it
// creates the engine's objects; each test makes a fresh one. The objects reach the installed context when they
// need it, through cDSPM5637x::GetDSP, EngineCoeffLookup, RampLengthTicks and cInputConfigurationSource.
// Everything but the DSP table (see cDSPTable) is read and written on the dispatch thread.
class cEngineContext
{
public:
    explicit cEngineContext(const cCoeffLookup& coeffLookup = gCoeffLookup);

    cEngineContext(const cEngineContext&) = delete;
    cEngineContext& operator=(const cEngineContext&) = delete;

    cDSPTable& GetDSPTable() { return mDSPTable; }
    const cCoeffLookup& GetCoeffLookup() const { return mCoeffLookup; }

    // The crossfade of a recall in 40 ms action ticks: trunc(crossfade x 25 / 256), the crossfade in 1/256 s.
    // 0 (no ramps) until the first recall; keeps its last value between recalls.
    UWORD GetRampLengthTicks() const { return mRampLengthTicks; }
    void SetRampLengthTicks(UWORD ticks) { mRampLengthTicks = ticks; }

    // Null until a source registers; without one every input pair counts as unlinked.
    cInputConfigurationSource* GetInputConfigurationSource() const { return mInputConfigurationSource; }
    void SetInputConfigurationSource(cInputConfigurationSource* source) { mInputConfigurationSource = source; }

    // The context of the engine in use, or null when none is installed.
    static cEngineContext* Installed() { return sInstalled.load(std::memory_order_acquire); }

private:
    friend class cInstalledEngineContext;

    cDSPTable mDSPTable;
    const cCoeffLookup& mCoeffLookup;
    UWORD mRampLengthTicks = 0;
    cInputConfigurationSource* mInputConfigurationSource = nullptr;

    static std::atomic<cEngineContext*> sInstalled;
};

// Makes a context, and its DSP table, the ones in use for its own lifetime, then puts back those it replaced.
class cInstalledEngineContext
{
public:
    explicit cInstalledEngineContext(cEngineContext& context);
    ~cInstalledEngineContext();

    cInstalledEngineContext(const cInstalledEngineContext&) = delete;
    cInstalledEngineContext& operator=(const cInstalledEngineContext&) = delete;

private:
    cInstalledDSPTable mDSPTable;
    cEngineContext* mPrevious;
};

// The coefficient lookup of the installed context; the program-wide table when none is installed.
inline const cCoeffLookup& EngineCoeffLookup()
{
    const cEngineContext* context = cEngineContext::Installed();
    return context ? context->GetCoeffLookup() : gCoeffLookup;
}
