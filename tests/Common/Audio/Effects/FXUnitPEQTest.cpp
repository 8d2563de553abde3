#include "Common/Audio/BoardLink/DSPWord.h"
#include "Common/Audio/Engine/BiquadDesigners.h"
#include "FXFixture.h"
#include "KivNet/Core/ValueConversions.h"
#include "kit/DSPWrites.h"
#include "kit/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
class FXUnitPEQTest : public cFXFixture
{
protected:
    void SetUp() override
    {
        cFXFixture::SetUp();
        MakeUnits(0, 0);
        mBoard.SetRecordFrames(true);
        mBoard.ClearFrames();
    }

    // The writes DSP 12 received since the last call.
    std::vector<sDSPWrite> Writes()
    {
        FlushDSP();
        std::vector<sDSPWrite> writes = DSPWrites(mBoard.Frames(), 12);
        mBoard.ClearFrames();
        return writes;
    }

    // The six mailbox writes of a band whose section has coefficients c0..c4.
    std::vector<sDSPWrite> BandWrites(UBYTE band, const double c[5])
    {
        const ULONG mailbox = Driver(0).Address(FX_AREA_MAILBOX);
        std::vector<sDSPWrite> writes;
        for (int word = 1; word <= 5; ++word)
        {
            writes.push_back({'X', mailbox + word, static_cast<ULONG>(ValueToDSPWord(c[5 - word])) & 0xFFFFFF});
        }
        writes.push_back({'X', mailbox, Driver(0).Address(FX_AREA_T) + 5u * band});
        return writes;
    }

    // The mailbox writes of a band after one setter call.
    std::vector<sDSPWrite> AfterSetting(void (cFXManagerNetObject::*setter)(UBYTE, UWORD), UBYTE band, UWORD value)
    {
        Writes();
        (Unit(0).*setter)(band, value);
        return Writes();
    }
};
} // namespace

TEST_F(FXUnitPEQTest, FiveWordsThenTheBandAddress)
{
    Unit(0).SetPEQFreq(3, 41314);
    // The band is a bell (type 0, scale 8) at 0 dB and Q 617 / 256.
    double c[5];
    CalculateBellCoeffs(0.0, static_cast<double>(UWORDToFrequency(41314)), 617 / 256.0, 8.0, c[0], c[1], c[2], c[3],
                        c[4]);
    EXPECT_EQ(Writes(), BandWrites(3, c));
}

TEST_F(FXUnitPEQTest, SectionsFollowTheirFormulas)
{
    // Type 10, a first-order high-pass at scale 2: with W = 2 x 48000 x tan(pi f / 48000) and D = W + 96000,
    // c0 = 96000 / 2D, c1 = -c0, c2 = 0, c3 = (96000 - W) / 2D, c4 = 0.
    const double f = static_cast<double>(UWORDToFrequency(36707));
    const double w = 2 * 48000 * std::tan(f * 3.141592654 * 2.0833333333333333e-05);
    const double d = w + 96000;
    const double highPass[5] = {96000 / (d * 2), -96000 / (d * 2), 0, (96000 - w) / (d * 2), 0};
    Unit(0).SetPEQType(1, 10);
    EXPECT_EQ(Writes(), BandWrites(1, highPass));

    // Type 15, the first-order all-pass at 0.477 f: u = (t - 1) / (t + 1), t = tan(2 pi f / 48000 x 0.477);
    // c0 = u / 2, c1 = 0.5, c3 = -u / 2.
    const double t = std::tan(f * 6.283185308 * 2.0833333333333333e-05 * 0.477);
    const double u = (t - 1) / (t + 1);
    const double allPass[5] = {u / 2, 0.5, 0, -u / 2, 0};
    Unit(0).SetPEQType(2, 15);
    EXPECT_EQ(Writes(), BandWrites(2, allPass));
}

TEST_F(FXUnitPEQTest, GainsAreComputedWithin15Decibels)
{
    Unit(0).SetPEQQ(0, 512);
    EXPECT_EQ(AfterSetting(&cFXManagerNetObject::SetPEQGain, 0, 0x8000 + 20 * 256),
              AfterSetting(&cFXManagerNetObject::SetPEQGain, 0, 0x8000 + 15 * 256));
    EXPECT_EQ(AfterSetting(&cFXManagerNetObject::SetPEQGain, 0, 0x8000 - 20 * 256),
              AfterSetting(&cFXManagerNetObject::SetPEQGain, 0, 0x8000 - 15 * 256));
    EXPECT_NE(AfterSetting(&cFXManagerNetObject::SetPEQGain, 0, 0x8000 + 14 * 256),
              AfterSetting(&cFXManagerNetObject::SetPEQGain, 0, 0x8000 + 15 * 256));
}

TEST_F(FXUnitPEQTest, LowPassesStopAt40HzHighPassesDoNot)
{
    Unit(0).SetPEQType(5, 3);
    double c[5];
    CalculateSecondOrderLowPassCoeffs(0.707106781187, 40.0, 8.0, c[0], c[1], c[2], c[3], c[4]);
    EXPECT_EQ(AfterSetting(&cFXManagerNetObject::SetPEQFreq, 5, 10699), BandWrites(5, c));
    Unit(0).SetPEQType(5, 4);
    CalculateSecondOrderHighPassCoeffs(0.707106781187, static_cast<double>(UWORDToFrequency(10699)), 8.0, c[0], c[1],
                                       c[2], c[3], c[4]);
    EXPECT_EQ(AfterSetting(&cFXManagerNetObject::SetPEQFreq, 5, 10699), BandWrites(5, c));
}

TEST_F(FXUnitPEQTest, ParametersThatDriveABand)
{
    // "Classic": slot 0 "LF Cut" (band 4), slot 5 "HF Slope" (band 2), slot 1 "HF Cut" (band 3).
    LoadProgram(0, IFX_PROG_CLASSIC, {10699});
    EXPECT_EQ(Unit(0).GetPEQ().GetBand(4).mType, 4u); // a 20 Hz high-pass
    EXPECT_EQ(Unit(0).GetPEQ().GetBand(4).mFrequency, 10699);

    SendWord(Unit(0), 0x1002, 10698);
    TickOnce();
    EXPECT_EQ(Unit(0).GetPEQ().GetBand(4).mType, 0u); // below 20 Hz: a flat section
    EXPECT_EQ(Unit(0).GetPEQ().GetBand(4).mGain, 0x8000);

    SendWord(Unit(0), 0x1002, 0x2000); // below the type's minimum 0x29AA: held there, still flat
    TickOnce();
    EXPECT_EQ(Unit(0).GetValue(0), 0x29AA);
    EXPECT_EQ(Unit(0).GetPEQ().GetBand(4).mType, 0u);

    SendWord(Unit(0), 0x1002 + 5, 0x8000 + 16 * 10); // HF Slope step 10: band 2 at -10 dB
    SendWord(Unit(0), 0x1002 + 1, 0xC000);
    TickOnce();
    EXPECT_EQ(Unit(0).GetPEQ().GetBand(2).mGain, 0x8000 - 10 * 256);
    EXPECT_EQ(Unit(0).GetPEQ().GetBand(3).mFrequency, 0xC000);
    EXPECT_FALSE(Unit(0).IsPending(5));
}

TEST_F(FXUnitPEQTest, ABandSetWritesEachBandFourTimes)
{
    // Echo (routine 29) sets bands 0-7; band 2 ends as a first-order high-pass at 300 Hz (type 16). The echo's
    // own conversions, which set bands too, are replaced by ones that write nothing.
    const cFXEffectConversions silent;
    Driver(0).SetConversions(FX_CONVERSIONS_ECHO, &silent);
    Send(Unit(0), M_ALL_SET_CURRENT_STORE, StatusBytes(2, IFX_PROG_ECHO, "Echo", {}));
    Writes();
    Ticks(6);
    const ULONG mailbox = Driver(0).Address(FX_AREA_MAILBOX);
    std::vector<sDSPWrite> bandAddresses;
    int mailboxWrites = 0;
    for (const sDSPWrite& write : Writes())
    {
        if (write.mMemory == 'X' && write.mAddress >= mailbox && write.mAddress <= mailbox + 5)
        {
            ++mailboxWrites;
            if (write.mAddress == mailbox)
            {
                bandAddresses.push_back(write);
            }
        }
    }
    EXPECT_EQ(mailboxWrites, 8 * 4 * 6);
    ASSERT_EQ(bandAddresses.size(), 32u);
    EXPECT_EQ(bandAddresses[8].mValue, Driver(0).Address(FX_AREA_T) + 10); // band 2's first write
    EXPECT_EQ(Unit(0).GetPEQ().GetBand(2).mType, 16u);
    EXPECT_EQ(Unit(0).GetPEQ().GetBand(2).mFrequency, 28702);
    EXPECT_EQ(Unit(0).GetPEQ().GetBand(4).mQ, 97);
    EXPECT_EQ(Unit(0).GetPEQ().GetBand(5).mGain, 0x7D00);
}

TEST_F(FXUnitPEQTest, BandsAndTypesOutsideTheTableAreRefused)
{
    cLogCapture log;
    Unit(0).SetPEQGain(12, 0x8100);
    Unit(0).SetPEQFreq(12, 0x8100);
    Unit(0).SetPEQQ(200, 256);
    Unit(0).SetPEQType(12, 1);
    EXPECT_TRUE(Writes().empty());
    EXPECT_EQ(log.Count("PEQ (Gain) Band 12 out of range"), 1);
    EXPECT_EQ(log.Count("PEQ (Freq) Band 12 out of range"), 1);
    EXPECT_EQ(log.Count("PEQ (Q) Band 200 out of range"), 1);
    EXPECT_EQ(log.Count("PEQ (Type) Band 12 out of range"), 1);
    Unit(0).SetPEQType(11, 17);
    EXPECT_TRUE(Writes().empty());
    EXPECT_EQ(log.Count("Unknown filter type!!"), 1);
}
