/*
 * Checks how a direct output turns its level, the channel's fader and mute, and its tap point into
 * one gain word and one source word in DSP memory. Messages from the input mixer and the preamp
 * are sent by hand, while a recording listener takes the mixer's place and keeps the link
 * requests. The last tests add the global object, which passes its settings on to the 48 outputs,
 * and a restart on the same mSRAM.
 */
#include "Common/Audio/Processing/DirectOutput.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Engine/InputConfigurationSource.h"
#include "Common/Audio/Processing/ProcessingFixture.h"
#include "kit/LogCapture.h"
#include "kit/TestInputConfiguration.h"

#include <string>

namespace
{
class DirectOutputTest : public cProcessingFixture
{
protected:
    void SetUp() override
    {
        cProcessingFixture::SetUp();
        // The input mixer's stand-in: it only records who links to it.
        mInputMixer = std::make_unique<cRecordingListener>("Input Mixer", 0x700);
    }
    void TearDown() override
    {
        // The outputs go before the mixer they link to, and the base class, which provides mSRAM,
        // goes last.
        mOutputs.clear();
        mGlobal.reset();
        mInputMixer.reset();
        cProcessingFixture::TearDown();
    }

    // Input channel n (0 to 47): DSP n / 8, slot n mod 8.
    cDirectOutputDriver& Create(UBYTE channel)
    {
        const std::string name = ObjectName(OBJECT_INPUT_DIRECT_OUTPUT, channel);
        mOutputs.push_back(std::make_unique<cDirectOutputDriver>(name.c_str(), DSP(channel / 8),
                                                                 static_cast<UBYTE>(channel % 8), channel,
                                                                 mSRAM.get()));
        // Handles the messages queued by the constructor, so that a test starts with an empty
        // queue.
        Drain();
        return *mOutputs.back();
    }
    // The gain word: channel 17 is DSP 2, slot 1, so Equate(125) + 1. S below finds the source
    // word in the same way.
    ULONG G(UBYTE channel) { return Y(channel / 8, Equate(125) + channel % 8); }
    ULONG S(UBYTE channel) { return X(channel / 8, Equate(235) + channel % 8); }

    // The input-mixer parameters the direct outputs asked to hear, with the method they hear them by.
    std::vector<std::pair<UWORD, UWORD>> MixerLinks() const
    {
        std::vector<std::pair<UWORD, UWORD>> links;
        for (const cKivNetMessage& message : mInputMixer->WithMethod(M_OBJECT_ADD_TO_INFORM_LIST))
        {
            // In a link request the parameter is at byte 6 and the method that will receive it at
            // byte 4, so the pair reads parameter first.
            links.emplace_back(message.GetUWORD(6), message.GetUWORD(4));
        }
        return links;
    }

    // No call hands this to the outputs, yet they read it: a change to mSettings takes effect at
    // the next Relink.
    cTestInputConfiguration mConfiguration;
    std::unique_ptr<cRecordingListener> mInputMixer;
    std::vector<std::unique_ptr<cDirectOutputDriver>> mOutputs;
    std::unique_ptr<cDirectOutputGlobal> mGlobal;
};
} // namespace

TEST_F(DirectOutputTest, LevelFollowsTheFaderAndTheMute)
{
    cDirectOutput& output = *Create(17).GetDirectOutput();
    LinkAll();
    EXPECT_EQ(S(17), Equate(68) + 1); // "Post Gate"
    // Following a muted channel until the mixer says otherwise.
    EXPECT_EQ(G(17), 0u);

    Send(output, cDirectOutput::M_CHANNEL_MUTE, {0});
    SendGain(output, cDirectOutput::P_LEVEL, -10 * 256);
    SendGain(output, cDirectOutput::M_CHANNEL_FADER, -20 * 256);
    // The word is level plus fader plus a fixed -12 dB: -10 - 20 - 12 = -42 dB. Without the fader
    // it is -22 dB, as further down.
    EXPECT_EQ(G(17), Coefficient(-42 * 256));

    // Follow mute: the muted channel silences the output whatever its level.
    Send(output, cDirectOutput::M_CHANNEL_MUTE, {1});
    EXPECT_EQ(G(17), 0u);
    Send(output, cDirectOutput::P_FOLLOW_MUTE, {0});
    EXPECT_EQ(G(17), Coefficient(-42 * 256));
    Send(output, cDirectOutput::P_FOLLOW_FADER, {0});
    EXPECT_EQ(G(17), Coefficient(-22 * 256));
    // A fader change is ignored while the output does not follow it.
    SendGain(output, cDirectOutput::M_CHANNEL_FADER, GAIN_OFF);
    EXPECT_EQ(G(17), Coefficient(-22 * 256));
    Send(output, cDirectOutput::P_FOLLOW_FADER, {1});
    // The fader value sent while it was not followed has been kept. Following again applies it at
    // once, and GAIN_OFF silences the output.
    EXPECT_EQ(G(17), 0u);

    // Below about -116 dB the gain is off.
    Send(output, cDirectOutput::P_FOLLOW_FADER, {0});
    // -29696 is -116 dB. With the fixed -12 dB (3072 steps) it would come to -32768, the lowest
    // value of the range, and that counts as off. One step higher gives -32767, which is still a
    // real gain.
    SendGain(output, cDirectOutput::P_LEVEL, -29696);
    EXPECT_EQ(G(17), 0u);
    SendGain(output, cDirectOutput::P_LEVEL, -29695);
    EXPECT_EQ(G(17), Coefficient(-29695 - 3072));
}

TEST_F(DirectOutputTest, PreampCompensationKeepsTheOutputLevel)
{
    cDirectOutput& output = *Create(3).GetDirectOutput();
    Send(output, cDirectOutput::P_PREAMP_COMPENSATION, {1});
    Listen(output, cDirectOutput::P_LEVEL);
    // The first preamp gain is only the reference for later ones: no level change and no message.
    // From 20 to 26 dB the level then drops by the same 6 dB.
    SendGain(output, cDirectOutput::M_PREAMP_GAIN, 20 * 256);
    EXPECT_EQ(mScreen->Count(cDirectOutput::P_LEVEL), 0);
    EXPECT_EQ(output.GetLevel(), 0);

    SendGain(output, cDirectOutput::M_PREAMP_GAIN, 26 * 256);
    EXPECT_EQ(output.GetLevel(), -6 * 256);
    EXPECT_EQ(ReceivedWords(cDirectOutput::P_LEVEL), std::vector<UWORD>{Wire(-6 * 256)});
    // The level stays within -100 dB .. +10 dB.
    SendGain(output, cDirectOutput::M_PREAMP_GAIN, 0);
    EXPECT_EQ(output.GetLevel(), 2560);
    // Without compensation the preamp is only noted.
    Send(output, cDirectOutput::P_PREAMP_COMPENSATION, {0});
    SendGain(output, cDirectOutput::M_PREAMP_GAIN, 10 * 256);
    EXPECT_EQ(output.GetLevel(), 2560);
}

TEST_F(DirectOutputTest, TapPointsAndStatus)
{
    cLogCapture log;
    cDirectOutput& output = *Create(9).GetDirectOutput();
    // The equates in tap point order. They are not consecutive, so the address can't be computed
    // from the tap point. Channel 9 is slot 1, hence the + 1.
    const UWORD equates[] = {58, 66, 68, 67, 59, 60, 61, 62};
    for (UBYTE tap = 0; tap < 8; ++tap)
    {
        Send(output, cDirectOutput::P_TAP_POINT, {tap});
        EXPECT_EQ(S(9), Equate(equates[tap]) + 1) << "tap point " << int(tap);
    }
    // Moves away from tap point 7 first. The unknown 9 ends at the same address as 7, and the
    // change would not show otherwise.
    Send(output, cDirectOutput::P_TAP_POINT, {2});
    Send(output, cDirectOutput::P_TAP_POINT, {9});
    EXPECT_EQ(log.Count("Unknown Direct Output Source"), 1);
    EXPECT_EQ(S(9), Equate(62) + 1);

    // The status carries the level as a plain signed number: 0xF600 is -2560, or -10 dB. The
    // parameter message uses the Wire form instead, so the two must not be mixed.
    Send(output, M_ALL_SET_CURRENT_STORE, {1, 0xF6, 0x00});
    EXPECT_EQ(log.Count("Direct output version mismatch"), 1);
    Listen(output, cDirectOutput::P_LEVEL);
    Send(output, M_ALL_SET_CURRENT_STORE, {2, 0xF6, 0x00});
    EXPECT_EQ(output.GetLevel(), -10 * 256);
    EXPECT_EQ(ReceivedWords(cDirectOutput::P_LEVEL), std::vector<UWORD>{Wire(-10 * 256)});
    EXPECT_EQ(Bytes(Status(output)), (std::vector<UBYTE>{2, 0xF6, 0x00}));

    mOutputs.back()->SetSceneSafe(1);
    Send(output, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, {2, 0, 0});
    EXPECT_EQ(output.GetLevel(), -10 * 256);
    mOutputs.back()->LoadDefaults();
    EXPECT_EQ(output.GetLevel(), 0);
    // Unlike the delays, a direct output loses its scene-safe flag when the defaults are loaded.
    EXPECT_FALSE(output.IsSceneSafe());
}

TEST_F(DirectOutputTest, StereoLinkedChannelsFollowTheLeftChannel)
{
    // The index is the pair, channel / 2: channels 10 and 11 are pair 5, and channel 12 belongs to
    // pair 6.
    mConfiguration.mSettings.mStereoLinked[5] = true; // channels 10 and 11 (from 0)
    Create(11);
    Create(12);
    LinkAll();
    // Channel 11 asks for the parameters of channel 10, its left partner. Channel 12 is not linked
    // and asks for its own.
    EXPECT_EQ(MixerLinks(), (std::vector<std::pair<UWORD, UWORD>>{{0x1600 + 10, 0x100},
                                                                    {0x1690 + 10, 0x101},
                                                                    {0x1600 + 12, 0x100},
                                                                    {0x1690 + 12, 0x101}}));
    // The link goes away: the right channel follows its own fader and mute again.
    mInputMixer->Clear();
    mConfiguration.mSettings.mStereoLinked[5] = false;
    mOutputs[0]->Relink();
    mOutputs[1]->Relink();
    LinkAll();
    const auto links = mInputMixer->Messages();
    // Both removals belong to channel 11. Relinking channel 12 sends nothing, as its source is
    // still the same. The assertion stops the test here because the next line takes the first
    // entry.
    ASSERT_EQ(mInputMixer->Count(M_OBJECT_REMOVE_FROM_INFORM_LIST), 2);
    EXPECT_EQ(mInputMixer->WithMethod(M_OBJECT_REMOVE_FROM_INFORM_LIST)[0].GetUWORD(6), 0x1600 + 10);
    EXPECT_EQ(MixerLinks(), (std::vector<std::pair<UWORD, UWORD>>{{0x1600 + 11, 0x100}, {0x1690 + 11, 0x101}}));
}

TEST_F(DirectOutputTest, GlobalSettingsReachEveryDirectOutput)
{
    for (UBYTE channel = 0; channel < 48; ++channel)
    {
        // Created in channel order, so mOutputs[40] is channel 40.
        Create(channel);
    }
    mGlobal = std::make_unique<cDirectOutputGlobal>(mSRAM.get());
    LinkAll(200);
    // The global defaults arrived at once: "Post Gate", nothing followed.
    cDirectOutput& output = *mOutputs[40]->GetDirectOutput();
    SendGain(output, cDirectOutput::P_LEVEL, -6 * 256);
    // The channel was never unmuted, so a gain other than 0 shows that the global default has
    // switched follow mute off. Switching it on below silences the output for the same reason.
    EXPECT_EQ(G(40), Coefficient(-6 * 256 - 3072));

    Send(*mGlobal, cDirectOutputGlobal::P_TAP_POINT, {5});
    // Tap point 5 is Equate(60); channels 40 and 0 are both slot 0, of DSP 5 and DSP 0.
    EXPECT_EQ(S(40), Equate(60) + 0);
    EXPECT_EQ(S(0), Equate(60) + 0);
    Send(*mGlobal, cDirectOutputGlobal::P_FOLLOW_MUTE, {1});
    EXPECT_EQ(G(40), 0u);

    // A version-2 status turns preamp compensation off; only changed settings are passed on.
    Send(*mGlobal, cDirectOutputGlobal::P_PREAMP_COMPENSATION, {1});
    ListenToAll(*mGlobal, PARAMETER_BASE, 4);
    // Tap point 5, follow fader 0 and follow mute 1 are already in force, so only the preamp
    // setting, missing in version 2, changes and is sent.
    Send(*mGlobal, M_ALL_SET_CURRENT_STORE, {2, 5, 0, 1});
    EXPECT_EQ(ReceivedBytes(cDirectOutputGlobal::P_PREAMP_COMPENSATION), std::vector<UBYTE>{0});
    EXPECT_EQ(ParameterMessages(), 1);
    EXPECT_EQ(Bytes(Status(*mGlobal)), (std::vector<UBYTE>{3, 5, 0, 1, 0}));
}

TEST_F(DirectOutputTest, SettingsSurviveARestartSilently)
{
    cDirectOutput* output = Create(3).GetDirectOutput();
    SendGain(*output, cDirectOutput::P_LEVEL, -3 * 256);
    mOutputs.clear();
    Drain();
    OpenSRAM();
    output = Create(3).GetDirectOutput();
    EXPECT_EQ(output->GetLevel(), -3 * 256);
    // Only the level is checked for survival. A new output starts as muted and following, so both
    // must be cleared before its gain can be read: -3 - 12 = -15 dB.
    Send(*output, cDirectOutput::M_CHANNEL_MUTE, {0});
    Send(*output, cDirectOutput::P_FOLLOW_FADER, {0});
    EXPECT_EQ(G(3), Coefficient(-3 * 256 - 3072));
}
