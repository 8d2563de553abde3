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

    // name, method, methods, form, unit, keeping
    // The message a control sends, to whoever listens (bytes of its own, passed on as they came).
    static constexpr sParameterDescriptor kMIDIOut{"MIDI Out", 0x1022, 1, kDataBytes, kNoUnit};
    // A length byte, then that many bytes (at most 15).
    static constexpr sParameterDescriptor kMessage{"Message", P_FIRST_MESSAGE, 8, kDataBytes, kNoUnit, kBattery};
    static constexpr sParameterDescriptor kLatch{"Latch", P_FIRST_LATCH, 3, kFlag, kOnOff, kBattery};
    // The MIDI value (0..127) a control's message was matched with; taken, never told.
    static constexpr sParameterDescriptor kMatched{"Matched Value", 0x102E, 8, kByte, kNoUnit};
    // Twice the fader's MIDI value.
    static constexpr sParameterDescriptor kFaderPosition{"Fader Position", 0x1036, 1, kWord, kNoUnit};
    // The gain, pan and custom rotaries' values (above 127 taken as 127).
    static constexpr sParameterDescriptor kRotaryValue{"Rotary Value", 0x1037, 4, kWord, kNoUnit};
    // Each switch's state (told) and press (taken, never told), side by side.
    static constexpr sParameterDescriptor kMuteState{"Mute State", 0x103B, 1, kFlag, kOnOff};
    static constexpr sParameterDescriptor kMutePress{"Mute Press", 0x103C, 1, kFlag, kOnOff};
    static constexpr sParameterDescriptor kPAFLState{"PAFL State", 0x103D, 1, kFlag, kOnOff};
    static constexpr sParameterDescriptor kPAFLPress{"PAFL Press", 0x103E, 1, kFlag, kOnOff};
    static constexpr sParameterDescriptor kMixState{"Mix State", 0x103F, 1, kFlag, kOnOff};
    static constexpr sParameterDescriptor kMixPress{"Mix Press", 0x1040, 1, kFlag, kOnOff};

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
    // No parameter of the manager's: a message to it is left to the network object.
    static constexpr UWORD P_UNUSED = 0x100A;
    // Told by the channel selector when its selection changes; taken and dropped.
    static constexpr sParameterDescriptor kSelectionChanged{"Selection Changed", 0x100C, 1, kDataBytes, kNoUnit};
    static constexpr sParameterDescriptor kEncoderFunction{"Encoder Function", 0x100D, 1, kByte, kChoice, kStored};
    // A mode, and for a mode with a target its type and number.
    static constexpr sParameterDescriptor kCustomRotary1{"Custom Rotary 1", 0x100E, 1, kDataBytes, kChoice, kStored};
    static constexpr sParameterDescriptor kCustomRotary2{"Custom Rotary 2", 0x100F, 1, kDataBytes, kChoice, kStored};
    static constexpr sParameterDescriptor kDisplayValues{"Display Values", 0x1010, 1, kFlag, kOnOff, kStored};
    // One flag per bank.
    static constexpr sParameterDescriptor kLayerLink{"Layer Link", 0x1011, 1, kDataBytes, kOnOff, kStored};
};

// "Surface Strip, ...": what every strip shares (Common/Surface, cChannelStripControl), the values as the engine's
// links bring them; a strip type's own parameters follow from 0x1022.
struct sChannelStripParameters : sParameterTerms
{
    static constexpr UBYTE kDCAs = 16;
    // The values as the engine's links bring them (gains and meters as their wire words): name, method,
    // methods, form, unit.
    static constexpr sParameterDescriptor kLevel{"Level", 0x1000, 1, kWord, kNoUnit};
    static constexpr sParameterDescriptor kMainAssign{"Main Assign", 0x1001, 1, kFlag, kOnOff};
    static constexpr sParameterDescriptor kMonoMainAssign{"Mono Main Assign", 0x1002, 1, kFlag, kOnOff};
    static constexpr sParameterDescriptor kMute{"Mute", 0x1003, 1, kFlag, kOnOff};
    static constexpr sParameterDescriptor kPan{"Pan", 0x1004, 1, kWord, kNoUnit};
    static constexpr sParameterDescriptor kMeterLeft{"Meter Left", 0x1005, 1, kWord, kNoUnit};
    static constexpr sParameterDescriptor kMeterRight{"Meter Right", 0x1006, 1, kWord, kNoUnit};
    // Left and right.
    static constexpr sParameterDescriptor kPeakLeft{"Peak", 0x1007, 2, kFlag, kOnOff};
    static constexpr UWORD kPeakRight = 0x1008;
    static constexpr sParameterDescriptor kPAFL{"PAFL", 0x1009, 1, kFlag, kOnOff};
    static constexpr sParameterDescriptor kDCAMute{"DCA Mute", 0x100A, 1, kFlag, kOnOff};
    static constexpr sParameterDescriptor kChannelSafe{"Channel Safe", 0x100B, 1, kFlag, kOnOff};
    static constexpr sParameterDescriptor kDCAAssign{"DCA Assign", 0x100C, kDCAs, kFlag, kOnOff};
    static constexpr sParameterDescriptor kWedgeAssign{"Wedge Assign", 0x101C, 1, kNonZero, kOnOff};
    static constexpr sParameterDescriptor kIEMAssign{"IEM Assign", 0x101D, 1, kNonZero, kOnOff};
    static constexpr sParameterDescriptor kGainValue{"Gain", 0x101E, 1, kWord, kNoUnit};
    // Up to eight characters.
    static constexpr sParameterDescriptor kName{"Name", 0x101F, 1, kTextReply, kNoUnit};
    static constexpr sParameterDescriptor kColour{"Colour", 0x1020, 1, kByte, kChoice};
    static constexpr sParameterDescriptor kPreampSafe{"Preamp Safe", 0x1021, 1, kFlag, kOnOff};
};

// "Surface Strip, Mix Channel Mono Matrix %02d", "... Stereo Matrix %02d": for every mix channel i that can feed
// the matrix, whether it is on into the matrix and taken pre-fader, as the "Mix Mixer" brings them (any byte but
// 0 on). A matrix sends nowhere: the mix strip's sends to matrices and own pan (0x104A to 0x1071) are dropped
// unread.
struct sMatrixStripParameters : sParameterTerms
{
    static constexpr UBYTE kSources = 20;
    static constexpr sParameterDescriptor kSourceOn{"Source On", 0x1022, kSources, kNonZero, kOnOff};
    static constexpr sParameterDescriptor kSourcePre{"Source Pre", 0x1036, kSources, kNonZero, kOnOff};
    static constexpr sParameterDescriptor kUnusedSends{"Unused Sends", 0x104A, 40, kDataBytes, kNoUnit};
};

// "Surface Strip, Mix Channel Mono Group %02d", "... Stereo Group %02d": which inputs and FX return channels are
// assigned to the group, and the group's send to the aux of each mix number m (on, pre, level, pan), as the
// engine's mixers bring them.
struct sGroupStripParameters : sParameterTerms
{
    static constexpr UBYTE kInputs = 48;
    static constexpr UBYTE kFXReturnChannels = 16;
    static constexpr UBYTE kAuxEntries = 30;
    static constexpr sParameterDescriptor kInputAssign{"Input Assign", 0x1087, kInputs, kFlag, kOnOff};
    static constexpr sParameterDescriptor kFXReturnAssign{"FX Return Assign", 0x10B7, kFXReturnChannels, kFlag,
                                                          kOnOff};
    static constexpr sParameterDescriptor kAuxSendOn{"Aux Send On", 0x10C7, kAuxEntries, kFlag, kOnOff};
    static constexpr sParameterDescriptor kAuxSendPre{"Aux Send Pre", 0x10E5, kAuxEntries, kFlag, kOnOff};
    static constexpr sParameterDescriptor kAuxSendLevel{"Aux Send Level", 0x1103, kAuxEntries, kWord, kNoUnit};
    static constexpr sParameterDescriptor kAuxSendPan{"Aux Send Pan", 0x1121, kAuxEntries, kWord, kNoUnit};
};

// "Surface Strip, Mix Channel Mono Aux %02d", "... Stereo Aux %02d", "Surface Strip, FX Send ... Channel %02d":
// the send of every source into the aux's mix, as the engine's mixers bring them: four fields per kind of source
// (on, pre, level, pan), each a run as wide as the kind's block (48 inputs, 16 FX return channels, 30 group
// entries of which the first 20 are kept; an FX send keeps none).
struct sAuxStripParameters : sParameterTerms
{
    static constexpr UBYTE kInputs = 48;
    static constexpr UBYTE kFXReturnChannels = 16;
    static constexpr UBYTE kGroupBlock = 30;
    static constexpr UBYTE kGroupEntries = 20;
    static constexpr sParameterDescriptor kInputSendOn{"Input Send On", 0x1087, kInputs, kFlag, kOnOff};
    static constexpr sParameterDescriptor kInputSendPre{"Input Send Pre", 0x10B7, kInputs, kFlag, kOnOff};
    static constexpr sParameterDescriptor kInputSendLevel{"Input Send Level", 0x10E7, kInputs, kWord, kNoUnit};
    static constexpr sParameterDescriptor kInputSendPan{"Input Send Pan", 0x1117, kInputs, kWord, kNoUnit};
    static constexpr sParameterDescriptor kFXReturnSendOn{"FX Return Send On", 0x1147, kFXReturnChannels, kFlag,
                                                          kOnOff};
    static constexpr sParameterDescriptor kFXReturnSendPre{"FX Return Send Pre", 0x1157, kFXReturnChannels, kFlag,
                                                           kOnOff};
    static constexpr sParameterDescriptor kFXReturnSendLevel{"FX Return Send Level", 0x1167, kFXReturnChannels,
                                                             kWord, kNoUnit};
    static constexpr sParameterDescriptor kFXReturnSendPan{"FX Return Send Pan", 0x1177, kFXReturnChannels, kWord,
                                                           kNoUnit};
    static constexpr sParameterDescriptor kGroupSendOn{"Group Send On", 0x1187, kGroupEntries, kFlag, kOnOff};
    static constexpr sParameterDescriptor kGroupSendPre{"Group Send Pre", 0x11A5, kGroupEntries, kFlag, kOnOff};
    static constexpr sParameterDescriptor kGroupSendLevel{"Group Send Level", 0x11C3, kGroupEntries, kWord, kNoUnit};
    static constexpr sParameterDescriptor kGroupSendPan{"Group Send Pan", 0x11E1, kGroupEntries, kWord, kNoUnit};
};

// "Channel Left Bank Switcher", "Channel Middle Bank Switcher", "Channel Right Bank Switcher": the keys of the
// bank and the layer it shows; its positions' parameters are the channel listeners' (Common/Surface).
struct sBankSwitcherParameters : sParameterTerms
{
    static constexpr UBYTE kLayers = 4;
    // name, method, methods, form, unit, keeping, minimum, maximum
    static constexpr sParameterDescriptor kLayer{"Layer", 0x1004, 1, kByte, kChoice, kBattery, 0, kLayers - 1};
};

// A bank switcher's per-position parameters (Common/Surface, cPositionOutput): 28 reserved per kind, the
// position added to the base.
struct sBankPositionParameters
{
    using tTerms = sParameterTerms;
    // One method per position (a run of 0 counts the bank's positions): name, method, methods, form, unit.
    static constexpr sParameterDescriptor kMotorFader{"Motor Fader", 0x100F, 0, tTerms::kWord, tTerms::kNoUnit};
    static constexpr sParameterDescriptor kMuteSwitch{"Mute Switch", 0x102B, 0, tTerms::kByte, tTerms::kOnOff};
    static constexpr sParameterDescriptor kGainRotaryValue{"Gain Rotary", 0x1047, 0, tTerms::kWord, tTerms::kNoUnit};
    static constexpr sParameterDescriptor kGainRotaryRange{"Gain Rotary Range", 0x1063, 0, tTerms::kRangeReply,
                                                           tTerms::kNoUnit};
    static constexpr sParameterDescriptor kPanRotaryValue{"Pan Rotary", 0x107F, 0, tTerms::kWord, tTerms::kNoUnit};
    static constexpr sParameterDescriptor kPanRotaryRange{"Pan Rotary Range", 0x109B, 0, tTerms::kRangeReply,
                                                          tTerms::kNoUnit};
    // The rotary's children 3 and 4: the two custom rotaries' values and ranges (lower, upper, level flag).
    static constexpr sParameterDescriptor kCustomRotaryValue[2] = {
        {"Custom Rotary 1", 0x10B7, 0, tTerms::kWord, tTerms::kNoUnit},
        {"Custom Rotary 2", 0x10D3, 0, tTerms::kWord, tTerms::kNoUnit},
    };
    static constexpr sParameterDescriptor kCustomRotaryRange[2] = {
        {"Custom Rotary 1 Range", 0x10EF, 0, tTerms::kRangeReply, tTerms::kNoUnit},
        {"Custom Rotary 2 Range", 0x110B, 0, tTerms::kRangeReply, tTerms::kNoUnit},
    };
    static constexpr sParameterDescriptor kMeter{"Meter", 0x1127, 0, tTerms::kDataBytes, tTerms::kDecibels,
                                                 tTerms::kToldOnly};
    static constexpr sParameterDescriptor kPAFLSwitch{"PAFL Switch", 0x1143, 0, tTerms::kByte, tTerms::kOnOff};
    static constexpr sParameterDescriptor kSelectSwitch{"Select Switch", 0x115F, 0, tTerms::kByte, tTerms::kOnOff};
    static constexpr sParameterDescriptor kMixSwitch{"Mix Switch", 0x117B, 0, tTerms::kByte, tTerms::kOnOff};
    static constexpr sParameterDescriptor kPreIndicator{"Pre Indicator", 0x11B3, 0, tTerms::kByte, tTerms::kOnOff,
                                                        tTerms::kToldOnly};
    // The modes of a position's pre and assign mix switches, set by its strip.
    static constexpr sParameterDescriptor kSecondMixSwitchMode{"Second Mix Switch Mode", 0x11CF, 0, tTerms::kByte,
                                                               tTerms::kChoice, tTerms::kToldOnly};
    static constexpr sParameterDescriptor kAssignIndicator{"Assign Indicator", 0x1207, 0, tTerms::kByte,
                                                           tTerms::kOnOff, tTerms::kToldOnly};
    static constexpr sParameterDescriptor kFirstMixSwitchMode{"First Mix Switch Mode", 0x1223, 0, tTerms::kByte,
                                                              tTerms::kChoice, tTerms::kToldOnly};
    static constexpr sParameterDescriptor kDCAMuteLED{"DCA Mute LED", 0x1270, 0, tTerms::kByte, tTerms::kOnOff,
                                                      tTerms::kToldOnly};
    static constexpr sParameterDescriptor kAnyDCAIndicator{"Any DCA Indicator", 0x128C, 0, tTerms::kByte,
                                                           tTerms::kOnOff, tTerms::kToldOnly};
    static constexpr sParameterDescriptor kSafeIndicator{"Safe Indicator", 0x12A8, 0, tTerms::kByte, tTerms::kOnOff};
    static constexpr sParameterDescriptor kFrozen{"Frozen", 0x12C4, 0, tTerms::kByte, tTerms::kOnOff};
    static constexpr sParameterDescriptor kDisplayName{"Display Name", 0x12E0, 0, tTerms::kTextReply, tTerms::kNoUnit,
                                                       tTerms::kToldOnly};
    static constexpr sParameterDescriptor kColour{"Colour", 0x12FC, 0, tTerms::kByte, tTerms::kChoice,
                                                  tTerms::kToldOnly};
    static constexpr sParameterDescriptor kStripType{"Strip Type", 0x1318, 0, tTerms::kByte, tTerms::kChoice,
                                                     tTerms::kToldOnly};
    static constexpr sParameterDescriptor kPeak{"Peak", 0x1338, 0, tTerms::kByte, tTerms::kOnOff, tTerms::kToldOnly};
    static constexpr sParameterDescriptor kLowerDisplayType{"Lower Display Type", 0x1354, 0, tTerms::kByte,
                                                            tTerms::kChoice, tTerms::kToldOnly};
};

// "Talkback Settings": whether the talk key latches (kept in battery-backed memory).
struct sTalkbackSettingsParameters : sParameterTerms
{
    // name, method, methods, form, unit, keeping
    static constexpr sParameterDescriptor kLatching{"Latching", 0x1000, 1, kFlag, kOnOff, kBattery};
};

// A user identification ("Oru Surface User Identification"): the user logged in (a login, taken only from an
// object of this unit linked to it and passed on as it came), the user before (told only), the ten user profiles as
// the profile manager publishes them (bytes of their own, taken only from that manager) and the recall of a user's
// scene (told by the console's identification; a recall coming back is not taken). Not kept.
struct sUserIdentificationParameters : sParameterTerms
{
    // name, method, methods, form, unit
    static constexpr sParameterDescriptor kCurrentUserID{"Current User", 0x1000, 1, kWord, kChoice};
    static constexpr sParameterDescriptor kPreviousUserID{"Previous User", 0x1001, 1, kWord, kChoice};
    static constexpr sParameterDescriptor kUserProfile{"User Profile", 0x1002, 10, kDataBytes, kNoUnit};
    static constexpr sParameterDescriptor kUserSceneRecall{"User Scene Recall", 0x100C, 1, kWord, kChoice};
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

// "Send-on-rotaries Manager": for every aux, matrix and FX send, whether the sends to it are shown on the strip
// rotaries while it is the mix selection: one flag per bus in six runs, kept in battery-backed memory and in the
// status (each run as a length byte and its flags).
struct sSendOnRotariesParameters : sParameterTerms
{
    // name, method, methods, form, unit, keeping
    static constexpr sParameterDescriptor kMonoAux{"Mono Aux On Rotaries", 0x1000, 30, kFlag, kOnOff, kStored};
    static constexpr sParameterDescriptor kStereoAux{"Stereo Aux On Rotaries", 0x101E, 15, kFlag, kOnOff, kStored};
    static constexpr sParameterDescriptor kMonoMatrix{"Mono Matrix On Rotaries", 0x102D, 20, kFlag, kOnOff, kStored};
    static constexpr sParameterDescriptor kStereoMatrix{"Stereo Matrix On Rotaries", 0x1041, 10, kFlag, kOnOff,
                                                        kStored};
    static constexpr sParameterDescriptor kMonoFXSend{"Mono FX Send On Rotaries", 0x104B, 8, kFlag, kOnOff, kStored};
    static constexpr sParameterDescriptor kStereoFXSend{"Stereo FX Send On Rotaries", 0x1053, 8, kFlag, kOnOff,
                                                        kStored};
};

// "Surface Soft Controls": the user keys of a console model of S switches and L LEDs (at most kMaximumKeys each).
// The restore starting (a flag: whether the mixer configuration changes first; from this unit only), then one run
// per kind of key, as long as the model's switches or LEDs: the switches' states (a press, not 0, or a release;
// taken, never told), the LEDs' states (told only), the switches' settings and the LEDs' settings (a soft-key
// setting, bytes of its own whose length its function gives, kept in battery-backed memory and in the status
// record, which the manager lays out itself; taken only from a partner linked to the parameter and passed on as
// it came). The family's runs are kMaximumKeys long, those of the model of the most keys; a model has the first S
// or L keys of each, its runs following one another from kSwitchState on (KeyRuns), so every model has 2S + 2L + 1
// parameters.
struct sSoftControlManagerParameters : sParameterTerms
{
    static constexpr UWORD kMaximumKeys = 14;
    // name, method, methods, form, unit, keeping
    static constexpr sParameterDescriptor kRestoreStarting{"Restore Starting", 0x1000, 1, kFlag, kOnOff};
    static constexpr sParameterDescriptor kSwitchState{"Switch State", 0x1001, kMaximumKeys, kFlag, kOnOff};
    static constexpr sParameterDescriptor kLEDState{"LED State", 0x1001 + kMaximumKeys, kMaximumKeys, kFlag, kOnOff,
                                                    kToldOnly};
    static constexpr sParameterDescriptor kSwitchSetting{"Switch Setting", 0x1001 + 2 * kMaximumKeys, kMaximumKeys,
                                                         kDataBytes, kNoUnit, kStored};
    static constexpr sParameterDescriptor kLEDSetting{"LED Setting", 0x1001 + 3 * kMaximumKeys, kMaximumKeys,
                                                      kDataBytes, kNoUnit, kStored};

    // The runs of a model: each the family's run of the model's switches or LEDs, placed after the one before.
    struct sKeyRuns
    {
        sParameterDescriptor mSwitchState;
        sParameterDescriptor mLEDState;
        sParameterDescriptor mSwitchSetting;
        sParameterDescriptor mLEDSetting;

        constexpr UWORD NumberOfParameters() const
        {
            return static_cast<UWORD>(mLEDSetting.Method(mLEDSetting.mCount) - PARAMETER_BASE);
        }
        // The setting of key index 0 to S - 1 (a switch) or S + j (LED j).
        constexpr UWORD Setting(UWORD index) const
        {
            return index < mSwitchSetting.mCount
                       ? mSwitchSetting.Method(index)
                       : mLEDSetting.Method(static_cast<UWORD>(index - mSwitchSetting.mCount));
        }
    };
    static constexpr sKeyRuns KeyRuns(UWORD switches, UWORD leds)
    {
        const sParameterDescriptor switchState = Placed(kSwitchState, kSwitchState.mMethod, switches);
        const sParameterDescriptor ledState = Placed(kLEDState, switchState.Method(switches), leds);
        const sParameterDescriptor switchSetting = Placed(kSwitchSetting, ledState.Method(leds), switches);
        return {switchState, ledState, switchSetting, Placed(kLEDSetting, switchSetting.Method(switches), leds)};
    }

private:
    static constexpr sParameterDescriptor Placed(const sParameterDescriptor& run, UWORD method, UWORD count)
    {
        sParameterDescriptor placed = run;
        placed.mMethod = method;
        placed.mCount = count;
        return placed;
    }
};

// "Surface Scene Select": the scene keys, relayed to the scene list as they came; nothing is kept.
struct sSceneSelectParameters : sParameterTerms
{
    // name, method, methods, form, unit
    static constexpr sParameterDescriptor kGo{"Go", 0x1000, 1, kDataBytes, kNoUnit};
    static constexpr sParameterDescriptor kNext{"Next", 0x1001, 1, kDataBytes, kNoUnit};
    static constexpr sParameterDescriptor kPrevious{"Previous", 0x1002, 1, kDataBytes, kNoUnit};
    static constexpr sParameterDescriptor kStep{"Step", 0x1003, 1, kDataBytes, kNoUnit};
};

// The soft keys' controls ("Soft Switch Control %d : Function ID %d", "Soft LED Control %d : Function ID %d"):
// each links its own parameters to the ones its function acts on. Nothing is kept, and a new listener is not
// answered: a control only follows its targets.

// Level and send-level keys: the fader's or send's gain, as its wire word (the step works on the word), linked
// both ways.
struct sLevelSoftControlParameters : sParameterTerms
{
    // name, method, methods, form, unit
    static constexpr sParameterDescriptor kLevel{"Level", 0x1000, 1, kWord, kNoUnit};
};

// The PAFL combination key: the strip's PAFL, the surface's selected strip and current mix (type and number;
// the bank switcher manager sends the index after them) and the current scene, each linked both ways.
struct sPAFLComboSoftControlParameters : sParameterTerms
{
    // name, method, methods, form, unit, keeping, minimum, maximum, range, format, bytes
    static constexpr sParameterDescriptor kPAFL{"PAFL", 0x1000, 1, kFlag, kOnOff};
    static constexpr sParameterDescriptor kSelectedStrip{"Selected Strip", 0x1001, 1, kDataBytes, kNoUnit, 0, 0, 0, 0,
                                                         {0, 0, 0}, 2};
    static constexpr sParameterDescriptor kCurrentMix{"Current Mix", 0x1002, 1, kDataBytes, kNoUnit, 0, 0, 0, 0,
                                                      {0, 0, 0}, 2};
    static constexpr sParameterDescriptor kCurrentScene{"Current Scene", 0x1003, 1, kWord, kNoUnit};
};

// The scene recall key: the patch manager's current scene, linked both ways.
struct sSceneRecallSoftControlParameters : sParameterTerms
{
    // name, method, methods, form, unit
    static constexpr sParameterDescriptor kCurrentScene{"Current Scene", 0x1000, 1, kWord, kNoUnit};
};

// The scene select and go keys: empty messages to the scene select relay; what comes back is dropped.
struct sSceneSelectSoftControlParameters : sParameterTerms
{
    // name, method, methods, form, unit
    // Next or previous for a select key, the step for a go key.
    static constexpr sParameterDescriptor kSelectOrStep{"Select Or Step", 0x1000, 1, kDataBytes, kNoUnit};
    static constexpr sParameterDescriptor kGo{"Go", 0x1001, 1, kDataBytes, kNoUnit};
};

// The custom MIDI key: the press and release bytes, to the MIDI manager.
struct sCustomMIDISoftControlParameters : sParameterTerms
{
    // name, method, methods, form, unit
    static constexpr sParameterDescriptor kMIDIMessage{"MIDI Message", 0x1000, 1, kDataBytes, kNoUnit};
};

// The mute, on, PAFL and talkback assign keys: the strip's flag, linked both ways.
struct sStripFlagSoftControlParameters : sParameterTerms
{
    // name, method, methods, form, unit
    static constexpr sParameterDescriptor kStripFlag{"Strip Flag", 0x1000, 1, kFlag, kOnOff};
};

// The sel and mix keys: the bank switcher manager's selected strip or current mix (type and number, then the
// index), linked both ways.
struct sStripChoiceSoftControlParameters : sParameterTerms
{
    // name, method, methods, form, unit, keeping, minimum, maximum, range, format, bytes
    static constexpr sParameterDescriptor kChosenStrip{"Chosen Strip", 0x1000, 1, kDataBytes, kNoUnit, 0, 0, 0, 0,
                                                       {0, 0, 0}, 2};
};

// The PAFL clear key: the clear sent to the DCA levels and mutes, and whether any PAFL is on.
struct sPAFLClearSoftControlParameters : sParameterTerms
{
    // name, method, methods, form, unit
    static constexpr sParameterDescriptor kClear{"Clear", 0x1000, 1, kByte, kOnOff};
    static constexpr sParameterDescriptor kPAFLActive{"PAFL Active", 0x1001, 1, kFlag, kOnOff};
};

// The tap tempo keys: the unit's program and its delay switches (linked from the unit), the tap times sent to
// the unit's delays and to the global tap tempo, and the tap meters of the metering repeater. The values that
// come in are a byte, or a word when two bytes come; the times are words sent only.
struct sTapTempoSoftControlParameters : sParameterTerms
{
    // name, method, methods, form, unit, keeping, minimum, maximum, range, format, bytes
    static constexpr sParameterDescriptor kProgram{"Program", 0x1000, 1, kDataBytes, kChoice, 0, 0, 0, 0, {0, 0, 0}, 1};
    static constexpr sParameterDescriptor kDelaysLinked{"Delays Linked", 0x1001, 1, kDataBytes, kOnOff, 0, 0, 0, 0,
                                                        {0, 0, 0}, 1};
    static constexpr sParameterDescriptor kFirstTime{"First Delay Time", 0x1002, 1, kWord, kNoUnit};
    static constexpr sParameterDescriptor kSecondTime{"Second Delay Time", 0x1003, 1, kWord, kNoUnit};
    static constexpr sParameterDescriptor kFirstMeter{"First Tap Meter", 0x1004, 1, kDataBytes, kNoUnit, 0, 0, 0, 0,
                                                      {0, 0, 0}, 1};
    static constexpr sParameterDescriptor kSecondMeter{"Second Tap Meter", 0x1005, 1, kDataBytes, kNoUnit, 0, 0, 0, 0,
                                                       {0, 0, 0}, 1};
    static constexpr sParameterDescriptor kLockedToGlobal{"Locked To Global", 0x1006, 1, kDataBytes, kOnOff, 0, 0, 0,
                                                          0, {0, 0, 0}, 1};
    static constexpr sParameterDescriptor kBPMMode{"BPM Mode", 0x1007, 1, kDataBytes, kOnOff, 0, 0, 0, 0, {0, 0, 0},
                                                   1};
    static constexpr sParameterDescriptor kGlobalTime{"Global Tap Time", 0x1008, 1, kWord, kNoUnit};
    static constexpr sParameterDescriptor kGlobalMeter{"Global Tap Meter", 0x1009, 1, kDataBytes, kNoUnit, 0, 0, 0, 0,
                                                       {0, 0, 0}, 1};
};

// "PreAmp Option Discovery": the unit's trim-on-surface flag of each input, linked from the pre-amp option
// manager and passed on as it came to the discovery's own listeners. Not kept; a new listener is not answered.
struct sPreAmpOptionDiscoveryParameters : sParameterTerms
{
    // name, method, methods, form, unit
    static constexpr sParameterDescriptor kOption{"PreAmp Option", 0x1000, 48, kFlag, kOnOff};
};

// "Control Surface Channel Selector Lite": the engine's selected channel (type, number and mix number) and the
// types of its outer PEQ bands, its pre-amp gain and trim (wire words, linked both ways), and what the section's
// gain rotary and trim LED show, worked out from the channel's source. Nothing is kept or passed on; a new
// listener is answered only with the rotary's value and range and the LED.
struct sChannelSelectorLiteParameters : sParameterTerms
{
    static constexpr UWORD P_SELECTED_CHANNEL = 0x1000;
    static constexpr UWORD P_FIRST_EQ_TYPE = 0x1001;
    static constexpr UWORD P_SECOND_EQ_TYPE = 0x1002;
    static constexpr UWORD P_PREAMP_GAIN = 0x1003;
    static constexpr UWORD P_TRIM = 0x1004;
    static constexpr UWORD P_ROTARY_VALUE = 0x1005;
    static constexpr UWORD P_ROTARY_RANGE = 0x1006;
    static constexpr UWORD P_TRIM_LED = 0x1007;
    static constexpr UWORD P_BEFORE_UPDATE = 0x1008;

    // name, method, methods, form, unit, keeping, minimum, maximum, range, format, bytes
    static constexpr sParameterDescriptor kSelectedChannel{"Selected Channel", P_SELECTED_CHANNEL, 1, kDataBytes,
                                                           kNoUnit, 0, 0, 0, 0, {0, 0, 0}, 3};
    static constexpr sParameterDescriptor kFirstEQType{"First EQ Type", P_FIRST_EQ_TYPE, 1, kByte, kChoice};
    static constexpr sParameterDescriptor kSecondEQType{"Second EQ Type", P_SECOND_EQ_TYPE, 1, kByte, kChoice};
    static constexpr sParameterDescriptor kPreampGain{"Preamp Gain", P_PREAMP_GAIN, 1, kWord, kNoUnit};
    static constexpr sParameterDescriptor kTrim{"Trim", P_TRIM, 1, kWord, kNoUnit};
    // The pre-amp gain when the channel's source has a pre-amp, the trim otherwise, within the rotary's range.
    static constexpr sParameterDescriptor kRotaryValue{"Rotary Value", P_ROTARY_VALUE, 1, kWord, kNoUnit, 0, 0, 0,
                                                       P_ROTARY_RANGE};
    static constexpr sParameterDescriptor kRotaryRange{"Rotary Range", P_ROTARY_RANGE, 1, kRangeReply, kNoUnit,
                                                       kToldOnly};
    // On while the rotary sets the trim.
    static constexpr sParameterDescriptor kTrimLED{"Trim LED", P_TRIM_LED, 1, kFlag, kOnOff, kToldOnly};
    // Told (as 0) just before the section's controls are shown or hidden again.
    static constexpr sParameterDescriptor kBeforeUpdate{"Before Update", P_BEFORE_UPDATE, 1, kByte, kNoUnit,
                                                        kToldOnly};
};

// A discovery object, which finds a unit's identification object by name and mirrors what the unit tells
// ("TR Surface Discovery Object" for this console's engine): the unit's MIDI channel (0 to 15; another is logged
// and taken as 0) and the unit name (16 bytes, linked both ways with the identification object's; it is told
// blank-padded and followed by a NUL). Received values are not passed on; a new listener is not answered (the
// unit's objects it mirrors link to it without asking for the value). Not kept.
struct sDiscoveryObjectParameters : sParameterTerms
{
    enum eParameter : UWORD
    {
        P_MIDI_CHANNEL = PARAMETER_BASE + 0,
        P_UNIT_NAME = PARAMETER_BASE + 1,
    };
    static constexpr UWORD kUnitNameBytes = 16;
    // name, method, methods, form, unit, keeping, minimum, maximum, range parameter, display format, bytes
    static constexpr sParameterDescriptor kMIDIChannel{"MIDI Channel", P_MIDI_CHANNEL, 1, kByte, kNoUnit, 0, 0, 15};
    static constexpr sParameterDescriptor kUnitName{"Unit Name", P_UNIT_NAME, 1, kDataBytes, kNoUnit, 0, 0, 0, 0,
                                                    {0, 0, 0}, kUnitNameBytes};
};

// The discovery object of a unit with a mix engine, after the parameters of every discovery object: the engine's
// mixer configuration (nine bytes in message form and a flag byte) and input configuration (24 bytes) as its
// identification object tells them, engine ready (not 0: the engine core exists), and the talkback and
// signal-generator assignment of the unit's 20 mix channels (not 0 is on; linked both ways with the unit's
// channel mapper). Not kept.
struct sStageBoxDiscoveryParameters : sParameterTerms
{
    enum eStageBoxParameter : UWORD
    {
        P_MIXER_CONFIGURATION = PARAMETER_BASE + 2,
        P_INPUT_CONFIGURATION = PARAMETER_BASE + 3,
        P_ENGINE_READY = PARAMETER_BASE + 4,
        P_TALKBACK_FLAG = PARAMETER_BASE + 5,
        P_SIGNAL_GENERATOR_FLAG = PARAMETER_BASE + 0x19,
    };
    static constexpr UWORD kAssignmentFlags = 20;
    // name, method, methods, form, unit, keeping, minimum, maximum, range parameter, display format, bytes
    static constexpr sParameterDescriptor kMixerConfiguration{"Mixer Configuration", P_MIXER_CONFIGURATION, 1,
                                                              kDataBytes, kNoUnit, 0, 0, 0, 0, {0, 0, 0}, 10};
    static constexpr sParameterDescriptor kInputConfiguration{"Input Configuration", P_INPUT_CONFIGURATION, 1,
                                                              kDataBytes, kNoUnit, 0, 0, 0, 0, {0, 0, 0}, 24};
    static constexpr sParameterDescriptor kEngineReady{"Engine Ready", P_ENGINE_READY, 1, kNonZero, kOnOff};
    static constexpr sParameterDescriptor kTalkbackFlag{"Talkback Assign", P_TALKBACK_FLAG, kAssignmentFlags,
                                                        kNonZero, kOnOff};
    static constexpr sParameterDescriptor kSignalGeneratorFlag{"Signal Generator Assign", P_SIGNAL_GENERATOR_FLAG,
                                                               kAssignmentFlags, kNonZero, kOnOff};
};
