#pragma once

#include "Oru-Core/Components/Binding/ControlBinding.h"
#include "Oru-Core/Components/Binding/InfiniteDeltaDriver.h"

#include <QObject>

class cInfiniteRotaryAttachment;
class cInfiniteRotaryWidget;

// Binds an endless rotary to the network: deltas arriving at the driver's object turn the knob, and the knob's
// requests attach it to and detach it from the surface's touch-and-turn control, whose deltas then arrive here.
// A child of the knob, destroyed with it (under the registry lock): it first makes the attachment forget the
// knob, then deletes its network object.
class cInfiniteDeltaDriverQObject : public QObject, public cInfiniteDeltaDriver
{
    Q_OBJECT

public:
    // The knob takes the name as its object name; its press toggles the attachment when the console has the
    // touch-and-turn control.
    cInfiniteDeltaDriverQObject(cInfiniteRotaryWidget* knob, const char* name, cInfiniteRotaryAttachment* attachment);
    ~cInfiniteDeltaDriverQObject() override;

    // The dispatch thread: turns the knob.
    void DeltaReceived(SWORD delta) override;

    cInfiniteRotaryWidget* GetKnob() const { return mKnob; }

public slots:
    void ToggleConnection();
    void ConnectionRequested();
    void DisconnectionRequested();

private:
    cInfiniteRotaryWidget* mKnob;
    cInfiniteRotaryAttachment* mAttachment;
};

// Binds an endless rotary's deltas as a form does, on the shared rules of cControlBinding: the driver is made under
// the registry lock and held by a binding that is a child of the knob; it goes as the knob announces its deletion,
// before anything of the knob is freed. Null (logged) without a knob.
tDriverBinding<cInfiniteDeltaDriverQObject>* BindInfiniteDeltaDriver(cInfiniteRotaryWidget* knob, const char* name,
                                                                     cInfiniteRotaryAttachment* attachment);
