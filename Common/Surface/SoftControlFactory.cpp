/*
 * Picks the control class for a soft key from its setting's function number and builds the
 * control. The setting is passed by reference and cloned by the control, so the caller keeps its
 * own, and a null led makes a switch control.
 */
#include "Common/Surface/SoftControlFactory.h"

#include "Common/Surface/SoftChannelControls.h"
#include "Common/Surface/SoftLevelControl.h"
#include "Common/Surface/SoftPAFLComboControl.h"
#include "Common/Surface/SoftSceneControls.h"
#include "Common/Surface/SoftTapTempoControl.h"

std::unique_ptr<cSoftControl> CreateSoftControl(const cSoftSetting* setting, UWORD key, cSoftLEDCallback* led)
{
    // Declared outside the if because setting may point to it until the control is built. The
    // control holds a clone, so nothing refers to it after the return.
    const cUnusedSoftSetting blank;
    if (!setting)
    {
        setting = &blank;
    }
    switch (setting->GetFunction())
    {
    // Where several functions share a class, it gets the whole setting and can tell them apart by
    // GetFunction.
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
    // A function number without a case still gets a control, so the caller needs no null test and
    // the key simply does nothing.
    default:
        return std::make_unique<cUnusedSoftControl>(*setting, key, led);
    }
}
