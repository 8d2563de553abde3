// The graphics factory's list-box images: the list's background, the background of a row, the row overlays
// (selected while attached, pressed, selected) and the scroll-bar handle.

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/DrawingUtility.h"
#include "Oru-Core/Components/GraphicsFactory.h"

#include <QLinearGradient>
#include <QMutexLocker>
#include <QPainter>

namespace
{
// The kinds the list images are kept under.
constexpr int kListboxBackgroundKind = 20;
// The kind is part of the cache key, so the numbers must differ: the list and row backgrounds both
// use state 1 and would otherwise share an entry at equal sizes.
constexpr int kScrollBarHandleKind = 21;
constexpr int kListboxBoxBackgroundKind = 22;
constexpr int kListboxItemOverlayKind = 23;

// One colour of a gradient; mAt is the position along it, from 0 at the start to 1 at the end.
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

// N is deduced from the array, so a table can gain or lose stops without a count to keep in step.
template <size_t N>
void SetStops(QLinearGradient& gradient, const sGradientStop (&stops)[N])
{
    for (const sGradientStop& stop : stops)
    {
        gradient.setColorAt(stop.mAt, stop.mColour);
    }
}

// Tells through known whether the state has a colour. The alpha of 128 makes the overlays about
// half transparent, so what lies beneath still shows.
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

// Looks the picture up and calls paint only when it is missing. The template is defined here, so
// callers belong in this file. Paint runs with the mutex held and must not request another factory
// picture, or it would wait for itself. Whatever affects its drawing has to be in the key, because
// later requests get the first result.
template <typename Painter>
QPixmap cGraphicsFactory::ListImage(const QSize& size, int kind, int state, Painter paint)
{
    const QString key = QString("list %1 %2 %3 %4").arg(size.width()).arg(size.height()).arg(kind).arg(state);
    QMutexLocker lock(&mMutex);
    auto found = mPixmaps.constFind(key);
    if (found != mPixmaps.constEnd())
    {
        return *found;
    }
    // The pixmap is at least 1 x 1, but paint below receives the size as requested, so a width of
    // 0 reaches it as 0.
    QPixmap pixmap(size.expandedTo(QSize(1, 1)));
    pixmap.fill(QColor(0, 0, 0, 0));
    {
        // The inner block destroys the painter, and so ends the painting, before the pixmap is
        // stored.
        QPainter painter(&pixmap);
        cDrawingUtility::SetRenderHints(&painter);
        paint(painter, static_cast<qreal>(size.width()), static_cast<qreal>(size.height()));
    }
    mPixmaps.insert(key, pixmap);
    return pixmap;
}

QPixmap cGraphicsFactory::GetListboxBackground(const QSize& size)
{
    return ListImage(size, kListboxBackgroundKind, 1, [](QPainter& painter, qreal w, qreal h) {
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(QColor(80, 80, 80));
        painter.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 5, 5);
    });
}

QPixmap cGraphicsFactory::GetListboxBoxBackground(const QSize& size)
{
    return ListImage(size, kListboxBoxBackgroundKind, 1, [](QPainter& painter, qreal w, qreal h) {
        // Equal y at both ends makes the shading horizontal: a row 200 wide is black at the edges
        // and lightest at x = 100.
        QLinearGradient gradient(0, static_cast<int>(h) / 2, w, static_cast<int>(h) / 2);
        SetStops(gradient, kListboxGradient);
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawRoundedRect(QRectF(0, 0, w, h), 5, 5);
        painter.setPen(QPen(QColor(189, 189, 189), 2));
        painter.setBrush(Qt::NoBrush);
        // The pen is 2 wide and centred on the rectangle, so on a row 100 wide the frame covers 2
        // to 4 and 96 to 98.
        painter.drawRoundedRect(QRectF(3, 3, w - 6, h - 6), 3, 3);
    });
}

QPixmap cGraphicsFactory::GetListboxItemOverlay(const QSize& size, int graphicsType)
{
    bool known = false;
    const QColor colour = OverlayColour(graphicsType, &known);
    // Checked before the cache is used, so an unknown type leaves no entry behind.
    if (!known)
    {
        LOG_ERROR("Unhandled GraphicsType");
        return QPixmap();
    }
    // The colour is captured by value and follows from graphicsType, which is also the state in
    // the key.
    return ListImage(size, kListboxItemOverlayKind, graphicsType, [colour](QPainter& painter, qreal w, qreal h) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawRoundedRect(QRectF(0, 0, w, h), 5, 5);
    });
}

QPixmap cGraphicsFactory::GetScrollBarHandle(const QSize& size)
{
    return ListImage(size, kScrollBarHandleKind, 1, [](QPainter& painter, qreal w, qreal h) {
        // Top to bottom, whatever the bar's orientation.
        QLinearGradient gradient(static_cast<int>(w) / 2, 0, static_cast<int>(w) / 2, h);
        // On a handle 100 high the grey fades to black at 50 and returns mostly in the last fifth,
        // back to 90 at the lower edge.
        SetStops(gradient, kScrollHandleGradient);
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawRoundedRect(QRectF(0, 0, w, h), 5, 5);
        painter.setPen(QPen(Qt::black, 1));
        // Without a brush this second pass adds only the outline and leaves the shading as it is.
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(0, 0, w, h), 5, 5);
    });
}
