#include "Common/Audio/IO/MardoMeteringDriver.h"
#include "Common/Audio/IO/MardoMeteringSources.h"
#include "Common/Audio/IO/MeterLaw.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "kit/EngineFixture.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"

#include <cmath>
#include <memory>
#include <set>

namespace
{
class MeteringTest : public cEngineFixture
{
protected:
    void SetUp() override
    {
        cEngineFixture::SetUp();
        mMetering = std::make_unique<cMardoMeteringDriver>(ObjectName(OBJECT_METERING_SOURCES), mManager.get());
    }
    void TearDown() override
    {
        mListener.reset();
        mMetering.reset();
        cEngineFixture::TearDown();
    }

    // Links a listener to the 12 level parameters.
    void Listen()
    {
        mListener = std::make_unique<cRecordingListener>("Meter Listener", 13);
        for (UWORD p = 0; p < 12; ++p)
        {
            AddParameterLink(ObjectName(OBJECT_METERING_SOURCES), static_cast<UWORD>(0x1000 + p), "Meter Listener",
                             static_cast<UWORD>(0x1000 + p), false, false, false);
        }
        LinkAll();
        mListener->Clear();
    }

    std::unique_ptr<cMardoMeteringDriver> mMetering;
    std::unique_ptr<cRecordingListener> mListener;
};
} // namespace

TEST(MeterMapping, EveryMeterWordHasItsPlace)
{
    struct sCase
    {
        int mDSP;
        int mWord;
        int mEntry;
        bool mScaled;
    };
    const sCase cases[] = {
        {0, 0, 0, false},     {5, 7, 47, false},     {0, 8, 48, false},    {3, 63, 48 * 7 + 24 + 7, false},
        {0, 64, 384, true},   {5, 87, 527, true},    {6, 0, 528, false},   {10, 3, 547, false},
        {6, 4, 548, false},   {7, 39, 528 + 180 + 4 + 3, false},           {6, 40, 728, true},
        {10, 47, 767, true},  {11, 0, 768, false},   {11, 15, 783, false}, {12, 0, 784, false},
        {15, 19, 863, false}, {11, 16, 864, false},  {11, 77, 925, false}, {12, 20, 926, false},
        {15, 35, 989, false}, {11, 78, 990, false},
    };
    for (const sCase& c : cases)
    {
        bool scaled = !c.mScaled;
        EXPECT_EQ(cMardoMeteringDriver::MeterEntry(c.mDSP, c.mWord, &scaled), c.mEntry)
            << "DSP " << c.mDSP << " word " << c.mWord;
        EXPECT_EQ(scaled, c.mScaled) << "DSP " << c.mDSP << " word " << c.mWord;
    }
    // Words no entry takes.
    for (const auto& unused : {std::make_pair(6, 48), std::make_pair(11, 79), std::make_pair(12, 36),
                               std::make_pair(15, 87)})
    {
        EXPECT_EQ(cMardoMeteringDriver::MeterEntry(unused.first, unused.second), -1);
    }
    // The reply fills entries 0 to 990, each from exactly one word.
    std::set<int> entries;
    int mapped = 0;
    for (int d = 0; d < 16; ++d)
    {
        for (int r = 0; r < 88; ++r)
        {
            const int entry = cMardoMeteringDriver::MeterEntry(d, r);
            if (entry >= 0)
            {
                ++mapped;
                entries.insert(entry);
            }
        }
    }
    EXPECT_EQ(mapped, 991);
    ASSERT_EQ(entries.size(), 991u);
    EXPECT_EQ(*entries.begin(), 0);
    EXPECT_EQ(*entries.rbegin(), 990);
}

TEST(MeterConversion, LimitsOfTheMeterLaw)
{
    // Entry 0 is off: raw values 0 to 127 shift down to 0 or 1, both table entry 0.
    for (ULONG raw : {0u, 1u, 64u, 127u})
    {
        EXPECT_EQ(cMardoMeteringSources::ConvertRawValue(raw), GAIN_OFF) << raw;
    }
    EXPECT_NE(cMardoMeteringSources::ConvertRawValue(128), GAIN_OFF);
    // 0x1FFFFF reaches the last entry; 0x200000 and above read 0 dB.
    EXPECT_EQ(cMardoMeteringSources::ConvertRawValue(0x1FFFFF), MeterLawEntry(16383));
    EXPECT_LT(MeterLawEntry(16383), 20);
    EXPECT_GT(MeterLawEntry(16383), -20);
    for (ULONG raw : {0x200000u, 0x7FFFFFu, 0xFFFFFFFFu})
    {
        EXPECT_EQ(cMardoMeteringSources::ConvertRawValue(raw), 0) << raw;
    }
    // Half scale: raw 0x100000 >> 6 = 0x4000, entry 0x2000 = 8192, x = 0.5, in the last segment:
    // 4465.517 x^3 - 11887.314 x^2 + 13108.215 x - 5671.63 with the single-precision coefficients
    // = 558.1896 - 2971.8286 + 6554.1074 - 5671.6299 = -1531.16, truncated -1531 (-5.98 dB).
    const long double x = 0.5L;
    const long double expected = static_cast<long double>(4465.517f) * x * x * x -
                                 static_cast<long double>(11887.314f) * x * x +
                                 static_cast<long double>(13108.215f) * x - static_cast<long double>(5671.63f);
    EXPECT_EQ(static_cast<int>(std::trunc(expected)), -1531);
    EXPECT_EQ(cMardoMeteringSources::ConvertRawValue(0x100000), -1531);
    // In the first segment, i = 4 (raw 8 << 6): the degree-4 polynomial against 20 log10(4 / 16384).
    const GAIN low = cMardoMeteringSources::ConvertRawValue(8u << 6);
    EXPECT_NEAR(low, 5120.0 * std::log10(4.0 / 16384.0), 20.0);
    // The law rises with the value over the whole table.
    for (int i = 2; i < kMeterLawEntries; ++i)
    {
        ASSERT_GE(MeterLawEntry(i), MeterLawEntry(i - 1)) << i;
    }
}

TEST_F(MeteringTest, ReadingSortsTheReplyIntoTheRawArray)
{
    mBoard.SetMeterWord(0, 0, 0x00123456);
    mBoard.SetMeterWord(5, 87, 0x00400000); // divided by 4
    mBoard.SetMeterWord(6, 40, 0x00000103); // divided by 4
    mBoard.SetMeterWord(11, 78, 0xA1B2C3D4);
    mBoard.SetMeterWord(15, 35, 77);
    mBoard.SetMeterWord(6, 48, 99); // no entry takes it
    EXPECT_EQ(mMetering->GetRawValue(0), 0u);

    mMetering->Register();
    mManager->ServicePeriodicDrivers();
    EXPECT_EQ(mBoard.FrameCount(0x08), 1u);
    EXPECT_EQ(mMetering->GetRawValue(0), 0x00123456u);
    EXPECT_EQ(mMetering->GetRawValue(527), 0x00100000u);
    EXPECT_EQ(mMetering->GetRawValue(728), 0x40u);
    EXPECT_EQ(mMetering->GetRawValue(990), 0xA1B2C3D4u);
    EXPECT_EQ(mMetering->GetRawValue(989), 77u);
    for (int entry = 991; entry < 1087; ++entry)
    {
        ASSERT_EQ(mMetering->GetRawValue(entry), 0u);
    }
    EXPECT_EQ(mMetering->GetRawValue(1087), 0u);
    EXPECT_EQ(mMetering->GetRawValue(-1), 0u);

    // Every tick reads again.
    mManager->ServicePeriodicDrivers();
    mManager->ServicePeriodicDrivers();
    EXPECT_EQ(mBoard.FrameCount(0x08), 3u);
}

TEST_F(MeteringTest, DueEveryTickItDrainsTheDSPCommandRings)
{
    DSP(3)->WriteULONGYMem(0x200, 0x123456);
    DSP(15)->WriteULONGXMem(0x300, 0x654321);
    // Without the metering driver nothing is due on a tick, so the words wait in their rings.
    mManager->ServicePeriodicDrivers();
    EXPECT_EQ(DSPY(3, 0x200), 0u);
    EXPECT_EQ(mDriver->GetQueuedCommands(3), 1);

    mMetering->Register();
    EXPECT_TRUE(mManager->HasDriver(mMetering.get()));
    mManager->ServicePeriodicDrivers();
    EXPECT_EQ(DSPY(3, 0x200), 0x123456u);
    EXPECT_EQ(DSPX(15, 0x300), 0x654321u);
    EXPECT_EQ(mDriver->GetQueuedCommands(3), 0);
    EXPECT_EQ(mBoard.FrameCount(0x08), 1u);

    mMetering.reset();
    EXPECT_EQ(mManager->GetDriverCount(), 1); // only the DSP command driver is left
}

TEST_F(MeteringTest, PublishesTwelveParametersEveryTickWhileEnabled)
{
    Listen();
    mBoard.SetMeterWord(2, 24, 0x100000); // entry 48 * 3 + 16 + 0 = 160: parameter 0x1001 and 0x100B
    mBoard.SetMeterWord(1, 57, 0x200000); // entry 48 * 7 + 8 + 1 = 345: parameters 0x1003 and 0x100B
    mMetering->Register();
    mManager->ServicePeriodicDrivers();
    Tick();

    const int lengths[12] = {192, 192, 192, 192, 192, 176, 160, 160, 112, 160, 254, 192};
    ASSERT_EQ(mListener->Messages().size(), 12u);
    for (int p = 0; p < 12; ++p)
    {
        const cKivNetMessage& message = mListener->Messages()[static_cast<size_t>(p)];
        EXPECT_EQ(message.mMethod, 0x1000 + p); // in parameter order
        EXPECT_EQ(message.GetLength(), lengths[p]) << p;
    }
    const cKivNetMessage second = mListener->WithMethod(0x1001)[0];
    const cKivNetMessage fourth = mListener->WithMethod(0x1003)[0];
    const cKivNetMessage blocks = mListener->WithMethod(0x100B)[0];
    EXPECT_EQ(second.GetSWORD(2 * (160 - 96)), -1531);
    EXPECT_EQ(fourth.GetSWORD(2 * (345 - 288)), 0);
    EXPECT_EQ(mListener->WithMethod(0x1000)[0].GetSWORD(0), GAIN_OFF);
    // 0x100B: bytes 96-191 of 0x1001, then bytes 96-191 of 0x1003.
    for (int b = 0; b < 96; ++b)
    {
        ASSERT_EQ(blocks.GetUBYTE(b), second.GetUBYTE(96 + b)) << b;
        ASSERT_EQ(blocks.GetUBYTE(96 + b), fourth.GetUBYTE(96 + b)) << b;
    }
    // Levels beyond the parameters are converted all the same.
    EXPECT_EQ(mMetering->GetSources()->GetLevel(1000), GAIN_OFF);

    // Disabled: nothing on the following ticks; enabled again: the next tick publishes.
    cRecordingListener sender("Meter Switch");
    mListener->Clear();
    sender.Send(mMetering->GetSources()->GetHandle(), 0x100C, {0});
    Drain();
    EXPECT_FALSE(mMetering->GetSources()->IsEnabled());
    Tick();
    Tick();
    EXPECT_TRUE(mListener->Messages().empty());
    sender.Send(mMetering->GetSources()->GetHandle(), 0x100C, {1});
    Drain();
    EXPECT_TRUE(mListener->Messages().empty()); // the switch itself is not passed on
    Tick();
    EXPECT_EQ(mListener->Messages().size(), 12u);
}

// The enable flag from its first byte (not 0: on), neither answered nor passed on; a short one logged and dropped. A
// message to a level, or past the parameters, is unknown and goes nowhere. A new listener of a level or of the
// flag hears nothing; the object has its 13 parameters.
TEST_F(MeteringTest, TheEnableFlagIsTakenQuietlyAndTheLevelsOnlyTold)
{
    struct sCase
    {
        const char* mWhat;
        bool mEnabledBefore;
        UWORD mMethod;
        std::vector<UBYTE> mData;
        bool mEnabledAfter;
        const char* mLogged;
    };
    const sCase cases[] = {
        {"disable", true, 0x100C, {0}, false, nullptr},
        {"enable", false, 0x100C, {1}, true, nullptr},
        {"any byte but 0 enables", false, 0x100C, {0x80}, true, nullptr},
        {"longer", true, 0x100C, {0, 1}, false, nullptr},
        {"short", true, 0x100C, {}, true, "Message too short: Method: 0x100C Length: 0, needs 1"},
        {"short while disabled", false, 0x100C, {}, false, "Message too short: Method: 0x100C Length: 0, needs 1"},
        {"first levels", true, 0x1000, {1, 2}, true, "Unknown Method: 1000"},
        {"blocks 3 and 7", false, 0x100B, {1, 2}, false, "Unknown Method: 100B"},
        {"past the parameters", true, 0x100D, {1}, true, "Unknown Method: 100D"},
    };
    cMardoMeteringSources* sources = mMetering->GetSources();
    cRecordingListener sender("Meter Switch");
    cRecordingListener other("Meter Listener", 13);
    for (UWORD method : {0x1000, 0x100B, 0x100C})
    {
        sender.ListenTo(*sources, method);
        other.ListenTo(*sources, method);
    }
    Drain();
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        sender.Send(sources->GetHandle(), 0x100C, {static_cast<UBYTE>(c.mEnabledBefore ? 1 : 0)});
        Drain();
        sender.Clear();
        other.Clear();
        cLogCapture log;
        sender.Send(sources->GetHandle(), c.mMethod, c.mData);
        Drain();
        EXPECT_EQ(sources->IsEnabled(), c.mEnabledAfter);
        EXPECT_TRUE(sender.Messages().empty());
        EXPECT_TRUE(other.Messages().empty());
        EXPECT_EQ(log.Size(), c.mLogged ? 1u : 0u);
        if (c.mLogged)
        {
            EXPECT_TRUE(log.Contains(c.mLogged)) << log.Lines().front();
        }
    }

    cLogCapture log;
    cRecordingListener late("Late Listener", 13);
    const UWORD methods[] = {0x1000, 0x100A, 0x100B, 0x100C};
    for (UWORD method : methods)
    {
        late.ListenTo(*sources, method, true);
    }
    Drain();
    for (UWORD method : methods)
    {
        EXPECT_EQ(late.Count(method), 0) << method;
    }
    EXPECT_EQ(log.Count("UpdateNewObject needs overloading"), 4);
    EXPECT_EQ(sources->GetNumberOfParameters(), 13);
}
