#pragma once

#include "Common/Surface/SoftControl.h"

// Recalls one scene through the patch manager; the LED is lit while that scene is the current one.
class cSceneRecallSoftControl : public cSoftControl, public sSceneRecallSoftControlParameters
{
public:
    cSceneRecallSoftControl(const cSoftSetting& setting, UWORD key, cSoftLEDCallback* led);

private:
    void SwitchChanged(bool pressed) override;
    void SceneReceived(SLONG scene);

    // The current scene: kept and shown on the LED; a new listener is not answered.
    using tRow = sParameterRow<cSceneRecallSoftControl>;
    static const tRow kParameterRows[];
    static const cParameterTable<cSceneRecallSoftControl> kParameters;

    UWORD mScene = 0;
    UWORD mCurrentScene = 0;
};

// Scene select (next or previous) and scene go (with a step before or after), through "Surface Scene Select":
// a press sends empty messages on 0x1000 (select or step) and 0x1001 (go) in the order of the mode. Switch
// controls only.
class cSceneSelectSoftControl : public cSoftControl, public sSceneSelectSoftControlParameters
{
public:
    cSceneSelectSoftControl(const cSoftSetting& setting, UWORD key, cSoftLEDCallback* led);

private:
    void SwitchChanged(bool pressed) override;

    // Both only sent: what comes back is dropped.
    using tRow = sParameterRow<cSceneSelectSoftControl>;
    static const tRow kParameterRows[];
    static const cParameterTable<cSceneSelectSoftControl> kParameters;

    bool mGo = false;
    UBYTE mMode = 0;
};

// Sends the setting's press bytes on press and its release bytes on release to the MIDI manager.
class cCustomMIDISoftControl : public cSoftControl, public sCustomMIDISoftControlParameters
{
public:
    cCustomMIDISoftControl(const cSoftSetting& setting, UWORD key, cSoftLEDCallback* led);

private:
    void SwitchChanged(bool pressed) override;

    // The message, only sent: what comes back is dropped.
    using tRow = sParameterRow<cCustomMIDISoftControl>;
    static const tRow kParameterRows[];
    static const cParameterTable<cCustomMIDISoftControl> kParameters;

    std::vector<UBYTE> mPress;
    std::vector<UBYTE> mRelease;
};
