/*
 * Checks a scene-safe manager against fixed numbers: where its flags lie in the battery-backed
 * image, which parameters it announces and in what order, and which calls its receivers get. The
 * tests change flags in two ways, by messages from the panel and by direct calls such as SetAll,
 * and the two differ in which channels they reach and in whether a change is marked for a commit.
 * Links and mixer configuration are set before the manager is created, except where a change of
 * configuration is itself the subject.
 */
#include "SceneSafeFixture.h"

#include "kit/LogCapture.h"

#include <algorithm>

namespace
{
// Parameter numbers worked out from the parameter map: input channel c's flag k (Trim, HPF, Ins Attr, PEQ,
// Dynamics, Level, Mute, Pan, Routing, Delay, Direct Out, DCA, Name & Colour) is 48 + 48k + c; mix channel
// n's field k is 876 + 20k + n; FX send n's flag k is 816 + 8k + n.
constexpr UWORD InputParameter(int k, int c)
{
    // Parameters 0 to 47 each stand for all flags of one input, and 13 flags of 48 inputs then
    // fill 48 to 671. Mute of input 4 is 48 + 288 + 4 = 340.
    return static_cast<UWORD>(48 + 48 * k + c);
}
constexpr UWORD MixParameter(int k, int n)
{
    // Field 10 of mix 3 is 876 + 200 + 3 = 1079. Parameters 856 to 875, just below, stand for all
    // flags of one mix.
    return static_cast<UWORD>(876 + 20 * k + n);
}
constexpr int kInputMute = 6;

std::string H(int parameter, int value)
{
    // The same form as the entries of Heard, so the two can be compared.
    return std::to_string(parameter) + "=" + std::to_string(value);
}

class SceneSafeManagerTest : public cSceneSafeFixture
{
};

// Byte offsets in the battery-backed image, from the layout: validity word, inputs (624), FX units (8), FX
// returns (112), FX sends (40), mixes (240), DCAs (64), other (12), soft keys (14), preamps (52), MIDI strips
// (64), validity word.
TEST_F(SceneSafeManagerTest, TheBatteryBackedLayoutIsFixed)
{
    CreateSafes();
    // 1230 flag bytes and a validity word of two bytes at each end.
    EXPECT_EQ(mSRAM->GetNextFreePosition(), 1234u);
    const UBYTE* image = mSRAM->GetStartAddress();
    EXPECT_EQ(image[0], 0xC2);
    EXPECT_EQ(image[1], 0x13);
    EXPECT_EQ(image[1232], 0xEE);
    EXPECT_EQ(image[1233], 0x12);
    EXPECT_EQ(std::count(image + 2, image + 1232, 0), 1230) << "a blank image comes up all clear";

    // Parameter order and storage order differ: Trim is the first flag among the input parameters
    // but the seventh byte of the input's record.
    Send(InputParameter(0, 0), 1);        // input 0 Trim: field 6
    Send(MixParameter(9, 3), 1);          // mix 3 DCA: field 9
    Send(MixParameter(10, 3), 1);         // mix 3 Delay: field 10
    Send(672 + 7, 1);                     // FX unit 7
    Send(696 + 16 * 0 + 15, 1);           // FX return 15 PEQ: field 6
    Send(1196 + 11, 1);                   // other flag 11
    Send(1208 + 13, 1);                   // soft key 13
    Send(1318 + 49, 1);                   // preamp 49
    Send(1286 + 31, 1);                   // MIDI strip 31 Name & Colour: field 1
    // In the order of the sends above. DCA of mix 3, for example, lies at 2 + 784 + 36 + 9 = 831,
    // where 784 is the size of the inputs, FX units, returns and sends.
    const int expectedOffsets[] = {2 + 6,
                                   2 + 624 + 8 + 112 + 40 + 3 * 12 + 9,
                                   2 + 624 + 8 + 112 + 40 + 3 * 12 + 10,
                                   2 + 624 + 7,
                                   2 + 624 + 8 + 15 * 7 + 6,
                                   2 + 624 + 8 + 112 + 40 + 240 + 64 + 11,
                                   2 + 624 + 8 + 112 + 40 + 240 + 64 + 12 + 13,
                                   2 + 624 + 8 + 112 + 40 + 240 + 64 + 12 + 14 + 49,
                                   2 + 624 + 8 + 112 + 40 + 240 + 64 + 12 + 14 + 52 + 31 * 2 + 1};
    for (int offset : expectedOffsets)
    {
        EXPECT_EQ(image[offset], 1) << offset;
    }
    // Nine sends and nine bytes set, so no neighbouring flag was touched.
    EXPECT_EQ(std::count(image + 2, image + 1232, 1), 9);

    // After a restart the flags are there again.
    mManager.reset();
    OpenSRAM();
    CreateSafes();
    EXPECT_TRUE(Flag(SAFE_MIX, 3, sMixSafes::MIX_DCA));
    EXPECT_TRUE(Flag(SAFE_PREAMP, 49, 0));
    // These are the calls of the nine sends; reading the flags back added none.
    EXPECT_EQ(mReceiver.mCalls.size(), 9u) << "construction pushes nothing";
}

TEST_F(SceneSafeManagerTest, AWrongValidityWordClearsEveryFlagOfThatInstanceAlone)
{
    CreateSafes();
    Send(0, 1);
    mManager.reset();
    {
        // The second instance takes the bytes right after the first. Its scope ends before the
        // image is closed.
        mSRAM->SetNextFreePosition(1234);
        cSceneSafeManager second("Recall Filter manager", mSRAM.get(), false, true, false, &mConfiguration);
        second.SetAll(true);
    }
    // This is the last byte of the first instance's closing word. The opening word is still right,
    // so one damaged word is enough to clear the flags.
    mSRAM->GetStartAddress()[1233] ^= 0xFF;
    OpenSRAM();
    CreateSafes();
    EXPECT_FALSE(mManager->IsAllSet(SAFE_INPUT, 0));
    EXPECT_EQ(mSRAM->GetStartAddress()[1233], 0x12) << "the words are written again";
    mSRAM->SetNextFreePosition(1234);
    cSceneSafeManager secondAgain("Recall Filter manager", mSRAM.get(), false, true, false, &mConfiguration);
    EXPECT_TRUE(secondAgain.IsAllSet(SAFE_PREAMP, 51)) << "the next instance kept its flags";
}

TEST_F(SceneSafeManagerTest, AFlagOfTheFirstOfALinkedPairIsCopiedToTheSecondAndOnlyTheMessageIsForwarded)
{
    // Entry p links inputs 2p and 2p + 1.
    mInputs.mSettings.mStereoLinked[2] = true; // inputs 4 and 5
    CreateSafes();
    ListenToAll();
    Send(InputParameter(kInputMute, 4), 1);
    EXPECT_TRUE(Flag(SAFE_INPUT, 4, sInputSafes::INPUT_MUTE));
    EXPECT_TRUE(Flag(SAFE_INPUT, 5, sInputSafes::INPUT_MUTE));
    EXPECT_EQ(Heard(), std::vector<std::string>{H(InputParameter(kInputMute, 4), 1)});
    // The receiver gets one call, for input 4; the copy to input 5 is not handed on separately.
    EXPECT_EQ(mReceiver.mCalls, std::vector<std::string>{"InputSafe 4 0100000000000"});

    // The "all" state of input 4 changes: parameters 4 and 5 are announced with it.
    Send(4, 1);
    mScreen->Clear();
    // All 13 flags of both inputs are set at this point, so clearing one of them ends that state
    // for both.
    Send(InputParameter(kInputMute, 4), 0);
    EXPECT_EQ(Heard(), (std::vector<std::string>{H(InputParameter(kInputMute, 4), 0), H(4, 0), H(5, 0)}));

    // Through the second channel only the second changes.
    Send(InputParameter(kInputMute, 5), 1);
    EXPECT_FALSE(Flag(SAFE_INPUT, 4, sInputSafes::INPUT_MUTE));
    EXPECT_TRUE(Flag(SAFE_INPUT, 5, sInputSafes::INPUT_MUTE));
}

TEST_F(SceneSafeManagerTest, AnAllParameterSetsEveryFlagOfTheChannelAndOfItsPartner)
{
    mInputs.mSettings.mStereoLinked[0] = true;
    CreateSafes();
    ListenToAll();
    Send(0, 1);
    EXPECT_TRUE(mManager->IsAllSet(SAFE_INPUT, 0));
    EXPECT_TRUE(mManager->IsAllSet(SAFE_INPUT, 1));
    std::vector<std::string> expected;
    for (int k = 0; k < 13; ++k)
    {
        // The partner follows flag by flag, so the channels alternate: 48, 49, 96, 97 and so on.
        expected.push_back(H(InputParameter(k, 0), 1));
        expected.push_back(H(InputParameter(k, 1), 1));
    }
    // That makes 27 messages. Parameter 1, which stands for all flags of the partner, is not among
    // them.
    expected.push_back(H(0, 1));
    EXPECT_EQ(Heard(), expected) << "13 flags of both channels, then parameter 0 as received";
    EXPECT_TRUE(mManager->HasChanges());

    // Without the link, input 3 alone.
    Send(3, 1);
    EXPECT_TRUE(mManager->IsAllSet(SAFE_INPUT, 3));
    EXPECT_FALSE(Flag(SAFE_INPUT, 2, sInputSafes::INPUT_TRIM));
}

TEST_F(SceneSafeManagerTest, AnAllParameterFollowsTheLastFlag)
{
    CreateSafes();
    Listen(1116 + 2); // DCA 2: all
    for (int k = 0; k < 3; ++k)
    {
        // Parameters 1134, 1150 and 1166 are three of the four flags of DCA 2, so its "all" state
        // is still off. The fourth, 1182, turns it on.
        Send(static_cast<UWORD>(1132 + 16 * k + 2), 1);
    }
    EXPECT_TRUE(Heard().empty());
    Send(1132 + 16 * 3 + 2, 1);
    EXPECT_EQ(Heard(), std::vector<std::string>{H(1116 + 2, 1)});
    mScreen->Clear();
    // One cleared flag is enough to end the state.
    Send(1132 + 16 * 0 + 2, 0);
    EXPECT_EQ(Heard(), std::vector<std::string>{H(1116 + 2, 0)});

    // A new listener that asks at once hears the current value.
    mScreen->Send(mManager->GetHandle(), M_OBJECT_ADD_TO_INFORM_LIST,
                  {0, 0, Hi(mScreen->GetHandle()), Lo(mScreen->GetHandle()), 0x14, 0x6B, 0x14, 0x6B, 0, 1});
    Drain();
    // The method is PARAMETER_BASE, 0x1000, plus 1131.
    ASSERT_EQ(mScreen->Count(0x146B), 1); // parameter 1131: DCA 15, all
    EXPECT_EQ(mScreen->WithMethod(0x146B)[0].GetUBYTE(0), 0);
}

TEST_F(SceneSafeManagerTest, AByteOtherThanZeroOrOneIsLoggedAndSetsTheFlag)
{
    CreateSafes();
    cLogCapture log;
    Send(1318, 2);
    EXPECT_TRUE(Flag(SAFE_PREAMP, 0, 0));
    EXPECT_EQ(log.Count("Bad conversion to boolean for UBYTE with value 0x2"), 1);
}

TEST_F(SceneSafeManagerTest, EachInstanceHandsItsFlagsToItsOwnReceivers)
{
    // mCalls holds what the ten sends below should produce, in their order. A manager with neither
    // role hands nothing on.
    struct sCase
    {
        bool mSafes;
        bool mFilters;
        std::vector<std::string> mCalls;
    };
    const sCase cases[] = {
        {true, false, {"MixSafe 2 000000000010", "OtherSafe 0 000000001000", "StripAssignsSafe 0 000001001000",
                       "KeySafe 3 1", "MIDIStripSafe 4 01", "PreampSafe 50 1", "FXSafe 1 1", "FXReturnSafe 6 0000001",
                       "FXSendSafe 7 00001", "DCASafe 0 0100"}},
        {false, true, {"MixFilter 2 000000000010", "OtherFilter 0 000000001000", "StripAssignsFilter 0 000001001000",
                       "KeyFilter 3 1", "MIDIStripFilter 4 01", "PreampFilter 50 1", "FXFilter 1 1",
                       "FXReturnFilter 6 0000001", "FXSendFilter 7 00001", "DCAFilter 0 0100"}},
        {false, false, {}},
    };
    for (const sCase& c : cases)
    {
        Create("Manager", c.mSafes, c.mFilters);
        // Create reuses the same bytes, so the flags of the previous case are still set. Without
        // this, the first "Other" record of the second case would carry flag 5 as well as flag 8.
        Send(SceneSafeLayout::kClearAllParameter, 0);
        mReceiver.mCalls.clear();
        Send(MixParameter(10, 2), 1); // mix 2 Delay
        Send(1196 + 8, 1);            // Rivlo Monitor Mode: the engine's
        // The surface gets the whole record, so flag 8 from the send before shows up again beside
        // flag 5: 000001001000.
        Send(1196 + 5, 1);            // Strip Assigns bank 2: the surface's
        Send(1208 + 3, 1);            // soft key 3
        Send(1286 + 4, 1);            // MIDI strip 4 Name & Colour
        Send(1318 + 50, 1);           // preamp 50
        Send(672 + 1, 1);             // FX unit 1
        Send(696 + 6, 1);             // FX return 6 PEQ
        Send(816 + 8 * 4 + 7, 1);     // FX send 7 Name & Colour
        // DCA flags are numbered 1132 + 16k + n. Level is k = 1 and so the second digit of 0100.
        Send(1132 + 16 * 1 + 0, 1);   // DCA 0 Level
        EXPECT_EQ(mReceiver.mCalls, c.mCalls);
    }
}

TEST_F(SceneSafeManagerTest, ClearingEveryFlagReachesChannelsThatDoNotExist)
{
    mConfiguration = TestMixerConfiguration(0, 0, 6, 0, 0, 0, MAIN_MIX_NONE);
    CreateSafes();
    // The configuration has six FX sends, 0 to 5. A message sets the flags of 6 and 7 all the
    // same, while SetAll below goes by the configuration.
    Send(808 + 6, 1);
    Send(808 + 7, 1);
    mManager->SetAll(true);
    EXPECT_TRUE(mManager->IsAllSet(SAFE_FX_SEND, 5));
    EXPECT_TRUE(mManager->IsAllSet(SAFE_FX_SEND, 6)) << "set before, left alone";
    Send(MixParameter(0, 19), 1);

    ListenToAll();
    {
        cLogCapture log;
        mManager->CommitChanges(false);
        EXPECT_EQ(log.Count("PatchManager was NULL for Scene safe manager"), 1) << "no scene manager";
    }
    // Clearing everything needs no data byte, unlike a flag parameter.
    mPanel->Send(mManager->GetHandle(), PARAMETER_BASE + SceneSafeLayout::kClearAllParameter, {});
    Drain();
    for (int kind = 0; kind < SAFE_KIND_COUNT; ++kind)
    {
        // The bounds come from the layout and not from the mixer configuration, so channels that
        // do not exist are checked too.
        const sSafeKindLayout& layout = SceneSafeLayout::Kind(static_cast<eSafeKind>(kind));
        for (UBYTE record = 0; record < layout.mRecords; ++record)
        {
            for (UBYTE field = 0; field < layout.mFlags; ++field)
            {
                EXPECT_FALSE(Flag(layout.mKind, record, field)) << kind << " " << int(record);
            }
        }
    }
    const std::vector<std::string> heard = Heard();
    // 1230 flags and 140 "all" parameters, for 48 inputs, 16 FX returns, 8 FX sends, 20 mixes, 16
    // DCAs and 32 MIDI strips. Flags that were clear already are announced too.
    EXPECT_EQ(heard.size(), 1370u) << "every parameter once, with 0";
    EXPECT_EQ(std::count_if(heard.begin(), heard.end(),
                            [](const std::string& h) { return h.substr(h.size() - 2) == "=0"; }),
              1370);
    EXPECT_EQ(heard.front(), H(MixParameter(0, 0), 0)) << "mix channels first";
    EXPECT_TRUE(mManager->HasChanges());
}

TEST_F(SceneSafeManagerTest, SetAllTouchesTheExistingChannelsAndCopiesTheFirstOfAStereoPair)
{
    // Three mono groups and one stereo group (mix channels 3 and 4), no other mixes, main mode None.
    mConfiguration = TestMixerConfiguration(3, 1, 1, 1, 0, 0, MAIN_MIX_NONE);
    CreateSafes();
    ListenToAll();
    mManager->SetAll(true);
    Drain();
    for (UBYTE m = 0; m < 20; ++m)
    {
        // The mono groups take mixes 0 to 2 and the stereo group takes 3 and 4, so five mixes
        // exist.
        EXPECT_EQ(mManager->IsAllSet(SAFE_MIX, m), m < 5) << int(m);
    }
    EXPECT_TRUE(mManager->IsAllSet(SAFE_FX_SEND, 1));
    EXPECT_FALSE(mManager->IsAllSet(SAFE_FX_SEND, 2));
    EXPECT_FALSE(mManager->HasChanges()) << "SetAll is not a change to commit";
    EXPECT_EQ(mReceiver.Count("MixSafe 4"), 0) << "the second of the pair follows in memory only";
    const std::vector<std::string> heard = Heard();
    ASSERT_FALSE(heard.empty());
    // The screen is told of mix 4 although the receiver is not, both of its flags and, below, of
    // its "all" parameter, 860.
    EXPECT_NE(std::find(heard.begin(), heard.end(), H(MixParameter(11, 4), 1)), heard.end())
        << "announced with the first";
    EXPECT_NE(std::find(heard.begin(), heard.end(), H(856 + 4, 1)), heard.end());
    EXPECT_EQ(heard.front(), H(1318, 1)) << "preamps first";
    // 1253 is the "all" parameter of strip 31.
    EXPECT_EQ(heard.back(), H(1222 + 31, 1)) << "MIDI strips last";
}

TEST_F(SceneSafeManagerTest, AMixerConfigurationChangeClearsMixesFXUnitsAndSendsAndPushesInputsAgain)
{
    mConfiguration = TestMixerConfiguration(2, 0, 2, 0, 0, 0, MAIN_MIX_LR);
    CreateSafes();
    mManager->SetAll(true);
    mReceiver.mCalls.clear();
    mConfiguration = TestMixerConfiguration(4, 0, 1, 0, 0, 0, MAIN_MIX_LR);
    // The configuration was changed in place, through the address the manager was given, so the
    // manager has to be told.
    mManager->MixerConfigurationChanged();
    for (UBYTE m = 0; m < 20; ++m)
    {
        EXPECT_FALSE(Flag(SAFE_MIX, m, sMixSafes::MIX_LEVEL));
    }
    EXPECT_FALSE(Flag(SAFE_FX_UNIT, 0, 0));
    EXPECT_FALSE(Flag(SAFE_FX_SEND, 0, 0));
    EXPECT_TRUE(mManager->IsAllSet(SAFE_INPUT, 47));
    EXPECT_TRUE(mManager->IsAllSet(SAFE_FX_RETURN, 15));
    // Inputs and FX returns keep their flags and are handed on again, one call for each record,
    // with the returns last.
    EXPECT_EQ(mReceiver.Count("InputSafe "), 48);
    EXPECT_EQ(mReceiver.Count("FXReturnSafe "), 16);
    EXPECT_EQ(mReceiver.mCalls.back(), "FXReturnSafe 15 1111111");
}

TEST_F(SceneSafeManagerTest, ClearingOneInputChannelLeavesItsPartner)
{
    mInputs.mSettings.mStereoLinked[5] = true;
    CreateSafes();
    // Sets input 10 and, through the link, input 11.
    Send(10, 1);
    ListenToAll();
    mReceiver.mCalls.clear();
    mManager->ClearInputChannel(10);
    Drain();
    EXPECT_FALSE(mManager->IsAllSet(SAFE_INPUT, 10));
    EXPECT_TRUE(mManager->IsAllSet(SAFE_INPUT, 11));
    // The 13 flags of input 10 and its "all" parameter. Unlike a message, this call does not
    // follow the link.
    EXPECT_EQ(HeardCount(), 14);
    EXPECT_EQ(mReceiver.mCalls, std::vector<std::string>{"InputSafe 10 0000000000000"});
}

TEST_F(SceneSafeManagerTest, InitialiseSafesPushesEveryRecordAsSceneSafes)
{
    CreateSafes();
    Send(1196 + 4, 1);
    mReceiver.mCalls.clear();
    mManager->InitialiseSafes();
    // Whole records are counted by kind, and the space that ends most prefixes keeps the names
    // apart. Soft keys stop at the 10 switches the receiver reports, not at the 14 kept.
    const struct
    {
        const char* mPrefix;
        int mCount;
    } expected[] = {{"InputSafe ", 48},    {"FXSafe ", 8},          {"FXReturnSafe ", 16}, {"FXSendSafe ", 8},
                    {"MixSafe ", 20},      {"DCASafe ", 16},        {"OtherSafe ", 1},     {"PreampSafe ", 52},
                    {"MIDIStripSafe ", 32}, {"KeySafe ", 10},       {"StripAssignsSafe 0 000010000000", 1}};
    for (const auto& e : expected)
    {
        EXPECT_EQ(mReceiver.Count(e.mPrefix), e.mCount) << e.mPrefix;
    }
    // The sum of the counts above, so no other call was made.
    EXPECT_EQ(mReceiver.mCalls.size(), 212u);

    cLogCapture log;
    // Without receivers the push is logged once for the engine and once for the surface.
    mManager->SetEngineReceiver(nullptr);
    mManager->SetSurfaceReceiver(nullptr);
    mManager->InitialiseSafes();
    EXPECT_EQ(log.Count("MardoBox doesn't exist"), 1);
    EXPECT_EQ(log.Count("Surface doesn't exist"), 1);
}

// Takes the scene manager's place and counts the commits asked of it.
class cCountingCommitter : public cFilterPageCommitter
{
public:
    void CommitFilterPageFilter() override { ++mCommits; }
    int mCommits = 0;
};

TEST_F(SceneSafeManagerTest, TheScenesPageManagerCommitsItsEditsOnTheNextTick)
{
    cCountingCommitter committer;
    // With neither role set, flags go to no receiver. The last argument puts the manager on the
    // tick list.
    Create("Scenes Page Recall Filter manager", false, false, true);
    mManager->SetPatchManager(&committer);
    Tick();
    EXPECT_EQ(committer.mCommits, 0) << "nothing changed";
    Send(100, 1);
    EXPECT_TRUE(mReceiver.mCalls.empty()) << "its flags go nowhere";
    Tick();
    EXPECT_EQ(committer.mCommits, 1);
    // The first commit used up the change, so a further tick has nothing to commit.
    Tick();
    EXPECT_EQ(committer.mCommits, 1);
    // With true it commits although nothing has changed since.
    mManager->CommitChanges(true);
    EXPECT_EQ(committer.mCommits, 2);

    cLogCapture log;
    // Taking the committer away is logged at once, without a commit being tried.
    mManager->SetPatchManager(nullptr);
    EXPECT_EQ(log.Count("PatchManager was NULL for Scenes Page Recall Filter manager"), 1);

    // The safes manager is on no tick list and has no scene manager: an edit is only marked.
    CreateSafes();
    Send(100, 1);
    Tick();
    EXPECT_TRUE(mManager->HasChanges());
}
} // namespace

// A new listener that asks at once hears a flag as it is kept; a flag message without its byte is logged and
// dropped, changing nothing and telling no one.
TEST_F(SceneSafeManagerTest, ANewListenerHearsAFlagAndAShortMessageIsDropped)
{
    CreateSafes();
    Send(InputParameter(kInputMute, 4), 1);
    const UWORD method = static_cast<UWORD>(PARAMETER_BASE + InputParameter(kInputMute, 4));
    mScreen->Send(mManager->GetHandle(), M_OBJECT_ADD_TO_INFORM_LIST,
                  {0, 0, Hi(mScreen->GetHandle()), Lo(mScreen->GetHandle()), Hi(method), Lo(method), Hi(method),
                   Lo(method), 0, 1});
    Drain();
    // The trailing 1 in the request brought this message; the flag itself was set before the
    // screen began to listen.
    EXPECT_EQ(Heard(), std::vector<std::string>{H(InputParameter(kInputMute, 4), 1)});

    ListenToAll();
    cLogCapture log;
    // The method is that of a flag now set, so a missing byte wrongly read as 0 would show as a
    // cleared flag.
    mPanel->Send(mManager->GetHandle(), method, {});
    Drain();
    EXPECT_EQ(log.Count("Message too short"), 1);
    EXPECT_TRUE(Flag(SAFE_INPUT, 4, sInputSafes::INPUT_MUTE));
    // ListenToAll emptied the screen's list, so an empty list here means the short message
    // announced nothing.
    EXPECT_TRUE(Heard().empty());
}
