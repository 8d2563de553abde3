/*
 * Builds the gate page from a table of rows, where a row gives a widget's name, parent and place
 * and, for a control or link, the selector parameter behind it. The constructor makes the rows
 * first, because Connect, the guards and the other set-up steps find their widgets by row name.
 * After that the bindings stay as they are: ChangeChannel moves the history, the library's object
 * names and the guards to the new input. The graph's drag points and the threshold and depth
 * fields select each other through kPointFields, where a field's place is its point's number.
 */
#include "Oru-Core/TouchScreen/Processing/GateForm.h"

#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/Components/Graphs/GateGraphDriver.h"
#include "Oru-Core/Components/Graphs/ParametricWidget.h"
#include "Oru-Core/Components/Meters/HistogramWidget.h"
#include "Oru-Core/Components/Meters/MeterWidget.h"
#include "Oru-Core/Components/Pictures/SwitchStyle.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Forms/LibraryForm.h"
#include "Oru-Core/TouchScreen/Forms/SelectedChannelTracking.h"
#include "Oru-Core/TouchScreen/Processing/DynamicsPageParts.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Channels/ChannelSelectorBlocks.h"
#include "Oru-Core/UIModel/Metering/MardoMeteringRepeater.h"

#include <QByteArray>

namespace
{
using namespace FormRow;
using namespace DynamicsPage;

// The selector's gate parameters.
using namespace ChannelSelectorMap;
// Some of these numbers serve several rows. kIn, for one, is behind the in/out switch, the graph's
// switch link, and the links that activate the gain-reduction meter and the history, so changing
// it moves all four together.
constexpr UWORD kSCHighPass = Method(SEL_GATE_SC_HIGH_PASS);
constexpr UWORD kSCLowPass = Method(SEL_GATE_SC_LOW_PASS);
constexpr UWORD kAttack = Method(SEL_GATE_ATTACK);
constexpr UWORD kRelease = Method(SEL_GATE_RELEASE);
constexpr UWORD kThreshold = Method(SEL_GATE_THRESHOLD);
constexpr UWORD kDepth = Method(SEL_GATE_DEPTH);
constexpr UWORD kHold = Method(SEL_GATE_HOLD);
constexpr UWORD kSCIn = Method(SEL_GATE_SC_IN);
constexpr UWORD kSCSelect = Method(SEL_GATE_SC_SELECT);
constexpr UWORD kIn = Method(SEL_GATE_IN);
constexpr UWORD kSelect = Method(SEL_GATE_SELECT);
// The Metering Repeater's meters of the selected channel's gate.
constexpr UWORD kRepeaterGainReduction = cMardoMeteringRepeater::M_SELECTED_GATE_REDUCTION;
// The constructor hands both numbers to LinkMeters, gain reduction first and side chain second.
// Both are UWORD, so swapping them would compile and show the wrong level in each meter.
constexpr UWORD kRepeaterSideChain = cMardoMeteringRepeater::M_SELECTED_GATE_SIDE_CHAIN;


// The upper panel: the side-chain filter, a divider, the times over the graph between its meters, and the threshold
// and depth; under it the library's place and the in/out panel with the history.
const sFormRow kRows[] = {
    Panel("mMainPanel", nullptr, 0, 0, 790, 345, 3),
    Made("mSCFrame", "mMainPanel", 10, 5, 230, 335, &MakePlainWidget),
    Text("mSideChainTitleLabel", "mSCFrame", 10, 10, 211, 20, TEXT_STYLE_SWISS_BLACK_CONDENSED_13_WHITE,
         QT_TRANSLATE_NOOP("cGateForm", "Side Chain Filter")),
    Labelled("mSCInOutLEDSwitch", "mSCFrame", 40, 50, 61, 61, QT_TRANSLATE_NOOP("cUICommonTr", "IN")),
    BoundSwitch("mSCInOutSwitch", "mSCInOutLEDSwitch", 60, ROUNDED_GREEN_STYLE, 0, nullptr, "Gate Side Chain In Out Switch", kSCIn),
    Labelled("mSCFSelectSwitch", "mSCFrame", 130, 50, 61, 61, QT_TRANSLATE_NOOP("cUICommonTr", "SEL")),
    ListenSwitch("mSCFSelSwitch", "mSCFSelectSwitch", "Gate Side Chain Select Switch", kSCSelect),
    Named("mSCFDisplayWin", "mSCFrame", 10, 120, 211, 141, &MakeSideChainGraph, "%s Gate SCF Graph"),
    Panel("mSCFHPPanel", "mSCFrame", 10, 270, 90, 50, 11),
    Field("mSCFHPTextField", "mSCFHPPanel", 5, 5, "Gate Side Chain HPF TFT Edit Box", kSCHighPass, kFrequencyFormat,
          10699, 47406),
    Panel("mSCFLPPanel", "mSCFrame", 130, 270, 90, 50, 11),
    Field("mSCFLPTextField", "mSCFLPPanel", 5, 5, "Gate Side Chain LPF TFT Edit Box", kSCLowPass, kFrequencyFormat,
          22611, 56622),
    Panel("widget", "mMainPanel", 250, 10, 1, 325, 0),
    Panel("mGateAttackReleaseHoldComponentPanel", "mMainPanel", 261, 10, 369, 85, 6),
    Labelled("mGateAttackTextField", "mGateAttackReleaseHoldComponentPanel", 30, 10, 80, 70,
             QT_TRANSLATE_NOOP("cUICommonTr", "Attack")),
    Field("mGateAttackField", "mGateAttackTextField", 0, 0, "Gate Attack Edit Box", kAttack, kTimeFormat, 10123, 32633),
    Labelled("mGateReleaseTextField", "mGateAttackReleaseHoldComponentPanel", 148, 10, 80, 70,
             QT_TRANSLATE_NOOP("cUICommonTr", "Release")),
    Field("mGateReleaseField", "mGateReleaseTextField", 0, 0, "Gate Release Edit Box", kRelease, kTimeFormat, 23832,
          35747),
    Labelled("mGateHoldTextField", "mGateAttackReleaseHoldComponentPanel", 266, 10, 80, 70,
             QT_TRANSLATE_NOOP("cGateForm", "Hold")),
    Field("mGateHoldField", "mGateHoldTextField", 0, 0, "Gate Hold Edit Box", kHold, kTimeFormat, 23832, 39912),
    Named("mSideChainOutputMeter", "mMainPanel", 310, 105, 11, 230, &MakeMeter, "Gate Side Chain Output Meter"),
    Named("mGateGraph", "mMainPanel", 331, 105, 230, 230, &MakeGateGraph, "%s Gate Graph Widget"),
    Named("mGainReductionMeter", "mMainPanel", 571, 105, 11, 230, &MakeMeter, "%s Gate GR Meter",
          METER_GAIN_REDUCTION),
    Panel("mGateThresholdDepthComponentPanel", "mMainPanel", 640, 105, 140, 230, 6),
    Labelled("mGateThresholdTextField", "mGateThresholdDepthComponentPanel", 30, 30, 80, 70,
             QT_TRANSLATE_NOOP("cUICommonTr", "Threshold")),
    Field("mGateThresholdField", "mGateThresholdTextField", 0, 0, "Gate Threshold Gain Edit Box", kThreshold,
          kGainFormat, 14336, 35840),
    Labelled("mGateDepthTextField", "mGateThresholdDepthComponentPanel", 30, 130, 80, 70,
             QT_TRANSLATE_NOOP("cGateForm", "Depth")),
    Field("mGateDepthField", "mGateDepthTextField", 0, 0, "Gate Gain Edit Box", kDepth, kGainFormat, 32768, 48128),
    MadeWith("mLibraryPanel", nullptr, 0, 350, 230, 160, &FormRow::MadeWithHolder<cLibraryForm>),
    Panel("mInOutComponentPanel", nullptr, 235, 350, 555, 160, 3),
    Made("mInOutComponentFrame", "mInOutComponentPanel", 10, 10, 535, 140, &MakePlainWidget),
    Labelled("mInOutLEDSwitch", "mInOutComponentFrame", 10, 1, 60, 60, QT_TRANSLATE_NOOP("cUICommonTr", "IN")),
    BoundSwitch("mInOutSwitch", "mInOutLEDSwitch", 60, ROUNDED_GREEN_STYLE, 0, nullptr, "Gate In Out Switch", kIn),
    Labelled("mSelectSwitch", "mInOutComponentFrame", 10, 71, 60, 60, QT_TRANSLATE_NOOP("cUICommonTr", "SEL")),
    ListenSwitch("mSelSwitch", "mSelectSwitch", "Gate Select Switch", kSelect),
    Named("mHistogramMeter", "mInOutComponentFrame", 86, 13, 230, 45, &MakeHistogram, "Gate GR Histogram"),
    // The gate graph follows the gate's in, depth and threshold both ways; the side-chain graph its filter; the
    // gain-reduction meter and the history are active while the gate is in.
    SelectorLink("mGateGraphInLink", "mGateGraph", "%s Gate Graph Widget", cGateGraphDriver::P_SWITCH, kIn,
                 FORM_LINK_BOTH_WAYS),
    SelectorLink("mGateGraphDepthLink", "mGateGraph", "%s Gate Graph Widget", cGateGraphDriver::P_DEPTH, kDepth,
                 FORM_LINK_BOTH_WAYS),
    SelectorLink("mGateGraphThresholdLink", "mGateGraph", "%s Gate Graph Widget", cGateGraphDriver::P_THRESHOLD,
                 kThreshold, FORM_LINK_BOTH_WAYS),
    SelectorLink("mSCFBypassLink", "mSCFDisplayWin", "%s Gate SCF Graph", kSideChainBypass, kSCIn,
                 FORM_LINK_FROM_TARGET),
    SelectorLink("mSCFHighPassLink", "mSCFDisplayWin", "%s Gate SCF Graph", SideChainFrequency(0), kSCHighPass,
                 FORM_LINK_BOTH_WAYS),
    SelectorLink("mSCFLowPassLink", "mSCFDisplayWin", "%s Gate SCF Graph", SideChainFrequency(1), kSCLowPass,
                 FORM_LINK_BOTH_WAYS),
    SelectorLink("mGainReductionActiveLink", "mGainReductionMeter", "%s Gate GR Meter", kMeterActive, kIn,
                 FORM_LINK_FROM_TARGET),
    SelectorLink("mHistogramActiveLink", "mHistogramMeter", "Gate GR Histogram", kMeterActive, kIn,
                 FORM_LINK_FROM_TARGET),
};
// In the rows a parent stands before the widgets placed in it, and a link row follows the widget
// it names, so keep that order when adding rows. Positions count from the parent's corner. The
// main panel ends at 345, the two lower panels start at 350 and end at 510, inside the page's
// height of 520; the library takes 0 to 230 across and the in/out panel 235 to 790.
const sFormRowTable kTable = Table("Gate", "cGateForm", kRows);

// The fields a drag point stands for (depth 0, threshold 1), and the side-chain bands' fields.
const char* const kPointFields[] = {"mGateDepthField", "mGateThresholdField"};
} // namespace

// The order matters here: rows, then signal connections, library and guards, then meters, and
// channel tracking at the end. Looking up a row name can give null, which is why the widgets are
// tested before use.
cGateForm::cGateForm(cOruUIManagerHolder* holder, QWidget* parent)
    : cDynamicsPage(holder, parent)
{
    SetHelpTag(QStringLiteral("Gate"));
    // A name already set by the base constructor is kept.
    if (objectName().isEmpty())
    {
        setObjectName(QStringLiteral("cGateForm"));
    }
    resize(790, 520);
    // A style sheet also reaches the widgets inside the page, so this is the colour and font for
    // those that set none of their own.
    setStyleSheet(QStringLiteral("color: rgb(208,208,208);\nfont: 13pt \"Swis721 BlkCn BT\";"));
    MakeRows(kTable);
    // The row named "widget" is the divider, one pixel wide at 250, between the side-chain frame,
    // which ends at 240, and the attack, release and hold panel, which starts at 261. It gets its
    // own sheet because the page's sheet sets no background.
    if (QWidget* divider = mRows->Widget("widget"))
    {
        divider->setStyleSheet(QStringLiteral("background-color: black;"));
        divider->setAutoFillBackground(true);
    }
    Connect();
    // The first text is the same in every language; the second goes through tr and may be
    // translated.
    SetUpLibraryPanel(QStringLiteral("GATE"), tr("GATE"));
    // Guard 0 covers the main panel and guard 1 the in/out panel. The library panel gets no guard
    // here. If a panel is not found its entry stays null, and ChangeChannel skips it.
    for (size_t i = 0; i < mGuards.size(); ++i)
    {
        if (QWidget* panel = mRows->Widget(i == 0 ? "mMainPanel" : "mInOutComponentPanel"))
        {
            mGuards[i] =
                new cPermissionBlockingWidget(panel, this, static_cast<eUserPermissions>(kDynamicsPermission));
            // No channel is known yet, so the check starts switched off; ChangeChannel switches it
            // on for an input strip.
            mGuards[i]->SetPermissionCheckEnabled(false);
        }
    }
    LinkMeters(kRepeaterGainReduction, kRepeaterSideChain);
    // This comes last so that ChangeChannel, whenever it is called, finds the rows, library and
    // guards in place.
    TrackSelectedChannel(mHolder, this, &cGateForm::ChangeChannel);
}

cGateForm::~cGateForm() = default;

// Ties the graph and its two fields together in both directions: selecting a point attaches the
// matching field, and connecting a field selects the matching point. The rows must exist before
// this runs.
void cGateForm::Connect()
{
    if (cGateGraphWidget* graph = GetGraph())
    {
        connect(graph, &cGateGraphWidget::DragPointSelected, this, &cGateForm::GraphDragPointSelected);
        connect(this, &cGateForm::RequestGraphDragPointSelection, graph, &cGateGraphWidget::ExternalSetCurrentDragpoint);
    }
    // Both fields share one slot, which tells them apart by the sender's place in kPointFields. A
    // field added to that list is connected here without further code.
    for (const char* name : kPointFields)
    {
        if (cValueWidget* field = GetField(name))
        {
            connect(field, &cUserControl::ConnectionChanged, this, &cGateForm::GraphRepresentedTextFieldSelected);
        }
    }
    LinkSideChainBands();
}

// Null and channels of another kind return before anything is touched, so the page keeps its last
// input complete, with its meters, library names and guards.
void cGateForm::ChangeChannel(cChannel* channel)
{
    if (!channel || channel->GetKind() != CHANNEL_KIND_INPUT)
    {
        return;
    }
    // Clears the readings first, so that the previous input's levels do not remain beside the new
    // input's history.
    ResetMeters();
    mChannel = channel;
    if (cHistogramWidget* history = GetHistogram())
    {
        // The history is linked anew for each input because it reads the channel's own meter
        // point. The two level meters need no such step: the repeater meters they use already
        // stand for the selected channel.
        history->LinkToMeter(channel->GetGateGRMeterPoint(), 0);
    }
    // The library works on two objects of the channel, the gate and its side-chain filter, so both
    // names change together.
    SetLibraryObjects(channel->GetGateAudioObjectName(), channel->GetGateSCFAudioObjectName());
    // The kind and the strip type are separate tests. A channel of input kind whose strip type is
    // not STRIP_INPUT is still shown, but with the permission check switched off.
    const bool input = channel->GetChannelStripType() == STRIP_INPUT;
    for (cPermissionBlockingWidget* guard : mGuards)
    {
        if (guard)
        {
            guard->SetPermissionCheckEnabled(input);
        }
    }
}

void cGateForm::GraphDragPointSelected(cGateGraphWidget::eGateDragPoint point)
{
    // The point's value is used as the index, so the enum and kPointFields must keep the same
    // order: value 1 attaches mGateThresholdField.
    AttachField(kPointFields, point);
}

// Also called when a field is disconnected, which leaves the graph's selection alone. A negative
// place means the sender is not one of the two fields. When mGateThresholdField connects, its
// place is 1 and the threshold point is requested.
void cGateForm::GraphRepresentedTextFieldSelected(bool connected)
{
    const int place = SenderPlace(kPointFields);
    if (connected && place >= 0)
    {
        emit RequestGraphDragPointSelection(static_cast<cGateGraphWidget::eGateDragPoint>(place));
    }
}

// Looks the graph up by its row name, so renaming the row means changing the name here as well.
// Connect tests the result for null.
cGateGraphWidget* cGateForm::GetGraph() const
{
    return mRows->Get<cGateGraphWidget>("mGateGraph");
}
