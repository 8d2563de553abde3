/*
 * Builds the control panel of a multiband compressor and keeps its graph, meters and shading in
 * step with the effect's parameters. Construct makes the rows first, then the widgets placed on or
 * around them, and connects signals last. From then on a change in a switch or driver calls a
 * handler, which reads the current value back through SwitchOn, GetState or DriverValue and passes
 * it to the graph and meters. Two band numberings run side by side: the position on the panel
 * indexes arrays, rows and parameters, while mLayout.mSlotBands gives the effect's band for meter
 * points and slot names.
 */
#include "Oru-Core/FXUnits/MultiBCompressorControlUnitBase.h"

#include "Common/AddressBook/ConsoleObjectNames.h"
#include "Common/Audio/Effects/FXProgramDefine.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/Components/Binding/DataRepresenter.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Meters/BasicMeterWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/FXUnits/FXGUIIdentity.h"
#include "Oru-Core/FXUnits/FXLibraryScroller.h"
#include "Oru-Core/FXUnits/FXPanelRowMakers.h"
#include "Oru-Core/FXUnits/FXThresholdMeters.h"
#include "Oru-Core/FXUnits/FXTouchRedirectingWidgets.h"
#include "Oru-Core/FXUnits/FXUnit.h"
#include "Oru-Core/FXUnits/MultiBCompMeterNetObject.h"
#include "Oru-Core/FXUnits/MultiBCompOverallGainCurveWidget.h"
#include "Oru-Core/FXUnits/MultiBCompWidget.h"
#include "Oru-Core/FXUnits/UserControlSwitch.h"

#include <algorithm>

namespace
{
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kLabelGrey = 0xFF505050;

// The unit's meter points: each band's level 41..44 (the threshold meters), its gain reduction 45..48 (the
// graph's band meters), the output 36 and 37.
constexpr int kBandLevelMeter = METER_FX_UNIT_METER_1;
constexpr int kBandReductionMeter = METER_FX_UNIT_METER_1 + 4;

const sTextStyle* Style(int font, QRgb colour)
{
    return cFXControlUnitBase::PanelTextStyle(font, colour);
}

// The label is grey in its ordinary style and takes the given colour when active. TypeStateChanged
// switches between the two.
cTextDisplay* MakeLabel(const QString& text, const QColor& active, QWidget* parent, const QRect& place)
{
    auto* label = new cTextDisplay(text, Style(FONT_SWISS_BLACK_CONDENSED_10, kLabelGrey), parent);
    label->SetActiveColour(active);
    label->SetAlignment(Qt::AlignCenter);
    label->setGeometry(place);
    return label;
}

// The fade lets mouse events through, so the controls below it can still be pressed and a shaded
// band can be selected or switched in again.
cImageWidget* MakeFade(const QImage& picture, QWidget* parent, const QPoint& place)
{
    auto* fade = new cImageWidget(parent);
    fade->SetImage(picture, cImageWidget::SCALE_FIXED_SIZE);
    fade->setAttribute(Qt::WA_TransparentForMouseEvents);
    fade->move(place);
    return fade;
}

// Null images are allowed: the button then gets its place and signals but no picture set.
cSwitchWidget* MakeButton(const cSwitchImages* images, QWidget* parent, const QRect& place)
{
    auto* button = new cSwitchWidget(parent);
    if (images)
    {
        // The set is the registry's; the button only paints from it.
        button->SetImages(const_cast<cSwitchImages*>(images));
    }
    button->setGeometry(place);
    return button;
}
} // namespace

// Only the layout is recorded here. The handlers use the graph, fades and meters without testing
// them, so Construct has to run before any of them is called.
cMultiBCompressorControlUnitBase::cMultiBCompressorControlUnitBase(const sFXPanelContext& context,
                                                                   const char* driverNamePrefix, QWidget* parent,
                                                                   cFXUnit* unit, const sMBCompPanelLayout& layout)
    : cFXControlUnitBase(context, driverNamePrefix, parent, unit, layout.mFamily)
    , mLayout(layout)
{
}

// The graph is a child widget, so without this delete Qt would remove it only in the QWidget
// destructor, when this class's own members are already gone.
cMultiBCompressorControlUnitBase::~cMultiBCompressorControlUnitBase()
{
    // The graph's views (and the meter object that notifies one of them) go with the graph, before the rest.
    delete mGraph;
    mGraph = nullptr;
}

// Called once on a constructed panel. The rows come first because the meters, fades and boxes take
// row widgets as parents, and their legends are placed against them.
void cMultiBCompressorControlUnitBase::Construct()
{
    SetHelpTag(QString::fromLatin1(mLayout.mHelpTag));
    SetBackgroundImage(FXPanelRows::Background(GetPanelContext(), mLayout.mBackground));
    mTitle = CreateTitle(Style(FONT_SWISS_BLACK_CONDENSED_11, kBlack));
    mTitle->setGeometry(685, 209, 99, 20);
    mLibraryScroller = CreateLibraryScroller(Style(FONT_SWISS_BLACK_CONDENSED_11, kBlack));
    mLibraryScroller->setGeometry(685, 180, 99, 20);

    mRows = BuildParameterRows(*mLayout.mRows);
    for (const sFormRowBound& bound : mRows->GetBindings())
    {
        // Rows that are not switches fail the cast and are passed over. A switch gets the state
        // map that fits the type of its parameter.
        if (auto* control = dynamic_cast<cUserControlSwitch*>(mRows->Widget(bound.mRow->mName)))
        {
            SetStateMapForLinearOffsetParam(control, ParameterType(bound.mRow->mBinding.mParameter));
        }
    }
    const sTextStyle* label = Style(FONT_SWISS_BLACK_CONDENSED_10, kBlack);
    mRows->Get<cUserControlSwitch>("mKnee")->SetLabel(QStringLiteral("Hard Knee"), QStringLiteral("Soft Knee"), label,
                                                      label);
    mRows->Get<cUserControlSwitch>("mBypass")->SetLabel(QStringLiteral("Bypass"), QStringLiteral("Bypass"), label,
                                                        label);
    for (int band = 0; band < GetBandCount(); ++band)
    {
        mRows->Get<cUserControlSwitch>(NumberedRow("mListen", band))->SetMomentary(true);
        // The 30 x 17 picture sits inside a larger touch area.
        mRows->Get<cUserControlSwitch>(NumberedRow("mIn", band))->SetImageMargins(10, 10, 2, 10);
        // The box is kept because its labels and fade are made as its children later, and
        // SelectBand shows one box at a time.
        mBoxes[band] = mRows->Get<cImageWidget>(NumberedRow("mBox", band));
    }

    // The order matters. Qt stacks a later sibling above earlier ones, so the fades come after the
    // meters and labels they have to cover. ConnectSignals comes last since it connects the graph,
    // buttons and hidden controls and at once calls handlers that write to them.
    MakeButtons();
    MakeMeters();
    MakeBoxContents();
    MakeFades();
    MakeGraph();
    MakeHiddenControls();
    AnchorLegends();
    ConnectSignals();
}

// A row maker gets only the parent and the row, so it climbs the parent chain to find the panel
// that the control belongs to, and has that panel bind it. Outside such a panel, or with a band
// out of range, the control is still returned but stays unbound and an error is logged.
QWidget* cMultiBCompressorControlUnitBase::MakeRatioControl(QWidget* parent, const sFormRow& row)
{
    QWidget* control =
        FXPanelRows::MakeBlackValue<cFXMouseRedirectingValueWidget, &cFXImages::GetMBCompSmallControlImages>(parent,
                                                                                                             row);
    cMultiBCompressorControlUnitBase* panel = nullptr;
    for (QWidget* widget = parent; widget && !panel; widget = widget->parentWidget())
    {
        panel = dynamic_cast<cMultiBCompressorControlUnitBase*>(widget);
    }
    const QByteArray name(row.mName);
    // The row's name has to end in the band's digit: a name ending in 2 binds band 2, counted from
    // zero. One digit is read, which is enough for the bands a panel can have.
    const int band = name.isEmpty() ? -1 : name.right(1).toInt();
    if (!panel || band < 0 || band >= kMaxBands)
    {
        LOG_ERROR("Ratio control %s outside a multiband compressor panel", row.mName);
        return control;
    }
    if (auto* userControl = dynamic_cast<cUserControl*>(control))
    {
        panel->BindRatio(band, userControl);
    }
    return control;
}

// Keeps the representer in mRatios, where GetDriver looks for it, because the row bindings do not
// hold the ratios. Without a unit the representer exists but is linked to no object, so the
// control can still be shown.
void cMultiBCompressorControlUnitBase::BindRatio(int band, cUserControl* control)
{
    cFXUnit* unit = GetFXUnit();
    const UWORD parameter = static_cast<UWORD>(kRatio + band);
    mRatios[band] = new cUserControlDataRepresenter(control, ParamControlDriverName(parameter).constData(),
                                                    cFXGUIIdentity::GetRatioStateMap(),
                                                    GetPanelContext().mEncoder, LINEAR, 1);
    if (unit)
    {
        // By hand: a representer of the ratio table, a driver no row makes; the range first, so that the value
        // that follows falls into it.
        const QByteArray object = unit->GetParamControlObjectName(parameter);
        mRatios[band]->LinkRange(object.constData(), unit->GetParamRangeEntryPoint(parameter), 0);
        mRatios[band]->Link(object.constData(), unit->GetParamValueEntryPoint(parameter), 0);
    }
}

void cMultiBCompressorControlUnitBase::MakeButtons()
{
    cFXImages* images = FXPanelRows::Images(this);
    const sTextStyle* label = Style(FONT_SWISS_BLACK_CONDENSED_10, kBlack);
    const cSwitchImages* single = images ? images->GetMBCompGreenSingleButtonImages() : nullptr;
    mSlopeButton = MakeButton(single, this, QRect(12, 5, 75, 27));
    mTypeButton = MakeButton(single, this, QRect(12, 48, 75, 27));
    for (cSwitchWidget* button : {mSlopeButton, mTypeButton})
    {
        // Each press steps the hidden switch of the parameter; the button only shows its name.
        button->SetMomentary(true);
        // The text is filled in later by SlopeStateChanged and TypeStateChanged, which look up the
        // name of the current state.
        button->SetLabel(QString(), label, label, nullptr);
    }
}

// The meters' names count units from one, while the meter points take the unit's index from zero.
// Without a unit both are 0.
void cMultiBCompressorControlUnitBase::MakeMeters()
{
    cFXUnit* unit = GetFXUnit();
    const int number = unit ? unit->GetUnitIndex() + 1 : 0;
    const UBYTE index = unit ? unit->GetUnitIndex() : 0;
    const char* prefix = GetDriverNamePrefix();
    for (int band = 0; band < GetBandCount(); ++band)
    {
        // The array entry and parent widget go by panel position, the meter's name and point by
        // the effect's band. If position 0 shows effect band 1, its meter is named with 2 and
        // reads point 42, but stays in mThresholdMeters[0].
        const int effectBand = mLayout.mSlotBands[band];
        const sMeterPoint level{static_cast<eMeterType>(kBandLevelMeter + effectBand), index};
        // The limits below are cast through SWORD so that they are read as negative numbers:
        // 0xB700 becomes -18688, which is -73 * 256, and 0xE500 becomes -6912, which is -27 * 256.
        mThresholdMeters[band] = new cFXThresholdMeterWidget(
            FXPanelRows::Numbered(prefix, "%s FX Unit %d Threshold Meter %d", number, effectBand + 1).constData(),
            static_cast<GAIN>(static_cast<SWORD>(0xB700)), 0x0200, GetBandRow("mBandPanel", band));
        mThresholdMeters[band]->setGeometry(62, 15, 15, 75);
        mThresholdMeters[band]->LinkToMeterPoint(level, 0);
        // The second meter of the band sits inside the threshold control itself and follows the
        // same meter point, so both show one level.
        mFocusedMeters[band] = new cFXThresholdFocusedMeterWidget(
            FXPanelRows::Numbered(prefix, "%s FX Unit %d Threshold Focused Meter %d", number, effectBand + 1)
                .constData(),
            static_cast<GAIN>(static_cast<SWORD>(0xE500)), static_cast<GAIN>(static_cast<SWORD>(0xF400)),
            GetBandRow("mThreshold", band));
        mFocusedMeters[band]->setGeometry(45, 5, 4, 34);
        mFocusedMeters[band]->LinkToMeterPoint(level, 0);
    }
    const char* names[2] = {"%s FXUnit %d Left Tap Meter", "%s FXUnit %d Right Tap Meter"};
    for (int side = 0; side < 2; ++side)
    {
        FXPanelRows::MakeBlackFrame(this, QRect(757 + 10 * side, 101, 10, 59));
        // The bars step by 9 pixels and their frames by 10. The left bar covers 759 to 765 in a
        // frame from 757 to 766, the right one 768 to 774 in a frame from 767 to 776, which leaves
        // two pixels at each outer edge and one at each inner edge.
        mOutputMeters[side] = FXPanelRows::MakeMeter(
            this, FXPanelRows::Numbered(prefix, names[side], number), -0x3000, 0, 3, cBasicMeterWidget::VERTICAL,
            QRect(759 + 9 * side, 103, 7, 55), {static_cast<eMeterType>(METER_FX_TAP_DELAY_LEFT + side), index});
    }
}

// The labels are children of the band's box, so they appear and disappear with it when SelectBand
// changes the band.
void cMultiBCompressorControlUnitBase::MakeBoxContents()
{
    for (int band = 0; band < GetBandCount(); ++band)
    {
        mLinkLabels[band] = MakeLabel(QStringLiteral("Link"), QColor(255, 200, 0), mBoxes[band], QRect(5, 12, 25, 15));
        mAttackLabels[band] =
            MakeLabel(QStringLiteral("Attack"), QColor(255, 255, 255), mBoxes[band], QRect(9, 35, 75, 15));
        mReleaseLabels[band] =
            MakeLabel(QStringLiteral("Release"), QColor(255, 255, 255), mBoxes[band], QRect(9, 84, 75, 15));
    }
}

// Each picture is fetched once and used for all bands. Whether a fade is visible is decided by
// BlockBand, which ConnectSignals calls for each band at the end of construction.
void cMultiBCompressorControlUnitBase::MakeFades()
{
    const QImage bandFade = FXPanelRows::Picture<&cFXImages::GetMBCompBandPanelFade>(GetPanelContext());
    const QImage boxFade = FXPanelRows::Picture<&cFXImages::GetMBCompAttackRelPanelFade>(GetPanelContext());
    for (int band = 0; band < GetBandCount(); ++band)
    {
        mBandFades[band] = MakeFade(bandFade, GetBandRow("mBandPanel", band), QPoint(2, 2));
        mBoxFades[band] = MakeFade(boxFade, mBoxes[band], QPoint(3, 3));
    }
}

void cMultiBCompressorControlUnitBase::MakeGraph()
{
    cFXImages* images = FXPanelRows::Images(this);
    mLinkButton = MakeButton(images ? images->GetMBCompLinkButtonImages() : nullptr, this, QRect(687, 41, 47, 35));
    mRelativeButton =
        MakeButton(images ? images->GetMBCompRelativeButtonImages() : nullptr, this, QRect(736, 41, 47, 35));
    for (cSwitchWidget* button : {mLinkButton, mRelativeButton})
    {
        button->SetImageMargins(5, 5);
        // The panel shows the link mode on the buttons; a press only tells it.
        button->SetStateControlledExternally(true);
    }

    // Made before the graph so that Qt stacks it behind. ApplyGraphMode shows it only in the large
    // mode.
    mLargeBackground = new cImageWidget(this);
    mLargeBackground->SetImage(FXPanelRows::Picture<&cFXImages::GetMBCompLargeGraphBackground>(GetPanelContext()),
                               cImageWidget::SCALE_FIXED_SIZE);
    mLargeBackground->move(99, 36);

    cFXUnit* unit = GetFXUnit();
    const UBYTE index = unit ? unit->GetUnitIndex() : 0;
    mGraph = new cMultiBCompWidget(cMultiBCompMeterNetObject::MakeName(GetDriverNamePrefix(), index + 1).constData(),
                                   mLayout.mGraphMode, cMultiBCompWidget::PanelStyle(),
                                   cMultiBCompWidget::PanelLines(), this);
    for (int band = 0; band < GetBandCount(); ++band)
    {
        // The source point goes by the effect's band and the target entry by panel position. With
        // effect band 1 at position 0, point 46 is linked to entry 256, and the graph's band 0
        // gets the reduction that belongs to it.
        const sMeterPoint point{static_cast<eMeterType>(kBandReductionMeter + mLayout.mSlotBands[band]), index};
        // By hand: the band's meter point follows the unit's index and the program's band layout.
        AddParameterLink(sConsoleObjectNames::kMeteringRepeater, point.GetParamPoint(),
                         mGraph->GetOverallView()->GetMeterObject()->GetName(), static_cast<UWORD>(256 + band), false,
                         false, false);
    }
    // This area takes the presses that switch the graph's size. It ends at y 39, just above the
    // link and relative buttons that begin at y 41, so it does not catch their presses.
    mGraphModeArea = new cTransparentMouseWidget(this);
    mGraphModeArea->setGeometry(684, 0, 106, 40);
    // The mode has to be set before ApplyGraphMode, which gives the graph its first geometry from
    // it.
    mGraphMode = false;
    ApplyGraphMode();
}

void cMultiBCompressorControlUnitBase::MakeHiddenControls()
{
    cFXUnit* unit = GetFXUnit();
    const int number = unit ? unit->GetUnitIndex() + 1 : 0;
    cExternalControllerInterface* manager = GetPanelContext().mEncoder;
    // The table holds the addresses of the members, so one loop creates and stores both control
    // and driver pairs. The controls stay hidden: the link and relative buttons act for them.
    const struct
    {
        const char* mName;
        cFXMouseRedirectingValueWidget** mControl;
        cUserControlDriverWrapper** mDriver;
    } hidden[] = {
        {"%s FXUnit %d Linked TFT Control", &mLinkedControl, &mLinkedDriver},
        {"%s FXUnit %d Relative TFT Control", &mRelativeControl, &mRelativeDriver},
    };
    for (const auto& control : hidden)
    {
        *control.mControl = new cFXMouseRedirectingValueWidget(this);
        (*control.mControl)->hide();
        // By hand and bound to no parameter: the panel copies its changes to the bands, and the panel's tables
        // hold its parameters only.
        *control.mDriver = new cUserControlDriverWrapper(
            sKivCCFormat{15, 0, 0}, *control.mControl,
            FXPanelRows::Numbered(GetDriverNamePrefix(), control.mName, number).constData(), 0, 0xFFFF, 0, manager,
            LINEAR);
    }
}

// Connects by slot name because the name depends on the band and is known only at run time. The
// compiler cannot check such a name: one without a matching slot, like a null sender, leaves an
// error in the log and false as the result.
bool cMultiBCompressorControlUnitBase::ConnectByName(QObject* sender, const char* signal, const QByteArray& slot)
{
    // Slot names made at run time take the code of Qt's SLOT() in front.
    if (!sender || !connect(sender, signal, this, QByteArray("1" + slot).constData()))
    {
        LOG_ERROR("%s: no connection to %s", mLayout.mHelpTag, slot.constData());
        return false;
    }
    return true;
}

// Puts the effect's band number into the pattern: for a position that shows effect band 2,
// "Band%dGainPressed()" becomes "Band2GainPressed()".
void cMultiBCompressorControlUnitBase::ConnectBandSlot(QObject* sender, const char* signal, const char* slotPattern,
                                                       int band)
{
    ConnectByName(sender, signal, QByteArray(slotPattern).replace("%d", QByteArray::number(mLayout.mSlotBands[band])));
}

// Makes the connections and then calls the handlers by hand, since values that arrived before the
// connections were made would otherwise not reach the display.
void cMultiBCompressorControlUnitBase::ConnectSignals()
{
    auto* slope = mRows->Get<cUserControlSwitch>("mSlope");
    auto* type = mRows->Get<cUserControlSwitch>("mType");
    auto* bypass = mRows->Get<cUserControlSwitch>("mBypass");
    connect(mGraphModeArea, &cTransparentMouseWidget::Pressed, this, &cMultiBCompressorControlUnitBase::ToggleGraphMode);
    connect(mSlopeButton, &cSwitchWidget::Pressed, slope, &cUserControlSwitch::AdvanceState);
    // Queued, so the handler runs from the event loop after the switch has finished its change. It
    // takes no state from the signal but reads the switch when it runs, so after several quick
    // steps the display ends on the last one.
    connect(slope, &cUserControlSwitch::StateChangedSignal, this,
            &cMultiBCompressorControlUnitBase::SlopeStateChanged, Qt::QueuedConnection);
    connect(mTypeButton, &cSwitchWidget::Pressed, type, &cUserControlSwitch::AdvanceState);
    connect(type, &cUserControlSwitch::StateChangedSignal, this, &cMultiBCompressorControlUnitBase::TypeStateChanged,
            Qt::QueuedConnection);

    for (int band = 0; band < GetBandCount(); ++band)
    {
        // Every touch area and control of a band selects it.
        const QByteArray select(mLayout.mSelectSlots[band]);
        for (const char* row : {"mHeader", "mListen", "mBandPanel", "mIn", "mGain", "mRatio", "mThreshold"})
        {
            ConnectByName(GetBandRow(row, band), SIGNAL(Pressed()), select);
        }
        ConnectBandSlot(GetBandRow("mIn", band), SIGNAL(StateChangedSignal(UBYTE)), "BlockBand%d()", band);
        // Bypass applies to the whole unit, but each band's shading depends on it, so the one
        // switch is connected to the slot of each band.
        ConnectBandSlot(bypass, SIGNAL(StateChangedSignal(UBYTE)), "BlockBand%d()", band);
    }

    // The link modes: the panel's handler runs before the hidden control toggles its attachment.
    connect(mLinkButton, &cSwitchWidget::Pressed, this, &cMultiBCompressorControlUnitBase::LinkPressed);
    connect(mRelativeButton, &cSwitchWidget::Pressed, this, &cMultiBCompressorControlUnitBase::RelativePressed);
    // Qt calls directly connected slots in the order of their connection. These two lines
    // therefore have to stay below the connections to LinkPressed and RelativePressed.
    connect(mLinkButton, &cSwitchWidget::Pressed, mLinkedControl, &cUserControl::PublicToggleConnection);
    connect(mRelativeButton, &cSwitchWidget::Pressed, mRelativeControl, &cUserControl::PublicToggleConnection);
    for (cUserControl* control : {static_cast<cUserControl*>(mLinkedControl), static_cast<cUserControl*>(mRelativeControl)})
    {
        connect(control, &cUserControl::ConnectionChanged, this,
                &cMultiBCompressorControlUnitBase::LinkRelConectionChanged);
    }
    // The hidden controls are bound to no parameter, so their moves reach the bands only through
    // these two handlers.
    connect(mLinkedDriver->GetDriverQObject(), &cValueInterpreterQObject::ValueChanged, this,
            &cMultiBCompressorControlUnitBase::LinkedControlChange);
    connect(mRelativeDriver->GetDriverQObject(), &cValueInterpreterQObject::ValueChanged, this,
            &cMultiBCompressorControlUnitBase::RelativeControlChange);
    const struct
    {
        const char* mRow;
        const char* mSlot;
    } presses[] = {{"mAttack", "Band%dAttackPressed()"},
                   {"mRelease", "Band%dReleasePressed()"},
                   {"mThreshold", "Band%dThresholdPressed()"},
                   {"mGain", "Band%dGainPressed()"},
                   {"mRatio", "Band%dRatioPressed()"}};
    for (const auto& press : presses)
    {
        for (int band = 0; band < GetBandCount(); ++band)
        {
            ConnectBandSlot(GetBandRow(press.mRow, band), SIGNAL(Pressed()), press.mSlot, band);
        }
    }

    // The display brought up to date with what has arrived.
    for (int band = 0; band < GetBandCount(); ++band)
    {
        // Sets the fades, and gives the graph its bypass and band states, before the first values
        // are passed on.
        BlockBand(band);
    }
    SlopeStateChanged();
    TypeStateChanged();
    // SelectBand ignores the band that is already selected. Starting from 1 makes the call for
    // band 0 do its work: hide all boxes and show the first.
    mSelectedBand = 1;
    SelectBand(0);
    // Set to a different mode first, so that the call that follows is a change to the off mode.
    mLinkMode = MBCOMP_LINK_LINKED;
    SetLinkMode(MBCOMP_LINK_OFF);

    // The values the graph and the meters follow, in this order, each slot called once for what is there now.
    // Crossover slots carry the crossover's number, band slots the band's number in the effect.
    const struct
    {
        // There is one crossover fewer than there are bands, so a four-band panel has three
        // frequencies and a three-band panel two.
        UWORD mFirst;
        int mCount;
        const char* mSlot;
    } values[] = {{kThreshold, GetBandCount(), "Band%dThresholdChanged()"},
                  {kFrequency, GetBandCount() - 1, "Band%dFrequencyChanged()"},
                  {kGain, GetBandCount(), "Band%dGainChanged()"},
                  {kRatio, GetBandCount(), "Band%dRatioChanged()"}};
    for (const auto& value : values)
    {
        for (int i = 0; i < value.mCount; ++i)
        {
            cUserControlDriverWrapper* driver = GetDriver(static_cast<UWORD>(value.mFirst + i));
            // Only the slot's name uses the effect's band. The driver and the call of ValueChanged
            // keep the panel position: for position 1 showing effect band 2 they use kGain + 1 and
            // index 1, while the slot is "Band2GainChanged()".
            const int number = value.mFirst == kFrequency ? i : mLayout.mSlotBands[i];
            ConnectByName(driver ? driver->GetDriverQObject() : nullptr, SIGNAL(ValueChanged()),
                          QByteArray(value.mSlot).replace("%d", QByteArray::number(number)));
            // Runs whether or not the connection was made, so the graph and meters get a first
            // value in either case.
            ValueChanged(value.mFirst, i);
        }
    }
}

// The first parameter of a group says which kind of value has changed. The index is a panel
// position, or the crossover's number for kFrequency. Other groups are ignored.
void cMultiBCompressorControlUnitBase::ValueChanged(UWORD first, int index)
{
    switch (first)
    {
    case kThreshold:
        ThresholdChanged(index);
        break;
    case kFrequency:
        FrequencyChanged(index);
        break;
    case kGain:
        GainChanged(index);
        break;
    case kRatio:
        RatioChanged(index);
        break;
    default:
        break;
    }
}

// Raw values have their zero at 0x8000 and 16 counts to a step; the result has 256 to a step. Raw
// 0x8120 is 288 above zero, so step 18 and 4608, which the graph takes as 0 dB. The division drops
// part steps: 0x812F gives 4608 too. Steps from -128 to 127 fit the SWORD.
SWORD cMultiBCompressorControlUnitBase::ThresholdOf(UWORD raw)
{
    const int step = (static_cast<int>(raw) - 0x8000) / 16;
    return static_cast<SWORD>(step * 256);
}

// Returns 0 if the parameter has no driver or its driver holds another kind of value, so a caller
// cannot tell a missing driver from a raw value of zero.
UWORD cMultiBCompressorControlUnitBase::DriverValue(UWORD parameter) const
{
    cUserControlDriverWrapper* driver = GetDriver(parameter);
    auto* value = driver ? qobject_cast<cKivCCValueInterpreterQObject*>(driver->GetDriverQObject()) : nullptr;
    return value ? value->GetValue() : UWORD{0};
}

// Any state but 0 counts as on. A missing control counts as off, so a band without its in switch
// is shown shaded.
bool cMultiBCompressorControlUnitBase::SwitchOn(UWORD parameter) const
{
    auto* control = dynamic_cast<cUserControlSwitch*>(GetControl(parameter));
    return control && control->GetState() != 0;
}

// Gives null until the rows are built, which lets the look-ups that go through it be called early.
QWidget* cMultiBCompressorControlUnitBase::GetRow(const char* name) const
{
    return mRows ? mRows->Widget(name) : nullptr;
}

QWidget* cMultiBCompressorControlUnitBase::GetBandRow(const char* control, int band) const
{
    return GetRow(NumberedRow(control, band).constData());
}

// The ratios are looked up by row name because BindRatio links them by hand and the bindings do
// not list them. For the rest the first binding with this parameter decides. The result is null
// before the rows exist, or if the row's widget is not a user control.
cUserControl* cMultiBCompressorControlUnitBase::GetControl(UWORD parameter) const
{
    if (!mRows)
    {
        return nullptr;
    }
    if (parameter >= kRatio && parameter < kRatio + GetBandCount())
    {
        return dynamic_cast<cUserControl*>(GetBandRow("mRatio", parameter - kRatio));
    }
    for (const sFormRowBound& bound : mRows->GetBindings())
    {
        if (bound.mRow->mBinding.mParameter == parameter)
        {
            return dynamic_cast<cUserControl*>(mRows->Widget(bound.mRow->mName));
        }
    }
    return nullptr;
}

// Ratio drivers come from mRatios, the others from the rows. The limit of kMaxBands matches the
// check in MakeRatioControl, so the index stays within the bands that can have been bound there.
cUserControlDriverWrapper* cMultiBCompressorControlUnitBase::GetDriver(UWORD parameter) const
{
    if (parameter >= kRatio && parameter < kRatio + std::min<int>(GetBandCount(), kMaxBands))
    {
        return mRatios[parameter - kRatio];
    }
    return ParameterDriver(mRows, parameter);
}

// Shows the attack and release box of one band. The selected band and a band out of range are
// ignored, so a repeated press costs nothing and the visible box agrees with mSelectedBand.
void cMultiBCompressorControlUnitBase::SelectBand(UBYTE band)
{
    if (band == mSelectedBand || band >= GetBandCount())
    {
        return;
    }
    for (int i = 0; i < GetBandCount(); ++i)
    {
        mBoxes[i]->hide();
    }
    mSelectedBand = band;
    mBoxes[band]->show();
}

// A band is clear only when it is switched in and the unit is not bypassed; a band that is in
// while bypass is on is shaded. The graph gets the two states separately, as bypass concerns all
// its bands and the in state just this one.
void cMultiBCompressorControlUnitBase::BlockBand(int band)
{
    const bool in = SwitchOn(static_cast<UWORD>(kBandIn + band));
    const bool bypassed = SwitchOn(kBypass);
    const bool shaded = !(in && !bypassed);
    mBandFades[band]->setVisible(shaded);
    mBoxFades[band]->setVisible(shaded);
    mGraph->SetBypass(bypassed);
    mGraph->SetBandIn(static_cast<UBYTE>(band), in);
}

// Both meters and the graph get the same converted number, so the marks and the curve agree.
void cMultiBCompressorControlUnitBase::ThresholdChanged(int band)
{
    const SWORD threshold = ThresholdOf(DriverValue(static_cast<UWORD>(kThreshold + band)));
    mThresholdMeters[band]->SetThreshold(threshold);
    mFocusedMeters[band]->SetThreshold(threshold);
    mGraph->SetThreshold(static_cast<UBYTE>(band), threshold);
}

// Passes all the codes, not just the changed one, because the graph keeps the crossovers apart and
// needs the neighbours for that. With three bands the third code stays 0. The array holds three,
// so the panel can have at most four bands.
void cMultiBCompressorControlUnitBase::FrequencyChanged(int crossover)
{
    UWORD codes[3] = {};
    for (int i = 0; i < GetBandCount() - 1; ++i)
    {
        codes[i] = DriverValue(static_cast<UWORD>(kFrequency + i));
    }
    mGraph->SetCrossOverFrequencies(static_cast<UBYTE>(crossover), codes);
}

void cMultiBCompressorControlUnitBase::GainChanged(int band)
{
    mGraph->SetGain(static_cast<UBYTE>(band), cFXProgramDefine::RawToReal(DriverValue(static_cast<UWORD>(kGain + band))));
}

void cMultiBCompressorControlUnitBase::RatioChanged(int band)
{
    // A value below the table's first step is its first entry (1:1), as one beyond its last is.
    const int step = (static_cast<int>(DriverValue(static_cast<UWORD>(kRatio + band))) - 0x8000) / 16;
    // Raw 0x8340 is 832 above 0x8000, so step 52, the table's last entry (20:1). A missing driver
    // reads as 0, which gives a negative step and so 1:1.
    mGraph->SetRatio(static_cast<UBYTE>(band), static_cast<UWORD>(step < 0 ? 0 : step));
}

// Controls are released from the encoder only on the way into the large mode. Going back does not
// connect them again; the user picks one anew.
void cMultiBCompressorControlUnitBase::ToggleGraphMode()
{
    mGraphMode = !mGraphMode;
    if (mGraphMode)
    {
        // The large graph covers the band panels: none of their controls keeps the encoder.
        for (int band = 0; band < GetBandCount(); ++band)
        {
            for (UWORD first : {kGain, kThreshold, kRatio})
            {
                if (cUserControl* control = BandControl<cUserControl>(first, band))
                {
                    control->PublicRequestDisconnection();
                }
            }
        }
        // The hidden controls move the bands as well, so they give up the encoder together with
        // the controls that are covered.
        mLinkedControl->PublicRequestDisconnection();
        mRelativeControl->PublicRequestDisconnection();
    }
    ApplyGraphMode();
}

// Sets both the background and the graph from mGraphMode, so it can be called again at any time
// with the same result. The graph stands 4 pixels right of and below the background's corner at
// (99, 36), and only its height changes with the mode.
void cMultiBCompressorControlUnitBase::ApplyGraphMode()
{
    mLargeBackground->setVisible(mGraphMode);
    mGraph->setGeometry(103, 40, 573, mGraphMode ? 227 : 128);
}

// The switch's state number picks both the name on the button and the graph's mode, so the states
// have to be in the order of eMBCompSlopeMode. Without the switch, state 0 is used.
void cMultiBCompressorControlUnitBase::SlopeStateChanged()
{
    auto* slope = mRows->Get<cUserControlSwitch>("mSlope");
    const int mode = slope ? slope->GetState() : 0;
    mSlopeButton->SetLabelText(cFXGUIIdentity::GetMBCSlopeName(mode), cFXGUIIdentity::GetMBCSlopeName(mode));
    mGraph->SetSlopeMode(static_cast<eMBCompSlopeMode>(mode));
}

// The type belongs to the whole unit, so the labels and time controls of all bands follow it,
// including those in boxes that are hidden at the moment.
void cMultiBCompressorControlUnitBase::TypeStateChanged()
{
    auto* type = mRows->Get<cUserControlSwitch>("mType");
    const sCompressorTypeInfo info = cFXGUIIdentity::GetCompressorTypeInfo(type ? type->GetState() : 0);
    mTypeButton->SetLabelText(info.mName, info.mName);
    for (int band = 0; band < GetBandCount(); ++band)
    {
        for (cTextDisplay* label : {mLinkLabels[band], mAttackLabels[band], mReleaseLabels[band]})
        {
            label->SetActive(info.mManualControls);
        }
        for (UWORD first : {kAttack, kRelease})
        {
            // An automatic type sets the times itself: the controls take no touch, and still read their values.
            if (auto* control = BandControl<cValueWidget>(first, band))
            {
                // Set before the control is disabled, so that its text does not disappear in
                // between.
                control->SetTextShownWhenDisabled(true);
                control->setEnabled(info.mManualControls);
            }
            else if (QWidget* other = BandControl<QWidget>(first, band))
            {
                other->setEnabled(info.mManualControls);
            }
        }
    }
}

// The slope and type parameters belong to hidden switches, so their legends are tied to the
// buttons that stand for them. Those buttons are direct children of the panel, so their geometry
// is already in its coordinates.
void cMultiBCompressorControlUnitBase::AnchorLegends()
{
    if (GetControl(kSlope) && GetControl(kType))
    {
        SetLegendAnchor(GetControl(kSlope), mSlopeButton->geometry());
        SetLegendAnchor(GetControl(kType), mTypeButton->geometry());
    }
    const auto place = [this](const QWidget* widget) { return FXPanelLegends::Place(*this, widget); };
    for (int band = 0; band < GetBandCount(); ++band)
    {
        // The meter beside the threshold control shows the threshold's marks against the band's level.
        QWidget* threshold = GetControl(static_cast<UWORD>(kThreshold + band));
        if (!threshold || !mThresholdMeters[band])
        {
            continue;
        }
        // The anchor is the smallest rectangle around both the control and the meter, so the
        // legend belongs to the pair.
        SetLegendAnchor(threshold, place(threshold).united(place(mThresholdMeters[band])));
    }
}

// Works out the places from the current geometry and changes nothing. A band that lacks its panel,
// in switch, gain or ratio gets no legends at all, but the other bands and the crossovers still
// get theirs.
std::vector<sFXPanelLegend> cMultiBCompressorControlUnitBase::PlacedLegends() const
{
    std::vector<sFXPanelLegend> legends;
    const auto place = [this](const QWidget* widget) { return FXPanelLegends::Place(*this, widget); };
    for (int band = 0; band < GetBandCount(); ++band)
    {
        const auto parameter = [band](UWORD first) { return static_cast<UWORD>(first + band); };
        QWidget* bandPanel = GetBandRow("mBandPanel", band);
        if (!bandPanel || !GetControl(parameter(kBandIn)) || !GetControl(parameter(kGain)) ||
            !GetControl(parameter(kRatio)))
        {
            continue;
        }
        // One pixel below the panel's top edge; the in and gain legends share this line.
        const int topLine = place(bandPanel).top() + 1;
        const QRect gain = place(GetControl(parameter(kGain)));
        const QRect ratio = place(GetControl(parameter(kRatio)));
        legends.push_back(FXPanelLegends::Centred(*this, parameter(kBandIn), place(GetControl(parameter(kBandIn))),
                                                  topLine));
        legends.push_back(FXPanelLegends::Centred(*this, parameter(kGain), gain, topLine));
        // The gap between gain and ratio holds two lines: the threshold's, beside its meter, and the ratio's.
        const QSize size = FXPanelLegends::Size(*this, parameter(kThreshold));
        // QRect's bottom() is the last row inside the rectangle, so the legend begins on the first
        // row below the gain control.
        legends.push_back(
            FXPanelLegends::At(*this, parameter(kThreshold), QRect(QPoint(gain.left(), gain.bottom() + 1), size)));
        // The ratio's legend starts one line height above its control and so ends right before it.
        // The height is that of the threshold's legend, which assumes that both are equally tall.
        legends.push_back(FXPanelLegends::Centred(*this, parameter(kRatio), ratio, ratio.top() - size.height()));
    }
    // The graph starts right under the crossover frequencies: their legends stand on their right, before the
    // next band's listen switch.
    for (int crossover = 0; crossover + 1 < GetBandCount(); ++crossover)
    {
        const auto parameter = static_cast<UWORD>(kFrequency + crossover);
        if (QWidget* control = GetControl(parameter))
        {
            const QRect frequency = place(control);
            const QSize size = FXPanelLegends::Size(*this, parameter);
            // One free column is left after the control, since right() is its last column. The
            // added 1 evens out the rounding of center(): a control from y 10 to 29 has its centre
            // at 19, and a legend 10 high starts at 19 + 1 - 5 = 15, with five rows free above and
            // below.
            legends.push_back(FXPanelLegends::At(
                *this, parameter,
                QRect(QPoint(frequency.right() + 2, frequency.center().y() + 1 - size.height() / 2), size)));
        }
    }
    return legends;
}
