// The band-type switches of the PEQ page: a tall rounded face with three cells, top to bottom the switch's states,
// each showing its band shape as a small curve; the cell of the picture's own state is lit. The low band's states
// are the low shelf, the bell and the high-pass filter; the high band's the high shelf, the bell and the low-pass.

#include "Painting.h"

#include <QPainterPath>

namespace Pictures
{
namespace
{
enum eShape
{
    SHAPE_LOW_SHELF,
    SHAPE_HIGH_SHELF,
    SHAPE_BELL,
    SHAPE_HIGH_PASS,
    SHAPE_LOW_PASS
};

// The shape's curve across the box (y grows downwards; the middle line is 0 dB).
QPainterPath ShapePath(eShape shape, const QRectF& box)
{
    const double left = box.left();
    const double right = box.right();
    const double top = box.top() + 2;
    const double middle = box.center().y();
    const double bottom = box.bottom();
    const double w = box.width();
    QPainterPath path;
    switch (shape)
    {
    case SHAPE_LOW_SHELF:
        path.moveTo(left, top);
        path.lineTo(left + w * 0.3, top);
        path.cubicTo(left + w * 0.5, top, left + w * 0.5, middle, left + w * 0.7, middle);
        path.lineTo(right, middle);
        break;
    case SHAPE_HIGH_SHELF:
        path.moveTo(left, middle);
        path.lineTo(left + w * 0.3, middle);
        path.cubicTo(left + w * 0.5, middle, left + w * 0.5, top, left + w * 0.7, top);
        path.lineTo(right, top);
        break;
    case SHAPE_BELL:
        path.moveTo(left, middle);
        path.cubicTo(left + w * 0.35, middle, left + w * 0.4, top, left + w * 0.5, top);
        path.cubicTo(left + w * 0.6, top, left + w * 0.65, middle, right, middle);
        break;
    case SHAPE_HIGH_PASS:
        path.moveTo(left + w * 0.1, bottom);
        path.cubicTo(left + w * 0.3, middle, left + w * 0.35, middle, left + w * 0.6, middle);
        path.lineTo(right, middle);
        break;
    case SHAPE_LOW_PASS:
        path.moveTo(left, middle);
        path.lineTo(left + w * 0.4, middle);
        path.cubicTo(left + w * 0.65, middle, left + w * 0.7, middle, left + w * 0.9, bottom);
        break;
    }
    return path;
}

void TypeSwitch(QImage& image, const eShape (&shapes)[3], int lit)
{
    QPainter painter(&image);
    Prepare(painter);
    const QRectF face(0.5, 0.5, image.width() - 1.0, image.height() - 1.0);
    painter.setPen(QPen(QColor(12, 12, 14), 1.0));
    painter.setBrush(Vertical(face, kDark, 115, 130));
    painter.drawRoundedRect(face, 5, 5);
    const double cell = (face.height() - 8) / 3.0;
    for (int i = 0; i < 3; ++i)
    {
        const QRectF box(face.left() + 4, face.top() + 4 + i * cell, face.width() - 8, cell - 2);
        const bool on = i == lit;
        painter.setPen(QPen(on ? kGreen.lighter(130) : QColor(20, 21, 24), 1.0));
        painter.setBrush(on ? Vertical(box, kGreen.darker(160), 140, 110) : QBrush(kDeep));
        painter.drawRoundedRect(box, 4, 4);
        painter.setPen(QPen(on ? kWhite : kMid, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(ShapePath(shapes[i], box.adjusted(6, 8, -6, -8)));
    }
}

const eShape kLowShapes[3] = {SHAPE_LOW_SHELF, SHAPE_BELL, SHAPE_HIGH_PASS};
const eShape kHighShapes[3] = {SHAPE_HIGH_SHELF, SHAPE_BELL, SHAPE_LOW_PASS};

void Low0(QImage& image) { TypeSwitch(image, kLowShapes, 0); }
void Low1(QImage& image) { TypeSwitch(image, kLowShapes, 1); }
void Low2(QImage& image) { TypeSwitch(image, kLowShapes, 2); }
void High0(QImage& image) { TypeSwitch(image, kHighShapes, 0); }
void High1(QImage& image) { TypeSwitch(image, kHighShapes, 1); }
void High2(QImage& image) { TypeSwitch(image, kHighShapes, 2); }
} // namespace

const sPicture kEQTypeSwitchPictures[] = {
    {":/Switches/EQ_LF_Type_Switch_46x106_State_0_Up.png", 46, 106, Low0},
    {":/Switches/EQ_LF_Type_Switch_46x106_State_1_Up.png", 46, 106, Low1},
    {":/Switches/EQ_LF_Type_Switch_46x106_State_2_Up.png", 46, 106, Low2},
    {":/Switches/EQ_HF_Type_Switch_46x106_State_0_Up.png", 46, 106, High0},
    {":/Switches/EQ_HF_Type_Switch_46x106_State_1_Up.png", 46, 106, High1},
    {":/Switches/EQ_HF_Type_Switch_46x106_State_2_Up.png", 46, 106, High2},
    {nullptr, 0, 0, nullptr},
};
} // namespace Pictures
