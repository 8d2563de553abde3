/*
 * Draws the background picture once set up; as the widget receives its own signal, an emission
 * from another thread is queued to the widget's thread.
 */
#include "Oru-Core/Components/Meters/PixmapMeterWidget.h"

#include <QPainter>

cPixmapMeterWidget::cPixmapMeterWidget(QWidget* parent)
    : QWidget(parent)
{
    connect(this, &cPixmapMeterWidget::RequestPixmapUpdate, this, &cPixmapMeterWidget::UpdatePixmaps);
}

cPixmapMeterWidget::~cPixmapMeterWidget() = default;

void cPixmapMeterWidget::paintEvent(QPaintEvent* event)
{
    (void)event;
    if (mSetUp && !mBackground.isNull())
    {
        QPainter painter(this);
        painter.drawPixmap(0, 0, mBackground);
    }
}
