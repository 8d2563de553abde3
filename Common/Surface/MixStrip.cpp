/*
 * Both constructors build the channel strip first and then hand it the given mixer links; they
 * differ only in whether the caller supplies the object's parameter count.
 */
#include "Common/Surface/MixStrip.h"

cMixStrip::cMixStrip(const char* name, eChannelStripType type, UBYTE number, cStripHost* manager,
                     const sMixerLinks& links)
    : cChannelStripControl(name, type, number, manager)
{
    SetMixerLinks(links);
}

cMixStrip::~cMixStrip() = default;

cMixStrip::cMixStrip(const char* name, UWORD numberOfParameters, eChannelStripType type, UBYTE number,
                     cStripHost* manager, const sMixerLinks& links)
    : cChannelStripControl(name, numberOfParameters, type, number, manager)
{
    SetMixerLinks(links);
}
