#pragma once

#include "Common/Audio/BoardLink/USBDriverBase.h"

class cAnalogueInput;

// The driver of a set of microphone pre-amplifiers (the console's local inputs, the stage boxes' inputs),
// through which the engine and the MIDI strip control reach an input by its number. Subclasses drive the
// pre-amps and hand out their input objects; the operations by number go through GetAnalogueInput and do
// nothing for a number it does not know.
//
// The pre-amp control word, shared by local and remote pre-amps: bits 3 to 15 the gain code, bit 2 pad, bit 1
// +48V phantom power, bit 0 unused.
class cAnalogueInputDriverBase : public cUSBDriverBase
{
public:
    static constexpr UWORD kPadBit = 0x0004;
    static constexpr UWORD kPhantomPowerBit = 0x0002;
    static constexpr UWORD kGainCodeMask = 0xFFF8;
    static constexpr GAIN kHighestGain = 0x3C00; // 60 dB

    explicit cAnalogueInputDriverBase(cUSBManager* manager);

    virtual void SetPreampGain(UBYTE input, GAIN gain) = 0;
    virtual void SetPreampPad(UBYTE input, bool pad) = 0;
    virtual void SetPreampPhantomPower(UBYTE input, bool phantomPower) = 0;
    virtual cAnalogueInput* GetAnalogueInput(UBYTE input) = 0;

    // By input number: the input's setters (stored, driven and informed), getters and recall-block flags.
    void SetInputGain(UBYTE input, GAIN gain);
    void SetInputPad(UBYTE input, bool pad);
    void SetInputPhantomPower(UBYTE input, bool phantomPower);
    bool GetInputPad(UBYTE input);
    bool GetInputPhantomPower(UBYTE input);
    void SetInputSceneSafe(UBYTE input, bool safe);
    void SetInputRecallFilter(UBYTE input, bool filtered);

    // The gain code of a gain (bits 3 to 15 of the control word): by whole dB, a negative gain (off
    // included) counting as 0 dB and anything above 60 dB as 60 dB.
    static UWORD GainCode(GAIN gain);
    // The control word with the gain code of a gain in place of its bits 3 to 15.
    static UWORD WithGain(UWORD word, GAIN gain);
    static UWORD WithBit(UWORD word, UWORD bit, bool on);

private:
    // Calls a setter of the input by number; an input the driver does not have is passed over.
    template <typename tValue>
    void SetOnInput(UBYTE input, void (cAnalogueInput::*setter)(tValue), tValue value);
};
