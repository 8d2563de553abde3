// The parameters of the discovery objects as messages: what each message kind does to an identified stage-box
// discovery object (nothing is passed on), what its own changes tell every listener, byte for byte, that a new
// listener hears nothing, and how the surface discovery object keeps a unit name.

#include "Common/Shared/Discovery/DiscoveryTestSupport.h"
#include "Common/Shared/Discovery/SurfaceDiscoveryObjectBase.h"
#include "kit/MessageBytes.h"
#include "kit/RecordingListener.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// The smallest surface discovery object that can be created: it gives DiscoveryComplete an empty
// body, as these tests look only at parameters.
class cNamedSurfaceDiscovery : public cSurfaceDiscoveryObjectBase
{
public:
    cNamedSurfaceDiscovery()
        : cSurfaceDiscoveryObjectBase("Named Surface Discovery", "", true, true)
    {
    }
    // Unregisters while the object is still whole. Once the base destructor runs, a call to
    // DiscoveryComplete would no longer reach this class.
    ~cNamedSurfaceDiscovery() override { Unregister(); }

protected:
    void DiscoveryComplete() override {}
};

// Provides a stage-box discovery object that has already been identified, an editor that sends it
// messages and a listener that hears what it tells.
class DiscoveryParameters : public cDiscoveryFixture
{
protected:
    void SetUp() override
    {
        cDiscoveryFixture::SetUp();
        mEditor = std::make_unique<cRecordingListener>("Editor");
        mListener = std::make_unique<cRecordingListener>("Listener");
        mIdentification = std::make_unique<cTestIdentification>();
        mDiscovery = std::make_unique<cTestStageBoxDiscovery>();
        Settle();
        // A fatal failure here makes the test framework skip the test body, so no test runs
        // against an object that is not identified.
        ASSERT_TRUE(mDiscovery->IsIdentified());
        // Drops what identification logged, so the tests can count log lines from zero.
        mLog.Clear();
    }
    void TearDown() override
    {
        // Delivers what is still queued while the editor and the listener exist to receive it.
        Drain();
        mEditor.reset();
        mListener.reset();
        cDiscoveryFixture::TearDown();
    }

    std::unique_ptr<cRecordingListener> mEditor;
    std::unique_ptr<cRecordingListener> mListener;
};

using tCheck = std::function<bool(const cTestStageBoxDiscovery&)>;

// Fills up with blanks to the fixed length of a name field. A longer text would be cut to that
// length.
std::vector<UBYTE> Padded(const std::string& text, size_t length)
{
    std::vector<UBYTE> bytes(text.begin(), text.end());
    bytes.resize(length, ' ');
    return bytes;
}
} // namespace

// All cases run on one object in the order of the table, so each starts from what the earlier ones
// left. That is how a refused message is shown to change nothing: after the name of 15 bytes the
// unit is still called Wings, and after nine zero bytes the mixer configuration still holds its
// earlier value and its change count is still 1. Moving a case can therefore break those after it.
TEST_F(DiscoveryParameters, EachMessageIsTakenOrDroppedAndNoneIsPassedOn)
{
    struct sCase
    {
        const char* mWhat;
        UWORD mMethod;
        std::vector<UBYTE> mBytes;
        const char* mLogged; // null: nothing
        tCheck mCheck;
    };
    std::vector<UBYTE> mixer = {1, 2, 3, 4, 5, 6, 7, 8, 9, 1};
    std::vector<UBYTE> input(24, 0);
    // A single byte that is not zero, at index 7, shows that the bytes arrive in their places; the
    // refused message of 23 zeros would wipe it out if it were taken.
    input[7] = 1;
    // A message longer than needed is taken by its first bytes, so {4, 9} sets channel 4. A
    // channel of 16 is logged and becomes 0. Flags count as set for values such as 2 and 5, not
    // just 1. Each flag group has 20 members: 0x1005 to 0x1018 for talkback and 0x1019 to 0x102C
    // for the signal generator. The parameters 0x1000 to 0x102C make 45, so 0x102D is the first
    // unknown method. Discovery was completed during SetUp, and a second engine-ready message does
    // not complete it again.
    const sCase cases[] = {
        {"a MIDI channel", 0x1000, {9}, nullptr, [](const auto& d) { return d.GetMIDIChannel() == 9; }},
        {"a MIDI channel and more", 0x1000, {4, 9}, nullptr, [](const auto& d) { return d.GetMIDIChannel() == 4; }},
        {"a MIDI channel out of range", 0x1000, {16}, "MIDI Channel Out of range",
         [](const auto& d) { return d.GetMIDIChannel() == 0; }},
        {"no MIDI channel", 0x1000, {},
         "Message too short: Method: 0x1000 Length: 0, needs 1",
         [](const auto& d) { return d.GetMIDIChannel() == 0; }},
        // Once identified, a rename is a reply the table has no action for.
        {"a unit name", 0x1001, Padded("Wings", 16), "ACTION_ERROR",
         [](const auto& d) { return std::string(d.GetUnitName()) == "Wings"; }},
        {"a unit name of 15 bytes", 0x1001, Padded("Short", 15), "Length: 15, needs 16",
         [](const auto& d) { return std::string(d.GetUnitName()) == "Wings"; }},
        {"a mixer configuration", 0x1002, mixer, nullptr,
         [](const auto& d) {
             return d.mMixerChanges == 1 && d.GetMixerConfiguration().mMonoGroups == 1 && d.GetConfigurationFlag();
         }},
        {"nine bytes of mixer configuration", 0x1002, {0, 0, 0, 0, 0, 0, 0, 0, 0}, "Length: 9, needs 10",
         [](const auto& d) { return d.mMixerChanges == 1 && d.GetMixerConfiguration().mMonoGroups == 1; }},
        {"an input configuration", 0x1003, input, nullptr,
         [](const auto& d) { return d.mInputChanges == 1 && d.GetInputConfiguration()[7] == 1; }},
        {"23 bytes of input configuration", 0x1003, std::vector<UBYTE>(23, 0), "Length: 23, needs 24",
         [](const auto& d) { return d.mInputChanges == 1 && d.GetInputConfiguration()[7] == 1; }},
        {"no engine-ready byte", 0x1004, {}, "Method: 0x1004 Length: 0, needs 1",
         [](const auto& d) { return d.mDiscoveryComplete == 1; }},
        {"a second engine ready", 0x1004, {1}, nullptr, [](const auto& d) { return d.mDiscoveryComplete == 1; }},
        {"a talkback flag of 2", 0x1005, {2}, nullptr, [](const auto& d) { return d.GetTalkbackFlag(0); }},
        {"the last talkback flag", 0x1018, {1}, nullptr, [](const auto& d) { return d.GetTalkbackFlag(19); }},
        {"the last talkback flag off", 0x1018, {0}, nullptr, [](const auto& d) { return !d.GetTalkbackFlag(19); }},
        {"no talkback flag", 0x1005, {}, "Method: 0x1005 Length: 0, needs 1",
         [](const auto& d) { return d.GetTalkbackFlag(0); }},
        {"a signal-generator flag", 0x1019, {5}, nullptr, [](const auto& d) { return d.GetSignalGeneratorFlag(0); }},
        {"the last signal-generator flag", 0x102C, {1}, nullptr,
         [](const auto& d) { return d.GetSignalGeneratorFlag(19) && !d.GetTalkbackFlag(19); }},
        {"no signal-generator flag", 0x102C, {}, "Method: 0x102C Length: 0, needs 1",
         [](const auto& d) { return d.GetSignalGeneratorFlag(19); }},
        {"a method past the parameters", 0x102D, {1}, "Unknown Method: 102D",
         [](const auto& d) { return d.GetNumberOfParameters() == 45; }},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        mListener->ListenTo(*mDiscovery, c.mMethod);
        Drain();
        // Cleared after the link has been made, so that only the effects of the message under test
        // are counted.
        mListener->Clear();
        mLog.Clear();
        mEditor->Send(mDiscovery->GetHandle(), c.mMethod, c.mBytes);
        Drain();
        // The number of lines is checked as well as the text, so an unexpected extra line fails
        // the case.
        EXPECT_EQ(mLog.Size(), c.mLogged ? 1u : 0u);
        if (c.mLogged)
        {
            EXPECT_EQ(mLog.Count(c.mLogged), 1);
        }
        EXPECT_TRUE(c.mCheck(*mDiscovery));
        // Neither the listener nor the sender hears of a change that came in as a message, in
        // contrast to changes made through the setters.
        EXPECT_TRUE(mListener->ParameterMessages().empty());
        EXPECT_TRUE(mEditor->ParameterMessages().empty());
    }
}

TEST_F(DiscoveryParameters, ItsOwnChangesAreToldToEveryListenerInTheirBytes)
{
    cRecordingListener second("Second");
    // 0x1008 is talkback flag 3, counted from 0x1005, and 0x1019 + 4 = 0x101D is signal-generator
    // flag 4.
    for (UWORD method : {0x1000, 0x1001, 0x1008, 0x1019 + 4})
    {
        mListener->ListenTo(*mDiscovery, method);
        second.ListenTo(*mDiscovery, method);
    }
    Drain();
    mListener->Clear();
    second.Clear();

    // Ten calls lead to eight messages. Channel 16 is logged but still told, as 0, while the flags
    // 20 and -1 lie outside 0 to 19 and are only logged.
    mDiscovery->SetMIDIChannel(5);
    mDiscovery->SetMIDIChannel(16);
    mDiscovery->SetUnitName("Mon 2");
    mDiscovery->SetUnitName("ABCDEFGHIJKLMNOPQRS");
    mDiscovery->SetUnitName(nullptr);
    mDiscovery->SetTalkbackFlag(3, true);
    mDiscovery->SetSignalGeneratorFlag(4, true);
    mDiscovery->SetSignalGeneratorFlag(4, false);
    mDiscovery->SetTalkbackFlag(20, true);
    mDiscovery->SetSignalGeneratorFlag(-1, true);
    Drain();

    // A name goes out as 16 characters filled up with blanks and a closing zero, 17 bytes in all.
    // The 19 letters are cut after P, and a null name is sent as blanks.
    std::vector<UBYTE> mon = Padded("Mon 2", 16);
    mon.push_back(0);
    std::vector<UBYTE> letters = Padded("ABCDEFGHIJKLMNOP", 16);
    letters.push_back(0);
    std::vector<UBYTE> blank = Padded("", 16);
    blank.push_back(0);
    const std::vector<std::pair<UWORD, std::vector<UBYTE>>> expected = {
        {0x1000, {5}}, {0x1000, {0}}, {0x1001, mon}, {0x1001, letters}, {0x1001, blank},
        {0x1008, {1}}, {0x101D, {1}}, {0x101D, {0}},
    };
    for (const cRecordingListener* listener : {mListener.get(), &second})
    {
        SCOPED_TRACE(listener->GetName());
        // Compared by position, so both listeners have to hear the changes in the order of the
        // calls.
        const std::vector<cKivNetMessage> heard = listener->ParameterMessages();
        ASSERT_EQ(heard.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
        {
            EXPECT_EQ(heard[i].mMethod, expected[i].first) << i;
            EXPECT_EQ(MessageBytes(heard[i]), expected[i].second) << i;
        }
    }
    EXPECT_EQ(mLog.Count("MIDI Channel Out of range"), 1);
    EXPECT_EQ(mLog.Count("Test Discovery Object: assignment flag 20 out of range"), 1);
    EXPECT_EQ(mLog.Count("Test Discovery Object: assignment flag -1 out of range"), 1);
    // The name reads back as empty although 16 blanks were sent for it.
    EXPECT_STREQ(mDiscovery->GetUnitName(), "");
    EXPECT_TRUE(mDiscovery->GetTalkbackFlag(3));
}

TEST_F(DiscoveryParameters, ANewListenerHearsNothing)
{
    // Gives the object a value that differs from its start, so that silence towards a new listener
    // is not just a lack of anything to tell.
    mDiscovery->SetMIDIChannel(6);
    const UWORD methods[] = {0x1000, 0x1001, 0x1002, 0x1003, 0x1004, 0x1005, 0x102C};
    for (UWORD method : methods)
    {
        // The last argument asks for the current value at once. The object answers each of the
        // seven requests with a log line and no message.
        mListener->ListenTo(*mDiscovery, method, true);
    }
    Drain();
    EXPECT_TRUE(mListener->ParameterMessages().empty());
    EXPECT_EQ(mLog.Count("Object Name: \"Test Discovery Object\" SourceMethod: 0x1000, Destination Handle: 0x"), 1);
    EXPECT_EQ(mLog.Count("UpdateNewObject needs overloading to enable sync-up"), 7);
    // Seven lines in all, so the line naming 0x1000 is one of those seven and nothing else was
    // logged.
    EXPECT_EQ(mLog.Size(), 7u);
}

TEST_F(DiscoveryParameters, TheSurfaceDiscoveryKeepsTheNameAsItCameAndHasTwoParameters)
{
    // The stage-box pair made by SetUp has to go first, so that the surface object meets only the
    // surface identification.
    mIdentification.reset();
    mDiscovery.reset();
    Drain();
    mIdentification = std::make_unique<cTestIdentification>(kOruSurfaceIdentificationName);
    // Set before the surface object exists, so that its identification already sees this type.
    mIdentification->mBoxType = "TarvoWideSurface V1.63";
    cNamedSurfaceDiscovery surface;
    Settle();
    ASSERT_TRUE(surface.IsIdentified());
    EXPECT_EQ(surface.GetNumberOfParameters(), 2);
    EXPECT_STREQ(surface.GetUnitName(), "Tarvo");

    mLog.Clear();
    mEditor->Send(surface.GetHandle(), 0x1000, {3});
    // 0x1002 is the mixer configuration of a stage box. A surface has only the two shared
    // parameters, so it is refused as unknown.
    mEditor->Send(surface.GetHandle(), 0x1002, Padded("", 10));
    mEditor->Send(surface.GetHandle(), 0x1001, Padded("Wings", 16));
    Drain();
    EXPECT_EQ(surface.GetMIDIChannel(), 3);
    EXPECT_EQ(mLog.Count("Unknown Method: 1002"), 1);
    EXPECT_EQ(mLog.Count("ACTION_ERROR"), 1);
    // One line for the unknown method and one for the rename; the channel message was taken
    // without a log line.
    EXPECT_EQ(mLog.Size(), 2u);
    // Unlike the stage-box discovery object, it keeps the blanks that pad the name.
    EXPECT_STREQ(surface.GetUnitName(), "Wings           ");
}

// Compares pointers, so DescribeParameter has to return the very descriptor object and not an
// equal copy. Both ends of each range are asked for, which fixes the first and last flag of a
// group. The widths are the byte counts that incoming messages need, so a unit name is 16 wide
// even though it is sent with a closing zero.
TEST_F(DiscoveryParameters, EachParameterIsDescribedByTheAddressBook)
{
    using D = sDiscoveryObjectParameters;
    using S = sStageBoxDiscoveryParameters;
    struct sCase
    {
        const sParameterDescriptor* mParameter;
        UWORD mFirst;
        UWORD mLast;
        UWORD mWidth;
    };
    const sCase cases[] = {
        {&D::kMIDIChannel, 0x1000, 0x1000, 1},          {&D::kUnitName, 0x1001, 0x1001, 16},
        {&S::kMixerConfiguration, 0x1002, 0x1002, 10},  {&S::kInputConfiguration, 0x1003, 0x1003, 24},
        {&S::kEngineReady, 0x1004, 0x1004, 1},          {&S::kTalkbackFlag, 0x1005, 0x1018, 1},
        {&S::kSignalGeneratorFlag, 0x1019, 0x102C, 1},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mParameter->mName);
        EXPECT_EQ(c.mParameter->Width(), c.mWidth);
        EXPECT_EQ(mDiscovery->DescribeParameter(c.mFirst), c.mParameter);
        EXPECT_EQ(mDiscovery->DescribeParameter(c.mLast), c.mParameter);
    }
    // The first method behind the signal-generator flags has no descriptor, matching the unknown
    // method in the message test.
    EXPECT_EQ(mDiscovery->DescribeParameter(0x102D), nullptr);
    // The links to the unit start from the parameters the address book gives the channel mapper and the MIDI manager.
    EXPECT_EQ(cStageBoxDiscoveryObjectBase::kChannelMapperTalkbackFlag, 0x1036);
    EXPECT_EQ(cStageBoxDiscoveryObjectBase::kChannelMapperSignalGeneratorFlag, 0x104F);
    EXPECT_EQ(cStageBoxDiscoveryObjectBase::kMIDIManagerChannel, 0x1001);

    cNamedSurfaceDiscovery surface;
    EXPECT_EQ(surface.DescribeParameter(0x1000), &D::kMIDIChannel);
    EXPECT_EQ(surface.DescribeParameter(0x1001), &D::kUnitName);
    // The stage-box parameters start here, so a surface has no description for it.
    EXPECT_EQ(surface.DescribeParameter(0x1002), nullptr);
}
