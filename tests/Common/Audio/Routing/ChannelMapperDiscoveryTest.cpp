#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Routing/ChannelMapperDiscovery.h"
#include "Common/Shared/Discovery/UnitStageBoxDiscoveryObject.h"
#include "KivNet/Core/SystemBuilder.h"
#include "kit/BytesObject.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"
#include "kit/RouterFixture.h"
#include "kit/TestMixerConfiguration.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
const char kMirrorName[] = "Channel Mapper Discovery";

// The change hooks as the mirror raised them, with the entry as the table held it at that moment.
class cRecordingMirror : public cChannelMapperDiscovery
{
public:
    struct sHook
    {
        bool mBefore;
        ePatchEvent mEvent;
        UBYTE mIndex;
        eChannelStripType mStripType;
        sAudioSource mEntry;
    };

    explicit cRecordingMirror(const cStageBoxDiscoveryObjectBase* discovery)
        : cChannelMapperDiscovery(kMirrorName, discovery)
    {
    }
    ~cRecordingMirror() override { Unregister(); }

    std::vector<sHook> mHooks;

protected:
    void AboutToChangeSource(ePatchEvent event, const cAudioSourceTable& table, UBYTE index,
                             eChannelStripType stripType) override
    {
        mHooks.push_back({true, event, index, stripType, table.Get(index)});
    }
    void HaveChangedSource(ePatchEvent event, const cAudioSourceTable& table, UBYTE index,
                           eChannelStripType stripType) override
    {
        mHooks.push_back({false, event, index, stripType, table.Get(index)});
    }
};

std::vector<UBYTE> NoSources(int entries)
{
    std::vector<UBYTE> bytes;
    for (int i = 0; i < entries; ++i)
    {
        bytes.push_back(SOURCE_MUTED_CHANNEL);
        bytes.push_back(0);
    }
    return bytes;
}

std::vector<UBYTE> WithEntry(std::vector<UBYTE> table, int index, eAudioSourceType type, UBYTE number)
{
    table[2 * index] = static_cast<UBYTE>(type);
    table[2 * index + 1] = number;
    return table;
}

// The unit's channel-mapper parameter of each mirrored table and its entries.
struct sMapperTable
{
    UWORD mMethod;
    int mEntries;
};
const sMapperTable kMapperTables[] = {
    {0x1021, 48}, {0x1022, 24}, {0x1023, 48}, {0x1024, 64}, {0x1025, 64}, {0x1026, 20}, {0x1027, 10},
    {0x1028, 20}, {0x1029, 10}, {0x102A, 3},  {0x102B, 20}, {0x102C, 10}, {0x102D, 20}, {0x102E, 10},
    {0x102F, 20}, {0x1030, 10}, {0x1031, 3},  {0x1032, 20}, {0x1033, 10},
};

class ChannelMapperDiscovery : public cRouterFixture
{
protected:
    void SetUp() override
    {
        cRouterFixture::SetUp();
        mChannelMapper = std::make_unique<cBytesObject>("Channel Mapper", 0x34);
        for (const sMapperTable& table : kMapperTables)
        {
            mChannelMapper->PresetBytes(table.mMethod, NoSources(table.mEntries));
        }
        mChannelMapper->PresetBytes(0x1021, WithEntry(NoSources(48), 3, SOURCE_LOCAL_INPUT, 3));
        // The unit's discovery object, holding the engine's mixer configuration: 2 mono groups, 1 stereo group,
        // 4 mono auxes, 1 stereo aux, LR (mix channels: groups 0-3, auxes 4-9, mains 10-11).
        mDiscovery = std::make_unique<cUnitStageBoxDiscoveryObject>("TR Surface Discovery Object", "", nullptr);
        cRecordingListener engine("Engine");
        cKivNetMessage form;
        TestMixerConfiguration(2, 1, 4, 0, 4, 1, MAIN_MIX_LR).WriteToMessage(&form);
        std::vector<UBYTE> configuration(10, 0);
        for (int i = 0; i < 9; ++i)
        {
            configuration[i] = form.GetUBYTE(i);
        }
        engine.Send(mDiscovery->GetHandle(), cStageBoxDiscoveryObjectBase::P_MIXER_CONFIGURATION, configuration);
        Drain();
        mMirror = std::make_unique<cRecordingMirror>(mDiscovery.get());
        LinkAll();
    }
    void TearDown() override
    {
        Drain();
        mMirror.reset();
        mDiscovery.reset();
        mChannelMapper.reset();
        cRouterFixture::TearDown();
    }

    // The unit's channel mapper changes one of its tables.
    void MapperChanges(UWORD method, const std::vector<UBYTE>& table)
    {
        mMirror->mHooks.clear();
        mChannelMapper->SetBytes(method, table);
        Drain();
    }

    cLogCapture mLog;
    std::unique_ptr<cBytesObject> mChannelMapper;
    std::unique_ptr<cUnitStageBoxDiscoveryObject> mDiscovery;
    std::unique_ptr<cRecordingMirror> mMirror;
};
} // namespace

TEST_F(ChannelMapperDiscovery, LinksEveryTableOfTheUnitsChannelMapperAndTakesItsContents)
{
    for (const sMapperTable& table : kMapperTables)
    {
        EXPECT_EQ(mChannelMapper->GetNumberOfInformListItems(table.mMethod), 1) << std::hex << table.mMethod;
    }
    EXPECT_EQ(mMirror->GetInputChannelSource(3), MakeAudioSource(SOURCE_LOCAL_INPUT, 3));
    EXPECT_EQ(mMirror->GetMixerConfiguration(), TestMixerConfiguration(2, 1, 4, 0, 4, 1, MAIN_MIX_LR));
    // The one entry that differed from "none" raised the hooks once each.
    EXPECT_EQ(mMirror->mHooks.size(), 2u);
    EXPECT_EQ(mLog.Count("ERROR"), 0);
}

TEST_F(ChannelMapperDiscovery, OnlyEntriesThatChangeRaiseTheHooks)
{
    struct sCase
    {
        UWORD mMapperMethod;
        int mEntries;
        int mIndex;
        ePatchEvent mEvent;
        eChannelStripType mStripType;
    };
    const sCase cases[] = {
        {0x1021, 48, 5, PATCH_EVENT_INPUT_SOURCES, STRIP_NONE},
        {0x1023, 48, 47, PATCH_EVENT_INPUT_INSERT_RETURNS, STRIP_NONE},
        {0x1022, 24, 0, PATCH_EVENT_LOCAL_OUTPUTS, STRIP_NONE},
        {0x102F, 20, 19, PATCH_EVENT_MIX_INSERT_RETURNS, STRIP_MONO_AUX},
        {0x1031, 3, 2, PATCH_EVENT_MIX_INSERT_RETURNS, STRIP_MONO_MAIN},
        {0x1028, 20, 5, PATCH_EVENT_MIX_EXTERNAL_INPUTS, STRIP_MONO_AUX},
        {0x102C, 10, 9, PATCH_EVENT_MIX_EXTERNAL_INPUTS, STRIP_STEREO_MATRIX},
        {0x1024, 64, 63, PATCH_EVENT_RIVLO_OUTPUTS, STRIP_NONE},
        {0x1025, 64, 1, PATCH_EVENT_IO_PORT_OUTPUTS, STRIP_NONE},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.mMapperMethod);
        std::vector<UBYTE> table = mChannelMapper->GetBytes(c.mMapperMethod);
        MapperChanges(c.mMapperMethod, WithEntry(table, c.mIndex, SOURCE_RIVLO_INPUT, 17));
        ASSERT_EQ(mMirror->mHooks.size(), 2u);
        const cRecordingMirror::sHook& before = mMirror->mHooks[0];
        const cRecordingMirror::sHook& after = mMirror->mHooks[1];
        EXPECT_TRUE(before.mBefore);
        EXPECT_FALSE(after.mBefore);
        for (const cRecordingMirror::sHook* hook : {&before, &after})
        {
            EXPECT_EQ(hook->mEvent, c.mEvent);
            EXPECT_EQ(hook->mIndex, c.mIndex);
            EXPECT_EQ(hook->mStripType, c.mStripType);
        }
        EXPECT_EQ(before.mEntry, sAudioSource());
        EXPECT_EQ(after.mEntry, MakeAudioSource(SOURCE_RIVLO_INPUT, 17));

        // The same table again changes nothing.
        MapperChanges(c.mMapperMethod, mChannelMapper->GetBytes(c.mMapperMethod));
        EXPECT_TRUE(mMirror->mHooks.empty());
    }
}

TEST_F(ChannelMapperDiscovery, PreAmpSourcesAreLocalInputsBelowFourAndStageBoxInputsBelowFortyEight)
{
    struct sCase
    {
        eAudioSourceType mType;
        UBYTE mNumber;
        bool mPreAmp;
        bool mSource;
    };
    const sCase cases[] = {
        {SOURCE_LOCAL_INPUT, 3, true, true},      {SOURCE_LOCAL_INPUT, 4, false, true},
        {SOURCE_RIVLO_INPUT, 47, true, true},     {SOURCE_RIVLO_INPUT, 48, false, true},
        {SOURCE_IO_PORT_INPUT, 0, false, true},   {SOURCE_MUTED_CHANNEL, 0, false, false},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << int(c.mType) << "/" << int(c.mNumber));
        // Input channel 3, and mix channel 5 (mono aux 1), fed by the source.
        MapperChanges(0x1021, WithEntry(NoSources(48), 3, c.mType, c.mNumber));
        MapperChanges(0x1028, WithEntry(NoSources(20), 1, c.mType, c.mNumber));
        EXPECT_EQ(mMirror->HasPreAmpSource(MARDO_INPUT_CHANNEL, 3), c.mPreAmp);
        EXPECT_EQ(mMirror->HasSource(MARDO_INPUT_CHANNEL, 3), c.mSource);
        EXPECT_EQ(mMirror->HasPreAmpSource(MARDO_MIX_CHANNEL, 5), c.mPreAmp);
        EXPECT_EQ(mMirror->HasSource(MARDO_MIX_CHANNEL, 5), c.mSource);
        // Any other kind of channel has neither.
        EXPECT_FALSE(mMirror->HasPreAmpSource(static_cast<eMardoChannelType>(1), 3));
        EXPECT_FALSE(mMirror->HasSource(static_cast<eMardoChannelType>(1), 3));
    }
}

TEST_F(ChannelMapperDiscovery, SettingAnInputSourceSendsTheWholeTableToTheUnit)
{
    mMirror->SetInputChannelSource(7, MakeAudioSource(SOURCE_RIVLO_INPUT, 20));
    Drain();
    const std::vector<UBYTE> expected =
        WithEntry(WithEntry(NoSources(48), 3, SOURCE_LOCAL_INPUT, 3), 7, SOURCE_RIVLO_INPUT, 20);
    EXPECT_EQ(mChannelMapper->GetBytes(0x1021), expected);
    EXPECT_EQ(mChannelMapper->ReceivedCount(0x1021), 1);
    EXPECT_EQ(mMirror->GetInputChannelSource(7), MakeAudioSource(SOURCE_RIVLO_INPUT, 20));
}

TEST_F(ChannelMapperDiscovery, ATableIsTakenWholeAndPassedOnOrRefused)
{
    cRecordingListener surface("Surface");
    AddParameterLink(kMirrorName, cChannelMapperDiscovery::P_INPUT_SOURCES, "Surface", 0x1000, false, false, false);
    LinkAll();

    MapperChanges(0x1021, std::vector<UBYTE>(95, 0));
    EXPECT_EQ(mLog.Count("Message too short"), 1);
    EXPECT_TRUE(mMirror->mHooks.empty());
    EXPECT_EQ(mMirror->GetInputChannelSource(3), MakeAudioSource(SOURCE_LOCAL_INPUT, 3));
    EXPECT_EQ(surface.Count(0x1000), 0);

    MapperChanges(0x1021, NoSources(48));
    EXPECT_EQ(mMirror->GetInputChannelSource(3), sAudioSource());
    EXPECT_EQ(surface.Count(0x1000), 1);
}

TEST(ChannelMapperDiscoveryNames, TheDiscoveryObjectsLinkToTheAddressBooksChannelMapper)
{
    // The discovery objects lie below the engine and keep their own copy of the name and parameters.
    using sMapper = sChannelMapperParameters;
    EXPECT_STREQ(cStageBoxDiscoveryObjectBase::kChannelMapperName, ObjectName(OBJECT_CHANNEL_MAPPER));
    EXPECT_EQ(cStageBoxDiscoveryObjectBase::kChannelMapperTalkbackFlag, PARAMETER_BASE + sMapper::P_TALKBACK_ASSIGN);
    EXPECT_EQ(cStageBoxDiscoveryObjectBase::kChannelMapperSignalGeneratorFlag,
              PARAMETER_BASE + sMapper::P_SIGNAL_GENERATOR_ASSIGN);
}
