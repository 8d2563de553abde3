// This console's discovery object against the engine's own identification object: the whole enquiry, and
// changes made through the discovery object coming back as the engine takes them.

#include "Common/Audio/IO/IdentificationFixture.h"
#include "Common/Shared/Discovery/UnitStageBoxDiscoveryObject.h"
#include "kit/TestMixerConfiguration.h"
#include "kit/UnitStandIns.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
class UnitDiscovery : public cIdentificationFixture
{
protected:
    void SetUp() override
    {
        cIdentificationFixture::SetUp();
        mUnit = std::make_unique<sUnitStandIns>();
        // Preset before the discovery object exists, so that the enquiry has a channel to find:
        // this 3 is what GetMIDIChannel() must give at the end.
        mUnit->mMIDIManager.PresetBytes(cStageBoxDiscoveryObjectBase::kMIDIManagerChannel, {3});
    }
    void TearDown() override
    {
        Drain();
        mDiscovery.reset();
        mUnit.reset();
        cIdentificationFixture::TearDown();
    }
    void CreateDiscovery()
    {
        mDiscovery = std::make_unique<cUnitStageBoxDiscoveryObject>(cUnitStageBoxDiscoveryObject::kObjectName, "",
                                                                    &mApplication);
    }

    std::unique_ptr<sUnitStandIns> mUnit;
    std::unique_ptr<cUnitStageBoxDiscoveryObject> mDiscovery;
};
} // namespace

TEST_F(UnitDiscovery, TheEnquiryCompletesOnceTheEngineCoreExistsAndChangesComeBack)
{
    Create();
    CreateDiscovery();
    LinkAll();
    // Identified as far as the status: the configuration waits for the engine core.
    EXPECT_EQ(mDiscovery->GetState(), IDENTIFICATION_IDENTIFIED);
    // The state alone does not mean the enquiry is complete: IsIdentified() stays false, and the
    // application is not told, until the configuration has come too.
    EXPECT_FALSE(mDiscovery->IsIdentified());
    EXPECT_EQ(mApplication.mInitialEnquiries, 0);

    // Supplying the core lets the waiting part of the enquiry go on, and the second LinkAll()
    // carries it through. The application must count one completed enquiry, not one for each
    // stage.
    mIdentification->SetEngineCore(&mEngineCore);
    LinkAll();
    EXPECT_TRUE(mDiscovery->IsIdentified());
    EXPECT_EQ(mApplication.mInitialEnquiries, 1);
    EXPECT_EQ(mDiscovery->GetMixerConfiguration(), mIdentification->GetMixerConfiguration());
    EXPECT_EQ(mDiscovery->GetInputConfigurationSettings(), mIdentification->GetInputConfiguration());
    EXPECT_STREQ(mDiscovery->GetUnitName(), "Tarvo");
    EXPECT_EQ(mDiscovery->GetMIDIChannel(), 3);
    EXPECT_EQ(mLog.Count("ERROR"), 0);

    const sMixerConfigurationSettings changed = TestMixerConfiguration(4, 0, 4, 0, 4, 2, MAIN_MIX_LR_M, 1, 1);
    mDiscovery->SendMixerConfiguration(changed);
    Drain();
    EXPECT_EQ(mIdentification->GetMixerConfiguration(), changed);
    EXPECT_EQ(mDiscovery->GetMixerConfiguration(), changed);
    EXPECT_EQ(mApplication.mMixerChanges, std::vector<int>{0});
    EXPECT_EQ(mEngineCore.mPreviousMixerConfigurations.size(), 1u);

    UBYTE input[kInputConfigurationSize] = {};
    // Starting from the settings already held makes the first send a change of nothing, which must
    // not be reported. Only the second, with byte 0 altered, may raise the count to 1.
    memcpy(input, mDiscovery->GetInputConfiguration(), sizeof input);
    mDiscovery->SendInputConfiguration(input);
    Drain();
    EXPECT_EQ(mApplication.mInputChanges, 0);
    input[0] = 1;
    mDiscovery->SendInputConfiguration(input);
    Drain();
    EXPECT_EQ(mApplication.mInputChanges, 1);
    EXPECT_EQ(mIdentification->GetInputConfigurationByte(0), 1);

    mDiscovery->SetUnitName("Balcony");
    Drain();
    EXPECT_EQ(UnitNameFileContents(), "Balcony");
    EXPECT_EQ(mOwner.mNames, std::vector<std::string>{"Balcony"});
    // Changes made after the enquiry do not count as another initial enquiry.
    EXPECT_EQ(mApplication.mInitialEnquiries, 1);
    EXPECT_EQ(mLog.Count("ERROR"), 0);
}

TEST_F(UnitDiscovery, AnEngineThatFailedCompletesTheEnquiryRightAfterItsStatus)
{
    // Set before Create(), and SetEngineCore() is not called in this test: the failed status alone
    // has to complete the enquiry, leaving the mixer configuration at its defaults.
    mApplication.mStatus = 5;
    Create();
    CreateDiscovery();
    LinkAll();
    EXPECT_TRUE(mDiscovery->IsIdentified());
    EXPECT_EQ(mDiscovery->GetEngineStatus(), 5u);
    EXPECT_EQ(mApplication.mInitialEnquiries, 1);
    EXPECT_EQ(mDiscovery->GetMixerConfiguration(), sMixerConfigurationSettings());
    // The discovery object must not stay listed for an engine-ready notice once the enquiry has
    // ended without one.
    EXPECT_EQ(mIdentification->GetNumberOfInformListItems(IDENTIFICATION_ENGINE_READY), 0);
}
