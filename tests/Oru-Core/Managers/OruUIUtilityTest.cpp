/*
 * Checks the label tables and name lookups of cOruUIUtility against fixed keys and texts. The
 * tables are built from the installed channel model configuration, so the fixture installs its own
 * cPairs before building them and releases them before uninstalling it. A table holds keys and
 * texts in parallel arrays, and the tests read both by the same entry index. The input tables
 * depend on the stereo links, so that test changes the links in the shared cPairs and rebuilds.
 * The name lookups at the end run without the fixture, since they need no built tables.
 */
#include "Oru-Core/Components/Services/OruUIUtility.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"
#include "kit/LogCapture.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// The entry is not checked against mCount, so a caller has to stay inside the table.
QString Text(const sDataRepresenterTable* table, int entry)
{
    return table->mTexts[entry];
}

// The channel model's configuration with its own input pairs, installed while the tables are built.
class cPairs : public cChannelModelConfiguration
{
public:
    sMixerConfigurationSettings MixerConfiguration() const override { return {}; }
    sInputConfigurationSettings InputConfiguration() const override { return mInputs; }
    std::string UnitPathPrefix() const override { return ""; }
    // InputConfiguration returns a copy, so a link changed here reaches the labels only when the
    // tables are built again.
    sInputConfigurationSettings mInputs;
};
} // namespace

class OruUIUtilityTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // This must come before the build, which takes the input pairs from the installed
        // configuration.
        cChannelModelConfiguration::Install(&mPairs);
        cOruUIUtility::BuildLabelTables();
    }
    void TearDown() override
    {
        cOruUIUtility::ReleaseLabelTables();
        // The installed pointer leads to a member of this fixture, so it is cleared before the
        // fixture is destroyed.
        cChannelModelConfiguration::Install(nullptr);
    }
    cPairs mPairs;
};

TEST_F(OruUIUtilityTest, DelayTimesFollowTheirFormula)
{
    const sDataRepresenterTable* delays = cOruUIUtility::GetDelayTimeLabels();
    ASSERT_EQ(delays->mCount, 2401);
    // The samples sit on both sides of entry 600, where the text gains minutes, and include both
    // ends of the table.
    for (int i : {0, 1, 7, 10, 599, 600, 601, 1234, 2400})
    {
        const int tenths = i % 10;
        // A key holds whole seconds in units of 256 and the tenths as a fraction of 256, rounded
        // down. Entry 599 is 59 * 256 + floor(230.4) = 15104 + 230 = 15334.
        const int expectedKey = (i / 10) * 256 + static_cast<int>(std::floor(tenths * 256 / 10.0));
        EXPECT_EQ(delays->mKeys[i], expectedKey) << i;
    }
    // One tenth is 25.6 and is cut to 25, so rounding to nearest would fail here.
    EXPECT_EQ(delays->mKeys[1], 25);
    EXPECT_EQ(delays->mKeys[10], 256);
    EXPECT_EQ(delays->mKeys[599], 15334);
    EXPECT_EQ(Text(delays, 0), "0.0 s");
    EXPECT_EQ(Text(delays, 599), "59.9 s");
    EXPECT_EQ(Text(delays, 600), "1 m 0.0 s");
    EXPECT_EQ(Text(delays, 2400), "4 m 0.0 s");
}

TEST_F(OruUIUtilityTest, PairSidesSocketsAndFXUnits)
{
    const sDataRepresenterTable* sides = cOruUIUtility::GetPairSideLabels();
    ASSERT_EQ(sides->mCount, 64);
    EXPECT_EQ(Text(sides, 0), "1 L");
    // Even entries are left and odd ones right: entry 5 is 5 / 2 + 1 = pair 3, right side.
    EXPECT_EQ(Text(sides, 5), "3 R");
    EXPECT_EQ(Text(sides, 63), "32 R");
    const sDataRepresenterTable* pairs = cOruUIUtility::GetStereoPairLabels();
    // The key is the zero-based number of the pair's first channel, 31 * 2 = 62, while the text
    // counts from one.
    EXPECT_EQ(pairs->mKeys[31], 62);
    EXPECT_EQ(Text(pairs, 31), "63/64");
    const sDataRepresenterTable* inputs = cOruUIUtility::GetStereoInputSocketLabels();
    ASSERT_EQ(inputs->mCount, 28);
    EXPECT_EQ(Text(inputs, 12), "1/2");
    EXPECT_EQ(Text(inputs, 16), "9/10");
    // Counting on from entry 12 would give 31/32 here, so the socket numbers must jump somewhere
    // after entry 16.
    EXPECT_EQ(Text(inputs, 27), "47/48");
    EXPECT_EQ(cOruUIUtility::GetOutputSocketLabels()->mCount, 34);
    EXPECT_EQ(Text(cOruUIUtility::GetStereoOutputSocketLabels(), 16), "29/30");
    const sDataRepresenterTable* fx = cOruUIUtility::GetFXUnitStereoOutputLabels();
    EXPECT_EQ(fx->mKeys[5], 10);
    // Entry 5 is the second pair of the second unit, which puts four stereo outputs on the first
    // unit.
    EXPECT_EQ(Text(fx, 5), "FX Unit 2\nOP 3/4");
    EXPECT_EQ(Text(cOruUIUtility::GetPEQWidthLabels(), 24), "1/9");
}

TEST_F(OruUIUtilityTest, InputTablesFollowTheStereoLinks)
{
    // The links are indexed by pair, so these two join channels 1/2 and 3/4.
    mPairs.mInputs.mStereoLinked[0] = true;
    mPairs.mInputs.mStereoLinked[1] = true;
    cOruUIUtility::BuildInputChannelLabelTables();
    const sDataRepresenterTable* channels = cOruUIUtility::GetChannelNumberLabels(STRIP_INPUT);
    const sDataRepresenterTable* monos = cOruUIUtility::GetMonoInputLabels();
    // Both sides of a linked pair show the pair's text and share the key of its first channel.
    const QStringList channelTexts = {"1/2", "1/2", "3/4", "3/4", "5", "6"};
    const std::vector<int> channelKeys = {0, 0, 2, 2, 4, 5};
    // Linked channels have no mono label of their own; entries 0 to 3 all give channel 5, the
    // first unlinked one, with key 4.
    const QStringList monoTexts = {"5", "5", "5", "5", "5", "6"};
    const std::vector<int> monoKeys = {4, 4, 4, 4, 4, 5};
    for (int n = 0; n < 6; ++n)
    {
        EXPECT_EQ(Text(channels, n), channelTexts[n]);
        EXPECT_EQ(channels->mKeys[n], channelKeys[n]);
        EXPECT_EQ(Text(monos, n), monoTexts[n]);
        EXPECT_EQ(monos->mKeys[n], monoKeys[n]);
    }
    // The loop takes references, as a copy would leave the links unchanged.
    for (bool& linked : mPairs.mInputs.mStereoLinked)
    {
        linked = true;
    }
    cOruUIUtility::BuildInputChannelLabelTables();
    // The pointer was fetched before this rebuild, so the rebuild has to refill the same table
    // rather than replace it.
    EXPECT_EQ(Text(monos, 47), "No Monos");
    EXPECT_EQ(monos->mKeys[47], 0);

    // A strip type without channels gives an empty table, while an unknown type below gives a null
    // pointer and a log entry.
    EXPECT_EQ(cOruUIUtility::GetChannelNumberLabels(STRIP_NONE)->mCount, 0);
    EXPECT_EQ(cOruUIUtility::GetChannelNumberLabels(STRIP_STEREO_MAIN)->mCount, 1);
    EXPECT_EQ(Text(cOruUIUtility::GetChannelNumberLabels(STRIP_STEREO_MAIN), 0), "1");
    const sDataRepresenterTable* monoMain = cOruUIUtility::GetChannelNumberLabels(STRIP_MONO_MAIN);
    EXPECT_EQ(monoMain->mCount, 1);
    EXPECT_EQ(monoMain->mKeys[0], 2);
    EXPECT_EQ(Text(monoMain, 0), "3");
    cLogCapture log;
    EXPECT_EQ(cOruUIUtility::GetChannelNumberLabels(static_cast<eChannelStripType>(17)), nullptr);
    EXPECT_TRUE(log.Contains("Unhandled ChannelStripType:17"));
}

TEST(OruUIUtilityNamesTest, ChannelTypeNamesAndColours)
{
    // One call of GetChannelTypeName with its two switches and the expected result.
    struct sCase
    {
        int mType;
        bool mPrefix;
        bool mSuffix;
        const char* mName;
    };
    const sCase cases[] = {
        {9, true, true, "Main(LR)"}, {8, true, true, "Main(M/C)"},   {8, true, false, "Mono Main"},
        {12, true, false, "FX Return"}, {3, true, false, "Stereo Group"}, {3, false, false, "Group"},
        {0, true, false, "Unused"},  {20, false, false, "Unused"},    {15, true, false, "Stereo IEM"},
    };
    // Type 3 shows the prefix switch, "Stereo Group" against "Group"; type 8 shows the suffix
    // switch, "Main(M/C)" against "Mono Main".
    for (const sCase& c : cases)
    {
        EXPECT_EQ(cOruUIUtility::GetChannelTypeName(static_cast<eChannelStripType>(c.mType), c.mPrefix, c.mSuffix),
                  c.mName)
            << c.mType;
    }
    EXPECT_EQ(cOruUIUtility::GetShortChannelTypeName(STRIP_STEREO_IEM, true), "PAFL");
    EXPECT_EQ(cOruUIUtility::GetShortChannelTypeName(STRIP_STEREO_AUX, true), "StAux");
    EXPECT_EQ(cOruUIUtility::GetShortChannelTypeName(STRIP_NONE, true), "");
    EXPECT_EQ(cOruUIUtility::GetStereoSideSuffix(true, true), "Left");
    EXPECT_EQ(cOruUIUtility::GetShortStereoSideSuffix(true, false), "R");
    // A channel that is not stereo has no side, whatever the second argument says.
    EXPECT_EQ(cOruUIUtility::GetStereoSideSuffix(false, true), "");
    EXPECT_EQ(cOruUIUtility::GetBacklightQColor(static_cast<eLCDBacklightColours>(8)), QColor(0, 0, 0));
    EXPECT_EQ(cOruUIUtility::GetBacklightQColor(static_cast<eLCDBacklightColours>(5)), QColor(140, 0, 153));
    EXPECT_EQ(cOruUIUtility::GetDefaultBacklightColour(STRIP_DCA), 1);
    EXPECT_EQ(cOruUIUtility::GetDefaultBacklightColour(STRIP_MIDI_STRIP), 7);
}

TEST(OruUIUtilityNamesTest, TextsForPermissionsSoftKeysKeysAndMeters)
{
    EXPECT_EQ(cOruUIUtility::GetUserPermissionName(static_cast<eUserPermissions>(5)), "Utility");
    EXPECT_EQ(cOruUIUtility::GetUserPermissionDescription(static_cast<eUserPermissions>(5)),
              "Date and Time setup\nFirmware update");
    EXPECT_EQ(cOruUIUtility::GetUserPermissionName(static_cast<eUserPermissions>(39)), "AMM");
    cLogCapture log;
    EXPECT_EQ(cOruUIUtility::GetUserPermissionName(static_cast<eUserPermissions>(40)), "");
    EXPECT_EQ(log.Count("Unknown user permission 40"), 1);
    // Number 18 is a gap between two known functions, 17 and 19, which share one text.
    EXPECT_EQ(cOruUIUtility::GetSoftkeyFunctionName(18), "");
    EXPECT_EQ(log.Count("Unknown Softkey Function 18"), 1);
    EXPECT_EQ(cOruUIUtility::GetSoftkeyFunctionName(17), "Scene Next/Prev/Go");
    EXPECT_EQ(cOruUIUtility::GetSoftkeyFunctionName(19), "Scene Next/Prev/Go");
    EXPECT_EQ(cOruUIUtility::GetSoftkeyFunctionName(21), "Tap Tempo");
    // Qt's codes for the letter keys equal the ASCII capitals, so 65 is the A key.
    EXPECT_EQ(cOruUIUtility::GetKeyboardButtonLabel(65), "A");
    EXPECT_EQ(cOruUIUtility::GetKeyboardButtonLabel(Qt::Key_CapsLock), "Caps");
    EXPECT_EQ(cOruUIUtility::GetKeyboardButtonLabel(Qt::Key_Escape), "");
    EXPECT_TRUE(log.Contains(std::to_string(Qt::Key_Escape) + " is an unknown key Id"));
    EXPECT_EQ(cOruUIUtility::GetMeterSourceDescription(static_cast<eMeterType>(12)), "Post Digital Attentuation");
    EXPECT_EQ(cOruUIUtility::GetMeterSourceDescription(static_cast<eMeterType>(4)), "");
    EXPECT_TRUE(log.Contains("Invalid Meter Type"));
}
