#pragma once

#include "Common/Surface/ChannelStripControl.h"

#include <string>

// The strip of DCA group n ("Surface Strip, DCA Group %02d", type 13): the DCA's level, mute and PAFL on the
// engine's "DCA Levels and Mutes", its scene safe, name and colour. Whatever mix is selected it shows and sets
// its own level only; the member strips show their membership while the DCA is the selected mix. Its assign,
// pre and rotaries do nothing.
class cStripDCAChannel : public cChannelStripControl
{
public:
    static constexpr UWORD kNameColours = 16;

    cStripDCAChannel(UBYTE number, cStripHost* manager, const std::string& unitPrefix);
    ~cStripDCAChannel() override;

    void Connect(cChannelListener* listener) override;
    void SelectMixChannel(eChannelStripType type, UBYTE number, UBYTE busIndex) override;
    void FaderMoved(UWORD gain, cChannelListener* listener) override;

private:
    // The position (every position when null) shows the own level, no rotary values, blank lower line.
    void ShowOwnLevel(cChannelListener* listener);
};
