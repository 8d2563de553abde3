// The graphics factory's meter bars: the black box behind a bar, the lit and dimmed bars of every meter kind, the
// three-band bars, and a bar with its scale laid over it.

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/Components/Pictures/GraphicsFactory.h"
#include "Oru-Core/Components/Pictures/GraphicsFactoryPainting.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

using GraphicsFactoryPainting::Pen;
using GraphicsFactoryPainting::RoundedRect;
namespace Meters = GraphicsFactoryMeters;

namespace
{
// Differs from the lit and dimmed states 0 and 1 and from the scale states 4 to 9, which are kept
// under the same meter kinds.
constexpr int kBorderedBackgroundState = 2;
constexpr int kDimmedAlpha = 60;
constexpr int kDimmedDarkAlpha = 90;
const QColor kDimmedBackground(80, 80, 80);

// Adds a stop only where its position lies within the gradient.
void AddStop(QLinearGradient& gradient, qreal position, const QColor& colour)
{
    // QGradient accepts positions from 0 to 1 only. With a maximum of +14 dB, p14 is 0 and the
    // stop at p14 - 0.05 has to be dropped.
    if (position >= 0.0 && position <= 1.0)
    {
        gradient.setColorAt(position, colour);
    }
}

// The stops of the gradient bars (kinds 0, 1 and 6 to 12); false for any other kind.
bool SetBarStops(QLinearGradient& gradient, int kind, bool dimmed, int minimum, int maximum, int height)
{
    auto colour = [dimmed](int r, int g, int b, int dimmedAlpha) {
        // The alpha passed in counts only for a dimmed bar; a lit one is opaque.
        return QColor(r, g, b, dimmed ? dimmedAlpha : 255);
    };
    switch (kind)
    {
    case STANDARD_METER:
    case STEREO_CHANNEL_METER:
    {
        // Red above +14 dB, yellow down to +3 dB, green below, with short blends between.
        const float p14 = 1.0f - static_cast<float>(Meters::Up(Meters::kGain14dB, minimum, maximum, height)) /
                                     static_cast<float>(height);
        // Position 0 is the top, hence the 1 minus. For -60 to +20 dB at height 160, +14 dB is 148
        // rows up and +3 dB is 126, so p14 is 0.075 and p3 is 0.2125. Red then holds to 0.025,
        // yellow from 0.125 to 0.2125, and green starts at 0.3125.
        const float p3 = 1.0f - static_cast<float>(Meters::Up(Meters::kGain3dB, minimum, maximum, height)) /
                                    static_cast<float>(height);
        const QColor red = colour(255, 0, 0, kDimmedAlpha);
        const QColor yellow = colour(255, 255, 0, kDimmedAlpha);
        const QColor green = colour(0, 255, 0, kDimmedAlpha);
        AddStop(gradient, 0.0, red);
        AddStop(gradient, p14 - 0.05f, red);
        AddStop(gradient, p14 + 0.05f, yellow);
        AddStop(gradient, p3, yellow);
        AddStop(gradient, p3 + 0.1f, green);
        AddStop(gradient, 1.0, green);
        return true;
    }
    case RED_GRADIENT_METER:
    case RED_TWO_SIDED_METER:
        gradient.setColorAt(0.0, colour(180, 0, 0, kDimmedDarkAlpha));
        gradient.setColorAt(1.0, colour(255, 0, 0, kDimmedDarkAlpha));
        return true;
    case PEACH_GRADIENT_METER:
        gradient.setColorAt(0.0, colour(255, 190, 150, kDimmedAlpha));
        gradient.setColorAt(1.0, colour(255, 255, 20, kDimmedAlpha));
        return true;
    case SALMON_GRADIENT_METER:
        gradient.setColorAt(0.0, colour(255, 80, 80, kDimmedAlpha));
        gradient.setColorAt(1.0, colour(255, 100, 80, kDimmedAlpha));
        return true;
    case GREY_GRADIENT_METER:
    case GREY_GRADIENT_ABOVE_METER:
    case GREY_TWO_SIDED_METER:
        gradient.setColorAt(0.0, colour(90, 90, 90, kDimmedDarkAlpha));
        gradient.setColorAt(1.0, colour(120, 120, 120, kDimmedDarkAlpha));
        return true;
    default:
        // No stop has been added in this case, so the caller must not paint with the gradient.
        return false;
    }
}
} // namespace

QPixmap cGraphicsFactory::GetMeterBorderedBackground(const QSize& size, eWidgetType kind)
{
    const sGraphicsCacheKey key{size.width(), size.height(), kind, 0, kBorderedBackgroundState};
    QPixmap pixmap;
    if (Find(key, &pixmap))
    {
        return pixmap;
    }
    pixmap = cDrawingUtility::NewTransparentPixmap(size);
    if (!pixmap.isNull())
    {
        QPainter painter(&pixmap);
        cDrawingUtility::SetRenderHints(&painter);
        // The half-pixel inset keeps the outline's pen of width 1 wholly inside the image.
        const QPainterPath box = RoundedRect(QRectF(0.5, 0.5, size.width() - 1.0, size.height() - 1.0), 2);
        painter.fillPath(box, Qt::black);
        painter.strokePath(box, Pen(Qt::black, 1));
    }
    return Store(key, pixmap);
}

QPixmap cGraphicsFactory::GetMeterGradient(const QSize& size, GAIN minimum, GAIN maximum, eWidgetType kind,
                                           eGraphicsType state)
{
    // Passed on before any lookup: CreateMeterGradient builds the same key and does its own
    // caching.
    if (kind == THREE_BAND_METER || kind == THREE_BAND_0DB_METER)
    {
        return CreateMeterGradient(size.width(), size.height(), minimum, maximum, kind, state);
    }
    const sGraphicsCacheKey key{size.width(), size.height(), kind, Meters::Span(minimum, maximum), state};
    QPixmap pixmap;
    if (Find(key, &pixmap))
    {
        return pixmap;
    }
    const bool dimmed = state == METER_DIMMED;
    if (kind == GREEN_METER || kind == RED_METER)
    {
        pixmap = cDrawingUtility::NewTransparentPixmap(size);
        if (!pixmap.isNull())
        {
            const int full = dimmed ? 112 : 255;
            // Fills the image to its edges, without the rounded corners of the gradient bars.
            pixmap.fill(kind == GREEN_METER ? QColor(0, full, 0) : QColor(full, 0, 0));
        }
        return Store(key, pixmap);
    }
    const int w = size.width();
    const int h = size.height();
    // Runs along the diagonal, yet on a narrow bar this is nearly vertical: at 10 x 200 the
    // position changes by only about 0.0025 across the width, so a stop at p lies close to row p *
    // h.
    QLinearGradient gradient(0, 0, w, h);
    // Checked before a pixmap is made, so that a kind without stops returns without leaving an
    // entry in the cache.
    if (!SetBarStops(gradient, kind, dimmed, minimum, maximum, h))
    {
        LOG_ERROR("cGraphicsFactory: trying to get a meter gradient for a non meter-type widget!");
        return QPixmap();
    }
    pixmap = cDrawingUtility::NewTransparentPixmap(size);
    if (!pixmap.isNull())
    {
        if (dimmed)
        {
            pixmap.fill(kDimmedBackground);
        }
        QPainter painter(&pixmap);
        cDrawingUtility::SetRenderHints(&painter);
        // Half a pixel larger than the image on every side. The outline's pen therefore falls
        // outside along the straight edges and shows only at the rounded corners.
        const QPainterPath bar = RoundedRect(QRectF(-0.5, -0.5, w + 1.0, h + 1.0), 2);
        // The dimmed colours are translucent and need this opaque black beneath them: red with
        // alpha 60 comes out as a dark red of about 60. A lit bar covers the black completely.
        painter.fillPath(bar, Qt::black);
        painter.fillPath(bar, gradient);
        painter.strokePath(bar, Pen(Qt::black, 1));
    }
    return Store(key, pixmap);
}

QPixmap cGraphicsFactory::CreateMeterGradient(int width, int height, GAIN minimum, GAIN maximum, eWidgetType kind,
                                              eGraphicsType state)
{
    const sGraphicsCacheKey key{width, height, kind, Meters::Span(minimum, maximum), state};
    QPixmap pixmap;
    if (Find(key, &pixmap))
    {
        return pixmap;
    }
    pixmap = cDrawingUtility::NewTransparentPixmap(QSize(width, height));
    if (!pixmap.isNull())
    {
        // The rows above +14 dB are red, those down to the lower boundary yellow, the rest green.
        const double scale = static_cast<double>(height) / static_cast<double>(maximum - minimum);
        // Only the 0 dB kind moves the boundary; any other kind passed in gets yellow down to +3
        // dB.
        const int lowerBoundary = kind == THREE_BAND_0DB_METER ? 0 : Meters::kGain3dB;
        // For -60 to +20 dB at height 160, one decibel is 2 rows, so red takes 6 * 2 = 12 rows. A
        // maximum below +14 dB gives a negative count, which the clamp turns into no red at all.
        const int redRows = std::clamp(static_cast<int>((maximum - Meters::kGain14dB) * scale), 0, height);
        // Counts red and yellow together: 17 * 2 = 34 rows in the same example, or 40 with the 0
        // dB boundary.
        const int upperRows = std::clamp(static_cast<int>((maximum - lowerBoundary) * scale), 0, height);
        const bool dimmed = state == METER_DIMMED;
        const QColor red = dimmed ? QColor(112, 0, 0) : QColor(255, 0, 0);
        const QColor yellow = dimmed ? QColor(111, 112, 0) : QColor(255, 255, 0);
        const QColor green = dimmed ? QColor(0, 112, 0) : QColor(0, 255, 0);
        pixmap.fill(green);
        QPainter painter(&pixmap);
        cDrawingUtility::SetRenderHints(&painter);
        painter.fillRect(QRect(0, 0, width, redRows), red);
        // The height cannot be negative while maximum is above minimum, as the lower boundary is
        // below +14 dB and both counts are clamped alike. The example gives 34 - 12 = 22 yellow
        // rows.
        painter.fillRect(QRect(0, redRows, width, upperRows - redRows), yellow);
        painter.fillRect(QRect(0, upperRows, width, height - upperRows), green);
    }
    return Store(key, pixmap);
}

QPixmap cGraphicsFactory::GetScaledMeter(const QSize& size, GAIN minimum, GAIN maximum, eWidgetType kind,
                                         eGraphicsType state)
{
    // Shares size, kind and span with the plain bar's key; the scaled states 6 to 9 keep it apart
    // from the bar's 0 and 1.
    const sGraphicsCacheKey key{size.width(), size.height(), kind, Meters::Span(minimum, maximum), state};
    // Goes through the caching operation, so the bar is kept by itself too and serves both the
    // numbered and the lined picture.
    const auto bar = [&](eGraphicsType barState) { return GetMeterGradient(size, minimum, maximum, kind, barState); };
    const auto scale = [&](eGraphicsType scaleState) {
        return GetMeterScale(size, minimum, maximum, kind, scaleState);
    };
    // Painting adds the bar to the same cache before the composed image is stored. Find copies its
    // result and holds no iterator, so these inner insertions do not disturb the outer lookup.
    return FindOrPaint(key, [&] { return Meters::ComposeScaled(size, state, bar, scale); });
}
