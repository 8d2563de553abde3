#pragma once

#include "Oru-Core/Components/Binding/OwnedDrivers.h"
#include "Oru-Core/Components/Controls/InfiniteRotaryWidget.h"

#include <QWidget>

class cInfiniteRotaryCCWithDeltaDriver;
class cLEDWidgetDriver;
class cOruUIManagerHolder;
class cSwitchControlDriverWrapper;

// The keys and lamps beside the touch screen: the seven screen keys (PROCESSING to SETUP) with their LEDs, the
// touch-and-turn rotary, its LED and its push switch ("Apply?"). A screen key sends its state to the surface's
// switch one way and its LED follows the surface's LED; the rotary follows the surface rotary's range and value
// and sends its turns as deltas. Built while the registry lock is held; it links itself.
class cTouchScreenSimForm : public QWidget
{
public:
    static constexpr int kKeys = 7;

    // holder: the managers' holder whose effect pictures the rotary shows.
    cTouchScreenSimForm(const cOruUIManagerHolder* holder, QWidget* parent);
    ~cTouchScreenSimForm() override;

    void LinkToSurface(bool unlink);

private:
    // The rotary's pictures, kept for as long as the rotary shows them.
    sRotaryImageSet mPotImages;
    cOwnedDrivers mDrivers;
    cSwitchControlDriverWrapper* mKeys[kKeys] = {};
    cLEDWidgetDriver* mKeyLEDs[kKeys] = {};
};
