#pragma once

#include "Common/AddressBook/SurfaceParameters.h"

class cChannelListener;

// What a channel listener (one strip position) reaches above it, as two small interfaces: the bank that owns
// the position sends what the position shows out to its controls, and the strip shown there gives its display
// name and lets the position go. The bank switcher and the strip base implement them, so the listener depends
// on neither. Dispatch thread only.

// The bank side: the per-position parameters of a bank (sBankPositionParameters), and what a position sends out.
class cPositionOutput : public sBankPositionParameters
{
public:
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
