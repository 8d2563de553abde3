/*
 * Builds the EQ page from a table of rows and ties its switches, fields and graph to the channel
 * selector. Those links name the selector and not a channel, so ChangeChannel only has to move
 * what depends on the channel itself: meter, library, high-pass parts and permissions. The
 * constructor makes the rows first, because the later steps find their widgets by row name, then
 * band controls, guards, options and graph links, and starts channel tracking last. A field that
 * becomes connected also selects its band in the graph.
 */
#include "Oru-Core/TouchScreen/Processing/ParametricForm.h"

#include "Common/AddressBook/EngineObjectNameTable.h"
#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SwitchObject.h"
#include "Oru-Core/Components/Binding/ControlVisibility.h"
#include "Oru-Core/Components/Binding/DataRepresenter.h"
#include "Oru-Core/Components/Binding/EQUserControlVisibility.h"
#include "Oru-Core/Components/Binding/TranslationContexts.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/Components/Frames/SouthToolbarContextMenu.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Graphs/ParametricWidget.h"
#include "Oru-Core/Components/Graphs/ParametricWidgetDriver.h"
#include "Oru-Core/Components/Meters/StereoReadyMeterContainer.h"
#include "Oru-Core/Components/Pictures/SwitchStyle.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/Components/Services/OruUIUtility.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Forms/LibraryForm.h"
#include "Oru-Core/TouchScreen/Forms/PEQBandLooks.h"
#include "Oru-Core/TouchScreen/Forms/PEQFieldRows.h"
#include "Oru-Core/TouchScreen/Forms/PEQShelfVisibility.h"
#include "Oru-Core/TouchScreen/Forms/SelectedChannelTracking.h"
#include "Oru-Core/TouchScreen/Forms/UnitStatus.h"
#include "Oru-Core/TouchScreen/Processing/PEQOptionsForm.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"
#include "Oru-Core/UIModel/Channels/ChannelSelectorBlocks.h"

#include <QByteArray>

namespace
{
using namespace FormRow;
using namespace PEQFieldRows;

// The selector's methods: per band b (LF, LM, HM, HF) width, frequency, gain and frequency range, 4 apart; EQ
// in/out, select, LF and HF type; the high-pass filter's frequency, in and type.
constexpr UWORD kBandWidth = ChannelSelectorMap::Method(ChannelSelectorMap::PEQSelected(0, 0));
// These are the methods of band 0, and band b adds 4 * b: the HM band (b = 2) has its frequency at
// kBandFrequency + 8. The rows, the graph links and the width representers rely on this same step.
constexpr UWORD kBandFrequency = ChannelSelectorMap::Method(ChannelSelectorMap::PEQSelected(0, 1));
constexpr UWORD kBandGain = ChannelSelectorMap::Method(ChannelSelectorMap::PEQSelected(0, 2));
constexpr UWORD kBandRange = ChannelSelectorMap::Method(ChannelSelectorMap::PEQSelected(0, 3));
constexpr UWORD kEQIn = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_PEQ_IN);
constexpr UWORD kEQSelect = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_PEQ_SELECT);
constexpr UWORD kLowType = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_PEQ_LOW_MODE);
constexpr UWORD kHighType = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_PEQ_HIGH_MODE);
constexpr UWORD kHPFFrequency = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_HPF_FREQUENCY);
constexpr UWORD kHPFIn = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_HPF_IN);
constexpr UWORD kHPFType = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_HPF_3);
constexpr const char* kSelector = ObjectNameFormat(OBJECT_CHANNEL_SELECTOR);
// The loops below run to the form's kBands but index the arrays of PEQBandLooks, so a difference
// between the two would read past the names and colours or leave bands out.
static_assert(PEQBandLooks::kBands == cParametricForm::kBands, "one name and colour per band");
const QColor kHPFColour(220, 0, 220);

constexpr eUserPermissions kEQPermission = static_cast<eUserPermissions>(12);
constexpr eUserPermissions kPEQPermission = static_cast<eUserPermissions>(18);

// The two driver names must keep the wording of kGraph and kHPFGraph, since the link rows use
// those formats to name the graph's ends of their links.
QWidget* MakeGraph(QWidget* parent, const sFormRow&)
{
    auto* graph = new cParametricWidget(parent);
    const QByteArray eq = QByteArray(cParametricForm::kPrefix) + " PEQ Graph Widget";
    const QByteArray hpf = QByteArray(cParametricForm::kPrefix) + " HPF Graph Widget";
    graph->resize(645, 330);
    graph->Setup(eq.constData(), cParametricWidget::PEQ_MODE_CHANNEL, hpf.constData());
    return graph;
}

QWidget* MakeMeter(QWidget* parent, const sFormRow&)
{
    auto* meter = new cStereoReadyMeterContainer(parent);
    const QByteArray name = QByteArray(cParametricForm::kPrefix) + " PEQ Out Meter";
    // Read as signed 16-bit values, 0xFD00 is -768 and 0xD000 is -12288. The overview tiles count
    // -768 as a fall of 3 dB, so 256 make one dB and 0xD000 is -48 dB. The last two arguments
    // equal the tiles' kInstantRise and kFall.
    meter->Setup(name.constData(), static_cast<GAIN>(0xD000), 0, 0x7FFF, static_cast<GAIN>(0xFD00));
    return meter;
}

constexpr sFormRow Labelled(const char* name, const char* parent, int x, int y, const char* label)
{
    return {name, FORM_ROW_LABELLED, parent, x, y, 60, 61, kLabelStyle, label, nullptr, 0, {}, nullptr};
}

// One band's panel with its frequency, width and gain fields (the width is bound in code, through the table).
#define PEQ_BAND_ROWS(band, index, x)                                                                             \
    Panel("m" #band "BandControlPanel", "mInOutComponentFrame", x, 0, 90, 140, 11),                                \
        Field("m" #band "BandFrequencyTextField", "m" #band "BandControlPanel", 5,                                 \
              "%s PEQ " #band " Freq TFT Edit Box", kSelector, kBandFrequency + 4 * (index), kFrequencyFormat,      \
              kFrequencyRanges[index].mMinimum, kFrequencyRanges[index].mMaximum, kBandRange + 4 * (index)),       \
        WidthField("m" #band "BandWidthTextField", "m" #band "BandControlPanel"),                                  \
        Field("m" #band "BandGainTextField", "m" #band "BandControlPanel", 95, "%s PEQ " #band " Gain TFT Edit Box", \
              kSelector, kBandGain + 4 * (index), kGainFormat, kGainRange.mMinimum, kGainRange.mMaximum)

// The page: the upper panel (switches and high-pass filter, graph, meter) over the band panel.
const sFormRow kRows[] = {
    Panel("mMainPanel", nullptr, 0, 0, 790, 350, 3),
    Made("mSCFrame", "mMainPanel", 10, 10, 90, 330, &MakePlainWidget),
    Labelled("mInOutLEDSwitch", "mSCFrame", 15, 0, QT_TRANSLATE_NOOP("cUICommonTr", "IN")),
    BoundSwitch("mInOutSwitch", "mInOutLEDSwitch", ROUNDED_GREEN_STYLE, 0, "PEQ In Out Switch", kSelector, kEQIn),
    Labelled("mSelectSwitch", "mSCFrame", 15, 70, QT_TRANSLATE_NOOP("cUICommonTr", "SEL")),
    BoundSwitch("mSelSwitch", "mSelectSwitch", ROUND_GREEN_STYLE, FORM_ROW_MOMENTARY, "PEQ Select Switch", kSelector,
                kEQSelect),
    Panel("mHPFPanel", "mSCFrame", 0, 210, 90, 115, 11),
    Labelled("mPreampHPFInOutSwitch", "mHPFPanel", 15, 5, QT_TRANSLATE_NOOP("cUICommonTr", "HPF")),
    BoundSwitch("mHPFSwitch", "mPreampHPFInOutSwitch", ROUNDED_GREEN_STYLE, 0, "PEQ HPF In Out Switch", kSelector,
                kHPFIn),
    Field("mHPFFrequencyTextField", "mHPFPanel", 70, "PEQ HPF Frequency Textfield", kSelector, kHPFFrequency,
          kFrequencyFormat, 10699, 41314, 0),
    Made("mPEQGraph", "mMainPanel", 110, 10, 645, 330, &MakeGraph),
    Made("mPEQOutputMeter", "mMainPanel", 765, 10, 15, 330, &MakeMeter),
    MadeWith("mLibraryPanel", nullptr, 0, 355, 230, 165, &FormRow::MadeWithHolder<cLibraryForm>),
    Panel("mInOutComponentPanel", nullptr, 240, 355, 550, 165, 3),
    Made("mInOutComponentFrame", "mInOutComponentPanel", 10, 10, 530, 145, &MakePlainWidget),
    Panel("mLFBandTypePanel", "mInOutComponentFrame", 3, 13, 56, 116, 11),
    // The type switches translate their three states to the band types.
    {"mLFBandTypeSwitch", FORM_ROW_SWITCH, "mLFBandTypePanel", 5, 5, 46, 106, EQ_LF_TYPE_STYLE, nullptr, nullptr, 0,
     {FORM_DRIVER_EQ_TYPE, "PEQ Low Shelf Switch", kSelector, kLowType, FORM_LINK_BOTH_WAYS, true, {}, 0, 0, 0, 0},
     nullptr},
    PEQ_BAND_ROWS(LF, 0, 70),
    PEQ_BAND_ROWS(LM, 1, 170),
    PEQ_BAND_ROWS(HM, 2, 270),
    PEQ_BAND_ROWS(HF, 3, 370),
    Panel("mHFBandTypePanel", "mInOutComponentFrame", 470, 13, 56, 116, 11),
    {"mHFBandTypeSwitch", FORM_ROW_SWITCH, "mHFBandTypePanel", 5, 5, 46, 106, EQ_HF_TYPE_STYLE, nullptr, nullptr, 0,
     {FORM_DRIVER_EQ_TYPE, "PEQ High Shelf Switch", kSelector, kHighType, FORM_LINK_BOTH_WAYS, true, {}, 1, 0, 0, 0},
     nullptr},
};
// The row names are the keys to the page: the getters, FieldName, the guards and kLinkRows find
// widgets by these strings, and no compiler check ties them together. Rename a row and its lookups
// together.
const sFormRowTable kTable = Table("PEQ", "cParametricForm", kRows);

// Once the bands' controls are made: the shelves' fields show by the shelf types, and the graph follows the
// selector (its bands, the shelf types and the high-pass filter's frequency and type).
constexpr const char* kGraph = "%s PEQ Graph Widget";
constexpr const char* kHPFGraph = "%s HPF Graph Widget";
// Links marked FROM_TARGET only follow the selector: the shelf and filter types change the graph
// and the fields' visibility but are not set from there. EQ in and the filter's frequency run both
// ways, so a change made on the graph also reaches the selector. The filter's in switch has no row
// here because LinkGraph connects it by signal.
const sFormRow kLinkRows[] = {
    LinkRow("mLowShelfVisibilityLink", "mLFBandTypeSwitch", "PEQ Low Shelf Visibility Manager", M_SWITCH_STATE,
            kSelector, kLowType, FORM_LINK_FROM_TARGET, true),
    LinkRow("mHighShelfVisibilityLink", "mHFBandTypeSwitch", "PEQ High Shelf Visibility Manager", M_SWITCH_STATE,
            kSelector, kHighType, FORM_LINK_FROM_TARGET, true),
    GraphLink("mGraphInLink", "mPEQGraph", kGraph, cParametricWidgetDriver::kBypass, kSelector, kEQIn,
              FORM_LINK_BOTH_WAYS),
    PEQ_GRAPH_BAND_LINKS(LF, 0, "mPEQGraph", kGraph, kSelector, kBandGain, kBandFrequency, kBandWidth, kBandRange),
    PEQ_GRAPH_BAND_LINKS(LM, 1, "mPEQGraph", kGraph, kSelector, kBandGain + 4, kBandFrequency + 4, kBandWidth + 4,
                         kBandRange + 4),
    PEQ_GRAPH_BAND_LINKS(HM, 2, "mPEQGraph", kGraph, kSelector, kBandGain + 8, kBandFrequency + 8, kBandWidth + 8,
                         kBandRange + 8),
    PEQ_GRAPH_BAND_LINKS(HF, 3, "mPEQGraph", kGraph, kSelector, kBandGain + 12, kBandFrequency + 12,
                         kBandWidth + 12, kBandRange + 12),
    GraphLink("mGraphLowTypeLink", "mPEQGraph", kGraph, GraphMethod(GRAPH_TYPE, 0), kSelector, kLowType,
              FORM_LINK_FROM_TARGET),
    GraphLink("mGraphHighTypeLink", "mPEQGraph", kGraph, GraphMethod(GRAPH_TYPE, cParametricForm::kBands - 1),
              kSelector, kHighType, FORM_LINK_FROM_TARGET),
    GraphLink("mHPFGraphFrequencyLink", "mPEQGraph", kHPFGraph, cHPFWidgetDriver::P_FREQUENCY, kSelector,
              kHPFFrequency, FORM_LINK_BOTH_WAYS),
    GraphLink("mHPFGraphTypeLink", "mPEQGraph", kHPFGraph, cHPFWidgetDriver::P_TYPE, kSelector, kHPFType,
              FORM_LINK_FROM_TARGET),
};
const sFormRowTable kLinkTable = Table("PEQ Links", "cParametricForm", kLinkRows);

// Builds the names that PEQ_BAND_ROWS gives its fields: "LF" and "Gain" make
// "mLFBandGainTextField".
QByteArray FieldName(const char* band, const char* kind)
{
    return QByteArray("m") + band + "Band" + kind + "TextField";
}

// A band's field of that kind ("Frequency", "Width", "Gain"); none for a band out of range.
cValueWidget* BandField(const cFormRows* rows, int band, const char* kind)
{
    // Tested before kNames is indexed, so a band of -1 yields null instead of a read outside the
    // array.
    if (band < 0 || band >= PEQBandLooks::kBands)
    {
        return nullptr;
    }
    return rows->Get<cValueWidget>(FieldName(PEQBandLooks::kNames[band], kind).constData());
}

// The selector's full name for links made by hand, which have no row context to supply the unit's
// prefix.
QByteArray SelectorName()
{
    return ChannelModelUnitPrefix() + kSelector;
}
} // namespace

cParametricForm::cParametricForm(cOruUIManagerHolder* holder, QWidget* parent)
    : cFormBase(parent)
    , mHolder(holder)
{
    SetHelpTag(QStringLiteral("PEQ"));
    setObjectName(QStringLiteral("cParametricForm"));
    resize(790, 520);
    setStyleSheet(QStringLiteral("color: rgb(208,208,208);\nfont: 13pt \"Swis721 BlkCn BT\";"));
    // The context carries two prefixes: the unit's, for the engine's objects, and the page's own
    // kPrefix, for the drivers made here.
    sFormRowContext context = FormRow::OnScreen(mHolder, ChannelModelUnitPrefix(), kPrefix);
    mRows = new cFormRows(kTable, this, context);
    for (int band = 0; band < kBands; ++band)
    {
        const QByteArray panel = QByteArray("m") + PEQBandLooks::kNames[band] + "BandControlPanel";
        if (auto* styled = mRows->Get<cStyledPanel>(panel.constData()))
        {
            styled->SetBorderColour(PEQBandLooks::kColours[band]);
        }
    }
    // The type panels take the colours of the bands they act on, LF (0) at the left and HF (3) at
    // the right.
    if (auto* styled = mRows->Get<cStyledPanel>("mLFBandTypePanel"))
    {
        styled->SetBorderColour(PEQBandLooks::kColours[0]);
    }
    if (auto* styled = mRows->Get<cStyledPanel>("mHFBandTypePanel"))
    {
        styled->SetBorderColour(PEQBandLooks::kColours[3]);
    }
    if (auto* styled = mRows->Get<cStyledPanel>("mHPFPanel"))
    {
        styled->SetBorderColour(kHPFColour);
    }
    // The selector's EQ in and HPF in carry the blocks' bypass (1 bypassed): the switches show the next state's
    // image, so they are lit while the EQ or the filter is in.
    for (const char* name : {"mInOutSwitch", "mHPFSwitch"})
    {
        if (cSwitchWidget* in = GetSwitch(name))
        {
            in->SetInvertedDisplay(true);
        }
    }
    // Has to come before LinkGraph, whose first rows link to the shelf visibility managers that
    // are made here under the same names.
    MakeBandControls();
    cParametricWidget* graph = GetGraph();
    // The form only emits a request for a band and the graph carries it out, so
    // GraphRepresentedTextFieldSelected needs no graph of its own to call.
    if (graph)
    {
        connect(this, &cParametricForm::RequestHPFGraphBandSelection, graph, &cParametricWidget::ExternalSelectHPFBand);
        connect(this, &cParametricForm::RequestPEQGraphBandSelection, graph, &cParametricWidget::ExternalSelectPEQBand);
    }
    if (cValueWidget* hpf = GetHPFFrequencyField())
    {
        connect(hpf, &cUserControl::ConnectionChanged, this, &cParametricForm::GraphRepresentedTextFieldSelected);
    }
    // Frequency, width and gain of a band report to the same slot, which tells them apart by the
    // sender.
    for (int band = 0; band < kBands; ++band)
    {
        for (cValueWidget* field : {GetFrequencyField(band), GetWidthField(band), GetGainField(band)})
        {
            if (field)
            {
                connect(field, &cUserControl::ConnectionChanged, this,
                        &cParametricForm::GraphRepresentedTextFieldSelected);
            }
        }
    }
    // The library type is a fixed key that stays the same in every language; only the second text,
    // the one passed through tr, is translated.
    if (cLibraryForm* library = GetLibraryPanel())
    {
        library->SetOwnerForm(this);
        library->SetLibraryType(QStringLiteral("PEQ"), tr("PEQ"));
    }
    MakeGuards();
    MakeOptions();
    LinkGraph();
    // Comes last because ChangeChannel uses the meter, the library, the graph and the guards,
    // which must exist by then.
    TrackSelectedChannel(mHolder, this, &cParametricForm::ChangeChannel);
}

// The visibility objects were given the band fields, which are child widgets and are destroyed
// only after this body, in the base class. Deleting the objects here means they go while the
// fields still exist.
cParametricForm::~cParametricForm()
{
    // Held over the whole loop, so the registry stays locked while the drivers and managers are
    // taken down.
    cRegistryLocker lock;
    for (size_t i = 0; i < mVisibilityDrivers.size(); ++i)
    {
        // The driver goes before the manager it was made with. Both arrays are walked with one
        // index, so they must have the same size; a slot that was not filled is harmless if null,
        // as deleting null does nothing.
        delete mVisibilityDrivers[i];
        mVisibilityDrivers[i] = nullptr;
        delete mVisibilityManagers[i];
        mVisibilityManagers[i] = nullptr;
    }
}

// Makes the controls that the row table cannot: visibility of the shelf bands' fields, and the
// link of each width field to the table of widths.
void cParametricForm::MakeBandControls()
{
    // The types show or hide the fields.
    const sShelfTypeRow types[] = {
        {"mLFBandTypeSwitch", "PEQ Low Shelf Switch", "PEQ Low Shelf Visibility Manager", 0, kLowType},
        {"mHFBandTypeSwitch", "PEQ High Shelf Switch", "PEQ High Shelf Visibility Manager", 1, kHighType},
    };
    const QByteArray selector = SelectorName();
    for (const auto& type : types)
    {
        // mBand counts shelves, not bands: 0 is the low shelf and 1 the high one. The high shelf
        // therefore keeps its manager and driver in slot 1 but takes the fields of the last band,
        // kBands - 1.
        const int band = type.mBand == 0 ? 0 : kBands - 1;
        const sShelfVisibility shelf =
            MakeShelfVisibility(type.mVisibility, GetFrequencyField(band), GetWidthField(band), GetGainField(band));
        mVisibilityManagers[static_cast<size_t>(type.mBand)] = shelf.mManager;
        mVisibilityDrivers[static_cast<size_t>(type.mBand)] = shelf.mDriver;
    }
    // The widths pick entries of the PEQ width table; the selector carries the index x 256.
    // The shared table may be rebuilt (a new language, another console in this process): it is read afresh.
    mWidthTable = LabelsOf(cOruUIUtility::GetPEQWidthLabels());
    for (int band = 0; band < kBands; ++band)
    {
        cValueWidget* field = GetWidthField(band);
        if (!field)
        {
            continue;
        }
        // Follows the pattern of the frequency and gain names in PEQ_BAND_ROWS, so the LM band's
        // driver is the page prefix followed by " PEQ LM Width TFT Edit Box".
        const QByteArray name = QByteArray(kPrefix) + " PEQ " + PEQBandLooks::kNames[band] + " Width TFT Edit Box";
        // The representer is given the address of the form's own table, so mWidthTable has to be
        // filled before this loop. Without a holder it gets no external controller manager.
        auto* representer = new cUserControlDataRepresenter(field, name.constData(), &mWidthTable,
                                                            mHolder ? mHolder->GetExternalControllerManager() : nullptr, LINEAR, 0);
        // By hand: a representer of the width table, a driver no row makes.
        representer->Link(selector.constData(), static_cast<UWORD>(kBandWidth + 4 * band), 0);
        mWidths[static_cast<size_t>(band)] = representer;
    }
}

// Connects the graph in two ways: the high-pass filter's in state by a signal of the page's
// switch, the rest by the rows of kLinkTable.
void cParametricForm::LinkGraph()
{
    cParametricWidget* graph = GetGraph();
    if (!graph)
    {
        return;
    }
    // The selector's HPF in is the filter's bypass, while the high-pass driver's parameter 1 takes "in": the band
    // follows the page's HPF switch, which holds the bypass, instead.
    if (cSwitchWidget* in = GetSwitch("mHPFSwitch"))
    {
        // The graph is also the connection's context object, so Qt drops the connection when the
        // graph is destroyed and the captured pointer is not used after that. A state of 1 means
        // bypassed and takes the filter out of the curve.
        connect(in, &cSwitchWidget::StateChangedSignal, graph,
                [graph](UBYTE bypass) { graph->SetHPFOut(bypass != 0); });
        // The signal reports only later changes, so the present state is handed over once here;
        // otherwise the graph could show the wrong state until the switch next moved.
        graph->SetHPFOut(in->GetCurrentState() != 0);
    }
    // Nothing looks these link rows up later, so the pointer is not kept.
    new cFormRows(kLinkTable, this, FormRow::OnScreen(mHolder, ChannelModelUnitPrefix(), kPrefix));
}

// The switches with the graph and the band fields lie in two separate panels, so each gets a guard
// of its own. The library panel is under neither of them. Both start with the EQ permission, which
// EvaluateGuards replaces to suit the channel.
void cParametricForm::MakeGuards()
{
    if (QWidget* upper = mRows->Widget("mMainPanel"))
    {
        mUpperGuard = new cPermissionBlockingWidget(upper, this, kEQPermission);
    }
    if (QWidget* bands = mRows->Widget("mInOutComponentPanel"))
    {
        mBandGuard = new cPermissionBlockingWidget(bands, this, kEQPermission);
    }
}

// Puts the options form into the styled panel of a toolbar menu. Both are 270 x 290, so the form
// fills the menu.
void cParametricForm::MakeOptions()
{
    mOptionsMenu = new cSouthToolbarContextMenu(270, 290, this);
    mOptionsMenu->setObjectName(QStringLiteral("PEQOptions"));
    mOptionsMenu->SetHelpTag(QStringLiteral("PEQOptions"));
    SetContextMenuLabel(cUICommonTr::tr("OPTIONS", "Context menu label"));
    mOptions = new cPEQOptionsForm(mHolder, mOptionsMenu->GetStyledPanel());
    mOptions->setGeometry(0, 0, 270, 290);
    mOptions->show();
    AddSubForm(mOptions);
    SetSouthToolbarContextMenu(mOptionsMenu);
    SetSouthToolbarContextMenuEnabled(true);
    if (cParametricWidget* graph = GetGraph())
    {
        // The options form read the preference in its constructor, before anyone could be
        // connected to its signal, so the first value is fetched here and the signal covers the
        // later changes.
        graph->SetFillSeparateCurves(mOptions->GetFillCurves());
        connect(mOptions, &cPEQOptionsForm::FillCurvesOptionChanged, graph, &cParametricWidget::SetFillSeparateCurves);
    }
}

// Chooses the permission by the channel's strip type: type 3 needs kEQPermission, type 9 needs
// kPEQPermission. Types in neither group, such as 6, and the -1 used when there is no channel turn
// the check off.
void cParametricForm::EvaluateGuards()
{
    const int type = mChannel ? static_cast<int>(mChannel->GetChannelStripType()) : -1;
    const bool eq = type == 1 || type == 2 || type == 3 || type == 12;
    const bool peq = type == 4 || type == 5 || (type >= 8 && type <= 11);
    for (cPermissionBlockingWidget* guard : {mUpperGuard, mBandGuard})
    {
        if (!guard)
        {
            continue;
        }
        // With the check about to be turned off, the guard simply keeps its former permission.
        if (eq || peq)
        {
            guard->SetPermission(eq ? kEQPermission : kPEQPermission);
        }
        guard->SetPermissionCheckEnabled(eq || peq);
    }
}

// Moves the page to a newly selected channel. No channel, or one that is not an input, mix or FX
// return, is ignored entirely, so the page goes on showing the previous one and mChannel never
// holds another kind.
void cParametricForm::ChangeChannel(cChannel* channel)
{
    if (!channel)
    {
        return;
    }
    const eChannelKind kind = channel->GetKind();
    if (kind != CHANNEL_KIND_INPUT && kind != CHANNEL_KIND_MIX && kind != CHANNEL_KIND_FX_RETURN)
    {
        return;
    }
    cStereoReadyMeterContainer* meter = GetMeter();
    if (meter)
    {
        // Drops the old channel's levels before the meter is linked to the new point, so they are
        // not shown as the new channel's.
        meter->ResetLevels();
    }
    mChannel = channel;
    if (cLibraryForm* library = GetLibraryPanel())
    {
        // The library works on named audio objects, so it is given the new channel's PEQ object;
        // without this it would stay with the channel shown before.
        library->SetLibraryObjectNames({channel->GetPEQAudioObjectName()});
    }
    if (meter)
    {
        meter->SetStereo(channel->IsStereo());
        meter->LinkToMeterPoint(channel->GetPostPEQMeterPoint(), 0, false);
    }
    // The high-pass filter is offered for inputs only. Its panel and its band in the graph are
    // switched together, so a mix or an FX return shows neither the controls nor an active band.
    const bool input = kind == CHANNEL_KIND_INPUT;
    if (QWidget* panel = GetHPFPanel())
    {
        panel->setVisible(input);
    }
    if (cParametricWidget* graph = GetGraph(); graph && graph->GetPreampHPFBand())
    {
        graph->GetPreampHPFBand()->SetEnabled(input);
    }
    // Reads mChannel, so it must follow the assignment above, and it must precede the test of the
    // upper guard's visibility below.
    EvaluateGuards();
    cExternalControllerManagerBase* manager = mHolder ? mHolder->GetExternalControllerManager() : nullptr;
    // If the guard now covers the page, a control of this form that is still connected to the
    // external controller is released, since the guard covers the screen and would not by itself
    // end that connection. The ancestor test leaves controls of other forms connected.
    if (manager && mUpperGuard && mUpperGuard->isVisible() && manager->GetConnectedWidget() &&
        isAncestorOf(manager->GetConnectedWidget()))
    {
        manager->DisconnectCurrentWidget();
    }
}

// Must be reached through a signal, as sender() identifies the field only then. A field losing its
// connection changes nothing, so the graph keeps its selected band until another field is
// connected or the page is hidden.
void cParametricForm::GraphRepresentedTextFieldSelected(bool selected)
{
    if (!selected)
    {
        return;
    }
    QObject* field = sender();
    if (field == GetHPFFrequencyField())
    {
        emit RequestHPFGraphBandSelection();
        return;
    }
    for (int band = 0; band < kBands; ++band)
    {
        // The three fields of a band select the same one: the width, gain or frequency field of HM
        // each request band 2.
        if (field == GetFrequencyField(band) || field == GetWidthField(band) || field == GetGainField(band))
        {
            emit RequestPEQGraphBandSelection(static_cast<UBYTE>(band));
            return;
        }
    }
}

// Clears the graph's band selection as the page goes away, so it does not come back with a band
// still selected that no field is connected to.
void cParametricForm::FormHidden()
{
    if (cParametricWidget* graph = GetGraph())
    {
        graph->ExternalResetSelectedBand();
    }
    cFormBase::FormHidden();
}

cParametricWidget* cParametricForm::GetGraph() const
{
    return mRows->Get<cParametricWidget>("mPEQGraph");
}

cStereoReadyMeterContainer* cParametricForm::GetMeter() const
{
    return mRows->Get<cStereoReadyMeterContainer>("mPEQOutputMeter");
}

QWidget* cParametricForm::GetHPFPanel() const
{
    return mRows->Widget("mHPFPanel");
}

// Takes the row name of the switch itself, such as "mHPFSwitch", not that of the labelled frame
// around it, "mPreampHPFInOutSwitch".
cSwitchWidget* cParametricForm::GetSwitch(const char* name) const
{
    return mRows->Get<cSwitchWidget>(name);
}

// Like the width and gain getters below, gives null for a band out of range, so callers test the
// result.
cValueWidget* cParametricForm::GetFrequencyField(int band) const
{
    return BandField(mRows, band, "Frequency");
}

cValueWidget* cParametricForm::GetWidthField(int band) const
{
    return BandField(mRows, band, "Width");
}

cValueWidget* cParametricForm::GetGainField(int band) const
{
    return BandField(mRows, band, "Gain");
}

// The filter is not one of the numbered bands and its field does not follow the pattern of
// FieldName, so it is looked up by its own name.
cValueWidget* cParametricForm::GetHPFFrequencyField() const
{
    return mRows->Get<cValueWidget>("mHPFFrequencyTextField");
}

cLibraryForm* cParametricForm::GetLibraryPanel() const
{
    return mRows->Get<cLibraryForm>("mLibraryPanel");
}
