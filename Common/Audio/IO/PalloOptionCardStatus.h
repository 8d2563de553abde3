#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Engine/StoredValue.h"
#include "Common/Audio/IO/OptionCardStatusBase.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/ParameterTable.h"

#include <array>
#include <atomic>

class cBatteryBackedSRAMManager;
class cPalloOptionCardDriver;

enum ePalloInputRoutingMode : ULONG
{
    PALLO_INPUTS_FROM_LINK_1 = 0,       // inputs 1-64 from link 1
    PALLO_INPUTS_SPLIT_OVER_LINKS = 1,  // inputs 1-32 from link 1, 33-64 from link 2
};

// "Pallo Option Card Status. Option Card": the user's settings of the Pallo card (a configuration flag, the
// redundancy switch, the input routing mode), kept in battery-backed memory and in the scene status, the
// card's MAC address and, once a second, the card's status.
//
// Parameters: 0x1000 the flag (configuration bit 4), 0x1001 the card status (15 bytes), 0x1002 the MAC address
// (6 bytes; written to the card's serial memory, so only this unit's own objects may set it), 0x1003 the
// redundancy switch (configuration bit 7), 0x1004 the input routing mode. Status (10, 11, 14) versions 1-3 read,
// version 3 written: version, flag, redundancy, routing mode.
class cPalloOptionCardStatus : public cOptionCardStatusBase, public sPalloOptionCardParameters
{
public:
    static constexpr UWORD kFirstValidityWord = 0xEED4;
    static constexpr UWORD kSecondValidityWord = 0x48EA;

    cPalloOptionCardStatus(cBatteryBackedSRAMManager& sram, const char* name, cPalloOptionCardDriver* driver);
    ~cPalloOptionCardStatus() override;

    void EntrypointMessage(cKivNetMessage* message) override;
    void ActionTick() override;

    void SetStatus(const cKivNetMessage* message);
    // Answers a status request (11) with the status this object writes.
    void ReplyStatus(const cKivNetMessage* request);
    // Refuses (and logs) a mode above 1; otherwise stores it and hands it to the driver.
    bool SetInputRoutingMode(ULONG mode);
    void FlushInputRoutingToDriver();
    // Tells every listener of the MAC address.
    void InformMAC(const std::array<UBYTE, 6>& mac);

    bool GetConfigFlag() const { return mConfigFlag.Get() != 0; }
    bool GetRedundancy() const { return mRedundancy.Get() != 0; }
    ULONG GetInputRoutingMode() const { return mRoutingMode.Get(); }

private:
    // The parameters: their messages and the answers to a new listener walk this table, which writes the flag
    // and the redundancy of the status record; a received setting is kept and passed on as it came, a refused
    // routing mode goes no further, and the card status is passed on as it came and told by the tick. The status
    // record is read by its version here.
    using tRow = sParameterRow<cPalloOptionCardStatus>;
    static const tRow kParameterRows[];
    static const cParameterTable<cPalloOptionCardStatus> kParameters;

    void StoreConfigFlag(bool on);
    void StoreRedundancy(bool on);
    void SendCardStatus();
    // A MAC address from this unit written to the card; from another unit refused (logged).
    bool TakeMAC(const cKivNetMessage& message);

    cPalloOptionCardDriver* mDriver;
    tStored<UBYTE> mConfigFlag;
    tStored<UBYTE> mRedundancy;
    tStored<ULONG> mRoutingMode;
};
