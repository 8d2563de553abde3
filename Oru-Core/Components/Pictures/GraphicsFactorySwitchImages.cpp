// The graphics factory's switch picture sets: buttons with an LED bar and plain push buttons. The sets are new
// for every request and belong to the caller.

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/Components/Pictures/GraphicsFactory.h"
#include "Oru-Core/Components/Pictures/GraphicsFactoryPainting.h"
#include "Oru-Core/Components/Pictures/SwitchImages.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>


namespace
{
constexpr int kStandardButtonVariant = 25;
constexpr int kAlternativeButtonVariant = 26;
constexpr float kPressedScale = 0.95f;

// A rounded button body with a vertical gradient and a black outline.
void PaintButtonBody(QPainter& painter, const QSize& size, const QColor& top, const QColor& bottom)
{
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
    images->CreatePressedImages(kPressedScale);
    images->GenerateDisabledImages();
    return images;
}

// A transparent picture of the size (at least one pixel) with a button body painted by the painter.
template <typename Painter>
QPixmap ButtonPicture(const QSize& size, Painter paint)
{
    QPixmap pixmap = cDrawingUtility::NewTransparentPixmap(size.expandedTo(QSize(1, 1)));
    QPainter painter(&pixmap);
    cDrawingUtility::SetRenderHints(&painter);
    paint(painter);
    painter.end();
    return pixmap;
}
} // namespace

cSwitchImages* cGraphicsFactory::GetLEDButtonImages(const QSize& size, int widgetType, const QColor* bright,
                                                    const QColor* dark)
{
    (void)widgetType;
    auto* images = new cSwitchImages(2);
    images->SetSize(size);
    const QColor ledColours[2] = {dark ? *dark : QColor(Qt::darkGray), bright ? *bright : QColor(Qt::white)};
    for (UBYTE state = 0; state < 2; ++state)
    {
        images->SetPixmap(state, cSwitchImages::UP, ButtonPicture(size, [&](QPainter& painter) {
                              PaintButtonBody(painter, size, QColor(80, 80, 80), QColor(30, 30, 30));
                              // The LED: a bar along the bottom of the button.
                              const int ledHeight = std::max(2, size.height() / 8);
                              painter.setPen(Qt::NoPen);
                              painter.setBrush(ledColours[state]);
                              painter.drawRoundedRect(
                                  QRectF(4, size.height() - ledHeight - 3, size.width() - 8, ledHeight), 1, 1);
                          }));
    }
    return Finish(images);
}

cSwitchImages* cGraphicsFactory::GetSwitchButtonImages(const QSize& size, int widgetType, int variant)
{
    (void)widgetType;
    if (variant != kStandardButtonVariant && variant != kAlternativeButtonVariant)
    {
        LOG_ERROR("Unhandled button variant %d", variant);
    }
    auto* images = new cSwitchImages(2);
    images->SetSize(size);
    const QColor onTop = variant == kAlternativeButtonVariant ? QColor(120, 170, 255) : QColor(250, 250, 250);
    const QColor onBottom = variant == kAlternativeButtonVariant ? QColor(40, 90, 200) : QColor(190, 190, 190);
    const QColor faces[2][2] = {{QColor(90, 90, 90), QColor(40, 40, 40)}, {onTop, onBottom}};
    for (UBYTE state = 0; state < 2; ++state)
    {
        images->SetPixmap(state, cSwitchImages::UP, ButtonPicture(size, [&](QPainter& painter) {
                              PaintButtonBody(painter, size, faces[state][0], faces[state][1]);
                          }));
    }
    return Finish(images);
}
