#include "PatchBayFixture.h"

#include "kit/LogCapture.h"

namespace
{
using RouterCodesTest = cPatchBayFixture;
}

// Mix configuration MG 2, SG 2, MFx 2, SFx 1, MA 2, SA 2, L R: mix channels 0-1 mono groups, 2-5 stereo
// groups, 6-7 mono auxes, 8-11 stereo auxes, 12-13 mains; buses 0-5 groups, 6-7 mono FX sends, 8-9 mono
// auxes, 10-11 the stereo FX send, 12-15 stereo auxes, 16-17 mains.
TEST_F(RouterCodesTest, SourcesTurnIntoRouterCodes)
{
    Start();
    struct
    {
        eAudioSourceType mType;
        UBYTE mNumber;
        UBYTE mSide;
        UBYTE mDestinationIndex;
        sRouterCode mCode;
    } cases[] = {
        {SOURCE_LOCAL_INPUT, 47, 0, 0, {2, 15}},
        {SOURCE_RIVLO_INPUT, 15, 1, 1, {6, 0}},
        {SOURCE_IO_PORT_INPUT, 63, 0, 0, {12, 15}},
        {SOURCE_DIRECT_OUTPUT, 9, 0, 0, {20, 1}},
        {SOURCE_INPUT_INSERT_SEND, 63, 0, 0, {17, 15}},
        {SOURCE_BUS_OUTPUT, 17, 0, 0, {22, 1}},
        {SOURCE_MIX_OUTPUT, 13, 0, 0, {26, 3}},
        {SOURCE_STEREO_GROUP, 3, 0, 0, {24, 3}}, // mix channel 5
        {SOURCE_STEREO_GROUP, 2, 1, 1, {24, 3}}, // the same signal as the right side of a pair
        {SOURCE_STEREO_AUX, 0, 0, 0, {25, 2}},   // mix channel 8
        {SOURCE_MAIN, 1, 0, 0, {26, 3}},         // mix channel 13
        {SOURCE_MONO_MATRIX, 0, 0, 0, {36, 0}},  // no matrices in this configuration
        {SOURCE_MONO_GROUP_INSERT_SEND, 1, 0, 0, {23, 7}},
        {SOURCE_UTILITY, 0, 1, 1, {35, 1}},
        {SOURCE_UTILITY, 9, 1, 1, {35, 9}}, // the signal generator on both sides
        {SOURCE_MUTED_CHANNEL, 0, 0, 0, {36, 0}},
        {SOURCE_FX_OUTPUT, 63, 0, 0, {34, 15}},
        {SOURCE_FX_SEND, 1, 0, 0, {21, 7}},  // mono FX send 1: bus 7
        {SOURCE_FX_SEND, 2, 0, 8, {21, 10}}, // the stereo FX send: left on an even destination
        {SOURCE_FX_SEND, 2, 0, 9, {21, 11}}, // and right on an odd one
        {SOURCE_FX_SEND, 3, 0, 0, {36, 0}},  // past the configured sends
        {SOURCE_MONO_WEDGE, 0, 0, 0, {35, 4}},
        {SOURCE_ALT_STEREO_MONITOR, 0, 1, 1, {35, 3}},
        {SOURCE_ALT_MONO_MONITOR, 0, 0, 0, {35, 7}},
        {SOURCE_STEREO_IEM, 0, 1, 1, {35, 6}},
        {static_cast<eAudioSourceType>(30), 0, 0, 0, {36, 0}},
    };
    cLogCapture log;
    for (const auto& c : cases)
    {
        const sRouterCode code =
            RouterCodes::GetRouterCode(*Mapper(), MakeAudioSource(c.mType, c.mNumber), c.mSide, c.mDestinationIndex);
        EXPECT_EQ(code, c.mCode) << "type " << c.mType << " number " << int(c.mNumber) << " side " << int(c.mSide)
                                 << ": " << int(code.mBlock) << "/" << int(code.mChannel);
    }
    EXPECT_EQ(log.Size(), 0u);
}

TEST_F(RouterCodesTest, SourcesPastTheirCodeListFeedNothing)
{
    Start();
    cLogCapture log;
    const sAudioSource pastEnd[] = {MakeAudioSource(SOURCE_LOCAL_INPUT, 48), MakeAudioSource(SOURCE_BUS_OUTPUT, 32),
                                    MakeAudioSource(SOURCE_DIRECT_OUTPUT, 64), MakeAudioSource(SOURCE_UTILITY, 16),
                                    MakeAudioSource(SOURCE_FX_OUTPUT, 255)};
    for (const sAudioSource& source : pastEnd)
    {
        EXPECT_EQ(RouterCodes::GetRouterCode(*Mapper(), source, 1, 1), RouterCodes::kUnassigned);
    }
    EXPECT_EQ(log.Count("Audio source out of range"), 5);

    // The fixed-number mix insert send still works, and says each time that it is redundant.
    EXPECT_EQ(RouterCodes::GetRouterCode(*Mapper(), MakeAudioSource(SOURCE_MIX_INSERT_SENDS, 5), 1, 1),
              (sRouterCode{24, 7}));
    EXPECT_EQ(log.Count("SOURCE_MIX_INSERT_SENDS - 5"), 1);
}

TEST_F(RouterCodesTest, DestinationsAndWords)
{
    struct
    {
        eRouterDestination mDestination;
        UBYTE mIndex;
        UBYTE mBlock;
        UBYTE mOutput;
    } cases[] = {
        {DESTINATION_INPUT_SOURCES, 0, 20, 0},        {DESTINATION_INPUT_SOURCES, 47, 22, 7},
        {DESTINATION_INPUT_INSERT_RETURNS, 9, 24, 9}, {DESTINATION_LOCAL_OUTPUTS, 23, 4, 7},
        {DESTINATION_MIX_EXTERNAL_INPUTS, 19, 30, 3}, {DESTINATION_MIX_INSERT_RETURNS, 8, 29, 8},
        {DESTINATION_RIVLO_OUTPUTS, 63, 8, 15},       {DESTINATION_IO_PORT_OUTPUTS, 16, 10, 0},
        {DESTINATION_FX_INPUTS, 31, 27, 15},          {DESTINATION_TALKBACK_INPUT, 0, 30, 4},
        {DESTINATION_EXTERNAL_PAFL_INPUT, 1, 30, 6},  {DESTINATION_HEADPHONES, 1, 13, 1},
    };
    for (const auto& c : cases)
    {
        sDFFOutput output{};
        ASSERT_TRUE(RouterCodes::GetRouterOutput(c.mDestination, c.mIndex, output));
        EXPECT_EQ(output.mBlock, c.mBlock) << int(c.mDestination) << "/" << int(c.mIndex);
        EXPECT_EQ(output.mOutput, c.mOutput) << int(c.mDestination) << "/" << int(c.mIndex);
    }
    sDFFOutput output{};
    EXPECT_FALSE(RouterCodes::GetRouterOutput(DESTINATION_LOCAL_OUTPUTS, 24, output));
    EXPECT_FALSE(RouterCodes::GetRouterOutput(DESTINATION_HEADPHONES, 2, output));

    EXPECT_EQ(RouterCodes::DestinationWord(13, 1), 0x002D);
    EXPECT_EQ(RouterCodes::SourceWord(35, 6, false), 0x02C3);
    EXPECT_EQ(RouterCodes::SourceWord(36, 0, true), 0x0604);
}

TEST_F(RouterCodesTest, EffectInputsOfAStereoSendTakeItsTwoSides)
{
    Start();
    // By default inputs 0 and 1 of unit u take FX send u; unit 2's send is the stereo one (buses 10, 11).
    EXPECT_EQ(Routed(26, 8), (sRouted{21, 10, false}));
    EXPECT_EQ(Routed(26, 9), (sRouted{21, 11, false}));
    EXPECT_EQ(Routed(26, 4), (sRouted{21, 7, false}));
    EXPECT_EQ(Routed(26, 5), (sRouted{21, 7, false}));
    EXPECT_EQ(Routed(26, 6), (sRouted{36, 0, false}));
}
