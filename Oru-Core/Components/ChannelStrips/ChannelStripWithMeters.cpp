/*
 * Adds a row of meters at the top of a narrow strip tile and links each meter to the point it
 * displays. Both constructors run BuildMeters, which creates the widgets the channel's kind calls
 * for, inserts the row and only then makes the links. Afterwards the tile reacts to two things: a
 * change of metering source relinks the main meters, and a resize moves the compressor meter back
 * into line with the scale. Meters that a tile does not have stay null, and the later steps test
 * for that.
 */
#include "Oru-Core/Components/ChannelStrips/ChannelStripWithMeters.h"

#include "Common/AddressBook/EngineParameters.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Meters/MeterWidget.h"
#include "Oru-Core/Components/Meters/StereoReadyMeterContainer.h"
#include "Oru-Core/Components/Pictures/ScaleToRange.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"

#include <QHBoxLayout>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>

namespace
{
constexpr int kNameLimit = 63;
constexpr int kPathLimit = 127;
constexpr int kMinimumWidth = 29;
constexpr int kMinimumHeight = 200;
constexpr GAIN kMainBottom = static_cast<GAIN>(0xD000);
constexpr GAIN kMainRelease = static_cast<GAIN>(0xFD00);
// Gains count 256 to the dB, as the -20 dB constant below shows (-5120 / 256), so this range
// starts at -6400 / 256 = -25 dB.
constexpr GAIN kGainReductionBottom = -6400;
constexpr GAIN kGainReductionRelease = -768;
constexpr GAIN kJump = 0x7FFF;
constexpr UWORD kCompressorReductionActive = sCompressorParameters::P_IN;
constexpr UWORD kGateReductionActive = sGateParameters::P_IN;
constexpr GAIN kMinus20dB = -5120;

// Prefix "P", key text "12" and "Main Meter" give "P 12 Main Meter " with a closing space. The cut
// to 63 characters takes from the end, where the words that tell one tile's meters apart stand, so
// prefixes have to be short.
QByteArray MeterName(const QString& prefix, const QString& keyText, const char* what)
{
    return QStringLiteral("%1 %2 %3 ").arg(prefix, keyText, QLatin1String(what)).toLatin1().left(kNameLimit);
}
} // namespace

cChannelStripWithMeters::cChannelStripWithMeters(sChannelStripKey key, const QString& prefix, bool showFullLabel,
                                                 cMeteringSourcesSlaveQObject* sources, QWidget* parent)
    : cChannelStripWidget(key, false, showFullLabel, true, kNarrowStyle, parent)
{
    BuildMeters(prefix, sources);
}

cChannelStripWithMeters::cChannelStripWithMeters(cChannel* channel, const QString& prefix, bool showFullLabel,
                                                 cMeteringSourcesSlaveQObject* sources, QWidget* parent)
    : cChannelStripWidget(channel, false, showFullLabel, true, kNarrowStyle, parent)
{
    BuildMeters(prefix, sources);
}

void cChannelStripWithMeters::BuildMeters(const QString& prefix, cMeteringSourcesSlaveQObject* sources)
{
    mChannel = HasChannel() ? FindChannel() : nullptr;
    // The code below uses the main panel and its layout without a null test, so tiles of this type
    // have to leave first.
    if (GetChannelKey().mType == STRIP_NONE)
    {
        return;
    }
    cStyledPanel* panel = GetMainPanel();
    auto* meters = new QHBoxLayout;
    meters->setSpacing(1);
    meters->setContentsMargins(0, 3, 0, 0);
    meters->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // A key that has a type but no channel still gets the row, holding nothing but the two outer
    // spacers.
    if (mChannel)
    {
        mMainMeters = new cStereoReadyMeterContainer(panel);
        mMainMeters->setFixedWidth(11);
        meters->addWidget(mMainMeters, 1);
        mMainMeters->Setup(MeterName(prefix, GetKeyText(), "Main Meter").constData(), kMainBottom, 0, kJump,
                           kMainRelease);
        mMainMeters->SetStereo(mChannel->IsStereo());

        const eChannelKind kind = mChannel->GetKind();
        if (kind == CHANNEL_KIND_INPUT || kind == CHANNEL_KIND_MIX)
        {
            auto* reduction = new QVBoxLayout;
            reduction->setSpacing(2);
            reduction->setContentsMargins(0, 5, 0, 0);
            // The height is 0 only until resizeEvent works out the real one; the pointer is kept
            // for that purpose.
            mCompressorSpacer = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
            reduction->addItem(mCompressorSpacer);
            mCompressorMeter = NewGainReductionMeter(prefix, "Comp GR Meter", panel);
            mCompressorMeter->setMinimumHeight(62);
            mCompressorMeter->setFixedWidth(6);
            reduction->addWidget(mCompressorMeter);
            reduction->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
            if (kind == CHANNEL_KIND_INPUT)
            {
                mGateMeter = NewGainReductionMeter(prefix, "Gate GR Meter", panel);
                mGateMeter->setFixedSize(6, 6);
                reduction->addWidget(mGateMeter);
            }
            // Item 2 is the expanding spacer after the compressor meter. Giving it the stretch
            // makes it take the spare height, which pushes an input's gate meter to the bottom.
            reduction->setStretch(2, 1);
            meters->addLayout(reduction, 0);
        }
    }
    meters->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // With a channel, item 1 is the main meters; without one it is the closing spacer, so the
    // index is valid in both cases.
    meters->setStretch(1, 1);
    GetMainLayout()->insertLayout(0, meters, 1);

    if (!mChannel)
    {
        return;
    }
    const eChannelKind kind = mChannel->GetKind();
    // The signal connected below reports later changes, so the source in force now has to be read
    // and linked by hand first.
    if (sources)
    {
        if (kind == CHANNEL_KIND_INPUT)
        {
            LinkMainMeters(sources->GetInputSourceType());
        }
        else if (kind == CHANNEL_KIND_MIX)
        {
            LinkMainMeters(sources->GetMixSourceType());
        }
        connect(sources, &cMeteringSourcesSlaveQObject::MeteringSourceTypeChanged, this,
                &cChannelStripWithMeters::ChangeMeteringSourceType);
    }
    else
    {
        mMainMeters->LinkToMeterPoint(mChannel->GetMainMeterPoint(), 0, false);
    }
    if (mCompressorMeter)
    {
        LinkGainReduction(mCompressorMeter, mChannel->GetCompGRMeterPoint(), mChannel->GetCompIntermediateName(),
                          kCompressorReductionActive);
    }
    if (mGateMeter)
    {
        LinkGainReduction(mGateMeter, mChannel->GetGateGRMeterPoint(), mChannel->GetGateIntermediateName(),
                          kGateReductionActive);
    }
}

// Compressor and gate meters share this setup and differ in the name only. The linking is left to
// LinkGainReduction.
cMeterWidget* cChannelStripWithMeters::NewGainReductionMeter(const QString& prefix, const char* what, QWidget* parent)
{
    auto* meter = new cMeterWidget(parent);
    meter->Setup(MeterName(prefix, GetKeyText(), what).constData(), kGainReductionBottom, 0, 1, nullptr, kJump,
                 kGainReductionRelease);
    meter->SetPlainGradient(true);
    return meter;
}

// The meter follows the repeater's gain reduction, and its look the intermediate's flag saying whether the
// processing is in (inform-now, so the look is right at once).
void cChannelStripWithMeters::LinkGainReduction(cMeterWidget* meter, const sMeterPoint& point,
                                                const char* intermediate, UWORD parameter)
{
    meter->LinkToMeterPoint(point, 0);
    // Without an intermediate the meter still shows its gain reduction, but nothing drives its
    // active flag.
    if (!intermediate)
    {
        return;
    }
    // The intermediate's name is put behind the current configuration's unit prefix, and the
    // result is cut to 127 bytes. The link addresses the meter by its object name, so two meters
    // must not share one.
    const QByteArray path = (QByteArray::fromStdString(cChannelModelConfiguration::Current()->UnitPathPrefix()) +
                             QByteArray(intermediate))
                                .left(kPathLimit);
    AddParameterLink(path.constData(), parameter, meter->objectName().toLatin1().constData(),
                     cMeterWidgetNetObject::M_ACTIVE, false, false, true);
}

// Combines the source type with the channel's index, so strips of one kind share a type and differ
// by index. Needs both mChannel and mMainMeters.
void cChannelStripWithMeters::LinkMainMeters(eMeterType type)
{
    mMainMeters->LinkToMeterPoint(MakeMeterPoint(type, mChannel->GetIndex()), 0, false);
}

void cChannelStripWithMeters::ChangeMeteringSourceType(eMeterType type,
                                                       cMeteringSourcesSlaveQObject::eMeterLocation location)
{
    if (!mChannel || !mMainMeters)
    {
        return;
    }
    const eChannelKind kind = mChannel->GetKind();
    // The signal carries changes for inputs and mixes alike. A mix tile therefore ignores a change
    // for INPUT_METERS, and a channel of another kind ignores both.
    const bool mine = (kind == CHANNEL_KIND_INPUT && location == cMeteringSourcesSlaveQObject::INPUT_METERS) ||
                      (kind == CHANNEL_KIND_MIX && location == cMeteringSourcesSlaveQObject::MIX_METERS);
    if (!mine)
    {
        return;
    }
    // The old links go before the new ones are made, so the meters do not stay tied to the
    // previous source.
    mMainMeters->UnlinkMeters();
    LinkMainMeters(type);
}

void cChannelStripWithMeters::resizeEvent(QResizeEvent* event)
{
    cChannelStripWidget::resizeEvent(event);
    if (!mCompressorSpacer || !mCompressorMeter)
    {
        return;
    }
    // A tile lower than the margin has no room for the scale (a wrapped unsigned height would ask the layout for
    // tens of thousands of pixels).
    const int scale = std::max(0, height() - kScaleMargin);
    // Both marks are measured from the bottom of the scale. Taking ScaleToRange as linear, a tile
    // 578 high has scale 480, zero 300 and minus20 100: the spacer becomes 480 - 300 - 6 = 174
    // high and the meter 300 - 100 + 2 = 202, so it spans the part from 0 dB down to -20 dB.
    const int zero = ScaleToRange(0, kScaleBottom, kScaleTop, scale);
    const int minus20 = ScaleToRange(kMinus20dB, kScaleBottom, kScaleTop, scale);
    mCompressorSpacer->changeSize(0, scale - zero - 6, QSizePolicy::Minimum, QSizePolicy::Minimum);
    mCompressorMeter->setFixedHeight(zero - minus20 + 2);
    if (QLayout* layout = GetMainLayout())
    {
        // Changing a spacer item does not notify its layout; without this call the layout could go
        // on using the cached old size.
        layout->invalidate();
    }
}

// Fixed values replace the base tile's own minimum, whichever meters the tile has.
QSize cChannelStripWithMeters::minimumSizeHint() const
{
    return QSize(kMinimumWidth, kMinimumHeight);
}

QSize cChannelStripWithMeters::sizeHint() const
{
    return minimumSizeHint();
}
