/*
 * Smooths meter readings into a shown level, passes that level to the display driver and then
 * forwards the message to the listeners. They receive the reading as it came, not the smoothed
 * level.
 */
#include "KivNet/Core/MeterNet.h"

#include <algorithm>

cMeterNet::cMeterNet(const char* name, SWORD riseStep, SWORD fallStep, cMeterDisplayDriverBase* driver)
    : cNetObject(name, 1, false, false)
    , mRiseStep(riseStep)
    , mFallStep(fallStep)
    , mDriver(driver)
{
}

cMeterNet::~cMeterNet()
{
    // Done here because the base destructor logs an error for an object that is still registered.
    Unregister();
}

void cMeterNet::EntrypointMessage(cKivNetMessage* message)
{
    if (message->mMethod != M_METER_READING)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (!RequireLength(message, 3))
    {
        return;
    }
    const SLONG reading = message->GetSWORD(0);
    const SLONG current = mLevel;
    if (message->GetUBYTE(2) != 0)
    {
        mLevel = static_cast<GAIN>(reading);
    }
    else if (reading > current)
    {
        // With level 0 and a rise step of 100, repeated readings of 250 show 100, 200, then 250.
        mLevel = static_cast<GAIN>(mRiseStep == kInstantRise ? reading : std::min(reading, current + mRiseStep));
    }
    else
    {
        // The step is added, so falling takes a negative one: from 0 with -50, a reading of -80
        // shows -50, then -80.
        mLevel = static_cast<GAIN>(mFallStep == kInstantFall ? reading : std::max(reading, current + mFallStep));
    }
    mDriver->ShowLevel(mLevel);
    InformListeners(message);
}

cMeterDisplayDriverBase::cMeterDisplayDriverBase(const char* name, SWORD riseStep, SWORD fallStep)
    : mRiseStep(riseStep)
    , mFallStep(fallStep)
{
    if (name && *name)
    {
        mNetObject = new cMeterNet(name, riseStep, fallStep, this);
    }
}

cMeterDisplayDriverBase::~cMeterDisplayDriverBase()
{
    DeleteNetObject();
}
