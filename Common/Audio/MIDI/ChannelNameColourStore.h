#pragma once

#include "KivNet/Core/KivNetTypes.h"

// The engine core's names and colours of the channel strips, by channel-strip type and number (FX sends,
// types 6 and 7, numbered over the mono sends, then the stereo ones). What the unit's MIDI control reads
// and sets by system-exclusive messages.
class cChannelNameColourStore
{
public:
    virtual ~cChannelNameColourStore() = default;
    // Null when the type or number names no strip.
    virtual const char* GetChannelName(UBYTE stripType, UBYTE number) const = 0;
    virtual void SetChannelName(UBYTE stripType, UBYTE number, const char* name) = 0;
    virtual UBYTE GetChannelColour(UBYTE stripType, UBYTE number) const = 0;
    // A colour above 7 is ignored.
    virtual void SetChannelColour(UBYTE stripType, UBYTE number, UBYTE colour) = 0;
};
