#include "Common/Audio/Effects/FXTapUtility.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/IO/MardoMeteringSources.h"
#include "Common/Surface/SoftControlFactory.h"
#include "Common/Surface/SoftControlAssignmentHelpers.h"
#include "Common/Surface/SoftSetting.h"
#include "KivNet/Core/ValueConversions.h"
#include "kit/EngineMeterWords.h"
#include "kit/SurfaceConsoleFixture.h"
#include "kit/TestMixerConfiguration.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
class cLEDs : public cSoftLEDCallback
{
public:
    void SetLEDState(UWORD led, bool on) override { mStates[led] = on; }
    std::map<UWORD, bool> mStates;
};

// A tap-tempo key's LED on an FX unit against the running engine and the metering repeater.
class SoftTapMetersTest : public cSurfaceConsoleFixture
{
protected:
    void TearDown() override
    {
        mControls.clear();
        cSurfaceConsoleFixture::TearDown();
    }
    cSoftControl* MakeTapLED(UBYTE unit, bool firstDelay, UWORD key)
    {
        const cTapTempoSoftSetting setting(false, unit, firstDelay);
        mControls.push_back(CreateSoftControl(&setting, key, &mLEDs));
        LinkAll();
        return mControls.back().get();
    }
    std::vector<std::unique_ptr<cSoftControl>> mControls;
    cLEDs mLEDs;
};
} // namespace

// The per-unit tap meters are the unit's meter points of types 36 (first delay) and 37 (second): "Metering
// Repeater" 0x1327 and 0x1328 + 20 (n / 2) + 2 (n mod 2). Other programs and units beyond 7 have none.
TEST_F(SoftTapMetersTest, EveryUnitHasItsTwoTapMeters)
{
    cSoftControlAssignmentHelpers* helpers = cSoftControlAssignmentHelpers::Instance();
    for (UBYTE n = 0; n < 8; ++n)
    {
        EXPECT_EQ(helpers->GetTapDelayMeterParameter(6, n, true), 0x1327 + 20 * (n / 2) + 2 * (n % 2)) << int(n);
        EXPECT_EQ(helpers->GetTapDelayMeterParameter(6, n, false), 0x1328 + 20 * (n / 2) + 2 * (n % 2)) << int(n);
    }
    EXPECT_FALSE(cFXTapUtility::IsTapDelayProgram(1));
    EXPECT_EQ(helpers->GetTapDelayMeterParameter(1, 0, true), 0);
    EXPECT_EQ(helpers->GetTapDelayMeterParameter(6, 8, true), 0);
    EXPECT_EQ(cSoftControlAssignmentHelpers::GetGlobalTapMeterParameter(), 0x13ED);
    cSoftControlAssignmentHelpers::Delete();
}

// Unit 3 (n 2) running a tap-delay program: the engine's tap meters of its two delays reach the keys' LEDs
// through the repeater, each key following the meter of its own delay; lit while the meter, read as an
// offset-binary word, is at most -6 dB.
TEST_F(SoftTapMetersTest, TheTapLEDsFollowTheEngine)
{
    ASSERT_TRUE(StartConsole(TestMixerConfiguration(2, 1, 2, 1, 4, 1, MAIN_MIX_LR, 1, 1)));
    const UBYTE unit = 2;
    cSoftControl* first = MakeTapLED(unit, true, 200);
    cSoftControl* second = MakeTapLED(unit, false, 201);
    const ULONG program = 6;
    ASSERT_TRUE(cFXTapUtility::IsTapDelayProgram(program));
    for (cSoftControl* control : {first, second})
    {
        // The program type as the unit publishes it.
        mEngineSide->Send(control->GetHandle(), 0x1000, {0, static_cast<UBYTE>(program)});
    }
    LinkAll();

    const int entry = 784 + (0x1327 + 20 * (unit / 2) + 2 * (unit % 2) - 0x131D);
    int dsp[2] = {};
    int word[2] = {};
    ASSERT_TRUE(FindMeterWord(entry, &dsp[0], &word[0]));
    ASSERT_TRUE(FindMeterWord(entry + 1, &dsp[1], &word[1]));
    auto* sources = static_cast<cMardoMeteringSources*>(Router()->FindObject(ObjectName(OBJECT_METERING_SOURCES)));
    ASSERT_NE(sources, nullptr);
    const auto lit = [](GAIN level) { return UWORDToSWORD(static_cast<UWORD>(level)) <= -1536; };
    const std::pair<ULONG, ULONG> readings[] = {{0x000000, 0x7F0000}, {0x7F0000, 0x000000}, {0x010000, 0x200000}};
    int changes = 0;
    for (const auto& reading : readings)
    {
        mBoard->SetMeterWord(dsp[0], word[0], reading.first);
        mBoard->SetMeterWord(dsp[1], word[1], reading.second);
        MeteringCycle();
        const bool firstLit = lit(sources->GetLevel(entry));
        const bool secondLit = lit(sources->GetLevel(entry + 1));
        changes += firstLit != secondLit;
        EXPECT_EQ(first->IsLEDOn(), firstLit);
        EXPECT_EQ(second->IsLEDOn(), secondLit);
    }
    EXPECT_GT(changes, 0) << "the readings tell the two delays apart";
}
