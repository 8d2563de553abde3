/*
 * Turns presses of a soft key into steps of a strip's gain or send gain. The constructor reads
 * direction, target and limits from the setting and links kLevel to the strip's parameter.
 * LevelReceived keeps the value heard in mValue; a press, and later ticks while the key is held,
 * call Step, which moves mValue and sends it.
 */
#include "Common/Surface/SoftLevelControl.h"

#include "Common/Surface/SoftChannelControls.h"
#include "Common/Surface/SoftControlAssignmentHelpers.h"

namespace
{
// The upper limit is tested first, so it wins if the limits cross. The long argument arrives
// unwrapped: 0xFF00 plus 0x180 is 0x10080 and gives the upper limit.
UWORD Within(long value, UWORD lower, UWORD upper)
{
    if (value > upper)
    {
        return upper;
    }
    if (value < lower)
    {
        return lower;
    }
    return static_cast<UWORD>(value);
}
} // namespace

const cLevelSoftControl::tRow cLevelSoftControl::kParameterRows[] = {
    tRow::Calls<&cLevelSoftControl::LevelReceived, nullptr>(kLevel),
};
const cParameterTable<cLevelSoftControl> cLevelSoftControl::kParameters(cLevelSoftControl::kParameterRows);

cLevelSoftControl::cLevelSoftControl(const cSoftSetting& setting, UWORD key, cSoftLEDCallback* led)
    : cSoftControl(setting, key, led, kParameters.NumberOfParameters(), true)
{
    UseParameterTable(kParameters);
    const eSoftFunction function = setting.GetFunction();
    mUp = function == SOFT_FUNCTION_LEVEL_UP || function == SOFT_FUNCTION_SEND_LEVEL_UP;
    mSend = function == SOFT_FUNCTION_SEND_LEVEL_UP || function == SOFT_FUNCTION_SEND_LEVEL_DOWN;
    cSoftControlAssignmentHelpers* helpers = cSoftControlAssignmentHelpers::Instance();
    mStrip = helpers->NormaliseKey(SoftSettingStrip(setting));
    if (const auto* level = dynamic_cast<const cLevelSoftSetting*>(&setting))
    {
        mLower = level->GetLowerLimit();
        mUpper = level->GetUpperLimit();
    }
    if (const auto* send = dynamic_cast<const cSendLevelSoftSetting*>(&setting))
    {
        mDestination = send->GetDestination();
    }
    if (led)
    {
        return;
    }
    std::string object;
    UWORD parameter = 0;
    if (!mSend)
    {
        object = helpers->GetNetObjectName(mStrip);
        parameter = helpers->GetGainParameter(mStrip);
    }
    else if (helpers->IsSendGainConfigurationValid(mStrip, mDestination))
    {
        object = helpers->GetNetObjectName(mStrip);
        parameter = helpers->GetSendGainParameter(mStrip, mDestination);
    }
    // A send configuration that is not valid leaves both values as initialised, so no link is
    // made.
    if (parameter != 0 && !object.empty())
    {
        LinkFrom(object, parameter, kLevel, true, true);
    }
}

void cLevelSoftControl::LevelReceived(SLONG level)
{
    if (!IsLEDControl())
    {
        mValue = static_cast<UWORD>(level);
    }
}

// With limits 0 and 0x8000, a step from 0 gives 0x180, which is under kFloor, so the result is
// 0x5800; the next step gives 0x5980.
UWORD cLevelSoftControl::StepUp(UWORD current, UWORD lower, UWORD upper)
{
    UWORD value = current;
    if (current < upper)
    {
        value = Within(static_cast<long>(current) + kStep, lower, upper);
    }
    return value < kFloor ? kFloor : value;
}

// With a lower limit of 0, 0x5900 goes to 0x5780, under kFloor, and so to 0. With a lower limit of
// 0x6000, 0x6100 stops at 0x6000. A level already under the lower limit is not lifted to it.
UWORD cLevelSoftControl::StepDown(UWORD current, UWORD lower, UWORD upper)
{
    UWORD value = current;
    if (current >= lower)
    {
        value = current <= kStep ? 0 : Within(static_cast<long>(current) - kStep, lower, upper);
    }
    return value < kFloor ? 0 : value;
}

void cLevelSoftControl::Step()
{
    mValue = mUp ? StepUp(mValue, mLower, mUpper) : StepDown(mValue, mLower, mUpper);
    InformOwnUWORD(kLevel, mValue);
}

void cLevelSoftControl::SwitchChanged(bool pressed)
{
    if (!pressed || IsLEDControl())
    {
        return;
    }
    mCounter = kRepeatTicks;
    Step();
}

void cLevelSoftControl::ActionTick()
{
    if (!mPressed || IsLEDControl())
    {
        return;
    }
    if (--mCounter <= 0)
    {
        // A count of 1 reaches 0 at the next decrement; the next press restores the longer wait.
        mCounter = 1;
        Step();
    }
}
