#include "Oru-Core/Components/Meters/MeterWidgetBase.h"

#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "KivNet/Core/ValueConversions.h"

cMeterWidgetNetObject::cMeterWidgetNetObject(const char* name, cMeterWidgetBase* owner)
    : cNetObject(name, 0, false, false)
    , mOwner(owner)
{
}

cMeterWidgetNetObject::~cMeterWidgetNetObject()
{
    Unregister();
    // A link still waiting in the system builder for this object would wait for ever, and hold up every link
    // queued behind it.
    ForgetParameterLinksOf(GetName());
}

void cMeterWidgetNetObject::EntrypointMessage(cKivNetMessage* message)
{
    switch (message->mMethod)
    {
    case M_METER_VALUE:
        if (RequireLength(message, 2) && mOwner)
        {
            mOwner->NewMeterValue(message->GetSWORD(0));
        }
        break;
    case M_ACTIVE:
        if (RequireLength(message, 1) && mOwner)
        {
            mOwner->SetActive(UBYTEToBool(message->GetUBYTE(0)));
        }
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

cMeterWidgetBase::cMeterWidgetBase() = default;

cMeterWidgetBase::~cMeterWidgetBase()
{
    // A concrete widget that forgot its network object: take it away here, before the base complains, so that
    // the router never delivers to a destroyed owner.
    DeleteMeterNetObject();
}

void cMeterWidgetBase::SetActive(bool active)
{
    (void)active;
}

void cMeterWidgetBase::CreateNetObject(const char* name)
{
    cRegistryLocker lock;
    if (mNetObject)
    {
        LOG_ERROR("Meter object %s created twice; the first one stays", name ? name : "");
        return;
    }
    mNetObject = new cMeterWidgetNetObject(name, this);
}

void cMeterWidgetBase::DeleteMeterNetObject()
{
    if (mNetObject)
    {
        cRegistryLocker lock;
        DeleteNetObject();
    }
}

void cMeterWidgetBase::Link(const char* object, UWORD parameter, UBYTE unlink)
{
    if (!IsMeterSetUp() || !mNetObject)
    {
        LOG_ERROR("Don't attempt to Link() before Setup()");
        return;
    }
    if (!object)
    {
        LOG_ERROR("Meter %s linked to no object", mNetObject->GetName());
        return;
    }
    // The object name may be the stored one: copy it before the store changes.
    const std::string source(object);
    AddParameterLink(source.c_str(), parameter, mNetObject->GetName(), cMeterWidgetNetObject::M_METER_VALUE, false,
                     unlink != 0, false);
    if (unlink != 0)
    {
        mLinkedObject.clear();
        mLinkedParameter = 0;
    }
    else
    {
        mLinkedObject = source;
        mLinkedParameter = parameter;
    }
    LinkChanged(unlink != 0);
}

void cMeterWidgetBase::Unlink()
{
    if (HasLink())
    {
        const std::string object = mLinkedObject;
        Link(object.c_str(), mLinkedParameter, kUnlinkAll);
    }
}

void cMeterWidgetBase::LinkToMeteringRepeater(UWORD point, UBYTE unlink)
{
    if (unlink == 0 && HasLink())
    {
        Unlink();
    }
    Link(kMeteringRepeater, point, unlink);
}

void cMeterWidgetBase::LinkToMeterPoint(const sMeterPoint& point, UBYTE unlink)
{
    LinkToMeteringRepeater(point.GetParamPoint(), unlink);
}
