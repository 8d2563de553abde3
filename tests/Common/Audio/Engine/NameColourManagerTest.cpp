/*
 * Exercises the manager that keeps the names and colours of a group of channels in battery-backed
 * SRAM and shares them over messages. Tests change it by direct calls or by messages from
 * mListener, then call Drain so that the messages are delivered before anything is checked.
 * Parameters start at 0x1000: first a name per channel, then a colour per channel. Restart
 * rebuilds the manager over the same image file, which is how the tests tell stored values from
 * those held in memory.
 */
#include "Common/Audio/Engine/NameColourManager.h"
#include "Common/Shared/BatteryBackedSRAMManager.h"
#include "kit/LogCapture.h"
#include "kit/MessageBytes.h"
#include "kit/RecordingListener.h"
#include "kit/RouterFixture.h"
#include "kit/TempSystemRoot.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Also the distance from a channel's name parameter to its colour parameter: channel 3 has its
// name at 0x1003 and its colour at 0x1033.
constexpr UBYTE kInputs = 48;

class NameColourManagerTest : public cRouterFixture
{
protected:
    void SetUp() override
    {
        // The router must be running before the listeners and the manager are created, and
        // TearDown removes them all before it goes down.
        cRouterFixture::SetUp();
        mListener = std::make_unique<cRecordingListener>("Listener");
        mOther = std::make_unique<cRecordingListener>("Other Listener");
        Start();
    }
    void TearDown() override
    {
        mListener.reset();
        mOther.reset();
        Stop();
        cRouterFixture::TearDown();
    }

    // A power-up: the image mapped again and the manager built from it, as the device manager does.
    void Start()
    {
        // The path stays the same for the whole test, so a later Start finds the bytes left by the
        // one before.
        mSRAM = std::make_unique<cBatteryBackedSRAMManager>(mRoot.Path("/home/ubuntu/Data/SRAM/Audio Core SRAM"),
                                                            0x80000, false);
        // 48 channels, default colour 2, no name prefix, numbered from 1. The manager gets a plain
        // pointer to the SRAM and must not outlive it.
        mManager =
            std::make_unique<cNameColourManager>("Input Channel Name Colour Manager", kInputs, 2, "", mSRAM.get(), 1);
    }
    void Stop()
    {
        // The manager goes before the SRAM its pointer refers to; the SRAM is released last, after
        // the queue is drained.
        mManager.reset();
        Drain();
        mSRAM.reset();
    }
    void Restart()
    {
        Stop();
        Start();
    }

    // Adds a listener to the inform list of one parameter (it receives changes with that same method).
    void Link(cRecordingListener& listener, UWORD parameter, bool informNow = false)
    {
        listener.ListenTo(*mManager, parameter, informNow);
        Drain();
    }

    static std::vector<UBYTE> NameBytes(const char* name)
    {
        // A slot is nine bytes: up to eight characters and zeros to the end. Names passed in must
        // not be longer than eight if the last zero is to remain.
        std::vector<UBYTE> bytes(9, 0);
        memcpy(bytes.data(), name, strlen(name));
        return bytes;
    }

    // A status message with every name and colour given.
    static std::vector<UBYTE> Status(const std::vector<std::string>& names, const std::vector<UBYTE>& colours,
                                     UBYTE version = 2)
    {
        // Layout: one version byte, all the name slots, then one colour byte per channel. For 48
        // channels that is 1 + 48 x 9 + 48 = 481 bytes.
        std::vector<UBYTE> bytes{version};
        for (const std::string& name : names)
        {
            const std::vector<UBYTE> slot = NameBytes(name.c_str());
            bytes.insert(bytes.end(), slot.begin(), slot.end());
        }
        bytes.insert(bytes.end(), colours.begin(), colours.end());
        return bytes;
    }
    // Each name and colour differs from the defaults: the colours run from 10 to 14 while the
    // default is 2, so a channel that took the scene can be told from one that did not. The
    // longest name, "Scene47", fits its slot.
    std::vector<UBYTE> SceneStatus() const
    {
        std::vector<std::string> names;
        std::vector<UBYTE> colours;
        for (int i = 0; i < kInputs; ++i)
        {
            names.push_back("Scene" + std::to_string(i));
            colours.push_back(static_cast<UBYTE>(10 + i % 5));
        }
        return Status(names, colours);
    }

    // Declared first and therefore destroyed last, after everything that works on the image file
    // below it.
    cTempSystemRoot mRoot;
    std::unique_ptr<cBatteryBackedSRAMManager> mSRAM;
    std::unique_ptr<cNameColourManager> mManager;
    std::unique_ptr<cRecordingListener> mListener;
    std::unique_ptr<cRecordingListener> mOther;
};
} // namespace

TEST_F(NameColourManagerTest, FirstStartNamesChannelsByNumberWithTheDefaultColour)
{
    // A name and a colour for each of the 48 channels.
    EXPECT_EQ(mManager->GetNumberOfParameters(), 96);
    for (UBYTE i = 0; i < kInputs; ++i)
    {
        EXPECT_STREQ(mManager->GetName(i), std::to_string(i + 1).c_str());
        EXPECT_EQ(mManager->GetColour(i), 2);
    }
    // The validity words frame the region: 2 + 48 x 9 + 48 + 2 bytes.
    EXPECT_EQ(mSRAM->GetNextFreePosition(), 2u + 48u * 9u + 48u + 2u);
}

TEST_F(NameColourManagerTest, ChangesSurviveARestartAndBadMemoryIsReset)
{
    mManager->SetName(0, "Kick");
    mManager->SetColour(0, 5);
    mManager->SetName(47, "Talk");
    Restart();
    EXPECT_STREQ(mManager->GetName(0), "Kick");
    EXPECT_EQ(mManager->GetColour(0), 5);
    EXPECT_STREQ(mManager->GetName(1), "2");
    EXPECT_STREQ(mManager->GetName(47), "Talk");

    // A damaged second validity word makes the next start load the defaults and write the words again.
    mSRAM->GetStartAddress()[2 + 48 * 9 + 48] ^= 0xFF;
    Restart();
    // Although the name bytes themselves were untouched, one bad validity word discards the whole
    // region.
    EXPECT_STREQ(mManager->GetName(0), "1");
    EXPECT_EQ(mManager->GetColour(0), 2);
    // This name survives the next restart only if the previous start repaired the words; otherwise
    // the defaults would be loaded again.
    mManager->SetName(3, "Snare");
    Restart();
    EXPECT_STREQ(mManager->GetName(3), "Snare");
}

TEST_F(NameColourManagerTest, DefaultNamesUseThePrefixAndFirstNumber)
{
    // Takes its own region of the same SRAM, behind that of the fixture's manager.
    cNameColourManager dcas("DCA Channel Name Colour Manager", 16, 1, "DCA", mSRAM.get(), 1);
    EXPECT_STREQ(dcas.GetName(0), "DCA1");
    EXPECT_STREQ(dcas.GetName(15), "DCA16");
    EXPECT_EQ(dcas.GetColour(15), 1);
    // Numbering starts at 99, so the second channel would be "Channel100"; the first eight
    // characters of that are "Channel1".
    cNameColourManager longPrefix("Other Name Colour Manager", 2, 1, "Channel", mSRAM.get(), 99);
    EXPECT_STREQ(longPrefix.GetName(1), "Channel1"); // cut to 8 characters
}

TEST_F(NameColourManagerTest, SetNameKeepsEightCharactersAndTellsListenersOnlyOfAChange)
{
    Link(*mListener, 0x1003);
    Link(*mListener, 0x1000 + kInputs + 3);
    mManager->SetName(3, "Overheads");
    Drain();
    EXPECT_STREQ(mManager->GetName(3), "Overhead");
    ASSERT_EQ(mListener->Count(0x1003), 1);
    EXPECT_EQ(MessageBytes(mListener->WithMethod(0x1003)[0]), NameBytes("Overhead"));

    mListener->Clear();
    // The comparison must come after the cut to eight characters. Comparing the full text would
    // report a change that the stored name does not show.
    mManager->SetName(3, "Overhead L"); // equal in its first 8 characters
    mManager->SetColour(3, 2);          // unchanged
    Drain();
    EXPECT_EQ(mListener->Messages().size(), 0u);

    mManager->SetColour(3, 9);
    Drain();
    ASSERT_EQ(mListener->Count(0x1000 + kInputs + 3), 1);
    EXPECT_EQ(MessageBytes(mListener->WithMethod(0x1000 + kInputs + 3)[0]), std::vector<UBYTE>{9});
}

TEST_F(NameColourManagerTest, NameMessagesAreBoundedAndPassedToTheOtherListeners)
{
    Link(*mListener, 0x1005);
    Link(*mOther, 0x1005);
    mListener->Clear();
    // Twelve characters and no NUL at all: the manager keeps eight and passes those on.
    mListener->Send(mManager->GetHandle(), 0x1005, {'L', 'e', 'a', 'd', 'V', 'o', 'c', 'a', 'l', 'W', 'X', 'Y'});
    Drain();
    // The length of the message bounds the copy, since there is no zero to stop at.
    EXPECT_STREQ(mManager->GetName(5), "LeadVoca");
    EXPECT_EQ(mListener->Count(0x1005), 0); // the sender is left out
    ASSERT_EQ(mOther->Count(0x1005), 1);
    EXPECT_EQ(MessageBytes(mOther->WithMethod(0x1005)[0]), NameBytes("LeadVoca"));

    mListener->Send(mManager->GetHandle(), 0x1000 + kInputs + 5, {7});
    Drain();
    EXPECT_EQ(mManager->GetColour(5), 7);

    cLogCapture log;
    // An empty payload holds neither a character nor a colour byte, so both messages are refused
    // with a log line and the stored values stay.
    mListener->Send(mManager->GetHandle(), 0x1005, {});
    mListener->Send(mManager->GetHandle(), 0x1000 + kInputs + 5, {});
    Drain();
    EXPECT_EQ(log.Count("Message too short"), 2);
    EXPECT_STREQ(mManager->GetName(5), "LeadVoca");
    EXPECT_EQ(mManager->GetColour(5), 7);
}

TEST_F(NameColourManagerTest, RecallHonoursSafesAndFiltersWhileSetStatusAppliesToAll)
{
    // Channel 2 is protected by the scene safe and channel 4 by the recall filter. Either one
    // alone must keep the channel out of a recall.
    mManager->SetSceneSafe(2, true);
    mManager->SetRecallFilter(4, true);
    // The last valid index is kInputs - 1, so this is the first one outside the range.
    mManager->SetSceneSafe(kInputs, true); // no such channel: ignored
    Link(*mListener, 0x1002);

    mListener->Send(mManager->GetHandle(), M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, SceneStatus());
    Drain();
    EXPECT_STREQ(mManager->GetName(0), "Scene0");
    EXPECT_EQ(mManager->GetColour(0), 10);
    EXPECT_STREQ(mManager->GetName(2), "3");
    EXPECT_EQ(mManager->GetColour(2), 2);
    EXPECT_STREQ(mManager->GetName(4), "5");
    EXPECT_EQ(mManager->GetColour(4), 2);
    // A protected channel keeps its name, so its listeners must hear nothing of the recall either.
    EXPECT_EQ(mListener->Count(0x1002), 0);

    mListener->Send(mManager->GetHandle(), M_ALL_SET_CURRENT_STORE, SceneStatus());
    Drain();
    EXPECT_STREQ(mManager->GetName(2), "Scene2");
    // 10 + 2 % 5 = 12, the scene's colour for this channel. The plain set pays no regard to the
    // safe or the filter.
    EXPECT_EQ(mManager->GetColour(2), 12);
    EXPECT_STREQ(mManager->GetName(4), "Scene4");
    EXPECT_EQ(mListener->Count(0x1002), 1); // a status set tells every listener, the sender too

    // The channels stay protected after the status set.
    mManager->SetName(2, "Mine");
    mListener->Send(mManager->GetHandle(), M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, SceneStatus());
    Drain();
    EXPECT_STREQ(mManager->GetName(2), "Mine");
}

// What a listener of two channels' names and colours hears of each record, in order: every changed name, then
// every changed colour, as stored; a name that fills its slot keeps eight characters; a safe channel keeps its
// own on a recall, not on a status set.
TEST_F(NameColourManagerTest, AStatusTellsEachChangedNameThenEachChangedColour)
{
    const UWORD colour0 = 0x1000 + kInputs;
    for (UWORD method : {UWORD{0x1000}, UWORD{0x1001}, colour0, static_cast<UWORD>(colour0 + 1)})
    {
        Link(*mOther, method);
    }
    mManager->SetSceneSafe(1, true);
    // Channels from 2 on get their default names and colour, which the manager already holds.
    // Messages can then come only from the first two channels.
    auto record = [](const char* name0, const char* name1, UBYTE colour0, UBYTE colour1) {
        std::vector<std::string> names = {name0, name1};
        std::vector<UBYTE> colours = {colour0, colour1};
        for (int i = 2; i < kInputs; ++i)
        {
            names.push_back(std::to_string(i + 1));
            colours.push_back(2);
        }
        return Status(names, colours);
    };
    using tTold = std::vector<std::pair<UWORD, std::vector<UBYTE>>>;
    std::vector<UBYTE> full = record("ABCDEFGH", "Bass", 2, 7);
    // Index 0 is the version and slot 0 takes indices 1 to 9. With a letter in the last of them
    // the slot has no end mark, and the stored name must still be "ABCDEFGH".
    full[9] = 'I'; // the first slot's ninth byte: no terminating zero
    struct sCase
    {
        const char* mWhat;
        UWORD mMethod;
        std::vector<UBYTE> mRecord;
        tTold mTold;
    };
    // The order of the cases matters, as each starts from what the one before left. The set in the
    // second case tells nothing of channel 0, which took its name in the recall, and in the last
    // case the second colour is already 7 and is not told.
    const sCase cases[] = {
        {"a recall: the safe channel left alone", M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, full,
         {{0x1000, NameBytes("ABCDEFGH")}}},
        {"a set: the safe channel too", M_ALL_SET_CURRENT_STORE, full,
         {{0x1001, NameBytes("Bass")}, {static_cast<UWORD>(colour0 + 1), {7}}}},
        {"the same again", M_ALL_SET_CURRENT_STORE, full, {}},
        {"both names and a colour", M_ALL_SET_CURRENT_STORE, record("Kick", "Snare", 9, 7),
         {{0x1000, NameBytes("Kick")}, {0x1001, NameBytes("Snare")}, {colour0, {9}}}},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        mOther->Clear();
        mListener->Send(mManager->GetHandle(), c.mMethod, c.mRecord);
        Drain();
        // Collected in order of arrival, so the comparison also proves that names come before
        // colours and that nothing else was sent.
        tTold told;
        for (const cKivNetMessage& message : mOther->Messages())
        {
            told.emplace_back(message.mMethod, MessageBytes(message));
        }
        EXPECT_EQ(told, c.mTold);
    }
    cLogCapture log;
    std::vector<UBYTE> cutShort = full;
    cutShort.pop_back();
    mListener->Send(mManager->GetHandle(), M_ALL_SET_CURRENT_STORE, cutShort);
    std::vector<UBYTE> version3 = full;
    version3[0] = 3;
    mListener->Send(mManager->GetHandle(), M_ALL_SET_CURRENT_STORE, version3);
    Drain();
    // The record has 481 bytes and the last was removed. A record that short is refused whole, not
    // applied as far as it goes.
    EXPECT_EQ(log.Count("Message too short: Method: 0xA Length: 480, needs 481"), 1);
    EXPECT_EQ(log.Count("Bad version number in NameColourManager message, Version = 3"), 1);
}

TEST_F(NameColourManagerTest, BadOrShortStatusMessagesChangeNothing)
{
    cLogCapture log;
    std::vector<UBYTE> wrongVersion = SceneStatus();
    wrongVersion[0] = 1;
    mListener->Send(mManager->GetHandle(), M_ALL_SET_CURRENT_STORE, wrongVersion);
    std::vector<UBYTE> cutShort = SceneStatus();
    cutShort.pop_back();
    mListener->Send(mManager->GetHandle(), M_ALL_SET_CURRENT_STORE, cutShort);
    // With no bytes there is no version to read, so this counts as too short and not as a bad
    // version: two short messages and one bad version in all.
    mListener->Send(mManager->GetHandle(), M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, {});
    Drain();
    EXPECT_EQ(log.Count("Bad version number in NameColourManager message, Version = 1"), 1);
    EXPECT_EQ(log.Count("Message too short"), 2);
    EXPECT_STREQ(mManager->GetName(0), "1");
    EXPECT_EQ(mManager->GetColour(47), 2);
}

TEST_F(NameColourManagerTest, StatusReplyIsTheVersionNamesAndColours)
{
    // A manager of two channels keeps the reply small: 1 + 2 x 9 + 2 = 21 bytes.
    cNameColourManager monitor("Monitor Channel Name Colour Manager", 2, 1, "", mSRAM.get(), 1);
    monitor.SetName(0, "Wedge");
    monitor.SetName(1, "IEM");
    mListener->Send(monitor.GetHandle(), M_ALL_GET_CURRENT_STORE, {});
    Drain();
    ASSERT_EQ(mListener->Count(M_REPLY_OK), 1);
    const std::vector<UBYTE> expected = Status({"Wedge", "IEM"}, {1, 1});
    EXPECT_EQ(expected.size(), 21u);
    EXPECT_EQ(MessageBytes(mListener->WithMethod(M_REPLY_OK)[0]), expected);

    // The reply of one manager recalled into another gives the same names and colours.
    mListener->Clear();
    mManager->SetName(7, "Bass");
    mManager->SetColour(9, 4);
    mListener->Send(mManager->GetHandle(), M_ALL_GET_CURRENT_STORE, {});
    Drain();
    const std::vector<UBYTE> status = MessageBytes(mListener->WithMethod(M_REPLY_OK).at(0));
    EXPECT_EQ(status.size(), 1u + 10u * kInputs);
    Restart();
    // The restart brought "Bass" back from the SRAM, so the name is overwritten first. Otherwise
    // the check below would pass even if the status were ignored.
    mManager->SetName(7, "x");
    mListener->Send(mManager->GetHandle(), M_ALL_SET_CURRENT_STORE, status);
    Drain();
    EXPECT_STREQ(mManager->GetName(7), "Bass");
    EXPECT_EQ(mManager->GetColour(9), 4);
}

TEST_F(NameColourManagerTest, NewListenerIsSentTheCurrentValue)
{
    mManager->SetName(1, "Tom");
    mManager->SetColour(1, 6);
    // Asking to be informed at once brings the current value without any change taking place. Both
    // values were set before the link, so the one message counted for each is that answer.
    Link(*mListener, 0x1001, true);
    Link(*mListener, 0x1000 + kInputs + 1, true);
    ASSERT_EQ(mListener->Count(0x1001), 1);
    EXPECT_EQ(MessageBytes(mListener->WithMethod(0x1001)[0]), NameBytes("Tom"));
    ASSERT_EQ(mListener->Count(0x1000 + kInputs + 1), 1);
    EXPECT_EQ(MessageBytes(mListener->WithMethod(0x1000 + kInputs + 1)[0]), std::vector<UBYTE>{6});

    cLogCapture log;
    // The names and colours end at 0x1000 + 2 x 48 - 1, so this is the first method past them. The
    // request is logged and no value is looked up.
    mManager->UpdateNewObject(0, mListener->GetHandle(), 0x1000, 0x1000 + 2 * kInputs);
    Drain();
    EXPECT_EQ(log.Count("Method undefined at this level"), 1);
}

// A name or colour message is passed on as stored, even when it changes nothing, to every listener but the sender.
TEST_F(NameColourManagerTest, ReceivedValuesArePassedOnAsStoredToTheOtherListeners)
{
    mManager->SetName(6, "Keys");
    mManager->SetColour(6, 3);
    struct sCase
    {
        UWORD mMethod;
        std::vector<UBYTE> mSent;
        // The stored form, not the bytes sent: names are padded to nine bytes and colours cut to
        // one.
        std::vector<UBYTE> mPassedOn;
    };
    const UWORD colour = 0x1000 + kInputs + 6;
    const sCase cases[] = {
        {0x1006, {'K', 'e', 'y', 's', 0}, NameBytes("Keys")},                       // unchanged
        {0x1006, {'P', 'i', 'a', 'n', 'o', 0, 'x', 'y', 'z', 'w'}, NameBytes("Piano")}, // past its NUL
        {0x1006, {'A'}, NameBytes("A")},                                              // one byte, no NUL
        {colour, {3}, {3}},                                                           // unchanged
        {colour, {8, 1, 2}, {8}},                                                     // longer than a byte
    };
    for (const sCase& c : cases)
    {
        // Three cases use the same name parameter, so the listeners are linked to it again. The
        // count of one below also shows that this does not double the messages.
        Link(*mListener, c.mMethod);
        Link(*mOther, c.mMethod);
        // Cleared after linking, so that only what the message itself causes is counted.
        mListener->Clear();
        mOther->Clear();
        mListener->Send(mManager->GetHandle(), c.mMethod, c.mSent);
        Drain();
        EXPECT_EQ(mListener->Count(c.mMethod), 0) << c.mMethod;
        ASSERT_EQ(mOther->Count(c.mMethod), 1) << c.mMethod;
        EXPECT_EQ(MessageBytes(mOther->WithMethod(c.mMethod)[0]), c.mPassedOn) << c.mMethod;
    }
    EXPECT_STREQ(mManager->GetName(6), "A");
    EXPECT_EQ(mManager->GetColour(6), 8);
    EXPECT_EQ(mManager->GetNumberOfParameters(), 2 * kInputs);
    // The last colour parameter. Its descriptor carries the method of the first colour, 0x1030, so
    // one description serves the whole run of colours; one parameter further there is none.
    const sParameterDescriptor* colours = mManager->DescribeParameter(0x1000 + 2 * kInputs - 1);
    ASSERT_NE(colours, nullptr);
    EXPECT_STREQ(colours->mName, "Colour");
    EXPECT_EQ(colours->mMethod, 0x1000 + kInputs);
    EXPECT_EQ(mManager->DescribeParameter(0x1000 + 2 * kInputs), nullptr);
}
