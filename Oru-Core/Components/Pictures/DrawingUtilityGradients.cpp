/*
 * Colours are given to gradients as stops between 0 and 1, and Qt blends linearly between
 * neighbouring stops. The shaded gradients derive their stops from one colour, and their setup
 * functions also place the start and end points. The fixed looks pass a table to SetStops and
 * leave the geometry to the caller.
 */
#include "Oru-Core/Components/Pictures/DrawingUtility.h"

#include "KivNet/Core/LogRoutines.h"

#include <QColor>
#include <QLinearGradient>
#include <QRect>

#include <initializer_list>

namespace
{
struct sGradientStop
{
    qreal mPosition;
    int mRed;
    int mGreen;
    int mBlue;
};

// setColorAt replaces a stop at the same position and leaves others in place, so a gradient reused
// with a table of different positions keeps the old stops between the new ones.
void SetStops(QGradient* gradient, std::initializer_list<sGradientStop> stops)
{
    if (!gradient)
    {
        LOG_ERROR("No gradient to set the colours of");
        return;
    }
    for (const sGradientStop& stop : stops)
    {
        gradient->setColorAt(stop.mPosition, QColor(stop.mRed, stop.mGreen, stop.mBlue));
    }
}
} // namespace

void cDrawingUtility::SetShadedGradientColours(QGradient* gradient, const QColor& colour)
{
    if (!gradient)
    {
        LOG_ERROR("No gradient to set the colours of");
        return;
    }
    // A factor of 350 divides the colour's brightness by 3.5, so a grey of 210 becomes 60. Equal
    // stops at 0.7 and 1 keep the last part flat.
    const QColor dark = colour.darker(350);
    gradient->setColorAt(0.0, colour);
    gradient->setColorAt(0.7, dark);
    gradient->setColorAt(1.0, dark);
}

void cDrawingUtility::SetupShadedLinearGradient(QLinearGradient* gradient, QRect rect, const QColor& colour,
                                                int orientation)
{
    if (!gradient)
    {
        LOG_ERROR("No gradient to set up");
        return;
    }
    // QRect's right and bottom are the last pixels inside, which is what the corner form expects.
    SetupShadedLinearGradient(*gradient, rect.left(), rect.top(), rect.right(), rect.bottom(), colour, orientation);
}

void cDrawingUtility::SetupShadedLinearGradient(QLinearGradient& gradient, int x1, int y1, int x2, int y2,
                                                const QColor& colour, int orientation)
{
    if (orientation == Qt::Vertical)
    {
        const qreal x = x1 + (x2 - x1 + 1) / 2;
        gradient.setStart(x, y1);
        // Adding 1 reaches the outer edge of the last pixel: top 10 and height 20 give y2 = 29 and
        // an end at 30. Both points share x, so the colours change only down the rectangle.
        gradient.setFinalStop(x, y2 + 1);
    }
    else
    {
        const qreal y = y1 + (y2 - y1 + 1) / 2;
        gradient.setStart(x1, y);
        gradient.setFinalStop(x2 + 1, y);
    }
    SetShadedGradientColours(&gradient, colour);
}

void cDrawingUtility::SetButtonGradientColours(QGradient* gradient)
{
    // The stops crowd towards the start, where the grey falls fastest: from 90 to 20 within the
    // first 0.26.
    SetStops(gradient, {{0, 90, 90, 90},
                        {0.01, 85, 85, 85},
                        {0.08, 60, 60, 60},
                        {0.16, 37, 37, 37},
                        {0.26, 20, 20, 20},
                        {0.38, 10, 10, 10},
                        {0.54, 3, 3, 3},
                        {1, 0, 0, 0}});
}

void cDrawingUtility::SetGreenSwitchGradientColours(QGradient* gradient)
{
    // The four switch tables use the same six positions, so applying one over another replaces
    // every stop. Keep the positions alike when changing one.
    SetStops(gradient, {{0, 139, 197, 63},
                        {0.13, 131, 194, 63},
                        {0.34, 108, 186, 64},
                        {0.6, 70, 172, 66},
                        {0.9, 18, 154, 68},
                        {1, 0, 147, 69}});
}

void cDrawingUtility::SetRedSwitchGradientColours(QGradient* gradient)
{
    SetStops(gradient, {{0, 196, 62, 62},
                        {0.13, 193, 63, 63},
                        {0.34, 193, 74, 64},
                        {0.6, 170, 66, 66},
                        {0.9, 153, 18, 18},
                        {1, 145, 0, 0}});
}

void cDrawingUtility::SetSwitchOffGradientColours(QGradient* gradient)
{
    SetStops(gradient, {{0, 95, 95, 95},
                        {0.13, 90, 90, 90},
                        {0.34, 70, 70, 70},
                        {0.6, 51, 51, 51},
                        {0.9, 30, 30, 30},
                        {1, 20, 20, 20}});
}

void cDrawingUtility::SetSwitchPressedGradientColours(QGradient* gradient)
{
    // The first two stops are equal, so the grey stays at 51 up to 0.13 before it darkens.
    SetStops(gradient, {{0, 51, 51, 51},
                        {0.13, 51, 51, 51},
                        {0.34, 45, 45, 45},
                        {0.6, 30, 30, 30},
                        {0.9, 20, 20, 20},
                        {1, 10, 10, 10}});
}

void cDrawingUtility::SetScrollHandleGradientColours(QGradient* gradient)
{
    // The second half runs through the button face's greys in reverse, back up to 90, while the
    // first half is one straight fade to black.
    SetStops(gradient, {{0, 90, 90, 90},
                        {0.5, 0, 0, 0},
                        {0.73, 3, 3, 3},
                        {0.81, 10, 10, 10},
                        {0.87, 20, 20, 20},
                        {0.92, 37, 37, 37},
                        {0.96, 60, 60, 60},
                        {0.99, 85, 85, 85},
                        {1, 90, 90, 90}});
}

void cDrawingUtility::SetListboxGradientColours(QGradient* gradient)
{
    // The look is symmetric about the middle: 0.25 and 0.75 both give a grey of about 30.
    SetStops(gradient, {{0, 0, 0, 0}, {0.5, 60, 60, 60}, {1, 0, 0, 0}});
}
