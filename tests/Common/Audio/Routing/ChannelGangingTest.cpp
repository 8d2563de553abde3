/*
 * Drives channel ganging through messages and checks what follows: the gangs it keeps, the links
 * made at the processing objects, the copies asked of the mixers and the records passed on. The
 * fixture fills in the mixer configuration, then builds the ganging on the fixture's SRAM with one
 * recorder standing for both mixers. Send() delivers a message and drains the queue, so stored
 * gangs and mixer copies can be checked straight after it, while parameter links are read after
 * LinkAll(). Members in a record count from 0, so member 3 is the object named "Input Channel 04".
 */
#include "Common/Audio/Routing/ChannelGanging.h"
#include "Common/Audio/Mixers/GangMixerCopies.h"
#include "KivNet/Core/SystemBuilder.h"
#include "kit/EngineFixture.h"
#include "kit/GangRecords.h"
#include "kit/LogCapture.h"
#include "kit/MessageBytes.h"
#include "kit/RecordingListener.h"
#include "kit/TestInputConfiguration.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Every copy a mixer was asked for, as "what from to".
class cRecordingMixers : public cInputMixerGangCopies, public cMixMixerGangCopies
{
public:
    void CopyFaderLevel(UBYTE from, UBYTE to) override { Note("fader", from, to); }
    void CopyMute(UBYTE from, UBYTE to) override { Note("mute", from, to); }
    void CopyMainPan(UBYTE from, UBYTE to) override { Note("main pan", from, to); }
    void CopySendPans(UBYTE from, UBYTE to) override { Note("send pans", from, to); }
    void CopyRouting(UBYTE from, UBYTE to) override { Note("routing", from, to); }
    void CopyAuxSendPans(UBYTE from, UBYTE to) override { Note("aux send pans", from, to); }
    void CopyMatrixSendPans(UBYTE from, UBYTE to) override { Note("matrix send pans", from, to); }
    void CopyMatrixSends(UBYTE from, UBYTE to) override { Note("matrix sends", from, to); }

    // Both mixer interfaces write to one list, so a test can compare the order of the copies as
    // well as their arguments: CopyFaderLevel(3, 1) becomes "fader 3 1".
    void Note(const char* what, UBYTE from, UBYTE to)
    {
        mCalls.push_back(std::string(what) + " " + std::to_string(from) + " " + std::to_string(to));
    }
    std::vector<std::string> mCalls;
};

class ChannelGangingTest : public cEngineFixture
{
protected:
    // The configuration is complete before Start(), because the ganging receives it in its
    // constructor. It lays out mono groups as mix channels 0-1, stereo groups as 2-5 and stereo
    // auxes as 6-9; the mix numbers expected further down follow from this.
    void SetUp() override
    {
        cEngineFixture::SetUp();
        mConfiguration.mMonoGroups = 2;
        mConfiguration.mStereoGroups = 2;
        mConfiguration.mStereoAuxes = 2;
        mConfiguration.mMainMixMode = MAIN_MIX_LR;
        mTester = std::make_unique<cRecordingListener>("Gang Tester");
        Start();
    }
    // The ganging goes first, as it was given raw pointers to the SRAM and to the mixer recorder.
    // The base fixture is torn down after everything built on it is gone.
    void TearDown() override
    {
        mGanging.reset();
        mTester.reset();
        mObjects.clear();
        cEngineFixture::TearDown();
    }
    // Separate from SetUp() so that a test can build a second ganging on the same memory. The
    // mixers are set again each time, since they belong to the new object.
    void Start()
    {
        mGanging = std::make_unique<cChannelGangingMaster>(mConfiguration, mSRAM.get());
        mGanging->SetInputMixer(&mMixers);
        mGanging->SetMixMixer(&mMixers);
    }

    // Processing objects that record what the system builder asks of them.
    cRecordingListener& Object(const std::string& name)
    {
        // The listeners are held by pointer, so references handed out earlier stay valid when the
        // vector grows.
        mObjects.push_back(std::make_unique<cRecordingListener>(name.c_str(), 48));
        return *mObjects.back();
    }
    void ClearObjects()
    {
        for (auto& object : mObjects)
        {
            object->Clear();
        }
    }

    // The queue is drained before returning, so replies and passed-on records have arrived when
    // the caller checks for them.
    void Send(UWORD method, const std::vector<UBYTE>& data)
    {
        mTester->Send(mGanging->GetHandle(), method, data);
        Drain();
    }
    // Builds a whole status: a version byte of 1 and eight records of 22 bytes, 177 in all. Gangs
    // not given get the record that empty memory gives, no strip type with fader and mute shared,
    // so Status({}) returns the ganging to its starting state.
    std::vector<UBYTE> Status(const std::vector<std::vector<UBYTE>>& gangs)
    {
        std::vector<UBYTE> status{1};
        for (int g = 0; g < 8; ++g)
        {
            const std::vector<UBYTE> record =
                g < static_cast<int>(gangs.size()) ? gangs[g] : GangRecord(0, {}, {GANG_FADER, GANG_MUTE});
            status.insert(status.end(), record.begin(), record.end());
        }
        return status;
    }
    // The parameters a listener was linked to, as the adds it received (offset 6: its own parameter).
    static std::vector<UWORD> LinkedParameters(const cRecordingListener& object,
                                               UWORD method = M_OBJECT_ADD_TO_INFORM_LIST)
    {
        // Arrival order and duplicates are kept, so a caller can compare the sequence or count how
        // often the same parameters were linked.
        std::vector<UWORD> parameters;
        for (const cKivNetMessage& message : object.WithMethod(method))
        {
            parameters.push_back(message.GetUWORD(6));
        }
        return parameters;
    }

    sMixerConfigurationSettings mConfiguration;
    cTestInputConfiguration mInputs;
    cRecordingMixers mMixers;
    std::unique_ptr<cRecordingListener> mTester;
    std::vector<std::unique_ptr<cRecordingListener>> mObjects;
    std::unique_ptr<cChannelGangingMaster> mGanging;
};
} // namespace

// The block is a two-byte value, eight gangs of 28 bytes and another two-byte value: the second
// value sits at 2 + 224 = 226 and the next free position is 228. A gang takes more room here than
// the 22 bytes of its message record.
TEST_F(ChannelGangingTest, EmptyMemoryGivesEightEmptyGangsSharingFaderAndMute)
{
    EXPECT_EQ(mSRAM->GetNextFreePosition(), 2u + 8u * 28u + 2u);
    const UBYTE* image = mSRAM->GetStartAddress();
    UWORD first;
    UWORD second;
    std::memcpy(&first, image, 2);
    std::memcpy(&second, image + 226, 2);
    EXPECT_EQ(first, 43818);
    EXPECT_EQ(second, 12750);
    for (UBYTE g = 0; g < 8; ++g)
    {
        const sChannelGang* gang = mGanging->GetGang(g);
        ASSERT_NE(gang, nullptr);
        EXPECT_EQ(gang->mStripType, 0u);
        EXPECT_FALSE(gang->HasMember(0));
        EXPECT_TRUE(gang->IsSet(GANG_FADER));
        EXPECT_TRUE(gang->IsSet(GANG_MUTE));
        EXPECT_FALSE(gang->IsSet(GANG_COMP));
    }
    // Gang 8 is one past the last. The answer is null and a log entry, so a caller has to check
    // the pointer.
    cLogCapture log;
    EXPECT_EQ(mGanging->GetGang(8), nullptr);
    EXPECT_EQ(log.Count("GangNumber - out-of-bounds"), 1);
}

// The member listed first leads, whatever its number: with {3, 1, 8} channel 04 is the source and
// channels 02 and 09 follow. Links are looked at after LinkAll(), whereas the fader is copied
// while the record is handled.
TEST_F(ChannelGangingTest, InputGangLinksItsMembersToTheFirst)
{
    cRecordingListener& scf04 = Object("SCF Comp, Input Channel 04");
    cRecordingListener& comp04 = Object("Compressor, Input Channel 04");
    cRecordingListener& comp02 = Object("Compressor, Input Channel 02");
    cRecordingListener& comp09 = Object("Compressor, Input Channel 09");
    Object("SCF Comp, Input Channel 02");
    Object("SCF Comp, Input Channel 09");

    Send(PARAMETER_BASE + 2, GangRecord(STRIP_INPUT, {3, 1, 8}, {GANG_COMP, GANG_FADER}));
    LinkAll();
    const std::vector<UWORD> compressor{0x1008, 0x1000, 0x1001, 0x1002, 0x1003, 0x1004,
                                        0x1006, 0x1007, 0x1009, 0x100A, 0x100B};
    // Both ways: the members listen to channel 04's objects and it to theirs.
    EXPECT_EQ(LinkedParameters(comp02), compressor);
    EXPECT_EQ(LinkedParameters(comp09), compressor);
    // Channel 04 is linked with two followers, so it receives two full sets of adds, 2 x 11 = 22.
    EXPECT_EQ(LinkedParameters(comp04).size(), 2 * compressor.size());
    // Channel 04's values reach the members (inform now), except for the side-chain filter's first
    // parameter.
    const std::vector<cKivNetMessage> adds = scf04.WithMethod(M_OBJECT_ADD_TO_INFORM_LIST);
    ASSERT_EQ(adds.size(), 6u);
    EXPECT_EQ(adds[0].GetUWORD(6), 0x1000);
    EXPECT_EQ(adds[0].GetUBYTE(9), 0);
    EXPECT_EQ(adds[1].GetUBYTE(9), 1);
    // The compressor is shared by links alone. The fader needs a mixer copy, one from the leader
    // to each follower.
    EXPECT_EQ(mMixers.mCalls, (std::vector<std::string>{"fader 3 1", "fader 3 8"}));
    EXPECT_TRUE(mGanging->IsInInputGang(8));
    EXPECT_EQ(mGanging->GetInputGangNumber(8), 2);
    EXPECT_FALSE(mGanging->IsInInputGang(4));

    // The same status twice: the second changes nothing and links nothing.
    const std::vector<UBYTE> status = Status({GangRecord(STRIP_INPUT, {3, 1, 8}, {GANG_COMP})});
    // This status puts the gang at number 0 and empties number 2, so the old links are removed
    // once before the same ones are made again.
    Send(M_ALL_SET_CURRENT_STORE, status);
    LinkAll();
    EXPECT_EQ(LinkedParameters(comp02, M_OBJECT_REMOVE_FROM_INFORM_LIST), compressor);
    // Cleared here so that whatever is recorded from now on comes from the repeated status.
    ClearObjects();
    mMixers.mCalls.clear();
    Send(M_ALL_SET_CURRENT_STORE, status);
    LinkAll();
    for (const auto& object : mObjects)
    {
        EXPECT_TRUE(object->Messages().empty()) << object->GetName();
    }
    EXPECT_TRUE(mMixers.mCalls.empty());
}

// Members count within their strip type, while the mixer copies use mix channel numbers. Stereo
// aux member n starts at 6 + 2n, so {0, 1} copies from 6 to 8, one copy for a stereo strip, by its
// left channel.
TEST_F(ChannelGangingTest, StereoMixGangLinksTheLeftHalvesAndCopiesByMixChannel)
{
    cRecordingListener& aux1 = Object("Parametric EQ, Stereo Aux Channel 01 Left");
    cRecordingListener& aux2 = Object("Parametric EQ, Stereo Aux Channel 02 Left");
    Send(PARAMETER_BASE, GangRecord(STRIP_STEREO_AUX, {0, 1}, {GANG_PEQ, GANG_PAN, GANG_ROUTING}));
    LinkAll();
    EXPECT_EQ(LinkedParameters(aux2), (std::vector<UWORD>{0x1000, 0x1001, 0x1002}));
    EXPECT_EQ(LinkedParameters(aux1), (std::vector<UWORD>{0x1000, 0x1001, 0x1002}));
    // Stereo auxes 1 and 2 are mix channels 6 and 8; auxes have no main pan or aux sends.
    EXPECT_EQ(mMixers.mCalls, (std::vector<std::string>{"matrix send pans 6 8", "routing 6 8", "matrix sends 6 8"}));
    // Channel 9 is the right half of the second stereo aux. It counts as ganged although the
    // copies name channel 8.
    EXPECT_TRUE(mGanging->IsInMixGang(9));
    EXPECT_EQ(mGanging->GetMixGangNumber(9), 0);

    cLogCapture log;
    // A channel in no gang gets the number 0, which is also the number of a real gang, so the
    // result means nothing unless IsInMixGang() is true.
    EXPECT_FALSE(mGanging->IsInMixGang(0));
    EXPECT_EQ(mGanging->GetMixGangNumber(0), 0);
    EXPECT_EQ(log.Count("Channel is not in an Mix gang"), 1);

    // A group gang also copies the main pan and the aux send pans.
    mMixers.mCalls.clear();
    // The second stereo group leads here: its left channel is 2 + 2 x 1 = 4, and the first group's
    // is 2. Routing is not shared in this record, so no routing or matrix send copy is asked for.
    Send(PARAMETER_BASE + 1, GangRecord(STRIP_STEREO_GROUP, {1, 0}, {GANG_PAN}));
    EXPECT_EQ(mMixers.mCalls, (std::vector<std::string>{"main pan 4 2", "aux send pans 4 2", "matrix send pans 4 2"}));
}

// The odd input of a linked pair is taken out of the gang. Its slot becomes 255 and the later
// members keep their places, so {2, 5, 6} is stored as {2, 255, 6}.
TEST_F(ChannelGangingTest, SecondChannelOfALinkedPairLeavesAnInputGang)
{
    // Entry n stands for inputs 2n and 2n + 1.
    mInputs.mSettings.mStereoLinked[2] = true; // inputs 4 and 5
    cRecordingListener other("Other Gang Listener");
    AddParameterLink("Channel Ganging", PARAMETER_BASE + 3, "Gang Tester", PARAMETER_BASE + 3, false, false, false);
    AddParameterLink("Channel Ganging", PARAMETER_BASE + 3, "Other Gang Listener", PARAMETER_BASE + 3, false, false,
                     false);
    LinkAll();

    const std::vector<UBYTE> sent = GangRecord(STRIP_INPUT, {2, 5, 6}, {GANG_FADER});
    Send(PARAMETER_BASE + 3, sent);
    const sChannelGang* gang = mGanging->GetGang(3);
    EXPECT_EQ(gang->mMembers[0], 2);
    EXPECT_EQ(gang->mMembers[1], 255);
    EXPECT_EQ(gang->mMembers[2], 6);
    const std::vector<UBYTE> stored = GangRecord(STRIP_INPUT, {2, 255, 6}, {GANG_FADER});
    // The sender gets the stored record back, which differs from what it sent. The other listener
    // hears the stored record first and then the message as it was sent.
    ASSERT_EQ(mTester->Count(PARAMETER_BASE + 3), 1);
    EXPECT_EQ(MessageBytes(mTester->WithMethod(PARAMETER_BASE + 3)[0]), stored);
    const std::vector<cKivNetMessage> received = other.WithMethod(PARAMETER_BASE + 3);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(MessageBytes(received[0]), stored);
    EXPECT_EQ(MessageBytes(received[1]), sent);

    // Linking inputs 2 and 3 later takes member 3 out of a gang too.
    Send(PARAMETER_BASE + 4, GangRecord(STRIP_INPUT, {1, 3}, {GANG_FADER}));
    // InputConfigurationChanged() makes the ganging go through its stored gangs again. Member 1
    // stays because its pair, inputs 0 and 1, is not linked.
    mInputs.mSettings.mStereoLinked[1] = true;
    mGanging->InputConfigurationChanged();
    EXPECT_FALSE(mGanging->GetGang(4)->HasMember(3));
    EXPECT_TRUE(mGanging->GetGang(4)->HasMember(1));
}

// A new listener of a gang, linked with inform-now, hears its record; a record shorter than 22 bytes is logged
// and dropped, and a method past the eighth gang is not the ganging's.
TEST_F(ChannelGangingTest, ANewListenerHearsItsGangAndAShortRecordIsDropped)
{
    const std::vector<UBYTE> kept = GangRecord(STRIP_MONO_GROUP, {0, 1}, {GANG_MUTE});
    Send(PARAMETER_BASE + 7, kept);
    cRecordingListener late("Late Gang Listener");
    late.ListenTo(*mGanging, PARAMETER_BASE + 7, true);
    late.ListenTo(*mGanging, PARAMETER_BASE + 0, true);
    Drain();
    ASSERT_EQ(late.Count(PARAMETER_BASE + 7), 1);
    EXPECT_EQ(MessageBytes(late.WithMethod(PARAMETER_BASE + 7)[0]), kept);
    ASSERT_EQ(late.Count(PARAMETER_BASE + 0), 1);
    EXPECT_EQ(MessageBytes(late.WithMethod(PARAMETER_BASE + 0)[0]), GangRecord(0, {}, {GANG_FADER, GANG_MUTE}));

    cLogCapture log;
    // The mono group record above asked for a mute copy, which must not be counted against the
    // short record.
    mMixers.mCalls.clear();
    std::vector<UBYTE> shortRecord = GangRecord(STRIP_INPUT, {1, 2}, {GANG_FADER});
    // This leaves 21 bytes. Strip type and members differ from the gang already stored, so a
    // record taken in part would show below.
    shortRecord.pop_back();
    Send(PARAMETER_BASE + 7, shortRecord);
    EXPECT_EQ(log.Count("Message too short"), 1);
    EXPECT_EQ(mGanging->GetGang(7)->mStripType, static_cast<ULONG>(STRIP_MONO_GROUP));
    EXPECT_EQ(late.Count(PARAMETER_BASE + 7), 1) << "nothing passed on";
    EXPECT_TRUE(mMixers.mCalls.empty());

    // The gangs have methods PARAMETER_BASE + 0 to + 7. This record is well formed, so it is
    // refused for its method alone.
    Send(PARAMETER_BASE + 8, GangRecord(STRIP_INPUT, {1, 2}, {GANG_FADER}));
    EXPECT_EQ(log.Count("Unknown Method"), 1);
}

TEST_F(ChannelGangingTest, StatusIsCheckedKeptAndRecalledUnlessSafe)
{
    cLogCapture log;
    std::vector<UBYTE> status = Status({GangRecord(STRIP_MONO_GROUP, {0, 1}, {GANG_MUTE})});
    status[0] = 2;
    Send(M_ALL_SET_CURRENT_STORE, status);
    EXPECT_EQ(log.Count("Mismatched version numbers"), 1);
    EXPECT_EQ(mGanging->GetGang(0)->mStripType, 0u);

    status[0] = 1;
    mGanging->SetSceneSafe(true);
    Send(M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, status);
    EXPECT_EQ(mGanging->GetGang(0)->mStripType, 0u);
    mGanging->SetSceneSafe(false);
    Send(M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, status);
    EXPECT_EQ(mGanging->GetGang(0)->mStripType, static_cast<ULONG>(STRIP_MONO_GROUP));
    // One copy for all three sends: the wrong version and the recall while scene safe asked
    // nothing of the mixers.
    EXPECT_EQ(mMixers.mCalls, (std::vector<std::string>{"mute 0 1"}));

    mTester->Clear();
    // The reply has the layout of the status that was sent, so it can be recalled as it is. It
    // matches in full because the seven gangs not named already held the default record.
    Send(M_ALL_GET_CURRENT_STORE, {});
    ASSERT_EQ(mTester->Count(M_REPLY_OK), 1);
    EXPECT_EQ(MessageBytes(mTester->WithMethod(M_REPLY_OK)[0]), status);

    // The gangs survive a power cycle.
    mGanging.reset();
    OpenSRAM();
    Start();
    EXPECT_EQ(mGanging->GetGang(0)->mStripType, static_cast<ULONG>(STRIP_MONO_GROUP));
    EXPECT_TRUE(mGanging->GetGang(0)->HasMember(1));
}

// The leader is not counted: three members give two messages and two members give one. Unknown
// types such as 40 get a message of their own, and neither kind reaches the mixers.
TEST_F(ChannelGangingTest, TypesThatCannotBeGangedAreLoggedPerMember)
{
    cLogCapture log;
    Send(PARAMETER_BASE + 5, GangRecord(STRIP_DCA, {0, 1, 2}, {GANG_FADER}));
    EXPECT_EQ(log.Count("Channel type cannot be ganged mChannelStripType = 13"), 2);
    Send(PARAMETER_BASE + 6, GangRecord(40, {0, 1}, {}));
    EXPECT_EQ(log.Count("Unknown mChannelStripType = 40"), 1);
    EXPECT_TRUE(mMixers.mCalls.empty());
}

// A status is taken whole: a version 1 record cut short changes nothing; one with bytes past the eight gangs is
// read as far as the gangs go.
TEST_F(ChannelGangingTest, AShortStatusIsRefusedAndALongerOneReadToItsGangs)
{
    const std::vector<UBYTE> status = Status({GangRecord(STRIP_MONO_GROUP, {0, 1}, {GANG_MUTE})});
    ASSERT_EQ(status.size(), 177u);
    struct sCase
    {
        size_t mLength;
        bool mTaken;
    };
    // The refused lengths are no bytes, the version byte alone, 1 + 22 = 23 and one byte short of
    // the whole. At 23 the first gang is complete, and still it is not taken.
    for (const sCase& c : {sCase{0, false}, sCase{1, false}, sCase{23, false}, sCase{176, false},
                           sCase{177, true}, sCase{180, true}})
    {
        SCOPED_TRACE(c.mLength);
        // Empties the gangs first, so that a case cannot pass on what the one before it left
        // behind.
        Send(M_ALL_SET_CURRENT_STORE, Status({}));
        mTester->Clear();
        cLogCapture log;
        std::vector<UBYTE> sent = status;
        sent.resize(c.mLength, 7);
        Send(M_ALL_SET_CURRENT_STORE, sent);
        EXPECT_EQ(mGanging->GetGang(0)->mStripType, c.mTaken ? static_cast<ULONG>(STRIP_MONO_GROUP) : 0u);
        EXPECT_EQ(log.Count("Message too short"), c.mTaken ? 0 : 1);
        // A status gets no reply, whether it is taken or refused.
        EXPECT_EQ(mTester->Messages().size(), 0u);
    }
}

// A recall unlinks every gang it changes before it links any: a member that moves to an earlier gang keeps the
// links of its new gang, and each changed gang is told in gang order, after its links.
TEST_F(ChannelGangingTest, ARecallUnlinksEveryChangedGangBeforeItLinksOne)
{
    cRecordingListener& comp02 = Object("Compressor, Input Channel 02");
    Object("Compressor, Input Channel 04");
    Object("SCF Comp, Input Channel 02");
    Object("SCF Comp, Input Channel 04");
    // Channels 04 and 02 start in gang 1 while gang 0 is empty. The recall further down swaps the
    // two, so the same links are removed for one gang and made for the other.
    Send(M_ALL_SET_CURRENT_STORE, Status({GangRecord(0, {}, {}), GangRecord(STRIP_INPUT, {3, 1}, {GANG_COMP})}));
    LinkAll();
    cRecordingListener gangs("Gang Listener");
    gangs.ListenTo(*mGanging, PARAMETER_BASE + 0);
    gangs.ListenTo(*mGanging, PARAMETER_BASE + 1);
    gangs.ListenTo(*mGanging, PARAMETER_BASE + 2);
    Drain();
    ClearObjects();
    gangs.Clear();

    const std::vector<UBYTE> first = GangRecord(STRIP_INPUT, {3, 1}, {GANG_COMP});
    const std::vector<UBYTE> second = GangRecord(0, {}, {});
    Send(M_ALL_SET_CURRENT_STORE, Status({first, second}));
    LinkAll();
    // Channel 02's compressor was unlinked from channel 04's (its old gang) and linked again (its new one).
    const std::vector<UWORD> removed = LinkedParameters(comp02, M_OBJECT_REMOVE_FROM_INFORM_LIST);
    const std::vector<UWORD> added = LinkedParameters(comp02);
    EXPECT_FALSE(removed.empty());
    EXPECT_EQ(added, removed);
    // The lists filtered by method lose the order between removes and adds, so the whole sequence
    // is read here. Finishing gang 0 before touching gang 1 would end on a remove and leave
    // channel 02 without its links.
    UWORD last = 0;
    for (const cKivNetMessage& message : comp02.Messages())
    {
        if (message.mMethod == M_OBJECT_ADD_TO_INFORM_LIST || message.mMethod == M_OBJECT_REMOVE_FROM_INFORM_LIST)
        {
            last = message.mMethod;
        }
    }
    EXPECT_EQ(last, M_OBJECT_ADD_TO_INFORM_LIST);
    const std::vector<cKivNetMessage> told = gangs.Messages();
    // Three gangs are listened to but two are told, as gang 2 is the same in both statuses.
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0].mMethod, PARAMETER_BASE + 0);
    EXPECT_EQ(MessageBytes(told[0]), first);
    EXPECT_EQ(told[1].mMethod, PARAMETER_BASE + 1);
    EXPECT_EQ(MessageBytes(told[1]), second);
}
