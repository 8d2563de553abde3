// The MIDI strip matcher as a network object: configured messages arrive on parameters 0x1000 + n, received
// bytes through ProcessMIDIByte, the value of a match goes out on 0x1100 + n; the unit's master matcher also
// hands each configured message to new listeners.

#include "Common/MIDI/MIDIMatch/MasterMIDIStripMatcher.h"
#include "KivNet/Core/SystemBuilder.h"
#include "kit/LogCapture.h"
#include "kit/MessageBytes.h"
#include "kit/RecordingListener.h"
#include "kit/RouterFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using Bytes = std::vector<UBYTE>;

class MIDIStripMatcherTest : public cRouterFixture
{
protected:
    void SetUp() override
    {
        cRouterFixture::SetUp();
        mMatcher = std::make_unique<cMasterMIDIStripMatcher>("MIDI Strip Matcher");
        mStrip = std::make_unique<cRecordingListener>("Strip", 0x200);
    }
    void TearDown() override
    {
        Drain();
        mStrip.reset();
        mMatcher.reset();
        cRouterFixture::TearDown();
    }

    void Listen(UWORD parameter, bool informNow)
    {
        AddParameterLink("MIDI Strip Matcher", parameter, "Strip", parameter, false, false, informNow);
        LinkAll();
        Drain();
    }
    void Configure(int identifier, const Bytes& message)
    {
        mStrip->Send(mMatcher->GetHandle(), static_cast<UWORD>(cMIDIStripMatcher::P_PATTERN + identifier), message);
        Drain();
    }
    void Receive(const Bytes& bytes)
    {
        for (const UBYTE byte : bytes)
        {
            mMatcher->ProcessMIDIByte(byte);
        }
        Drain();
    }
    std::vector<Bytes> Values(int identifier) const
    {
        std::vector<Bytes> values;
        for (const cKivNetMessage& message :
             mStrip->WithMethod(static_cast<UWORD>(cMIDIStripMatcher::P_VALUE + identifier)))
        {
            values.push_back(MessageBytes(message));
        }
        return values;
    }

    std::unique_ptr<cMasterMIDIStripMatcher> mMatcher;
    std::unique_ptr<cRecordingListener> mStrip;
};
} // namespace

TEST_F(MIDIStripMatcherTest, TheFreeByteIsReportedAndRunningStatusCompletesAMessage)
{
    Listen(cMIDIStripMatcher::P_VALUE + 5, false);
    Configure(5, {3, 0xB1, 0x05, 0xFF});
    Receive({0xB1, 0x05, 0x40});
    Receive({0xB1, 0x06, 0x40});
    Receive({0x05, 0x22}); // running status after 0xB1
    // Real-time bytes between messages leave the running status as it was.
    Receive({0xF8, 0x05, 0x33, 0xF8});
    EXPECT_EQ(Values(5), (std::vector<Bytes>{{0x40}, {0x22}, {0x33}}));
}

TEST_F(MIDIStripMatcherTest, AFixedMessageReportsZeroAndASecondMessageReplacesTheFirst)
{
    Listen(cMIDIStripMatcher::P_VALUE + 7, false);
    Configure(7, {3, 0x90, 0x3C, 0x7F});
    Receive({0x90, 0x3C, 0x7F});
    EXPECT_EQ(Values(7), (std::vector<Bytes>{{0x00}}));
    Configure(7, {2, 0xC0, 0xFF});
    Receive({0x90, 0x3C, 0x7F, 0xC0, 0x09});
    EXPECT_EQ(Values(7), (std::vector<Bytes>{{0x00}, {0x09}})) << "the old message no longer matches";
}

// A count byte larger than the message is refused whole: the earlier message stays configured and goes on
// matching, nothing is passed on; an empty message matches nothing.
TEST_F(MIDIStripMatcherTest, AConfiguredMessageCutShortIsRefusedWhole)
{
    Listen(cMIDIStripMatcher::P_VALUE + 1, false);
    Listen(cMIDIStripMatcher::P_VALUE + 2, false);
    Configure(1, {2, 0xB0, 0xFF});
    cLogCapture log;
    Configure(1, {200, 0xC0, 0xFF});
    Configure(2, {});
    EXPECT_TRUE(log.Contains("cut short"));
    EXPECT_EQ(mMatcher->GetConfiguredMessage(1), (Bytes{0xB0, 0xFF}));
    Receive({0xC0, 0x05, 0xB0, 0x12});
    EXPECT_EQ(Values(1), (std::vector<Bytes>{{0x12}}));
    EXPECT_TRUE(Values(2).empty());
}

// Configuring identifier 5 twice, with three bytes and then two, leaves the two remembered; a new listener
// gets the count byte and those bytes, and 0 for an identifier never configured. The configured message is
// passed on to the parameter's other listeners as well.
TEST_F(MIDIStripMatcherTest, TheMasterMatcherGivesNewListenersTheirConfiguredMessage)
{
    Configure(5, {3, 0xB0, 0x07, 0xFF});
    Configure(5, {2, 0xC0, 0xFF});
    cRecordingListener late("Late", 0x200);
    for (const UWORD parameter : {UWORD(cMIDIStripMatcher::P_PATTERN + 5), UWORD(cMIDIStripMatcher::P_PATTERN + 6)})
    {
        AddParameterLink("MIDI Strip Matcher", parameter, "Late", parameter, false, false, true);
    }
    LinkAll();
    Drain();
    ASSERT_EQ(late.Count(cMIDIStripMatcher::P_PATTERN + 5), 1);
    EXPECT_EQ(MessageBytes(late.WithMethod(cMIDIStripMatcher::P_PATTERN + 5)[0]), (Bytes{2, 0xC0, 0xFF}));
    EXPECT_EQ(MessageBytes(late.WithMethod(cMIDIStripMatcher::P_PATTERN + 6)[0]), (Bytes{0}));

    Configure(5, {1, 0xF8});
    ASSERT_EQ(late.Count(cMIDIStripMatcher::P_PATTERN + 5), 2);
    EXPECT_EQ(MessageBytes(late.WithMethod(cMIDIStripMatcher::P_PATTERN + 5)[1]), (Bytes{1, 0xF8}));
}

// Each parameter message as the matcher takes it: a pattern configures its identifier and goes on as it came to
// the other listeners (the sender left out), longer than its count byte too; one cut short is logged and refused
// whole. A value goes on as it came, one without its byte is logged and dropped. A method past the values is
// unknown.
TEST_F(MIDIStripMatcherTest, EachParameterMessageIsTakenPassedOnOrRefused)
{
    struct sCase
    {
        const char* mWhat;
        UWORD mMethod;
        Bytes mData;
        // The configured message of identifier 5 afterwards.
        Bytes mConfigured;
        bool mPassedOn;
        const char* mLogged;
    };
    const UWORD pattern = cMIDIStripMatcher::P_PATTERN + 5;
    const UWORD value = cMIDIStripMatcher::P_VALUE + 5;
    const sCase cases[] = {
        {"pattern", pattern, {2, 0xC0, 0xFF}, {0xC0, 0xFF}, true, nullptr},
        {"pattern longer than its count", pattern, {1, 0xF8, 0x00}, {0xF8}, true, nullptr},
        {"empty pattern", pattern, {}, {}, true, nullptr},
        {"pattern cut short", pattern, {3, 0xB0}, {0xB0, 0x07, 0xFF}, false,
         "MIDI strip pattern 5 cut short (2 bytes)"},
        {"count without bytes", pattern, {1}, {0xB0, 0x07, 0xFF}, false, "MIDI strip pattern 5 cut short (1 bytes)"},
        {"value", value, {0x40}, {0xB0, 0x07, 0xFF}, true, nullptr},
        {"longer value", value, {0x40, 0x41}, {0xB0, 0x07, 0xFF}, true, nullptr},
        {"empty value", value, {}, {0xB0, 0x07, 0xFF}, false, "Message too short: Method: 0x1105 Length: 0, needs 1"},
        {"past the values", PARAMETER_BASE + 512, {1}, {0xB0, 0x07, 0xFF}, false, "Unknown Method: 1200"},
    };
    cRecordingListener other("Other Strip", 0x200);
    for (const UWORD method : {pattern, value})
    {
        mStrip->ListenTo(*mMatcher, method);
        other.ListenTo(*mMatcher, method);
    }
    Drain();
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        Configure(5, {3, 0xB0, 0x07, 0xFF});
        mStrip->Clear();
        other.Clear();
        cLogCapture log;
        mStrip->Send(mMatcher->GetHandle(), c.mMethod, c.mData);
        Drain();
        EXPECT_EQ(mMatcher->GetConfiguredMessage(5), c.mConfigured);
        EXPECT_TRUE(mStrip->Messages().empty());
        const std::vector<cKivNetMessage> heard = other.WithMethod(c.mMethod);
        ASSERT_EQ(heard.size(), c.mPassedOn ? 1u : 0u);
        if (c.mPassedOn)
        {
            EXPECT_EQ(MessageBytes(heard[0]), c.mData);
        }
        EXPECT_EQ(log.Size(), c.mLogged ? 1u : 0u);
        if (c.mLogged)
        {
            EXPECT_TRUE(log.Contains(c.mLogged)) << log.Lines().front();
        }
    }
}

// A new listener of a value hears nothing (the matcher tells a value only when it matches), nor one of a pattern of
// a matcher that keeps no patterns; the matcher has its 256 patterns and 256 values.
TEST_F(MIDIStripMatcherTest, ANewListenerOfAValueHearsNothing)
{
    cMIDIStripMatcher plain("Plain Matcher");
    Configure(5, {2, 0xC0, 0xFF});
    cRecordingListener late("Late", 0x200);
    cLogCapture log;
    late.ListenTo(*mMatcher, cMIDIStripMatcher::P_VALUE + 5, true);
    late.ListenTo(*mMatcher, cMIDIStripMatcher::P_VALUE + 255, true);
    late.ListenTo(plain, cMIDIStripMatcher::P_PATTERN, true);
    late.ListenTo(plain, cMIDIStripMatcher::P_VALUE, true);
    Drain();
    for (const UWORD method : {UWORD(cMIDIStripMatcher::P_PATTERN), UWORD(cMIDIStripMatcher::P_VALUE),
                               UWORD(cMIDIStripMatcher::P_VALUE + 5), UWORD(cMIDIStripMatcher::P_VALUE + 255)})
    {
        EXPECT_EQ(late.Count(method), 0) << method;
    }
    EXPECT_EQ(log.Count("UpdateNewObject needs overloading"), 4);
    EXPECT_EQ(mMatcher->GetNumberOfParameters(), 512);
    EXPECT_EQ(plain.GetNumberOfParameters(), 512);
}
