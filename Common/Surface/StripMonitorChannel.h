#pragma once

#include "Common/Surface/ChannelStripControl.h"

#include <string>

class IcPatchSourceMirror;

// The strip of a monitor mix: the mono wedge ("Surface Strip, Mix Channel Mono Wedge 01", type 14) or the
// stereo IEM ("Surface Strip, Mix Channel Stereo IEM 01", type 15). A fader, a mute, meters, a name and a
// colour linked with the engine's "Monitor Mixer", "Monitor Channel Name Colour Manager" and "Metering
// Repeater"; no sends, no PAFL, no scene safe of its own, and whatever mix is selected the positions show its
// own level. Its patch label names the output the monitor mix is patched to.
class cStripMonitorChannel : public cChannelStripControl
{
public:
    cStripMonitorChannel(eChannelStripType type, cStripHost* manager, const std::string& unitPrefix,
                         IcPatchSourceMirror* mapper);
    ~cStripMonitorChannel() override;

    void Connect(cChannelListener* listener) override;
    void SelectMixChannel(eChannelStripType type, UBYTE number, UBYTE busIndex) override;
    void SourcesChanged() override;
    void FaderMoved(UWORD gain, cChannelListener* listener) override;
    void PAFLSwitchChanged(UBYTE value, cChannelListener* listener) override;
    void SafeSwitchChanged(UBYTE value, cChannelListener* listener) override;

    void SetChannelMapper(IcPatchSourceMirror* mapper);
    // The output the mix is patched to: "S-%d" or "M-%d" from the Rivlo outputs, "S-%d" or "USB" from the
    // local outputs ("/" after an IEM's "S-" and "M-"), "NotAs" when none.
    void UpdateSourceText();
    const char* GetSourceText() const { return mPatchLabel; }
    bool IsWedge() const { return mType == STRIP_MONO_WEDGE; }

private:
    // The blank settings of a monitor strip on one position or all.
    void ShowOwnLevelOnly(cChannelListener* only);

    IcPatchSourceMirror* mMapper;
};

// The placeholder strip of positions with nothing assigned ("Surface Strip, Unused Channel", type 0): linked to
// nothing, it keeps a position blank, and its mute and PAFL LEDs go off again when pressed.
class cStripUnusedChannel : public cChannelStripControl
{
public:
    explicit cStripUnusedChannel(cStripHost* manager);
    ~cStripUnusedChannel() override;

    void Connect(cChannelListener* listener) override;
    void SelectMixChannel(eChannelStripType type, UBYTE number, UBYTE busIndex) override;
    void MuteSwitchChanged(UBYTE value, cChannelListener* listener) override;
    void PAFLSwitchChanged(UBYTE value, cChannelListener* listener) override;

private:
    void Blank(cChannelListener* only);
};
