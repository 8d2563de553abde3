// The graphics factory's stereo meter halves: each channel of a pair gets its share of one image one pixel wider
// (the box and the bar) or twice as wide (the scale), so that the two, side by side, look like one meter.

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/Components/Pictures/GraphicsFactory.h"
#include "Oru-Core/Components/Pictures/GraphicsFactoryPainting.h"

#include <QPainter>

namespace Meters = GraphicsFactoryMeters;

namespace
{
constexpr int kBorderedBackgroundState = 2;

bool IsChannel(eStereoMeterSubType channel)
{
    return channel == LEFT_CHANNEL_METER || channel == RIGHT_CHANNEL_METER;
}

// The image of the size with the wider image drawn at x = 0 for the left channel and x = -1 for the right one,
// over the background.
QPixmap ShiftedShare(const QSize& size, const QPixmap& wide, eStereoMeterSubType channel, const QColor& background)
{
    QPixmap pixmap = cDrawingUtility::NewTransparentPixmap(size);
    if (!pixmap.isNull())
    {
        pixmap.fill(background);
        QPainter painter(&pixmap);
        painter.drawPixmap(channel == LEFT_CHANNEL_METER ? 0 : -1, 0, wide);
    }
    return pixmap;
}
} // namespace

QPixmap cGraphicsFactory::GetStereoMeterBorderedBackground(const QSize& size, eStereoMeterSubType channel,
                                                           eWidgetType kind)
{
    const sGraphicsCacheKey key{size.width(), size.height(), kind, channel, kBorderedBackgroundState};
    QPixmap pixmap;
    if (Find(key, &pixmap))
    {
        return pixmap;
    }
    if (!IsChannel(channel))
    {
        LOG_ERROR("Use LEFT_CHANNEL_METER or RIGHT_CHANNEL_METER for StereoMeterSubType in "
                  "GetStereoMeterBorderedBackground()");
        return QPixmap();
    }
    // The left share lacks the box's right edge, the right share its left edge.
    const QPixmap box =
        GetMeterBorderedBackground(QSize(static_cast<UWORD>(size.width() + 1), size.height()), STEREO_CHANNEL_METER);
    return Store(key, ShiftedShare(size, box, channel, QColor(0, 0, 0, 0)));
}

QPixmap cGraphicsFactory::GetStereoMeterGradient(const QSize& size, GAIN minimum, GAIN maximum,
                                                 eStereoMeterSubType channel, eGraphicsType state)
{
    const sGraphicsCacheKey key{size.width(), size.height(), STEREO_CHANNEL_METER,
                                channel * Meters::Span(minimum, maximum), state};
    QPixmap pixmap;
    if (Find(key, &pixmap))
    {
        return pixmap;
    }
    if (!IsChannel(channel))
    {
        LOG_ERROR("Use LEFT_CHANNEL_METER or RIGHT_CHANNEL_METER for StereoMeterSubType in GetStereoMeterGradient()");
        return QPixmap();
    }
    const QPixmap bar = GetMeterGradient(QSize(static_cast<UWORD>(size.width() + 1), size.height()), minimum,
                                         maximum, STEREO_CHANNEL_METER, state);
    const QColor background = state == METER_DIMMED ? QColor(80, 80, 80) : QColor(0, 0, 0, 0);
    return Store(key, ShiftedShare(size, bar, channel, background));
}

QPixmap cGraphicsFactory::GetStereoMeterScale(const QSize& size, GAIN minimum, GAIN maximum,
                                              eStereoMeterSubType channel, eWidgetType kind, eGraphicsType state)
{
    const sGraphicsCacheKey key{size.width(), size.height(), kind, channel * Meters::Span(minimum, maximum),
                                state};
    QPixmap pixmap;
    if (Find(key, &pixmap))
    {
        return pixmap;
    }
    if (!IsChannel(channel))
    {
        LOG_ERROR("Use LEFT_CHANNEL_METER or RIGHT_CHANNEL_METER for StereoMeterSubType in GetStereoMeterScale()");
        return QPixmap();
    }
    // One scale across both channels, of which each takes its half.
    const int w = static_cast<UWORD>(size.width());
    const QPixmap scale = GetMeterScale(QSize(2 * w, size.height()), minimum, maximum, kind, state);
    pixmap = cDrawingUtility::NewTransparentPixmap(size);
    if (!pixmap.isNull())
    {
        QPainter painter(&pixmap);
        const int x0 = channel == LEFT_CHANNEL_METER ? 0 : w;
        painter.drawPixmap(QRect(0, 0, w, size.height()), scale, QRect(x0, 0, w, size.height()));
    }
    return Store(key, pixmap);
}

QPixmap cGraphicsFactory::GetScaledStereoMeter(const QSize& size, GAIN minimum, GAIN maximum,
                                               eStereoMeterSubType channel, eWidgetType kind, eGraphicsType state)
{
    const sGraphicsCacheKey key{size.width(), size.height(), STEREO_CHANNEL_METER,
                                Meters::Span(minimum, maximum) * channel, state};
    const auto bar = [&](eGraphicsType barState) {
        return GetStereoMeterGradient(size, minimum, maximum, channel, barState);
    };
    const auto scale = [&](eGraphicsType scaleState) {
        return GetStereoMeterScale(size, minimum, maximum, channel, kind, scaleState);
    };
    return FindOrPaint(key, [&] { return Meters::ComposeScaled(size, state, bar, scale); });
}
