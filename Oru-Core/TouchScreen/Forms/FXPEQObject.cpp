/*
 * Builds and drives the four-band PEQ block of one FX return, drawn either as value fields or as a
 * response graph. Constant row tables describe the widgets and their links; the constructor first
 * creates the widgets from them, then links them by object name to the return's EQ intermediate,
 * and leaves the block hidden. Show and SetGraphMode afterwards only change what is visible.
 * Fields and graph are linked to the same intermediate, so both views follow one set of values
 * without talking to each other. Names must agree between tables, widget set-up and links, because
 * that is how the ends find each other.
 */
#include "Oru-Core/TouchScreen/Forms/FXPEQObject.h"

#include "Common/AddressBook/EngineObjectNameTable.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/AddressBook/EngineParameters.h"
#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/ContinuousController.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SwitchObject.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/Components/Binding/ControlVisibility.h"
#include "Oru-Core/Components/Binding/DataRepresenter.h"
#include "Oru-Core/Components/Binding/EQUserControlVisibility.h"
#include "Oru-Core/Components/Binding/SwitchControlDriverWrapper.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Graphs/ParametricWidget.h"
#include "Oru-Core/Components/Graphs/ParametricWidgetDriver.h"
#include "Oru-Core/Components/Meters/StereoReadyMeterContainer.h"
#include "Oru-Core/Components/Pictures/SwitchStyle.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/Components/Services/OruUIUtility.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Forms/PEQBandLooks.h"
#include "Oru-Core/TouchScreen/Forms/PEQFieldRows.h"
#include "Oru-Core/TouchScreen/Forms/PEQShelfVisibility.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Channels/ChannelManager.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"
#include "Oru-Core/UIModel/Channels/CopyPasteResetSwitchInterpreter.h"

#include <cstdio>

namespace
{
using namespace FormRow;
using namespace PEQFieldRows;

// The FX return EQ intermediate's methods: EQ in; per band b (LF, LM, HM, HF) gain, frequency, width and
// frequency range at their first band's method + b; the LF and HF types.
using sIntermediate = sParametricEqIntermediateParameters;
// The method behind the IN switch is a bypass, so its sense is opposite to the label; the switch's
// display is inverted for this when the controls are created.
constexpr UWORD kEQIn = sIntermediate::kUserBypass;
constexpr UWORD kBandGain = sIntermediate::kBandGain;
constexpr UWORD kBandFrequency = sIntermediate::kBandFrequency;
constexpr UWORD kBandWidth = sIntermediate::kBandWidth;
constexpr UWORD kLowType = sIntermediate::kBandType.Method(0);
// Types exist for the two outer bands only, so the high type sits at the last band's method and
// not at the one after kLowType.
constexpr UWORD kHighType = sIntermediate::kBandType.Method(sIntermediate::kChannelBands - 1);
constexpr UWORD kBandRange = sIntermediate::kBandFrequencyRange;
constexpr UWORD kRangeInput = M_CONTINUOUS_CONTROLLER_RANGE;
constexpr const char* kIntermediate = ObjectNameFormat(OBJECT_FX_RETURN_PARAMETRIC_EQ_INTERMEDIATE);
static_assert(PEQBandLooks::kBands == cFXPEQObject::kBands, "one name and colour per band");
// Selects this FX return for copy, paste and reset (one method per unit).
constexpr const char* kCopyPasteReset = cCopyPasteResetSwitchInterpreter::kObjectName;
constexpr UWORD kCopyPasteResetFXReturn = cCopyPasteResetSwitchInterpreter::P_FIRST_FX_RETURN_EQ;

// Has the maker signature that the Made row expects. The row itself is not needed here, since
// position and size stand in the table.
QWidget* MakeMeter(QWidget* parent, const sFormRow&)
{
    return new cStereoReadyMeterContainer(parent);
}

// The members are filled by position, so this order has to follow sFormRow's declaration. The
// width is fixed at 60, the same as the SEL switch placed inside its component.
constexpr sFormRow Labelled(const char* name, int x, int y, int height, const char* label)
{
    return {name, FORM_ROW_LABELLED, nullptr, x, y, 60, height, kLabelStyle, label, nullptr, 0, {}, nullptr};
}

// Makes one band's panel with its three fields. The band token is pasted into widget and driver
// names, and the index selects methods and limits: HF with index 3 gives "mHFPanel", "mHFGain" on
// kBandGain + 3 and the limits in kFrequencyRanges[3]. The width row carries no engine method,
// because LinkControls attaches the widths itself. Token and index must belong together, or a
// field would show another band's value.
#define FX_PEQ_BAND_ROWS(band, index, x)                                                                               \
    Panel("m" #band "Panel", nullptr, x, 53, 90, 140, 11, FORM_ROW_HIDDEN),                                            \
        Field("m" #band "Freq", "m" #band "Panel", 5, "%s PEQ " #band " Freq TFT Edit Box", kIntermediate,             \
              kBandFrequency + (index), kFrequencyFormat, kFrequencyRanges[index].mMinimum,                            \
              kFrequencyRanges[index].mMaximum),                                                                       \
        WidthField("m" #band "Width", "m" #band "Panel"),                                                              \
        Field("m" #band "Gain", "m" #band "Panel", 95, "%s PEQ " #band " Gain TFT Edit Box", kIntermediate,            \
              kBandGain + (index), kGainFormat, kGainRange.mMinimum, kGainRange.mMaximum)

// One block on the popup panel; "%s" is the block's name ("FX 3"), "%02d" the
// FX return's number.
const sFormRow kRows[] = {
    Labelled("mInComponent", 10, 75, 58, QT_TRANSLATE_NOOP("cUICommonTr", "IN")),
    BoundSwitch("mIn", "mInComponent", ROUNDED_GREEN_STYLE, 0, "%s PEQ In Out Switch", kIntermediate, kEQIn),
    Labelled("mSelectComponent", 10, 145, 61, QT_TRANSLATE_NOOP("cUICommonTr", "SEL")),
    Switch("mSelect", "mSelectComponent", 0, 0, 60, 35, ROUND_GREEN_STYLE, nullptr,
           FORM_ROW_FIXED_SIZE | FORM_ROW_MOMENTARY),
    Made("mMeter", nullptr, 622, 17, 11, 212, MakeMeter, FORM_ROW_HIDDEN),
    FX_PEQ_BAND_ROWS(LF, 0, 150),
    FX_PEQ_BAND_ROWS(LM, 1, 250),
    FX_PEQ_BAND_ROWS(HM, 2, 350),
    FX_PEQ_BAND_ROWS(HF, 3, 450),
    Panel("mLowShelfPanel", nullptr, 83, 66, 56, 116, 11, FORM_ROW_HIDDEN),
    // The type switches translate their three states to the band types.
    {"mLowShelf", FORM_ROW_SWITCH, "mLowShelfPanel", 5, 5, 46, 106, EQ_LF_TYPE_STYLE, nullptr, nullptr, 0,
     {FORM_DRIVER_EQ_TYPE, "%s PEQ Low Shelf Switch", kIntermediate, kLowType, FORM_LINK_BOTH_WAYS, true, {}, 0, 0, 0,
      0},
     nullptr},
    Panel("mHighShelfPanel", nullptr, 550, 66, 56, 116, 11, FORM_ROW_HIDDEN),
    {"mHighShelf", FORM_ROW_SWITCH, "mHighShelfPanel", 5, 5, 46, 106, EQ_HF_TYPE_STYLE, nullptr, nullptr, 0,
     {FORM_DRIVER_EQ_TYPE, "%s PEQ High Shelf Switch", kIntermediate, kHighType, FORM_LINK_BOTH_WAYS, true, {}, 1, 0,
      0, 0},
     nullptr},
};
// In these rows a widget that names a parent comes after that parent's row; keep this order when
// adding one.
const sFormRowTable kTable = Table("FX Return PEQ", "cFXForm", kRows);

// The shelves' fields show by the shelf types; each band's frequency range reaches its frequency driver's range
// input.
#define FX_PEQ_RANGE_LINK(band, index)                                                                                 \
    LinkRow("m" #band "RangeLink", "m" #band "Freq", "%s PEQ " #band " Freq TFT Edit Box", kRangeInput,              \
            kIntermediate, kBandRange + (index), FORM_LINK_FROM_TARGET, true)
// These links run from the intermediate only, so showing or hiding fields and changing a range
// never writes back to the EQ. The source names here must match the driver names in kRows and the
// visibility names used in LinkControls.
const sFormRow kControlLinkRows[] = {
    LinkRow("mLowShelfVisibilityLink", "mLowShelf", "%s PEQ Low Shelf Visibility Manager", M_SWITCH_STATE,
            kIntermediate, kLowType, FORM_LINK_FROM_TARGET, true),
    LinkRow("mHighShelfVisibilityLink", "mHighShelf", "%s PEQ High Shelf Visibility Manager", M_SWITCH_STATE,
            kIntermediate, kHighType, FORM_LINK_FROM_TARGET, true),
    FX_PEQ_RANGE_LINK(LF, 0),
    FX_PEQ_RANGE_LINK(LM, 1),
    FX_PEQ_RANGE_LINK(HM, 2),
    FX_PEQ_RANGE_LINK(HF, 3),
};
#undef FX_PEQ_RANGE_LINK
const sFormRowTable kControlLinkTable = Table("FX Return PEQ Links", "cFXForm", kControlLinkRows);

// The graph follows the intermediate: its in, its bands and the shelf types.
constexpr const char* kGraph = "%s PEQ Graph Widget";
// Both the graph's input and kEQIn are bypasses, so this link needs no inversion. The type links
// use bands 0 and kBands - 1, as the middle bands have no type.
const sFormRow kGraphLinkRows[] = {
    GraphLink("mGraphInLink", nullptr, kGraph, cParametricWidgetDriver::kBypass, kIntermediate, kEQIn,
              FORM_LINK_BOTH_WAYS),
    PEQ_GRAPH_BAND_LINKS(LF, 0, nullptr, kGraph, kIntermediate, kBandGain, kBandFrequency, kBandWidth, kBandRange),
    PEQ_GRAPH_BAND_LINKS(LM, 1, nullptr, kGraph, kIntermediate, kBandGain + 1, kBandFrequency + 1, kBandWidth + 1,
                         kBandRange + 1),
    PEQ_GRAPH_BAND_LINKS(HM, 2, nullptr, kGraph, kIntermediate, kBandGain + 2, kBandFrequency + 2, kBandWidth + 2,
                         kBandRange + 2),
    PEQ_GRAPH_BAND_LINKS(HF, 3, nullptr, kGraph, kIntermediate, kBandGain + 3, kBandFrequency + 3, kBandWidth + 3,
                         kBandRange + 3),
    GraphLink("mGraphLowTypeLink", nullptr, kGraph, GraphMethod(GRAPH_TYPE, 0), kIntermediate, kLowType,
              FORM_LINK_FROM_TARGET),
    GraphLink("mGraphHighTypeLink", nullptr, kGraph, GraphMethod(GRAPH_TYPE, cFXPEQObject::kBands - 1), kIntermediate,
              kHighType, FORM_LINK_FROM_TARGET),
};
const sFormRowTable kGraphLinkTable = Table("FX Return PEQ Graph Links", "cFXForm", kGraphLinkRows);

// Builds the widget name the band macro produced, for example "mLFFreq" for band 0 and "Freq". The
// band is used as an array index unchecked, so callers test the range first.
QByteArray RowName(int band, const char* kind)
{
    return QByteArray("m") + PEQBandLooks::kNames[band] + kind;
}
} // namespace

// The unit counts from 0 and the shown name from 1: unit 2 becomes "FX 3", the prefix of the
// block's object names. Creation must precede linking, which looks up the fields through mRows,
// and Hide needs both the rows and the graph.
cFXPEQObject::cFXPEQObject(cOruUIManagerHolder* holder, QWidget* parent, UBYTE unit)
    : QObject(parent), mHolder(holder), mUnit(unit), mName("FX " + QByteArray::number(unit + 1)), mParent(parent)
{
    // A null holder is accepted: the unit's number then stands in for the channel's, the meter
    // stays unlinked and no controller manager is used.
    if (holder)
    {
        mReturnChannel = holder->GetChannelManager()->GetChannel(STRIP_FX_RETURN, unit);
    }
    CreateControls();
    LinkControls();
    Hide();
}

// Deletes just the shelf visibility objects that LinkControls obtained. The graph is a child of
// the parent widget, not of this object, so it is left to that parent.
cFXPEQObject::~cFXPEQObject()
{
    for (cEQUserControlVisibilityManager*& manager : mVisibilityManagers)
    {
        delete manager;
        manager = nullptr;
    }
    // The lock is taken after the managers are gone and held to the end of the destructor, so the
    // drivers are destroyed under it.
    cRegistryLocker lock;
    for (cUserControlVisibilityDriver*& driver : mVisibilityDrivers)
    {
        delete driver;
        driver = nullptr;
    }
}

void cFXPEQObject::CreateControls()
{
    sFormRowContext context;
    context.mPrefix = mName;
    context.mEnginePrefix = QByteArray::fromStdString(cChannelModelConfiguration::Current()->UnitPathPrefix());
    // One-based for the "%02d" in the row names: without a channel, unit 2 gives 3.
    context.mNumber = (mReturnChannel ? mReturnChannel->GetNumber() : mUnit) + 1;
    context.mManager = mHolder ? mHolder->GetExternalControllerManager() : nullptr;
    mRows = new cFormRows(kTable, mParent, context);
    // Lets the switch show "in" while the bypass value behind it is off.
    GetInSwitch()->SetInvertedDisplay(true);
    for (int band = 0; band < kBands; ++band)
    {
        if (auto* panel = dynamic_cast<cStyledPanel*>(GetBandPanel(band)))
        {
            panel->SetBorderColour(PEQBandLooks::kColours[band]);
        }
    }
    // The shelf panels take the colours of the outer bands, LF and HF, whose types they switch.
    mRows->Get<cStyledPanel>("mLowShelfPanel")->SetBorderColour(PEQBandLooks::kColours[0]);
    mRows->Get<cStyledPanel>("mHighShelfPanel")->SetBorderColour(PEQBandLooks::kColours[kBands - 1]);

    auto* graph = new cParametricWidget(mParent);
    mGraph = graph;
    graph->setGeometry(95, 10, 500, 226);
    // The name given here is the one kGraph expands to, "FX 3 PEQ Graph Widget" for unit 2; the
    // graph links depend on the two staying equal.
    graph->Setup((mName + " PEQ Graph Widget").constData(), cParametricWidget::PEQ_MODE_FOUR_BANDS, nullptr);
    graph->SetFillSeparateCurves(true);
    graph->hide();

    GetMeter()->Setup((mName + " PEQ Out Meter").constData(), static_cast<GAIN>(0xD000), 0, 0x7FFF,
                      static_cast<GAIN>(0xFD00));
    GetMeter()->SetStereo(true);
    if (mReturnChannel)
    {
        GetMeter()->LinkToMeterPoint(mReturnChannel->GetFXReturnPreFadePostEQMeterPoint(), 0, false);
    }
}

void cFXPEQObject::LinkControls()
{
    // This string has to outlive the width loop, since intermediate points into its buffer. The
    // loop's own "name" is a separate variable that hides it and leaves that pointer valid.
    const std::string name = cChannelModelConfiguration::Current()->UnitPathPrefix() +
                             ObjectName(OBJECT_FX_RETURN_PARAMETRIC_EQ_INTERMEDIATE,
                                        mReturnChannel ? mReturnChannel->GetNumber() : mUnit);
    const char* intermediate = name.c_str();
    const sShelfTypeRow types[] = {
        {"mLowShelf", " PEQ Low Shelf Switch", " PEQ Low Shelf Visibility Manager", 0, kLowType},
        {"mHighShelf", " PEQ High Shelf Switch", " PEQ High Shelf Visibility Manager", 1, kHighType},
    };
    for (const auto& type : types)
    {
        // mBand here is the shelf's index, 0 or 1, and not a band number: index 1 maps to band 3,
        // the HF fields. The arrays below keep using the index.
        const int band = type.mBand == 0 ? 0 : kBands - 1;
        const QByteArray visibility = mName + type.mVisibility;
        const sShelfVisibility shelf = MakeShelfVisibility(visibility.constData(), GetField(band, "Freq"),
                                                           GetField(band, "Width"), GetField(band, "Gain"));
        mVisibilityManagers[static_cast<size_t>(type.mBand)] = shelf.mManager;
        mVisibilityDrivers[static_cast<size_t>(type.mBand)] = shelf.mDriver;
    }
    // The widths pick entries of the shared PEQ width table.
    mWidthTable = LabelsOf(cOruUIUtility::GetPEQWidthLabels());
    for (int band = 0; band < kBands; ++band)
    {
        const QByteArray name = mName + " PEQ " + PEQBandLooks::kNames[band] + " Width TFT Edit Box";
        // Each representer receives the address of mWidthTable, a member, so the table is filled
        // before this loop and stays in place after the function returns.
        auto* representer = new cUserControlDataRepresenter(GetField(band, "Width"), name.constData(), &mWidthTable,
                                                            mHolder ? mHolder->GetExternalControllerManager() : nullptr, LINEAR, 0);
        // By hand: a representer of the width table, a driver no row makes.
        representer->Link(intermediate, static_cast<UWORD>(kBandWidth + band), 0);
    }
    // Reuses the context of the widget rows so that "%s" and the number expand to the same names.
    // The visibility links refer to objects made by the shelf loop above.
    new cFormRows(kControlLinkTable, mParent, mRows->GetContext());
    // The SEL switch's state selects this return for copy, paste and reset; it is
    // not read back.
    // By hand: its target method is this return's own, counted from the unit's number, and takes no value at once.
    const QByteArray select = mName + " PEQ Select Switch";
    auto* selectDriver = new cSwitchControlDriverWrapper(GetSelectSwitch(), select.constData());
    // The method is the first FX return's plus the unit, so unit 3 uses kCopyPasteResetFXReturn +
    // 3.
    selectDriver->LinkOneWay(kCopyPasteReset, static_cast<UWORD>(kCopyPasteResetFXReturn + mUnit), 0, false);

    new cFormRows(kGraphLinkTable, mParent, mRows->GetContext());
}

// Shows the parts common to both views, then leaves the choice between fields and graph to
// SetGraphMode.
void cFXPEQObject::Show(bool graphMode)
{
    mRows->Widget("mInComponent")->show();
    mRows->Widget("mSelectComponent")->show();
    GetMeter()->show();
    SetGraphMode(graphMode);
}

// Switches between the views by visibility alone; no link is made or dropped, so the hidden view
// is current when it returns. It does not show IN, SEL or the meter, which is why Show does that
// first.
void cFXPEQObject::SetGraphMode(bool graphMode)
{
    // The fields are about to disappear, so the controller must let go of them first, or it could
    // go on turning a value that is no longer on screen.
    if (graphMode)
    {
        DisconnectTouchTurn();
    }
    for (int band = 0; band < kBands; ++band)
    {
        GetBandPanel(band)->setVisible(!graphMode);
    }
    mRows->Widget("mLowShelfPanel")->setVisible(!graphMode);
    mRows->Widget("mHighShelfPanel")->setVisible(!graphMode);
    GetGraph()->setVisible(graphMode);
}

void cFXPEQObject::Hide()
{
    DisconnectTouchTurn();
    for (const char* name : {"mInComponent", "mSelectComponent", "mMeter", "mLowShelfPanel", "mHighShelfPanel"})
    {
        mRows->Widget(name)->hide();
    }
    for (int band = 0; band < kBands; ++band)
    {
        GetBandPanel(band)->hide();
    }
    GetGraph()->hide();
}

// Releases whichever of the twelve band fields the controller manager currently holds; a widget
// outside this block keeps its connection. Does nothing without a manager.
void cFXPEQObject::DisconnectTouchTurn()
{
    cExternalControllerManagerBase* manager = mHolder ? mHolder->GetExternalControllerManager() : nullptr;
    if (!manager)
    {
        return;
    }
    for (int band = 0; band < kBands; ++band)
    {
        for (const char* kind : {"Freq", "Width", "Gain"})
        {
            manager->DisconnectWidgetIfCurrent(GetField(band, kind));
        }
    }
}

cParametricWidget* cFXPEQObject::GetGraph() const
{
    return mGraph;
}

cSwitchWidget* cFXPEQObject::GetInSwitch() const
{
    return mRows->Get<cSwitchWidget>("mIn");
}

cSwitchWidget* cFXPEQObject::GetSelectSwitch() const
{
    return mRows->Get<cSwitchWidget>("mSelect");
}

cValueWidget* cFXPEQObject::GetField(int band, const char* kind) const
{
    // The range test comes before RowName, so band 4 returns null instead of indexing past the
    // names. The temporary name lives until the lookup has finished.
    return band >= 0 && band < kBands ? mRows->Get<cValueWidget>(RowName(band, kind).constData()) : nullptr;
}

QWidget* cFXPEQObject::GetBandPanel(int band) const
{
    // Null for a band out of range; the callers here dereference the result directly, which holds
    // because their loops stay below kBands.
    return band >= 0 && band < kBands ? mRows->Widget(RowName(band, "Panel").constData()) : nullptr;
}

cStereoReadyMeterContainer* cFXPEQObject::GetMeter() const
{
    // The type asked for must remain the one MakeMeter creates.
    return mRows->Get<cStereoReadyMeterContainer>("mMeter");
}
