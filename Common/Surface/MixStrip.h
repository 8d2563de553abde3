#pragma once

#include "Common/Surface/ChannelStripControl.h"

// The strip of a mix bus (groups, auxes, FX sends, mains, matrices): its level, mute and PAFL are linked both
// ways with the mix's master on the engine's mixer ("Mix Mixer" by the mix-channel number, an FX send's
// "FX Send Mixer %02d"); a fader moved at a position sets the mix's level.
class cMixStrip : public cChannelStripControl
{
public:
    cMixStrip(const char* name, eChannelStripType type, UBYTE number, cBankSwitcherManager* manager,
              const sMixerLinks& links);
    ~cMixStrip() override;
};
