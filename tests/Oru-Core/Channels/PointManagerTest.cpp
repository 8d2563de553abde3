/*
 * Drives the audio point manager from both ends, by direct assignments and by whole tables sent as
 * messages, and checks what reaches the points, the mapper, the board's routing and a listening
 * tester. An assignment changes its receive point at once, but the table for the patch bay leaves
 * on a later tick, so tests call Settle before they look at the far end. Drain delivers queued
 * messages without letting a table out. Sources and destinations that don't exist end in two
 * shared points, the muted source and the invalid target. The last test runs batches on a second
 * thread against the tick.
 */
#include "ChannelModelFixture.h"

#include "kit/LogCapture.h"

#include <atomic>
#include <thread>

namespace
{
// The tests start the model themselves instead of leaving it to SetUp, so a test can change
// settings first, as the one with the stereo link does.
class PointManagerTest : public cChannelModelFixture
{
protected:
    // Makes the tester a listener of some of the point manager's parameters.
    void ListenToPoints(std::initializer_list<UWORD> parameters)
    {
        for (UWORD parameter : parameters)
        {
            AddParameterLink(cAudioSendRecievePointManager::kObjectName, parameter, "Patch Tester", parameter, false,
                             false, false);
        }
        LinkAll();
        // Whatever reached the tester while linking is dropped, so a later count of 1 means one
        // table sent after this call.
        mTester->Clear();
    }
    std::vector<sAudioSource> Table(const cKivNetMessage& message) const
    {
        const std::vector<UBYTE> bytes = Bytes(message);
        std::vector<sAudioSource> table;
        // Entries are byte pairs, source type then source number, so 96 bytes give 48 entries. The
        // bound on i + 1 keeps the second read inside the data; an odd last byte is left out.
        for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        {
            table.push_back(MakeAudioSource(static_cast<eAudioSourceType>(bytes[i]), bytes[i + 1]));
        }
        return table;
    }
};

// Counts signals through a reference captured by a lambda, so the test can read the total after
// the call that emits them.
struct sSignalCount
{
    int mCount = 0;
};
} // namespace

TEST_F(PointManagerTest, TablesOfThePatchBayArriveAndAnAssignmentReachesTheBoard)
{
    StartModel(false);
    // The patch bay's defaults, taken when the links were made.
    EXPECT_EQ(SourceOf(TARGET_INPUT_CHANNEL_SOURCES, 39), MakeAudioSource(SOURCE_RIVLO_INPUT, 39));
    // Entry 39 still takes the Rivlo input of its own number; at entry 40 the defaults change to
    // the local inputs and count from 0 again.
    EXPECT_EQ(SourceOf(TARGET_INPUT_CHANNEL_SOURCES, 40), MakeAudioSource(SOURCE_LOCAL_INPUT, 0));
    EXPECT_EQ(SourceOf(TARGET_LOCAL_OUTPUTS, 3), MakeAudioSource(SOURCE_STEREO_GROUP, 1));
    ListenToPoints({0x1000});

    // Taken before the assignment, so the checks below measure the frames it causes: none after
    // Drain, one after Settle.
    const uint64_t frames = mBoard.RouterFrameCount();
    mPoints->AssignSourceToTarget(TARGET_INPUT_CHANNEL_SOURCES, 2, SOURCE_IO_PORT_INPUT, 10);
    Drain();
    EXPECT_EQ(mBoard.RouterFrameCount(), frames); // tables go on the tick
    Settle();
    EXPECT_EQ(Mapper()->GetInputSources().Get(2), MakeAudioSource(SOURCE_IO_PORT_INPUT, 10));
    EXPECT_EQ(Routed(20, 2), (sRouted{9, 10, false}));
    const cRouterImage::sOutput image = Mapper()->GetRouterImage().Get(20, 2);
    // The mapper's own router image must agree with Routed: both give source block 9, channel 10,
    // not inverted.
    EXPECT_EQ((sRouted{image.mSourceBlock, image.mSourceChannel, image.mInverted}), (sRouted{9, 10, false}));
    EXPECT_EQ(mBoard.RouterFrameCount(), frames + 1);
    ASSERT_EQ(mTester->Count(PARAMETER_BASE), 1);
    // 48 entries of two bytes each.
    EXPECT_EQ(mTester->WithMethod(PARAMETER_BASE)[0].GetLength(), 96);
    // Nothing is pending any more.
    Settle();
    // A table still marked as changed after it was sent would go out again here and make the count
    // 2.
    EXPECT_EQ(mTester->Count(PARAMETER_BASE), 1);
}

TEST_F(PointManagerTest, RightSidesOfStereoMixesAreNeverSentLeftSidesAre)
{
    StartModel(false);
    // Listening to several tables at once lets the empty message list below rule out a right side
    // leaving under one of the other numbers too.
    ListenToPoints({0x1000, 0x100B, 0x100D, 0x1010});
    mPoints->AssignSourceToTarget(TARGET_STEREO_GROUP_EXT_INS_RIGHT, 0, SOURCE_RIVLO_INPUT, 7);
    Settle();
    EXPECT_TRUE(mTester->Messages().empty());
    // The assignment does take effect in the model; it is only the sending that is left out for a
    // right side.
    EXPECT_EQ(SourceOf(TARGET_STEREO_GROUP_EXT_INS_RIGHT, 0), MakeAudioSource(SOURCE_RIVLO_INPUT, 7));

    mPoints->AssignSourceToTarget(TARGET_STEREO_GROUP_EXT_INS_LEFT, 0, SOURCE_RIVLO_INPUT, 6);
    Settle();
    ASSERT_EQ(mTester->Count(0x100B), 1);
    // 20 bytes are 10 entries.
    EXPECT_EQ(mTester->WithMethod(0x100B)[0].GetLength(), 20);
    EXPECT_EQ(Mapper()->GetMixExternalInputs(MIX_TABLE_STEREO_GROUP).Get(0), MakeAudioSource(SOURCE_RIVLO_INPUT, 6));
}

TEST_F(PointManagerTest, ATableFromThePatchBayIsFollowedUpAndTheFollowUpGoesBackOnce)
{
    // Pair 2 covers inputs 2 * 2 = 4 and 5. It is set before StartModel, so the model comes up
    // with the link in place.
    mInputs.mSettings.mStereoLinked[2] = true; // inputs 4 and 5
    StartModel();
    ListenToPoints({0x1000});
    const int publications = mPoints->GetPublicationCount();
    sSignalCount rightChanged;
    QObject::connect(Target(TARGET_INPUT_CHANNEL_SOURCES, 5), &cAudioRecievePoint::SendPointHasChanged,
                     [&rightChanged](cAudioRecievePoint*) { ++rightChanged.mCount; });

    // Starting from the mapper's present table makes entry 4 the one difference, so every other
    // change seen below comes from the follow-up.
    std::vector<sAudioSource> inputs = Entries(Mapper()->GetInputSources());
    inputs[4] = MakeAudioSource(SOURCE_RIVLO_INPUT, 5);
    Send(cChannelMapper::P_INPUT_SOURCES, Wire(inputs));
    // The table and its follow-up are one chain, published once.
    EXPECT_EQ(mPoints->GetPublicationCount(), publications + 1);
    EXPECT_EQ(rightChanged.mCount, 1);
    // Input 4 was given number 5, so its linked partner takes 5 + 1 = 6, although the table that
    // arrived still carried the old source for input 5.
    EXPECT_EQ(SourceOf(TARGET_INPUT_CHANNEL_SOURCES, 5), MakeAudioSource(SOURCE_RIVLO_INPUT, 6));

    mTester->Clear();
    Settle();
    ASSERT_EQ(mTester->Count(PARAMETER_BASE), 1);
    // The table that goes back holds both halves of the pair, so the patch bay learns the source
    // that the follow-up chose for input 5.
    const std::vector<sAudioSource> sent = Table(mTester->WithMethod(PARAMETER_BASE)[0]);
    ASSERT_EQ(sent.size(), 48u);
    EXPECT_EQ(sent[4], MakeAudioSource(SOURCE_RIVLO_INPUT, 5));
    EXPECT_EQ(sent[5], MakeAudioSource(SOURCE_RIVLO_INPUT, 6));
    EXPECT_EQ(Mapper()->GetInputSources().Get(5), MakeAudioSource(SOURCE_RIVLO_INPUT, 6));
}

TEST_F(PointManagerTest, ATruncatedTableIsRejectedWhole)
{
    StartModel(false);
    cLogCapture log;
    const sAudioSource before = SourceOf(TARGET_INPUT_CHANNEL_SOURCES, 0);
    // These bytes still hold 47 whole pairs of type 2, number 2. Entry 0 keeping its source shows
    // that the pairs before the cut are not taken either.
    std::vector<UBYTE> bytes(95, 2); // one byte short of 48 entries
    mTester->Send(mPoints->GetHandle(), PARAMETER_BASE, bytes);
    Drain();
    EXPECT_EQ(SourceOf(TARGET_INPUT_CHANNEL_SOURCES, 0), before);
    EXPECT_EQ(log.Count("Short table for TargetType 1"), 1);
    // A rejected table must leave nothing pending, so the ticks in Settle add no router frame.
    const uint64_t frames = mBoard.RouterFrameCount();
    Settle();
    EXPECT_EQ(mBoard.RouterFrameCount(), frames);

    // A whole table with an unknown source takes the muted source there.
    bytes.assign(96, 0);
    bytes[0] = 7; // type 7 has no points
    mTester->Send(mPoints->GetHandle(), PARAMETER_BASE, bytes);
    Drain();
    EXPECT_EQ(SourceOf(TARGET_INPUT_CHANNEL_SOURCES, 0), kNoAudioSource);
    // The remaining zero bytes read as type 0, number 0, which is local input 0. One unknown
    // source therefore costs its own entry and not the table.
    EXPECT_EQ(SourceOf(TARGET_INPUT_CHANNEL_SOURCES, 1), MakeAudioSource(SOURCE_LOCAL_INPUT, 0));
    EXPECT_EQ(log.Count("SourceType out of range: Type 7, Num: 0"), 1);
}

TEST_F(PointManagerTest, OutOfRangePointsFallBackToTheTwoStandIns)
{
    StartModel(false);
    struct sCase
    {
        int mType;
        int mNumber;
        bool mSend;
        const char* mLog;
    };
    // Source 16 is the muted source and target 0 the invalid target, so asking for them is valid
    // and logs nothing. Source type 7 lies within the range of types but has no points, so even
    // number 0 is too high. Type 30 is one past the last type, and its message names the type
    // alone.
    const sCase cases[] = {
        {16, 0, true, nullptr},
        {7, 0, true, "SourceType out of range: Type 7, Num: 0"},
        {30, 0, true, "SourceType out of range: 30"},
        {25, 8, true, "SourceType out of range: Type 25, Num: 8"},
        {29, 2, false, "TargetNumber out of range: Type 29, Num: 2"},
        {30, 0, false, "TargetType out of range: 30"},
        {0, 0, false, nullptr},
    };
    for (const sCase& c : cases)
    {
        // A new capture for each row keeps the lines of earlier rows out of the counts.
        cLogCapture log;
        if (c.mSend)
        {
            EXPECT_EQ(mPoints->GetSendPoint(static_cast<eAudioSourceType>(c.mType), static_cast<UBYTE>(c.mNumber)),
                      mPoints->GetMutedSource());
        }
        else
        {
            EXPECT_EQ(mPoints->GetRecievePoint(static_cast<eAudioTargetType>(c.mType), static_cast<UBYTE>(c.mNumber)),
                      mPoints->GetInvalidTarget());
        }
        // The size check catches extra lines, which the search for one text below would miss.
        EXPECT_EQ(log.Size(), c.mLog ? 1u : 0u) << c.mType << "/" << c.mNumber;
        if (c.mLog)
        {
            EXPECT_EQ(log.Count(c.mLog), 1);
        }
    }
    // Counts: 656 send points and 546 receive points in all.
    int sends = 0;
    int recieves = 0;
    // Types run from 0 to 29; a type without points, such as source type 7, adds 0.
    for (int t = 0; t < 30; ++t)
    {
        sends += cAudioSendRecievePointManager::GetNumberOfSendPoints(static_cast<eAudioSourceType>(t));
        recieves += cAudioSendRecievePointManager::GetNumberOfRecievePoints(static_cast<eAudioTargetType>(t));
    }
    EXPECT_EQ(sends, 656);
    EXPECT_EQ(recieves, 546);
}

TEST_F(PointManagerTest, ThePlaceholderComesAndGoesAndIsNeverARealDestination)
{
    StartModel(false);
    // Nothing feeds from this source yet, and its list then holds the placeholder instead of being
    // empty.
    cAudioSendPoint* source = Source(SOURCE_RIVLO_INPUT, 50);
    cAudioRecievePoint* placeholder = mPoints->GetInvalidTarget();
    EXPECT_EQ(source->GetRecievePoints(), QList<cAudioRecievePoint*>{placeholder});
    EXPECT_EQ(source->CreateConcatenatedRecievePointDescriptions(), "Unassigned");

    {
        cLogCapture log;
        mPoints->AssignSourceToTarget(INVALID_TARGET, 0, SOURCE_RIVLO_INPUT, 50);
        EXPECT_EQ(log.Count("Attempt to assign INVALID_TARGET"), 1);
        // The refused assignment leaves the placeholder on the muted source, so it never becomes a
        // destination of input 50 by request.
        EXPECT_EQ(placeholder->GetSendPoint(), mPoints->GetMutedSource());
    }
    // Number 5 is queued before 3, so the order 3, 5 found below can't come from the order of the
    // tasks.
    QList<sASRPMTask> tasks = {mPoints->MakeAssignTask(TARGET_LOCAL_OUTPUTS, 5, SOURCE_RIVLO_INPUT, 50),
                               mPoints->MakeAssignTask(TARGET_LOCAL_OUTPUTS, 3, SOURCE_RIVLO_INPUT, 50)};
    mPoints->PerformTasks(tasks);
    // PerformTasks empties the caller's list, so a list has to be filled again before it is used
    // for another batch.
    EXPECT_TRUE(tasks.isEmpty());
    // Sorted by number at publication, the placeholder gone.
    EXPECT_EQ(source->GetRecievePoints(),
              (QList<cAudioRecievePoint*>{Target(TARGET_LOCAL_OUTPUTS, 3), Target(TARGET_LOCAL_OUTPUTS, 5)}));
    // These outputs are labelled from 21, so number 3 reads 24 and number 5 reads 26.
    EXPECT_EQ(source->CreateConcatenatedRecievePointDescriptions(), "Tarvo Surface Output, 24;  Tarvo Surface Output, 26");

    // One call frees both destinations of the source: each falls back to the muted source, and the
    // placeholder returns to the list.
    mPoints->UnassignSourceByNumber(SOURCE_RIVLO_INPUT, 50);
    EXPECT_EQ(source->GetRecievePoints(), QList<cAudioRecievePoint*>{placeholder});
    EXPECT_EQ(SourceOf(TARGET_LOCAL_OUTPUTS, 3), kNoAudioSource);
    EXPECT_EQ(SourceOf(TARGET_LOCAL_OUTPUTS, 5), kNoAudioSource);

    cLogCapture log;
    mPoints->UnassignSourceByNumber(SOURCE_MUTED_CHANNEL, 0);
    mPoints->UnassignTargetByNumber(INVALID_TARGET, 0);
    EXPECT_EQ(log.Count("Attempt to unassign SOURCE_MUTED_CHANNEL"), 1);
    EXPECT_EQ(log.Count("Attempt to unassign INVALID_TARGET"), 1);
    EXPECT_EQ(mPoints->GetMutedSource()->CreateConcatenatedRecievePointDescriptions(), "Muted");
}

TEST_F(PointManagerTest, DestinationsSortByKindSoTheFXInputComesFirst)
{
    StartModel();
    // The unit becomes the owner of its points, which gives the first destination the name "FX -
    // 1" checked below.
    cTestFXUnit unit(mPoints.get(), 0);
    cAudioSendPoint* source = Source(SOURCE_RIVLO_INPUT, 55);
    ASSERT_EQ(source->GetRecievePoints(), QList<cAudioRecievePoint*>{mPoints->GetInvalidTarget()});
    QString first;
    QObject::connect(source, &cAudioSendPoint::FirstRecievePointsParentBasedNameChanged,
                     [&first](QString name, cAudioSendPoint*) { first = name; });
    // The tasks run in the reverse of the expected order. The sort doesn't follow the type numbers
    // either: FX inputs are type 27, yet they come before input channels, type 1.
    QList<sASRPMTask> tasks = {mPoints->MakeAssignTask(TARGET_LOCAL_OUTPUTS, 0, SOURCE_RIVLO_INPUT, 55),
                               mPoints->MakeAssignTask(TARGET_INPUT_CHANNEL_SOURCES, 0, SOURCE_RIVLO_INPUT, 55),
                               mPoints->MakeAssignTask(TARGET_FX_UNIT_INPUTS, 0, SOURCE_RIVLO_INPUT, 55)};
    mPoints->PerformTasks(tasks);
    EXPECT_EQ(source->GetRecievePoints(),
              (QList<cAudioRecievePoint*>{Target(TARGET_FX_UNIT_INPUTS, 0), Target(TARGET_INPUT_CHANNEL_SOURCES, 0),
                                          Target(TARGET_LOCAL_OUTPUTS, 0)}));
    EXPECT_EQ(first, "FX - 1");
    // Sorting needs a strict order, so a point must not be less than itself. The placeholder has
    // type 0 but still sorts behind a real point, checked in both directions.
    EXPECT_FALSE(cAudioRecievePoint::LessThan(Target(TARGET_PAFL, 0), Target(TARGET_PAFL, 0)));
    EXPECT_TRUE(cAudioRecievePoint::LessThan(Target(TARGET_PAFL, 1), mPoints->GetInvalidTarget()));
    EXPECT_FALSE(cAudioRecievePoint::LessThan(mPoints->GetInvalidTarget(), Target(TARGET_PAFL, 1)));
}

TEST_F(PointManagerTest, TwoTasksOnOnePointRecordItOnce)
{
    StartModel(false);
    cAudioRecievePoint* target = Target(TARGET_IO_PORT_OUTPUTS, 4);
    sSignalCount changed;
    QObject::connect(target, &cAudioRecievePoint::SendPointHasChanged,
                     [&changed](cAudioRecievePoint*) { ++changed.mCount; });
    // Both tasks hit the same point in one batch. The later one wins, and the signal comes once;
    // one signal for each task would give 2.
    QList<sASRPMTask> tasks = {mPoints->MakeAssignTask(TARGET_IO_PORT_OUTPUTS, 4, SOURCE_RIVLO_INPUT, 1),
                               mPoints->MakeAssignTask(TARGET_IO_PORT_OUTPUTS, 4, SOURCE_RIVLO_INPUT, 2)};
    mPoints->PerformTasks(tasks);
    EXPECT_EQ(changed.mCount, 1);
    EXPECT_EQ(SourceOf(TARGET_IO_PORT_OUTPUTS, 4), MakeAudioSource(SOURCE_RIVLO_INPUT, 2));
    // The same assignment again changes nothing and emits nothing.
    mPoints->AssignSourceToTarget(TARGET_IO_PORT_OUTPUTS, 4, SOURCE_RIVLO_INPUT, 2);
    EXPECT_EQ(changed.mCount, 1);
}

TEST_F(PointManagerTest, APointTakenByAnotherOwnerIsNoLongerListedByTheFirst)
{
    StartModel(false);
    cTestFXUnit first(mPoints.get(), 1);
    // The capture starts after the first unit has claimed its points, so it holds the second
    // unit's claims alone.
    cLogCapture log;
    cTestFXUnit second(mPoints.get(), 1); // claims the same points
    // One line for each point taken over: 4 inputs and 8 outputs of one FX unit.
    EXPECT_EQ(log.Count("Parent already set"), 12);
    EXPECT_TRUE(first.cAudioRecievePointParent::GetRecievePoints().isEmpty());
    EXPECT_TRUE(first.cAudioSendPointParent::GetSendPoints().isEmpty());
    // The first unit no longer lists these points, so its release must not clear the owner that
    // the second one has set.
    first.ReleaseRecievePoints();
    first.ReleaseSendPoints();
    // Input 4 and output 8 are the first points of unit index 1 (1 * 4 and 1 * 8). The casts pick
    // the base that matches each kind of point, as a unit is a parent of both.
    EXPECT_EQ(Target(TARGET_FX_UNIT_INPUTS, 4)->GetParent(), static_cast<cAudioRecievePointParent*>(&second));
    EXPECT_EQ(Source(SOURCE_FX_OUTPUT, 8)->GetParent(), static_cast<cAudioSendPointParent*>(&second));
}

TEST_F(PointManagerTest, TheTickNeverSendsATableThatABatchIsHalfWayThrough)
{
    StartModel(false);
    ListenToPoints({0x1000});
    // Each batch moves inputs 10 and 11 together to a neighbouring pair of stage-box inputs; every table that
    // goes out must show them as a pair.
    std::atomic<bool> done{false};
    std::thread screens([this, &done] {
        for (int k = 0; k < 400; ++k)
        {
            // Even numbers from 0 to 58, so the partner, first + 1, goes up to 59 and pairs never
            // overlap.
            const UBYTE first = static_cast<UBYTE>(2 * (k % 30));
            QList<sASRPMTask> tasks = {
                mPoints->MakeAssignTask(TARGET_INPUT_CHANNEL_SOURCES, 10, SOURCE_RIVLO_INPUT, first),
                mPoints->MakeAssignTask(TARGET_INPUT_CHANNEL_SOURCES, 11, SOURCE_RIVLO_INPUT,
                                        static_cast<UBYTE>(first + 1))};
            mPoints->PerformTasks(tasks);
        }
        done = true;
    });
    // Ticks run while batches are under way. Several batches may fall between two ticks, so the
    // number of tables is open and the test asks for at least one.
    while (!done)
    {
        Tick();
        Drain();
    }
    // The thread uses done and the fixture, so it is joined before an assertion can leave the
    // test. Settle then sends what the last batch left pending.
    screens.join();
    Settle();
    const std::vector<cKivNetMessage> tables = mTester->WithMethod(PARAMETER_BASE);
    ASSERT_FALSE(tables.empty());
    for (const cKivNetMessage& message : tables)
    {
        const std::vector<sAudioSource> table = Table(message);
        ASSERT_EQ(table.size(), 48u);
        // With batch 1 on inputs 2 and 3 and batch 2 on 4 and 5, a table taken between the two
        // tasks of batch 2 would show 4 beside 3 and fail here.
        EXPECT_EQ(table[11].mSourceNumber, table[10].mSourceNumber + 1);
    }
    const std::vector<sAudioSource> last = Table(tables.back());
    // The last batch has k = 399, and 399 % 30 = 9, so the pair ends on inputs 18 and 19.
    EXPECT_EQ(last[10], MakeAudioSource(SOURCE_RIVLO_INPUT, 2 * (399 % 30)));
    EXPECT_EQ(Mapper()->GetInputSources().Get(11), MakeAudioSource(SOURCE_RIVLO_INPUT, 2 * (399 % 30) + 1));
}
