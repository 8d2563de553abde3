#include "Common/Audio/IO/AnalogueInput.h"
#include "Common/Audio/IO/OruSurfaceMicPreDriver.h"
#include "Common/Audio/IO/PreAmpOptionManager.h"
#include "Common/Audio/IO/ZerodBInput.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "kit/EngineFixture.h"
#include "kit/LogCapture.h"
#include "kit/MessageBytes.h"
#include "kit/RecordingListener.h"

#include <cstring>
#include <memory>

namespace
{
class PreampTest : public cEngineFixture
{
protected:
    void SetUp() override
    {
        cEngineFixture::SetUp();
        mBoard.SetRecordFrames(true);
        mPreamps = std::make_unique<cOruSurfaceMicPreDriver>(mManager.get(), mSRAM.get());
        mListener = std::make_unique<cRecordingListener>("Preamp Listener", 8);
    }
    void TearDown() override
    {
        mListener.reset();
        mPreamps.reset();
        cEngineFixture::TearDown();
    }

    void Restart()
    {
        mPreamps.reset();
        OpenSRAM();
        mPreamps = std::make_unique<cOruSurfaceMicPreDriver>(mManager.get(), mSRAM.get());
    }

    cAnalogueInput* Input(UBYTE number) { return mPreamps->GetAnalogueInput(number); }

    void Send(UBYTE input, UWORD method, const std::vector<UBYTE>& data)
    {
        mListener->Send(Input(input)->GetHandle(), method, data);
        Drain();
    }

    // Links the listener to an input's three settings.
    void Listen(const char* input)
    {
        for (UWORD method : {UWORD(0x1001), UWORD(0x1002), UWORD(0x1003)})
        {
            AddParameterLink(input, method, "Preamp Listener", method, false, false, false);
        }
        LinkAll();
        mListener->Clear();
    }

    std::unique_ptr<cOruSurfaceMicPreDriver> mPreamps;
    std::unique_ptr<cRecordingListener> mListener;
};
} // namespace

TEST(PreampGainCodes, WholeDecibelsClampedToTheTable)
{
    struct sCase
    {
        GAIN mGain;
        UWORD mCode;
    };
    const sCase cases[] = {
        {6912, 0x0810},          // 27 dB
        {-2560, 0x0000},         // -10 dB counts as 0 dB
        {GAIN_OFF, 0x0000},      // off counts as 0 dB
        {0, 0x0000},             {7 * 256 - 1, 0x0000}, // 6.99 dB is 6 dB
        {7 * 256, 0x1240},       {51 * 256 + 128, 0x9080},
        {60 * 256, 0x82A8},      {70 * 256, 0x82A8}, // above 60 dB counts as 60 dB
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(cAnalogueInputDriverBase::GainCode(c.mGain), c.mCode) << c.mGain;
    }
    // The code replaces bits 3-15 and keeps pad, phantom power and bit 0.
    EXPECT_EQ(cAnalogueInputDriverBase::WithGain(0x0007, 6912), 0x0817);
    EXPECT_EQ(cAnalogueInputDriverBase::WithGain(0xFFFF, 0), 0x0007);
}

TEST_F(PreampTest, FirstFrameGoesOutAtOnceWithTheStoredSettings)
{
    ASSERT_EQ(mBoard.PreampFrames().size(), 1u);
    const std::vector<QByteArray> frames = mBoard.Frames();
    // The last frame the board received is the pre-amp frame: 27 dB, pad and phantom power off.
    EXPECT_EQ(frames.back(), ByteArrayOf({0x00, 0x12, 0x02, 0x00, 0x00, 0x00, 0x08, 0x0B, 0x11, 0x00, 0x08, 0x10, 0x08,
                                    0x10, 0x08, 0x10, 0x08, 0x10}));
    EXPECT_STREQ(Input(0)->GetName(), ObjectName(OBJECT_SURFACE_ANALOGUE_INPUT, 0).c_str());
    EXPECT_STREQ(Input(3)->GetName(), ObjectName(OBJECT_SURFACE_ANALOGUE_INPUT, 3).c_str());
    EXPECT_EQ(Input(2)->GetGain(), 6912);
    EXPECT_EQ(mSRAM->GetNextFreePosition(), 4u * 8u);
    EXPECT_TRUE(mManager->HasDriver(mPreamps.get()));
}

TEST_F(PreampTest, AChangeSendsOneFrameWithTheInputsWord)
{
    mBoard.ClearFrames();
    Send(1, 0x1001, {0x80 + 0x3C, 0x00}); // local input 2 to 60 dB, wire form
    Send(1, 0x1003, {1});                  // pad
    EXPECT_EQ(mBoard.PreampFrames().size(), 1u); // nothing until the table runs
    mManager->USBStart();
    ASSERT_EQ(mBoard.PreampFrames().size(), 2u);
    const cBoardSimulator::tPreampWords words = mBoard.PreampFrames().back();
    EXPECT_EQ(words[1], 0x82A8 | 0x0004);
    EXPECT_EQ(words[0], 0x0810);
    const QByteArray frame = mBoard.Frames().back();
    ASSERT_EQ(frame.size(), 18);
    EXPECT_EQ(static_cast<UBYTE>(frame[14]), 0x82);
    EXPECT_EQ(static_cast<UBYTE>(frame[15]), 0xAC);
    mManager->USBStart();
    EXPECT_EQ(mBoard.PreampFrames().size(), 2u); // nothing changed since

    // 27 dB with pad and phantom power on.
    mPreamps->SetInputGain(3, 6912);
    mPreamps->SetInputPad(3, true);
    mPreamps->SetInputPhantomPower(3, true);
    mManager->USBStart();
    EXPECT_EQ(mBoard.PreampFrames().back()[3], 0x0816);
    EXPECT_TRUE(mPreamps->GetInputPad(3));
    EXPECT_TRUE(mPreamps->GetInputPhantomPower(3));
}

TEST_F(PreampTest, MessagesStatusAndDefaults)
{
    Listen(ObjectName(OBJECT_SURFACE_ANALOGUE_INPUT, 0).c_str());
    cLogCapture log;

    // A change is passed on, the setters tell every listener.
    Send(0, 0x1002, {1});
    EXPECT_EQ(mListener->Count(0x1002), 0); // not back to the sender
    EXPECT_TRUE(Input(0)->GetPhantomPower());
    mPreamps->SetInputGain(0, 256 * 40);
    Drain();
    ASSERT_EQ(mListener->Count(0x1001), 1);
    EXPECT_EQ(mListener->WithMethod(0x1001)[0].GetUWORD(0), 0x8000 + 256 * 40);

    // Status: version, gain as a signed value, pad, phantom power.
    mListener->Clear();
    Send(0, M_ALL_GET_CURRENT_STORE, {});
    ASSERT_EQ(mListener->Count(M_REPLY_OK), 1);
    const cKivNetMessage status = mListener->WithMethod(M_REPLY_OK)[0];
    ASSERT_EQ(status.GetLength(), 5);
    EXPECT_EQ(status.GetUBYTE(0), 1);
    EXPECT_EQ(status.GetSWORD(1), 256 * 40);
    EXPECT_EQ(status.GetUBYTE(3), 0);
    EXPECT_EQ(status.GetUBYTE(4), 1);

    // Another version changes nothing.
    mListener->Clear();
    Send(0, M_ALL_SET_CURRENT_STORE, {2, 0x00, 0x00, 1, 0});
    EXPECT_TRUE(log.Contains("Mismatched version numbers"));
    EXPECT_EQ(Input(0)->GetGain(), 256 * 40);

    // A recall while the recall filter is set changes nothing; a set status still applies, informing only
    // what changed.
    mPreamps->SetInputRecallFilter(0, true);
    Send(0, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, {1, 0x0A, 0x00, 1, 1});
    EXPECT_EQ(Input(0)->GetGain(), 256 * 40);
    EXPECT_FALSE(Input(0)->GetPad());
    Send(0, M_ALL_SET_CURRENT_STORE, {1, 0x0A, 0x00, 1, 1});
    EXPECT_EQ(Input(0)->GetGain(), 0x0A00);
    EXPECT_TRUE(Input(0)->GetPad());
    EXPECT_EQ(mListener->Count(0x1001), 1);
    EXPECT_EQ(mListener->Count(0x1003), 1);
    EXPECT_EQ(mListener->Count(0x1002), 0);
    mPreamps->SetInputRecallFilter(0, false);
    Send(0, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, {1, 0x0B, 0x00, 1, 1});
    EXPECT_EQ(Input(0)->GetGain(), 0x0B00);

    // Load defaults: 27 dB, pad off, phantom off, informed as gain, pad, phantom power.
    mListener->Clear();
    Send(0, M_ALL_COPY_DEFAULT_TO_CURRENT_STORE, {});
    ASSERT_EQ(mListener->Messages().size(), 3u);
    EXPECT_EQ(mListener->Messages()[0].mMethod, 0x1001);
    EXPECT_EQ(mListener->Messages()[0].GetUWORD(0), 0x8000 + 6912);
    EXPECT_EQ(mListener->Messages()[1].mMethod, 0x1003);
    EXPECT_EQ(mListener->Messages()[2].mMethod, 0x1002);
    mManager->USBStart();
    EXPECT_EQ(mBoard.PreampFrames().back()[0], 0x0810);

    // A new listener gets the current values.
    cRecordingListener late("Late Preamp Listener", 8);
    AddParameterLink(ObjectName(OBJECT_SURFACE_ANALOGUE_INPUT, 0).c_str(), 0x1001, "Late Preamp Listener", 0x1001,
                     false, false, true);
    LinkAll();
    ASSERT_EQ(late.Count(0x1001), 1);
    EXPECT_EQ(late.WithMethod(0x1001)[0].GetUWORD(0), 0x8000 + 6912);
}

TEST_F(PreampTest, SettingsSurviveARestartAndABrokenRegionIsReset)
{
    mPreamps->SetInputGain(2, 256 * 50);
    mPreamps->SetInputPhantomPower(2, true);
    Restart();
    EXPECT_EQ(Input(2)->GetGain(), 256 * 50);
    EXPECT_TRUE(Input(2)->GetPhantomPower());
    EXPECT_EQ(mBoard.PreampFrames().back()[2], 0x0E70 | 0x0002);

    // Input 3's region is the third of four of 8 bytes: its word B reads 0x2829.
    UBYTE* region = mSRAM->GetStartAddress() + 2 * 8;
    const UWORD broken = 0x2829;
    std::memcpy(region + 6, &broken, sizeof broken);
    Restart();
    EXPECT_EQ(Input(2)->GetGain(), 6912);
    EXPECT_FALSE(Input(2)->GetPhantomPower());
    EXPECT_FALSE(Input(2)->GetPad());
}

TEST_F(PreampTest, AnInputNumberAboveThreeIsRefused)
{
    cLogCapture log;
    EXPECT_EQ(mPreamps->GetAnalogueInput(4), nullptr);
    EXPECT_TRUE(log.Contains("Invalid Port Number 4"));
    mPreamps->SetInputGain(7, 0);
    mPreamps->SetPreampGain(4, 0);
    EXPECT_FALSE(mPreamps->GetInputPad(9));
    mManager->USBStart();
    EXPECT_EQ(mBoard.PreampFrames().size(), 1u);
}

TEST_F(PreampTest, ZeroDBMicPreHoldsItsSettings)
{
    cZerodBInput zero(ObjectName(OBJECT_ZERO_DB_MIC_PRE));
    cRecordingListener other("Zero dB Other", 8);
    const UWORD methods[] = {0x1000, 0x1001, 0x1002, 0x1003};
    for (UWORD method : methods)
    {
        AddParameterLink(ObjectName(OBJECT_ZERO_DB_MIC_PRE), method, "Preamp Listener", method, false, false, true);
        AddParameterLink(ObjectName(OBJECT_ZERO_DB_MIC_PRE), method, "Zero dB Other", method, false, false, false);
    }
    LinkAll();
    // What a new link receives.
    EXPECT_EQ(mListener->WithMethod(0x1000)[0].GetUWORD(0), 0x9400);
    EXPECT_EQ(mListener->WithMethod(0x1001)[0].GetUBYTE(0), 0);
    EXPECT_EQ(mListener->WithMethod(0x1002)[0].GetUBYTE(0), 1);
    EXPECT_EQ(mListener->WithMethod(0x1003)[0].GetUWORD(0), 0x8000);

    // Another value is answered to every listener, the sender included; its own value is not.
    mListener->Clear();
    mListener->Send(zero.GetHandle(), 0x1000, {0x90, 0x00});
    mListener->Send(zero.GetHandle(), 0x1001, {1});
    mListener->Send(zero.GetHandle(), 0x1002, {1});
    mListener->Send(zero.GetHandle(), 0x1003, {0x80, 0x00});
    Drain();
    ASSERT_EQ(mListener->Messages().size(), 2u);
    EXPECT_EQ(mListener->WithMethod(0x1000)[0].GetUWORD(0), 0x9900);
    EXPECT_EQ(mListener->WithMethod(0x1001)[0].GetUBYTE(0), 0);
    EXPECT_EQ(other.Count(0x1000), 1);
}

namespace
{
class cRecordingSelector : public cPreAmpAssignmentTarget
{
public:
    void CreateInputStageBoxPreAmpAssignments(UBYTE inputChannel, bool remove) override
    {
        mCalls.emplace_back(inputChannel, remove);
    }
    std::vector<std::pair<UBYTE, bool>> mCalls;
};
} // namespace

TEST_F(PreampTest, PreAmpOptionManagerFlags)
{
    auto options = std::make_unique<cPreAmpOptionManager>(mSRAM.get());
    for (UWORD n = 0; n < 48; ++n)
    {
        AddParameterLink(ObjectName(OBJECT_PREAMP_OPTION_MANAGER), static_cast<UWORD>(0x1000 + n), "Preamp Listener",
                         static_cast<UWORD>(0x1000 + n % 8), false, false, false);
    }
    LinkAll();
    mListener->Clear();
    cRecordingSelector selector;
    options->SetChannelSelector(&selector);

    // One flag, wrapped in removing and re-creating that channel's links.
    mListener->Send(options->GetHandle(), 0x1005, {1});
    Drain();
    EXPECT_TRUE(options->GetFlag(5));
    EXPECT_EQ(selector.mCalls, (std::vector<std::pair<UBYTE, bool>>{{5, true}, {5, false}}));
    EXPECT_TRUE(mListener->Messages().empty()); // passed on to the others only

    // "Trim on Surface" for all: the 47 others change and are informed.
    selector.mCalls.clear();
    mListener->Send(options->GetHandle(), 256, {1});
    Drain();
    EXPECT_EQ(mListener->Messages().size(), 47u);
    EXPECT_EQ(selector.mCalls.size(), 2u * 47u);
    mListener->Clear();
    mListener->Send(options->GetHandle(), 256, {1});
    mListener->Send(options->GetHandle(), 257, {0}); // a first byte of 0 does nothing
    Drain();
    EXPECT_TRUE(mListener->Messages().empty()); // all flags already 1
    EXPECT_FALSE(options->GetFlag(48));

    // A stereo pair clears both flags, without the selector.
    selector.mCalls.clear();
    options->ClearPair(6);
    Drain();
    EXPECT_FALSE(options->GetFlag(6));
    EXPECT_FALSE(options->GetFlag(7));
    EXPECT_TRUE(options->GetFlag(8));
    EXPECT_EQ(mListener->Messages().size(), 2u);
    EXPECT_TRUE(selector.mCalls.empty());

    // Kept across a restart; a broken region starts with all flags 0.
    options.reset();
    const size_t first = mSRAM->GetNextFreePosition() - 52;
    OpenSRAM();
    mSRAM->SetNextFreePosition(first);
    options = std::make_unique<cPreAmpOptionManager>(mSRAM.get());
    EXPECT_TRUE(options->GetFlag(0));
    EXPECT_FALSE(options->GetFlag(6));
    mSRAM->GetStartAddress()[first] ^= 0xFF;
    options.reset();
    mSRAM->SetNextFreePosition(first);
    options = std::make_unique<cPreAmpOptionManager>(mSRAM.get());
    EXPECT_FALSE(options->GetFlag(0));
}

TEST_F(PreampTest, PreAmpOptionManagerAnswersAndPassesOnEachFlag)
{
    auto options = std::make_unique<cPreAmpOptionManager>(mSRAM.get());
    cRecordingListener page("Preamp Option Page", 0x40);
    page.ListenTo(*options, 0x1003, true);
    mListener->ListenTo(*options, 0x1003, true);
    Drain();
    // A new listener hears the flag's one byte.
    ASSERT_EQ(mListener->Count(0x1003), 1);
    EXPECT_EQ(MessageBytes(mListener->WithMethod(0x1003)[0]), std::vector<UBYTE>{0});
    mListener->Clear();
    page.Clear();

    // Any byte but 0 sets the flag; the others hear the message as it came, the sender nothing.
    page.Send(options->GetHandle(), 0x1003, {2});
    Drain();
    EXPECT_TRUE(options->GetFlag(3));
    ASSERT_EQ(mListener->Count(0x1003), 1);
    EXPECT_EQ(MessageBytes(mListener->WithMethod(0x1003)[0]), std::vector<UBYTE>{2});
    EXPECT_EQ(page.Count(0x1003), 0);

    // "Preamp on Surface" for all tells the flag that changes to every listener, the sender too.
    mListener->Clear();
    page.Send(options->GetHandle(), 257, {1});
    Drain();
    EXPECT_FALSE(options->GetFlag(3));
    EXPECT_EQ(page.Count(0x1003), 1);
    ASSERT_EQ(mListener->Count(0x1003), 1);
    EXPECT_EQ(MessageBytes(mListener->WithMethod(0x1003)[0]), std::vector<UBYTE>{0});

    cLogCapture log;
    mListener->Clear();
    page.Send(options->GetHandle(), 0x1003, {});
    page.Send(options->GetHandle(), 256, {});
    Drain();
    EXPECT_EQ(log.Count("Message too short"), 2);
    EXPECT_FALSE(options->GetFlag(3));
    EXPECT_TRUE(mListener->Messages().empty());
    EXPECT_EQ(options->GetNumberOfParameters(), 48);
}
