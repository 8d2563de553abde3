#pragma once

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
