#include "Common/Audio/MIDI/MIDIManager.h"
#include "MIDITestSupport.h"
#include "kit/LogCapture.h"
#include "kit/MessageBytes.h"
#include "kit/RecordingListener.h"
#include "kit/RouterFixture.h"
#include "KivNet/Core/SystemBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<UBYTE>;

// A manager that takes note-ons and real-time bytes only when told to, and records every offer.
class cRecordingMIDIManager : public cMIDIManager
{
public:
    cRecordingMIDIManager(cAbstractMIDISendReceiver* transport) : cMIDIManager("MIDI Test Manager", transport, 0) {}
    bool HandleNoteOn(UBYTE note, UBYTE value) override
    {
        mNoteOns.push_back({note, value});
        return true;
    }
    bool HandleRealTime(UBYTE byte) override
    {
        mRealTime.push_back(byte);
        return mTakeRealTime;
    }
    bool HandleSysEx(const UBYTE* bytes, UWORD length) override
    {
        mSysEx.emplace_back(bytes, bytes + length);
        return false;
    }
    void SetChannel(UBYTE channel) { SetMIDIChannel(channel); }

    std::vector<Bytes> mNoteOns;
    Bytes mRealTime;
    std::vector<Bytes> mSysEx;
    bool mTakeRealTime = false;
};

class MIDIManagerTest : public cRouterFixture
{
protected:
    void SetUp() override
    {
        cRouterFixture::SetUp();
        mManager = std::make_unique<cRecordingMIDIManager>(&mTransport);
        mRecorder = std::make_unique<cRecordingListener>("MIDI Recorder");
        for (UWORD method : {cMIDIManager::P_SCENE, cMIDIManager::P_RAW_MIDI})
        {
            AddParameterLink("MIDI Test Manager", method, "MIDI Recorder", method, false, false, false);
        }
        LinkAll();
        Drain();
        mRecorder->Clear();
    }
    void TearDown() override
    {
        Drain();
        mManager.reset();
        mRecorder.reset();
        cRouterFixture::TearDown();
    }

    // Bytes from the port, parsed on the manager's ticks (at most 1024 bytes a tick).
    void Receive(const Bytes& bytes)
    {
        mTransport.mIncoming = bytes;
        do
        {
            mManager->ActionTick();
            Drain();
        } while (!mTransport.mIncoming.empty());
    }
    // Raw MIDI from another object.
    void FromOtherObject(const Bytes& bytes, UWORD method = cMIDIManager::P_RAW_MIDI)
    {
        mRecorder->Send(mManager->GetHandle(), method, bytes);
        Drain();
    }
    std::vector<Bytes> RawMIDI() const
    {
        std::vector<Bytes> messages;
        for (const auto& message : mRecorder->WithMethod(cMIDIManager::P_RAW_MIDI))
        {
            messages.push_back(MessageBytes(message));
        }
        return messages;
    }

    cFakeMIDITransport mTransport;
    std::unique_ptr<cRecordingMIDIManager> mManager;
    std::unique_ptr<cRecordingListener> mRecorder;
};

TEST_F(MIDIManagerTest, RunningStatusOnItsChannelIsHandledAndAnotherChannelTravelsOnWithItsStatus)
{
    Receive({0x90, 0x3C, 0x7F, 0x3C, 0x00});
    EXPECT_EQ(mManager->mNoteOns, (std::vector<Bytes>{{0x3C, 0x7F}, {0x3C, 0x00}}));
    EXPECT_TRUE(RawMIDI().empty());

    Receive({0x91, 0x3C, 0x7F, 0x3C, 0x00});
    EXPECT_EQ(mManager->mNoteOns.size(), 2u);
    EXPECT_EQ(RawMIDI(), (std::vector<Bytes>{{0x91, 0x3C, 0x7F, 0x91, 0x3C, 0x00}}));
}

TEST_F(MIDIManagerTest, MessagesSplitBetweenReadsAndAClockInsideANote)
{
    Receive({0x90, 0x3C});
    Receive({0xF8, 0x7F});
    EXPECT_EQ(RawMIDI(), (std::vector<Bytes>{{0xF8}}));
    EXPECT_EQ(mManager->mNoteOns, (std::vector<Bytes>{{0x3C, 0x7F}}));
}

TEST_F(MIDIManagerTest, BankSelectAndProgramChangeChooseAScene)
{
    Receive({0xB0, 0x00, 0x02, 0xC0, 0x05});
    const auto scenes = mRecorder->WithMethod(cMIDIManager::P_SCENE);
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0].GetUWORD(0), 2 * 128 + 5 + 1);

    Receive({0xB0, 0x00, 0x04}); // no fifth bank: not taken, travels on
    EXPECT_EQ(RawMIDI(), (std::vector<Bytes>{{0xB0, 0x00, 0x04}}));
    EXPECT_EQ(mManager->GetBank(), 2);
}

TEST_F(MIDIManagerTest, SceneNumberGoesOutAsBankSelectAndProgramChange)
{
    const struct
    {
        UWORD mScene;
        Bytes mExpected;
    } cases[] = {{1, {0xB0, 0x00, 0x00, 0xC0, 0x00}},
                 {500, {0xB0, 0x00, 0x03, 0xC0, 0x73}},
                 {129, {0xB0, 0x00, 0x01, 0xC0, 0x00}},
                 {0, {}},
                 {501, {}}};
    for (const auto& c : cases)
    {
        mTransport.mWritten.clear();
        FromOtherObject({static_cast<UBYTE>(c.mScene >> 8), static_cast<UBYTE>(c.mScene & 0xFF)}, cMIDIManager::P_SCENE);
        EXPECT_EQ(mTransport.mWritten, c.mExpected) << "scene " << c.mScene;
    }
}

TEST_F(MIDIManagerTest, OversizedSysExFromThePortIsDroppedAndParsingGoesOn)
{
    Bytes bytes{0xF0};
    bytes.insert(bytes.end(), 1998, 0x11);
    bytes.push_back(0xF7);
    bytes.insert(bytes.end(), {0x91, 0x01, 0x02});
    Receive(bytes);
    EXPECT_TRUE(mManager->mSysEx.empty());
    EXPECT_EQ(RawMIDI(), (std::vector<Bytes>{{0x91, 0x01, 0x02}}));

    // The longest SysEx that fits, 0xF0 and 0xF7 included, is offered and passed on whole.
    Bytes fitting{0xF0};
    fitting.insert(fitting.end(), cMIDIManager::kMessageSize - 2, 0x22);
    fitting.push_back(0xF7);
    mRecorder->Clear();
    Receive(fitting);
    ASSERT_EQ(mManager->mSysEx.size(), 1u);
    EXPECT_EQ(mManager->mSysEx[0], fitting);
    EXPECT_EQ(RawMIDI(), (std::vector<Bytes>{fitting}));
}

TEST_F(MIDIManagerTest, RawMIDIFromOtherObjects)
{
    FromOtherObject({0xF8, 0xF8, 0xF8});
    EXPECT_EQ(mManager->mRealTime, (Bytes{0xF8, 0xF8, 0xF8}));
    EXPECT_EQ(mTransport.mWritten, (Bytes{0xF8, 0xF8, 0xF8}));

    mTransport.mWritten.clear();
    FromOtherObject({0x90, 0x3C}); // data missing
    EXPECT_TRUE(mTransport.mWritten.empty());
    EXPECT_TRUE(mManager->mNoteOns.empty());

    FromOtherObject({0x91, 0x3C, 0x7F, 0x3D, 0x00, 0x90, 0x3E, 0x7F}); // running status as it stands
    EXPECT_EQ(mTransport.mWritten, (Bytes{0x91, 0x3C, 0x7F, 0x3D, 0x00}));
    EXPECT_EQ(mManager->mNoteOns, (std::vector<Bytes>{{0x3E, 0x7F}}));
}

TEST_F(MIDIManagerTest, DataBytesAfterASystemMessageFromAnotherObjectStopTheParse)
{
    FromOtherObject({0xF6, 0x10, 0x90, 0x3C, 0x7F});
    EXPECT_EQ(mTransport.mWritten, (Bytes{0xF6}));
    EXPECT_TRUE(mManager->mNoteOns.empty());
    mTransport.mWritten.clear();
    FromOtherObject({0xF3, 0x05, 0x06});
    EXPECT_EQ(mTransport.mWritten, (Bytes{0xF3, 0x05}));
}

TEST_F(MIDIManagerTest, OversizedSysExFromAnotherObjectIsDroppedWhole)
{
    Bytes bytes{0xF0};
    bytes.insert(bytes.end(), 1100, 0x11);
    bytes.push_back(0xF7);
    FromOtherObject(bytes);
    EXPECT_TRUE(mManager->mSysEx.empty());
    EXPECT_TRUE(mTransport.mWritten.empty());

    FromOtherObject({0xF0, 0x01, 0x02, 0xF7, 0xF0, 0x03, 0x90});
    EXPECT_EQ(mManager->mSysEx, (std::vector<Bytes>{{0xF0, 0x01, 0x02, 0xF7}}));
    EXPECT_EQ(mTransport.mWritten, (Bytes{0xF0, 0x01, 0x02, 0xF7}));
}

TEST_F(MIDIManagerTest, BadStatusBytesFromAnotherObjectAreLoggedAndStopTheParse)
{
    cLogCapture log;
    FromOtherObject({0xF4, 0xF8});
    FromOtherObject({0xF7, 0xF8});
    EXPECT_TRUE(log.Contains("Invalid MIDI status byte: 0xF4"));
    EXPECT_TRUE(log.Contains("END_OF_SYSEX, with no start"));
    EXPECT_TRUE(mManager->mRealTime.empty());
}

TEST_F(MIDIManagerTest, AnotherChannelIsNeverHandled)
{
    mManager->SetChannel(1);
    Receive({0x90, 0x3C, 0x7F, 0x91, 0x3D, 0x7F});
    EXPECT_EQ(mManager->mNoteOns, (std::vector<Bytes>{{0x3D, 0x7F}}));
    EXPECT_EQ(RawMIDI(), (std::vector<Bytes>{{0x90, 0x3C, 0x7F}}));
}

TEST_F(MIDIManagerTest, ADisabledManagerNeitherReadsNorParses)
{
    mManager->SetDisabled();
    mTransport.mIncoming = {0x90, 0x3C, 0x7F};
    mManager->ActionTick();
    FromOtherObject({0x90, 0x3C, 0x7F});
    EXPECT_TRUE(mManager->mNoteOns.empty());
    EXPECT_EQ(mTransport.mIncoming.size(), 3u);
}
} // namespace

// A new listener of the MIDI channel, linked with inform-now, gets the channel at once.
TEST_F(MIDIManagerTest, ANewListenerOfTheChannelGetsItAtOnce)
{
    cLogCapture log;
    mManager->SetChannel(9);
    AddParameterLink("MIDI Test Manager", cMIDIManager::P_CHANNEL, "MIDI Recorder", cMIDIManager::P_CHANNEL, false,
                     false, true);
    LinkAll();
    Drain();
    const auto heard = mRecorder->WithMethod(cMIDIManager::P_CHANNEL);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(MessageBytes(heard[0]), (Bytes{9}));
    EXPECT_FALSE(log.Contains("UpdateNewObject needs overloading"));
}
