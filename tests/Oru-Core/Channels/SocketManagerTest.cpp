/*
 * Builds a socket manager over the channel model's patch points and checks the sockets it offers:
 * their order, point numbers, names, connectors, preamps and parameter numbers, and the tasks they
 * create for patching. The fixture starts the model first and then hands the manager raw pointers
 * to the points and to a test environment, so the manager has to go before either of them. The
 * first three tests compare sockets with tables of expected values. The last one runs tasks
 * through the patch points and follows the effect on sockets, channels and change signals.
 */
#include "ChannelModelFixture.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Channels/SocketManager.h"
#include "kit/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// A permission set of the test's and an option card of its choice.
class cTestSocketEnvironment : public cSocketEnvironment
{
public:
    // Grants permission 31 and refuses every other number, so a test that gets the granted result
    // also proves that 31 was the number asked for.
    bool CurrentUserHasPermission(int permission) const override { return mGranted && permission == 31; }
    // A test may flip this while the manager lives; the next patch request sees the new value,
    // because the manager was given the address of this object.
    bool mGranted = true;
};

// Holds one manager per test, built on the patch points of the base fixture.
class SocketManagerTest : public cChannelModelFixture
{
protected:
    // The manager comes last because it takes the raw pointer to the base fixture's patch points,
    // which belong to the started model.
    void SetUp() override
    {
        cChannelModelFixture::SetUp();
        StartModel();
        mSockets = std::make_unique<cSocketManager>(mPoints.get(), &mEnvironment);
    }
    // The reverse of SetUp: the manager goes while the points it refers to are still there, and
    // the base fixture takes down the model afterwards.
    void TearDown() override
    {
        mSockets.reset();
        cChannelModelFixture::TearDown();
    }
    // The index is the place in the list, counted from 0, not the number in the socket's name:
    // index 7 of the local inputs is "Local Input 48". It must lie within the list, since
    // QList::at does not accept an index beyond the end.
    const cSocket* At(eSocketLocation location, bool input, int index) const
    {
        return mSockets->GetSockets(location, input).at(index);
    }

    // Declared before mSockets, so it is destroyed after the manager that refers to it.
    cTestSocketEnvironment mEnvironment;
    std::unique_ptr<cSocketManager> mSockets;
};

} // namespace

// The socket set, row by row: location and direction, count, point type and numbers, socket numbers, first
// name, connector and preamp.
TEST_F(SocketManagerTest, TheSocketSetFollowsItsTable)
{
    struct sRow
    {
        eSocketLocation mLocation;
        bool mInput;
        int mCount;
        // An int because it holds an eAudioSourceType for inputs and an eAudioTargetType for
        // outputs; mInput decides which of the two it is cast back to.
        int mPointType;
        int mFirstPoint;
        // Counted from 0, while names count from 1: socket number 40 is "Local Input 41". It is
        // independent of the point number, as USB Play 1 shows with point 46 and socket 0.
        int mFirstSocket;
        const char* mFirstName;
        // Compared for the first socket of the list alone, since a list may mix connectors: the
        // local inputs start with XLR and have phono at index 4.
        eSocketConnector mConnector;
    };
    // Rows 2 and 3 (the stage-box expander inputs) share a list: points 24..31, then 40..47.
    const sRow rows[] = {
        {SOCKET_LOCATION_STAGE_BOX, true, 24, SOURCE_RIVLO_INPUT, 0, 0, "Rivlo Input 1", SOCKET_CONNECTOR_XLR},
        {SOCKET_LOCATION_STAGE_BOX_EXPANDER, true, 16, SOURCE_RIVLO_INPUT, 24, 0, "Rivlo Exp Input 1",
         SOCKET_CONNECTOR_XLR},
        {SOCKET_LOCATION_LOCAL_EXPANDER, true, 8, SOURCE_RIVLO_INPUT, 32, 0, "Local Exp Input 1", SOCKET_CONNECTOR_XLR},
        {SOCKET_LOCATION_LOCAL, true, 8, SOURCE_LOCAL_INPUT, 0, 40, "Local Input 41", SOCKET_CONNECTOR_XLR},
        {SOCKET_LOCATION_USB, true, 2, SOURCE_LOCAL_INPUT, 46, 0, "USB Play 1", SOCKET_CONNECTOR_USB},
        {SOCKET_LOCATION_PERSONAL_MONITOR, true, 2, SOURCE_RIVLO_INPUT, 62, 0, "Mon Input 1", SOCKET_CONNECTOR_NONE},
        {SOCKET_LOCATION_IO_PORT, true, 64, SOURCE_IO_PORT_INPUT, 0, 0, "I/O Port Input 1", SOCKET_CONNECTOR_NONE},
        {SOCKET_LOCATION_STAGE_BOX, false, 12, TARGET_STAGEBOX_OUTPUTS, 0, 0, "Rivlo Output 1", SOCKET_CONNECTOR_XLR},
        {SOCKET_LOCATION_STAGE_BOX_EXPANDER, false, 8, TARGET_STAGEBOX_OUTPUTS, 12, 0, "Rivlo Exp Output 1",
         SOCKET_CONNECTOR_XLR},
        {SOCKET_LOCATION_LOCAL_EXPANDER, false, 4, TARGET_STAGEBOX_OUTPUTS, 60, 0, "Local Exp Output 1",
         SOCKET_CONNECTOR_XLR},
        {SOCKET_LOCATION_LOCAL, false, 10, TARGET_LOCAL_OUTPUTS, 0, 20, "Local Output 21", SOCKET_CONNECTOR_XLR},
        {SOCKET_LOCATION_USB, false, 2, TARGET_LOCAL_OUTPUTS, 22, 0, "USB Rec 1", SOCKET_CONNECTOR_USB},
        {SOCKET_LOCATION_PERSONAL_MONITOR, false, 40, TARGET_STAGEBOX_OUTPUTS, 20, 0, "Mon Output 1",
         SOCKET_CONNECTOR_NONE},
        {SOCKET_LOCATION_IO_PORT, false, 64, TARGET_IO_PORT_OUTPUTS, 0, 0, "I/O Port Output 1", SOCKET_CONNECTOR_NONE},
    };
    // Sums the expected counts of the input rows, as a check on the table itself and not on the
    // manager.
    int inputs = 0;
    for (const sRow& row : rows)
    {
        const QList<cSocket*>& list = mSockets->GetSockets(row.mLocation, row.mInput);
        // Has to stop the test on a wrong count, because first() below needs a list that is not
        // empty.
        ASSERT_EQ(list.size(), row.mCount) << row.mFirstName;
        inputs += row.mInput ? row.mCount : 0;
        const cSocket* first = list.first();
        EXPECT_EQ(first->GetFullName().toStdString(), row.mFirstName);
        EXPECT_EQ(first->GetSocketNumber(), row.mFirstSocket);
        EXPECT_EQ(first->GetConnector(), row.mConnector) << row.mFirstName;
        for (int i = 0; i < list.size(); ++i)
        {
            const cSocket* socket = list.at(i);
            // The second stage-box expander row continues at point 40.
            const int point = row.mFirstPoint + i + (row.mLocation == SOCKET_LOCATION_STAGE_BOX_EXPANDER &&
                                                             row.mInput && i >= 8
                                                         ? 8
                                                         : 0);
            // For the stage-box expander inputs, i = 7 gives 24 + 7 = 31, i = 8 gives 24 + 8 + 8 =
            // 40 and i = 15 gives 47. The points left out, 32 to 39, are those of the local
            // expander inputs.
            ASSERT_EQ(socket->GetPointNumber(), static_cast<ULONG>(point)) << row.mFirstName << " " << i;
            if (row.mInput)
            {
                // An input socket is a source on the patch bay. Its unused side is the shared
                // invalid target and not null, so callers compare with GetInvalidTarget().
                EXPECT_EQ(socket->GetSendPoint(), Source(static_cast<eAudioSourceType>(row.mPointType), point));
                EXPECT_EQ(socket->GetRecievePoint(), mPoints->GetInvalidTarget());
                EXPECT_EQ(socket->GetSendPoint()->GetParentType(), PARENT_SOCKET);
            }
            else
            {
                EXPECT_EQ(socket->GetRecievePoint(), Target(static_cast<eAudioTargetType>(row.mPointType), point));
                // The other direction: an output that nothing feeds reports the muted source as
                // its send point, again not null.
                EXPECT_EQ(socket->GetSendPoint(), mPoints->GetMutedSource());
            }
        }
    }
    // 24 + 16 + 8 + 8 + 2 + 2 + 64 = 124 inputs; the output rows add 140, which makes 264 sockets
    // in all.
    EXPECT_EQ(inputs, 124);
    EXPECT_EQ(mSockets->GetAllSockets().size(), 264);
    // These two lists leave out USB, personal monitor and I/O port sockets: 24 + 16 + 8 + 8 = 56
    // inputs and 12 + 8 + 4 + 10 = 34 outputs.
    ASSERT_EQ(mSockets->GetInputSockets().size(), 56);
    ASSERT_EQ(mSockets->GetOutputSockets().size(), 34);
    for (const QList<cSocket*>* list : {&mSockets->GetInputSockets(), &mSockets->GetOutputSockets()})
    {
        for (const cSocket* socket : *list)
        {
            // Relies on the order of the enum: the stage box, the two expanders and local must be
            // numbered up to SOCKET_LOCATION_LOCAL, and the other locations after it.
            EXPECT_LE(socket->GetLocation(), SOCKET_LOCATION_LOCAL) << socket->GetFullName().toStdString();
        }
    }
    EXPECT_EQ(At(SOCKET_LOCATION_LOCAL, true, 7)->GetFullName(), "Local Input 48");
    EXPECT_EQ(At(SOCKET_LOCATION_LOCAL, false, 9)->GetFullName(), "Local Output 30");
    EXPECT_EQ(At(SOCKET_LOCATION_USB, false, 1)->GetFullName(), "USB Rec 2");
    EXPECT_EQ(At(SOCKET_LOCATION_STAGE_BOX_EXPANDER, true, 15)->GetFullName(), "Rivlo Exp Input 16");
    EXPECT_EQ(At(SOCKET_LOCATION_LOCAL, true, 0)->GetLocationName(), "Local");
    EXPECT_EQ(At(SOCKET_LOCATION_LOCAL, true, 0)->GetLocationNameWithDirection(), "Local Input");
    // A number that is no location gets a readable fallback name.
    EXPECT_EQ(cSocket::LocationName(static_cast<eSocketLocation>(9), true, true), "Unknown");
    // A socket's points show its name.
    EXPECT_EQ(Source(SOURCE_LOCAL_INPUT, 46)->GetParentBasedName(), "USB Play 1");
}

TEST_F(SocketManagerTest, ConnectorsAndPreampsOfTheLocalAndRemoteSockets)
{
    struct sCase
    {
        eSocketLocation mLocation;
        bool mInput;
        int mIndex;
        eSocketConnector mConnector;
        bool mPaired;
        // The number is the point number plus one, with at least two digits, not the place in the
        // list. Index 8 of the stage-box expander is point 40, hence "Number 41"; index 0 of the
        // local expander is point 32, hence "Number 33". An empty string means no preamp.
        const char* mPreamp;
    };
    const sCase cases[] = {
        {SOCKET_LOCATION_LOCAL, true, 0, SOCKET_CONNECTOR_XLR, false, "Surface Analogue Input, Number 01"},
        {SOCKET_LOCATION_LOCAL, true, 3, SOCKET_CONNECTOR_XLR, false, "Surface Analogue Input, Number 04"},
        {SOCKET_LOCATION_LOCAL, true, 4, SOCKET_CONNECTOR_PHONO, false, ""},
        {SOCKET_LOCATION_STAGE_BOX, true, 23, SOCKET_CONNECTOR_XLR, false, "Remote Rivlo Analogue Input, Number 24"},
        {SOCKET_LOCATION_STAGE_BOX_EXPANDER, true, 8, SOCKET_CONNECTOR_XLR, false,
         "Remote Rivlo Analogue Input, Number 41"},
        {SOCKET_LOCATION_LOCAL_EXPANDER, true, 0, SOCKET_CONNECTOR_XLR, false,
         "Remote Rivlo Analogue Input, Number 33"},
        {SOCKET_LOCATION_LOCAL, false, 3, SOCKET_CONNECTOR_XLR, false, ""},
        {SOCKET_LOCATION_LOCAL, false, 5, SOCKET_CONNECTOR_PHONO, false, ""},
        {SOCKET_LOCATION_LOCAL, false, 6, SOCKET_CONNECTOR_PHONO_PAIR, true, ""},
        {SOCKET_LOCATION_LOCAL, false, 9, SOCKET_CONNECTOR_XLR_PAIR, true, ""},
        {SOCKET_LOCATION_USB, true, 0, SOCKET_CONNECTOR_USB, true, ""},
        {SOCKET_LOCATION_IO_PORT, true, 0, SOCKET_CONNECTOR_NONE, false, ""},
    };
    for (const sCase& c : cases)
    {
        const cSocket* socket = At(c.mLocation, c.mInput, c.mIndex);
        const std::string name = socket->GetFullName().toStdString();
        EXPECT_EQ(socket->GetConnector(), c.mConnector) << name;
        EXPECT_EQ(socket->HasPairedConnector(), c.mPaired) << name;
        EXPECT_EQ(std::string(socket->GetPreampObjectName()), c.mPreamp) << name;
        // An XLR connector alone is not enough: the XLR outputs have no preamp, and neither do the
        // phono inputs.
        EXPECT_EQ(socket->HasPreamp(), c.mInput && c.mConnector == SOCKET_CONNECTOR_XLR) << name;
    }
}

// The parameter numbers the screens link to, and the errors of the sockets that have none.
TEST_F(SocketManagerTest, PolaritySceneSafeAndPersonalMonitorParameters)
{
    struct sCase
    {
        eSocketLocation mLocation;
        bool mInput;
        int mIndex;
        // The base of the output's point type plus the point number: local expander output 3 is
        // point 60 + 3, so 0x1018 + 63. Inputs and USB outputs have no such parameter and give 0.
        int mPolarity;
        // Also a base plus the point number: index 15 of the stage-box expander inputs is point
        // 47, so 0x1526 + 47.
        int mSceneSafe; // -1: an error
        // Sixteen outputs share one parameter: index 16 falls under 0x1001 (16 / 16 = 1) and index
        // 39 under 0x1002 (39 / 16 = 2).
        int mAviom;     // -1: an error
        // One bit for each pair within the sixteen: index 39 is place 7, pair 3, so 1 << 3 = 0x08.
        int mMask;
    };
    const sCase cases[] = {
        {SOCKET_LOCATION_STAGE_BOX, false, 0, 0x1018, -1, -1, 0},
        {SOCKET_LOCATION_LOCAL, false, 0, 0x1000, -1, -1, 0},
        {SOCKET_LOCATION_IO_PORT, false, 0, 0x1058, -1, -1, 0},
        {SOCKET_LOCATION_USB, false, 0, 0, -1, -1, 0},
        {SOCKET_LOCATION_LOCAL_EXPANDER, false, 3, 0x1018 + 63, -1, -1, 0},
        {SOCKET_LOCATION_PERSONAL_MONITOR, false, 16, 0x1018 + 36, -1, 0x1001, 0x01},
        {SOCKET_LOCATION_PERSONAL_MONITOR, false, 39, 0x1018 + 59, -1, 0x1002, 0x08},
        {SOCKET_LOCATION_LOCAL, true, 2, 0, 0x1556 + 2, -1, 0},
        {SOCKET_LOCATION_STAGE_BOX_EXPANDER, true, 15, 0, 0x1526 + 47, -1, 0},
        {SOCKET_LOCATION_LOCAL, true, 4, 0, -1, -1, 0},
        {SOCKET_LOCATION_IO_PORT, false, 40, 0x1058 + 40, -1, -1, 0},
    };
    for (const sCase& c : cases)
    {
        const cSocket* socket = At(c.mLocation, c.mInput, c.mIndex);
        const std::string name = socket->GetFullName().toStdString();
        // A new capture for each case, so the counts below belong to this socket alone.
        cLogCapture log;
        EXPECT_EQ(socket->GetPolarityParam(), c.mPolarity) << name;
        // A socket without the parameter returns 0 and logs an error. The getter is called once
        // per case, which lets the next check ask for exactly one message.
        EXPECT_EQ(socket->GetSceneSafeParam(), c.mSceneSafe < 0 ? 0 : c.mSceneSafe) << name;
        EXPECT_EQ(log.Count(c.mInput ? "Can't GetSceneSafeParam for unhandled socket location"
                                     : "Can't GetSceneSafeParam for output socket"),
                  c.mSceneSafe < 0 ? 1 : 0)
            << name;
        EXPECT_EQ(socket->GetAviomRelativeParam(), c.mAviom < 0 ? 0 : c.mAviom) << name;
        EXPECT_EQ(log.Count("Invalid socket for GetAviomRelativeParam"), c.mAviom < 0 ? 1 : 0) << name;
        EXPECT_EQ(socket->GetStereoLinkMask(), c.mMask) << name;
        EXPECT_EQ(socket->GetAviomSourceName().isEmpty(), c.mAviom < 0) << name;
    }
    EXPECT_EQ(At(SOCKET_LOCATION_PERSONAL_MONITOR, false, 0)->GetAviomSourceName(), "Rivlo Master Node");

    // With the Mini Multi-Out card fitted, I/O port outputs 41 to 56 feed personal monitors.
    mSockets->GetEnvironment().SetOptionCardType(4);
    // The same socket gave an error in the last row of the table, before the card was set. Its
    // answers change without the manager being built again.
    const cSocket* port41 = At(SOCKET_LOCATION_IO_PORT, false, 40);
    EXPECT_TRUE(port41->IsMiniMultiOutMonitorPort());
    // The upper bound is exclusive: indexes 40 to 55 count, 56 does not, and an input at index 40
    // never does.
    EXPECT_FALSE(At(SOCKET_LOCATION_IO_PORT, false, 56)->IsMiniMultiOutMonitorPort());
    EXPECT_FALSE(At(SOCKET_LOCATION_IO_PORT, true, 40)->IsMiniMultiOutMonitorPort());
    EXPECT_EQ(port41->GetAviomRelativeParam(), 0x1000);
    // (55 - 40) / 2 = 7, so the last port of the sixteen owns the top bit, 0x80.
    EXPECT_EQ(At(SOCKET_LOCATION_IO_PORT, false, 55)->GetStereoLinkMask(), 1 << ((55 - 40) / 2));
    EXPECT_EQ(port41->GetAviomSourceName(), "Mini Multi-Out Set-up Option Card");
}

// Patching through a socket: an output takes a source; an input unpatched by a user without the patch-bay
// permission keeps its insert-return destinations; every change of a socket's point is announced.
TEST_F(SocketManagerTest, PatchTasksAndThePatchedChannel)
{
    cSocket* output = mSockets->GetSockets(SOCKET_LOCATION_LOCAL, false).at(0);
    cSocket* input = mSockets->GetSockets(SOCKET_LOCATION_LOCAL, true).at(0);
    int outputChanged = 0;
    int inputChanged = 0;
    QObject::connect(output, &cSocket::SocketAudioChanged, [&outputChanged] { ++outputChanged; });
    QObject::connect(input, &cSocket::SocketAudioChanged, [&inputChanged] { ++inputChanged; });

    // Input channel 1 fed by Local Input 41, then its insert return and Local Output 21 too.
    QList<sASRPMTask> tasks = input->CreatePatchTasks(Target(TARGET_INPUT_CHANNEL_SOURCES, 0));
    // One destination needs one assign task; the other two are appended so that a single
    // PerformTasks run feeds all three from Local Input 41.
    ASSERT_EQ(tasks.size(), 1);
    EXPECT_EQ(tasks[0].mKind, ASRPM_TASK_ASSIGN);
    tasks.append(sASRPMTask{ASRPM_TASK_ASSIGN, Target(TARGET_INPUT_INSERT_RETURNS, 0), input->GetSendPoint()});
    tasks.append(output->CreateAssignTask(input->GetSendPoint()));
    mPoints->PerformTasks(tasks);
    // Just a lower bound, because one run may change the point of a socket more than once.
    EXPECT_GE(outputChanged, 1);
    EXPECT_GE(inputChanged, 1);
    ASSERT_NE(input->GetPatchedChannel(), nullptr);
    // Of the three destinations, the input channel decides which channel the socket reports.
    EXPECT_EQ(input->GetPatchedChannel(), mChannels->GetChannel(STRIP_INPUT, 0));
    EXPECT_TRUE(input->HasSeveralDestinations());
    EXPECT_EQ(output->GetPatchedChannel(), nullptr); // fed by a socket, not a channel
    EXPECT_FALSE(output->HasSeveralDestinations());

    // Without permission 31: unassign every destination but the insert return.
    QList<sASRPMTask> unpatch;
    // Builds the expected tasks from the destinations as they stand before anything is unpatched.
    // Two remain, the channel source and Local Output 21, and their order matters because the
    // lists are compared entry by entry.
    for (cAudioRecievePoint* fed : input->GetSendPoint()->GetRecievePoints())
    {
        const eAudioTargetType type = fed->GetType();
        if (type != TARGET_INPUT_INSERT_RETURNS)
        {
            unpatch.append(sASRPMTask{ASRPM_TASK_UNASSIGN_TARGET, fed, nullptr});
        }
    }
    // The socket's own rule gives the same tasks.
    mEnvironment.mGranted = false;
    // Passing the invalid target asks for the socket to be unpatched.
    const QList<sASRPMTask> denyTasks = input->CreatePatchTasks(mPoints->GetInvalidTarget());
    ASSERT_EQ(denyTasks.size(), unpatch.size());
    for (int i = 0; i < denyTasks.size(); ++i)
    {
        EXPECT_EQ(denyTasks[i].mKind, ASRPM_TASK_UNASSIGN_TARGET);
        EXPECT_EQ(denyTasks[i].mTarget, unpatch[i].mTarget);
    }
    // PerformTasks gets a copy because denyTasks is const.
    QList<sASRPMTask> run = denyTasks;
    mPoints->PerformTasks(run);
    // Read again from the source after the run: the insert return must be the one destination
    // left.
    ASSERT_EQ(Source(SOURCE_LOCAL_INPUT, 0)->GetRecievePoints().size(), 1);
    EXPECT_EQ(Source(SOURCE_LOCAL_INPUT, 0)->GetRecievePoints().first(), Target(TARGET_INPUT_INSERT_RETURNS, 0));

    // With it: one unassign-source task.
    mEnvironment.mGranted = true;
    // Another input, which this test has not patched. The task is still created, so the granted
    // path does not depend on finding destinations.
    const cSocket* second = mSockets->GetSockets(SOCKET_LOCATION_LOCAL, true).at(1);
    const QList<sASRPMTask> grantTasks = second->CreatePatchTasks(mPoints->GetInvalidTarget());
    ASSERT_EQ(grantTasks.size(), 1);
    // This task names the source and no single target, unlike the list of targets in the refused
    // case. It is inspected here and not performed.
    EXPECT_EQ(grantTasks[0].mKind, ASRPM_TASK_UNASSIGN_SOURCE);
    EXPECT_EQ(grantTasks[0].mSource, Source(SOURCE_LOCAL_INPUT, 1));
}
