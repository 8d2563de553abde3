/*
 * Runs a drag through press, move and release: the press records the pointer, each move turns the
 * distance since the last event into a step passed to SetPosition, and the release ends the touch.
 * StorePosition stores and asks for a picture; SetPosition builds on it and adds PositionChanged.
 */
#include "Oru-Core/Components/Controls/DraggedUserControl.h"

#include "Common/Audio/Effects/FXClock.h"

#include <QCursor>
#include <QMouseEvent>

#include <algorithm>

cDraggedUserControl::cDraggedUserControl(QWidget* parent)
    : cUserControl(parent)
{
}

cDraggedUserControl::~cDraggedUserControl()
{
    EmitAboutToBeDeleted();
}

void cDraggedUserControl::SetPosition(float position)
{
    const float previous = GetPosition();
    StorePosition(position);
    // Compares values read back from storage, not the argument, so a position that ends up stored
    // the same emits nothing.
    if (!(GetPosition() == previous))
    {
        emit PositionChanged(GetPosition());
    }
}

void cDraggedUserControl::StorePosition(float position)
{
    StorePositionValue(position);
    emit RequestSliderPixmapUpdate();
}

void cDraggedUserControl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
    {
        return;
    }
    if (mDragEnabled)
    {
        // The pointer is hidden while a finger drags; it goes back where the drag began.
        mSavedCursorPosition = event->globalPos();
        setCursor(Qt::BlankCursor);
    }
    if (mEmitPressTime)
    {
        // Press times time the effects' tap tempo, so they are read from the effects' clock (the system
        // clock unless a settable one is installed).
        emit MousePressTime(static_cast<long>(cFXClock::Now()));
    }
    mLastPosition = event->pos();
    if (BeginLeftButtonPress() && PressAlwaysToggles())
    {
        PublicToggleConnection();
    }
    emit Pressed();
}

void cDraggedUserControl::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton) || !IsTouched() || !mDragEnabled)
    {
        return;
    }
    const QPoint moved = event->pos() - mLastPosition;
    // Moves on even when the position is held at 0 or 1, so turning back takes effect at once.
    mLastPosition = event->pos();
    // Screen y grows downward, hence the minus: 10 right and 17 up is 27 pixels, 0.1 of the range
    // at 270 pixels, or 0.0125 with Ctrl.
    float delta = static_cast<float>(moved.x() - moved.y()) / static_cast<float>(mPixelsPerRange);
    if (event->modifiers() & Qt::ControlModifier)
    {
        delta /= 8.0f;
    }
    const float old = GetPosition();
    const float position = std::clamp(old + delta, 0.0f, 1.0f);
    if (position != old)
    {
        SetPosition(position);
    }
}

void cDraggedUserControl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
    {
        return;
    }
    if (mDragEnabled)
    {
        QCursor::setPos(mSavedCursorPosition);
        unsetCursor();
    }
    EndLeftButtonPress();
    emit Released();
}
