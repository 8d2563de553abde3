#pragma once

#include "KivNet/Core/NetObject.h"

#include <memory>

class cBatteryBackedSRAMManager;
class cSwitchDriver;

// "Talkback Settings": whether the surface's talk key latches or acts only while held (parameter 0x1000), kept
// in battery-backed memory (latching after a reset) and applied to the talk key's driver.
class cTalkbackSettings : public cNetObject
{
public:
    static constexpr UWORD kFirstValidityWord = 0x5442;
    static constexpr UWORD kSecondValidityWord = 0x5445;

    cTalkbackSettings(const char* name, cSwitchDriver* talkSwitch, cBatteryBackedSRAMManager* sram);
    ~cTalkbackSettings() override;

    void EntrypointMessage(cKivNetMessage* message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter) override;

    void SetTalkBackSwitchLatchingState();
    bool IsLatching() const { return *mLatching != 0; }

private:
    cSwitchDriver* mTalkSwitch;
    UBYTE* mFirstValidity = nullptr;
    UBYTE* mLatching = nullptr;
    UBYTE* mSecondValidity = nullptr;
    std::unique_ptr<UBYTE[]> mUnkeptMemory;
};
