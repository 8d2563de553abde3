#include "Common/Surface/SoftControl.h"

#include "Common/Surface/SoftChannelControls.h"
#include "Common/Surface/SoftLevelControl.h"
#include "Common/Surface/SoftPAFLComboControl.h"
#include "Common/Surface/SoftSceneControls.h"
#include "Common/Surface/SoftTapTempoControl.h"
#include "KivNet/Core/SystemBuilder.h"

#include <cstdio>

cSoftControl::cSoftControl(const cSoftSetting& setting, UWORD key, cSoftLEDCallback* led, UWORD parameters, bool tick)
    : cNetObject(MakeName(setting, key, led != nullptr).c_str(), parameters, tick)
    , mKey(key)
    , mLED(led)
    , mSetting(setting.Clone())
{
}

cSoftControl::~cSoftControl()
{
    if (mLED && mLEDOn)
    {
        mLED->SetLEDState(mKey, false);
    }
    Unregister();
    // A control replaced before its links were made would hold the system builder for good.
    ForgetParameterLinksOf(GetName());
}

std::string cSoftControl::MakeName(const cSoftSetting& setting, UWORD key, bool led)
{
    char name[kNameSize];
    std::snprintf(name, sizeof(name), "Soft %s Control %d : Function ID %d", led ? "LED" : "Switch", key,
                  setting.GetFunction());
    return name;
}

void cSoftControl::KeyChanged(bool pressed)
{
    mPressed = pressed;
    SwitchChanged(pressed);
}

void cSoftControl::SetLED(bool on)
{
    if (mLED && on != mLEDOn)
    {
        mLED->SetLEDState(mKey, on);
        mLEDOn = on;
    }
}

void cSoftControl::LinkFrom(const std::string& target, UWORD targetParameter, UWORD own, bool bothWays,
                            bool informNow, bool unlink)
{
    AddParameterLink(target.c_str(), targetParameter, GetName(), own, bothWays, unlink, informNow);
}

void cSoftControl::LinkTo(UWORD own, const std::string& target, UWORD targetParameter, bool informNow)
{
    AddParameterLink(GetName(), own, target.c_str(), targetParameter, false, false, informNow);
}

void cSoftControl::SendOwn(UWORD method, const std::vector<UBYTE>& bytes)
{
    cKivNetMessage& message = StartOwnChange(method, static_cast<UWORD>(bytes.size()));
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        message.SetUBYTE(bytes[i], static_cast<SLONG>(i));
    }
    InformListeners(&message);
}

std::unique_ptr<cSoftControl> CreateSoftControl(const cSoftSetting* setting, UWORD key, cSoftLEDCallback* led)
{
    const cUnusedSoftSetting blank;
    if (!setting)
    {
        setting = &blank;
    }
    switch (setting->GetFunction())
    {
    case SOFT_FUNCTION_ON:
    case SOFT_FUNCTION_MUTE:
        return std::make_unique<cMuteSoftControl>(*setting, key, led);
    case SOFT_FUNCTION_SEL:
        return std::make_unique<cSelSoftControl>(*setting, key, led);
    case SOFT_FUNCTION_MIX:
        return std::make_unique<cMixSoftControl>(*setting, key, led);
    case SOFT_FUNCTION_PAFL:
        return std::make_unique<cPAFLSoftControl>(*setting, key, led);
    case SOFT_FUNCTION_SEL_MIX_PAFL_OLD:
    case SOFT_FUNCTION_SEL_MIX_PAFL_SCENE:
        return std::make_unique<cPAFLComboSoftControl>(*setting, key, led);
    case SOFT_FUNCTION_LEVEL_UP:
    case SOFT_FUNCTION_LEVEL_DOWN:
    case SOFT_FUNCTION_SEND_LEVEL_UP:
    case SOFT_FUNCTION_SEND_LEVEL_DOWN:
        return std::make_unique<cLevelSoftControl>(*setting, key, led);
    case SOFT_FUNCTION_TALKBACK_ASSIGN:
        return std::make_unique<cTalkbackAssignSoftControl>(*setting, key, led);
    case SOFT_FUNCTION_TAP_TEMPO_OLD:
    case SOFT_FUNCTION_TAP_TEMPO:
        return std::make_unique<cTapTempoSoftControl>(*setting, key, led);
    case SOFT_FUNCTION_SCENE_RECALL:
        return std::make_unique<cSceneRecallSoftControl>(*setting, key, led);
    case SOFT_FUNCTION_CUSTOM_MIDI_OLD:
    case SOFT_FUNCTION_CUSTOM_MIDI:
        return std::make_unique<cCustomMIDISoftControl>(*setting, key, led);
    case SOFT_FUNCTION_PAFL_CLEAR:
        return std::make_unique<cPAFLClearSoftControl>(*setting, key, led);
    case SOFT_FUNCTION_SCENE_GO_OLD:
    case SOFT_FUNCTION_SCENE_GO:
    case SOFT_FUNCTION_SCENE_SELECT:
        return std::make_unique<cSceneSelectSoftControl>(*setting, key, led);
    default:
        return std::make_unique<cUnusedSoftControl>(*setting, key, led);
    }
}
