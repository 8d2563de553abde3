/*
 * Turns the manager's computed settings into writes to the Y memory of one DSP, at addresses
 * looked up once in the constructor. The manager decides what to send and when; this side knows
 * only where the words go. The two call each other during construction, so the order there
 * matters.
 */
#include "Common/Audio/IO/SignalGeneratorDriver.h"

#include "Common/Audio/BoardLink/DSPM5637x.h"
#include "Common/Audio/BoardLink/MardoDSPs.h"
#include "Common/Audio/Engine/DSPSymbols.h"
#include "Common/Audio/IO/SignalGeneratorManager.h"
#include "KivNet/Core/LogRoutines.h"

namespace
{
ULONG E(UWORD index)
{
    return cMardoDSPs::GetEquateValue(index);
}
} // namespace

cSignalGeneratorDriver::cSignalGeneratorDriver(cBatteryBackedSRAMManager* sram)
    : mDSP(cDSPM5637x::GetDSP(kDSP))
    , mSineLevel(E(SYMBOL_SINE_LEVEL))
    , mNoiseLevel(E(SYMBOL_NOISE_LEVEL))
    , mOscillator(E(SYMBOL_OSCILLATOR_CONTROL))
    , mOscillatorWords{E(SYMBOL_OSCILLATOR_STATE), E(SYMBOL_OSCILLATOR_SINE), E(SYMBOL_OSCILLATOR_COSINE)}
    , mOscillatorReset(E(SYMBOL_OSCILLATOR_RESET))
    , mNoiseFilter(E(SYMBOL_NOISE_FILTER))
{
    if (!mDSP)
    {
        // The object stays usable without its DSP: Write then drops every word.
        LOG_ERROR("Signal generator without DSP %d: its words will not be written", kDSP);
    }
    // Comes last because the manager's constructor already calls the Write methods, which need the
    // addresses; GetManager still returns null during those calls.
    mManager = new cSignalGeneratorManager(sram, this);
}

cSignalGeneratorDriver::~cSignalGeneratorDriver()
{
    delete mManager;
    mManager = nullptr;
}

void cSignalGeneratorDriver::Write(ULONG address, SLONG value)
{
    if (mDSP)
    {
        mDSP->WriteULONGYMem(address, static_cast<ULONG>(value));
    }
}

void cSignalGeneratorDriver::WriteLevels(SLONG sine, SLONG noise)
{
    Write(mNoiseLevel, noise);
    Write(mSineLevel, sine);
}

void cSignalGeneratorDriver::WriteOscillator(SLONG cosine, SLONG sine)
{
    Write(mOscillatorWords[0], 0);
    Write(mOscillatorWords[1], sine);
    Write(mOscillatorWords[2], cosine);
    // The control word goes last, once the new state, sine and cosine are in place.
    // mOscillatorReset is an equate used as a value, not as an address.
    Write(mOscillator, static_cast<SLONG>(mOscillatorReset));
}

void cSignalGeneratorDriver::WriteNoiseFilter(const SLONG words[kNoiseFilterWords])
{
    for (int i = 0; i < kNoiseFilterWords; ++i)
    {
        Write(mNoiseFilter + static_cast<ULONG>(i), words[i]);
    }
}
