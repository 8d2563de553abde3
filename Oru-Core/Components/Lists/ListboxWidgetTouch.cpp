// The list box's touch handling: press, drag, flick and its deceleration, the wheel, and the glide that
// centres the selection.

#include "Oru-Core/Components/Lists/AbstractListItem.h"
#include "Oru-Core/Components/Lists/ListboxBoxWidget.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"

#include <QDateTime>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
// A move this far outside the list (or beyond) neither starts nor feeds a drag.
constexpr int kOutsideReach = 9;
// A vertical move inside the list must exceed this to start a drag.
constexpr int kDragThreshold = 10;
// A drag released within this distance of its start does not flick.
constexpr int kFlickDistance = 9;
// In milliseconds: a longer gap between two moves means that the finger rested, and the earlier
// samples no longer count.
constexpr qint64 kSamplePause = 200;
// In pixels per millisecond; faster samples are dropped, not cut to the limit.
constexpr double kFastestSample = 12.0;
constexpr int kMostSamples = 10;
// Converts pixels per millisecond into pixels per timer tick, so it has to match
// kDecelerationInterval, the timer's interval in milliseconds.
constexpr double kTimerTick = 40.0;
constexpr double kFastestFlick = 40.0;
// Pixels per tick taken off the speed at each tick.
constexpr double kDeceleration = 3.0;

// How far a point lies outside [0, last], 0 inside.
int Outside(int value, int last)
{
    if (value < 0)
    {
        return -value;
    }
    return value > last ? value - last : 0;
}
} // namespace

qint64 cListboxWidget::CurrentTime() const
{
    return QDateTime::currentMSecsSinceEpoch();
}

void cListboxWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || mItems.isEmpty())
    {
        return;
    }
    SetTouched(false);
    mLastTouchX = event->x();
    mLastTouchY = event->y();
    if (mScrollOnly)
    {
        return;
    }
    // GetIndexAtPosition() takes off two more pixels, which together make up the box's inset of 4.
    const int row = GetIndexAtPosition(event->y() - 2, true, false);
    // An item that returns true has used the press itself, so its row is not marked as pressed.
    if (IsValidIndex(row) && mItems.at(row) && mItems.at(row)->HandlePress(event->x() - 4))
    {
        RepaintBox();
        return;
    }
    if (!mTouchSelectionDisabled)
    {
        mPressedIndex.store(row);
    }
    emit ConnectionRequested();
    RepaintBox();
}

void cListboxWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton) || mItems.isEmpty())
    {
        return;
    }
    const int x = event->x();
    const int y = event->y();
    if (IsTouched())
    {
        // Moving the finger up raises the offset, so the rows follow the finger.
        mPixelsOffset += mLastTouchY - y;
        mPressedIndex.store(-1);
        RecordVelocitySample(x, y);
        ClampOffset();
        mLastTouchX = x;
        mLastTouchY = y;
        RepaintBox();
        return;
    }
    const int outsideX = Outside(x, width() - 1);
    const int outsideY = Outside(y, height() - 1);
    if (outsideX > kOutsideReach || outsideY > kOutsideReach)
    {
        return;
    }
    // Inside the list, a move from y = 100 to 90 is still a tap and one to 89 starts a drag. A
    // point 1 to 9 pixels outside starts the drag without this threshold.
    if (outsideX == 0 && outsideY == 0 && std::abs(y - mLastTouchY) <= kDragThreshold)
    {
        return;
    }
    // The drag counts from here and not from the press, so the list does not leap by the threshold
    // distance.
    mLastTouchX = x;
    mLastTouchY = y;
    SetTouched(true);
    mPressedIndex.store(-1);
    mVelocitySamples.clear();
    mDragStartX = mLastSampleX = x;
    mDragStartY = mLastSampleY = y;
    mDragStartTime = mLastSampleTime = CurrentTime();
    RepaintBox();
}

void cListboxWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || mItems.isEmpty())
    {
        return;
    }
    const int x = event->x();
    const int y = event->y();
    if (IsTouched())
    {
        // Recorded before the test below: if the finger rested for more than 200 ms, this clears
        // the samples and the release does not flick.
        RecordVelocitySample(x, y);
        if (std::abs(y - mDragStartY) > kFlickDistance && !mVelocitySamples.isEmpty())
        {
            if (!mDecelerationTimer.isActive())
            {
                mDecelerationTimer.start();
            }
            mVelocity = FlickVelocity();
        }
        else
        {
            StopDeceleration();
            mPixelsOffset += mLastTouchY - y;
            mLastTouchX = x;
            mLastTouchY = y;
            ClampOffset();
            RepaintBox();
        }
    }
    else
    {
        StopDeceleration();
        if (rect().contains(event->pos()))
        {
            if (!mScrollOnly && !mTouchSelectionDisabled)
            {
                ClickRow(mPressedIndex.load());
            }
        }
        else
        {
            // Released outside the list, the tap is cancelled and the mark returns to the selected
            // row.
            mPressedIndex.store(mSelectedIndex.load());
            RepaintBox();
        }
    }
    SetTouched(false);
}

void cListboxWidget::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    if (delta == 0)
    {
        return;
    }
    mPixelsOffset -= delta;
    ClampOffset();
    RepaintBox();
}

// Adds the speed since the last sample, newest first and positive for an upward move: 30 pixels up
// in 20 ms give 1.5. Two events in the same millisecond add no sample, which avoids dividing by
// zero, but still move the reference point.
void cListboxWidget::RecordVelocitySample(int x, int y)
{
    const qint64 now = CurrentTime();
    const qint64 elapsed = now - mLastSampleTime;
    if (elapsed > kSamplePause)
    {
        mVelocitySamples.clear();
    }
    else if (elapsed != 0)
    {
        const double velocity = static_cast<double>(mLastSampleY - y) / static_cast<double>(elapsed);
        if (velocity >= -kFastestSample && velocity <= kFastestSample)
        {
            mVelocitySamples.prepend(velocity);
            if (mVelocitySamples.size() > kMostSamples)
            {
                mVelocitySamples.removeLast();
            }
        }
    }
    mLastSampleX = x;
    mLastSampleY = y;
    mLastSampleTime = now;
}

double cListboxWidget::FlickVelocity() const
{
    double weighted = 0.0;
    double weights = 0.0;
    for (int i = 0; i < mVelocitySamples.size(); ++i)
    {
        // The five newest samples count fully and older ones half: five of 1.0 and an older 0.4
        // give 5.2 / 5.5 = 0.945, or about 37.8 pixels per tick.
        const double weight = i < 5 ? 1.0 : 0.5;
        weighted += weight * mVelocitySamples.at(i);
        weights += weight;
    }
    if (weights == 0.0)
    {
        return 0.0;
    }
    return std::max(-kFastestFlick, std::min(kFastestFlick, weighted / weights * kTimerTick));
}

void cListboxWidget::StopDeceleration()
{
    if (mDecelerationTimer.isActive())
    {
        mDecelerationTimer.stop();
    }
    mVelocity = 0.0;
}

void cListboxWidget::DecelerationTimeout()
{
    const double slower = mVelocity > 0.0 ? mVelocity - kDeceleration : mVelocity + kDeceleration;
    // Stops when the speed would reach zero or change sign. A flick of 40 moves the list by 37, 34
    // and so on down to 1, 13 ticks and 247 pixels in all unless an end is reached.
    if (mVelocity == 0.0 || (mVelocity > 0.0) != (slower > 0.0) || slower == 0.0)
    {
        StopDeceleration();
        return;
    }
    mVelocity = slower;
    mPixelsOffset = static_cast<int>(static_cast<double>(mPixelsOffset) + mVelocity);
    ClampOffset();
    RepaintBox();
}

void cListboxWidget::CentreSelectionIfPending()
{
    // Reading and clearing in one step means that a request arriving from another thread during
    // the centring stays pending for the next paint.
    if (mCentringPending.exchange(false))
    {
        CentreOnRow(mSelectedIndex.load());
    }
}

void cListboxWidget::CentreOnRow(int row)
{
    // A glide still running would overwrite the offset set below.
    mOffsetAnimation->stop();
    // Puts the middle of the row at the middle of the box: row 10 at 40 pixels in a box of 200
    // gives 400 + 20 - 100 = 320. The clamp keeps rows near the ends off centre, and row -1 ends
    // at offset 0.
    int target = row * mRowHeight + mRowHeight / 2 - mBox->height() / 2;
    target = std::max(0, std::min(target, mTotalHeight - mBox->height()));
    if (mJump.exchange(false))
    {
        mPixelsOffset = target;
        return;
    }
    if (target != mPixelsOffset)
    {
        mOffsetAnimation->setStartValue(mPixelsOffset);
        mOffsetAnimation->setEndValue(target);
        mOffsetAnimation->start();
    }
}
