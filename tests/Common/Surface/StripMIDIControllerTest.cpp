// The MIDI strips of the surface's strip model with the console's own strip matcher and stand-ins for the
// engine's "MIDI Manager", the scene safes and the strips' names: what a control sends, what matched MIDI does
// (running status included), the switches, the status and what is kept.

#include "Common/MIDI/MIDIMatch/MIDIStripMatcher.h"
#include "Common/Surface/StripMIDIController.h"
#include "Common/Surface/SurfaceChannels.h"
#include "KivNet/Core/SystemBuilder.h"
#include "kit/LogCapture.h"
#include "kit/MessageBytes.h"
#include "kit/RecordingListener.h"
#include "kit/SurfaceBoardsFixture.h"

#include <gtest/gtest.h>

namespace
{
using Bytes = std::vector<UBYTE>;

class StripMIDIControllerTest : public cSurfaceBoardsFixture
{
protected:
    void SetUp() override
    {
        cSurfaceBoardsFixture::SetUp();
        mMatcher = std::make_unique<cMIDIStripMatcher>("MIDI Strip Matcher");
        mMIDIManager = std::make_unique<cRecordingListener>("MIDI Manager", 8);
        mNames = std::make_unique<cRecordingListener>("MIDI Strip Name Colour Manager", 0x40);
        mSafes = std::make_unique<cRecordingListener>("Scene safe manager", 0x500);
        mPeer = std::make_unique<cRecordingListener>("Peer", 32);
        MakeStrip();
    }
    void TearDown() override
    {
        mStrip.reset();
        mPeer.reset();
        mSafes.reset();
        mNames.reset();
        mMIDIManager.reset();
        mMatcher.reset();
        cSurfaceBoardsFixture::TearDown();
    }
    // Strip 6 (index 5) alone, without a bank switcher manager, on the surface's memory.
    void MakeStrip()
    {
        mStrip = std::make_unique<cStripMIDIController>(5, nullptr, "", mMemory.get());
        LinkAll();
        mMIDIManager->Clear();
    }
    // What the strip sent to the MIDI manager since the last call.
    std::vector<Bytes> Sent()
    {
        std::vector<Bytes> sent;
        for (const cKivNetMessage& message : mMIDIManager->WithMethod(0x1003))
        {
            sent.push_back(MessageBytes(message));
        }
        mMIDIManager->Clear();
        return sent;
    }
    void Receive(const Bytes& bytes)
    {
        for (const UBYTE byte : bytes)
        {
            mMatcher->ProcessMIDIByte(byte);
        }
        Drain();
    }
    // A partner on this unit linked both ways to a strip parameter, as the MIDI strip page links.
    void LinkPeer(UWORD parameter)
    {
        AddParameterLink(mStrip->GetName(), parameter, "Peer", 0x1000 + (parameter & 0x1F), true, false, false);
        LinkAll();
    }
    void SendToStrip(UWORD method, const Bytes& data, UWORD connectionId = 0)
    {
        mPeer->Send(mStrip->GetHandle(), method, data, connectionId);
        Drain();
    }

    std::unique_ptr<cMIDIStripMatcher> mMatcher;
    std::unique_ptr<cRecordingListener> mMIDIManager;
    std::unique_ptr<cRecordingListener> mNames;
    std::unique_ptr<cRecordingListener> mSafes;
    std::unique_ptr<cRecordingListener> mPeer;
    std::unique_ptr<cStripMIDIController> mStrip;
};
} // namespace

// Strip 6 (index 5) with the default messages: the fader at 200 sends B1 05 64 and publishes its position; a
// position with the same half sends nothing; a MIDI fader value within the 14-tick hold is dropped, after it
// the status byte and two values under running status move the fader.
TEST_F(StripMIDIControllerTest, TheFaderSendsItsMessageAndFollowsMIDIAfterTheHold)
{
    EXPECT_EQ(mStrip->GetMessageBytes(0), (Bytes{0xB1, 0x05, 0xFF}));
    EXPECT_EQ(mStrip->GetMessageBytes(4), (Bytes{0xB2, 5 + 96, 0xFF}));
    EXPECT_EQ(mStrip->GetMessageBytes(7), (Bytes{0x91, 5 + 32, 0xFF}));
    mPeer->ListenTo(*mStrip, cStripMIDIController::kFaderPosition);
    Drain();
    mStrip->FaderPositionMoved(200, nullptr);
    Drain();
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{0xB1, 0x05, 0x64}}));
    ASSERT_EQ(mPeer->Count(cStripMIDIController::kFaderPosition), 1);
    EXPECT_EQ(mPeer->WithMethod(cStripMIDIController::kFaderPosition)[0].GetUWORD(0), 200);
    mStrip->FaderPositionMoved(201, nullptr);
    Drain();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(mPeer->Count(cStripMIDIController::kFaderPosition), 2);

    Receive({0xB1, 0x05, 0x10});
    EXPECT_EQ(mStrip->GetValue(0), 100) << "dropped within the hold";
    for (int tick = 0; tick < 13; ++tick)
    {
        Tick();
    }
    EXPECT_EQ(mStrip->GetHoldCounter(), 0);
    Tick();
    EXPECT_EQ(mStrip->GetHoldCounter(), -1);
    mPeer->Clear();
    Receive({0xB1, 0x05, 0x20, 0x05, 0x30});
    EXPECT_EQ(mStrip->GetValue(0), 0x30);
    const auto positions = mPeer->WithMethod(cStripMIDIController::kFaderPosition);
    ASSERT_EQ(positions.size(), 2u);
    EXPECT_EQ(positions[1].GetUWORD(0), 0x60);
    EXPECT_TRUE(Sent().empty()) << "received MIDI is not sent back";
}

// The bank switcher turns a strip's custom rotaries through the strip base: on a MIDI strip custom rotary 2
// sends message 4 with the value (kept at 127 at most) and keeps it.
TEST_F(StripMIDIControllerTest, TheCustomRotariesSendTheirMessages)
{
    cChannelStripControl* strip = mStrip.get();
    strip->CustomRotaryMoved(1, 40, nullptr);
    Drain();
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{0xB2, 5 + 96, 40}}));
    EXPECT_EQ(mStrip->GetValue(4), 40);
    strip->CustomRotaryMoved(0, 300, nullptr);
    Drain();
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{0xB2, 5 + 64, 127}}));
    EXPECT_EQ(mStrip->GetValue(3), 127);
}

// The switch table: a momentary switch sends the on value at every report; a latching one sends 127 on and 63
// off; received values 1..63 turn a latching state off, 64..127 on, 0 leaves it.
TEST_F(StripMIDIControllerTest, MomentaryAndLatchingSwitches)
{
    mStrip->MuteSwitchChanged(1, nullptr);
    mStrip->MuteSwitchChanged(0, nullptr);
    mStrip->MuteSwitchChanged(1, nullptr);
    Drain();
    EXPECT_EQ(Sent(), (std::vector<Bytes>(3, Bytes{0x91, 0x05, 0x7F})));
    EXPECT_FALSE(mStrip->GetSwitchState(0)) << "a momentary switch keeps no state";

    LinkPeer(cStripMIDIController::kLatch);
    SendToStrip(cStripMIDIController::kLatch, {1});
    ASSERT_TRUE(mStrip->IsLatching(0));
    // The stored value is 127 from the presses above: off sends 63, on 127, on again nothing.
    mStrip->MuteSwitchChanged(0, nullptr);
    mStrip->MuteSwitchChanged(1, nullptr);
    mStrip->MuteSwitchChanged(1, nullptr);
    Drain();
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{0x91, 0x05, 0x3F}, {0x91, 0x05, 0x7F}}));
    EXPECT_TRUE(mStrip->GetSwitchState(0));
    struct sCase
    {
        UBYTE mValue;
        bool mState;
    };
    const sCase cases[] = {{64, true}, {0, true}, {1, false}, {127, true}, {63, false}};
    for (const sCase& c : cases)
    {
        Receive({0x91, 0x05, c.mValue});
        EXPECT_EQ(mStrip->GetSwitchState(0), c.mState) << static_cast<int>(c.mValue);
    }
}

// The status: version 1, each message's length and bytes, the three latch flags, each flag from its own byte;
// a recall (14) leaves a scene-safe strip alone; a status cut short, with a length past 15 or of another
// version changes nothing.
TEST_F(StripMIDIControllerTest, TheStatusIsReadWholeOrNotAtAll)
{
    Bytes status = mStrip->GetStatus();
    EXPECT_EQ(status.size(), 36u);
    EXPECT_EQ(Bytes(status.begin(), status.begin() + 5), (Bytes{1, 3, 0xB1, 0x05, 0xFF}));
    Bytes changed = {1, 2, 0xC1, 0xFF};
    for (int k = 1; k < 8; ++k)
    {
        changed.insert(changed.end(), {1, static_cast<UBYTE>(0x90 + k)});
    }
    changed.insert(changed.end(), {1, 0, 1});
    mPeer->ListenTo(*mStrip, cStripMIDIController::kMessage);
    Drain();
    mPeer->Clear();

    mStrip->SetSceneSafe(true);
    SendToStrip(M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, changed);
    EXPECT_EQ(mStrip->GetStatus(), status) << "scene safe";
    mStrip->SetSceneSafe(false);

    cLogCapture log;
    const Bytes cutShort(changed.begin(), changed.end() - 1);
    Bytes tooLong = changed;
    tooLong[1] = 16;
    Bytes version = changed;
    version[0] = 2;
    for (const Bytes& refused : {cutShort, tooLong, version, Bytes(changed.begin(), changed.begin() + 9)})
    {
        SendToStrip(M_ALL_SET_CURRENT_STORE, refused);
        EXPECT_EQ(mStrip->GetStatus(), status);
    }
    EXPECT_TRUE(log.Contains("Mismatch version numbers"));
    SendToStrip(M_ALL_SET_CURRENT_STORE, changed, 3);
    EXPECT_EQ(mStrip->GetStatus(), status) << "not from another unit";

    SendToStrip(M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, changed);
    EXPECT_EQ(mStrip->GetStatus(), changed);
    EXPECT_TRUE(mStrip->IsLatching(0));
    EXPECT_FALSE(mStrip->IsLatching(1));
    EXPECT_TRUE(mStrip->IsLatching(2));
    EXPECT_EQ(mPeer->Count(cStripMIDIController::kMessage), 1) << "each changed message is sent on";
    // The new fader message reached the matcher: C1 with its value matches now.
    Receive({0xC1, 0x22});
    EXPECT_EQ(mStrip->GetValue(0), 0x22);
    mStrip->SetRecallFilter(true);
    SendToStrip(M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, status);
    EXPECT_EQ(mStrip->GetStatus(), changed) << "recall filtered";
    SendToStrip(M_ALL_SET_CURRENT_STORE, status);
    EXPECT_EQ(mStrip->GetStatus(), status) << "a set is not a recall";
}

// What a listener of the kept messages and latches hears of a status, in order: each changed message (its length
// and bytes), then every latch, changed or not, a latch byte past 1 logged and kept as 1. A refused status tells
// nothing, changes nothing and says why.
TEST_F(StripMIDIControllerTest, AStatusTellsItsChangedMessagesThenEveryLatch)
{
    for (UWORD k = 0; k < 8; ++k)
    {
        mPeer->ListenTo(*mStrip, static_cast<UWORD>(cStripMIDIController::kMessage + k));
    }
    for (UWORD s = 0; s < 3; ++s)
    {
        mPeer->ListenTo(*mStrip, static_cast<UWORD>(cStripMIDIController::kLatch + s));
    }
    Drain();
    const Bytes status = mStrip->GetStatus();
    auto told = [this] {
        std::vector<std::pair<UWORD, Bytes>> heard;
        for (const cKivNetMessage& message : mPeer->Messages())
        {
            heard.emplace_back(message.mMethod, MessageBytes(message));
        }
        mPeer->Clear();
        return heard;
    };
    Bytes version2 = status;
    version2[0] = 2;
    struct sRefused
    {
        Bytes mStatus;
        UWORD mConnection;
        const char* mLogged;
    };
    Bytes tooLong = status;
    tooLong[1] = 16;
    Bytes thirdCutShort(status.begin(), status.begin() + 11);
    const sRefused refused[] = {
        {{}, 0, "Mismatch version numbers"},
        {version2, 0, "Mismatch version numbers"},
        {{1}, 0, "MIDI strip status cut short at message 0"},
        {Bytes(status.begin(), status.begin() + 5), 0, "MIDI strip status cut short at message 1"},
        {tooLong, 0, "MIDI strip status message 0 of 16 bytes refused"},
        {thirdCutShort, 0, "MIDI strip status message 2 of 3 bytes refused"},
        {Bytes(status.begin(), status.end() - 1), 0, "MIDI strip status without its latch flags"},
    };
    for (const sRefused& r : refused)
    {
        SCOPED_TRACE(r.mLogged);
        mPeer->Clear();
        cLogCapture log;
        SendToStrip(M_ALL_SET_CURRENT_STORE, r.mStatus, r.mConnection);
        EXPECT_EQ(log.Count(r.mLogged), 1);
        EXPECT_EQ(mStrip->GetStatus(), status);
        EXPECT_TRUE(told().empty());
    }

    Bytes changed = status;
    const Bytes fourth = {2, 0xB5, 0xFF};
    changed.erase(changed.begin() + 13, changed.begin() + 17);
    changed.insert(changed.begin() + 13, fourth.begin(), fourth.end());
    changed[changed.size() - 2] = 2;
    cLogCapture log;
    SendToStrip(M_ALL_SET_CURRENT_STORE, changed);
    const UWORD latch = cStripMIDIController::kLatch;
    const std::vector<std::pair<UWORD, Bytes>> expected = {
        {static_cast<UWORD>(cStripMIDIController::kMessage + 3), fourth},
        {latch, {0}},
        {static_cast<UWORD>(latch + 1), {1}},
        {static_cast<UWORD>(latch + 2), {0}},
    };
    EXPECT_EQ(told(), expected);
    EXPECT_EQ(log.Count("Bad conversion to boolean for UBYTE with value 0x2"), 1);
    changed[changed.size() - 2] = 1;
    EXPECT_EQ(mStrip->GetStatus(), changed);
}

// A kept message changes only at the word of a linked partner on this unit, and only when whole and at most
// 15 bytes long; it survives a restart with the memory.
TEST_F(StripMIDIControllerTest, KeptMessagesComeOnlyFromLinkedPartnersAndSurviveARestart)
{
    const UWORD fader = cStripMIDIController::kMessage;
    cLogCapture log;
    SendToStrip(fader, {2, 0xC3, 0xFF});
    EXPECT_EQ(mStrip->GetMessageBytes(0), (Bytes{0xB1, 0x05, 0xFF}));
    EXPECT_TRUE(log.Contains("unlinked sender"));
    LinkPeer(fader);
    SendToStrip(fader, {2, 0xC3, 0xFF}, 4);
    EXPECT_EQ(mStrip->GetMessageBytes(0), (Bytes{0xB1, 0x05, 0xFF})) << "linked, but not on this unit";
    for (const Bytes& refused : {Bytes{3, 0xC3, 0xFF}, Bytes{16, 0xC3}, Bytes{}})
    {
        SendToStrip(fader, refused);
        EXPECT_EQ(mStrip->GetMessageBytes(0), (Bytes{0xB1, 0x05, 0xFF}));
    }
    SendToStrip(fader, {2, 0xC3, 0xFF});
    EXPECT_EQ(mStrip->GetMessageBytes(0), (Bytes{0xC3, 0xFF}));
    mStrip->FaderPositionMoved(20, nullptr);
    Drain();
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{0xC3, 10}}));

    mStrip.reset();
    mMatcher.reset();
    mMatcher = std::make_unique<cMIDIStripMatcher>("MIDI Strip Matcher");
    OpenMemory();
    MakeStrip();
    EXPECT_EQ(mStrip->GetMessageBytes(0), (Bytes{0xC3, 0xFF}));
    EXPECT_EQ(mStrip->GetValue(0), 10) << "the value is kept with its message";
    Receive({0xC3, 0x40});
    EXPECT_EQ(mStrip->GetValue(0), 0x40) << "the kept message was given to the matcher again";
}

// Load defaults: the switches off (their messages sent with 63), the continuous controls to 0 (sent only when
// not already 0); the messages themselves stay.
TEST_F(StripMIDIControllerTest, LoadDefaultsSendsTheResetValues)
{
    mStrip->GainRotaryMoved(40, nullptr);
    Drain();
    Sent();
    SendToStrip(M_ALL_COPY_DEFAULT_TO_CURRENT_STORE, {});
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{0x91, 0x05, 0x3F}, {0x91, 5 + 64, 0x3F}, {0x91, 5 + 32, 0x3F}, {0xB2, 0x05, 0x00}}));
    EXPECT_EQ(mStrip->GetMessageBytes(1), (Bytes{0xB2, 0x05, 0xFF}));
}

// What a new listener of each kind of parameter hears from strip 6 as it starts: a kept message as its length and
// bytes, a latch or a switch state as a byte, the fader (twice its MIDI value) and a rotary as a word; the MIDI
// out, a switch action and a matched value give nothing. A value from outside goes on to the other listeners as
// it came (a rotary above 127 too); one too short for its width is logged and dropped.
TEST_F(StripMIDIControllerTest, ANewListenerHearsEachParameterAndAValueGoesOnAsItCame)
{
    struct sHeard
    {
        UWORD parameter;
        std::vector<Bytes> heard;
    };
    const sHeard heard[] = {
        {cStripMIDIController::kMIDIOut, {}},
        {cStripMIDIController::kMessage, {{3, 0xB1, 0x05, 0xFF}}},
        {cStripMIDIController::kLatch, {{0}}},
        {cStripMIDIController::kMatched, {}},
        {cStripMIDIController::kFaderPosition, {{0, 0}}},
        {cStripMIDIController::kRotaryValue, {{0, 0}}},
        {cStripMIDIController::kMuteState, {{0}}},
        {static_cast<UWORD>(cStripMIDIController::kMuteState + 1), {}},
    };
    for (const sHeard& h : heard)
    {
        cRecordingListener watcher("Watcher", 0x60);
        watcher.ListenTo(*mStrip, h.parameter, true);
        Drain();
        std::vector<Bytes> got;
        for (const cKivNetMessage& message : watcher.WithMethod(h.parameter))
        {
            got.push_back(MessageBytes(message));
        }
        EXPECT_EQ(got, h.heard) << std::hex << h.parameter;
    }

    struct sSent
    {
        UWORD method;
        Bytes data;
        int passedOn;
        int tooShort;
    };
    const sSent sent[] = {
        {cStripMIDIController::kRotaryValue, {0, 200}, 1, 0},
        {cStripMIDIController::kRotaryValue, {1}, 0, 1},
        {cStripMIDIController::kFaderPosition, {1}, 0, 1},
        {cStripMIDIController::kMuteState, {1}, 1, 0},
        {cStripMIDIController::kMuteState, {}, 0, 1},
        {cStripMIDIController::kMIDIOut, {0xB1, 5}, 1, 0},
    };
    for (const sSent& s : sent)
    {
        cRecordingListener watcher("Watcher", 0x60);
        watcher.ListenTo(*mStrip, s.method, false);
        Drain();
        cLogCapture log;
        SendToStrip(s.method, s.data);
        const std::vector<cKivNetMessage> told = watcher.WithMethod(s.method);
        EXPECT_EQ(static_cast<int>(told.size()), s.passedOn) << std::hex << s.method;
        if (!told.empty())
        {
            EXPECT_EQ(MessageBytes(told[0]), s.data) << std::hex << s.method;
        }
        EXPECT_EQ(log.Count("Message too short"), s.tooShort) << std::hex << s.method;
    }
}
