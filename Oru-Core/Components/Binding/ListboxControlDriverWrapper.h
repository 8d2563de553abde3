#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <QObject>

class cExternalControllerInterface;
class cListboxCCDeltaDriverQObject;
class cListboxSwitchDriverQObject;
class cListboxWidget;

// What a form creates to bind one list box to a parameter of a named network object: it owns one driver, of
// kind 0 (the selected row as a switch state, cListboxSwitchDriverQObject) or kind 1 (the list position as a
// continuous value with rotary deltas, cListboxCCDeltaDriverQObject); any other kind makes no driver. A child of
// the list box; the driver is made and deleted under the registry lock, and goes when the list box announces its
// deletion, so that no message reaches a driver whose list box is gone. GUI thread.
class cListboxControlDriverWrapper : public QObject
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

    // A two-way link between that parameter of the target and the driver's value (0x1000), the target's value
    // at once.
    void Link(const char* target, UWORD parameter, bool unlink);
    // Sets the list from the form: kind 0 takes the low byte as the row, kind 1 posts the value to its controller.
    void PostValue(UWORD value);

    int GetKind() const { return mKind; }
    cListboxSwitchDriverQObject* GetSwitchDriver() const { return mSwitchDriver; }
    cListboxCCDeltaDriverQObject* GetDeltaDriver() const { return mDeltaDriver; }

public slots:
    void UserControlAboutToBeDeleted();

private:
    void DeleteDriver();

    cListboxSwitchDriverQObject* mSwitchDriver = nullptr;
    cListboxCCDeltaDriverQObject* mDeltaDriver = nullptr;
    int mKind;
    cListboxWidget* mListbox;
};
