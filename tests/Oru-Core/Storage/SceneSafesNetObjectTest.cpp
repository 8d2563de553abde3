// The screens' mirror of the scene safe manager: which parameter each flag is, what the setters refuse, what an
// incoming flag tells the listener and when everything has arrived.

#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Common/SceneSafesNetObject.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"
#include "kit/RouterFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
class cHeard : public cSceneSafesNetObjectListener
{
public:
    void AllSafesReceived() override { ++mAll; }
    void InputChannelSafeUpdated(UBYTE kind, UBYTE index, UBYTE flag) override { Add("input", kind, index, flag); }
    void FXUnitSafeUpdated(UBYTE kind, UBYTE index, UBYTE flag) override { Add("fx unit", kind, index, flag); }
    void FXReturnSafeUpdated(UBYTE kind, UBYTE index, UBYTE flag) override { Add("fx return", kind, index, flag); }
    void FXSendSafeUpdated(UBYTE kind, UBYTE index, UBYTE flag) override { Add("fx send", kind, index, flag); }
    void MixChannelSafeUpdated(UBYTE kind, UBYTE index, UBYTE flag) override { Add("mix", kind, index, flag); }
    void DCASafeUpdated(UBYTE kind, UBYTE index, UBYTE flag) override { Add("dca", kind, index, flag); }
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
        sMixerConfigurationSettings configuration;
        configuration.mMonoGroups = 3;
        configuration.mStereoGroups = 1;
        configuration.mMonoAuxes = 1;
        configuration.mMonoFXSends = 2;
        configuration.mMainMixMode = MAIN_MIX_LR;
        mSafes = std::make_unique<cSceneSafesNetObject>("Scene Safes Net Object", &mHeard, nullptr, configuration, 10);
        mPeer = std::make_unique<cRecordingListener>("Peer", 8);
    }
    void TearDown() override
    {
        cRegistryLocker lock;
        mPeer.reset();
        mSafes.reset();
        cRouterFixture::TearDown();
    }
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
    EXPECT_EQ(cSceneSafesNetObject::InputParameter(13, 47), 0x1000 + 12 * 48 + 47);
    EXPECT_EQ(cSceneSafesNetObject::InputParameter(14, 0), 0);
    EXPECT_EQ(cSceneSafesNetObject::MixParameter(12, 19), 0x1310 + 11 * 20 + 19);
    EXPECT_EQ(cSceneSafesNetObject::PreAmpParameter(12), 0x14A6);
    EXPECT_EQ(cSceneSafesNetObject::PreAmpParameter(51), 0x14CD);

    mSafes->SetDCASafe(2, 5, true);
    mSafes->SetMixChannelSafe(8, 5, true); // the mono aux has no pan
    mSafes->SetMixChannelSafe(7, 3, true);
    EXPECT_TRUE(mSafes->GetDCASafe(2, 5));
    EXPECT_FALSE(mSafes->GetMixChannelSafe(8, 5));
    EXPECT_TRUE(mSafes->GetMixChannelSafe(7, 3));
    EXPECT_FALSE(mSafes->GetMixChannelSafe(7, 4)) << "the right side of the stereo group";
    EXPECT_FALSE(mSafes->GetMixChannelSafe(7, 6)) << "beyond the configuration's mixes";
    mSafes->SetFXSendSafe(0, 3, true);
    EXPECT_FALSE(mSafes->GetFXSendSafe(0, 3)) << "beyond the two FX sends";
    mSafes->SetInputChannelSafe(0, 5, true); // no channel mapper: no pre-amp found
    EXPECT_FALSE(mSafes->GetInputChannelSafe(0, 5));

    cLogCapture log;
    mSafes->SetOtherSafe(12, true);
    EXPECT_FALSE(mSafes->GetOtherSafe(12));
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
    const UWORD handle = bankSwitch.GetHandle();
    bankSwitch.Send(mSafes->GetHandle(), M_OBJECT_ADD_TO_INFORM_LIST,
                    {0, 0, static_cast<UBYTE>(handle >> 8), static_cast<UBYTE>(handle), 0x14, 0x45, 0x14, 0x45, 0, 0});
    mPeer->Send(mSafes->GetHandle(), M_OBJECT_ADD_TO_INFORM_LIST,
                {0, 0, static_cast<UBYTE>(mPeer->GetHandle() >> 8), static_cast<UBYTE>(mPeer->GetHandle()), 0x10, 0x00,
                 0x10, 0x00, 0, 0});
    Drain();

    Arrive(0x1445, 1);
    Arrive(0x1000 + 48 + 3, 2); // input 3's HPF, a bad boolean
    Arrive(0x14CD, 1);
    Arrive(0x14CD, 0);
    EXPECT_EQ(mHeard.mHeard,
              (std::vector<std::string>{"other 0 5 1", "input 2 3 1", "pre-amp 0 51 1", "pre-amp 0 51 0"}));
    EXPECT_EQ(mHeard.mAll, 1) << "once, when the last pre-amp's value arrives";
    EXPECT_TRUE(mSafes->GetOtherSafe(cSceneSafesNetObject::OTHER_MIDDLE_BANK));
    EXPECT_TRUE(mSafes->GetInputChannelSafe(2, 3));
    EXPECT_EQ(bankSwitch.Count(0x1445), 1) << "an other safe is passed on";
    EXPECT_EQ(mPeer->Count(0x1000), 0);
}
