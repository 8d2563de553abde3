/*
 * Checks what the surface's identification object answers about itself and how the bank switcher
 * treats a scene recall. A recording peer sends requests as messages, Drain() lets them be
 * delivered and answered, and the peer's record is then read. The identification tests build their
 * own object for a console model, while the recall test uses the left bank made by Make(). Log
 * captures confirm that an unknown console or method is reported once.
 */
#include "Common/Surface/BankSwitcher.h"
#include "Common/Surface/OruSurfaceIdentification.h"
#include "kit/LogCapture.h"
#include "StripModelFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using OruSurfaceIdentificationTest = cStripModelFixture;

std::string Text(const cKivNetMessage& reply)
{
    // Stops at the first zero byte or at the end of the message, so padding is left out and a
    // reply without a terminator is still read within its length.
    std::string text;
    for (UWORD i = 0; i < reply.GetLength() && reply.GetUBYTE(i) != 0; ++i)
    {
        text += static_cast<char>(reply.GetUBYTE(i));
    }
    return text;
}
} // namespace

TEST_F(OruSurfaceIdentificationTest, TheBoxTypeNamesTheConsoleModelAndAnUnknownModelFails)
{
    mPeer = std::make_unique<cRecordingListener>("Peer", 32);
    // A model with an ID that the identification has no text for.
    cFixedSurfaceDiscovery odd{7};
    struct sCase
    {
        const cOruSurfaceHardwareDiscoveryBase* mModel;
        UWORD mReply;
        const char* mText;
    };
    const sCase cases[] = {{&mCompact, 2, "TarvoCompactSurface V1.63 - Rev. 93018"},
                           {&mWide, 2, "TarvoWideSurface V1.63 - Rev. 93018"},
                           {&odd, cOruSurfaceIdentification::kReplyFailed, ""}};
    for (const sCase& c : cases)
    {
        cOruSurfaceIdentification identification(0, c.mModel);
        cLogCapture log;
        // The peer outlives the loop, so the replies of the case before have to go.
        mPeer->Clear();
        mPeer->Send(identification.GetHandle(), M_BOX_TYPE_REQUEST, {});
        // The order of the two requests counts: on success both replies come as method 2, and the
        // box type is then read from the front and the status from the back.
        mPeer->Send(identification.GetHandle(), M_STATUS_REQUEST, {});
        Drain();
        const auto replies = mPeer->WithMethod(c.mReply);
        ASSERT_FALSE(replies.empty()) << c.mText;
        EXPECT_EQ(Text(replies.front()), c.mText);
        EXPECT_EQ(log.Count("Unknown Console ID: 7"), c.mModel == &odd ? 1 : 0);
        const auto status = mPeer->WithMethod(2);
        ASSERT_FALSE(status.empty());
        EXPECT_EQ(status.back().GetLength(), 1);
        EXPECT_EQ(status.back().GetUBYTE(0), 0);
    }
}

TEST_F(OruSurfaceIdentificationTest, SceneSafeOrRecallFilteredAssignmentsIgnoreASceneRecall)
{
    Make();
    cBankSwitcher* left = mManager->GetBankSwitcher(BANK_LEFT);
    // A recall (method 14) of a status moving input 1 to layer 0, position 0's second input.
    std::vector<UBYTE> status = {1, left->GetPositions()};
    // Two bytes a record, type and number, four records a position. Record 0 alone has a number
    // other than 0, so a recall that is taken shows as 30 and one that is ignored as 0.
    for (int record = 0; record < 4 * left->GetPositions(); ++record)
    {
        status.push_back(STRIP_INPUT);
        status.push_back(static_cast<UBYTE>(record == 0 ? 30 : 0));
    }
    const UBYTE flags[7] = {0, 0, 0, 0, 1, 0, 0};
    for (const bool recallFilter : {false, true})
    {
        mManager->SetStripAssignsFlags(flags, recallFilter);
        mPeer->Send(left->GetHandle(), 14, status);
        Drain();
        EXPECT_EQ(left->GetRecordNumber(0, 0), 0) << "the left bank keeps its assignments";
        // Each round sets a different set of flags. Left in place, the first set could protect the
        // bank in the second round too, and the last recall below would not be taken.
        const UBYTE clear[7] = {};
        mManager->SetStripAssignsFlags(clear, recallFilter);
    }
    // The same message as before, which shows that the flags held it back and not its contents.
    mPeer->Send(left->GetHandle(), 14, status);
    Drain();
    EXPECT_EQ(left->GetRecordNumber(0, 0), 30) << "without the flags the recall is taken";
}

TEST_F(OruSurfaceIdentificationTest, HasTheBaseParametersAlone)
{
    mPeer = std::make_unique<cRecordingListener>("Peer", 32);
    cOruSurfaceIdentification identification(0, &mWide);
    EXPECT_EQ(identification.GetNumberOfParameters(), 3);
    EXPECT_EQ(identification.DescribeParameter(0x1000), &sUnitIdentificationParameters::kParameterZero);
    EXPECT_EQ(identification.DescribeParameter(0x1001), &sUnitIdentificationParameters::kConnections);
    EXPECT_EQ(identification.DescribeParameter(0x1002), &sUnitIdentificationParameters::kUnitName);
    // Three parameters occupy 0x1000 to 0x1002, so 0x1003 is the first without a description.
    EXPECT_EQ(identification.DescribeParameter(0x1003), nullptr);
    cLogCapture log;
    for (UWORD method : {0x1000, 0x1001, 0x1002})
    {
        // The last argument asks for the present value at once, which is where the three messages
        // below come from.
        mPeer->ListenTo(identification, method, true);
    }
    mPeer->Send(identification.GetHandle(), 0x1003, {1});
    Drain();
    const std::vector<cKivNetMessage> heard = mPeer->ParameterMessages();
    std::vector<UBYTE> name = {'T', 'a', 'r', 'v', 'o'};
    // The name is sent as a field of fixed length, five letters and eleven zeros.
    name.resize(16, 0);
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0].mMethod, 0x1000);
    EXPECT_EQ(heard[0].GetLength(), 1);
    EXPECT_EQ(heard[1].mMethod, 0x1001);
    EXPECT_EQ(heard[1].GetLength(), 1);
    EXPECT_EQ(heard[2].mMethod, 0x1002);
    ASSERT_EQ(heard[2].GetLength(), 16);
    for (UWORD i = 0; i < 16; ++i)
    {
        EXPECT_EQ(heard[2].GetUBYTE(i), name[i]) << i;
    }
    EXPECT_EQ(log.Count("Unknown Method: 1003"), 1);
    // The unknown method is the one thing logged, so the three listen requests passed without a
    // complaint.
    EXPECT_EQ(log.Size(), 1u);
}
