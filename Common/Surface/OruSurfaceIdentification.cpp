/*
 * Answers identification requests with a box type derived from the console id, and handles just
 * the unknown-model case itself before leaving the rest to the base class.
 */
#include "Common/Surface/OruSurfaceIdentification.h"

#include "Common/Shared/Discovery/OruSurfaceHardwareDiscoveryBase.h"
#include "Common/Shared/ProductVersion.h"
#include "KivNet/Core/LogRoutines.h"

cOruSurfaceIdentification::cOruSurfaceIdentification(UBYTE status, const cOruSurfaceHardwareDiscoveryBase* discovery)
    : cMardoBoxIdentificationBase("Oru Surface Identification", 3, nullptr)
    , mStatus(status)
    , mDiscovery(discovery)
{
}

cOruSurfaceIdentification::~cOruSurfaceIdentification()
{
    // Done here while calls still reach this class's overrides; once this destructor ends, virtual
    // calls resolve to the base.
    Unregister();
}

const char* cOruSurfaceIdentification::TypeName() const
{
    // A missing discovery counts as id 0.
    const ULONG console = mDiscovery ? mDiscovery->GetConsoleID() : 0;
    if (console == cOruSurfaceHardwareDiscoveryBase::kConsoleIdCompact)
    {
        return "TarvoCompactSurface";
    }
    if (console == cOruSurfaceHardwareDiscoveryBase::kConsoleIdWide)
    {
        return "TarvoWideSurface";
    }
    return nullptr;
}

void cOruSurfaceIdentification::EntrypointMessage(cKivNetMessage* message)
{
    if (message->mMethod == M_BOX_TYPE_REQUEST && !TypeName())
    {
        LOG_ERROR("Unknown Console ID: %d", mDiscovery ? static_cast<int>(mDiscovery->GetConsoleID()) : 0);
        // The failure reply carries one zero byte, an empty C string.
        const UBYTE empty = 0;
        SendBytes(message->mConnectionId, message->mSource, kReplyFailed, &empty, 1);
        return;
    }
    cMardoBoxIdentificationBase::EntrypointMessage(message);
}

QByteArray cOruSurfaceIdentification::GetBoxType() const
{
    const char* type = TypeName();
    // For example "TarvoWideSurface", a space, then the version text.
    return type ? QByteArray(type) + ' ' + kProductVersionText : QByteArray();
}
