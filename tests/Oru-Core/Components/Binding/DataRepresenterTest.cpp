// The data representer: the raw encodings of table indexes, selections that travel to the driver and come back
// as reports, the allowed range, the display-only selection, and a control moved by the user picking an entry.

#include "Oru-Core/Components/Binding/DataRepresenter.h"
#include "Oru-Core/Components/Controls/RotaryValueWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "kit/LogCapture.h"

#include "../ComponentsTestSupport.h"
#include "BindingTestSupport.h"

#include <memory>
#include <vector>

namespace
{
using namespace DataRepresentation;

// Entry i pairs kKeys[i] with kTexts[i]. The keys differ from the indexes on purpose of the
// checks: 40 is entry 3, so a key returned where an index belongs shows up at once.
const UWORD kKeys[] = {10, 20, 30, 40, 50};
const QString kTexts[] = {"Off", "Low", "Mid", "High", "Max"};
const sLabelTable kTable{kKeys, kTexts, 5};
// No key is shared with kTable, so a value from one table can't pass for an entry of the other
// after a switch.
const UWORD kOtherKeys[] = {7, 8};
const QString kOtherTexts[] = {"Seven", "Eight"};
const sLabelTable kOtherTable{kOtherKeys, kOtherTexts, 2};

TEST(DataRepresentation, RawValuesOfIndexesAndIndexesOfRawValues)
{
    struct sCase
    {
        // Each row runs raw to index. LINEAR 1151 is 4 because 1151 / 256 rounds down to 4, while
        // 1023 still gives 3. Offset 0x801F is 31 above the base, which is 1 after division by 16,
        // and 0x7FFF lies below the base and stays at 0.
        eUserControlDriverKind kind;
        bool offset;
        UWORD raw;
        UWORD index;
    };
    // Index of raw r: DELTA r, LINEAR r / 256, offset (r - 0x8000) / 16; never beyond the last of 5 entries.
    const sCase cases[] = {{DELTA, false, 3, 3},         {DELTA, true, 7, 4},          {LINEAR, false, 1151, 4},
                           {LINEAR, false, 1023, 3},     {LINEAR, false, 255, 0},      {LINEAR, false, 0xFFFF, 4},
                           {LINEAR, true, 0x801F, 1},    {LINEAR, true, 0x8040, 4},    {LINEAR, true, 0x7FFF, 0},
                           {LINEAR, true, 0x8000 + 48, 3}};
    for (const sCase& c : cases)
    {
        EXPECT_EQ(IndexOfRaw(c.kind, c.offset, c.raw, 5), c.index) << c.kind << " " << c.offset << " " << c.raw;
    }
    // The opposite direction yields the lowest raw value of each entry, so entry 3 is 3, 768 or
    // 0x8030.
    for (UWORD i = 0; i < 5; ++i)
    {
        EXPECT_EQ(RawOfIndex(DELTA, false, i), i);
        EXPECT_EQ(RawOfIndex(LINEAR, false, i), 256 * i);
        EXPECT_EQ(RawOfIndex(LINEAR, true, i), 0x8000 + 16 * i);
    }
    EXPECT_EQ(FullRawMaximum(DELTA, false, 5), 4);
    // The plain LINEAR range ends at 1152, half a step above the last entry's 1024. A control at
    // its end therefore lands inside entry 4 and not on its edge.
    EXPECT_EQ(FullRawMaximum(LINEAR, false, 5), 256 * 5 - 128);
    EXPECT_EQ(FullRawMaximum(LINEAR, true, 5), 0x8000 + 16 * 4);
    EXPECT_EQ(FullRawMinimum(LINEAR, true), 0x8000);
    // 900 / 256 is 3, but with no entries the last index would be -1, so the limit has to stop at
    // 0.
    EXPECT_EQ(IndexOfRaw(LINEAR, false, 900, 0), 0) << "an empty table never gives a negative index";
}

// The knob, the representer under test and the list of its reports share one fixture. Make builds
// and connects a representer, and Settle carries its messages through to the knob and to mReports.
class DataRepresenter : public cBindingRouterFixture
{
protected:
    void SetUp() override
    {
        cBindingRouterFixture::SetUp();
        mKnob = std::make_unique<cRotaryValueWidget>(SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE),
                                                     nullptr);
    }
    void TearDown() override
    {
        // The knob is destroyed while the base fixture is still up, not later with the members.
        mKnob.reset();
        cBindingRouterFixture::TearDown();
    }
    cUserControlDataRepresenter* Make(eUserControlDriverKind kind, UBYTE offset)
    {
        auto* representer = new cUserControlDataRepresenter(mKnob.get(), "Ratio", &kTable, nullptr, kind, offset);
        // Connected after construction, so mReports holds nothing the constructor emitted. The
        // first test counts on Make leaving no report behind.
        QObject::connect(representer, &cUserControlDataRepresenter::SelectedDataChanged,
                         [this](UWORD data) { mReports.push_back(data); });
        Tick();
        Settle();
        return representer;
    }
    // The bus is drained before Qt's queue, so events posted by delivered messages still run in
    // the same call. There is no tick here; a test that moves the knob itself must call Tick
    // first.
    void Settle()
    {
        Drain();
        RunPostedEvents();
    }
    QString Shown() const { return mKnob->GetTextDisplay()->GetText(); }

    std::unique_ptr<cRotaryValueWidget> mKnob;
    std::vector<UWORD> mReports;
};

TEST_F(DataRepresenter, ASelectionReachesTheControlAndIsReportedWhenTheDriverTookIt)
{
    for (UBYTE offset : {0, 1})
    {
        // Reports of the earlier pass must go, as the checks below compare the whole list.
        mReports.clear();
        auto* representer = Make(LINEAR, offset);
        EXPECT_EQ(Shown(), "Off") << "the current entry is shown at once";
        // The selection is not in force when the call returns. The report made inside it still
        // carries 10, and 40 follows once Settle has brought the driver's answer back.
        representer->SetSelectedData(40);
        EXPECT_EQ(mReports, (std::vector<UWORD>{10})) << "the call reports what the driver shows now";
        Settle();
        EXPECT_EQ(mReports, (std::vector<UWORD>{10, 40}));
        EXPECT_EQ(representer->GetSelectedData(), 40);
        EXPECT_EQ(representer->GetSelectedText(), "High");
        EXPECT_EQ(Shown(), "High");
        // Raw 768 of 0 to 1152, or 0x8030 of 0x8000 to 0x8040.
        EXPECT_TRUE(SamePosition(mKnob->GetPosition(), offset ? 48.0f / 64.0f : 768.0f / 1152.0f)) << offset;

        representer->SetSelectedData(99);
        Settle();
        EXPECT_EQ(representer->GetSelectedData(), 10) << "a value no entry holds selects the first";
        // The next pass binds a new representer to the same knob, so this one has to be gone
        // first.
        delete representer;
    }
}

TEST_F(DataRepresenter, TheAllowedRangeLimitsSelectionsAndSelectability)
{
    auto* representer = Make(DELTA, 0);
    // The arguments are minimum, maximum and wanted value, all as keys. 50 exists in the table but
    // lies above 40, so entry 3 is selected.
    representer->SetDataRangeAndValue(20, 40, 50);
    Settle();
    EXPECT_EQ(representer->GetSelectedData(), 40) << "limited to the allowed maximum";
    EXPECT_TRUE(representer->IsDataSelectable(30));
    EXPECT_FALSE(representer->IsDataSelectable(10));
    EXPECT_FALSE(representer->IsDataSelectable(50));
    EXPECT_FALSE(representer->IsDataSelectable(35)) << "a value the table does not hold";
    representer->SelectLowest();
    Settle();
    EXPECT_EQ(representer->GetSelectedData(), 20);

    // With the limits crossed, the minimum wins: both become entry 3, and the wanted 10 is raised
    // to 40.
    representer->SetDataRangeAndValue(40, 20, 10);
    Settle();
    EXPECT_EQ(representer->GetAllowedMinimum(), representer->GetAllowedMaximum()) << "a maximum below the minimum";
    EXPECT_EQ(representer->GetSelectedData(), 40);
    representer->SelectHighest();
    Settle();
    EXPECT_EQ(representer->GetSelectedData(), 40) << "exactly one entry is allowed";

    // The current 40 would still fit 30 to 40, yet the selection goes to 30: setting the minimum
    // also selects it.
    representer->SetMinimumData(30);
    Settle();
    EXPECT_EQ(representer->GetSelectedData(), 30);
    EXPECT_TRUE(representer->IsDataSelectable(40)) << "the maximum stays";

    representer->SetDataWithSpan(&kOtherTable, 7, 2, 8);
    EXPECT_EQ(Shown(), "Eight") << "the new table's entry is shown at once";
    Settle();
    EXPECT_EQ(representer->GetSelectedData(), 8);
    // The allowed limits are indexes, not keys: 1 is the entry that holds 8.
    EXPECT_EQ(representer->GetAllowedMaximum(), 1);
}

TEST_F(DataRepresenter, DisplayedDataShowsTheTextWithoutReportingASelection)
{
    auto* representer = Make(LINEAR, 0);
    mReports.clear();
    // The text changes before the call returns, without a trip through the driver, so no Settle is
    // needed to see it.
    representer->SetDisplayedData(30);
    EXPECT_EQ(Shown(), "Mid");
    EXPECT_TRUE(mReports.empty());
    representer->SetDataAndSelect(&kOtherTable, 8);
    EXPECT_EQ(Shown(), "Eight");
    EXPECT_TRUE(mReports.empty());
}

TEST_F(DataRepresenter, TheUserMovingTheControlPicksEntries)
{
    Make(LINEAR, 0);
    mReports.clear();
    // Position p of the range 0 to 1152 gives raw floor(1152 p + 0.5), entry raw / 256.
    for (float p : {0.5f, 0.9f, 0.1f})
    {
        mKnob->SetPosition(p);
        // A position set on the knob goes out on a tick, unlike a selection made through the
        // representer.
        Tick();
        Settle();
        // 0.5 gives 576 and entry 2, 0.9 gives 1037 and entry 4, 0.1 gives 115 and entry 0. Only
        // the last report is compared, so the number of reports on the way doesn't matter.
        const UWORD raw = static_cast<UWORD>(1152.0 * p + 0.5);
        ASSERT_FALSE(mReports.empty()) << p;
        EXPECT_EQ(mReports.back(), kKeys[raw / 256]) << p;
        EXPECT_EQ(Shown(), kTexts[raw / 256]) << p;
    }
}

TEST_F(DataRepresenter, ANonLinearRepresenterAnswersTheFirstEntry)
{
    // The capture starts before the representer exists, so a message logged during construction is
    // caught too.
    cLogCapture log;
    auto* representer = new cUserControlDataRepresenter(mKnob.get(), "Wrong", &kTable, nullptr, NON_LINEAR, 0);
    EXPECT_EQ(representer->GetSelectedData(), 10);
    EXPECT_TRUE(log.Contains("GetIndex incorectly called for a NON_LINEAR"));
}
} // namespace
