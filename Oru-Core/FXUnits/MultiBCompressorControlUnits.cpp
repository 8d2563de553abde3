/*
 * Lays out the four-band and three-band multiband compressor panels as constant row tables and
 * hands each one to the shared base class. Macros expand per band into rows that give a control
 * its name, parent, place, maker and, where it is bound by the table, parameter index and driver
 * number. A layout record then ties the table to the effect family, faceplate and slot names. The
 * two constructors pass their layout to the base and then call Construct, which builds the panel.
 * Row order matters: parents stand before their children, and drivers are made in the order of the
 * rows.
 */
#include "Oru-Core/FXUnits/MultiBCompressorControlUnits.h"

#include "Common/Shared/FXUnitTypes.h"
#include "Oru-Core/FXUnits/FXPanelRowMakers.h"
#include "Oru-Core/FXUnits/FXTouchRedirectingWidgets.h"

namespace
{
// A switch of that many states bound to its parameter that only holds the value: the panel's buttons step it.
template <UBYTE tStates>
QWidget* MakeHiddenSwitch(QWidget* parent, const sFormRow&)
{
    // The state count is a template argument because a maker receives just the parent and the row,
    // and these rows carry no count. Slope asks for 3 states and type for 6, which makes two
    // separate maker functions.
    return new cUserControlSwitch(tStates, parent);
}

// Boxes and areas hold no value, so their rows have no driver. Ratio rows use this as well,
// because their maker binds the control itself.
#define MBC_NO_BINDING {FORM_DRIVER_NONE, nullptr, nullptr, 0, FORM_LINK_BOTH_WAYS, false, {}, 0, 0, 0, 0}
// The arguments take index and number before the geometry, while the initializer follows the field
// order of sFormRow, where the binding and the maker come last.
#define MBC_ROW(name, parent, index, number, x, y, w, h, flags, maker)                                             \
    {name, FORM_ROW_MADE, parent, x, y, w, h, 0, nullptr, nullptr, flags, FX_PANEL_BINDING(index, number), maker}
// Areas are the parents of the band controls, whose coordinates count from the area's corner. On
// the four-band panel mGain2 at 80, 15 inside mBandPanel2 at 394, 175 therefore lands at 474, 190.
#define MBC_AREA(name, parent, x, y, w, h)                                                                         \
    {name, FORM_ROW_MADE, parent, x, y, w, h, 0, nullptr, nullptr, FORM_ROW_FIXED_SIZE, MBC_NO_BINDING,             \
     MakeFormRowWidget<cTransparentMouseWidget>}
// Boxes of all bands are given the same spot, 2, 132, as the panel has one attack/release box
// showing, that of the selected band. The picture name is pasted behind Get, so it must match a
// cFXImages getter without that prefix.
#define MBC_BOX(name, x, y, picture)                                                                               \
    {name, FORM_ROW_MADE, nullptr, x, y, 0, 0, 0, nullptr, nullptr, 0, MBC_NO_BINDING,                              \
     FXPanelRows::MakePicture<&cFXImages::Get##picture>}
// The image getter is a template argument, so a picture set without a getter of that name fails to
// compile.
#define MBC_SWITCH(name, parent, index, number, x, y, w, h, images)                                                \
    MBC_ROW(name, parent, index, number, x, y, w, h, FORM_ROW_FIXED_SIZE,                                          \
            FXPanelRows::MakeSwitch<&cFXImages::Get##images>)
// The geometry is all zero since the row is hidden, but it is bound like a visible control, so the
// value still has its driver.
#define MBC_HIDDEN(name, index, number, states)                                                                    \
    MBC_ROW(name, nullptr, index, number, 0, 0, 0, 0, FORM_ROW_HIDDEN, MakeHiddenSwitch<states>)
// The parentheses around the maker are needed: its template arguments contain a comma, which the
// preprocessor would otherwise take as the start of another argument of MBC_ROW.
#define MBC_VALUE(name, parent, index, number, x, y, w, h, images)                                                 \
    MBC_ROW(name, parent, index, number, x, y, w, h, FORM_ROW_FIXED_SIZE,                                          \
            (FXPanelRows::MakeBlackValue<cValueWidget, &cFXImages::Get##images>))
// Used for the band values that can be edited as a group from the encoder (threshold, gain,
// attack, release). Trim and the crossover frequencies have no group and use the plain
// cValueWidget.
#define MBC_BAND_VALUE(name, parent, index, number, x, y, w, h, images)                                            \
    MBC_ROW(name, parent, index, number, x, y, w, h, FORM_ROW_FIXED_SIZE,                                          \
            (FXPanelRows::MakeBlackValue<cFXMouseRedirectingValueWidget, &cFXImages::Get##images>))
// The ratio controls are bound by the panel through representers of the ratio texts, each as it is made.
#define MBC_RATIO(name, parent)                                                                                    \
    {name, FORM_ROW_MADE, parent, 80, 63, 54, 27, 0, nullptr, nullptr, FORM_ROW_FIXED_SIZE, MBC_NO_BINDING,         \
     cMultiBCompressorControlUnitBase::MakeRatioControl}

// The controls of band b (position b on the panel, parameter index + b, driver number index + b + 1), one kind at
// a time; the header area and band panel of band b are rows "mHeader<b>" and "mBandPanel<b>", its box "mBox<b>".
#define MBC_LISTEN(b, n) MBC_SWITCH("mListen" #b, "mHeader" #b, kListen + (b), n##_LISTEN, 30, 10, 30, 17, MBCompPFLButtonImages)
// Band 2 shows how the two arguments work: b gives the name mIn2 and index 4 + 2 = 6, while n is
// B2, which is pasted to B2_IN and expands to driver number 7.
#define MBC_IN(b, n) MBC_SWITCH("mIn" #b, "mBandPanel" #b, kBandIn + (b), n##_IN, 6, 14, 50, 29, MBCompInButtonImages)
#define MBC_GAIN(b, n)                                                                                             \
    MBC_BAND_VALUE("mGain" #b, "mBandPanel" #b, kGain + (b), n##_GAIN, 80, 15, 54, 27, MBCompSmallControlImages)
// The second argument is unused; it is there so that the band lists can call this macro with the
// same two arguments as the others.
#define MBC_BAND_RATIO(b, n) MBC_RATIO("mRatio" #b, "mBandPanel" #b)
#define MBC_THRESHOLD(b, n)                                                                                        \
    MBC_BAND_VALUE("mThreshold" #b, "mBandPanel" #b, kThreshold + (b), n##_THRESHOLD, 5, 46, 55, 44,               \
                   MBCompThresholdControlImages)
// Attack and release are children of the band's box, so Qt hides and shows them together with it.
#define MBC_ATTACK(b, n)                                                                                           \
    MBC_BAND_VALUE("mAttack" #b, "mBox" #b, kAttack + (b), n##_ATTACK, 9, 50, 75, 27, MBCompAttackRelControlImages)
#define MBC_RELEASE(b, n)                                                                                          \
    MBC_BAND_VALUE("mRelease" #b, "mBox" #b, kRelease + (b), n##_RELEASE, 9, 99, 75, 27, MBCompAttackRelControlImages)
// KIND is the name of a per-band macro, expanded for one kind of control across the bands before
// the next kind follows. The position must stay a bare digit, because #b turns it into the text
// that ends the row name.
#define MBC_FOUR_BANDS(KIND) KIND(0, B0), KIND(1, B1), KIND(2, B2), KIND(3, B3)
// The bands are counted by panel position, so the third band uses the B2 numbers here, although
// its slots are named Band3.
#define MBC_THREE_BANDS(KIND) KIND(0, B0), KIND(1, B1), KIND(2, B2)

// The driver numbers (parameter index + 1) of each band's controls.
#define B0_LISTEN 17
// These numbers are written out by hand and must follow the parameter constants of the base class:
// kBandIn is 4, so band 0 has 5. Moving a constant means changing its four numbers here too.
#define B0_IN 5
#define B0_GAIN 9
#define B0_THRESHOLD 1
#define B0_ATTACK 29
#define B0_RELEASE 33
#define B1_LISTEN 18
#define B1_IN 6
#define B1_GAIN 10
#define B1_THRESHOLD 2
#define B1_ATTACK 30
#define B1_RELEASE 34
#define B2_LISTEN 19
#define B2_IN 7
#define B2_GAIN 11
#define B2_THRESHOLD 3
#define B2_ATTACK 31
#define B2_RELEASE 35
// The B3 set is used by the four-band panel alone. Its numbers end each run of four, as in 16 + 3
// + 1 = 20 for listen.
#define B3_LISTEN 20
#define B3_IN 8
#define B3_GAIN 12
#define B3_THRESHOLD 4
#define B3_ATTACK 32
#define B3_RELEASE 36

// What both panels have outside the bands, in binding order: slope, trim, type, knee, bypass.
#define MBC_COMMON_ROWS                                                                                            \
    MBC_HIDDEN("mSlope", kSlope, 24, 3), MBC_VALUE("mTrim", nullptr, kTrim, 25, 691, 118, 57, 27, MBCompTrimControlImages), \
        MBC_HIDDEN("mType", kType, 26, 6), MBC_SWITCH("mKnee", nullptr, kKnee, 27, 12, 90, 75, 27, MBCompGreenButtonImages), \
        MBC_SWITCH("mBypass", nullptr, kBypass, 28, 698, 238, 75, 27, MBCompRedButtonImages)

using cBase = cMultiBCompressorControlUnitBase;
// The row macros use these short names where they are expanded, so the aliases must stand before
// the tables. There is none for kRatio, as the ratio rows carry no index.
constexpr UWORD kListen = cBase::kListen;
constexpr UWORD kBandIn = cBase::kBandIn;
constexpr UWORD kGain = cBase::kGain;
constexpr UWORD kThreshold = cBase::kThreshold;
constexpr UWORD kAttack = cBase::kAttack;
constexpr UWORD kRelease = cBase::kRelease;
constexpr UWORD kFrequency = cBase::kFrequency;
constexpr UWORD kSlope = cBase::kSlope;
constexpr UWORD kType = cBase::kType;
constexpr UWORD kKnee = cBase::kKnee;
constexpr UWORD kBypass = cBase::kBypass;
constexpr UWORD kTrim = cBase::kTrim;

// The boxes, header areas and band panels first (the controls' parents), then the controls in the order their
// drivers are made and linked: listen, crossover frequencies, in, gain, ratio, threshold, slope, trim, type, knee,
// bypass, attack, release. No two of them overlap, so this order is also a fine stacking order.
const sFormRow kFourRows[] = {
    MBC_BOX("mBox0", 2, 132, MBCompLFAttackBox),
    MBC_BOX("mBox1", 2, 132, MBCompLMAttackBox),
    MBC_BOX("mBox2", 2, 132, MBCompHMAttackBox),
    MBC_BOX("mBox3", 2, 132, MBCompHFAttackBox),
    MBC_AREA("mHeader0", nullptr, 138, 0, 63, 35),
    MBC_AREA("mHeader1", nullptr, 285, 0, 63, 35),
    MBC_AREA("mHeader2", nullptr, 431, 0, 63, 35),
    MBC_AREA("mHeader3", nullptr, 578, 0, 63, 35),
    MBC_AREA("mBandPanel0", nullptr, 100, 175, 138, 94),
    MBC_AREA("mBandPanel1", nullptr, 247, 175, 138, 94),
    MBC_AREA("mBandPanel2", nullptr, 394, 175, 138, 94),
    MBC_AREA("mBandPanel3", nullptr, 541, 175, 138, 94),
    MBC_FOUR_BANDS(MBC_LISTEN),
    MBC_VALUE("mFrequency0", nullptr, kFrequency + 0, 21, 210, 5, 65, 27, MBCompFrequencyControlImages),
    MBC_VALUE("mFrequency1", nullptr, kFrequency + 1, 22, 357, 5, 65, 27, MBCompFrequencyControlImages),
    MBC_VALUE("mFrequency2", nullptr, kFrequency + 2, 23, 503, 5, 65, 27, MBCompFrequencyControlImages),
    MBC_FOUR_BANDS(MBC_IN),
    MBC_FOUR_BANDS(MBC_GAIN),
    MBC_FOUR_BANDS(MBC_BAND_RATIO),
    MBC_FOUR_BANDS(MBC_THRESHOLD),
    MBC_COMMON_ROWS,
    MBC_FOUR_BANDS(MBC_ATTACK),
    MBC_FOUR_BANDS(MBC_RELEASE),
};

// Same kinds and order as the four-band table, with three bands and two crossovers, hence 37 rows
// instead of 48. The HF band is position 2 throughout: its gain is parameter 8 + 2 = 10 and its
// row is mGain2.
const sFormRow kThreeRows[] = {
    MBC_BOX("mBox0", 2, 132, MBCompLFAttackBox),
    MBC_BOX("mBox1", 2, 132, MBCompMFAttackBox),
    MBC_BOX("mBox2", 2, 132, MBCompHFAttackBox),
    MBC_AREA("mHeader0", nullptr, 177, 0, 63, 35),
    MBC_AREA("mHeader1", nullptr, 359, 0, 63, 35),
    MBC_AREA("mHeader2", nullptr, 542, 0, 63, 35),
    MBC_AREA("mBandPanel0", nullptr, 139, 175, 138, 94),
    MBC_AREA("mBandPanel1", nullptr, 320, 175, 138, 94),
    MBC_AREA("mBandPanel2", nullptr, 501, 175, 138, 94),
    MBC_THREE_BANDS(MBC_LISTEN),
    MBC_VALUE("mFrequency0", nullptr, kFrequency + 0, 21, 267, 5, 65, 27, MBCompFrequencyControlImages),
    MBC_VALUE("mFrequency1", nullptr, kFrequency + 1, 22, 448, 5, 65, 27, MBCompFrequencyControlImages),
    MBC_THREE_BANDS(MBC_IN),
    MBC_THREE_BANDS(MBC_GAIN),
    MBC_THREE_BANDS(MBC_BAND_RATIO),
    MBC_THREE_BANDS(MBC_THRESHOLD),
    MBC_COMMON_ROWS,
    MBC_THREE_BANDS(MBC_ATTACK),
    MBC_THREE_BANDS(MBC_RELEASE),
};

#undef MBC_COMMON_ROWS
#undef MBC_THREE_BANDS
#undef MBC_FOUR_BANDS
#undef MBC_RELEASE
#undef MBC_ATTACK
#undef MBC_THRESHOLD
#undef MBC_BAND_RATIO
#undef MBC_GAIN
#undef MBC_IN
#undef MBC_LISTEN
#undef MBC_RATIO
#undef MBC_BAND_VALUE
#undef MBC_VALUE
#undef MBC_HIDDEN
#undef MBC_SWITCH
#undef MBC_BOX
#undef MBC_AREA
#undef MBC_ROW
#undef MBC_NO_BINDING

// The row count comes from the array size, so rows can be added or removed without touching this.
const sFormRowTable kFourTable = {"Multi Band Comp Four Panel", "cMultiBCompressorFourControlUnit", kFourRows,
                                  sizeof kFourRows / sizeof kFourRows[0]};
const sFormRowTable kThreeTable = {"Multi Band Comp Three Panel", "cMultiBCompressorThreeControlUnit", kThreeRows,
                                   sizeof kThreeRows / sizeof kThreeRows[0]};
} // namespace

// The base class keeps a reference to this record, so it has to outlive every panel, which static
// storage ensures. The selection slot texts must match the slot signatures declared in the class.
const sMBCompPanelLayout cMultiBCompressorFourControlUnit::kLayout = {
    FX_UNIT_TYPE_MULTI_BAND_COMP_FOUR,
    "FXMBCFour",
    &cFXImages::GetMBCompFourBackground,
    4,
    0,
    {0, 1, 2, 3},
    {"LFBandSelected()", "LMBandSelected()", "HMBandSelected()", "HFBandSelected()"},
    &kFourTable,
};

// The slot bands map a panel position to the number in slot names: position 2 gives 3, so its gain
// slot is Band3GainChanged. The fourth entries, 0 and nullptr, only fill the arrays beyond the
// band count of 3.
const sMBCompPanelLayout cMultiBCompressorThreeControlUnit::kLayout = {
    FX_UNIT_TYPE_MULTI_BAND_COMP_THREE,
    "FXMBCThree",
    &cFXImages::GetMBCompThreeBackground,
    3,
    1,
    {0, 1, 3, 0},
    {"LFBandSelected()", "MFBandSelected()", "HFBandSelected()", nullptr},
    &kThreeTable,
};

cMultiBCompressorFourControlUnit::cMultiBCompressorFourControlUnit(const sFXPanelContext& context,
                                                                   const char* driverNamePrefix, QWidget* parent,
                                                                   cFXUnit* unit)
    : cMultiBCompressorControlUnitBase(context, driverNamePrefix, parent, unit, kLayout)
{
    // This cannot move into the base constructor: while that runs, the object's meta-object is
    // still the base's, and the slots declared in this class would not be found by name.
    Construct();
}

cMultiBCompressorFourControlUnit::~cMultiBCompressorFourControlUnit() = default;

cMultiBCompressorThreeControlUnit::cMultiBCompressorThreeControlUnit(const sFXPanelContext& context,
                                                                     const char* driverNamePrefix, QWidget* parent,
                                                                     cFXUnit* unit)
    : cMultiBCompressorControlUnitBase(context, driverNamePrefix, parent, unit, kLayout)
{
    // Needed here for the same reason as in the four-band panel, since these slots too belong to
    // the final class.
    Construct();
}

cMultiBCompressorThreeControlUnit::~cMultiBCompressorThreeControlUnit() = default;
