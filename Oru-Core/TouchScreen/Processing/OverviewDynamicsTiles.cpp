/*
 * Builds two display tiles, one for the gate and one for the compressor, each with a side-chain
 * graph, a curve graph and a gain-reduction meter; the compressor adds an output meter and a title
 * that names its type. The graphs get their values through link rows to the channel selector, and
 * the meters get their levels from the metering repeater. Neither source is changed when another
 * channel is selected, so ChangeChannel only resets the meter and notes the channel. The gate tile
 * is complete after construction, while the compressor tile also needs Setup, which supplies the
 * prefix for its object names.
 */
#include "Oru-Core/TouchScreen/Processing/OverviewDynamicsTiles.h"

#include "Common/AddressBook/EngineObjectNameTable.h"
#include "Oru-Core/Components/Binding/TranslationContexts.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/FormShell.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Graphs/CompressorGraphDriver.h"
#include "Oru-Core/Components/Graphs/CompressorGraphWidget.h"
#include "Oru-Core/Components/Graphs/GateGraphDriver.h"
#include "Oru-Core/Components/Graphs/GateGraphWidget.h"
#include "Oru-Core/Components/Graphs/ParametricWidget.h"
#include "Oru-Core/Components/Graphs/ParametricWidgetDriver.h"
#include "Oru-Core/Components/Meters/MeterWidget.h"
#include "Oru-Core/Components/Meters/StereoReadyMeterContainer.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Forms/SelectedChannelTracking.h"
#include "Oru-Core/TouchScreen/Processing/OverviewTileParts.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Channels/ChannelSelectorBlocks.h"
#include "Oru-Core/UIModel/Metering/MardoMeteringRepeater.h"

#include <QBoxLayout>
#include <QCoreApplication>

#include <iterator>

namespace
{
using namespace OverviewTile;

// The bottom of both gain-reduction meters, -6400, with 0 as their top.
constexpr GAIN kReductionBottom = -25 * 256;
constexpr GAIN kLevelBottom = -90 * 256;
// The output meter's top lies a little above zero: 332 / 256 is about 1.3, on the scale where its
// bottom is -90.
constexpr GAIN kLevelTop = 332;
// The meter's one-byte state input: whether the block is in.
constexpr UWORD kMeterActive = 257;
// The side-chain filter's bands: a high-pass and a low-pass filter.
constexpr UBYTE kHighPassType = 4;
constexpr UBYTE kLowPassType = 3;
// Must equal the number of entries in kTypeNames and bounds the index in
// CompressorTypeComboChanged.
constexpr int kTypes = 6;

// The "Channel Selector"'s gate and compressor of the selected channel.
constexpr const char* kSelector = ObjectNameFormat(OBJECT_CHANNEL_SELECTOR);
constexpr UWORD kGateSCHighPass = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_GATE_SC_HIGH_PASS);
constexpr UWORD kGateSCLowPass = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_GATE_SC_LOW_PASS);
// Low is the gate's threshold and high its depth; the link rows join them to P_THRESHOLD and
// P_DEPTH in that sense.
constexpr UWORD kGateLow = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_GATE_THRESHOLD);
constexpr UWORD kGateHigh = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_GATE_DEPTH);
constexpr UWORD kGateSCIn = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_GATE_SC_IN);
constexpr UWORD kGateIn = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_GATE_IN);
constexpr UWORD kCompSCHighPass = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_COMP_SC_HIGH_PASS);
constexpr UWORD kCompSCLowPass = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_COMP_SC_LOW_PASS);
constexpr UWORD kCompSCIn = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_COMP_SC_IN);
constexpr UWORD kCompThreshold = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_COMP_THRESHOLD);
constexpr UWORD kCompKnee = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_COMP_KNEE);
constexpr UWORD kCompRatio = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_COMP_RATIO);
constexpr UWORD kCompGain = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_COMP_GAIN);
constexpr UWORD kCompIn = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_COMP_IN);
constexpr UWORD kCompType = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_COMP_TYPE);

// The metering repeater's gain reductions and the compressor's output.
constexpr UWORD kGateReduction = cMardoMeteringRepeater::M_SELECTED_GATE_REDUCTION;
constexpr UWORD kCompReduction = cMardoMeteringRepeater::M_SELECTED_COMP_REDUCTION;
constexpr UWORD kCompOutLeft = cMardoMeteringRepeater::M_SELECTED_COMP_OUT_LEFT;
constexpr UWORD kCompOutRight = cMardoMeteringRepeater::M_SELECTED_COMP_OUT_RIGHT;

// The order matters: CompressorTypeComboChanged casts a position in this list straight to
// eCompressType, so a name moved here would show the title of another type.
const char* const kTypeNames[kTypes] = {
    QT_TRANSLATE_NOOP("Compressor Types", "Manual Peak"),    QT_TRANSLATE_NOOP("Compressor Types", "Manual RMS"),
    QT_TRANSLATE_NOOP("Compressor Types", "Auto Slow Opto"), QT_TRANSLATE_NOOP("Compressor Types", "Auto Punch"),
    QT_TRANSLATE_NOOP("Compressor Types", "16T"),            QT_TRANSLATE_NOOP("Compressor Types", "16 VU"),
};

// A link row from the selector to a tile's graph driver or meter ("%s" the tile's prefix).
constexpr sFormRow TileLink(const char* name, const char* parent, const char* object, UWORD objectParameter,
                            UWORD parameter, eFormRowLink link)
{
    // The selector is the target in every row made here, which is why the links can stay as they
    // are when the channel changes.
    return LinkRow(name, parent, object, objectParameter, kSelector, parameter, link, true);
}
constexpr UWORD SideChainFrequency(int band)
{
    // Band 0 gives kFirstBlock + 2 and band 1 gives kFirstBlock + 3. The band numbers are those of
    // SetUpSideChain: 0 is the high-pass filter, 1 the low-pass.
    return static_cast<UWORD>(cParametricWidgetDriver::kFirstBlock + 2 + band);
}

// The gate tile's side-chain graph, gate graph and gain-reduction meter follow the selector.
const sFormRow kGateLinkRows[] = {
    TileLink("mSCFBypassLink", "mSCFGraph", "%s Gate SCF Graph", cParametricWidgetDriver::kBypass, kGateSCIn,
             FORM_LINK_FROM_TARGET),
    TileLink("mSCFHighPassLink", "mSCFGraph", "%s Gate SCF Graph", SideChainFrequency(0), kGateSCHighPass,
             FORM_LINK_BOTH_WAYS),
    TileLink("mSCFLowPassLink", "mSCFGraph", "%s Gate SCF Graph", SideChainFrequency(1), kGateSCLowPass,
             FORM_LINK_BOTH_WAYS),
    TileLink("mGateGraphInLink", "mGateGraph", "%s Gate Graph Widget", cGateGraphDriver::P_SWITCH, kGateIn,
             FORM_LINK_BOTH_WAYS),
    TileLink("mGateGraphHighLink", "mGateGraph", "%s Gate Graph Widget", cGateGraphDriver::P_DEPTH, kGateHigh,
             FORM_LINK_BOTH_WAYS),
    TileLink("mGateGraphLowLink", "mGateGraph", "%s Gate Graph Widget", cGateGraphDriver::P_THRESHOLD, kGateLow,
             FORM_LINK_BOTH_WAYS),
    TileLink("mReductionActiveLink", "mGRMeter", "%s Gate GR Meter", kMeterActive, kGateIn, FORM_LINK_FROM_TARGET),
};
// The object names in the rows must match those given to the widgets' Setup calls once the prefix
// is filled in: "%s Gate GR Meter" becomes "Input Overview Gate GR Meter" on both sides. A change
// to one of them alone would break the link.
const sFormRowTable kGateLinkTable = {"Gate Overview Links", "cGateOverviewForm", kGateLinkRows,
                                      sizeof kGateLinkRows / sizeof kGateLinkRows[0]};

// The compressor tile's side-chain graph, compressor graph and gain-reduction meter follow the selector.
const sFormRow kCompLinkRows[] = {
    // The tile's hidden type list, on the selector's type (its driver also lends it to the touch-and-turn encoder).
    BindRow("mCompressorTypeList", {FORM_DRIVER_LIST, "%s Comp Overview Type Widget", kSelector, kCompType,
                                    FORM_LINK_BOTH_WAYS, true, {}, 0, 0, 0, 0}),
    TileLink("mSCFBypassLink", "mSCFGraph", "%s Comp SCF Graph", cParametricWidgetDriver::kBypass, kCompSCIn,
             FORM_LINK_FROM_TARGET),
    TileLink("mSCFHighPassLink", "mSCFGraph", "%s Comp SCF Graph", SideChainFrequency(0), kCompSCHighPass,
             FORM_LINK_BOTH_WAYS),
    TileLink("mSCFLowPassLink", "mSCFGraph", "%s Comp SCF Graph", SideChainFrequency(1), kCompSCLowPass,
             FORM_LINK_BOTH_WAYS),
    TileLink("mCompGraphInLink", "mCompressorGraph", "%s Comp Graph Widget", cCompressorGraphDriver::P_SWITCH, kCompIn,
             FORM_LINK_BOTH_WAYS),
    TileLink("mCompGraphGainLink", "mCompressorGraph", "%s Comp Graph Widget", cCompressorGraphDriver::P_MAKE_UP_GAIN,
             kCompGain, FORM_LINK_BOTH_WAYS),
    TileLink("mCompGraphThresholdLink", "mCompressorGraph", "%s Comp Graph Widget",
             cCompressorGraphDriver::P_THRESHOLD, kCompThreshold, FORM_LINK_BOTH_WAYS),
    TileLink("mCompGraphRatioLink", "mCompressorGraph", "%s Comp Graph Widget", cCompressorGraphDriver::P_RATIO,
             kCompRatio, FORM_LINK_BOTH_WAYS),
    TileLink("mCompGraphKneeLink", "mCompressorGraph", "%s Comp Graph Widget", cCompressorGraphDriver::P_SOFT_KNEE,
             kCompKnee, FORM_LINK_BOTH_WAYS),
    TileLink("mCompGraphTypeLink", "mCompressorGraph", "%s Comp Graph Widget", cCompressorGraphDriver::P_TYPE,
             kCompType, FORM_LINK_BOTH_WAYS),
    TileLink("mReductionActiveLink", "mGRMeter", "%s Comp GR Meter", kMeterActive, kCompIn, FORM_LINK_FROM_TARGET),
};
// The selector's compressor type is linked twice: to the graph, which draws by it, and to the
// hidden list, whose index change leads to the new title.
const sFormRowTable kCompLinkTable = {"Compressor Overview Links", "cCompressorOverviewForm", kCompLinkRows,
                                      sizeof kCompLinkRows / sizeof kCompLinkRows[0]};

void SetUpSideChain(cParametricWidget* graph, const QByteArray& name)
{
    graph->Setup(name.constData(), cParametricWidget::PEQ_MODE_SIDE_CHAIN, nullptr);
    // The bands must keep this order, because the link rows send the high-pass frequency to band 0
    // and the low-pass frequency to band 1.
    graph->SetEQType(0, kHighPassType);
    graph->SetEQType(1, kLowPassType);
    graph->SetAlternativeGridColour(true);
    graph->SetFillSeparateCurves(false);
    // Disabled, so the graph takes no mouse or key input and serves as a display; its values come
    // through the links.
    graph->setEnabled(false);
}

// Used by the gate tile, which knows its prefix at construction. The compressor tile creates its
// meter first and gives it the same range later, in Setup.
cMeterWidget* MakeReductionMeter(QWidget* parent, const QByteArray& name)
{
    auto* meter = new cMeterWidget(parent);
    meter->setObjectName(QStringLiteral("mGRMeter"));
    meter->setMinimumSize(11, 130);
    meter->Setup(name.constData(), kReductionBottom, 0, 1, nullptr, kInstantRise, kFall);
    return meter;
}
} // namespace

// The prefix is fixed here, so widgets, names, links and tracking are all finished in one go.
cGateOverviewForm::cGateOverviewForm(cOruUIManagerHolder* holder, QWidget* parent)
    : QWidget(parent)
    , mHolder(holder)
{
    setObjectName(QStringLiteral("cGateOverviewForm"));
    resize(311, 264);
    const QString prefix = QStringLiteral("Input Overview");
    QBoxLayout* box = MakePanel(this, &mPanel, 10, 36, 10, 10);
    ShowTitle(mPanel, cUICommonTr::tr("Gate"));
    mSideChain = new cParametricWidget(mPanel);
    mSideChain->setObjectName(QStringLiteral("mSCFGraph"));
    mSideChain->setMinimumHeight(100);
    SetUpSideChain(mSideChain, Filled("%s Gate SCF Graph", prefix));
    box->addWidget(mSideChain, 1);
    mGraph = new cGateGraphWidget(mPanel);
    mGraph->setObjectName(QStringLiteral("mGateGraph"));
    mGraph->setMinimumHeight(130);
    mGraph->Setup(Filled("%s Gate Graph Widget", prefix).constData());
    // The gate's curve is for display too and takes no input from the user.
    mGraph->setEnabled(false);
    box->addWidget(mGraph, 1);
    const QByteArray meter = Filled("%s Gate GR Meter", prefix);
    mReduction = MakeReductionMeter(mPanel, meter);
    box->addWidget(mReduction);

    // Comes after the widgets because the rows refer to them by object name, such as mSCFGraph and
    // mGRMeter. The pointer is not kept, since the tile never needs to redirect these links.
    new cFormRows(kGateLinkTable, this, FormRow::OnScreen(mHolder, EnginePrefix(), prefix.toLatin1()));
    mReduction->LinkToMeteringRepeater(kGateReduction, 0);
    // Last, because ChangeChannel uses the meter.
    TrackSelectedChannel(mHolder, this, &cGateOverviewForm::ChangeChannel);
}

cGateOverviewForm::~cGateOverviewForm() = default;

void cGateOverviewForm::ChangeChannel(cChannel* channel)
{
    // The gate tile follows input channels only. For any other channel, or none, it keeps the last
    // input and leaves the meter alone.
    if (!channel || channel->GetKind() != CHANNEL_KIND_INPUT)
    {
        return;
    }
    // Clears the level left by the previous channel, so that its reduction is not shown as the new
    // channel's.
    mReduction->ResetLevel();
    mChannel = channel;
}

// Only creates and lays out the widgets. Title, meter ranges, links and channel tracking wait for
// Setup.
cCompressorOverviewForm::cCompressorOverviewForm(cOruUIManagerHolder* holder, QWidget* parent)
    : QWidget(parent)
    , mHolder(holder)
{
    setObjectName(QStringLiteral("cCompressorOverviewForm"));
    // The type travels to the title by a queued signal.
    qRegisterMetaType<eCompressType>("eCompressType");
    resize(312, 252);
    QBoxLayout* box = MakePanel(this, &mPanel, 10, 40, 10, 10, "horizontalLayout_2", true);
    mSideChain = new cParametricWidget(mPanel);
    mSideChain->setObjectName(QStringLiteral("mSCFGraph"));
    mSideChain->setMinimumSize(100, 100);
    box->addWidget(mSideChain, 1);
    mGraph = new cCompressorGraphWidget(mPanel);
    mGraph->setObjectName(QStringLiteral("mCompressorGraph"));
    mGraph->setMinimumSize(130, 130);
    box->addWidget(mGraph, 1);
    mReduction = new cMeterWidget(mPanel);
    mReduction->setObjectName(QStringLiteral("mGRMeter"));
    mReduction->setMinimumSize(11, 130);
    box->addWidget(mReduction);
    mOutputMeter = AddOutputMeter(mPanel, box, 130);
}

cCompressorOverviewForm::~cCompressorOverviewForm() = default;

// To be called once, after construction: each call creates a type list, a set of links and the
// signal connections.
void cCompressorOverviewForm::Setup(const QString& prefix)
{
    // The list stands at the first type until the selector says otherwise; the title names that type.
    ShowTitle(mPanel, TitleOf(COMPRESS_MANUAL_PEAK));
    SetUpSideChain(mSideChain, Filled("%s Comp SCF Graph", prefix));
    mGraph->Setup(Filled("%s Comp Graph Widget", prefix).constData());
    mGraph->setEnabled(false);
    const QByteArray reduction = Filled("%s Comp GR Meter", prefix);
    mReduction->Setup(reduction.constData(), kReductionBottom, 0, 1, nullptr, kInstantRise, kFall);
    mOutputMeter->Setup(Filled("%s Comp Out Meter", prefix).constData(), kLevelBottom, kLevelTop, kInstantRise,
                        kFall);

    // The list is never shown to the user. It gives the selector's type something to be linked to
    // and turns a change of type into a signal for the title.
    mTypes = new cListSelectionWidget(this);
    mTypes->setObjectName(QStringLiteral("mCompressorTypeList"));
    mTypes->hide();
    for (const char* type : kTypeNames)
    {
        mTypes->AddItem(QCoreApplication::translate("Compressor Types", type), true);
    }
    // Set before the signal is connected, so choosing the first entry does not trigger a title
    // update; the title for it was already set above.
    mTypes->SetCurrentIndex(0);
    connect(mTypes, &cListSelectionWidget::CurrentIndexChanged, this,
            &cCompressorOverviewForm::CompressorTypeComboChanged);
    // Queued, so the title changes later, from the event loop of the tile's own thread, and not
    // inside the list's signal on whichever thread raised it.
    connect(this, &cCompressorOverviewForm::RequestUpdateAutoMode, this, &cCompressorOverviewForm::UpdateAutoMode,
            Qt::QueuedConnection);

    // Built once the list is filled and connected, so that a type arriving through the link finds
    // its entry and also reaches the title.
    new cFormRows(kCompLinkTable, this, FormRow::OnScreen(mHolder, EnginePrefix(), prefix.toLatin1()));
    mReduction->LinkToMeteringRepeater(kCompReduction, 0);
    // The output meter takes a left and a right source, while the reduction meter has one for the
    // whole channel.
    mOutputMeter->LinkToMeteringRepeater(kCompOutLeft, kCompOutRight, 0, true);
    TrackSelectedChannel(mHolder, this, &cCompressorOverviewForm::ChangeChannel);
}

// A value outside the known types gives the plain word "Compressor", so the tile is never without
// a title.
QString cCompressorOverviewForm::TitleOf(int type)
{
    switch (type)
    {
    case COMPRESS_MANUAL_PEAK:
        return cUICommonTr::tr("Compressor Manual Peak");
    case COMPRESS_MANUAL_RMS:
        return cUICommonTr::tr("Compressor Manual RMS");
    case COMPRESS_AUTO_SLOW_OPTO:
        return cUICommonTr::tr("Compressor Auto Slow Opto");
    case COMPRESS_AUTO_PUNCH:
        return cUICommonTr::tr("Compressor Auto Punch");
    case COMPRESS_16T:
        return cUICommonTr::tr("Compressor 16T");
    case COMPRESS_16_VU:
        return cUICommonTr::tr("Compressor 16 VU");
    default:
        return cUICommonTr::tr("Compressor");
    }
}

void cCompressorOverviewForm::CompressorTypeComboChanged(int index)
{
    // Index 2, "Auto Slow Opto" in the list, is passed on; -1 or 6 is dropped and the title stays
    // as it was.
    if (index >= 0 && index < kTypes)
    {
        emit RequestUpdateAutoMode(static_cast<eCompressType>(index));
    }
}

void cCompressorOverviewForm::UpdateAutoMode(eCompressType type)
{
    mPanel->SetTitle(TitleOf(type), 32, cStyledPanel::TITLE_TOP, Qt::AlignCenter);
}

void cCompressorOverviewForm::ChangeChannel(cChannel* channel)
{
    // Accepts mixes as well as inputs, unlike the gate tile. Other channels leave the tile on the
    // last one it took.
    if (!channel || (channel->GetKind() != CHANNEL_KIND_INPUT && channel->GetKind() != CHANNEL_KIND_MIX))
    {
        return;
    }
    mReduction->ResetLevel();
    mChannel = channel;
    // The output meter is also told of the channel, which the gate tile has no need for because it
    // has no output meter.
    ShowChannelOnMeter(mOutputMeter, channel);
}
