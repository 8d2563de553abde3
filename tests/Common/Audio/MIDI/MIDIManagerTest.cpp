/*
 * Drives a MIDI manager from both of its sides, the port and other objects, and checks where each
 * message ends up. Port bytes are read on ticks, and what no handler takes goes out as raw MIDI to
 * the listeners. Raw MIDI from another object is parsed the same way to the handlers, but what
 * they leave is written to the port. A handler's return value therefore decides whether a message
 * stops at the manager. The parse state for port bytes lasts between ticks, and queued messages
 * need a Drain() before results are read.
 */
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
    // The last argument is the number of extra parameters, none here, so this manager has just the
    // four common ones.
    cRecordingMIDIManager(cAbstractMIDISendReceiver* transport) : cMIDIManager("MIDI Test Manager", transport, 0) {}
    // Returning true takes the note, so a note on the manager's own channel is recorded here and
    // must not appear as raw MIDI or at the port.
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
    // Records a complete SysEx and declines it, so one message can be checked both as offered and
    // as passed on.
    bool HandleSysEx(const UBYTE* bytes, UWORD length) override
    {
        mSysEx.emplace_back(bytes, bytes + length);
        return false;
    }
    void SetChannel(UBYTE channel) { SetMIDIChannel(channel); }

    std::vector<Bytes> mNoteOns;
    Bytes mRealTime;
    std::vector<Bytes> mSysEx;
    // While this is false, real-time bytes are recorded and still travel on.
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
        // The channel and the raw MIDI from the strips are not linked here; tests that need them
        // add their own links. Clearing the recorder afterwards leaves only what a test causes.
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
        // Ticks at least once, then until the port is empty. A manager that does not read would
        // keep this loop going for ever, so the test of the disabled manager calls ActionTick()
        // itself.
        do
        {
            mManager->ActionTick();
            Drain();
        } while (!mTransport.mIncoming.empty());
    }
    // Raw MIDI from another object.
    void FromOtherObject(const Bytes& bytes, UWORD method = cMIDIManager::P_RAW_MIDI)
    {
        // The recorder is the sender and so hears nothing back. What comes of these bytes is read
        // from the handlers' records and from mTransport.mWritten.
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
    // The second note has no status byte and reuses 0x90. Its velocity of 0 does not keep it from
    // HandleNoteOn().
    Receive({0x90, 0x3C, 0x7F, 0x3C, 0x00});
    EXPECT_EQ(mManager->mNoteOns, (std::vector<Bytes>{{0x3C, 0x7F}, {0x3C, 0x00}}));
    EXPECT_TRUE(RawMIDI().empty());

    // 0x91 is the next channel, so no handler sees these notes. They leave as one raw message,
    // with the status put back before the second note so that it can be understood without the
    // first.
    Receive({0x91, 0x3C, 0x7F, 0x3C, 0x00});
    EXPECT_EQ(mManager->mNoteOns.size(), 2u);
    EXPECT_EQ(RawMIDI(), (std::vector<Bytes>{{0x91, 0x3C, 0x7F, 0x91, 0x3C, 0x00}}));
}

TEST_F(MIDIManagerTest, MessagesSplitBetweenReadsAndAClockInsideANote)
{
    // The note is cut after its first data byte. The clock that opens the next read goes on at
    // once by itself and must disturb neither the running status nor the stored 0x3C.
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
    // Banks hold 128 programs and scenes count from 1, so bank 2 with program 5 is scene 262.
    EXPECT_EQ(scenes[0].GetUWORD(0), 2 * 128 + 5 + 1);

    Receive({0xB0, 0x00, 0x04}); // no fifth bank: not taken, travels on
    EXPECT_EQ(RawMIDI(), (std::vector<Bytes>{{0xB0, 0x00, 0x04}}));
    // The refused bank 4 leaves the earlier choice in force, and a later program change would
    // still count from bank 2.
    EXPECT_EQ(mManager->GetBank(), 2);
}

TEST_F(MIDIManagerTest, SceneNumberGoesOutAsBankSelectAndProgramChange)
{
    // Scene 500 is 499 from zero, which is 3 x 128 + 115, hence bank 3 and program 0x73. Scene 129
    // is the first of bank 1. The scenes 0 and 501 lie just outside the range and must write
    // nothing.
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
        // The scene travels as a word with its high byte first: 500 is sent as 0x01, 0xF4.
        FromOtherObject({static_cast<UBYTE>(c.mScene >> 8), static_cast<UBYTE>(c.mScene & 0xFF)}, cMIDIManager::P_SCENE);
        EXPECT_EQ(mTransport.mWritten, c.mExpected) << "scene " << c.mScene;
    }
}

TEST_F(MIDIManagerTest, OversizedSysExFromThePortIsDroppedAndParsingGoesOn)
{
    Bytes bytes{0xF0};
    // With its start and end bytes this SysEx is 2000 bytes long, more than one tick reads, so the
    // dropping has to carry over to the next tick. The note behind it shows that parsing picks up
    // again after 0xF7.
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
    // Each clock is offered to the handler by itself, declined, and then written to the port.
    FromOtherObject({0xF8, 0xF8, 0xF8});
    EXPECT_EQ(mManager->mRealTime, (Bytes{0xF8, 0xF8, 0xF8}));
    EXPECT_EQ(mTransport.mWritten, (Bytes{0xF8, 0xF8, 0xF8}));

    mTransport.mWritten.clear();
    FromOtherObject({0x90, 0x3C}); // data missing
    EXPECT_TRUE(mTransport.mWritten.empty());
    EXPECT_TRUE(mManager->mNoteOns.empty());

    // Unlike notes from the port, these keep their running status: five bytes are written, with no
    // second 0x91. The last note is on the manager's own channel and is taken, so it is missing
    // from the port.
    FromOtherObject({0x91, 0x3C, 0x7F, 0x3D, 0x00, 0x90, 0x3E, 0x7F}); // running status as it stands
    EXPECT_EQ(mTransport.mWritten, (Bytes{0x91, 0x3C, 0x7F, 0x3D, 0x00}));
    EXPECT_EQ(mManager->mNoteOns, (std::vector<Bytes>{{0x3E, 0x7F}}));
}

TEST_F(MIDIManagerTest, DataBytesAfterASystemMessageFromAnotherObjectStopTheParse)
{
    // 0xF6 has no data bytes and leaves no running status, so 0x10 belongs to nothing. The parse
    // ends there and the complete note behind it is not reached.
    FromOtherObject({0xF6, 0x10, 0x90, 0x3C, 0x7F});
    EXPECT_EQ(mTransport.mWritten, (Bytes{0xF6}));
    EXPECT_TRUE(mManager->mNoteOns.empty());
    mTransport.mWritten.clear();
    // 0xF3 takes exactly one data byte: 0x05 goes out with it, and 0x06 is the stray that ends the
    // parse.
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

    // The first SysEx is complete and is offered and written. The second is broken off by the
    // status 0x90 before any 0xF7, so none of it may come out.
    FromOtherObject({0xF0, 0x01, 0x02, 0xF7, 0xF0, 0x03, 0x90});
    EXPECT_EQ(mManager->mSysEx, (std::vector<Bytes>{{0xF0, 0x01, 0x02, 0xF7}}));
    EXPECT_EQ(mTransport.mWritten, (Bytes{0xF0, 0x01, 0x02, 0xF7}));
}

TEST_F(MIDIManagerTest, BadStatusBytesFromAnotherObjectAreLoggedAndStopTheParse)
{
    cLogCapture log;
    // Each bad status is followed by a valid clock. The empty real-time record at the end shows
    // that the rest of the message was given up and not just the bad byte.
    FromOtherObject({0xF4, 0xF8});
    FromOtherObject({0xF7, 0xF8});
    EXPECT_TRUE(log.Contains("Invalid MIDI status byte: 0xF4"));
    EXPECT_TRUE(log.Contains("END_OF_SYSEX, with no start"));
    EXPECT_TRUE(mManager->mRealTime.empty());
}

TEST_F(MIDIManagerTest, AnotherChannelIsNeverHandled)
{
    // Channels count from 0, so 1 answers to status 0x91, and 0x90, handled in the other tests,
    // now travels on.
    mManager->SetChannel(1);
    Receive({0x90, 0x3C, 0x7F, 0x91, 0x3D, 0x7F});
    EXPECT_EQ(mManager->mNoteOns, (std::vector<Bytes>{{0x3D, 0x7F}}));
    EXPECT_EQ(RawMIDI(), (std::vector<Bytes>{{0x90, 0x3C, 0x7F}}));
}

// A message to each parameter from another object: a scene goes out as bank select and program change and no
// further; raw MIDI, from other objects or from the strips, is parsed, what no handler takes is written to the
// port, and the message goes on as it came to the other listeners, the sender hearing nothing back (raw MIDI of
// no bytes too); a scene shorter than its word is logged and dropped; the channel is not taken.
TEST_F(MIDIManagerTest, AMessageToEachParameterAndWhatTheOtherListenersHear)
{
    cRecordingListener other("Other MIDI Listener");
    for (UWORD method : {cMIDIManager::P_SCENE, cMIDIManager::P_CHANNEL, cMIDIManager::P_RAW_MIDI,
                         cMIDIManager::P_RAW_MIDI_FROM_STRIPS})
    {
        AddParameterLink("MIDI Test Manager", method, "Other MIDI Listener", method, false, false, false);
    }
    LinkAll();
    Drain();
    // In the first case 0x0082 is scene 130, or 129 from zero: bank 1, program 1. A null mLogged
    // means that the log must stay empty.
    const struct
    {
        UWORD mMethod;
        Bytes mSent;
        Bytes mWritten;
        bool mPassedOn;
        const char* mLogged;
    } cases[] = {
        {cMIDIManager::P_SCENE, {0x00, 0x82}, {0xB0, 0x00, 0x01, 0xC0, 0x01}, false, nullptr},
        {cMIDIManager::P_SCENE, {0x00}, {}, false, "Message too short"},
        {cMIDIManager::P_RAW_MIDI, {0x91, 0x3C, 0x7F, 0xF8}, {0x91, 0x3C, 0x7F, 0xF8}, true, nullptr},
        {cMIDIManager::P_RAW_MIDI, {}, {}, true, nullptr},
        {cMIDIManager::P_RAW_MIDI_FROM_STRIPS, {0x92, 0x01, 0x02}, {0x92, 0x01, 0x02}, true, nullptr},
        {cMIDIManager::P_RAW_MIDI_FROM_STRIPS, {}, {}, true, nullptr},
        {cMIDIManager::P_CHANNEL, {0x05}, {}, false, "Unknown Method"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "method " << c.mMethod << ", " << c.mSent.size() << " bytes");
        // A new capture for each case keeps an earlier case's entry from satisfying, or spoiling,
        // this one's check.
        cLogCapture log;
        mTransport.mWritten.clear();
        other.Clear();
        mRecorder->Clear();
        FromOtherObject(c.mSent, c.mMethod);
        EXPECT_EQ(mTransport.mWritten, c.mWritten);
        const auto heard = other.WithMethod(c.mMethod);
        ASSERT_EQ(heard.size(), c.mPassedOn ? 1u : 0u);
        if (c.mPassedOn)
        {
            EXPECT_EQ(MessageBytes(heard[0]), c.mSent);
        }
        EXPECT_EQ(mRecorder->Count(c.mMethod), 0) << "the sender hears nothing back";
        if (c.mLogged)
        {
            EXPECT_TRUE(log.Contains(c.mLogged));
        }
        else
        {
            EXPECT_EQ(log.Size(), 0u);
        }
    }
    // The 5 sent to the channel parameter was refused, so the manager still has the channel it
    // started with.
    EXPECT_EQ(mManager->GetMIDIChannel(), 0);
}

// A new listener of the scene or of raw MIDI, linked with inform-now, hears nothing: the manager keeps no scene
// and no MIDI to give.
TEST_F(MIDIManagerTest, ANewListenerOfTheSceneOrOfRawMIDIHearsNothing)
{
    cLogCapture log;
    cRecordingListener late("Late MIDI Listener");
    // The channel is left out because it is the one common parameter with a value to give a new
    // listener.
    const UWORD methods[] = {cMIDIManager::P_SCENE, cMIDIManager::P_RAW_MIDI, cMIDIManager::P_RAW_MIDI_FROM_STRIPS};
    for (UWORD method : methods)
    {
        late.ListenTo(*mManager, method, true);
    }
    Drain();
    for (UWORD method : methods)
    {
        EXPECT_EQ(late.Count(method), 0) << method;
    }
    // One entry for each of the three links: the request for a first value does arrive, but is
    // answered by the default, which only logs.
    EXPECT_EQ(log.Count("UpdateNewObject needs overloading"), 3);
}

// A manager counts the four parameters of every manager and the extra ones it is made with.
TEST_F(MIDIManagerTest, AManagerCountsItsParametersAndTheExtraOnes)
{
    EXPECT_EQ(mManager->GetNumberOfParameters(), 4);
    cMIDIManager withExtras("MIDI Manager With Extras", &mTransport, 4);
    EXPECT_EQ(withExtras.GetNumberOfParameters(), 8);
}

TEST_F(MIDIManagerTest, ADisabledManagerNeitherReadsNorParses)
{
    mManager->SetDisabled();
    mTransport.mIncoming = {0x90, 0x3C, 0x7F};
    mManager->ActionTick();
    // Disabling closes both ways in: this message is not parsed, and the three bytes at the port
    // stay unread instead of being thrown away.
    FromOtherObject({0x90, 0x3C, 0x7F});
    EXPECT_TRUE(mManager->mNoteOns.empty());
    EXPECT_EQ(mTransport.mIncoming.size(), 3u);
}
} // namespace

// A new listener of the MIDI channel, linked with inform-now, gets the channel at once.
TEST_F(MIDIManagerTest, ANewListenerOfTheChannelGetsItAtOnce)
{
    cLogCapture log;
    // Set before the link exists, so the 9 can reach the recorder only as the first value given on
    // linking, not as news of a change.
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
