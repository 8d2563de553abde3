#pragma once

#include "Common/AddressBook/SurfaceParameters.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/ParameterTable.h"

#include <memory>

class cBatteryBackedSRAMManager;
class cSwitchDriver;

// "Talkback Settings": whether the surface's talk key latches or acts only while held (parameter 0x1000), kept
// in battery-backed memory (latching after a reset) and applied to the talk key's driver.
class cTalkbackSettings : public cNetObject, public sTalkbackSettingsParameters
{
public:
    static constexpr UWORD kFirstValidityWord = 0x5442;
    static constexpr UWORD kSecondValidityWord = 0x5445;

    cTalkbackSettings(const char* name, cSwitchDriver* talkSwitch, cBatteryBackedSRAMManager* sram);
    ~cTalkbackSettings() override;

    void SetTalkBackSwitchLatchingState();
    bool IsLatching() const { return *mLatching != 0; }

private:
    // The flag: its messages and the answer to a new listener walk this table; a received flag is kept, applied
    // to the talk key and passed on.
    using tRow = sParameterRow<cTalkbackSettings>;
    static const tRow kParameterRows[];
    static const cParameterTable<cTalkbackSettings> kParameters;

    cSwitchDriver* mTalkSwitch;
    UBYTE* mFirstValidity = nullptr;
    UBYTE* mLatching = nullptr;
    UBYTE* mSecondValidity = nullptr;
    std::unique_ptr<UBYTE[]> mUnkeptMemory;
};
