/*
 * Answers layout questions by looking up two constant tables: one indexed directly by bank, the
 * other searched by console id. Every lookup that takes a bank goes through IsKnownBank first,
 * because the value becomes an array index. The strip total is not stored but summed over the
 * model's bank list, so the lists built in the constructor and the strip counts in the table have
 * to agree.
 */
#include "Common/Shared/Discovery/OruSurfaceHardwareDiscoveryBase.h"

#include "KivNet/Core/LogRoutines.h"

namespace
{
// One row per bank, in eBank order.
struct sBankFacts
{
    UBYTE mStrips;
    const char* mSwitcherName;
};
const sBankFacts kBanks[] = {
    {12, "Channel Left Bank Switcher"},
    {8, "Channel Middle Bank Switcher"},
    {8, "Channel Right Bank Switcher"},
};

// One row per model.
struct sModelFacts
{
    ULONG mConsoleId;
    const char* mModelString;
    UBYTE mUserSwitches;
    UBYTE mUserLEDs;
};
const sModelFacts kModels[] = {
    {cOruSurfaceHardwareDiscoveryBase::kConsoleIdCompact, "Tarvo-Compact", 10, 10},
    {cOruSurfaceHardwareDiscoveryBase::kConsoleIdWide, "Tarvo-Wide", 14, 14},
};

// The result points into the constant table, so it stays valid for the whole run. It is null for
// an id without a row, including 0 before the id is set, so callers must test it.
const sModelFacts* FindModel(ULONG consoleId)
{
    for (const sModelFacts& model : kModels)
    {
        if (model.mConsoleId == consoleId)
        {
            return &model;
        }
    }
    return nullptr;
}

// An enum can carry a number outside its names. A bank of 3, for example, would read past the
// three rows of kBanks if it were not turned away here.
bool IsKnownBank(eBank bank)
{
    if (bank >= BANK_LEFT && bank <= BANK_RIGHT)
    {
        return true;
    }
    LOG_ERROR("Unknown Bank %d", static_cast<int>(bank));
    return false;
}
} // namespace

cOruSurfaceHardwareDiscoveryBase::cOruSurfaceHardwareDiscoveryBase()
    : mCompactBanks{BANK_LEFT, BANK_RIGHT}
    , mWideBanks{BANK_LEFT, BANK_MIDDLE, BANK_RIGHT}
{
}

cOruSurfaceHardwareDiscoveryBase::~cOruSurfaceHardwareDiscoveryBase() = default;

QString cOruSurfaceHardwareDiscoveryBase::GetConsoleString() const
{
    if (const sModelFacts* model = FindModel(mConsoleId))
    {
        return QLatin1String(model->mModelString);
    }
    LOG_ERROR("Unknown console ID %d", static_cast<int>(mConsoleId));
    return QString();
}

const std::vector<eBank>& cOruSurfaceHardwareDiscoveryBase::GetBankList() const
{
    if (mConsoleId == kConsoleIdWide)
    {
        return mWideBanks;
    }
    if (mConsoleId != kConsoleIdCompact)
    {
        LOG_ERROR("Unknown Console ID");
    }
    return mCompactBanks;
}

UBYTE cOruSurfaceHardwareDiscoveryBase::GetNumberOfStripsForBank(eBank bank) const
{
    if (!IsKnownBank(bank))
    {
        return 0;
    }
    // Only the compact model lacks the middle bank; an unknown model is taken to have it.
    if (bank == BANK_MIDDLE && mConsoleId == kConsoleIdCompact)
    {
        return 0;
    }
    return kBanks[bank].mStrips;
}

UBYTE cOruSurfaceHardwareDiscoveryBase::GetStripOffsetForBank(eBank bank) const
{
    if (!IsKnownBank(bank))
    {
        return 0;
    }
    switch (bank)
    {
    // On the wide model this gives 12 + 8 = 20, so the middle bank covers strips 20 to 27, while
    // the right bank covers 12 to 19 on both models.
    case BANK_MIDDLE:
        // The middle bank's strips come after the right bank's.
        return mConsoleId == kConsoleIdCompact ? 0
                                               : static_cast<UBYTE>(kBanks[BANK_LEFT].mStrips +
                                                                    kBanks[BANK_RIGHT].mStrips);
    case BANK_RIGHT:
        return kBanks[BANK_LEFT].mStrips;
    default:
        return 0;
    }
}

const char* cOruSurfaceHardwareDiscoveryBase::GetBankSwitcherName(eBank bank) const
{
    return IsKnownBank(bank) ? kBanks[bank].mSwitcherName : "";
}

UBYTE cOruSurfaceHardwareDiscoveryBase::GetTotalNumberOfStrips() const
{
    // The wide model sums 12 + 8 + 8 = 28 and the compact one 12 + 8 = 20.
    int total = 0;
    for (eBank bank : GetBankList())
    {
        total += GetNumberOfStripsForBank(bank);
    }
    return static_cast<UBYTE>(total);
}

UBYTE cOruSurfaceHardwareDiscoveryBase::GetNumberOfUserSwitches() const
{
    const sModelFacts* model = FindModel(mConsoleId);
    // Unlike GetConsoleString, an id without a row gives 0 here without a log entry.
    return model ? model->mUserSwitches : 0;
}

UBYTE cOruSurfaceHardwareDiscoveryBase::GetNumberOfUserLEDs() const
{
    const sModelFacts* model = FindModel(mConsoleId);
    return model ? model->mUserLEDs : 0;
}
