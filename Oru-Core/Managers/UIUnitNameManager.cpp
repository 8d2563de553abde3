/*
 * Passes reads and writes of the unit name straight to the discovery object and keeps no copy, so
 * SetUnitName emits nothing itself and UnitNameChanged comes only from the message path.
 */
#include "Oru-Core/Managers/UIUnitNameManager.h"

#include "Common/Shared/Discovery/UnitStageBoxDiscoveryObject.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/UIModel/Model/Discovery.h"

namespace
{
cUnitStageBoxDiscoveryObject* DiscoveryObject()
{
    return cDiscovery::Instance()->GetUnitStageBoxDiscoveryObject();
}
} // namespace

cUIUnitNameManager::cUIUnitNameManager()
    : QObject(nullptr)
    , cNetObject(kObjectName, 1)
{
    AddParameterLink("TR Surface Discovery Object", 0x1001, kObjectName, 0x1000, false, false, false);
}

cUIUnitNameManager::~cUIUnitNameManager()
{
    Unregister();
}

QString cUIUnitNameManager::GetUnitName() const
{
    const cUnitStageBoxDiscoveryObject* discovery = DiscoveryObject();
    return discovery ? QString::fromLocal8Bit(discovery->GetUnitName()) : QString();
}

void cUIUnitNameManager::SetUnitName(const QString& name)
{
    cUnitStageBoxDiscoveryObject* discovery = DiscoveryObject();
    if (!discovery)
    {
        LOG_ERROR("No discovery object to take the unit name");
        return;
    }
    // The cut follows the conversion, so the 16 counts bytes of local 8-bit text. The named array
    // keeps constData valid through the call below.
    const QByteArray text = name.toLocal8Bit().left(kMaximumNameLength);
    cRegistryLocker lock;
    discovery->SetUnitName(text.constData());
}

void cUIUnitNameManager::EntrypointMessage(cKivNetMessage* message)
{
    if (message->mMethod == 0x1000)
    {
        // The message's payload is not read; the name is fetched again through the getter.
        emit UnitNameChanged(GetUnitName());
        return;
    }
    cNetObject::EntrypointMessage(message);
}
