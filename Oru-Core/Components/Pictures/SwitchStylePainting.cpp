// The switch styles painted at the requested size (part of the switch style manager).
#include "Oru-Core/Components/Pictures/SwitchStyleManager.h"

#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/Components/Pictures/GraphicsFactory.h"
#include "Oru-Core/Components/Pictures/SwitchImages.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace
{
// A painted button of 100 by 40 gets a pressed picture of 95 by 38, centred in the same area.
constexpr float kPaintedPressedScale = 0.95f;

enum eShape
{
    SHAPE_ROUNDED,
    SHAPE_ROUND,
};

// The rounded and round buttons, one row per style.
struct sButtonStyle
{
    eSwitchStyle mStyle;
    eShape mShape;
    QRgb mColour;
    // True draws a black outline 3 pixels wide; false strokes the edge with the fill itself, 1
    // pixel wide.
    bool mOutline;
    // True gives state 0 the lit picture too, so both states look the same; only FLAT_BLACK_STYLE
    // sets it.
    bool mLitWhenOff;
};

const sButtonStyle kButtonStyles[] = {
    {ROUNDED_GREEN_STYLE, SHAPE_ROUNDED, qRgb(0, 255, 0), true, false},
    {ROUNDED_BLUE_STYLE, SHAPE_ROUNDED, qRgb(0, 40, 255), true, false},
    {ROUNDED_RED_STYLE, SHAPE_ROUNDED, qRgb(255, 0, 0), true, false},
    {ROUNDED_YELLOW_STYLE, SHAPE_ROUNDED, qRgb(255, 255, 0), true, false},
    {ROUNDED_BLACK_STYLE, SHAPE_ROUNDED, qRgb(10, 10, 10), true, false},
    {ROUND_GREEN_STYLE, SHAPE_ROUND, qRgb(0, 255, 0), true, false},
    {ROUND_RED_STYLE, SHAPE_ROUND, qRgb(255, 0, 0), true, false},
    {ROUND_GREY_STYLE, SHAPE_ROUND, qRgb(128, 128, 128), true, false},
    {ROUND_BLUE_STYLE, SHAPE_ROUND, qRgb(0, 40, 255), true, false},
    {FLAT_GREEN_STYLE, SHAPE_ROUNDED, qRgb(0, 255, 0), false, false},
    {FLAT_RED_STYLE, SHAPE_ROUNDED, qRgb(255, 0, 0), false, false},
    {FLAT_BLACK_STYLE, SHAPE_ROUNDED, qRgb(10, 10, 10), false, true},
};

// The LED-coloured buttons: bright and dark colours.
struct sLEDStyle
{
    eSwitchStyle mStyle;
    QRgb mBright;
    QRgb mDark;
};

const sLEDStyle kLEDStyles[] = {
    {LED_GREEN_STYLE, qRgb(90, 224, 90), qRgb(27, 68, 27)},
    {LED_RED_STYLE, qRgb(255, 51, 51), qRgb(77, 15, 15)},
    {LED_AMBER_STYLE, qRgb(255, 200, 0), qRgb(128, 100, 0)},
    {LED_BLUE_STYLE, qRgb(50, 130, 255), qRgb(25, 65, 128)},
    {LED_GREY_STYLE, qRgb(204, 204, 204), qRgb(120, 120, 120)},
};

// A pixmap with a zero side is null and cannot be painted on, so each side is raised to at least
// 1: 0 by 20 becomes 1 by 20. The fill is needed because a new pixmap's pixels are undefined.
QPixmap TransparentPixmap(const QSize& size)
{
    QPixmap pixmap(size.expandedTo(QSize(1, 1)));
    pixmap.fill(QColor(0, 0, 0, 0));
    return pixmap;
}

// Paints in layers, each over the last: the base colour, the fill with its edge, then the gloss.
// The base shows through wherever the fill is translucent, as in the unlit picture.
QPixmap PaintButtonImage(const QSize& size, const sButtonStyle& style, const QColor& base,
                         const QGradient& fill)
{
    const int w = size.width();
    const int h = size.height();
    QPainterPath path;
    // The inset is half of the 3 pixel pen. At a width of 46 the path runs from 1.5 to 44.5 and
    // its stroke from 0 to 46, so the outline reaches the edge without being cut.
    const QRectF outline(1.5, 1.5, w - 3, h - 3);
    if (style.mShape == SHAPE_ROUND)
    {
        path.addEllipse(outline);
    }
    else
    {
        // Integer division: a height of 24 gives a corner radius of 4.
        path.addRoundedRect(outline, h / 5, h / 5);
    }
    // The gradient ends at half the height; below that it goes on with its last colour, so the
    // lower half keeps an even white veil of alpha 90.
    QLinearGradient gloss(w / 2, 0, w / 2, h / 2);
    gloss.setColorAt(0.0, QColor(255, 255, 255, 180));
    gloss.setColorAt(1.0, QColor(255, 255, 255, 90));

    QPixmap pixmap = TransparentPixmap(size);
    QPainter painter(&pixmap);
    cDrawingUtility::SetRenderHints(&painter);
    painter.fillPath(path, base);
    painter.setPen(style.mOutline ? QPen(Qt::black, 3) : QPen(QBrush(fill), 1));
    painter.setBrush(fill);
    painter.drawPath(path);
    painter.fillPath(path, gloss);
    return pixmap;
}

cSwitchImages* PaintButtonStyle(const QSize& size, const sButtonStyle& style)
{
    const int w = size.width();
    const int h = size.height();
    const QColor colour(style.mColour);
    QLinearGradient unlit(w / 2, 0, w / 2, h);
    // A factor of 450 divides the brightness by 4.5, so a green of 255 falls to about 56. The
    // lower stop is derived from this colour, which takes it down to about 11 with the same alpha
    // of 128.
    QColor unlitTop = colour.darker(450);
    unlitTop.setAlpha(128);
    unlit.setColorAt(0.0, unlitTop);
    unlit.setColorAt(1.0, unlitTop.darker(500));
    QLinearGradient lit(0, 0, w, h);
    lit.setColorAt(0.0, colour);
    lit.setColorAt(1.0, colour.darker(200));
    const QColor litBase(255, 255, 255, 190);

    auto* images = new cSwitchImages(2);
    images->SetSize(size);
    images->SetPixmap(1, cSwitchImages::UP, PaintButtonImage(size, style, litBase, lit));
    images->SetPixmap(0, cSwitchImages::UP,
                      style.mLitWhenOff ? PaintButtonImage(size, style, litBase, lit)
                                        : PaintButtonImage(size, style, Qt::black, unlit));
    // Only the up pictures have been set so far. Both calls derive from them and from the nominal
    // size, so they must stay last.
    images->CreatePressedImages(kPaintedPressedScale);
    images->GenerateDisabledImages();
    return images;
}

// Nothing shows until the switch is pressed, when a translucent green covers it. The down pictures
// are set directly, so CreatePressedImages is not called; it would replace them with shrunken
// copies of the empty up pictures.
cSwitchImages* PaintInvisibleStyle(const QSize& size)
{
    auto* images = new cSwitchImages(2);
    images->SetSize(size);
    QPixmap down = TransparentPixmap(size);
    down.fill(QColor(24, 255, 97, 100));
    for (UBYTE state = 0; state < 2; ++state)
    {
        images->SetPixmap(state, cSwitchImages::UP, TransparentPixmap(size));
        images->SetPixmap(state, cSwitchImages::DOWN, down);
    }
    images->GenerateDisabledImages();
    return images;
}

QPixmap PaintGradientImage(const QSize& size, const QColor& top, const QColor& bottom)
{
    QPixmap pixmap = TransparentPixmap(size);
    QPainter painter(&pixmap);
    cDrawingUtility::SetRenderHints(&painter);
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0.0, top);
    gradient.setColorAt(1.0, bottom);
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(gradient);
    // The rectangle is inset by 1, half of the 2 pixel pen, so the border stays wholly inside the
    // pixmap.
    painter.drawRoundedRect(QRectF(1, 1, size.width() - 2, size.height() - 2), 5, 5);
    return pixmap;
}

// The argument is the lower colour of state 1, whose gradient starts from white. State 0 is the
// same light grey for every style painted here.
cSwitchImages* PaintGradientStyle(const QSize& size, const QColor& onBottom)
{
    const QColor light(246, 247, 250);
    const QColor shade(218, 219, 222);
    auto* images = new cSwitchImages(2);
    images->SetSize(size);
    images->SetPixmap(0, cSwitchImages::UP, PaintGradientImage(size, light, shade));
    // Swapping the two greys turns the shading upside down, which makes the button look pushed in
    // without shrinking it.
    images->SetPixmap(0, cSwitchImages::DOWN, PaintGradientImage(size, shade, light));
    const QPixmap on = PaintGradientImage(size, Qt::white, onBottom);
    images->SetPixmap(1, cSwitchImages::UP, on);
    // State 1 uses one picture for up and down, so pressing a switch that is on does not change
    // its look.
    images->SetPixmap(1, cSwitchImages::DOWN, on);
    images->GenerateDisabledImages();
    return images;
}

// A set whose state pictures are the same in every display state.
cSwitchImages* FixedStateSet(const QSize& size, const QPixmap& off, const QPixmap& on)
{
    // All three display states are filled here, the disabled one included, so a set built this way
    // shows no greying and needs no derived pictures.
    auto* images = new cSwitchImages(2);
    images->SetSize(size);
    for (int displayState = 0; displayState < cSwitchImages::kDisplayStates; ++displayState)
    {
        images->SetPixmap(0, static_cast<cSwitchImages::eDisplayState>(displayState), off);
        images->SetPixmap(1, static_cast<cSwitchImages::eDisplayState>(displayState), on);
    }
    return images;
}

cSwitchImages* PaintDarkPanelStyle(const QSize& size)
{
    const int w = size.width();
    const int h = size.height();
    QPixmap pixmap = TransparentPixmap(size);
    {
        // The inner block ends the painter before the pixmap is copied into the set.
        QPainter painter(&pixmap);
        cDrawingUtility::SetRenderHints(&painter);
        QLinearGradient gradient;
        cDrawingUtility::SetupShadedLinearGradient(gradient, 0, 0, w - 1, h - 1, QColor(70, 70, 70, 210), 2);
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawRoundedRect(QRectF(0, 0, w, h), 5, 5);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::NoBrush);
        // Half a pixel of inset centres the 1 pixel line within the outermost pixels, so it is
        // drawn sharp on the straight edges.
        painter.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 5, 5);
    }
    return FixedStateSet(size, pixmap, pixmap);
}
} // namespace

// Searches the two colour tables first and then the switch, so a style found in a table never
// reaches a case below. Every set returned here goes to Own in GetSwitchImages, which makes the
// manager its owner, including the sets that come from the graphics factory.
cSwitchImages* cSwitchStyleManager::PaintStyle(const QSize& size, eSwitchStyle style)
{
    for (const sButtonStyle& button : kButtonStyles)
    {
        if (button.mStyle == style)
        {
            return PaintButtonStyle(size, button);
        }
    }
    for (const sLEDStyle& led : kLEDStyles)
    {
        if (led.mStyle == style)
        {
            const QColor bright(led.mBright);
            const QColor dark(led.mDark);
            // The colours are passed as pointers to locals, valid only until the call returns.
            return cGraphicsFactory::Instance()->GetLEDButtonImages(size, cGraphicsFactory::kSwitchWidgetType,
                                                                    &bright, &dark);
        }
    }
    switch (style)
    {
    case INVISIBLE_STYLE:
        return PaintInvisibleStyle(size);
    case GRADIENT_GREEN_STYLE:
        return PaintGradientStyle(size, QColor(50, 255, 50));
    case GRADIENT_CYAN_STYLE:
        return PaintGradientStyle(size, QColor(159, 255, 255));
    case BUTTON_STYLE:
    case BUTTON_ALT_STYLE:
        return cGraphicsFactory::Instance()->GetSwitchButtonImages(size, cGraphicsFactory::kSwitchWidgetType,
                                                                   style == BUTTON_STYLE ? 25 : 26);
    case TAB_STYLE:
    case TAB_ALT_STYLE:
    {
        const eTabSubType subType = style == TAB_STYLE ? TAB_BETWEEN : TAB_LAST;
        cGraphicsFactory* factory = cGraphicsFactory::Instance();
        return FixedStateSet(size, factory->GetTabBackground(size, TAB_WIDGET, subType, TAB_NOT_SELECTED),
                             factory->GetTabBackground(size, TAB_WIDGET, subType, TAB_SELECTED));
    }
    case GREEN_RED_STYLE:
    {
        // Goes back through GetSwitchImages, so the two source sets are cached and owned in their
        // own right. With neither built yet, one request adds three sets to the owned list; a
        // repeat at the same size adds one. Neither pointer can be null, as both styles have rows
        // in kButtonStyles.
        cSwitchImages* green = GetSwitchImages(size, ROUNDED_GREEN_STYLE);
        cSwitchImages* red = GetSwitchImages(size, ROUNDED_RED_STYLE);
        // State 0 is the unlit green button and state 1 the lit red one.
        return FixedStateSet(size, green->GetPixmap(0), red->GetPixmap(1));
    }
    case BLUE_FIXED_STYLE:
    {
        cSwitchImages* blue = GetSwitchImages(size, ROUNDED_BLUE_STYLE);
        // Takes just the up pictures of the blue button, so unlike ROUNDED_BLUE_STYLE this one
        // neither shrinks when pressed nor greys when disabled.
        return FixedStateSet(size, blue->GetPixmap(0), blue->GetPixmap(1));
    }
    case DARK_PANEL_STYLE:
        return PaintDarkPanelStyle(size);
    default:
        // Null makes GetSwitchImages log the style and return null, with nothing owned or cached.
        return nullptr;
    }
}
