#pragma once

#include <QMetaType>

// The seven screen switches beside the touch screen, by the index of their menu handler in the dialog's list.
enum eTFTSwitchStates : int
{
    TFT_SWITCH_PROCESSING = 0,
    TFT_SWITCH_METERS = 1,
    TFT_SWITCH_FX = 2,
    TFT_SWITCH_IO = 3,
    TFT_SWITCH_SCENES = 4,
    TFT_SWITCH_GANGING = 5,
    TFT_SWITCH_SETUP = 6,
    NUMBER_OF_TFT_SWITCH_STATES = 7
};

// A tab inside one of the screens that pages of other screens ask for, after pressing the screen's switch.
enum eScreenState : int
{
    SCREEN_STATE_USB_AUDIO = 0,      // Setup: "Audio", "USB Audio"
    SCREEN_STATE_BRIGHTNESS = 1,     // Setup: "Control", "Dimmer", then the brightness page
    SCREEN_STATE_DIAGNOSTICS = 2,    // Setup: "Utility", "Diagnostics"
    SCREEN_STATE_HOME = 3,           // Processing: "Home"
    SCREEN_STATE_SURFACE_EXP = 4,    // I/O: "Surface\n/EXP"
    SCREEN_STATE_AMM = 5,            // Setup: "Audio", "AMM"
    NUMBER_OF_SCREEN_STATES = 6
};

Q_DECLARE_METATYPE(eTFTSwitchStates)
Q_DECLARE_METATYPE(eScreenState)
