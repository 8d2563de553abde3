/*
 * A kType message must pass a length check before byte 0 is read, then goes to the page's signal
 * and the parameter's listeners; other methods go to the base class, and SendType publishes the
 * opposite way.
 */
#include "Oru-Core/TouchScreen/Processing/CompressorTypeNetObject.h"

#include "KivNet/Core/RegistryRouter.h"

cCompressorTypeNetObject::cCompressorTypeNetObject(QObject* parent)
    : QObject(parent)
    , cNetObject(kName, 1)
{
}

cCompressorTypeNetObject::~cCompressorTypeNetObject()
{
    Unregister();
}

void cCompressorTypeNetObject::EntrypointMessage(cKivNetMessage* message)
{
    if (message->mMethod != kType)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (!RequireLength(message, 1))
    {
        return;
    }
    emit TypeArrived(message->GetUBYTE(0));
    InformListeners(message);
}

void cCompressorTypeNetObject::SendType(UBYTE type)
{
    cRegistryLocker lock;
    InformOwnUBYTE(kType, type);
}
