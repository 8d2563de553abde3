/*
 * Builds the panel shared by the two-tap and the stereo delay, and turns taps and encoder turns
 * into delay times. Both variants use the same fourteen rows and differ in the tap buttons' font,
 * background, scroller place and mode switch. A delay time can change by two paths: two presses of
 * a tap button give an interval, and an encoder turn gives a step in milliseconds. Either way the
 * result is coded, held against the parameter's range and posted to that side's driver (parameter
 * 5 left, 7 right). The link switch shuts off the right side's controls. The encoders must be
 * deleted before the attachment their drivers use.
 */
#include "Oru-Core/FXUnits/DigitalDelayControlUnits.h"

#include "Common/Shared/MeterPoint.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"
#include "Oru-Core/Components/Controls/InfiniteDeltaDriverQObject.h"
#include "Oru-Core/Components/Controls/RotaryWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Meters/MeterWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/Components/Services/InfiniteRotaryControllerAttachment.h"
#include "Oru-Core/FXUnits/FXImages.h"
#include "Oru-Core/FXUnits/FXLibraryScroller.h"
#include "Oru-Core/FXUnits/FXPanelContext.h"
#include "Oru-Core/FXUnits/FXUnit.h"
#include "Oru-Core/FXUnits/UserControlSwitch.h"

#include <cmath>

namespace
{
// The lamp lights from -6 dB of the tap meter.
const GAIN kTapLampThresholds[] = {-1536};
// With 256 units to the dB, -0x3000 is -12288, or -48 dB.
constexpr GAIN kTapLampFloor = -0x3000;
// Lets a tap slightly over the longest delay count as the longest. The factor is applied to the
// codes, not to the times.
constexpr double kTapTolerance = 1.013;
constexpr QRgb kDark = 0xFF1E1E1E;

cFXImages* Images(const QWidget* on)
{
    return sFXPanelContext::Of(on).mImages;
}

QWidget* MakePot(QWidget* parent, const sFormRow&)
{
    auto* knob = new cRotaryWidget(parent);
    if (cFXImages* images = Images(parent))
    {
        knob->SetRotaryImages(images->GetDigitalDelayPotImages(), true);
    }
    return knob;
}

// Made without pictures: the panel's constructor sets them afterwards, from one set that both
// encoders share.
QWidget* MakeEncoder(QWidget* parent, const sFormRow&)
{
    return new cInfiniteRotaryWidget(parent);
}

QWidget* MakeModeSwitch(QWidget* parent, const sFormRow&)
{
    cFXImages* images = Images(parent);
    return new cUserControlSwitch(images ? images->GetDigitalDelayScatterButtonImages() : nullptr, parent);
}

QWidget* MakeLinkSwitch(QWidget* parent, const sFormRow&)
{
    return new cUserControlSwitch(FXImagesOn(parent, &cFXImages::GetDigitalDelayLinkButtonImages), parent);
}

// A tap button: the side's delay time over the tap picture; a press attaches it to the touch-and-turn encoder
// (a further press never detaches it), is time-stamped and never drags.
template <int kValuePointSize>
QWidget* MakeTapButton(QWidget* parent, const sFormRow&)
{
    const sValueWidgetImages* images = FXImagesOn(parent, &cFXImages::GetDigitalDelayTapButtonImages);
    // The two-tap panel asks for 16; every other size gets the 15-point font, which the stereo
    // panel uses.
    const int valueFont = kValuePointSize == 16 ? FONT_SWISS_BLACK_CONDENSED_16 : FONT_SWISS_BLACK_CONDENSED_15;
    auto* button = new cValueWidget(cFXControlUnitBase::PanelTextStyle(valueFont, kDark),
                                    cFXControlUnitBase::PanelTextStyle(FONT_SWISS_BLACK_CONDENSED_13, kDark),
                                    images ? images->mImages : nullptr, parent);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->SetToggleOnlyConnects(true);
    button->SetEmitPressTime(true);
    button->SetDragEnabled(false);
    return button;
}

QWidget* MakeTapLamp(QWidget* parent, const sFormRow&)
{
    auto* lamp = new cMeterWidget(parent);
    lamp->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // One threshold makes the meter a plain on/off lamp. This runs while the rows are built, so
    // the scale is in place before the constructor calls Setup.
    lamp->SetSteppedScale(1, kTapLampThresholds, 0);
    return lamp;
}

// Index counts from 0 and number from 1: the left tap's 5 and 6 give a driver name ending in
// "ParamControl 6" bound to parameter 5.
#define DELAY_BINDING(index, number)                                                                               \
    {FORM_DRIVER_LINEAR, "%s FXUnit %d ParamControl " #number, kFXManagerPattern, index, FORM_LINK_BOTH_WAYS, true, \
     {}, 0, 0, 0, 0}
#define DELAY_ROW(name, index, number, x, y, w, h, flags, maker)                                                   \
    {name, FORM_ROW_MADE, nullptr, x, y, w, h, 0, nullptr, nullptr, flags, DELAY_BINDING(index, number), maker}
// For widgets that stand for no numbered parameter. Their binding is left empty, and the
// constructor connects them to their delta drivers and meter points.
#define DELAY_UNBOUND(name, x, y, w, h, maker)                                                                     \
    {name, FORM_ROW_MADE, nullptr, x, y, w, h, 0, nullptr, nullptr, FORM_ROW_FIXED_SIZE, {}, maker}
// The rows in binding order: parameters 0 to 3, the mode switch (4), the left tap (5), the link (6), the right
// tap (7), then 8 and 9; the encoders and the lamps are bound by the panel.
#define DELAY_ROWS(tapMaker)                                                                                       \
    DELAY_ROW("mInHighPass", 0, 1, 72, 70, 48, 48, 0, MakePot),                                                    \
    DELAY_ROW("mInLowPass", 1, 2, 176, 70, 48, 48, 0, MakePot),                                                    \
    DELAY_ROW("mDampFrequency", 2, 3, 564, 70, 48, 48, 0, MakePot),                                                \
    DELAY_ROW("mDampSlope", 3, 4, 668, 70, 48, 48, 0, MakePot),                                                    \
    DELAY_ROW("mDelayMode", 4, 5, 115, 194, 68, 45, FORM_ROW_FIXED_SIZE, MakeModeSwitch),                          \
    DELAY_ROW("mLeftTap", 5, 6, 259, 45, 112, 133, FORM_ROW_FIXED_SIZE, tapMaker),                                 \
    DELAY_ROW("mLink", 6, 7, 361, 194, 68, 45, FORM_ROW_FIXED_SIZE, MakeLinkSwitch),                               \
    DELAY_ROW("mRightTap", 7, 8, 419, 45, 112, 133, FORM_ROW_FIXED_SIZE, tapMaker),                                \
    DELAY_ROW("mRegeneration", 8, 9, 564, 191, 48, 48, 0, MakePot),                                                \
    DELAY_ROW("mWidth", 9, 10, 668, 191, 48, 48, 0, MakePot),                                                      \
    DELAY_UNBOUND("mLeftEncoder", 282, 191, 48, 48, MakeEncoder),                                                  \
    DELAY_UNBOUND("mRightEncoder", 457, 191, 48, 48, MakeEncoder),                                                 \
    DELAY_UNBOUND("mLeftTapLamp", 359, 125, 17, 17, MakeTapLamp),                                                  \
    DELAY_UNBOUND("mRightTapLamp", 416, 125, 17, 17, MakeTapLamp),

// The tap button's maker is the only difference between the two tables, so a row changed in
// DELAY_ROWS changes on both panels.
const sFormRow kSubTsRows[] = {DELAY_ROWS(MakeTapButton<16>)};
const sFormRow kStereoRows[] = {DELAY_ROWS(MakeTapButton<15>)};
#undef DELAY_ROWS
#undef DELAY_UNBOUND
#undef DELAY_ROW
#undef DELAY_BINDING

const sFormRowTable kSubTsTable = {"2Tap Digital Delay Panel", "cDigitalDelaySubTsControlUnit", kSubTsRows,
                                   sizeof kSubTsRows / sizeof kSubTsRows[0]};
const sFormRowTable kStereoTable = {"Stereo Delay Panel", "cStereoDelayControlUnit", kStereoRows,
                                    sizeof kStereoRows / sizeof kStereoRows[0]};

// Indexed by parameter number, so the order must follow the indices in DELAY_ROWS. The delay times
// belong to the tap buttons: 5 is "mLeftTap" and 7 is "mRightTap".
const char* const kParameterRows[10] = {"mInHighPass", "mInLowPass", "mDampFrequency", "mDampSlope", "mDelayMode",
                                        "mLeftTap",    "mLink",      "mRightTap",      "mRegeneration", "mWidth"};

// A code, as the engine codes it, of a time in seconds; negative times and overflows give 0.
UWORD CodeOfSeconds(double seconds)
{
    // Written as a negated comparison so that a NaN is caught along with zero and negative times.
    if (!(seconds > 0.0))
    {
        return 0;
    }
    const SLONG code = LogValueToUWORD(seconds);
    // Checked in the wider type before narrowing; a plain cast would wrap a code of 0x10005 to 5
    // and pass it off as a very short time.
    return code < 0 || code > 0xFFFF ? UWORD{0} : static_cast<UWORD>(code);
}
} // namespace

// Returns true once there is an earlier press to measure from. The first press only arms the
// record and leaves interval untouched. Each press becomes the start of the next interval, so
// three presses give two intervals, and a press after a long pause still starts a fresh
// measurement.
bool cFXTapRecord::Press(SLONG timeStamp, SLONG& interval)
{
    if (!mArmed)
    {
        mArmed = true;
        mLast = timeStamp;
        return false;
    }
    // Subtracting unsigned keeps the interval right when the time stamp wraps: with 32-bit values,
    // a last press at 0xFFFFFFF0 and a new one at 0x10 give 32. The same subtraction in signed
    // arithmetic could overflow.
    interval = static_cast<SLONG>(static_cast<ULONG>(timeStamp) - static_cast<ULONG>(mLast));
    mLast = timeStamp;
    return true;
}

namespace FXDelayTimeCodes
{
// Turns a tap interval into a delay code, or returns false and leaves code untouched when the
// interval does not fit the range. A tap that is too short or far too long is refused, not
// clamped, so a stray press does not change the delay.
bool CodeOfTap(SLONG intervalMs, UWORD minimum, UWORD maximum, UWORD& code)
{
    UWORD tapped = CodeOfSeconds(intervalMs / 1000.0);
    // With a maximum of 10000 the limit is about 10130: a code of 10100 is pulled back to 10000,
    // while 10200 stays as it is and is refused below.
    if (tapped > maximum && static_cast<double>(maximum) * kTapTolerance >= static_cast<double>(tapped))
    {
        tapped = maximum;
    }
    // Zero is what CodeOfSeconds returns for a time it cannot code, so it is refused even when the
    // minimum is 0.
    if (tapped == 0 || tapped < minimum || tapped > maximum)
    {
        return false;
    }
    code = tapped;
    return true;
}

// Moves a delay by milliseconds, not by code steps: the current code is turned into a time,
// shifted and coded again. From 0.5 s a delta of 10 gives (10 + 500) / 1000 = 0.51 s. A delta of
// -600 gives -0.1 s, which codes as 0 and is raised to the minimum.
UWORD CodeMovedBy(UWORD current, SWORD deltaMs, UWORD minimum, UWORD maximum)
{
    const double seconds = (deltaMs + static_cast<double>(UWORDToLogValue(current)) * 1000.0) / 1000.0;
    const UWORD code = CodeOfSeconds(seconds);
    // Unlike a tap, a turn beyond the range is held at its end, so the encoder simply stops there.
    return code < minimum ? minimum : code > maximum ? maximum : code;
}
} // namespace FXDelayTimeCodes

// Runs before either variant's constructor body, so everything the two share, the rows above all,
// is ready when they set their background and place the scroller.
cDigitalDelayControlUnitBase::cDigitalDelayControlUnitBase(const sFXPanelContext& context, const char* driverNamePrefix,
                                                           QWidget* parent, cFXUnit* unit, int family,
                                                           const sFormRowTable& table)
    : cFXControlUnitBase(context, driverNamePrefix, parent, unit, family)
    , mAttachment(std::make_unique<cInfiniteRotaryControllerAttachment>(context.mEncoder))
{
    mTitle = CreateTitle(PanelTextStyle(FONT_ERAS_ITC_12_BOLD, 0xFFCECFCE));
    // Above the tap buttons, which cover the middle of the panel from y 45.
    mTitle->setGeometry(278, 20, 233, 20);
    // Left without a place here, because each variant puts it somewhere else.
    mLibraryScroller = CreateLibraryScroller(PanelTextStyle(FONT_SWISS_BLACK_CONDENSED_16, kDark));

    // Must come before anything below that asks for an encoder, tap button, lamp, switch or
    // driver, since they are all found through mRows.
    mRows = BuildParameterRows(table);

    // The encoders turn without a pointer; each reaches its delay time only through DeltaChanged.
    if (cFXImages* images = Images(this))
    {
        if (const sRotaryImages* pot = images->GetDigitalDelayPointerlessPotImages())
        {
            // Kept in a member because both encoders are handed its address below.
            mEncoderImages = RotaryImageSetOf(*pot);
        }
    }
    const QByteArray prefix(driverNamePrefix);
    // Counted from 1 for the driver and meter names, while the meter points take the index from 0.
    // Without a unit both are 0.
    const QByteArray u = QByteArray::number(unit ? unit->GetUnitIndex() + 1 : 0);
    const UBYTE index = unit ? unit->GetUnitIndex() : 0;
    const sLEDImages* lamps = FXImagesOn(this, &cFXImages::GetDigitalDelayLEDImages);
    const char* const sides[2] = {"Left", "Right"};
    const eMeterType tapPoints[2] = {METER_FX_TAP_DELAY_LEFT, METER_FX_TAP_DELAY_RIGHT};
    for (int side = 0; side < 2; ++side)
    {
        cInfiniteRotaryWidget* encoder = GetEncoder(side);
        // Remembered so that DeltaChanged can tell the side by comparing pointers, and so that the
        // destructor can delete the encoders itself.
        mEncoders[side] = encoder;
        mDelayDrivers[side] = GetDriver(side == 0 ? kLeftDelayParameter : kRightDelayParameter);
        encoder->SetImages(&mEncoderImages, false);
        // For the left side of the first unit this is the prefix followed by " FXUnit 1
        // DelayLeftDeltaDriver". It names a driver for movements, separate from the delay time's
        // own driver.
        const QByteArray encoderName = prefix + " FXUnit " + u + " Delay" + sides[side] + "DeltaDriver";
        BindInfiniteDeltaDriver(encoder, encoderName.constData(), mAttachment.get());
        const UWORD delay = side == 0 ? kLeftDelayParameter : kRightDelayParameter;
        // A delay time that the definition marks as fixed must not be moved from outside, and it
        // has two controls, so both the tap button and the encoder are blocked.
        const bool blocked = ParameterDefinition(delay).mMode == sIFXCCParameter::kModeFixed;
        GetTapButton(side)->SetExternalControlBlocked(blocked);
        encoder->SetExternalControlBlocked(blocked);
        encoder->AddListener(this);

        const QByteArray lampName = prefix + " FXUnit " + u + " " + sides[side] + " Tap Meter";
        GetTapLamp(side)->Setup(lampName.constData(), kTapLampFloor, 0, 0, lamps ? lamps->mImages : nullptr, 0x7FFF,
                                -0x7FFF);
        GetTapLamp(side)->LinkToMeterPoint({tapPoints[side], index}, 0);
    }
    connect(GetTapButton(0), &cValueWidget::MousePressTime, this, &cDigitalDelayControlUnitBase::LeftTapPressed);
    connect(GetTapButton(1), &cValueWidget::MousePressTime, this, &cDigitalDelayControlUnitBase::RightTapPressed);
    auto* link = mRows->Get<cUserControlSwitch>("mLink");
    // Queued, so LinkSwitch runs later from the event loop and not inside the switch's own state
    // change.
    connect(link, &cUserControlSwitch::StateChangedSignal, this, &cDigitalDelayControlUnitBase::LinkSwitch,
            Qt::QueuedConnection);
    // The signal reports changes only, so the state the switch already has is applied once by
    // hand.
    LinkSwitch(link->GetState());
    // These six are the pots. Parameters 4 and 6 are switches and get state maps below; 5 and 7
    // are the delay times, handled per side above.
    for (UWORD parameter : {UWORD{0}, UWORD{1}, UWORD{2}, UWORD{3}, UWORD{8}, UWORD{9}})
    {
        ApplyFixedParameter(parameter, GetDriver(parameter), false);
    }
    SetStateMapForLinearOffsetParam(mRows->Get<cUserControlSwitch>("mDelayMode"), ParameterType(4));
    SetStateMapForLinearOffsetParam(link, ParameterType(kLinkParameter));
}

// Deleting a child widget also takes it out of its parent's child list, so Qt does not delete the
// encoders a second time when the panel itself goes.
cDigitalDelayControlUnitBase::~cDigitalDelayControlUnitBase()
{
    // The encoders go first: they may be turned from the surface until then and must not call a half-destroyed
    // panel, and their drivers forget them at the attachment, which goes with the panel.
    for (int side = 0; side < 2; ++side)
    {
        if (cInfiniteRotaryWidget* encoder = mEncoders[side])
        {
            // The listener goes before the delete, so nothing the encoder does while being
            // destroyed can reach DeltaChanged.
            encoder->RemoveListener(this);
            mEncoders[side] = nullptr;
            delete encoder;
        }
    }
}

// Null for a parameter of 10 or more; GetKnob and GetDriver pass that null on to their callers.
const char* cDigitalDelayControlUnitBase::RowOfParameter(UWORD parameter) const
{
    return parameter < 10 ? kParameterRows[parameter] : nullptr;
}

cValueWidget* cDigitalDelayControlUnitBase::GetTapButton(int side) const
{
    return mRows->Get<cValueWidget>(side == 0 ? "mLeftTap" : "mRightTap");
}

cInfiniteRotaryWidget* cDigitalDelayControlUnitBase::GetEncoder(int side) const
{
    return mRows->Get<cInfiniteRotaryWidget>(side == 0 ? "mLeftEncoder" : "mRightEncoder");
}

cMeterWidget* cDigitalDelayControlUnitBase::GetTapLamp(int side) const
{
    return mRows->Get<cMeterWidget>(side == 0 ? "mLeftTapLamp" : "mRightTapLamp");
}

QWidget* cDigitalDelayControlUnitBase::GetModeSwitch() const
{
    return mRows->Widget("mDelayMode");
}

QWidget* cDigitalDelayControlUnitBase::GetLinkSwitch() const
{
    return mRows->Widget("mLink");
}

// Also null when the parameter's row holds something other than a rotary knob, so callers must
// test the result.
cRotaryWidget* cDigitalDelayControlUnitBase::GetKnob(UWORD parameter) const
{
    const char* row = RowOfParameter(parameter);
    return row ? dynamic_cast<cRotaryWidget*>(mRows->Widget(row)) : nullptr;
}

cUserControlDriverWrapper* cDigitalDelayControlUnitBase::GetDriver(UWORD parameter) const
{
    const char* row = RowOfParameter(parameter);
    return row ? dynamic_cast<cUserControlDriverWrapper*>(mRows->Binding(row)) : nullptr;
}

// Repeats the constructor's steps that depend on the parameter definitions (formats, fixed
// parameters, blocked delays, switch state maps) on the existing widgets. Anything new that the
// constructor derives from a definition needs its counterpart here.
void cDigitalDelayControlUnitBase::ProgramTypeRefresh()
{
    for (UWORD parameter = 0; parameter < 10; ++parameter)
    {
        ApplyParameterFormat(parameter, GetDriver(parameter));
    }
    for (UWORD parameter : {UWORD{0}, UWORD{1}, UWORD{2}, UWORD{3}, UWORD{8}, UWORD{9}})
    {
        ApplyFixedParameter(parameter, GetDriver(parameter), false);
    }
    for (int side = 0; side < 2; ++side)
    {
        const UWORD delay = side == 0 ? kLeftDelayParameter : kRightDelayParameter;
        const bool blocked = ParameterDefinition(delay).mMode == sIFXCCParameter::kModeFixed;
        GetTapButton(side)->SetExternalControlBlocked(blocked);
        GetEncoder(side)->SetExternalControlBlocked(blocked);
    }
    SetStateMapForLinearOffsetParam(mRows->Get<cUserControlSwitch>("mDelayMode"), ParameterType(4));
    SetStateMapForLinearOffsetParam(mRows->Get<cUserControlSwitch>("mLink"), ParameterType(kLinkParameter));
}

// While linked, the right side's encoder, tap button and lamp are switched off; the left side
// stays in use. No delay time is written here.
void cDigitalDelayControlUnitBase::LinkSwitch(UBYTE State)
{
    const bool linked = State != 0;
    cInfiniteRotaryWidget* encoder = GetEncoder(1);
    cValueWidget* tap = GetTapButton(1);
    encoder->setEnabled(!linked);
    // Disabling a widget only stops mouse and keyboard input, so control from outside has to be
    // blocked separately.
    encoder->SetExternalControlBlocked(linked);
    tap->setEnabled(!linked);
    tap->SetExternalControlBlocked(linked);
    GetTapLamp(1)->setEnabled(!linked);
}

// The signal carries only the time, so each side has its own slot to add which button was pressed.
void cDigitalDelayControlUnitBase::LeftTapPressed(long TimeStamp)
{
    TapPressed(0, TimeStamp);
}

void cDigitalDelayControlUnitBase::RightTapPressed(long TimeStamp)
{
    TapPressed(1, TimeStamp);
}

void cDigitalDelayControlUnitBase::TapPressed(int side, long timeStamp)
{
    SLONG interval = 0;
    // Each side has its own record, so a left press followed by a right one never makes an
    // interval. The casts cut the long down to the width the record works in, which matters where
    // long is 64 bits wide.
    if (!mTaps[side].Press(static_cast<SLONG>(static_cast<ULONG>(timeStamp)), interval))
    {
        return;
    }
    const UWORD delay = side == 0 ? kLeftDelayParameter : kRightDelayParameter;
    // The range is read at every tap, so a changed parameter definition counts from the next press
    // on.
    const sIFXDSPParameterType type = ParameterType(delay);
    UWORD code = 0;
    cUserControlDriverWrapper* driver = GetDriver(delay);
    // If the interval is refused, nothing is posted and the old delay time stays. The press has
    // still been recorded and starts the next interval.
    if (driver && FXDelayTimeCodes::CodeOfTap(interval, type.mMinimum, type.mMaximum, code))
    {
        driver->PostContinuousControllerValue(code);
    }
}

// The listener call of both encoders. Delta counts milliseconds, and it is added to the value the
// driver holds now, so turns build on taps and on changes made elsewhere.
void cDigitalDelayControlUnitBase::DeltaChanged(cInfiniteRotaryWidget* rotary, SWORD delta)
{
    if (delta == 0)
    {
        return;
    }
    // An encoder that is neither of the two gives -1 and is ignored. The destructor clears these
    // pointers as it goes.
    const int side = rotary == mEncoders[0] ? 0 : rotary == mEncoders[1] ? 1 : -1;
    if (side < 0)
    {
        return;
    }
    const UWORD delay = side == 0 ? kLeftDelayParameter : kRightDelayParameter;
    cUserControlDriverWrapper* driver = mDelayDrivers[side];
    // The driver can post a value, but the current one is read from its interpreter. Without that
    // there is nothing to add the delta to, so the turn is dropped.
    auto* interpreter = driver ? dynamic_cast<cKivCCValueInterpreterQObject*>(driver->GetDriverQObject()) : nullptr;
    if (!interpreter)
    {
        return;
    }
    const sIFXDSPParameterType type = ParameterType(delay);
    driver->PostContinuousControllerValue(
        FXDelayTimeCodes::CodeMovedBy(interpreter->GetValue(), delta, type.mMinimum, type.mMaximum));
}

cDigitalDelaySubTsControlUnit::cDigitalDelaySubTsControlUnit(const sFXPanelContext& context,
                                                             const char* driverNamePrefix, QWidget* parent,
                                                             cFXUnit* unit)
    : cDigitalDelayControlUnitBase(context, driverNamePrefix, parent, unit, FX_UNIT_TYPE_TWO_TAP_DIGITAL_DELAY,
                                   kSubTsTable)
{
    SetHelpTag(QStringLiteral("FX2TapDelay"));
    // Without an image store the panel keeps whatever background the base gave it.
    if (cFXImages* images = Images(this))
    {
        SetBackgroundImage(images->GetDigitalDelayBackground());
    }
    GetLibraryScroller()->setGeometry(47, 145, 205, 33);
}

cDigitalDelaySubTsControlUnit::~cDigitalDelaySubTsControlUnit() = default;

// The mode switch is built here too, because the base constructor looks it up and gives it a state
// map. That is why it is hidden afterwards and not left out of the table.
cStereoDelayControlUnit::cStereoDelayControlUnit(const sFXPanelContext& context, const char* driverNamePrefix,
                                                 QWidget* parent, cFXUnit* unit)
    : cDigitalDelayControlUnitBase(context, driverNamePrefix, parent, unit, FX_UNIT_TYPE_STEREO_DELAY, kStereoTable)
{
    SetHelpTag(QStringLiteral("FXStereoDelay"));
    if (cFXImages* images = Images(this))
    {
        SetBackgroundImage(images->GetStereoDelayBackground());
    }
    GetLibraryScroller()->setGeometry(46, 175, 205, 33);
    // The stereo delay never shows its mode switch, and prints no legend for it.
    GetModeSwitch()->hide();
    SetNoLegend(GetModeSwitch());
}

// Nothing to do here: the base destructor deletes the encoders in the order they need.
cStereoDelayControlUnit::~cStereoDelayControlUnit() = default;
