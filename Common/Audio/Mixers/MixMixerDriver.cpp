/*
 * Turns the mixer's gains and bus layout into writes to DSP memory. Each mix channel number is
 * split into a DSP and a slot on it, and a write is skipped when that DSP is not there. The
 * constructor looks up the memory addresses and sets starting gains before it creates the mixer
 * object, which then sends its matrix, PAFL, output and monitor tap gains back through this
 * driver. Separately, the slot setup points each slot at the bus signal it takes in, following the
 * order of buses given by the mixer configuration, and silences the slots left over.
 */
#include "Common/Audio/Mixers/MixMixerDriver.h"

#include "Common/Audio/Engine/DSPSymbols.h"
#include "Common/Audio/BoardLink/DSPM5637x.h"
#include "Common/Audio/BoardLink/MardoDSPs.h"
#include "Common/Audio/Mixers/MixMixer.h"
#include "Common/Audio/Mixers/MixerDSPWords.h"

namespace
{
constexpr UWORD kSlotInputEquate = SYMBOL_MIX_SLOT_INPUT_GAIN;
constexpr UWORD kMatrixEquate = SYMBOL_MIX_MATRIX;
constexpr UWORD kOutputEquate = SYMBOL_MIX_OUTPUT_GAIN;
constexpr UWORD kPAFLEquate = SYMBOL_MIX_PAFL_GAIN;
constexpr UWORD kMonitorTapLeftEquate = SYMBOL_MIX_MONITOR_TAP_LEFT;
constexpr UWORD kMonitorTapRightEquate = SYMBOL_MIX_MONITOR_TAP_RIGHT;
constexpr UWORD kBusSignalsEquate = SYMBOL_BUS_SIGNALS;
constexpr UWORD kGroupSecondPointerEquate = SYMBOL_GROUP_SECOND_POINTER;
constexpr UWORD kMixSecondPointerEquate = SYMBOL_MIX_SECOND_POINTER;
constexpr UWORD kSilentSecondPointerEquate = SYMBOL_SILENT_SECOND_POINTER;
constexpr UWORD kSilentInputEquate = SYMBOL_SILENT_INPUT;
constexpr UWORD kSlotInputPointerEquate = SYMBOL_MIX_SLOT_INPUT_POINTER;
constexpr UWORD kSlotSecondPointerEquate = SYMBOL_MIX_SLOT_SECOND_POINTER;
constexpr UBYTE kMixChannels = cMixMixer::kMixChannels;

cDSPM5637x* DSPOf(UBYTE mixChannel)
{
    // Consecutive mix channels fill one DSP before the next is used. The result can be null, so
    // callers test it before writing.
    return cDSPM5637x::GetDSP(static_cast<UBYTE>(cMixMixerDriver::kFirstDSP + mixChannel / cMixMixerDriver::kSlotsPerDSP));
}

UBYTE SlotOf(UBYTE mixChannel)
{
    return static_cast<UBYTE>(mixChannel % cMixMixerDriver::kSlotsPerDSP);
}
} // namespace

cMixMixerDriver::cMixMixerDriver(cBatteryBackedSRAMManager* sram, cDCALevelsAndMutes* dcaLevelsAndMutes,
                                 cMixerGangs* gangs, const sMixerConfigurationSettings& configuration)
    : mUnitConfiguration(configuration)
    , mMatrixAddress(cMardoDSPs::GetEquateValue(kMatrixEquate))
    , mPAFLAddress(cMardoDSPs::GetEquateValue(kPAFLEquate))
    , mOutputAddress(cMardoDSPs::GetEquateValue(kOutputEquate))
    , mMonitorTapLeftAddress(cMardoDSPs::GetEquateValue(kMonitorTapLeftEquate))
    , mMonitorTapRightAddress(cMardoDSPs::GetEquateValue(kMonitorTapRightEquate))
    , mSlotInputAddress(cMardoDSPs::GetEquateValue(kSlotInputEquate))
{
    // A gain of 0 means unity here, not silence; silence is the raw word 0, as written to the
    // outputs below.
    const ULONG unityInput = MixerDSPWords::HeadroomGainWord(0, false);
    for (UBYTE m = 0; m < kMixChannels; ++m)
    {
        if (cDSPM5637x* dsp = DSPOf(m))
        {
            // Outputs start at zero, so a slot passes nothing on until an output gain is written
            // for it.
            dsp->WriteULONGYMem(mOutputAddress + SlotOf(m), 0);
            dsp->WriteULONGYMem(mSlotInputAddress + SlotOf(m), unityInput);
        }
    }
    // Created last, because it is handed this driver and writes through the addresses looked up
    // above.
    mNetObject = new cMixMixer(sram, this, configuration, dcaLevelsAndMutes, gangs);
}

cMixMixerDriver::~cMixMixerDriver()
{
    DeleteNetObject();
}

cMixMixer* cMixMixerDriver::GetMixMixer() const
{
    // The cast relies on the constructor having stored a cMixMixer here. A null pointer stays
    // null, which callers check for.
    return static_cast<cMixMixer*>(mNetObject);
}

void cMixMixerDriver::ApplyMixerConfiguration()
{
    if (cMixMixer* mixer = GetMixMixer())
    {
        // Applies the configuration given at construction, which also puts every mix channel
        // record back to its defaults.
        mixer->SetMixerConfiguration(mUnitConfiguration);
    }
}

void cMixMixerDriver::WriteMatrixGain(UBYTE input, UBYTE mixChannel, GAIN gain, bool polarity)
{
    if (cDSPM5637x* dsp = DSPOf(mixChannel))
    {
        // Each slot owns a run of 32 words, one for each input: input 5 of slot 2 is at offset 5 +
        // 64 = 69.
        dsp->WriteULONGYMem(mMatrixAddress + input + 32 * SlotOf(mixChannel),
                            MixerDSPWords::HeadroomGainWord(gain, polarity));
    }
}

void cMixMixerDriver::WritePAFLGain(UBYTE mixChannel, UBYTE side, GAIN gain, bool polarity)
{
    if (cDSPM5637x* dsp = DSPOf(mixChannel))
    {
        // The gains of one side for all slots come first, then those of the other side, so side
        // selects a block and slot the word in it.
        dsp->WriteULONGYMem(mPAFLAddress + SlotOf(mixChannel) + kSlotsPerDSP * side,
                            MixerDSPWords::HeadroomGainWord(gain, polarity));
    }
}

void cMixMixerDriver::WriteOutputGain(UBYTE mixChannel, GAIN gain, bool polarity)
{
    if (cDSPM5637x* dsp = DSPOf(mixChannel))
    {
        dsp->WriteULONGYMem(mOutputAddress + SlotOf(mixChannel), MixerDSPWords::HeadroomGainWord(gain, polarity));
    }
}

void cMixMixerDriver::WriteMonitorTapGains(UBYTE mixChannel, GAIN left, GAIN right)
{
    if (cDSPM5637x* dsp = DSPOf(mixChannel))
    {
        // The address has no slot offset: the mix channel only selects the DSP, whose slots share
        // one pair of tap gains, so the latest write holds. GAIN_OFF is turned into the word 0
        // here and does not go through the gain conversion.
        dsp->WriteULONGYMem(mMonitorTapLeftAddress, left == GAIN_OFF ? 0 : MixerDSPWords::PlainGainWord(left));
        dsp->WriteULONGYMem(mMonitorTapRightAddress, right == GAIN_OFF ? 0 : MixerDSPWords::PlainGainWord(right));
    }
}

void cMixMixerDriver::SetupSlot(UBYTE mixChannel, UBYTE bus, bool group)
{
    cDSPM5637x* dsp = DSPOf(mixChannel);
    if (!dsp)
    {
        return;
    }
    const UBYTE slot = SlotOf(mixChannel);
    // The slot is given the address of its bus signal, not the signal itself, so changing the bus
    // means rewriting this pointer.
    dsp->WriteULONGXMem(cMardoDSPs::GetEquateValue(kSlotInputPointerEquate) + slot,
                        cMardoDSPs::GetEquateValue(kBusSignalsEquate) + bus);
    // The second pointer is indexed by slot, not by bus; groups and other mix channels take it
    // from different tables.
    dsp->WriteULONGXMem(cMardoDSPs::GetEquateValue(kSlotSecondPointerEquate) + slot,
                        cMardoDSPs::GetEquateValue(group ? kGroupSecondPointerEquate : kMixSecondPointerEquate) + slot);
    // X and Y are separate memories, so the same address names two words, and both have to be
    // written.
    dsp->WriteULONGYMem(mSlotInputAddress + slot, kSlotInputGain);
    dsp->WriteULONGXMem(mSlotInputAddress + slot, kSlotInputGain);
}

void cMixMixerDriver::SilenceSlot(UBYTE mixChannel)
{
    cDSPM5637x* dsp = DSPOf(mixChannel);
    if (!dsp)
    {
        return;
    }
    const UBYTE slot = SlotOf(mixChannel);
    // All silent slots share one input address, while the second pointer below still differs by
    // slot.
    dsp->WriteULONGXMem(cMardoDSPs::GetEquateValue(kSlotInputPointerEquate) + slot,
                        cMardoDSPs::GetEquateValue(kSilentInputEquate));
    dsp->WriteULONGXMem(cMardoDSPs::GetEquateValue(kSlotSecondPointerEquate) + slot,
                        cMardoDSPs::GetEquateValue(kSilentSecondPointerEquate) + slot);
    dsp->WriteULONGYMem(mSlotInputAddress + slot, 0);
    dsp->WriteULONGXMem(mSlotInputAddress + slot, 0);
}

void cMixMixerDriver::SetupSlots(const sMixerConfigurationSettings& configuration)
{
    UBYTE slot = 0;
    // Slots are handed out in the order of the calls. The count goes on past the last mix channel
    // without setting anything up, so a configuration with too many entries writes nothing out of
    // range.
    auto setup = [this, &slot](UBYTE bus, bool group) {
        if (slot < kMixChannels)
        {
            SetupSlot(slot, bus, group);
        }
        ++slot;
    };
    // A stereo group takes two buses: 4 mono and 2 stereo groups give 8, which use buses 0 to 7
    // and slots 0 to 7.
    const int groups = configuration.mMonoGroups + 2 * configuration.mStereoGroups;
    for (int i = 0; i < groups; ++i)
    {
        setup(static_cast<UBYTE>(i), true);
    }
    const int firstAuxBus = groups;
    for (int i = 0; i < configuration.mMonoAuxes; ++i)
    {
        // Mono FX sends have buses but no slots, so bus and slot numbers part here: after 8 groups
        // and 2 mono FX sends, the first mono aux is bus 10 in slot 8.
        setup(static_cast<UBYTE>(firstAuxBus + configuration.mMonoFXSends + i), false);
    }
    // Stereo FX sends are stepped over too, two buses each. With 4 mono auxes and 1 stereo FX send
    // added to that example, this is 8 + 2 + 4 + 2 = 16, while the next slot is 12.
    const int firstStereoAuxBus = firstAuxBus + configuration.mMonoFXSends + configuration.mMonoAuxes +
                                  2 * configuration.mStereoFXSends;
    for (int i = 0; i < 2 * configuration.mStereoAuxes; ++i)
    {
        setup(static_cast<UBYTE>(firstStereoAuxBus + i), false);
    }
    const int firstMainBus = firstStereoAuxBus + 2 * configuration.mStereoAuxes;
    const int mains = configuration.GetNumberOfMainMixChannels();
    for (int i = 0; i < mains; ++i)
    {
        setup(static_cast<UBYTE>(firstMainBus + i), false);
    }
    // Carries on from the count left by the calls above, so slots without a bus do not keep the
    // input of an earlier configuration.
    for (; slot < kMixChannels; ++slot)
    {
        SilenceSlot(slot);
    }
}
