#pragma once

#include "Common/Surface/MixStrip.h"

// The strip of a main mix: the stereo main ("Surface Strip, Mix Channel Main 01", type 9, number 0) or the
// mono main ("... Main 02", type 8, number 2). The whole mix and its sends to the matrices as every mix strip,
// its name and colour, and the stereo main's balance (0x1072, on "Mix Mixer"). A main takes part only in
// matrix, DCA and monitor selections; for any other selected mix it shows and sets its own level.
class cStripMainChannel : public cMixStrip
{
public:
    cStripMainChannel(eChannelStripType type, cStripHost* manager, const std::string& unitPrefix,
                      const sMixerConfigurationSettings& mixer);
    ~cStripMainChannel() override;

    void Connect(cChannelListener* listener) override;
    void SelectMixChannel(eChannelStripType type, UBYTE number, UBYTE busIndex) override;
    void RefreshLowerDisplay() override;
    void PanRotaryMoved(UWORD value, cChannelListener* listener) override;
    void FaderMoved(UWORD gain, cChannelListener* listener) override;
    void ToggleMixAssign(cChannelListener* listener) override;
    void TogglePre() override;
    // The send pan to a selected stereo matrix, else the stereo main's balance unless a mono matrix is
    // selected; none otherwise.
    bool GetSendPan(UWORD* pan) const override;
};
