#pragma once

#include "Common/Surface/ChannelStripControl.h"

#include <string>

// The strip of input channel n ("Surface Strip, Input Channel %02d"): its level, mute and PAFL are linked
// both ways with the input's fader level, mute and PAFL on the engine's "Input Mixer"; a fader moved at a
// position sets the level.
class cStripInputChannel : public cChannelStripControl
{
public:
    static constexpr UWORD kMixerFaderLevel = 0x1600;
    static constexpr UWORD kMixerMute = 0x1690;
    static constexpr UWORD kMixerPAFL = 0x16F0;

    cStripInputChannel(UBYTE number, cBankSwitcherManager* manager, const std::string& unitPrefix);
    ~cStripInputChannel() override;
};
