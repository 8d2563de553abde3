#include "Common/Audio/IO/SignalGeneratorManager.h"

#include "Common/Audio/Engine/EngineContext.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/IO/SignalGeneratorDriver.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"

#include <cmath>

namespace
{
constexpr double kPi = 3.14159265358979323846;
constexpr double kSampleRate = 48000.0;
constexpr double kWordScale = 8388608.0; // 2^23
constexpr double kInverseQ = 0.22936;

const SLONG kWhiteNoiseFilter[cSignalGeneratorDriver::kNoiseFilterWords] = {0, 0, 0, 0, 0x400000, 0, 0, 0, 0, 0x40000};
const SLONG kPinkNoiseFilter[cSignalGeneratorDriver::kNoiseFilterWords] = {
    -37141, 61729, 2570459, 1606404, 98871, 2100960, -4420443, -193846, 454107, 2321363,
};

SLONG Word(double value)
{
    return static_cast<SLONG>(std::trunc(value * kWordScale));
}

double Hertz(UWORD code)
{
    return static_cast<double>(UWORDToFrequency(code));
}
} // namespace

cSignalGeneratorManager::cSignalGeneratorManager(cBatteryBackedSRAMManager* sram, cSignalGeneratorDriver* driver)
    : cNetObject(ObjectName(OBJECT_SIGNAL_GENERATOR_MANAGER), 4, false, false)
    , mDriver(driver)
    , mRegions(sram, ObjectName(OBJECT_SIGNAL_GENERATOR_MANAGER))
    , mValidity(kFirstValidityWord, kSecondValidityWord)
    , mMessages(this)
{
    mValidity.TakeFirst(mRegions);
    mType.Take(mRegions);
    mFrequency.Take(mRegions);
    mLevel.Take(mRegions);
    mMute.Take(mRegions);
    mValidity.TakeSecondOrReset(mRegions, [&] {
        mType = kDefaultType;
        mFrequency = kDefaultFrequency;
        mLevel = kDefaultLevel;
        mMute = 0;
    });
    OnSignalTypeChange();
    OnFrequencyChange();
    UpdateLevel();
    UpdateMute();
}

cSignalGeneratorManager::~cSignalGeneratorManager()
{
    Unregister();
}

UWORD cSignalGeneratorManager::ReportedLevel(GAIN stored)
{
    if (stored == GAIN_OFF)
    {
        return SWORDToUWORD(GAIN_OFF);
    }
    const SLONG reported = static_cast<SLONG>(stored) + kLevelOffset;
    return SWORDToUWORD(static_cast<GAIN>(reported > 32767 ? 32767 : reported));
}

GAIN cSignalGeneratorManager::StoredLevel(UWORD wire)
{
    const GAIN gain = UWORDToSWORD(wire);
    if (gain == GAIN_OFF)
    {
        return GAIN_OFF;
    }
    // The quietest gains would fall below the 16-bit range: they end at its lowest value, which is not off.
    const SLONG stored = static_cast<SLONG>(gain) - kLevelOffset;
    return static_cast<GAIN>(stored < -32768 ? -32768 : stored);
}

void cSignalGeneratorManager::BandPassFilter(double hertz, SLONG words[10])
{
    const double k = 2.0 * kPi * hertz / std::tan(kPi * hertz / kSampleRate);
    const double w = 2.0 * kPi * hertz;
    const double b = kInverseQ * k * w;
    const double g = 1.0 / (2.0 * (k * k + w * w + b));
    words[0] = Word(-b * g);
    words[1] = 0;
    words[2] = Word(-(k * k + w * w - b) * g);
    words[3] = Word(2.0 * (k * k - w * w) * g);
    words[4] = Word(b * g);
    words[5] = 0;
    words[6] = 0;
    words[7] = 0;
    words[8] = 0;
    words[9] = Word((std::pow(10.0, 1.95) / std::sqrt(hertz)) / 32.0);
}

void cSignalGeneratorManager::UpdateLevel()
{
    if (IsMuted() || !mDriver)
    {
        return;
    }
    const SLONG coefficient = EngineCoeffLookup().GetCoefficient(GetStoredLevel(), false, false);
    if (GetSignalType() == SIGNAL_SINE)
    {
        mDriver->WriteLevels(coefficient, 0);
    }
    else
    {
        mDriver->WriteLevels(0, coefficient);
    }
}

void cSignalGeneratorManager::UpdateMute()
{
    if (!IsMuted())
    {
        UpdateLevel();
    }
    else if (mDriver)
    {
        mDriver->WriteLevels(0, 0);
    }
}

void cSignalGeneratorManager::OnFrequencyChange()
{
    if (!mDriver)
    {
        return;
    }
    const double hertz = Hertz(GetFrequencyCode());
    switch (GetSignalType())
    {
    case SIGNAL_SINE:
    {
        const double omega = 2.0 * kPi * hertz / kSampleRate;
        mDriver->WriteOscillator(Word(std::cos(omega)), Word(std::sin(omega)));
        break;
    }
    case SIGNAL_BAND_PASS_NOISE:
    {
        SLONG words[cSignalGeneratorDriver::kNoiseFilterWords];
        BandPassFilter(hertz, words);
        mDriver->WriteNoiseFilter(words);
        break;
    }
    case SIGNAL_WHITE_NOISE:
    case SIGNAL_PINK_NOISE:
        break;
    default:
        LOG_ERROR("Unknown SignalType = %d", static_cast<int>(GetSignalType()));
        break;
    }
}

void cSignalGeneratorManager::OnSignalTypeChange()
{
    UpdateLevel();
    if (!mDriver)
    {
        return;
    }
    switch (GetSignalType())
    {
    case SIGNAL_SINE:
        OnFrequencyChange();
        break;
    case SIGNAL_WHITE_NOISE:
        mDriver->WriteNoiseFilter(kWhiteNoiseFilter);
        break;
    case SIGNAL_PINK_NOISE:
        mDriver->WriteNoiseFilter(kPinkNoiseFilter);
        break;
    case SIGNAL_BAND_PASS_NOISE:
        OnFrequencyChange();
        break;
    default:
        LOG_ERROR("Unknown SignalType = %d", static_cast<int>(GetSignalType()));
        break;
    }
}

void cSignalGeneratorManager::SetStatus(const cKivNetMessage* message)
{
    if (AcceptStatus(message, {{kStatusVersion, kStatusLength}}, "Mismatched version numbers") < 0)
    {
        return;
    }
    mType = message->GetUBYTE(1);
    mFrequency = message->GetUWORD(2);
    mLevel = message->GetSWORD(4);
    mMute = BoolToUBYTE(UBYTEToBool(message->GetUBYTE(6)));
    OnSignalTypeChange();
    UpdateMute();
    OnFrequencyChange();
    for (UWORD parameter = P_TYPE; parameter <= P_MUTE; ++parameter)
    {
        WriteParameter(parameter);
        mMessages.InformMessage(parameter);
    }
}

void cSignalGeneratorManager::WriteStatus()
{
    mControlMessage.SetLength(kStatusLength);
    mControlMessage.SetUBYTE(kStatusVersion, 0);
    mControlMessage.SetUBYTE(static_cast<UBYTE>(GetSignalType()), 1);
    mControlMessage.SetUWORD(GetFrequencyCode(), 2);
    mControlMessage.SetSWORD(GetStoredLevel(), 4);
    mControlMessage.SetUBYTE(mMute.Get(), 6);
}

// The current value of a parameter, in its form, into the outgoing record.
void cSignalGeneratorManager::WriteParameter(UWORD parameter)
{
    cKivNetMessage& message = mMessages.Message();
    switch (parameter)
    {
    case P_TYPE:
        message.SetLength(1);
        message.SetUBYTE(static_cast<UBYTE>(GetSignalType()), 0);
        break;
    case P_FREQUENCY:
        message.SetLength(2);
        message.SetUWORD(GetFrequencyCode(), 0);
        break;
    case P_LEVEL:
        message.SetLength(2);
        message.SetUWORD(ReportedLevel(GetStoredLevel()), 0);
        break;
    default:
        message.SetLength(1);
        message.SetUBYTE(mMute.Get(), 0);
        break;
    }
}

void cSignalGeneratorManager::EntrypointMessage(cKivNetMessage* message)
{
    const auto setStatus = [this, message](bool always) {
        if (!always)
        {
            LOG_ERROR("Signal Generator should not be store in a patch (because it's not mix config aware)");
        }
        SetStatus(message);
    };
    const auto getStatus = [this, message] {
        WriteStatus();
        SendControlMessage(message->mConnectionId, message->mSource, M_REPLY_OK, kStatusLength);
    };
    if (HandleStatusMethods(message, setStatus, getStatus))
    {
        return;
    }
    switch (message->mMethod)
    {
    case P_TYPE:
        if (RequireLength(message, 1))
        {
            mType = message->GetUBYTE(0);
            OnSignalTypeChange();
            InformListeners(message);
        }
        break;
    case P_FREQUENCY:
        if (RequireLength(message, 2))
        {
            mFrequency = message->GetUWORD(0);
            OnFrequencyChange();
            InformListeners(message);
        }
        break;
    case P_LEVEL:
        if (RequireLength(message, 2))
        {
            mLevel = StoredLevel(message->GetUWORD(0));
            UpdateLevel();
            InformListeners(message);
        }
        break;
    case P_MUTE:
        if (RequireLength(message, 1))
        {
            mMute = BoolToUBYTE(UBYTEToBool(message->GetUBYTE(0)));
            UpdateMute();
            InformListeners(message);
        }
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cSignalGeneratorManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    if (parameter < P_TYPE || parameter > P_MUTE)
    {
        cNetObject::UpdateNewObject(connectionId, handle, method, parameter);
        return;
    }
    WriteParameter(parameter);
    mMessages.SendMessage(connectionId, handle, method);
}
