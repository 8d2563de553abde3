/*
 * Exercises the identification object through its direct calls and through messages, with each
 * test building it by Create() or Restart() on a fresh fixture. A typical case sends from one
 * listener, drains the queue so that the message is handled, then compares the stored value, the
 * log, the recording doubles and what a second listener heard. Messages sit in a queue until
 * drained, so a check made before Drain() would see the old state. Several tables run their cases
 * against one object, so a case starts from whatever the cases before it left stored.
 */
#include "Common/Audio/IO/IdentificationFixture.h"
#include "KivNet/Core/ConnectionTableInterface.h"
#include "KivNet/Core/SeekObject.h"
#include "KivNet/Core/SystemBuilder.h"
#include "kit/MessageBytes.h"
#include "kit/TestMixerConfiguration.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>

namespace
{
using MardoIdentification = cIdentificationFixture;

// Text is padded with blanks up to the length, so a length of 15 makes "Short" a message one byte
// under a full name.
std::vector<UBYTE> NameMessage(const std::string& text, size_t length = 16)
{
    std::vector<UBYTE> bytes(text.begin(), text.end());
    bytes.resize(length, ' ');
    return bytes;
}

UWORD WordAt(const UBYTE* address)
{
    UWORD value;
    // Copied rather than read through a cast pointer, because the closing validity word lies at
    // the odd offset 35.
    memcpy(&value, address, sizeof value);
    return value;
}

// The default configuration in memory order.
const sMixerConfigurationSettings kDefaults = TestMixerConfiguration(0, 1, 8, 0, 6, 3, MAIN_MIX_LR, 1, 0);
} // namespace

TEST_F(MardoIdentification, AFirstStartWritesTheDefaultsIntoTheFirstRegionsAndARestartKeepsAChange)
{
    Create();
    EXPECT_EQ(mIdentification->GetMixerConfiguration(), kDefaults);
    for (int pair = 0; pair < 24; ++pair)
    {
        // Out of the box just the last two pairs, 22 and 23, are linked.
        EXPECT_EQ(mIdentification->GetInputConfigurationByte(pair), pair >= 22 ? 1 : 0) << pair;
    }
    // Validity word, nine configuration bytes, 24 input bytes, validity word: the first 37 bytes.
    const UBYTE* image = mSRAM->GetStartAddress();
    EXPECT_EQ(mSRAM->GetNextFreePosition(), 37u);
    EXPECT_EQ(WordAt(image), 0x62D3);
    // The closing word follows 2 + 9 + 24 = 35 bytes.
    EXPECT_EQ(WordAt(image + 35), 0x122D);
    // In memory the main mix mode is the seventh byte, followed by the stereo and then the mono
    // matrices. Messages carry these three the other way round: mono, stereo, main mix mode.
    const UBYTE defaultBytes[] = {0, 1, 8, 0, 6, 3, 1, 1, 0};
    EXPECT_EQ(0, memcmp(image + 2, defaultBytes, sizeof defaultBytes));
    // The argument is an input number, not a pair number: input 46 belongs to pair 46 / 2 = 23.
    EXPECT_TRUE(cInputConfigurationSource::IsPairLinked(46));

    const sMixerConfigurationSettings changed = TestMixerConfiguration(2, 1, 4, 2, 4, 2, MAIN_MIX_LCR, 0, 1);
    ASSERT_TRUE(changed.IsValid());
    EXPECT_TRUE(mIdentification->SetMixerConfiguration(changed));
    EXPECT_TRUE(mEvents.Contains(
        "New Mixer Configuration: MG = 2, SG = 1, MFx = 4, SFx = 2, MA = 4, SA = 2, MC = 4, MM = 1, SM = 0"));
    // Setting the configuration already stored returns false, so the result tells whether
    // something changed.
    EXPECT_FALSE(mIdentification->SetMixerConfiguration(changed));

    Restart();
    EXPECT_EQ(mIdentification->GetMixerConfiguration(), changed);
    // The input region was never written by the test, so its default must come through the restart
    // beside the changed mixer configuration.
    EXPECT_EQ(mIdentification->GetInputConfigurationByte(23), 1);
}

TEST_F(MardoIdentification, AWrongValidityWordBringsTheDefaultsBack)
{
    Create();
    // Something other than the defaults is stored first; otherwise the check below could not tell
    // a reset from a configuration that was kept.
    mIdentification->SetMixerConfiguration(TestMixerConfiguration(4, 0, 2, 0, 2, 0, MAIN_MIX_LR));
    Drain();
    mIdentification.reset();
    // Flipping each bit of one byte is sure to spoil the closing word whatever it held. The
    // opening word stays intact, which shows that one wrong word is enough to discard the
    // contents. The object is already gone, so it cannot write the word again before the restart.
    mSRAM->GetStartAddress()[35] ^= 0xFF;
    Restart();
    EXPECT_EQ(mIdentification->GetMixerConfiguration(), kDefaults);
    EXPECT_EQ(WordAt(mSRAM->GetStartAddress() + 35), 0x122D);
}

TEST_F(MardoIdentification, MixerConfigurationsFromAnyUnitAreCheckedBeforeTheyAreTaken)
{
    Create();
    mIdentification->SetEngineCore(&mEngineCore);
    cRecordingListener peer("Peer");
    cRecordingListener listener("Listener");
    AddParameterLink(kMardoBoxIdentificationName, IDENTIFICATION_MIXER_CONFIGURATION, "Listener", 0x1003, false,
                     false, false);
    LinkAll();
    // A scene manager that found "Peer" keeps it in its cache until the cache is cleared.
    struct cSceneManager : cSeekObject
    {
        cSceneManager()
            : cSeekObject("Patch Manager", 0, false, 4)
        {
        }
        // Unregistering here takes place while the override of FoundObject() still exists; in the
        // base destructor it would no longer be reached.
        ~cSceneManager() override { Unregister(); }
        void FoundObject(const char*, UWORD, UWORD handle) override { mHandle = handle; }
        UWORD mHandle = 0;
    } sceneManager;
    mIdentification->SetSceneManager(&sceneManager);
    // Makes a probe for the scene manager's cache. The listener "Gone" is looked up while it
    // exists and destroyed when this outer lambda returns, so a later look-up can succeed only
    // from the cache. The returned lambda makes that look-up: a valid handle means the cache was
    // left alone, INVALID_HANDLE means it was cleared.
    auto cachedLookUpOfAGoneObject = [&]() {
        cRecordingListener gone("Gone");
        sceneManager.Seek("Gone");
        Drain();
        return [&sceneManager, this]() {
            sceneManager.Seek("Gone");
            Drain();
            return sceneManager.mHandle != INVALID_HANDLE;
        };
    };

    struct sCase
    {
        const char* mWhat;
        std::vector<UBYTE> mMessage;
        bool mTaken;
        const char* mLogged;
    };
    // Message form: MG, SG, MFx, SFx, MA, SA, mono matrices, stereo matrices, main mix mode; then the flag.
    const sCase cases[] = {
        {"the stored one, flag 1", {0, 1, 8, 0, 6, 3, 0, 1, 1, 1}, false, nullptr},
        {"an invalid main mix mode", {0, 1, 8, 0, 6, 3, 0, 1, 7, 0}, false, "Not a valid mixer configuration"},
        {"nine bytes", {2, 1, 4, 2, 4, 2, 1, 0, 4}, false, "Message too short"},
        {"a valid new one, flag 1", {2, 1, 4, 2, 4, 2, 1, 0, 4, 1}, true, nullptr},
    };
    // The cases run in order on one object. The first three must leave the defaults in place, so
    // the fourth is a real change from them.
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        const sMixerConfigurationSettings before = mIdentification->GetMixerConfiguration();
        // A new probe is needed for each case, since the previous one may have been used up by a
        // cleared cache.
        auto stillCached = cachedLookUpOfAGoneObject();
        listener.Clear();
        mLog.Clear();
        mEvents.Clear();
        mEngineCore.mPreviousMixerConfigurations.clear();

        peer.Send(mIdentification->GetHandle(), M_SET_MIXER_CONFIGURATION, c.mMessage);
        Drain();

        // Where no text is expected, the count of "ERROR" lines must be 0 instead.
        EXPECT_EQ(mLog.Count(c.mLogged ? c.mLogged : "ERROR"), c.mLogged ? 1 : 0);
        // A message that is not taken must leave no trace: no listener, event, engine core call or
        // cleared cache. This holds for the stored configuration too, although its flag is 1: the
        // flag does not count as a change.
        if (!c.mTaken)
        {
            EXPECT_EQ(mIdentification->GetMixerConfiguration(), before);
            EXPECT_EQ(listener.Count(0x1003), 0);
            EXPECT_TRUE(mEvents.Events().empty());
            EXPECT_TRUE(mEngineCore.mPreviousMixerConfigurations.empty());
            EXPECT_TRUE(stillCached());
            continue;
        }
        EXPECT_EQ(mIdentification->GetMixerConfiguration(),
                  TestMixerConfiguration(2, 1, 4, 2, 4, 2, MAIN_MIX_LCR, 0, 1));
        ASSERT_EQ(listener.Count(0x1003), 1);
        // The listener gets all ten bytes, with the flag of 1 that came in the request.
        EXPECT_EQ(MessageBytes(listener.WithMethod(0x1003)[0]), c.mMessage);
        ASSERT_EQ(mEngineCore.mPreviousMixerConfigurations.size(), 1u);
        // The engine core is handed the configuration that was replaced; the new one it can read
        // from the object.
        EXPECT_EQ(mEngineCore.mPreviousMixerConfigurations[0], before);
        EXPECT_FALSE(stillCached());
    }
}

TEST_F(MardoIdentification, InputConfigurationsAreTakenWholeOrNotAtAll)
{
    Create();
    mIdentification->SetEngineCore(&mEngineCore);
    cRecordingListener peer("Peer");
    cRecordingListener listener("Listener");
    AddParameterLink(kMardoBoxIdentificationName, IDENTIFICATION_INPUT_CONFIGURATION, "Listener", 0x1004, false,
                     false, false);
    LinkAll();

    // One byte short, and all ones: if the bytes were taken up to the end of the message, pair 0
    // would read 1 below.
    peer.Send(mIdentification->GetHandle(), M_SET_INPUT_CONFIGURATION, std::vector<UBYTE>(23, 1));
    Drain();
    EXPECT_EQ(mLog.Count("Message too short"), 1);
    EXPECT_EQ(mIdentification->GetInputConfigurationByte(0), 0);
    EXPECT_EQ(listener.Count(0x1004), 0);

    std::vector<UBYTE> input(24, 0);
    // Links pair 0 and unlinks the default pairs 22 and 23, so the checks show that all 24 bytes
    // were replaced and not merged with the old ones.
    input[0] = 1;
    peer.Send(mIdentification->GetHandle(), M_SET_INPUT_CONFIGURATION, input);
    Drain();
    // Input 1 falls in pair 0, input 44 in pair 22.
    EXPECT_TRUE(cInputConfigurationSource::IsPairLinked(1));
    EXPECT_FALSE(cInputConfigurationSource::IsPairLinked(44));
    ASSERT_EQ(listener.Count(0x1004), 1);
    EXPECT_EQ(MessageBytes(listener.WithMethod(0x1004)[0]), input);
    ASSERT_EQ(mEngineCore.mPreviousInputConfigurations.size(), 1u);
    std::vector<UBYTE> previous(24, 0);
    previous[22] = previous[23] = 1;
    EXPECT_EQ(mEngineCore.mPreviousInputConfigurations[0], previous);
}

TEST_F(MardoIdentification, UnitNamesFromAnyUnitAreCheckedBeforeTheyAreStored)
{
    Create();
    cRecordingListener peer("Peer");
    cRecordingListener listener("Listener");
    AddParameterLink(kMardoBoxIdentificationName, IDENTIFICATION_UNIT_NAME, "Listener", 0x1002, false, false, false);
    LinkAll();

    struct sCase
    {
        const char* mWhat;
        std::vector<UBYTE> mMessage;
        const char* mStored; // null: refused
        const char* mLogged;
    };
    // In the logged text, trailing blanks are cut off and a byte that is not printable ASCII
    // appears as "?", so a line feed in a name cannot break the log line.
    const sCase cases[] = {
        {"ten letters and six blanks", NameMessage("ABCDEFGHIJ"), "ABCDEFGHIJ", nullptr},
        {"the set's signs and a blank", NameMessage("Mon [2]-{a}"), "Mon [2]-{a}", nullptr},
        {"fifteen bytes", NameMessage("Short", 15), nullptr, "Message too short"},
        {"a slash", NameMessage("FOH/Main"), nullptr, "Unit name refused: \"FOH/Main\""},
        {"a control character", NameMessage("Line\nTwo"), nullptr, "Unit name refused: \"Line?Two\""},
        {"blanks only", NameMessage(""), nullptr, "Unit name refused: \"\""},
        {"a byte outside ASCII", NameMessage("Caf\xE9"), nullptr, "Unit name refused: \"Caf?\""},
    };
    // Follows the name that should be in force: it starts as the default and moves on only with an
    // accepted name, so a refused case checks that the previous name survived in the object and in
    // the file.
    std::string stored = "Tarvo";
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        listener.Clear();
        mLog.Clear();
        mOwner.mNames.clear();
        // A name is sent to the parameter itself, whereas the configurations have request methods
        // of their own.
        peer.Send(mIdentification->GetHandle(), IDENTIFICATION_UNIT_NAME, c.mMessage);
        Drain();
        if (c.mStored)
        {
            stored = c.mStored;
        }
        EXPECT_STREQ(mIdentification->GetUnitName(), stored.c_str());
        EXPECT_EQ(UnitNameFileContents(), stored);
        EXPECT_EQ(mLog.Count(c.mLogged ? c.mLogged : "ERROR"), c.mLogged ? 1 : 0);
        EXPECT_EQ(mOwner.mNames, c.mStored ? std::vector<std::string>{c.mStored} : std::vector<std::string>{});
        // An accepted name goes on to the other listeners as it came.
        ASSERT_EQ(listener.Count(0x1002), c.mStored ? 1 : 0);
        if (c.mStored)
        {
            // The listener hears the sender's 16 bytes with their blanks, although the name is
            // stored without them.
            EXPECT_EQ(MessageBytes(listener.WithMethod(0x1002)[0]), c.mMessage);
        }
    }
}

TEST_F(MardoIdentification, TheNameFileIsReadAtTheStartAndWrittenBack)
{
    struct sCase
    {
        const char* mWhat;
        const char* mContents; // null: no file
        const char* mName;
    };
    // Sixteen characters are the most a name may have; a longer one is not cut down but replaced
    // by the default. A line end closes the name, and what follows it is ignored.
    const sCase cases[] = {
        {"no file", nullptr, "Tarvo"},
        {"a name", "Stage Left", "Stage Left"},
        {"a name and a line end", "Wings\r\nsecond line", "Wings"},
        {"seventeen characters", "ABCDEFGHIJKLMNOPQ", "Tarvo"},
        {"sixteen characters", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP"},
        {"a character outside the set", "Main.Desk", "Tarvo"},
        {"an empty file", "", "Tarvo"},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        // Each case begins without the file that the case before it wrote back.
        QFile::remove(GetUnitNameFile());
        if (c.mContents)
        {
            WriteUnitNameFile(c.mContents);
        }
        // In the first case there is no object yet, and resetting an empty pointer does nothing.
        Restart();
        EXPECT_STREQ(mIdentification->GetUnitName(), c.mName);
        // The file ends up holding the name in force: the default replaces unusable contents, and
        // "Wings\r\nsecond line" shrinks to "Wings".
        EXPECT_EQ(UnitNameFileContents(), c.mName);
    }
}

TEST_F(MardoIdentification, EngineReadyTurnsToOneWhenTheEngineCoreArrives)
{
    Create();
    cRecordingListener listener("Listener");
    // With the last argument true, linking alone makes the object tell its present value, here 0,
    // before any change.
    AddParameterLink(kMardoBoxIdentificationName, IDENTIFICATION_ENGINE_READY, "Listener", 0x1004, false, false,
                     true);
    LinkAll();
    ASSERT_EQ(listener.Count(0x1004), 1);
    EXPECT_EQ(MessageBytes(listener.WithMethod(0x1004)[0]), std::vector<UBYTE>{0});

    mIdentification->SetEngineCore(&mEngineCore);
    Drain();
    ASSERT_EQ(listener.Count(0x1004), 2);
    EXPECT_EQ(MessageBytes(listener.WithMethod(0x1004)[1]), std::vector<UBYTE>{1});
    EXPECT_TRUE(mIdentification->HasEngineCore());
}

TEST_F(MardoIdentification, AnswersBoxTypeAndStatusWhateverTheStatus)
{
    // Not 0, so the test shows that both requests are answered in this state and that the status
    // reply carries the application's own value.
    mApplication.mStatus = 7;
    Create();
    cRecordingListener peer("Peer");
    peer.Send(mIdentification->GetHandle(), M_BOX_TYPE_REQUEST, {});
    peer.Send(mIdentification->GetHandle(), M_STATUS_REQUEST, {});
    Drain();
    const std::vector<cKivNetMessage> replies = peer.WithMethod(M_REPLY_OK);
    ASSERT_EQ(replies.size(), 2u);
    const char boxType[] = "TarvoStagebox V1.63 - Rev. 93018";
    // sizeof counts the terminating zero, so the reply must include it: 33 bytes for 32
    // characters.
    EXPECT_EQ(MessageBytes(replies[0]), std::vector<UBYTE>(boxType, boxType + sizeof boxType));
    EXPECT_EQ(MessageBytes(replies[1]), std::vector<UBYTE>{7});
}

namespace
{
// Kept outside the table, because the table is made by a factory and the tests have no pointer to
// it through which to change the count.
std::atomic<int> gOpenConnections{0};

// A connection table that only counts.
class cCountingConnectionTable : public IcConnectionTable
{
public:
    bool SendByTCP(const cKivNetMessage*) override { return false; }
    bool SendByUDP(const cKivNetMessage*) override { return false; }
    UWORD FindOrOpenConnection(const char*) override { return INVALID_CONNECTION; }
    bool GetHostName(UWORD, char*, int) override { return false; }
    UBYTE GetNumberOfConnections() override { return static_cast<UBYTE>(gOpenConnections.load()); }
};

class MardoIdentificationConnections : public cIdentificationFixture
{
protected:
    void SetUp() override
    {
        // Set for each test, since the global keeps the value the last test gave it.
        gOpenConnections = 2;
        // The factory has to be in place before the base SetUp() builds the system, and is taken
        // out afterwards so that later fixtures do not get this table.
        SetConnectionTableFactory([] { return new cCountingConnectionTable; });
        cIdentificationFixture::SetUp();
        SetConnectionTableFactory({});
    }
};
} // namespace

TEST_F(MardoIdentificationConnections, TheConnectionCountIsToldWhenItChanges)
{
    Create();
    cRecordingListener listener("Listener");
    AddParameterLink(kMardoBoxIdentificationName, IDENTIFICATION_CONNECTIONS, "Listener", 0x1001, false, false,
                     true);
    LinkAll();
    ASSERT_EQ(listener.Count(0x1001), 1);
    EXPECT_EQ(MessageBytes(listener.WithMethod(0x1001)[0]), std::vector<UBYTE>{2});
    // The count is still 2, so this tick must tell nothing. A change is noticed on a tick, not at
    // the moment it happens.
    Tick();
    EXPECT_EQ(listener.Count(0x1001), 1);
    gOpenConnections = 3;
    Tick();
    ASSERT_EQ(listener.Count(0x1001), 2);
    EXPECT_EQ(MessageBytes(listener.WithMethod(0x1001)[1]), std::vector<UBYTE>{3});
}

TEST_F(MardoIdentification, ParameterMessagesAreTakenOrRefusedAndANewListenerHearsEachValue)
{
    Create();
    EXPECT_EQ(mIdentification->GetNumberOfParameters(), 8);
    cRecordingListener peer("Peer");
    cRecordingListener listener("Listener");
    for (UWORD method = 0x1000; method < 0x1008; ++method)
    {
        listener.ListenTo(*mIdentification, method);
        // The sender listens as well, to show that a message passed on goes to the other listeners
        // but does not come back to the one who sent it.
        peer.ListenTo(*mIdentification, method);
    }
    Drain();

    struct sCase
    {
        const char* mWhat;
        UWORD mMethod;
        std::vector<UBYTE> mBytes;
        const char* mLogged; // null: taken and passed on as it came
    };
    // The connection count, the configurations and engine ready are only told.
    const sCase cases[] = {
        {"the stored byte and more", 0x1000, {7, 9}, nullptr},
        {"no stored byte", 0x1000, {}, "Message too short: Method: 0x1000 Length: 0, needs 1"},
        {"a connection count", 0x1001, {3}, "Unknown Method: 1001"},
        {"a mixer configuration", 0x1003, {0, 1, 8, 0, 6, 3, 0, 1, 1, 0}, "Unknown Method: 1003"},
        {"an input configuration", 0x1004, std::vector<UBYTE>(24, 1), "Unknown Method: 1004"},
        {"engine ready", 0x1005, {1}, "Unknown Method: 1005"},
        {"an unused parameter", 0x1006, {1}, "Unknown Method: 1006"},
        {"past the parameters", 0x1008, {1}, "Unknown Method: 1008"},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        listener.Clear();
        peer.Clear();
        mLog.Clear();
        peer.Send(mIdentification->GetHandle(), c.mMethod, c.mBytes);
        Drain();
        // The total is checked beside the expected text, so a second, unexpected log line fails
        // the case.
        EXPECT_EQ(mLog.Size(), c.mLogged ? 1u : 0u);
        EXPECT_EQ(mLog.Count(c.mLogged ? c.mLogged : "ERROR"), c.mLogged ? 1 : 0);
        EXPECT_TRUE(peer.ParameterMessages().empty());
        const std::vector<cKivNetMessage> heard = listener.ParameterMessages();
        ASSERT_EQ(heard.size(), c.mLogged ? 0u : 1u);
        if (!c.mLogged)
        {
            EXPECT_EQ(MessageBytes(heard[0]), c.mBytes);
        }
    }
    // Of the bytes {7, 9} just the first is stored, though both were passed on. The refused
    // configuration message left the defaults untouched.
    EXPECT_EQ(mIdentification->GetParameterZero(), 7);
    EXPECT_EQ(mIdentification->GetMixerConfiguration(), kDefaults);

    // A new listener hears each value; of an unused parameter, nothing.
    mIdentification->SetEngineCore(&mEngineCore);
    Drain();
    cRecordingListener late("Late");
    for (UWORD method = 0x1000; method < 0x1008; ++method)
    {
        // The last argument asks for the present value; the listeners above did without it.
        late.ListenTo(*mIdentification, method, true);
    }
    mLog.Clear();
    Drain();
    std::vector<UBYTE> name = {'T', 'a', 'r', 'v', 'o'};
    // When the object tells its name itself, it fills up to 16 bytes with zeros, not with the
    // blanks that senders use.
    name.resize(16, 0);
    std::vector<UBYTE> input(24, 0);
    input[22] = input[23] = 1;
    const std::vector<std::pair<UWORD, std::vector<UBYTE>>> expected = {
        {0x1000, {7}}, {0x1001, {0}}, {0x1002, name}, {0x1003, {0, 1, 8, 0, 6, 3, 0, 1, 1, 0}},
        {0x1004, input}, {0x1005, {1}},
    };
    const std::vector<cKivNetMessage> heard = late.ParameterMessages();
    ASSERT_EQ(heard.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(heard[i].mMethod, expected[i].first) << i;
        EXPECT_EQ(MessageBytes(heard[i]), expected[i].second) << i;
    }
    // Parameters 0x1006 and 0x1007 have no value to tell; each leaves one log line, and the total
    // of two rules out others.
    EXPECT_EQ(mLog.Count("SourceMethod: 0x1006, Destination Handle: 0x"), 1);
    EXPECT_EQ(mLog.Count("SourceMethod: 0x1007, Destination Handle: 0x"), 1);
    EXPECT_EQ(mLog.Size(), 2u);
}

TEST_F(MardoIdentification, ItsOwnChangesAreToldToEveryListenerInTheirBytes)
{
    Create();
    cRecordingListener peer("Peer");
    cRecordingListener listener("Listener");
    for (UWORD method : {0x1003, 0x1004, 0x1005})
    {
        listener.ListenTo(*mIdentification, method);
    }
    Drain();
    // A configuration told carries the flag of the request that changed it.
    peer.Send(mIdentification->GetHandle(), M_SET_MIXER_CONFIGURATION, {2, 1, 4, 2, 4, 2, 1, 0, 4, 0});
    // Differs from the request before only in main mix mode and flag, and so counts as a change.
    // The flag comes out as 1, not 7: any value but 0 is told as 1.
    peer.Send(mIdentification->GetHandle(), M_SET_MIXER_CONFIGURATION, {2, 1, 4, 2, 4, 2, 1, 0, 1, 7});
    std::vector<UBYTE> input(24, 0);
    input[3] = 1;
    peer.Send(mIdentification->GetHandle(), M_SET_INPUT_CONFIGURATION, input);
    // Sent twice on purpose: an input configuration is told even when it equals the stored one,
    // while an unchanged mixer configuration is not.
    peer.Send(mIdentification->GetHandle(), M_SET_INPUT_CONFIGURATION, input);
    Drain();
    mIdentification->SetEngineCore(&mEngineCore);
    Drain();
    const std::vector<std::pair<UWORD, std::vector<UBYTE>>> expected = {
        {0x1003, {2, 1, 4, 2, 4, 2, 1, 0, 4, 0}}, {0x1003, {2, 1, 4, 2, 4, 2, 1, 0, 1, 1}},
        {0x1004, input}, {0x1004, input}, {0x1005, {1}},
    };
    const std::vector<cKivNetMessage> heard = listener.ParameterMessages();
    ASSERT_EQ(heard.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(heard[i].mMethod, expected[i].first) << i;
        EXPECT_EQ(MessageBytes(heard[i]), expected[i].second) << i;
    }
    // The sender linked itself to no parameter, so it must hear none of the changes it caused.
    EXPECT_TRUE(peer.ParameterMessages().empty());
    EXPECT_EQ(mLog.Size(), 0u);
}
