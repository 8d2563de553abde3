#pragma once

#include "Oru-Core/Components/Binding/SwitchWidgetDriver.h"

// The driver of a three-state EQ type switch of band 0 (low) or 1 (high): it translates between the switch's
// states and the band's type values. Band 0 sends 1, 0 and 4 for the switch states 0, 1 and 2; band 1 sends 2, 0
// and 3. A value from the network sets state 1 for 0, state 2 for the band's shelf value (4 or 3) and state 0
// for anything else. Any other band sends 0 and sets state 0.
class cEQTypeSwitchDriver : public cSwitchWidgetDriver
{
    Q_OBJECT

public:
    cEQTypeSwitchDriver(cSwitchControl* control, const char* name, int band);

    UBYTE GetState() override;
    void SetStateFromNetwork(UBYTE value) override;

private:
    int mBand;
};
