#pragma once

// Support for the meter tests: a registry (meters own network objects), the components' widget set-up, a
// recording source whose parameters feed meters through real links, and the pictures of a bar.

#include "../ComponentsTestSupport.h"
#include "kit/RecordingListener.h"
#include "kit/RouterFixture.h"
#include "Oru-Core/Components/Meters/PeakHoldMeterWidget.h"
#include "Oru-Core/Components/Frames/RTAWidget.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <memory>
#include <vector>

class cMeterTest : public cRouterFixture
{
protected:
    static constexpr const char* kSourceName = "Meter Test Source";

    void SetUp() override
    {
        cRouterFixture::SetUp();
        mSource = std::make_unique<cRecordingListener>(kSourceName, 16);
    }
    void TearDown() override
    {
        mSource.reset();
        cRouterFixture::TearDown();
    }

    // The source's parameter 0x1000 + n takes a new level: every linked meter receives it.
    void SendLevel(UWORD method, GAIN level)
    {
        mSource->InformWord(method, static_cast<UWORD>(level));
        Drain();
    }

    std::unique_ptr<cRecordingListener> mSource;
};

// A solid picture of the size.
inline QImage SolidImage(const QSize& size, const QColor& colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// What a child widget paints, on a transparent ground (its own paint event only).
inline QImage RenderedAlone(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return image;
}

// The linear scale as the meters compute it: trunc((level - bottom) x maximum / |top - bottom|) within the bar.
inline int ExpectedLinearPixels(int level, int bottom, int top, int maximum)
{
    if (level <= bottom)
    {
        return 0;
    }
    if (level >= top)
    {
        return maximum;
    }
    const float perGain = static_cast<float>(maximum) / static_cast<float>(std::abs(top - bottom));
    return static_cast<int>(std::trunc(static_cast<float>(level - bottom) * perGain));
}

// The bands of an analyser whose two meters are both highlighted.
inline std::vector<int> HighlightedBands(const cRTAWidget& rta)
{
    std::vector<int> bands;
    for (int band = 0; band < rta.GetLeftMeters().size(); ++band)
    {
        if (rta.GetLeftMeters()[band]->IsHighlighted() && rta.GetRightMeters()[band]->IsHighlighted())
        {
            bands.push_back(band);
        }
    }
    return bands;
}
