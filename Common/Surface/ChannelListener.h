#pragma once

#include "Common/Shared/ChannelStripType.h"
#include "KivNet/Core/KivNetTypes.h"

class cBankSwitcher;
class cChannelStripControl;
class cOruDisplayADriver;

// One physical strip position of a bank: it carries what the strip attached to it shows out to that position's
// controls (the bank switcher's per-position parameters, linked to the motor fader, the keys and the LEDs, and
// the position's share of a character display), and the position's control movements in to the strip.
// Dispatch thread only.
class cChannelListener
{
public:
    cChannelListener(cBankSwitcher* bank, UBYTE position, UBYTE surfaceStrip, cOruDisplayADriver* display,
                     UBYTE displayCell);
    ~cChannelListener();

    cChannelListener(const cChannelListener&) = delete;
    cChannelListener& operator=(const cChannelListener&) = delete;

    cChannelStripControl* GetStrip() const { return mStrip; }
    void SetStrip(cChannelStripControl* strip) { mStrip = strip; }
    // The strip is being deleted: forget it.
    void StripGone(cChannelStripControl* strip);

    // Out to the position.
    void SetFaderLevel(UWORD gain);
    void SetFaderPosition(UWORD position);
    void SetMuteLED(UBYTE on);
    void SetPAFLLED(UBYTE on);
    void SetStripType(eChannelStripType type);
    void SetName(const char* name);

    UBYTE GetPosition() const { return mPosition; }
    UBYTE GetSurfaceStrip() const { return mSurfaceStrip; }

private:
    cBankSwitcher* mBank;
    UBYTE mPosition;
    UBYTE mSurfaceStrip;
    cOruDisplayADriver* mDisplay;
    UBYTE mDisplayCell;
    cChannelStripControl* mStrip = nullptr;
};
