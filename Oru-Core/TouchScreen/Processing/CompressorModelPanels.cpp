/*
 * Builds two skinned compressor panels from a table of rows and wires their knobs, lamps, strips
 * and needle to the selected channel's compressor. Each row names a part, its parent and a picture
 * set, and a factory turns it into a widget; the rest of the class finds those widgets again by
 * row name. Parameter values travel through the row bindings, while levels come from the metering
 * repeater into strip drivers, threshold meters and the needle. The threshold meters stay
 * invisible and only drive lamps through signals. Construction order matters, because rows, strips
 * and meters must exist before they are connected and linked.
 */
#include "Oru-Core/TouchScreen/Processing/CompressorModelPanels.h"

#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"
#include "Oru-Core/Components/Controls/RotaryWidget.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Meters/CompThresholdMeterWidget.h"
#include "Oru-Core/Components/Meters/LEDWidget.h"
#include "Oru-Core/Components/Meters/VUMeterWidget.h"
#include "Oru-Core/Components/Pictures/ImageWidget.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/FXUnits/CompSkinImages.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Forms/UnitStatus.h"
#include "Oru-Core/TouchScreen/Processing/DynamicsPageParts.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"
#include "Oru-Core/UIModel/Channels/ChannelSelectorBlocks.h"
#include "Oru-Core/UIModel/Metering/MardoMeteringRepeater.h"

namespace
{
using namespace DynamicsPage;

// The selector's compressor parameters the knobs and the knee switch are bound to.
constexpr UWORD kThreshold = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_COMP_THRESHOLD);
constexpr UWORD kKnee = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_COMP_KNEE);
constexpr UWORD kRatio = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_COMP_RATIO);
constexpr UWORD kGain = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_COMP_GAIN);
// Passed only by the two gain knobs, as the range method of their binding; the threshold and ratio
// knobs leave that method at 0.
constexpr UWORD kGainRange = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_COMP_GAIN_RANGE);
// The Metering Repeater's meters of the selected channel's compressor.
constexpr UWORD kRepeaterGainReduction = cMardoMeteringRepeater::M_SELECTED_COMP_REDUCTION;
constexpr UWORD kRepeaterInput = cMardoMeteringRepeater::M_SELECTED_COMP_SIDE_CHAIN;
// Both the 16T strip and the 16 VU needle read this one left-hand meter when they show the output.
constexpr UWORD kRepeaterOutput = cMardoMeteringRepeater::M_SELECTED_COMP_OUT_LEFT;
constexpr sKivCCFormat kPlainFormat{0, 0, 0};

// What a made row of the panels is: its picture set (the row's style).
enum eSkinPart
{
    // Stored as the row's style number and cast back in MakeSkinWidget. A new value needs a case
    // there, otherwise its row becomes an empty QWidget.
    SKIN_16T_BACKGROUND,
    SKIN_16T_KNEE,
    SKIN_16T_RED_KNOB,
    SKIN_16T_BLUE_KNOB,
    SKIN_16T_GREEN_KNOB,
    SKIN_16T_GREEN_LED,
    SKIN_16T_YELLOW_LED,
    SKIN_16T_RED_LED,
    SKIN_16T_SMALL_SWITCH,
    SKIN_16VU_BACKGROUND,
    SKIN_16VU_SMALL_KNOB,
    SKIN_16VU_LARGE_KNOB,
    SKIN_16VU_METER,
    SKIN_16VU_LED,
    SKIN_16VU_LEFT_BUTTON,
    SKIN_16VU_MID_BUTTON,
    SKIN_16VU_RIGHT_BUTTON,
};

// Gives null for a null holder as well as for a holder without skins, so callers have one test to
// make.
cCompSkinImages* Skins(const cOruUIManagerHolder* holder)
{
    return holder ? holder->GetCompSkinImages() : nullptr;
}

QWidget* Background(QWidget* parent, const QImage& image)
{
    auto* widget = new cImageWidget(parent);
    widget->SetImage(image, cImageWidget::SCALE_FIXED_SIZE);
    // Backgrounds are the panels themselves, parents of all the other parts. Hiding them here
    // keeps both panels out of sight until Show picks one.
    widget->hide();
    return widget;
}

QWidget* Knob(QWidget* parent, const sRotaryImages* images)
{
    auto* knob = new cRotaryWidget(parent);
    // A missing picture set still yields a rotary, so its row can be bound and found by type.
    if (images)
    {
        knob->SetRotaryImages(images, true);
    }
    return knob;
}

// With chosen true, as for the three needle buttons, a press only reaches ChooseNeedleSource,
// which then sets the state of all three. With false, as for the knee and input/output switches,
// the widget keeps its own state.
QWidget* Button(QWidget* parent, cSwitchImages* images, bool chosen)
{
    auto* button = new cSwitchWidget(parent);
    if (images)
    {
        button->SetImages(images);
    }
    // A source button of the needle meter shows the choice the page makes, not its own toggling.
    button->SetStateControlledExternally(chosen);
    return button;
}

// Returns a cLEDWidget even when images is null; MakeStrips relies on this when it casts the
// result with static_cast.
QWidget* LED(QWidget* parent, const sLEDImages* images)
{
    auto* led = new cLEDWidget(parent);
    if (images)
    {
        led->SetImage(images->mImages, true);
    }
    return led;
}

QWidget* MakeSkinWidget(QWidget* parent, const sFormRow& row, const sFormRowContext& context)
{
    cCompSkinImages* skins = Skins(FormRow::HolderOf(context));
    if (!skins)
    {
        // Runs once for every row when the skins are absent. The plain widget keeps the row and
        // its children in place, but it is no switch, LED or meter, which is why later typed
        // lookups are tested for null.
        LOG_ERROR("Compressor skin %s: no skin pictures", row.mName);
        return new QWidget(parent);
    }
    switch (static_cast<eSkinPart>(row.mStyle))
    {
    case SKIN_16T_BACKGROUND:
        return Background(parent, skins->GetComp16TBackground());
    case SKIN_16VU_BACKGROUND:
        return Background(parent, skins->GetComp16VUBackground());
    case SKIN_16T_KNEE:
        return Button(parent, skins->GetComp16TKneeSwitchImages(), false);
    case SKIN_16T_SMALL_SWITCH:
        return Button(parent, skins->GetComp16TSmallSwitchImages(), false);
    case SKIN_16T_RED_KNOB:
        return Knob(parent, skins->GetComp16TKnobImagesRed());
    case SKIN_16T_BLUE_KNOB:
        return Knob(parent, skins->GetComp16TKnobImagesBlue());
    case SKIN_16T_GREEN_KNOB:
        return Knob(parent, skins->GetComp16TKnobImagesGreen());
    case SKIN_16T_GREEN_LED:
        return LED(parent, skins->GetComp16TLEDImagesGreen());
    case SKIN_16T_YELLOW_LED:
        return LED(parent, skins->GetComp16TLEDImagesYellow());
    case SKIN_16T_RED_LED:
        return LED(parent, skins->GetComp16TLEDImagesRed());
    case SKIN_16VU_SMALL_KNOB:
        return Knob(parent, skins->GetComp16VUSmallRotaryImages());
    case SKIN_16VU_LARGE_KNOB:
        return Knob(parent, skins->GetComp16VULargeRotaryImages());
    case SKIN_16VU_METER:
    {
        auto* meter = new cVUMeterWidget(parent);
        meter->Setup("Comp 16 VU Meter", skins->GetComp16VUMeterImages(), true, 768, -64, 4608); // gains, not a method
        // Only a starting value: LinkMeters ends by choosing gain reduction, which sets the type
        // to 1 before the constructor returns.
        meter->SetMeterType(0);
        return meter;
    }
    case SKIN_16VU_LED:
        return LED(parent, skins->GetComp16VULEDImages());
    case SKIN_16VU_LEFT_BUTTON:
        return Button(parent, skins->GetComp16VUButtonLeftImages(), true);
    case SKIN_16VU_MID_BUTTON:
        return Button(parent, skins->GetComp16VUButtonMidImages(), true);
    case SKIN_16VU_RIGHT_BUTTON:
        return Button(parent, skins->GetComp16VUButtonRightImages(), true);
    }
    // Reached only when the style has no case above; the row still gets a widget, so the table can
    // be built.
    return new QWidget(parent);
}

// A part of a panel; one without a size in the table takes its pictures' size at the table's place.
QWidget* MakeSkinPart(QWidget* parent, const sFormRow& row, const sFormRowContext& context)
{
    QWidget* widget = MakeSkinWidget(parent, row, context);
    // Either dimension being zero or less selects picture sizing. Only backgrounds are resized
    // here; knobs, LEDs and the needle meter are just moved. For example, m16TGreenLED has size 0
    // by 0 and goes to 233, 187 inside m16TPanel. A row with a full size leaves this function with
    // its geometry untouched.
    if (row.mWidth <= 0 || row.mHeight <= 0)
    {
        if (auto* image = dynamic_cast<cImageWidget*>(widget))
        {
            image->resize(image->GetPixmap().size());
        }
        widget->move(row.mX, row.mY);
    }
    return widget;
}

// A part of a panel that takes the size of its pictures.
constexpr sFormRow Part(const char* name, const char* parent, int x, int y, eSkinPart part)
{
    // The two zeros are the width and height that send the row down the picture-size path of
    // MakeSkinPart. The row has no binding, so it carries no parameter.
    return {name, FORM_ROW_MADE, parent, x, y, 0, 0, part, nullptr, nullptr, 0, {}, nullptr, &MakeSkinPart};
}
// A switch that keeps the size the table gives.
constexpr sFormRow SizedPart(const char* name, const char* parent, int x, int y, int width, int height,
                             eSkinPart part, sFormRowBinding binding = {})
{
    // The default empty binding suits the input/output switch and the three needle buttons, which
    // change only what the meters show and are wired in Connect. The knee switch passes a real
    // binding because it changes a compressor parameter.
    return {name, FORM_ROW_MADE, parent, x, y, width, height, part, nullptr, nullptr, FORM_ROW_FIXED_SIZE, binding,
            nullptr, &MakeSkinPart};
}
// Sized by its pictures like Part, but linked both ways to a method of the selector. The minimum
// and maximum are raw parameter values: the ratio knobs run from 0 to 10240, for instance.
// Matching knobs on the two panels use the same method and limits, so keep the pairs equal when
// changing one.
constexpr sFormRow BoundKnob(const char* name, const char* parent, int x, int y, eSkinPart part, const char* driver,
                             UWORD method, sKivCCFormat format, UWORD minimum, UWORD maximum, UWORD range = 0)
{
    return {name, FORM_ROW_MADE, parent, x, y, 0, 0, part, nullptr, nullptr, 0,
            {FORM_DRIVER_LINEAR, driver, kSelector, method, FORM_LINK_BOTH_WAYS, true, format, minimum, maximum, 0,
             range},
            nullptr, &MakeSkinPart};
}

// Row names are lookup keys used as strings in Connect, kKnobs, ChooseNeedleSource and the
// getters, so a rename must be made there too. Each panel row stands before the rows that name it
// as parent.
const sFormRow kRows[] = {
    Part("m16TPanel", nullptr, 5, 5, SKIN_16T_BACKGROUND),
    SizedPart("m16TKneeSwitch", "m16TPanel", 230, 246, 89, 64, SKIN_16T_KNEE,
              {FORM_DRIVER_SWITCH, "Comp 16T Knee Latching Switch", kSelector, kKnee, FORM_LINK_BOTH_WAYS, true, {}, 0,
               0, 0, 0}),
    BoundKnob("m16TThresholdKnob", "m16TPanel", 88, 192, SKIN_16T_RED_KNOB, "Comp 16T Threshold Rotary", kThreshold,
              kGainFormat, 20992, 37376),
    BoundKnob("m16TRatioKnob", "m16TPanel", 413, 192, SKIN_16T_BLUE_KNOB, "Comp 16T Ratio Rotary", kRatio,
              kPlainFormat, 0, 10240),
    BoundKnob("m16TGainKnob", "m16TPanel", 634, 192, SKIN_16T_GREEN_KNOB, "Comp 16T Gain Rotary", kGain, kGainFormat,
              28160, 37376, kGainRange),
    Part("m16TGreenLED", "m16TPanel", 233, 187, SKIN_16T_GREEN_LED),
    Part("m16TYellowLED", "m16TPanel", 259, 187, SKIN_16T_YELLOW_LED),
    Part("m16TRedLED", "m16TPanel", 285, 187, SKIN_16T_RED_LED),
    Part("m16TInputLED", "m16TPanel", 316, 31, SKIN_16T_RED_LED),
    Part("m16TOutputLED", "m16TPanel", 316, 54, SKIN_16T_RED_LED),
    SizedPart("m16TInputOutputSwitch", "m16TPanel", 334, 95, 48, 45, SKIN_16T_SMALL_SWITCH),
    Part("m16VUPanel", nullptr, 5, 5, SKIN_16VU_BACKGROUND),
    BoundKnob("m16VUThresholdKnob", "m16VUPanel", 50, 122, SKIN_16VU_SMALL_KNOB, "Comp 16 VU Threshold Rotary",
              kThreshold, kGainFormat, 20992, 37376),
    BoundKnob("m16VURatioKnob", "m16VUPanel", 192, 109, SKIN_16VU_LARGE_KNOB, "Comp 16 VU Ratio Rotary", kRatio,
              kPlainFormat, 0, 10240),
    BoundKnob("m16VUGainKnob", "m16VUPanel", 359, 122, SKIN_16VU_SMALL_KNOB, "Comp 16 VU Gain Rotary", kGain,
              kGainFormat, 28160, 37376, kGainRange),
    Part("m16VUMeter", "m16VUPanel", 514, 107, SKIN_16VU_METER),
    Part("m16VUBelowLED", "m16VUPanel", 50, 66, SKIN_16VU_LED),
    Part("m16VUAboveLED", "m16VUPanel", 100, 66, SKIN_16VU_LED),
    SizedPart("m16VUInputButton", "m16VUPanel", 514, 254, 67, 42, SKIN_16VU_LEFT_BUTTON),
    SizedPart("m16VUOutputButton", "m16VUPanel", 581, 254, 67, 42, SKIN_16VU_MID_BUTTON),
    SizedPart("m16VUGainButton", "m16VUPanel", 648, 254, 67, 42, SKIN_16VU_RIGHT_BUTTON),
};
const sFormRowTable kTable = FormRow::Table("Comp Models", "cCompressorForm", kRows);

// The strips' thresholds in 1/256 dB; entry 0 is not read, entry k + 1 lights LED k.
const GAIN kLevelThresholds[cCompressorModelPanels::kLevelLEDs + 1] = {
    -32767, -14848, -12288, -9728, -8448, -7168, -6656, -6144, -5888, -5632,
    -5376,  -5120,  -4864,  -4608, -4352, -4096, -3584, -3072, -2048, -512};
// At 256 steps per dB, entry 1 (-10240) is -40 dB and belongs to LED 0, while entry 12 (-256) is
// -1 dB and belongs to LED 11. The steps narrow from 10 dB at the low end to 1 dB at the top.
const GAIN kReductionThresholds[cCompressorModelPanels::kReductionLEDs + 1] = {
    -32767, -10240, -7680, -5120, -3840, -2560, -2048, -1536, -1280, -1024, -768, -512, -256};
// The first twelve LEDs of the level strip are yellow, the rest red.
constexpr int kYellowLevelLEDs = 12;

// The knobs Show may have to release from the external controller. A knob added to a panel must be
// listed here too, or it can stay attached to the encoder while hidden.
const char* const kKnobs[] = {"m16TThresholdKnob", "m16TRatioKnob", "m16TGainKnob",
                              "m16VUThresholdKnob", "m16VURatioKnob", "m16VUGainKnob"};
} // namespace

// The order of the calls is fixed. MakeStrips and MakeThresholdMeters need the panels made by the
// rows, Connect copies the threshold meter pointers into its lamp table, and LinkMeters uses the
// strips and meters without a null test.
cCompressorModelPanels::cCompressorModelPanels(cOruUIManagerHolder* holder, QWidget* mainPanel, QObject* parent)
    : QObject(parent)
    , mHolder(holder)
{
    sFormRowContext context =
        FormRow::OnScreen(mHolder, ChannelModelUnitPrefix(), kPrefix);
    mRows = new cFormRows(kTable, mainPanel, context);
    MakeStrips();
    MakeThresholdMeters();
    Connect();
    LinkMeters();
}

// The strip drivers were given pointers into mLevelLEDs and mReductionLEDs. Deleting them in the
// body ends that use before the arrays, as members, are destroyed.
cCompressorModelPanels::~cCompressorModelPanels()
{
    // The strips' network objects go under the registry lock (their destructors take it) before the LEDs.
    delete mLevelStrip;
    delete mReductionStrip;
}

// The strip LEDs are not table rows: they are made here and kept in the two arrays, so GetLED
// cannot find them by name.
void cCompressorModelPanels::MakeStrips()
{
    cCompSkinImages* skins = Skins(mHolder);
    QWidget* panel = Get16TPanel();
    for (int i = 0; i < kLevelLEDs; ++i)
    {
        const bool yellow = i < kYellowLevelLEDs;
        QWidget* led = LED(panel, skins ? (yellow ? skins->GetComp16TLEDImagesYellow() : skins->GetComp16TLEDImagesRed())
                                        : nullptr);
        // Both formulas give one even 18-pixel pitch. The last yellow LED (i = 11) lands at 402 +
        // 198 = 600, the first red (i = 12) at 618 and the last (i = 18) at 726.
        led->move(yellow ? 402 + 18 * i : 618 + 18 * (i - kYellowLevelLEDs), 44);
        mLevelLEDs[static_cast<size_t>(i)] = static_cast<cLEDWidget*>(led);
    }
    for (int i = 0; i < kReductionLEDs; ++i)
    {
        auto* led = static_cast<cLEDWidget*>(LED(panel, skins ? skins->GetComp16TLEDImagesRed() : nullptr));
        led->move(402 + 18 * i, 80);
        // Only this strip is inverted. The inversion is set before the first SetLED, so that the
        // initial state is already applied with it in force.
        led->SetInverted(true);
        led->SetLED(false);
        mReductionLEDs[static_cast<size_t>(i)] = led;
    }
    // The driver keeps to the array, count and threshold table passed here. kLevelLEDs sizes the
    // array and the table as well, so changing the number of LEDs means supplying one threshold
    // more than LEDs.
    mLevelStrip = new cCompStripLEDWidgetDriver(mLevelLEDs.data(), kLevelLEDs, kLevelThresholds,
                                                "Comp 16T Input Output Strip Meter");
    mLevelStrip->SetRiseRate(4096); // a rate, not a method
    mLevelStrip->SetFallRate(-588);
    mReductionStrip = new cCompStripLEDWidgetDriver(mReductionLEDs.data(), kReductionLEDs, kReductionThresholds,
                                                    "Comp 16T Gain Reduction Strip Meter");
    // The same rates as the needle gets in Comp16VUGainPressed. Gain reduction moves downwards as
    // it grows, so the fall rate is the quick one, the reverse of the level strip.
    mReductionStrip->SetRiseRate(230);
    mReductionStrip->SetFallRate(-2636);
}

void cCompressorModelPanels::MakeThresholdMeters()
{
    m16TThreshold = new cCompThresholdMeterWidget("Comp 16T Threshold Meter", Get16TPanel());
    // An explicitly hidden child stays hidden when Qt shows its parent, so the meter does not
    // appear with the panel.
    m16TThreshold->hide();
    m16VUThreshold = new cCompThresholdMeterWidget("Comp 16VU Threshold Meter", Get16VUPanel());
    m16VUThreshold->hide();
}

void cCompressorModelPanels::Connect()
{
    // Pairs each lamp with the meter signal that drives it. The 16T panel has three lamps, with
    // the orange signal on the yellow one; the 16 VU panel has two and leaves its meter's orange
    // signal unconnected.
    const struct
    {
        const char* mLED;
        void (cCompThresholdMeterWidget::*mSignal)(bool);
        cCompThresholdMeterWidget* mMeter;
    } lamps[] = {{"m16TGreenLED", &cCompThresholdMeterWidget::GreenLEDState, m16TThreshold},
                 {"m16TYellowLED", &cCompThresholdMeterWidget::OrangeLEDState, m16TThreshold},
                 {"m16TRedLED", &cCompThresholdMeterWidget::RedLEDState, m16TThreshold},
                 {"m16VUBelowLED", &cCompThresholdMeterWidget::GreenLEDState, m16VUThreshold},
                 {"m16VUAboveLED", &cCompThresholdMeterWidget::RedLEDState, m16VUThreshold}};
    for (const auto& lamp : lamps)
    {
        if (cLEDWidget* led = GetLED(lamp.mLED))
        {
            // SetLED is overloaded, so the bool version must be named. With Qt's default
            // connection type, a signal emitted on another thread is queued to the LED's own
            // thread.
            connect(lamp.mMeter, lamp.mSignal, led, qOverload<bool>(&cLEDWidget::SetLED));
        }
    }
    if (cSwitchWidget* knee = GetSwitch("m16TKneeSwitch"))
    {
        // Only the 16T threshold meter follows the knee; the 16 VU panel has no knee switch.
        connect(knee, &cSwitchWidget::StateChangedSignal, m16TThreshold, &cCompThresholdMeterWidget::SetKnee);
    }
    // Both the binding and its QObject are needed to follow the knob. When either is missing the
    // connection is skipped and the rest of the wiring goes on.
    if (cUserControlDriverWrapper* threshold = Driver("m16TThresholdKnob"); threshold && threshold->GetDriverQObject())
    {
        connect(threshold->GetDriverQObject(), &cValueInterpreterQObject::ValueChanged, this,
                &cCompressorModelPanels::Comp16TThresholdChanged);
    }
    if (cUserControlDriverWrapper* threshold = Driver("m16VUThresholdKnob"); threshold && threshold->GetDriverQObject())
    {
        connect(threshold->GetDriverQObject(), &cValueInterpreterQObject::ValueChanged, this,
                &cCompressorModelPanels::Comp16VUThresholdChanged);
    }
    if (cSwitchWidget* inputOutput = GetSwitch("m16TInputOutputSwitch"))
    {
        connect(inputOutput, &cSwitchWidget::StateChangedSignal, this,
                &cCompressorModelPanels::Comp16TInputStateChanged);
    }
    const struct
    {
        const char* mButton;
        void (cCompressorModelPanels::*mSlot)();
    } buttons[] = {{"m16VUInputButton", &cCompressorModelPanels::Comp16VUInputPressed},
                   {"m16VUOutputButton", &cCompressorModelPanels::Comp16VUOutputPressed},
                   {"m16VUGainButton", &cCompressorModelPanels::Comp16VUGainPressed}};
    for (const auto& button : buttons)
    {
        if (cSwitchWidget* widget = GetSwitch(button.mButton))
        {
            // Uses Pressed rather than a state change, since these buttons do not toggle
            // themselves and their state is set as a result of the press.
            connect(widget, &cSwitchWidget::Pressed, this, button.mSlot);
        }
    }
    // The signals report only later changes, so the value each knob already holds is read once
    // here.
    Comp16TThresholdChanged();
    Comp16VUThresholdChanged();
}

void cCompressorModelPanels::LinkMeters()
{
    m16TThreshold->LinkToMeteringRepeater(kRepeaterInput, 0);
    if (cSwitchWidget* inputOutput = GetSwitch("m16TInputOutputSwitch"))
    {
        inputOutput->SetState(0);
    }
    // Called directly so that the strip is linked and the lamps set even if the switch is absent
    // or SetState sends no signal.
    Comp16TInputStateChanged(0);
    mReductionStrip->LinkToMeteringRepeater(kRepeaterGainReduction, 0);
    m16VUThreshold->LinkToMeteringRepeater(kRepeaterInput, 0);
    // The needle starts on gain reduction, with its button lit, while the 16T strip starts on the
    // compressor's input.
    Comp16VUGainPressed();
}

void cCompressorModelPanels::Show(int type)
{
    // Indexed by type minus 4, so the order must follow the type numbers.
    QWidget* panels[] = {Get16TPanel(), Get16VUPanel()};
    for (QWidget* panel : panels)
    {
        if (panel)
        {
            panel->hide();
        }
    }
    if (cExternalControllerManagerBase* manager = mHolder ? mHolder->GetExternalControllerManager() : nullptr)
    {
        for (const char* name : kKnobs)
        {
            QWidget* knob = mRows->Widget(name);
            // The controller may be holding a control elsewhere on the screen, so it is released
            // only when it holds one of these knobs. This happens on every call, even when the
            // same panel is shown again.
            if (knob && manager->GetConnectedWidget() == knob)
            {
                manager->DisconnectCurrentWidget();
            }
        }
    }
    // These equal COMPRESS_16T and COMPRESS_16_VU in cCompressorForm and must change with them.
    // They must also stay consecutive: type 5 gives index 1, the 16 VU panel.
    constexpr int k16T = 4;
    constexpr int k16VU = 5;
    if ((type == k16T || type == k16VU) && panels[type - k16T])
    {
        panels[type - k16T]->show();
        // Puts the panel above its siblings in the main panel, among them the page's standard
        // controls.
        panels[type - k16T]->raise();
    }
}

// Resets the meters of both panels, shown or not. Links, the needle's source and the 16T
// input/output choice are kept, so a new channel is shown with the same view.
void cCompressorModelPanels::ResetMeters()
{
    m16TThreshold->ResetMeterBallistics();
    mLevelStrip->ResetMeterBallistics();
    mReductionStrip->ResetMeterBallistics();
    if (cVUMeterWidget* needle = GetNeedleMeter())
    {
        needle->ResetMeterBallistics();
    }
    m16VUThreshold->ResetMeterBallistics();
}

void cCompressorModelPanels::Comp16TThresholdChanged()
{
    if (cUserControlDriverWrapper* driver = Driver("m16TThresholdKnob"))
    {
        // The slot receives no value and reads it back from the knob's driver. If the interpreter
        // is of another type the meter keeps its earlier threshold.
        if (auto* value = dynamic_cast<cKivCCValueInterpreterQObject*>(driver->GetDriverQObject()))
        {
            m16TThreshold->SetThreshold(UWORDToSWORD(value->GetValue()));
        }
    }
}

void cCompressorModelPanels::Comp16VUThresholdChanged()
{
    if (cUserControlDriverWrapper* driver = Driver("m16VUThresholdKnob"))
    {
        if (auto* value = dynamic_cast<cKivCCValueInterpreterQObject*>(driver->GetDriverQObject()))
        {
            m16VUThreshold->SetThreshold(UWORDToSWORD(value->GetValue()));
        }
    }
}

// State 0 means input and any other value output; the strip's link and the two lamps use the same
// test, so exactly one lamp is lit.
void cCompressorModelPanels::Comp16TInputStateChanged(UBYTE state)
{
    mLevelStrip->LinkToMeteringRepeater(state != 0 ? kRepeaterOutput : kRepeaterInput, 0);
    mLevelStrip->ResetMeterBallistics();
    // Clears what the previous source left on the strip, so that its level is not taken for the
    // new one's.
    for (cLEDWidget* led : mLevelLEDs)
    {
        led->SetLED(false);
    }
    if (cLEDWidget* input = GetLED("m16TInputLED"))
    {
        input->SetLED(state == 0);
    }
    if (cLEDWidget* output = GetLED("m16TOutputLED"))
    {
        output->SetLED(state != 0);
    }
}

// Fall comes before rise, and both are GAIN, so swapped arguments would still build; fall is
// negative and rise positive in the calls here. Type is 0 for the two levels and 1 for gain
// reduction. lit must be one of the three row names below, or no button is lit.
void cCompressorModelPanels::ChooseNeedleSource(UWORD method, int type, GAIN fall, GAIN rise, const char* lit)
{
    if (cVUMeterWidget* needle = GetNeedleMeter())
    {
        needle->LinkToMeteringRepeater(method, 0);
        needle->SetMeterType(type);
        needle->SetFallRate(fall);
        needle->SetRiseRate(rise);
        needle->ResetMeterBallistics();
    }
    for (const char* name : {"m16VUInputButton", "m16VUOutputButton", "m16VUGainButton"})
    {
        if (cSwitchWidget* button = GetSwitch(name))
        {
            // All three buttons are written each time, which makes them act as a radio group: the
            // named one gets 1 and the others 0.
            button->SetState(qstrcmp(name, lit) == 0 ? 1 : 0);
        }
    }
}

void cCompressorModelPanels::Comp16VUInputPressed()
{
    // Input and output share type and rates, so switching between them changes only the source and
    // the lit button.
    ChooseNeedleSource(kRepeaterInput, 0, -460, 1920, "m16VUInputButton");
}

void cCompressorModelPanels::Comp16VUOutputPressed()
{
    ChooseNeedleSource(kRepeaterOutput, 0, -460, 1920, "m16VUOutputButton");
}

void cCompressorModelPanels::Comp16VUGainPressed()
{
    ChooseNeedleSource(kRepeaterGainReduction, 1, -2636, 230, "m16VUGainButton");
}

QWidget* cCompressorModelPanels::Get16TPanel() const
{
    return mRows->Widget("m16TPanel");
}

QWidget* cCompressorModelPanels::Get16VUPanel() const
{
    return mRows->Widget("m16VUPanel");
}

QWidget* cCompressorModelPanels::Widget(const char* name) const
{
    return mRows->Widget(name);
}

cVUMeterWidget* cCompressorModelPanels::GetNeedleMeter() const
{
    // The row holds a needle meter only when skin pictures were available, so callers test the
    // result.
    return mRows->Get<cVUMeterWidget>("m16VUMeter");
}

cUserControlDriverWrapper* cCompressorModelPanels::Driver(const char* row) const
{
    // Gives null when the row's binding is absent or is not a driver wrapper; Connect and the
    // threshold slots then skip their work.
    return dynamic_cast<cUserControlDriverWrapper*>(mRows->Binding(row));
}

cSwitchWidget* cCompressorModelPanels::GetSwitch(const char* row) const
{
    return mRows->Get<cSwitchWidget>(row);
}

cLEDWidget* cCompressorModelPanels::GetLED(const char* row) const
{
    return mRows->Get<cLEDWidget>(row);
}
