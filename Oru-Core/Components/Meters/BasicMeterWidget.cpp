/*
 * Paints a level as two pictures that meet at one boundary and requests a repaint of the strip a
 * new level has crossed. SetLevelInPixels works from atomics alone, taking the size NoteSize
 * stored, because width() and height() belong to the GUI thread. paintEvent reads the level
 * afresh, so several changes before one repaint show just the last.
 */
#include "Oru-Core/Components/Meters/BasicMeterWidget.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"

#include <QPainter>

#include <algorithm>

cBasicMeterWidget::cBasicMeterWidget(QWidget* parent)
    : QWidget(parent)
{
    resize(3, 123);
    // Qt holds back the resize event of a widget that is not shown yet, so the size is noted by
    // hand.
    NoteSize();
}

void cBasicMeterWidget::NoteSize() const
{
    mKnownWidth.store(width());
    mKnownHeight.store(height());
}

int cBasicMeterWidget::GetMaxPixels() const
{
    NoteSize();
    switch (mAlignment.load())
    {
    case VERTICAL:
        return height();
    case HORIZONTAL:
        return width();
    default:
        LOG_ERROR("Unhandled Alignment: %d", mAlignment.load());
        return height();
    }
}

void cBasicMeterWidget::SetLevelInPixels(int level)
{
    // The exchange hands each caller the level it replaced, so concurrent calls leave no band out.
    const int old = mLevelInPixels.exchange(level);
    if (old == level)
    {
        return;
    }
    const int low = std::min(old, level);
    const int high = std::max(old, level);
    const int w = KnownWidth();
    const int h = KnownHeight();
    const int alignment = mAlignment.load();
    if (alignment == HORIZONTAL)
    {
        cDrawingUtility::UpdateRectLater(this, low, 0, high, h - 1);
        return;
    }
    if (alignment != VERTICAL)
    {
        LOG_ERROR("Unhandled Alignment: %d", alignment);
    }
    // At height 123 a rise from 20 to 50 covers y from 73 to 103. An unknown alignment is treated
    // as vertical here.
    cDrawingUtility::UpdateRectLater(this, 0, h - high, w - 1, h - low);
}

void cBasicMeterWidget::SetPixmaps(const QPixmap& unlit, const QPixmap& lit)
{
    mUnlitPixmap = unlit;
    mLitPixmap = lit;
}

void cBasicMeterWidget::DrawPart(QPainter& painter, const QPixmap& pixmap, const QRect& rect)
{
    if (rect.width() > 0 && rect.height() > 0)
    {
        painter.drawPixmap(rect, pixmap, rect);
    }
}

void cBasicMeterWidget::paintEvent(QPaintEvent* event)
{
    (void)event;
    QPainter painter(this);
    if (mUnlinked.load())
    {
        painter.drawPixmap(0, 0, mUnlitPixmap);
        return;
    }
    // Read once so that both rectangles share one boundary: at height 123 a level of 50 gives 73
    // rows above and 50 below.
    const int level = mLevelInPixels.load();
    const int w = width();
    const int h = height();
    const bool growsFromBottom = mGrowsFromBottom.load();
    switch (mAlignment.load())
    {
    case VERTICAL:
    {
        const QRect upper(0, 0, w, h - level);
        const QRect lower(0, h - level, w, level);
        DrawPart(painter, growsFromBottom ? mUnlitPixmap : mLitPixmap, upper);
        DrawPart(painter, growsFromBottom ? mLitPixmap : mUnlitPixmap, lower);
        break;
    }
    case HORIZONTAL:
    {
        const QRect left(0, 0, level, h);
        const QRect right(level, 0, w - level, h);
        DrawPart(painter, growsFromBottom ? mLitPixmap : mUnlitPixmap, left);
        DrawPart(painter, growsFromBottom ? mUnlitPixmap : mLitPixmap, right);
        break;
    }
    default:
        LOG_ERROR("Unhandled Alignment: %d", mAlignment.load());
        break;
    }
}

void cBasicMeterWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    NoteSize();
}
