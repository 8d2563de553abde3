/*
 * Keeps two meter points in battery-backed storage and offers them as parameters and as a
 * three-byte status. Both ways share kParameters: the constructor hands the table to the base
 * class, while GetStatus and SetStatus walk it to write and read the points. EntrypointMessage
 * tries each message as a status message first and gives the rest to cNetObject.
 */
#include "Common/Audio/Routing/MeteringSourcesGlobal.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Engine/StatusRecord.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/StatusMethods.h"

const cMeteringSourcesGlobal::tRow cMeteringSourcesGlobal::kParameterRows[] = {
    tRow::KeptAt<&cMeteringSourcesGlobal::mPoints, 0>(kInputPoint, PARAMETER_PASSED_ON),
    tRow::KeptAt<&cMeteringSourcesGlobal::mPoints, 1>(kMixPoint, PARAMETER_PASSED_ON),
};
// Must stay below the rows it is built from, since objects in one file are initialised in order of
// definition.
const cParameterTable<cMeteringSourcesGlobal> cMeteringSourcesGlobal::kParameters(
    cMeteringSourcesGlobal::kParameterRows);

cMeteringSourcesGlobal::cMeteringSourcesGlobal(cBatteryBackedSRAMManager* sram)
    : cNetObject(ObjectName(OBJECT_GLOBAL_METERING_SOURCES), kParameters.NumberOfParameters(), false, false)
    , mRegions(sram, ObjectName(OBJECT_GLOBAL_METERING_SOURCES))
    , mValidity(kFirstValidityValue, kSecondValidityValue)
{
    UseParameterTable(kParameters);
    mValidity.TakeFirst(mRegions);
    mPoints[0].Take(mRegions);
    mPoints[1].Take(mRegions);
    // The points are taken between the two validity words; when the stored words are not accepted,
    // they start at 5 and 18.
    mValidity.TakeSecondOrReset(mRegions, [&] {
        SetPoint(0, kDefaultInputPoint);
        SetPoint(1, kDefaultMixPoint);
    });
}

cMeteringSourcesGlobal::~cMeteringSourcesGlobal()
{
    Unregister();
}

void cMeteringSourcesGlobal::EntrypointMessage(cKivNetMessage* message)
{
    // A recall sets the points whatever the safes.
    if (!HandleStatusMethods(
            message, [this, message](bool) { SetStatus(message); }, [this, message] { GetStatus(message); }))
    {
        cNetObject::EntrypointMessage(message);
    }
}

void cMeteringSourcesGlobal::GetStatus(const cKivNetMessage* request)
{
    cStatusWriter writer(mControlMessage, kStatusLength);
    // With the default points the status bytes are 1, 5, 18.
    writer.Byte(kStatusVersion);
    kParameters.WriteStatus(*this, writer);
    if (writer.Complete(GetName()))
    {
        SendControlMessage(request->mConnectionId, request->mSource, M_REPLY_OK, kStatusLength);
    }
}

void cMeteringSourcesGlobal::SetStatus(const cKivNetMessage* message)
{
    if (AcceptStatus(message, {{kStatusVersion, kStatusLength}}, "Metering sources global version mismatch") < 0)
    {
        return;
    }
    cStatusReader reader(*message);
    // Steps over the version byte, so that the first table row reads the input point.
    reader.Skip(1);
    kParameters.ReadStatus(*this, reader);
}
