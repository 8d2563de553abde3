#pragma once

#include "Common/Surface/SoftControl.h"

// A key that toggles one flag of a channel strip (mute, PAFL, talkback assign) linked both ways on 0x1000:
// a press toggles the flag known and sends it; the LED shows the flag, or its opposite for "on" keys.
class cStripFlagSoftControl : public cSoftControl, public sStripFlagSoftControlParameters
{
public:
    cStripFlagSoftControl(const cSoftSetting& setting, UWORD key, cSoftLEDCallback* led, bool lightWhenClear);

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
    void FlagReceived(SLONG flag);

    // The flag: kept and shown; a new listener is not answered.
    using tRow = sParameterRow<cStripFlagSoftControl>;
    static const tRow kParameterRows[];
    static const cParameterTable<cStripFlagSoftControl> kParameters;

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

// A key that follows which strip the bank switcher manager has chosen (the selected strip or the current mix),
// linked both ways with inform-now on 0x1000, and lights while its own strip is the one chosen.
class cStripChoiceSoftControl : public cSoftControl, public sStripChoiceSoftControlParameters
{
public:
    cStripChoiceSoftControl(const cSoftSetting& setting, UWORD key, cSoftLEDCallback* led, UWORD managerParameter);

    void InputConfigurationChanged() override;

protected:
    virtual bool IsChosen() const = 0;
    void ShowChoice() { SetLED(IsChosen()); }
    // Sends type, number and index of the target; false (nothing sent) for a target missing from the
    // configuration.
    bool Choose(const sChannelStripKey& target, UBYTE index);

    sChannelStripKey mStrip;
    sChannelStripKey mChosen;

private:
    static bool TakeChosenStrip(cStripChoiceSoftControl& control, UWORD index, const cKivNetMessage& message);

    // The strip chosen: kept and shown; a new listener is not answered.
    using tRow = sParameterRow<cStripChoiceSoftControl>;
    static const tRow kParameterRows[];
    static const cParameterTable<cStripChoiceSoftControl> kParameters;
};

// Selects its strip (or clears the selection when it is already selected).
class cSelSoftControl : public cStripChoiceSoftControl
{
public:
    cSelSoftControl(const cSoftSetting& setting, UWORD key, cSoftLEDCallback* led);

private:
    bool IsChosen() const override { return mChosen == mStrip; }
    void SwitchChanged(bool pressed) override;
};

// Makes its mix the surface's current mix, or the main mix when it already is.
class cMixSoftControl : public cStripChoiceSoftControl
{
public:
    cMixSoftControl(const cSoftSetting& setting, UWORD key, cSoftLEDCallback* led);

private:
    bool IsChosen() const override;
    void SwitchChanged(bool pressed) override;
};

// Clears every PAFL selection; the LED is lit while any PAFL is active.
class cPAFLClearSoftControl : public cSoftControl, public sPAFLClearSoftControlParameters
{
public:
    cPAFLClearSoftControl(const cSoftSetting& setting, UWORD key, cSoftLEDCallback* led);

private:
    void SwitchChanged(bool pressed) override;
    void PAFLActiveReceived(SLONG active) { SetLED(active != 0); }

    // The clear, only sent (what comes back is dropped), and whether a PAFL is on, shown on the LED; a new
    // listener is not answered.
    using tRow = sParameterRow<cPAFLClearSoftControl>;
    static const tRow kParameterRows[];
    static const cParameterTable<cPAFLClearSoftControl> kParameters;
};

// The strip of a channel-based setting (the empty strip for any other).
sChannelStripKey SoftSettingStrip(const cSoftSetting& setting);
// The strip key read from the first two bytes of a message.
sChannelStripKey ReadStripKey(const cKivNetMessage* message);
