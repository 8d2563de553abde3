#pragma once

// The address book's names of the objects beside the engine's that others link to by name: the surface's (the
// screens, the scenes and tests link to them), and the console's metering repeater, which the surface's strips
// and the screens' meters link to. Each object is created under its name here, and whoever links to it takes the
// name from here, so that no name is written twice. The engine's objects are named in EngineObjectNames.h.
struct sConsoleObjectNames
{
    // What the banks share: the preferences, the selection (SurfaceParameters.h).
    static constexpr const char* kBankSwitcherManager = "Bank Switcher Manager";
    // Whether the talk key latches.
    static constexpr const char* kTalkbackSettings = "Talkback Settings";
    // The brightness of the surface's four light groups.
    static constexpr const char* kLEDBrightness = "LED Brightness";
    // The touch-and-turn encoder beside the touch screen.
    static constexpr const char* kTFTRotary = "Control Surface TFT Rotary";
    static constexpr const char* kGEQFaderFlipSwitch = "Control Surface GEQ Fader Flip Switch";
    // The console's republished meters (Oru-Core/UIModel/Metering).
    static constexpr const char* kMeteringRepeater = "Metering Repeater";

    // The keys beside the touch screen that call up its screens, and their LEDs, in the order of the screens:
    // Processing, Meters, FX, IO, Scenes, Ganging, Setup.
    static constexpr int kScreenKeys = 7;
    static constexpr const char* kScreenKeySwitches[kScreenKeys] = {
        "Control Surface Processing Switch", "Control Surface Meters Switch", "Control Surface FX Switch",
        "Control Surface IO Switch",         "Control Surface Scenes Switch", "Control Surface Ganging Switch",
        "Control Surface Setup Switch",
    };
    static constexpr const char* kScreenKeyLEDs[kScreenKeys] = {
        "Control Surface Processing LED", "Control Surface Meters LED", "Control Surface FX LED",
        "Control Surface IO LED",         "Control Surface Scenes LED", "Control Surface Ganging LED",
        "Control Surface Setup LED",
    };

    // The processing section's select switches, in their order: Gain, HPF, Gate, PEQ, Compressor, Routing.
    static constexpr int kSelectSwitches = 6;
    static constexpr const char* kSelectSwitchNames[kSelectSwitches] = {
        "Control Surface Gain Select Switch", "Control Surface HPF Select Switch",
        "Control Surface Gate Select Switch", "Control Surface PEQ Select Switch",
        "Control Surface Compressor Select Switch", "Control Surface Routing Select Switch",
    };
};
