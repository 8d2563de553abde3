#pragma once

#include "KivNet/Core/ParameterDescriptor.h"

class cChannelListener;

// What a channel listener (one strip position) reaches above it, as two small interfaces: the bank that owns
// the position sends what the position shows out to its controls, and the strip shown there gives its display
// name and lets the position go. The bank switcher and the strip base implement them, so the listener depends
// on neither. Dispatch thread only.

// The bank side: the per-position parameters of a bank (28 reserved per kind, the position added to the base).
class cPositionOutput
{
public:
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

    virtual void SendFaderPosition(UBYTE position, UWORD faderPosition) = 0;
    virtual void SendPositionByte(UWORD base, UBYTE position, UBYTE value) = 0;
    virtual void SendPositionWord(UWORD base, UBYTE position, UWORD value) = 0;
    // A rotary child's range: lower, upper (16 bits each) and a zero byte.
    virtual void SendRotaryRange(UWORD base, UBYTE position, UWORD lower, UWORD upper) = 0;
    // A custom rotary's value and range (lower, upper, level-type flag) at a position; an id other than 0
    // or 1 is logged and nothing is sent.
    virtual void UpdateCustomRotaryValue(UBYTE id, UBYTE position, UWORD value) = 0;
    virtual void UpdateCustomRotaryRange(UBYTE id, UBYTE position, UWORD lower, UWORD upper, bool levelType) = 0;
    // The display name with its terminating zero.
    virtual void SendDisplayName(UBYTE position, const char* name) = 0;
    // A meter level (signed) and its first-value flag.
    virtual void SendMeter(UBYTE position, SWORD level, bool first) = 0;
    // The fader position last sent or received (0xFFFF before any).
    virtual UWORD GetFaderPosition(UBYTE position) const = 0;

protected:
    ~cPositionOutput() = default;
};

// The strip side: what a position asks of the strip it shows.
class cShownStrip
{
public:
    // The upper display text.
    virtual const char* GetDisplayName() const = 0;
    // Takes a position off the strip's list (it no longer shows this strip).
    virtual void Disconnect(cChannelListener* listener) = 0;

protected:
    ~cShownStrip() = default;
};
