#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Engine/StoredValue.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/ParameterTable.h"

class cBatteryBackedSRAMManager;

// "Global Metering Sources": the two console-wide meter points (channel-model meter point numbers, not
// checked here) at which the input channel meters and the mix channel meters read. Kept in battery-backed
// memory, stored in scenes through the status, every change passed on to the listeners.
//
// Parameters: 0x1000 the input point, 0x1001 the mix point, one byte each. Status, version 1: the version,
// the input point, the mix point.
class cMeteringSourcesGlobal : public cNetObject, public sMeteringSourcesGlobalParameters
{
public:
    static constexpr UWORD kFirstValidityValue = 42330;
    static constexpr UWORD kSecondValidityValue = 4779;
    static constexpr UBYTE kDefaultInputPoint = 5;
    static constexpr UBYTE kDefaultMixPoint = 18;
    static constexpr UBYTE kStatusVersion = 1;

    explicit cMeteringSourcesGlobal(cBatteryBackedSRAMManager* sram);
    ~cMeteringSourcesGlobal() override;

    void EntrypointMessage(cKivNetMessage* message) override;

    UBYTE GetInputPoint() const { return GetPoint(0); }
    UBYTE GetMixPoint() const { return GetPoint(1); }

private:
    // The points: their messages, the answer to a new listener and the status fields walk this table; a
    // received point is kept and passed on, a recalled one that differs told to every listener.
    using tRow = sParameterRow<cMeteringSourcesGlobal>;
    static const tRow kParameterRows[];
    static const cParameterTable<cMeteringSourcesGlobal> kParameters;
    static constexpr UWORD kStatusLength = 3;

    UBYTE GetPoint(int index) const { return static_cast<UBYTE>(mPoints[index].Get()); }
    void SetPoint(int index, UBYTE point) { mPoints[index] = point; }
    void GetStatus(const cKivNetMessage* request);
    void SetStatus(const cKivNetMessage* message);

    cRegionSource mRegions;
    cValidityWords mValidity;
    // Two 32-bit points of which one byte is used.
    tStored<ULONG> mPoints[2];
};
