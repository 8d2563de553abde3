/*
 * Drives the input and mix delays, their shared settings, the stereo intermediate and the legacy
 * delays with messages, then checks the words that end up in DSP memory. A test creates its
 * drivers, calls LinkAll so that the objects find each other, sends parameters and then runs
 * ticks, since a delay change reaches the DSP through ticks. Delays and settings are built on the
 * same mSRAM, so a test can destroy them, build them again and expect the old values.
 */
#include "Common/Audio/Processing/Delay.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Processing/DelaySettings.h"
#include "Common/Audio/Processing/ProcessingFixture.h"
#include "kit/LogCapture.h"
#include "kit/TestMixerConfiguration.h"

#include <string>

namespace
{
class DelayTest : public cProcessingFixture
{
protected:
    void SetUp() override
    {
        // The base class goes first, because the settings are built on the mSRAM it provides.
        cProcessingFixture::SetUp();
        mSettings = std::make_unique<cDelaySettings>(mSRAM.get());
    }
    void TearDown() override
    {
        // Objects built later go first: the legacy delay, then the delays, then the settings, and
        // the base class last.
        mLegacy.reset();
        mDelays.clear();
        mSettings.reset();
        cProcessingFixture::TearDown();
    }

    // Input channel n (0 to 47): DSP n / 8, slot n mod 8.
    cInputDelayDriver& CreateInput(UBYTE channel)
    {
        const std::string name = ObjectName(OBJECT_INPUT_DELAY, channel);
        auto driver = std::make_unique<cInputDelayDriver>(name.c_str(), Equate(127), static_cast<UBYTE>(channel / 8),
                                                          channel % 8, mSRAM.get());
        cInputDelayDriver& result = *driver;
        // mDelays owns the driver from here on. The returned reference stays valid when the vector
        // grows, as only the pointers move.
        mDelays.push_back(std::move(driver));
        return result;
    }
    cMixDelayDriver& CreateMix()
    {
        auto driver = std::make_unique<cMixDelayDriver>("Mix Delay, Stereo Group Channel 01 Left", Equate(137), 7, 1,
                                                        mSRAM.get());
        cMixDelayDriver& result = *driver;
        mDelays.push_back(std::move(driver));
        return result;
    }
    void Ticks(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Tick();
        }
    }
    // The line word is the delay in samples plus one: 480 samples read back as 481, no delay as 1.
    // Channel 9 is found in DSP 1 at Equate(239) + 1.
    ULONG InputLine(UBYTE channel) { return X(channel / 8, Equate(239) + channel % 8); }
    ULONG InputGain(UBYTE channel) { return Y(channel / 8, Equate(127) + channel % 8); }

    std::unique_ptr<cDelaySettings> mSettings;
    std::vector<std::unique_ptr<cDelayDriver>> mDelays;
    std::unique_ptr<cLegacyDelay> mLegacy;
};
} // namespace

TEST_F(DelayTest, DelayLinesAndTheirStages)
{
    cDelay& input = *CreateInput(2).GetDelay();
    cDelay& mix = *CreateMix().GetDelay();
    LinkAll();
    Ticks(2);
    EXPECT_EQ(InputLine(2), 1u);

    Send(input, cDelay::P_DELAY, Word(480));
    Ticks(2);
    EXPECT_EQ(InputLine(2), 481u);
    EXPECT_EQ(InputGain(2), 0x7FFFFFu);

    const ULONG first = Equate(239) + 1;
    // A mix delay is split over two line words, four addresses apart, and each holds its share
    // plus one. The first takes up to 4094 samples and the second the rest: 5000 gives 4094 + 1 =
    // 4095 and 906 + 1 = 907. The cases 4094 and 4095 sit on either side of the point where the
    // second stage starts to delay, and 65535 is the largest value a UWORD can carry.
    const std::pair<UWORD, std::pair<ULONG, ULONG>> cases[] = {
        {5000, {4095, 907}}, {4094, {4095, 1}}, {4095, {4095, 2}}, {0, {1, 1}}, {65535, {4095, 61442}}};
    for (const auto& c : cases)
    {
        Send(mix, cDelay::P_DELAY, Word(c.first));
        Ticks(2);
        EXPECT_EQ(X(7, first), c.second.first) << c.first;
        EXPECT_EQ(X(7, first + 4), c.second.second) << c.first;
    }
    EXPECT_EQ(Y(7, Equate(137) + 1), 0x7FFFFFu);
    EXPECT_EQ(Y(7, Equate(137) + 5), 0x7FFFFFu);

    // Bypass writes 0 samples and keeps the stored delay.
    Send(input, cDelay::P_BYPASS, {1});
    Ticks(2);
    EXPECT_EQ(InputLine(2), 1u);
    EXPECT_EQ(input.GetDelay(), 480);
    Send(input, cDelay::P_BYPASS, {0});
    Ticks(2);
    EXPECT_EQ(InputLine(2), 481u);
}

// With the setting on, the gain drops first, the line word changes only after the wait, and then
// the gain returns. Changing the line while it is audible is what this order avoids.
TEST_F(DelayTest, MuteWhileChangingMutesForThreeTicks)
{
    cDelay& input = *CreateInput(9).GetDelay();
    LinkAll();
    Send(*mSettings, PARAMETER_BASE + 1, {1});
    // Lets the writes that follow linking settle, so that the ticks counted below belong to the
    // new delay alone.
    Ticks(5);
    Send(input, cDelay::P_DELAY, Word(100));
    Tick();
    // The muted gain is -0x4000 in steps of 1/256 dB, which is -64 dB and not a zero word.
    EXPECT_EQ(InputGain(9), Coefficient(-0x4000));
    Tick();
    // A second change during the wait starts the count again.
    Send(input, cDelay::P_DELAY, Word(200));
    Tick();
    Tick();
    Tick();
    // Three ticks after the second change the line still holds 1. The fourth tick writes 201 and
    // restores the gain in one go; the 100 of the first change never gets there.
    EXPECT_EQ(InputGain(9), Coefficient(-0x4000));
    EXPECT_EQ(InputLine(9), 1u);
    Tick();
    EXPECT_EQ(InputLine(9), 201u);
    EXPECT_EQ(InputGain(9), 0x7FFFFFu);
    EXPECT_EQ(input.GetChangeState(), cDelay::CHANGE_IDLE);
}

TEST_F(DelayTest, RecallHonoursTheFlagsAndTheStatusVersion)
{
    cLogCapture log;
    cInputDelayDriver& driver = CreateInput(0);
    cDelay& delay = *driver.GetDelay();
    LinkAll();
    driver.SetSceneSafe(1);
    // The status is the version (3), the delay as two bytes (0x0100 = 256 samples) and the bypass
    // flag. The scene-safe flag stops this message and the recalled delay after it, but not the
    // plain M_ALL_SET_CURRENT_STORE below.
    Send(delay, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, {3, 0x01, 0x00, 1});
    Send(delay, cDelay::P_RECALLED_DELAY, Word(64));
    EXPECT_EQ(delay.GetDelay(), 0);
    Send(delay, M_ALL_SET_CURRENT_STORE, {3, 0x01, 0x00, 1});
    EXPECT_EQ(delay.GetDelay(), 256);
    EXPECT_TRUE(delay.IsBypassed());

    Send(delay, M_ALL_SET_CURRENT_STORE, {4, 0, 0, 0});
    EXPECT_EQ(log.Count("Invalid version number"), 1);
    // Version 2 is not applied either: its delay of 0 leaves the 256 in place.
    Send(delay, M_ALL_SET_CURRENT_STORE, {2, 0, 0, 0});
    EXPECT_EQ(delay.GetDelay(), 256);

    ListenToAll(delay, PARAMETER_BASE, 2);
    driver.LoadDefaults();
    Drain();
    // Loading the defaults resets delay and bypass and reports both, but leaves the scene-safe
    // flag set.
    EXPECT_TRUE(delay.IsSceneSafe());
    EXPECT_EQ(ReceivedBytes(cDelay::P_BYPASS), std::vector<UBYTE>{0});
    EXPECT_EQ(ReceivedWords(cDelay::P_DELAY), std::vector<UWORD>{0});
}

TEST_F(DelayTest, SettingsAndDelaysSurviveARestartSilently)
{
    EXPECT_EQ(Bytes(Status(*mSettings)), (std::vector<UBYTE>{1, 0, 0, 0, 0, 0, 0, 0x94, 0x00}));
    cDelay* delay = CreateInput(4).GetDelay();
    LinkAll();
    Send(*delay, cDelay::P_DELAY, Word(1234));
    Send(*mSettings, PARAMETER_BASE + 2, {3});
    Ticks(2);
    mDelays.clear();
    mSettings.reset();
    Drain();
    // Wipes the delay's line word, so that the 1235 found at the end can only have been written
    // after the restart.
    ClearX(0, Equate(239) + 4, 1);
    OpenSRAM();

    mSettings = std::make_unique<cDelaySettings>(mSRAM.get());
    delay = CreateInput(4).GetDelay();
    // Nothing is queued but the delay's link request to the settings.
    EXPECT_EQ(Router()->GetMessageBufferCount(), 1);
    EXPECT_EQ(mSettings->GetUnits(1), 3);
    EXPECT_EQ(delay->GetDelay(), 1234);
    // The stored delay reaches the DSP on the first ticks.
    LinkAll();
    Ticks(2);
    EXPECT_EQ(InputLine(4), 1235u);
}

TEST_F(DelayTest, IntermediateTiesThePairTogether)
{
    cDelay& left = *CreateInput(6).GetDelay();
    cDelay& right = *CreateInput(7).GetDelay();
    cDelayIntermediate intermediate("Delay, Input Channel 07 - Intermediate", "Delay, Input Channel 07",
                                    "Delay, Input Channel 08");
    LinkAll();
    // A value sent to the intermediate goes to both delays. A change made on one delay directly,
    // as with the bypass below, travels through the intermediate to the other.
    Send(intermediate, cDelay::P_DELAY, Word(960));
    EXPECT_EQ(left.GetDelay(), 960);
    EXPECT_EQ(right.GetDelay(), 960);
    Send(left, cDelay::P_BYPASS, {1});
    EXPECT_TRUE(right.IsBypassed());
    Listen(intermediate, cDelay::P_BYPASS, true);
    EXPECT_EQ(ReceivedBytes(cDelay::P_BYPASS), std::vector<UBYTE>{1});
}

TEST_F(DelayTest, LegacyInputStatusReachesSettingsAndRecallParameters)
{
    cLogCapture log;
    for (UBYTE channel = 0; channel < 48; ++channel)
    {
        // Created in channel order, so the index into mDelays is also the channel number in this
        // test.
        CreateInput(channel);
    }
    sInputConfigurationSettings configuration;
    mLegacy = std::make_unique<cInputLegacyDelay>(configuration);
    LinkAll(400);
    for (auto& driver : mDelays)
    {
        // All the delays start bypassed, so a recall that switches bypass off shows on every
        // channel it reaches.
        driver->GetDelay()->SetBypass(true);
    }
    mDelays[10]->SetSceneSafe(1);
    mDelays[11]->SetRecallFilter(1);
    Drain();

    // Version 2, only input 3 present: units 2, 25 degrees C, the flag stored inverted (0: mute on).
    std::vector<UBYTE> status = {2, 0x04, 0, 0, 0, 0, 0, 48, 2, 0x99, 0x00, 0, 0x01, 0x40};
    Send(*mLegacy, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, status);
    EXPECT_EQ(mSettings->GetUnits(0), 2);
    EXPECT_EQ(mSettings->GetTemperature(), 0x9900);
    EXPECT_TRUE(mSettings->GetMuteWhileChanging(0));
    EXPECT_EQ(mDelays[2]->GetDelay()->GetDelay(), 0x140);
    EXPECT_EQ(mDelays[3]->GetDelay()->GetDelay(), 0);
    for (UBYTE channel = 0; channel < 48; ++channel)
    {
        // Bypass goes off even on channels that are not present in the status. Channel 10 (scene
        // safe) and channel 11 (recall filter) keep theirs.
        EXPECT_EQ(mDelays[channel]->GetDelay()->IsBypassed(), channel == 10 || channel == 11) << int(channel);
    }

    // A count that is not this class's, or a message cut short, sends nothing.
    mScreen->Clear();
    Listen(*mSettings, PARAMETER_BASE);
    status[7] = 24;
    Send(*mLegacy, M_ALL_SET_CURRENT_STORE, status);
    EXPECT_EQ(log.Count("Incorrect number of channels"), 1);
    status[7] = 48;
    // One channel is marked present, so its delay needs two bytes; only one is left.
    status.pop_back();
    Send(*mLegacy, M_ALL_SET_CURRENT_STORE, status);
    EXPECT_EQ(ParameterMessages(), 0);
    Send(*mLegacy, M_ALL_SET_CURRENT_STORE, {3});
    EXPECT_EQ(log.Count("Mismatched version numbers"), 1);
}

TEST_F(DelayTest, LegacyMixDelayLinksTheFirstChannelOfEachMix)
{
    sMixerConfigurationSettings configuration = TestMixerConfiguration(1, 1, 0, 0, 0, 0, MAIN_MIX_LCR);
    // Only the left side of a stereo pair is listed. The names must match character for character,
    // including the trailing space on the mono ones.
    const std::vector<const char*> names = {"Mix Delay, Mono Group Channel 01 ",
                                            "Mix Delay, Stereo Group Channel 01 Left",
                                            "Mix Delay, Main Channel 01 Left", "Mix Delay, Main Channel 03 ",
                                            "Mix Delay, Main Channel 04 "};
    std::vector<std::unique_ptr<cRecordingListener>> delays;
    for (const char* name : names)
    {
        delays.push_back(std::make_unique<cRecordingListener>(name, 5));
    }
    mLegacy = std::make_unique<cMixLegacyDelay>(configuration);
    LinkAll(100);
    // Numbers run over all channels, right sides included: the stereo group takes 0x1005 and its
    // right side would be 0x1006, so the main left follows at 0x1007.
    const UWORD expectedDelayParameter[] = {0x1004, 0x1005, 0x1007, 0x1009, 0x100A};
    for (size_t i = 0; i < delays.size(); ++i)
    {
        bool delayLinked = false;
        for (const cKivNetMessage& message : delays[i]->WithMethod(M_OBJECT_ADD_TO_DELETE_LIST))
        {
            // Other objects may send the same request, so only one that comes from the legacy
            // delay counts.
            delayLinked = delayLinked || message.mSource == mLegacy->GetHandle();
        }
        EXPECT_TRUE(delayLinked) << names[i];
        EXPECT_EQ(mLegacy->GetNumberOfInformListItems(expectedDelayParameter[i]), 1) << names[i];
    }
    // One parameter is shared: all five delays are on its inform list, while each delay parameter
    // above has a single listener.
    EXPECT_EQ(mLegacy->GetNumberOfInformListItems(PARAMETER_BASE + 3), delays.size());
}
