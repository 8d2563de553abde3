#include "Common/Shared/Discovery/DiscoveryTestSupport.h"
#include "Common/Shared/Discovery/SurfaceDiscoveryObjectBase.h"
#include "kit/RecordingListener.h"
#include "kit/TestMixerConfiguration.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
using StageBoxDiscovery = cDiscoveryFixture;

// A discovery object that notes the tick at which each failed seek came back.
class cSeekCountingDiscovery : public cTestStageBoxDiscovery
{
public:
    explicit cSeekCountingDiscovery(const int* tick)
        : mTick(tick)
    {
    }
    void EntrypointMessage(cKivNetMessage* message) override
    {
        if (message->mMethod == M_REPLY_FAIL)
        {
            mFailureTicks.push_back(*mTick);
        }
        cTestStageBoxDiscovery::EntrypointMessage(message);
    }
    std::vector<int> mFailureTicks;

private:
    const int* mTick;
};

class cTestSurfaceDiscovery : public cSurfaceDiscoveryObjectBase
{
public:
    cTestSurfaceDiscovery()
        : cSurfaceDiscoveryObjectBase("Test Surface Discovery", "", true, true)
    {
    }
    ~cTestSurfaceDiscovery() override { Unregister(); }
    int mDiscoveryComplete = 0;

protected:
    void DiscoveryComplete() override { ++mDiscoveryComplete; }
};
} // namespace

TEST_F(StageBoxDiscovery, AnIdentificationObjectThatAppearsLateIsSoughtEveryTenSeconds)
{
    int tick = 0;
    auto discovery = std::make_unique<cSeekCountingDiscovery>(&tick);
    Drain();
    int foundAt = -1;
    // 40 ms ticks: the identification object registers 25 s after the discovery object.
    for (tick = 1; tick <= 800; ++tick)
    {
        if (tick == 625)
        {
            mIdentification = std::make_unique<cTestIdentification>();
        }
        Tick();
        if (foundAt < 0 && discovery->IsFound())
        {
            foundAt = tick;
        }
    }
    EXPECT_EQ(discovery->mFailureTicks, (std::vector<int>{0, 250, 500}));
    EXPECT_EQ(foundAt, 750);
    EXPECT_TRUE(discovery->IsIdentified());
    EXPECT_EQ(discovery->mDiscoveryComplete, 1);
    EXPECT_EQ(discovery->GetRetryCounter(), cDiscoveryObjectBase::kRetryTicks);
}

TEST_F(StageBoxDiscovery, IdentifiesTheEngineAndMirrorsItsSettings)
{
    mIdentification = std::make_unique<cTestIdentification>();
    mIdentification->mMixerConfiguration = {1, 2, 3, 4, 5, 6, 7, 8, 9, 1};
    mIdentification->mInputConfiguration.assign(24, 0);
    mIdentification->mInputConfiguration[3] = 1;
    mUnit->mChannelMapper.PresetBytes(cStageBoxDiscoveryObjectBase::kChannelMapperTalkbackFlag + 2, {1});
    mUnit->mChannelMapper.PresetBytes(cStageBoxDiscoveryObjectBase::kChannelMapperSignalGeneratorFlag + 19, {1});
    mUnit->mMIDIManager.PresetBytes(cStageBoxDiscoveryObjectBase::kMIDIManagerChannel, {9});
    mDiscovery = std::make_unique<cTestStageBoxDiscovery>();
    Settle();

    EXPECT_TRUE(mDiscovery->IsIdentified());
    EXPECT_EQ(mDiscovery->GetState(), IDENTIFICATION_IDENTIFIED);
    EXPECT_EQ(mDiscovery->mDiscoveryComplete, 1);
    EXPECT_EQ(mDiscovery->mMixerChanges, 0);
    EXPECT_EQ(mDiscovery->mInputChanges, 0);
    EXPECT_EQ(mDiscovery->GetUnitType(), static_cast<ULONG>(UNIT_TYPE_STAGEBOX));
    EXPECT_EQ(mDiscovery->GetVersionMajor(), 1);
    EXPECT_EQ(mDiscovery->GetVersionMinor(), 63);
    EXPECT_FALSE(mDiscovery->GetVersionLetterFlag());
    EXPECT_STREQ(mDiscovery->GetUnitName(), "Tarvo");
    EXPECT_EQ(mDiscovery->GetEngineStatus(), 0u);
    // Message bytes 6, 7 and 8 are the mono matrices, stereo matrices and main mix mode.
    const sMixerConfigurationSettings& c = mDiscovery->GetMixerConfiguration();
    const UBYTE memoryOrder[] = {c.mMonoGroups, c.mStereoGroups, c.mMonoFXSends, c.mStereoFXSends, c.mMonoAuxes,
                                 c.mStereoAuxes, c.mMainMixMode, c.mStereoMatrices, c.mMonoMatrices};
    const UBYTE expected[] = {1, 2, 3, 4, 5, 6, 9, 8, 7};
    EXPECT_EQ(0, memcmp(memoryOrder, expected, sizeof expected));
    EXPECT_TRUE(mDiscovery->GetConfigurationFlag());
    EXPECT_EQ(0, memcmp(mDiscovery->GetInputConfiguration(), mIdentification->mInputConfiguration.data(), 24));
    EXPECT_TRUE(mDiscovery->GetTalkbackFlag(2));
    EXPECT_FALSE(mDiscovery->GetTalkbackFlag(3));
    EXPECT_TRUE(mDiscovery->GetSignalGeneratorFlag(19));
    EXPECT_EQ(mDiscovery->GetMIDIChannel(), 9);
    EXPECT_EQ(mLog.Count("ACTION_ERROR"), 0);

    // Later configurations call the change hooks.
    mIdentification->Inform(IDENTIFICATION_INPUT_CONFIGURATION, std::vector<UBYTE>(24, 1));
    mIdentification->Inform(IDENTIFICATION_MIXER_CONFIGURATION, {0, 1, 8, 0, 6, 3, 0, 1, 1, 0});
    Drain();
    EXPECT_EQ(mDiscovery->mInputChanges, 1);
    EXPECT_EQ(mDiscovery->mMixerChanges, 1);
    EXPECT_EQ(mDiscovery->mDiscoveryComplete, 1);
    EXPECT_EQ(mDiscovery->GetMixerConfiguration().mMainMixMode, 1);
    EXPECT_FALSE(mDiscovery->GetConfigurationFlag());

    // Flags and the MIDI channel go both ways.
    mUnit->mChannelMapper.SetBytes(cStageBoxDiscoveryObjectBase::kChannelMapperTalkbackFlag + 3, {1});
    mDiscovery->SetSignalGeneratorFlag(4, true);
    mDiscovery->SetMIDIChannel(5);
    Drain();
    EXPECT_TRUE(mDiscovery->GetTalkbackFlag(3));
    EXPECT_EQ(mUnit->mChannelMapper.GetBytes(cStageBoxDiscoveryObjectBase::kChannelMapperSignalGeneratorFlag + 4),
              std::vector<UBYTE>{1});
    EXPECT_EQ(mUnit->mMIDIManager.GetBytes(cStageBoxDiscoveryObjectBase::kMIDIManagerChannel), std::vector<UBYTE>{5});
    mDiscovery->SetMIDIChannel(16);
    EXPECT_EQ(mLog.Count("MIDI Channel Out of range"), 1);
    EXPECT_EQ(mDiscovery->GetMIDIChannel(), 0);
}

TEST_F(StageBoxDiscovery, AFailureStatusCompletesTheEnquiryAtOnceWithoutConfiguration)
{
    mIdentification = std::make_unique<cTestIdentification>();
    mIdentification->mStatus = 5;
    mIdentification->mMixerConfiguration = {1, 2, 3, 4, 5, 6, 7, 8, 9, 1};
    mDiscovery = std::make_unique<cTestStageBoxDiscovery>();
    Settle();

    EXPECT_TRUE(mDiscovery->IsIdentified());
    EXPECT_EQ(mDiscovery->mDiscoveryComplete, 1);
    EXPECT_EQ(mDiscovery->GetEngineStatus(), 5u);
    EXPECT_EQ(mDiscovery->GetMixerConfiguration(), sMixerConfigurationSettings());
    // Only the unit-name link was made.
    EXPECT_EQ(GetSystemBuilder()->GetMade(), 1u);
    EXPECT_EQ(mIdentification->GetNumberOfInformListItems(IDENTIFICATION_ENGINE_READY), 0);
}

TEST_F(StageBoxDiscovery, TheSettingsAreLinkedOnlyOnceTheEngineIsReady)
{
    mIdentification = std::make_unique<cTestIdentification>();
    mIdentification->mReady = 0;
    mDiscovery = std::make_unique<cTestStageBoxDiscovery>();
    Settle();
    EXPECT_FALSE(mDiscovery->IsIdentified());
    EXPECT_EQ(mIdentification->GetNumberOfInformListItems(IDENTIFICATION_ENGINE_READY), 1);
    EXPECT_EQ(mIdentification->GetNumberOfInformListItems(IDENTIFICATION_MIXER_CONFIGURATION), 0);

    mIdentification->Inform(IDENTIFICATION_ENGINE_READY, {1});
    Settle();
    EXPECT_TRUE(mDiscovery->IsIdentified());
    EXPECT_EQ(mDiscovery->mDiscoveryComplete, 1);
    // A second "ready" does not link everything again.
    const ULONG made = GetSystemBuilder()->GetMade();
    mIdentification->Inform(IDENTIFICATION_ENGINE_READY, {1});
    Settle();
    EXPECT_EQ(GetSystemBuilder()->GetMade(), made);
    EXPECT_EQ(mDiscovery->mMixerChanges, 0);
}

TEST_F(StageBoxDiscovery, BoxTypeTextsGiveTheUnitTypeAndVersion)
{
    struct sCase
    {
        const char* mText;
        ULONG mUnitType;
        UBYTE mMajor;
        UBYTE mMinor;
        bool mLetter;
    };
    // The major is the number after the last "V", the minor the number three characters after it, times
    // ten when the fourth character after it is a letter.
    const sCase cases[] = {
        {"TarvoStagebox V1.6b", UNIT_TYPE_STAGEBOX, 1, 6 * 10, true},
        {"TarvoCompactSurface V1.63 - Rev. 93018", UNIT_TYPE_COMPACT_SURFACE, 1, 63, false},
        {"TarvoWideSurface V2.1", UNIT_TYPE_WIDE_SURFACE, 2, 1, false},
        {"TarvoStagebox", UNIT_TYPE_STAGEBOX, 0, 0, false},
        {"TarvoStageboxV", UNIT_TYPE_STAGEBOX, 0, 0, false},
        {"Rack\nV9.99", UNIT_TYPE_UNKNOWN, 0, 0, false},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mText);
        mIdentification = std::make_unique<cTestIdentification>();
        mIdentification->mBoxType = c.mText;
        mDiscovery = std::make_unique<cTestStageBoxDiscovery>();
        Settle();
        EXPECT_EQ(mDiscovery->GetUnitType(), c.mUnitType);
        EXPECT_EQ(mDiscovery->GetVersionMajor(), c.mMajor);
        EXPECT_EQ(mDiscovery->GetVersionMinor(), c.mMinor);
        EXPECT_EQ(mDiscovery->GetVersionLetterFlag(), c.mLetter);
        // An unknown unit still goes on to the name and the status.
        EXPECT_TRUE(mDiscovery->IsIdentified());
        mDiscovery.reset();
        mIdentification.reset();
        Drain();
    }
    EXPECT_EQ(mLog.Count("Connection to unknown unit type 'Rack?V9.99' is not supported"), 1);
}

TEST_F(StageBoxDiscovery, AFailedBoxTypeRequestIsSentAgainAtOnce)
{
    mIdentification = std::make_unique<cTestIdentification>();
    mIdentification->mFailBoxTypeRequests = 1;
    mDiscovery = std::make_unique<cTestStageBoxDiscovery>();
    Settle();
    EXPECT_EQ(mIdentification->mBoxTypeRequests, 2);
    EXPECT_TRUE(mDiscovery->IsIdentified());
}

TEST_F(StageBoxDiscovery, RenamesReachTheUnitAndOnlyOthersRenamesAreReportedBack)
{
    mIdentification = std::make_unique<cTestIdentification>();
    mDiscovery = std::make_unique<cTestStageBoxDiscovery>();
    Settle();
    cRecordingListener editor("Editor");

    editor.Send(mIdentification->GetHandle(), IDENTIFICATION_UNIT_NAME, NameBytes("FOH"));
    Drain();
    EXPECT_STREQ(mDiscovery->GetUnitName(), "FOH");
    EXPECT_EQ(mLog.Count("ACTION_ERROR"), 1);

    mDiscovery->SetUnitName("Monitors");
    Drain();
    EXPECT_STREQ(mIdentification->GetUnitName(), "Monitors");
    EXPECT_STREQ(mDiscovery->GetUnitName(), "Monitors");
    EXPECT_EQ(mLog.Count("ACTION_ERROR"), 1);

    // At most 16 characters are taken.
    mDiscovery->SetUnitName("ABCDEFGHIJKLMNOPQRS");
    Drain();
    EXPECT_STREQ(mIdentification->GetUnitName(), "ABCDEFGHIJKLMNOP");
}

TEST_F(StageBoxDiscovery, ConfigurationsAreAskedForAndAnUnchangedInputConfigurationIsNot)
{
    mIdentification = std::make_unique<cTestIdentification>();
    mDiscovery = std::make_unique<cTestStageBoxDiscovery>();
    Settle();

    UBYTE input[24] = {};
    mDiscovery->SendInputConfiguration(input);
    input[5] = 1;
    mDiscovery->SendInputConfiguration(input);
    sMixerConfigurationSettings settings = TestMixerConfiguration(4, 0, 0, 0, 0, 0, MAIN_MIX_LCR, 0, 2);
    mDiscovery->SendMixerConfiguration(settings);
    Drain();

    ASSERT_EQ(mIdentification->mRequests.size(), 2u);
    const cKivNetMessage& inputRequest = mIdentification->mRequests[0];
    EXPECT_EQ(inputRequest.mMethod, M_SET_INPUT_CONFIGURATION);
    ASSERT_EQ(inputRequest.GetLength(), 24);
    EXPECT_EQ(inputRequest.GetUBYTE(5), 1);
    const cKivNetMessage& mixerRequest = mIdentification->mRequests[1];
    EXPECT_EQ(mixerRequest.mMethod, M_SET_MIXER_CONFIGURATION);
    ASSERT_EQ(mixerRequest.GetLength(), 10);
    const UBYTE form[] = {4, 0, 0, 0, 0, 0, 2, 0, MAIN_MIX_LCR, 0};
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_EQ(mixerRequest.GetUBYTE(i), form[i]) << i;
    }
    // The stored copy waits for the identification object to inform back.
    EXPECT_EQ(mDiscovery->GetMixerConfiguration(), sMixerConfigurationSettings());
}

TEST_F(StageBoxDiscovery, ASurfaceDiscoveryEndsWithTheStatusWhateverItIs)
{
    mIdentification = std::make_unique<cTestIdentification>(kOruSurfaceIdentificationName);
    mIdentification->mBoxType = "TarvoWideSurface V1.63 - Rev. 93018";
    cTestSurfaceDiscovery surface;
    Settle();
    EXPECT_TRUE(surface.IsIdentified());
    EXPECT_EQ(surface.mDiscoveryComplete, 1);
    EXPECT_EQ(surface.GetUnitType(), static_cast<ULONG>(UNIT_TYPE_WIDE_SURFACE));
    EXPECT_EQ(mIdentification->GetNumberOfInformListItems(IDENTIFICATION_ENGINE_READY), 0);
}
