#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/ParameterTable.h"

// What "FX Channels Types Name" asks of the engine's device manager, which owns the FX return and send mixer
// drivers and the FX unit drivers: half h is mixer h / 2, side h mod 2.
class cFXChannelsTypesDevices
{
public:
    virtual ~cFXChannelsTypesDevices() = default;
    // FX return h in use: its mixer's gains written again; not in use: its 64 words written 0.
    virtual void SetFXReturnEnabled(UBYTE half, bool enabled) = 0;
    // FX send h in use, or not.
    virtual void SetFXSendEnabled(UBYTE half, bool enabled) = 0;
    // FX unit u enabled: its driver's disabled flag is the inverse.
    virtual void SetFXUnitEnabled(UBYTE unit, bool enabled) = 0;
};

// "FX Channels Types Name": three groups of eight flags, one per FX unit n, published by the user interface's
// FX rack units: 0x1000 + n the return is in use, 0x1008 + n the send is in use, 0x1010 + n the unit is enabled
// (from the kind of source feeding it). Each message's first byte is the flag (UBYTEToBool); it is stored,
// handed to the device manager and passed on, in that order. A new listener gets the flag. The flags start
// clear but the DSP side starts with returns and sends in use and units disabled, so the first message for each
// flag sets the DSP side. Not kept; not on the tick lists. Dispatch thread only.
class cFXChannelsTypes : public cNetObject, public sFXChannelsTypesParameters
{
public:
    static constexpr UBYTE kUnits = 8;
    static constexpr UWORD kNumberOfParameters = 3 * kUnits;

    explicit cFXChannelsTypes(cFXChannelsTypesDevices* devices);
    ~cFXChannelsTypes() override;

    bool GetFlag(UWORD method) const { return IsFlagMethod(method) && mFlags[method - P_FIRST_RETURN]; }

private:
    // The three runs of flags walk this table: a received flag is stored, handed on and passed on; a new
    // listener gets it. An index is the FX unit.
    using tRow = sParameterRow<cFXChannelsTypes>;
    static const tRow kParameterRows[];
    static const cParameterTable<cFXChannelsTypes> kParameters;

    void SetReturnInUse(UWORD unit, SLONG flag);
    void SetSendInUse(UWORD unit, SLONG flag);
    void SetUnitEnabled(UWORD unit, SLONG flag);
    SLONG ReturnInUse(UWORD unit) const { return mFlags[unit] ? 1 : 0; }
    SLONG SendInUse(UWORD unit) const { return mFlags[kUnits + unit] ? 1 : 0; }
    SLONG UnitEnabled(UWORD unit) const { return mFlags[2 * kUnits + unit] ? 1 : 0; }

    static bool IsFlagMethod(UWORD method)
    {
        return method >= P_FIRST_RETURN && method < P_FIRST_RETURN + kNumberOfParameters;
    }

    cFXChannelsTypesDevices* mDevices;
    bool mFlags[kNumberOfParameters] = {};
};
