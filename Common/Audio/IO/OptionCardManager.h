#pragma once

#include "Common/Audio/BoardLink/USBDriverBase.h"

#include <atomic>

class cBatteryBackedSRAMManager;
class cOptionCardDriverBase;

// Identifies the card in the option-card slot and creates its driver. Created by the engine core when port
// pin 16 of the DSP board reads 1 (a card is fitted).
//
// Identification: the identity byte is read from the slot (device 0x16, mode 0x0C, one payload byte 0:
// 00 0B 02 00 00 00 01 16 0C 00 00; one byte back) until it is not 0. A card that keeps answering 0 is read
// a bounded number of times (SetIdentityAttempts), then logged and treated as no card, so that it cannot
// hold up the start of the engine.
//
// Drivers by identity: 2, 8 Ethersound; 3 Pallo; 4 MADI; 6 mini multi-out; 11 Dante; 14, 15 Waves. 5, 9 and
// 10 are logged as not yet supported ("Option card NYI, mOptionCardId = 0x%X"), any other identity as
// invalid ("Invalid mOptionCardId = 0x%X"); the console then runs without card objects.
class cOptionCardManager : public cUSBDriverBase
{
public:
    static constexpr UBYTE kPriority = 21;
    static constexpr ULONG kFrameLength = 11;
    static constexpr int kDefaultIdentityAttempts = 10;

    // Enters the table, reads the identity at once and creates the card's driver.
    cOptionCardManager(cUSBManager* manager, cBatteryBackedSRAMManager& sram);
    // Deletes the driver, then leaves the table.
    ~cOptionCardManager() override;

    bool USBSetup() override;
    void USBReturn() override;

    // Has the card's driver create its status object; nothing without a driver.
    void CreateCardObjects();

    UBYTE GetOptionCardId() const { return mOptionCardId; }
    cOptionCardDriverBase* GetCardDriver() const { return mCardDriver; }

    // How many identity reads a card answering 0 gets before it counts as no card; process-wide, tests
    // shorten it.
    static int GetIdentityAttempts() { return sIdentityAttempts.load(); }
    static void SetIdentityAttempts(int attempts) { sIdentityAttempts.store(attempts); }

private:
    void CreateCardDriver();

    UBYTE mOptionCardId = 0;
    int mAttemptsLeft;
    cOptionCardDriverBase* mCardDriver = nullptr;
    cBatteryBackedSRAMManager& mSRAM;

    static std::atomic<int> sIdentityAttempts;
};
