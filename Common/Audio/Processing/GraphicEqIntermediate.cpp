/*
 * Turns user gains into filter coefficients in two stages: a correction that allows for
 * overlapping neighbour bands, then a bell design per changed band. Parameter changes mostly just
 * set flags, and ActionTick does the work, correcting first because the design needs the corrected
 * gain, cut flag and bell shape that the correction leaves in each band. Dirty flags and a
 * rotating start spread the designs over ticks. All-band messages and flatten do part or all of
 * this at once instead of waiting for a tick.
 */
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

// The size 4 N + 7 covers the seven common methods and four per band, 119 for 28 bands. Links from
// the primary are made in all cases, those to a secondary when a name for it is given. A band
// method of either object pairs with the band message here, not with the user gain.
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
    else
    {
        UseParameterTable(kParameters);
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
    // Runs in this destructor's body, so the bands and other members still exist while the object
    // unregisters.
    Unregister();
}

// The primary's In and type, and a user's; all bands and a band message from a parameter object are passed on
// after the user values they bring are told; a user gain is designed on the next tick. Flatten is not passed on.
const cGraphicEqIntermediate::tRow cGraphicEqIntermediate::kParameterRows[] = {
    tRow::Kept<&cGraphicEqIntermediate::mIn>(kIn, PARAMETER_PASSED_ON),
    tRow::Of(kFlatten, 0, [](cGraphicEqIntermediate& intermediate, UWORD, SLONG) { intermediate.Flatten(); })
        .Accepting([](const cGraphicEqIntermediate&, UWORD, SLONG flatten) { return flatten != 0; }),
    tRow::Bytes(cGraphicEq::kAllBands, PARAMETER_PASSED_ON,
                [](cGraphicEqIntermediate& intermediate, UWORD, const cKivNetMessage& message) {
                    return intermediate.AllBandsFromPrimary(message);
                }),
    tRow::Of(kType, PARAMETER_PASSED_ON,
             [](cGraphicEqIntermediate& intermediate, UWORD, SLONG type) {
                 intermediate.SetType(static_cast<UBYTE>(type));
             },
             &tRow::ReadKept<&cGraphicEqIntermediate::mType>)
        .Accepting([](const cGraphicEqIntermediate&, UWORD, SLONG type) {
            if (type >= cGraphicEq::kTypes)
            {
                LOG_ERROR("Unhandled GEQType(%d)", static_cast<int>(type));
                return false;
            }
            return true;
        }),
    tRow::Of(kNarrowCut, PARAMETER_PASSED_ON,
             [](cGraphicEqIntermediate& intermediate, UWORD, SLONG narrowCut) {
                 intermediate.SetNarrowCut(narrowCut != 0);
             },
             &tRow::ReadKept<&cGraphicEqIntermediate::mNarrowCut>),
    tRow::Of(kBandCoefficients, 0, nullptr),
    tRow::Of(kChangeNotice, 0, nullptr, [](const cGraphicEqIntermediate&, UWORD) { return SLONG{0}; }),
    tRow::Of(
        kUserGain, PARAMETER_PASSED_ON,
        [](cGraphicEqIntermediate& intermediate, UWORD band, SLONG gain) {
            // Just records the change, so several fader moves between two ticks cost one
            // correction. The band is marked dirty here because the correction marks a band only
            // if its corrected gain differs from the last one sent, while the band message must
            // also carry a new user gain.
            intermediate.mBands[band].mUserGain = SWORDToUWORD(static_cast<GAIN>(gain));
            intermediate.mBands[band].mDirty = true;
            intermediate.mRecompute = true;
        },
        [](const cGraphicEqIntermediate& intermediate, UWORD band) {
            return static_cast<SLONG>(UWORDToSWORD(intermediate.mBands[band].mUserGain));
        }),
    tRow::Bytes(kBandMessage, PARAMETER_PASSED_ON,
                [](cGraphicEqIntermediate& intermediate, UWORD band, const cKivNetMessage& message) {
                    intermediate.BandFromParameterObject(message, static_cast<UBYTE>(band));
                    return true;
                }),
    tRow::Of(kCorrectedGain, 0, nullptr,
             [](const cGraphicEqIntermediate& intermediate, UWORD band) {
                 // The corrected gain is a multiple of 1/256 dB, so this is exact: -3.5 dB becomes
                 // -896.
                 return static_cast<SLONG>(static_cast<GAIN>(intermediate.mBands[band].mCorrected * 256.0f));
             }),
    tRow::Of(kFrequency, 0, nullptr,
             [](const cGraphicEqIntermediate&, UWORD band) {
                 // An index beyond the frequency table reads as the first band's frequency.
                 return FrequencyToUWORD(band < kGraphicEQBands ? kGraphicEQFrequencies[band]
                                                                : kGraphicEQFrequencies[0]);
             }),
};
const cParameterTable<cGraphicEqIntermediate> cGraphicEqIntermediate::kParameters(
    cGraphicEqIntermediate::kParameterRows);

// Takes over a band that a parameter object already has: the coefficients are forwarded as
// received, without a design. The band is not marked dirty and no correction is requested, so this
// call causes no band message back; the corrected gain stays as it was until a later correction.
void cGraphicEqIntermediate::BandFromParameterObject(const cKivNetMessage& message, UBYTE band)
{
    sGEQBand values;
    values.Read(&message, 0);
    mBands[band].mUserGain = values.mGain;
    NotifyParameter(static_cast<UWORD>(M_FIRST_USER_GAIN + band));
    SendBandCoefficients(band, values.mCoefficients);
    SendChangeNotice();
}

bool cGraphicEqIntermediate::AllBandsFromPrimary(const cKivNetMessage& message)
{
    // Checked before anything is stored, so a message of the wrong length changes nothing. For 28
    // bands the length is 22 * 28 + 2 = 618 bytes.
    if (!RequireLength(&message, cGraphicEq::AllBandsLength(mNumberOfBands)))
    {
        return false;
    }
    // Passed on with the primary left out: it sent them.
    mIn = BoolToUBYTE(UBYTEToBool(message.GetUBYTE(0)));
    NotifyParameter(M_IN, &message);
    mType = message.GetUBYTE(1);
    NotifyParameter(M_TYPE, &message);
    for (UBYTE band = 0; band < mNumberOfBands; ++band)
    {
        // Records start after the In and type bytes, so band 3 is at offset 68. The gain is read
        // from each; the coefficients are designed anew below.
        mBands[band].mUserGain = message.GetUWORD(2 + sGEQBand::kLength * band);
        NotifyParameter(static_cast<UWORD>(M_FIRST_USER_GAIN + band), &message);
    }
    // Must come before the design, since it derives the corrected gains, cut flags and bell shapes
    // from the new gains and type.
    ModifyGainsForCombinationalGainReduction();
    for (sBand& band : mBands)
    {
        // Marks bands whose corrected gain is unchanged too, because a new type can alter the bell
        // at the same gain.
        band.mDirty = true;
    }
    // Designs the first five bands now without band messages. The other 23 of 28 stay dirty, and
    // the next five ticks design them with band messages.
    DesignDirtyBands(kBandsPerTick, false);
    NotifyCorrectedGains();
    SendChangeNotice();
    return true;
}

// Sets the flat state directly instead of running the correction, which would find no errors with
// all gains at 0 dB. In, type and the narrow-cut switch stay. The bells go out in one all-bands
// message and then band by band, without the per-tick limit.
void cGraphicEqIntermediate::Flatten()
{
    for (UBYTE band = 0; band < mNumberOfBands; ++band)
    {
        sBand& values = mBands[band];
        values.mUserGain = WIRE_GAIN_UNITY;
        values.mCorrected = 0.0f;
        // Matches the flat bells sent below, so the next correction does not take this band for
        // changed.
        values.mLastSent = 0.0f;
        values.mCut = false;
        values.mDirty = false;
        NotifyParameter(static_cast<UWORD>(M_FIRST_USER_GAIN + band));
        NotifyParameter(CorrectedGainMethod(band));
    }
    // Drops a waiting correction, as the dirty flags above drop waiting designs: the messages
    // below replace both.
    mRecompute = false;
    std::vector<sGEQBand> flat(mNumberOfBands);
    for (UBYTE band = 0; band < mNumberOfBands; ++band)
    {
        int shape;
        int row;
        // Relies on the cut flag cleared above; with type 3 this selects the proportional bell.
        ShapeAndRow(band, shape, row);
        mBands[band].mBellShape = shape;
        // At 0 dB A is 1 and B equals D, so numerator and denominator match: c0 is 1/8, c3 = -c1
        // and c4 = -c2. The band passes its input unchanged, whichever shape is used.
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

void cGraphicEqIntermediate::SetType(UBYTE type)
{
    mType = type;
    for (sBand& band : mBands)
    {
        // A band at 0 dB is flat with any bell shape, so a new type does not require its redesign.
        band.mDirty = band.mDirty || band.mCorrected != 0.0f;
    }
    mRecompute = true;
    // Set here so that the change notice goes out even when no band is dirty.
    mChanged = true;
}

// Unlike SetType, does nothing when the value is unchanged. Bands with a corrected gain below 0 dB
// are marked for redesign, as the switch enters Bell through the width of cuts.
void cGraphicEqIntermediate::SetNarrowCut(bool narrowCut)
{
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
}

void cGraphicEqIntermediate::ActionTick()
{
    if (mRecompute)
    {
        mRecompute = false;
        ModifyGainsForCombinationalGainReduction();
        NotifyCorrectedGains();
    }
    // The notice waits until no dirty band is left over. With 28 dirty bands, five ticks design
    // five each and return false; the sixth designs three, returns true and sends one notice for
    // the whole change.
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
        // Tested before the flag is cleared, so the band that exceeds the limit stays dirty and
        // becomes the next start. From start 0 with all bands dirty, bands 0 to 4 are designed and
        // the next call begins at 5; constantly moving low bands therefore cannot starve the high
        // ones.
        if (designed == limit)
        {
            mStart = band;
            return false;
        }
        // Cleared before the design, so a band whose bell fails is not tried again on each tick.
        // It still counts towards the limit.
        values.mDirty = false;
        ++designed;
        sGEQBand message;
        message.mGain = values.mUserGain;
        if (!Bell(band, values.mCorrected, message.mCoefficients))
        {
            continue;
        }
        // The correction compares against this value to decide whether the band needs sending
        // again.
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
        // The band number takes byte 0, so the words start at 1, 5, 9, 13 and 17 and end at byte
        // 20.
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

// Reads the cut flag for type 3, so callers must set it first. Types 0 and 2 share the constant-Q
// bell and differ in their correction row.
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

// Estimates how much the neighbours' bells add at each band and takes a part of that off its gain,
// in three passes that look one, two and three bands to each side. Gains are updated in place, so
// later bands in a pass see neighbours already corrected.
void cGraphicEqIntermediate::ModifyGainsForCombinationalGainReduction()
{
    const int bands = mNumberOfBands;
    std::vector<int> rows(mNumberOfBands);
    for (UBYTE band = 0; band < mNumberOfBands; ++band)
    {
        sBand& values = mBands[band];
        // Starts again from the user gains, so repeated corrections do not add up. The cut flag
        // keeps the sign of the user gain even if the passes change the sign of the corrected one.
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
                // Bands at the ends have fewer neighbours; positions outside the range add
                // nothing.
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
            // Both forms keep the sign, so neighbours that are cut raise this band. Cubing spares
            // small errors: with multiplier 0.00092 an error of 2 dB takes off about 0.007 dB, one
            // of 10 dB takes off 0.92 dB.
            const double power = row.mExponents[pass] == 3
                                     ? static_cast<double>(error) * error * error
                                     : static_cast<double>(error);
            // With type 2, a lone band at +6 dB gives the band below it an error of about 2.02 dB
            // in the first pass; times 0.07, that band moves from 0 to about -0.14 dB.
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
        // Truncates towards zero to the 1/256 dB step of the wire form, so a correction of 0.002
        // dB on a flat band vanishes and causes no message. It also makes the exact comparison
        // below meaningful.
        values.mCorrected = std::trunc(values.mCorrected * 256.0f) / 256.0f;
        if (values.mCorrected != values.mLastSent)
        {
            values.mDirty = true;
            mChanged = true;
        }
    }
}

// Designs the analogue bell (s^2 + B s + w^2) / (s^2 + D s + w^2) and maps it to a digital biquad
// with the bilinear transform. At the centre the gain is B / D, which equals A in each branch. The
// band must be below the object's band count, and the shape must already be set by the correction
// or Flatten. On false the coefficients are left unwritten.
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
    // Divides B and D alike, so a narrow cut has half the width but the same depth.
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
        // The table shape narrows as the gain grows: the divisor is 1.1 at 0 dB and about 7.55 at
        // 12 dB.
        const double r = shape == GEQ_BELL_CONSTANT_Q ? constants.mArrays[0][band]
                                                      : constants.mArrays[1][band] / (1.1 + 0.0448 * G * G);
        // Without narrow cut, +6 dB and -6 dB swap the values of B and D, so a cut is the exact
        // inverse of the equal boost.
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
        // Here (1 + alpha) / (1 - alpha) works out to A, so the gain is shared between B and D
        // instead of widening just one of them.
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
    // Numerator and denominator share this middle term. Its size stays below 0.25, because the
    // difference of the squares is smaller than P and P is smaller than Q.
    const double c1 = 2.0 * (w * w - K * K) / (8.0 * Q);
    coefficients[0] = ValueToDSPWord((P + K * B) / (8.0 * Q));
    coefficients[1] = ValueToDSPWord(c1);
    coefficients[2] = ValueToDSPWord((P - K * B) / (8.0 * Q));
    coefficients[3] = ValueToDSPWord(-c1);
    // c3 and c4 are the denominator terms with their signs turned, so the filter can add all five
    // products.
    coefficients[4] = ValueToDSPWord(-(P - K * D) / (8.0 * Q));
    return true;
}

// Answers a request for the band coefficients with one message per band, designed afresh from the
// current corrected gains. Dirty flags and last-sent gains are untouched, so designs still waiting
// go out as usual. Requests other than the two handled here go to the base class.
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
