#pragma once

#include "Oru-Core/Components/Binding/ControlBinding.h"

class cExternalControllerInterface;
class cListboxCCDeltaDriverQObject;
class cListboxSwitchDriverQObject;
class cListboxWidget;

// What a form creates to bind one list box to a parameter of a named network object: it owns one driver, of
// kind 0 (the selected row as a switch state, cListboxSwitchDriverQObject) or kind 1 (the list position as a
// continuous value with rotary deltas, cListboxCCDeltaDriverQObject); any other kind makes no driver. A child of
// the list box, on the shared rules of cControlBinding: the driver goes when the list box announces its
// deletion, so that no message reaches a driver whose list box is gone. GUI thread.
class cListboxControlDriverWrapper : public cControlBinding
{
    Q_OBJECT

public:
    enum eKind
    {
        KIND_SWITCH = 0,
        KIND_DELTA = 1,
    };

    cListboxControlDriverWrapper(cListboxWidget* listbox, const char* driverName, cExternalControllerInterface* manager,
                                 int kind);
    ~cListboxControlDriverWrapper() override;

    // Sets the list from the form: kind 0 takes the low byte as the row, kind 1 posts the value to its controller.
    void PostValue(UWORD value);

    int GetKind() const { return mKind; }
    cListboxSwitchDriverQObject* GetSwitchDriver() const { return mSwitchDriver; }
    cListboxCCDeltaDriverQObject* GetDeltaDriver() const { return mDeltaDriver; }

protected:
    UWORD RangeParameter() const override;
    QByteArray KindLabel() const override;
    void DriverAboutToBeDeleted() override;

private:
    cListboxSwitchDriverQObject* mSwitchDriver = nullptr;
    cListboxCCDeltaDriverQObject* mDeltaDriver = nullptr;
    int mKind;
};
