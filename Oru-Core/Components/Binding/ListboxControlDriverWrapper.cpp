/*
 * Creates one of two list box drivers by kind and forwards links and posted values to whichever
 * exists. DeleteDriver can run twice, first when the list box announces its deletion and again
 * from the destructor; the cleared pointers make the second call return before it takes the
 * registry lock.
 */
#include "Oru-Core/Components/Binding/ListboxControlDriverWrapper.h"

#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Binding/ListboxCCDeltaDriverQObject.h"
#include "Oru-Core/Components/Binding/ListboxSwitchDriverQObject.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"

cListboxControlDriverWrapper::cListboxControlDriverWrapper(cListboxWidget* listbox, const char* driverName,
                                                           cExternalControllerInterface* manager, int kind)
    : QObject(listbox)
    , mKind(kind)
    , mListbox(listbox)
{
    if (!listbox)
    {
        LOG_ERROR("List box driver wrapper %s without a list box", driverName);
        return;
    }
    {
        // The driver registers its network object; only the wrapper deletes it.
        cRegistryLocker lock;
        if (kind == KIND_SWITCH)
        {
            mSwitchDriver = new cListboxSwitchDriverQObject(listbox, driverName, manager);
            mSwitchDriver->setParent(nullptr);
        }
        else if (kind == KIND_DELTA)
        {
            mDeltaDriver = new cListboxCCDeltaDriverQObject(listbox, driverName, manager);
            // The driver's constructor makes the list box its Qt parent. With that parent kept,
            // the list box could delete the driver first and leave mDeltaDriver dangling.
            mDeltaDriver->setParent(nullptr);
        }
        else
        {
            // Both pointers stay null after this, so Link logs an error and PostValue does
            // nothing.
            LOG_ERROR("List box driver %s of unknown kind %d", driverName, kind);
        }
    }
    // The direct connection runs the slot inside the signal, so the driver is gone before the list
    // box continues with its deletion.
    connect(listbox, &cListboxWidget::AboutToBeDeleted, this,
            &cListboxControlDriverWrapper::UserControlAboutToBeDeleted, Qt::DirectConnection);
}

cListboxControlDriverWrapper::~cListboxControlDriverWrapper()
{
    DeleteDriver();
}

void cListboxControlDriverWrapper::Link(const char* target, UWORD parameter, bool unlink)
{
    if (mSwitchDriver)
    {
        mSwitchDriver->LinkState(target, parameter, unlink, true);
    }
    else if (mDeltaDriver)
    {
        mDeltaDriver->LinkValue(target, parameter, unlink, true);
    }
    else
    {
        LOG_ERROR("List box link to %s without a driver", target);
    }
}

void cListboxControlDriverWrapper::PostValue(UWORD value)
{
    if (mSwitchDriver)
    {
        mSwitchDriver->SetState(static_cast<UBYTE>(value & 0xFF));
    }
    else if (mDeltaDriver)
    {
        mDeltaDriver->PostValue(value);
    }
}

void cListboxControlDriverWrapper::UserControlAboutToBeDeleted()
{
    DeleteDriver();
    if (mListbox)
    {
        // The pointer is still valid during the announcement; afterwards the destructor calls only
        // DeleteDriver, which does not use it.
        disconnect(mListbox, nullptr, this, nullptr);
    }
}

void cListboxControlDriverWrapper::DeleteDriver()
{
    if (!mSwitchDriver && !mDeltaDriver)
    {
        return;
    }
    cRegistryLocker lock;
    delete mSwitchDriver;
    mSwitchDriver = nullptr;
    delete mDeltaDriver;
    mDeltaDriver = nullptr;
}
