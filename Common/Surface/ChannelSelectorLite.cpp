#include "Common/Surface/ChannelSelectorLite.h"

#include "KivNet/Core/SystemBuilder.h"
#include "KivNet/Core/ValueConversions.h"

namespace
{
constexpr UWORD kPreampLower = 0x8500;
constexpr UWORD kPreampUpper = 0xBC00;
constexpr UWORD kTrimLower = 0x6800;
constexpr UWORD kTrimUpper = 0x9800;
} // namespace

cChannelSelectorLite::cChannelSelectorLite(const char* name, cProcessingSurfaceVisibilityActuatorInterface* actuator,
                                           const IcProcessingSourceQuery* sources, const std::string& unitPrefix)
    : cNetObject(name, 9)
    , mVisibility(std::make_unique<cProcessingSurfaceVisibilityManager>(actuator, sources))
    , mSources(sources)
{
    const std::string selector = unitPrefix + "Channel Selector";
    AddParameterLink(selector.c_str(), 0x2058, GetName(), kSelectedChannel, false, false, true);
    AddParameterLink(selector.c_str(), 0x1FF8, GetName(), kPreampGain, true, false, true);
    AddParameterLink(selector.c_str(), 0x1FF9, GetName(), kTrim, true, false, true);
    AddParameterLink(GetName(), kRotaryRange, "Control Surface Preamp Gain Rotary", 0x1002, true, false, true);
    AddParameterLink(GetName(), kRotaryValue, "Control Surface Preamp Gain Rotary", 0x1000, true, false, true);
    AddParameterLink(GetName(), kTrimLED, "Control Surface Trim LED", 0x1000, false, false, true);
    AddParameterLink(selector.c_str(), 0x2023, GetName(), kFirstEQType, false, false, false);
    AddParameterLink(selector.c_str(), 0x2024, GetName(), kSecondEQType, false, false, false);
}

cChannelSelectorLite::~cChannelSelectorLite()
{
    Unregister();
    mVisibility.reset();
}

UBYTE cChannelSelectorLite::KindOf(eChannelStripType type, UBYTE number)
{
    if (number == 255)
    {
        return kKindNone;
    }
    if (IsMixStripType(type))
    {
        return kKindMixOutput;
    }
    switch (type)
    {
    case STRIP_INPUT:
        return kKindInput;
    case STRIP_FX_RETURN:
        return kKindFXReturn;
    case STRIP_MONO_WEDGE:
    case STRIP_STEREO_IEM:
        return kKindMonitor;
    default:
        return kKindNone;
    }
}

bool cChannelSelectorLite::HasPreAmp() const
{
    if (!mSources || !mSources->HasPreAmpSource(mKind, mNumber))
    {
        return false;
    }
    return mKind != kKindInput || mSources->GetPreAmpOption(mNumber) == 0;
}

void cChannelSelectorLite::UpdateVisibility()
{
    InformOwnUBYTE(kBeforeUpdate, 0);
    mVisibility->UpdateSurfaceControls(mKind, mType, mNumber, mFirstEQType, mSecondEQType);
}

void cChannelSelectorLite::SendRange()
{
    const bool preamp = HasPreAmp();
    cKivNetMessage& message = StartOwnChange(kRotaryRange, 5);
    message.SetUWORD(preamp ? kPreampLower : kTrimLower, 0);
    message.SetUWORD(preamp ? kPreampUpper : kTrimUpper, 2);
    message.SetUBYTE(0, 4);
    InformListeners(&message);
}

void cChannelSelectorLite::SendRotaryValue()
{
    InformOwnUWORD(kRotaryValue, HasPreAmp() ? mPreampGain : mTrim);
}

void cChannelSelectorLite::Refresh()
{
    UpdateVisibility();
    SendRange();
    InformOwnUBYTE(kTrimLED, BoolToUBYTE(!HasPreAmp()));
    SendRotaryValue();
}

void cChannelSelectorLite::InputChanged(UBYTE input)
{
    if (mKind == kKindInput && input == mNumber)
    {
        Refresh();
    }
}

void cChannelSelectorLite::MixOutputsChanged()
{
    if (mKind == kKindMixOutput)
    {
        Refresh();
    }
}

void cChannelSelectorLite::EntrypointMessage(cKivNetMessage* message)
{
    const UWORD method = message->mMethod;
    if (method < kSelectedChannel || method > kRotaryValue)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    switch (method)
    {
    case kSelectedChannel:
        if (RequireLength(message, 3))
        {
            mType = static_cast<eChannelStripType>(message->GetUBYTE(0));
            mNumber = message->GetUBYTE(2);
            mKind = KindOf(mType, mNumber);
            UpdateVisibility();
            SendRange();
            SendRotaryValue();
            InformOwnUBYTE(kTrimLED, BoolToUBYTE(!HasPreAmp()));
        }
        return;
    case kFirstEQType:
    case kSecondEQType:
        if (RequireLength(message, 1))
        {
            (method == kFirstEQType ? mFirstEQType : mSecondEQType) = message->GetUBYTE(0);
            UpdateVisibility();
        }
        return;
    default:
        break;
    }
    if (RequireLength(message, 2))
    {
        GainReceived(method, message->GetUWORD(0));
    }
}

// The pre-amp gain or the trim from the engine (the rotary shows the one the channel's source has), or the
// rotary turned (it sets that one).
void cChannelSelectorLite::GainReceived(UWORD method, UWORD value)
{
    if (method == kPreampGain)
    {
        mPreampGain = value;
        if (HasPreAmp())
        {
            InformOwnUWORD(kRotaryValue, value);
        }
    }
    else if (method == kTrim)
    {
        mTrim = value;
        if (!HasPreAmp())
        {
            InformOwnUWORD(kRotaryValue, value);
        }
    }
    else if (HasPreAmp())
    {
        mPreampGain = value;
        InformOwnUWORD(kPreampGain, value);
    }
    else
    {
        mTrim = value;
        InformOwnUWORD(kTrim, value);
    }
}

void cChannelSelectorLite::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    const bool preamp = HasPreAmp();
    if (parameter == kRotaryValue)
    {
        SendOwnUWORD(connectionId, handle, method, preamp ? mPreampGain : mTrim);
    }
    else if (parameter == kRotaryRange)
    {
        mControlMessage.SetLength(5);
        mControlMessage.SetUWORD(preamp ? kPreampLower : kTrimLower, 0);
        mControlMessage.SetUWORD(preamp ? kPreampUpper : kTrimUpper, 2);
        mControlMessage.SetUBYTE(0, 4);
        SendControlMessage(connectionId, handle, method, 5);
    }
    else if (parameter == kTrimLED)
    {
        SendOwnUBYTE(connectionId, handle, method, BoolToUBYTE(!preamp));
    }
    else
    {
        cNetObject::UpdateNewObject(connectionId, handle, method, parameter);
    }
}
