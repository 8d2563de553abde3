// The objects a scene stores, in the order of the scene data, for the console's mixer configurations.

#include "Common/Audio/Scenes/SceneObjectList.h"
#include "kit/LogCapture.h"
#include "kit/TestMixerConfiguration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// FX mixers (8), then per unit its manager and two return EQs (24); the table: 18 single objects, 480
// input processing objects, 5 singles, 4 + 48 pre-amps, 4 singles, 32 MIDI strips and 2 singles.
constexpr size_t kFXObjects = 8 + 8 * 3;
// 593 in all, whatever the buses: the configuration changes what stands in front of the table, not
// the table.
constexpr size_t kTableObjects = 18 + 480 + 5 + 4 + 48 + 4 + 32 + 2;
// Mix processing comes as seven runs, one for each kind of object, and a run covers all the buses
// before the next kind begins.
constexpr int kMixFormats = 7;

// Gives the whole list at once; the last test takes the names one by one through GetNextObject
// instead.
std::vector<std::string> Sequence(const sMixerConfigurationSettings& configuration, const std::string& card = "")
{
    return cSceneObjectList::Build(configuration, card);
}
} // namespace

TEST(SceneObjectList, WithoutBusesTheSequenceStartsWithTheFXMixersAndEndsWithTheSurface)
{
    cLogCapture log;
    const std::vector<std::string> names = Sequence(TestMixerConfiguration(0, 0, 0, 0, 0, 0, MAIN_MIX_NONE));
    ASSERT_EQ(names.size(), kFXObjects + kTableObjects);
    // Send and return mixers alternate, so pair u (1 to 4) stands at 2 * (u - 1) and the index
    // after it: "FX Return Mixer 04" is at 7. Behind these eight come the FX units in groups of
    // three, the first at 8.
    EXPECT_EQ(names[0], "FX Send Mixer 01");
    EXPECT_EQ(names[1], "FX Return Mixer 01");
    EXPECT_EQ(names[7], "FX Return Mixer 04");
    EXPECT_EQ(names[8], "FX Manager 01");
    EXPECT_EQ(names[9], "Parametric EQ, FX Return 01 Left");
    EXPECT_EQ(names[10], "Parametric EQ, FX Return 01 Right");
    EXPECT_EQ(names[kFXObjects], "Input Mixer");
    EXPECT_EQ(names[kFXObjects + 17], "Channel Ganging");
    // The inputs in blocks of 48: delays first, side-chain filters of the compressors last.
    EXPECT_EQ(names[kFXObjects + 18], "Delay, Input Channel 01");
    // The input runs fastest and the kind of object slowest: input c of block b (from 0) lies 48 *
    // b + c - 1 behind the first delay. The last, block 9 and input 48, is at 432 + 47 = 479.
    EXPECT_EQ(names[kFXObjects + 18 + 47], "Delay, Input Channel 48");
    EXPECT_EQ(names[kFXObjects + 18 + 48], "Digital Attenuator Input Channel 01");
    EXPECT_EQ(names[kFXObjects + 18 + 479], "SCF Comp, Input Channel 48");
    EXPECT_EQ(names[kFXObjects + 18 + 480], "Mix Mixer");
    const size_t n = names.size();
    EXPECT_EQ(names[n - 3], "Surface Strip, MIDI 32");
    EXPECT_EQ(names[n - 2], "AutoMicMixer");
    EXPECT_EQ(names[n - 1], "FX Global Tap Tempo");
    EXPECT_EQ(log.Size(), 0u);
}

TEST(SceneObjectList, TheMixFormatsTakeEveryBusAndTheSendSourceSelectsFollow)
{
    // One stereo group and the LR mains: four objects per format.
    std::vector<std::string> names = Sequence(TestMixerConfiguration(0, 1, 0, 0, 0, 0, MAIN_MIX_LR));
    // 28 + 4 + 32 + 593 = 657 names. Object o of format f, both from 0, is at 4 * f + o, so the
    // last one is at 6 * 4 + 3 = 27 and the selects take 28 to 31.
    ASSERT_EQ(names.size(), kMixFormats * 4 + 4 + kFXObjects + kTableObjects);
    EXPECT_EQ(names[0], "Mix Delay, Stereo Group Channel 01 Left");
    EXPECT_EQ(names[1], "Mix Delay, Stereo Group Channel 01 Right");
    EXPECT_EQ(names[2], "Mix Delay, Main Channel 01 Left");
    EXPECT_EQ(names[3], "Mix Delay, Main Channel 01 Right");
    EXPECT_EQ(names[4], "Digital Attenuator, Stereo Group Channel 01 Left");
    EXPECT_EQ(names[27], "Insert, Main Channel 01 Right");
    EXPECT_EQ(names[28], "Send Source Select, Stereo Group 01 Left");
    EXPECT_EQ(names[31], "Send Source Select, Main 01 Right");
    EXPECT_EQ(names[32], "FX Send Mixer 01");

    // A mono group's names end in a blank; the third and fourth mains are numbered 3 and 4 with no side;
    // FX sends have send source selects but no mix processing; matrices the other way round.
    names = Sequence(TestMixerConfiguration(1, 0, 1, 1, 0, 1, MAIN_MIX_LCR, 1, 1));
    const std::vector<std::string> delays(names.begin(), names.begin() + 10);
    EXPECT_EQ(delays, (std::vector<std::string>{
                          "Mix Delay, Mono Group Channel 01 ", "Mix Delay, Stereo Aux Channel 01 Left",
                          "Mix Delay, Stereo Aux Channel 01 Right", "Mix Delay, Main Channel 01 Left",
                          "Mix Delay, Main Channel 01 Right", "Mix Delay, Main Channel 03 ",
                          "Mix Delay, Main Channel 04 ", "Mix Delay, Mono Matrix Channel 01 ",
                          "Mix Delay, Stereo Matrix Channel 01 Left", "Mix Delay, Stereo Matrix Channel 01 Right"}));
    // 70, just behind seven formats of ten objects each.
    const size_t selects = kMixFormats * 10;
    const std::vector<std::string> sources(names.begin() + selects, names.begin() + selects + 10);
    EXPECT_EQ(sources, (std::vector<std::string>{
                           "Send Source Select, Mono Group 01 ", "Send Source Select, Stereo Aux 01 Left",
                           "Send Source Select, Stereo Aux 01 Right", "Send Source Select, Mono FX 01 ",
                           "Send Source Select, Stereo FX 01 Left", "Send Source Select, Stereo FX 01 Right",
                           "Send Source Select, Main 01 Left", "Send Source Select, Main 01 Right",
                           "Send Source Select, Main 03 ", "Send Source Select, Main 04 "}));
    EXPECT_EQ(names[selects + 10], "FX Send Mixer 01");
}

TEST(SceneObjectList, TheOptionCardsObjectStandsBetweenTheFXAndTheTable)
{
    const sMixerConfigurationSettings none = TestMixerConfiguration(0, 0, 0, 0, 0, 0, MAIN_MIX_NONE);
    const std::vector<std::string> names = Sequence(none, "Pallo Status");
    ASSERT_EQ(names.size(), kFXObjects + 1 + kTableObjects);
    // The card's object pushes the table back by one and leaves the FX part, 0 to 31, where it
    // was.
    EXPECT_EQ(names[kFXObjects], "Pallo Status");
    EXPECT_EQ(names[kFXObjects + 1], "Input Mixer");
}

TEST(SceneObjectList, ARestartTakesTheConfigurationInForceThen)
{
    sMixerConfigurationSettings configuration = TestMixerConfiguration(0, 0, 0, 0, 0, 0, MAIN_MIX_NONE);
    // The list is given a pointer, so it sees later changes to the configuration, which therefore
    // has to outlive it.
    cSceneObjectList list(&configuration, [] { return std::string(); });
    std::string name;
    ASSERT_TRUE(list.GetNextObject(true, name));
    EXPECT_EQ(name, "FX Send Mixer 01");
    ASSERT_TRUE(list.GetNextObject(false, name));
    EXPECT_EQ(name, "FX Return Mixer 01");
    // Changed in the middle of a pass. The next call asks for a restart, so the new mono group
    // shows in the first name it gives.
    configuration = TestMixerConfiguration(1, 0, 0, 0, 0, 0, MAIN_MIX_NONE);
    ASSERT_TRUE(list.GetNextObject(true, name));
    EXPECT_EQ(name, "Mix Delay, Mono Group Channel 01 ");
    // Starts at 1 for the name that the restart has already handed out; the total is 7 + 1 + 32 +
    // 593 = 633.
    size_t count = 1;
    while (list.GetNextObject(false, name))
    {
        ++count;
    }
    EXPECT_EQ(count, kMixFormats + 1 + kFXObjects + kTableObjects);
    // Asking again past the end still gives false: the list does not start over unless the first
    // argument is true.
    EXPECT_FALSE(list.GetNextObject(false, name));
}
