/*
 * Creates the one driver that ties a list box to a network object and forwards values from the
 * form to it. The kind given to the constructor decides which of the two driver pointers is set;
 * the other stays null, and the methods choose their behaviour by testing the pointers rather than
 * the kind. Creation and release go through the base class, which calls back before the driver is
 * deleted.
 */
#include "Oru-Core/Components/Lists/ListboxControlDriverWrapper.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Lists/ListboxCCDeltaDriverQObject.h"
#include "Oru-Core/Components/Lists/ListboxSwitchDriverQObject.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"

cListboxControlDriverWrapper::cListboxControlDriverWrapper(cListboxWidget* listbox, const char* driverName,
                                                           cExternalControllerInterface* manager, int kind)
    : cControlBinding(listbox)
    , mKind(kind)
{
    if (!listbox)
    {
        LOG_ERROR("List box driver wrapper %s without a list box", driverName);
        return;
    }
    // The drivers are made with the list box as Qt parent; only the wrapper deletes them.
    if (kind == KIND_SWITCH)
    {
        mSwitchDriver = CreateDriver<cListboxSwitchDriverQObject>([&] {
            auto* driver = new cListboxSwitchDriverQObject(listbox, driverName, manager);
            driver->setParent(nullptr);
            return driver;
        });
    }
    else if (kind == KIND_DELTA)
    {
        mDeltaDriver = CreateDriver<cListboxCCDeltaDriverQObject>([&] {
            auto* driver = new cListboxCCDeltaDriverQObject(listbox, driverName, manager);
            driver->setParent(nullptr);
            return driver;
        });
    }
    else
    {
        LOG_ERROR("List box driver %s of unknown kind %d", driverName, kind);
    }
}

cListboxControlDriverWrapper::~cListboxControlDriverWrapper()
{
    // Released here and not left to the base destructor, since by then a virtual call would no
    // longer reach this class's DriverAboutToBeDeleted().
    ReleaseDriver();
}

void cListboxControlDriverWrapper::PostValue(UWORD value)
{
    if (mSwitchDriver)
    {
        // The switch state is one byte, so a value of 0x0102 selects row 2.
        mSwitchDriver->SetState(static_cast<UBYTE>(value & 0xFF));
    }
    else if (mDeltaDriver)
    {
        mDeltaDriver->PostValue(value);
    }
}

UWORD cListboxControlDriverWrapper::RangeParameter() const
{
    return mDeltaDriver ? M_CONTINUOUS_CONTROLLER_RANGE : 0;
}

QByteArray cListboxControlDriverWrapper::KindLabel() const
{
    return QByteArrayLiteral("List box");
}

void cListboxControlDriverWrapper::DriverAboutToBeDeleted()
{
    // With both pointers null, PostValue() does nothing and RangeParameter() returns 0, so a late
    // call from the form does not touch the deleted driver.
    mSwitchDriver = nullptr;
    mDeltaDriver = nullptr;
}
