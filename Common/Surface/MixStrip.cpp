#include "Common/Surface/MixStrip.h"

cMixStrip::cMixStrip(const char* name, eChannelStripType type, UBYTE number, cBankSwitcherManager* manager,
                     const sMixerLinks& links)
    : cChannelStripControl(name, type, number, manager)
{
    SetMixerLinks(links);
}

cMixStrip::~cMixStrip() = default;
