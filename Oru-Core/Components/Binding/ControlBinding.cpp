#include "Oru-Core/Components/Binding/ControlBinding.h"

#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Platform/PostedCalls.h"

namespace
{
constexpr UWORD kValueParameter = PARAMETER_BASE + 0;
} // namespace

cControlBinding::cControlBinding(QObject* control)
    : QObject(control)
    , mToGui(new cPostedCalls(this))
{
    if (control && control->metaObject()->indexOfSignal("AboutToBeDeleted()") >= 0)
    {
        connect(control, SIGNAL(AboutToBeDeleted()), this, SLOT(ControlAboutToBeDeleted()), Qt::DirectConnection);
    }
}

cControlBinding::~cControlBinding()
{
    ReleaseDriver();
}

void cControlBinding::ControlAboutToBeDeleted()
{
    ReleaseDriver();
}

void cControlBinding::ReleaseDriver()
{
    if (!mOwned)
    {
        return;
    }
    {
        cRegistryLocker lock;
        DriverAboutToBeDeleted();
        mOwned.reset();
    }
    emit DriverReleased();
}

cNetObject* cControlBinding::GetNetObject() const
{
    return mOwned ? mOwned->NetObject() : nullptr;
}

UWORD cControlBinding::ValueParameter() const
{
    return kValueParameter;
}

UWORD cControlBinding::RangeParameter() const
{
    return 0;
}

QByteArray cControlBinding::KindLabel() const
{
    return QByteArrayLiteral("Control");
}

void cControlBinding::AddLink(const char* objectName, UWORD parameter, UWORD driverParameter, bool bothWays,
                              bool drivenByTarget, UBYTE unlink, bool informNow)
{
    const cNetObject* object = GetNetObject();
    if (!object || !objectName)
    {
        LOG_ERROR("%s link to %s without %s", KindLabel().constData(), objectName ? objectName : "nothing",
                  object ? "a target" : "a driver");
        return;
    }
    if (drivenByTarget)
    {
        AddParameterLink(objectName, parameter, object->GetName(), driverParameter, bothWays, unlink != 0, informNow);
    }
    else
    {
        AddParameterLink(object->GetName(), driverParameter, objectName, parameter, bothWays, unlink != 0, informNow);
    }
}

void cControlBinding::Link(const char* objectName, UWORD parameter, UBYTE unlink)
{
    AddLink(objectName, parameter, ValueParameter(), true, true, unlink, true);
}

void cControlBinding::LinkOneWay(const char* objectName, UWORD parameter, UBYTE unlink)
{
    AddLink(objectName, parameter, ValueParameter(), false, false, unlink, true);
}

void cControlBinding::LinkRange(const char* objectName, UWORD parameter, UBYTE unlink)
{
    const UWORD range = RangeParameter();
    if (range == 0)
    {
        LOG_ERROR("LinkRange called for %s", KindLabel().constData());
        return;
    }
    AddLink(objectName, parameter, range, false, true, unlink, true);
}

void cControlBinding::HandToGui(std::function<void()> call)
{
    mToGui->Post(std::move(call));
}
