/*
 * Holds the settings of a channel compressor, turns them into DSP words and tells listeners about
 * changes. A parameter message runs through kParameters to a setter, which stores the value in a
 * kept field and has the driver write the matching word. A type message or a status record reaches
 * further, because the type decides the gain range, the ratio table, whether a soft knee is
 * possible and which release word is in use. Time codes are stored beside the coefficients worked
 * out from them, so Restore can refill the DSP without recomputing. The intermediate relays the
 * same parameters between a primary and an optional secondary compressor.
 */
#include "Common/Audio/Processing/Compressor.h"

#include "Common/Audio/Engine/EngineContext.h"
#include "Common/Audio/Engine/StatusRecord.h"
#include "Common/Shared/CompressorRatioTables.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr ULONG kNumberOfTypes = 6;

// The words whose values depend only on the detector type.
struct sTypeConstants
{
    SLONG mWord4;
    SLONG mWord5;
    SLONG mWord12;
    SLONG mWord18;
    SLONG mWord19;
    SLONG mWord23;
};

// Rows are picked by the numeric detector type, so their order must follow eCompressType. A
// further type needs a row here, a row in kAutomaticTimes and a larger kNumberOfTypes.
constexpr sTypeConstants kTypeConstants[kNumberOfTypes] = {
    {0, 0, 0, 0x600000, 0x600000, 1},                  // Manual Peak
    {0x014000, 0x012000, 0, 0x100000, 0x600000, 1},    // Manual RMS
    {0, 0, 0x014000, 0, 0x600000, 1},                  // Auto Slow Opto
    {0, 0, 0, 0x200000, 0x600000, 0x30},               // Auto Punch
    {0x005000, 0x004000, 0, 0x600000, 0x600000, 1},    // 16T
    {0x009000, 0x007000, 0, 0x600000, 0x600000, 1},    // 16 VU
};

// Attack and release (seconds) of the automatic types 2 to 5.
struct sAutomaticTimes
{
    double mAttack;
    double mRelease;
};

// The two zero rows only keep the index aligned with the type: manual types take their times from
// the stored codes, and SetAutoAttackReleaseHoldAndDelay returns before it reads this table for
// them.
constexpr sAutomaticTimes kAutomaticTimes[kNumberOfTypes] = {
    {0.0, 0.0},
    {0.0, 0.0},
    {0.004247, 0.273}, // Auto Slow Opto
    {0.001312, 0.131}, // Auto Punch
    {0.0015, 0.13},    // 16T
    {0.0005, 0.08},    // 16 VU
};

// The time constants, held in single precision as the engine always has.
constexpr float kOnePoleStep = 4.1666666e-5f;  // 1/24000 s
// The division by 16 matches the threshold word, which is the natural logarithm of a gain divided
// by 16, so both must change together.
constexpr float kSlopeStep = 2.9981577e-6f;    // (ln 10)/16/48000

constexpr GAIN kDefaultThreshold = 0;
constexpr UWORD kDefaultRatio = 5120;
constexpr UWORD kDefaultAttack = 21823;
constexpr UWORD kDefaultRelease = 33954;
constexpr ULONG kDefaultHeldWord = 1439;
constexpr UWORD kRatioIndexes = kNumberOfCompressorRatios;

constexpr SLONG kUnityWord = 0x7FFFFF;
constexpr GAIN kMakeUpOffset = 4623;

// Load defaults passes the parameters on in this order.
constexpr UWORD kInformOrder[] = {8, 0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11};
// The intermediate's links to the secondary object (the gain range stays with the primary).
constexpr UWORD kSecondaryOrder[] = {8, 0, 1, 2, 3, 4, 6, 7, 9, 10, 11};

double TimeOfCode(UWORD timeCode)
{
    return static_cast<double>(UWORDToLogValue(timeCode));
}
} // namespace

cCompressor::cCompressor(const char* name, cCompressorDriver* driver, cBatteryBackedSRAMManager* sram)
    : cProcessingBlock(name, kNumberOfParameters, false, sram, kFirstValidityWord, kSecondValidityWord)
    , mDriver(driver)
{
    // The table is attached before anything else because LoadDefaults, which may run further down
    // in this constructor, notifies parameters by number.
    UseParameterTable(kParameters);
    mValidity.TakeFirst(mRegions);
    mIn.Take(mRegions);
    mThreshold.Take(mRegions);
    mReleaseCode.Take(mRegions);
    mReleaseCoefficient.Take(mRegions);
    mHeldWord.Take(mRegions);
    mAttackCode.Take(mRegions);
    mAttackCoefficient.Take(mRegions);
    mRatio.Take(mRegions);
    mGain.Take(mRegions);
    mSoftKnee.Take(mRegions);
    mType.Take(mRegions);
    mWetGain.Take(mRegions);
    mDryGain.Take(mRegions);
    mParallel.Take(mRegions);
    // The second validity word closes the stored block that TakeFirst opened. LoadDefaults ends
    // with its own Restore, so the Restore below serves the case where the stored values are kept.
    if (mValidity.TakeSecondOrReset(mRegions, [&] { LoadDefaults(); }))
    {
        Restore();
    }
}

cCompressor::~cCompressor()
{
    // Done here rather than left to a base destructor, since by then the overrides and the stored
    // fields of this class would already be gone.
    Unregister();
}

GAIN cCompressor::MinimumGain(ULONG type)
{
    return type == COMPRESS_16T || type == COMPRESS_16_VU ? kMinimumGain16Types : 0;
}

// Works from the quantised code, not from the exact time. For a time of 0.0015 s the exponent is
// -0.0000417 / 0.0015 = -0.0278, which gives a fraction of about 0.0274; shorter times give larger
// fractions.
SLONG cCompressor::OnePoleCoefficient(UWORD timeCode)
{
    return FractionWord(1.0 - std::exp(-static_cast<double>(kOnePoleStep) / TimeOfCode(timeCode)));
}

SLONG cCompressor::SlopeCoefficient(UWORD timeCode)
{
    return FractionWord(static_cast<double>(kSlopeStep) / TimeOfCode(timeCode));
}

// The type picks the formula and UsesOnePoleRelease picks the DSP word, so coefficient and word
// stay matched only if both are chosen for the same type. A stored coefficient must be worked out
// again when the type changes.
SLONG cCompressor::ReleaseCoefficient(ULONG type, UWORD timeCode)
{
    return UsesOnePoleRelease(type) ? OnePoleCoefficient(timeCode) : SlopeCoefficient(timeCode);
}

// Guards the two tables indexed by type and logs each refusal, so callers need no message of their
// own.
bool cCompressor::IsKnownType(ULONG type) const
{
    if (type < kNumberOfTypes)
    {
        return true;
    }
    LOG_ERROR("mCompressType out of range = %d", static_cast<int>(type));
    return false;
}

void cCompressor::LoadDefaults()
{
    // The fields are set directly, without DSP writes or notifications, so that the loop and
    // Restore below see one consistent set. The release coefficient is worked out for the same
    // type that is stored further down.
    mThreshold = kDefaultThreshold;
    mSoftKnee = 0;
    mRatio = kDefaultRatio;
    mAttackCode = kDefaultAttack;
    mAttackCoefficient = OnePoleCoefficient(kDefaultAttack);
    mReleaseCode = kDefaultRelease;
    mReleaseCoefficient = ReleaseCoefficient(COMPRESS_MANUAL_RMS, kDefaultRelease);
    mHeldWord = kDefaultHeldWord;
    mGain = 0;
    mIn = 0;
    mType = COMPRESS_MANUAL_RMS;
    mWetGain = 0;
    mDryGain = GAIN_OFF;
    mParallel = 0;
    for (UWORD parameter : kInformOrder)
    {
        NotifyParameter(static_cast<UWORD>(PARAMETER_BASE + parameter));
    }
    Restore();
}

// Writes the DSP from the stored fields alone. Passing false makes the last call use the stored
// coefficients as they are, so no code is replaced and no listener is notified.
void cCompressor::Restore()
{
    WriteDryWet();
    mDriver->WriteMakeUpGain(mGain);
    WriteRatio();
    mDriver->WriteSoftKnee(mSoftKnee != 0);
    mDriver->WriteThreshold(mThreshold);
    SetAutoAttackReleaseHoldAndDelay(false);
}

void cCompressor::WriteThreshold()
{
    mDriver->WriteThreshold(mThreshold);
}

void cCompressor::WriteDryWet()
{
    // Out means dry at 0 dB with wet off, and In without parallel is the exact reverse. The user's
    // two gains count only in the last branch, but stay stored meanwhile, so switching parallel on
    // again brings them back.
    if (mIn == 0)
    {
        mDriver->WriteDryWet(0, GAIN_OFF);
    }
    else if (mParallel == 0)
    {
        mDriver->WriteDryWet(GAIN_OFF, 0);
    }
    else
    {
        mDriver->WriteDryWet(mDryGain, mWetGain);
    }
}

void cCompressor::WriteRatio()
{
    // On failure the driver has written nothing, so the DSP keeps its previous ratio word while
    // mRatio holds the new value.
    if (!mDriver->WriteRatio(mRatio, mType))
    {
        LOG_ERROR("Ratio out of range = 0x%X, type %d", mRatio.Get(), static_cast<int>(mType.Get()));
    }
}

// Writes only the word the current type uses. The callers clear the other release word first, so
// that a value from an earlier type does not stay active beside it.
void cCompressor::WriteReleaseWord(SLONG coefficient)
{
    mDriver->WriteWord(UsesOnePoleRelease(mType) ? cCompressorDriver::W_ONE_POLE_RELEASE
                                                 : cCompressorDriver::W_SLOPE_RELEASE,
                       coefficient);
}

// In the order of the status; the gain range is told only. A received value is passed on, unless the
// compressor keeps another (a soft knee the 16 VU type has not, a make-up gain outside the type's range): then
// every listener, the sender too, hears the value kept.
const cCompressor::tRow cCompressor::kParameterRows[] = {
    tRow::Kept<&cCompressor::mIn, &cCompressor::WriteDryWet>(kIn, PARAMETER_PASSED_ON),
    tRow::Kept<&cCompressor::mWetGain, &cCompressor::WriteDryWet>(kWet, PARAMETER_PASSED_ON),
    tRow::Kept<&cCompressor::mDryGain, &cCompressor::WriteDryWet>(kDry, PARAMETER_PASSED_ON),
    tRow::Kept<&cCompressor::mParallel, &cCompressor::WriteDryWet>(kParallel, PARAMETER_PASSED_ON),
    tRow::Kept<&cCompressor::mThreshold, &cCompressor::WriteThreshold>(kThreshold, PARAMETER_PASSED_ON),
    tRow::Of(kAttack, PARAMETER_PASSED_ON,
             [](cCompressor& compressor, UWORD, SLONG code) {
                 // There is no check of the type here, so an attack code is also applied in an
                 // automatic type, where it lasts until the next recompute puts the type's own
                 // time back.
                 compressor.mAttackCode = static_cast<UWORD>(code);
                 compressor.mAttackCoefficient = OnePoleCoefficient(compressor.mAttackCode);
                 compressor.mDriver->WriteWord(cCompressorDriver::W_ATTACK, compressor.mAttackCoefficient);
             },
             &tRow::ReadKept<&cCompressor::mAttackCode>),
    tRow::Field<&cCompressor::mAttackCoefficient>(eParameterForm::LONG),
    tRow::Kept<&cCompressor::mRatio, &cCompressor::WriteRatio>(kRatio, PARAMETER_PASSED_ON)
        .Accepting([](const cCompressor&, UWORD, SLONG ratio) {
            // The high byte is the table index and the low byte is ignored. With indexes 0 to 40,
            // 0x28FF gives 40 and is accepted, while 0x2900 gives 41 and is refused before
            // anything is stored.
            if ((ratio >> 8) >= kRatioIndexes)
            {
                LOG_ERROR("Ratio index out of range = %d", static_cast<int>(ratio >> 8));
                return false;
            }
            return true;
        }),
    tRow::Of(kGain, PARAMETER_PASSED_ON | PARAMETER_TELLS_KEPT,
             [](cCompressor& compressor, UWORD, SLONG gain) {
                 // The lower limit follows the stored type: -1000 becomes 0 in a manual type but
                 // stays -1000 in 16T. The value kept can therefore differ from the one received.
                 compressor.mGain = std::clamp<GAIN>(static_cast<GAIN>(gain), MinimumGain(compressor.mType),
                                                     kMaximumGain);
                 compressor.mDriver->WriteMakeUpGain(compressor.mGain);
             },
             &tRow::ReadKept<&cCompressor::mGain>),
    // 16 VU has no soft knee: the knee stays off.
    tRow::Of(kSoftKnee, PARAMETER_PASSED_ON | PARAMETER_TELLS_KEPT,
             [](cCompressor& compressor, UWORD, SLONG wanted) {
                 const bool applied = wanted != 0 && compressor.mType != COMPRESS_16_VU;
                 compressor.mSoftKnee = BoolToUBYTE(applied);
                 compressor.mDriver->WriteSoftKnee(applied);
             },
             &tRow::ReadKept<&cCompressor::mSoftKnee>),
    tRow::Of(kRelease, PARAMETER_PASSED_ON,
             [](cCompressor& compressor, UWORD, SLONG code) {
                 // The code is stored in every type, but SetRelease applies it only in the manual
                 // ones. A code received in an automatic type is used if a manual type is selected
                 // before a recompute replaces it.
                 compressor.mReleaseCode = static_cast<UWORD>(code);
                 compressor.SetRelease();
             },
             &tRow::ReadKept<&cCompressor::mReleaseCode>),
    tRow::Field<&cCompressor::mReleaseCoefficient>(eParameterForm::LONG),
    tRow::Field<&cCompressor::mHeldWord>(eParameterForm::LONG),
    tRow::Told<&cCompressor::mType>(kType, PARAMETER_PASSED_ON)
        .Taking([](cCompressor& compressor, UWORD, const cKivNetMessage& message) {
            // The handler gets the whole message rather than a value, because its length tells a
            // screen's request from one that belongs to a status set.
            return compressor.TakeType(message);
        }),
    tRow::Of(kGainRange, 0, nullptr).Written([](const cCompressor& compressor, UWORD, cKivNetMessage& message) {
        // The range is worked out from the type on each request and not stored, so it cannot fall
        // out of step with the type.
        WriteRange(&message, SWORDToUWORD(MinimumGain(compressor.mType)), SWORDToUWORD(kMaximumGain));
    }),
};
const cParameterTable<cCompressor> cCompressor::kParameters(cCompressor::kParameterRows);

void cCompressor::SetRelease()
{
    switch (mType)
    {
    case COMPRESS_MANUAL_PEAK:
    case COMPRESS_MANUAL_RMS:
        // Clears the release word that the type does not use: the slope word for Manual RMS, the
        // one-pole word for Manual Peak.
        mDriver->WriteWord(UsesOnePoleRelease(mType) ? cCompressorDriver::W_SLOPE_RELEASE
                                                     : cCompressorDriver::W_ONE_POLE_RELEASE,
                           0);
        mReleaseCoefficient = ReleaseCoefficient(mType, mReleaseCode);
        WriteReleaseWord(mReleaseCoefficient);
        break;
    default:
        // The automatic types set their own release.
        IsKnownType(mType);
        break;
    }
}

// Brings every value that depends on the type into line with the new one. The type is checked
// before anything is stored, so a refused message leaves the compressor as it was.
bool cCompressor::TakeType(const cKivNetMessage& message)
{
    const UBYTE type = message.GetUBYTE(0);
    if (!IsKnownType(type))
    {
        return false;
    }
    // In a status set the sender passes on gain, range and knee itself, so the two-byte form
    // corrects the values here without announcing them a second time.
    const bool followUp = message.GetLength() == 1;
    // Stored before the steps below, since WriteRatio, WriteReleaseWord and the gain range answer
    // all read mType.
    mType = type;
    const GAIN minimum = MinimumGain(type);
    if (followUp)
    {
        // Listeners hear the new range before any gain moved into it.
        NotifyParameter(P_GAIN_RANGE);
    }
    // Matters when leaving types 4 and 5: a gain of -2304 (-9 dB) is raised to 0 on a change to
    // Manual RMS. In the other direction the range only widens and the gain stays.
    const GAIN clamped = std::clamp<GAIN>(mGain, minimum, kMaximumGain);
    if (clamped != mGain)
    {
        mGain = clamped;
        mDriver->WriteMakeUpGain(clamped);
        if (followUp)
        {
            NotifyParameter(P_GAIN);
        }
    }
    if (type == COMPRESS_16_VU && mSoftKnee != 0)
    {
        mSoftKnee = 0;
        if (followUp)
        {
            NotifyParameter(P_SOFT_KNEE);
        }
        mDriver->WriteSoftKnee(false);
    }
    // The stored index does not change, but it may stand for another ratio in the new type's
    // table, so the word has to be written again.
    WriteRatio();
    SetAutoAttackReleaseHoldAndDelay(true);
    return true;
}

// Fills the words that depend on the type, then attack and release. With recompute, a manual type
// works out its release coefficient again from the stored code, while an automatic type replaces
// both codes with its fixed times and tells them. Without it, the stored coefficients go out
// unchanged, as Restore needs. The times an automatic type sets remain as the starting codes when
// a manual type follows.
void cCompressor::SetAutoAttackReleaseHoldAndDelay(bool recompute)
{
    const ULONG type = mType;
    if (!IsKnownType(type))
    {
        return;
    }
    const sTypeConstants& constants = kTypeConstants[type];
    mDriver->WriteWord(cCompressorDriver::W_TYPE_4, constants.mWord4);
    mDriver->WriteWord(cCompressorDriver::W_TYPE_5, constants.mWord5);
    mDriver->WriteWord(cCompressorDriver::W_CONSTANT_0, 0x7EF011);
    mDriver->WriteWord(cCompressorDriver::W_CONSTANT_3, 0x24);
    mDriver->WriteWord(cCompressorDriver::W_TYPE_23, constants.mWord23 & 0xFF);
    mDriver->WriteWord(cCompressorDriver::W_TYPE_12, constants.mWord12);
    // Only one release word may be active, so the one this type leaves unused is set to zero
    // before the other is written.
    mDriver->WriteWord(UsesOnePoleRelease(type) ? cCompressorDriver::W_SLOPE_RELEASE
                                                : cCompressorDriver::W_ONE_POLE_RELEASE,
                       0);
    mDriver->WriteWord(cCompressorDriver::W_TYPE_18, constants.mWord18);
    mDriver->WriteWord(cCompressorDriver::W_TYPE_19, constants.mWord19);

    if (type <= COMPRESS_MANUAL_RMS)
    {
        if (recompute)
        {
            mReleaseCoefficient = ReleaseCoefficient(type, mReleaseCode);
        }
        WriteReleaseWord(mReleaseCoefficient);
        // The attack formula is the same for all types, so its coefficient needs no recomputing
        // here, unlike the release.
        mDriver->WriteWord(cCompressorDriver::W_ATTACK, mAttackCoefficient);
        return;
    }
    if (!recompute)
    {
        mDriver->WriteWord(cCompressorDriver::W_ATTACK, mAttackCoefficient);
        WriteReleaseWord(mReleaseCoefficient);
        return;
    }
    const sAutomaticTimes& times = kAutomaticTimes[type];
    mAttackCode = static_cast<UWORD>(LogValueToUWORD(times.mAttack));
    // Worked out from the stored code rather than from the table's time, so that the coefficient
    // agrees with the code that listeners are told.
    mAttackCoefficient = OnePoleCoefficient(mAttackCode);
    mDriver->WriteWord(cCompressorDriver::W_ATTACK, mAttackCoefficient);
    mReleaseCode = static_cast<UWORD>(LogValueToUWORD(times.mRelease));
    mReleaseCoefficient = ReleaseCoefficient(type, mReleaseCode);
    WriteReleaseWord(mReleaseCoefficient);
    // Told only after both pairs of code and coefficient are stored, so a listener that reads back
    // gets finished values.
    NotifyParameter(P_ATTACK);
    NotifyParameter(P_RELEASE);
}

// Reads the whole record, checks it, and only then compares it with the stored values group by
// group. Groups that are equal cause no DSP write. A bad version, type or ratio index ends the
// call before any field has changed.
void cCompressor::SetStatus(const cKivNetMessage* message)
{
    if (AcceptStatus(message, {{2, kStatusLength}, {3, kStatusLength}}, "Mismatched version numbers") < 0)
    {
        return;
    }
    // The record is taken whole: its fields in the table's order.
    enum eField
    {
        IN,
        WET,
        DRY,
        PARALLEL,
        THRESHOLD,
        ATTACK,
        ATTACK_COEFFICIENT,
        RATIO,
        GAIN_FIELD,
        SOFT_KNEE,
        RELEASE,
        RELEASE_COEFFICIENT,
        HELD_WORD,
        TYPE,
        FIELDS,
    };
    // ReadStatusFields fills this array by position, so a field added to the table's status rows
    // needs its place in eField as well as a new kStatusLength.
    SLONG field[FIELDS] = {};
    cStatusReader reader(*message);
    // The version byte has already been examined by AcceptStatus.
    reader.Skip(1);
    kParameters.ReadStatusFields(reader, field);
    const UBYTE in = static_cast<UBYTE>(field[IN]);
    const GAIN wet = static_cast<GAIN>(field[WET]);
    const GAIN dry = static_cast<GAIN>(field[DRY]);
    const UBYTE parallel = static_cast<UBYTE>(field[PARALLEL]);
    const GAIN threshold = static_cast<GAIN>(field[THRESHOLD]);
    const UWORD attackCode = static_cast<UWORD>(field[ATTACK]);
    const UWORD ratio = static_cast<UWORD>(field[RATIO]);
    const GAIN gain = static_cast<GAIN>(field[GAIN_FIELD]);
    const UWORD releaseCode = static_cast<UWORD>(field[RELEASE]);
    const SLONG releaseCoefficient = field[RELEASE_COEFFICIENT];
    const ULONG heldWord = static_cast<ULONG>(field[HELD_WORD]);
    const ULONG type = static_cast<ULONG>(field[TYPE]);
    if (!IsKnownType(type))
    {
        return;
    }
    if ((ratio >> 8) >= kRatioIndexes)
    {
        LOG_ERROR("Ratio index out of range = %d", ratio >> 8);
        return;
    }
    // Forced off before the comparison below, so a record with the knee on does not count as a
    // change in 16 VU.
    const UBYTE softKnee = type == COMPRESS_16_VU ? 0 : static_cast<UBYTE>(field[SOFT_KNEE]);

    if (in != mIn || wet != mWetGain || dry != mDryGain || parallel != mParallel)
    {
        mIn = in;
        mWetGain = wet;
        mDryGain = dry;
        mParallel = parallel;
        WriteDryWet();
        NotifyParameter(P_IN);
        NotifyParameter(P_WET);
        NotifyParameter(P_DRY);
        NotifyParameter(P_PARALLEL);
    }
    // These values are applied together because the ratio table and the release formula both
    // depend on the type, which must be stored before WriteRatio runs. Passing true works the
    // coefficients out again, so the codes, or the fixed times of an automatic type, decide what
    // the DSP gets.
    if (type != mType || ratio != mRatio || releaseCode != mReleaseCode || attackCode != mAttackCode)
    {
        mType = type;
        mRatio = ratio;
        mReleaseCode = releaseCode;
        mReleaseCoefficient = releaseCoefficient;
        mAttackCode = attackCode;
        mAttackCoefficient = OnePoleCoefficient(attackCode);
        mHeldWord = heldWord;
        WriteRatio();
        SetAutoAttackReleaseHoldAndDelay(true);
        // The second byte marks the message as part of a status set: a compressor that receives it
        // finds a length of 2 and makes no follow-up notifications in TakeType.
        cKivNetMessage& typeMessage = Notification(P_TYPE, 2);
        typeMessage.SetUBYTE(static_cast<UBYTE>(type), 0);
        typeMessage.SetUBYTE(1, 1);
        SendNotification();
        NotifyParameter(P_RATIO);
        NotifyParameter(P_RELEASE);
        NotifyParameter(P_ATTACK);
    }
    if (threshold != mThreshold)
    {
        mThreshold = threshold;
        mDriver->WriteThreshold(threshold);
        NotifyParameter(P_THRESHOLD);
    }
    NotifyParameter(P_GAIN_RANGE);
    // Limited by the record's type, not the earlier one. If the type has just changed from 16T to
    // Manual RMS, a stored gain of -2304 differs from any clamped value and is replaced here.
    const GAIN clamped = std::clamp<GAIN>(gain, MinimumGain(type), kMaximumGain);
    if (clamped != mGain)
    {
        mGain = clamped;
        mDriver->WriteMakeUpGain(clamped);
        NotifyParameter(P_GAIN);
    }
    if (softKnee != mSoftKnee)
    {
        mSoftKnee = softKnee;
        mDriver->WriteSoftKnee(softKnee != 0);
        NotifyParameter(P_SOFT_KNEE);
    }
}

UWORD cCompressor::WriteStatus(cKivNetMessage* message)
{
    // The layout must stay the one SetStatus reads: the version byte, then the table's status
    // fields in row order, together exactly kStatusLength bytes.
    cStatusWriter writer(*message, kStatusLength);
    writer.Byte(kStatusVersion);
    kParameters.WriteStatus(*this, writer);
    return kStatusLength;
}

void cCompressor::UnknownParameterRequest(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    (void)connectionId;
    (void)handle;
    (void)method;
    (void)parameter;
    LOG_ERROR("UpdateNewObject method undefined");
}

// The gain range the primary tells is passed on; a new listener hears the range of the type last seen.
const cCompressorIntermediate::tRow cCompressorIntermediate::kParameterRows[] = {
    Mirrored<cCompressor::kThreshold>(),
    Mirrored<cCompressor::kSoftKnee>(),
    Mirrored<cCompressor::kRatio>(),
    Mirrored<cCompressor::kAttack>(),
    Mirrored<cCompressor::kRelease>(),
    Mirrored<cCompressor::kGainRange>().Written([](const cMirrorIntermediate& intermediate, UWORD,
                                                   cKivNetMessage& message) {
        // Uses the mirrored type, so the answer needs no request to the primary and is as current
        // as the last type received.
        const ULONG type = intermediate.Copy(cCompressor::P_TYPE);
        WriteRange(&message, SWORDToUWORD(cCompressor::MinimumGain(type)), SWORDToUWORD(cCompressor::kMaximumGain));
    }),
    Mirrored<cCompressor::kGain>(),
    Mirrored<cCompressor::kIn>(),
    Mirrored<cCompressor::kType>(),
    Mirrored<cCompressor::kWet>(),
    Mirrored<cCompressor::kDry>(),
    Mirrored<cCompressor::kParallel>(),
};
const cParameterTable<cMirrorIntermediate> cCompressorIntermediate::kParameters(
    cCompressorIntermediate::kParameterRows);

cCompressorIntermediate::cCompressorIntermediate(const char* name, const char* primaryName,
                                                 const char* secondaryName)
    : cMirrorIntermediate(name, kParameters)
{
    // Starting values of the mirror, not the primary's defaults: 256 is ratio index 1, and type 1
    // is Manual RMS.
    SetCopy(cCompressor::P_RATIO, 256);
    SetCopy(cCompressor::P_IN, 1);
    SetCopy(cCompressor::P_TYPE, 1);
    for (UWORD parameter : kInformOrder)
    {
        const UWORD method = static_cast<UWORD>(PARAMETER_BASE + parameter);
        LinkFrom(primaryName, method, method != cCompressor::P_GAIN_RANGE, true);
    }
    if (IsGivenName(secondaryName))
    {
        for (UWORD parameter : kSecondaryOrder)
        {
            LinkTo(secondaryName, static_cast<UWORD>(PARAMETER_BASE + parameter), false);
        }
    }
}

cCompressorIntermediate::~cCompressorIntermediate()
{
    Unregister();
}

cCompressorDriver::cCompressorDriver(const char* name, cDSPM5637x* dsp, ULONG addressA, ULONG addressB,
                                     cBatteryBackedSRAMManager* sram)
    : cProcessingDriver(dsp)
    , mAddressA(addressA)
    , mAddressB(addressB)
{
    // Created in the body, after both addresses are set, because the compressor's constructor
    // already writes words through this driver.
    mCompressor = new cCompressor(name, this, sram);
    Adopt(mCompressor);
}

void cCompressorDriver::WriteWord(eWord word, SLONG value) const
{
    WriteY(mAddressA + word, value);
}

void cCompressorDriver::WriteThreshold(GAIN threshold) const
{
    // The natural logarithm of the linear gain of threshold - 18 dB, divided by 16.
    const double level = std::log(std::pow(10.0, (static_cast<double>(threshold) - 4608.0) / 5120.0));
    // A threshold of 0 stands for -18 dB: the logarithm is -2.072, and a sixteenth of it is
    // -0.1295. A threshold of 4608 gives exactly 0.
    WriteWord(W_THRESHOLD, SignedFractionWord(level * 0.0625));
}

void cCompressorDriver::WriteSoftKnee(bool on) const
{
    // Off is not three zeros: word 8 has to hold unity while words 9 and 10 are cleared.
    WriteWord(W_KNEE_9, on ? 0x06BC1D : 0);
    WriteWord(W_KNEE_8, on ? 0x4A1657 : kUnityWord);
    WriteWord(W_KNEE_10, on ? 0x436410 : 0);
}

bool cCompressorDriver::WriteRatio(UWORD ratio, ULONG type) const
{
    // Type and index are both checked before the table is read, and false tells the caller that
    // the old word is still in place.
    const int index = ratio >> 8;
    const sCompressorRatio* table = type <= COMPRESS_16_VU ? CompressorRatioTable(static_cast<int>(type)) : nullptr;
    if (!table || index >= kNumberOfCompressorRatios)
    {
        return false;
    }
    // The word is half of 1/ratio - 1: ratio 1 gives 0, ratio 2 gives -0.25 and ratio 60 about
    // -0.49. Halving keeps negative ratios in range too, as a ratio of -1 gives exactly -1.0.
    WriteWord(W_RATIO, SignedFractionWord((1.0 / table[index].mRatio - 1.0) * 0.5));
    return true;
}

void cCompressorDriver::WriteMakeUpGain(GAIN gain) const
{
    // The offset keeps the coefficient just below unity at the top of the range: 4608 - 4623 =
    // -15, about -0.06 dB. A gain of 0 is looked up at about -18.06 dB.
    WriteWord(W_MAKE_UP, EngineCoeffLookup().GetCoefficient(SaturatedGain(gain - kMakeUpOffset), false, false));
}

void cCompressorDriver::WriteDryWet(GAIN dry, GAIN wet) const
{
    // Dry goes to the first word and wet to the second, the same order as the arguments.
    WriteY(mAddressB, EngineCoeffLookup().GetCoefficient(dry, false, false));
    WriteY(mAddressB + 1, EngineCoeffLookup().GetCoefficient(wet, false, false));
}
