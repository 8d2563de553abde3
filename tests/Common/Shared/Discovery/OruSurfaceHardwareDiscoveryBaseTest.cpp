#include "Common/Shared/Discovery/OruSurfaceHardwareDiscoveryBase.h"
#include "kit/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class cModel : public cOruSurfaceHardwareDiscoveryBase
{
public:
    explicit cModel(ULONG consoleId) { SetConsoleID(consoleId); }
};

struct sModelCase
{
    ULONG mConsoleId;
    const char* mModelString;
    std::vector<eBank> mBanks;
    UBYTE mStrips[3];  // left, middle, right
    UBYTE mOffsets[3]; // left, middle, right
    UBYTE mTotal;
    UBYTE mUserKeys;
};
} // namespace

TEST(OruSurfaceHardwareDiscoveryBase, EachModelAnswersItsLayout)
{
    const sModelCase cases[] = {
        {2, "Tarvo-Compact", {BANK_LEFT, BANK_RIGHT}, {12, 0, 8}, {0, 0, 12}, 20, 10},
        {3, "Tarvo-Wide", {BANK_LEFT, BANK_MIDDLE, BANK_RIGHT}, {12, 8, 8}, {0, 20, 12}, 28, 14},
        // An unknown model: the compact banks, but a middle bank of 8 (it is not the compact model).
        {0, "", {BANK_LEFT, BANK_RIGHT}, {12, 8, 8}, {0, 20, 12}, 20, 0},
    };
    for (const sModelCase& c : cases)
    {
        SCOPED_TRACE(c.mConsoleId);
        cLogCapture log;
        const cModel model(c.mConsoleId);
        EXPECT_EQ(model.GetConsoleID(), c.mConsoleId);
        EXPECT_EQ(model.GetConsoleString().toStdString(), c.mModelString);
        EXPECT_EQ(model.GetBankList(), c.mBanks);
        for (int bank = BANK_LEFT; bank <= BANK_RIGHT; ++bank)
        {
            EXPECT_EQ(model.GetNumberOfStripsForBank(static_cast<eBank>(bank)), c.mStrips[bank]) << bank;
            EXPECT_EQ(model.GetStripOffsetForBank(static_cast<eBank>(bank)), c.mOffsets[bank]) << bank;
        }
        EXPECT_EQ(model.GetTotalNumberOfStrips(), c.mTotal);
        EXPECT_EQ(model.GetNumberOfUserSwitches(), c.mUserKeys);
        EXPECT_EQ(model.GetNumberOfUserLEDs(), c.mUserKeys);
        const bool known = c.mConsoleId != 0;
        EXPECT_EQ(log.Count("Unknown console ID 0"), known ? 0 : 1);
        // Once from GetBankList, once from GetTotalNumberOfStrips.
        EXPECT_EQ(log.Count("Unknown Console ID"), known ? 0 : 2);
    }
}

TEST(OruSurfaceHardwareDiscoveryBase, BankSwitcherNamesAndUnknownBanks)
{
    cLogCapture log;
    const cModel model(3);
    EXPECT_STREQ(model.GetBankSwitcherName(BANK_LEFT), "Channel Left Bank Switcher");
    EXPECT_STREQ(model.GetBankSwitcherName(BANK_MIDDLE), "Channel Middle Bank Switcher");
    EXPECT_STREQ(model.GetBankSwitcherName(BANK_RIGHT), "Channel Right Bank Switcher");
    EXPECT_STREQ(model.GetBankSwitcherName(static_cast<eBank>(3)), "");
    EXPECT_EQ(model.GetNumberOfStripsForBank(static_cast<eBank>(3)), 0);
    EXPECT_EQ(model.GetStripOffsetForBank(static_cast<eBank>(-1)), 0);
    EXPECT_EQ(log.Count("Unknown Bank 3"), 2);
    EXPECT_EQ(log.Count("Unknown Bank -1"), 1);
}
