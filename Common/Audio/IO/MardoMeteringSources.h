#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Engine/ParameterMessages.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/ParameterTable.h"

class cMardoMeteringDriver;
class cUSBManager;

// "Metering Sources": the engine's meter levels as parameters. On every action tick, while enabled, it
// converts the 1087 raw entries of its driver to levels in 1/256 dB through the meter law and sends
// parameters 0x1000 to 0x100B, in that order, to every listener. Each level travels as a signed 16-bit
// big-endian value.
//
// Parameters (sMeteringSourcesParameters): kLevelSlices, the slices of the levels (0-95, 96-191, 192-287,
// 288-383, 384-479, 480-567, 568-647, 648-727, 728-783, 784-863, 864-990); kBlocks3And7, levels 144-191 then
// 336-383; kEnable, the enable flag (one byte, not 0 = enabled; taken through the table without answer or inform).
class cMardoMeteringSources : public cNetObject, public sMeteringSourcesParameters
{
public:
    // The table's, as the wire has always had it.
    static constexpr UWORD kParameters = 13;
    static constexpr int kLevels = 1087;

    cMardoMeteringSources(const char* name, cMardoMeteringDriver* driver, cUSBManager* manager);
    ~cMardoMeteringSources() override;

    void ActionTick() override;

    bool IsEnabled() const { return mEnabled; }
    cUSBManager* GetUSBManager() const { return mUSBManager; }
    // The level of entry n as last converted (off for n outside the levels).
    GAIN GetLevel(int entry) const;

    // The level of a raw meter value: the raw value shifted right by 6 bits through the meter law.
    static GAIN ConvertRawValue(ULONG raw);

private:
    // The flag is taken from its first byte; the levels, told by hand on every tick, have no setter (a message to
    // them is unknown) and no row answers a new listener.
    using tRow = sParameterRow<cMardoMeteringSources>;
    static const tRow kParameterRows[];
    static const cParameterTable<cMardoMeteringSources> kParameterTable;

    void ConvertLevels();
    void SendLevels(UWORD method);

    cMardoMeteringDriver* mDriver;
    cUSBManager* mUSBManager;
    bool mEnabled = true;
    GAIN mLevels[kLevels];
    cParameterMessages mMessages;
};
