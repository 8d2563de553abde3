// The surface's buttons as the surface pages show them: a rounded cap in its colour, raised when up and sunk one
// pixel when down, with its LED bar dark when off and glowing when on; a cap without an LED glows in its light
// colour when on. A disabled button is the off cap dimmed; an oval cap has only its up and down faces.

#include "Painting.h"

#include <algorithm>
#include <cmath>

namespace Pictures
{
namespace
{
const QColor kGreyCap(96, 100, 108);
const QColor kDarkCap(58, 61, 68);
const QColor kWhiteCap(222, 224, 228);
const QColor kRedCap(178, 40, 34);
const QColor kGreenCap(50, 150, 64);
const QColor kLEDGreen(70, 230, 90);
const QColor kLEDRed(255, 52, 40);
const QColor kLEDYellow(255, 214, 40);
const QColor kLitBlue(64, 156, 255);

enum eKind
{
    KIND_ON_OFF,   // "_Off_Up", "_Off_Down", "_On_Up", "_On_Down"
    KIND_DISABLED, // the same and "_Disabled"
    KIND_OVAL      // "_Up" and "_Down"
};

struct sButton
{
    const char* mBase;
    int mWidth;
    int mHeight;
    eKind mKind;
    QColor mCap;
    // The LED bar's colour; invalid for a cap that glows in mLit instead.
    QColor mLED;
    QColor mLit;
};

const sButton kButtons[] = {
    {"Channel_Sel_Button", 30, 18, KIND_ON_OFF, kDarkCap, QColor(), kLitBlue},
    {"Mix_Button", 30, 18, KIND_ON_OFF, kDarkCap, QColor(), kLEDGreen},
    {"PAFL_Button", 30, 18, KIND_ON_OFF, kDarkCap, QColor(), kAmber},
    {"Gray_Green_LED_Button", 19, 13, KIND_ON_OFF, kGreyCap, kLEDGreen, QColor()},
    {"Processing_Small_Button", 20, 15, KIND_ON_OFF, kDarkCap, QColor(), kLitBlue},
    {"Gray_Green_Large_LED_Button", 38, 24, KIND_ON_OFF, kGreyCap, kLEDGreen, QColor()},
    {"Processing_Large_Button", 38, 29, KIND_ON_OFF, kDarkCap, QColor(), kLitBlue},
    {"Gray_Yellow_LED_Button", 19, 13, KIND_ON_OFF, kGreyCap, kLEDYellow, QColor()},
    {"White_Red_LED_Button", 19, 13, KIND_ON_OFF, kWhiteCap, kLEDRed, QColor()},
    {"Mute_White_Red_LED_Button", 26, 18, KIND_ON_OFF, kWhiteCap, kLEDRed, QColor()},
    {"White_Green_LED_Button", 19, 13, KIND_ON_OFF, kWhiteCap, kLEDGreen, QColor()},
    {"Red_Red_LED_Button", 19, 13, KIND_ON_OFF, kRedCap, kLEDRed, QColor()},
    {"Pre_Post_Button", 15, 13, KIND_DISABLED, kDarkCap, QColor(), kAmber},
    {"Mix_Assign_Button", 15, 13, KIND_DISABLED, kDarkCap, QColor(), kLEDGreen},
    {"Green_Oval_Button", 19, 13, KIND_OVAL, kGreenCap, QColor(), QColor()},
    {"Grey_Oval_Button", 19, 13, KIND_OVAL, kGreyCap, QColor(), QColor()},
};

struct sFace
{
    bool mOn;
    bool mDown;
    bool mDisabled;
};

void Cap(QPainter& painter, const sButton& button, const QRectF& cap, double radius, const sFace& face)
{
    const bool oval = button.mKind == KIND_OVAL;
    const bool glows = face.mOn && !button.mLED.isValid() && button.mLit.isValid();
    const QColor colour = glows ? button.mLit.darker(115) : button.mCap;
    QLinearGradient fill(cap.topLeft(), cap.bottomLeft());
    // Up: lit from above; down: the top in shade, as a key pressed into the panel.
    fill.setColorAt(0.0, face.mDown ? colour.darker(125) : colour.lighter(135));
    fill.setColorAt(0.55, colour);
    fill.setColorAt(1.0, face.mDown ? colour.lighter(108) : colour.darker(135));
    painter.setPen(QPen(QColor(10, 10, 12), 1.0));
    painter.setBrush(fill);
    if (oval)
    {
        painter.drawEllipse(cap);
    }
    else
    {
        painter.drawRoundedRect(cap, radius, radius);
    }
    if (glows)
    {
        // A bright core under the cap's surface.
        QRadialGradient core(cap.center(), std::max(cap.width(), cap.height()) * 0.55);
        core.setColorAt(0.0, QColor(255, 255, 255, 120));
        core.setColorAt(1.0, QColor(255, 255, 255, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(core);
        painter.drawRoundedRect(cap.adjusted(1, 1, -1, -1), radius, radius);
    }
    if (!face.mDown)
    {
        painter.setPen(QPen(QColor(255, 255, 255, 90), 1.0));
        const double inset = oval ? cap.width() * 0.3 : radius;
        painter.drawLine(QPointF(cap.left() + inset, cap.top() + 1), QPointF(cap.right() - inset, cap.top() + 1));
    }
    if (button.mLED.isValid())
    {
        const double width = std::max(5.0, cap.width() * 0.46);
        const double height = std::max(2.0, std::round(cap.height() * 0.2));
        const QRectF bar(cap.center().x() - width / 2, cap.top() + std::max(2.0, cap.height() * 0.2), width, height);
        if (face.mOn)
        {
            QRadialGradient glow(bar.center(), width * 0.75);
            glow.setColorAt(0.0, QColor(button.mLED.red(), button.mLED.green(), button.mLED.blue(), 150));
            glow.setColorAt(1.0, QColor(button.mLED.red(), button.mLED.green(), button.mLED.blue(), 0));
            painter.setPen(Qt::NoPen);
            painter.setBrush(glow);
            painter.drawEllipse(bar.center(), width * 0.75, height * 2.0);
        }
        painter.setPen(QPen(QColor(0, 0, 0, 160), 0.8));
        painter.setBrush(face.mOn ? button.mLED.lighter(125) : button.mLED.darker(380));
        painter.drawRoundedRect(bar, 1, 1);
        if (face.mOn)
        {
            // The lit bar's hot core, so that a lit LED reads on a cap of its own colour too.
            painter.setPen(QPen(QColor(255, 255, 230, 220), 1.0));
            painter.drawLine(QPointF(bar.left() + 1.5, bar.center().y()), QPointF(bar.right() - 1.5, bar.center().y()));
        }
    }
}

QImage Draw(const sButton& button, const sFace& face)
{
    QImage image = Transparent(button.mWidth, button.mHeight);
    QPainter painter(&image);
    Prepare(painter);
    const double radius = std::min(3.5, button.mHeight / 4.0);
    // The cap stands one pixel above its shadow; pressed, it sits on it.
    const QRectF cap = QRectF(0.5, face.mDown ? 1.5 : 0.5, button.mWidth - 1.0, button.mHeight - 2.0);
    if (face.mDisabled)
    {
        painter.setOpacity(0.45);
    }
    if (!face.mDown)
    {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 140));
        const QRectF shadow = cap.translated(0, 1);
        if (button.mKind == KIND_OVAL)
        {
            painter.drawEllipse(shadow);
        }
        else
        {
            painter.drawRoundedRect(shadow, radius, radius);
        }
    }
    Cap(painter, button, cap, radius, face);
    return image;
}
} // namespace

bool DrawSurfaceButtonPictures(const tEmitter& emitter)
{
    const QString folder = QStringLiteral(":/Resources/Surface/Buttons/");
    for (const sButton& button : kButtons)
    {
        const QString base = folder + QString::fromLatin1(button.mBase);
        bool written = true;
        if (button.mKind == KIND_OVAL)
        {
            written = emitter(base + QStringLiteral("_Up.png"), Draw(button, {false, false, false})) &&
                      emitter(base + QStringLiteral("_Down.png"), Draw(button, {false, true, false}));
        }
        else
        {
            written = emitter(base + QStringLiteral("_Off_Up.png"), Draw(button, {false, false, false})) &&
                      emitter(base + QStringLiteral("_Off_Down.png"), Draw(button, {false, true, false})) &&
                      emitter(base + QStringLiteral("_On_Up.png"), Draw(button, {true, false, false})) &&
                      emitter(base + QStringLiteral("_On_Down.png"), Draw(button, {true, true, false}));
            if (written && button.mKind == KIND_DISABLED)
            {
                written = emitter(base + QStringLiteral("_Disabled.png"), Draw(button, {false, false, true}));
            }
        }
        if (!written)
        {
            return false;
        }
    }
    return true;
}
} // namespace Pictures
