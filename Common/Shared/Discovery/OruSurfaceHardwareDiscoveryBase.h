#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <QString>

#include <vector>

// The fader banks of the surface, left to right.
enum eBank : int
{
    BANK_LEFT = 0,
    BANK_MIDDLE = 1,
    BANK_RIGHT = 2,
};

// Answers every question about the console model's layout from its console id (0 unknown, 2 the compact
// model, 3 the wide model): which fader banks exist, their strips and where each bank's strips begin among
// all surface strips (left bank first, then the right bank, then the middle bank), the bank switcher
// names, the user keys and their LEDs, and the model name. The console id is set once at construction;
// every other call only reads constant data and may come from any thread.
class cOruSurfaceHardwareDiscoveryBase
{
public:
    static constexpr ULONG kConsoleIdUnknown = 0;
    static constexpr ULONG kConsoleIdCompact = 2;
    static constexpr ULONG kConsoleIdWide = 3;

    virtual ~cOruSurfaceHardwareDiscoveryBase();

    ULONG GetConsoleID() const { return mConsoleId; }
    // "Tarvo-Compact" or "Tarvo-Wide"; another id logs "Unknown console ID %d" and gives "".
    QString GetConsoleString() const;
    // Another id logs "Unknown Console ID" and gives the compact model's list.
    const std::vector<eBank>& GetBankList() const;
    // Another bank logs "Unknown Bank %d" and gives 0 (an empty name).
    UBYTE GetNumberOfStripsForBank(eBank bank) const;
    UBYTE GetStripOffsetForBank(eBank bank) const;
    const char* GetBankSwitcherName(eBank bank) const;
    UBYTE GetTotalNumberOfStrips() const;
    // 0 for an unknown model.
    UBYTE GetNumberOfUserSwitches() const;
    UBYTE GetNumberOfUserLEDs() const;

protected:
    // Builds the bank lists; the console id is 0 until set.
    cOruSurfaceHardwareDiscoveryBase();
    void SetConsoleID(ULONG consoleId) { mConsoleId = consoleId; }

private:
    ULONG mConsoleId = kConsoleIdUnknown;
    std::vector<eBank> mCompactBanks;
    std::vector<eBank> mWideBanks;
};
