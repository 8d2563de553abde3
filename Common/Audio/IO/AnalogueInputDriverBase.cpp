#include "Common/Audio/IO/AnalogueInputDriverBase.h"

#include "Common/Audio/IO/AnalogueInput.h"

namespace
{
// The pre-amp gain codes by whole dB of gain, 0 to 60 dB.
const UWORD kGainCodes[61] = {
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x1240, 0x0040, 0x0800, // 0-9
    0x0840, 0x1020, 0x1020, 0x0020, 0x0820, 0x04C0, 0x0440, 0x1260, 0x0060, 0x0860, // 10-19
    0x0C80, 0x0C40, 0x0C20, 0x06C0, 0x0640, 0x0620, 0x1A10, 0x0810, 0x0410, 0x0C10, // 20-29
    0x0610, 0x0610, 0x0850, 0x0260, 0x0C50, 0x0210, 0x0A10, 0x0A10, 0x0250, 0x0830, // 30-39
    0x0630, 0x0230, 0x0230, 0x0A30, 0x0EB0, 0x0C70, 0x0270, 0x0A70, 0x0E30, 0x0E30, // 40-49
    0x0E70, 0x9080, 0x8450, 0x8C30, 0x8A30, 0x8A70, 0x1228, 0x1238, 0x0478, 0x0E38, // 50-59
    0x82A8,                                                                         // 60
};
} // namespace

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
    return kGainCodes[gain / 256];
}

UWORD cAnalogueInputDriverBase::WithGain(UWORD word, GAIN gain)
{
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
