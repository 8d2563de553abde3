/*
 * Builds the pre-amp control word and routes calls by input number to the input objects. An
 * input's setter calls back into this driver's SetPreamp methods, so a call by number is stored,
 * driven and told in one go. The word helpers only compute a new word and keep no state.
 */
#include "Common/Audio/IO/AnalogueInputDriverBase.h"

#include "Common/Audio/IO/AnalogueInput.h"
#include "Platform/PreampGainCodes.h"

cAnalogueInputDriverBase::cAnalogueInputDriverBase(cUSBManager* manager)
    : cUSBDriverBase(manager)
{
}

UWORD cAnalogueInputDriverBase::GainCode(GAIN gain)
{
    if (gain < 0)
    {
        gain = 0;
    }
    if (gain > kHighestGain)
    {
        gain = kHighestGain;
    }
    // The division drops the fraction: 6912 / 256 is 27, while 6911 gives 26. The limits above
    // keep the index between 0 and 60.
    return PreampGainCodes::kByDecibel[gain / 256];
}

UWORD cAnalogueInputDriverBase::WithGain(UWORD word, GAIN gain)
{
    // Bits 0 to 2 of the old word survive, so a gain change leaves pad and phantom power alone.
    return static_cast<UWORD>((word & ~kGainCodeMask) | GainCode(gain));
}

UWORD cAnalogueInputDriverBase::WithBit(UWORD word, UWORD bit, bool on)
{
    return static_cast<UWORD>(on ? (word | bit) : (word & ~bit));
}

template <typename tValue>
void cAnalogueInputDriverBase::SetOnInput(UBYTE input, void (cAnalogueInput::*setter)(tValue), tValue value)
{
    if (cAnalogueInput* analogueInput = GetAnalogueInput(input))
    {
        (analogueInput->*setter)(value);
    }
}

void cAnalogueInputDriverBase::SetInputGain(UBYTE input, GAIN gain)
{
    SetOnInput(input, &cAnalogueInput::SetGain, gain);
}

void cAnalogueInputDriverBase::SetInputPad(UBYTE input, bool pad)
{
    SetOnInput(input, &cAnalogueInput::SetPad, pad);
}

void cAnalogueInputDriverBase::SetInputPhantomPower(UBYTE input, bool phantomPower)
{
    SetOnInput(input, &cAnalogueInput::SetPhantomPower, phantomPower);
}

bool cAnalogueInputDriverBase::GetInputPad(UBYTE input)
{
    cAnalogueInput* analogueInput = GetAnalogueInput(input);
    // An unknown number reads as pad off.
    return analogueInput && analogueInput->GetPad();
}

bool cAnalogueInputDriverBase::GetInputPhantomPower(UBYTE input)
{
    cAnalogueInput* analogueInput = GetAnalogueInput(input);
    return analogueInput && analogueInput->GetPhantomPower();
}

void cAnalogueInputDriverBase::SetInputSceneSafe(UBYTE input, bool safe)
{
    SetOnInput(input, &cAnalogueInput::SetSceneSafe, safe);
}

void cAnalogueInputDriverBase::SetInputRecallFilter(UBYTE input, bool filtered)
{
    SetOnInput(input, &cAnalogueInput::SetRecallFilter, filtered);
}
