/*
 * Keeps a pixmap pointer and draws through it when Qt next repaints, so the pixmap must stay alive
 * until another one replaces it.
 */
#include "updater/ImageWidget.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>

cImageWidget::cImageWidget(QWidget* parent)
    : QWidget(parent)
{
}

cImageWidget::~cImageWidget() = default;

void cImageWidget::SetPixmap(QPixmap* pixmap)
{
    mPixmap = pixmap;
    update();
}

void cImageWidget::paintEvent(QPaintEvent* event)
{
    if (!mPixmap)
    {
        return;
    }
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawPixmap(event->rect(), *mPixmap);
}
