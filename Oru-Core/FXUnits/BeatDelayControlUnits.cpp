/*
 * Builds the panels of two tap-delay effects from row tables and turns timed presses on their
 * displays into delay values. The shared constructor makes the widgets in two groups, collects a
 * driver for each tap display and connects the signals. A press goes through a small slot per
 * display to TapPressed, which measures the interval, checks it against the delay's range and
 * posts it to that display's driver. Switch changes lead to ControlsState, which releases the
 * displays and selectors from the encoder and chooses which of the widgets stacked at one place
 * are visible. These handlers need both row groups to be built.
 */
#include "Oru-Core/FXUnits/BeatDelayControlUnits.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Effects/FXTapUtility.h"
#include "Common/Shared/MeterPoint.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"
#include "Oru-Core/Components/Controls/RotaryWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Meters/MeterWidget.h"
#include "Oru-Core/Components/Pictures/ImageWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/FXUnits/FX4FigureValueWidget.h"
#include "Oru-Core/FXUnits/FXImages.h"
#include "Oru-Core/FXUnits/FXLibraryScroller.h"
#include "Oru-Core/FXUnits/FXPanelContext.h"
#include "Oru-Core/FXUnits/FXTapNoteWidget.h"
#include "Oru-Core/FXUnits/FXUnit.h"
#include "Oru-Core/FXUnits/UserControlSwitch.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"

#include <cstring>
#include <iterator>

namespace
{
// Number of the value format that shows a delay as tempo figures; the row hook in the constructor
// looks it up for mTempo and mGlobalTempo.
constexpr int kTempoFormat = 26;
// The delay parameter of the global tap tempo. It replaces the kGlobalTap marker when the three
// global displays are built.
constexpr UWORD kGlobalTapDelay = sFXGlobalTapTempoParameters::P_TEMPO;
// Opaque 0xAARRGGBB colours: brass for the bucket brigade's title and scroller, red for its tap
// figures, black for the stereo panel's title, white for its scroller and tap texts.
constexpr QRgb kBrass = 0xFFB5A68A;
constexpr QRgb kRed = 0xFFC50039;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;

// The rows of the tap displays, in the order of the timing records, and of the note selectors.
const char* const kTapRows[cBeatDelayControlUnitBase::TAP_DISPLAYS] = {
    "mLeftDelay", "mLeftLinkedDelay", "mRightDelay", "mTempo", "mGlobalLeft", "mGlobalRight", "mGlobalTempo"};
// Laid out as 3 * look + side: look 0 holds the symbols and look 1 the fractions; side 0 is left,
// 1 left linked and 2 right. The constructor takes entries 2 and 5 as the right-hand ones and
// ControlsState computes its indices from the same layout, so a new order would break both.
const char* const kSelectorRows[cBeatDelayControlUnitBase::kSelectors] = {
    "mSymbolLeft", "mSymbolLeftLinked", "mSymbolRight", "mFractionLeft", "mFractionLeftLinked", "mFractionRight"};

// The pictures are reached through the panel context of the given widget; the makers pass their
// parent because the new widget is not yet set up. The result can be null, in which case the
// callers leave the pictures out but still make the widget.
cFXImages* Images(const QWidget* on)
{
    return sFXPanelContext::Of(on).mImages;
}

// The look is a template argument because a maker receives the parent and the row and nothing that
// tells the two panels apart. MakeKnob<true> and MakeKnob<false> thus share one signature and fit
// the same table column.
template <bool kBucket>
QWidget* MakeKnob(QWidget* parent, const sFormRow&)
{
    auto* knob = new cRotaryWidget(parent);
    if (cFXImages* images = Images(parent))
    {
        knob->SetRotaryImages(kBucket ? images->GetBucketBrigadeSmallRotaryImages()
                                      : images->GetBeatDelayRotaryImages(),
                              false);
    }
    return knob;
}

QWidget* MakeLargeKnob(QWidget* parent, const sFormRow&)
{
    auto* knob = new cRotaryWidget(parent);
    if (cFXImages* images = Images(parent))
    {
        knob->SetRotaryImages(images->GetBucketBrigadeLargeRotaryImages(), false);
    }
    return knob;
}

// Chooses by row name, compared as text because the names are plain char pointers. Names that are
// not tested fall through to the last return of their look, which on both panels means mBPMMode,
// mLock and mNoteMode. The two EQ rows exist in the bucket brigade's table alone, so the stereo
// branch does not test for them.
const cSwitchImages* SwitchImages(cFXImages* images, bool bucket, const char* row)
{
    if (!images)
    {
        return nullptr;
    }
    if (bucket)
    {
        if (!std::strcmp(row, "mLink") || !std::strcmp(row, "mDistMode"))
        {
            return images->GetBucketBrigadeSquareButtonImages();
        }
        if (!std::strcmp(row, "mLeftEQ") || !std::strcmp(row, "mRightEQ"))
        {
            return images->GetBucketBrigadeThreeWaySwitchImages();
        }
        return images->GetBucketBrigadeTwoWaySwitchImages();
    }
    if (!std::strcmp(row, "mLink"))
    {
        return images->GetBeatDelayLinkButtonImages();
    }
    if (!std::strcmp(row, "mDistMode"))
    {
        return images->GetBeatDelayScatterButtonImages();
    }
    return images->GetBeatDelayVerticalSwitchImages();
}

template <bool kBucket>
QWidget* MakeSwitch(QWidget* parent, const sFormRow& row)
{
    return new cUserControlSwitch(SwitchImages(Images(parent), kBucket, row.mName), parent);
}

// A tap display: a press attaches it to the touch-and-turn encoder (a further press never detaches it), is
// time-stamped and never drags. The bucket brigade's millisecond displays are four red figures.
template <bool kBucket>
QWidget* MakeTapDisplay(QWidget* parent, const sFormRow& row)
{
    cFXImages* images = Images(parent);
    const sValueWidgetImages* screen =
        !images ? nullptr : kBucket ? images->GetBucketBrigadeScreenImages() : images->GetBeatDelayTapScreenImages();
    const QImage* pictures = screen ? screen->mImages : nullptr;
    // Matches mTempo as well as mGlobalTempo. The choice of class below matters later: the
    // constructor recognises the four-figure widget by a dynamic_cast and connects its figures,
    // while the other displays get their text connected.
    const bool tempo = std::strstr(row.mName, "Tempo") != nullptr;
    cValueWidget* display = nullptr;
    if (kBucket && !tempo)
    {
        auto* figures =
            new cFX4FigureValueWidget(cFXControlUnitBase::PanelTextStyle(FONT_DIGITAL_7_20, kRed), pictures, parent);
        figures->SetTextLayout(2, 6);
        display = figures;
    }
    else if (kBucket)
    {
        const sTextStyle* style = cFXControlUnitBase::PanelTextStyle(FONT_DIGITAL_7_20, kRed);
        display = new cValueWidget(style, style, pictures, parent);
    }
    else
    {
        display = new cValueWidget(cFXControlUnitBase::PanelTextStyle(FONT_SWISS_BLACK_CONDENSED_12, kWhite),
                                   cFXControlUnitBase::PanelTextStyle(FONT_SWISS_BLACK_CONDENSED_10, kWhite),
                                   pictures, parent);
    }
    display->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    display->SetToggleOnlyConnects(true);
    display->SetEmitPressTime(true);
    display->SetDragEnabled(false);
    return display;
}

// A maker with two template arguments has to stand in parentheses in the row tables; otherwise the
// preprocessor would take the comma between them as the end of a macro argument.
template <bool kBucket, bool kFractions>
QWidget* MakeSelector(QWidget* parent, const sFormRow&)
{
    auto* selector = new cFXTapNoteWidget(parent);
    if (cFXImages* images = Images(parent))
    {
        selector->SetImages(kBucket ? (kFractions ? images->GetBucketBrigadeFractionControlImages()
                                                  : images->GetBucketBrigadeNoteControlImages())
                                    : (kFractions ? images->GetBeatDelayFractionControlImages()
                                                  : images->GetBeatDelayNoteControlImages()),
                            false);
    }
    return selector;
}

template <bool kBucket>
QWidget* MakeTapLed(QWidget* parent, const sFormRow&)
{
    // Static, so the array's address stays valid after the return; the threshold is read once, on
    // the first call for each look.
    static const GAIN thresholds[] = {cFXTapUtility::GetTapIndicatorThreshold()};
    auto* led = new cMeterWidget(parent);
    led->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    led->SetSteppedScale(1, thresholds, 0);
    return led;
}

// Finds a label's picture by its row name. Without pictures it returns a null QImage, and the
// label widget is made all the same.
QImage LabelImage(cFXImages* images, bool bucket, const char* row)
{
    if (!images)
    {
        return QImage();
    }
    const QByteArray name(row);
// Pastes the getter's name onto either prefix, so LabelL becomes GetBucketBrigadeLabelL or
// GetBeatDelayLabelL, and returns from the function on a match.
#define BEAT_LABEL(rowName, getter)                                                                                \
    if (name == rowName)                                                                                           \
    {                                                                                                              \
        return bucket ? images->GetBucketBrigade##getter() : images->GetBeatDelay##getter();                       \
    }
    BEAT_LABEL("mLabelL", LabelL)
    BEAT_LABEL("mLabelR", LabelR)
    BEAT_LABEL("mLabelLTap", LabelLTap)
    BEAT_LABEL("mLabelRTap", LabelRTap)
    BEAT_LABEL("mLabelTap", LabelTap)
    BEAT_LABEL("mLabelFraction", LabelFraction)
    BEAT_LABEL("mLabelNote", LabelNote)
#undef BEAT_LABEL
    if (name == "mLabelBPM")
    {
        return images->GetBucketBrigadeLabelBPM();
    }
    // Reached by mLabelMsLeft and mLabelMsRight. These rows and mLabelBPM stand in the bucket
    // brigade's table only, which is why the look is not asked here. An unlisted name would end
    // here as well and show this picture, so a new label needs its own entry above.
    return images->GetBucketBrigadeLabelMs();
}

template <bool kBucket>
QWidget* MakeLabel(QWidget* parent, const sFormRow& row)
{
    auto* label = new cImageWidget(parent);
    label->SetImage(LabelImage(Images(parent), kBucket, row.mName), 1);
    return label;
}

// A made row bound to a parameter of the unit (its index) through the driver of that control number.
constexpr sFormRow BeatRow(const char* name, eFormRowDriver driver, UWORD flags, const char* control, UWORD index,
                           int x, int y, int w, int h, tFormRowMaker maker)
{
    // Bound rows differ only in the arguments; the way they are made, the name pattern and the
    // two-way link are the same for all. For the global tap displays the hook in the constructor
    // replaces driver type, parameter and range when the rows are built.
    return {name,    FORM_ROW_MADE, nullptr, x,     y,
            w,       h,             0,       nullptr, nullptr,
            flags,   {driver, control, kFXManagerPattern, index, FORM_LINK_BOTH_WAYS, true, {}, 0, 0, 0, 0},
            maker};
}
// The control number is turned into text and joined to the name: mInHighPass with index 5 and
// number 6 gives "%s FXUnit %d ParamControl 6". A parameter shown by several widgets has a
// separate control number for each: the bucket brigade's parameter 14 uses 15, 63, 111 and 159,
// each 48 above the one before.
#define BEAT_BOUND(name, index, number, x, y, w, h, maker)                                                         \
    BeatRow(name, FORM_DRIVER_LINEAR, FORM_ROW_FIXED_SIZE, "%s FXUnit %d ParamControl " #number, index, x, y, w, h, \
            maker)
// The empty braces leave the row without a binding. Labels need none, and the tap lamps are linked
// to their meter points later in the constructor.
#define BEAT_UNBOUND(name, x, y, w, h, maker)                                                                      \
    {name, FORM_ROW_MADE, nullptr, x, y, w, h, 0, nullptr, nullptr, FORM_ROW_FIXED_SIZE, {}, maker}
// A tap display: a delta driver on a delay of the unit (the tempo display's figures in tempo), its texts connected
// by the panel; or, of the global tap tempo (kGlobalTap as its index), one the panel names itself.
constexpr UWORD kGlobalTap = 0xFFFF;
// Adjacent literals join, so "ParamControl 49" ends up as "%s FXUnit %d ParamControl 49". The
// own-texts flag leaves the texts to the constructor, which can therefore let several displays
// show the value of one driver.
#define BEAT_TAP(name, index, control, x, y, w, h, maker)                                                          \
    BeatRow(name, FORM_DRIVER_DELTA, UWORD(FORM_ROW_FIXED_SIZE | FORM_ROW_OWN_TEXTS), "%s FXUnit %d " control,     \
            index, x, y, w, h, maker)

// Bound rows in binding order: the labels, knobs and the unit's tap displays, then the switches, selectors and
// the global tap displays.
const sFormRow kBucketRows[] = {
    BEAT_UNBOUND("mLabelL", 306, 103, 5, 7, MakeLabel<true>),
    BEAT_UNBOUND("mLabelR", 464, 103, 7, 7, MakeLabel<true>),
    BEAT_UNBOUND("mLabelLTap", 292, 103, 33, 7, MakeLabel<true>),
    BEAT_UNBOUND("mLabelRTap", 450, 103, 34, 7, MakeLabel<true>),
    BEAT_UNBOUND("mLabelTap", 377, 103, 23, 7, MakeLabel<true>),
    BEAT_UNBOUND("mLabelMsLeft", 344, 161, 18, 8, MakeLabel<true>),
    BEAT_UNBOUND("mLabelMsRight", 503, 161, 18, 8, MakeLabel<true>),
    BEAT_UNBOUND("mLabelBPM", 375, 178, 26, 7, MakeLabel<true>),
    BEAT_UNBOUND("mLabelFraction", 404, 222, 9, 12, MakeLabel<true>),
    BEAT_UNBOUND("mLabelNote", 403, 243, 6, 14, MakeLabel<true>),
    BEAT_BOUND("mInHighPass", 5, 6, 33, 45, 44, 44, MakeKnob<true>),
    BEAT_BOUND("mInLowPass", 6, 7, 158, 45, 44, 44, MakeKnob<true>),
    BEAT_BOUND("mWidth", 3, 4, 96, 122, 44, 44, MakeKnob<true>),
    BEAT_BOUND("mHighDamp", 7, 8, 718, 68, 44, 44, MakeKnob<true>),
    BEAT_BOUND("mLowDamp", 8, 9, 634, 68, 44, 44, MakeKnob<true>),
    BEAT_BOUND("mRegeneration", 2, 3, 553, 162, 52, 52, MakeLargeKnob),
    BEAT_TAP("mLeftDelay", 0, "ParamControl 1", 269, 126, 71, 46, MakeTapDisplay<true>),
    BEAT_TAP("mLeftLinkedDelay", 0, "ParamControl 49", 428, 126, 71, 46, MakeTapDisplay<true>),
    BEAT_TAP("mTempo", 0, "ParamControl 50", 352, 126, 71, 46, MakeTapDisplay<true>),
    BEAT_TAP("mRightDelay", 1, "ParamControl 2", 428, 126, 71, 46, MakeTapDisplay<true>),
    BEAT_BOUND("mLink", 4, 5, 356, 63, 55, 39, MakeSwitch<true>),
    BEAT_BOUND("mLeftEQ", 11, 12, 625, 173, 40, 63, MakeSwitch<true>),
    BEAT_BOUND("mRightEQ", 12, 13, 727, 173, 40, 63, MakeSwitch<true>),
    BEAT_BOUND("mDistMode", 10, 11, 546, 70, 55, 39, MakeSwitch<true>),
    BEAT_BOUND("mBPMMode", 13, 14, 439, 213, 50, 55, MakeSwitch<true>),
    BEAT_BOUND("mLock", 16, 17, 279, 213, 50, 55, MakeSwitch<true>),
    BEAT_BOUND("mNoteMode", 17, 18, 359, 213, 50, 55, MakeSwitch<true>),
    BEAT_BOUND("mSymbolLeft", 14, 15, 283, 113, 48, 76, (MakeSelector<true, false>)),
    BEAT_BOUND("mSymbolLeftLinked", 14, 63, 441, 113, 48, 76, (MakeSelector<true, false>)),
    BEAT_BOUND("mSymbolRight", 15, 16, 441, 113, 48, 76, (MakeSelector<true, false>)),
    BEAT_BOUND("mFractionLeft", 14, 111, 283, 113, 48, 76, (MakeSelector<true, true>)),
    BEAT_BOUND("mFractionLeftLinked", 14, 159, 441, 113, 48, 76, (MakeSelector<true, true>)),
    BEAT_BOUND("mFractionRight", 15, 112, 441, 113, 48, 76, (MakeSelector<true, true>)),
    BEAT_TAP("mGlobalLeft", kGlobalTap, "AltControl 1", 269, 126, 71, 46, MakeTapDisplay<true>),
    BEAT_TAP("mGlobalRight", kGlobalTap, "AltControl 2", 428, 126, 71, 46, MakeTapDisplay<true>),
    BEAT_TAP("mGlobalTempo", kGlobalTap, "AltControl 3", 352, 126, 71, 46, MakeTapDisplay<true>),
    BEAT_UNBOUND("mLeftTapLed", 300, 70, 18, 18, MakeTapLed<true>),
    BEAT_UNBOUND("mRightTapLed", 458, 70, 18, 18, MakeTapLed<true>),
};

// Uses the same row names as the bucket brigade's table, less the BPM and ms labels and the two EQ
// switches, because the shared constructor and ControlsState find widgets by name. The parameter
// indices differ: mLink is 9 here and 4 there. Several rows share one rectangle on purpose;
// mLeftLinkedDelay, mRightDelay and mGlobalRight all lie at 450, 91, and ControlsState shows at
// most one of them.
const sFormRow kStereoRows[] = {
    BEAT_UNBOUND("mLabelL", 306, 67, 6, 9, MakeLabel<false>),
    BEAT_UNBOUND("mLabelR", 477, 67, 9, 9, MakeLabel<false>),
    BEAT_UNBOUND("mLabelLTap", 289, 73, 37, 9, MakeLabel<false>),
    BEAT_UNBOUND("mLabelRTap", 463, 73, 40, 9, MakeLabel<false>),
    BEAT_UNBOUND("mLabelTap", 377, 67, 35, 15, MakeLabel<false>),
    BEAT_UNBOUND("mLabelFraction", 389, 198, 12, 13, MakeLabel<false>),
    BEAT_UNBOUND("mLabelNote", 392, 250, 5, 14, MakeLabel<false>),
    BEAT_BOUND("mInHighPass", 5, 6, 73, 71, 40, 40, MakeKnob<false>),
    BEAT_BOUND("mInLowPass", 6, 7, 186, 71, 40, 40, MakeKnob<false>),
    BEAT_BOUND("mWidth", 4, 5, 674, 194, 40, 40, MakeKnob<false>),
    BEAT_BOUND("mHighDamp", 7, 8, 565, 71, 40, 40, MakeKnob<false>),
    BEAT_BOUND("mLowDamp", 8, 9, 674, 71, 40, 40, MakeKnob<false>),
    BEAT_BOUND("mRegeneration", 3, 4, 565, 194, 40, 40, MakeKnob<false>),
    BEAT_TAP("mLeftDelay", 0, "ParamControl 1", 276, 91, 67, 58, MakeTapDisplay<false>),
    BEAT_TAP("mLeftLinkedDelay", 0, "ParamControl 49", 450, 91, 67, 58, MakeTapDisplay<false>),
    BEAT_TAP("mTempo", 0, "ParamControl 50", 363, 91, 67, 58, MakeTapDisplay<false>),
    BEAT_TAP("mRightDelay", 1, "ParamControl 2", 450, 91, 67, 58, MakeTapDisplay<false>),
    BEAT_BOUND("mLink", 9, 10, 376, 159, 41, 35, MakeSwitch<false>),
    BEAT_BOUND("mDistMode", 2, 3, 620, 130, 41, 35, MakeSwitch<false>),
    BEAT_BOUND("mBPMMode", 13, 14, 459, 209, 51, 47, MakeSwitch<false>),
    BEAT_BOUND("mLock", 10, 11, 285, 209, 51, 47, MakeSwitch<false>),
    BEAT_BOUND("mNoteMode", 14, 15, 372, 209, 51, 47, MakeSwitch<false>),
    BEAT_BOUND("mSymbolLeft", 11, 12, 284, 80, 48, 76, (MakeSelector<false, false>)),
    BEAT_BOUND("mSymbolLeftLinked", 11, 60, 458, 80, 48, 76, (MakeSelector<false, false>)),
    BEAT_BOUND("mSymbolRight", 12, 13, 458, 80, 48, 76, (MakeSelector<false, false>)),
    BEAT_BOUND("mFractionLeft", 11, 108, 284, 80, 48, 76, (MakeSelector<false, true>)),
    BEAT_BOUND("mFractionLeftLinked", 11, 156, 458, 80, 48, 76, (MakeSelector<false, true>)),
    BEAT_BOUND("mFractionRight", 12, 109, 458, 80, 48, 76, (MakeSelector<false, true>)),
    BEAT_TAP("mGlobalLeft", kGlobalTap, "AltControl 1", 276, 91, 67, 58, MakeTapDisplay<false>),
    BEAT_TAP("mGlobalRight", kGlobalTap, "AltControl 2", 450, 91, 67, 58, MakeTapDisplay<false>),
    BEAT_TAP("mGlobalTempo", kGlobalTap, "AltControl 3", 363, 91, 67, 58, MakeTapDisplay<false>),
    BEAT_UNBOUND("mLeftTapLed", 344, 109, 15, 15, MakeTapLed<false>),
    BEAT_UNBOUND("mRightTapLed", 432, 109, 15, 15, MakeTapLed<false>),
};
#undef BEAT_TAP
#undef BEAT_UNBOUND
#undef BEAT_BOUND

// Each table in two parts, bound in the order of the panel's controls: the labels, knobs and the unit's delay
// displays first (the displays' drivers follow the knobs'), then from the link switch on.
constexpr int kBucketFrontRows = 20;
// Has to equal the number of rows before mLink: 7 labels, 6 knobs and 4 delay displays make 17,
// and in the bucket brigade's table 10, 6 and 4 make 20. If a row is added in front and the number
// is not raised, mRightDelay slips into the second part and the constructor logs an error.
constexpr int kStereoFrontRows = 17;
const sFormRowTable kBucketTables[2] = {
    {"Bucket Brigade Panel", "cBucketBrigadeControlUnit", kBucketRows, kBucketFrontRows},
    {"Bucket Brigade Panel Switches", "cBucketBrigadeControlUnit", kBucketRows + kBucketFrontRows,
     static_cast<int>(sizeof kBucketRows / sizeof kBucketRows[0]) - kBucketFrontRows}};
// The second part takes whatever follows the front rows: 33 rows less 17 leave 16, from mLink to
// mRightTapLed. Rows appended at the end are therefore counted without further change.
const sFormRowTable kStereoTables[2] = {
    {"Stereo Tap Delay Panel", "cStereoBeatDelayControlUnit", kStereoRows, kStereoFrontRows},
    {"Stereo Tap Delay Panel Switches", "cStereoBeatDelayControlUnit", kStereoRows + kStereoFrontRows,
     static_cast<int>(sizeof kStereoRows / sizeof kStereoRows[0]) - kStereoFrontRows}};

// Tells which of the two parts holds a row, so that callers can ask the right group for it. A name
// found in neither part gives false.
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

// The switches' paint margins: top, right, bottom, left.
struct sMargins
{
    const char* mRow;
    int mTop, mRight, mBottom, mLeft;
};
const sMargins kBucketMargins[] = {{"mLink", 5, 5, 5, 5},      {"mLeftEQ", 5, 5, 5, 5},   {"mRightEQ", 5, 5, 5, 5},
                                   {"mDistMode", 5, 5, 5, 5},  {"mBPMMode", 5, 10, 5, 10}, {"mLock", 5, 10, 5, 10},
                                   {"mNoteMode", 5, 10, 5, 10}};
// The numbers run top, right, bottom, left, so these switches get 15 at the sides and 5 above and
// below. mLink and mDistMode have no entry, and their margins are left as the switch class sets
// them.
const sMargins kStereoMargins[] = {
    {"mBPMMode", 5, 15, 5, 15}, {"mLock", 5, 15, 5, 15}, {"mNoteMode", 5, 15, 5, 15}};
} // namespace

// Turns a measured interval into a delay value, or returns false and leaves the value untouched.
// An interval up to a fifth above the maximum counts as the maximum; one further above, or below
// the minimum, is refused. With a range of 10 to 2000, 2300 gives 2000, while 2500 and 9 are
// refused. The 0xFFFF test keeps the narrowing cast from wrapping when a range reaches beyond 16
// bits.
bool cBeatDelayControlUnitBase::TapInterval(long interval, long minimum, long maximum, UWORD& value)
{
    if (interval > maximum && static_cast<double>(interval) <= 1.2 * static_cast<double>(maximum))
    {
        interval = maximum;
    }
    if (interval > maximum || interval < minimum || interval > 0xFFFF)
    {
        return false;
    }
    value = static_cast<UWORD>(interval);
    return true;
}

// The steps depend on each other: mParameters is set before the row hook reads it, the rows exist
// before their drivers are collected, and the drivers are collected before texts, fixed parameters
// and signals use them. ControlsState comes last because it touches the displays, selectors and
// switches of both groups.
cBeatDelayControlUnitBase::cBeatDelayControlUnitBase(const sFXPanelContext& context, const char* driverNamePrefix,
                                                     QWidget* parent, cFXUnit* unit, int family,
                                                     const sFormRowTable (&tables)[2], const sParameters& parameters)
    : cFXControlUnitBase(context, driverNamePrefix, parent, unit, family)
    , mParameters(parameters)
{
    // This flag selects more than the four-figure displays: colours, positions, margins, lamp
    // pictures and the way the switches show their state all follow it.
    const bool bucket = parameters.mFourFigures;
    cTextDisplay* title = CreateTitle(PanelTextStyle(FONT_SWISS_BLACK_CONDENSED_12, bucket ? kBrass : kBlack));
    cFXLibraryScroller* scroller =
        CreateLibraryScroller(PanelTextStyle(FONT_SWISS_BLACK_CONDENSED_12, bucket ? kBrass : kWhite));
    if (bucket)
    {
        scroller->setGeometry(54, 210, 135, 24);
        title->setGeometry(54, 240, 135, 24);
    }
    else
    {
        title->setGeometry(56, 165, 186, 33);
        scroller->setGeometry(56, 205, 186, 33);
    }

    // Checks that the front part still ends just before the link switch. A mismatch is logged and
    // construction goes on with the rows as they are split, so the bindings are then made in a
    // different order.
    if (std::strcmp(tables[1].mRows[0].mName, "mLink") != 0)
    {
        LOG_ERROR("Beat delay panel %s: its switches do not begin with the link", tables[0].mForm);
    }
    // The tap displays: the tempo display shows the left delay in tempo figures; the global ones the global tap
    // tempo's delay in the unit's delay figures (its tempo in tempo figures), over the tap range.
    const QByteArray tempoObject =
        QByteArray::fromStdString(cChannelModelConfiguration::Current()->UnitPathPrefix()) +
        ObjectName(OBJECT_FX_GLOBAL_TAP_TEMPO);
    // Adjusts single rows while the groups are built. It returns true exactly for the rows it
    // changes, which are mTempo and the three global displays; mLeftDelay, for example, returns
    // false and keeps the binding of its table entry.
    const tFormRowTarget taps = [this, tempoObject](const sFormRow& row, sFormRowBinding& binding,
                                                    QByteArray& objectName) {
        if (std::strcmp(row.mName, "mTempo") == 0 || std::strcmp(row.mName, "mGlobalTempo") == 0)
        {
            binding.mFormat = cKivCCValueInterpreterQObject::GetFormat(kTempoFormat);
        }
        if (row.mBinding.mParameter != kGlobalTap)
        {
            return std::strcmp(row.mName, "mTempo") == 0;
        }
        // mGlobalTempo is left out because it already has the tempo format from the first test.
        if (std::strcmp(row.mName, "mGlobalTempo") != 0)
        {
            binding.mFormat = cKivCCValueInterpreterQObject::GetFormat(mParameters.mDelayFormat);
        }
        // From here on the row no longer belongs to the unit: its object is the global tap tempo,
        // and its range comes from the tap utility. TapPressed checks taps on the global displays
        // against the same two limits, so both places have to change together.
        binding.mDriver = FORM_DRIVER_DELTA;
        binding.mParameter = kGlobalTapDelay;
        binding.mMinimum = cFXTapUtility::GetMinimumDelay();
        binding.mMaximum = cFXTapUtility::GetMaximumDelay();
        binding.mMinimumIsOff = 0;
        binding.mRangeParameter = 0;
        objectName = tempoObject;
        return true;
    };
    // The front group is built first so that its bindings precede those of the switches; the same
    // hook serves both because the global displays are in the second group.
    mFrontRows = BuildParameterRows(tables[0], taps);
    mRows = BuildParameterRows(tables[1], taps);
    // The three global displays are found in mRows, the others in mFrontRows. Despite its name,
    // mUnitDrivers thus also holds the drivers of the global tap tempo. A row whose binding is of
    // another class leaves a null entry, and TapPressed then posts nothing for that display.
    for (int display = 0; display < TAP_DISPLAYS; ++display)
    {
        const cFormRows* rows = HasRow(mFrontRows->GetTable(), kTapRows[display]) ? mFrontRows : mRows;
        mUnitDrivers[display] = dynamic_cast<cUserControlDriverWrapper*>(rows->Binding(kTapRows[display]));
    }

    const sMargins* const margins = bucket ? kBucketMargins : kStereoMargins;
    const size_t marginCount = bucket ? std::size(kBucketMargins) : std::size(kStereoMargins);
    for (size_t m = 0; m < marginCount; ++m)
    {
        const sMargins& switchMargins = margins[m];
        // Looked up in the second group, which holds all the switches; a row name that gives no
        // switch is skipped.
        if (auto* control = mRows->Get<cUserControlSwitch>(switchMargins.mRow))
        {
            control->SetImageMargins(switchMargins.mTop, switchMargins.mRight, switchMargins.mBottom,
                                     switchMargins.mLeft);
        }
    }
    // These show the picture of the state a press gives.
    for (const char* row : {"mBPMMode", "mLock", "mNoteMode"})
    {
        // The two panels are opposites here: on the bucket brigade only mBPMMode shows the next
        // state, on the stereo panel mLock and mNoteMode do and mBPMMode shows the current one.
        const bool next = bucket ? std::strcmp(row, "mBPMMode") == 0 : std::strcmp(row, "mBPMMode") != 0;
        mRows->Get<cUserControlSwitch>(row)->SetShowNextState(next);
    }

    // Texts: the left-linked display shows the left display's driver.
    const eTapDisplay textSources[TAP_DISPLAYS] = {TAP_LEFT, TAP_LEFT, TAP_RIGHT, TAP_TEMPO,
                                                   TAP_LEFT, TAP_RIGHT, TAP_TEMPO};
    for (int display = 0; display < TAP_DISPLAYS; ++display)
    {
        // The global displays read the unit's own drivers too: turning mGlobalLeft changes the
        // global tap tempo, but its figures are those of the unit's left delay.
        cUserControlDriverWrapper* source = mUnitDrivers[textSources[display]];
        cValueWidget* widget = GetTapDisplay(static_cast<eTapDisplay>(display));
        if (!source || !widget)
        {
            continue;
        }
        if (auto* figures = dynamic_cast<cFX4FigureValueWidget*>(widget))
        {
            figures->ConnectFiguresToDriver(source->GetDriverQObject());
        }
        else
        {
            widget->ConnectTextToDriver(source->GetDriverQObject());
        }
        widget->ConnectTextDisplaysToConnection();
    }
    // Relies on the unit's own four displays coming first in the enumeration, ending with
    // TAP_TEMPO. Only TAP_RIGHT belongs to the right delay; the linked and the tempo display are
    // further views of the left one.
    for (int display = TAP_LEFT; display <= TAP_TEMPO; ++display)
    {
        const UWORD parameter = display == TAP_RIGHT ? parameters.mRightDelay : parameters.mLeftDelay;
        ApplyFixedParameter(parameter, mUnitDrivers[display], false);
    }

    for (int selector = 0; selector < kSelectors; ++selector)
    {
        // The left and the left-linked selector share the left note parameter, and the symbol and
        // fraction selectors of one side have the same state map.
        const bool right = selector == 2 || selector == 5;
        GetNoteSelector(selector)->SetStateMapForLinearOffsetParam(
            ParameterType(right ? parameters.mRightNote : parameters.mLeftNote));
    }

    // The meter point takes the index counted from zero, while the meter's name takes the number
    // counted from one: the unit with index 0 is "FXUnit 1 Left Tap Meter". Without a unit both
    // are 0.
    const UBYTE index = unit ? unit->GetUnitIndex() : 0;
    const QByteArray prefix(driverNamePrefix);
    const QByteArray u = QByteArray::number(unit ? unit->GetUnitIndex() + 1 : 0);
    const sLEDImages* leds = FXImagesOn(this, bucket ? &cFXImages::GetBucketBrigadeTapLEDImages
                                                     : &cFXImages::GetBeatDelayTapLEDImages);
    const char* const sides[2] = {"Left", "Right"};
    const eMeterType points[2] = {METER_FX_TAP_DELAY_LEFT, METER_FX_TAP_DELAY_RIGHT};
    for (int side = 0; side < 2; ++side)
    {
        auto* led = mRows->Get<cMeterWidget>(side == 0 ? "mLeftTapLed" : "mRightTapLed");
        const QByteArray name = prefix + " FXUnit " + u + " " + sides[side] + " Tap Meter";
        led->Setup(name.constData(), -0x3000, 0, 0, leds ? leds->mImages : nullptr, 0x7FFF, -0x7FFF);
        led->LinkToMeterPoint({points[side], index}, 0);
    }

    // Both slot tables are indexed by eTapDisplay. An entry in the wrong place would time the taps
    // of one display with the state of another, or disarm the wrong one.
    typedef void (cBeatDelayControlUnitBase::*tTapSlot)(long);
    const tTapSlot tapSlots[TAP_DISPLAYS] = {&cBeatDelayControlUnitBase::LeftTapPressed,
                                          &cBeatDelayControlUnitBase::LeftLinkedTapPressed,
                                          &cBeatDelayControlUnitBase::RightTapPressed,
                                          &cBeatDelayControlUnitBase::BPMTapPressed,
                                          &cBeatDelayControlUnitBase::GlobalLeftTapPressed,
                                          &cBeatDelayControlUnitBase::GlobalRightTapPressed,
                                          &cBeatDelayControlUnitBase::GlobalBPMTapPressed};
    typedef void (cBeatDelayControlUnitBase::*tConnectionSlot)(bool);
    const tConnectionSlot connectionSlots[TAP_DISPLAYS] = {
        &cBeatDelayControlUnitBase::LeftTapConnectionChanged,
        &cBeatDelayControlUnitBase::LeftLinkedTapConnectionChanged,
        &cBeatDelayControlUnitBase::RightTapConnectionChanged,
        &cBeatDelayControlUnitBase::BPMTapConnectionChanged,
        &cBeatDelayControlUnitBase::GlobalLeftTapConnectionChanged,
        &cBeatDelayControlUnitBase::GlobalRightTapConnectionChanged,
        &cBeatDelayControlUnitBase::GlobalBPMTapConnectionChanged};
    for (int display = 0; display < TAP_DISPLAYS; ++display)
    {
        cValueWidget* widget = GetTapDisplay(static_cast<eTapDisplay>(display));
        connect(widget, &cValueWidget::MousePressTime, this, tapSlots[display]);
        // Released from the surface's encoder: the next press only arms again.
        connect(widget, &cUserControl::ConnectionChanged, this, connectionSlots[display]);
    }
    // The tempo display is bound to the left delay, so each change of that delay reaches the note
    // selectors through this connection, whichever control caused it.
    if (cUserControlDriverWrapper* tempo = mUnitDrivers[TAP_TEMPO])
    {
        connect(tempo->GetDriverQObject(), &cValueInterpreterQObject::ValueChanged, this,
                &cBeatDelayControlUnitBase::BPMChanged);
    }
    // Queued, so the widgets are released and hidden only after the switch has finished handling
    // its own change. Several changes in a row cause several runs, which does no harm because each
    // run reads the switches afresh.
    for (const char* row : {"mLock", "mBPMMode", "mNoteMode", "mLink"})
    {
        connect(mRows->Get<cUserControlSwitch>(row), &cUserControlSwitch::StateChangedSignal, this,
                &cBeatDelayControlUnitBase::ControlsState, Qt::QueuedConnection);
    }
    // Called directly once, since without a switch change no signal would set the first
    // visibility.
    ControlsState();
}

// Gives null for a value outside the enumeration, and also when the row's widget is of another
// class.
cValueWidget* cBeatDelayControlUnitBase::GetTapDisplay(eTapDisplay display) const
{
    return display >= 0 && display < TAP_DISPLAYS ? dynamic_cast<cValueWidget*>(GetRowWidget(kTapRows[display]))
                                                  : nullptr;
}

cFXTapNoteWidget* cBeatDelayControlUnitBase::GetNoteSelector(int selector) const
{
    return selector >= 0 && selector < kSelectors ? mRows->Get<cFXTapNoteWidget>(kSelectorRows[selector]) : nullptr;
}

// For the three global displays this is a driver of the global tap tempo, not of the unit. Null
// when the display is out of range or its row had no suitable binding.
cUserControlDriverWrapper* cBeatDelayControlUnitBase::GetTapDriver(eTapDisplay display) const
{
    return display >= 0 && display < TAP_DISPLAYS ? mUnitDrivers[display] : nullptr;
}

// Searches the front group's table first and falls back to the second group. It gives null as long
// as neither group has been built.
QWidget* cBeatDelayControlUnitBase::GetRowWidget(const char* row) const
{
    const cFormRows* rows = mFrontRows && HasRow(mFrontRows->GetTable(), row) ? mFrontRows : mRows;
    return rows ? rows->Widget(row) : nullptr;
}

// A row without a widget is passed over silently, so a misspelt name shows up only as a widget
// that never changes.
void cBeatDelayControlUnitBase::SetShown(const char* row, bool shown)
{
    if (QWidget* widget = GetRowWidget(row))
    {
        widget->setVisible(shown);
    }
}

// Brings the panel in line with the mode, link, lock and note switches. It keeps no state of its
// own, so it can be run at any time after construction and gives the same picture for the same
// switch positions.
void cBeatDelayControlUnitBase::ControlsState()
{
    const eTapDisplay releaseOrder[TAP_DISPLAYS] = {TAP_LEFT,        TAP_LEFT_LINKED, TAP_RIGHT,       TAP_GLOBAL_LEFT,
                                                    TAP_GLOBAL_RIGHT, TAP_TEMPO,      TAP_GLOBAL_TEMPO};
    // Everything is released before the visibility changes, so the encoder does not stay on a
    // display that is about to be hidden. The widgets are used without a null test here: each
    // table has to provide all seven displays and all six selectors.
    for (eTapDisplay display : releaseOrder)
    {
        GetTapDisplay(display)->PublicRequestDisconnection();
    }
    for (int selector = 0; selector < kSelectors; ++selector)
    {
        GetNoteSelector(selector)->PublicRequestDisconnection();
    }
    const bool tempoMode = mRows->Get<cUserControlSwitch>("mBPMMode")->GetState() != 0;
    const bool linked = mRows->Get<cUserControlSwitch>("mLink")->GetState() != 0;
    const bool locked = mRows->Get<cUserControlSwitch>("mLock")->GetState() != 0;
    const bool symbols = mRows->Get<cUserControlSwitch>("mNoteMode")->GetState() != 0;
    const bool bucket = mParameters.mFourFigures;

    for (const char* row : {"mLabelTap", "mLabelL", "mLabelR", "mLabelFraction", "mLabelNote", "mNoteMode"})
    {
        SetShown(row, tempoMode);
    }
    SetShown("mLabelLTap", !tempoMode);
    SetShown("mLabelRTap", !tempoMode);
    // These three labels exist only in the bucket brigade's table.
    if (bucket)
    {
        SetShown("mLabelBPM", tempoMode);
        SetShown("mLabelMsLeft", !tempoMode);
        SetShown("mLabelMsRight", !tempoMode);
    }
    // Tempo mode shows one display and delay mode one on each side; the lock decides between the
    // unit's own and the global ones. With delay mode, no lock and the link on, mLeftDelay and
    // mLeftLinkedDelay are visible. With the lock on, mGlobalLeft and mGlobalRight are visible
    // whatever the link says.
    SetShown("mTempo", tempoMode && !locked);
    SetShown("mGlobalTempo", tempoMode && locked);
    SetShown("mLeftDelay", !tempoMode && !locked);
    SetShown("mRightDelay", !tempoMode && !locked && !linked);
    SetShown("mLeftLinkedDelay", !tempoMode && !locked && linked);
    SetShown("mGlobalLeft", !tempoMode && locked);
    SetShown("mGlobalRight", !tempoMode && locked);
    for (int look = 0; look < 2; ++look)
    {
        // Look 0 is shown when the note switch is on and look 1 when it is off, and neither
        // outside tempo mode. In tempo mode with symbols and the link on, entries 0 and 1 are
        // visible, mSymbolLeft and mSymbolLeftLinked; with the link off, entries 0 and 2.
        const bool shown = tempoMode && (look == 0) == symbols;
        SetShown(kSelectorRows[3 * look], shown);
        SetShown(kSelectorRows[3 * look + 1], shown && linked);
        SetShown(kSelectorRows[3 * look + 2], shown && !linked);
    }
}

// The press signal brings a time stamp but not the display it came from, so each display has its
// own slot that adds it. The same holds for the connection slots further down.
void cBeatDelayControlUnitBase::LeftTapPressed(long TimeStamp)
{
    TapPressed(TAP_LEFT, TimeStamp);
}

void cBeatDelayControlUnitBase::LeftLinkedTapPressed(long TimeStamp)
{
    TapPressed(TAP_LEFT_LINKED, TimeStamp);
}

void cBeatDelayControlUnitBase::RightTapPressed(long TimeStamp)
{
    TapPressed(TAP_RIGHT, TimeStamp);
}

void cBeatDelayControlUnitBase::BPMTapPressed(long TimeStamp)
{
    TapPressed(TAP_TEMPO, TimeStamp);
}

void cBeatDelayControlUnitBase::GlobalLeftTapPressed(long TimeStamp)
{
    TapPressed(TAP_GLOBAL_LEFT, TimeStamp);
}

void cBeatDelayControlUnitBase::GlobalRightTapPressed(long TimeStamp)
{
    TapPressed(TAP_GLOBAL_RIGHT, TimeStamp);
}

void cBeatDelayControlUnitBase::GlobalBPMTapPressed(long TimeStamp)
{
    TapPressed(TAP_GLOBAL_TEMPO, TimeStamp);
}

// Passes on both attaching and releasing; the shared method acts on the release alone.
void cBeatDelayControlUnitBase::LeftTapConnectionChanged(bool ConnectedToExternalControl)
{
    TapConnectionChanged(TAP_LEFT, ConnectedToExternalControl);
}

void cBeatDelayControlUnitBase::LeftLinkedTapConnectionChanged(bool ConnectedToExternalControl)
{
    TapConnectionChanged(TAP_LEFT_LINKED, ConnectedToExternalControl);
}

void cBeatDelayControlUnitBase::RightTapConnectionChanged(bool ConnectedToExternalControl)
{
    TapConnectionChanged(TAP_RIGHT, ConnectedToExternalControl);
}

void cBeatDelayControlUnitBase::BPMTapConnectionChanged(bool ConnectedToExternalControl)
{
    TapConnectionChanged(TAP_TEMPO, ConnectedToExternalControl);
}

void cBeatDelayControlUnitBase::GlobalLeftTapConnectionChanged(bool ConnectedToExternalControl)
{
    TapConnectionChanged(TAP_GLOBAL_LEFT, ConnectedToExternalControl);
}

void cBeatDelayControlUnitBase::GlobalRightTapConnectionChanged(bool ConnectedToExternalControl)
{
    TapConnectionChanged(TAP_GLOBAL_RIGHT, ConnectedToExternalControl);
}

void cBeatDelayControlUnitBase::GlobalBPMTapConnectionChanged(bool ConnectedToExternalControl)
{
    TapConnectionChanged(TAP_GLOBAL_TEMPO, ConnectedToExternalControl);
}

// Losing the encoder ends a running measurement, so the time since an old press is not taken for a
// delay. Attaching is ignored, which leaves a tap armed by the press that attached the display as
// it is.
void cBeatDelayControlUnitBase::TapConnectionChanged(eTapDisplay display, bool connected)
{
    if (!connected)
    {
        mTaps[display].Disarm();
    }
}

// Presses are timed separately for each display: one press on the left and one on the right
// display give no interval. The interval itself becomes the posted value, also on the tempo
// displays, since their drivers carry a delay that is merely shown as a tempo.
void cBeatDelayControlUnitBase::TapPressed(eTapDisplay display, long timeStamp)
{
    SLONG interval = 0;
    // A false result means that there is no interval to use yet, as with the press that arms the
    // timing. The cast by way of ULONG reduces a large stamp modulo the unsigned range before it
    // is read as signed.
    if (!mTaps[display].Press(static_cast<SLONG>(static_cast<ULONG>(timeStamp)), interval))
    {
        return;
    }
    long minimum = cFXTapUtility::GetMinimumDelay();
    long maximum = cFXTapUtility::GetMaximumDelay();
    // The unit's displays take their limits from the parameter's type, the tempo display from the
    // left delay. The global displays keep the limits of the tap utility read above.
    if (display <= TAP_TEMPO)
    {
        const sIFXDSPParameterType type =
            ParameterType(display == TAP_RIGHT ? mParameters.mRightDelay : mParameters.mLeftDelay);
        minimum = type.mMinimum;
        maximum = type.mMaximum;
    }
    UWORD value = 0;
    // An interval that is out of range changes nothing: the delay keeps its value.
    if (mUnitDrivers[display] && TapInterval(interval, minimum, maximum, value))
    {
        mUnitDrivers[display]->PostContinuousControllerValue(value);
    }
}

// Passes the tempo that belongs to the left delay to all six selectors, the hidden ones too, so
// they already have it when ControlsState shows them. Without a suitable value interpreter on the
// tempo driver the selectors keep the tempo they had.
void cBeatDelayControlUnitBase::BPMChanged()
{
    cUserControlDriverWrapper* tempo = mUnitDrivers[TAP_TEMPO];
    auto* interpreter = tempo ? dynamic_cast<cKivCCValueInterpreterQObject*>(tempo->GetDriverQObject()) : nullptr;
    if (!interpreter)
    {
        return;
    }
    // The driver's value is a delay even though its display shows tempo figures, hence the
    // conversion.
    const UWORD bpm = cFXTapUtility::MsToBPM(interpreter->GetValue());
    for (int selector = 0; selector < kSelectors; ++selector)
    {
        GetNoteSelector(selector)->SetBPM(bpm);
    }
}

// The numbers 0, 1, 14 and 15 repeat the table's indices of mLeftDelay, mRightDelay, mSymbolLeft
// and mSymbolRight. They have to be changed together with the rows, or the fixed parameters and
// note maps would belong to other parameters than the bound widgets.
cBucketBrigadeControlUnit::cBucketBrigadeControlUnit(const sFXPanelContext& context, const char* driverNamePrefix,
                                                     QWidget* parent, cFXUnit* unit)
    : cBeatDelayControlUnitBase(context, driverNamePrefix, parent, unit, FX_UNIT_TYPE_BUCKET_BRIGADE, kBucketTables,
                                {0, 1, 14, 15, 3, true})
{
    SetHelpTag(QStringLiteral("FXBucketBrigade"));
    if (cFXImages* images = Images(this))
    {
        SetBackgroundImage(images->GetBucketBrigadeBackground());
    }
}

cBucketBrigadeControlUnit::~cBucketBrigadeControlUnit() = default;

// Here the note parameters are 11 and 12, as in the stereo table's selector rows, and the last
// value turns the four-figure look off, so the shared constructor takes the stereo branch
// everywhere.
cStereoBeatDelayControlUnit::cStereoBeatDelayControlUnit(const sFXPanelContext& context, const char* driverNamePrefix,
                                                         QWidget* parent, cFXUnit* unit)
    : cBeatDelayControlUnitBase(context, driverNamePrefix, parent, unit, FX_UNIT_TYPE_STEREO_TAP_DELAY, kStereoTables,
                                {0, 1, 11, 12, 2, false})
{
    SetHelpTag(QStringLiteral("FXStereoTapDelay"));
    if (cFXImages* images = Images(this))
    {
        SetBackgroundImage(images->GetBeatDelayBackground());
    }
}

cStereoBeatDelayControlUnit::~cStereoBeatDelayControlUnit() = default;
