#pragma once

#include "Common/Surface/SoftControl.h"

// Level and send-level up and down keys: a press steps the fader or send gain by 1.5 dB within the setting's
// limits; held, it steps again on the twelfth tick and on every tick after. Only the switch control links
// (the gain or send gain parameter, both ways, with inform-now); the LED control takes no level.
class cLevelSoftControl : public cSoftControl, public sLevelSoftControlParameters
{
public:
    static constexpr UWORD kStep = 0x180;
    static constexpr UWORD kFloor = 0x5800;
    static constexpr int kRepeatTicks = 12;

    cLevelSoftControl(const cSoftSetting& setting, UWORD key, cSoftLEDCallback* led);

    void ActionTick() override;
    bool RebuildOnMixerConfigurationChange() const override { return mSend || mStrip.mType != STRIP_INPUT; }
    bool RebuildOnInputConfigurationChange() const override { return mStrip.mType == STRIP_INPUT; }

    // The value after one step from the current one (both forms).
    static UWORD StepUp(UWORD current, UWORD lower, UWORD upper);
    static UWORD StepDown(UWORD current, UWORD lower, UWORD upper);

private:
    void SwitchChanged(bool pressed) override;
    void Step();
    void LevelReceived(SLONG level);

    // The level: a received word is kept by the switch control; a new listener is not answered.
    using tRow = sParameterRow<cLevelSoftControl>;
    static const tRow kParameterRows[];
    static const cParameterTable<cLevelSoftControl> kParameters;

    bool mUp = false;
    bool mSend = false;
    sChannelStripKey mStrip;
    sChannelStripKey mDestination;
    UWORD mLower = 0;
    UWORD mUpper = 0;
    UWORD mValue = 0;
    int mCounter = kRepeatTicks;
};
