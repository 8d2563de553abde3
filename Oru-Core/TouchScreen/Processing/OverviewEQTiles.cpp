/*
 * Builds the two overview tiles that show the selected channel's parametric EQ and a mix's graphic
 * EQ, each with an output meter. The link tables tie the graph and fader parameters to the
 * "Channel Selector", so the curves follow the selection through those links, and ChangeChannel
 * only keeps the channel and passes it to the meter. The PEQ tile needs Setup after construction,
 * because its names, links and channel tracking depend on the screen's prefix. The GEQ tile has
 * one fixed prefix and does all of this in its constructor.
 */
#include "Oru-Core/TouchScreen/Processing/OverviewEQTiles.h"

#include "Common/AddressBook/EngineObjectNameTable.h"
#include "KivNet/Core/ContinuousController.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Binding/TranslationContexts.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Graphs/GraphicEQWidget.h"
#include "Oru-Core/Components/Graphs/HPFWidgetDriver.h"
#include "Oru-Core/Components/Graphs/ParametricBands.h"
#include "Oru-Core/Components/Graphs/ParametricWidget.h"
#include "Oru-Core/Components/Graphs/ParametricWidgetDriver.h"
#include "Oru-Core/Components/Meters/StereoReadyMeterContainer.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Forms/PEQFieldRows.h"
#include "Oru-Core/TouchScreen/Forms/SelectedChannelTracking.h"
#include "Oru-Core/TouchScreen/Processing/OverviewTileParts.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Channels/ChannelSelectorBlocks.h"
#include "Oru-Core/UIModel/Metering/MardoMeteringRepeater.h"

#include <QBoxLayout>

namespace
{
using namespace PEQFieldRows;

// Both tiles' meters share this lower end (-12288), so the two levels can be compared by eye.
constexpr GAIN kEQMeterBottom = -48 * 256;

// The "Channel Selector"'s EQ of the selected channel; band b's parameters are 4 apart.
constexpr UWORD kHPFFrequency = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_HPF_FREQUENCY);
constexpr UWORD kHPFIn = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_HPF_IN);
constexpr UWORD kHPFType = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_HPF_3);
// These four are band 0's methods. The link table adds 4 for each further band, so HM (band 2)
// takes its gain from kBandGain + 8 and HF (band 3) from kBandGain + 12.
constexpr UWORD kBandWidth = ChannelSelectorMap::Method(ChannelSelectorMap::PEQSelected(0, 0));
constexpr UWORD kBandFrequency = ChannelSelectorMap::Method(ChannelSelectorMap::PEQSelected(0, 1));
constexpr UWORD kBandGain = ChannelSelectorMap::Method(ChannelSelectorMap::PEQSelected(0, 2));
constexpr UWORD kBandRange = ChannelSelectorMap::Method(ChannelSelectorMap::PEQSelected(0, 3));
constexpr UWORD kLowType = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_PEQ_LOW_MODE);
constexpr UWORD kHighType = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_PEQ_HIGH_MODE);
constexpr UWORD kEQIn = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_PEQ_IN);
// The fader rows add 0 to 27 to this, which relies on the selector's band methods being
// consecutive.
constexpr UWORD kFirstGEQBand = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_GEQ_BAND_FIRST);
constexpr UWORD kGEQIn = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_GEQ_IN);
constexpr UWORD kGEQType = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_GEQ_TYPE);
constexpr UBYTE kPEQBands = 4;

// The metering repeater's post-EQ and post-GEQ levels.
constexpr UWORD kPEQMeterLeft = cMardoMeteringRepeater::M_SELECTED_PEQ_LEFT;
constexpr UWORD kPEQMeterRight = cMardoMeteringRepeater::M_SELECTED_PEQ_RIGHT;
constexpr UWORD kGEQMeterLeft = cMardoMeteringRepeater::M_SELECTED_GEQ_LEFT;
constexpr UWORD kGEQMeterRight = cMardoMeteringRepeater::M_SELECTED_GEQ_RIGHT;

// The PEQ tile's graph ("%s" the tile's prefix) follows the selector: the high-pass filter, the bands, the shelf
// types and the EQ in.
constexpr const char* kSelector = ObjectNameFormat(OBJECT_CHANNEL_SELECTOR);
// Setup gives the graph its names from the same two texts and the same prefix. Change a text in
// both places, or the links will address a name the graph does not have.
constexpr const char* kPEQGraph = "%s PEQ Graph Widget";
constexpr const char* kHPFGraph = "%s HPF Graph Widget";
// The high-pass rows address the graph's separate HPF name, the other rows its PEQ name. Only the
// outer bands, 0 and kPEQBands - 1 = 3, have a type row, since the selector constants above hold a
// type for the low and the high band alone.
const sFormRow kPEQLinkRows[] = {
    GraphLink("mHPFGraphInLink", "mPEQGraph", kHPFGraph, cHPFWidgetDriver::P_HPF_IN, kSelector, kHPFIn,
              FORM_LINK_FROM_TARGET),
    GraphLink("mHPFGraphFrequencyLink", "mPEQGraph", kHPFGraph, cHPFWidgetDriver::P_FREQUENCY, kSelector,
              kHPFFrequency, FORM_LINK_FROM_TARGET),
    GraphLink("mHPFGraphTypeLink", "mPEQGraph", kHPFGraph, cHPFWidgetDriver::P_TYPE, kSelector, kHPFType,
              FORM_LINK_FROM_TARGET),
    PEQ_GRAPH_BAND_LINKS(LF, 0, "mPEQGraph", kPEQGraph, kSelector, kBandGain, kBandFrequency, kBandWidth, kBandRange),
    PEQ_GRAPH_BAND_LINKS(LM, 1, "mPEQGraph", kPEQGraph, kSelector, kBandGain + 4, kBandFrequency + 4, kBandWidth + 4,
                         kBandRange + 4),
    PEQ_GRAPH_BAND_LINKS(HM, 2, "mPEQGraph", kPEQGraph, kSelector, kBandGain + 8, kBandFrequency + 8, kBandWidth + 8,
                         kBandRange + 8),
    PEQ_GRAPH_BAND_LINKS(HF, 3, "mPEQGraph", kPEQGraph, kSelector, kBandGain + 12, kBandFrequency + 12,
                         kBandWidth + 12, kBandRange + 12),
    GraphLink("mGraphLowTypeLink", "mPEQGraph", kPEQGraph, GraphMethod(GRAPH_TYPE, 0), kSelector, kLowType,
              FORM_LINK_FROM_TARGET),
    GraphLink("mGraphHighTypeLink", "mPEQGraph", kPEQGraph, GraphMethod(GRAPH_TYPE, kPEQBands - 1), kSelector,
              kHighType, FORM_LINK_FROM_TARGET),
    GraphLink("mGraphInLink", "mPEQGraph", kPEQGraph, cParametricWidgetDriver::kBypass, kSelector, kEQIn,
              FORM_LINK_BOTH_WAYS),
};
const sFormRowTable kPEQLinkTable = {"PEQ Overview Links", "cPEQOverviewForm", kPEQLinkRows,
                                     sizeof kPEQLinkRows / sizeof kPEQLinkRows[0]};

// The GEQ tile's faders ("%s" the tile's prefix), its bank's bypass and its type driver (the tile) follow the
// selector.
#define GEQ_FADER_LINK(number, band)                                                                                   \
    GraphLink("mFader" #number "Link", "mGEQWidget", "%s GEQ Widget Fader " #number, M_CONTINUOUS_CONTROLLER_VALUE,  \
              kSelector, kFirstGEQBand + (band), FORM_LINK_BOTH_WAYS)
// The macro turns its first argument into text and never uses it as a number, so 08 and 09 are
// allowed although they are not valid integer literals. The names count from 01 and the bands from
// 0: GEQ_FADER_LINK(10, 9) ties "Fader 10" to kFirstGEQBand + 9. The type row has no "%s" because
// the tile registers its driver under that fixed name.
const sFormRow kGEQLinkRows[] = {
    GEQ_FADER_LINK(01, 0),
    GEQ_FADER_LINK(02, 1),
    GEQ_FADER_LINK(03, 2),
    GEQ_FADER_LINK(04, 3),
    GEQ_FADER_LINK(05, 4),
    GEQ_FADER_LINK(06, 5),
    GEQ_FADER_LINK(07, 6),
    GEQ_FADER_LINK(08, 7),
    GEQ_FADER_LINK(09, 8),
    GEQ_FADER_LINK(10, 9),
    GEQ_FADER_LINK(11, 10),
    GEQ_FADER_LINK(12, 11),
    GEQ_FADER_LINK(13, 12),
    GEQ_FADER_LINK(14, 13),
    GEQ_FADER_LINK(15, 14),
    GEQ_FADER_LINK(16, 15),
    GEQ_FADER_LINK(17, 16),
    GEQ_FADER_LINK(18, 17),
    GEQ_FADER_LINK(19, 18),
    GEQ_FADER_LINK(20, 19),
    GEQ_FADER_LINK(21, 20),
    GEQ_FADER_LINK(22, 21),
    GEQ_FADER_LINK(23, 22),
    GEQ_FADER_LINK(24, 23),
    GEQ_FADER_LINK(25, 24),
    GEQ_FADER_LINK(26, 25),
    GEQ_FADER_LINK(27, 26),
    GEQ_FADER_LINK(28, 27),
    GraphLink("mBankBypassLink", "mGEQWidget", "%s GEQ Widget", cGraphicEQWidgetDriver::M_BYPASS, kSelector, kGEQIn,
              FORM_LINK_FROM_TARGET),
    GraphLink("mTypeLink", nullptr, "GEQ Overview Type Driver", cGraphicEQTypeDriver::M_TYPE, kSelector, kGEQType,
              FORM_LINK_BOTH_WAYS),
};
#undef GEQ_FADER_LINK
const sFormRowTable kGEQLinkTable = {"GEQ Overview Links", "cGEQOverviewForm", kGEQLinkRows,
                                     sizeof kGEQLinkRows / sizeof kGEQLinkRows[0]};
// 28 faders plus the bypass and type rows make 30. A change to kBands without matching rows stops
// the build here.
static_assert(sizeof kGEQLinkRows / sizeof kGEQLinkRows[0] == cGEQOverviewForm::kBands + 2, "a link a fader");

// Null is refused, a mix is accepted, and an input is accepted only when inputs is true. The PEQ
// tile passes true and the GEQ tile false, so a selected input changes the first and leaves the
// second alone.
bool TakesMeteredChannel(const cChannel* channel, bool inputs)
{
    return channel && (channel->GetKind() == CHANNEL_KIND_MIX || (inputs && channel->GetKind() == CHANNEL_KIND_INPUT));
}
} // namespace


using namespace OverviewTile;

// Only builds the widgets. The graph and meter have no engine names or links until Setup runs.
cPEQOverviewForm::cPEQOverviewForm(cOruUIManagerHolder* holder, QWidget* parent)
    : QWidget(parent)
    , mHolder(holder)
{
    setObjectName(QStringLiteral("cPEQOverviewForm"));
    resize(311, 248);
    // Fills mPanel through the pointer, so it has to come before the graph and meter that are made
    // as children of the panel.
    QBoxLayout* box = MakePanel(this, &mPanel, 10, 40, 10, 10);
    mGraph = new cParametricWidget(mPanel);
    mGraph->setObjectName(QStringLiteral("mPEQGraph"));
    mGraph->setMinimumHeight(130);
    box->addWidget(mGraph, 1);
    mOutputMeter = AddOutputMeter(mPanel, box, 130);
}

cPEQOverviewForm::~cPEQOverviewForm() = default;

// Call it once for a tile: each call would create another set of link rows and start tracking
// again.
void cPEQOverviewForm::Setup(const QString& prefix)
{
    ShowTitle(mPanel, cUICommonTr::tr("PEQ"));
    mGraph->Setup(Filled("%s PEQ Graph Widget", prefix).constData(), cParametricWidget::PEQ_MODE_CHANNEL,
                  Filled("%s HPF Graph Widget", prefix).constData());
    // The graph may have no high-pass band, hence the test.
    if (cHPFBand* hpf = mGraph->GetPreampHPFBand())
    {
        hpf->SetEnabled(false);
    }
    mGraph->SetFillSeparateCurves(false);
    mGraph->SetAlternativeGridColour(true);
    // A disabled widget takes no mouse input in Qt. The press is offered to its parents instead,
    // which lets a touch on the graph reach the tile, where the overview screen filters it.
    mGraph->setEnabled(false);
    mOutputMeter->Setup(Filled("%s PEQ Out Meter", prefix).constData(), kEQMeterBottom, 0, kInstantRise, kFall);

    // The prefix replaces "%s" in the rows: "Input" gives "Input PEQ Graph Widget", the name the
    // graph was given above.
    new cFormRows(kPEQLinkTable, this, FormRow::OnScreen(mHolder, EnginePrefix(), prefix.toLatin1()));
    mOutputMeter->LinkToMeteringRepeater(kPEQMeterLeft, kPEQMeterRight, 0, true);
    // Tracking starts last, so that any channel it reports finds the meter set up and linked.
    TrackSelectedChannel(mHolder, this, &cPEQOverviewForm::ChangeChannel);
}

// A null channel or one of another kind is ignored: mChannel and the meter stay with the last
// accepted channel, so GetChannel may differ from the current selection.
void cPEQOverviewForm::ChangeChannel(cChannel* channel)
{
    if (!TakesMeteredChannel(channel, true))
    {
        return;
    }
    mChannel = channel;
    ShowChannelOnMeter(mOutputMeter, channel);
}

// Complete after construction, with no Setup to call. The driver base gets the name that the type
// row of kGEQLinkRows addresses.
cGEQOverviewForm::cGEQOverviewForm(cOruUIManagerHolder* holder, QWidget* parent)
    : QWidget(parent)
    , cGraphicEQTypeDriver("GEQ Overview Type Driver")
    , mHolder(holder)
{
    setObjectName(QStringLiteral("cGEQOverviewForm"));
    resize(312, 252);
    const QString prefix = QStringLiteral("Mix Overview");
    QBoxLayout* box = MakePanel(this, &mPanel, 10, 75, 10, 45);
    mGEQ = new cGraphicEQWidget(mPanel);
    mGEQ->setObjectName(QStringLiteral("mGEQWidget"));
    mGEQ->setMinimumHeight(100);
    box->addWidget(mGEQ, 1);
    mOutputMeter = AddOutputMeter(mPanel, box, 0);

    ShowTitle(mPanel, cUICommonTr::tr("GEQ"));
    // The fader rows expect this name followed by " Fader 01" to " Fader 28", with the same prefix
    // filled in.
    const QByteArray name = Filled("%s GEQ Widget", prefix);
    // Constant Q is only the starting look. GEQTypeChanged replaces it when a type arrives through
    // the link.
    mGEQ->Setup(name.constData(), kBands, GetOverviewFaderStyleFromGEQType(GEQ_TYPE_CONSTANT_Q), false);
    mGEQ->setEnabled(false);
    mOutputMeter->Setup(Filled("%s GEQ Out Meter", prefix).constData(), kEQMeterBottom, 0, kInstantRise, kFall);
    // Comes after the bank's Setup, because the rows address its faders and GEQTypeChanged uses
    // mGEQ.
    new cFormRows(kGEQLinkTable, this, FormRow::OnScreen(mHolder, EnginePrefix(), prefix.toLatin1()));
    mOutputMeter->LinkToMeteringRepeater(kGEQMeterLeft, kGEQMeterRight, 0, true);
    TrackSelectedChannel(mHolder, this, &cGEQOverviewForm::ChangeChannel);
}

// The bank and its drivers go first; the tile's own network object leaves the registry after them.
cGEQOverviewForm::~cGEQOverviewForm()
{
    // The lock is held while the tile unregisters, and the object is still a complete
    // cGEQOverviewForm at that point. The base classes, and the child widgets that the QWidget
    // destructor deletes, are destroyed after this body.
    cRegistryLocker lock;
    Unregister();
}

// The style is worked out on the calling thread and captured by value, so only the finished result
// crosses to the GUI thread. The tile is the context object of the queued call, so Qt drops the
// call if the tile is destroyed before it runs.
void cGEQOverviewForm::GEQTypeChanged(UBYTE type)
{
    const eFaderStyle style = GetOverviewFaderStyleFromGEQType(static_cast<eGEQType>(type));
    // The bank restyles on the GUI thread; the hook runs on the dispatch thread.
    QMetaObject::invokeMethod(
        this, [this, style] { mGEQ->SetStyle(style); }, Qt::QueuedConnection);
}

// Takes mixes only. While an input is selected, the tile keeps the last mix and its meter
// assignment.
void cGEQOverviewForm::ChangeChannel(cChannel* channel)
{
    if (!TakesMeteredChannel(channel, false))
    {
        return;
    }
    mChannel = channel;
    ShowChannelOnMeter(mOutputMeter, channel);
}
