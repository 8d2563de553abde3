#pragma once

#include "KivNet/Core/SwitchObject.h"

#include <QObject>

#include <atomic>

class cSwitchControl;

// The network side of a switch: a switch network object named after the driver that sends the control's state
// (parameter 0x1000, one byte) on the action tick when it changed, and hands a state from the network to the
// control. Without a control the driver keeps the state itself. Ticks and network states run on the dispatch
// thread under the registry mutex; the signals reach GUI receivers queued.
class cSwitchWidgetDriver : public QObject, public cSwitchBaseDriver
{
    Q_OBJECT

public:
    // Creates the switch object of that name; a control given takes the name as its own.
    cSwitchWidgetDriver(const char* name, cSwitchControl* control, QObject* parent);
    cSwitchWidgetDriver(cSwitchControl* control, const char* name);
    ~cSwitchWidgetDriver() override;

    // The control's state (a touch's press not yet read first), or the driver's own without a control.
    UBYTE GetState() override;
    // Sets the state and emits Pressed with it, and StateChanged when it differs from the state before.
    void SetStateFromNetwork(UBYTE state) override;
    // A local change: no signal; the switch object sends it on its next tick.
    void SetState(UBYTE state) override;

    cSwitchControl* GetControl() const { return mControl; }

protected:
    // The control's state, or the driver's own, as the switch shows it.
    UBYTE GetSwitchState() const;

signals:
    void Pressed(UBYTE Pressed);
    void StateChanged(UBYTE Value);

private:
    cSwitchControl* mControl;
    std::atomic<UBYTE> mDriverState{0};
};
