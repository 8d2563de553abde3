#pragma once

#include "KivNet/Core/KivNetTypes.h"

class cChannelListener;

// What a channel listener (one strip position) reaches above it, as two small interfaces: the bank that owns
// the position sends what the position shows out to its controls, and the strip shown there gives its display
// name and lets the position go. The bank switcher and the strip base implement them, so the listener depends
// on neither. Dispatch thread only.

// The bank side: the per-position parameters of a bank (28 reserved per kind, the position added to the base).
class cPositionOutput
{
public:
    static constexpr UWORD kMotorFader = 0x100F;
    static constexpr UWORD kMuteSwitch = 0x102B;
    static constexpr UWORD kGainRotaryValue = 0x1047;
    static constexpr UWORD kGainRotaryRange = 0x1063;
    static constexpr UWORD kPanRotaryValue = 0x107F;
    static constexpr UWORD kPanRotaryRange = 0x109B;
    // The rotary's children 3 and 4: the two custom rotaries' values and ranges (lower, upper, level flag).
    static constexpr UWORD kCustomRotaryValue[2] = {0x10B7, 0x10D3};
    static constexpr UWORD kCustomRotaryRange[2] = {0x10EF, 0x110B};
    static constexpr UWORD kMeter = 0x1127;
    static constexpr UWORD kPAFLSwitch = 0x1143;
    static constexpr UWORD kSelectSwitch = 0x115F;
    static constexpr UWORD kMixSwitch = 0x117B;
    static constexpr UWORD kPreIndicator = 0x11B3;
    // The modes of a position's pre and assign mix switches, set by its strip.
    static constexpr UWORD kSecondMixSwitchMode = 0x11CF;
    static constexpr UWORD kAssignIndicator = 0x1207;
    static constexpr UWORD kFirstMixSwitchMode = 0x1223;
    static constexpr UWORD kDCAMuteLED = 0x1270;
    static constexpr UWORD kAnyDCAIndicator = 0x128C;
    static constexpr UWORD kSafeIndicator = 0x12A8;
    static constexpr UWORD kFrozen = 0x12C4;
    static constexpr UWORD kDisplayName = 0x12E0;
    static constexpr UWORD kColour = 0x12FC;
    static constexpr UWORD kStripType = 0x1318;
    static constexpr UWORD kPeak = 0x1338;
    static constexpr UWORD kLowerDisplayType = 0x1354;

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
