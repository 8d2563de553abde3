/*
 * Keeps the single factory and its image cache, and supplies the pens, paths, layering and
 * level-to-row sums that the painting operations share. An operation builds a key, asks Find for
 * it, and on a miss paints the image and passes it to Store. A scaled meter goes further: its
 * state is split into a bar state and a scale state, both pictures are fetched, and the scale is
 * laid over the bar.
 */
#include "Oru-Core/Components/Pictures/GraphicsFactory.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/Components/Pictures/GraphicsFactoryPainting.h"
#include "Oru-Core/UIModel/Model/LazyInstance.h"

#include <QPainter>

#include <cmath>

namespace
{
tLazyInstance<cGraphicsFactory> gFactory;
} // namespace

uint qHash(const sGraphicsCacheKey& key, uint seed)
{
    const uint width = static_cast<uint>(key.mWidth);
    const uint height = static_cast<uint>(key.mHeight);
    const uint selector = static_cast<uint>(key.mState) | (static_cast<uint>(key.mVariant) << 5) |
                          (static_cast<uint>(key.mKind) << 10);
    // Bits may overlap: the variant -1 sets every bit from 5 up and hides the kind. That only
    // costs a collision, as operator== compares all five fields.
    return (width ^ height ^ selector) ^ seed;
}

cGraphicsFactory* cGraphicsFactory::Instance()
{
    return gFactory.Get([] { return new cGraphicsFactory; });
}

void cGraphicsFactory::Destroy()
{
    delete gFactory.Take();
}

cGraphicsFactory::cGraphicsFactory()
{
    // The meter scales' digit pictures are compiled into this library.
    Q_INIT_RESOURCE(MeterScalePictures);
}

cGraphicsFactory::~cGraphicsFactory() = default;

bool cGraphicsFactory::Find(const sGraphicsCacheKey& key, QPixmap* pixmap) const
{
    const auto found = mCache.constFind(key);
    if (found == mCache.constEnd())
    {
        // On a miss the caller's pixmap stays as it was.
        return false;
    }
    *pixmap = *found;
    return true;
}

QPixmap cGraphicsFactory::Store(const sGraphicsCacheKey& key, const QPixmap& pixmap)
{
    mCache.insert(key, pixmap);
    return pixmap;
}

namespace GraphicsFactoryPainting
{
QPen Pen(const QColor& colour, qreal width)
{
    return QPen(QBrush(colour), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

QPainterPath RoundedRect(const QRectF& rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius, Qt::AbsoluteSize);
    return path;
}

QPixmap Compose(const QSize& size, const QPixmap& lower, const QPixmap& upper)
{
    QPixmap pixmap = cDrawingUtility::NewTransparentPixmap(size);
    if (!pixmap.isNull())
    {
        QPainter painter(&pixmap);
        painter.drawPixmap(0, 0, lower);
        painter.drawPixmap(0, 0, upper);
    }
    return pixmap;
}
} // namespace GraphicsFactoryPainting

namespace GraphicsFactoryMeters
{
int Span(int minimum, int maximum)
{
    // Whole decibels: for -15360 to 3072 this is 18432 / 256 = 72.
    return (maximum - minimum) / 256;
}

int Up(int level, int minimum, int maximum, int height)
{
    // The range is the divisor, so minimum and maximum must differ. Level 0 in -15360 to 3072 at
    // height 144 gives 15360 / 128 = 120 rows up from the bottom; floor takes a level just below
    // the minimum to -1, not to 0.
    const double scale = static_cast<double>(height) / static_cast<double>(maximum - minimum);
    return static_cast<int>(std::floor(static_cast<double>(level - minimum) * scale));
}

int Row(int level, int minimum, int maximum, int height)
{
    // Counted from the top: 120 rows up at height 144 is row 24.
    return static_cast<UWORD>(height - Up(level, minimum, maximum, height));
}

void SplitScaledState(eGraphicsType state, eGraphicsType* barState, eGraphicsType* scaleState)
{
    switch (state)
    {
    case SCALED_LIT_NUMBERS:
        *barState = METER_LIT;
        *scaleState = SCALE_WITH_NUMBERS;
        return;
    case SCALED_LIT_LINES:
        *barState = METER_LIT;
        *scaleState = SCALE_WITH_LINES;
        return;
    case SCALED_DIMMED_NUMBERS:
        *barState = METER_DIMMED;
        *scaleState = SCALE_WITH_NUMBERS;
        return;
    default:
        // An unknown state is logged but still gets the dimmed bar with lines, so both results are
        // set on every path.
        if (state != SCALED_DIMMED_LINES)
        {
            LOG_ERROR("Unhandled GraphicsType = %d", static_cast<int>(state));
        }
        *barState = METER_DIMMED;
        *scaleState = SCALE_WITH_LINES;
        return;
    }
}

QPixmap ComposeScaled(const QSize& size, eGraphicsType state, const std::function<QPixmap(eGraphicsType)>& bar,
                      const std::function<QPixmap(eGraphicsType)>& scale)
{
    eGraphicsType barState = METER_DIMMED;
    eGraphicsType scaleState = SCALE_WITH_LINES;
    SplitScaledState(state, &barState, &scaleState);
    const QPixmap barImage = bar(barState);
    const QPixmap scaleImage = scale(scaleState);
    return GraphicsFactoryPainting::Compose(size, barImage, scaleImage);
}
} // namespace GraphicsFactoryMeters
