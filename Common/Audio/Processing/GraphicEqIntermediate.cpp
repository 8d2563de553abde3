#include "Common/Audio/Processing/GraphicEqIntermediate.h"

#include "Common/Audio/BoardLink/DSPWord.h"
#include "Common/Audio/Processing/GraphicEQTables.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"

#include <algorithm>
#include <cmath>

namespace
{
// The gains, in dB, that the wire form of a gain carries: -128 to 32767/256 dB.
constexpr float kLowestWireGain = -128.0f;
constexpr float kHighestWireGain = 32767.0f / 256.0f;
} // namespace

cGraphicEqIntermediate::cGraphicEqIntermediate(const char* name, UBYTE numberOfBands, const char* primaryName,
                                               const char* secondaryName)
    : cProcessingNetObject(name, static_cast<UWORD>(4 * numberOfBands + 7), true)
    , mNumberOfBands(numberOfBands)
    , mBands(numberOfBands)
{
    if (numberOfBands != kGraphicEQBands)
    {
        LOG_ERROR("Unhandled number of bands (%d)", numberOfBands);
    }
    for (UBYTE band = 0; band < numberOfBands; ++band)
    {
        LinkFrom(primaryName, static_cast<UWORD>(cGraphicEq::M_FIRST_BAND + band), BandMessageMethod(band), true,
                 true);
    }
    LinkFrom(primaryName, M_IN, true, false);
    LinkFrom(primaryName, M_TYPE, true, false);
    LinkFrom(primaryName, M_ALL_BANDS, true, true);
    if (IsGivenName(secondaryName))
    {
        for (UBYTE band = 0; band < numberOfBands; ++band)
        {
            LinkTo(BandMessageMethod(band), secondaryName, static_cast<UWORD>(cGraphicEq::M_FIRST_BAND + band), true,
                   false);
        }
        LinkTo(M_ALL_BANDS, secondaryName, M_ALL_BANDS, true, false);
        LinkTo(M_IN, secondaryName, M_IN, true, false);
        LinkTo(M_TYPE, secondaryName, M_TYPE, true, false);
    }
}

cGraphicEqIntermediate::~cGraphicEqIntermediate()
{
    Unregister();
}

void cGraphicEqIntermediate::EntrypointMessage(cKivNetMessage* message)
{
    const UWORD method = message->mMethod;
    if (method >= M_FIRST_USER_GAIN && method < M_FIRST_USER_GAIN + 2 * mNumberOfBands)
    {
        const UWORD offset = static_cast<UWORD>(method - M_FIRST_USER_GAIN);
        if (offset < mNumberOfBands)
        {
            UserGain(message, static_cast<UBYTE>(offset));
        }
        else
        {
            BandFromParameterObject(message, static_cast<UBYTE>(offset - mNumberOfBands));
        }
        return;
    }
    switch (method)
    {
    case M_IN:
        if (RequireLength(message, 1))
        {
            mIn = BoolToUBYTE(UBYTEToBool(message->GetUBYTE(0)));
            InformListeners(message);
        }
        return;
    case M_FLATTEN:
        Flatten(message);
        return;
    case M_ALL_BANDS:
        AllBandsFromPrimary(message);
        return;
    case M_TYPE:
        SetType(message);
        return;
    case M_NARROW_CUT:
        SetNarrowCut(message);
        return;
    default:
        cNetObject::EntrypointMessage(message);
        return;
    }
}

void cGraphicEqIntermediate::UserGain(const cKivNetMessage* message, UBYTE band)
{
    if (!RequireLength(message, 2))
    {
        return;
    }
    InformListeners(message);
    mBands[band].mUserGain = message->GetUWORD(0);
    mBands[band].mDirty = true;
    mRecompute = true;
}

void cGraphicEqIntermediate::BandFromParameterObject(const cKivNetMessage* message, UBYTE band)
{
    if (!RequireLength(message, sGEQBand::kLength))
    {
        return;
    }
    sGEQBand values;
    values.Read(message, 0);
    mBands[band].mUserGain = values.mGain;
    NotifyParameter(static_cast<UWORD>(M_FIRST_USER_GAIN + band));
    SendBandCoefficients(band, values.mCoefficients);
    SendChangeNotice();
    InformListeners(message);
}

void cGraphicEqIntermediate::AllBandsFromPrimary(const cKivNetMessage* message)
{
    if (!RequireLength(message, cGraphicEq::AllBandsLength(mNumberOfBands)))
    {
        return;
    }
    // Passed on with the primary left out: it sent them.
    mIn = BoolToUBYTE(UBYTEToBool(message->GetUBYTE(0)));
    NotifyParameter(M_IN, message);
    mType = message->GetUBYTE(1);
    NotifyParameter(M_TYPE, message);
    for (UBYTE band = 0; band < mNumberOfBands; ++band)
    {
        mBands[band].mUserGain = message->GetUWORD(2 + sGEQBand::kLength * band);
        NotifyParameter(static_cast<UWORD>(M_FIRST_USER_GAIN + band), message);
    }
    ModifyGainsForCombinationalGainReduction();
    for (sBand& band : mBands)
    {
        band.mDirty = true;
    }
    DesignDirtyBands(kBandsPerTick, false);
    NotifyCorrectedGains();
    SendChangeNotice();
    InformListeners(message);
}

void cGraphicEqIntermediate::Flatten(const cKivNetMessage* message)
{
    if (!RequireLength(message, 1) || message->GetUBYTE(0) == 0)
    {
        return;
    }
    for (UBYTE band = 0; band < mNumberOfBands; ++band)
    {
        sBand& values = mBands[band];
        values.mUserGain = WIRE_GAIN_UNITY;
        values.mCorrected = 0.0f;
        values.mLastSent = 0.0f;
        values.mCut = false;
        values.mDirty = false;
        NotifyParameter(static_cast<UWORD>(M_FIRST_USER_GAIN + band));
        NotifyParameter(CorrectedGainMethod(band));
    }
    mRecompute = false;
    std::vector<sGEQBand> flat(mNumberOfBands);
    for (UBYTE band = 0; band < mNumberOfBands; ++band)
    {
        int shape;
        int row;
        ShapeAndRow(band, shape, row);
        mBands[band].mBellShape = shape;
        Bell(band, 0.0f, flat[band].mCoefficients);
    }
    cKivNetMessage& allBands = Notification(M_ALL_BANDS, cGraphicEq::AllBandsLength(mNumberOfBands));
    allBands.SetUBYTE(mIn, 0);
    allBands.SetUBYTE(mType, 1);
    for (UBYTE band = 0; band < mNumberOfBands; ++band)
    {
        flat[band].Write(&allBands, 2 + sGEQBand::kLength * band);
    }
    SendNotification();
    for (UBYTE band = 0; band < mNumberOfBands; ++band)
    {
        SendBandCoefficients(band, flat[band].mCoefficients);
    }
    SendChangeNotice();
}

void cGraphicEqIntermediate::SetType(const cKivNetMessage* message)
{
    if (!RequireLength(message, 1))
    {
        return;
    }
    const UBYTE type = message->GetUBYTE(0);
    if (type >= cGraphicEq::kTypes)
    {
        LOG_ERROR("Unhandled GEQType(%d)", type);
        return;
    }
    mType = type;
    for (sBand& band : mBands)
    {
        band.mDirty = band.mDirty || band.mCorrected != 0.0f;
    }
    mRecompute = true;
    mChanged = true;
    InformListeners(message);
}

void cGraphicEqIntermediate::SetNarrowCut(const cKivNetMessage* message)
{
    if (!RequireLength(message, 1))
    {
        return;
    }
    const bool narrowCut = UBYTEToBool(message->GetUBYTE(0));
    if (narrowCut != mNarrowCut)
    {
        mNarrowCut = narrowCut;
        for (sBand& band : mBands)
        {
            band.mDirty = band.mDirty || band.mCorrected < 0.0f;
        }
        mRecompute = true;
        mChanged = true;
    }
    InformListeners(message);
}

void cGraphicEqIntermediate::ActionTick()
{
    if (mRecompute)
    {
        mRecompute = false;
        ModifyGainsForCombinationalGainReduction();
        NotifyCorrectedGains();
    }
    if (DesignDirtyBands(kBandsPerTick, true) && mChanged)
    {
        SendChangeNotice();
        mChanged = false;
    }
}

bool cGraphicEqIntermediate::DesignDirtyBands(int limit, bool bandMessages)
{
    if (mNumberOfBands == 0)
    {
        return true;
    }
    const UBYTE start = mStart < mNumberOfBands ? mStart : 0;
    int designed = 0;
    for (UBYTE i = 0; i < mNumberOfBands; ++i)
    {
        const UBYTE band = static_cast<UBYTE>((start + i) % mNumberOfBands);
        sBand& values = mBands[band];
        if (!values.mDirty)
        {
            continue;
        }
        if (designed == limit)
        {
            mStart = band;
            return false;
        }
        values.mDirty = false;
        ++designed;
        sGEQBand message;
        message.mGain = values.mUserGain;
        if (!Bell(band, values.mCorrected, message.mCoefficients))
        {
            continue;
        }
        values.mLastSent = values.mCorrected;
        SendBandCoefficients(band, message.mCoefficients);
        if (bandMessages)
        {
            message.Write(&Notification(BandMessageMethod(band), sGEQBand::kLength), 0);
            SendNotification();
        }
    }
    mStart = start;
    return true;
}

void cGraphicEqIntermediate::SendBandCoefficients(UBYTE band, const SLONG coefficients[5])
{
    cKivNetMessage& message = Notification(M_BAND_COEFFICIENTS, kBandCoefficientsLength);
    message.SetUBYTE(band, 0);
    for (int i = 0; i < 5; ++i)
    {
        message.SetSLONG(coefficients[i], 1 + 4 * i);
    }
    SendNotification();
}

void cGraphicEqIntermediate::NotifyCorrectedGains()
{
    for (UBYTE band = 0; band < mNumberOfBands; ++band)
    {
        NotifyParameter(CorrectedGainMethod(band));
    }
}

void cGraphicEqIntermediate::SendChangeNotice()
{
    NotifyParameter(M_CHANGE_NOTICE);
}

void cGraphicEqIntermediate::ShapeAndRow(UBYTE band, int& shape, int& row) const
{
    switch (mType)
    {
    case 0:
        shape = GEQ_BELL_CONSTANT_Q;
        row = 0;
        break;
    case 1:
        shape = GEQ_BELL_TABLE;
        row = 1;
        break;
    case 2:
        shape = GEQ_BELL_CONSTANT_Q;
        row = 2;
        break;
    case 3:
        // Boosts and cuts differ: a boost uses the proportional bell, a cut the constant-Q one.
        shape = mBands[band].mCut ? GEQ_BELL_CONSTANT_Q : GEQ_BELL_PROPORTIONAL;
        row = mBands[band].mCut ? 0 : 3;
        break;
    default:
        LOG_ERROR("Unhandled GEQType(%d)", mType);
        shape = GEQ_BELL_CONSTANT_Q;
        row = 0;
        break;
    }
}

void cGraphicEqIntermediate::ModifyGainsForCombinationalGainReduction()
{
    const int bands = mNumberOfBands;
    std::vector<int> rows(mNumberOfBands);
    for (UBYTE band = 0; band < mNumberOfBands; ++band)
    {
        sBand& values = mBands[band];
        values.mCorrected = static_cast<float>(UWORDToSWORD(values.mUserGain)) / 256.0f;
        values.mCut = values.mCorrected < 0.0f;
        ShapeAndRow(band, values.mBellShape, rows[band]);
    }
    for (int pass = 0; pass < 3; ++pass)
    {
        for (int i = 0; i < bands; ++i)
        {
            // Pass 2 runs from the top band down.
            const int band = pass == 1 ? bands - 1 - i : i;
            const sGEQCorrectionRow& row = kGEQCorrectionRows[rows[static_cast<size_t>(band)]];
            double sum = 0.0;
            for (int distance = 1; distance <= row.mLimits[pass]; ++distance)
            {
                for (const int neighbour : {band - distance, band + distance})
                {
                    if (neighbour < 0 || neighbour >= bands)
                    {
                        continue;
                    }
                    const sBand& other = mBands[static_cast<size_t>(neighbour)];
                    switch (other.mBellShape)
                    {
                    case GEQ_BELL_CONSTANT_Q:
                    case GEQ_BELL_PROPORTIONAL:
                        sum = static_cast<double>(
                            static_cast<float>(sum) +
                            cGraphicEQCurveConsts::CurveError(other.mBellShape, distance, other.mCorrected));
                        break;
                    case GEQ_BELL_TABLE:
                        sum += static_cast<double>(gGraphicEQCurveConsts.TableError(distance, other.mCorrected));
                        break;
                    default:
                        LOG_ERROR("Unhandled eGEQBellType (%d)", other.mBellShape);
                        break;
                    }
                }
            }
            const float error = static_cast<float>(sum);
            const double power = row.mExponents[pass] == 3
                                     ? static_cast<double>(error) * error * error
                                     : static_cast<double>(error);
            const float reduction = static_cast<float>(power * static_cast<double>(row.mMultipliers[pass]));
            float& gain = mBands[static_cast<size_t>(band)].mCorrected;
            // User gains far beyond any fader's travel (another unit may send any) would drive the cubed errors
            // past the single-precision range and the gains to infinities and NaN; a corrected gain is held
            // inside what its wire form carries.
            gain = std::min(std::max(gain - reduction, kLowestWireGain), kHighestWireGain);
        }
    }
    for (sBand& values : mBands)
    {
        values.mCorrected = std::trunc(values.mCorrected * 256.0f) / 256.0f;
        if (values.mCorrected != values.mLastSent)
        {
            values.mDirty = true;
            mChanged = true;
        }
    }
}

bool cGraphicEqIntermediate::Bell(UBYTE band, float gain, SLONG coefficients[5]) const
{
    const sGraphicEQBiquadCalculationConsts& constants = gGraphicEQBiquadCalculationConsts;
    if (band >= constants.mArrays[0].size())
    {
        LOG_ERROR("Unhandled number of bands (%d)", mNumberOfBands);
        return false;
    }
    const int shape = mBands[band].mBellShape;
    const double G = gain;
    const double A = std::pow(10.0, G / 20.0);
    const double h = mNarrowCut && mBands[band].mCut ? 2.0 : 1.0;
    const double w = constants.mArrays[3][band];
    const double K = constants.mArrays[4][band];
    double B;
    double D;
    switch (shape)
    {
    case GEQ_BELL_CONSTANT_Q:
    case GEQ_BELL_TABLE:
    {
        const double r = shape == GEQ_BELL_CONSTANT_Q ? constants.mArrays[0][band]
                                                      : constants.mArrays[1][band] / (1.1 + 0.0448 * G * G);
        if (A >= 1.0)
        {
            B = r * A;
            D = r;
        }
        else
        {
            B = r / h;
            D = r / (A * h);
        }
        break;
    }
    case GEQ_BELL_PROPORTIONAL:
    {
        const double r = constants.mArrays[2][band];
        const double alpha = (A - 1.0) / (A + 1.0);
        B = (r / h) * (1.0 + alpha);
        D = (r / h) * (1.0 - alpha);
        break;
    }
    default:
        LOG_ERROR("Unhandled eGEQBellType (%d)", shape);
        return false;
    }
    const double P = w * w + K * K;
    const double Q = P + K * D;
    const double c1 = 2.0 * (w * w - K * K) / (8.0 * Q);
    coefficients[0] = ValueToDSPWord((P + K * B) / (8.0 * Q));
    coefficients[1] = ValueToDSPWord(c1);
    coefficients[2] = ValueToDSPWord((P - K * B) / (8.0 * Q));
    coefficients[3] = ValueToDSPWord(-c1);
    coefficients[4] = ValueToDSPWord(-(P - K * D) / (8.0 * Q));
    return true;
}

bool cGraphicEqIntermediate::WriteParameter(UWORD method, cKivNetMessage* message)
{
    switch (method)
    {
    case M_IN:
    case M_TYPE:
    case M_NARROW_CUT:
        message->SetLength(1);
        message->SetUBYTE(method == M_IN ? mIn : method == M_TYPE ? mType : BoolToUBYTE(mNarrowCut), 0);
        return true;
    case M_CHANGE_NOTICE:
        message->SetLength(1);
        message->SetUBYTE(0, 0);
        return true;
    default:
        break;
    }
    if (method < M_FIRST_USER_GAIN || method >= M_FIRST_USER_GAIN + 4 * mNumberOfBands)
    {
        return false;
    }
    const UWORD offset = static_cast<UWORD>(method - M_FIRST_USER_GAIN);
    const UBYTE band = static_cast<UBYTE>(offset % mNumberOfBands);
    message->SetLength(2);
    switch (offset / mNumberOfBands)
    {
    case 0:
        message->SetUWORD(mBands[band].mUserGain, 0);
        return true;
    case 2:
        message->SetUWORD(SWORDToUWORD(static_cast<GAIN>(mBands[band].mCorrected * 256.0f)), 0);
        return true;
    case 3:
        message->SetUWORD(static_cast<UWORD>(FrequencyToUWORD(
                              band < kGraphicEQBands ? kGraphicEQFrequencies[band] : kGraphicEQFrequencies[0])),
                          0);
        return true;
    default:
        // A band message is sent, never read.
        return false;
    }
}

void cGraphicEqIntermediate::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    if (parameter == M_BAND_COEFFICIENTS)
    {
        for (UBYTE band = 0; band < mNumberOfBands; ++band)
        {
            SLONG coefficients[5];
            if (!Bell(band, mBands[band].mCorrected, coefficients))
            {
                continue;
            }
            mControlMessage.SetLength(kBandCoefficientsLength);
            mControlMessage.SetUBYTE(band, 0);
            for (int i = 0; i < 5; ++i)
            {
                mControlMessage.SetSLONG(coefficients[i], 1 + 4 * i);
            }
            SendControlMessage(connectionId, handle, method, kBandCoefficientsLength);
        }
        return;
    }
    if (parameter >= BandMessageMethod(0) && parameter < BandMessageMethod(mNumberOfBands))
    {
        LOG_ERROR("%s - band message 0x%X cannot be read", GetName(), parameter);
        return;
    }
    cProcessingNetObject::UpdateNewObject(connectionId, handle, method, parameter);
}
