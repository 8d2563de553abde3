#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Engine/BatteryBackedRecords.h"
#include "Common/Audio/Engine/ParameterMessages.h"
#include "KivNet/Core/NetObject.h"

class cBatteryBackedSRAMManager;

// "Main PAFL Gains": the six gains with which the first three mains feed the PAFL buses while no PAFL is
// active (left side 0x1000 + i, right side 0x1003 + i, wire form, stored as they arrive). The mix mixer and
// the PAFL settings of the show files listen to them; nothing is written to the DSP here.
class cMainPAFLGains : public cNetObject, public sMainPAFLGainsParameters
{
public:
    static constexpr UBYTE kGains = 6;
    static constexpr UWORD kFirstValidityWord = 52171;
    static constexpr UWORD kSecondValidityWord = 48830;
    static constexpr UBYTE kStatusVersion = 1;
    static constexpr UWORD kStatusLength = 13;

    explicit cMainPAFLGains(cBatteryBackedSRAMManager* sram);
    ~cMainPAFLGains() override;

    void EntrypointMessage(cKivNetMessage* message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter) override;

    // Wire gain i: left sides 0-2, right sides 3-5.
    UWORD GetGain(UBYTE index) const { return mGains[index]; }

private:
    void GetStatus(const cKivNetMessage* request);
    void SetStatus(const cKivNetMessage* message);

    cParameterMessages mParameters;
    cRegionSource mRegions;
    cValidityWords mValidity;
    cBatteryBackedRecords<UWORD> mGains;
};
