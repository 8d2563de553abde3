/*
 * Checks how channel strip keys turn into network object names and parameter numbers, and which
 * sends, mixes and linked inputs the helpers accept. The helpers are a single shared instance
 * whose answers depend on the configuration refreshed last, so each check relies on the refresh
 * before it. Where a number depends on the mix layout, the expected value is a base plus an index
 * taken from the same configuration, not a fixed total.
 */
#include "Common/Surface/SoftControlAssignmentHelpers.h"
#include "kit/LogCapture.h"
#include "kit/TestMixerConfiguration.h"

#include <gtest/gtest.h>

namespace
{
class SoftControlAssignmentHelpersTest : public ::testing::Test
{
protected:
    // The instance outlives a test, so without this the unit prefix and configurations set in one
    // test would carry over into the next.
    void TearDown() override { cSoftControlAssignmentHelpers::Delete(); }
    cSoftControlAssignmentHelpers* Helpers() { return cSoftControlAssignmentHelpers::Instance(); }
};

// Two contrasting configurations: one small (LR mains, mono groups and auxes, no FX sends), one large (stereo
// groups and auxes, FX sends of both widths, L C R mains, matrices).
sMixerConfigurationSettings Small()
{
    return TestMixerConfiguration(2, 0, 0, 0, 4, 0, MAIN_MIX_LR);
}

sMixerConfigurationSettings Large()
{
    return TestMixerConfiguration(2, 2, 2, 2, 2, 2, MAIN_MIX_LCR, 0, 2);
}
} // namespace

TEST_F(SoftControlAssignmentHelpersTest, ObjectsAndParametersForTwoConfigurations)
{
    struct sCase
    {
        sMixerConfigurationSettings mMixer;
        sChannelStripKey mStrip;
        const char* mObject;
        // 0 means that the strip has no such parameter, as for a strip the configuration lacks or
        // the gain of a monitor channel.
        UWORD mGain, mMute, mPAFL;
    };
    const sMixerConfigurationSettings small = Small();
    const sMixerConfigurationSettings large = Large();
    // Input 7 shows the plain case: 0x1600, 0x1690 and 0x16F0, each plus 7. FX sends go two mono
    // ones to a mixer, so mono send 1 is in mixer 1 / 2 + 1 = 1 at offset 1. The FX send and
    // return mixers carry no unit prefix, unlike the Desk objects.
    const std::vector<sCase> cases = {
        {small, {STRIP_INPUT, 7}, "Desk/Input Mixer", 0x1607, 0x1697, 0x16F7},
        {small, {STRIP_MONO_AUX, 3}, "Desk/Mix Mixer", static_cast<UWORD>(0x1280 + small.GetNumberOfMixChannel(STRIP_MONO_AUX, 3)),
         static_cast<UWORD>(0x12A8 + small.GetNumberOfMixChannel(STRIP_MONO_AUX, 3)),
         static_cast<UWORD>(0x1F78 + small.GetNumberOfMixChannel(STRIP_MONO_AUX, 3))},
        {small, {STRIP_STEREO_AUX, 0}, "", 0, 0, 0},
        {small, {STRIP_MONO_FX_SEND, 0}, "", 0, 0, 0},
        {large, {STRIP_STEREO_AUX, 1}, "Desk/Mix Mixer",
         static_cast<UWORD>(0x1280 + large.GetNumberOfMixChannel(STRIP_STEREO_AUX, 1)),
         static_cast<UWORD>(0x12A8 + large.GetNumberOfMixChannel(STRIP_STEREO_AUX, 1)),
         static_cast<UWORD>(0x1F78 + large.GetNumberOfMixChannel(STRIP_STEREO_AUX, 1))},
        // A stereo FX send after two mono ones: mixer (0 + 2) / 2 + 1, offset 0.
        {large, {STRIP_STEREO_FX_SEND, 0}, "FX Send Mixer 02", 0x1000, 0x1002, 0x1004},
        {large, {STRIP_MONO_FX_SEND, 1}, "FX Send Mixer 01", 0x1001, 0x1003, 0x1005},
        {large, {STRIP_FX_RETURN, 3}, "FX Return Mixer 02", 0x1082, 0x108E, 0x1096},
        {large, {STRIP_DCA, 9}, "Desk/DCA Levels and Mutes", 0x1009, 0x1019, 0x1029},
        {large, {STRIP_MONO_WEDGE, 0}, "Desk/Monitor Mixer", 0, 0x1001, 0},
        {large, {STRIP_STEREO_IEM, 0}, "Desk/Monitor Mixer", 0, 0x1003, 0},
    };
    // Must be in place before the loop, because the monitor strips log their PAFL refusal inside
    // it.
    cLogCapture log;
    Helpers()->SetUnitPrefix("Desk/");
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << int(c.mStrip.mType) << "/" << int(c.mStrip.mNumber));
        // The cases alternate between configurations, so each sets its own; the prefix set above
        // survives the refresh.
        Helpers()->RefreshMixerConfiguration(c.mMixer);
        EXPECT_EQ(Helpers()->GetNetObjectName(c.mStrip), c.mObject);
        EXPECT_EQ(Helpers()->GetGainParameter(c.mStrip), c.mGain);
        EXPECT_EQ(Helpers()->GetMuteParameter(c.mStrip), c.mMute);
        EXPECT_EQ(Helpers()->GetPAFLParameter(c.mStrip), c.mPAFL);
    }
    EXPECT_TRUE(log.Contains("Cannot PAFL a monitor channel"));
    // Units count from 0 but names from 1: unit 7 is "08", and 8 is already past the last.
    EXPECT_EQ(Helpers()->GetFXUnitNetObjectName(7), "Desk/FX Manager 08");
    EXPECT_EQ(Helpers()->GetFXUnitNetObjectName(8), "");
    EXPECT_TRUE(log.Contains("FXUnit 8 is not valid"));
}

TEST_F(SoftControlAssignmentHelpersTest, SendsMixesAndStereoInputs)
{
    const sMixerConfigurationSettings large = Large();
    Helpers()->RefreshMixerConfiguration(large);
    // Input 5 to an aux: 0x2800 + 30 x input + the aux's bus.
    const sChannelStripKey aux{STRIP_MONO_AUX, 1};
    EXPECT_EQ(Helpers()->GetSendGainParameter({STRIP_INPUT, 5}, aux),
              0x2800 + 30 * 5 + large.GetBusNumberForMix(STRIP_MONO_AUX, 1));
    const sChannelStripKey group{STRIP_STEREO_GROUP, 1};
    // From a group, both ends use mix channel numbers, with 20 parameters per source; inputs and
    // FX returns use the aux's bus number instead.
    EXPECT_EQ(Helpers()->GetSendGainParameter(group, aux),
              0x1618 + 20 * large.GetNumberOfMixChannel(group) + large.GetNumberOfMixChannel(aux));
    EXPECT_EQ(Helpers()->GetSendGainParameter({STRIP_FX_RETURN, 3}, aux),
              0x123C + large.GetBusNumberForMix(STRIP_MONO_AUX, 1));
    const sChannelStripKey matrix{STRIP_MONO_MATRIX, 1};
    // Sends from the main to a matrix have a base of their own, with the same 20 per source.
    EXPECT_EQ(Helpers()->GetSendGainParameter({STRIP_STEREO_MAIN, 0}, matrix),
              0x1C58 + 20 * large.GetNumberOfMixChannel(STRIP_STEREO_MAIN, 0) + large.GetNumberOfMixChannel(matrix));
    cLogCapture log;
    // The number in the logged text is the source's strip type: 1 for an input here, 4 for the
    // mono aux below.
    EXPECT_FALSE(Helpers()->IsSendGainConfigurationValid({STRIP_INPUT, 1}, matrix));
    EXPECT_TRUE(log.Contains("Cannot send channel type 1 to Matrix channel"));
    // A refused send gives parameter 0 as well as the log line.
    EXPECT_EQ(Helpers()->GetSendGainParameter({STRIP_MONO_AUX, 0}, aux), 0);
    EXPECT_TRUE(log.Contains("Cannot send channel type 4 to Aux/FX Send channel"));

    // Mains are one mix in L C R, not in LR.
    EXPECT_TRUE(Helpers()->SameMix({STRIP_MONO_MAIN, 2}, {STRIP_STEREO_MAIN, 0}));
    EXPECT_FALSE(Helpers()->SameMix({STRIP_STEREO_MAIN, 0}, aux));
    Helpers()->RefreshMixerConfiguration(Small());
    EXPECT_FALSE(Helpers()->SameMix({STRIP_MONO_MAIN, 2}, {STRIP_STEREO_MAIN, 0}));
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(Helpers()->GetMainStrip(), (sChannelStripKey{STRIP_STEREO_MAIN, 0}));
    Helpers()->RefreshMixerConfiguration(sMixerConfigurationSettings());
    // A default configuration has no main, which the helper answers with a default key.
    EXPECT_EQ(Helpers()->GetMainStrip(), sChannelStripKey());

    // A linked pair acts on its left input.
    sInputConfigurationSettings inputs;
    // Entry 1 is the pair of inputs 2 and 3, counted from 0.
    inputs.mStereoLinked[1] = true;
    Helpers()->RefreshInputConfiguration(inputs);
    EXPECT_EQ(Helpers()->NormaliseKey({STRIP_INPUT, 3}), (sChannelStripKey{STRIP_INPUT, 2}));
    // Input 3 is first brought to input 2, giving 0x1690 + 2.
    EXPECT_EQ(Helpers()->GetMuteParameter({STRIP_INPUT, 3}), 0x1692);
    // Input 5 belongs to pair 2, which isn't linked, so its key stays as it is.
    EXPECT_EQ(Helpers()->NormaliseKey({STRIP_INPUT, 5}), (sChannelStripKey{STRIP_INPUT, 5}));
}
