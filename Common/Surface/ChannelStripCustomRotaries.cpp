// What every strip type shares of the custom rotaries: their modes and targets as the bank switcher manager
// holds them, their values and ranges on the positions, and the bars they draw on the lower line.
#include "Common/Surface/ChannelListener.h"
#include "Common/Surface/ChannelStripControl.h"
#include "Common/Surface/StripValueTexts.h"

// Looks up the modes and targets of the custom rotaries through the manager and passes their
// values and ranges to the strip's positions through ForEachPosition. When a value changes, it is
// carried to a rotary that is set to the same thing, and InformCustomRotariesInMode also redraws
// the lower line if the encoders show that rotary. Without a manager, modes and target numbers
// read as 0 and target types as STRIP_NONE.
UBYTE cChannelStripControl::CustomRotaryMode(UBYTE id) const
{
    return mManager ? mManager->GetCustomRotaryMode(id) : 0;
}

eChannelStripType cChannelStripControl::CustomRotaryTargetType(UBYTE id) const
{
    return mManager ? mManager->GetCustomRotaryTargetType(id) : STRIP_NONE;
}

UBYTE cChannelStripControl::CustomRotaryTargetNumber(UBYTE id) const
{
    return mManager ? mManager->GetCustomRotaryTargetNumber(id) : 0;
}

// Encoder functions 2 and 3 put rotaries 0 and 1 on the lower line, so id 1 is shown while the
// function is 3. The bound on id keeps function 4 from matching an id of 2.
bool cChannelStripControl::CustomRotaryOnDisplay(UBYTE id) const
{
    return id < 2 && EncoderFunction() == 2 + id;
}

bool cChannelStripControl::CustomRotaryModeOnDisplay(UBYTE mode) const
{
    const UBYTE function = EncoderFunction();
    return (function == 2 || function == 3) && CustomRotaryMode(static_cast<UBYTE>(function - 2)) == mode;
}

void cChannelStripControl::InformCustomRotaryValue(UBYTE id, cChannelListener* except, UWORD value)
{
    ForEachPosition(except, [id, value](cChannelListener* listener) { listener->SetCustomRotaryValue(id, value); });
}

void cChannelStripControl::InformCustomRotaryRange(UBYTE id, UWORD lower, UWORD upper, bool levelType)
{
    ForEachPosition(nullptr, [=](cChannelListener* listener) {
        listener->SetCustomRotaryRange(id, lower, upper, levelType);
    });
}

// Keeps the two rotaries in step: if both control the same thing, the value set on id is shown on
// the other one too. It sends the value only and draws no bar.
void cChannelStripControl::InformOtherCustomRotary(UBYTE id, UBYTE mode, UWORD value)
{
    for (UBYTE other = 0; other < 2; ++other)
    {
        if (other == id || CustomRotaryMode(other) != mode)
        {
            continue;
        }
        // In mode 2 equal modes are not enough, because each rotary has its own target. With the
        // same target type but numbers 3 and 4, the other rotary keeps its value.
        if (mode == 2 && (CustomRotaryTargetType(other) != CustomRotaryTargetType(id) ||
                          CustomRotaryTargetNumber(other) != CustomRotaryTargetNumber(id)))
        {
            continue;
        }
        InformCustomRotaryValue(other, nullptr, value);
    }
}

void cChannelStripControl::InformCustomRotariesInMode(UBYTE mode, UWORD value, bool levelBar)
{
    for (UBYTE id = 0; id < 2; ++id)
    {
        if (CustomRotaryMode(id) != mode)
        {
            continue;
        }
        InformCustomRotaryValue(id, nullptr, value);
        // Both rotaries can be in this mode and both get the value, but the encoder function
        // matches one id at most, so the bar is drawn no more than once.
        if (CustomRotaryOnDisplay(id))
        {
            if (levelBar)
            {
                ShowLowerDisplay(cChannelListener::LOWER_SEND_LEVEL, SendLevelBar(value));
            }
            else
            {
                ShowLowerDisplay(cChannelListener::LOWER_CUSTOM_VALUE, CompressorBar(value));
            }
        }
    }
}

UBYTE cChannelStripControl::SendLevelBar(UWORD value)
{
    return StripValueTexts::BarValue(value, kSendLevelLow, kSendLevelHigh, true);
}

UBYTE cChannelStripControl::CompressorBar(UWORD value)
{
    return StripValueTexts::BarValue(value, kCompressorValueLow, kCompressorValueHigh, false);
}
