#pragma once

#include "KivNet/Core/KivNetTypes.h"

class cBatteryBackedSRAMManager;
class cDSPM5637x;
class cSignalGeneratorManager;

// The test-signal generator on DSP 11: writes the generator's words into DSP 11's Y memory at the addresses
// of the DSP program's symbols (E n is equate n): the sine level at E197, the noise level at E198, the
// oscillator at E35 to E38 (reset value E6) and the 10-word noise filter from E196. Owns its manager,
// "Signal Generator Manager". Created once the DSPs are loaded.
class cSignalGeneratorDriver
{
public:
    static constexpr UBYTE kDSP = 11;
    static constexpr int kNoiseFilterWords = 10;

    // Reads the equates, then creates the manager, which sends its whole state at once.
    explicit cSignalGeneratorDriver(cBatteryBackedSRAMManager* sram);
    ~cSignalGeneratorDriver();

    cSignalGeneratorDriver(const cSignalGeneratorDriver&) = delete;
    cSignalGeneratorDriver& operator=(const cSignalGeneratorDriver&) = delete;

    // Y[E198] = noise, Y[E197] = sine.
    void WriteLevels(SLONG sine, SLONG noise);
    // Y[E36] = 0, Y[E37] = sine, Y[E38] = cosine, Y[E35] = E6.
    void WriteOscillator(SLONG cosine, SLONG sine);
    // Y[E196 + i] = word i.
    void WriteNoiseFilter(const SLONG words[kNoiseFilterWords]);

    cSignalGeneratorManager* GetManager() const { return mManager; }

private:
    void Write(ULONG address, SLONG value);

    cDSPM5637x* mDSP;
    ULONG mSineLevel;
    ULONG mNoiseLevel;
    ULONG mOscillator; // E35; E36 to E38 follow as equates of their own
    ULONG mOscillatorWords[3];
    ULONG mOscillatorReset;
    ULONG mNoiseFilter;
    cSignalGeneratorManager* mManager = nullptr;
};
