#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Engine/BatteryBackedRecords.h"
#include "Common/Audio/Engine/ParameterMessages.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/ParameterTable.h"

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

    // Wire gain i: left sides 0-2, right sides 3-5.
    UWORD GetGain(UBYTE index) const { return mGains[index]; }

private:
    // The gains: message decoding, the answer to a new listener and the status record (the left and right gain
    // of each main in turn) walk this table. An index is main i of a side.
    using tRow = sParameterRow<cMainPAFLGains>;
    static const tRow kParameterRows[];
    static const cParameterTable<cMainPAFLGains> kParameters;

    void SetLeftGain(UWORD main, SLONG gain);
    void SetRightGain(UWORD main, SLONG gain);
    SLONG LeftGain(UWORD main) const { return mGains[main]; }
    SLONG RightGain(UWORD main) const { return mGains[3 + main]; }
    // A gain of a status record, stored: the record's gains are told once all are in.
    void RecallLeftGain(UWORD main, SLONG gain) { mGains.Edit(main) = static_cast<UWORD>(gain); }
    void RecallRightGain(UWORD main, SLONG gain) { mGains.Edit(3 + main) = static_cast<UWORD>(gain); }

    void GetStatus(const cKivNetMessage* request);
    void SetStatus(const cKivNetMessage* message);

    cParameterMessages mParameters;
    cRegionSource mRegions;
    cValidityWords mValidity;
    cBatteryBackedRecords<UWORD> mGains;
};
