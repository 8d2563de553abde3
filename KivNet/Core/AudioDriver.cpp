/*
 * Deleting clears the pointer, so a second call does nothing and the base destructor's check stays
 * quiet.
 */
#include "KivNet/Core/AudioDriver.h"

#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/NetObject.h"

cAudioDriver::~cAudioDriver()
{
    if (mNetObject)
    {
        LOG_ERROR("ERROR - The audio object should have been destroyed by now");
    }
}

void cAudioDriver::DeleteNetObject()
{
    delete mNetObject;
    mNetObject = nullptr;
}
