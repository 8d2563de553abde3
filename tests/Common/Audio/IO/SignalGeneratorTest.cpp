#include "Common/Audio/BoardLink/MardoDSPs.h"
#include "Common/Audio/IO/SignalGeneratorDriver.h"
#include "Common/Audio/IO/SignalGeneratorManager.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "kit/EngineFixture.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"

#include <cmath>
#include <memory>

namespace
{
ULONG E(UWORD index)
{
    return cMardoDSPs::GetEquateValue(index);
}

ULONG Word24(SLONG value)
{
    return static_cast<ULONG>(value) & 0xFFFFFF;
}

// The coefficient of -30 dB from the coefficient table's own formula: index trunc(1280 x 7680 / 32768) =
// 300, q = trunc(-32768 x 300 / 1280) = -7680, trunc(10^(-7680 / 5120) x 2^23 - 1) = trunc(265271.1 - 1).
constexpr ULONG kMinus30dB = 265270;

class SignalGeneratorTest : public cEngineFixture
{
protected:
    void SetUp() override
    {
        cEngineFixture::SetUp();
        mGenerator = std::make_unique<cSignalGeneratorDriver>(mSRAM.get());
        FlushDSP();
        mMenu = std::make_unique<cRecordingListener>("Signal Generator Menu");
    }
    void TearDown() override
    {
        mMenu.reset();
        mGenerator.reset();
        cEngineFixture::TearDown();
    }

    cSignalGeneratorManager* Manager() const { return mGenerator->GetManager(); }

    void Send(UWORD method, const std::vector<UBYTE>& data)
    {
        mMenu->Send(Manager()->GetHandle(), method, data);
        Drain();
        FlushDSP();
    }

    ULONG SineLevel() const { return DSPY(11, E(197)); }
    ULONG NoiseLevel() const { return DSPY(11, E(198)); }
    ULONG Filter(int word) const { return DSPY(11, E(196) + static_cast<ULONG>(word)); }

    std::unique_ptr<cSignalGeneratorDriver> mGenerator;
    std::unique_ptr<cRecordingListener> mMenu;
};
} // namespace

TEST_F(SignalGeneratorTest, DefaultsAreA440HzSineAtMinus30dB)
{
    EXPECT_EQ(Manager()->GetSignalType(), 0u);
    EXPECT_EQ(Manager()->GetFrequencyCode(), 31249);
    EXPECT_EQ(Manager()->GetStoredLevel(), -7680);
    EXPECT_FALSE(Manager()->IsMuted());
    EXPECT_STREQ(Manager()->GetName(), ObjectName(OBJECT_SIGNAL_GENERATOR_MANAGER));

    EXPECT_EQ(SineLevel(), kMinus30dB);
    EXPECT_EQ(NoiseLevel(), 0u);
    // f = 4 x 2^(31249 / 4608) = 440.03 Hz; w = 2 pi f / 48000; cos w x 2^23 = 8374696.6, sin w x 2^23 =
    // 482917.9, both truncated.
    EXPECT_EQ(DSPY(11, E(38)), 8374696u);
    EXPECT_EQ(DSPY(11, E(37)), 482917u);
    EXPECT_EQ(DSPY(11, E(36)), 0u);
    EXPECT_EQ(DSPY(11, E(35)), E(6));

    // Reported level: the stored -7680 plus 7690, the wire form of 10 (0.04 dB).
    for (UWORD method : {UWORD(0x1000), UWORD(0x1001), UWORD(0x1002), UWORD(0x1003)})
    {
        AddParameterLink(ObjectName(OBJECT_SIGNAL_GENERATOR_MANAGER), method, "Signal Generator Menu", method, false,
                         false, true);
    }
    LinkAll();
    EXPECT_EQ(mMenu->WithMethod(0x1000)[0].GetUBYTE(0), 0);
    EXPECT_EQ(mMenu->WithMethod(0x1001)[0].GetUWORD(0), 31249);
    EXPECT_EQ(mMenu->WithMethod(0x1002)[0].GetUWORD(0), 0x800A);
    EXPECT_EQ(mMenu->WithMethod(0x1003)[0].GetUBYTE(0), 0);
}

TEST_F(SignalGeneratorTest, LevelMuteAndSignalType)
{
    // 0 dB on the wire stores -7690, whose coefficient is that of -30.04 dB (the same table entry).
    Send(0x1002, {0x80, 0x00});
    EXPECT_EQ(Manager()->GetStoredLevel(), -7690);
    EXPECT_EQ(SineLevel(), kMinus30dB);
    Send(0x1002, {0x80 + 0x1E, 0x0A}); // +30.04 dB on the wire: stored 0 dB
    EXPECT_EQ(Manager()->GetStoredLevel(), 0);
    EXPECT_EQ(SineLevel(), 0x7FFFFFu);

    // Muting zeroes both levels; unmuting restores the level of the current type only.
    Send(0x1003, {1});
    EXPECT_EQ(SineLevel(), 0u);
    EXPECT_EQ(NoiseLevel(), 0u);
    Send(0x1002, {0x80, 0x00}); // no level write while muted
    EXPECT_EQ(SineLevel(), 0u);
    Send(0x1003, {0});
    EXPECT_EQ(SineLevel(), kMinus30dB);
    EXPECT_EQ(NoiseLevel(), 0u);

    // Sine to white noise: the level moves to the noise word and the white-noise filter is written.
    Send(0x1000, {1});
    EXPECT_EQ(SineLevel(), 0u);
    EXPECT_EQ(NoiseLevel(), kMinus30dB);
    const ULONG white[10] = {0, 0, 0, 0, 0x400000, 0, 0, 0, 0, 0x40000};
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_EQ(Filter(i), white[i]) << i;
    }
    Send(0x1000, {2});
    const SLONG pink[10] = {-37141, 61729, 2570459, 1606404, 98871, 2100960, -4420443, -193846, 454107, 2321363};
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_EQ(Filter(i), Word24(pink[i])) << i;
    }

    // An unknown type is logged and the filter stays.
    cLogCapture log;
    Send(0x1000, {7});
    EXPECT_TRUE(log.Contains("Unknown SignalType = 7"));
    EXPECT_EQ(Filter(2), Word24(2570459));

    // Off writes a zero coefficient and is reported as off.
    Send(0x1000, {1});
    Send(0x1002, {0x00, 0x00});
    EXPECT_EQ(Manager()->GetStoredLevel(), GAIN_OFF);
    EXPECT_EQ(NoiseLevel(), 0u);
    EXPECT_EQ(cSignalGeneratorManager::ReportedLevel(GAIN_OFF), 0);
    // Wire values whose stored level would fall below the 16-bit range end at its lowest value.
    EXPECT_EQ(cSignalGeneratorManager::StoredLevel(2), -32768);
    EXPECT_EQ(cSignalGeneratorManager::StoredLevel(1), GAIN_OFF);
}

TEST_F(SignalGeneratorTest, BandPassNoiseFollowsTheFrequency)
{
    // Code 36864 is 4 x 2^8 = 1024 Hz. With K = 2 pi f / tan(pi f / 48000), W = 2 pi f, B = 0.22936 K W and
    // G = 1 / (2 (K^2 + W^2 + B)), the words x 2^23 truncated are -B G, 0, -(K^2 + W^2 - B) G,
    // 2 (K^2 - W^2) G, B G, 0, 0, 0, 0, (10^1.95 / sqrt f) / 32.
    Send(0x1001, {0x90, 0x00});
    Send(0x1000, {3});
    const SLONG expected[10] = {-63311, 0, -4067681, 8187875, 63311, 0, 0, 0, 0, 730112};
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_EQ(Filter(i), Word24(expected[i])) << i;
    }
    EXPECT_EQ(NoiseLevel(), kMinus30dB);
    // A new frequency is a new filter; white noise ignores the frequency.
    Send(0x1001, {0x7A, 0x11});
    EXPECT_NE(Filter(0), Word24(-63311));
    Send(0x1000, {1});
    Send(0x1001, {0x90, 0x00});
    EXPECT_EQ(Filter(4), 0x400000u);
}

TEST_F(SignalGeneratorTest, StatusAndSceneRecall)
{
    Send(M_ALL_GET_CURRENT_STORE, {});
    ASSERT_EQ(mMenu->Count(M_REPLY_OK), 1);
    const cKivNetMessage status = mMenu->WithMethod(M_REPLY_OK)[0];
    ASSERT_EQ(status.GetLength(), 7);
    EXPECT_EQ(status.GetUBYTE(0), 1);
    EXPECT_EQ(status.GetUBYTE(1), 0);
    EXPECT_EQ(status.GetUWORD(2), 31249);
    EXPECT_EQ(status.GetSWORD(4), -7680);
    EXPECT_EQ(status.GetUBYTE(6), 0);

    cLogCapture log;
    Send(M_ALL_SET_CURRENT_STORE, {2, 1, 0x7A, 0x11, 0xE2, 0x00, 0});
    EXPECT_TRUE(log.Contains("Mismatched version numbers"));
    EXPECT_EQ(Manager()->GetSignalType(), 0u);

    for (UWORD method : {UWORD(0x1000), UWORD(0x1001), UWORD(0x1002), UWORD(0x1003)})
    {
        AddParameterLink(ObjectName(OBJECT_SIGNAL_GENERATOR_MANAGER), method, "Signal Generator Menu", method, false,
                         false, false);
    }
    LinkAll();
    mMenu->Clear();
    // A recall from a scene is logged and applied all the same; every parameter is told, in order.
    Send(M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, {1, 1, 0x7A, 0x11, 0xEC, 0x00, 1});
    EXPECT_TRUE(log.Contains("Signal Generator should not be store in a patch (because it's not mix config aware)"));
    EXPECT_EQ(Manager()->GetSignalType(), 1u);
    EXPECT_EQ(Manager()->GetStoredLevel(), -5120);
    EXPECT_TRUE(Manager()->IsMuted());
    EXPECT_EQ(NoiseLevel(), 0u);
    ASSERT_EQ(mMenu->Messages().size(), 4u);
    for (UWORD p = 0; p < 4; ++p)
    {
        EXPECT_EQ(mMenu->Messages()[p].mMethod, 0x1000 + p);
    }
    EXPECT_EQ(mMenu->Messages()[2].GetUWORD(0), 0x8000 - 5120 + 7690);

    // The settings survive a restart.
    mGenerator.reset();
    OpenSRAM();
    mGenerator = std::make_unique<cSignalGeneratorDriver>(mSRAM.get());
    EXPECT_EQ(Manager()->GetSignalType(), 1u);
    EXPECT_TRUE(Manager()->IsMuted());
}
