// The multiband compressor's band meter object: its update cycles and start-up silence, and the live band gain
// changes of an effect unit reaching it from the simulated DSP board through the engine's metering sources and the
// "Metering Repeater".

#include "Common/Shared/MeterPoint.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/FXUnits/MultiBCompMeterNetObject.h"

#include "../Metering/MeteringRepeaterFixture.h"
#include "kit/EngineMeterWords.h"

#include <atomic>
#include <cmath>
#include <memory>

namespace
{
class cCountingOwner : public cMultiBCompMeterListener
{
public:
    void MeterValuesChanged() override { ++mNotified; }
    std::atomic<int> mNotified{0};
};

class MultiBCompMeterEngineTest : public cMeteringRepeaterFixture
{
protected:
    void TearDown() override
    {
        {
            cRegistryLocker lock;
            mMeter.reset();
        }
        cMeteringRepeaterFixture::TearDown();
    }

    void MakeMeter(UBYTE bands, int unit)
    {
        cRegistryLocker lock;
        mMeter = std::make_unique<cMultiBCompMeterNetObject>(
            cMultiBCompMeterNetObject::MakeName("FXForm", unit).constData(), bands, &mOwner);
    }
    void SendLevel(int band, SWORD value)
    {
        mMeters->Send(mMeter->GetHandle(), static_cast<UWORD>(256 + band),
                      {static_cast<UBYTE>(static_cast<UWORD>(value) >> 8), static_cast<UBYTE>(value)});
        Drain();
    }
    void SendCycles(int cycles, int bands, SWORD value)
    {
        for (int c = 0; c < cycles; ++c)
        {
            for (int b = 0; b < bands; ++b)
            {
                SendLevel(b, value);
            }
        }
    }

    cCountingOwner mOwner;
    std::unique_ptr<cMultiBCompMeterNetObject> mMeter;
};
} // namespace

// Cycle length 3: every third message ends a cycle, of whichever bands; 50 cycles pass in silence (values read
// 1.0 meanwhile), then a value changed during them is told at the first cycle after, and an unchanged cycle is not.
TEST_F(MultiBCompMeterEngineTest, CyclesCountMessagesAndStartUpIsSilent)
{
    MakeMeter(3, 2);
    ASSERT_NE(Router()->FindObject("FXForm MultiBandComp4 2 Meter Netobject"), nullptr);
    SendLevel(0, -2560);
    SendLevel(0, -2560);
    EXPECT_EQ(mMeter->GetStartUpCountdown(), 50);
    SendLevel(0, -2560); // three messages of one band end a cycle
    EXPECT_EQ(mMeter->GetStartUpCountdown(), 49);
    SendCycles(49, 3, -2560);
    EXPECT_EQ(mMeter->GetStartUpCountdown(), 0);
    EXPECT_EQ(mMeter->GetMeterValue(0), -2560);
    EXPECT_EQ(mOwner.mNotified.load(), 0);
    EXPECT_EQ(mMeter->GetValue(0), std::pow(10.0, -0.5));

    // The change of band 0 happened during start-up: told once now, then nothing while nothing moves.
    SendCycles(1, 3, -2560);
    EXPECT_EQ(mOwner.mNotified.load(), 1);
    SendCycles(2, 3, -2560);
    EXPECT_EQ(mOwner.mNotified.load(), 1);
    SendLevel(1, -512);
    EXPECT_EQ(mOwner.mNotified.load(), 1); // not before the cycle ends
    SendLevel(2, 0);
    SendLevel(0, -2560);
    EXPECT_EQ(mOwner.mNotified.load(), 2);
    EXPECT_NEAR(mMeter->GetValue(1), std::pow(10.0, -512.0 / 5120.0), 1e-15);

    // Other methods get the ordinary handling; a short message is no reading.
    mMeters->Send(mMeter->GetHandle(), 260, {0x80, 0x00});
    mMeters->Send(mMeter->GetHandle(), 256, {0x80});
    Drain();
    EXPECT_EQ(mMeter->GetMeterValue(0), -2560);
}

TEST_F(MultiBCompMeterEngineTest, ValuesReadOneUntilStartUpHasPassed)
{
    MakeMeter(4, 1);
    SendCycles(49, 4, -2560);
    EXPECT_EQ(mMeter->GetMeterValue(3), -2560);
    EXPECT_EQ(mMeter->GetValue(3), 1.0);
    SendCycles(1, 4, -2560);
    EXPECT_EQ(mMeter->GetValue(3), std::pow(10.0, -2560.0 / 5120.0));
}

// Gain-reduction words of unit 3's four bands on the board reach the meter object through the links the panel
// makes: meter point (45 + band, unit index) to method 256 + band.
TEST_F(MultiBCompMeterEngineTest, BandGainReductionsFromTheBoardReachTheMeterObject)
{
    constexpr int kUnitIndex = 2;
    MakeMeter(4, kUnitIndex + 1);
    int entries[4] = {};
    for (int band = 0; band < 4; ++band)
    {
        const sMeterPoint point = MakeMeterPoint(METER_FX_UNIT_METER_1 + 4 + band, kUnitIndex);
        AddParameterLink("Metering Repeater", point.GetParamPoint(), mMeter->GetName(),
                         static_cast<UWORD>(256 + band), false, false, false);
        entries[band] = FXUnitMeterEntry(point.GetParamPoint());
    }
    LinkAll(200);

    const std::uint32_t words[4] = {0x100000, 0x040000, 0x010000, 0x004000};
    for (int band = 0; band < 4; ++band)
    {
        ASSERT_TRUE(SetMeterWordOfEntry(*mBoard, entries[band], words[band])) << "band " << band;
    }
    for (int cycle = 0; cycle < 60 && mMeter->GetStartUpCountdown() != 0; ++cycle)
    {
        EngineCycle();
    }
    ASSERT_EQ(mMeter->GetStartUpCountdown(), 0);
    EngineCycle();
    for (int band = 0; band < 4; ++band)
    {
        const GAIN level = MeteringSourceLevel(Router(), entries[band]);
        EXPECT_EQ(mMeter->GetMeterValue(static_cast<UBYTE>(band)), level) << "band " << band;
        EXPECT_NEAR(mMeter->GetValue(static_cast<UBYTE>(band)), std::pow(10.0, level / 5120.0), 1e-12);
    }
    EXPECT_NE(MeteringSourceLevel(Router(), entries[0]), MeteringSourceLevel(Router(), entries[3]));
    EXPECT_GE(mOwner.mNotified.load(), 1);

    // A new reduction on band 1 is told at the end of the next cycle.
    const int before = mOwner.mNotified.load();
    ASSERT_TRUE(SetMeterWordOfEntry(*mBoard, entries[1], 0x001000));
    EngineCycle();
    EXPECT_EQ(mMeter->GetMeterValue(1), MeteringSourceLevel(Router(), entries[1]));
    EXPECT_EQ(mOwner.mNotified.load(), before + 1);
}
