#pragma once

#include "Common/Shared/ChannelStripType.h"
#include "Common/Surface/ChannelListenerLinks.h"
#include "KivNet/Core/KivNetTypes.h"

#include <cstddef>
#include <string>

class cChannelStripControl;
class cOruDisplayADriver;
class cSwitchLEDUSBDriver;

// One physical strip position of a bank: it carries what the strip attached to it shows out to that position's
// controls (the bank switcher's per-position parameters, linked to the motor fader, the keys and the LEDs), to
// the position's share of a character display (type, name, mix type, lower line, indicators) and to its colour
// and peak LEDs; and the position's control movements in to the strip. Dispatch thread only.
class cChannelListener
{
public:
    // What the lower line shows as a bar of 0 to 15.
    enum eLowerDisplayType : UBYTE
    {
        LOWER_BLANK = 0,
        LOWER_PREAMP_GAIN = 1,
        LOWER_TRIM = 2,
        LOWER_PAN = 3,
        LOWER_SEND_LEVEL = 4,
        LOWER_CUSTOM_VALUE = 5,
    };
    // Ticks a temporary text stays (40 ms each).
    static constexpr UBYTE kTemporaryTicks = 25;

    cChannelListener(cPositionOutput* bank, UBYTE position, UBYTE surfaceStrip, cOruDisplayADriver* display,
                     UBYTE displayCell, cSwitchLEDUSBDriver* leds);
    ~cChannelListener();

    cChannelListener(const cChannelListener&) = delete;
    cChannelListener& operator=(const cChannelListener&) = delete;

    cChannelStripControl* GetStrip() const { return mStrip; }
    // The strip shown here, as itself and as what the position asks of it (the same object).
    void SetStrip(cChannelStripControl* strip, cShownStrip* shown)
    {
        mStrip = strip;
        mShown = shown;
    }
    // The strip is being deleted: forget it.
    void StripGone(cChannelStripControl* strip);

    // Out to the position.
    void SetFaderLevel(UWORD gain);
    void SetFaderPosition(UWORD position);
    void SetMixLED(UBYTE on);
    void SetMuteLED(UBYTE on);
    void SetPAFLLED(UBYTE on);
    // The rotary's children 1 (gain) and 2 (pan): their ranges and values, kept for the bank's replies.
    void SetGainRotaryRange(UWORD lower, UWORD upper);
    void SetGainRotaryValue(UWORD value);
    void SetPanRotaryRange(UWORD lower, UWORD upper);
    void SetPanRotaryValue(UWORD value);
    // The rotary's children 3 and 4 (custom rotaries 0 and 1): value and range (with the level-type flag),
    // kept for the bank's replies. Another id is logged; its getters give 0.
    void SetCustomRotaryValue(UBYTE id, UWORD value);
    void SetCustomRotaryRange(UBYTE id, UWORD lower, UWORD upper, bool levelType);
    UWORD GetCustomRotaryValue(UBYTE id) const;
    UWORD GetCustomRotaryRangeLower(UBYTE id) const;
    UWORD GetCustomRotaryRangeUpper(UBYTE id) const;
    bool GetCustomRotaryRangeLevelType(UBYTE id) const;
    void SetStripType(eChannelStripType type);
    void SetMixTypeText(eChannelStripType type);
    void SetName(const char* name);
    void ShowTemporaryText(const char* text, const char* restore);
    void ShowGain(UWORD gain);
    void ShowTemporaryGain(UWORD gain, const char* restore);
    void SetLowerDisplay(UBYTE type, UBYTE value);
    void SetStereoIndicator(bool on);
    void SetAssignIndicator(bool on);
    void SetPreIndicator(bool on);
    void SetAnyDCAIndicator(bool on);
    void SetDCAMuteLED(bool on);
    void SetSafeIndicator(bool on);
    void SetColour(UBYTE colour);
    void SetMeter(SWORD level, bool first);
    void SetPeak(bool on);
    // The fader-law gain of the position the bank holds for this position.
    UWORD GetFaderGain() const;

    // The modes of the first (assign) and second (pre) mix switch: 0, 1 or 2; kept and sent.
    void SetFirstMixSwitchMode(UBYTE mode);
    void SetSecondMixSwitchMode(UBYTE mode);
    UBYTE GetFirstMixSwitchMode() const { return mFirstMixSwitchMode; }
    UBYTE GetSecondMixSwitchMode() const { return mSecondMixSwitchMode; }

    // Counts a temporary text down; at its end the name (or the restore text) comes back. Every bank tick.
    void Tick();

    UBYTE GetPosition() const { return mPosition; }
    UBYTE GetSurfaceStrip() const { return mSurfaceStrip; }
    const std::string& GetNameText() const { return mName; }
    UBYTE GetLowerDisplayType() const { return mLowerType; }
    // The lower line's bar as the strip gave it (the display draws it up to 14).
    UBYTE GetLowerDisplayValue() const { return mLowerValue; }
    UBYTE GetColour() const { return mColour; }
    bool GetPeak() const { return mPeak; }
    bool GetAssignIndicator() const { return mAssign; }
    bool GetPreIndicator() const { return mPre; }
    bool GetAnyDCAIndicator() const { return mAnyDCA; }
    bool GetSafeIndicator() const { return mSafe; }
    UWORD GetGainRotaryValue() const { return mGainValue; }
    UWORD GetPanRotaryValue() const { return mPanValue; }
    UWORD GetGainRotaryLower() const { return mGainRange[0]; }
    UWORD GetGainRotaryUpper() const { return mGainRange[1]; }
    UWORD GetPanRotaryLower() const { return mPanRange[0]; }
    UWORD GetPanRotaryUpper() const { return mPanRange[1]; }

    // "-Inf " for gain 0, else "%5.1f" of the dB value; an output below 6 bytes is refused and logged.
    static void GainToString(UWORD gain, char* output, size_t size);
    static const char* TypeName(eChannelStripType type);
    static const char* MixTypeAbbreviation(eChannelStripType type);

private:
    void ShowName(const std::string& text);
    // An indicator kept in a flag, sent out through the bank and drawn as an icon of the position's display cell.
    void SetIconIndicator(bool& kept, UWORD output, UBYTE icon, bool on);

    cPositionOutput* mBank;
    UBYTE mPosition;
    UBYTE mSurfaceStrip;
    cOruDisplayADriver* mDisplay;
    UBYTE mDisplayCell;
    cSwitchLEDUSBDriver* mLEDs;
    cChannelStripControl* mStrip = nullptr;
    cShownStrip* mShown = nullptr;
    std::string mName;
    std::string mRestore;
    bool mHasRestore = false;
    UBYTE mCountdown = 0;
    bool mAnyDCA = false;
    bool mAssign = false;
    bool mPre = false;
    bool mSafe = false;
    bool mPeak = false;
    UBYTE mLowerType = 0;
    UBYTE mLowerValue = 0;
    UBYTE mColour = 0;
    UBYTE mStripType = 0;
    UWORD mGainValue = 0;
    UWORD mPanValue = 0;
    UWORD mGainRange[2] = {};
    UWORD mPanRange[2] = {};
    struct sCustomRotary
    {
        UWORD mValue = 0;
        UWORD mLower = 0;
        UWORD mUpper = 0;
        bool mLevelType = false;
    };
    sCustomRotary mCustom[2];
    // The kept values of a custom rotary; null (logged) for an unknown id.
    const sCustomRotary* CustomRotary(UBYTE id) const;
    UBYTE mFirstMixSwitchMode = 2;
    UBYTE mSecondMixSwitchMode = 2;
};
