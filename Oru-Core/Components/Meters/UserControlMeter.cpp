/*
 * Draws a bar whose height follows a stored position. SetPosition goes through StorePosition,
 * which stores and redraws, and adds the PositionChanged signal; paintEvent takes the height from
 * GetLitRows.
 */
#include "Oru-Core/Components/Meters/UserControlMeter.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

cUserControlMeter::cUserControlMeter(QWidget* parent)
    : cUserControl(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void cUserControlMeter::SetPixmaps(const QPixmap& empty, const QPixmap& full, int topMargin, int bottomMargin)
{
    mEmpty = empty;
    mFull = full;
    mTopMargin = std::max(0, topMargin);
    mBottomMargin = std::max(0, bottomMargin);
    Redraw();
}

void cUserControlMeter::SetInactive(bool inactive)
{
    if (inactive != mInactive)
    {
        mInactive = inactive;
        Redraw();
    }
}

int cUserControlMeter::GetLitRows() const
{
    if (mInactive)
    {
        return 0;
    }
    const int travel = std::max(0, height() - mTopMargin - mBottomMargin);
    const float position = std::clamp(GetPosition(), 0.0f, 1.0f);
    // A height of 120 with margins of 10 and 10 leaves 100 rows of travel, so position 0.256
    // lights 26.
    return static_cast<int>(std::lround(position * static_cast<float>(travel)));
}

void cUserControlMeter::SetPosition(float position)
{
    const float old = GetPosition();
    StorePosition(position);
    // Compares the value read back, not the argument, so the signal follows what was really
    // stored.
    if (!(GetPosition() == old))
    {
        emit PositionChanged(GetPosition());
    }
}

void cUserControlMeter::StorePosition(float position)
{
    StorePositionValue(position);
    Redraw();
}

void cUserControlMeter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect whole = rect();
    if (!mEmpty.isNull())
    {
        painter.drawPixmap(whole, mEmpty);
    }
    const int lit = GetLitRows();
    if (lit <= 0 || mFull.isNull())
    {
        return;
    }
    const int bottom = height() - mBottomMargin;
    const QRect band(0, bottom - lit, width(), lit);
    // The full picture scaled to the widget like the empty one, shown only over the lit band.
    const double sy = static_cast<double>(mFull.height()) / std::max(1, height());
    const double sx = static_cast<double>(mFull.width()) / std::max(1, width());
    // For a picture 200 high in a widget 100 high with a bottom margin of 10, 30 lit rows start at
    // row 60 and take 60 picture rows from row 120.
    const QRectF source(band.left() * sx, band.top() * sy, band.width() * sx, band.height() * sy);
    painter.drawPixmap(QRectF(band), mFull, source);
}
