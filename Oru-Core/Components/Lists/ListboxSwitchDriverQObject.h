#pragma once

#include "KivNet/Core/SwitchObject.h"
#include "Oru-Core/Components/Binding/ListboxSwitchState.h"

#include <QObject>

class cExternalControllerInterface;
class cListboxWidget;

// Binds a list box to a switch object named after the driver: the selected row is the switch's one-byte state
// (parameter 0x1000), so at most 256 rows can be addressed, and the touch-and-turn rotary's deltas (parameter
// 0x1001) step through the rows. A row picked by touch goes out on the next tick; a state from the network
// selects its row at once and is not sent back. The network side (GetState, SetState, ApplyDelta) runs on the
// dispatch thread under the registry lock; the slots run on the GUI thread. Create and delete it under the
// registry lock.
class cListboxSwitchDriverQObject : public QObject, public cSwitchBaseDriver
{
    Q_OBJECT

public:
    // The manager may be null (no rotary attachment).
    cListboxSwitchDriverQObject(cListboxWidget* listbox, const char* name, cExternalControllerInterface* manager);
    ~cListboxSwitchDriverQObject() override;

    UBYTE GetState() override;
    void SetState(UBYTE state) override;
    // The rotary's deltas arrive as the switch's second parameter.
    void SetParameter1(SWORD value) override { ApplyDelta(value); }
    void ApplyDelta(SWORD delta);

    UWORD GetPosition() const { return mState.GetPosition(); }

private slots:
    void ListSelectionIndexChanged();

private:
    cListboxSwitchState::tSelect Selector();

    cListboxSwitchState mState;
    cListboxWidget* mListbox;
    cExternalControllerInterface* mManager;
};
