/*
 * Passes the base class's hooks on to the application through a plain pointer it does not own, so
 * the application must outlive this object.
 */
#include "Common/Shared/Discovery/UnitStageBoxDiscoveryObject.h"

cUnitStageBoxDiscoveryObject::cUnitStageBoxDiscoveryObject(const char* name, const char* unitPath,
                                                           IcDiscoveryApplication* application)
    : cStageBoxDiscoveryObjectBase(name, unitPath, true, true)
    , mApplication(application)
{
}

cUnitStageBoxDiscoveryObject::~cUnitStageBoxDiscoveryObject()
{
    // Called at this level too, because once this destructor ends, virtual calls no longer reach
    // the hooks overridden here.
    Unregister();
}

void cUnitStageBoxDiscoveryObject::MixerConfigurationChanged()
{
    if (mApplication)
    {
        mApplication->MixerConfigurationChanged(0);
    }
}

void cUnitStageBoxDiscoveryObject::InputConfigurationChanged()
{
    if (mApplication)
    {
        mApplication->InputConfigurationChanged();
    }
}

void cUnitStageBoxDiscoveryObject::DiscoveryComplete()
{
    if (mApplication)
    {
        mApplication->InitialEnquiryComplete();
    }
}
