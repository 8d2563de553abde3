// The screens' mirror of the scene safe manager: which parameter each flag is, what the setters refuse, what an
// incoming flag tells the listener and when everything has arrived; on the whole engine, the pre-amp safes found
// through the patch bay.

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Core/AudioCoreDM.h"
#include "Common/Audio/Core/MardoBox.h"
#include "Common/Audio/Routing/ChannelMapper.h"
#include "Common/Audio/Scenes/SceneSafeLayout.h"
#include "Common/Audio/Scenes/SceneSafeManager.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/UIModel/Model/SceneSafesNetObject.h"
#include "kit/EngineRootFixture.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"
#include "kit/RouterFixture.h"
#include "kit/TestMixerConfiguration.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Drives a cSceneSafesNetObject from both ends: the tests call its setters and getters as a screen
// would, and recording listeners send it flags as the engine side would. The listener turns each
// flag callback into one line of text, so what was reported and in which order is compared as a
// plain list. One fixture gives the object a fixed configuration and no channel mapper; the other
// builds the engine and links the object to its scene safe manager, so a flag can be followed from
// setter to engine and back. Messages need a Drain before their effect is checked, and links are
// added under the registry lock.
class cHeard : public cSceneSafesNetObjectListener
{
public:
    // Counted apart from the flag lines, so that it does not show up in the lists the tests
    // compare.
    void AllSafesReceived() override { ++mAll; }
    void InputChannelSafeUpdated(UBYTE kind, UBYTE index, UBYTE flag) override { Add("input", kind, index, flag); }
    void FXUnitSafeUpdated(UBYTE kind, UBYTE index, UBYTE flag) override { Add("fx unit", kind, index, flag); }
    void FXReturnSafeUpdated(UBYTE kind, UBYTE index, UBYTE flag) override { Add("fx return", kind, index, flag); }
    void FXSendSafeUpdated(UBYTE kind, UBYTE index, UBYTE flag) override { Add("fx send", kind, index, flag); }
    void MixChannelSafeUpdated(UBYTE kind, UBYTE index, UBYTE flag) override { Add("mix", kind, index, flag); }
    void DCASafeUpdated(UBYTE kind, UBYTE index, UBYTE flag) override { Add("dca", kind, index, flag); }
    // Callbacks without a kind put 0 in its place, which keeps four fields in each line: type 5
    // switched on reads "other 0 5 1".
    void OtherSafeUpdated(UBYTE type, UBYTE flag) override { Add("other", 0, type, flag); }
    void SoftkeySafeUpdated(UBYTE key, UBYTE flag) override { Add("soft key", 0, key, flag); }
    void MIDISafeUpdated(UBYTE kind, UBYTE index, UBYTE flag) override { Add("midi", kind, index, flag); }
    void RemotePreAmpSafeUpdated(UBYTE index, UBYTE flag) override { Add("pre-amp", 0, index, flag); }
    void Add(const char* block, int kind, int index, int flag)
    {
        mHeard.push_back(std::string(block) + " " + std::to_string(kind) + " " + std::to_string(index) + " " +
                         std::to_string(flag));
    }
    std::vector<std::string> mHeard;
    int mAll = 0;
};

class SceneSafesNetObjectTest : public cRouterFixture
{
protected:
    void SetUp() override
    {
        cRouterFixture::SetUp();
        // 3 mono groups and 1 stereo group: mix numbers 3 and 4 are the stereo group.
        sMixerConfigurationSettings configuration = TestMixerConfiguration(3, 1, 2, 0, 1, 0, MAIN_MIX_LR);
        // The object gets a plain pointer to mHeard, which is declared before it and so outlives
        // it. The null third argument is the channel mapper, without which no pre-amp can be
        // looked up.
        mSafes = std::make_unique<cSceneSafesNetObject>("Scene Safes Net Object", &mHeard, nullptr, configuration, 10);
        mPeer = std::make_unique<cRecordingListener>("Peer", 8);
    }
    // The lock is taken for the whole function: both net objects go under it, and before the base
    // fixture they were set up on.
    void TearDown() override
    {
        cRegistryLocker lock;
        mPeer.reset();
        mSafes.reset();
        cRouterFixture::TearDown();
    }
    // Plays the far side sending one flag byte. The Drain is part of it, so the mirror and the
    // listener can be checked as soon as this returns.
    void Arrive(UWORD parameter, UBYTE flag)
    {
        mPeer->Send(mSafes->GetHandle(), parameter, {flag});
        Drain();
    }

    cHeard mHeard;
    std::unique_ptr<cSceneSafesNetObject> mSafes;
    std::unique_ptr<cRecordingListener> mPeer;
};
} // namespace

TEST_F(SceneSafesNetObjectTest, FlagsAreTheParametersOfTheirBlocks)
{
    // 0x1000 + (kind - 1) x 48 + channel, 0x1310 + (kind - 1) x 20 + mix, 0x149A + pre-amp.
    EXPECT_EQ(cSceneSafesNetObject::InputParameter(1, 0), 0x1000);
    // The last input flag: 12 x 48 + 47 = 623, so 0x126F.
    EXPECT_EQ(cSceneSafesNetObject::InputParameter(13, 47), 0x1000 + 12 * 48 + 47);
    // There are 13 kinds with parameters of their own; 0 is the answer for a kind beyond them.
    EXPECT_EQ(cSceneSafesNetObject::InputParameter(14, 0), 0);
    EXPECT_EQ(cSceneSafesNetObject::MixParameter(12, 19), 0x1310 + 11 * 20 + 19);
    EXPECT_EQ(cSceneSafesNetObject::PreAmpParameter(12), 0x14A6);
    // The last of the 52 pre-amps, 0x149A + 51. Its arrival is what completes the set in the next
    // test.
    EXPECT_EQ(cSceneSafesNetObject::PreAmpParameter(51), 0x14CD);

    // The getters are read without a Drain in between: a setter changes the mirror itself at once.
    mSafes->SetDCASafe(2, 5, true);
    mSafes->SetMixChannelSafe(8, 5, true); // the mono aux has no pan
    // Mixes 0 to 2 are the mono groups, 3 and 4 the stereo group and 5 the mono aux, so 3 is a
    // left side and takes the flag, while 6 is the first number past the end.
    mSafes->SetMixChannelSafe(7, 3, true);
    EXPECT_TRUE(mSafes->GetDCASafe(2, 5));
    EXPECT_FALSE(mSafes->GetMixChannelSafe(8, 5));
    EXPECT_TRUE(mSafes->GetMixChannelSafe(7, 3));
    EXPECT_FALSE(mSafes->GetMixChannelSafe(7, 4)) << "the right side of the stereo group";
    EXPECT_FALSE(mSafes->GetMixChannelSafe(7, 6)) << "beyond the configuration's mixes";
    mSafes->SetFXSendSafe(0, 3, true);
    EXPECT_FALSE(mSafes->GetFXSendSafe(0, 3)) << "beyond the two FX sends";
    // Kind 0 is the safe of the pre-amp patched to the channel, not a flag of the channel, so it
    // needs the mapper.
    mSafes->SetInputChannelSafe(0, 5, true); // no channel mapper: no pre-amp found
    EXPECT_FALSE(mSafes->GetInputChannelSafe(0, 5));

    cLogCapture log;
    mSafes->SetOtherSafe(12, true);
    EXPECT_FALSE(mSafes->GetOtherSafe(12));
    // Two entries, because the setter and the getter each log the unknown type.
    EXPECT_EQ(log.Count("Unknown Other safe type 12"), 2);
}

TEST_F(SceneSafesNetObjectTest, IncomingFlagsAreReportedAndOnlyTheOtherSafesPassedOn)
{
    cRecordingListener bankSwitch("Middle Bank Safe Switch", 0x50);
    {
        cRegistryLocker lock;
        mSafes->AddLinkCommands("Scene safe manager");
    }
    // The switch listens to the middle bank's safe (as a link would make it).
    bankSwitch.ListenTo(*mSafes, 0x1445);
    mPeer->ListenTo(*mSafes, 0x1000);
    Drain();

    // 0x1445 is reported as type 5, which is OTHER_MIDDLE_BANK.
    Arrive(0x1445, 1);
    // One block of 48 past the start is kind 2, and 3 more is channel 3. The value 2 is taken as
    // on and reported as 1.
    Arrive(0x1000 + 48 + 3, 2); // input 3's HPF, a bad boolean
    Arrive(0x14CD, 1);
    // The last parameter arrives a second time with another value: the flag is reported again, the
    // completion is not. Completion hangs on this one parameter and not on a count, since hardly
    // any of the other flags were sent.
    Arrive(0x14CD, 0);
    EXPECT_EQ(mHeard.mHeard,
              (std::vector<std::string>{"other 0 5 1", "input 2 3 1", "pre-amp 0 51 1", "pre-amp 0 51 0"}));
    EXPECT_EQ(mHeard.mAll, 1) << "once, when the last pre-amp's value arrives";
    EXPECT_TRUE(mSafes->GetOtherSafe(cSceneSafesNetObject::OTHER_MIDDLE_BANK));
    EXPECT_TRUE(mSafes->GetInputChannelSafe(2, 3));
    EXPECT_EQ(bankSwitch.Count(0x1445), 1) << "an other safe is passed on";
    EXPECT_EQ(mPeer->Count(0x1000), 0);
}

// The safe manager's flags arrive on the dispatch thread (under the registry lock) while the screens' table reads
// them and the screens set others.
TEST_F(SceneSafesNetObjectTest, FlagsArrivingOnTheDispatchThreadCanBeReadAndSetMeanwhile)
{
    constexpr int kRounds = 200;
    // Stands in for the dispatch thread. The message belongs to this thread alone and is filled
    // outside the lock; the lock is taken anew for each delivery, which lets the other thread's
    // calls fall between them.
    std::thread dispatch([this] {
        cKivNetMessage message;
        message.SetLength(1);
        for (int round = 0; round < kRounds; ++round)
        {
            for (UBYTE channel = 0; channel < 8; ++channel)
            {
                message.mMethod = cSceneSafesNetObject::InputParameter(2, channel);
                message.SetUBYTE(static_cast<UBYTE>((round + channel) % 2), 0);
                cRegistryLocker lock;
                mSafes->EntrypointMessage(&message);
            }
        }
        // One more arrival after the rounds, so that channel 0 ends switched on whatever number of
        // rounds is chosen.
        message.mMethod = cSceneSafesNetObject::InputParameter(2, 0);
        message.SetUBYTE(1, 0);
        cRegistryLocker lock;
        mSafes->EntrypointMessage(&message);
    });
    // The screens' side, which takes no registry lock itself. It reads the flags being delivered
    // and sets DCA flags, which the other thread leaves alone, so the final value of each flag is
    // known.
    for (int round = 0; round < kRounds; ++round)
    {
        for (UBYTE channel = 0; channel < 8; ++channel)
        {
            (void)mSafes->GetInputChannelSafe(2, channel);
        }
        mSafes->SetDCASafe(1, static_cast<UBYTE>(round % 8), round % 2 == 0);
    }
    // The final values are fixed only once the other thread is done. The last round is 199:
    // channel 7 got (199 + 7) % 2 = 0, and DCA 199 % 8 = 7 was set to off.
    dispatch.join();
    EXPECT_TRUE(mSafes->GetInputChannelSafe(2, 0)) << "the last flag that arrived";
    EXPECT_EQ(mSafes->GetInputChannelSafe(2, 7), (kRounds - 1 + 7) % 2 == 1);
    EXPECT_EQ(mSafes->GetDCASafe(1, (kRounds - 1) % 8), (kRounds - 1) % 2 == 0);
}

namespace
{
// The screens' safes on the whole engine: the pre-amp safe of a channel is found through the engine's patch bay and
// lands in the engine's scene safe manager.
class SceneSafesOnTheEngineTest : public cEngineRootFixture
{
protected:
    void SetUp() override
    {
        cEngineRootFixture::SetUp();
        // A failed assertion here ends SetUp and the test body is not run. Everything below
        // reaches through the engine, so it must have started.
        ASSERT_EQ(BuildEngine().GetStatus(), cMardoBox::STATUS_STARTED);
        mPatcher = std::make_unique<cRecordingListener>("Patcher", 8);
        {
            cRegistryLocker lock;
            mSafes = std::make_unique<cSceneSafesNetObject>("Scene Safes Net Object", &mHeard, Mapper(),
                                                            Core().GetMixerConfiguration(), 10);
            mSafes->AddLinkCommands(ObjectName(OBJECT_SCENE_SAFE_MANAGER));
        }
        LinkAll(400);
        Drain();
    }
    // The inner block gives the lock back before the engine is taken down, and the safes go first
    // because they were handed the engine's channel mapper.
    void TearDown() override
    {
        {
            cRegistryLocker lock;
            mSafes.reset();
            mPatcher.reset();
        }
        cEngineRootFixture::TearDown();
    }
    cAudioCoreDM& Core() const { return *mEngine->GetAudioCore(); }
    cChannelMapper* Mapper() const { return Core().GetChannelMapper(); }
    // Patches one entry of a table of the patch bay, the others as they are.
    void Patch(UWORD parameter, const cAudioSourceTable& table, UBYTE entry, sAudioSource source)
    {
        // The table travels whole, as a type byte and a number byte per entry; entry 5 is bytes 10
        // and 11. The other entries are therefore read back and sent along unchanged.
        std::vector<UBYTE> wire;
        for (UBYTE i = 0; i < table.GetCount(); ++i)
        {
            const sAudioSource s = i == entry ? source : table.Get(i);
            wire.push_back(static_cast<UBYTE>(s.mSourceType));
            wire.push_back(s.mSourceNumber);
        }
        mPatcher->Send(Mapper()->GetHandle(), static_cast<UWORD>(PARAMETER_BASE + parameter), wire);
        // The next patch copies the mapper's table, so this one has to be in it by then, or its
        // entry would be sent back with the old source.
        Drain();
    }
    void PatchInput(UBYTE input, sAudioSource source)
    {
        Patch(cChannelMapper::P_INPUT_SOURCES, Mapper()->GetInputSources(), input, source);
    }
    // Asks the engine's manager and not the mirror, so a true here shows that the flag made the
    // journey.
    bool EnginePreAmpSafe(UBYTE preAmp) const { return Core().GetSceneSafeManager()->GetFlag(SAFE_PREAMP, preAmp, 0); }

    cHeard mHeard;
    std::unique_ptr<cRecordingListener> mPatcher;
    std::unique_ptr<cSceneSafesNetObject> mSafes;
};
} // namespace

TEST_F(SceneSafesOnTheEngineTest, ThePreAmpSafeOfAChannelIsThatOfThePreAmpPatchedToIt)
{
    // Input 5 on stage-box input 12, input 6 on local input 2, input 7 on an I/O port input (no pre-amp).
    PatchInput(5, MakeAudioSource(SOURCE_RIVLO_INPUT, 12));
    PatchInput(6, MakeAudioSource(SOURCE_LOCAL_INPUT, 2));
    PatchInput(7, MakeAudioSource(SOURCE_IO_PORT_INPUT, 3));
    ASSERT_EQ(Mapper()->GetInputChannelSource(5), MakeAudioSource(SOURCE_RIVLO_INPUT, 12));

    mSafes->SetInputChannelSafe(0, 5, true);
    mSafes->SetInputChannelSafe(0, 6, true);
    mSafes->SetInputChannelSafe(0, 7, true);
    Drain();
    EXPECT_TRUE(EnginePreAmpSafe(12));
    EXPECT_TRUE(EnginePreAmpSafe(48 + 2)) << "local inputs follow the 48 stage-box pre-amps";
    // Goes through all 52 pre-amps to show that exactly two are set: 12 from input 5, and 48 + 2 =
    // 50 from input 6. Input 7 must have set none.
    for (UBYTE preAmp = 0; preAmp < 52; ++preAmp)
    {
        EXPECT_EQ(EnginePreAmpSafe(preAmp), preAmp == 12 || preAmp == 50) << static_cast<int>(preAmp);
    }
    for (UBYTE field = 0; field < 14; ++field)
    {
        EXPECT_FALSE(Core().GetSceneSafeManager()->GetFlag(SAFE_INPUT, 5, field)) << "the channel's own safes";
    }
    EXPECT_TRUE(mSafes->GetInputChannelSafe(0, 5));
    EXPECT_TRUE(mSafes->GetInputChannelSafe(0, 6));
    EXPECT_TRUE(mSafes->GetRemotePreAmpSafe(12));
    EXPECT_FALSE(mSafes->GetInputChannelSafe(0, 7)) << "no pre-amp, no safe";

    // Repatched, the channel reads the safe of its new pre-amp; the old one keeps its own.
    PatchInput(5, MakeAudioSource(SOURCE_RIVLO_INPUT, 13));
    // No safe has changed, only the patch: the getter looks up the pre-amp at the time of the
    // call.
    EXPECT_FALSE(mSafes->GetInputChannelSafe(0, 5));
    EXPECT_TRUE(EnginePreAmpSafe(12));
    mSafes->SetInputChannelSafe(0, 5, true);
    Drain();
    EXPECT_TRUE(EnginePreAmpSafe(13));

    // A safe set on the engine side arrives as the pre-amp's.
    mHeard.mHeard.clear();
    // Sent by the patcher straight to the engine's manager, under the parameter of the engine's
    // own layout, so the change does not start at the mirror.
    mPatcher->Send(Core().GetSceneSafeManager()->GetHandle(),
                   static_cast<UWORD>(PARAMETER_BASE + SceneSafeLayout::FlagParameter(SAFE_PREAMP, 12, 0)), {0});
    Drain();
    EXPECT_FALSE(mSafes->GetRemotePreAmpSafe(12));
    EXPECT_EQ(mHeard.mHeard, std::vector<std::string>{"pre-amp 0 12 0"});
}

TEST_F(SceneSafesOnTheEngineTest, AMixChannelsPreAmpSafeIsThatOfItsExternalInput)
{
    const sMixerConfigurationSettings& configuration = Core().GetMixerConfiguration();
    // The first mix channel of the configuration and the table that holds its external input.
    struct sTable
    {
        UBYTE mCount;
        eMixTable mTable;
    };
    // In the order in which mixes are numbered, so the first table with an entry holds mix 0 as
    // its entry 0.
    const sTable tables[] = {{configuration.mMonoGroups, MIX_TABLE_MONO_GROUP},
                             {configuration.mStereoGroups, MIX_TABLE_STEREO_GROUP},
                             {configuration.mMonoAuxes, MIX_TABLE_MONO_AUX}};
    const sTable* first = nullptr;
    for (const sTable& table : tables)
    {
        if (table.mCount > 0)
        {
            first = &table;
            break;
        }
    }
    ASSERT_NE(first, nullptr) << "the engine's configuration has groups or auxes";
    // Each mix table has its own parameter, found by adding the table's number to the first one.
    Patch(static_cast<UWORD>(cChannelMapper::P_MIX_EXTERNAL_INPUTS + first->mTable),
          Mapper()->GetMixExternalInputs(first->mTable), 0, MakeAudioSource(SOURCE_RIVLO_INPUT, 40));
    ASSERT_EQ(Mapper()->GetExternalAudioSourceFromMixNumber(0), MakeAudioSource(SOURCE_RIVLO_INPUT, 40));

    // As for the inputs, kind 0 of a mix leads to a pre-amp, here that of the external input.
    mSafes->SetMixChannelSafe(0, 0, true);
    Drain();
    EXPECT_TRUE(EnginePreAmpSafe(40));
    EXPECT_TRUE(mSafes->GetMixChannelSafe(0, 0));
    EXPECT_FALSE(Core().GetSceneSafeManager()->GetFlag(SAFE_MIX, 0, 0)) << "the mix channel's own first safe";
}
