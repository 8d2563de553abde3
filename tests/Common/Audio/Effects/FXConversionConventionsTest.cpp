/*
 * Pins down the number formats shared by the effect conversions and the DSP addresses of a unit's
 * memory areas. Expected words are worked out from formulas or given as constants, with rounding
 * cases chosen on purpose. Addresses are compared with the equate table, by slot parity and then
 * for all eight units.
 */
#include "Common/Audio/BoardLink/MardoDSPs.h"
#include "Common/Audio/Effects/FXConversionConventions.h"
#include "Common/Audio/Effects/FXSlotAddresses.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace FXConversion;

namespace
{
// The coefficient table's entry for a GAIN, from its definition: index trunc(1280 g / -32768); entry i is
// trunc(10^(q / 5120) x 2^23 - 1) with q = trunc(-32768 i / 1280).
SLONG TableGain(GAIN gain)
{
    // Table entries lie 25.6 gain units (0.1 dB) apart, and truncation picks the louder neighbour.
    // Gain -1024 gives index 40 and q = -1024, so 10^-0.2 of full scale; -1203 gives 46.99, cut to
    // index 46.
    const int index = static_cast<int>(std::trunc(1280.0 * gain / -32768.0));
    const int q = static_cast<int>(std::trunc(-32768.0 * index / 1280.0));
    return static_cast<SLONG>(std::trunc(std::pow(10.0, q / 5120.0) * 8388608.0 - 1));
}
} // namespace

TEST(FXConversionConventions, StandardConversions)
{
    // A step is 16 raw units from 0x8000, cut towards zero: 0x7FF1 is 15 below and still step 0,
    // 0x8140 is 320 above and so step 20.
    EXPECT_EQ(FXStep(0x7FF1), 0);
    EXPECT_EQ(FXStep(0x7FE0), -2);
    EXPECT_EQ(FXStep(0x8140), 20);

    // This form subtracts one after scaling by 2^23, so 0 becomes -1 and 1.0 still fits in 24
    // bits. The plain form does not subtract.
    EXPECT_EQ(FractionWord(0.0f), -1);
    EXPECT_EQ(FractionWord(1.0f), 0x7FFFFF);
    EXPECT_EQ(PlainFractionWord(0.4f), 0x333333);
    EXPECT_EQ(PlainFractionWord(0.8f), 0x666666);
    EXPECT_EQ(FullScaleFractionWord(0.125f), 1048575);
    // trunc(x x 8388607) of the single-precision value.
    EXPECT_EQ(FullScaleFractionWord(0.112201184f),
              static_cast<SLONG>(std::trunc(static_cast<double>(0.112201184f) * 8388607.0)));

    EXPECT_EQ(GainWord(0), 0x7FFFFF);
    EXPECT_EQ(GainWord(256), 0x7FFFFF);
    EXPECT_EQ(GainWord(GAIN_OFF), 0);
    EXPECT_EQ(GainWord(-1024), TableGain(-1024));
    EXPECT_EQ(GainWord(-2560), TableGain(-2560));

    EXPECT_EQ(MsToSamples(2700), 129600);
    // 333.3333333 x 48 falls just short of 16000 and is truncated, not rounded.
    EXPECT_EQ(MsToSamples(333.3333333), 15999);

    // R(f) = W(sin(f x 2 x 3.141592654 / 48000)), I(f) = W0(2 f / 48000).
    const float rotation = static_cast<float>(std::sin(5.0 * 2 * 3.141592654 / 48000));
    EXPECT_EQ(RotationWord(5.0), static_cast<SLONG>(std::trunc(static_cast<double>(rotation) * 8388608.0)) - 1);
    // 2 / 48000 x 2^23 is 349.5, cut to 349.
    EXPECT_EQ(RampIncrement(1.0), 349);

    EXPECT_NEAR(FXFrequencyOfCode(36707), 1000.0, 0.5);
    EXPECT_EQ(FXGainOfRaw(0x8000), 0);
    EXPECT_EQ(FXGainOfRaw(0), GAIN_OFF);
    EXPECT_EQ(FXSecondsOfTimeCode(0), 0.0);
}

TEST(FXConversionConventions, SlotAddressesFollowTheSlotAndTheUnit)
{
    struct sCase
    {
        eFXArea mArea;
        UWORD mEvenEquate;
        UWORD mOddEquate;
    };
    const sCase kCases[] = {
        {FX_AREA_Z, 14, 15},     {FX_AREA_PT, 113, 114}, {FX_AREA_P, 115, 116},   {FX_AREA_Q, 189, 190},
        {FX_AREA_T, 191, 192},   {FX_AREA_K, 150, 151},  {FX_AREA_M1, 290, 297},  {FX_AREA_M4, 209, 210},
        {FX_AREA_M5, 211, 212},  {FX_AREA_M7, 296, 303}, {FX_AREA_F, 111, 111},   {FX_AREA_O, 156, 157},
        {FX_AREA_WET, 167, 169}, {FX_AREA_DRY, 168, 170}, {FX_AREA_S, 28, 29},    {FX_AREA_CODE, 12, 13},
        {FX_AREA_MAILBOX, 206, 206}, {FX_AREA_CLEAR_LENGTH, 187, 187},
    };
    // Unit 6 stands for the even slot and unit 5 for the odd one. Areas with the same equate in
    // both columns do not depend on the slot.
    const cFXSlotAddresses even(6);
    const cFXSlotAddresses odd(5);
    for (const sCase& c : kCases)
    {
        EXPECT_EQ(even[c.mArea], cMardoDSPs::GetEquateValue(c.mEvenEquate)) << int(c.mArea);
        EXPECT_EQ(odd[c.mArea], cMardoDSPs::GetEquateValue(c.mOddEquate)) << int(c.mArea);
    }
    // The delay memories: units 0 and 4, 1 and 5, 2 and 6, 3 and 7 share a pair.
    const UWORD kFirstMemory[8] = {306, 308, 310, 312, 306, 308, 310, 312};
    for (UBYTE unit = 0; unit < 8; ++unit)
    {
        const cFXSlotAddresses addresses(unit);
        EXPECT_EQ(addresses[FX_AREA_E1], cMardoDSPs::GetEquateValue(kFirstMemory[unit]));
        EXPECT_EQ(addresses[FX_AREA_E2], cMardoDSPs::GetEquateValue(kFirstMemory[unit] + 1));
        EXPECT_EQ(addresses.GetSlotParity(), unit % 2);
        // Two units share a DSP: 0 and 1 are on 12, 6 and 7 on 15. Units with the same delay
        // memory pair, such as 0 and 4, are therefore on different DSPs.
        EXPECT_EQ(cFXSlotAddresses::DSPOfUnit(unit), 12 + unit / 2);
    }
}
