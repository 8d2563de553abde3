/*
 * Holds 24 flags in one array, as three runs of eight, and ties each run to a parameter table row
 * that pairs a setter with a getter. A setter turns a nonzero value into true, stores it, then
 * tells the device manager. With a null manager the flag is still stored and can be read back.
 */
#include "Common/Audio/Effects/FXChannelsTypes.h"

#include "Common/AddressBook/EngineObjectNames.h"

const cFXChannelsTypes::tRow cFXChannelsTypes::kParameterRows[] = {
    tRow::Calls<&cFXChannelsTypes::SetReturnInUse, &cFXChannelsTypes::ReturnInUse>(kReturnInUse, PARAMETER_PASSED_ON),
    tRow::Calls<&cFXChannelsTypes::SetSendInUse, &cFXChannelsTypes::SendInUse>(kSendInUse, PARAMETER_PASSED_ON),
    tRow::Calls<&cFXChannelsTypes::SetUnitEnabled, &cFXChannelsTypes::UnitEnabled>(kUnitEnabled, PARAMETER_PASSED_ON),
};
const cParameterTable<cFXChannelsTypes> cFXChannelsTypes::kParameters(cFXChannelsTypes::kParameterRows);

cFXChannelsTypes::cFXChannelsTypes(cFXChannelsTypesDevices* devices)
    : cNetObject(ObjectName(OBJECT_FX_CHANNELS_TYPES), kParameters.NumberOfParameters(), false, false)
    , mDevices(devices)
{
    UseParameterTable(kParameters);
}

cFXChannelsTypes::~cFXChannelsTypes()
{
    // Called here, while the flags and this class's overrides still exist; in the base destructor
    // they would already be gone.
    Unregister();
}

void cFXChannelsTypes::SetReturnInUse(UWORD unit, SLONG flag)
{
    mFlags[unit] = flag != 0;
    if (mDevices)
    {
        mDevices->SetFXReturnEnabled(static_cast<UBYTE>(unit), flag != 0);
    }
}

void cFXChannelsTypes::SetSendInUse(UWORD unit, SLONG flag)
{
    mFlags[kUnits + unit] = flag != 0;
    if (mDevices)
    {
        mDevices->SetFXSendEnabled(static_cast<UBYTE>(unit), flag != 0);
    }
}

void cFXChannelsTypes::SetUnitEnabled(UWORD unit, SLONG flag)
{
    // Unit 3 has its enabled flag at 2 * 8 + 3 = 19; the unit must be below 8.
    mFlags[2 * kUnits + unit] = flag != 0;
    if (mDevices)
    {
        mDevices->SetFXUnitEnabled(static_cast<UBYTE>(unit), flag != 0);
    }
}
