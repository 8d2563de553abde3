#include "Common/Audio/Processing/Gate.h"

#include "Common/Audio/Engine/EngineContext.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"

#include <cmath>

namespace
{
constexpr UBYTE kStatusVersion = 1;
constexpr UWORD kStatusLength = 24;

constexpr GAIN kDefaultThreshold = -9216; // -36 dB
constexpr GAIN kDefaultGain = 5120;       // 20 dB
constexpr UWORD kDefaultAttack = 12072;
constexpr UWORD kDefaultHold = 31374;
constexpr UWORD kDefaultRelease = 28852;

constexpr float kPeriod = 1.6666666e-4f; // 1/6000 s, held in single precision
constexpr SLONG kOpenOffset = 7690;
constexpr SLONG kCloseOffset = 8458;
constexpr ULONG kLargestWord = 0x7FFFFF;

// Load defaults passes the parameters on in this order; the intermediate links them in the same order.
constexpr UWORD kOrder[] = {5, 0, 3, 1, 4, 2};
constexpr UWORD kLinkOrder[] = {0, 3, 1, 4, 2, 5};

double TimeOfCode(UWORD timeCode)
{
    return static_cast<double>(UWORDToLogValue(timeCode));
}
} // namespace

cGate::cGate(const char* name, cGateDriver* driver, cBatteryBackedSRAMManager* sram)
    : cProcessingBlock(name, kNumberOfParameters, false, sram, kFirstValidityWord, kSecondValidityWord)
    , mDriver(driver)
{
    mValidity.TakeFirst(mRegions);
    mThreshold.Take(mRegions);
    mGain.Take(mRegions);
    mHoldCode.Take(mRegions);
    mHoldCount.Take(mRegions);
    mReleaseCode.Take(mRegions);
    mReleaseCoefficient.Take(mRegions);
    mAttackCode.Take(mRegions);
    mAttackCoefficient.Take(mRegions);
    // In lives in the first byte of a two-byte region.
    mIn.Attach(mRegions.Take(2));
    if (mValidity.TakeSecondOrReset(mRegions, [&] { DriverLoadDefaults(); }))
    {
        WriteAll();
    }
}

cGate::~cGate()
{
    Unregister();
}

SLONG cGate::TimeCoefficient(UWORD timeCode)
{
    return FractionWord(1.0 - std::exp(-static_cast<double>(kPeriod) / TimeOfCode(timeCode)));
}

ULONG cGate::HoldCount(UWORD timeCode)
{
    return static_cast<ULONG>(std::trunc(TimeOfCode(timeCode) / static_cast<double>(kPeriod)));
}

void cGate::WriteAll() const
{
    mDriver->WriteIn(mIn != 0);
    mDriver->WriteThresholds(mThreshold);
    mDriver->WriteClosedGain(mGain);
    mDriver->WriteRelease(mReleaseCoefficient);
    mDriver->WriteAttack(mAttackCoefficient);
    mDriver->WriteHold(mHoldCount);
}

void cGate::LoadDefaults()
{
    mThreshold = kDefaultThreshold;
    mGain = kDefaultGain;
    mAttackCode = kDefaultAttack;
    mAttackCoefficient = TimeCoefficient(kDefaultAttack);
    mHoldCode = kDefaultHold;
    mHoldCount = HoldCount(kDefaultHold);
    mReleaseCode = kDefaultRelease;
    mReleaseCoefficient = TimeCoefficient(kDefaultRelease);
    mIn = 0;
    for (UWORD parameter : kOrder)
    {
        NotifyParameter(static_cast<UWORD>(PARAMETER_BASE + parameter));
    }
    WriteAll();
}

bool cGate::HandleParameter(cKivNetMessage* message)
{
    const UWORD method = message->mMethod;
    if (method < P_THRESHOLD || method > P_IN)
    {
        return false;
    }
    if (!RequireLength(message, method == P_IN ? 1 : 2))
    {
        return true;
    }
    const UWORD value = message->GetUWORD(0);
    switch (method)
    {
    case P_THRESHOLD:
        mThreshold = UWORDToSWORD(value);
        mDriver->WriteThresholds(mThreshold);
        break;
    case P_GAIN:
        mGain = UWORDToSWORD(value);
        mDriver->WriteClosedGain(mGain);
        break;
    case P_ATTACK:
        mAttackCode = value;
        mAttackCoefficient = TimeCoefficient(value);
        mDriver->WriteAttack(mAttackCoefficient);
        break;
    case P_RELEASE:
        mReleaseCode = value;
        mReleaseCoefficient = TimeCoefficient(value);
        mDriver->WriteRelease(mReleaseCoefficient);
        break;
    case P_HOLD:
        mHoldCode = value;
        mHoldCount = HoldCount(value);
        mDriver->WriteHold(mHoldCount);
        break;
    default:
        mIn = BoolToUBYTE(UBYTEToBool(message->GetUBYTE(0)));
        mDriver->WriteIn(mIn != 0);
        break;
    }
    InformListeners(message);
    return true;
}

void cGate::SetStatus(const cKivNetMessage* message)
{
    if (AcceptStatus(message, {{kStatusVersion, kStatusLength}}, "Mismatched version numbers") < 0)
    {
        return;
    }
    const GAIN threshold = message->GetSWORD(1);
    if (threshold != mThreshold)
    {
        mThreshold = threshold;
        mDriver->WriteThresholds(threshold);
        NotifyParameter(P_THRESHOLD);
    }
    const GAIN gain = message->GetSWORD(3);
    if (gain != mGain)
    {
        mGain = gain;
        mDriver->WriteClosedGain(gain);
        NotifyParameter(P_GAIN);
    }
    // The derived values of the status are taken as they are; the words go out when the code changed.
    mHoldCount = message->GetULONG(7);
    const UWORD holdCode = message->GetUWORD(5);
    if (holdCode != mHoldCode)
    {
        mHoldCode = holdCode;
        mDriver->WriteHold(mHoldCount);
        NotifyParameter(P_HOLD);
    }
    mReleaseCoefficient = message->GetSLONG(13);
    const UWORD releaseCode = message->GetUWORD(11);
    if (releaseCode != mReleaseCode)
    {
        mReleaseCode = releaseCode;
        mDriver->WriteRelease(mReleaseCoefficient);
        NotifyParameter(P_RELEASE);
    }
    mAttackCoefficient = message->GetSLONG(19);
    const UWORD attackCode = message->GetUWORD(17);
    if (attackCode != mAttackCode)
    {
        mAttackCode = attackCode;
        mDriver->WriteAttack(mAttackCoefficient);
        NotifyParameter(P_ATTACK);
    }
    const UBYTE in = BoolToUBYTE(UBYTEToBool(message->GetUBYTE(23)));
    if (in != mIn)
    {
        mIn = in;
        mDriver->WriteIn(in != 0);
        NotifyParameter(P_IN);
    }
}

UWORD cGate::WriteStatus(cKivNetMessage* message)
{
    message->SetLength(kStatusLength);
    message->SetUBYTE(kStatusVersion, 0);
    message->SetSWORD(mThreshold, 1);
    message->SetSWORD(mGain, 3);
    message->SetUWORD(mHoldCode, 5);
    message->SetULONG(mHoldCount, 7);
    message->SetUWORD(mReleaseCode, 11);
    message->SetSLONG(mReleaseCoefficient, 13);
    message->SetUWORD(mAttackCode, 17);
    message->SetSLONG(mAttackCoefficient, 19);
    message->SetUBYTE(mIn, 23);
    return kStatusLength;
}

bool cGate::WriteParameter(UWORD method, cKivNetMessage* message)
{
    switch (method)
    {
    case P_THRESHOLD:
    case P_GAIN:
        message->SetLength(2);
        message->SetUWORD(SWORDToUWORD(method == P_THRESHOLD ? mThreshold : mGain), 0);
        return true;
    case P_ATTACK:
    case P_HOLD:
    case P_RELEASE:
        message->SetLength(2);
        message->SetUWORD(method == P_ATTACK ? mAttackCode : method == P_HOLD ? mHoldCode : mReleaseCode, 0);
        return true;
    case P_IN:
        message->SetLength(1);
        message->SetUBYTE(mIn, 0);
        return true;
    default:
        return false;
    }
}

cGateIntermediate::cGateIntermediate(const char* name, const char* primaryName, const char* secondaryName)
    : cMirrorIntermediate(name, cGate::kNumberOfParameters)
{
    for (UWORD parameter = 0; parameter < 5; ++parameter)
    {
        Mirror(parameter, 2, 0);
    }
    Mirror(5, 1, 1);
    for (UWORD parameter : kLinkOrder)
    {
        LinkFrom(primaryName, static_cast<UWORD>(PARAMETER_BASE + parameter), true, true);
    }
    if (IsGivenName(secondaryName))
    {
        for (UWORD parameter : kLinkOrder)
        {
            LinkTo(secondaryName, static_cast<UWORD>(PARAMETER_BASE + parameter), false);
        }
    }
}

cGateIntermediate::~cGateIntermediate()
{
    Unregister();
}

cGateDriver::cGateDriver(const char* name, cDSPM5637x* dsp, ULONG addressA, ULONG addressB,
                         cBatteryBackedSRAMManager* sram)
    : cProcessingDriver(dsp)
    , mAddressA(addressA)
    , mAddressB(addressB)
{
    mGate = new cGate(name, this, sram);
    Adopt(mGate);
}

void cGateDriver::WriteThresholds(GAIN threshold) const
{
    // Far below the screens' range the differences leave the 16-bit gain range: they end at its lower limit
    // (a close threshold of about -128 dB) instead of wrapping round to a loud level.
    WriteY(mAddressA + 0, EngineCoeffLookup().GetCoefficient(SaturatedGain(threshold - kOpenOffset), false, false));
    WriteY(mAddressA + 7, EngineCoeffLookup().GetCoefficient(SaturatedGain(threshold - kCloseOffset), false, false));
}

void cGateDriver::WriteAttack(SLONG coefficient) const
{
    WriteY(mAddressA + 1, coefficient);
}

void cGateDriver::WriteHold(ULONG count) const
{
    // The DSP counts in 24 bits: a longer hold is held at the longest it can count.
    WriteY(mAddressA + 3, static_cast<SLONG>(count > kLargestWord ? kLargestWord : count));
}

void cGateDriver::WriteRelease(SLONG coefficient) const
{
    WriteY(mAddressA + 6, coefficient);
}

void cGateDriver::WriteClosedGain(GAIN gain) const
{
    WriteY(mAddressA + 8, EngineCoeffLookup().GetCoefficient(SaturatedGain(-static_cast<SLONG>(gain)), false, false));
}

void cGateDriver::WriteIn(bool in) const
{
    WriteY(mAddressB, in ? 0 : static_cast<SLONG>(kLargestWord));
    WriteY(mAddressB + 1, in ? static_cast<SLONG>(kLargestWord) : 0);
}
