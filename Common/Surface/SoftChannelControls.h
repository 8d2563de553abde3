#pragma once

#include "Common/Surface/SoftControl.h"

// A key that toggles one flag of a channel strip (mute, PAFL, talkback assign) linked both ways on 0x1000:
// a press toggles the flag known and sends it; the LED shows the flag, or its opposite for "on" keys.
class cStripFlagSoftControl : public cSoftControl
{
public:
    cStripFlagSoftControl(const cSoftSetting& setting, UWORD key, cSoftLEDCallback* led, bool lightWhenClear);

    void EntrypointMessage(cKivNetMessage* message) override;
    bool RebuildOnMixerConfigurationChange() const override { return mStrip.mType != STRIP_INPUT; }
    bool RebuildOnInputConfigurationChange() const override { return mStrip.mType == STRIP_INPUT; }
    bool GetFlag() const { return mFlag; }

protected:
    void SwitchChanged(bool pressed) override;
    // Links 0x1000 both ways with inform-now to the parameter, when there is one.
    void LinkFlag(const std::string& object, UWORD parameter);

    sChannelStripKey mStrip;

private:
    void ShowFlag() { SetLED(mFlag != mLightWhenClear); }

    bool mLightWhenClear;
    bool mFlag = false;
};

// Functions 1 (LED lit while on) and 2 (lit while muted).
class cMuteSoftControl : public cStripFlagSoftControl
{
public:
    cMuteSoftControl(const cSoftSetting& setting, UWORD key, cSoftLEDCallback* led);
};

class cPAFLSoftControl : public cStripFlagSoftControl
{
public:
    cPAFLSoftControl(const cSoftSetting& setting, UWORD key, cSoftLEDCallback* led);
};

class cTalkbackAssignSoftControl : public cStripFlagSoftControl
{
public:
    cTalkbackAssignSoftControl(const cSoftSetting& setting, UWORD key, cSoftLEDCallback* led);
};

// Selects its strip (or clears the selection when it is already selected) through the bank switcher
// manager's selected strip.
class cSelSoftControl : public cSoftControl
{
public:
    cSelSoftControl(const cSoftSetting& setting, UWORD key, cSoftLEDCallback* led);

    void EntrypointMessage(cKivNetMessage* message) override;
    void InputConfigurationChanged() override;

private:
    void SwitchChanged(bool pressed) override;

    sChannelStripKey mStrip;
    sChannelStripKey mSelected;
};

// Makes its mix the surface's current mix, or the main mix when it already is.
class cMixSoftControl : public cSoftControl
{
public:
    cMixSoftControl(const cSoftSetting& setting, UWORD key, cSoftLEDCallback* led);

    void EntrypointMessage(cKivNetMessage* message) override;
    void InputConfigurationChanged() override;

private:
    void SwitchChanged(bool pressed) override;
    void ShowMix();

    sChannelStripKey mStrip;
    sChannelStripKey mCurrentMix;
};

// Clears every PAFL selection; the LED is lit while any PAFL is active.
class cPAFLClearSoftControl : public cSoftControl
{
public:
    cPAFLClearSoftControl(const cSoftSetting& setting, UWORD key, cSoftLEDCallback* led);

    void EntrypointMessage(cKivNetMessage* message) override;

private:
    void SwitchChanged(bool pressed) override;
};

// The strip of a channel-based setting (the empty strip for any other).
sChannelStripKey SoftSettingStrip(const cSoftSetting& setting);
// The strip key read from the first two bytes of a message.
sChannelStripKey ReadStripKey(const cKivNetMessage* message);
