/*
 * Builds the control panel of the four-band dynamic EQ and keeps its graph, meters and shades in
 * step with the effect's parameters. Two row tables make and bind most controls; the width
 * drivers, meters, page buttons and graph are made by hand in between and afterwards. A driver's
 * value change runs a per-band slot, which reads the value back, turns it into a step and then
 * into a slope, quality or threshold for the graph. A handle dragged on the graph goes the other
 * way, into the frequency driver. The constructor's order matters, because later stages use the
 * widgets of earlier ones and the slots are first run at the very end.
 */
#include "Oru-Core/FXUnits/DynamicEQ4ControlUnit.h"

#include "Common/Shared/MeterPoint.h"
#include "Common/Shared/SharedFonts.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Binding/DataRepresenter.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"
#include "Oru-Core/Components/Controls/RadioButtonContainer.h"
#include "Oru-Core/Components/Controls/RotaryWidget.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/ColouredWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Meters/BasicMeterWidget.h"
#include "Oru-Core/Components/Meters/MeterWidget.h"
#include "Oru-Core/Components/Pictures/ImageWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/FXUnits/FXGUIIdentity.h"
#include "Oru-Core/FXUnits/FXLibraryScroller.h"
#include "Oru-Core/FXUnits/FXPanelRowMakers.h"
#include "Oru-Core/FXUnits/FXThresholdMeters.h"
#include "Oru-Core/FXUnits/FXTouchRedirectingWidgets.h"
#include "Oru-Core/FXUnits/FXUnit.h"
#include "Oru-Core/FXUnits/UserControlSwitch.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

namespace
{
// QRgb holds alpha in its top byte, so the leading FF makes these colours fully opaque.
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kOffGrey = 0xFF828282;
// Horizontal distance in pixels between two band strips. The table rows, meters, frames and shades
// all use it, so a band's parts move together: the release switch is at 141 for band 0 and at 141
// + 3 * 131 = 534 for band 3.
constexpr int kBandPitch = 131;

// Parameter indices of band b: i + b.
constexpr UWORD kBandWidth = 0;
// Also the upper bound of the width parameters: GetControl and GetDriver treat an index below this
// one as a width and use it directly as the band number. That holds as long as the widths stay at
// 0 to 3.
constexpr UWORD kFrequency = 4;
constexpr UWORD kCutBoost = 8;
constexpr UWORD kThreshold = 12;
constexpr UWORD kAboveBelow = 16;
constexpr UWORD kRelease = 20;
constexpr UWORD kBandIn = 24;
constexpr UWORD kListen = 28;
constexpr UWORD kBypass = 32;
constexpr UWORD kTrim = 33;
constexpr UWORD kSideChain = 34;

// The meter points of the unit: band levels 41..44, band gains 45..48.
constexpr int kBandLevelMeter = METER_FX_UNIT_METER_1;
// The four gain points must follow the four level points without a gap, since MakeMeters adds the
// band number to both bases.
constexpr int kBandGainMeter = METER_FX_UNIT_METER_1 + 4;

using FXPanelRows::Background;
using FXPanelRows::Images;

const sTextStyle* Style(int font, QRgb colour)
{
    return cFXControlUnitBase::PanelTextStyle(font, colour);
}

// In the tables below the second number is one more than the parameter index, for example index 20
// with number 21 for the first release switch. Keep the two in step when a row is added.
#define DEQ_BINDING(index, number) FX_PANEL_BINDING(index, number)
#define DEQ_NO_BINDING {FORM_DRIVER_NONE, nullptr, nullptr, 0, FORM_LINK_BOTH_WAYS, false, {}, 0, 0, 0, 0}
// The images argument is pasted onto Get to name the cFXImages getter, so a row names its image
// set without the prefix and a wrong name fails to compile.
#define DEQ_SWITCH(name, index, number, x, y, w, h, images)                                                        \
    {name, FORM_ROW_MADE, nullptr, x, y, w, h, 0, nullptr, nullptr, FORM_ROW_FIXED_SIZE, DEQ_BINDING(index, number), \
     FXPanelRows::MakeSwitch<&cFXImages::Get##images>}
#define DEQ_VALUE(name, index, number, x, y, w, h, images)                                                         \
    {name, FORM_ROW_MADE, nullptr, x, y, w, h, 0, nullptr, nullptr, FORM_ROW_FIXED_SIZE, DEQ_BINDING(index, number), \
     FXPanelRows::MakeBlackValue<cValueWidget, &cFXImages::Get##images>}
#define DEQ_X(b) (kBandPitch * (b))
// The four bands' rows of one control: x grows by 131 a band.
#define DEQ_BANDS(MAKE, name, index, n0, n1, n2, n3, x, ...)                                                       \
    MAKE(name "0", (index) + 0, n0, (x) + DEQ_X(0), __VA_ARGS__),                                                   \
        MAKE(name "1", (index) + 1, n1, (x) + DEQ_X(1), __VA_ARGS__),                                               \
        MAKE(name "2", (index) + 2, n2, (x) + DEQ_X(2), __VA_ARGS__),                                               \
        MAKE(name "3", (index) + 3, n3, (x) + DEQ_X(3), __VA_ARGS__)
// Takes an index and a number like the other row macros so that DEQ_BANDS can expand it, but drops
// both: the marks are a plain picture without a parameter. The row has a zero size and no
// FORM_ROW_FIXED_SIZE flag, so it sets no size of its own.
#define DEQ_MARKS(name, index, number, x, y)                                                                       \
    {name, FORM_ROW_MADE, nullptr, x, y, 0, 0, 0, nullptr, nullptr, FORM_ROW_TRANSPARENT, DEQ_NO_BINDING,         \
     FXPanelRows::MakePicture<&cFXImages::GetDynamicEQPotMarks>}
#define DEQ_KNOB(name, index, number, x, y)                                                                        \
    {name, FORM_ROW_MADE, nullptr, x, y, 0, 0, 0, nullptr, nullptr, 0, DEQ_BINDING(index, number),                  \
     FXPanelRows::MakeFittedKnob<&cFXImages::GetDynamicEQPotImages>}
// Drops the index and number as well, but here the control does have a parameter. It is bound in
// BindWidths, which is why lookups through the row bindings do not find it and GetControl and
// GetDriver have a separate branch for it.
#define DEQ_WIDTH(name, index, number, x, y)                                                                       \
    {name, FORM_ROW_MADE, nullptr, x, y, 73, 28, 0, nullptr, nullptr, FORM_ROW_FIXED_SIZE, DEQ_NO_BINDING,          \
     FXPanelRows::MakeBlackValue<cValueWidget, &cFXImages::GetDynamicEQControlImages>}

// In binding order, in two parts: the release, above/below, cut/boost, threshold and frequency rows (the widths,
// made here, are bound by the panel itself between the parts, each through a representer of its band's width
// texts), then trim, side chain, in, listen and bypass. The controls are stacked afterwards in the order they lie
// on the panel (kStacking), the later over the earlier.
const sFormRow kBandRows[] = {
    DEQ_BANDS(DEQ_SWITCH, "mRelease", kRelease, 21, 22, 23, 24, 141, 158, 45, 30, DynamicEQReleaseButtonImages),
    DEQ_BANDS(DEQ_SWITCH, "mAboveBelow", kAboveBelow, 17, 18, 19, 20, 210, 223, 46, 39,
              DynamicEQAboveBelowSwitchImages),
    DEQ_BANDS(DEQ_MARKS, "mMarks", 0, 0, 0, 0, 0, 206, 155),
    DEQ_BANDS(DEQ_KNOB, "mCutBoost", kCutBoost, 9, 10, 11, 12, 216, 160),
    DEQ_BANDS(DEQ_VALUE, "mThreshold", kThreshold, 13, 14, 15, 16, 139, 219, 51, 44, DynamicEQSquareControlImages),
    DEQ_BANDS(DEQ_VALUE, "mFrequency", kFrequency, 5, 6, 7, 8, 144, 161, 73, 28, DynamicEQControlImages),
    DEQ_BANDS(DEQ_WIDTH, "mWidth", kBandWidth, 1, 2, 3, 4, 144, 196),
};
// The In switches are written out one by one because they do not follow the band pitch: they form
// a block of two by two at x 672 and 733 and y 17 and 66.
const sFormRow kSwitchRows[] = {
    DEQ_VALUE("mTrim", kTrim, 34, 676, 154, 60, 33, DynamicEQSmallControlImages),
    DEQ_SWITCH("mSideChain", kSideChain, 35, 30, 143, 73, 28, DynamicEQGreyButtonImages),
    DEQ_SWITCH("mIn0", kBandIn + 0, 25, 672, 17, 40, 29, DynamicEQInButtonImages),
    DEQ_SWITCH("mIn1", kBandIn + 1, 26, 733, 17, 40, 29, DynamicEQInButtonImages),
    DEQ_SWITCH("mIn2", kBandIn + 2, 27, 672, 66, 40, 29, DynamicEQInButtonImages),
    DEQ_SWITCH("mIn3", kBandIn + 3, 28, 733, 66, 40, 29, DynamicEQInButtonImages),
    DEQ_BANDS(DEQ_SWITCH, "mListen", kListen, 29, 30, 31, 32, 144, 231, 73, 28, DynamicEQGreenButtonImages),
    DEQ_SWITCH("mBypass", kBypass, 33, 687, 226, 73, 28, DynamicEQRedButtonImages),
};
// The rows in the order they lie on the panel, the later over the earlier (the numbered ones for bands 0 to 3).
const char* const kStacking[] = {"mSideChain", "mIn#",        "mBypass",   "mRelease#",  "mAboveBelow#", "mMarks#",
                                 "mCutBoost#", "mThreshold#", "mListen#",  "mFrequency#", "mWidth#",      "mTrim"};
#undef DEQ_WIDTH
#undef DEQ_KNOB
#undef DEQ_MARKS
#undef DEQ_BANDS
#undef DEQ_X
#undef DEQ_VALUE
#undef DEQ_SWITCH
#undef DEQ_NO_BINDING
#undef DEQ_BINDING

// The order is fixed by the constructor: entry 0 must hold the width rows, since BindWidths runs
// right after that part is built and before entry 1.
const sFormRowTable kTables[cDynamicEQ4ControlUnit::kRowParts] = {
    {"Dynamic EQ Panel", "cDynamicEQ4ControlUnit", kBandRows, sizeof kBandRows / sizeof kBandRows[0]},
    {"Dynamic EQ Panel Switches", "cDynamicEQ4ControlUnit", kSwitchRows, sizeof kSwitchRows / sizeof kSwitchRows[0]}};

// Tells whether a table has a row of exactly this name. RowWidget asks this first, so that a name
// absent from one part leads on to the next part.
bool HasRow(const sFormRowTable& table, const char* name)
{
    for (int i = 0; i < table.mCount; ++i)
    {
        if (std::strcmp(table.mRows[i].mName, name) == 0)
        {
            return true;
        }
    }
    return false;
}

// Makes one button of the column on the left, at the same x and size as the side chain switch. The
// button is a child of the parent, which deletes it. Without an image registry it still gets its
// label, size and place.
cSwitchWidget* MakePageButton(QWidget* parent, const QString& label, int y)
{
    auto* button = new cSwitchWidget(parent);
    if (cFXImages* images = Images(parent))
    {
        // The set is the registry's; the button only paints from it.
        button->SetImages(const_cast<cSwitchImages*>(images->GetDynamicEQGreenButtonImages()));
    }
    button->SetLabel(label, Style(FONT_SWISS_BLACK_CONDENSED_10, kBlack), Style(FONT_SWISS_BLACK_CONDENSED_10, kBlack),
                     nullptr);
    button->setFixedSize(73, 28);
    button->move(30, y);
    return button;
}
} // namespace

// Slope per cut/boost step, mirrored around step 24, which is 0: steps below it hold 1 / ratio - 1
// and steps above it 1 - 1 / ratio. Step 11 gives 1 / 2.0 - 1 = -0.5 and step 37 gives +0.5. The
// 49 entries belong to the range 0 to 48 checked in SlopeOf, so change both together.
const double cDynamicEQ4ControlUnit::kSlopes[49] = {
    1 / 25.0 - 1, 1 / 18.0 - 1, 1 / 12.0 - 1, 1 / 8.0 - 1,  1 / 6.0 - 1,  1 / 5.0 - 1,  1 / 4.0 - 1,
    1 / 3.5 - 1,  1 / 3.0 - 1,  1 / 2.6 - 1,  1 / 2.3 - 1,  1 / 2.0 - 1,  1 / 1.8 - 1,  1 / 1.7 - 1,
    1 / 1.6 - 1,  1 / 1.5 - 1,  1 / 1.4 - 1,  1 / 1.32 - 1, 1 / 1.26 - 1, 1 / 1.2 - 1,  1 / 1.16 - 1,
    1 / 1.12 - 1, 1 / 1.08 - 1, 1 / 1.04 - 1, 0.0,          1 - 1 / 1.04, 1 - 1 / 1.08, 1 - 1 / 1.12,
    1 - 1 / 1.16, 1 - 1 / 1.2,  1 - 1 / 1.26, 1 - 1 / 1.32, 1 - 1 / 1.4,  1 - 1 / 1.5,  1 - 1 / 1.6,
    1 - 1 / 1.7,  1 - 1 / 1.8,  1 - 1 / 2.0,  1 - 1 / 2.3,  1 - 1 / 2.6,  1 - 1 / 3.0,  1 - 1 / 3.5,
    1 - 1 / 4.0,  1 - 1 / 5.0,  1 - 1 / 6.0,  1 - 1 / 8.0,  1 - 1 / 12.0, 1 - 1 / 18.0, 1 - 1 / 25.0};

// Quality per width step, rising from the widest setting at step 0. The 33 entries belong to the
// range 0 to 32 checked in WidthChanged. The outer bands pass entry 0 too when they turn into
// shelves.
const UWORD cDynamicEQ4ControlUnit::kQualities[33] = {148, 161, 179, 204, 230, 256, 281,  307,  320,  332,  345,
                                                       358, 371, 384, 396, 409, 422, 455,  473,  493,  512,  549,
                                                       588, 667, 817, 960, 1116, 1280, 1475, 1817, 2215, 2560, 3077};

cDynamicEQ4ControlUnit::cDynamicEQ4ControlUnit(const sFXPanelContext& context, const char* driverNamePrefix,
                                               QWidget* parent, cFXUnit* unit)
    : cFXControlUnitBase(context, driverNamePrefix, parent, unit, FX_UNIT_TYPE_DYNAMIC_EQ4)
{
    SetHelpTag(QStringLiteral("FXDynamicEQ4"));
    SetBackgroundImage(Background(context, &cFXImages::GetDynamicEQBackground));
    mTitle = CreateTitle(Style(FONT_SWISS_BLACK_CONDENSED_11, kWhite));
    mTitle->setGeometry(5, 61, 124, 20);
    mLibraryScroller = CreateLibraryScroller(Style(FONT_SWISS_BLACK_CONDENSED_11, kWhite));
    mLibraryScroller->setGeometry(5, 86, 124, 30);

    // Bound in the order 20..23, 16..19, 8..11, 12..15, 4..7, 0..3, 33, 34, 24..27, 28..31, 32.
    mRowParts[0] = BuildParameterRows(kTables[0]);
    // Has to run here: it needs the width fields made with the first part, and it places
    // parameters 0 to 3 in the binding order ahead of the second part.
    BindWidths();
    mRowParts[1] = BuildParameterRows(kTables[1]);
    // Raising a widget puts it above its siblings, so going through the list from front to back
    // leaves the last entry on top. Each entry has to match a row of the two tables, as the widget
    // found is raised directly.
    for (const char* row : kStacking)
    {
        const QByteArray name(row);
        if (!name.endsWith('#'))
        {
            RowWidget(name)->raise();
            continue;
        }
        // The trailing # is cut off and the band number put in its place, so "mIn#" raises mIn0 to
        // mIn3.
        for (int band = 0; band < kBands; ++band)
        {
            RowWidget(NumberedRow(name.left(name.size() - 1).constData(), band))->raise();
        }
    }
    const sTextStyle* label = Style(FONT_SWISS_BLACK_CONDENSED_10, kBlack);
    Row<cUserControlSwitch>("mSideChain")->SetLabel(QStringLiteral("Parallel"), QStringLiteral("Cascade"),
                                                           label, label);
    Row<cUserControlSwitch>("mBypass")->SetLabel(QStringLiteral("Bypass"), label, label);
    for (int band = 0; band < kBands; ++band)
    {
        Row<cUserControlSwitch>(NumberedRow("mIn", band))
            ->SetLabel(QStringLiteral("In"), Style(FONT_SWISS_BLACK_CONDENSED_10, kOffGrey), label);
        Row<cUserControlSwitch>(NumberedRow("mRelease", band))
            ->SetLabel(QStringLiteral("Std9"), QStringLiteral("Fast9"), label, label);
        auto* listen = Row<cUserControlSwitch>(NumberedRow("mListen", band));
        listen->SetMomentary(true);
        listen->SetLabel(QStringLiteral("Listen"), label, label);
    }
    // Goes over the bindings of both parts and picks out the switches by their class; knobs and
    // value fields fail the cast and keep their own reading of the value.
    for (const cFormRows* rows : mRowParts)
    {
        for (const sFormRowBound& bound : rows->GetBindings())
        {
            if (auto* control = dynamic_cast<cUserControlSwitch*>(rows->Widget(bound.mRow->mName)))
            {
                SetStateMapForLinearOffsetParam(control, ParameterType(bound.mRow->mBinding.mParameter));
            }
        }
    }

    // The order counts. MakePages moves the threshold meters and hides or shows the meter frames,
    // so the meters come first. MakeGraph comes after the controls so that its widgets lie above
    // them. ConnectSlots runs every slot once, and these write to the meters, shades and graph, so
    // it comes last.
    MakeMeters(driverNamePrefix);
    MakePages();
    MakeGraph(driverNamePrefix);
    ConnectSlots();
}

cDynamicEQ4ControlUnit::~cDynamicEQ4ControlUnit() = default;

// Gives each width field a representer as its driver, with the text table that fits the band. The
// fields come from the row table, but a row cannot name a text table per band. Without an effect
// unit the representers still exist, so GetDriver finds them, but they are linked to nothing.
void cDynamicEQ4ControlUnit::BindWidths()
{
    cFXUnit* unit = GetFXUnit();
    cExternalControllerInterface* manager = GetPanelContext().mEncoder;
    for (int band = 0; band < kBands; ++band)
    {
        const UWORD parameter = static_cast<UWORD>(kBandWidth + band);
        // The outer bands read "Shelf" at their widest setting.
        const sLabelTable* texts = band == 0 || band == kBands - 1 ? cFXGUIIdentity::GetShelfEQWidthStateMap()
                                                                   : cFXGUIIdentity::GetEQWidthStateMap();
        mWidths[band] = new cUserControlDataRepresenter(GetWidthValue(band), ParamControlDriverName(parameter).constData(),
                                                        texts, manager, LINEAR, 1);
        if (unit)
        {
            // By hand: a representer of the width table, a driver no row makes; the range first, so that the
            // value that follows falls into it.
            const QByteArray object = unit->GetParamControlObjectName(parameter);
            mWidths[band]->LinkRange(object.constData(), unit->GetParamRangeEntryPoint(parameter), 0);
            mWidths[band]->Link(object.constData(), unit->GetParamValueEntryPoint(parameter), 0);
        }
    }
}

// Makes each band's meters: a tall level meter, a small one inside the threshold field, and a cut
// and a boost bar. Names count units from 1 while meter points count from 0, so unit index 2 is
// called "FX Unit 3". Without a unit the name carries 0 and the points use index 0.
void cDynamicEQ4ControlUnit::MakeMeters(const char* prefix)
{
    cFXUnit* unit = GetFXUnit();
    const int number = unit ? unit->GetUnitIndex() + 1 : 0;
    const UBYTE index = unit ? unit->GetUnitIndex() : 0;
    for (int band = 0; band < kBands; ++band)
    {
        const int x = kBandPitch * band;
        const sMeterPoint level{static_cast<eMeterType>(kBandLevelMeter + band), index};
        const sMeterPoint gain{static_cast<eMeterType>(kBandGainMeter + band), index};
        mThresholdMeters[band] = new cFXThresholdMeterWidget(
            FXPanelRows::Numbered(prefix, "%s FX Unit %d Threshold Meter %d", number, band + 1).constData(), -18176, 512, this);
        mThresholdMeters[band]->setFixedSize(15, 73);
        mThresholdMeters[band]->LinkToMeterPoint(level, 0);

        cValueWidget* threshold = GetThresholdValue(band);
        // A child of the threshold field, so its position is relative to that field and it
        // disappears with it. That is why SetParamPageVisible moves and hides the other meters and
        // frames but has no entry for this one.
        mFocusedMeters[band] = new cFXThresholdFocusedMeterWidget(
            FXPanelRows::Numbered(prefix, "%s FX Unit %d Threshold Focused Meter %d", number, band + 1).constData(), -6912, -3072,
            threshold);
        mFocusedMeters[band]->setFixedSize(4, 34);
        mFocusedMeters[band]->move(42, 5);
        mFocusedMeters[band]->LinkToMeterPoint(level, 0);

        // The bar leaves a border of two pixels inside its frame: 2 + 44 + 2 = 48 across and 2 + 5
        // + 2 = 9 down. Its coordinates are those of the frame, so hiding the frame on the filter
        // page takes the bar with it.
        mCutFrames[band] = FXPanelRows::MakeBlackFrame(this, QRect(140 + x, 207, 48, 9));
        mCutMeters[band] = FXPanelRows::MakeMeter(mCutFrames[band], FXPanelRows::Numbered(prefix, "%s FX Unit %d Cut Meter %d", number, band + 1),
                                     -8448, -4646, 5, cBasicMeterWidget::HORIZONTAL, QRect(2, 2, 44, 5), gain);
        mBoostFrames[band] = FXPanelRows::MakeBlackFrame(this, QRect(209 + x, 207, 48, 9));
        // Reads the same gain point as the cut bar but over the range above it: cut ends at -4646
        // and boost starts at -4608, so the two ranges do not overlap.
        mBoostMeters[band] =
            FXPanelRows::MakeMeter(mBoostFrames[band], FXPanelRows::Numbered(prefix, "%s FX Unit %d Boost Meter %d", number, band + 1), -4608,
                      -768, 6, cBasicMeterWidget::HORIZONTAL, QRect(2, 2, 44, 5), gain);
    }
}

// Makes the two page buttons, shows the first page and adds the tap meters, which stay visible on
// both pages. The meters of the bands must exist already.
void cDynamicEQ4ControlUnit::MakePages()
{
    mPageButtons[0] = MakePageButton(this, QStringLiteral("Thresh"), 190);
    mPageButtons[1] = MakePageButton(this, QStringLiteral("Filter"), 230);
    mPageGroup = new cRadioButtonContainer(this);
    mPageGroup->AddButton(mPageButtons[0]);
    mPageGroup->AddButton(mPageButtons[1]);
    mPageGroup->SetSelectedButtonIndex(0);
    // Connected after the first button is selected, so that selection does not reach the slot. The
    // direct call below sets up the first page instead.
    connect(mPageGroup, qOverload<UBYTE>(&cRadioButtonContainer::SelectedButtonChanged), this,
            &cDynamicEQ4ControlUnit::SetParamPageVisible);
    SetParamPageVisible(0);

    cFXUnit* unit = GetFXUnit();
    const int number = unit ? unit->GetUnitIndex() + 1 : 0;
    const UBYTE index = unit ? unit->GetUnitIndex() : 0;
    const char* prefix = GetDriverNamePrefix();
    const char* names[2] = {"%s FXUnit %d Left Tap Meter", "%s FXUnit %d Right Tap Meter"};
    for (int side = 0; side < 2; ++side)
    {
        // The frames are 10 pixels apart but the bars only 9, which draws the bars together: they
        // cover 748 to 754 and 757 to 763, with two pixels between them and two pixels to each
        // outer edge. The bars are children of the panel, not of the frames, so they must be made
        // after them to lie on top.
        FXPanelRows::MakeBlackFrame(this, QRect(746 + 10 * side, 137, 10, 59));
        mTapMeters[side] =
            FXPanelRows::MakeMeter(this, FXPanelRows::Numbered(prefix, names[side], number), -12288, 0, 3, cBasicMeterWidget::VERTICAL,
                      QRect(748 + 9 * side, 139, 7, 55),
                      {static_cast<eMeterType>(METER_FX_TAP_DELAY_LEFT + side), index});
    }
}

// Makes the shades, the large background, the graph and the area that toggles its size, in
// stacking order: a child made later lies above its earlier siblings. So the shades cover the
// controls, the enlarged graph covers both, and its background lies just beneath it.
void cDynamicEQ4ControlUnit::MakeGraph(const char* prefix)
{
    const QImage fade = FXPanelRows::Picture<&cFXImages::GetDynamicEQFade>(GetPanelContext());
    for (int band = 0; band < kBands; ++band)
    {
        mShades[band] = new cImageWidget(this);
        mShades[band]->SetImage(fade, cImageWidget::SCALE_FIXED_SIZE);
        // A shade lies over a band's controls, so it has to let the mouse through; otherwise a
        // band that is out or bypassed could not be adjusted.
        mShades[band]->setAttribute(Qt::WA_TransparentForMouseEvents);
        mShades[band]->move(137 + kBandPitch * band, 153);
    }
    mLargeBackground = new cImageWidget(this);
    mLargeBackground->SetImage(FXPanelRows::Picture<&cFXImages::GetDynamicEQLargeGraphBackground>(GetPanelContext()),
                               cImageWidget::SCALE_FIXED_SIZE);
    mLargeBackground->move(133, 3);

    cFXUnit* unit = GetFXUnit();
    const int number = unit ? unit->GetUnitIndex() + 1 : 0;
    // The panel passes itself as the frequency driver, so a dragged handle arrives in
    // FrequencyDraged.
    mGraph = new cDynEQWidget(this, FXPanelRows::Numbered(prefix, "%s DynEQ %d Meter Netobject", number).constData(),
                              cDynEQWidget::PanelStyle(), cDynEQWidget::PanelLines(), this);
    mGraph->LinkBandMeters(unit ? unit->GetUnitIndex() : 0);
    mGraphMode = false;
    mGraphModeArea = new cTransparentMouseWidget(this);
    mGraphModeArea->setGeometry(0, 0, 130, 80);
    connect(mGraphModeArea, &cTransparentMouseWidget::Pressed, this, &cDynamicEQ4ControlUnit::ToggleGraphMode);

    mLargeBackground->setVisible(false);
    mGraph->setGeometry(137, 5, 515, 140);
}

// Connects the switches and drivers to the slots and then runs every slot once. The slots take no
// argument, so the band is fixed by choosing a separate slot for each one; the tables keep them in
// band order.
void cDynamicEQ4ControlUnit::ConnectSlots()
{
    typedef void (cDynamicEQ4ControlUnit::*tSlot)();
    const tSlot blockSlots[kBands] = {&cDynamicEQ4ControlUnit::BlockBand0, &cDynamicEQ4ControlUnit::BlockBand1,
                                      &cDynamicEQ4ControlUnit::BlockBand2, &cDynamicEQ4ControlUnit::BlockBand3};
    // The first parameter of a group and its slots for bands 0 to 3: slot b listens to the driver
    // of parameter mFirst + b. The slots then read that driver themselves.
    const struct
    {
        UWORD mFirst;
        tSlot mSlots[kBands];
    } bandSlots[] = {
        {kAboveBelow,
         {&cDynamicEQ4ControlUnit::Band0AboveBelowChanged, &cDynamicEQ4ControlUnit::Band1AboveBelowChanged,
          &cDynamicEQ4ControlUnit::Band2AboveBelowChanged, &cDynamicEQ4ControlUnit::Band3AboveBelowChanged}},
        {kCutBoost,
         {&cDynamicEQ4ControlUnit::Band0CutBoostChanged, &cDynamicEQ4ControlUnit::Band1CutBoostChanged,
          &cDynamicEQ4ControlUnit::Band2CutBoostChanged, &cDynamicEQ4ControlUnit::Band3CutBoostChanged}},
        {kFrequency,
         {&cDynamicEQ4ControlUnit::Band0FrequencyChanged, &cDynamicEQ4ControlUnit::Band1FrequencyChanged,
          &cDynamicEQ4ControlUnit::Band2FrequencyChanged, &cDynamicEQ4ControlUnit::Band3FrequencyChanged}},
        {kBandWidth,
         {&cDynamicEQ4ControlUnit::Band0WidthChanged, &cDynamicEQ4ControlUnit::Band1WidthChanged,
          &cDynamicEQ4ControlUnit::Band2WidthChanged, &cDynamicEQ4ControlUnit::Band3WidthChanged}},
        {kThreshold,
         {&cDynamicEQ4ControlUnit::Band0ThresholdChanged, &cDynamicEQ4ControlUnit::Band1ThresholdChanged,
          &cDynamicEQ4ControlUnit::Band2ThresholdChanged, &cDynamicEQ4ControlUnit::Band3ThresholdChanged}},
    };

    auto* bypass = Row<cUserControlSwitch>("mBypass");
    for (int band = 0; band < kBands; ++band)
    {
        connect(Row<cUserControlSwitch>(NumberedRow("mIn", band)), &cUserControlSwitch::StateChangedSignal, this,
                blockSlots[band]);
        // Bypass runs all four band slots besides its own, because a band's shade depends on the
        // bypass as well as on the band's In switch.
        connect(bypass, &cUserControlSwitch::StateChangedSignal, this, blockSlots[band]);
    }
    connect(bypass, &cUserControlSwitch::StateChangedSignal, this, &cDynamicEQ4ControlUnit::Bypass);
    for (const auto& row : bandSlots)
    {
        for (int band = 0; band < kBands; ++band)
        {
            // A parameter without a driver gets no connection. Its slot still runs once below and
            // then works with the value 0 that DriverValue returns.
            if (cUserControlDriverWrapper* driver = GetDriver(static_cast<UWORD>(row.mFirst + band)))
            {
                connect(driver->GetDriverQObject(), &cValueInterpreterQObject::ValueChanged, this,
                        row.mSlots[band]);
            }
        }
    }

    // The graph starts from the controls' values.
    for (tSlot slot : blockSlots)
    {
        (this->*slot)();
    }
    Bypass();
    for (const auto& row : bandSlots)
    {
        for (tSlot slot : row.mSlots)
        {
            (this->*slot)();
        }
    }
}

// Called by the graph while a handle is dragged. The check on the band matters because the
// parameters lie next to each other: band 4 would give 4 + 4 = 8, the first band's cut/boost, and
// band -1 would give 3, a width.
void cDynamicEQ4ControlUnit::FrequencyDraged(int band, UWORD code)
{
    if (band < 0 || band >= kBands)
    {
        LOG_ERROR("Unhandled Band Index: %d", band);
        return;
    }
    // As a turn of the band's frequency control: the driver sends it to the effect and the control follows.
    if (cUserControlDriverWrapper* driver = GetDriver(static_cast<UWORD>(kFrequency + band)))
    {
        driver->PostContinuousControllerValue(code);
    }
}

// Turns a raw controller value into a signed step: 0x8000 is step 0 and one step is 16 raw units.
// 0x8180 gives 384 / 16 = 24. The division rounds towards zero, so 0x7FF8 gives 0 and not -1. A
// raw value of 0 gives -2048, which the callers that index a table have to catch.
int cDynamicEQ4ControlUnit::StepOf(UWORD raw)
{
    return static_cast<SWORD>(static_cast<SWORD>(raw - 0x8000) / 16);
}

// Slope for a raw cut/boost value: 0x8180 is step 24 and gives 0. A step outside the table falls
// back to entry 0, the steepest negative slope of -0.96, so the index always stays within bounds.
double cDynamicEQ4ControlUnit::SlopeOf(UWORD raw)
{
    const int step = StepOf(raw);
    return kSlopes[step >= 0 && step <= 48 ? step : 0];
}

// Threshold for the graph: as long as step * 256 fits in 16 bits, the result is the step less 18,
// because 4608 / 256 = 18. Step 0 gives -18.0 and step -20 gives (-5120 - 4608) / 256 = -38.0.
double cDynamicEQ4ControlUnit::ThresholdOf(UWORD raw)
{
    const SWORD threshold = static_cast<SWORD>(StepOf(raw) * 256);
    return (threshold - 4608) / 256.0;
}

// Current raw value of a parameter's driver, or 0 if there is no driver or its object is of
// another class. As 0 is far below step 0, slope and width then use their entry 0, and above/below
// reads as below.
UWORD cDynamicEQ4ControlUnit::DriverValue(UWORD parameter) const
{
    cUserControlDriverWrapper* driver = GetDriver(parameter);
    auto* value = driver ? qobject_cast<cKivCCValueInterpreterQObject*>(driver->GetDriverQObject()) : nullptr;
    return value ? value->GetValue() : UWORD{0};
}

// Reads the state from the switch itself, not from its driver. A parameter whose control is
// missing or is not a switch counts as off.
bool cDynamicEQ4ControlUnit::SwitchOn(UWORD parameter) const
{
    auto* control = dynamic_cast<cUserControlSwitch*>(GetControl(parameter));
    return control && control->GetState() != 0;
}

// Shades the band unless it is in and the unit is not bypassed; a band that is in gets its shade
// as soon as bypass is on. The graph receives the In state alone, since it learns of the bypass
// separately and combines the two in IsBandGrey.
void cDynamicEQ4ControlUnit::BlockBand(int band)
{
    const bool in = SwitchOn(static_cast<UWORD>(kBandIn + band));
    mShades[band]->setVisible(!(in && !SwitchOn(kBypass)));
    mGraph->SetBandIn(band, in);
}

void cDynamicEQ4ControlUnit::Bypass()
{
    mGraph->SetBypass(SwitchOn(kBypass));
}

// Step 0 means above and any other step below, so 0x8000 gives above and 0x8010 gives below.
void cDynamicEQ4ControlUnit::AboveBelowChanged(int band)
{
    mGraph->SetAboveBelow(band, StepOf(DriverValue(static_cast<UWORD>(kAboveBelow + band))) == 0);
}

void cDynamicEQ4ControlUnit::CutBoostChanged(int band)
{
    mGraph->SetRatioG(band, SlopeOf(DriverValue(static_cast<UWORD>(kCutBoost + band))));
}

void cDynamicEQ4ControlUnit::FrequencyChanged(int band)
{
    mGraph->SetFreq(band, DriverValue(static_cast<UWORD>(kFrequency + band)));
}

// Picks the band's shape and quality from its width step. Step 0 makes the first band a low shelf
// and the last a high shelf, which matches the "Shelf" text of their fields; the middle bands stay
// bells there. A raw value of 0x8140 is step 20 and gives a bell with quality 512. A step out of
// range is treated as 0, so it also makes an outer band a shelf.
void cDynamicEQ4ControlUnit::WidthChanged(int band)
{
    const int found = StepOf(DriverValue(static_cast<UWORD>(kBandWidth + band)));
    const int step = found >= 0 && found <= 32 ? found : 0;
    cDynEQBand::eDynEQBandType type = cDynEQBand::eDynEQBandBell;
    if (step == 0 && band == 0)
    {
        type = cDynEQBand::eDynEQBandLowShelf;
    }
    else if (step == 0 && band == kBands - 1)
    {
        type = cDynEQBand::eDynEQBandHighShelf;
    }
    mGraph->SetEQTypeAndQ(band, type, kQualities[step]);
}

// The two meters take the threshold as step * 256 without the shift by 18 that the graph's value
// has. A raw value of 0x7EC0 is step -20: the meters get -5120 and the graph -38.0.
void cDynamicEQ4ControlUnit::ThresholdChanged(int band)
{
    const UWORD raw = DriverValue(static_cast<UWORD>(kThreshold + band));
    const GAIN threshold = static_cast<GAIN>(StepOf(raw) * 256);
    mThresholdMeters[band]->SetThreshold(threshold);
    mFocusedMeters[band]->SetThreshold(threshold);
    mGraph->SetThreshdBFS(band, ThresholdOf(raw));
}

// Shows page 0 with the threshold controls, or the filter controls for any other value.
// ShowPageLegends tests for page 1 exactly, so a third page would need changes in both. In the
// enlarged mode the controls are switched all the same, only beneath the graph.
void cDynamicEQ4ControlUnit::SetParamPageVisible(UBYTE page)
{
    mPage = page;
    const bool thresh = page == 0;
    for (int band = 0; band < kBands; ++band)
    {
        QWidget* threshPage[] = {RowWidget(NumberedRow("mRelease", band)), GetKnob(band), GetMarks(band),
                                 RowWidget(NumberedRow("mAboveBelow", band)), mCutFrames[band], mBoostFrames[band],
                                 GetThresholdValue(band)};
        QWidget* filterPage[] = {GetFrequencyValue(band), GetWidthValue(band),
                                 RowWidget(NumberedRow("mListen", band))};
        // A hidden control must not keep the touch-and-turn encoder.
        cUserControl* leaving[] = {thresh ? static_cast<cUserControl*>(GetFrequencyValue(band)) : GetKnob(band),
                                   thresh ? static_cast<cUserControl*>(GetWidthValue(band)) : GetThresholdValue(band)};
        for (cUserControl* control : leaving)
        {
            control->PublicRequestDisconnection();
        }
        for (QWidget* widget : threshPage)
        {
            widget->setVisible(thresh);
        }
        for (QWidget* widget : filterPage)
        {
            widget->setVisible(!thresh);
        }
        if (mThresholdMeters[band])
        {
            // The level meter is shown on both pages but has to move. On the threshold page it
            // stands at 192 to 206, between the cut and boost frames; there it would cut into the
            // width field, which spans 144 to 216, so the filter page puts it at 230.
            mThresholdMeters[band]->move(thresh ? QPoint(192 + kBandPitch * band, 190)
                                                : QPoint(230 + kBandPitch * band, 174));
        }
    }
    ShowPageLegends();
}

// Switches between the small and the enlarged graph. The controls are not hidden, only covered, so
// the chosen page is still there when the graph shrinks again.
void cDynamicEQ4ControlUnit::ToggleGraphMode()
{
    mGraphMode = !mGraphMode;
    if (mGraphMode)
    {
        // The enlarged graph covers the band controls: none keeps the encoder (leaving gives none back).
        for (int band = 0; band < kBands; ++band)
        {
            for (cUserControl* control : {static_cast<cUserControl*>(GetKnob(band)),
                                          static_cast<cUserControl*>(GetThresholdValue(band)),
                                          static_cast<cUserControl*>(GetFrequencyValue(band)),
                                          static_cast<cUserControl*>(GetWidthValue(band))})
            {
                control->PublicRequestDisconnection();
            }
        }
    }
    mLargeBackground->setVisible(mGraphMode);
    // The small graph ends at y 144, one pixel above the top legend line at 145 used in
    // PlacedLegends. The enlarged one reaches y 266, over the band controls.
    mGraph->setGeometry(137, 5, 515, mGraphMode ? 262 : 140);
    ShowPageLegends();
}

// Finds a row's widget in whichever part holds it and passes over a part that is null. An unknown
// name is logged and gives null.
QWidget* cDynamicEQ4ControlUnit::RowWidget(const QByteArray& row) const
{
    for (const cFormRows* rows : mRowParts)
    {
        if (rows && HasRow(rows->GetTable(), row.constData()))
        {
            return rows->Widget(row.constData());
        }
    }
    LOG_ERROR("Dynamic EQ panel has no row %s", row.constData());
    return nullptr;
}

// Finds the control of a parameter through the row bindings. The widths come first because their
// rows have no binding; their index is the band number. The result is null for an unknown
// parameter or a widget that is not a user control.
cUserControl* cDynamicEQ4ControlUnit::GetControl(UWORD parameter) const
{
    if (parameter < kFrequency)
    {
        return GetWidthValue(parameter);
    }
    for (const cFormRows* rows : mRowParts)
    {
        for (const sFormRowBound& bound : rows->GetBindings())
        {
            if (bound.mRow->mBinding.mParameter == parameter)
            {
                return dynamic_cast<cUserControl*>(rows->Widget(bound.mRow->mName));
            }
        }
    }
    return nullptr;
}

// Same lookup as GetControl, but for the driver: the representers from BindWidths for the widths,
// the attachment of the row's binding for the rest. Callers have to expect null.
cUserControlDriverWrapper* cDynamicEQ4ControlUnit::GetDriver(UWORD parameter) const
{
    if (parameter < kFrequency)
    {
        return mWidths[parameter];
    }
    for (const cFormRows* rows : mRowParts)
    {
        for (const sFormRowBound& bound : rows->GetBindings())
        {
            if (bound.mRow->mBinding.mParameter == parameter)
            {
                return dynamic_cast<cUserControlDriverWrapper*>(bound.Attachment());
            }
        }
    }
    return nullptr;
}

cRotaryWidget* cDynamicEQ4ControlUnit::GetKnob(int band) const
{
    return Row<cRotaryWidget>(NumberedRow("mCutBoost", band));
}

cValueWidget* cDynamicEQ4ControlUnit::GetFrequencyValue(int band) const
{
    return Row<cValueWidget>(NumberedRow("mFrequency", band));
}

cValueWidget* cDynamicEQ4ControlUnit::GetWidthValue(int band) const
{
    return Row<cValueWidget>(NumberedRow("mWidth", band));
}

cValueWidget* cDynamicEQ4ControlUnit::GetThresholdValue(int band) const
{
    return Row<cValueWidget>(NumberedRow("mThreshold", band));
}

QWidget* cDynamicEQ4ControlUnit::GetMarks(int band) const
{
    return RowWidget(NumberedRow("mMarks", band));
}

// Marks which controls carry a legend after a change of page or graph size. Each condition
// includes the graph mode, so the enlarged graph turns off the legends of both pages. Controls
// outside the two groups, such as trim and bypass, are left alone.
void cDynamicEQ4ControlUnit::ShowPageLegends()
{
    // The enlarged graph covers both pages.
    const struct
    {
        bool mShown;
        std::vector<UWORD> mFirsts;
    } pages[] = {{mPage == 0 && !mGraphMode, {kRelease, kCutBoost, kThreshold, kAboveBelow}},
                 {mPage == 1 && !mGraphMode, {kFrequency, kBandWidth, kListen}}};
    for (const auto& page : pages)
    {
        for (UWORD first : page.mFirsts)
        {
            for (int band = 0; band < kBands; ++band)
            {
                if (QWidget* control = GetControl(static_cast<UWORD>(first + band)))
                {
                    page.mShown ? SetHasLegend(control) : SetNoLegend(control);
                }
            }
        }
    }
    // Announced once, after all the marks are set, and not per control.
    LegendsChanged();
}

// Works out where the legends of the visible page go, from the current geometry of the controls
// and meters. It has to agree with ShowPageLegends on page and graph mode; with the enlarged graph
// the list is empty.
std::vector<sFXPanelLegend> cDynamicEQ4ControlUnit::PlacedLegends() const
{
    // The free lines of band strip b: the top line under the graph, the line between the release switch and the
    // cut meter and the bottom line under the above/below switch; beside the width control, the gap on its left.
    // The listen switch prints its name itself.
    constexpr int topLine = 145; // under the small graph
    std::vector<sFXPanelLegend> legends;
    if (mGraphMode)
    {
        return legends;
    }
    const auto place = [this](const QWidget* widget) { return FXPanelLegends::Place(*this, widget); };
    for (int band = 0; band < kBands; ++band)
    {
        const auto parameter = [band](UWORD first) { return static_cast<UWORD>(first + band); };
        const UWORD firsts[] = {kRelease, kCutBoost, kThreshold, kAboveBelow, kFrequency, kBandWidth};
        // A band is left out as a whole until its frame, meter and all six controls exist, because
        // the placing below uses them without further checks.
        if (!mCutFrames[band] || !mThresholdMeters[band] ||
            std::any_of(std::begin(firsts), std::end(firsts),
                        [&](UWORD first) { return !GetControl(parameter(first)); }))
        {
            continue;
        }
        if (mPage == 0)
        {
            const QRect release = place(GetControl(parameter(kRelease)));
            const QRect knob = place(GetControl(parameter(kCutBoost)));
            const QRect threshold = place(GetControl(parameter(kThreshold)));
            const QRect aboveBelow = place(GetControl(parameter(kAboveBelow)));
            const QRect meter = mThresholdMeters[band]->geometry();
            legends.push_back(FXPanelLegends::Centred(*this, parameter(kRelease), release, topLine));
            legends.push_back(FXPanelLegends::Centred(*this, parameter(kCutBoost), knob, topLine));
            const QSize thresholdSize = FXPanelLegends::Size(*this, parameter(kThreshold));
            // The legend's lower edge touches the cut frame: with a height of 12 it starts at 207
            // - 12 = 195 and fills the lines down to 206.
            legends.push_back(FXPanelLegends::Centred(*this, parameter(kThreshold), threshold,
                                                      mCutFrames[band]->y() - thresholdSize.height()));
            // Under the switch, clear of the threshold meter on its left.
            sFXPanelLegend above =
                FXPanelLegends::Centred(*this, parameter(kAboveBelow), aboveBelow, aboveBelow.bottom() + 1);
            // QRect::right() is the last column inside the rectangle, hence the <= and the + 1.
            // Band 0's meter spans 192 to 206, so a legend starting at 200 is shifted by 7 to 207,
            // the first free column.
            if (above.mPlace.left() <= meter.right())
            {
                above = FXPanelLegends::At(*this, parameter(kAboveBelow),
                                           above.mPlace.translated(meter.right() + 1 - above.mPlace.left(), 0));
            }
            legends.push_back(above);
            continue;
        }
        const QRect frequency = place(GetControl(parameter(kFrequency)));
        const QRect width = place(GetControl(parameter(kBandWidth)));
        legends.push_back(FXPanelLegends::Centred(*this, parameter(kFrequency), frequency, topLine));
        // Left of the width control: the frequency and listen switches close on it from above and below, the
        // threshold meter on its right; on its left lie the page buttons' column or the band before's meter.
        const QSize size = FXPanelLegends::Size(*this, parameter(kBandWidth));
        // Leaves one free column before the field: with the field at 144 and a legend 40 wide it
        // covers 103 to 142. QRect::center() rounds down for an even height, so 1 is added: a
        // field from y 196 to 223 has its centre at 209, and a legend 12 high covers 204 to 215,
        // exactly in the middle.
        QRect left(QPoint(width.left() - 1 - size.width(), width.center().y() + 1 - size.height() / 2), size);
        // Band 0 has no meter to its left, so the test starts at band 1. There the field begins at
        // 275 and the previous band's meter ends at 244. A legend that would reach into the meter
        // gets its left edge at 245; setLeft keeps the right edge at 273, so the rectangle narrows
        // instead of moving into the field.
        if (band > 0 && mThresholdMeters[band - 1] && left.left() <= mThresholdMeters[band - 1]->geometry().right())
        {
            // Between the meter and the control: the rectangle's margins give way, the text still fits.
            left.setLeft(mThresholdMeters[band - 1]->geometry().right() + 1);
        }
        legends.push_back(FXPanelLegends::At(*this, parameter(kBandWidth), left));
    }
    return legends;
}
