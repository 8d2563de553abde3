#include "Common/Audio/Mixers/AutoMicMixer.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SystemBuilder.h"
#include "KivNet/Core/ValueConversions.h"

namespace
{
// Chair thresholds in dB by sensitivity index.
const int kChairThresholdDB[cAutoMicMixer::kChairThresholds] = {0, -20, -25, -30, -34, -40, -45, -50, -60, -64, -72};
} // namespace

cAutoMicMixer::cAutoMicMixer(ULONG filterBlockAddress, cBatteryBackedSRAMManager* sram,
                             const sInputConfigurationSettings* inputConfiguration)
    : cNetObject(ObjectName(OBJECT_AUTO_MIC_MIXER), kNumberOfParameters, false, false)
    , mFilterBlockAddress(filterBlockAddress)
    , mInputConfiguration(inputConfiguration)
    , mRegions(sram, ObjectName(OBJECT_AUTO_MIC_MIXER))
    , mValidity(kFirstValidityValue, kSecondValidityValue)
{
    TakeRegions();
    if (mValidity.IsValid())
    {
        ResetRuntimeState();
    }
    else
    {
        LoadDefaults();
        mValidity.Write();
    }
    bool flags[kInputs];
    for (int n = 0; n < kInputs; ++n)
    {
        flags[n] = IsInputOn(n);
    }
    RemoveStereoInputs(flags);
    for (int n = 0; n < kInputs; ++n)
    {
        mOn.Set(static_cast<size_t>(n), flags[n] ? 1 : 0);
        sInput& input = mInput[n];
        if (flags[n])
        {
            ++mOnCount;
            input.mGain = IsBypassed() ? 0 : GAIN_OFF;
        }
        else
        {
            input.mGain = 0;
        }
        input.mSent = input.mGain;
        UpdateSideChainGain(n);
    }
    LinkParameters();
}

cAutoMicMixer::~cAutoMicMixer()
{
    Unregister();
}

void cAutoMicMixer::TakeRegions()
{
    // The order and the sizes are the layout of the memory image.
    mValidity.TakeFirst(mRegions);
    mOn.Take(mRegions, kInputs);
    mSolo.Take(mRegions);
    mMode.Take(mRegions);
    mHPF.Take(mRegions);
    mLPF.Take(mRegions);
    mOffAttenuation.Take(mRegions);
    mHold.Take(mRegions);
    mNOMAttenuation.Take(mRegions);
    mPriority.Take(mRegions, kInputs);
    mChair.Take(mRegions, kInputs);
    mChairDuck.Take(mRegions);
    mReserved.Take(mRegions);
    mBestMic.Take(mRegions);
    mChairSensitivity.Take(mRegions);
    mBypass.Take(mRegions);
    mFollowFader.Take(mRegions);
    mMute.Take(mRegions, kInputs);
    mFader.Take(mRegions, kInputs);
    mValidity.TakeSecond(mRegions);
}

void cAutoMicMixer::LoadDefaults()
{
    for (size_t n = 0; n < kInputs; ++n)
    {
        mOn.Set(n, 0);
        mPriority.Set(n, 0);
        mChair.Set(n, 0);
        mMute.Set(n, 0);
        mFader.Set(n, 0);
    }
    mSolo = -1;
    mMode = kModeNOM;
    mHPF = kDefaultHPF;
    mLPF = kDefaultLPF;
    mOffAttenuation = kDefaultOffAttenuation;
    mHold = kDefaultHold;
    mNOMAttenuation = 0;
    mChairDuck = kDefaultChairDuck;
    mReserved = 0;
    mBestMic = 1;
    mChairSensitivity = kDefaultChairSensitivity;
    mBypass = 0;
    mFollowFader = 0;
    ResetRuntimeState();
}

void cAutoMicMixer::ResetRuntimeState()
{
    mAlternate = false;
    mOnCount = 0;
    mOpenChairs = 0;
    for (sInput& input : mInput)
    {
        input.mHold = 0;
        input.mOpen = false;
        input.mActivity = 0;
        input.mSide = 0;
    }
    mLastInput = -1;
    mLoudest = 0;
    SetChairSensitivity(mChairSensitivity.Get());
    CalculateSideChainFilters();
    WriteSideChainFilters();
    WriteDetectorConstants();
}

void cAutoMicMixer::LinkParameters()
{
    const char* self = GetName();
    const char* inputMixer = ObjectName(OBJECT_INPUT_MIXER);
    for (UWORD n = 0; n < kInputs; ++n)
    {
        AddParameterLink(self, static_cast<UWORD>(P_GAIN_BASE + n), inputMixer,
                         static_cast<UWORD>(kInputMixerLevelOffset + n), true, false, true);
        AddParameterLink(inputMixer, static_cast<UWORD>(kInputMixerMute + n), self, static_cast<UWORD>(P_MUTE_BASE + n),
                         false, false, true);
        AddParameterLink(inputMixer, static_cast<UWORD>(kInputMixerFader + n), self,
                         static_cast<UWORD>(P_FADER_BASE + n), false, false, true);
    }
    AddParameterLink(ObjectName(OBJECT_METERING_SOURCES), kMeteringLevels, self, P_LEVELS, false, false, false);
}

GAIN cAutoMicMixer::ChairThreshold(int index)
{
    if (index < 0 || index >= kChairThresholds)
    {
        return 0;
    }
    return static_cast<GAIN>(kChairThresholdDB[index] * 256);
}

void cAutoMicMixer::SetChairSensitivity(int index)
{
    // The table has entries 0 to 10 only: an index outside them is held at the nearest end.
    if (index < 0)
    {
        index = 0;
    }
    else if (index >= kChairThresholds)
    {
        index = kChairThresholds - 1;
    }
    mChairSensitivity = static_cast<SWORD>(index);
    mChairThreshold = ChairThreshold(index);
}

bool cAutoMicMixer::IsStereo(int n) const
{
    return mInputConfiguration && mInputConfiguration->mStereoLinked[n / 2];
}

void cAutoMicMixer::RemoveStereoInputs(bool flags[kInputs]) const
{
    for (int n = 0; n < kInputs; ++n)
    {
        if (IsStereo(n))
        {
            flags[n] = false;
        }
    }
}

void cAutoMicMixer::EntrypointMessage(cKivNetMessage* message)
{
    if (HandleStatusMethods(
            message, [this, message](bool direct) {
                if (mRecallBlock.Allows(direct))
                {
                    SetStatus(message);
                }
            },
            [this, message] { ReplyStatus(message); }))
    {
        return;
    }
    if (message->mMethod >= P_LEVELS && message->mMethod < P_LEVELS + kNumberOfParameters)
    {
        HandleParameter(message);
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cAutoMicMixer::HandleParameter(cKivNetMessage* message)
{
    const UWORD method = message->mMethod;
    if (method == P_LEVELS)
    {
        ProcessLevels(message);
        InformListeners(message);
        return;
    }
    if (HandleInputParameter(message))
    {
        return;
    }
    const bool isFlag = method == P_NOM_ATTENUATION || method == P_MODE || method == P_ON_COUNT ||
                        method == P_BEST_MIC || method == P_BYPASS || method == P_FOLLOW_FADER;
    if (!RequireLength(message, isFlag ? 1 : 2))
    {
        return;
    }
    if (!ApplyMixerParameter(method, *message))
    {
        LogUnknownMethod(message);
        return;
    }
    InformListeners(message);
}

bool cAutoMicMixer::ApplyMixerParameter(UWORD method, const cKivNetMessage& message)
{
    switch (method)
    {
    case P_OFF_ATTENUATION:
        mOffAttenuation = UWORDToSWORD(message.GetUWORD(0));
        break;
    case P_HOLD:
        mHold = static_cast<UWORD>(message.GetUWORD(0) >> 2);
        break;
    case P_NOM_ATTENUATION:
        mNOMAttenuation = message.GetUBYTE(0);
        break;
    case P_MODE:
        mMode = BoolToUBYTE(UBYTEToBool(message.GetUBYTE(0)));
        WriteDetectorConstants();
        break;
    case P_HPF:
    case P_LPF:
        (method == P_HPF ? mHPF : mLPF) = message.GetUWORD(0);
        CalculateSideChainFilters();
        WriteSideChainFilters();
        break;
    case P_CHAIR_DUCK:
        mChairDuck = UWORDToSWORD(message.GetUWORD(0));
        break;
    case P_ON_COUNT:
        break;
    case P_BEST_MIC:
        mBestMic = BoolToUBYTE(UBYTEToBool(message.GetUBYTE(0)));
        break;
    case P_CHAIR_SENSITIVITY:
        SetChairSensitivity((static_cast<int>(message.GetUWORD(0)) - 0x8000) / 16);
        break;
    case P_BYPASS:
        mBypass = BoolToUBYTE(UBYTEToBool(message.GetUBYTE(0)));
        ApplyBypass();
        break;
    case P_FOLLOW_FADER:
        mFollowFader = BoolToUBYTE(UBYTEToBool(message.GetUBYTE(0)));
        for (int n = 0; n < kInputs; ++n)
        {
            UpdateSideChainGain(n);
        }
        break;
    default:
        return false;
    }
    return true;
}

bool cAutoMicMixer::HandleInputParameter(cKivNetMessage* message)
{
    const UWORD method = message->mMethod;
    const UWORD bases[] = {P_GAIN_BASE,  P_ON_BASE,          P_PRIORITY_BASE, P_SOLO_BASE, P_CHAIR_BASE,
                           P_FADER_RESET_BASE, P_MUTE_BASE, P_FADER_BASE};
    UWORD base = 0;
    for (UWORD candidate : bases)
    {
        if (method >= candidate && method < candidate + kInputs)
        {
            base = candidate;
        }
    }
    if (base == 0)
    {
        return false;
    }
    const int n = method - base;
    const bool isFlag = base == P_ON_BASE || base == P_SOLO_BASE || base == P_CHAIR_BASE || base == P_MUTE_BASE;
    if (!RequireLength(message, isFlag ? 1 : 2))
    {
        return true;
    }
    const bool flag = isFlag && UBYTEToBool(message->GetUBYTE(0));
    switch (base)
    {
    case P_GAIN_BASE:
        mInput[n].mUnsent = true;
        break;
    case P_ON_BASE:
        if (flag && IsStereo(n))
        {
            // Refused: every control, the requester's included, returns to off.
            InformOwnUBYTE(method, 0);
            return true;
        }
        SetInputOn(flag, n);
        break;
    case P_PRIORITY_BASE:
        mPriority.Set(static_cast<size_t>(n), UWORDToSWORD(message->GetUWORD(0)));
        break;
    case P_SOLO_BASE:
        if (!SetSolo(flag, n))
        {
            return true;
        }
        break;
    case P_CHAIR_BASE:
        if (!SetChair(flag, n))
        {
            return true;
        }
        break;
    case P_FADER_RESET_BASE:
        break;
    case P_MUTE_BASE:
        mMute.Set(static_cast<size_t>(n), BoolToUBYTE(flag));
        UpdateSideChainGain(n);
        break;
    case P_FADER_BASE:
    {
        const GAIN fader = UWORDToSWORD(message->GetUWORD(0));
        mFader.Set(static_cast<size_t>(n), fader == GAIN_OFF ? kLevelFloor : fader);
        UpdateSideChainGain(n);
        break;
    }
    default:
        break;
    }
    InformListeners(message);
    return true;
}

void cAutoMicMixer::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    auto sendByte = [&](UBYTE value) {
        SendOwnUBYTE(connectionId, handle, method, value);
    };
    auto sendWord = [&](UWORD value) {
        SendOwnUWORD(connectionId, handle, method, value);
    };
    auto in = [parameter](UWORD base) { return parameter >= base && parameter < base + kInputs; };
    if (in(P_GAIN_BASE))
    {
        sendWord(SWORDToUWORD(mInput[parameter - P_GAIN_BASE].mGain));
    }
    else if (in(P_ON_BASE))
    {
        sendByte(mOn.Get(parameter - P_ON_BASE));
    }
    else if (in(P_CHAIR_BASE))
    {
        sendByte(mChair.Get(parameter - P_CHAIR_BASE));
    }
    else if (in(P_MUTE_BASE))
    {
        sendByte(mMute.Get(parameter - P_MUTE_BASE));
    }
    else if (in(P_PRIORITY_BASE))
    {
        sendWord(SWORDToUWORD(mPriority.Get(parameter - P_PRIORITY_BASE)));
    }
    else if (in(P_SOLO_BASE))
    {
        sendByte(BoolToUBYTE(mSolo.Get() == parameter - P_SOLO_BASE));
    }
    else if (in(P_FADER_RESET_BASE))
    {
        sendWord(SWORDToUWORD(0));
    }
    else
    {
        switch (parameter)
        {
        case P_OFF_ATTENUATION:
            sendWord(SWORDToUWORD(mOffAttenuation.Get()));
            break;
        case P_CHAIR_DUCK:
            sendWord(SWORDToUWORD(mChairDuck.Get()));
            break;
        case P_HOLD:
            sendWord(static_cast<UWORD>(mHold.Get() * 4));
            break;
        case P_NOM_ATTENUATION:
            sendByte(mNOMAttenuation.Get());
            break;
        case P_MODE:
            sendByte(mMode.Get());
            break;
        case P_BEST_MIC:
            sendByte(mBestMic.Get());
            break;
        case P_BYPASS:
            sendByte(mBypass.Get());
            break;
        case P_FOLLOW_FADER:
            sendByte(mFollowFader.Get());
            break;
        case P_HPF:
            sendWord(mHPF.Get());
            break;
        case P_LPF:
            sendWord(mLPF.Get());
            break;
        case P_ON_COUNT:
            sendByte(static_cast<UBYTE>(mOnCount));
            break;
        case P_CHAIR_SENSITIVITY:
            sendWord(static_cast<UWORD>((mChairSensitivity.Get() + 2048) * 16));
            break;
        default:
            cNetObject::UpdateNewObject(connectionId, handle, method, parameter);
            break;
        }
    }
}
