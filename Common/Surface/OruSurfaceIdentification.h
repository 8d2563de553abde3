#pragma once

#include "Common/Shared/Discovery/MardoBoxIdentificationBase.h"

class cOruSurfaceHardwareDiscoveryBase;

// "Oru Surface Identification": answers other units' box-type and status questions for the surface. The box
// type names the console model ("TarvoCompactSurface" or "TarvoWideSurface") followed by the version text;
// an unknown model is logged and answered as a failure with an empty text.
class cOruSurfaceIdentification : public cMardoBoxIdentificationBase
{
public:
    static constexpr UWORD kReplyFailed = 3;

    cOruSurfaceIdentification(UBYTE status, const cOruSurfaceHardwareDiscoveryBase* discovery);
    ~cOruSurfaceIdentification() override;

    void EntrypointMessage(cKivNetMessage* message) override;

protected:
    QByteArray GetBoxType() const override;
    UBYTE GetStatus() const override { return mStatus; }

private:
    // The model's type name, or null for an unknown console id.
    const char* TypeName() const;

    UBYTE mStatus;
    const cOruSurfaceHardwareDiscoveryBase* mDiscovery;
};
