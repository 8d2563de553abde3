#pragma once

#include "Common/Shared/ChannelStripType.h"
#include "Common/Shared/MixerConfigurationSettings.h"
#include "KivNet/Core/KivNetTypes.h"

class cSendOnRotariesManager;
class cSurfaceChannels;

// What a surface strip reads from the surface's shared settings: the strips belong to the bank switcher manager,
// which implements this, and reach it only through it, so that the strip code does not depend on the banks above
// it. Dispatch thread only.
class cStripHost
{
public:
    // The encoder function (what the lower line of every position shows).
    virtual UBYTE GetEncoderFunction() const = 0;
    // The mode of custom rotary 0 or 1 and the mix it sends to in the own-mix-send mode.
    virtual UBYTE GetCustomRotaryMode(UBYTE id) const = 0;
    virtual eChannelStripType GetCustomRotaryTargetType(UBYTE id) const = 0;
    virtual UBYTE GetCustomRotaryTargetNumber(UBYTE id) const = 0;
    // The preference to show parameter values for a moment while a control moves.
    virtual bool DisplaysParameterValues() const = 0;
    // The alternative view (the display names show the alternative view mode's text) and its mode.
    virtual bool IsAlternativeViewOn() const = 0;
    virtual UBYTE GetAlternativeViewMode() const = 0;
    // The safes mode: every strip shows its scene safe on its mix LED.
    virtual bool IsSafesMode() const = 0;
    virtual const sMixerConfigurationSettings& GetMixerConfiguration() const = 0;
    virtual cSendOnRotariesManager* GetSendOnRotariesManager() const = 0;
    virtual cSurfaceChannels* GetStripFactory() const = 0;

protected:
    ~cStripHost() = default;
};
