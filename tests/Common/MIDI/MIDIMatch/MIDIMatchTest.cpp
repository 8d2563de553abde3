/*
 * Feeds bytes one at a time to a cMIDIMatchManager and compares the matches it reports with an
 * expected list, then does the same for the classes that write out running status in full.
 * Patterns go into the tree under an identifier, MatchMIDIByte advances the candidates, and a
 * completed pattern reaches the recording listener with the bytes that matched. Further tests
 * change the tree while a candidate is half way, and check which running status is carried from
 * one input to the next.
 */
#include "Common/MIDI/MIDIMatch/MIDIMatchManager.h"
#include "Common/MIDI/MIDIMatch/MIDIRunningStatusFixer.h"
#include "tests/kit/LogCapture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
using Bytes = std::vector<UBYTE>;
// A pattern cannot ask for a literal 0xFF, since that value marks the free byte.
constexpr int kFree = 0xFF;

// A pattern written as bytes, kFree standing for a free byte.
sMIDIMatchByteListIdentifier Pattern(int identifier, const std::vector<int>& bytes)
{
    return MIDIMatchPatternOf(identifier, Bytes(bytes.begin(), bytes.end()));
}

// Keeps matches in the order they fire, so a comparison with mFired checks order and repeats as
// well as content.
class cRecordingTriggerListener : public cMIDIMatchTriggerListener
{
public:
    void MIDIMatchTriggered(int identifier, const Bytes& message) override { mFired.emplace_back(identifier, message); }
    std::vector<std::pair<int, Bytes>> mFired;
};

struct sMatchCase
{
    const char* mName;
    std::vector<std::pair<int, std::vector<int>>> mPatterns;
    Bytes mInput;
    std::vector<std::pair<int, Bytes>> mExpected;
};

class MIDIMatchTable : public ::testing::TestWithParam<sMatchCase>
{
};

TEST_P(MIDIMatchTable, FiresExactlyTheCompletedPatterns)
{
    // The tree is given the listener's address, so the listener is declared first and destroyed
    // last.
    cRecordingTriggerListener listener;
    cMIDIMatchManager tree(&listener);
    for (const auto& pattern : GetParam().mPatterns)
    {
        tree.AddMIDIMatchNibbleListIdentifierToTree(Pattern(pattern.first, pattern.second));
    }
    for (const UBYTE byte : GetParam().mInput)
    {
        tree.MatchMIDIByte(byte);
    }
    EXPECT_EQ(listener.mFired, GetParam().mExpected);
}

// In the byte-boundary case, 09 03 C0 contains the half bytes 9 0 3 C shifted by one half byte,
// yet only the aligned 90 3C may fire. In the overlapping case the second B0 fills the free byte
// and completes the match; it does not also start a new one, so the 07 10 after it fires nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, MIDIMatchTable,
    ::testing::Values(
        sMatchCase{"FreeAndExactBothFire", {{1, {0xB0, 0x07, kFree}}, {2, {0xB0, 0x07, 0x00}}}, {0xB0, 0x07, 0x00},
                   {{1, {0xB0, 0x07, 0x00}}, {2, {0xB0, 0x07, 0x00}}}},
        sMatchCase{"OnlyFreeFiresOnOtherValue", {{1, {0xB0, 0x07, kFree}}, {2, {0xB0, 0x07, 0x00}}},
                   {0xB0, 0x07, 0x55}, {{1, {0xB0, 0x07, 0x55}}}},
        sMatchCase{"StatusPatternStartsOnlyOnByteBoundary", {{1, {0x90, 0x3C}}}, {0x09, 0x03, 0xC0, 0x90, 0x3C},
                   {{1, {0x90, 0x3C}}}},
        sMatchCase{"FreeFirstByteStartsEverywhere", {{1, {kFree, 0x10}}}, {0x20, 0x10, 0x30, 0x10},
                   {{1, {0x20, 0x10}}, {1, {0x30, 0x10}}}},
        sMatchCase{"OverlappingStartAlreadyFired", {{1, {0xB0, 0x07, kFree}}}, {0xB0, 0x07, 0xB0, 0x07, 0x10},
                   {{1, {0xB0, 0x07, 0xB0}}}},
        sMatchCase{"NothingMatches", {{1, {0xB0, 0x07, kFree}}}, {0x90, 0x07, 0x10}, {}}),
    [](const ::testing::TestParamInfo<sMatchCase>& info) { return info.param.mName; });

TEST(MIDIMatchTree, RemovingTheOnlyPatternOfABranchDropsItAndItsCandidates)
{
    cRecordingTriggerListener listener;
    cMIDIMatchManager tree(&listener);
    tree.AddMIDIMatchNibbleListIdentifierToTree(Pattern(1, {0xB0, 0x07, kFree}));
    // Leaves one candidate waiting inside pattern 1, so the removal has to take away the candidate
    // along with the branch.
    tree.MatchMIDIByte(0xB0);
    ASSERT_EQ(tree.GetNumberOfCandidates(), 1u);
    tree.RemoveMIDIMatchIdentifierFromTree(1);
    EXPECT_FALSE(tree.IsMIDIMatchIdentifierInTree(1));
    EXPECT_EQ(tree.GetNumberOfCandidates(), 0u);
    tree.MatchMIDIByte(0x07);
    tree.MatchMIDIByte(0x00);
    EXPECT_TRUE(listener.mFired.empty());
    tree.RemoveMIDIMatchIdentifierFromTree(42); // unknown: ignored
}

TEST(MIDIMatchTree, CandidateOnASharedPrefixSurvivesAndCompletesAPatternAddedBelowIt)
{
    cRecordingTriggerListener listener;
    cMIDIMatchManager tree(&listener);
    tree.AddMIDIMatchNibbleListIdentifierToTree(Pattern(1, {0xB0, 0x07, 0x01}));
    tree.AddMIDIMatchNibbleListIdentifierToTree(Pattern(2, {0xB0, 0x08}));
    // The candidate now stands behind B0, which patterns 1 and 2 share. Removing 2 leaves it there
    // because 1 still needs that prefix. Pattern 3 is added only after B0 has arrived and still
    // completes with 07 22, so a candidate follows the tree as it stands when the next byte comes.
    tree.MatchMIDIByte(0xB0);
    tree.RemoveMIDIMatchIdentifierFromTree(2);
    EXPECT_EQ(tree.GetNumberOfCandidates(), 1u);
    tree.AddMIDIMatchNibbleListIdentifierToTree(Pattern(3, {0xB0, 0x07, kFree}));
    tree.MatchMIDIByte(0x07);
    tree.MatchMIDIByte(0x22);
    EXPECT_EQ(listener.mFired, (std::vector<std::pair<int, Bytes>>{{3, {0xB0, 0x07, 0x22}}}));
}

TEST(MIDIMatchTree, AddingAnIdentifierTwiceIsLoggedAndTheNewPatternCounts)
{
    cLogCapture log;
    cRecordingTriggerListener listener;
    cMIDIMatchManager tree(&listener);
    tree.AddMIDIMatchNibbleListIdentifierToTree(Pattern(5, {0x90, 0x01}));
    tree.AddMIDIMatchNibbleListIdentifierToTree(Pattern(5, {0x90, 0x02}));
    EXPECT_TRUE(log.Contains("Identifier 5 is alread in use"));
    // Removal takes out the pattern added last: 90 02 no longer fires, while 90 01 is still in the
    // tree and reports identifier 5.
    tree.RemoveMIDIMatchIdentifierFromTree(5);
    for (const UBYTE byte : Bytes{0x90, 0x02, 0x90, 0x01})
    {
        tree.MatchMIDIByte(byte);
    }
    EXPECT_EQ(listener.mFired, (std::vector<std::pair<int, Bytes>>{{5, {0x90, 0x01}}}));
}

struct sRunningStatusCase
{
    Bytes mInput;
    Bytes mExpected;
};

class RunningStatusTable : public ::testing::TestWithParam<sRunningStatusCase>
{
};

TEST_P(RunningStatusTable, ExpandsEveryChannelMessage)
{
    cMIDIRunningStatusFixer fixer;
    // The leading 0x01 appears in no expected result, which shows that the output is replaced and
    // not appended to.
    Bytes output{0x01};
    fixer.ExpandRunningStatus(GetParam().mInput, output);
    EXPECT_EQ(output, GetParam().mExpected);
}

// A note message needs two data bytes, so 90 goes in again before the second 3C, while C0 takes
// one and is repeated before 06. The 10 after a system exclusive message gets no status, F8 inside
// a message does not disturb it, and data before any status passes unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunningStatusTable,
    ::testing::Values(sRunningStatusCase{{0x90, 0x3C, 0x7F, 0x3C, 0x00}, {0x90, 0x3C, 0x7F, 0x90, 0x3C, 0x00}},
                      sRunningStatusCase{{0xC0, 0x05, 0x06}, {0xC0, 0x05, 0xC0, 0x06}},
                      sRunningStatusCase{{0xF0, 0x01, 0x02, 0xF7, 0x10}, {0xF0, 0x01, 0x02, 0xF7, 0x10}},
                      sRunningStatusCase{{0x90, 0x3C, 0xF8, 0x7F}, {0x90, 0x3C, 0xF8, 0x7F}},
                      sRunningStatusCase{{0x10, 0x20}, {0x10, 0x20}}));

TEST(RunningStatus, StatePersistsAcrossInputsUntilReset)
{
    cVariableMIDIRunningStatusFixer fixer;
    Bytes output;
    fixer.ExpandRunningStatus({0xB0, 0x07, 0xFF}, output);
    fixer.ExpandRunningStatus({0x07, 0x10}, output);
    // B0 comes from the first input and is put in before 10. After Reset the same two bytes come
    // out unchanged, as there is no status left to insert.
    EXPECT_EQ(output, (Bytes{0x07, 0xB0, 0x10}));
    fixer.Reset();
    fixer.ExpandRunningStatus({0x07, 0x10}, output);
    EXPECT_EQ(output, (Bytes{0x07, 0x10}));
    EXPECT_TRUE(fixer.IsVariableByte(0xFF));
    EXPECT_FALSE(fixer.IsVariableByte(0x7F));
}
} // namespace
