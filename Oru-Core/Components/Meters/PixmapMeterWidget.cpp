#include "Oru-Core/Components/Meters/PixmapMeterWidget.h"

cPixmapMeterWidget::cPixmapMeterWidget(QWidget* parent)
    : QWidget(parent)
{
    connect(this, &cPixmapMeterWidget::RequestPixmapUpdate, this, &cPixmapMeterWidget::UpdatePixmaps);
}

cPixmapMeterWidget::~cPixmapMeterWidget() = default;
