#include "Common/Surface/StripInputChannel.h"

#include <cstdio>

namespace
{
std::string StripName(UBYTE number)
{
    char name[64];
    std::snprintf(name, sizeof name, "Surface Strip, Input Channel %02d", number + 1);
    return name;
}
} // namespace

cStripInputChannel::cStripInputChannel(UBYTE number, cBankSwitcherManager* manager, const std::string& unitPrefix)
    : cChannelStripControl(StripName(number).c_str(), STRIP_INPUT, number, manager)
{
    std::snprintf(mName, sizeof mName, "%d", number + 1);
    sMixerLinks links;
    links.mMixer = unitPrefix + "Input Mixer";
    links.mLevel = static_cast<UWORD>(kMixerFaderLevel + number);
    links.mMute = static_cast<UWORD>(kMixerMute + number);
    links.mPAFL = static_cast<UWORD>(kMixerPAFL + number);
    SetMixerLinks(links);
}

// Leaving the registry makes the mixer forget the links.
cStripInputChannel::~cStripInputChannel() = default;
