#pragma once

#include "KivNet/Core/ParameterDescriptor.h"

// The address book's descriptions of the surface objects that others link to (the screens' preferences, the
// selection, the banks' layers): one struct per kind of object, from which the object's class derives, so that
// cBankSwitcherManager::kPAFLSelectsChannel and sBankSwitcherManagerParameters::kPAFLSelectsChannel are one
// descriptor. A descriptor stands for its method wherever a method number is asked for.

// "Surface Strip, MIDI %02d": a MIDI strip's message for each of its eight controls at Message(control), kept in
// battery-backed memory, and the latch flags of its three switches at Latch(control) (mute, PAFL, mix).
struct sMIDIStripParameters : sParameterTerms
{
    enum eControl : UBYTE
    {
        CONTROL_FADER,
        CONTROL_GAIN_ROTARY,
        CONTROL_PAN_ROTARY,
        CONTROL_CUSTOM_1_ROTARY,
        CONTROL_CUSTOM_2_ROTARY,
        CONTROL_MUTE_SWITCH,
        CONTROL_PAFL_SWITCH,
        CONTROL_MIX_SWITCH,
    };
    static constexpr UWORD P_FIRST_MESSAGE = 0x1023;
    static constexpr UWORD P_FIRST_LATCH = 0x102B;

    static constexpr UWORD Message(eControl control) { return static_cast<UWORD>(P_FIRST_MESSAGE + control); }
    // Only the switches latch.
    static constexpr UWORD Latch(eControl control)
    {
        return static_cast<UWORD>(P_FIRST_LATCH + control - CONTROL_MUTE_SWITCH);
    }
};

// "Bank Switcher Manager": what the banks share (kept in battery-backed memory; the status carries the PAFL
// preferences, the alternative view mode, the analyser peak and the display of values as bytes 1 to 6, then the
// custom rotaries, the encoder function and the layer link), the selected strip and the mix selection.
struct sBankSwitcherManagerParameters : sParameterTerms
{
    // name, method, methods, form, unit, keeping
    static constexpr sParameterDescriptor kRelay{"Relay", 0x1000, 1, kFlag, kOnOff};
    static constexpr sParameterDescriptor kPAFLSelectsChannel{"PAFL Selects Channel", 0x1001, 1, kFlag, kOnOff,
                                                              kStored};
    static constexpr sParameterDescriptor kPAFLSelectsSource{"PAFL Selects Source", 0x1002, 1, kFlag, kOnOff, kStored};
    static constexpr sParameterDescriptor kPAFLSelectsMix{"PAFL Selects Mix", 0x1003, 1, kFlag, kOnOff, kStored};
    static constexpr sParameterDescriptor kFaderFlipSwitch{"Fader Flip Switch", 0x1004, 1, kByte, kOnOff};
    // Type, number and mix number of the selected strip.
    static constexpr sParameterDescriptor kSelectedStrip{"Selected Strip", 0x1005, 1, kDataBytes, kNoUnit};
    // Type, number and bus index of the mix whose sends the strips show.
    static constexpr sParameterDescriptor kMixSelection{"Mix Selection", 0x1006, 1, kDataBytes, kNoUnit};
    static constexpr sParameterDescriptor kAlternativeViewMode{"Alternative View Mode", 0x1007, 1, kByte, kChoice,
                                                               kStored};
    static constexpr sParameterDescriptor kUnfreezeAll{"Unfreeze All", 0x1008, 1, kByte, kOnOff};
    static constexpr sParameterDescriptor kAnalyserPeak{"Analyser Peak", 0x1009, 1, kFlag, kOnOff, kStored};
    static constexpr sParameterDescriptor kAlternativeViewSwitch{"Alternative View Switch", 0x100B, 1, kFlag, kOnOff};
    static constexpr sParameterDescriptor kEncoderFunction{"Encoder Function", 0x100D, 1, kByte, kChoice, kStored};
    // A mode, and for a mode with a target its type and number.
    static constexpr sParameterDescriptor kCustomRotary1{"Custom Rotary 1", 0x100E, 1, kDataBytes, kChoice, kStored};
    static constexpr sParameterDescriptor kCustomRotary2{"Custom Rotary 2", 0x100F, 1, kDataBytes, kChoice, kStored};
    static constexpr sParameterDescriptor kDisplayValues{"Display Values", 0x1010, 1, kFlag, kOnOff, kStored};
    // One flag per bank.
    static constexpr sParameterDescriptor kLayerLink{"Layer Link", 0x1011, 1, kDataBytes, kOnOff, kStored};
};

// "Channel Left Bank Switcher", "Channel Middle Bank Switcher", "Channel Right Bank Switcher": the keys of the
// bank and the layer it shows; its positions' parameters are the channel listeners' (Common/Surface).
struct sBankSwitcherParameters : sParameterTerms
{
    static constexpr UBYTE kLayers = 4;
    // name, method, methods, form, unit, keeping, minimum, maximum
    static constexpr sParameterDescriptor kLayer{"Layer", 0x1004, 1, kByte, kChoice, kBattery, 0, kLayers - 1};
};

// "Talkback Settings": whether the talk key latches (kept in battery-backed memory).
struct sTalkbackSettingsParameters : sParameterTerms
{
    // name, method, methods, form, unit, keeping
    static constexpr sParameterDescriptor kLatching{"Latching", 0x1000, 1, kFlag, kOnOff, kBattery};
};

// A row of surface switches as a radio group ("Rotary Fn Radio Switch Manager", ...): the selected switch, whether
// the group is disabled, and one state per switch of the row (linked both ways with the switch). Not kept.
struct sRadioSwitchManagerParameters : sParameterTerms
{
    // name, method, methods, form, unit
    static constexpr sParameterDescriptor kIndex{"Selected", 0x1000, 1, kByte, kChoice};
    static constexpr sParameterDescriptor kDisabled{"Disabled", 0x1002, 1, kFlag, kOnOff};
    // One per switch of the row: a press (not 0) selects the switch; told as whether it is the selected one.
    static constexpr sParameterDescriptor kFirstSwitch{"Switch", 0x1003, 0, kNonZero, kOnOff};
};

// "LED Brightness": the brightness of the surface's light groups (kept in battery-backed memory; a value is not
// passed on).
struct sLEDBrightnessParameters : sParameterTerms
{
    // name, method, methods, form, unit, keeping, minimum, maximum
    // Through-hole LEDs, SMD LEDs and display backlights: 1 to 99 (0 is taken as 1, 100 and above as 99).
    static constexpr sParameterDescriptor kBrightness{"Brightness", 0x1000, 3, kWord, kNoUnit, kBattery, 1, 99};
    // The touch-screen backlight, 1 to 99; the board receives 100 minus the value.
    static constexpr sParameterDescriptor kBacklight{"Touch Screen Backlight", 0x1003, 1, kWord, kNoUnit, kBattery, 1,
                                                     99};
};
