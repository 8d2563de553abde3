// The graphics factory's tab and pane images: the selected (green) and unselected (grey) tab backgrounds and the
// background of the pane below or beside a tab bar.

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/Components/Pictures/GraphicsFactory.h"
#include "Oru-Core/Components/Pictures/GraphicsFactoryPainting.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRect>

using GraphicsFactoryPainting::Pen;

namespace
{
constexpr int kTabPaneKind = 27;
constexpr int kTabRadius = 5;
constexpr int kHangingTabRadius = 10;
constexpr int kPaneRadius = 5;

// The outline of a tab: the path runs one row below the image (so a tab of kind 17 has no bottom line) and is
// shifted so that the line shared with the neighbour on the left (or the open top of a hanging tab) lies outside.
struct sTabOutline
{
    int mLastColumn;
    int mRadius;
    bool mTopLeft;
    bool mTopRight;
    bool mBottomLeft;
    bool mBottomRight;
    QPointF mShift;
};

// The pixel rectangle from column 0, row 0 to the last column and row: the outline's edges lie on the pixel
// centres of its first and last columns and rows.
QRect LastPixelRect(int lastColumn, int lastRow)
{
    return QRect(0, 0, lastColumn + 1, lastRow + 1);
}

bool TabOutline(const QSize& size, eWidgetType kind, eTabSubType subType, sTabOutline* outline)
{
    const int w = size.width();
    if (kind == HANGING_TAB_WIDGET)
    {
        *outline = {w - 1, kHangingTabRadius, false, false, true, true, QPointF(0, -1)};
        return true;
    }
    if (kind != TAB_WIDGET)
    {
        return false;
    }
    switch (subType)
    {
    case TAB_BETWEEN:
        *outline = {w, kTabRadius, false, false, false, false, QPointF(-1, 0)};
        return true;
    case TAB_FIRST:
        *outline = {w - 1, kTabRadius, true, false, false, false, QPointF(0, 0)};
        return true;
    case TAB_LAST:
        *outline = {w, kTabRadius, false, true, false, false, QPointF(-1, 0)};
        return true;
    case TAB_ONLY:
        *outline = {w - 1, kTabRadius, true, true, false, false, QPointF(0, 0)};
        return true;
    default:
        return false;
    }
}
} // namespace

QPixmap cGraphicsFactory::GetTabBackground(const QSize& size, eWidgetType kind, eTabSubType subType,
                                           eGraphicsType state)
{
    const sGraphicsCacheKey key{size.width(), size.height(), kind, subType, state};
    QPixmap pixmap;
    if (Find(key, &pixmap))
    {
        return pixmap;
    }
    sTabOutline outline{};
    if (!TabOutline(size, kind, subType, &outline))
    {
        LOG_ERROR("Tab type not recognised!");
        return QPixmap();
    }
    const int w = size.width();
    const int h = size.height();
    QLinearGradient gradient(w / 2, 0, w / 2, h);
    if (state == TAB_SELECTED)
    {
        gradient.setColorAt(0.0, QColor(120, 200, 90));
        gradient.setColorAt(0.7, QColor(20, 80, 20));
        gradient.setColorAt(1.0, QColor(20, 80, 20));
    }
    else if (state == TAB_NOT_SELECTED)
    {
        cDrawingUtility::SetShadedGradientColours(&gradient, QColor(70, 70, 70));
    }
    else
    {
        LOG_ERROR("Unrecognised eGraphicsType");
        return QPixmap();
    }
    pixmap = cDrawingUtility::NewTransparentPixmap(size);
    if (!pixmap.isNull())
    {
        QPainterPath path;
        cDrawingUtility::CreateRoundedRectPath(&path, LastPixelRect(outline.mLastColumn, h), outline.mRadius,
                                               outline.mTopLeft, outline.mTopRight, outline.mBottomLeft,
                                               outline.mBottomRight);
        QPainter painter(&pixmap);
        cDrawingUtility::SetRenderHints(&painter);
        painter.setPen(Pen(Qt::black, 1));
        painter.setBrush(gradient);
        painter.drawPath(path.translated(outline.mShift));
    }
    return Store(key, pixmap);
}

QPixmap cGraphicsFactory::GetTabPane(const QSize& size, eTabPaneDrawStyle style, Qt::Orientation orientation)
{
    const sGraphicsCacheKey key{size.width(), size.height(), kTabPaneKind,
                                (static_cast<int>(style) << 2) | static_cast<int>(orientation), 1};
    QPixmap pixmap;
    if (Find(key, &pixmap))
    {
        return pixmap;
    }
    bool topLeft = false;
    bool topRight = false;
    bool bottomLeft = false;
    bool bottomRight = false;
    switch (style)
    {
    case TAB_PANE_JOINED:
        // The corners away from the tab bar.
        bottomRight = true;
        if (orientation == Qt::Horizontal)
        {
            bottomLeft = true;
        }
        else
        {
            topRight = true;
        }
        break;
    case TAB_PANE_ROUNDED:
        topLeft = topRight = bottomLeft = bottomRight = true;
        break;
    case TAB_PANE_SQUARE:
        break;
    default:
        // Kept as a null image: the message is written once per size and orientation.
        LOG_ERROR("Unhandled eTabPaneDrawStyle");
        return Store(key, QPixmap());
    }
    pixmap = cDrawingUtility::NewTransparentPixmap(size);
    if (!pixmap.isNull())
    {
        const int w = size.width();
        const int h = size.height();
        QLinearGradient gradient(w / 2, 0, w / 2, h);
        gradient.setColorAt(0.0, QColor(90, 90, 90));
        gradient.setColorAt(1.0, QColor(37, 37, 37));
        QPainter painter(&pixmap);
        cDrawingUtility::SetRenderHints(&painter);
        painter.setPen(Pen(Qt::black, 1));
        painter.setBrush(gradient);
        QPainterPath path;
        cDrawingUtility::CreateRoundedRectPath(&path, LastPixelRect(w - 1, h - 1), kPaneRadius, topLeft, topRight,
                                               bottomLeft, bottomRight);
        painter.drawPath(path);
    }
    return Store(key, pixmap);
}
