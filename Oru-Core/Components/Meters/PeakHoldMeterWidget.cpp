/*
 * Draws a level bar with a held peak line. Each new value passes through the ballistics to give
 * the bar's level, while the peak is taken from the raw value; UpdateLevel converts both to pixels
 * and hands them to the inner bar, which repaints just the band that changed. Setup must come
 * first, because scaling needs the range and the set-up flag. A resize recomputes geometry, scale
 * and pictures before the level is worked out again.
 */
#include "Oru-Core/Components/Meters/PeakHoldMeterWidget.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/Components/Pictures/GraphicsFactory.h"
#include "Oru-Core/Components/Meters/MeterScale.h"

#include <QPainter>

#include <algorithm>

cInnerPeakHoldMeterWidget::cInnerPeakHoldMeterWidget(QWidget* parent)
    : cBasicMeterWidget(parent)
{
    resize(9, 78);
    GetMaxPixels(); // notes the size
}

void cInnerPeakHoldMeterWidget::SetLevelAndPeak(int level, int peak)
{
    const int oldLevel = mLevelInPixels.load();
    const int oldPeak = mPeakInPixels.load();
    if (oldLevel == level && oldPeak == peak)
    {
        return;
    }
    mLevelInPixels.store(level);
    mPeakInPixels.store(peak);
    // Old and new positions all count, so the rows left behind are repainted too. With height 78,
    // a level falling from 30 to 20 and a peak staying at 40, the band runs from y = 38 to y = 58.
    const int top = std::max({oldLevel, oldPeak, level, peak});
    const int low = std::min({oldLevel, oldPeak, level, peak});
    const int h = KnownHeight();
    cDrawingUtility::UpdateRectLater(this, 0, h - top, KnownWidth() - 1, h - low);
}

void cInnerPeakHoldMeterWidget::paintEvent(QPaintEvent* event)
{
    cBasicMeterWidget::paintEvent(event);
    if (IsUnlinked())
    {
        return;
    }
    QPainter painter(this);
    // The line is cut from the lit picture at its own row, so it has the colour the bar would have
    // there. A peak of 0 lies at y = height(), just below the widget, and shows nothing.
    DrawPart(painter, GetLitPixmap(), QRect(0, height() - mPeakInPixels.load(), width(), 1));
}

cPeakHoldMeterWidget::cPeakHoldMeterWidget(QWidget* parent)
    : cPixmapMeterWidget(parent)
    , mBar(new cInnerPeakHoldMeterWidget(this))
{
    resize(11, 80);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    mMaxPixels.store(mBar->GetMaxPixels());
}

cPeakHoldMeterWidget::~cPeakHoldMeterWidget()
{
    DeleteMeterNetObject();
}

void cPeakHoldMeterWidget::Setup(const char* name, GAIN bottom, GAIN top, const QImage* images, GAIN attack,
                                 GAIN release)
{
    CreateNetObject(name);
    setObjectName(QString::fromLatin1(name ? name : ""));
    mImages = images;
    if (!images)
    {
        mBar->SetGrowsFromBottom(true);
        mBorderWidth = 1;
    }
    mBottom = bottom;
    mTop = top;
    mBallistics.SetAttack(attack);
    mBallistics.SetRelease(release);
    // Must be set before SetScale, which otherwise logs an error and returns.
    mSetUp = true;
    mBar->setAttribute(Qt::WA_OpaquePaintEvent);
    if (mBorderWidth == 0)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    SetScale();
    ResetLevelAndRedraw();
    SetHoldTime(kDefaultHoldTime);
}

void cPeakHoldMeterWidget::SetHoldTime(UBYTE values)
{
    mHoldTime.store(values);
    mHoldCounter.store(0);
    UpdateLevel(mBallistics.Level());
}

void cPeakHoldMeterWidget::SetHighlighted(bool highlighted)
{
    if (mHighlighted == highlighted)
    {
        return;
    }
    mHighlighted = highlighted;
    ApplyHighlight();
    cDrawingUtility::UpdateLater(mBar);
}

// The bar holds one pair of pixmaps at a time, so this must run after a change of the flag and
// also after the pictures are made again.
void cPeakHoldMeterWidget::ApplyHighlight()
{
    if (mHighlighted)
    {
        mBar->SetPixmaps(mHighlightedUnlit, mHighlightedLit);
    }
    else
    {
        mBar->SetPixmaps(mNormalUnlit, mNormalLit);
    }
}

void cPeakHoldMeterWidget::ResetLevel()
{
    mBallistics.Reset(GAIN_OFF);
    mHeldPeak.store(GAIN_OFF);
}

void cPeakHoldMeterWidget::ResetLevelAndRedraw()
{
    ResetLevel();
    UpdateLevel(GAIN_OFF);
}

void cPeakHoldMeterWidget::NewMeterValue(GAIN level)
{
    mBallistics.Take(level);
    UpdateLevel(level);
}

// The peak comes from v itself, so a limited attack can leave the line above the bar. Calls from
// SetHoldTime and resizeEvent pass the shown level and count as a value for the hold.
void cPeakHoldMeterWidget::UpdateLevel(GAIN v)
{
    const int maximum = mMaxPixels.load();
    const float pixelsPerGain = mPixelsPerGain.load();
    const int level = MeterScale::LinearPixels(mBallistics.Level(), mBottom, mTop, pixelsPerGain,
                                               maximum);
    int peak = mBar->GetPeakInPixels();
    // A higher value replaces the peak at once; an equal one does not restart the hold. With hold
    // time 25, a new peak sets the counter to 1, the next 24 values that are not higher bring it
    // to 25, and the one after that becomes the new peak even if it is lower.
    if (mHoldCounter.load() == mHoldTime.load() || mHeldPeak.load() < v)
    {
        mHeldPeak.store(v);
        peak = MeterScale::LinearPixels(v, mBottom, mTop, pixelsPerGain, maximum);
        mHoldCounter.store(1);
    }
    else
    {
        mHoldCounter.store(static_cast<UBYTE>(mHoldCounter.load() + 1));
    }
    mBar->SetLevelAndPeak(level, peak);
}

void cPeakHoldMeterWidget::LinkChanged(bool unlinked)
{
    if (unlinked)
    {
        ResetLevelAndRedraw();
    }
    mBar->SetUnlinked(unlinked);
    cDrawingUtility::UpdateLater(mBar);
}

void cPeakHoldMeterWidget::SetScale()
{
    if (!mSetUp)
    {
        LOG_ERROR("SetScale() on cMeterWidget before Setup() (did you call SetStereo()?)");
        return;
    }
    const int w = width();
    const int h = height();
    if (mBorderWidth == 1)
    {
        // A one-pixel border on each side: a widget of 11 x 80 leaves a bar of 9 x 78.
        mBar->setGeometry(1, 1, w - 2, h - 2);
    }
    else
    {
        if (mBorderWidth != 0)
        {
            LOG_ERROR("Unhandled mBorderWidth %d", mBorderWidth);
        }
        mBar->setGeometry(0, 0, w, h);
    }
    // Read after setGeometry, since the scale depends on the bar's new height.
    const int maximum = mBar->GetMaxPixels();
    const float pixelsPerGain = MeterScale::PixelsPerGain(maximum, mBottom, mTop);
    mMaxPixels.store(maximum);
    mPixelsPerGain.store(pixelsPerGain);
    // A held peak keeps its level on the new scale while its hold runs on: its line moves with the bar's length
    // instead of staying at a pixel count a shorter bar no longer has.
    const GAIN held = mHeldPeak.load();
    const int peak = held != GAIN_OFF ? MeterScale::LinearPixels(held, mBottom, mTop, pixelsPerGain, maximum)
                                      : std::min(mBar->GetPeakInPixels(), maximum);
    // The level is only clamped here; Setup and resizeEvent call UpdateLevel afterwards, which
    // works it out on the new scale.
    mBar->SetLevelAndPeak(std::min(mBar->GetLevelInPixels(), maximum), peak);
    UpdatePixmaps();
}

// Both colour sets are fetched together, so SetHighlighted only swaps ready pixmaps. The gradients
// take the bar's size and the background the whole widget's, so the geometry must be settled
// first.
void cPeakHoldMeterWidget::UpdatePixmaps()
{
    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    const QSize bar = mBar->size();
    mBackground = factory->GetMeterBorderedBackground(size(), PEACH_GRADIENT_METER);
    mNormalLit = factory->GetMeterGradient(bar, mBottom, mTop, PEACH_GRADIENT_METER, METER_LIT);
    mNormalUnlit = factory->GetMeterGradient(bar, mBottom, mTop, PEACH_GRADIENT_METER, METER_DIMMED);
    mHighlightedLit = factory->GetMeterGradient(bar, mBottom, mTop, SALMON_GRADIENT_METER, METER_LIT);
    mHighlightedUnlit = factory->GetMeterGradient(bar, mBottom, mTop, SALMON_GRADIENT_METER, METER_DIMMED);
    ApplyHighlight();
    cDrawingUtility::UpdateLater(mBar);
    cDrawingUtility::UpdateLater(this);
}

QSize cPeakHoldMeterWidget::sizeHint() const
{
    return QSize(2, 3);
}

QSize cPeakHoldMeterWidget::minimumSizeHint() const
{
    return QSize(2, 3);
}

void cPeakHoldMeterWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A resize before Setup has no range to scale by; Setup calls SetScale itself.
    if (mSetUp)
    {
        SetScale();
        UpdateLevel(mBallistics.Level());
    }
}
