/*
 * Answers small questions about the unit from two singletons, the discovery model and the current
 * channel model configuration. Nothing is cached, so each call reflects the state at that moment.
 */
#include "Oru-Core/TouchScreen/Forms/UnitStatus.h"

#include "Common/Shared/Discovery/UnitStageBoxDiscoveryObject.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"
#include "Oru-Core/UIModel/Model/Discovery.h"

int UnitBootFailureCode()
{
    const cUnitStageBoxDiscoveryObject* unit = cDiscovery::Instance()->GetUnitStageBoxDiscoveryObject();
    return unit ? static_cast<int>(unit->GetEngineStatus()) : 0;
}

QByteArray UnitObjectPrefix()
{
    const cUnitStageBoxDiscoveryObject* unit = cDiscovery::Instance()->GetUnitStageBoxDiscoveryObject();
    return unit ? QByteArray(unit->GetUnitPathPrefix()) : QByteArray();
}

// Independent of the discovery object, so it does not fall back to empty when that is absent.
QByteArray ChannelModelUnitPrefix()
{
    return QByteArray::fromStdString(cChannelModelConfiguration::Current()->UnitPathPrefix());
}
