#pragma once

#include "Common/Audio/BoardLink/USBDriverBase.h"
#include "Common/AddressBook/SurfaceParameters.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/ParameterTable.h"

#include <atomic>
#include <memory>

class cBatteryBackedSRAMManager;
class cLEDBrightnessUSBManager;

// "LED Brightness": the four brightness groups of the surface as parameters 0x1000 to 0x1003 (group 3, the
// touch-screen backlight, the other way round: the board receives 100 minus its value).
class cLEDBrightnessNetObject : public cNetObject, public sLEDBrightnessParameters
{
public:
    explicit cLEDBrightnessNetObject(cLEDBrightnessUSBManager* owner);
    ~cLEDBrightnessNetObject() override;

private:
    // The groups: their messages (a value above 255 taken as 255) and the answer to a new listener walk this
    // table.
    using tRow = sParameterRow<cLEDBrightnessNetObject>;
    static const tRow kParameterRows[];
    static const cParameterTable<cLEDBrightnessNetObject> kParameters;

    static UBYTE Clipped(SLONG value) { return static_cast<UBYTE>(value > 255 ? 255 : value); }
    void SetBrightness(UWORD group, SLONG value);
    void SetBacklight(SLONG value);
    SLONG Brightness(UWORD group) const;
    SLONG Backlight() const;

    cLEDBrightnessUSBManager* mOwner;
};

// Keeps the brightness of the four light groups of the surface (through-hole LEDs, SMD LEDs, display
// backlights, touch-screen backlight) in battery-backed memory and sends a group to the processing board
// whenever it changes; at start-up all four are sent. Its table entry is never due by itself: it sends when
// the board's table runs for another driver.
class cLEDBrightnessUSBManager : public cUSBDriverBase
{
public:
    static constexpr int kGroups = 4;
    static constexpr UBYTE kDefault = 50;
    static constexpr UWORD kFirstValidityWord = 0xFACE;
    static constexpr UWORD kSecondValidityWord = 0xAC4E;

    cLEDBrightnessUSBManager(cUSBManager* manager, cBatteryBackedSRAMManager* sram);
    ~cLEDBrightnessUSBManager() override;

    bool USBSetup() override;

    // Groups 0 to 2 (1 to 99; 0 counts as 1, 100 and above as 99).
    void SetBrightness(UBYTE group, UBYTE value);
    // Group 3: stored as 100 minus the value.
    void SetInvertedBrightness(UBYTE value);
    UBYTE GetStoredValue(UBYTE group) const;

private:
    UBYTE* mFirstValidity = nullptr;
    UBYTE* mGroups[kGroups] = {};
    UBYTE* mSecondValidity = nullptr;
    std::unique_ptr<UBYTE[]> mUnkeptMemory;
    std::unique_ptr<cLEDBrightnessNetObject> mNetObject;
    std::atomic<UBYTE> mDirty{0};
    // The stored values are written by the dispatch thread and read by the tick thread.
    std::atomic<UBYTE> mValues[kGroups];
};
