// The gang driver against the engine's channel ganging: what it takes from the engine, what it sends and when.

#include "Common/Audio/Mixers/GangMixerCopies.h"
#include "Common/Audio/Routing/ChannelGanging.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/TouchScreen/Forms/Ganging/GangDriverQObject.h"
#include "kit/EngineFixture.h"
#include "kit/GangRecords.h"
#include "kit/LogCapture.h"
#include "kit/MessagePump.h"
#include "kit/MessageBytes.h"
#include "kit/RecordingListener.h"
#include "kit/StripKey.h"
#include "kit/TestInputConfiguration.h"

#include <QSignalSpy>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace
{
using Bytes = std::vector<UBYTE>;

// Fills the place of both mixers that the ganging master is given. The copies do nothing, as these
// tests look at gang records and messages and not at mixer settings.
class cNoMixers : public cInputMixerGangCopies, public cMixMixerGangCopies
{
public:
    void CopyFaderLevel(UBYTE, UBYTE) override {}
    void CopyMute(UBYTE, UBYTE) override {}
    void CopyMainPan(UBYTE, UBYTE) override {}
    void CopySendPans(UBYTE, UBYTE) override {}
    void CopyRouting(UBYTE, UBYTE) override {}
    void CopyAuxSendPans(UBYTE, UBYTE) override {}
    void CopyMatrixSendPans(UBYTE, UBYTE) override {}
    void CopyMatrixSends(UBYTE, UBYTE) override {}
};

// Sets up the real ganging master and a second editor on the router. The driver is left to the
// test, because one of them has to set the engine's gang before the driver exists.
class GangDriverTest : public cEngineFixture
{
protected:
    void SetUp() override
    {
        cEngineFixture::SetUp();
        // Filled in before the master is built from it. Four mono auxes give the numbers 0 to 3,
        // enough for the aux strips used below.
        mConfiguration.mMonoAuxes = 4;
        mConfiguration.mMainMixMode = MAIN_MIX_LR;
        mGanging = std::make_unique<cChannelGangingMaster>(mConfiguration, mSRAM.get());
        mGanging->SetInputMixer(&mMixers);
        mGanging->SetMixMixer(&mMixers);
        // Another editor of the gangs, listening to gang 2.
        mOther = std::make_unique<cRecordingListener>("Other Gang Editor");
        mOther->ListenTo(*mGanging, 0x1002);
        Drain();
    }
    void TearDown() override
    {
        // The driver and the other editor go before the master they talk to, and all three before
        // the base fixture is taken down.
        mDriver.reset();
        mOther.reset();
        mGanging.reset();
        cEngineFixture::TearDown();
    }
    void MakeDriver(UBYTE gang)
    {
        cRegistryLocker lock;
        mDriver = std::make_unique<cGangDriverQObject>(gang);
    }
    // Sets a gang in the engine as another editor would.
    void SetEngineGang(UBYTE gang, const Bytes& record)
    {
        // The method number is 0x1000 plus the gang, so gang 2 is 0x1002. Draining before
        // returning means that the caller can check the result at once.
        mOther->Send(mGanging->GetHandle(), static_cast<UWORD>(0x1000 + gang), record);
        Drain();
    }

    sMixerConfigurationSettings mConfiguration;
    cTestInputConfiguration mInputs;
    cNoMixers mMixers;
    std::unique_ptr<cChannelGangingMaster> mGanging;
    std::unique_ptr<cRecordingListener> mOther;
    std::unique_ptr<cGangDriverQObject> mDriver;
};
} // namespace

TEST_F(GangDriverTest, TheDriverHoldsTheEnginesGangOnceLinked)
{
    // Mixing aspects only: the processing ones link objects this fixture does not have.
    SetEngineGang(2, GangRecord(STRIP_MONO_AUX, {3, 0, 1}, {GANG_FADER, GANG_PAN}));
    MakeDriver(2);
    EXPECT_STREQ(mDriver->GetName(), "Ganging Form Gang Driver 2");
    EXPECT_TRUE(mDriver->GetGangMembers().isEmpty()) << "an empty gang until the engine has answered";
    // Before linking, the driver has its own defaults: no members, but fader and mute switched on.
    // The engine's answer must replace both parts, which is why mute is expected to be off later.
    EXPECT_TRUE(mDriver->GetGangAttributes()[GANG_FADER]);
    EXPECT_TRUE(mDriver->GetGangAttributes()[GANG_MUTE]);

    // Attached before linking, so that the signal for the engine's first answer is counted.
    QSignalSpy received(mDriver.get(), &cGangDriverQObject::ReceivedNewGangSettings);
    LinkAll();
    EXPECT_EQ(received.size(), 1);
    // The members keep the engine's order, 3, 0, 1, and are not sorted.
    EXPECT_EQ(mDriver->GetGangMembers(), (QList<sChannelStripKey>{Key(STRIP_MONO_AUX, 3), Key(STRIP_MONO_AUX, 0),
                                                                   Key(STRIP_MONO_AUX, 1)}));
    EXPECT_TRUE(mDriver->IsChannelInGang(Key(STRIP_MONO_AUX, 0)));
    EXPECT_FALSE(mDriver->IsChannelInGang(Key(STRIP_MONO_AUX, 2)));
    EXPECT_FALSE(mDriver->IsChannelInGang(Key(STRIP_INPUT, 3))) << "another strip type";
    const cGangDriverQObject::tAttributes attributes = mDriver->GetGangAttributes();
    EXPECT_TRUE(attributes[GANG_PAN]);
    EXPECT_FALSE(attributes[GANG_MUTE]);

    // A change elsewhere arrives; the driver never sends it back.
    SetEngineGang(2, GangRecord(STRIP_MONO_AUX, {2, 1}, {GANG_MUTE}));
    EXPECT_EQ(received.size(), 2);
    EXPECT_EQ(mDriver->GetGangMembers(), (QList<sChannelStripKey>{Key(STRIP_MONO_AUX, 2), Key(STRIP_MONO_AUX, 1)}));
    // Taking in a received gang does not mark it as changed; otherwise two editors could keep
    // sending the same gang to each other.
    EXPECT_FALSE(mDriver->IsSendPending());
}

// Changes between two ticks go out as one message with the latest settings; the engine keeps it and tells its
// other listeners.
TEST_F(GangDriverTest, ChangesGoOutOnTheNextTickAsOneMessage)
{
    MakeDriver(2);
    LinkAll();
    // Drops what linking has produced, so the counts below start from zero.
    mOther->Clear();
    cGangDriverQObject::tAttributes attributes{};
    attributes[GANG_FADER] = true;
    attributes[GANG_ROUTING] = true;
    // Three changes in a row before one tick. The first two are overtaken, so the message has to
    // carry members 4 and 9 from the last call.
    mDriver->SetGangMembers({Key(STRIP_INPUT, 4)});
    mDriver->SetGangAttributes(attributes);
    mDriver->SetGangMembersAndAttributes({Key(STRIP_INPUT, 4), Key(STRIP_INPUT, 9)}, attributes);
    EXPECT_EQ(mOther->Count(0x1002), 0) << "nothing before the tick";
    Tick();
    Drain();
    ASSERT_EQ(mOther->Count(0x1002), 1);
    const Bytes expected = GangRecord(STRIP_INPUT, {4, 9}, {GANG_FADER, GANG_ROUTING});
    EXPECT_EQ(MessageBytes(mOther->WithMethod(0x1002).back()), expected);
    // A second tick without a change must send nothing, so sending has to clear the pending state.
    Tick();
    Drain();
    EXPECT_EQ(mOther->Count(0x1002), 1) << "one message a change";
    const sChannelGang* stored = mGanging->GetGang(2);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->mStripType, static_cast<ULONG>(STRIP_INPUT));
    EXPECT_EQ(stored->mMembers[1], 9);
}

TEST_F(GangDriverTest, MemberListsAreCutToEightAndEmptyGangsHaveNoType)
{
    MakeDriver(2);
    LinkAll();
    QList<sChannelStripKey> nine;
    for (int i = 0; i < 9; ++i)
    {
        nine.append(Key(STRIP_INPUT, 10 + i));
    }
    mDriver->SetGangMembers(nine);
    // The cut is made when the list is set, not when it is sent: of strips 10 to 18 the driver
    // keeps 10 to 17 and drops the last.
    EXPECT_EQ(mDriver->GetGangMembers(), nine.mid(0, 8));
    mDriver->SetGangMembers({});
    mOther->Clear();
    Tick();
    Drain();
    ASSERT_EQ(mOther->Count(0x1002), 1);
    const Bytes sent = MessageBytes(mOther->WithMethod(0x1002).back());
    // The type byte is followed by eight empty member places. The longer list set earlier leaves
    // no trace, as both changes fell before the same tick.
    EXPECT_EQ(Bytes(sent.begin(), sent.begin() + 9), (Bytes{0, 255, 255, 255, 255, 255, 255, 255, 255}));
}

TEST_F(GangDriverTest, TheReadersStopAtTheFirstEmptyMemberAndRefuseShortMessages)
{
    MakeDriver(5);
    LinkAll();
    QSignalSpy received(mDriver.get(), &cGangDriverQObject::ReceivedNewGangSettings);
    // Sends straight to the driver in the engine's place, so that records can be tried which the
    // engine itself need not produce.
    cRecordingListener engine("Gang Stand-in");
    cLogCapture log;
    // The 255 in second place ends the list, so strip 3 behind it is ignored. The final 2 is an
    // attribute value that is no proper boolean: the driver logs it and reads it as true.
    Bytes record = GangRecord(STRIP_MONO_AUX, {1, 255, 3}, {GANG_MUTE}, 2);
    // The driver takes its gang on method 0x1000 whatever gang it was made for; the gang number
    // matters in the engine's methods.
    engine.Send(mDriver->GetHandle(), 0x1000, record);
    Drain();
    EXPECT_EQ(received.size(), 1);
    EXPECT_EQ(mDriver->GetGangMembers(), QList<sChannelStripKey>{Key(STRIP_MONO_AUX, 1)});
    EXPECT_FALSE(mDriver->IsChannelInGang(Key(STRIP_MONO_AUX, 3)));
    EXPECT_TRUE(mDriver->GetGangAttributes()[GANG_MUTE]);
    EXPECT_TRUE(log.Contains("Bad conversion to boolean for UBYTE with value 0x2"));

    // 21 bytes are too few for a gang record, and the next message uses a method on which the
    // driver takes no gang. Neither may change the copy or raise the signal.
    engine.Send(mDriver->GetHandle(), 0x1000, Bytes(21, 0));
    engine.Send(mDriver->GetHandle(), 0x1001, GangRecord(STRIP_INPUT, {0}, {}));
    Drain();
    EXPECT_EQ(received.size(), 1);
    EXPECT_EQ(mDriver->GetGangMembers(), QList<sChannelStripKey>{Key(STRIP_MONO_AUX, 1)});
}

// Gangs arrive on the dispatch thread while the page reads the copy on the GUI thread: every read is one whole gang
// (never the members of one with the type of another), the last one stays, and the thread checker finds no race.
TEST_F(GangDriverTest, GangsArrivingOnTheDispatchThreadAreReadWholeByThePage)
{
    MakeDriver(5);
    LinkAll();
    cRecordingListener engine("Gang Stand-in");
    const QList<sChannelStripKey> auxes{Key(STRIP_MONO_AUX, 3), Key(STRIP_MONO_AUX, 0), Key(STRIP_MONO_AUX, 1)};
    const QList<sChannelStripKey> inputs{Key(STRIP_INPUT, 7)};
    constexpr int kGangs = 100;
    std::atomic<bool> done{false};
    std::thread dispatch([&] {
        for (int i = 0; i < kGangs; ++i)
        {
            {
                // The inner braces let go of the registry lock before the messages are delivered,
                // so it covers the sending alone.
                cRegistryLocker lock;
                // Even rounds send the auxes and odd ones the input. The last round is 99, which
                // is odd, so the input gang is the one expected to remain.
                engine.Send(mDriver->GetHandle(), 0x1000,
                            i % 2 ? GangRecord(STRIP_INPUT, {7}, {GANG_MUTE})
                                  : GangRecord(STRIP_MONO_AUX, {3, 0, 1}, {GANG_FADER}));
            }
            // Delivers on this thread, so the driver's copy is written here while the main thread
            // is reading it.
            DrainMessages(1000);
        }
        done = true;
    });
    int reads = 0;
    int mixed = 0;
    // Reads at least once, even if the other thread has finished before the loop begins.
    do
    {
        // A new gang may arrive between these two reads, so each is checked on its own and they
        // are not compared with each other.
        const QList<sChannelStripKey> members = mDriver->GetGangMembers();
        const sChannelGang gang = mDriver->GetGangSettings();
        // Type, member and attribute are tested together, so a copy made of parts of two gangs
        // matches none of the three accepted states.
        const bool aux = gang.mStripType == static_cast<ULONG>(STRIP_MONO_AUX) && gang.mMembers[2] == 1 &&
                         gang.mAttributes[GANG_FADER];
        const bool input = gang.mStripType == static_cast<ULONG>(STRIP_INPUT) &&
                           gang.mMembers[1] == sChannelGang::kEmpty && gang.mAttributes[GANG_MUTE] &&
                           !gang.mAttributes[GANG_FADER];
        // Allows for the empty gang that the driver holds until the first message has arrived.
        const bool none = gang.mMembers[0] == sChannelGang::kEmpty;
        if (!(members.isEmpty() || members == auxes || members == inputs) || !(aux || input || none))
        {
            ++mixed;
        }
        ++reads;
    } while (!done);
    // Joined before the final checks, so no gang can arrive while they run.
    dispatch.join();
    EXPECT_EQ(mixed, 0) << "of " << reads << " reads";
    EXPECT_EQ(mDriver->GetGangMembers(), inputs);
    EXPECT_TRUE(mDriver->GetGangAttributes()[GANG_MUTE]);
    EXPECT_FALSE(mDriver->IsSendPending()) << "nothing received goes back";
}
