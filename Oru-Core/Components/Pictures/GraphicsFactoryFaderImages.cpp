// The graphics factory's fader images: the cap of the default fader and the tracks of the default and the styled
// faders. All are painted with antialiasing only, on a transparent ground, centred on the middle column.

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/Components/Pictures/GraphicsFactory.h"
#include "Oru-Core/Components/Pictures/GraphicsFactoryPainting.h"
#include "Oru-Core/Components/Pictures/ImageManager.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

using GraphicsFactoryPainting::Pen;
using GraphicsFactoryPainting::RoundedRect;

namespace
{
// One cache serves all operations, so these two kinds must stay clear of the meter kinds 0 to 12
// and of the tab and switch kinds.
constexpr int kFaderCapKind = 13;
constexpr int kFaderBackgroundKind = 14;
// Lies outside the styles 0 to 14: it gives the default track entries of its own and leads
// PaintTrack to its default case.
constexpr int kDefaultBackgroundVariant = -1;

const QColor kHighlight(255, 165, 0, 170);

// The black-foam texture of styles 3 and 4, loaded once.
const QImage& BlackFoamTexture()
{
    // Set on the first call only, so the image manager must have its texture images by then.
    static const QImage texture = cImageManager::Instance()->mTextureImages->mBlack_Foam_30x260;
    return texture;
}

// The default slot: a black rounded rectangle of width 6.
QPainterPath DefaultSlot(qreal cx, qreal h)
{
    // The radius is half the width, which makes both ends semicircles.
    return RoundedRect(QRectF(cx - 3, 0.5, 6, h - 1), 3);
}

// The styled groove of styles 12 (radius 9) and 13 (radius 5): groove, top shade, bottom light; returns the main
// shape.
QPainterPath PaintGroove(QPainter& painter, qreal cx, qreal h, int radius)
{
    const qreal r = radius;
    // The wide outline goes down first, so that the shade and the light below are blended over it.
    painter.strokePath(RoundedRect(QRectF(cx - r, 0.5, 2 * r, h - 2), r), Pen(QColor(0, 0, 0, 100), 2));

    QPainterPath topShade;
    // The arcs are appended to a path that already has a start: the left side, one radius below
    // the top. For radius 9 that is row 9.5.
    topShade.moveTo(cx - r, r + 0.5);
    cDrawingUtility::DrawClockwiseQuarterEllipse(&topShade, ELLIPSE_SECTOR_TOP_LEFT, radius);
    cDrawingUtility::DrawClockwiseQuarterEllipse(&topShade, ELLIPSE_SECTOR_TOP_RIGHT, radius);
    painter.strokePath(topShade, Pen(QColor(0, 0, 0, 150), 1));

    QPainterPath bottomLight;
    bottomLight.moveTo(cx + r + 1, h - r - 0.5);
    cDrawingUtility::DrawClockwiseQuarterEllipse(&bottomLight, ELLIPSE_SECTOR_BOTTOM_RIGHT, radius);
    // Joins the two bottom arcs; without it the light would not run on from the right corner to
    // the left one.
    bottomLight.lineTo(cx - 1, h - 0.5);
    cDrawingUtility::DrawClockwiseQuarterEllipse(&bottomLight, ELLIPSE_SECTOR_BOTTOM_LEFT, radius);
    painter.strokePath(bottomLight, Pen(QColor(255, 255, 255, 50), 1));

    // The slot proper is 4 wide and stops 7.5 short of both ends: at height 200 it runs from 7.5
    // to 192.5. Only this shape is returned, so a highlight leaves the groove around it uncovered.
    const QPainterPath main = RoundedRect(QRectF(cx - 2, 7.5, 4, h - 15), 2);
    painter.fillPath(main, QColor(0, 0, 0, 190));
    painter.strokePath(main, Pen(QColor(255, 255, 255, 50), 1));
    return main;
}

// The textured slot of styles 3 and 4: the texture from the column given, clipped to the main shape.
QPainterPath PaintTexturedSlot(QPainter& painter, qreal cx, qreal h, int width, qreal half, int textureX, int inset)
{
    const QPainterPath main = RoundedRect(QRectF(cx - half, 0.5, 2 * half, h - 1), half);
    painter.setClipPath(main);
    // The negative offset moves the texture to the left, so its column textureX falls on column 0
    // of the image.
    painter.drawImage(QPoint(-textureX, 0), BlackFoamTexture());
    // Clipping has to end before the outline is drawn, since the pen is centred on the path and
    // its outer half would be cut away.
    painter.setClipping(false);
    painter.strokePath(main, Pen(QColor(255, 255, 255, 60), 1));
    QPainterPath line;
    line.moveTo(cx, inset);
    line.lineTo(width / 2, h - inset);
    painter.strokePath(line, Pen(Qt::black, 1));
    return main;
}

// Paints the track of the style and returns its main shape (the one the highlight covers).
QPainterPath PaintTrack(QPainter& painter, int width, int height, int style)
{
    // Not rounded: a width of 21 gives 10.5, the middle of column 10, while a width of 20 gives
    // 10, the border between two columns.
    const qreal cx = width * 0.5;
    const qreal h = height;
    QPainterPath main;
    switch (style)
    {
    case FADER_STYLE_OVERVIEW:
        main = RoundedRect(QRectF(cx - 0.5, 0.5, 1, h - 1), 0.5);
        painter.fillPath(main, QColor(0, 0, 0, 150));
        break;
    case FADER_STYLE_FCS960_LARGE:
        painter.setPen(Pen(QColor(0, 0, 0, 128), 2));
        // No brush is set on the painter, so this frame and the two edges below stay hollow; the
        // dark top edge and the light bottom edge are drawn over the frame.
        painter.drawRect(QRectF(cx - 9, 0.5, 18, h - 2));
        painter.setPen(Pen(Qt::black, 1));
        painter.drawRect(QRectF(cx - 9, 0.5, 18, 1));
        painter.setPen(Pen(QColor(255, 255, 255, 100), 1));
        painter.drawRect(QRectF(cx - 9, h - 1, 18, 1));
        // The inner slot is 8 wide and keeps 5.5 clear at both ends, hence h - 11.
        main.addRect(QRectF(cx - 4, 5.5, 8, h - 11));
        painter.fillPath(main, QColor(0, 0, 0, 200));
        painter.strokePath(main, Pen(QColor(255, 255, 255, 50), 1));
        break;
    case FADER_STYLE_FCS960_SMALL:
    case FADER_STYLE_BAD_SCIENCE_OVERVIEW:
        painter.setPen(Pen(QColor(0, 0, 0, 128), 1));
        // Only a frame around the slot; it is not part of the returned shape and so takes no
        // highlight.
        painter.drawRect(QRectF(cx - 3, 0.5, 6, h - 1));
        main.addRect(QRectF(cx - 1, 2, 2, h - 4));
        painter.fillPath(main, QColor(0, 0, 0, 200));
        break;
    case FADER_STYLE_DBX2231_LARGE:
        main = PaintTexturedSlot(painter, cx, h, width, 3, 5, 3);
        break;
    case FADER_STYLE_DBX2231_EDITOR:
        main = PaintTexturedSlot(painter, cx, h, width, 2, 2, 2);
        break;
    case FADER_STYLE_DBX2231_OVERVIEW:
        main = RoundedRect(QRectF(cx - 1.5, 0.5, 3, h - 1), 1.5);
        painter.fillPath(main, Qt::black);
        painter.strokePath(main, Pen(QColor(255, 255, 255, 60), 1));
        break;
    case FADER_STYLE_DN360_LARGE:
    case FADER_STYLE_DN360_EDITOR:
    case FADER_STYLE_DN360_OVERVIEW:
    {
        // Half the slot's width and also its corner radius, so the three sizes are 6, 4 and 2 wide
        // with round ends.
        const qreal half = style == FADER_STYLE_DN360_LARGE ? 3 : style == FADER_STYLE_DN360_EDITOR ? 2 : 1;
        const QColor outline = style == FADER_STYLE_DN360_OVERVIEW ? QColor(0, 0, 0, 150) : QColor(255, 255, 255, 150);
        main = RoundedRect(QRectF(cx - half, 0.5, 2 * half, h - 1), half);
        painter.fillPath(main, Qt::black);
        painter.strokePath(main, Pen(outline, 1));
        break;
    }
    case FADER_STYLE_MINORITY_REPORT_LARGE:
    case FADER_STYLE_MINORITY_REPORT_EDITOR:
    case FADER_STYLE_MINORITY_REPORT_OVERVIEW:
    {
        const qreal half = style == FADER_STYLE_MINORITY_REPORT_LARGE ? 2 : 1;
        main.addRect(QRectF(cx - half, 0.5, 2 * half, h - 1));
        // Outlined but not filled, so the inside stays transparent. The highlight still fills the
        // whole rectangle.
        painter.strokePath(main, Pen(QColor(15, 15, 15), 1));
        break;
    }
    case FADER_STYLE_BAD_SCIENCE_LARGE:
        main = PaintGroove(painter, cx, h, 9);
        break;
    case FADER_STYLE_BAD_SCIENCE_EDITOR:
        main = PaintGroove(painter, cx, h, 5);
        break;
    default:
        // Reached by the default track's -1 and by any style without a case above.
        main = DefaultSlot(cx, h);
        painter.fillPath(main, Qt::black);
        break;
    }
    return main;
}

// A transparent image of the size with the track of the style and, for plain 0, the highlight over its main shape.
QPixmap PaintFaderBackground(int width, int height, int plain, int style)
{
    QPixmap pixmap = cDrawingUtility::NewTransparentPixmap(QSize(width, height));
    QPainter painter(&pixmap);
    painter.setRenderHints(QPainter::Antialiasing);
    const QPainterPath main = PaintTrack(painter, width, height, style);
    if (plain == 0)
    {
        // Painted last and translucent (170 of 255), so the track still shows through it.
        painter.fillPath(main, kHighlight);
    }
    return pixmap;
}

bool ValidFaderSize(int width, int height)
{
    // Tested after the cache lookup and before any painter is opened. A refused size is never
    // stored, so each such request is logged again.
    if (width <= 0 || height <= 0)
    {
        LOG_ERROR("No fader image of size %d x %d", width, height);
        return false;
    }
    return true;
}
} // namespace

QPixmap cGraphicsFactory::GetFaderCap(int width, int height, int state)
{
    const sGraphicsCacheKey key{width, height, kFaderCapKind, 0, state};
    QPixmap pixmap;
    if (Find(key, &pixmap))
    {
        return pixmap;
    }
    if (!ValidFaderSize(width, height))
    {
        return QPixmap();
    }
    static const QColor kCapEdge(55, 56, 57);
    static const QColor kCapOutline(102, 102, 102);
    pixmap = cDrawingUtility::NewTransparentPixmap(QSize(width, height));
    QPainter painter(&pixmap);
    painter.setRenderHints(QPainter::Antialiasing);
    const qreal cx = width * 0.5;
    // Inset by 1 because the outline's pen is 2 wide: centred on this path, it reaches exactly to
    // the image's border.
    const QPainterPath outline = RoundedRect(QRectF(1, 1, width - 2, height - 2), 5);
    // At height 52 the gradient runs from row 2 to row 50, and the stops 0.2 and 0.8 make it black
    // from 11.6 to 40.4.
    QLinearGradient gradient(cx, 2, cx, height - 2);
    gradient.setColorAt(0, kCapEdge);
    gradient.setColorAt(0.2, Qt::black);
    gradient.setColorAt(0.8, Qt::black);
    gradient.setColorAt(1, kCapEdge);
    painter.fillPath(outline, gradient);
    QPainterPath line;
    line.moveTo(0, height * 0.5);
    line.lineTo(width, height * 0.5);
    // Runs the full width; the outline is stroked afterwards and covers its two ends.
    painter.strokePath(line, Pen(Qt::white, 3));
    painter.strokePath(outline, Pen(kCapOutline, 2));
    // Qt makes a deep copy of a pixmap that is still being painted on. Ending the painter first
    // lets the cache and the caller share the pixels.
    painter.end();
    return Store(key, pixmap);
}

QPixmap cGraphicsFactory::GetFaderBackground(int width, int height, int plain, eFaderStyle style)
{
    // The style takes the variant's place and plain the state's. Values of plain other than 0 look
    // alike but are kept as separate entries.
    const sGraphicsCacheKey key{width, height, kFaderBackgroundKind, style, plain};
    QPixmap pixmap;
    if (Find(key, &pixmap))
    {
        return pixmap;
    }
    if (!ValidFaderSize(width, height))
    {
        return QPixmap();
    }
    return Store(key, PaintFaderBackground(width, height, plain, style));
}

QPixmap cGraphicsFactory::GetDefaultFaderBackground(int width, int height, int plain)
{
    const sGraphicsCacheKey key{width, height, kFaderBackgroundKind, kDefaultBackgroundVariant, plain};
    QPixmap pixmap;
    if (Find(key, &pixmap))
    {
        return pixmap;
    }
    if (!ValidFaderSize(width, height))
    {
        return QPixmap();
    }
    // The same variant is used for the key and as the style, so the entry and the picture painted
    // for it belong together.
    return Store(key, PaintFaderBackground(width, height, plain, kDefaultBackgroundVariant));
}
