#include "Common/Surface/StripInputChannel.h"

#include "KivNet/Core/SystemBuilder.h"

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
    , mMixerName(unitPrefix + "Input Mixer")
{
    std::snprintf(mName, sizeof mName, "%d", number + 1);
    LinkToMixer(false);
}

// Leaving the registry makes the mixer forget the links.
cStripInputChannel::~cStripInputChannel() = default;

void cStripInputChannel::LinkToMixer(bool unlink)
{
    const char* mixer = mMixerName.c_str();
    AddParameterLink(mixer, static_cast<UWORD>(kMixerFaderLevel + mNumber), GetName(), kLevel, true, unlink, true);
    AddParameterLink(mixer, static_cast<UWORD>(kMixerMute + mNumber), GetName(), kMute, true, unlink, true);
    AddParameterLink(mixer, static_cast<UWORD>(kMixerPAFL + mNumber), GetName(), kPAFL, true, unlink, true);
}

void cStripInputChannel::FaderMoved(UWORD gain, cChannelListener* listener)
{
    SetFaderLevel(gain);
    InformFaderLevel(listener, gain);
}
