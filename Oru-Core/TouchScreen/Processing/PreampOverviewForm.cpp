#include "Oru-Core/TouchScreen/Processing/PreampOverviewForm.h"

#include "Common/Audio/Routing/AudioSource.h"
#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Common/Channels/AudioSendPoint.h"
#include "Oru-Core/Common/Channels/Channel.h"
#include "Oru-Core/Common/Channels/Socket.h"
#include "Oru-Core/Components/Binding/ExponentSwitcher.h"
#include "Oru-Core/Components/Binding/SwitchControlDriverWrapper.h"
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
#include "Oru-Core/TouchScreen/Forms/SelectedChannelTracking.h"
#include "Oru-Core/TouchScreen/Processing/OverviewTileParts.h"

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
constexpr UWORD kHPFFrequency = 8180;
constexpr UWORD kHPFIn = 8181;
constexpr UWORD kHPFType = 8183;
constexpr UWORD kGain = 8184;
constexpr UWORD kTrim = 8185;
constexpr UWORD k48V = 8186;
constexpr UWORD kPad = 8187;
constexpr UWORD kPolarity = 8188;

// The HPF graph follows the selector's HPF in, frequency and type.
const sFormRow kLinkRows[] = {
    LinkRow("mHPFGraphInLink", "mHPFGraph", "%s Preamp HPF Graph", cHPFWidgetDriver::P_HPF_IN, "Channel Selector",
            kHPFIn, FORM_LINK_FROM_TARGET, true),
    LinkRow("mHPFGraphFrequencyLink", "mHPFGraph", "%s Preamp HPF Graph", cHPFWidgetDriver::P_FREQUENCY,
            "Channel Selector", kHPFFrequency, FORM_LINK_FROM_TARGET, true),
    LinkRow("mHPFGraphTypeLink", "mHPFGraph", "%s Preamp HPF Graph", cHPFWidgetDriver::P_TYPE, "Channel Selector",
            kHPFType, FORM_LINK_FROM_TARGET, true),
};
const sFormRowTable kLinkTable = {"Preamp Overview Links", "cPreampOverviewForm", kLinkRows,
                                  sizeof kLinkRows / sizeof kLinkRows[0]};

QString WithoutCommas(QString text)
{
    return text.remove(QLatin1Char(','));
}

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
    column->addLayout(row, 1);
    return widget;
}

void SetUpSwitch(cSwitchWidget* toggle, const QString& label, const QByteArray& driver, UWORD method)
{
    const sTextStyle* style = SharedTextStyle(kTextStyle);
    toggle->SetLabel(QString(), label, style, style, style);
    toggle->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* wrapper = new cSwitchControlDriverWrapper(toggle, driver.constData());
    wrapper->Link(Selector().constData(), method, 0, 1);
}
} // namespace

cPreampOverviewForm::cPreampOverviewForm(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("cPreampOverviewForm"));
    resize(310, 270);
    BuildTree();
}

cPreampOverviewForm::~cPreampOverviewForm()
{
    cRegistryLocker lock;
    delete mPadExponent;
    mPadExponent = nullptr;
}

void cPreampOverviewForm::BuildTree()
{
    mPanel = OverviewTile::MakeOuterPanel(this);
    QVBoxLayout* inner = Column(mPanel, "verticalLayout_2", 5);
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

cValueWidget* cPreampOverviewForm::MakeValue(const QByteArray& driver, int format, int decimals, unsigned minimum,
                                             unsigned maximum)
{
    auto* value = new cValueWidget(SharedTextStyle(kTextStyle), cValueWidget::LAYOUT_COMPACT, this);
    value->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* wrapper = new cUserControlDriverWrapper(
        sKivCCFormat{static_cast<UBYTE>(format), static_cast<UBYTE>(decimals), 0}, value, driver.constData(),
        static_cast<UWORD>(minimum), static_cast<UWORD>(maximum), 0, cFormShell::GetExternalControllerManager(),
        LINEAR);
    value->ConnectTextToDriver(wrapper->GetDriverQObject());
    return value;
}

void cPreampOverviewForm::Setup(const QString& prefix, const QString& title)
{
    OverviewTile::ShowTitle(mPanel, title);
    const QByteArray selector = Selector();

    mHPFGraph->Setup(Filled("%s Preamp HPF Graph", prefix).constData(), cParametricWidget::PEQ_MODE_HPF_ONLY,
                     Filled("%s Preamp HPF Graph", prefix).constData());
    mHPFGraph->SetAlternativeGridColour(true);
    mHPFGraph->setEnabled(false);
    mHPFGraph->SetFillSeparateCurves(false);

    mHPFValue->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* frequency = new cUserControlDriverWrapper(sKivCCFormat{7, 0, 0}, mHPFValue,
                                                    Filled("%s Preamp Freq Textfield", prefix).constData(), 10699,
                                                    41314, 0, cFormShell::GetExternalControllerManager(), LINEAR);
    mHPFValue->ConnectTextToDriver(frequency->GetDriverQObject());

    mTrim = MakeValue(Filled("%s Preamp Trim Textfield", prefix), 4, 1, 0x6800, 0x9800);
    mTrimComponent->Setup(cUICommonTr::tr("Trim", "Processing control"), SharedTextStyle(kTextStyle), mTrim, 0,
                          cLabeledComponentLayout::LABEL_ABOVE);
    mGain = MakeValue(Filled("%s Preamp Gain Textfield", prefix), 2, 0, 0x8500, 0xBC00);
    mGainComponent->Setup(cUICommonTr::tr("Gain", "Processing control"), SharedTextStyle(kTextStyle), mGain, 0,
                          cLabeledComponentLayout::LABEL_ABOVE);
    auto* gain = dynamic_cast<cUserControlDriverWrapper*>(mGain->findChild<cUserControlDriverWrapper*>());
    auto* interpreter = gain ? dynamic_cast<cKivCCValueInterpreterQObject*>(gain->GetDriverQObject()) : nullptr;
    if (interpreter)
    {
        // With the pad in, the gain reads 20 dB lower.
        cRegistryLocker lock;
        mPadExponent = new cKivCCExponentSwitcher(Filled("%s Preamp Pad Exponent Switcher", prefix).constData(),
                                                  interpreter, 0.0, -5120.0, nullptr);
    }

    SetUpSwitch(mPolarity, cUICommonTr::tr("Pol -", "Processing control"), Filled("%s Preamp Polarity Switch", prefix),
                kPolarity);
    SetUpSwitch(m48V, cUICommonTr::tr("48V", "Processing control"), Filled("%s Preamp 48V Switch", prefix), k48V);
    mSourceDescription->SetStyle(SharedTextStyle(kTextStyle));

    if (!mLinks)
    {
        mLinks = new cFormRows(kLinkTable, this,
                               sFormRowContext::OnShell(OverviewTile::EnginePrefix(), prefix.toLatin1()));
    }
    frequency->Link(selector.constData(), kHPFFrequency, 0);
    if (auto* trim = mTrim->findChild<cUserControlDriverWrapper*>())
    {
        trim->Link(selector.constData(), kTrim, 0);
    }
    if (gain)
    {
        gain->Link(selector.constData(), kGain, 0);
    }
    if (mPadExponent)
    {
        mPadExponent->Link(selector.constData(), kPad, false);
    }
    TrackSelectedChannel(this, &cPreampOverviewForm::ChangeChannel);
}

void cPreampOverviewForm::ChangeChannel(cChannel* channel)
{
    if (!channel || (channel->GetKind() != CHANNEL_KIND_INPUT && channel->GetKind() != CHANNEL_KIND_MIX))
    {
        return;
    }
    mHPFPanel->setVisible(channel->GetKind() == CHANNEL_KIND_INPUT);
    if (mChannel)
    {
        disconnect(mChannel, &cChannel::ChannelStartRecievePointUpdated, this,
                   &cPreampOverviewForm::RecievePointUpdated);
    }
    mChannel = channel;
    connect(mChannel, &cChannel::ChannelStartRecievePointUpdated, this, &cPreampOverviewForm::RecievePointUpdated);
    RecievePointUpdated(mChannel);
}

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

void cPreampOverviewForm::RecievePointUpdated(cChannel* channel)
{
    if (!channel || channel != mChannel)
    {
        return;
    }
    cAudioSendPoint* source = channel->GetInputSource();
    const QString own = source ? source->CreateDescription() : QString();
    cChannel* partner = channel->GetStereoPartner();
    const bool stereo = channel->IsStereo() && source && source->GetType() != SOURCE_MUTED_CHANNEL;
    cAudioSendPoint* partnerSource = stereo && partner ? partner->GetInputSource() : nullptr;
    mSourceDescription->SetText(
        SourceText(own, partnerSource ? partnerSource->CreateDescription() : QString(), stereo && partnerSource));
    auto* socket = source && source->GetParentType() == PARENT_SOCKET ? dynamic_cast<cSocket*>(source->GetParent())
                                                                       : nullptr;
    mPreampPanel->setVisible(socket && socket->HasPreamp());
}
