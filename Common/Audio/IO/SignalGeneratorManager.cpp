/*
 * Keeps the type, frequency, level and mute of the test signal in battery-backed storage and turns
 * them into DSP words through the driver. A change comes in as a single parameter message or as a
 * whole status record; either way the value is stored first, and then an update method reads it
 * back and writes the words. The level words and the signal words (oscillator or noise filter) are
 * written separately, so muting touches only the levels. Without a driver the settings are still
 * stored and reported.
 */
#include "Common/Audio/IO/SignalGeneratorManager.h"

#include "Common/Audio/Engine/EngineContext.h"
#include "Common/Audio/Engine/StatusRecord.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/IO/SignalGeneratorDriver.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/StatusMethods.h"
#include "KivNet/Core/ValueConversions.h"

#include <cmath>

namespace
{
constexpr double kPi = 3.14159265358979323846;
constexpr double kSampleRate = 48000.0;
// A DSP word is a signed 24-bit fraction, so 0.5 becomes 4194304 (0x400000).
constexpr double kWordScale = 8388608.0; // 2^23
constexpr double kInverseQ = 0.22936;

// In word scale 0x400000 is 0.5 and 0x40000 is 1/32, the same halving and division by 32 that
// BandPassFilter applies to its words.
const SLONG kWhiteNoiseFilter[cSignalGeneratorDriver::kNoiseFilterWords] = {0, 0, 0, 0, 0x400000, 0, 0, 0, 0, 0x40000};
const SLONG kPinkNoiseFilter[cSignalGeneratorDriver::kNoiseFilterWords] = {
    -37141, 61729, 2570459, 1606404, 98871, 2100960, -4420443, -193846, 454107, 2321363,
};

SLONG Word(double value)
{
    // Truncation is towards zero, so a value and its negative give words of equal size.
    return static_cast<SLONG>(std::trunc(value * kWordScale));
}

double Hertz(UWORD code)
{
    return static_cast<double>(UWORDToFrequency(code));
}
} // namespace

// The row order is the field order of the status record, so moving a row changes the record. The
// level has two rows: the field row carries the stored level in the record, and the other converts
// to and from the reported gain for messages. The Recalled setters only store, whereas the message
// setters also write to the DSP.
const cSignalGeneratorManager::tRow cSignalGeneratorManager::kParameterRows[] = {
    // The status fields in their order; a received setting is kept and passed on.
    tRow::Calls<&cSignalGeneratorManager::SetTypeMessage, &cSignalGeneratorManager::TypeValue>(kType,
                                                                                              PARAMETER_PASSED_ON)
        .Recalled(&tRow::CallSetter<&cSignalGeneratorManager::RecallType>),
    tRow::Calls<&cSignalGeneratorManager::SetFrequencyMessage, &cSignalGeneratorManager::GetFrequencyCode>(
        kFrequency, PARAMETER_PASSED_ON)
        .Recalled(&tRow::CallSetter<&cSignalGeneratorManager::RecallFrequency>),
    tRow::Field<&cSignalGeneratorManager::mLevel>(eParameterForm::GAIN),
    tRow::Calls<&cSignalGeneratorManager::SetLevelMessage, &cSignalGeneratorManager::LevelValue>(
        kLevel, PARAMETER_PASSED_ON | PARAMETER_STATUS_OWN_PLACE),
    tRow::Calls<&cSignalGeneratorManager::SetMuteMessage, &cSignalGeneratorManager::IsMuted>(kMute,
                                                                                            PARAMETER_PASSED_ON)
        .Recalled(&tRow::CallSetter<&cSignalGeneratorManager::RecallMute>),
};
const cParameterTable<cSignalGeneratorManager> cSignalGeneratorManager::kParameters(
    cSignalGeneratorManager::kParameterRows);

// The settings are taken between the two validity words, and the defaults replace all four
// together when the check fails, so a partly valid set is never used.
cSignalGeneratorManager::cSignalGeneratorManager(cBatteryBackedSRAMManager* sram, cSignalGeneratorDriver* driver)
    : cNetObject(ObjectName(OBJECT_SIGNAL_GENERATOR_MANAGER), kParameters.NumberOfParameters(), false, false)
    , mDriver(driver)
    , mRegions(sram, ObjectName(OBJECT_SIGNAL_GENERATOR_MANAGER))
    , mValidity(kFirstValidityWord, kSecondValidityWord)
{
    UseParameterTable(kParameters);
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
    // Needed even after UpdateLevel, which writes nothing while muted: this call sends the zeros
    // when the stored state is muted.
    UpdateMute();
}

cSignalGeneratorManager::~cSignalGeneratorManager()
{
    Unregister();
}

// Off is passed through before the offset is added, otherwise it would turn into an ordinary gain.
// The default level -7680 is reported as 10, and a stored 30000 would give 37690 and is held at
// 32767. The offset is positive, so only the upper end needs a limit.
GAIN cSignalGeneratorManager::ReportedGain(GAIN stored)
{
    if (stored == GAIN_OFF)
    {
        return GAIN_OFF;
    }
    const SLONG reported = static_cast<SLONG>(stored) + kLevelOffset;
    return static_cast<GAIN>(reported > 32767 ? 32767 : reported);
}

// Undoes ReportedGain except at the limits: a wire gain of 10 is stored as -7680, but -30000 would
// give -37690, is stored as -32768 and is then reported as -25078.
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

// Second-order band-pass coefficients by the bilinear transform, with k warped so that the centre
// falls exactly on the wanted frequency. The frequency must be above 0, as both the tangent and
// the square root divide.
void cSignalGeneratorManager::BandPassFilter(double hertz, SLONG words[10])
{
    const double k = 2.0 * kPi * hertz / std::tan(kPi * hertz / kSampleRate);
    const double w = 2.0 * kPi * hertz;
    const double b = kInverseQ * k * w;
    // The 2 in the divisor halves the coefficients. Words[3] approaches 2 at low frequencies
    // without it; halved, it stays below 1.0 and fits a word.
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
    // The gain falls with the square root of the frequency, so four times the frequency halves
    // this word; at 440 Hz it is about 0.133 before scaling.
    words[9] = Word((std::pow(10.0, 1.95) / std::sqrt(hertz)) / 32.0);
}

void cSignalGeneratorManager::UpdateLevel()
{
    // Writing a level here while muted would make the signal audible again; the new setting takes
    // effect when UpdateMute runs after unmuting.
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
        // The three noise types share one level word. Writing 0 to the other word silences the
        // source that was in use before a type change.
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
        // The phase step per sample: 440 Hz gives about 0.0576 radians.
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
    // These filters are fixed, so a new frequency is only stored and takes effect once a type that
    // uses it is chosen.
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
    // Does nothing while muted, but the signal words below are still written, so unmuting later
    // has only the level to send.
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
    cStatusReader reader(*message);
    reader.Skip(1);
    // Only stores the fields. Applying starts after the last one, so the new type is never
    // combined with the old frequency or level.
    kParameters.ReadStatus(*this, reader);
    OnSignalTypeChange();
    UpdateMute();
    OnFrequencyChange();
    // Every setting told, changed or not.
    for (UWORD parameter = P_TYPE; parameter <= P_MUTE; ++parameter)
    {
        kParameters.Inform(*this, parameter);
    }
}

void cSignalGeneratorManager::WriteStatus()
{
    // The length must match the version byte plus the table's fields: 1 + 1 + 2 + 2 + 1 = 7.
    cStatusWriter writer(mControlMessage, kStatusLength);
    writer.Byte(kStatusVersion);
    kParameters.WriteStatus(*this, writer);
    writer.Complete(GetName());
}

void cSignalGeneratorManager::EntrypointMessage(cKivNetMessage* message)
{
    const auto setStatus = [this, message](bool always) {
        if (!always)
        {
            // Only logged: the record is applied all the same.
            LOG_ERROR("Signal Generator should not be store in a patch (because it's not mix config aware)");
        }
        SetStatus(message);
    };
    const auto getStatus = [this, message] {
        WriteStatus();
        SendControlMessage(message->mConnectionId, message->mSource, M_REPLY_OK, kStatusLength);
    };
    if (!HandleStatusMethods(message, setStatus, getStatus))
    {
        // Whatever is not a status method, such as a parameter message, goes to the base class.
        cNetObject::EntrypointMessage(message);
    }
}

void cSignalGeneratorManager::SetTypeMessage(SLONG type)
{
    mType = static_cast<ULONG>(type);
    OnSignalTypeChange();
}

void cSignalGeneratorManager::SetFrequencyMessage(SLONG code)
{
    mFrequency = static_cast<UWORD>(code);
    OnFrequencyChange();
}

void cSignalGeneratorManager::SetLevelMessage(SLONG gain)
{
    // Goes back through the wire form because StoredLevel takes that, which keeps the offset and
    // the limit in one place.
    mLevel = StoredLevel(SWORDToUWORD(static_cast<GAIN>(gain)));
    UpdateLevel();
}

void cSignalGeneratorManager::SetMuteMessage(SLONG mute)
{
    mMute = static_cast<UBYTE>(mute);
    UpdateMute();
}
