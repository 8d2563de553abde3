/*
 * Holds one EQ band's settings, limits, handle position and curve buffers, and takes in the live
 * band gains. Several setters raise a flag that the graph consumes when it next paints, so no
 * curve is computed here. The limits are kept as codes and dB and again as pixels, and the pixel
 * form has to be renewed whenever the graph's scale changes. Meter messages pass from the entry
 * point to a gain store and a cycle counter that decides when a repaint is requested.
 */
#include "Oru-Core/FXUnits/DynEQBand.h"

#include "KivNet/Core/KivNetMessage.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/FXUnits/DynEQWidget.h"

cDynEQBand::cDynEQBand(cDynEQWidget* graph, int bandIndex)
    : mBandIndex(bandIndex)
    , mGraph(graph)
{
}

cDynEQBand::~cDynEQBand() = default;

void cDynEQBand::SetRanges(UWORD lowestFrequency, UWORD highestFrequency, SWORD lowestGain, SWORD highestGain)
{
    mLowestFrequency = lowestFrequency;
    mHighestFrequency = highestFrequency;
    // Gains come in 1/256 dB, so 3840 is stored as 15.0.
    mLowestGain = lowestGain / 256.0;
    mHighestGain = highestGain / 256.0;
    UpdatePixelLimits();
}

void cDynEQBand::UpdatePixelLimits()
{
    mLeftX = static_cast<int>(mGraph->FrequencyCodeToX(mLowestFrequency));
    mRightX = static_cast<int>(mGraph->FrequencyCodeToX(mHighestFrequency));
    // Y grows downwards, so the highest gain gives the smallest y; ClampHandle relies on top being
    // less than bottom.
    mTopY = static_cast<int>(mGraph->GainToY(mHighestGain));
    mBottomY = static_cast<int>(mGraph->GainToY(mLowestGain));
}

// Takes no lock itself: its callers already hold mHandleLock, and a std::mutex must not be locked
// twice by one thread.
void cDynEQBand::ClampHandle()
{
    if (mHandleX > mRightX)
    {
        mHandleX = mRightX;
    }
    else if (mHandleX < mLeftX)
    {
        mHandleX = mLeftX;
    }
    if (mHandleY > mBottomY)
    {
        mHandleY = mBottomY;
    }
    else if (mHandleY < mTopY)
    {
        mHandleY = mTopY;
    }
}

void cDynEQBand::SetPointCount(int n)
{
    if (n < 0)
    {
        n = 0;
    }
    mPointCount = n;
    mResponse.assign(static_cast<size_t>(n), std::complex<double>(0.0, 0.0));
    const double zero = static_cast<int>(mGraph->GainToY(0.0));
    mDynamicCurve.assign(static_cast<size_t>(n), zero);
    mTargetCurve.assign(static_cast<size_t>(n), zero);
    UpdatePixelLimits();
    {
        std::lock_guard<std::mutex> lock(mHandleLock);
        mHandleX = mGraph->FrequencyCodeToX(mFrequency);
        mHandleY = mGraph->GainToY(mTargetGain);
        ClampHandle();
    }
    mSized = true;
    // The flat curves are placeholders; this flag makes the next paint compute the response and
    // both curves at the new length.
    mResponseChanged = true;
    cDrawingUtility::UpdateLater(mGraph);
}

void cDynEQBand::SetType(eDynEQBandType type)
{
    mType = type;
    // Before the first SetPointCount there is no curve to redo, and that call raises the flag
    // itself.
    if (mSized)
    {
        mResponseChanged = true;
        cDrawingUtility::UpdateLater(mGraph);
    }
}

void cDynEQBand::SetColours(const QColor& handle, const QColor& curve, const QColor& fill)
{
    mHandleColour = handle;
    mCurveColour = curve;
    mFillColour = fill;
    cDrawingUtility::UpdateLater(mGraph);
}

QRect cDynEQBand::GetHandleRect() const
{
    const int left = static_cast<int>(mHandleX - 6.0);
    const int top = static_cast<int>(mHandleY - 6.0);
    // QRect's second corner is inclusive, so this is 12 by 12 pixels: a handle at x 100 spans 94
    // to 105.
    return QRect(QPoint(left, top), QPoint(left + 11, top + 11));
}

void cDynEQBand::SetFrequency(UWORD code)
{
    if (code < mLowestFrequency)
    {
        code = mLowestFrequency;
    }
    else if (code > mHighestFrequency)
    {
        code = mHighestFrequency;
    }
    std::lock_guard<std::mutex> lock(mFrequencyLock);
    mFrequency = code;
}

void cDynEQBand::SetHandleX(double x, bool clamp)
{
    std::lock_guard<std::mutex> lock(mHandleLock);
    mHandleX = x;
    if (clamp)
    {
        ClampHandle();
    }
}

void cDynEQBand::SetHandleY(double y)
{
    std::lock_guard<std::mutex> lock(mHandleLock);
    mHandleY = y;
}

void cDynEQBand::MarkGainChanged()
{
    std::lock_guard<std::mutex> lock(mGainLock);
    mGainSettingsChanged = true;
}

cDynEQMeterNetObject::cDynEQMeterNetObject(const char* name, UBYTE cycleLength, cDynEQWidget* owner)
    : cNetObject(name, 0)
    , mCycleLength(cycleLength)
    , mOwner(owner)
{
    for (auto& gain : mBandGains)
    {
        gain.store(0, std::memory_order_relaxed);
    }
}

cDynEQMeterNetObject::~cDynEQMeterNetObject()
{
    Unregister();
}

void cDynEQMeterNetObject::EntrypointMessage(cKivNetMessage* message)
{
    // A method below 256 wraps to a large unsigned value (255 gives 65535), so the single
    // comparison rejects both sides of 256 to 259.
    const UWORD band = static_cast<UWORD>(message->mMethod - 256);
    if (band <= 3)
    {
        HandleMeterValue(message, static_cast<UBYTE>(message->mMethod & 0xFF));
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cDynEQMeterNetObject::HandleMeterValue(cKivNetMessage* message, UBYTE band)
{
    if (band >= 4 || !RequireLength(message, 2))
    {
        return;
    }
    // Shifts the meter's zero point: -4608 becomes 0 and -3072 becomes 1536, which is 6 dB.
    const SWORD value = static_cast<SWORD>(static_cast<UWORD>(message->GetSWORD(0) + kMeterZero));
    if (value != mBandGains[band].load(std::memory_order_relaxed))
    {
        mBandGains[band].store(value, std::memory_order_relaxed);
        mChanged = true;
    }
    // Every accepted message counts, changed or not; with a cycle length of 4, the 50 start-up
    // cycles last 200 messages.
    if (++mMessageCounter != mCycleLength)
    {
        return;
    }
    mMessageCounter = 0;
    const UBYTE countdown = mStartUpCountdown.load(std::memory_order_relaxed);
    if (countdown != 0)
    {
        mStartUpCountdown.store(static_cast<UBYTE>(countdown - 1), std::memory_order_relaxed);
        return;
    }
    // A change seen during start-up keeps its flag, so the first full cycle afterwards requests
    // the repaint.
    if (mChanged)
    {
        mChanged = false;
        cDrawingUtility::UpdateLater(mOwner);
    }
}

SWORD cDynEQMeterNetObject::GetValue(UBYTE band) const
{
    if (band >= 4 || mStartUpCountdown.load(std::memory_order_relaxed) != 0)
    {
        return 0;
    }
    return mBandGains[band].load(std::memory_order_relaxed);
}
