// The graphics factory's list-box images: the list's background, the background of a row, the row overlays
// (selected while attached, pressed, selected) and the scroll-bar handle.

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/DrawingUtility.h"
#include "Oru-Core/Components/GraphicsFactory.h"

#include <QLinearGradient>
#include <QPainter>

namespace
{
struct sGradientStop
{
    double mAt;
    QColor mColour;
};

// The row background's horizontal shading.
const sGradientStop kListboxGradient[] = {
    {0.0, QColor(0, 0, 0)},
    {0.5, QColor(60, 60, 60)},
    {1.0, QColor(0, 0, 0)},
};

// The scroll handle's vertical shading, top to bottom.
const sGradientStop kScrollHandleGradient[] = {
    {0.0, QColor(90, 90, 90)},  {0.5, QColor(0, 0, 0)},     {0.73, QColor(3, 3, 3)},
    {0.81, QColor(10, 10, 10)}, {0.87, QColor(20, 20, 20)}, {0.92, QColor(37, 37, 37)},
    {0.96, QColor(60, 60, 60)}, {0.99, QColor(85, 85, 85)}, {1.0, QColor(90, 90, 90)},
};

template <size_t N>
void SetStops(QLinearGradient& gradient, const sGradientStop (&stops)[N])
{
    for (const sGradientStop& stop : stops)
    {
        gradient.setColorAt(stop.mAt, stop.mColour);
    }
}

QColor OverlayColour(int state, bool* known)
{
    *known = true;
    switch (state)
    {
    case 0:
        return QColor(255, 165, 0, 128);
    case 1:
        return QColor(100, 100, 255, 128);
    case 3:
        return QColor(255, 255, 0, 128);
    default:
        *known = false;
        return QColor();
    }
}
} // namespace

QPixmap cGraphicsFactory::GetListboxBackground(QSize size)
{
    const sGraphicsCacheKey key{size.width(), size.height(), KIND_LISTBOX_BACKGROUND, 0, 1};
    QPixmap pixmap = Find(key);
    if (!pixmap.isNull() || size.isEmpty())
    {
        return pixmap;
    }
    pixmap = Blank(size);
    {
        QPainter painter(&pixmap);
        cDrawingUtility::SetRenderHints(&painter);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(QColor(80, 80, 80));
        painter.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 5, 5);
    }
    Keep(key, pixmap);
    return pixmap;
}

QPixmap cGraphicsFactory::GetListboxBoxBackground(QSize size)
{
    const sGraphicsCacheKey key{size.width(), size.height(), KIND_LISTBOX_BOX_BACKGROUND, 0, 1};
    QPixmap pixmap = Find(key);
    if (!pixmap.isNull() || size.isEmpty())
    {
        return pixmap;
    }
    pixmap = Blank(size);
    {
        QPainter painter(&pixmap);
        cDrawingUtility::SetRenderHints(&painter);
        QLinearGradient gradient(0, size.height() / 2, size.width(), size.height() / 2);
        SetStops(gradient, kListboxGradient);
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawRoundedRect(QRectF(0, 0, size.width(), size.height()), 5, 5);
        painter.setPen(QPen(QColor(189, 189, 189), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(3, 3, size.width() - 6, size.height() - 6), 3, 3);
    }
    Keep(key, pixmap);
    return pixmap;
}

QPixmap cGraphicsFactory::GetListboxItemOverlay(QSize size, eGraphicsType state)
{
    bool known = false;
    const QColor colour = OverlayColour(state, &known);
    if (!known)
    {
        LOG_ERROR("Unhandled GraphicsType");
        return QPixmap();
    }
    const sGraphicsCacheKey key{size.width(), size.height(), KIND_LISTBOX_ITEM_OVERLAY, 0, state};
    QPixmap pixmap = Find(key);
    if (!pixmap.isNull() || size.isEmpty())
    {
        return pixmap;
    }
    pixmap = Blank(size);
    {
        QPainter painter(&pixmap);
        cDrawingUtility::SetRenderHints(&painter);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawRoundedRect(QRectF(0, 0, size.width(), size.height()), 5, 5);
    }
    Keep(key, pixmap);
    return pixmap;
}

QPixmap cGraphicsFactory::GetScrollBarHandle(QSize size)
{
    const sGraphicsCacheKey key{size.width(), size.height(), KIND_SCROLL_BAR_HANDLE, 0, 1};
    QPixmap pixmap = Find(key);
    if (!pixmap.isNull() || size.isEmpty())
    {
        return pixmap;
    }
    pixmap = Blank(size);
    {
        QPainter painter(&pixmap);
        cDrawingUtility::SetRenderHints(&painter);
        QLinearGradient gradient(size.width() / 2, 0, size.width() / 2, size.height());
        SetStops(gradient, kScrollHandleGradient);
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawRoundedRect(QRectF(0, 0, size.width(), size.height()), 5, 5);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(0, 0, size.width(), size.height()), 5, 5);
    }
    Keep(key, pixmap);
    return pixmap;
}
