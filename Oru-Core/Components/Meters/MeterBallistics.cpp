/*
 * Moves the shown level towards each new value within the attack and release limits, after taking
 * the first one unchanged.
 */
#include "Oru-Core/Components/Meters/MeterBallistics.h"

#include "Common/Shared/MeteringUtility.h"

GAIN cMeterBallistics::Take(GAIN v)
{
    if (!mHasLevel.load())
    {
        mLevel.store(v);
        mHasLevel.store(true);
        return v;
    }
    const GAIN next = cMeteringUtility::GetNextMeterValue(mLevel.load(), v, mAttack.load(), mRelease.load());
    mLevel.store(next);
    return next;
}
