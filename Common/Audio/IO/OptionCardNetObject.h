#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/ParameterTable.h"

// "Option Card Net Object": publishes the identity of the card in the option-card slot (0 when none is
// fitted) on parameter 0x1000, one byte. The identity is fixed at construction; writing it is refused.
class cOptionCardNetObject : public cNetObject, public sOptionCardParameters
{
public:
    explicit cOptionCardNetObject(UBYTE identity);
    ~cOptionCardNetObject() override;

    UBYTE GetIdentity() const { return mIdentity; }

private:
    // The identity: a new listener is answered from the table, a message to it is logged and changes nothing.
    using tRow = sParameterRow<cOptionCardNetObject>;
    static const tRow kParameterRows[];
    static const cParameterTable<cOptionCardNetObject> kParameters;

    UBYTE mIdentity;
};
