/*
 * Paints button picture sets and tab backgrounds in code, without image files. A button set gets
 * one up picture for each of its two states, and Finish derives the pressed and disabled ones from
 * these before the set goes to the caller. Tab backgrounds are instead kept in a hash under a key
 * made from the arguments, so a repeated request returns the stored pixmap. The mutex guards that
 * hash; building a button set does not touch it.
 */
#include "Oru-Core/Components/GraphicsFactory.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/DrawingUtility.h"
#include "Oru-Core/Components/SwitchImages.h"

#include <QLinearGradient>
#include <QMutexLocker>
#include <QPainter>
#include <QPainterPath>

#include <mutex>

namespace
{
constexpr int kStandardButtonVariant = 25;
constexpr int kAlternativeButtonVariant = 26;
constexpr float kPressedScale = 0.95f;

QPixmap NewTransparentPixmap(const QSize& size)
{
    // At least 1 x 1, because a QPainter cannot paint on a null pixmap: a size of 0 x 20 gives 1 x
    // 20. The fill matters as well, since a new pixmap's content is undefined.
    QPixmap pixmap(size.expandedTo(QSize(1, 1)));
    pixmap.fill(QColor(0, 0, 0, 0));
    return pixmap;
}

// A rounded button body with a vertical gradient and a black outline.
void PaintButtonBody(QPainter& painter, const QSize& size, const QColor& top, const QColor& bottom)
{
    // Inset by half a pixel so that the one-pixel outline covers whole pixels and stays inside: a
    // width of 40 runs from 0.5 to 39.5.
    const QRectF body(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0.0, top);
    gradient.setColorAt(1.0, bottom);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(gradient);
    painter.drawRoundedRect(body, 4, 4);
}

// The set's pressed and disabled pictures from its up pictures.
cSwitchImages* Finish(cSwitchImages* images)
{
    // Both states must have their up pictures by now, as the other pictures are made from them.
    images->CreatePressedImages(kPressedScale);
    images->GenerateDisabledImages();
    return images;
}
} // namespace

cGraphicsFactory* cGraphicsFactory::Instance()
{
    static std::once_flag once;
    static cGraphicsFactory* factory = nullptr;
    // Threads that race for the first call wait here until the one factory exists. It is not
    // deleted here, so the pointer stays good until the program ends.
    std::call_once(once, [] { factory = new cGraphicsFactory; });
    return factory;
}

cSwitchImages* cGraphicsFactory::GetLEDButtonImages(const QSize& size, int widgetType, const QColor* bright,
                                                    const QColor* dark)
{
    (void)widgetType;
    auto* images = new cSwitchImages(2);
    images->SetSize(size);
    // Indexed by state: 0 is off, 1 is on. A null colour falls back to dark grey or white.
    const QColor ledColours[2] = {dark ? *dark : QColor(Qt::darkGray), bright ? *bright : QColor(Qt::white)};
    for (UBYTE state = 0; state < 2; ++state)
    {
        QPixmap pixmap = NewTransparentPixmap(size);
        QPainter painter(&pixmap);
        cDrawingUtility::SetRenderHints(&painter);
        PaintButtonBody(painter, size, QColor(80, 80, 80), QColor(30, 30, 30));
        // The LED: a bar along the bottom of the button.
        const int ledHeight = std::max(2, size.height() / 8);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ledColours[state]);
        // The bar keeps 4 pixels from the sides and 3 from the bottom. A 60 x 40 button gets a bar
        // 52 wide and 5 high at y = 32; the minimum of 2 keeps it visible on low buttons.
        painter.drawRoundedRect(QRectF(4, size.height() - ledHeight - 3, size.width() - 8, ledHeight), 1, 1);
        // Painting has to end before the pixmap is handed on, as a QPixmap cannot simply be shared
        // while a painter is active on it.
        painter.end();
        images->SetPixmap(state, cSwitchImages::UP, pixmap);
    }
    return Finish(images);
}

cSwitchImages* cGraphicsFactory::GetSwitchButtonImages(const QSize& size, int widgetType, int variant)
{
    (void)widgetType;
    if (variant != kStandardButtonVariant && variant != kAlternativeButtonVariant)
    {
        // An unknown variant is only logged; the caller still gets a full set, in the standard
        // colours.
        LOG_ERROR("Unhandled button variant %d", variant);
    }
    auto* images = new cSwitchImages(2);
    images->SetSize(size);
    const QColor onTop = variant == kAlternativeButtonVariant ? QColor(120, 170, 255) : QColor(250, 250, 250);
    const QColor onBottom = variant == kAlternativeButtonVariant ? QColor(40, 90, 200) : QColor(190, 190, 190);
    const QColor faces[2][2] = {{QColor(90, 90, 90), QColor(40, 40, 40)}, {onTop, onBottom}};
    for (UBYTE state = 0; state < 2; ++state)
    {
        QPixmap pixmap = NewTransparentPixmap(size);
        QPainter painter(&pixmap);
        cDrawingUtility::SetRenderHints(&painter);
        PaintButtonBody(painter, size, faces[state][0], faces[state][1]);
        painter.end();
        images->SetPixmap(state, cSwitchImages::UP, pixmap);
    }
    return Finish(images);
}

QPixmap cGraphicsFactory::GetTabBackground(const QSize& size, int widgetType, int tabSubType, int graphicsType)
{
    // The leading word keeps these keys apart from those of the list pictures in the same hash,
    // and the spaces keep sizes such as 12 x 3 and 1 x 23 distinct.
    const QString key = QString("tab %1 %2 %3 %4 %5")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(widgetType)
                            .arg(tabSubType)
                            .arg(graphicsType);
    // Held until the return, so two callers cannot both paint the same key. The mutex is not
    // recursive: nothing below may call a factory method that locks it.
    QMutexLocker lock(&mMutex);
    auto found = mPixmaps.constFind(key);
    if (found != mPixmaps.constEnd())
    {
        return *found;
    }
    const bool selected = graphicsType == 0;
    const bool alternative = tabSubType == 2;
    QColor top = selected ? QColor(110, 110, 110) : QColor(60, 60, 60);
    QColor bottom = selected ? QColor(70, 70, 70) : QColor(30, 30, 30);
    if (alternative)
    {
        // A factor of 130 divides the brightness by 1.3, so the grey 110 becomes about 85.
        top = top.darker(130);
        bottom = bottom.darker(130);
    }
    QPixmap pixmap = NewTransparentPixmap(size);
    QPainter painter(&pixmap);
    cDrawingUtility::SetRenderHints(&painter);
    const qreal w = size.width();
    const qreal h = size.height();
    const qreal radius = std::min<qreal>(6.0, h / 3);
    QPainterPath path;
    // The path stays open at the bottom: the fill closes it by itself, but no outline is drawn
    // there. The radius is 6 at a height of 30 and 4 at a height of 12.
    path.moveTo(0.5, h);
    path.lineTo(0.5, radius);
    path.quadTo(0.5, 0.5, radius, 0.5);
    path.lineTo(w - radius, 0.5);
    path.quadTo(w - 0.5, 0.5, w - 0.5, radius);
    path.lineTo(w - 0.5, h);
    QLinearGradient gradient(0, 0, 0, h);
    gradient.setColorAt(0.0, top);
    gradient.setColorAt(1.0, bottom);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(gradient);
    painter.drawPath(path);
    painter.end();
    // The stored and the returned pixmap share their data until one is changed, so a caller that
    // paints on its copy does not alter the kept one.
    mPixmaps.insert(key, pixmap);
    return pixmap;
}
