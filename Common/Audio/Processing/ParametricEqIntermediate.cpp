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
    , mEndMethod(static_cast<UWORD>(kFirstBandMethod + 7 * numberOfBands))
{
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

void cParametricEqIntermediate::EntrypointMessage(cKivNetMessage* message)
{
    const UWORD method = message->mMethod;
    switch (method)
    {
    case cParametricEQ::M_EQ_BAND_SET:
        BandFromPrimary(message);
        return;
    case cParametricEQ::M_EQ_ALL_BANDS:
        AllBandsFromPrimary(message);
        return;
    case cParametricEQ::M_EQ_BYPASS:
        BypassFromPrimary(message);
        return;
    case M_BYPASS_USER:
        BypassFromUser(message);
        return;
    case M_ALLOW_FULL_RANGE:
        SetAllowFullFreqRange(message);
        return;
    default:
        break;
    }
    const UWORD userMethods = static_cast<UWORD>(5 * mNumberOfBands);
    if (method >= kFirstBandMethod && method < kFirstBandMethod + userMethods)
    {
        const UWORD offset = static_cast<UWORD>(method - kFirstBandMethod);
        BandValueFromUser(message, static_cast<eBandGroup>(offset / mNumberOfBands),
                          static_cast<UBYTE>(offset % mNumberOfBands));
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cParametricEqIntermediate::BandFromPrimary(const cKivNetMessage* message)
{
    if (!RequireLength(message, sPEQBand::kMessageLength))
    {
        return;
    }
    const UBYTE band = message->GetUBYTE(0);
    if (band >= mNumberOfBands)
    {
        LOG_ERROR("Parametric EQ Band number out-of-range = %d", band);
        return;
    }
    sPEQBand received;
    received.ReadMessage(message);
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
    InformListeners(message);
}

void cParametricEqIntermediate::AllBandsFromPrimary(const cKivNetMessage* message)
{
    if (!RequireLength(message, static_cast<UWORD>(sPEQBand::kRecordLength * mNumberOfBands + 1)))
    {
        return;
    }
    InformListeners(message);
    for (UBYTE band = 0; band < mNumberOfBands; ++band)
    {
        sPEQBand received;
        received.ReadRecord(message, sPEQBand::kRecordLength * band);
        mBands[band] = sUserBand{received.mGain, received.mFrequency, received.mWidth, received.mType,
                                 received.mBellForm};
    }
    mBypass = message->GetUBYTE(sPEQBand::kRecordLength * mNumberOfBands) != 0;
    for (UBYTE band = 0; band < mNumberOfBands; ++band)
    {
        NotifyUserValues(band);
    }
}

void cParametricEqIntermediate::NotifyUserValues(UBYTE band)
{
    NotifyParameter(BandMethod(GROUP_TYPE, band));
    NotifyParameter(BandMethod(GROUP_GAIN, band));
    NotifyParameter(BandMethod(GROUP_FREQUENCY, band));
    NotifyParameter(BandMethod(GROUP_WIDTH, band));
    NotifyParameter(BandMethod(GROUP_BELL_FORM, band));
}

void cParametricEqIntermediate::BypassFromPrimary(const cKivNetMessage* message)
{
    if (!RequireLength(message, 1))
    {
        return;
    }
    mBypass = message->GetUBYTE(0) != 0;
    NotifyUBYTE(M_BYPASS_USER, BoolToUBYTE(mBypass));
    InformListeners(message);
    mInitialised = true;
}

void cParametricEqIntermediate::BypassFromUser(const cKivNetMessage* message)
{
    if (!mInitialised || !RequireLength(message, 1))
    {
        return;
    }
    mBypass = UBYTEToBool(message->GetUBYTE(0));
    NotifyUBYTE(cParametricEQ::M_EQ_BYPASS, BoolToUBYTE(mBypass));
    for (UBYTE band = 0; band < mNumberOfBands; ++band)
    {
        CalculateBand(band);
    }
    InformListeners(message);
}

void cParametricEqIntermediate::BandValueFromUser(const cKivNetMessage* message, eBandGroup group, UBYTE band)
{
    if (!mInitialised)
    {
        return;
    }
    const bool word = group == GROUP_GAIN || group == GROUP_FREQUENCY || group == GROUP_WIDTH;
    if (!RequireLength(message, word ? 2 : 1))
    {
        return;
    }
    sUserBand& values = mBands[band];
    if (group == GROUP_GAIN)
    {
        const GAIN received = UWORDToSWORD(message->GetUWORD(0));
        values.mGain = std::clamp<GAIN>(received, -kGainLimit, kGainLimit);
        if (values.mGain == received)
        {
            InformListeners(message);
        }
        else
        {
            // Screens show the gain the band is designed with, the sender's included.
            NotifyParameter(message->mMethod);
        }
        CalculateBand(band);
        return;
    }
    InformListeners(message);
    switch (group)
    {
    case GROUP_FREQUENCY:
        values.mFrequency = message->GetUWORD(0);
        break;
    case GROUP_WIDTH:
        values.mWidth = message->GetUWORD(0);
        break;
    case GROUP_TYPE:
        values.mType = message->GetUBYTE(0);
        break;
    default:
        values.mBellForm = message->GetUBYTE(0);
        break;
    }
    CalculateBand(band);
}

void cParametricEqIntermediate::SetAllowFullFreqRange(const cKivNetMessage* message)
{
    if (!RequireLength(message, 1))
    {
        return;
    }
    if (mNumberOfBands != 4)
    {
        LOG_ERROR("Setting Full Freq Range for < 4 band PEQ");
        return;
    }
    mAllowFullRange = message->GetUBYTE(0) != 0;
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
    InformListeners(message);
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

bool cParametricEqIntermediate::WriteParameter(UWORD method, cKivNetMessage* message)
{
    if (method == M_BYPASS_USER)
    {
        message->SetLength(1);
        message->SetUBYTE(BoolToUBYTE(mBypass), 0);
        return true;
    }
    if (method < kFirstBandMethod || method >= mEndMethod)
    {
        return false;
    }
    const UWORD offset = static_cast<UWORD>(method - kFirstBandMethod);
    const UBYTE band = static_cast<UBYTE>(offset % mNumberOfBands);
    const sUserBand& values = mBands[band];
    switch (static_cast<eBandGroup>(offset / mNumberOfBands))
    {
    case GROUP_GAIN:
        message->SetLength(2);
        message->SetUWORD(SWORDToUWORD(values.mGain), 0);
        return true;
    case GROUP_FREQUENCY:
        message->SetLength(2);
        message->SetUWORD(values.mFrequency, 0);
        return true;
    case GROUP_WIDTH:
        message->SetLength(2);
        message->SetUWORD(values.mWidth, 0);
        return true;
    case GROUP_TYPE:
        message->SetLength(1);
        message->SetUBYTE(values.mType, 0);
        return true;
    case GROUP_BELL_FORM:
        message->SetLength(1);
        message->SetUBYTE(values.mBellForm, 0);
        return true;
    case GROUP_FREQUENCY_RANGE:
        if (mAllowFullRange)
        {
            WriteRange(message, kFullRangeLower, kFullRangeUpper);
        }
        else
        {
            UWORD lower;
            UWORD upper;
            GetFrequencyRange(mNumberOfBands, band, lower, upper);
            WriteRange(message, lower, upper);
        }
        return true;
    default:
        return WriteWidthRange(band, message);
    }
}

bool cParametricEqIntermediate::WriteWidthRange(UBYTE band, cKivNetMessage* message) const
{
    const UBYTE type = mBands[band].mType;
    if (type == PEQ_BELL && mTableMode)
    {
        WriteRange(message, 0, 3968);
    }
    else if (type <= PEQ_HIGH_PASS)
    {
        WriteRange(message, 128, 1536);
    }
    else if (type == PEQ_NOTCH)
    {
        WriteRange(message, 0, 896);
    }
    else
    {
        LOG_ERROR("Unknown filter type!!");
        return false;
    }
    return true;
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
        break;
    }
    if (parameter >= kFirstBandMethod && parameter < mEndMethod)
    {
        // A width range of an unknown type: already reported.
        return;
    }
    cProcessingNetObject::UnknownParameterRequest(connectionId, handle, method, parameter);
}
