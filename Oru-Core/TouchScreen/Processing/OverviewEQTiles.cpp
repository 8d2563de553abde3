#include "Oru-Core/TouchScreen/Processing/OverviewEQTiles.h"

#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Common/Channels/Channel.h"
#include "Oru-Core/Components/Binding/TranslationContexts.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Graphs/GraphicEQWidget.h"
#include "Oru-Core/Components/Graphs/ParametricBands.h"
#include "Oru-Core/Components/Graphs/HPFWidgetDriver.h"
#include "Oru-Core/Components/Graphs/ParametricWidget.h"
#include "Oru-Core/Components/Graphs/ParametricWidgetDriver.h"
#include "Oru-Core/Components/Meters/StereoReadyMeterContainer.h"
#include "Oru-Core/TouchScreen/Forms/SelectedChannelTracking.h"
#include "Oru-Core/TouchScreen/Processing/OverviewTileParts.h"

#include <QBoxLayout>

namespace
{
constexpr GAIN kEQMeterBottom = -48 * 256;

// The "Channel Selector"'s EQ of the selected channel; band b's parameters are 4 apart.
constexpr UWORD kHPFFrequency = 8180;
constexpr UWORD kHPFIn = 8181;
constexpr UWORD kHPFType = 8183;
constexpr UWORD kBandWidth = 8209;
constexpr UWORD kBandFrequency = 8210;
constexpr UWORD kBandGain = 8211;
constexpr UWORD kBandRange = 8212;
constexpr UWORD kLowType = 8227;
constexpr UWORD kHighType = 8228;
constexpr UWORD kEQIn = 8225;
constexpr UWORD kFirstGEQBand = 8247;
constexpr UWORD kGEQIn = 8275;
constexpr UWORD kGEQType = 8276;
constexpr UBYTE kPEQBands = 4;

// The metering repeater's post-EQ and post-GEQ levels.
constexpr UWORD kPEQMeterLeft = 5109;
constexpr UWORD kPEQMeterRight = 5110;
constexpr UWORD kGEQMeterLeft = 5111;
constexpr UWORD kGEQMeterRight = 5112;

bool TakesMeteredChannel(const cChannel* channel, bool inputs)
{
    return channel && (channel->GetKind() == CHANNEL_KIND_MIX || (inputs && channel->GetKind() == CHANNEL_KIND_INPUT));
}
} // namespace


using namespace OverviewTile;

cPEQOverviewForm::cPEQOverviewForm(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("cPEQOverviewForm"));
    resize(311, 248);
    QBoxLayout* box = MakePanel(this, &mPanel, 10, 40, 10, 10);
    mGraph = new cParametricWidget(mPanel);
    mGraph->setObjectName(QStringLiteral("mPEQGraph"));
    mGraph->setMinimumHeight(130);
    box->addWidget(mGraph, 1);
    mOutputMeter = AddOutputMeter(mPanel, box, 130);
}

cPEQOverviewForm::~cPEQOverviewForm() = default;

void cPEQOverviewForm::Setup(const QString& prefix)
{
    ShowTitle(mPanel, cUICommonTr::tr("PEQ"));
    mGraph->Setup(Filled("%s PEQ Graph Widget", prefix).constData(), cParametricWidget::PEQ_MODE_CHANNEL,
                  Filled("%s HPF Graph Widget", prefix).constData());
    if (cHPFBand* hpf = mGraph->GetPreampHPFBand())
    {
        hpf->SetEnabled(false);
    }
    mGraph->SetFillSeparateCurves(false);
    mGraph->SetAlternativeGridColour(true);
    mGraph->setEnabled(false);
    mOutputMeter->Setup(Filled("%s PEQ Out Meter", prefix).constData(), kEQMeterBottom, 0, kInstantRise, kFall);

    cParametricWidgetDriver* eq = mGraph->GetDriver();
    cHPFWidgetDriver* hpf = mGraph->GetHPFDriver();
    if (eq && hpf)
    {
        LinkFromSelector(kHPFIn, hpf->GetName(), cHPFWidgetDriver::P_HPF_IN, false);
        LinkFromSelector(kHPFFrequency, hpf->GetName(), cHPFWidgetDriver::P_FREQUENCY, false);
        LinkFromSelector(kHPFType, hpf->GetName(), cHPFWidgetDriver::P_TYPE, false);
        for (UBYTE band = 0; band < kPEQBands; ++band)
        {
            const auto offset = static_cast<UWORD>(4 * band);
            LinkFromSelector(static_cast<UWORD>(kBandGain + offset), eq->GetName(), eq->GainMethod(band), true);
            LinkFromSelector(static_cast<UWORD>(kBandFrequency + offset), eq->GetName(), eq->FrequencyMethod(band),
                             true);
            LinkFromSelector(static_cast<UWORD>(kBandWidth + offset), eq->GetName(), eq->QMethod(band), true);
            LinkFromSelector(static_cast<UWORD>(kBandRange + offset), eq->GetName(), eq->FrequencyRangeMethod(band),
                             false);
        }
        LinkFromSelector(kLowType, eq->GetName(), eq->TypeMethod(0), false);
        LinkFromSelector(kHighType, eq->GetName(), eq->TypeMethod(kPEQBands - 1), false);
        LinkFromSelector(kEQIn, eq->GetName(), cParametricWidgetDriver::kBypass, true);
    }
    mOutputMeter->LinkToMeteringRepeater(kPEQMeterLeft, kPEQMeterRight, 0, true);
    TrackSelectedChannel(this, &cPEQOverviewForm::ChangeChannel);
}

void cPEQOverviewForm::ChangeChannel(cChannel* channel)
{
    if (!TakesMeteredChannel(channel, true))
    {
        return;
    }
    mChannel = channel;
    ShowChannelOnMeter(mOutputMeter, channel);
}

cGEQOverviewForm::cGEQOverviewForm(QWidget* parent)
    : QWidget(parent)
    , cGraphicEQTypeDriver("GEQ Overview Type Driver")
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
    const QByteArray name = Filled("%s GEQ Widget", prefix);
    mGEQ->Setup(name.constData(), kBands, GetOverviewFaderStyleFromGEQType(GEQ_TYPE_CONSTANT_Q), false);
    mGEQ->setEnabled(false);
    mOutputMeter->Setup(Filled("%s GEQ Out Meter", prefix).constData(), kEQMeterBottom, 0, kInstantRise, kFall);
    for (UBYTE band = 0; band < kBands; ++band)
    {
        if (const char* fader = mGEQ->GetBandFaderNetObjectName(band))
        {
            LinkFromSelector(static_cast<UWORD>(kFirstGEQBand + band), fader, PARAMETER_BASE, true);
        }
    }
    LinkFromSelector(kGEQIn, name.constData(), PARAMETER_BASE, false);
    LinkFromSelector(kGEQType, cGraphicEQTypeDriver::GetName(), M_TYPE, true);
    mOutputMeter->LinkToMeteringRepeater(kGEQMeterLeft, kGEQMeterRight, 0, true);
    TrackSelectedChannel(this, &cGEQOverviewForm::ChangeChannel);
}

// The bank and its drivers go first; the tile's own network object leaves the registry after them.
cGEQOverviewForm::~cGEQOverviewForm()
{
    cRegistryLocker lock;
    Unregister();
}

void cGEQOverviewForm::GEQTypeChanged(UBYTE type)
{
    const eFaderStyle style = GetOverviewFaderStyleFromGEQType(static_cast<eGEQType>(type));
    // The bank restyles on the GUI thread; the hook runs on the dispatch thread.
    QMetaObject::invokeMethod(
        this, [this, style] { mGEQ->SetStyle(style); }, Qt::QueuedConnection);
}

void cGEQOverviewForm::ChangeChannel(cChannel* channel)
{
    if (!TakesMeteredChannel(channel, false))
    {
        return;
    }
    mChannel = channel;
    ShowChannelOnMeter(mOutputMeter, channel);
}
