#pragma once

#include "KivNet/Core/LEDObject.h"
#include "KivNet/Core/SwitchObject.h"

class IcSwitchLEDBoard;

// How a surface switch behaves: momentary (the state follows the key), toggle (each new press inverts the
// state), set-only toggle (a press while on changes nothing); the LED may show the inverse of the state.
enum class eSwitchMode : UBYTE
{
    MOMENTARY,
    TOGGLE,
    SET_ONLY,
};

// One key of the processing board, read from the switch map, with its LED (LED byte 255: none). While
// disabled its state is frozen and its LED dark.
class cSwitchDriver : public cSwitchBaseDriver
{
public:
    static constexpr UBYTE kNoLED = 255;

    cSwitchDriver(const char* name, IcSwitchLEDBoard* owner, UBYTE switchByte, UBYTE switchMask, UBYTE ledByte,
                  UBYTE ledMask, eSwitchMode mode, bool ledInverted);
    ~cSwitchDriver() override;

    UBYTE GetState() override;
    void SetState(UBYTE state) override;
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return mEnabled; }
    // A latching key toggles; otherwise it acts while held.
    void SetLatching(bool latching);
    bool IsLatching() const { return mMode != eSwitchMode::MOMENTARY; }

private:
    void UpdateLED();

    IcSwitchLEDBoard* mOwner;
    UBYTE mSwitchByte;
    UBYTE mSwitchMask;
    UBYTE mLEDByte;
    UBYTE mLEDMask;
    eSwitchMode mMode;
    bool mLEDInverted;
    bool mState = false;
    bool mPreviouslyPressed = false;
    bool mEnabled = true;
};

// One LED of the processing board; while disabled it stays dark.
class cSurfaceLEDDriver : public cLEDBaseDriver
{
public:
    cSurfaceLEDDriver(const char* name, IcSwitchLEDBoard* owner, UBYTE ledByte, UBYTE ledMask);
    ~cSurfaceLEDDriver() override;

    void SetState(UBYTE state) override;
    void SetEnabled(bool enabled);

private:
    IcSwitchLEDBoard* mOwner;
    UBYTE mLEDByte;
    UBYTE mLEDMask;
    bool mEnabled = true;
    bool mState = true;
};
