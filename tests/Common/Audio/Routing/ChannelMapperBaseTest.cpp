/*
 * Checks how a channel mapper turns audio sources into mix channel numbers and finds the source
 * that feeds an input or mix channel. cTestMapper points the base class's table slots at byte
 * regions of its own, so a test sets entries directly instead of sending messages. The numbering
 * follows the mixer configuration: mono groups, stereo groups, mono auxes, stereo auxes, mains,
 * and after them the monitor buses. Validity and number are separate questions, since an invalid
 * source can still be given a number.
 */
#include "Common/Audio/Routing/AudioSourceTable.h"
#include "Common/Audio/Routing/ChannelMapperBase.h"
#include "kit/LogCapture.h"
#include "kit/RouterFixture.h"
#include "kit/TestMixerConfiguration.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
const char kNotValid[] = "Not Valid Function for this type of channel";

// A mirror of the patch bay with tables of its own.
class cTestMapper : public cChannelMapperBase
{
public:
    // Each table works on a region owned by this object, so a region gets its size before its
    // address is taken and must not be resized later. mInputRegion is declared ahead of mInputs
    // because members are initialised in declaration order.
    explicit cTestMapper(const sMixerConfigurationSettings& configuration)
        : cChannelMapperBase("Test Channel Mapper", 1, false)
        , mInputs(mInputRegion.data(), kInputChannels)
    {
        mMixerConfiguration = configuration;
        mSourceTables[TABLE_INPUT_SOURCES] = &mInputs;
        for (int t = 0; t < MIX_TABLE_COUNT; ++t)
        {
            mRegions[t].assign(cAudioSourceTable::RegionSize(kMixTableShapes[t].mEntries), 0);
            mExternal[t] = cAudioSourceTable(mRegions[t].data(), kMixTableShapes[t].mEntries);
            mSourceTables[TABLE_MIX_EXTERNAL_INPUTS + t] = &mExternal[t];
        }
    }
    // Unregisters while the tables still exist; they are destroyed right after this body.
    ~cTestMapper() override { Unregister(); }

    std::vector<UBYTE> mInputRegion = std::vector<UBYTE>(cAudioSourceTable::RegionSize(kInputChannels), 0);
    cAudioSourceTable mInputs;
    std::vector<UBYTE> mRegions[MIX_TABLE_COUNT];
    cAudioSourceTable mExternal[MIX_TABLE_COUNT];
};

// With LR mains this gives mono groups 0-1, stereo groups 2-5, mono auxes 6-7, stereo auxes 8-11
// and mains 12-13, a total of 14.
sMixerConfigurationSettings Configuration(UBYTE mode)
{
    return TestMixerConfiguration(2, 2, 0, 0, 2, 2, mode);
}

using ChannelMapperBaseTest = cRouterFixture;
} // namespace

// Stereo sources are numbered by side, so stereo group source 3 is mix channel 2 + 3 = 5. Source 4
// gives 6, which is really the first mono aux, so the number can be relied on just when the source
// is valid. An insert send counts as its aux: 8 + 3 = 11.
TEST_F(ChannelMapperBaseTest, MixSourcesTurnIntoMixChannelNumbers)
{
    cTestMapper mapper(Configuration(MAIN_MIX_LR));
    cLogCapture log;
    struct
    {
        eAudioSourceType mType;
        UBYTE mNumber;
        bool mValid;
        UBYTE mMix;
    } cases[] = {
        {SOURCE_MONO_GROUP, 1, true, 1},
        {SOURCE_STEREO_GROUP, 3, true, 5}, // the right side of the second stereo group
        {SOURCE_STEREO_GROUP, 4, false, 6},
        {SOURCE_MONO_AUX, 1, true, 7},
        {SOURCE_STEREO_AUX, 0, true, 8},
        {SOURCE_MAIN, 1, true, 13},
        {SOURCE_MAIN, 2, false, 14},
        {SOURCE_STEREO_AUX_INSERT_SEND, 3, true, 11},
        {SOURCE_MONO_MATRIX, 0, false, 14},
    };
    for (const auto& c : cases)
    {
        const sAudioSource source = MakeAudioSource(c.mType, c.mNumber);
        EXPECT_EQ(mapper.ValidateMixTypeAndNumber(source), c.mValid) << c.mType << "," << int(c.mNumber);
        EXPECT_EQ(mapper.GetNumberOfMixChannel(source), c.mMix) << c.mType << "," << int(c.mNumber);
    }
    // The monitor buses come after the last mix channel; they are never valid mix sources, silently.
    EXPECT_EQ(mapper.GetNumberOfMixChannel(MakeAudioSource(SOURCE_MONO_WEDGE, 0)), 14);
    EXPECT_EQ(mapper.GetNumberOfMixChannel(MakeAudioSource(SOURCE_STEREO_IEM, 1)), 15);
    EXPECT_EQ(mapper.GetNumberOfMixChannel(MakeAudioSource(SOURCE_ALT_STEREO_MONITOR, 0)), 14);
    EXPECT_FALSE(mapper.ValidateMixTypeAndNumber(MakeAudioSource(SOURCE_STEREO_IEM, 0)));
    EXPECT_EQ(log.Size(), 0u);
}

TEST_F(ChannelMapperBaseTest, OtherSourcesAreRefusedWithAMessage)
{
    cTestMapper mapper(Configuration(MAIN_MIX_LR));
    cLogCapture log;
    for (const sAudioSource& source :
         {kNoAudioSource, MakeAudioSource(SOURCE_UTILITY, 3), MakeAudioSource(SOURCE_FX_OUTPUT, 9)})
    {
        EXPECT_FALSE(mapper.ValidateMixTypeAndNumber(source));
        EXPECT_EQ(mapper.GetNumberOfMixChannel(source), 0);
    }
    // Stereo IEM source 1 has a number, but 2 is refused like a source of the wrong kind. With two
    // messages for each of the three sources above, that makes 7. The 0 returned is also the first
    // mono group's number.
    EXPECT_EQ(mapper.GetNumberOfMixChannel(MakeAudioSource(SOURCE_STEREO_IEM, 2)), 0);
    EXPECT_EQ(log.Count(kNotValid), 7);
}

TEST_F(ChannelMapperBaseTest, ExternalInputOfAMixChannelComesFromItsTable)
{
    cTestMapper mapper(Configuration(MAIN_MIX_LCR));
    // Entry 1 belongs to the second stereo group: mix channels 4 and 5 both come to (n - 2) / 2 =
    // 1, rounded down.
    mapper.mExternal[MIX_TABLE_STEREO_GROUP].Set(1, MakeAudioSource(SOURCE_RIVLO_INPUT, 6));
    mapper.mExternal[MIX_TABLE_MAIN].Set(2, MakeAudioSource(SOURCE_LOCAL_INPUT, 2));
    mapper.mExternal[MIX_TABLE_MONO_AUX].Set(0, MakeAudioSource(SOURCE_FX_OUTPUT, 4));
    cLogCapture log;
    // Stereo group 2 is mix channels 4 and 5; both read the pair's entry.
    EXPECT_EQ(mapper.GetExternalAudioSourceFromMixNumber(4), MakeAudioSource(SOURCE_RIVLO_INPUT, 6));
    EXPECT_EQ(mapper.GetExternalAudioSourceFromMixNumber(5), MakeAudioSource(SOURCE_RIVLO_INPUT, 6));
    EXPECT_EQ(mapper.GetExternalAudioSourceFromMixNumber(6), MakeAudioSource(SOURCE_FX_OUTPUT, 4));
    // L C R: mains are 12 (left), 13 (right), 14 (mono) and a fourth, 15, which has no entry.
    EXPECT_EQ(mapper.GetExternalAudioSourceFromMixNumber(14), MakeAudioSource(SOURCE_LOCAL_INPUT, 2));
    EXPECT_EQ(mapper.GetExternalAudioSourceFromMixNumber(15), kNoAudioSource);
    EXPECT_EQ(mapper.GetExternalAudioSourceFromMixNumber(16), kNoAudioSource); // the total: past the end
    EXPECT_EQ(log.Size(), 0u);
}

TEST_F(ChannelMapperBaseTest, InputChannelSourceIsRangeChecked)
{
    cTestMapper mapper(Configuration(MAIN_MIX_LR));
    mapper.mInputs.Set(47, MakeAudioSource(SOURCE_IO_PORT_INPUT, 63));
    EXPECT_EQ(mapper.GetInputChannelSource(47), MakeAudioSource(SOURCE_IO_PORT_INPUT, 63));
    cLogCapture log;
    // Unlike a mix number past the end, an input number past the last channel is logged.
    EXPECT_EQ(mapper.GetInputChannelSource(48), kNoAudioSource);
    EXPECT_EQ(log.Count("ChannelNumber out-of-range"), 1);
}

// The position in the list is the value of the strip type, so the order matters. Types with no
// source type of their own give SOURCE_MUTED_CHANNEL.
TEST_F(ChannelMapperBaseTest, ChannelStripTypesMapToSourceTypes)
{
    const eAudioSourceType expected[17] = {
        SOURCE_MUTED_CHANNEL, SOURCE_MUTED_CHANNEL, SOURCE_MONO_GROUP,    SOURCE_STEREO_GROUP,  SOURCE_MONO_AUX,
        SOURCE_STEREO_AUX,    SOURCE_MUTED_CHANNEL, SOURCE_MUTED_CHANNEL, SOURCE_MAIN,          SOURCE_MAIN,
        SOURCE_MONO_MATRIX,   SOURCE_STEREO_MATRIX, SOURCE_MUTED_CHANNEL, SOURCE_MUTED_CHANNEL, SOURCE_MONO_WEDGE,
        SOURCE_STEREO_IEM,    SOURCE_MUTED_CHANNEL};
    for (int type = 0; type <= 16; ++type)
    {
        EXPECT_EQ(cChannelMapperBase::GetAudioSourceTypeOfChannelStripType(static_cast<eChannelStripType>(type)),
                  expected[type])
            << type;
    }
}

TEST(AudioSourceTable, EntriesAreEightLittleEndianBytes)
{
    // The 0xEE fill would show up any byte of the entry that Set() left alone. Entry 1 starts at
    // byte 8, with four bytes of type (29) and four of number (0x2A). Entry 2 is past the end and
    // reads as no source.
    std::vector<UBYTE> region(16, 0xEE);
    cAudioSourceTable table(region.data(), 2);
    table.Set(1, MakeAudioSource(SOURCE_STEREO_IEM, 0x2A));
    EXPECT_EQ(std::vector<UBYTE>(region.begin() + 8, region.end()), (std::vector<UBYTE>{29, 0, 0, 0, 0x2A, 0, 0, 0}));
    EXPECT_EQ(table.Get(1), MakeAudioSource(SOURCE_STEREO_IEM, 0x2A));
    EXPECT_EQ(table.Get(2), kNoAudioSource);
}
