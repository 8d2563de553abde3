/*
 * Turns incoming levels into a bar height and paints it by splitting two prepared pictures of the
 * scale, dim above the bar's top and lit below. A level goes through NewMeterValue into
 * mShownLevel, and UpdateBar maps that to pixels and asks for a repaint of the changed band.
 * RecomputeScale has to run before UpdateBar whenever the size changes, since it sets the pixels
 * per unit. It calls virtual hooks, so the derived constructors run it, followed by Reset, and not
 * the base constructor.
 */
#include "Oru-Core/FXUnits/FXThresholdMeters.h"

#include "Common/Shared/MeteringUtility.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/Components/Pictures/GraphicsFactory.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
constexpr GAIN kFloor = static_cast<GAIN>(0x8001);
} // namespace

cFXThresholdMeterBase::cFXThresholdMeterBase(const char* name, GAIN minimum, GAIN maximum, QWidget* parent,
                                             const QSize& size, int style)
    : QWidget(parent)
    , mMaximum(maximum)
    , mMinimum(minimum)
    , mStyle(style)
{
    resize(size);
    // Qt no longer erases the background before a paint, so paintEvent has to cover the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    CreateNetObject(name);
    setObjectName(QString::fromLatin1(name));
}

cFXThresholdMeterBase::~cFXThresholdMeterBase()
{
    DeleteMeterNetObject();
}

void cFXThresholdMeterBase::RecomputeScale()
{
    const int w = width();
    const int h = height();
    mPixelsPerUnit = static_cast<float>(h) / static_cast<float>(std::abs(mMaximum - mMinimum));
    // Called once the new factor is stored, because the threshold meter works out its marker row
    // from it.
    ScaleChanged();
    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    const auto kind = static_cast<eWidgetType>(mStyle);
    const GAIN low = static_cast<GAIN>(mMinimum + kScaleOffset);
    const GAIN high = static_cast<GAIN>(mMaximum + kScaleOffset);
    // Copies, so that the frame drawn by DecorateScale goes into this meter's own pictures.
    mDim = factory->CreateMeterGradient(w, h, low, high, kind, METER_DIMMED).copy();
    mLit = factory->CreateMeterGradient(w, h, low, high, kind, METER_LIT).copy();
    DecorateScale(mDim);
    DecorateScale(mLit);
    cDrawingUtility::UpdateLater(this);
}

void cFXThresholdMeterBase::Reset()
{
    // With the flag cleared, the next level is shown as it comes instead of being smoothed from
    // the floor.
    mHasValue = false;
    mShownLevel = kFloor;
    UpdateBar();
}

void cFXThresholdMeterBase::NewMeterValue(GAIN level)
{
    if (mHasValue)
    {
        mShownLevel = cMeteringUtility::GetNextMeterValue(mShownLevel, level, kAttack, kRelease);
    }
    else
    {
        mShownLevel = level;
        mHasValue = true;
    }
    UpdateBar();
}

void cFXThresholdMeterBase::UpdateBar()
{
    const int h = height();
    const int v = BarValue(mShownLevel);
    int bar = h;
    if (v <= mMinimum)
    {
        bar = 0;
    }
    else if (v < mMaximum)
    {
        // With 73 pixels for -36 to 0 dB (9216 units at 256 per dB), a level of -18 dB lies 4608
        // units above the minimum and gives 36.5, so 36 lit rows.
        bar = std::clamp(static_cast<int>((v - mMinimum) * mPixelsPerUnit), 0, h);
    }
    // Swapped in one step because painting reads the bar on another thread; the old height tells
    // which rows changed.
    const int old = mBar.exchange(bar);
    if (old != bar)
    {
        const int top = h - std::max(old, bar);
        const int bottom = h - std::min(old, bar);
        const int left = BarLeft();
        // A bar growing from 20 to 30 in a height of 73 repaints rows 43 to 53, one row more than
        // the ten that changed.
        cDrawingUtility::UpdateRectLater(this, QRect(left, top, width() - 2 * left, bottom - top + 1));
    }
}

void cFXThresholdMeterBase::LinkChanged(bool unlinked)
{
    if (unlinked)
    {
        Reset();
    }
    mNotLinked = unlinked;
    cDrawingUtility::UpdateLater(this);
}

void cFXThresholdMeterBase::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The scale comes first: the same level needs a new bar height once the pixels per unit have
    // changed.
    RecomputeScale();
    UpdateBar();
}

void cFXThresholdMeterBase::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int h = height();
    if (mNotLinked)
    {
        painter.drawPixmap(0, 0, mDim);
    }
    else
    {
        // Read once, so that both parts split at the same row even if a level arrives during the
        // paint.
        const int bar = mBar.load();
        painter.drawPixmap(QRect(0, 0, width(), h - bar), mDim, QRect(0, 0, width(), h - bar));
        painter.drawPixmap(QRect(0, h - bar, width(), bar), mLit, QRect(0, h - bar, width(), bar));
    }
    PaintMarker(painter);
}

cFXThresholdMeterWidget::cFXThresholdMeterWidget(const char* name, GAIN minimum, GAIN maximum, QWidget* parent)
    : cFXThresholdMeterBase(name, minimum, maximum, parent, QSize(15, 73), THREE_BAND_METER)
{
    RecomputeScale();
    Reset();
}

cFXThresholdMeterWidget::~cFXThresholdMeterWidget() = default;

int cFXThresholdMeterWidget::MarkerRowOf(GAIN threshold) const
{
    // Rows count downwards from the maximum: with a maximum of 0 dB and 73 pixels for 36 dB, a
    // threshold of -12 dB lands on row 24.
    return static_cast<int>((mMaximum - threshold) * mPixelsPerUnit);
}

void cFXThresholdMeterWidget::ScaleChanged()
{
    // At a width of 15, half is 7 and the wedge tips sit at columns 5 and 9.
    const int half = width() / 2;
    mMarkerRow = MarkerRowOf(mThreshold);
    mMarkerLeft = half < 2 ? 0 : half - 2;
    mMarkerRight = std::min(half + 2, width());
}

void cFXThresholdMeterWidget::SetThreshold(GAIN value)
{
    const GAIN threshold = static_cast<GAIN>(value - kScaleOffset);
    if (threshold == mThreshold)
    {
        return;
    }
    mThreshold = threshold;
    const int old = mMarkerRow;
    mMarkerRow = MarkerRowOf(threshold);
    // The old place is repainted as well as the new one; nine rows cover the wedge's four rows on
    // either side of its tip.
    for (int row : {old, mMarkerRow})
    {
        cDrawingUtility::UpdateRectLater(this, QRect(0, row - 4, width(), 9));
    }
}

void cFXThresholdMeterWidget::DecorateScale(QPixmap& pixmap)
{
    if (pixmap.isNull())
    {
        return;
    }
    QPainter painter(&pixmap);
    const int W = width() - 1;
    const int H = height() - 1;
    const QColor colours[3] = {QColor(153, 153, 153), QColor(255, 255, 255), QColor(0, 0, 0)};
    for (int i = 0; i < 3; ++i)
    {
        painter.setPen(colours[i]);
        // A one-pixel pen makes drawRect cover one column and one row more than the rectangle's
        // size, hence the adjustment: at width 15 the outer frame spans columns 0 to 14.
        painter.drawRect(QRect(QPoint(i, i), QPoint(W - i, H - i)).adjusted(0, 0, -1, -1));
    }
}

void cFXThresholdMeterWidget::PaintMarker(QPainter& painter)
{
    const int L = mMarkerLeft;
    const int R = mMarkerRight;
    const int Y = mMarkerRow;
    // The left wedge's lines (row offset, from x, to x); the right wedge mirrors every x about the centre.
    const struct
    {
        int mRows;
        int mFrom;
        int mTo;
    } black[] = {{0, L - 1, L}, {1, L - 2, L - 1}, {2, L - 3, L - 2}, {3, L - 4, L - 3}, {4, 0, L - 4}},
      white[] = {{0, 0, L - 2}, {1, 0, L - 3}, {2, 0, L - 4}, {3, 0, L - 5}};
    const auto line = [&painter, L, R, Y](int offset, int from, int to) {
        for (int row : {Y - offset, Y + offset})
        {
            painter.drawLine(from, row, to, row);
            painter.drawLine(L + R - from, row, L + R - to, row);
            // At offset 0 the upper and lower rows are the same, so one pass is enough.
            if (offset == 0)
            {
                break;
            }
        }
    };
    painter.setPen(Qt::black);
    for (const auto& l : black)
    {
        line(l.mRows, l.mFrom, l.mTo);
    }
    painter.setPen(Qt::white);
    for (const auto& l : white)
    {
        line(l.mRows, l.mFrom, l.mTo);
    }
}

cFXThresholdFocusedMeterWidget::cFXThresholdFocusedMeterWidget(const char* name, GAIN minimum, GAIN maximum,
                                                               QWidget* parent)
    : cFXThresholdMeterBase(name, minimum, maximum, parent, QSize(4, 34), THREE_BAND_0DB_METER)
{
    RecomputeScale();
    Reset();
}

cFXThresholdFocusedMeterWidget::~cFXThresholdFocusedMeterWidget() = default;

void cFXThresholdFocusedMeterWidget::SetThreshold(GAIN value)
{
    if (value == mThreshold)
    {
        return;
    }
    mThreshold = value;
    // The bar moves without a new level: a shown -10 dB reads 10 dB over a threshold of -20 dB,
    // but only 2 dB over one of -12 dB.
    UpdateBar();
}
