/*
 * Answers listeners of the identity parameter from a one-row parameter table, whose write handler
 * logs the attempt and returns false, so mIdentity keeps the value given to the constructor.
 */
#include "Common/Audio/IO/OptionCardNetObject.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "KivNet/Core/LogRoutines.h"

const cOptionCardNetObject::tRow cOptionCardNetObject::kParameterRows[] = {
    tRow::Told<&cOptionCardNetObject::mIdentity>(kIdentity).Taking([](cOptionCardNetObject&, UWORD,
                                                                       const cKivNetMessage&) {
        LOG_ERROR("Option Card ID cannot be set");
        return false;
    }),
};
const cParameterTable<cOptionCardNetObject> cOptionCardNetObject::kParameters(cOptionCardNetObject::kParameterRows);

cOptionCardNetObject::cOptionCardNetObject(UBYTE identity)
    : cNetObject(ObjectName(OBJECT_OPTION_CARD_NET_OBJECT), kParameters.NumberOfParameters(), false, false)
    , mIdentity(identity)
{
    UseParameterTable(kParameters);
}

cOptionCardNetObject::~cOptionCardNetObject()
{
    // Unregistering here comes before mIdentity, which the table's row reads, is destroyed.
    Unregister();
}
