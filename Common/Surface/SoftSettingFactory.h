#pragma once

#include "Common/Surface/SoftSetting.h"

// Makes soft settings: blank for a function number, or read from a record of battery-backed memory or from
// the message form. The readers give null when the bytes end before the setting does.
class cSoftSettingFactory
{
public:
    // Functions 22 and above are logged and give an unused setting.
    static std::unique_ptr<cSoftSetting> CreateBlankSoftSetting(eSoftFunction function);
    // A 34-byte record; its first byte is the function.
    static std::unique_ptr<cSoftSetting> CreateSoftSettingFromBBSRAM(const UBYTE* record);
    // The setting at the position (advanced past it); the function byte is read by the setting itself.
    static std::unique_ptr<cSoftSetting> CreateSoftSettingFromMessage(const cKivNetMessage* message,
                                                                      UWORD* position);
    static std::unique_ptr<cSoftSetting> CreateSoftSettingFromMessage(const cKivNetMessage* message);
};
