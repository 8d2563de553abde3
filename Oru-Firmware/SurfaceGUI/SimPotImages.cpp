/*
 * Supplies the layers of a turning knob picture, either from the managers' effect pictures or
 * painted with QPainter. SimPotImages tries the holder's pictures first and only then calls Body,
 * Veil and Knurls. These three start from the same Blank canvas, so the layers lie on each other
 * without offsets.
 */
#include "Oru-Firmware/SurfaceGUI/SimPotImages.h"

#include "Oru-Core/Components/Controls/RotaryWidget.h"
#include "Oru-Core/FXUnits/FXImages.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"

#include <QPainter>
#include <QRadialGradient>
#include <QtMath>

namespace
{
constexpr int kSide = 50;
constexpr int kKnurls = 24;

QImage Blank()
{
    // A QImage made from a size alone has undefined pixels, so the fill must come before any
    // painting.
    QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage Body(const QColor& ring)
{
    QImage image = Blank();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset keeps the 2 pixel ring on the canvas: the ellipse runs from 2.5 to 47.5 and its
    // stroke reaches 1.5 and 48.5.
    const QRectF outer(2.5, 2.5, kSide - 5, kSide - 5);
    painter.setPen(QPen(ring, 2.0));
    QRadialGradient shade(kSide * 0.4, kSide * 0.35, kSide * 0.6);
    shade.setColorAt(0.0, QColor(96, 98, 104));
    shade.setColorAt(0.7, QColor(42, 44, 48));
    shade.setColorAt(1.0, QColor(22, 23, 26));
    painter.setBrush(shade);
    painter.drawEllipse(outer);
    // The cap: a flat disc with a soft highlight.
    QRadialGradient cap(kSide * 0.45, kSide * 0.4, kSide * 0.3);
    cap.setColorAt(0.0, QColor(120, 122, 128));
    cap.setColorAt(1.0, QColor(58, 60, 66));
    painter.setPen(QPen(QColor(20, 20, 22), 1.0));
    painter.setBrush(cap);
    painter.drawEllipse(QRectF(kSide * 0.28, kSide * 0.28, kSide * 0.44, kSide * 0.44));
    return image;
}

QImage Knurls()
{
    QImage image = Blank();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // With the origin in the middle, each rotation turns about the pot's centre. The marks run
    // from radius 21 to 17, between the cap (11) and the rim (22.5), 15 degrees apart.
    painter.translate(kSide / 2.0, kSide / 2.0);
    painter.setPen(QPen(QColor(170, 172, 178), 1.5, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < kKnurls; ++i)
    {
        painter.drawLine(QPointF(0, -kSide * 0.42), QPointF(0, -kSide * 0.34));
        painter.rotate(360.0 / kKnurls);
    }
    return image;
}

QImage Veil()
{
    QImage image = Blank();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(30, 30, 30, 150));
    painter.drawEllipse(QRectF(2.5, 2.5, kSide - 5, kSide - 5));
    return image;
}
} // namespace

sRotaryImageSet SimPotImages(const cOruUIManagerHolder* holder)
{
    cFXImages* images = holder ? holder->GetFXImages() : nullptr;
    if (const sRotaryImages* pot = images ? images->GetDigitalDelayPointerlessPotImages() : nullptr)
    {
        return RotaryImageSetOf(*pot);
    }
    sRotaryImageSet set;
    set.mBaseImage = Body(QColor(12, 12, 14));
    set.mAttachedBaseImage = Body(QColor(255, 160, 40));
    set.mDisabledOverlay = Veil();
    set.mPointerImage = Knurls();
    set.mPointerZeroAngle = 45;
    // The knurl layer is as large as the body, so zero offsets keep their centres together while
    // it turns.
    set.mPointerLeft = 0;
    set.mPointerTop = 0;
    set.mDegreesPerStep = 4;
    return set;
}
