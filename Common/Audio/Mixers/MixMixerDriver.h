#pragma once

#include "Common/Shared/MixerConfigurationSettings.h"
#include "KivNet/Core/AudioDriver.h"
#include "KivNet/Core/KivNetTypes.h"

class cBatteryBackedSRAMManager;
class cDCALevelsAndMutes;
class cMixMixer;
class cMixerGangs;

// The DSP side of the mix mixer: mix channel m is slot m mod 4 of DSP 6 + m / 4. Each slot reads one bus as
// its direct input, sums the 32 inputs through its matrix coefficients, and has an output coefficient and
// two PAFL coefficients. Matrix, output and PAFL gains carry the mixers' 24.08 dB of headroom; the monitor
// taps do not.
class cMixMixerDriver : public cAudioDriver
{
public:
    static constexpr UBYTE kFirstDSP = 6;
    static constexpr UBYTE kSlotsPerDSP = 4;
    static constexpr ULONG kSlotInputGain = 0x80000;

    // Silences every slot's output, then creates the mix mixer.
    cMixMixerDriver(cBatteryBackedSRAMManager* sram, cDCALevelsAndMutes* dcaLevelsAndMutes, cMixerGangs* gangs,
                    const sMixerConfigurationSettings& configuration);
    ~cMixMixerDriver() override;

    void WriteMatrixGain(UBYTE input, UBYTE mixChannel, GAIN gain, bool polarity);
    void WritePAFLGain(UBYTE mixChannel, UBYTE side, GAIN gain, bool polarity);
    void WriteOutputGain(UBYTE mixChannel, GAIN gain, bool polarity);
    void WriteMonitorTapGains(UBYTE mixChannel, GAIN left, GAIN right);

    // Points every slot of a mix channel at its bus and silences the rest (matrices included).
    void SetupSlots(const sMixerConfigurationSettings& configuration);
    void SetupSlot(UBYTE mixChannel, UBYTE bus, bool group);
    void SilenceSlot(UBYTE mixChannel);

    // Hands the unit's current mixer configuration to the mix mixer.
    void ApplyMixerConfiguration();

    cMixMixer* GetMixMixer() const;

private:
    const sMixerConfigurationSettings& mUnitConfiguration;
    ULONG mMatrixAddress;
    ULONG mPAFLAddress;
    ULONG mOutputAddress;
    ULONG mMonitorTapLeftAddress;
    ULONG mMonitorTapRightAddress;
    ULONG mSlotInputAddress;
};
