#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "KivNet/Core/NetObject.h"

// "Option Card Net Object": publishes the identity of the card in the option-card slot (0 when none is
// fitted) on parameter 0x1000, one byte. The identity is fixed at construction; writing it is refused.
class cOptionCardNetObject : public cNetObject, public sOptionCardParameters
{
public:
    explicit cOptionCardNetObject(UBYTE identity);
    ~cOptionCardNetObject() override;

    void EntrypointMessage(cKivNetMessage* message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter) override;

    UBYTE GetIdentity() const { return mIdentity; }

private:
    UBYTE mIdentity;
};
