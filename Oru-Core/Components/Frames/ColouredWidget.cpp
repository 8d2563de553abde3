/*
 * Fills its area with mColour and turns left-button events into the signals Pressed, Moved and
 * Released. mPressed ties them together: a press sets it, moves are reported only while it is set,
 * and a release within the touch area clears it.
 */
#include "Oru-Core/Components/Frames/ColouredWidget.h"

#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/Support/WidgetUtility.h"

#include <QMouseEvent>
#include <QPainter>

cColouredWidget::cColouredWidget(QWidget* parent, QColor colour)
    : QWidget(parent)
    , mColour(colour)
{
}

void cColouredWidget::SetColour(QColor colour)
{
    mColour = colour;
    cDrawingUtility::UpdateLater(this);
}

// Changes only the opacity and keeps red, green and blue; it is also the setter behind the Alpha
// property.
void cColouredWidget::SetAlpha(int alpha)
{
    mColour.setAlpha(alpha);
    cDrawingUtility::UpdateLater(this);
}

void cColouredWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), mColour);
}

void cColouredWidget::mousePressEvent(QMouseEvent* event)
{
    if (!mTouchEnabled || event->button() != Qt::LeftButton)
    {
        QWidget::mousePressEvent(event);
        return;
    }
    mPressed = true;
    emit Pressed(event->pos());
}

void cColouredWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (!mTouchEnabled || event->button() != Qt::LeftButton)
    {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    if (cWidgetUtility::IsPointWithinTouchArea(this, event->pos()))
    {
        mPressed = false;
        emit Released(event->pos());
    }
}

void cColouredWidget::mouseMoveEvent(QMouseEvent* event)
{
    // Qt reports no button for a move event, so mPressed has to tell that a touch is under way.
    if (!mTouchEnabled || !mPressed)
    {
        QWidget::mouseMoveEvent(event);
        return;
    }
    emit Moved(event->pos());
}
