#include "Common/Audio/Processing/ParametricEqIntermediate.h"

#include "Common/Audio/Engine/BiquadDesigners.h"
#include "Common/Audio/BoardLink/DSPWord.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"

#include <algorithm>

namespace
{
constexpr double kButterworthQ = 0.7071067811865476;
constexpr double kFlatWidth = 0.7071;
constexpr double kLowestLowPass = 40.0;
// Designs are valid strictly below half the 48 kHz sample rate.
constexpr double kNyquist = 24000.0;

// Own frequency ranges (codes) by band, for 1, 2, 4 (and 3) and 8 (and 6) bands.
struct sRange
{
    UWORD mLower;
    UWORD mUpper;
};
constexpr sRange kRangesOneBand[] = {{10699, 41314}};
constexpr sRange kRangesTwoBands[] = {{10699, 47406}, {22611, 56622}};
constexpr sRange kRangesFourBands[] = {{10699, 26007}, {14420, 36707}, {32098, 54709}, {41314, 56622}};
constexpr sRange kRangesEightBands[] = {
    {10699, 30615}, {10699, 30615}, {19915, 39831}, {19915, 39831},
    {36707, 56622}, {36707, 56622}, {36707, 56622}, {36707, 56622},
};
} // namespace

cParametricEqIntermediate::cParametricEqIntermediate(const char* name, UBYTE numberOfBands, const char* primaryName,
                                                     const char* secondaryName, double scale, bool allowFullRange,
                                                     bool tableMode, const char* attributesName)
    : cProcessingNetObject(name, static_cast<UWORD>(7 * numberOfBands + 6), false)
    , mNumberOfBands(numberOfBands)
    , mScale(scale)
    , mAllowFullRange(allowFullRange)
    , mTableMode(tableMode)
    , mBands(numberOfBands)
{
    if (const cParameterTable<cParametricEqIntermediate>* table = TableOf(numberOfBands))
    {
        UseParameterTable(*table);
    }
    if (IsGivenName(attributesName))
    {
        LinkFrom(attributesName, cPEQAttributesNetObject::P_ALLOW_FULL_RANGE, M_ALLOW_FULL_RANGE, false, true);
    }
    LinkFrom(primaryName, cParametricEQ::M_EQ_BAND_SET, true, false);
    LinkFrom(primaryName, cParametricEQ::M_EQ_ALL_BANDS, false, true);
    LinkFrom(primaryName, cParametricEQ::M_EQ_BYPASS, true, true);
    if (IsGivenName(secondaryName))
    {
        LinkTo(secondaryName, cParametricEQ::M_EQ_BAND_SET, false);
        LinkTo(secondaryName, cParametricEQ::M_EQ_ALL_BANDS, false);
        LinkTo(secondaryName, cParametricEQ::M_EQ_BYPASS, false);
    }
}

cParametricEqIntermediate::~cParametricEqIntermediate()
{
    Unregister();
}

void cParametricEqIntermediate::GetFrequencyRange(UBYTE numberOfBands, UBYTE band, UWORD& lower, UWORD& upper)
{
    lower = 0;
    upper = 0;
    const sRange* ranges = nullptr;
    switch (numberOfBands)
    {
    case 1:
        ranges = kRangesOneBand;
        break;
    case 2:
        ranges = kRangesTwoBands;
        break;
    case 3:
    case 4:
        ranges = kRangesFourBands;
        break;
    case 6:
    case 8:
        ranges = kRangesEightBands;
        break;
    default:
        LOG_ERROR("Unknown number of bands");
        return;
    }
    if (band < numberOfBands)
    {
        lower = ranges[band].mLower;
        upper = ranges[band].mUpper;
    }
}

// The primary's band message and all bands are passed on by the intermediate itself (all bands before the user
// values it changes are told); the primary's bypass lets user values in. A user value is passed on (a gain held
// inside its limits is told as held to every listener) once the band is designed.
template <UWORD tBands>
const cParametricEqIntermediate::tRow cParametricEqIntermediate::sBandTable<tBands>::kRows[kRowCount] = {
    tRow::Bytes(cParametricEQ::kBandSet, 0,
                [](cParametricEqIntermediate& intermediate, UWORD, const cKivNetMessage& message) {
                    return intermediate.BandFromPrimary(message);
                }),
    tRow::Bytes(cParametricEQ::kAllBands, 0,
                [](cParametricEqIntermediate& intermediate, UWORD, const cKivNetMessage& message) {
                    return intermediate.AllBandsFromPrimary(message);
                }),
    tRow::Of(cParametricEQ::kBypass, PARAMETER_PASSED_ON,
             [](cParametricEqIntermediate& intermediate, UWORD, SLONG bypass) {
                 intermediate.mBypass = bypass != 0;
                 intermediate.NotifyUBYTE(M_BYPASS_USER, BoolToUBYTE(intermediate.mBypass));
                 intermediate.mInitialised = true;
             }),
    tRow::Of(kUserBypass, PARAMETER_PASSED_ON,
             [](cParametricEqIntermediate& intermediate, UWORD, SLONG bypass) {
                 intermediate.mBypass = bypass != 0;
                 intermediate.NotifyUBYTE(cParametricEQ::M_EQ_BYPASS, BoolToUBYTE(intermediate.mBypass));
                 for (UBYTE band = 0; band < intermediate.mNumberOfBands; ++band)
                 {
                     intermediate.CalculateBand(band);
                 }
             },
             &tRow::template ReadKept<&cParametricEqIntermediate::mBypass>)
        .Accepting(&Initialised),
    tRow::Of(kAllowFullRange, PARAMETER_PASSED_ON,
             [](cParametricEqIntermediate& intermediate, UWORD, SLONG allow) {
                 intermediate.SetAllowFullFreqRange(allow != 0);
             })
        .Accepting([](const cParametricEqIntermediate& intermediate, UWORD, SLONG) {
            if (intermediate.mNumberOfBands != 4)
            {
                LOG_ERROR("Setting Full Freq Range for < 4 band PEQ");
                return false;
            }
            return true;
        }),
    tRow::Of(tBand::kGain, PARAMETER_PASSED_ON | PARAMETER_TELLS_KEPT, &SetBandValue<GROUP_GAIN>,
             &BandValue<GROUP_GAIN>)
        .Accepting(&Initialised),
    tRow::Of(tBand::kFrequency, PARAMETER_PASSED_ON, &SetBandValue<GROUP_FREQUENCY>, &BandValue<GROUP_FREQUENCY>)
        .Accepting(&Initialised),
    tRow::Of(tBand::kWidth, PARAMETER_PASSED_ON, &SetBandValue<GROUP_WIDTH>, &BandValue<GROUP_WIDTH>)
        .Accepting(&Initialised),
    tRow::Of(tBand::kType, PARAMETER_PASSED_ON, &SetBandValue<GROUP_TYPE>, &BandValue<GROUP_TYPE>)
        .Accepting(&Initialised),
    tRow::Of(tBand::kBellForm, PARAMETER_PASSED_ON, &SetBandValue<GROUP_BELL_FORM>, &BandValue<GROUP_BELL_FORM>)
        .Accepting(&Initialised),
    tRow::Of(tBand::kFrequencyRange, 0, nullptr)
        .Written([](const cParametricEqIntermediate& intermediate, UWORD band, cKivNetMessage& message) {
            intermediate.WriteFrequencyRange(static_cast<UBYTE>(band), message);
        }),
    tRow::Of(tBand::kWidthRange, 0, nullptr)
        .Written([](const cParametricEqIntermediate& intermediate, UWORD band, cKivNetMessage& message) {
            intermediate.WriteWidthRange(static_cast<UBYTE>(band), message);
        }),
};
template <UWORD tBands>
const cParameterTable<cParametricEqIntermediate> cParametricEqIntermediate::sBandTable<tBands>::kTable(
    sBandTable<tBands>::kRows);

const cParameterTable<cParametricEqIntermediate>* cParametricEqIntermediate::TableOf(UBYTE numberOfBands)
{
    switch (numberOfBands)
    {
    case 1:
        return &sBandTable<1>::kTable;
    case 2:
        return &sBandTable<2>::kTable;
    case 4:
        return &sBandTable<4>::kTable;
    case 8:
        return &sBandTable<8>::kTable;
    default:
        LOG_ERROR("Unknown number of bands");
        return nullptr;
    }
}

template <sParametricEqBandGroups::eBandGroup tGroup>
void cParametricEqIntermediate::SetBandValue(cParametricEqIntermediate& intermediate, UWORD band, SLONG value)
{
    sUserBand& values = intermediate.mBands[band];
    if constexpr (tGroup == GROUP_GAIN)
    {
        values.mGain = std::clamp<GAIN>(static_cast<GAIN>(value), -kGainLimit, kGainLimit);
    }
    else if constexpr (tGroup == GROUP_FREQUENCY)
    {
        values.mFrequency = static_cast<UWORD>(value);
    }
    else if constexpr (tGroup == GROUP_WIDTH)
    {
        values.mWidth = static_cast<UWORD>(value);
    }
    else if constexpr (tGroup == GROUP_TYPE)
    {
        values.mType = static_cast<UBYTE>(value);
    }
    else
    {
        values.mBellForm = static_cast<UBYTE>(value);
    }
    intermediate.CalculateBand(static_cast<UBYTE>(band));
}

template <sParametricEqBandGroups::eBandGroup tGroup>
SLONG cParametricEqIntermediate::BandValue(const cParametricEqIntermediate& intermediate, UWORD band)
{
    const sUserBand& values = intermediate.mBands[band];
    if constexpr (tGroup == GROUP_GAIN)
    {
        return values.mGain;
    }
    else if constexpr (tGroup == GROUP_FREQUENCY)
    {
        return values.mFrequency;
    }
    else if constexpr (tGroup == GROUP_WIDTH)
    {
        return values.mWidth;
    }
    else if constexpr (tGroup == GROUP_TYPE)
    {
        return values.mType;
    }
    else
    {
        return values.mBellForm;
    }
}

bool cParametricEqIntermediate::BandFromPrimary(const cKivNetMessage& message)
{
    const UBYTE band = message.GetUBYTE(0);
    if (band >= mNumberOfBands)
    {
        LOG_ERROR("Parametric EQ Band number out-of-range = %d", band);
        return false;
    }
    sPEQBand received;
    received.ReadMessage(&message);
    sUserBand& stored = mBands[band];
    // Each user value that changed goes to the screens.
    auto update = [&](auto& value, auto newValue, eBandGroup group) {
        if (value != newValue)
        {
            value = newValue;
            NotifyParameter(BandMethod(group, band));
        }
    };
    update(stored.mGain, received.mGain, GROUP_GAIN);
    update(stored.mFrequency, received.mFrequency, GROUP_FREQUENCY);
    update(stored.mWidth, received.mWidth, GROUP_WIDTH);
    update(stored.mType, received.mType, GROUP_TYPE);
    update(stored.mBellForm, received.mBellForm, GROUP_BELL_FORM);
    InformListeners(&message);
    return true;
}

bool cParametricEqIntermediate::AllBandsFromPrimary(const cKivNetMessage& message)
{
    if (!RequireLength(&message, static_cast<UWORD>(sPEQBand::kRecordLength * mNumberOfBands + 1)))
    {
        return false;
    }
    InformListeners(&message);
    for (UBYTE band = 0; band < mNumberOfBands; ++band)
    {
        sPEQBand received;
        received.ReadRecord(&message, sPEQBand::kRecordLength * band);
        mBands[band] = sUserBand{received.mGain, received.mFrequency, received.mWidth, received.mType,
                                 received.mBellForm};
    }
    mBypass = message.GetUBYTE(sPEQBand::kRecordLength * mNumberOfBands) != 0;
    for (UBYTE band = 0; band < mNumberOfBands; ++band)
    {
        NotifyUserValues(band);
    }
    return true;
}

void cParametricEqIntermediate::NotifyUserValues(UBYTE band)
{
    NotifyParameter(BandMethod(GROUP_TYPE, band));
    NotifyParameter(BandMethod(GROUP_GAIN, band));
    NotifyParameter(BandMethod(GROUP_FREQUENCY, band));
    NotifyParameter(BandMethod(GROUP_WIDTH, band));
    NotifyParameter(BandMethod(GROUP_BELL_FORM, band));
}

void cParametricEqIntermediate::SetAllowFullFreqRange(bool allowFullRange)
{
    mAllowFullRange = allowFullRange;
    for (UBYTE band = 0; band < mNumberOfBands; ++band)
    {
        NotifyFrequencyRange(band);
        if (mAllowFullRange)
        {
            continue;
        }
        UWORD lower;
        UWORD upper;
        GetFrequencyRange(mNumberOfBands, band, lower, upper);
        const UWORD frequency = std::clamp(mBands[band].mFrequency, lower, upper);
        if (frequency != mBands[band].mFrequency)
        {
            mBands[band].mFrequency = frequency;
            NotifyParameter(BandMethod(GROUP_FREQUENCY, band));
            // Before the primary has answered there is nothing to design from yet.
            if (mInitialised)
            {
                CalculateBand(band);
            }
        }
    }
}

void cParametricEqIntermediate::NotifyFrequencyRange(UBYTE band)
{
    NotifyParameter(BandMethod(GROUP_FREQUENCY_RANGE, band));
}

void cParametricEqIntermediate::CalculateBand(UBYTE band)
{
    const sUserBand& values = mBands[band];
    double coefficients[5] = {};
    const bool designed = mBypass ? CalculateFlatResponseCoeffs(values, coefficients)
                                  : CalculateCoeffs(values, coefficients);
    if (!designed)
    {
        return;
    }
    sPEQBand message;
    for (int i = 0; i < 5; ++i)
    {
        message.mCoefficients[i] = ValueToDSPWord(coefficients[i]);
    }
    message.mGain = values.mGain;
    message.mFrequency = values.mFrequency;
    message.mWidth = values.mWidth;
    message.mType = values.mType;
    message.mBellForm = values.mBellForm;
    message.WriteMessage(&Notification(cParametricEQ::M_EQ_BAND_SET, sPEQBand::kMessageLength), band);
    SendNotification();
}

bool cParametricEqIntermediate::CalculateCoeffs(const sUserBand& values, double c[5]) const
{
    const double gain = values.mGain / 256.0;
    const double width = values.mWidth / 256.0;
    const double frequency = static_cast<double>(UWORDToFrequency(values.mFrequency));
    const bool usesWidth = values.mType == PEQ_BELL && (values.mBellForm != 0 || !mTableMode);
    if (values.mType <= PEQ_HIGH_PASS && (frequency >= kNyquist || (usesWidth && width <= 0.0)))
    {
        LOG_ERROR("Filter settings out of range: Freq = %f, Width = %d", frequency, values.mWidth);
        return false;
    }
    switch (values.mType)
    {
    case PEQ_BELL:
        if (values.mBellForm != 0)
        {
            CalculateBellCoeffs(gain, frequency, width, mScale, c[0], c[1], c[2], c[3], c[4]);
        }
        else if (mTableMode)
        {
            CalculateProportionalQBellTableCoeffs(gain, frequency, values.mWidth / 256, mScale, c[0], c[1], c[2], c[3],
                                                  c[4]);
        }
        else
        {
            CalculateProportionalQBellCoeffs(gain, frequency, width, mScale, c[0], c[1], c[2], c[3], c[4]);
        }
        return true;
    case PEQ_LOW_SHELF:
        CalculateFirstOrderLowShelfCoeffs(gain, frequency, mScale, c[0], c[1], c[2], c[3], c[4]);
        return true;
    case PEQ_HIGH_SHELF:
        CalculateFirstOrderShelfCoeffs(gain, frequency, mScale, c[0], c[1], c[2], c[3], c[4]);
        return true;
    case PEQ_LOW_PASS:
    {
        const double lowPass = std::max(frequency, kLowestLowPass);
        CalculateSecondOrderLowPassCoeffs(kButterworthQ, lowPass, mScale, c[0], c[1], c[2], c[3], c[4]);
        return true;
    }
    case PEQ_HIGH_PASS:
        CalculateSecondOrderHighPassCoeffs(kButterworthQ, frequency, mScale, c[0], c[1], c[2], c[3], c[4]);
        return true;
    case PEQ_NOTCH:
        LOG_ERROR("NYI - Notch... Freq = %f, Q = %d", frequency, values.mWidth);
        return false;
    default:
        LOG_ERROR("Unknown filter type!!");
        return false;
    }
}

bool cParametricEqIntermediate::CalculateFlatResponseCoeffs(const sUserBand& values, double c[5]) const
{
    const double width = values.mWidth / 256.0;
    const double frequency = static_cast<double>(UWORDToFrequency(values.mFrequency));
    if (values.mType > PEQ_NOTCH)
    {
        LOG_ERROR("Unknown filter type!!");
        return false;
    }
    if (frequency >= kNyquist || (values.mType == PEQ_BELL && !mTableMode && width <= 0.0))
    {
        LOG_ERROR("Filter settings out of range: Freq = %f, Width = %d", frequency, values.mWidth);
        return false;
    }
    switch (values.mType)
    {
    case PEQ_BELL:
        if (mTableMode)
        {
            CalculateProportionalQBellTableCoeffs(0.0, frequency, values.mWidth / 256, mScale, c[0], c[1], c[2], c[3],
                                                  c[4]);
        }
        else
        {
            CalculateProportionalQBellCoeffs(0.0, frequency, width, mScale, c[0], c[1], c[2], c[3], c[4]);
        }
        return true;
    case PEQ_LOW_SHELF:
        CalculateFirstOrderLowShelfCoeffs(0.0, frequency, mScale, c[0], c[1], c[2], c[3], c[4]);
        return true;
    case PEQ_HIGH_SHELF:
        CalculateFirstOrderShelfCoeffs(0.0, frequency, mScale, c[0], c[1], c[2], c[3], c[4]);
        return true;
    default:
        CalculateProportionalQBellCoeffs(0.0, frequency, kFlatWidth, mScale, c[0], c[1], c[2], c[3], c[4]);
        return true;
    }
}

void cParametricEqIntermediate::WriteFrequencyRange(UBYTE band, cKivNetMessage& message) const
{
    if (mAllowFullRange)
    {
        WriteRange(&message, kFullRangeLower, kFullRangeUpper);
        return;
    }
    UWORD lower;
    UWORD upper;
    GetFrequencyRange(mNumberOfBands, band, lower, upper);
    WriteRange(&message, lower, upper);
}

void cParametricEqIntermediate::WriteWidthRange(UBYTE band, cKivNetMessage& message) const
{
    const UBYTE type = mBands[band].mType;
    if (type == PEQ_BELL && mTableMode)
    {
        WriteRange(&message, 0, 3968);
    }
    else if (type <= PEQ_HIGH_PASS)
    {
        WriteRange(&message, 128, 1536);
    }
    else if (type == PEQ_NOTCH)
    {
        WriteRange(&message, 0, 896);
    }
    else
    {
        // A type no band has (another unit may send any): an empty range.
        LOG_ERROR("Unknown filter type!!");
        WriteRange(&message, 0, 0);
    }
}

void cParametricEqIntermediate::UnknownParameterRequest(UWORD connectionId, UWORD handle, UWORD method,
                                                        UWORD parameter)
{
    switch (parameter)
    {
    case M_ALLOW_FULL_RANGE:
        LOG_ERROR("Don't sync to individual channel Full Range PEQ Settings.  Sync to the PEQAttr object");
        return;
    case cParametricEQ::M_EQ_BAND_SET:
        LOG_ERROR("M_EQ_BAND_SET - Do not sysnc to this (illogical)");
        return;
    default:
        cProcessingNetObject::UnknownParameterRequest(connectionId, handle, method, parameter);
        return;
    }
}
