#pragma once

#include "Common/Surface/ChannelStripControl.h"

#include <string>

class cSurfaceChannelMapper;

// The strip of a mix bus (groups, auxes, FX sends, mains, matrices): its level, mute and PAFL are linked both
// ways with the mix's master on the engine's mixer ("Mix Mixer" by the mix-channel number, an FX send's
// "FX Send Mixer %02d"); a fader moved at a position sets the mix's level.
class cMixStrip : public cChannelStripControl
{
public:
    cMixStrip(const char* name, eChannelStripType type, UBYTE number, cBankSwitcherManager* manager,
              const sMixerLinks& links);
    ~cMixStrip() override;

    // For the strip types with parameters of their own: the object's whole parameter count.
    cMixStrip(const char* name, UWORD numberOfParameters, eChannelStripType type, UBYTE number,
              cBankSwitcherManager* manager, const sMixerLinks& links);

    // The fader, mute and PAFL of mix channel m on the engine's "Mix Mixer" (with the unit prefix).
    static sMixerLinks MixChannelLinks(const std::string& unitPrefix, UBYTE m);

    // The patch label: the output the mix is patched to as the surface's mirror of the patch bay sees it
    // ("S-%d", "E-%d", "M-%d", "e-%d" on the stage-box link outputs, "S-%d" from 21 or "USB" on the local
    // outputs, "/" after it for a stereo mix, "NotAs" when the mix feeds none). The factory hands every mix
    // strip the mirror (null: none); the label is made again when the patching changes.
    void SetPatchMirror(const cSurfaceChannelMapper* mirror);
    void SourcesChanged() override { UpdatePatchLabel(); }
    void UpdatePatchLabel();
    const char* GetPatchLabel() const { return mPatchLabel; }

    // The base's connection, then the pan rotary shows the send pan when there is one.
    void Connect(cChannelListener* listener) override;

    // The pan the pan rotary shows for the selected mix, when there is one (none for a plain mix strip).
    virtual bool GetSendPan(UWORD* pan) const
    {
        (void)pan;
        return false;
    }

protected:
    // The master links of mix channel m on the engine's "Mix Mixer" beyond level, mute and PAFL (DCA mute,
    // the 16 DCA memberships, wedge and IEM assign), its meters and peaks on the local "Metering Repeater"
    // (only where one exists; the right side too for a stereo mix) and its channel safe on the "Scene safe
    // manager". Engine names take the unit prefix; with unlink set the links are taken away.
    void LinkMixChannelMaster(UBYTE m, bool unlink);
    // Name (0x101F) and colour (0x1020) of channel n from an engine name and colour manager of the given
    // number of channels (its colours follow its names), one way.
    void LinkNameColour(const char* manager, UBYTE channels, UBYTE n, bool unlink);
    // Whether this program has a "Metering Repeater": links to one that is not there would hold the builder.
    static bool HasMeteringRepeater();
    const cSurfaceChannelMapper* mPatchMirror = nullptr;
    // What a position shows while a DCA, the mono wedge or the stereo IEM is the selected mix: the mix-type
    // text, the membership on the assign indicator, the own level on the fader, the pre indicator off. A
    // matrix shows its type and the own level. To one position, or to all with null; false for other types.
    bool ShowMixStripSelection(cChannelListener* only);
    // What a position shows for the selected mix: its type text, the assign indicator, the fader, the pre
    // indicator; to one position, or to all with null.
    void ShowSelection(cChannelListener* only, eChannelStripType text, bool assign, UWORD fader, bool pre);
    // The send pan after a new selection: on every pan rotary, and as a pan bar (0-75) when the encoders show
    // the pan (off when there is no pan).
    void ShowSendPanOfSelection();
    // The lower display when the encoders show the pan: the bar of the send pan, or off; false when they show
    // something else.
    bool RefreshPanLowerDisplay();
    // A new pan value at every position's pan rotary but the originator's, with its bar (0-74) when the
    // encoders show the pan.
    void ShowPanValue(cChannelListener* except, UWORD pan);
    // A pan moved at a position: its bar (0-74) on every position and its value text at that position.
    void ShowPanMoved(cChannelListener* listener, UWORD pan);
    // The start of an assign press: with a DCA selected its membership toggles (permission 28); true when the
    // press is done with, the DCA's handled or permission 27 missing for any other mix.
    bool AssignPressHandled();
    // A function for one position, or for every position when it is null.
    template <typename tFunction>
    void ForPositions(cChannelListener* only, tFunction function)
    {
        if (only)
        {
            function(only);
        }
        else
        {
            ForEachPosition(nullptr, function);
        }
    }
};
