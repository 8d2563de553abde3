#pragma once

#include "../../Common/Audio/Routing/PatchBayFixture.h"
#include "Oru-Core/UIModel/Channels/AudioRecievePoint.h"
#include "Oru-Core/UIModel/Channels/AudioSendPoint.h"
#include "Oru-Core/UIModel/Channels/AudioSendRecievePointManager.h"
#include "Oru-Core/UIModel/Channels/ChannelManager.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"
#include "kit/NameColourSources.h"

#include <memory>

// The channel model reads the same mixer and input configuration as the patch bay of the fixture.
class cFixtureChannelConfiguration : public cChannelModelConfiguration
{
public:
    cFixtureChannelConfiguration(const sMixerConfigurationSettings& mixer, const sInputConfigurationSettings& inputs)
        : mMixer(mixer)
        , mInputs(inputs)
    {
    }
    sMixerConfigurationSettings MixerConfiguration() const override { return mMixer; }
    sInputConfigurationSettings InputConfiguration() const override { return mInputs; }
    std::string UnitPathPrefix() const override { return ""; }

private:
    const sMixerConfigurationSettings& mMixer;
    const sInputConfigurationSettings& mInputs;
};

// An FX unit as the effect rack claims it: four inputs (receive points 27) and eight outputs (send points 24)
// of one unit, outputs with the follow-up flag.
class cTestFXUnit : public cAudioRecievePointParent, public cAudioSendPointParent
{
public:
    cTestFXUnit(cAudioSendRecievePointManager* manager, int unit)
        : cAudioRecievePointParent(PARENT_FX_UNIT)
        , cAudioSendPointParent(PARENT_FX_UNIT)
    {
        for (int i = 0; i < 4; ++i)
        {
            AddRecievePoint(TARGET_FX_UNIT_INPUTS, static_cast<UBYTE>(4 * unit + i), manager, true);
        }
        for (int o = 0; o < 8; ++o)
        {
            AddSendPoint(SOURCE_FX_OUTPUT, static_cast<UBYTE>(8 * unit + o), manager, true);
        }
    }
    void RecievePointsUpdated() override {}
    void SendPointsUpdated() override {}
};

// The patch bay on the simulated board, with the user-interface side's point manager linked to it and the
// channel manager on top.
class cChannelModelFixture : public cPatchBayFixture
{
protected:
    void SetUp() override
    {
        cPatchBayFixture::SetUp();
        cChannelModelConfiguration::Install(&mChannelConfiguration);
    }
    void TearDown() override
    {
        mChannels.reset();
        mPoints.reset();
        mNames.reset();
        mNameSources.reset();
        cChannelModelConfiguration::Install(nullptr);
        cPatchBayFixture::TearDown();
    }

    // Starts the patch bay, lets its start-up settle, builds the point manager and links it.
    void StartModel(bool withChannels = true)
    {
        Start();
        for (int i = 0; i < 4; ++i)
        {
            Tick();
        }
        mNameSources = std::make_unique<cNameColourSources>(mSRAM.get());
        mNames = std::make_unique<cUINameColourManager>();
        cChannelNameColourSource::Install(mNames.get());
        mPoints = std::make_unique<cAudioSendRecievePointManager>(cAudioSendRecievePointManager::kObjectName);
        LinkAll();
        Drain();
        if (withChannels)
        {
            mChannels = std::make_unique<cChannelManager>(mPoints.get());
        }
        Settle();
    }
    // Sends what the point manager has pending and lets the patch bay take it.
    void Settle()
    {
        Tick();
        Drain();
    }

    cAudioRecievePoint* Target(eAudioTargetType type, int number) const
    {
        return mPoints->GetRecievePoint(type, static_cast<UBYTE>(number));
    }
    cAudioSendPoint* Source(eAudioSourceType type, int number) const
    {
        return mPoints->GetSendPoint(type, static_cast<UBYTE>(number));
    }
    sAudioSource SourceOf(eAudioTargetType type, int number) const
    {
        const cAudioSendPoint* point = Target(type, number)->GetSendPoint();
        return MakeAudioSource(point->GetType(), point->GetNumber());
    }

    cFixtureChannelConfiguration mChannelConfiguration{mConfiguration, mInputs.mSettings};
    std::unique_ptr<cNameColourSources> mNameSources;
    std::unique_ptr<cUINameColourManager> mNames;
    std::unique_ptr<cAudioSendRecievePointManager> mPoints;
    std::unique_ptr<cChannelManager> mChannels;
};
