// The scene-safe manager's parameters as the wire has always had them: every method from 0x1000 to 0x1559 a flag
// or an "all" parameter of one record (no method between the kinds' runs), what each does, what the listeners hear
// in order and what a new listener hears; then the clear-all parameter, the messages it drops, and what a status
// of each version read tells and leaves.

#include "SceneSafeFixture.h"

#include "kit/LogCapture.h"

#include <algorithm>

namespace
{
// The parameter map, written out from the wire: the kinds in method order, each with its "all" parameters (one
// per record, -1: none), its flag parameters (first + records x k + record, k the flag's place in the list of
// fields) and, for the soft keys, one parameter per key of the single record.
struct sKindMap
{
    eSafeKind mKind;
    int mRecords;
    int mFirstAll;
    int mFirstFlag;
    std::vector<int> mFields;
};

const std::vector<sKindMap>& Map()
{
    static const std::vector<sKindMap> map = {
        {SAFE_INPUT, 48, 0, 48, {6, 7, 8, 9, 10, 0, 1, 2, 3, 11, 12, 4, 5}},
        {SAFE_FX_UNIT, 8, -1, 672, {0}},
        {SAFE_FX_RETURN, 16, 680, 696, {6, 0, 1, 2, 3, 4, 5}},
        {SAFE_FX_SEND, 8, 808, 816, {0, 1, 2, 3, 4}},
        {SAFE_MIX, 20, 856, 876, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {SAFE_DCA, 16, 1116, 1132, {0, 1, 2, 3}},
        {SAFE_OTHER, 1, -1, 1196, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {SAFE_SOFTKEY, 1, -1, 1208, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
        {SAFE_MIDI_STRIP, 32, 1222, 1254, {0, 1}},
        {SAFE_PREAMP, 52, -1, 1318, {0}},
    };
    return map;
}

// What one parameter is: a flag (field) or the "all" parameter (field -1) of a record.
struct sMapped
{
    const sKindMap* mKind = nullptr;
    int mRecord = 0;
    int mField = -1;
};

std::vector<sMapped> EveryParameter()
{
    std::vector<sMapped> parameters(1370);
    std::vector<int> claims(1370, 0);
    for (const sKindMap& kind : Map())
    {
        for (int r = 0; r < kind.mRecords; ++r)
        {
            if (kind.mFirstAll >= 0)
            {
                parameters[static_cast<size_t>(kind.mFirstAll + r)] = {&kind, r, -1};
                ++claims[static_cast<size_t>(kind.mFirstAll + r)];
            }
            for (size_t k = 0; k < kind.mFields.size(); ++k)
            {
                const int p = kind.mFirstFlag + kind.mRecords * static_cast<int>(k) + r;
                parameters[static_cast<size_t>(p)] = {&kind, r, kind.mFields[k]};
                ++claims[static_cast<size_t>(p)];
            }
        }
    }
    EXPECT_EQ(std::count(claims.begin(), claims.end(), 1), 1370) << "each method of one record, none left between";
    return parameters;
}

std::string H(int parameter, int value)
{
    return std::to_string(parameter) + "=" + std::to_string(value);
}

// FNV-1a, for pinning long byte runs and inform lists in a line.
class cDigest
{
public:
    void Add(const std::string& text)
    {
        for (char c : text)
        {
            Byte(static_cast<UBYTE>(c));
        }
        Byte(0);
    }
    void Byte(UBYTE byte)
    {
        mValue ^= byte;
        mValue *= 16777619u;
    }
    unsigned mValue = 2166136261u;
};

class SceneSafeParametersTest : public cSceneSafeFixture
{
protected:
    void SetUp() override
    {
        cSceneSafeFixture::SetUp();
        mAsker = std::make_unique<cRecordingListener>("Asker", 16);
    }
    void TearDown() override
    {
        mAsker.reset();
        cSceneSafeFixture::TearDown();
    }

    // The bytes a new listener that asks at once hears of a parameter.
    std::vector<UBYTE> Ask(UWORD parameter)
    {
        const UWORD method = static_cast<UWORD>(PARAMETER_BASE + parameter);
        mAsker->Clear();
        mAsker->ListenTo(*mManager, method, true);
        Drain();
        mAsker->StopListening(*mManager, method);
        Drain();
        std::vector<UBYTE> bytes;
        for (const cKivNetMessage& message : mAsker->WithMethod(method))
        {
            for (UWORD i = 0; i < message.GetLength(); ++i)
            {
                bytes.push_back(message.GetUBYTE(i));
            }
        }
        return bytes;
    }
    // What a status read told: how many messages the listeners heard and a digest of them, a digest of the status
    // then written, and how many records went to the receivers with a digest of them.
    template <class tCase>
    void ExpectOutcome(const tCase& c)
    {
        cDigest heard;
        for (const std::string& h : Heard())
        {
            heard.Add(h);
        }
        cDigest status;
        for (UBYTE byte : Status())
        {
            status.Byte(byte);
        }
        cDigest pushed;
        for (const std::string& call : mReceiver.mCalls)
        {
            pushed.Add(call);
        }
        EXPECT_EQ(Heard().size(), c.mHeard);
        EXPECT_EQ(heard.mValue, c.mHeardDigest);
        EXPECT_EQ(status.mValue, c.mStatusDigest);
        EXPECT_EQ(mReceiver.mCalls.size(), c.mPushed);
        EXPECT_EQ(pushed.mValue, c.mPushedDigest);
    }
    int SetFlags() const
    {
        int set = 0;
        for (const sKindMap& kind : Map())
        {
            for (int r = 0; r < kind.mRecords; ++r)
            {
                for (size_t f = 0; f < kind.mFields.size(); ++f)
                {
                    set += Flag(kind.mKind, static_cast<UBYTE>(r), static_cast<UBYTE>(f)) ? 1 : 0;
                }
            }
        }
        return set;
    }

    std::unique_ptr<cRecordingListener> mAsker;
};
} // namespace

// Each parameter set and cleared in turn: a flag sets its field alone and is passed on as it came; an "all"
// parameter sets every flag of its record, each told (in method order) before the message is passed on; a new
// listener hears the value kept.
TEST_F(SceneSafeParametersTest, EveryParameterSetsItsFlagOrItsRecordAndANewListenerHearsIt)
{
    const std::vector<sMapped> parameters = EveryParameter();
    CreateSafes();
    ListenToAll();
    for (int p = 0; p < 1370; ++p)
    {
        const sMapped& m = parameters[static_cast<size_t>(p)];
        ASSERT_NE(m.mKind, nullptr) << p;
        const eSafeKind kind = m.mKind->mKind;
        const UBYTE record = static_cast<UBYTE>(m.mRecord);
        for (const UBYTE value : {1, 0})
        {
            mScreen->Clear();
            Send(static_cast<UWORD>(p), value);
            std::vector<std::string> expected;
            if (m.mField < 0)
            {
                for (size_t k = 0; k < m.mKind->mFields.size(); ++k)
                {
                    expected.push_back(H(m.mKind->mFirstFlag + m.mKind->mRecords * static_cast<int>(k) + m.mRecord,
                                         value));
                }
                EXPECT_EQ(mManager->IsAllSet(kind, record), value == 1) << p;
                EXPECT_EQ(SetFlags(), value == 1 ? static_cast<int>(m.mKind->mFields.size()) : 0) << p;
            }
            else
            {
                EXPECT_EQ(Flag(kind, record, static_cast<UBYTE>(m.mField)), value == 1) << p;
                EXPECT_EQ(SetFlags(), value) << p;
            }
            expected.push_back(H(p, value));
            EXPECT_EQ(Heard(), expected) << p;
            EXPECT_EQ(Ask(static_cast<UWORD>(p)), std::vector<UBYTE>{value}) << p;
        }
    }
}

// What the listeners of one record hear, in order: a flag that completes or breaks the record tells its "all"
// parameter after the message; the first of a linked pair tells the partner's parameters beside its own; the
// sender hears what the manager tells but not its own message back; a byte other than 0 or 1 is logged, counts
// as set and goes on as it came.
TEST_F(SceneSafeParametersTest, TheListenersHearEachChangeInOrder)
{
    struct sCase
    {
        const char* mWhat;
        std::vector<std::pair<UWORD, UBYTE>> mBefore;
        UWORD mParameter;
        UBYTE mValue;
        std::vector<std::string> mScreen;
        std::vector<std::string> mPanel;
        int mBadBytes;
    };
    const sCase cases[] = {
        {"a DCA's last flag", {{1132, 1}, {1148, 1}, {1164, 1}}, 1180, 1, {H(1180, 1), H(1116, 1)}, {H(1116, 1)}, 0},
        {"a DCA's flag cleared", {{1116, 1}}, 1148, 0, {H(1148, 0), H(1116, 0)}, {H(1116, 0)}, 0},
        {"a MIDI strip's all",
         {},
         1222 + 5,
         1,
         {H(1254 + 5, 1), H(1286 + 5, 1), H(1222 + 5, 1)},
         {H(1254 + 5, 1), H(1286 + 5, 1)},
         0},
        {"an FX unit", {}, 672 + 3, 1, {H(672 + 3, 1)}, {}, 0},
        {"a value of 2 on a flag", {}, 1318 + 7, 2, {H(1318 + 7, 2)}, {}, 1},
        {"a value of 2 on an all", {}, 808 + 1, 2,
         {H(816 + 1, 1), H(824 + 1, 1), H(832 + 1, 1), H(840 + 1, 1), H(848 + 1, 1), H(808 + 1, 2)},
         {H(816 + 1, 1), H(824 + 1, 1), H(832 + 1, 1), H(840 + 1, 1), H(848 + 1, 1)},
         1},
        {"the first of a linked pair's last flag",
         {{48 + 48 * 0 + 2, 1}, {48 + 48 * 1 + 2, 1}, {48 + 48 * 2 + 2, 1}, {48 + 48 * 3 + 2, 1},
          {48 + 48 * 4 + 2, 1}, {48 + 48 * 5 + 2, 1}, {48 + 48 * 6 + 2, 1}, {48 + 48 * 7 + 2, 1},
          {48 + 48 * 8 + 2, 1}, {48 + 48 * 9 + 2, 1}, {48 + 48 * 10 + 2, 1}, {48 + 48 * 11 + 2, 1}},
         48 + 48 * 12 + 2,
         1,
         {H(48 + 48 * 12 + 2, 1), H(2, 1), H(3, 1)},
         {H(2, 1), H(3, 1)},
         0},
        {"the first of a linked pair's all",
         {},
         2,
         0,
         {},
         {},
         0},
    };
    mInputs.mSettings.mStereoLinked[1] = true; // inputs 2 and 3
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        CreateSafes();
        for (const auto& before : c.mBefore)
        {
            Send(before.first, before.second);
        }
        ListenToAll();
        for (UWORD p = 0; p < 1370; ++p)
        {
            mPanel->ListenTo(*mManager, static_cast<UWORD>(PARAMETER_BASE + p));
        }
        Drain();
        mPanel->Clear();
        cLogCapture log;
        Send(c.mParameter, c.mValue);
        if (c.mParameter == 2)
        {
            // Every flag of both channels in method order, then the message.
            std::vector<std::string> expected;
            for (int k = 0; k < 13; ++k)
            {
                expected.push_back(H(48 + 48 * k + 2, 0));
                expected.push_back(H(48 + 48 * k + 3, 0));
            }
            EXPECT_EQ(mPanel->Messages().size(), expected.size());
            expected.push_back(H(2, 0));
            EXPECT_EQ(Heard(), expected);
        }
        else
        {
            EXPECT_EQ(Heard(), c.mScreen);
            std::vector<std::string> panel;
            for (const cKivNetMessage& message : mPanel->Messages())
            {
                panel.push_back(H(message.mMethod - PARAMETER_BASE, message.GetUBYTE(0)));
            }
            EXPECT_EQ(panel, c.mPanel);
        }
        EXPECT_EQ(log.Count("Bad conversion to boolean for UBYTE with value 0x2"), c.mBadBytes);
    }
}

// Clear-all takes a message with or without a byte and clears everything; it answers no new listener. A flag or
// "all" message without its byte, or a message past the parameters, is logged and changes nothing; a longer
// flag message is taken by its first byte and goes on whole.
TEST_F(SceneSafeParametersTest, ClearAllAndTheMessagesDropped)
{
    CreateSafes();
    for (const std::vector<UBYTE>& bytes : {std::vector<UBYTE>{}, std::vector<UBYTE>{1}})
    {
        Send(0, 1);
        Send(1318, 1);
        mPanel->Send(mManager->GetHandle(), PARAMETER_BASE + 1370, bytes);
        Drain();
        EXPECT_EQ(SetFlags(), 0) << bytes.size();
    }
    {
        cLogCapture log;
        EXPECT_TRUE(Ask(1370).empty());
        EXPECT_EQ(log.Count("UpdateNewObject needs overloading"), 1);
    }

    Send(1318 + 4, 1);
    ListenToAll();
    for (const UWORD parameter : {UWORD(0), UWORD(1318 + 4), UWORD(1116)})
    {
        cLogCapture log;
        mPanel->Send(mManager->GetHandle(), static_cast<UWORD>(PARAMETER_BASE + parameter), {});
        Drain();
        EXPECT_EQ(log.Count("Message too short"), 1) << parameter;
    }
    {
        cLogCapture log;
        mPanel->Send(mManager->GetHandle(), PARAMETER_BASE + 1371, {0});
        Drain();
        EXPECT_EQ(log.Count("Unknown Method: 155B"), 1);
        EXPECT_EQ(log.Count("UpdateNewObject"), 0);
    }
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(SetFlags(), 1);
    EXPECT_TRUE(Flag(SAFE_PREAMP, 4, 0));

    mPanel->Send(mManager->GetHandle(), PARAMETER_BASE + 1208 + 2, {1, 7, 9});
    Drain();
    EXPECT_TRUE(Flag(SAFE_SOFTKEY, 0, 2));
    ASSERT_EQ(mScreen->Count(PARAMETER_BASE + 1208 + 2), 1);
    EXPECT_EQ(mScreen->WithMethod(PARAMETER_BASE + 1208 + 2)[0].GetLength(), 3);
    EXPECT_EQ(mManager->GetNumberOfParameters(), 1371);
}

// A status of each version, of a layout of counts of its own, read by a manager of another configuration: what
// the listeners hear (in order), the status then written and the records handed to the receivers (in order),
// pinned as digests of the bytes.
TEST_F(SceneSafeParametersTest, AStatusOfEachVersionTellsAndLeavesTheSame)
{
    struct sCase
    {
        UBYTE mVersion;
        size_t mHeard;
        unsigned mHeardDigest;
        unsigned mStatusDigest;
        size_t mPushed;
        unsigned mPushedDigest;
    };
    const sCase cases[] = {
        {1, 1362, 0x3932FAA2u, 0x32CD68D7u, 209, 0x318E5C40u}, {2, 1284, 0x6B67196Fu, 0xEBD20A71u, 199, 0x08BD15F1u},
        {3, 1284, 0x765A56BFu, 0xEF6778ADu, 199, 0xD6FAFD9Fu}, {4, 1284, 0xA810FD98u, 0xA50E488Cu, 199, 0xF0345139u},
        {5, 1284, 0x7DC0DF33u, 0x8F4E2851u, 199, 0x743F0002u}, {6, 1284, 0x20F3E499u, 0x365C160Au, 199, 0xD8331383u},
        {7, 1288, 0xD5BEACA7u, 0x4DF87CECu, 203, 0x5F36A748u}, {8, 1288, 0xB4205128u, 0xCE0EF4DAu, 203, 0xC4266071u},
    };
    mConfiguration = TestMixerConfiguration(2, 1, 3, 2, 1, 1, MAIN_MIX_LCR, 1, 2);
    mInputs.mSettings.mStereoLinked[3] = true;
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(int(c.mVersion));
        CreateSafes();
        Send(1370, 0);
        Send(1318 + 45, 1); // a preamp the old versions leave alone
        ListenToAll();
        mReceiver.mCalls.clear();
        std::vector<UBYTE> image(SceneSafeLayout::kStatusSizes[c.mVersion], 0);
        for (size_t i = 1; i < image.size(); ++i)
        {
            image[i] = (i * 5) % 7 < 3 ? 1 : 0;
        }
        image[0] = c.mVersion;
        if (c.mVersion >= 2)
        {
            const UBYTE header[] = {1, 2, 2, 1, 1, 1, 2, 2, 1};
            std::copy(std::begin(header), std::end(header), image.begin() + 1);
        }
        SendStatus(image);
        ExpectOutcome(c);
    }
}

// A stored configuration of more mix channels and FX sends than a status has records, read by a manager of more
// than it has too: a stored record past the last is no match (the channel cleared), a current channel past the
// last is left alone; any byte but 0 or 1 is logged and counts as set, except in the FX send block.
TEST_F(SceneSafeParametersTest, AStatusOfAConfigurationBeyondTheRecordsTellsAndLeavesTheSame)
{
    struct sCase
    {
        std::vector<UBYTE> mHeader;
        size_t mHeard;
        unsigned mHeardDigest;
        unsigned mStatusDigest;
        size_t mPushed;
        unsigned mPushedDigest;
    };
    const sCase cases[] = {
        {{18, 2, 0, 3, 1, 0, 4, 6, 5}, 1384, 0xB2F8118Eu, 0xEFCE60C5u, 211, 0xE7DB19EFu},
        {{255, 255, 255, 255, 255, 255, 255, 255, 255}, 1384, 0xDC85F1EFu, 0x136CA922u, 211, 0xA73308B3u},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0}, 1384, 0x5D8A31C4u, 0x14A3FB77u, 211, 0x27C9C282u},
    };
    // 26 mix channels (6 mono groups, 2 stereo groups, 3 mono auxes, 3 stereo auxes, L C R mains, 1 stereo and 2
    // mono matrices) and 10 FX sends.
    mConfiguration = TestMixerConfiguration(6, 2, 6, 4, 3, 3, MAIN_MIX_LCR, 1, 2);
    mInputs.mSettings.mStereoLinked[5] = true;
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(int(c.mHeader[0]));
        CreateSafes();
        Send(1370, 0);
        ListenToAll();
        mReceiver.mCalls.clear();
        std::vector<UBYTE> image(SceneSafeLayout::kLatestStatusSize, 0);
        for (size_t i = 1; i < image.size(); ++i)
        {
            image[i] = static_cast<UBYTE>((i * 3) % 11 < 4 ? (i * 3) % 11 : 0);
        }
        image[0] = SceneSafeLayout::kLatestStatusVersion;
        std::copy(c.mHeader.begin(), c.mHeader.end(), image.begin() + 1);
        cLogCapture log;
        SendStatus(image);
        EXPECT_EQ(log.Count("Bad conversion to boolean for UBYTE with value 0x"), 215);
        ExpectOutcome(c);
    }
}
