#pragma once

#include "Oru-Core/Components/ChannelStrips/ChannelStripWidget.h"
#include "Oru-Core/Components/Meters/MeteringSourcesSlaveQObject.h"

class QSpacerItem;
class cMeterWidget;
class cStereoReadyMeterContainer;

// A narrow strip tile with the channel's level meter (one bar, or two for a stereo channel) and, for inputs and
// mixes, the compressor's gain-reduction meter (and, for inputs, the gate's), as the metering screens and the
// custom metering views show them. The prefix keeps the meter objects of one channel on different pages apart.
// With a metering-sources object an input's or a mix's level meter follows the console-wide meter source point of
// its kind; without one it shows the channel's main meter point. The gain-reduction meters sit level with the
// 0 dB mark of the layout row's scale labels. GUI thread.
class cChannelStripWithMeters : public cChannelStripWidget
{
    Q_OBJECT

public:
    // The tile height above which the meter scale of -30 dB to +18 dB is spread.
    static constexpr int kScaleMargin = 98;
    static constexpr GAIN kScaleBottom = -7680;
    static constexpr GAIN kScaleTop = 4608;

    cChannelStripWithMeters(sChannelStripKey key, const QString& prefix, bool showFullLabel,
                            cMeteringSourcesSlaveQObject* sources, QWidget* parent = nullptr);
    cChannelStripWithMeters(cChannel* channel, const QString& prefix, bool showFullLabel,
                            cMeteringSourcesSlaveQObject* sources, QWidget* parent = nullptr);

    cChannel* GetChannel() const { return mChannel; }
    cStereoReadyMeterContainer* GetMainMeters() const { return mMainMeters; }
    cMeterWidget* GetCompressorMeter() const { return mCompressorMeter; }
    cMeterWidget* GetGateMeter() const { return mGateMeter; }
    QSpacerItem* GetCompressorSpacer() const { return mCompressorSpacer; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void ChangeMeteringSourceType(eMeterType NewSourcePoint, cMeteringSourcesSlaveQObject::eMeterLocation MeterLocation);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildMeters(const QString& prefix, cMeteringSourcesSlaveQObject* sources);
    cMeterWidget* NewGainReductionMeter(const QString& prefix, const char* what, QWidget* parent);
    void LinkGainReduction(cMeterWidget* meter, const sMeterPoint& point, const char* intermediate, UWORD parameter);
    void LinkMainMeters(eMeterType type);

    cChannel* mChannel = nullptr;
    cStereoReadyMeterContainer* mMainMeters = nullptr;
    cMeterWidget* mCompressorMeter = nullptr;
    cMeterWidget* mGateMeter = nullptr;
    QSpacerItem* mCompressorSpacer = nullptr;
};
