/*
 * Sizes and masks a widget to a polygon and paints that polygon from a cached picture. SetPolygon
 * and resizeEvent only mark the picture stale and ask for a later repaint. The next paintEvent
 * rebuilds it once, however many changes came before, and then draws it.
 */
#include "Oru-Core/Components/Frames/PolygonPanel.h"

#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

cPolygonPanel::cPolygonPanel(QWidget* parent)
    : QWidget(parent)
{
}

void cPolygonPanel::SetPolygon(const QPolygon& polygon)
{
    mPolygon = polygon;
    setMask(QRegion(mPolygon, Qt::OddEvenFill));
    // Only the size of the bounding box is used, not its corner, so the outline should start at
    // (0, 0). Points from (0, 0) to (99, 49) give a panel of 100 x 50.
    setFixedSize(mPolygon.boundingRect().size());
    mStale = true;
    cDrawingUtility::UpdateLater(this);
}

void cPolygonPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    mStale = true;
    cDrawingUtility::UpdateLater(this);
}

void cPolygonPanel::paintEvent(QPaintEvent* event)
{
    (void)event;
    if (mStale)
    {
        RebuildPixmap();
    }
    DrawPanelPixmap(this, mPixmap);
}

void cPolygonPanel::RebuildPixmap()
{
    // Cleared before the null check, so a panel without a picture is not rebuilt at each paint.
    mStale = false;
    mPixmap = cDrawingUtility::NewTransparentPixmap(size());
    if (mPixmap.isNull())
    {
        return;
    }
    QPainter painter(&mPixmap);
    cDrawingUtility::SetRenderHints(&painter);

    // Through every point in order, the first one again at the end, without closing the subpath.
    QPainterPath path;
    if (!mPolygon.isEmpty())
    {
        path.moveTo(mPolygon.first());
        for (const QPoint& point : mPolygon)
        {
            path.lineTo(point);
        }
    }
    QLinearGradient gradient(width() / 2.0, 0, width() / 2.0, height());
    gradient.setColorAt(0.0, QColor(90, 90, 90));
    gradient.setColorAt(1.0, QColor(37, 37, 37));
    painter.fillPath(path, gradient);
    painter.strokePath(path, QPen(QBrush(Qt::black), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
}
