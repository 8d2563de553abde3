/*
 * Builds the rack's units in index order, passes a prefix on to each of them, and lends them out
 * by index while keeping ownership.
 */
#include "Oru-Core/FXUnits/FXRack.h"

#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/FXUnits/FXUnit.h"

#include <QByteArray>

cFXRack::cFXRack(cAudioSendRecievePointManager* manager)
{
    for (UBYTE i = 0; i < kUnits; ++i)
    {
        const QByteArray name = QByteArray("FX Unit ") + QByteArray::number(i + 1).rightJustified(2, '0');
        // Taken anew for each unit, so the registry is free again between two of them.
        cRegistryLocker lock;
        mUnits[i] = std::make_unique<cFXUnit>(i, name.constData(), manager);
    }
}

cFXRack::~cFXRack()
{
    // The units leave the registry under its lock, so no message reaches one half gone.
    cRegistryLocker lock;
    for (auto& unit : mUnits)
    {
        // Reset here because the array itself is destroyed only after this body, when the lock has
        // gone.
        unit.reset();
    }
}

void cFXRack::Attach(const char* prefix)
{
    for (auto& unit : mUnits)
    {
        unit->Attach(prefix);
    }
}

cFXUnit* cFXRack::GetFXUnit(UBYTE n) const
{
    if (n >= kUnits)
    {
        LOG_ERROR("GetFXUnit(%d) out of range", n);
        return nullptr;
    }
    return mUnits[n].get();
}
