// The engine on the real action-tick thread: once started, the board's driver table runs on every tick (the
// metering driver is due on every tick), so a parameter change reaches the DSP board within two ticks with
// nobody else running the table.

#include "Common/Audio/BoardLink/MardoDSPs.h"
#include "Common/Audio/Engine/CoeffLookup.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/AddressBook/EngineParameters.h"
#include "KivNet/Core/ActionTickDriver.h"
#include "KivNet/Core/ValueConversions.h"
#include "kit/EngineRootFixture.h"
#include "kit/RecordingListener.h"
#include "kit/WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace
{
// The application's tick hook: services the engine's board and counts the ticks.
class cCountingTickHook : public cActionTickParent
{
public:
    explicit cCountingTickHook(cMardoBox& engine)
        : mEngine(engine)
    {
    }
    void TickHook() override
    {
        mEngine.ServiceUSB();
        mTicks.fetch_add(1);
    }
    int Ticks() const { return mTicks.load(); }

private:
    cMardoBox& mEngine;
    std::atomic<int> mTicks{0};
};

constexpr GAIN kGain = -1280;

class EngineTickTest : public cEngineRootFixture
{
protected:
    void SetUp() override
    {
        cEngineRootFixture::SetUp();
        ASSERT_EQ(BuildEngine().GetStatus(), cMardoBox::STATUS_STARTED);
        LinkAll(200);
        mScreen = std::make_unique<cRecordingListener>("Screen");
    }
    void TearDown() override
    {
        mTicker.reset();
        mHook.reset();
        mScreen.reset();
        cEngineRootFixture::TearDown();
    }

    void StartTicking()
    {
        mHook = std::make_unique<cCountingTickHook>(*mEngine);
        mTicker = std::make_unique<cActionTickDriver>(mHook.get());
        mTicker->start();
        ASSERT_TRUE(WaitUntil([this] { return mHook->Ticks() >= 1; }, 2000));
    }

    // Input 1's attenuator: slot 0 of DSP 0, the Y word at symbol 124; the word of a gain g is the
    // coefficient of g - 3082 - 3082.
    static std::uint16_t Address() { return static_cast<std::uint16_t>(cMardoDSPs::GetEquateValue(124)); }
    static ULONG Word(GAIN gain)
    {
        return static_cast<ULONG>(gCoeffLookup.GetCoefficient(static_cast<GAIN>(gain - 3082 - 3082), false, false)) &
               0xFFFFFF;
    }
    bool Arrived() const { return mBoard->DSPMemory(0, cBoardSimulator::eMemory::MEMORY_Y, Address()) == Word(kGain); }

    void ChangeGain()
    {
        cNetObject* attenuator = Router()->FindObject(ObjectName(OBJECT_INPUT_DIGITAL_ATTENUATOR, 0).c_str());
        ASSERT_NE(attenuator, nullptr);
        const UWORD wire = SWORDToUWORD(kGain);
        mScreen->Send(attenuator->GetHandle(), sDigitalAttenuatorParameters::P_GAIN,
                      {static_cast<UBYTE>(wire >> 8), static_cast<UBYTE>(wire)});
        Drain();
    }

    std::unique_ptr<cRecordingListener> mScreen;
    std::unique_ptr<cCountingTickHook> mHook;
    std::unique_ptr<cActionTickDriver> mTicker;
};
} // namespace

TEST_F(EngineTickTest, AStartedEngineSendsAParameterChangeWithinTwoTicks)
{
    mEngine->Start();
    StartTicking();
    ASSERT_FALSE(Arrived());
    ChangeGain();
    const int changed = mHook->Ticks();
    ASSERT_TRUE(WaitUntil([this] { return Arrived(); }, 2000));
    EXPECT_LE(mHook->Ticks() - changed, 2);
}

// The USB MIDI port is polled on every tick from the engine's construction on, so the board's table runs
// (and with it the DSP command rings drain) even before the metering driver is started.
TEST_F(EngineTickTest, TheMIDIPortRunsTheTableOnEveryTickEvenBeforeTheStart)
{
    StartTicking();
    ChangeGain();
    EXPECT_TRUE(WaitUntil([this] { return Arrived(); }, 2000));
    const std::uint64_t frames = mBoard->FrameCount(0x07);
    const int ticks = mHook->Ticks();
    ASSERT_TRUE(WaitUntil([&] { return mHook->Ticks() >= ticks + 3; }, 2000));
    EXPECT_GE(mBoard->FrameCount(0x07), frames + 2);
}
