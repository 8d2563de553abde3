#pragma once

#include "KivNet/Core/SwitchObject.h"
#include "Oru-Core/Components/Binding/ControlBinding.h"
#include "Oru-Core/Components/Binding/ListboxSwitchState.h"

#include <QObject>

#include <atomic>

class QComboBox;
class cComboBoxWidget;
class cExternalControllerInterface;

// Binds a combo box to a switch object named after the driver, as cListboxSwitchDriverQObject binds a list box:
// the current item is the switch's state (parameter 0x1000) and the rotary's deltas (0x1001) step through the
// items. The network side runs on the dispatch thread under the registry lock and reaches the combo box only
// through a queued call; the slots run on the GUI thread. Create and delete it under the registry lock.
class cComboBoxSwitchDriverQObject : public QObject, public cSwitchBaseDriver
{
    Q_OBJECT

public:
    // The manager may be null (no rotary attachment); the combo box's attachment needs a cComboBoxWidget.
    cComboBoxSwitchDriverQObject(QComboBox* comboBox, const char* name, cExternalControllerInterface* manager);
    ~cComboBoxSwitchDriverQObject() override;

    UBYTE GetState() override;
    void SetState(UBYTE state) override;
    void SetParameter1(SWORD value) override { ApplyDelta(value); }
    void ApplyDelta(SWORD delta);

    UWORD GetPosition() const { return mState.GetPosition(); }

public slots:
    void UserControl(bool Value);

private slots:
    void ComboIndexChanged(int index);
    void ItemCountChanged();

private:
    cListboxSwitchState::tSelect Selector();

    cListboxSwitchState mState;
    QComboBox* mComboBox;
    cExternalControllerInterface* mManager;
    // The item count as the dispatch thread reads it; kept by the GUI thread.
    std::atomic<int> mItemCount{0};
};

// Binds a combo box as a form does, on the shared rules of cControlBinding: the driver is made under the registry
// lock and held by a binding that is a child of the combo box; it goes as the combo box announces its deletion.
// Link and LinkOneWay work on the switch state (0x1000). Null (logged) without a combo box.
tDriverBinding<cComboBoxSwitchDriverQObject>* BindComboBox(cComboBoxWidget* comboBox, const char* name,
                                                           cExternalControllerInterface* manager);
