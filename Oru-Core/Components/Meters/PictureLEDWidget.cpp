/*
 * Carries a level from NewMeterValue to the screen: the value is stored first, the subclass's
 * ChoosePicture reads it back and asks for a repaint if needed, and paintEvent later draws
 * whatever ShownPicture returns.
 */
#include "Oru-Core/Components/Meters/PictureLEDWidget.h"

#include "Oru-Core/Components/Pictures/DrawingUtility.h"

#include <QPainter>

cPictureLEDWidget::cPictureLEDWidget(QWidget* parent, GAIN restLevel)
    : QWidget(parent)
    , mMeterLevel(restLevel)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
}

cPictureLEDWidget::~cPictureLEDWidget() = default;

void cPictureLEDWidget::NewMeterValue(GAIN level)
{
    mMeterLevel.store(level);
    ChoosePicture(false);
}

QSize cPictureLEDWidget::sizeHint() const
{
    return QSize(5, 5);
}

QSize cPictureLEDWidget::minimumSizeHint() const
{
    return QSize(5, 5);
}

void cPictureLEDWidget::LinkChanged(bool unlinked)
{
    // Only an unlink puts the lamp to rest; a new link leaves the level and the pick alone until a
    // value arrives.
    if (unlinked)
    {
        Rest();
    }
    mUnlinked.store(unlinked);
    cDrawingUtility::UpdateLater(this);
}

void cPictureLEDWidget::paintEvent(QPaintEvent* event)
{
    (void)event;
    const QPixmap* picture = ShownPicture();
    if (!picture)
    {
        return;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, *picture);
}

void cPictureLEDWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ChoosePicture(true);
}
