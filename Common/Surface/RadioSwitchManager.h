#pragma once

#include "Common/AddressBook/SurfaceParameters.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/ParameterTable.h"

// A row of surface switches as a radio group: at most one is the selected one, its index is parameter 0x1000,
// 0x1002 disables the group, and parameter 0x1003 + i is linked both ways with switch i's state (the switch
// named by the format with i + 1). A press of another switch selects it and sends the new index; while
// disabled a press only turns the pressed switch's light off again.
class cRadioSwitchManager : public cNetObject, public sRadioSwitchManagerParameters
{
public:
    cRadioSwitchManager(const char* name, const char* switchFormat, UBYTE numberOfSwitches);
    ~cRadioSwitchManager() override;

    UBYTE GetSelectedIndex() const { return mSelected; }
    bool IsDisabled() const { return mDisabled; }

protected:
    // Whether a press may change the selection; a refused press turns the switch off again.
    virtual bool MayPress() const { return true; }

private:
    // The selection, the disabling and the switches' states walk this table (the switches a run of one per
    // switch of the row).
    using tRow = sParameterRow<cRadioSwitchManager>;
    static const tRow kParameterRows[];
    static const cParameterTable<cRadioSwitchManager> kParameters;

    // A received index names a switch of the row; another is logged and refused.
    static bool IsSwitch(const cRadioSwitchManager& manager, UWORD index, SLONG value);
    void Select(SLONG index);
    void SetDisabled(SLONG disabled);
    void SwitchMessage(UWORD index, SLONG pressed);
    SLONG SwitchState(UWORD index) const { return index == mSelected ? 1 : 0; }
    void SetSwitch(UBYTE index, bool on);
    void SwitchPressed(UBYTE index);

    UBYTE mNumberOfSwitches;
    UBYTE mSelected = 0;
    bool mDisabled = false;
};

// The encoder-function switch row: a press counts only when the logged-in user may use the encoder-function
// switches.
class cRotaryFnRadioSwitchMgr : public cRadioSwitchManager
{
public:
    using cRadioSwitchManager::cRadioSwitchManager;

protected:
    bool MayPress() const override;
};
