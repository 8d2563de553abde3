#include "Oru-Core/Components/Controls/InfiniteRotaryCCWithDeltaDriver.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Binding/ContinuousControlValues.h"
#include "Oru-Core/Components/Controls/InfiniteRotaryWidget.h"

namespace
{
constexpr int kFullTurn = 360;
} // namespace

cInfiniteRotaryCCWithDeltaDriver::cInfiniteRotaryCCWithDeltaDriver(cInfiniteRotaryWidget* knob, const char* name)
    : cContinuousControllerWithDeltaDriver(name, 0, 255, false, true)
    , mKnob(knob)
{
    if (!mKnob)
    {
        LOG_ERROR("Rotary controller %s without a rotary", name);
        return;
    }
    // The knob is known by its driver's name, as every bound control.
    mKnob->setObjectName(QString::fromLatin1(name));
}

cInfiniteRotaryCCWithDeltaDriver::~cInfiniteRotaryCCWithDeltaDriver() = default;

UBYTE cInfiniteRotaryCCWithDeltaDriver::IsTouched()
{
    return mKnob && mKnob->IsDragging() ? 1 : 0;
}

UWORD cInfiniteRotaryCCWithDeltaDriver::GetValue()
{
    if (!mKnob)
    {
        return mCurrentValue;
    }
    const SWORD delta = static_cast<SWORD>(mKnob->TakeDelta());
    mLastDelta = delta;
    const int angle = mKnob->GetAngle();
    // One full turn from the reference angle spans the whole range.
    int offset = (angle - mReferenceAngle + kFullTurn) % kFullTurn;
    offset = offset < 0 ? offset + kFullTurn : offset; // a reference aligned to a value outside the range
    const double turned = static_cast<double>(offset) / kFullTurn;
    const UWORD value = static_cast<UWORD>(mMinimum + static_cast<int>(mNumberOfSteps * turned + 0.5));
    UWORD result = mCurrentValue;
    if (delta < 0)
    {
        if (value > mCurrentValue)
        {
            // The turn passed below the minimum: the reference follows the knob down.
            mCurrentValue = mMinimum;
            mReferenceAngle = angle;
        }
        else
        {
            mCurrentValue = value;
        }
        result = mCurrentValue;
    }
    else if (delta > 0)
    {
        if (value < mCurrentValue)
        {
            // The turn passed above the maximum: the reference stays one degree ahead of the knob.
            mCurrentValue = mMaximum;
            mReferenceAngle = (angle + 1) % kFullTurn;
        }
        else
        {
            mCurrentValue = value;
        }
        result = mCurrentValue;
    }
    return mMinimumIsOff && result == mMinimum ? 0 : result;
}

void cInfiniteRotaryCCWithDeltaDriver::SetValue(UWORD value)
{
    // A value from elsewhere is kept within the range before it moves the reference.
    mCurrentValue = ContinuousControlValues::LimitedValue(value, mMinimum, mMaximum, mMinimumIsOff);
    AlignReferenceAngle();
}

void cInfiniteRotaryCCWithDeltaDriver::SetRange(UWORD minimum, UWORD maximum, bool minimumIsOff)
{
    cContinuousControllerWithDeltaDriver::SetRange(minimum, maximum, minimumIsOff);
    AlignReferenceAngle();
}

SWORD cInfiniteRotaryCCWithDeltaDriver::GetDelta()
{
    return mLastDelta;
}

void cInfiniteRotaryCCWithDeltaDriver::ApplyDelta(SWORD /*delta*/)
{
}

void cInfiniteRotaryCCWithDeltaDriver::AlignReferenceAngle()
{
    const int angle = mKnob ? mKnob->GetAngle() : 0;
    mReferenceAngle = angle - static_cast<int>(static_cast<double>(mCurrentValue - mMinimum) / mNumberOfSteps * kFullTurn);
}
