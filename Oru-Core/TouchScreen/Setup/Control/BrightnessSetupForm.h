#pragma once

#include "Common/AddressBook/ConsoleObjectNames.h"
#include "Oru-Core/Components/Frames/FormBase.h"

class cFormRows;
class cOruUIManagerHolder;
class cRotaryWidget;
class cUserControlDriverWrapper;

// The "Dimmer" page of the setup screen: one knob for the surface's LEDs and strip displays, one for the touch
// screen, bound straight to the surface's "LED Brightness" object, so a turn takes effect at once. The LED knob
// drives the three LED groups together and follows any of them; the values live in the surface's battery-backed
// memory. GUI thread.
class cBrightnessSetupForm : public cFormBase
{
    Q_OBJECT

public:
    static constexpr const char* kBrightnessObject = sConsoleObjectNames::kLEDBrightness;

    explicit cBrightnessSetupForm(cOruUIManagerHolder* holder, QWidget* parent = nullptr);
    ~cBrightnessSetupForm() override;

    // Sends the touch-screen knob's value again and attaches the surface's touch-and-turn control to it, for a
    // page opened directly to brighten the screen.
    void FocusTouchscreenBrightness();

    cFormRows* GetRows() const { return mRows; }
    cRotaryWidget* GetLEDLCDKnob() const;
    cRotaryWidget* GetTFTKnob() const;
    cUserControlDriverWrapper* GetLEDLCDDriver() const { return mLEDLCDDriver; }
    cUserControlDriverWrapper* GetTFTDriver() const { return mTFTDriver; }

private:
    cFormRows* mRows = nullptr;
    cUserControlDriverWrapper* mLEDLCDDriver = nullptr;
    cUserControlDriverWrapper* mTFTDriver = nullptr;
};
