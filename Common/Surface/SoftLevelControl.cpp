#include "Common/Surface/SoftLevelControl.h"

#include "Common/Surface/SoftChannelControls.h"
#include "Common/Surface/SoftControlAssignmentHelpers.h"

namespace
{
constexpr UWORD kValue = 0x1000;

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

cLevelSoftControl::cLevelSoftControl(const cSoftSetting& setting, UWORD key, cSoftLEDCallback* led)
    : cSoftControl(setting, key, led, 1, true)
{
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
    if (parameter != 0 && !object.empty())
    {
        LinkFrom(object, parameter, kValue, true, true);
    }
}

void cLevelSoftControl::EntrypointMessage(cKivNetMessage* message)
{
    if (message->mMethod != kValue)
    {
        cSoftControl::EntrypointMessage(message);
        return;
    }
    if (!IsLEDControl() && RequireLength(message, 2))
    {
        mValue = message->GetUWORD(0);
    }
}

UWORD cLevelSoftControl::StepUp(UWORD current, UWORD lower, UWORD upper)
{
    UWORD value = current;
    if (current < upper)
    {
        value = Within(static_cast<long>(current) + kStep, lower, upper);
    }
    return value < kFloor ? kFloor : value;
}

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
    InformOwnUWORD(kValue, mValue);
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
        mCounter = 1;
        Step();
    }
}
