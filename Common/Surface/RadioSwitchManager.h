#pragma once

#include "KivNet/Core/NetObject.h"

// A row of surface switches as a radio group: at most one is the selected one, its index is parameter 0x1000,
// 0x1002 disables the group, and parameter 0x1003 + i is linked both ways with switch i's state (the switch
// named by the format with i + 1). A press of another switch selects it and sends the new index; while
// disabled a press only turns the pressed switch's light off again.
class cRadioSwitchManager : public cNetObject
{
public:
    static constexpr UWORD kIndex = 0x1000;
    static constexpr UWORD kDisabled = 0x1002;
    static constexpr UWORD kFirstSwitch = 0x1003;

    cRadioSwitchManager(const char* name, const char* switchFormat, UBYTE numberOfSwitches);
    ~cRadioSwitchManager() override;

    void EntrypointMessage(cKivNetMessage* message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter) override;

    UBYTE GetSelectedIndex() const { return mSelected; }
    bool IsDisabled() const { return mDisabled; }

protected:
    // Whether a press may change the selection; a refused press turns the switch off again.
    virtual bool MayPress() const { return true; }

private:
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
