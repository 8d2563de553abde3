// The pictures of the touch screen's shell: the noisy window background, the south toolbar's status buttons (a
// glyph on a dark rounded button face), its help button, the keyboard button and the context-menu tab that rises
// over the toolbar's edge.

#include "Painting.h"

namespace Pictures
{
namespace
{
enum eFace
{
    FACE_UP,
    FACE_DOWN,
    FACE_DISABLED
};

// The rounded face of a toolbar button; a pressed face is lit from below, a disabled one dimmed.
void ButtonFace(QPainter& painter, const QRectF& rect, eFace face)
{
    // On a 40-pixel button the body runs from 1.5 to 38.5 and its outline from 1 to 39, which
    // leaves a transparent pixel all round.
    const QRectF body = rect.adjusted(1.5, 1.5, -1.5, -1.5);
    QLinearGradient fill(body.topLeft(), body.bottomLeft());
    // The brightest channel falls from about 101 to 61 on a raised face and climbs from about 48
    // to 92 on a pressed one; this reversal makes the button look sunk.
    const QColor top = face == FACE_DOWN ? kDeep.lighter(140) : kMid.darker(130);
    const QColor bottom = face == FACE_DOWN ? kDark.lighter(150) : kDark;
    // A disabled face starts from the raised colours and divides their brightness by 1.5, so it
    // stays opaque and keeps its light from above.
    fill.setColorAt(0.0, face == FACE_DISABLED ? top.darker(150) : top);
    fill.setColorAt(1.0, face == FACE_DISABLED ? bottom.darker(150) : bottom);
    painter.setPen(QPen(QColor(12, 12, 14), 1.0));
    painter.setBrush(fill);
    painter.drawRoundedRect(body, 5, 5);
    painter.setPen(QPen(QColor(255, 255, 255, face == FACE_DOWN ? 20 : 60), 1.0));
    painter.drawLine(QPointF(body.left() + 4, body.top() + 1), QPointF(body.right() - 4, body.top() + 1));
}

// The face of the whole picture with the inner box, where the glyph goes.
QRectF Button(QPainter& painter, const QImage& image, eFace face)
{
    // Preparing the painter here means that the callers only have to construct it before they ask
    // for the button.
    Prepare(painter);
    ButtonFace(painter, QRectF(0, 0, image.width(), image.height()), face);
    // The opacity is set after the face is painted, so it dims only the glyph that the caller
    // draws next with the same painter. Set earlier, it would make the face itself translucent.
    if (face == FACE_DISABLED)
    {
        painter.setOpacity(0.45);
    }
    // A 40x40 picture gives a box at 8, 8 of 24x24, the size that the glyph examples below assume.
    return QRectF(image.width() * 0.2, image.height() * 0.2, image.width() * 0.6, image.height() * 0.6);
}

void NoisyBackground(QImage& image)
{
    // The fixed seed repeats the same grain on every run. One value is drawn per pixel, row by
    // row, so a change of width or loop order gives a different texture.
    cNoise noise(0x2545F491u);
    const int height = image.height();
    for (int y = 0; y < height; ++y)
    {
        // The shade goes from 1.0 in the top row to 0.75 in the last, taking the red base from 44
        // to 33. The max avoids a division by zero in an image one row high.
        const double shade = 1.0 - 0.25 * y / std::max(1, height - 1);
        // Writing through QRgb needs an image format with 32 bits per pixel. qRgb sets the alpha
        // to 255, so the values are equally valid in a premultiplied image.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
        {
            // Next stays below 1, so the product truncates to 0 to 8 and the grain is a whole
            // number from -4 to 4.
            const int grain = static_cast<int>(noise.Next() * 9) - 4;
            // The same grain goes into all three channels, so the noise changes the brightness and
            // hardly the hue. With these bases the results lie between 29 and 56, and the clamp
            // matters only if the colours are changed.
            line[x] = qRgb(std::clamp(static_cast<int>(44 * shade) + grain, 0, 255),
                           std::clamp(static_cast<int>(46 * shade) + grain, 0, 255),
                           std::clamp(static_cast<int>(52 * shade) + grain, 0, 255));
        }
    }
}

void InformationButton(QImage& image)
{
    QPainter painter(&image);
    const QRectF box = Button(painter, image, FACE_UP);
    Disc(painter, box, kBlue);
    Glyph(painter, box, QStringLiteral("i"), kWhite, 0.66);
}

void WarningButton(QImage& image)
{
    QPainter painter(&image);
    // Button runs while the arguments are evaluated, so the face is already painted and the hints
    // are set when the triangle is drawn.
    WarningTriangle(painter, Button(painter, image, FACE_UP), kAmber);
}

// What the USB stick does, beside the USB symbol.
enum eUSBMark
{
    USB_IDLE,
    USB_PLAY,
    USB_RECORD,
    USB_PLAY_RECORD,
    USB_SPACE_LOW
};

// The symbol is pushed to the left and the marks share a column at the right. In a box from 8 to
// 32 the symbol ends at about 21.9 and the marks begin at about 23.4, so they don't touch.
void USBButton(QImage& image, eUSBMark mark)
{
    QPainter painter(&image);
    const QRectF box = Button(painter, image, FACE_UP);
    USBSymbol(painter, QRectF(box.left() - box.width() * 0.12, box.top(), box.width() * 0.7, box.height()), kLight);
    const double size = box.width() * 0.36;
    // Playing owns the upper place and recording the lower one, which lets USB_PLAY_RECORD show
    // both.
    const QRectF upper(box.right() - size, box.top(), size, size);
    const QRectF lower(box.right() - size, box.bottom() - size, size, size);
    painter.setPen(Qt::NoPen);
    if (mark == USB_PLAY || mark == USB_PLAY_RECORD)
    {
        QPainterPath play;
        play.moveTo(upper.topLeft());
        play.lineTo(upper.right(), upper.center().y());
        play.lineTo(upper.bottomLeft());
        play.closeSubpath();
        painter.setBrush(kGreen);
        painter.drawPath(play);
    }
    if (mark == USB_RECORD || mark == USB_PLAY_RECORD || mark == USB_SPACE_LOW)
    {
        painter.setBrush(kRed);
        // When space is low the red dot moves up, because the triangle takes the lower place.
        painter.drawEllipse(mark == USB_SPACE_LOW ? upper : lower);
    }
    if (mark == USB_SPACE_LOW)
    {
        // The triangle is 3 pixels larger than the other marks, about 11.6 instead of 8.6, to
        // leave room for its exclamation mark.
        WarningTriangle(painter, lower.adjusted(-2, -2, 1, 1), kAmber);
    }
}

// The picture table holds plain function pointers that take only the image, so each variant needs
// a small function that fixes its mark.
void USBIdle(QImage& image) { USBButton(image, USB_IDLE); }
void USBPlay(QImage& image) { USBButton(image, USB_PLAY); }
void USBRecord(QImage& image) { USBButton(image, USB_RECORD); }
void USBPlayRecord(QImage& image) { USBButton(image, USB_PLAY_RECORD); }
void USBSpaceLow(QImage& image) { USBButton(image, USB_SPACE_LOW); }

// The remote devices' button: a stage box with its row of sockets and its lamp.
void DeviceButton(QImage& image)
{
    QPainter painter(&image);
    const QRectF box = Button(painter, image, FACE_UP);
    const QRectF body = box.adjusted(0, box.height() * 0.18, 0, -box.height() * 0.18);
    Panel(painter, body, kLight.darker(130), 2);
    // Panel leaves its highlight pen set, which would outline the sockets.
    painter.setPen(Qt::NoPen);
    painter.setBrush(kDeep);
    const double socket = body.height() * 0.34;
    for (int i = 0; i < 3; ++i)
    {
        // The centres lie at 0.2, 0.5 and 0.8 of the width. In a 24-pixel box they are 7.2 apart
        // and each socket is about 5.2 across, so the sockets stay separate.
        painter.drawEllipse(QPointF(body.left() + body.width() * (0.2 + 0.3 * i), body.center().y()), socket / 2,
                            socket / 2);
    }
    painter.setBrush(kGreen);
    painter.drawEllipse(QPointF(body.right() - 3, body.top() + 3), 1.5, 1.5);
}

// The automatic mic mixer's logo: its initials on a green plate.
void AutoMixerLogo(QImage& image)
{
    QPainter painter(&image);
    Prepare(painter);
    // The plate of the 56x30 logo is 53x25, which gives its letters a size of 15 pixels.
    const QRectF plate(1.5, 2.5, image.width() - 3.0, image.height() - 5.0);
    Panel(painter, plate, kGreen.darker(120), 5);
    Glyph(painter, plate, QStringLiteral("AMM"), kWhite, 0.62);
}

void HelpButton(QImage& image, eFace face)
{
    QPainter painter(&image);
    const QRectF box = Button(painter, image, face);
    // The box grows from 24 to 32 pixels to give a 25-pixel question mark. The disabled one is the
    // same white, faded by the opacity that Button left on the painter.
    Glyph(painter, box.adjusted(-4, -4, 4, 4), QStringLiteral("?"), face == FACE_DOWN ? kAmber : kWhite, 0.8);
}

void HelpUp(QImage& image) { HelpButton(image, FACE_UP); }
void HelpDown(QImage& image) { HelpButton(image, FACE_DOWN); }
void HelpDisabled(QImage& image) { HelpButton(image, FACE_DISABLED); }

// The context-menu tab: rounded top corners and a grip above the label the program writes on it.
void MenuTab(QImage& image, eFace face)
{
    QPainter painter(&image);
    Prepare(painter);
    const double w = image.width();
    const QRectF body(0.5, 0.5, w - 1.0, image.height() - 1.0);
    QPainterPath outline;
    outline.moveTo(body.bottomLeft());
    outline.lineTo(body.left(), body.top() + 8);
    // The corner itself is the control point, so the curve leaves one edge and meets the other
    // smoothly over 8 pixels.
    outline.quadTo(body.topLeft(), QPointF(body.left() + 8, body.top()));
    outline.lineTo(body.right() - 8, body.top());
    outline.quadTo(body.topRight(), QPointF(body.right(), body.top() + 8));
    outline.lineTo(body.bottomRight());
    outline.closeSubpath();
    // Unlike in Button, the opacity comes before any drawing, so the whole disabled tab turns
    // translucent, outline and grip included.
    if (face == FACE_DISABLED)
    {
        painter.setOpacity(0.55);
    }
    painter.setPen(QPen(QColor(10, 10, 12), 1.0));
    painter.setBrush(Vertical(body, face == FACE_DOWN ? kDark : kMid.darker(125), 125, 150));
    painter.drawPath(outline);
    painter.setPen(QPen(QColor(255, 255, 255, 55), 1.0));
    // The ends at 9 pixels keep the highlight clear of the rounded corners, which finish at 8.5.
    painter.drawLine(QPointF(9, 1.5), QPointF(w - 9, 1.5));
    painter.setPen(QPen(kLight.darker(130), 2.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(w / 2 - 12, 7), QPointF(w / 2 + 12, 7));
}

// The keyboard button (the name-and-colour button of the processing screen): keys on the button face.
void KeyboardButton(QImage& image, eFace face)
{
    QPainter painter(&image);
    const QRectF box = Button(painter, image, face);
    const QRectF body = box.adjusted(0, box.height() * 0.18, 0, -box.height() * 0.14);
    Panel(painter, body, kLight.darker(face == FACE_DOWN ? 170 : 140), 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kDeep);
    // The layout is counted in key widths: the last column ends at 0.9 + 4.2 + 0.9 = 6.0 of the
    // 6.5 available.
    const double key = body.width() / 6.5;
    for (int row = 0; row < 2; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            painter.drawRect(QRectF(body.left() + key * (0.9 + 1.4 * column), body.top() + key * (0.6 + 1.2 * row),
                                    key * 0.9, key * 0.8));
        }
    }
    // The space bar is measured from the bottom while the rows are measured from the top. In a
    // 24-pixel box the rows end about 9.6 below the body's top and the bar starts at about 11.9.
    painter.drawRect(QRectF(body.left() + key * 1.6, body.bottom() - key * 1.2, key * 3.3, key * 0.7));
}

void KeyboardUp(QImage& image) { KeyboardButton(image, FACE_UP); }
void KeyboardDown(QImage& image) { KeyboardButton(image, FACE_DOWN); }
void KeyboardDisabled(QImage& image) { KeyboardButton(image, FACE_DISABLED); }

void MenuUp(QImage& image) { MenuTab(image, FACE_UP); }
void MenuDown(QImage& image) { MenuTab(image, FACE_DOWN); }
void MenuDisabled(QImage& image) { MenuTab(image, FACE_DISABLED); }
} // namespace

// The header's extern declaration gives this const array external linkage; without it the table
// would be invisible to other sources. The draw functions read their size from the image, so the
// numbers here set the proportions, and new entries go before the closing null one.
const sPicture kShellPictures[] = {
    {":/Backgrounds/NoisyBackground.png", 800, 600, NoisyBackground},
    {":/Buttons/InformationButton_40x40.png", 40, 40, InformationButton},
    {":/Buttons/WarningButton_40x40.png", 40, 40, WarningButton},
    {":/Buttons/AMM_logo.png", 56, 30, AutoMixerLogo},
    {":/Buttons/USBAudioButton_40x40.png", 40, 40, USBIdle},
    {":/Buttons/USBAudioPlayButton_40x40.png", 40, 40, USBPlay},
    {":/Buttons/USBAudioRecordButton_40x40.png", 40, 40, USBRecord},
    {":/Buttons/USBAudioPlayAndRecordButton_40x40.png", 40, 40, USBPlayRecord},
    {":/Buttons/PlaybackRecordSpaceLowButton_40x40.png", 40, 40, USBSpaceLow},
    {":/Buttons/RivloButton_40x40.png", 40, 40, DeviceButton},
    {":/Buttons/HelpButton_40x40_Up.png", 40, 40, HelpUp},
    {":/Buttons/HelpButton_40x40_Down.png", 40, 40, HelpDown},
    {":/Buttons/HelpButton_40x40_Disabled.png", 40, 40, HelpDisabled},
    {":/Buttons/KeyboardButton_40x40_Up.png", 40, 40, KeyboardUp},
    {":/Buttons/KeyboardButton_40x40_Down.png", 40, 40, KeyboardDown},
    {":/Buttons/KeyboardButton_40x40_Disabled.png", 40, 40, KeyboardDisabled},
    {":/Buttons/South_Toolbar_Menu_Button_128x51_Up.png", 128, 51, MenuUp},
    {":/Buttons/South_Toolbar_Menu_Button_128x51_Down.png", 128, 51, MenuDown},
    {":/Buttons/South_Toolbar_Menu_Button_128x51_Disabled.png", 128, 51, MenuDisabled},
    {nullptr, 0, 0, nullptr},
};
} // namespace Pictures
