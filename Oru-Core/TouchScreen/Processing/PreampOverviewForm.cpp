/*
 * Builds a small display tile in two stages: the constructor lays out the widgets, then Setup
 * names them for one overview, binds them and starts following the selected channel. Two kinds of
 * data reach it by separate paths. Gain, trim, polarity, 48V and filter values arrive through the
 * row tables, which address the selector object and so need no rebinding when the selection moves.
 * The source text and the visibility of the pre-amp and filter panels come from ChangeChannel and
 * RecievePointUpdated, which read the channel object held in mChannel.
 */
#include "Oru-Core/TouchScreen/Processing/PreampOverviewForm.h"

#include "Common/AddressBook/EngineObjectNameTable.h"
#include "Common/Audio/Routing/AudioSource.h"
#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Binding/ExponentSwitcher.h"
#include "Oru-Core/Components/Binding/TranslationContexts.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"
#include "Oru-Core/Components/Controls/LabeledComponent.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/FormShell.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Graphs/HPFWidgetDriver.h"
#include "Oru-Core/Components/Graphs/ParametricWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Forms/SelectedChannelTracking.h"
#include "Oru-Core/TouchScreen/Processing/OverviewTileParts.h"
#include "Oru-Core/UIModel/Channels/AudioSendPoint.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Channels/ChannelSelectorBlocks.h"
#include "Oru-Core/UIModel/Channels/Socket.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace
{
using OverviewTile::Filled;
using OverviewTile::Selector;

constexpr eSharedTextStyle kTextStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE;
const QString kControlSheet = QStringLiteral("background-color: rgb(158, 165, 255);");

// The "Channel Selector"'s pre-amp of the selected channel.
constexpr const char* kSelector = ObjectNameFormat(OBJECT_CHANNEL_SELECTOR);
// Used by two rows below, the frequency text and the graph's frequency link, so that the number
// and the curve follow the same control.
constexpr UWORD kHPFFrequency = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_HPF_FREQUENCY);
constexpr UWORD kHPFIn = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_HPF_IN);
constexpr UWORD kHPFType = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_HPF_3);
constexpr UWORD kGain = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_PREAMP_GAIN);
constexpr UWORD kTrim = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_TRIM);
constexpr UWORD k48V = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_48V);
constexpr UWORD kPad = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_PAD);
constexpr UWORD kPolarity = ChannelSelectorMap::Method(ChannelSelectorMap::SEL_POLARITY);

// The limits are raw control values, not display units; the format says how they are written out.
// The driver text holds a %s for the overview's prefix, which keeps the input tile's drivers apart
// from the mix tile's.
constexpr sFormRowBinding SelectorValue(const char* driver, UWORD method, sKivCCFormat format, UWORD minimum,
                                        UWORD maximum)
{
    return {FORM_DRIVER_LINEAR, driver, kSelector, method, FORM_LINK_BOTH_WAYS, true, format, minimum, maximum, 0, 0};
}
// A switch has no format or range, so those fields stay empty and zero.
constexpr sFormRowBinding SelectorSwitch(const char* driver, UWORD method)
{
    return {FORM_DRIVER_SWITCH, driver, kSelector, method, FORM_LINK_BOTH_WAYS, true, {}, 0, 0, 0, 0};
}

// The tile's controls (laid out by the tile) on the "Channel Selector"'s pre-amp of the selected channel; the HPF
// graph follows its HPF in, frequency and type.
const sFormRow kLinkRows[] = {
    BindRow("mHPFValue", SelectorValue("%s Preamp Freq Textfield", kHPFFrequency, sKivCCFormat{7, 0, 0}, 10699, 41314)),
    BindRow("mTrimField", SelectorValue("%s Preamp Trim Textfield", kTrim, sKivCCFormat{4, 1, 0}, 0x6800, 0x9800)),
    BindRow("mGainField", SelectorValue("%s Preamp Gain Textfield", kGain, sKivCCFormat{2, 0, 0}, 0x8500, 0xBC00)),
    BindRow("mPolaritySwitch", SelectorSwitch("%s Preamp Polarity Switch", kPolarity)),
    BindRow("m48VSwitch", SelectorSwitch("%s Preamp 48V Switch", k48V)),
    LinkRow("mHPFGraphInLink", "mHPFGraph", "%s Preamp HPF Graph", cHPFWidgetDriver::P_HPF_IN, kSelector, kHPFIn,
            FORM_LINK_FROM_TARGET, true),
    LinkRow("mHPFGraphFrequencyLink", "mHPFGraph", "%s Preamp HPF Graph", cHPFWidgetDriver::P_FREQUENCY, kSelector,
            kHPFFrequency, FORM_LINK_FROM_TARGET, true),
    LinkRow("mHPFGraphTypeLink", "mHPFGraph", "%s Preamp HPF Graph", cHPFWidgetDriver::P_TYPE, kSelector, kHPFType,
            FORM_LINK_FROM_TARGET, true),
};
// The row count comes from the array's size, so a row can be added without touching this line.
const sFormRowTable kLinkTable = {"Preamp Overview Links", "cPreampOverviewForm", kLinkRows,
                                  sizeof kLinkRows / sizeof kLinkRows[0]};
// The pad switcher is made from the gain field's driver once the rows above are built, and is linked by a table
// of its own, built after it, so that the link finds it at once.
const sFormRow kPadRows[] = {
    LinkRow("mPadExponentLink", nullptr, "%s Preamp Pad Exponent Switcher", cKivCCExponentSwitcher::M_STATE,
            kSelector, kPad, FORM_LINK_FROM_TARGET, true),
};
// Its row names no widget, since the link's near end is the pad switcher, a driver made in Setup.
// The driver name in the row must stay the same as the one given there.
const sFormRowTable kPadTable = {"Preamp Overview Pad", "cPreampOverviewForm", kPadRows,
                                 sizeof kPadRows / sizeof kPadRows[0]};

// Takes its argument by value, so remove changes a private copy and the caller's description keeps
// its commas. "Local, 12" becomes "Local 12".
QString WithoutCommas(QString text)
{
    return text.remove(QLatin1Char(','));
}

// Constructing the layout with an owner installs it as that widget's own layout, and a Qt widget
// can hold just one, so the owner must not have a layout yet. The margins are zeroed because Qt
// would otherwise apply the style's defaults.
QVBoxLayout* Column(QWidget* owner, const char* name, int spacing)
{
    auto* layout = new QVBoxLayout(owner);
    layout->setObjectName(QString::fromLatin1(name));
    layout->setSpacing(spacing);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

// A switch over a labelled value, as the gain and trim panels have them.
QWidget* SwitchOverValue(QWidget* parent, const char* panel, const char* layoutName, const char* rowName,
                         cSwitchWidget** toggle, const char* toggleName, cLabeledComponent** value,
                         const char* valueName)
{
    // Both controls become children of this widget and are handed back through toggle and value.
    // Hiding the returned panel therefore hides the switch and the value together, which
    // RecievePointUpdated relies on for gain and 48V.
    auto* widget = new QWidget(parent);
    widget->setObjectName(QString::fromLatin1(panel));
    QVBoxLayout* column = Column(widget, layoutName, 5);
    *toggle = new cSwitchWidget(widget);
    (*toggle)->setObjectName(QString::fromLatin1(toggleName));
    (*toggle)->setMinimumHeight(15);
    (*toggle)->setStyleSheet(kControlSheet);
    column->addWidget(*toggle);
    auto* row = new QHBoxLayout;
    row->setObjectName(QString::fromLatin1(rowName));
    *value = new cLabeledComponent(widget);
    (*value)->setObjectName(QString::fromLatin1(valueName));
    (*value)->setMinimumSize(70, 46);
    (*value)->setStyleSheet(kControlSheet);
    row->addWidget(*value);
    // The stretch of 1 gives spare height to the value's row rather than to the switch.
    column->addLayout(row, 1);
    return widget;
}

// Mouse events pass through to whatever lies beneath, so a press cannot flip the switch; its state
// changes through its binding.
void SetUpSwitch(cSwitchWidget* toggle, const QString& label)
{
    const sTextStyle* style = SharedTextStyle(kTextStyle);
    toggle->SetLabel(QString(), label, style, style, style);
    toggle->setAttribute(Qt::WA_TransparentForMouseEvents);
}
} // namespace

// Lays out the widgets but binds nothing, because the driver names need the prefix that Setup
// receives.
cPreampOverviewForm::cPreampOverviewForm(cOruUIManagerHolder* holder, QWidget* parent)
    : QWidget(parent)
    , mHolder(holder)
{
    setObjectName(QStringLiteral("cPreampOverviewForm"));
    resize(310, 270);
    BuildTree();
}

// The switcher is a plain driver outside the widget tree, so it is deleted by hand, under the
// registry lock as when it was made. This runs before the base class destroys the child widgets.
// If Setup made no switcher the pointer is null and the delete does nothing.
cPreampOverviewForm::~cPreampOverviewForm()
{
    cRegistryLocker lock;
    delete mPadExponent;
    mPadExponent = nullptr;
}

// Lays the tile out as the source text above two columns: gain and trim panels on the left, the
// filter on the right. The gain and trim value widgets do not exist yet; Setup puts them into the
// labelled components made here.
void cPreampOverviewForm::BuildTree()
{
    mPanel = OverviewTile::MakeOuterPanel(this);
    QVBoxLayout* inner = Column(mPanel, "verticalLayout_2", 5);
    // Replaces the zero margins that Column has just set.
    inner->setContentsMargins(20, 40, 20, 20);
    mSourceDescription = new cTextDisplay(mPanel);
    mSourceDescription->setObjectName(QStringLiteral("mSourceDescription"));
    mSourceDescription->setMinimumHeight(20);
    mSourceDescription->setStyleSheet(QStringLiteral("background-color: rgb(194, 194, 194);"));
    inner->addWidget(mSourceDescription);
    auto* columns = new QHBoxLayout;
    columns->setObjectName(QStringLiteral("horizontalLayout"));
    columns->setSpacing(20);
    inner->addLayout(columns);

    auto* left = new QVBoxLayout;
    left->setObjectName(QStringLiteral("mLeftLayout"));
    left->setSpacing(15);
    // This stretch and its twin below the trim panel keep the column's content centred, also when
    // the pre-amp panel is hidden and trim stands alone.
    left->addStretch();
    mPreampPanel = SwitchOverValue(mPanel, "mPreampPanel", "verticalLayout_5", "horizontalLayout_3", &m48V,
                                   "m48VSwitch", &mGainComponent, "mGainValue");
    left->addWidget(mPreampPanel);
    mTrimPanel = SwitchOverValue(mPanel, "mTrimPanel", "verticalLayout_6", "horizontalLayout_4", &mPolarity,
                                 "mPolaritySwitch", &mTrimComponent, "mTrimValue");
    left->addWidget(mTrimPanel);
    left->addStretch();
    columns->addLayout(left, 1);

    mHPFPanel = new QWidget(mPanel);
    mHPFPanel->setObjectName(QStringLiteral("mHPFPanel"));
    QVBoxLayout* hpf = Column(mHPFPanel, "mHPFPanelLayout", 2);
    hpf->addStretch();
    mHPFGraph = new cParametricWidget(mHPFPanel);
    mHPFGraph->setObjectName(QStringLiteral("mHPFGraph"));
    mHPFGraph->setMinimumSize(131, 100);
    mHPFGraph->setStyleSheet(kControlSheet);
    hpf->addWidget(mHPFGraph);
    auto* valueRow = new QHBoxLayout;
    valueRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    mHPFValue = new cValueWidget(SharedTextStyle(kTextStyle), cValueWidget::LAYOUT_COMPACT, mHPFPanel);
    mHPFValue->setObjectName(QStringLiteral("mHPFValue"));
    mHPFValue->setMinimumSize(70, 25);
    mHPFValue->setStyleSheet(kControlSheet);
    valueRow->addWidget(mHPFValue);
    hpf->addLayout(valueRow);
    hpf->addStretch();
    columns->addWidget(mHPFPanel);
}

// The name is what ties the widget to its row in kLinkRows, so it must match and must be set
// before the rows are built. It differs from the name of the surrounding component: "mGainField"
// sits inside "mGainValue".
cValueWidget* cPreampOverviewForm::MakeValue(const char* name)
{
    auto* value = new cValueWidget(SharedTextStyle(kTextStyle), cValueWidget::LAYOUT_COMPACT, this);
    value->setObjectName(QString::fromLatin1(name));
    value->setAttribute(Qt::WA_TransparentForMouseEvents);
    return value;
}

// The order matters: the value widgets are made and named first, then the rows that bind them,
// then the pad switcher that needs the gain row's driver, and channel tracking last. Call it once,
// because MakeValue creates new widgets on each call while mLinks stays bound to the first ones.
void cPreampOverviewForm::Setup(const QString& prefix, const QString& title)
{
    OverviewTile::ShowTitle(mPanel, title);

    // This name must match the driver name in the three graph rows of kLinkRows, or their links
    // would not address this graph.
    mHPFGraph->Setup(Filled("%s Preamp HPF Graph", prefix).constData(), cParametricWidget::PEQ_MODE_HPF_ONLY,
                     Filled("%s Preamp HPF Graph", prefix).constData());
    mHPFGraph->SetAlternativeGridColour(true);
    // A disabled widget gets no mouse or keyboard input from Qt; the curve still follows its
    // links.
    mHPFGraph->setEnabled(false);
    mHPFGraph->SetFillSeparateCurves(false);

    mHPFValue->setAttribute(Qt::WA_TransparentForMouseEvents);
    mTrim = MakeValue("mTrimField");
    mTrimComponent->Setup(cUICommonTr::tr("Trim", "Processing control"), SharedTextStyle(kTextStyle), mTrim, 0,
                          cLabeledComponentLayout::LABEL_ABOVE);
    mGain = MakeValue("mGainField");
    mGainComponent->Setup(cUICommonTr::tr("Gain", "Processing control"), SharedTextStyle(kTextStyle), mGain, 0,
                          cLabeledComponentLayout::LABEL_ABOVE);
    SetUpSwitch(mPolarity, cUICommonTr::tr("Pol -", "Processing control"));
    SetUpSwitch(m48V, cUICommonTr::tr("48V", "Processing control"));
    mSourceDescription->SetStyle(SharedTextStyle(kTextStyle));

    if (!mLinks)
    {
        mLinks = new cFormRows(kLinkTable, this,
                               FormRow::OnScreen(mHolder, OverviewTile::EnginePrefix(), prefix.toLatin1()));
    }
    // The cast gives null if the gain row has no driver of this type. The pad switcher is then
    // left out and the gain is shown without the pad's offset.
    auto* gain = dynamic_cast<cUserControlDriverWrapper*>(mLinks->Binding("mGainField"));
    if (gain && !mPadExponent)
    {
        // With the pad in, the gain reads 20 dB lower.
        {
            // The offset is 0 with the pad out and -5120 with it in, which is 20 dB at 256 steps
            // to the dB: a gain shown as 40 reads 20. The braces end the lock before the pad's
            // rows are built.
            cRegistryLocker lock;
            mPadExponent = new cKivCCExponentSwitcher(Filled("%s Preamp Pad Exponent Switcher", prefix).constData(),
                                                      gain, 0.0, -5120.0, nullptr);
        }
        // Reuses the context of the first table, so the pad row is resolved with the same screen
        // and prefix.
        new cFormRows(kPadTable, this, mLinks->GetContext());
    }
    TrackSelectedChannel(mHolder, this, &cPreampOverviewForm::ChangeChannel);
}

// A null channel or one of another kind is ignored, so the tile goes on showing, and listening to,
// the last input or mix that was selected.
void cPreampOverviewForm::ChangeChannel(cChannel* channel)
{
    if (!channel || (channel->GetKind() != CHANNEL_KIND_INPUT && channel->GetKind() != CHANNEL_KIND_MIX))
    {
        return;
    }
    mHPFPanel->setVisible(channel->GetKind() == CHANNEL_KIND_INPUT);
    // Drops the old connection even when the same channel comes in again; otherwise each repeat
    // would add a connection and the slot would run several times per signal.
    if (mChannel)
    {
        disconnect(mChannel, &cChannel::ChannelStartRecievePointUpdated, this,
                   &cPreampOverviewForm::RecievePointUpdated);
    }
    mChannel = channel;
    connect(mChannel, &cChannel::ChannelStartRecievePointUpdated, this, &cPreampOverviewForm::RecievePointUpdated);
    // The signal reports later changes, so the present source is read here by hand.
    RecievePointUpdated(mChannel);
}

// Joins a stereo pair's sources into one text. With own "Local, 1" and partner "Local, 2" the
// comma is at index 5, mid(7) leaves "2", and the result is "Local 1/2". The 2 skips the comma and
// the space after it. A mono channel, or a partner without a comma, gives own alone. Passing both
// texts to one arg call fills the places in a single pass, so a "%2" inside a source name is left
// as it is.
QString cPreampOverviewForm::SourceText(const QString& own, const QString& partner, bool stereo)
{
    if (!stereo || !partner.contains(QLatin1Char(',')))
    {
        return WithoutCommas(own);
    }
    return QCoreApplication::translate("cUIArgumentOrderTr", "%1/%2",
                                       "Stereo channel separator - %1:Left channel number, %2:Right channel number")
        .arg(WithoutCommas(own), partner.mid(partner.indexOf(QLatin1Char(',')) + 2));
}

// Ignores a channel that is not the one shown. A channel without a source gets an empty text and
// no pre-amp panel.
void cPreampOverviewForm::RecievePointUpdated(cChannel* channel)
{
    if (!channel || channel != mChannel)
    {
        return;
    }
    cAudioSendPoint* source = channel->GetInputSource();
    const QString own = source ? source->CreateDescription() : QString();
    cChannel* partner = channel->GetStereoPartner();
    // A muted source is described on its own, without the partner's number, even on a stereo
    // channel.
    const bool stereo = channel->IsStereo() && source && source->GetType() != SOURCE_MUTED_CHANNEL;
    cAudioSendPoint* partnerSource = stereo && partner ? partner->GetInputSource() : nullptr;
    mSourceDescription->SetText(
        SourceText(own, partnerSource ? partnerSource->CreateDescription() : QString(), stereo && partnerSource));
    // The parent is cast only once its type says it is a socket. Any other parent leaves socket
    // null and so hides gain and 48V, while the trim panel stays.
    auto* socket = source && source->GetParentType() == PARENT_SOCKET ? dynamic_cast<cSocket*>(source->GetParent())
                                                                       : nullptr;
    mPreampPanel->setVisible(socket && socket->HasPreamp());
}
