// The device manager in the built engine: the rebuild of the mixes on a mixer-configuration change, the input
// intermediates on a change of the stereo links, the distribution of the scene-safe and recall-filter flags,
// the name and colour access, and the patch bay's and the effects' requests.

#include "Common/Audio/BoardLink/MardoDSPs.h"
#include "Common/Audio/Channels/InputChannel.h"
#include "Common/Audio/Channels/MixChannel.h"
#include "Common/Audio/Core/AudioCoreDM.h"
#include "Common/Audio/IO/MardoIdentification.h"
#include "Common/Audio/IO/PreAmpOptionManager.h"
#include "Common/Shared/Discovery/IdentificationProtocol.h"
#include "Common/Audio/Engine/CoeffLookup.h"
#include "Common/Audio/Engine/NameColourManager.h"
#include "Common/Audio/Mixers/FXSendMixer.h"
#include "Common/Audio/Processing/Compressor.h"
#include "Common/Audio/Processing/Delay.h"
#include "Common/Audio/Processing/DigitalAttenuator.h"
#include "Common/Audio/Processing/DirectOutput.h"
#include "Common/Audio/Processing/Gate.h"
#include "Common/Audio/Processing/GraphicEQ.h"
#include "Common/Audio/Processing/Insert.h"
#include "Common/Audio/Processing/OutputPolarity.h"
#include "Common/Audio/Processing/ParametricEQ.h"
#include "Common/Audio/Routing/ChannelMapper.h"
#include "Common/Audio/Routing/SendSourceSelect.h"
#include "Common/Audio/Routing/SideChainSelect.h"
#include "Common/Shared/BatteryBackedSRAMManager.h"
#include "KivNet/Core/ValueConversions.h"
#include "kit/EngineRootFixture.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"
#include "kit/TestMixerConfiguration.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Any value other than the attenuators' default of 0 would serve: after a rebuild, a gain of -1280
// shows that an attenuator was kept and a gain of 0 that it was created anew.
constexpr GAIN kMarkerGain = -1280;

// Each test gets its own started engine and works on it as a peer would. mScreen sends the
// messages, the helpers wait for delivery, and the results are read directly from the engine's
// objects.
class AudioCoreDMTest : public cEngineRootFixture
{
protected:
    // The base fixture comes first, because BuildEngine relies on it. The listener is created only
    // once the engine has started, and LinkAll then gives the two time to find each other before a
    // test sends anything.
    void SetUp() override
    {
        cEngineRootFixture::SetUp();
        ASSERT_EQ(BuildEngine().GetStatus(), cMardoBox::STATUS_STARTED);
        mScreen = std::make_unique<cRecordingListener>("Screen");
        LinkAll(200);
    }
    // Reverse of the set-up: the listener goes while the base fixture's environment still exists.
    void TearDown() override
    {
        mScreen.reset();
        cEngineRootFixture::TearDown();
    }

    cAudioCoreDM& Core() { return *mEngine->GetAudioCore(); }
    cMardoIdentification& Identification() { return *mEngine->GetIdentification(); }

    // A new configuration as other units send it: to the identification object, which stores it and tells
    // the device manager.
    void ChangeMixerConfiguration(const sMixerConfigurationSettings& configuration)
    {
        // The message serves only as a serialiser. The configuration writes its wire form into it,
        // and the bytes are copied out because the listener sends a plain byte vector.
        cKivNetMessage form;
        configuration.WriteToMessage(&form);
        std::vector<UBYTE> bytes;
        for (int i = 0; i < sMixerConfigurationSettings::kMessageSize; ++i)
        {
            bytes.push_back(form.GetUBYTE(i));
        }
        // The wire message is one byte longer than the configuration itself; this trailing flag
        // byte is sent as 0.
        bytes.push_back(0);
        mScreen->Send(Identification().GetHandle(), M_SET_MIXER_CONFIGURATION, bytes);
        LinkAll(200);
        // This confirms that the identification object took the configuration, which everything
        // checked afterwards rests on. A failed ASSERT leaves only this helper, so the calling
        // test still runs on.
        ASSERT_EQ(Identification().GetMixerConfiguration(), configuration);
    }
    // Sends the links of all pairs, one byte per pair in order. Entry k stands for inputs 2k and
    // 2k + 1, so entry 22 is the pair with indices 44 and 45. To alter one pair, a test starts
    // from the current configuration and changes that entry alone.
    void ChangeInputConfiguration(const sInputConfigurationSettings& configuration)
    {
        std::vector<UBYTE> bytes;
        for (bool linked : configuration.mStereoLinked)
        {
            bytes.push_back(linked ? 1 : 0);
        }
        mScreen->Send(Identification().GetHandle(), M_SET_INPUT_CONFIGURATION, bytes);
        LinkAll(200);
    }

    // Sets the gain by message, the way a peer would, so that whatever follows the attenuator,
    // such as the other side of a linked pair, is exercised too. Drain must run before the result
    // is read, because delivery is queued.
    void SetGain(cDigitalAttenuatorDriver* driver, GAIN gain)
    {
        // The signed gain travels as an unsigned word, high byte first.
        const UWORD wire = SWORDToUWORD(gain);
        mScreen->Send(driver->GetAttenuator()->GetHandle(), cDigitalAttenuator::P_GAIN,
                      {static_cast<UBYTE>(wire >> 8), static_cast<UBYTE>(wire)});
        Drain();
    }
    void SetSource(cSendSourceSelectDriver* driver, UBYTE point)
    {
        mScreen->Send(driver->GetSelect()->GetHandle(), cSendSourceSelect::P_SOURCE, {point});
        Drain();
    }
    static GAIN Gain(const cDigitalAttenuatorDriver* driver) { return driver->GetAttenuator()->GetGain(); }
    GAIN MixGain(UBYTE m) { return Gain(Core().GetMixChannel(m)->GetDigitalAttenuator()); }
    GAIN InputGain(UBYTE n) { return Gain(Core().GetInputChannel(n)->GetDigitalAttenuator()); }
    ULONG Source(UBYTE bus) { return Core().GetSendSourceSelect(bus)->GetSelect()->GetSource(); }

    // Moves every mix attenuator and every bus source off its default. After a configuration
    // change, the marker or SOURCE_POST_PREAMP then means "kept", while 0 or SOURCE_POST_DELAY
    // means "rebuilt".
    void MarkEveryMixAndBus()
    {
        for (UBYTE m = 0; m < cAudioCoreDM::kMixChannels; ++m)
        {
            SetGain(Core().GetMixChannel(m)->GetDigitalAttenuator(), kMarkerGain);
        }
        for (UBYTE b = 0; b < cAudioCoreDM::kBuses; ++b)
        {
            SetSource(Core().GetSendSourceSelect(b), SOURCE_POST_PREAMP);
        }
    }

    // Returns a std::string so that EXPECT_EQ compares the text and not two pointers.
    static std::string BlockName(const cProcessingDriver* driver) { return driver->GetBlock()->GetName(); }
    // Looks an object up by its exact registered name. Names without a Left or Right end in a
    // blank, which belongs to the name; leaving it out would make a check for absence pass for the
    // wrong reason.
    bool Exists(const std::string& name) { return Router()->FindObject(name.c_str()) != nullptr; }

    std::unique_ptr<cRecordingListener> mScreen;
};

// Builds a safe or filter record from flag positions, not flag values: {6, 10} sets mFlags[6] and
// mFlags[10] to 1. The other flags stay as the record's default construction leaves them.
template <typename tRecord>
tRecord Record(std::initializer_list<int> setFlags)
{
    tRecord record;
    for (int flag : setFlags)
    {
        record.mFlags[flag] = 1;
    }
    return record;
}

// Reads the scene-safe flag only; the recall filter is a separate flag, read with
// IsRecallFiltered.
bool SceneSafe(const cProcessingDriver* driver)
{
    return driver->GetBlock()->IsSceneSafe();
}
} // namespace

TEST_F(AudioCoreDMTest, NoMixesAndNoMainsLeaveTwentyUnusedMixChannelsAndThirtyUnusedBuses)
{
    // The counts are, in order, mono groups, stereo groups, mono FX sends, stereo FX sends, mono
    // auxes and stereo auxes, followed by the main mix mode.
    ChangeMixerConfiguration(TestMixerConfiguration(0, 0, 0, 0, 0, 0, MAIN_MIX_NONE));
    for (UBYTE m = 0; m < cAudioCoreDM::kMixChannels; ++m)
    {
        char name[64];
        // Names count from 1, so m = 0 gives "Unused Channel 01 ", with the trailing blank.
        snprintf(name, sizeof name, "Digital Attenuator, Unused Channel %02d ", m + 1);
        EXPECT_EQ(BlockName(Core().GetMixChannel(m)->GetDigitalAttenuator()), name);
        for (UBYTE block = 0; block < cAudioCoreDM::kMixIntermediates; ++block)
        {
            // An unused mix channel keeps its processing drivers but has no intermediates, so
            // callers must expect null here.
            EXPECT_EQ(Core().GetMixIntermediate(block, m), nullptr);
        }
    }
    for (UBYTE b = 0; b < cAudioCoreDM::kBuses; ++b)
    {
        char name[64];
        snprintf(name, sizeof name, "Send Source Select, Unused %02d ", b + 1);
        EXPECT_STREQ(Core().GetSendSourceSelect(b)->GetSelect()->GetName(), name);
    }
    // The default configuration begins with a stereo group on mixes 0 and 1. These two names
    // therefore belonged to objects of the start-up configuration, and their absence shows that
    // the change removed them.
    EXPECT_FALSE(Exists("Parametric EQ, Mix Channel 01 - Intermediate"));
    EXPECT_FALSE(Exists("Digital Attenuator, Stereo Group Channel 01 Left"));
}

TEST_F(AudioCoreDMTest, TheMainsFollowTheMainMixMode)
{
    struct sCase
    {
        UBYTE mMode;
        bool mFourMains;
    };
    // The three modes are applied in turn to one engine. The step from LR to LCR adds mains 3 and
    // 4, and the step from LCR to LR_M changes the mode while the number of mains stays at four.
    for (const sCase& c : {sCase{MAIN_MIX_LR, false}, sCase{MAIN_MIX_LCR, true}, sCase{MAIN_MIX_LR_M, true}})
    {
        SCOPED_TRACE(static_cast<int>(c.mMode));
        // Two mono groups, one stereo group of two channels and two mono auxes fill mixes 0 to 5,
        // so the mains begin at 6. The two FX sends take buses but no mix channel and do not shift
        // this index.
        ChangeMixerConfiguration(TestMixerConfiguration(2, 1, 2, 0, 2, 0, c.mMode));
        // Mixes 0-1 mono groups, 2-3 the stereo group, 4-5 mono auxes, then the mains.
        EXPECT_EQ(BlockName(Core().GetMixChannel(6)->GetDigitalAttenuator()),
                  "Digital Attenuator, Main Channel 01 Left");
        EXPECT_EQ(BlockName(Core().GetMixChannel(7)->GetDigitalAttenuator()),
                  "Digital Attenuator, Main Channel 01 Right");
        EXPECT_TRUE(Exists("Send Source Select, Main 01 Left"));
        EXPECT_TRUE(Exists("Send Source Select, Main 01 Right"));
        EXPECT_EQ(Exists("Digital Attenuator, Main Channel 03 "), c.mFourMains);
        EXPECT_EQ(Exists("Digital Attenuator, Main Channel 04 "), c.mFourMains);
        EXPECT_EQ(Exists("Send Source Select, Main 03 "), c.mFourMains);
        EXPECT_EQ(Exists("Send Source Select, Main 04 "), c.mFourMains);
        // The pair has one set of intermediates, mains 3 and 4 one each.
        EXPECT_TRUE(Exists("Compressor, Mix Channel 07 - Intermediate"));
        // Intermediates are named by mix channel counted from 1: the left main, mix 6, is "07",
        // and the right main, mix 7, would be "08". Mains 3 and 4 are mixes 8 and 9, hence "09"
        // and "10".
        EXPECT_FALSE(Exists("Compressor, Mix Channel 08 - Intermediate"));
        EXPECT_EQ(Exists("Compressor, Mix Channel 09 - Intermediate"), c.mFourMains);
        EXPECT_EQ(Exists("Compressor, Mix Channel 10 - Intermediate"), c.mFourMains);
    }
}

TEST_F(AudioCoreDMTest, AddingAMonoGroupKeepsTheMixesBeforeItAndResetsTheRest)
{
    // Mixes: two mono groups (0, 1), a stereo group (2, 3), two mono auxes, a stereo aux, mains, a stereo
    // matrix. Buses: groups 0-3, four mono FX sends 4-7, auxes 8-11, mains 12-13.
    const sMixerConfigurationSettings before = TestMixerConfiguration(2, 1, 4, 0, 2, 1, MAIN_MIX_LR, 1, 0);
    ChangeMixerConfiguration(before);
    // The marking has to follow the first change, since that change may itself rebuild the mixes
    // and wipe the markers.
    MarkEveryMixAndBus();

    sMixerConfigurationSettings after = before;
    after.mMonoGroups = 3;
    ChangeMixerConfiguration(after);
    // The first changed mix channel is the first after the old mono groups: 2; its bus is bus 2.
    for (UBYTE m = 0; m < cAudioCoreDM::kMixChannels; ++m)
    {
        // The new group takes index 2 and pushes the stereo group from 2-3 to 3-4. From there on
        // an index no longer means the same mix, so none of the old settings may survive on it.
        EXPECT_EQ(MixGain(m), m < 2 ? kMarkerGain : 0) << "mix " << static_cast<int>(m);
    }
    for (UBYTE b = 0; b < cAudioCoreDM::kBuses; ++b)
    {
        // The groups come first among the buses as well, so the same limit of 2 holds although the
        // later buses are numbered differently from the mixes.
        EXPECT_EQ(Source(b), b < 2 ? ULONG{SOURCE_POST_PREAMP} : ULONG{SOURCE_POST_DELAY}) << "bus " << int(b);
    }
    EXPECT_EQ(BlockName(Core().GetMixChannel(2)->GetDigitalAttenuator()),
              "Digital Attenuator, Mono Group Channel 03 ");
}

// FX sends have no mix channel, so going from four to three moves no mix index, yet the rebuild
// has to start at mix 0 and bus 0. Even the group buses 0 to 3, which lie before the FX sends,
// lose their settings.
TEST_F(AudioCoreDMTest, ChangingOnlyTheFXSendsResetsEveryMix)
{
    const sMixerConfigurationSettings before = TestMixerConfiguration(2, 1, 4, 0, 2, 1, MAIN_MIX_LR, 1, 0);
    ChangeMixerConfiguration(before);
    MarkEveryMixAndBus();
    sMixerConfigurationSettings after = before;
    after.mMonoFXSends = 3;
    ChangeMixerConfiguration(after);
    for (UBYTE m = 0; m < cAudioCoreDM::kMixChannels; ++m)
    {
        EXPECT_EQ(MixGain(m), 0) << "mix " << static_cast<int>(m);
    }
    for (UBYTE b = 0; b < cAudioCoreDM::kBuses; ++b)
    {
        EXPECT_EQ(Source(b), ULONG{SOURCE_POST_DELAY}) << "bus " << static_cast<int>(b);
    }
}

TEST_F(AudioCoreDMTest, RebuiltMixesTakeTheRegionsTheyHadBefore)
{
    const cBatteryBackedSRAMManager& sram = *mEngine->GetSRAMManager();
    // Taken before the change: the rebuilt objects must reuse the old block of battery-backed
    // memory. If they claimed new space, this position would move, and the data kept for other
    // objects would no longer match its place.
    const size_t nextFree = sram.GetNextFreePosition();
    ChangeMixerConfiguration(TestMixerConfiguration(3, 2, 2, 1, 1, 2, MAIN_MIX_LCR, 1, 1));
    EXPECT_EQ(sram.GetNextFreePosition(), nextFree) << "the objects after the mixes keep their regions";

    // The runs of the rebuild begin where the mixes began, and the last bus ends where the next object in the
    // order (the FX tap tempo) begins.
    const auto& map = sram.GetRegionMap();
    // The map lists runs in the order they were claimed, those of the rebuild after those of the
    // start-up. The default configuration has no mono group, so the first run with this owner
    // marks the start of the rebuild.
    size_t rebuild = 0;
    while (rebuild < map.size() && map[rebuild].mOwner != "Digital Attenuator, Mono Group Channel 01 ")
    {
        ++rebuild;
    }
    // If no run has that owner, the search ends at map.size(), and the test must stop before
    // indexing with it.
    ASSERT_LT(rebuild, map.size());
    EXPECT_EQ(map[rebuild].mOffset, Core().GetMixSRAMPosition());
    const auto& last = map.back();
    EXPECT_EQ(last.mOwner, "Send Source Select, Unused 30 ");
    size_t tapTempo = 0;
    for (const auto& run : map)
    {
        // Keeps the offset of the last run with this owner. If there were none, tapTempo would
        // stay 0 and the comparison below would fail.
        tapTempo = run.mOwner == "FX Global Tap Tempo" ? run.mOffset : tapTempo;
    }
    // The end of the last bus must meet the tap tempo's start exactly: further on it would
    // overwrite the tap tempo's data, and short of it the layout would have changed size.
    EXPECT_EQ(last.mOffset + cBatteryBackedSRAMManager::RunLength(last), tapTempo);
}

TEST_F(AudioCoreDMTest, LinkingInputsOneAndTwoLeavesOneSetOfIntermediatesAndResetsBoth)
{
    // Inputs 0 and 1 become the pair; input 2 gets the same settings as a control that the linking
    // must leave alone.
    for (UBYTE n = 0; n < 3; ++n)
    {
        SetGain(Core().GetInputChannel(n)->GetDigitalAttenuator(), kMarkerGain);
        // Trim on the surface.
        mScreen->Send(Core().GetPreAmpOptionManager()->GetHandle(), static_cast<UWORD>(PARAMETER_BASE + n), {1});
    }
    Drain();
    // Makes sure the trim flag was really set, as the later check that it is cleared would
    // otherwise prove nothing.
    ASSERT_TRUE(Core().GetPreAmpOptionManager()->GetFlag(1));
    sInputConfigurationSettings linked = Identification().GetInputConfiguration();
    linked.mStereoLinked[0] = true;
    ChangeInputConfiguration(linked);

    EXPECT_TRUE(Exists("Compressor, Input Channel 01 - Intermediate"));
    EXPECT_FALSE(Exists("Compressor, Input Channel 02 - Intermediate"));
    for (UBYTE block = 0; block < cAudioCoreDM::kInputIntermediates; ++block)
    {
        EXPECT_NE(Core().GetInputIntermediate(block, 0), nullptr);
        // The pair's single set is held under the even channel; the odd channel's entries are null
        // for every block.
        EXPECT_EQ(Core().GetInputIntermediate(block, 1), nullptr);
    }
    EXPECT_EQ(InputGain(0), 0) << "a pair that became linked starts from the defaults";
    EXPECT_EQ(InputGain(1), 0);
    EXPECT_EQ(InputGain(2), kMarkerGain);
    // Linking also clears the trim-on-surface option of both preamps, not only the settings of the
    // processing blocks.
    EXPECT_FALSE(Core().GetPreAmpOptionManager()->GetFlag(0));
    EXPECT_FALSE(Core().GetPreAmpOptionManager()->GetFlag(1));

    // The right attenuator follows the left one.
    SetGain(Core().GetInputChannel(0)->GetDigitalAttenuator(), -256);
    EXPECT_EQ(InputGain(1), -256);
    // The pair's intermediates drive both channels' blocks.
    mScreen->Send(Core().GetInputIntermediate(7, 0)->GetHandle(), cDelay::P_DELAY, {0x01, 0xE0});
    Drain();
    // The bytes 0x01 and 0xE0 are high byte first: 256 + 224 = 480.
    EXPECT_EQ(Core().GetInputChannel(0)->GetDelay()->GetDelay()->GetDelay(), 480);
    EXPECT_EQ(Core().GetInputChannel(1)->GetDelay()->GetDelay()->GetDelay(), 480);
}

TEST_F(AudioCoreDMTest, UnlinkingAPairGivesTheSecondChannelItsOwnIntermediatesAndAttenuator)
{
    // Inputs 45 and 46 start linked.
    EXPECT_FALSE(Exists("Gate, Input Channel 46 - Intermediate"));
    SetGain(Core().GetInputChannel(44)->GetDigitalAttenuator(), -512);
    // Shows that the link is in force beforehand; without it, the independence checked at the end
    // could have been there from the start.
    EXPECT_EQ(InputGain(45), -512);

    sInputConfigurationSettings unlinked = Identification().GetInputConfiguration();
    // Entry 22 covers indices 44 and 45, that is, inputs 45 and 46.
    unlinked.mStereoLinked[22] = false;
    ChangeInputConfiguration(unlinked);
    EXPECT_TRUE(Exists("Gate, Input Channel 46 - Intermediate"));
    // Unlike linking, which resets both channels, unlinking keeps the values the two shared.
    EXPECT_EQ(InputGain(44), -512) << "a pair that comes apart keeps its settings";
    SetGain(Core().GetInputChannel(44)->GetDigitalAttenuator(), kMarkerGain);
    EXPECT_EQ(InputGain(45), -512) << "the attenuators are no longer linked";
}

// Each call hands over a whole record for one channel, and the checks look both at the objects
// that must receive a flag and at neighbours that must not. All of it runs on one engine, so flags
// set by an earlier step are still there in the later ones.
TEST_F(AudioCoreDMTest, SafeAndRecallFilterFlagsReachTheObjectsTheyProtect)
{
    // Default configuration. Mixes: stereo group 0-1, mono auxes 2-7, stereo auxes 8-13, mains 14-15, stereo
    // matrix 16-17. Buses: stereo group 0-1, mono FX sends 2-9, mono auxes 10-15, stereo auxes 16-21, mains
    // 22-23.
    auto selectSafe = [this](UBYTE bus) { return Core().GetSendSourceSelect(bus)->GetSelect()->IsSceneSafe(); };

    // Input 45 (n = 44) is the first of a linked pair: input 46 gets the same flags, input 47 none.
    Core().InputSceneSafeChanged(44, Record<sInputSafeRecord>({6, 10}));
    for (UBYTE n : {44, 45})
    {
        const cInputChannel& c = *Core().GetInputChannel(n);
        EXPECT_TRUE(SceneSafe(c.GetDigitalAttenuator()));
        EXPECT_TRUE(SceneSafe(c.GetGate()));
        EXPECT_TRUE(SceneSafe(c.GetCompressorSideChainFilter()));
        EXPECT_TRUE(c.GetCompressorSideChainSource()->GetSelect()->IsSceneSafe());
        // The delay is under flag 11, as the recall-filter step below shows, and that flag is not
        // in this record.
        EXPECT_FALSE(SceneSafe(c.GetDelay()));
    }
    EXPECT_FALSE(SceneSafe(Core().GetInputChannel(46)->GetGate()));
    // An odd channel passes nothing on.
    Core().InputRecallFilterChanged(3, Record<sInputSafeRecord>({11}));
    EXPECT_TRUE(Core().GetInputChannel(3)->GetDelay()->GetBlock()->IsRecallFiltered());
    // Passing on works from the even channel to the odd one only, so index 2 stays clear when
    // index 3 is changed.
    EXPECT_FALSE(Core().GetInputChannel(2)->GetDelay()->GetBlock()->IsRecallFiltered());

    // The stereo group: both sides and both buses.
    Core().MixSceneSafeChanged(0, Record<sMixSafeRecord>({0, 8}));
    EXPECT_TRUE(SceneSafe(Core().GetMixChannel(0)->GetDigitalAttenuator()));
    EXPECT_TRUE(SceneSafe(Core().GetMixChannel(1)->GetDigitalAttenuator()));
    EXPECT_TRUE(selectSafe(0));
    EXPECT_TRUE(selectSafe(1));
    // Bus 2 is the first mono FX send, right after the stereo group's two buses.
    EXPECT_FALSE(selectSafe(2));
    // The first mono aux feeds bus 10 only.
    Core().MixSceneSafeChanged(2, Record<sMixSafeRecord>({8}));
    // The eight mono FX sends sit between the group and aux buses, so an aux's bus is its mix
    // index plus 8: mix 2 feeds bus 10.
    EXPECT_TRUE(selectSafe(10));
    EXPECT_FALSE(selectSafe(11));
    EXPECT_FALSE(SceneSafe(Core().GetMixChannel(3)->GetDigitalAttenuator()));
    // A matrix has no bus.
    Core().MixSceneSafeChanged(16, Record<sMixSafeRecord>({4, 8}));
    EXPECT_TRUE(SceneSafe(Core().GetMixChannel(16)->GetGraphicEQ()));
    EXPECT_TRUE(SceneSafe(Core().GetMixChannel(17)->GetGraphicEQ()));
    // Applying the aux offset to matrix mixes 16 and 17 would give buses 24 and 25. Everything
    // from 24 up must stay clear, which shows that flag 8 was dropped for them.
    for (UBYTE bus = 24; bus < cAudioCoreDM::kBuses; ++bus)
    {
        EXPECT_FALSE(selectSafe(bus));
    }

    // The second mono FX send is bus 3; a send the configuration does not have has no bus.
    Core().FXSendSceneSafeChanged(1, Record<sFXSendSafeRecord>({2}));
    EXPECT_TRUE(selectSafe(3));
    Core().FXSendSceneSafeChanged(8, Record<sFXSendSafeRecord>({2}));
    // The eight sends have indices 0 to 7, so index 8 is the first without a bus. It must not
    // spill over to bus 24, the first one after the mains.
    EXPECT_FALSE(selectSafe(24));

    // Half 2 is the left of FX return 2 (index 1); the odd half 5 is ignored.
    Core().FXReturnSceneSafeChanged(2, Record<sFXReturnSafeRecord>({6}));
    Core().FXReturnSceneSafeChanged(5, Record<sFXReturnSafeRecord>({6}));
    // Half h belongs to return h / 2, so half 2 is return 1, and its flags reach both sides. Half
    // 5 would be the right side of return 2, whose equaliser is checked to be still clear.
    EXPECT_TRUE(SceneSafe(Core().GetFXReturnEQ(1, 0)));
    EXPECT_TRUE(SceneSafe(Core().GetFXReturnEQ(1, 1)));
    EXPECT_FALSE(SceneSafe(Core().GetFXReturnEQ(2, 0)));

    // The global objects.
    Core().OtherRecallFilterChanged(Record<cAudioCoreDM::sOtherSafeRecord>({2, 3, 9}));
    EXPECT_TRUE(Core().GetChannelMapper()->GetOutputPolarity()->IsRecallFiltered());
    EXPECT_TRUE(Core().GetTalkbackFilter()->GetBlock()->IsRecallFiltered());
    EXPECT_TRUE(Core().GetDirectOutputGlobal()->IsRecallFiltered());
    // The recall filter and the scene safe are independent: setting the first must not turn on the
    // second.
    EXPECT_FALSE(Core().GetDirectOutputGlobal()->IsSceneSafe());
}

TEST_F(AudioCoreDMTest, ANameFlagKeepsTheNameFromASceneRecall)
{
    // Input 45 is the first of a linked pair: its name flag covers input 46 too.
    Core().InputSceneSafeChanged(44, Record<sInputSafeRecord>({5}));
    cNameColourManager& names = *Core().GetNameColourManager(cAudioCoreDM::NAMES_INPUT);
    // The status is a version byte, 48 name slots of 9 bytes and 48 colour bytes: 1 + 432 + 48 =
    // 481.
    std::vector<UBYTE> status(1 + 10 * 48, 0);
    status[0] = cNameColourManager::kStatusVersion;
    for (int i = 0; i < 48; ++i)
    {
        // Only the first byte of a slot is written; the zeros after it end the string. The slot of
        // index 44 starts at 1 + 9 * 44 = 397.
        status[1 + 9 * i] = 'X';
        status[1 + 9 * 48 + i] = 7;
    }
    mScreen->Send(names.GetHandle(), M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, status);
    Drain();
    EXPECT_STREQ(names.GetName(43), "X");
    // A protected name keeps its default, the channel number counted from 1. Indices 43 and 46, on
    // either side of the pair, take the recalled "X".
    EXPECT_STREQ(names.GetName(44), "45");
    EXPECT_STREQ(names.GetName(45), "46");
    EXPECT_STREQ(names.GetName(46), "X");
}

TEST_F(AudioCoreDMTest, APreampOutsideTheFiftyTwoIsLogged)
{
    // The capture has to exist before the calls whose messages it is to collect.
    cLogCapture log;
    Core().PreampSceneSafeChanged(51, true);
    Core().PreampRecallFilterChanged(0, true);
    // 51 and 0 are the limits of the valid range and must log nothing.
    EXPECT_EQ(log.Size(), 0u);
    Core().PreampSceneSafeChanged(52, true);
    Core().PreampRecallFilterChanged(200, false);
    EXPECT_TRUE(log.Contains("Invalid preamp safe: 52"));
    // The recall-filter call reports a bad number with the same words as the scene-safe call.
    EXPECT_TRUE(log.Contains("Invalid preamp safe: 200"));
}

TEST_F(AudioCoreDMTest, NamesAndColoursAreReachedByChannelStripType)
{
    struct sCase
    {
        UBYTE mType;
        UBYTE mNumber;
        cAudioCoreDM::eNameColours mManager;
    };
    // With eight mono FX sends every FX send number below 8 is a mono one.
    const sCase cases[] = {
        {1, 5, cAudioCoreDM::NAMES_INPUT},          {2, 0, cAudioCoreDM::NAMES_MONO_GROUP},
        {3, 1, cAudioCoreDM::NAMES_STEREO_GROUP},   {4, 2, cAudioCoreDM::NAMES_MONO_AUX},
        {5, 3, cAudioCoreDM::NAMES_STEREO_AUX},     {6, 2, cAudioCoreDM::NAMES_MONO_FX_SEND},
        {7, 7, cAudioCoreDM::NAMES_MONO_FX_SEND},   {8, 2, cAudioCoreDM::NAMES_MAIN},
        {9, 0, cAudioCoreDM::NAMES_MAIN},           {10, 4, cAudioCoreDM::NAMES_MONO_MATRIX},
        {11, 1, cAudioCoreDM::NAMES_STEREO_MATRIX}, {12, 6, cAudioCoreDM::NAMES_FX_RETURN},
        {13, 15, cAudioCoreDM::NAMES_DCA},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.mType));
        cNameColourManager& manager = *Core().GetNameColourManager(c.mManager);
        Core().SetChannelName(c.mType, c.mNumber, "Vox");
        // The name is written through the type and read back both from the manager directly and
        // through the type, so a wrong mapping in either direction shows up.
        EXPECT_STREQ(manager.GetName(c.mNumber), "Vox");
        EXPECT_STREQ(Core().GetChannelName(c.mType, c.mNumber), "Vox");
        Core().SetChannelColour(c.mType, c.mNumber, 7);
        // The order matters: 7, the highest valid colour, is set first, so that an accepted or
        // clamped 8 can be told from an ignored one only by the value that remains.
        Core().SetChannelColour(c.mType, c.mNumber, 8);
        EXPECT_EQ(manager.GetColour(c.mNumber), 7) << "a colour above 7 is ignored";
        EXPECT_EQ(Core().GetChannelColour(c.mType, c.mNumber), 7);
    }
    // Types outside 1 to 13 have no manager: reading gives a null name and colour 0. The two set
    // calls have no expectation of their own; they only have to return.
    for (UBYTE type : {0, 14, 15, 16})
    {
        EXPECT_EQ(Core().GetChannelName(type, 0), nullptr);
        EXPECT_EQ(Core().GetChannelColour(type, 0), 0);
        Core().SetChannelName(type, 0, "None");
        Core().SetChannelColour(type, 0, 3);
    }
    // Two mono FX sends: number 4 is a stereo one, kept at that same number in the stereo manager.
    ChangeMixerConfiguration(TestMixerConfiguration(0, 1, 2, 3, 2, 1, MAIN_MIX_LR));
    Core().SetChannelName(STRIP_STEREO_FX_SEND, 4, "Verb");
    EXPECT_STREQ(Core().GetNameColourManager(cAudioCoreDM::NAMES_STEREO_FX_SEND)->GetName(4), "Verb");
    // Entry 4 of the mono manager still has its default "5", so the name went to the stereo
    // manager alone.
    EXPECT_STREQ(Core().GetNameColourManager(cAudioCoreDM::NAMES_MONO_FX_SEND)->GetName(4), "5");
    // The monitor's two channels are named at start-up.
    EXPECT_STREQ(Core().GetNameColourManager(cAudioCoreDM::NAMES_MONITOR)->GetName(0), "Wedge");
    EXPECT_STREQ(Core().GetNameColourManager(cAudioCoreDM::NAMES_MONITOR)->GetName(1), "IEM");
}

TEST_F(AudioCoreDMTest, ThePatchBaysRequestsReachTheChannels)
{
    Core().SetInputInsertReturn(3, true);
    EXPECT_TRUE(Core().GetInputChannel(3)->GetInsert()->GetInsert()->IsAssigned());
    Core().SetMixInsertReturn(5, true);
    EXPECT_TRUE(Core().GetMixChannel(5)->GetInsert()->GetInsert()->IsAssigned());
    // kMixChannels is one past the last valid index; the call has to return without touching a
    // channel.
    Core().SetMixInsertReturn(cAudioCoreDM::kMixChannels, true);

    // Mix channel 6 (m = 5) is slot 1 of DSP 7: its attenuator word is symbol 134 + 1 in Y memory. The word
    // for a gain g is the coefficient of g - 6164 - 3082.
    auto word = [](GAIN gain) {
        // The mask keeps the low 24 bits, since a DSP memory word is 24 bits wide and a negative
        // coefficient would otherwise carry its sign extension into the comparison. For g = -2560
        // the table is asked for -11806.
        return static_cast<ULONG>(gCoeffLookup.GetCoefficient(static_cast<GAIN>(gain - 6164 - 3082), false, false)) &
               0xFFFFFF;
    };
    const std::uint16_t address = static_cast<std::uint16_t>(cMardoDSPs::GetEquateValue(134) + 1);
    Core().OverrideMixAttenuator(5, -2560);
    // The new word must be carried over to the simulated board before its memory is read, here and
    // again after the restore.
    mEngine->GetUSBManager()->USBStart();
    EXPECT_EQ(mBoard->DSPMemory(7, cBoardSimulator::eMemory::MEMORY_Y, address), word(-2560));
    Core().RestoreMixAttenuator(5);
    mEngine->GetUSBManager()->USBStart();
    // This test never sets the mix's own gain, so restoring brings back the word for 0.
    EXPECT_EQ(mBoard->DSPMemory(7, cBoardSimulator::eMemory::MEMORY_Y, address), word(0));
}

TEST_F(AudioCoreDMTest, FXSendsAreSwitchedByHalf)
{
    // Half 5: the second send of FX send mixer 3.
    Core().SetFXSendEnabled(5, false);
    // Half h is send h % 2 of mixer h / 2: half 5 gives mixer index 2, send 1. Send 0 of the same
    // mixer must stay enabled.
    EXPECT_FALSE(Core().GetFXSendMixerDriver(2)->IsSendEnabled(1));
    EXPECT_TRUE(Core().GetFXSendMixerDriver(2)->IsSendEnabled(0));
    Core().SetFXSendEnabled(5, true);
    EXPECT_TRUE(Core().GetFXSendMixerDriver(2)->IsSendEnabled(1));
    // These two calls are made without checking a result; they only have to return.
    Core().SetFXReturnEnabled(3, false);
    Core().SetFXUnitEnabled(0, false);
}
