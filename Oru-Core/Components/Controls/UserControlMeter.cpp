/*
 * Turns a position into a bar height in pixels and draws the bar from two pictures. StorePosition
 * stores the position, converts it with LengthOfPosition and hands the height to SetBarLength,
 * which requests the repaint; paintEvent reads the height later. SetPosition adds the change
 * signal on top.
 */
#include "Oru-Core/Components/Controls/UserControlMeter.h"

#include "Oru-Core/Components/Pictures/DrawingUtility.h"

#include <QPainter>

#include <algorithm>

cUserControlMeter::cUserControlMeter(QWidget* parent)
    : cUserControl(parent)
{
}

cUserControlMeter::~cUserControlMeter()
{
    EmitAboutToBeDeleted();
}

void cUserControlMeter::SetPixmaps(const QPixmap& offPixmap, const QPixmap& barPixmap, int topMargin, int minLength)
{
    mOffPixmap = offPixmap;
    mBarPixmap = barPixmap;
    const std::lock_guard<std::mutex> lock(mLengthsMutex);
    mMinLength = minLength;
    mMaxLength = barPixmap.height() - topMargin;
    mSpan = mMaxLength - mMinLength;
}

int cUserControlMeter::GetMaxLength() const
{
    const std::lock_guard<std::mutex> lock(mLengthsMutex);
    return mMaxLength;
}

int cUserControlMeter::GetMinLength() const
{
    const std::lock_guard<std::mutex> lock(mLengthsMutex);
    return mMinLength;
}

int cUserControlMeter::GetSpan() const
{
    const std::lock_guard<std::mutex> lock(mLengthsMutex);
    return mSpan;
}

int cUserControlMeter::LengthOfPosition(float position) const
{
    const std::lock_guard<std::mutex> lock(mLengthsMutex);
    if (position <= 0.0f)
    {
        return mMinLength;
    }
    if (position >= 1.0f)
    {
        return mMaxLength;
    }
    // With a bar picture 200 high, a top margin of 10 and a minimum of 20, the maximum is 190 and
    // the span 170, so position 0.5 gives 20 + 85 = 105.
    const int length = static_cast<int>(static_cast<float>(mMinLength) + position * static_cast<float>(mSpan));
    // std::clamp needs an upper bound not below the lower one, which a bar picture shorter than
    // margin plus minimum would not give.
    return std::clamp(length, mMinLength, std::max(mMinLength, mMaxLength));
}

void cUserControlMeter::SetBarLength(int pixels)
{
    const int old = mBarLength.exchange(pixels);
    if (old == pixels)
    {
        return;
    }
    const int h = height();
    // In a widget 200 high, going from 50 to 80 repaints 30 rows from y = 120, those between the
    // two tops.
    cDrawingUtility::UpdateRectLater(this, QRect(0, h - std::max(old, pixels), width(), std::abs(pixels - old)));
}

void cUserControlMeter::StorePosition(float position)
{
    StorePositionValue(position);
    SetBarLength(LengthOfPosition(position));
}

void cUserControlMeter::SetPosition(float position)
{
    // Read before StorePosition replaces it, or the comparison below would find no change.
    const float old = GetPosition();
    StorePosition(position);
    if (!(old == position))
    {
        emit PositionChanged(position);
    }
}

void cUserControlMeter::SetDisplayedOff(bool off)
{
    if (mDisplayedOff.exchange(off) != off)
    {
        cDrawingUtility::UpdateLater(this);
    }
}

void cUserControlMeter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (mDisplayedOff.load())
    {
        painter.drawPixmap(0, 0, mOffPixmap);
        return;
    }
    const int h = height();
    const int length = mBarLength.load();
    const int top = static_cast<SWORD>(h - length);
    if (top != 0)
    {
        painter.drawPixmap(0, 0, mOffPixmap, 0, 0, width(), top);
    }
    if (length != 0)
    {
        painter.drawPixmap(0, top, mBarPixmap, 0, top, width(), h - top);
    }
}
