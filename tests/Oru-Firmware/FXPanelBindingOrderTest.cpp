// The order in which the graph panels make and link their parameter drivers, as their row tables bind them on the
// whole console in this process: the dynamic equaliser and the two multiband compressors bind their parameters in
// the order the panels give (the widths and ratios, bound through representers, between them), not band by band.

#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/FXUnits/DynamicEQ4ControlUnit.h"
#include "Oru-Core/FXUnits/MultiBCompressorControlUnits.h"
#include "kit/FXPageFixture.h"

#include <vector>

namespace
{
class FXPanelBindingOrderTest : public cFXPageFixture
{
protected:
    // The parameter indices of the panel's table rows in the order they were bound.
    static std::vector<int> BindingOrder(const QObject* panel)
    {
        std::vector<int> order;
        for (const cFormRows* rows : cFormRows::LiveForms())
        {
            if (rows->parent() != panel)
            {
                continue;
            }
            for (const sFormRowBound& bound : rows->GetBindings())
            {
                order.push_back(bound.mRow->mBinding.mParameter);
            }
        }
        return order;
    }
    static void Append(std::vector<int>& order, int first, int last)
    {
        for (int i = first; i <= last; ++i)
        {
            order.push_back(i);
        }
    }
};
} // namespace

TEST_F(FXPanelBindingOrderTest, TheDynamicEQBindsInItsPanelsOrder)
{
    ASSERT_TRUE(StartOnTheFXPage({}));
    auto* panel = Show<cDynamicEQ4ControlUnit>(IFX_PROG_DYNAMIC_EQ_4, "Dynamic EQ");
    ASSERT_NE(panel, nullptr);
    // 20..23, 16..19, 8..11, 12..15, 4..7, (the widths 0..3 through their representers), 33, 34, 24..27, 28..31, 32.
    std::vector<int> expected;
    Append(expected, 20, 23);
    Append(expected, 16, 19);
    Append(expected, 8, 11);
    Append(expected, 12, 15);
    Append(expected, 4, 7);
    Append(expected, 33, 34);
    Append(expected, 24, 27);
    Append(expected, 28, 31);
    Append(expected, 32, 32);
    EXPECT_EQ(BindingOrder(panel), expected);
}

TEST_F(FXPanelBindingOrderTest, TheMultibandCompressorsBindInTheirPanelsOrder)
{
    ASSERT_TRUE(StartOnTheFXPage({}));
    struct sCase
    {
        UWORD mProgram;
        const char* mName;
        int mBands;
        int mCrossovers;
    };
    for (const sCase& test : {sCase{IFX_PROG_MULTIBAND_FOUR, "MBC Four", 4, 3},
                              sCase{IFX_PROG_MULTIBAND_THREE, "MBC Three", 3, 2}})
    {
        cFXControlUnitBase* panel =
            test.mBands == 4 ? static_cast<cFXControlUnitBase*>(
                                   Show<cMultiBCompressorFourControlUnit>(test.mProgram, test.mName))
                             : Show<cMultiBCompressorThreeControlUnit>(test.mProgram, test.mName);
        ASSERT_NE(panel, nullptr) << test.mName;
        // Listen, crossovers, in, gain, (the ratios through their representers), threshold, slope, trim, type,
        // knee, bypass, attack, release; band b's parameters at first + b.
        std::vector<int> expected;
        Append(expected, 16, 16 + test.mBands - 1);
        Append(expected, 20, 20 + test.mCrossovers - 1);
        Append(expected, 4, 4 + test.mBands - 1);
        Append(expected, 8, 8 + test.mBands - 1);
        Append(expected, 0, test.mBands - 1);
        Append(expected, 23, 27);
        Append(expected, 28, 28 + test.mBands - 1);
        Append(expected, 32, 32 + test.mBands - 1);
        EXPECT_EQ(BindingOrder(panel), expected) << test.mName;
    }
}
