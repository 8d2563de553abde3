// The graphics factory's list-box images (the list's background, the background of a row, the row overlays and
// the scroll-bar handle) and the backgrounds of value boxes, list-selection buttons and pan controls.

#include "Common/Shared/SharedFonts.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/Components/Pictures/GraphicsFactory.h"
#include "Oru-Core/Components/Pictures/GraphicsFactoryPainting.h"

#include <QCoreApplication>
#include <QLinearGradient>
#include <QPainter>

#include <cmath>

using GraphicsFactoryPainting::Pen;
using GraphicsFactoryPainting::RoundedRect;

namespace
{
// The kinds the images are kept under. The pan background has a kind of its own, so that it never shares an
// entry with a value box of the same size and state.
constexpr int kControlBackgroundKind = 16;
// The kinds 19 to 23 fit between the tab kinds (17, 18) and the switch kinds (from 24) of the same
// cache; a new kind must avoid those as well.
constexpr int kPanBackgroundKind = 19;
constexpr int kListboxBackgroundKind = 20;
constexpr int kScrollBarHandleKind = 21;
constexpr int kListboxBoxBackgroundKind = 22;
constexpr int kListboxItemOverlayKind = 23;

const QColor kOrange(255, 165, 0);
const QColor kLightGrey(189, 189, 189);
const QColor kTranslucentGrey(64, 64, 64, 128);

// The translucent shading over a control's fill, top to bottom.
QLinearGradient ControlGradient(qreal x1, qreal y1, qreal x2, qreal y2)
{
    // The colour fades to black over the first 60 percent and then stays black: at a height of 20,
    // from row 12 down. With an alpha of 180, about 29 percent of the fill beneath remains
    // visible.
    QLinearGradient gradient(x1, y1, x2, y2);
    gradient.setColorAt(0.0, QColor(74, 74, 74, 180));
    gradient.setColorAt(0.6, QColor(0, 0, 0, 180));
    gradient.setColorAt(1.0, QColor(0, 0, 0, 180));
    return gradient;
}

QColor OverlayColour(int state, bool* known)
{
    *known = true;
    // The overlay states are 0, 1 and 3; the value 2 between them counts as unknown. The flag
    // reports this, so the caller need not judge the colour.
    switch (state)
    {
    case OVERLAY_ORANGE:
        return QColor(255, 165, 0, 128);
    case OVERLAY_BLUE:
        return QColor(100, 100, 255, 128);
    case OVERLAY_YELLOW:
        return QColor(255, 255, 0, 128);
    default:
        *known = false;
        return QColor();
    }
}

// The look of a value box or pan control: its outline, frame colour and fill, and the brush of its shading.
// A state other than 0 to 2 (which no caller passes) is painted as the disabled look.
struct sControlLook
{
    // Fill, shading and frame all use this one path, so their edges coincide.
    QPainterPath mOutline;
    QColor mFrame;
    QColor mFill;
    // A brush rather than a colour, because it holds a gradient for two of the states and a flat
    // grey otherwise.
    QBrush mShading;
};

sControlLook ControlLook(const QSize& size, int state)
{
    const int w = size.width();
    const int h = size.height();
    sControlLook look;
    // Inset by 1 for the frame's pen of width 2, which then ends at the image's border: at 60 x 20
    // the path spans 1 to 59 and 1 to 19.
    look.mOutline = RoundedRect(QRectF(1, 1, w - 2, h - 2), 5);
    switch (state)
    {
    case CONTROL_ATTACHED:
        look.mFrame = kOrange;
        look.mFill = kOrange;
        break;
    case CONTROL_NORMAL:
        look.mFrame = kLightGrey;
        look.mFill = QColor(40, 40, 40);
        break;
    default:
        look.mFrame = QColor(160, 160, 160);
        look.mFill = QColor(0, 0, 0, 120);
        break;
    }
    if (state == CONTROL_ATTACHED || state == CONTROL_NORMAL)
    {
        // Both ends share one x, so the shading changes from top to bottom only, and the rounding
        // of w / 2 has no effect.
        look.mShading = QBrush(ControlGradient(w / 2, 0, w / 2, h));
    }
    else
    {
        look.mShading = QBrush(kTranslucentGrey);
    }
    return look;
}

// A transparent image of the size painted by the painter with the render hints.
template <typename Painter>
QPixmap PaintListImage(const QSize& size, Painter paint)
{
    QPixmap pixmap = cDrawingUtility::NewTransparentPixmap(size);
    // A painter cannot work on a null pixmap, so that one is returned unpainted. The painter lives
    // only in this block and has finished before the pixmap is handed back.
    if (!pixmap.isNull())
    {
        QPainter painter(&pixmap);
        cDrawingUtility::SetRenderHints(&painter);
        paint(painter, static_cast<qreal>(size.width()), static_cast<qreal>(size.height()));
    }
    return pixmap;
}
} // namespace

QPixmap cGraphicsFactory::GetListboxBackground(const QSize& size)
{
    // There is a single look, so variant and state are constants and only the size tells the
    // entries apart.
    const sGraphicsCacheKey key{size.width(), size.height(), kListboxBackgroundKind, 0, 1};
    return FindOrPaint(key, [&] {
        return PaintListImage(size, [](QPainter& painter, qreal w, qreal h) {
            // The half-pixel inset puts the pen of width 1 exactly on the outermost pixels: at
            // width 40 the path runs from 0.5 to 39.5.
            const QPainterPath box = RoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 5);
            painter.fillPath(box, QColor(80, 80, 80));
            painter.strokePath(box, Pen(Qt::black, 1));
        });
    });
}

QPixmap cGraphicsFactory::GetListboxBoxBackground(const QSize& size)
{
    const sGraphicsCacheKey key{size.width(), size.height(), kListboxBoxBackgroundKind, 0, 1};
    return FindOrPaint(key, [&] {
        return PaintListImage(size, [](QPainter& painter, qreal w, qreal h) {
            const int middle = static_cast<int>(h) / 2;
            // Both ends share one row, so the shading runs from left to right.
            QLinearGradient shading(0, middle, w, middle);
            cDrawingUtility::SetListboxGradientColours(&shading);
            painter.fillPath(RoundedRect(QRectF(0, 0, w, h), 5), shading);
            // The pen of width 2 on an inset of 3 covers pixels 2 and 3 from each side, leaving a
            // margin of shading outside the frame.
            painter.strokePath(RoundedRect(QRectF(3, 3, w - 6, h - 6), 3), Pen(kLightGrey, 2));
        });
    });
}

QPixmap cGraphicsFactory::GetListboxItemOverlay(const QSize& size, eGraphicsType state)
{
    const sGraphicsCacheKey key{size.width(), size.height(), kListboxItemOverlayKind, 0, state};
    QPixmap pixmap;
    // Looked up before the state is checked: only known states are ever stored, so a hit needs no
    // check.
    if (Find(key, &pixmap))
    {
        return pixmap;
    }
    bool known = false;
    const QColor colour = OverlayColour(state, &known);
    if (!known)
    {
        LOG_ERROR("Unhandled GraphicsType");
        // FindOrPaint is not used here because it would store this null result. As it is, an
        // unknown state leaves no entry and is logged on each request.
        return QPixmap();
    }
    return Store(key, PaintListImage(size, [colour](QPainter& painter, qreal w, qreal h) {
                     painter.fillPath(RoundedRect(QRectF(0, 0, w, h), 5), colour);
                 }));
}

QPixmap cGraphicsFactory::GetScrollBarHandle(const QSize& size)
{
    const sGraphicsCacheKey key{size.width(), size.height(), kScrollBarHandleKind, 0, 1};
    return FindOrPaint(key, [&] {
        return PaintListImage(size, [](QPainter& painter, qreal w, qreal h) {
            // Top to bottom, whatever the bar's orientation.
            const int middle = static_cast<int>(w) / 2;
            const QPainterPath handle = RoundedRect(QRectF(0, 0, w, h), 5);
            QLinearGradient shading(middle, 0, middle, h);
            cDrawingUtility::SetScrollHandleGradientColours(&shading);
            painter.fillPath(handle, shading);
            // The path lies on the image's border, so only the inner half of the pen falls inside
            // the image.
            painter.strokePath(handle, Pen(Qt::black, 1));
        });
    });
}

QPixmap cGraphicsFactory::GetListSelectionBackground(const QSize& size, eControlBackgroundState state)
{
    const sGraphicsCacheKey key{size.width(), size.height(), kControlBackgroundKind, 0, state};
    return FindOrPaint(key, [&] {
        // Capturing the size by reference works because the painting runs before this call
        // returns.
        return PaintListImage(size, [&size, state](QPainter& painter, qreal, qreal) {
            const sControlLook look = ControlLook(size, state);
            painter.fillPath(look.mOutline, look.mFill);
            painter.setPen(Pen(look.mFrame, 2));
            painter.setBrush(look.mShading);
            // One call lays the shading over the fill and draws the frame; both are translucent
            // over or around the fill, so the fill must come first.
            painter.drawPath(look.mOutline);
        });
    });
}

QPixmap cGraphicsFactory::GetPanBackground(const QSize& size, eControlBackgroundState state)
{
    const sGraphicsCacheKey key{size.width(), size.height(), kPanBackgroundKind, 0, state};
    return FindOrPaint(key, [&] {
        return PaintListImage(size, [&size, state](QPainter& painter, qreal w, qreal h) {
            const sControlLook look = ControlLook(size, state);
            painter.fillPath(look.mOutline, look.mFill);
            // Filled without the frame, which has to wait until the lines and letters are in
            // place.
            painter.fillPath(look.mOutline, look.mShading);
            // The centre line across, the centre mark down, and the side letters.
            const qreal centreRow = std::floor(h / 2) + 0.5;
            // The added half centres the line in a pixel column. Widths 60 and 61 both give 30.5,
            // and a pen of width 1 then covers column 30 alone.
            const qreal centreColumn = std::floor(w / 2) + 0.5;
            QPen dotted = Pen(Qt::white, 1);
            dotted.setStyle(Qt::DotLine);
            painter.setPen(dotted);
            painter.drawLine(QPointF(0, centreRow), QPointF(w, centreRow));
            painter.setPen(Pen(Qt::white, 1));
            painter.drawLine(QPointF(centreColumn, 0), QPointF(centreColumn, h));
            painter.setFont(SharedFont(FONT_ARIAL_8));
            const int flags = Qt::AlignHCenter | Qt::AlignVCenter;
            // The two points are corners, and QRect includes both: columns 4 to 9 and rows 4 to
            // 11, that is 6 x 8 pixels.
            painter.drawText(QRect(QPoint(4, 4), QPoint(9, 11)), flags,
                             QCoreApplication::translate("cUICommonTr", "L", "Short channel name suffix"));
            // Mirrors the left box: at width 60 it takes columns 50 to 55, which leaves 4 columns
            // free as on the left.
            painter.drawText(QRect(QPoint(size.width() - 10, 4), QPoint(size.width() - 5, 11)), flags,
                             QCoreApplication::translate("cUICommonTr", "R", "Short channel name suffix"));
            painter.setPen(Pen(look.mFrame, 2));
            // Only the frame is wanted now; a brush would paint over the lines and letters.
            painter.setBrush(Qt::NoBrush);
            // Drawn last, so that it covers the ends of both centre lines.
            painter.drawPath(look.mOutline);
        });
    });
}
