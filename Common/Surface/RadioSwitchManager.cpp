/*
 * Keeps one selected switch in a row and makes the lights follow it. Selections arrive either as
 * an index from the network, through Select, or as a press, through SwitchPressed; both change
 * mSelected, from which SwitchState answers. The derived class only decides whether a press is
 * allowed.
 */
#include "Common/Surface/RadioSwitchManager.h"

#include "Common/Surface/SurfacePermissions.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SwitchObject.h"
#include "KivNet/Core/SystemBuilder.h"
#include "KivNet/Core/ValueConversions.h"

#include <cstdio>

const cRadioSwitchManager::tRow cRadioSwitchManager::kParameterRows[] = {
    tRow::Calls<&cRadioSwitchManager::Select, &cRadioSwitchManager::GetSelectedIndex>(kIndex, PARAMETER_PASSED_ON)
        .Accepting(&cRadioSwitchManager::IsSwitch),
    tRow::Calls<&cRadioSwitchManager::SetDisabled, &cRadioSwitchManager::IsDisabled>(kDisabled, PARAMETER_PASSED_ON),
    // A switch's own state is not passed on: the selection is told instead.
    tRow::Calls<&cRadioSwitchManager::SwitchMessage, &cRadioSwitchManager::SwitchState>(kFirstSwitch),
};
const cParameterTable<cRadioSwitchManager> cRadioSwitchManager::kParameters(cRadioSwitchManager::kParameterRows);

cRadioSwitchManager::cRadioSwitchManager(const char* name, const char* switchFormat, UBYTE numberOfSwitches)
    : cNetObject(name, kParameters.NumberOfParameters(numberOfSwitches))
    , mNumberOfSwitches(numberOfSwitches)
{
    UseParameterTable(kParameters, numberOfSwitches);
    for (UBYTE i = 0; i < mNumberOfSwitches; ++i)
    {
        char switchName[64];
        // Switch names count from 1 while indexes count from 0, so index 0 is linked to the switch
        // named with 1.
        std::snprintf(switchName, sizeof switchName, switchFormat, i + 1);
        AddParameterLink(GetName(), static_cast<UWORD>(kFirstSwitch + i), switchName, M_SWITCH_STATE, true, false,
                         true);
    }
}

cRadioSwitchManager::~cRadioSwitchManager()
{
    Unregister();
}

void cRadioSwitchManager::SetSwitch(UBYTE index, bool on)
{
    InformOwnUBYTE(static_cast<UWORD>(kFirstSwitch + index), BoolToUBYTE(on));
}

bool cRadioSwitchManager::IsSwitch(const cRadioSwitchManager& manager, UWORD, SLONG value)
{
    if (value >= manager.mNumberOfSwitches)
    {
        LOG_ERROR("Radio Switch Out-of-range, %d", static_cast<int>(value));
        return false;
    }
    return true;
}

void cRadioSwitchManager::Select(SLONG index)
{
    if (index == mSelected)
    {
        return;
    }
    const UBYTE old = mSelected;
    mSelected = static_cast<UBYTE>(index);
    // While disabled the new index is only stored and no light changes; SetDisabled lights it once
    // the group is enabled again.
    if (!mDisabled)
    {
        SetSwitch(old, false);
        SetSwitch(mSelected, true);
    }
}

void cRadioSwitchManager::SetDisabled(SLONG disabled)
{
    mDisabled = disabled != 0;
    // Disabling darkens the selected switch without forgetting it, so enabling restores the same
    // selection.
    SetSwitch(mSelected, !mDisabled);
}

void cRadioSwitchManager::SwitchMessage(UWORD index, SLONG pressed)
{
    if (pressed != 0)
    {
        SwitchPressed(static_cast<UBYTE>(index));
    }
}

void cRadioSwitchManager::SwitchPressed(UBYTE index)
{
    // The refusal is tested before the selection, so in a disabled group even a press of the
    // selected switch has its light put out.
    if (!MayPress() || mDisabled)
    {
        SetSwitch(index, false);
        return;
    }
    if (index == mSelected)
    {
        return;
    }
    // Only the old light is put out; the pressed switch has already reported itself on. The index
    // is stored before it is sent, so a listener that reads it back gets the new one.
    SetSwitch(mSelected, false);
    mSelected = index;
    InformOwnUBYTE(kIndex, mSelected);
}

bool cRotaryFnRadioSwitchMgr::MayPress() const
{
    return SurfaceUserHasPermission(PERMISSION_ENCODER_FUNCTION_SWITCHES);
}
