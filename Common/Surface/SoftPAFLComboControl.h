#pragma once

#include "Common/Surface/SoftControl.h"

// One key for a strip's PAFL together with, by mode, its selection and its mix as the current mix, and a scene
// recall: a press turns the whole combination on or off, sending only what differs from what is known; the
// combination counts as on while every part of it holds.
class cPAFLComboSoftControl : public cSoftControl, public sPAFLComboSoftControlParameters
{
public:
    cPAFLComboSoftControl(const cSoftSetting& setting, UWORD key, cSoftLEDCallback* led);

    bool RebuildOnMixerConfigurationChange() const override { return mStrip.mType != STRIP_INPUT; }
    bool RebuildOnInputConfigurationChange() const override { return mStrip.mType == STRIP_INPUT; }
    bool IsComboOn() const { return mOn; }

private:
    void SwitchChanged(bool pressed) override;
    bool UsesSelect() const { return mMode == 0 || mMode == 2; }
    bool UsesMix() const { return mMode == 0 || mMode == 1; }
    bool UsesScene() const { return mScene >= 1 && mScene <= cSoftSetting::kMaximumScene; }
    void Recompute();
    void PAFLReceived(SLONG pafl);
    void SceneReceived(SLONG scene);
    static bool TakeSelectedStrip(cPAFLComboSoftControl& control, UWORD index, const cKivNetMessage& message);
    static bool TakeCurrentMix(cPAFLComboSoftControl& control, UWORD index, const cKivNetMessage& message);

    // What the combination follows: each value received is kept and the combination recomputed; a new listener
    // is not answered.
    using tRow = sParameterRow<cPAFLComboSoftControl>;
    static const tRow kParameterRows[];
    static const cParameterTable<cPAFLComboSoftControl> kParameters;

    sChannelStripKey mStrip;
    UBYTE mMode = 0;
    UWORD mScene = 0;
    bool mOn = false;
    bool mPAFL = false;
    sChannelStripKey mSelected;
    sChannelStripKey mCurrentMix;
    UWORD mCurrentScene = 0;
};
