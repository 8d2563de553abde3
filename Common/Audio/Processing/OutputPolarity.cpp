#include "Common/Audio/Processing/OutputPolarity.h"

#include "KivNet/Core/ValueConversions.h"

namespace
{
constexpr UBYTE kStatusVersion = 1;
} // namespace

cOutputPolarity::cOutputPolarity(const char* name, cBatteryBackedSRAMManager* sram,
                                 cOutputPolarityTarget* channelMapper)
    : cProcessingBlock(name, kFlags, false, sram, kFirstValidityWord, kSecondValidityWord)
    , mChannelMapper(channelMapper)
{
    mValidity.TakeFirst(mRegions);
    mLocal.Take(mRegions, kLocalOutputs);
    mRivlo.Take(mRegions, kRivloOutputs);
    mIOPort.Take(mRegions, kIOPortOutputs);
    mValidity.TakeSecondOrReset(mRegions, [&] {
        for (UWORD flag = 0; flag < kFlags; ++flag)
        {
            SetFlag(flag, 0);
        }
    });
}

cOutputPolarity::~cOutputPolarity()
{
    Unregister();
}

UBYTE cOutputPolarity::Flag(UWORD flag) const
{
    if (flag < kLocalOutputs)
    {
        return mLocal.Get(flag);
    }
    if (flag < kLocalOutputs + kRivloOutputs)
    {
        return mRivlo.Get(flag - kLocalOutputs);
    }
    return mIOPort.Get(flag - kLocalOutputs - kRivloOutputs);
}

void cOutputPolarity::SetFlag(UWORD flag, UBYTE value)
{
    if (flag < kLocalOutputs)
    {
        mLocal.Set(flag, value);
    }
    else if (flag < kLocalOutputs + kRivloOutputs)
    {
        mRivlo.Set(flag - kLocalOutputs, value);
    }
    else
    {
        mIOPort.Set(flag - kLocalOutputs - kRivloOutputs, value);
    }
}

void cOutputPolarity::Apply(UWORD flag, bool invert)
{
    SetFlag(flag, BoolToUBYTE(invert));
    if (!mChannelMapper)
    {
        return;
    }
    if (flag < kLocalOutputs)
    {
        mChannelMapper->ApplyLocalOutput(static_cast<UBYTE>(flag));
    }
    else if (flag < kLocalOutputs + kRivloOutputs)
    {
        mChannelMapper->ApplyRivloOutput(static_cast<UBYTE>(flag - kLocalOutputs));
    }
    else
    {
        mChannelMapper->ApplyIOPortOutput(static_cast<UBYTE>(flag - kLocalOutputs - kRivloOutputs));
    }
}

void cOutputPolarity::LoadDefaults()
{
    for (UWORD flag = 0; flag < kFlags; ++flag)
    {
        if (Flag(flag) != 0)
        {
            Apply(flag, false);
            NotifyUBYTE(static_cast<UWORD>(PARAMETER_BASE + flag), 0);
        }
    }
}

bool cOutputPolarity::HandleParameter(cKivNetMessage* message)
{
    const UWORD flag = static_cast<UWORD>(message->mMethod - PARAMETER_BASE);
    if (flag >= kFlags)
    {
        return false;
    }
    if (RequireLength(message, 1))
    {
        Apply(flag, UBYTEToBool(message->GetUBYTE(0)));
        InformListeners(message);
    }
    return true;
}

void cOutputPolarity::SetStatus(const cKivNetMessage* message)
{
    if (AcceptStatus(message, {{kStatusVersion, static_cast<UWORD>(kFlags + 1)}}, nullptr) < 0)
    {
        return;
    }
    for (UWORD flag = 0; flag < kFlags; ++flag)
    {
        const UBYTE value = message->GetUBYTE(1 + flag);
        const bool invert = UBYTEToBool(value);
        if (BoolToUBYTE(invert) != Flag(flag))
        {
            Apply(flag, invert);
            NotifyUBYTE(static_cast<UWORD>(PARAMETER_BASE + flag), value);
        }
    }
}

UWORD cOutputPolarity::WriteStatus(cKivNetMessage* message)
{
    const UWORD length = static_cast<UWORD>(kFlags + 1);
    message->SetLength(length);
    message->SetUBYTE(kStatusVersion, 0);
    for (UWORD flag = 0; flag < kFlags; ++flag)
    {
        message->SetUBYTE(Flag(flag), 1 + flag);
    }
    return length;
}

bool cOutputPolarity::WriteParameter(UWORD method, cKivNetMessage* message)
{
    const UWORD flag = static_cast<UWORD>(method - PARAMETER_BASE);
    if (method < PARAMETER_BASE || flag >= kFlags)
    {
        return false;
    }
    message->SetLength(1);
    message->SetUBYTE(Flag(flag), 0);
    return true;
}
