/*
 * Holds one pixmap and a scale mode, and draws the pixmap in paintEvent according to that mode.
 * Setting a picture or resizing the widget only requests a later redraw.
 */
#include "Oru-Core/Components/Pictures/ImageWidget.h"

#include "Oru-Core/Components/Pictures/DrawingUtility.h"

#include <QImage>
#include <QPainter>

cImageWidget::cImageWidget(QWidget* parent)
    : QWidget(parent)
{
    setMinimumSize(1, 1);
}

void cImageWidget::SetPixmap(const QPixmap& pixmap, int scaleMode)
{
    if (pixmap.isNull())
    {
        return;
    }
    mPixmap = pixmap;
    mScaleMode = scaleMode;
    if (mScaleMode == SCALE_FIXED_SIZE)
    {
        // Both size hints return the minimum size, so this line also sets the hint that the fixed
        // policy makes a layout follow: a 120x80 pixmap gives a 120x80 widget.
        setMinimumSize(mPixmap.size());
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    cDrawingUtility::UpdateLater(this);
}

void cImageWidget::SetImage(const QImage& image, int scaleMode)
{
    SetPixmap(QPixmap::fromImage(image), scaleMode);
}

QSize cImageWidget::minimumSizeHint() const
{
    return minimumSize();
}

QSize cImageWidget::sizeHint() const
{
    return minimumSizeHint();
}

void cImageWidget::paintEvent(QPaintEvent* event)
{
    (void)event;
    if (mPixmap.isNull())
    {
        return;
    }
    QPainter painter(this);
    cDrawingUtility::SetRenderHints(&painter);
    if (mScaleMode == SCALE_STRETCH)
    {
        painter.drawPixmap(QRect(0, 0, width(), height()), mPixmap);
    }
    else
    {
        painter.drawPixmap(0, 0, mPixmap);
    }
}

void cImageWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A stretched picture depends on the widget's size, so it is drawn again after each resize.
    cDrawingUtility::UpdateLater(this);
}
