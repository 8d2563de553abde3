// The identification state machine, cell by cell: each case brings a discovery object into a state through
// the protocol itself (a scripted identification object that only records what it is asked), raises one
// event and checks the next state, the action and what the action did.

#include "Common/Shared/Discovery/DiscoveryObjectBase.h"
#include "Common/Shared/Discovery/DiscoveryTestSupport.h"
#include "kit/RecordingListener.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
enum eExpectedEffect
{
    EFFECT_NOTHING,
    EFFECT_ERROR_LOGGED,
    EFFECT_FOUND_AND_BOX_TYPE_ASKED, // a seek or a found handle ends in a box-type request
    EFFECT_BOX_TYPE_ASKED,
    EFFECT_TYPE_STORED_AND_NAME_LINK_QUEUED,
    EFFECT_STATUS_ASKED,
    EFFECT_STATUS_STORED_AND_READY_LINK_QUEUED,
};

struct sCell
{
    eIdentificationState mState;
    eIdentificationEvent mEvent;
    eIdentificationState mNextState;
    eIdentificationAction mAction;
    eExpectedEffect mEffect;
};

// The identification table as the protocol defines it, one row per state and event.
const sCell kCells[] = {
    {IDENTIFICATION_SEEKING, IDENTIFICATION_REPLY, IDENTIFICATION_WAITING_FOR_BOX_TYPE,
     IDENTIFICATION_ACTION_STORE_HANDLE, EFFECT_FOUND_AND_BOX_TYPE_ASKED},
    {IDENTIFICATION_SEEKING, IDENTIFICATION_FAILURE, IDENTIFICATION_WAITING_TO_RETRY, IDENTIFICATION_ACTION_NONE,
     EFFECT_NOTHING},
    {IDENTIFICATION_SEEKING, IDENTIFICATION_RETRY_TIMEOUT, IDENTIFICATION_SEEKING, IDENTIFICATION_ACTION_ERROR,
     EFFECT_ERROR_LOGGED},
    {IDENTIFICATION_WAITING_TO_RETRY, IDENTIFICATION_REPLY, IDENTIFICATION_WAITING_TO_RETRY,
     IDENTIFICATION_ACTION_ERROR, EFFECT_ERROR_LOGGED},
    {IDENTIFICATION_WAITING_TO_RETRY, IDENTIFICATION_FAILURE, IDENTIFICATION_WAITING_TO_RETRY,
     IDENTIFICATION_ACTION_ERROR, EFFECT_ERROR_LOGGED},
    {IDENTIFICATION_WAITING_TO_RETRY, IDENTIFICATION_RETRY_TIMEOUT, IDENTIFICATION_SEEKING,
     IDENTIFICATION_ACTION_SEEK, EFFECT_FOUND_AND_BOX_TYPE_ASKED},
    {IDENTIFICATION_WAITING_FOR_BOX_TYPE, IDENTIFICATION_REPLY, IDENTIFICATION_WAITING_FOR_NAME,
     IDENTIFICATION_ACTION_STORE_UNIT_TYPE, EFFECT_TYPE_STORED_AND_NAME_LINK_QUEUED},
    {IDENTIFICATION_WAITING_FOR_BOX_TYPE, IDENTIFICATION_FAILURE, IDENTIFICATION_WAITING_FOR_BOX_TYPE,
     IDENTIFICATION_ACTION_REQUEST_BOX_TYPE, EFFECT_BOX_TYPE_ASKED},
    {IDENTIFICATION_WAITING_FOR_BOX_TYPE, IDENTIFICATION_RETRY_TIMEOUT, IDENTIFICATION_WAITING_FOR_BOX_TYPE,
     IDENTIFICATION_ACTION_ERROR, EFFECT_ERROR_LOGGED},
    {IDENTIFICATION_WAITING_FOR_NAME, IDENTIFICATION_REPLY, IDENTIFICATION_WAITING_FOR_STATUS,
     IDENTIFICATION_ACTION_REQUEST_STATUS, EFFECT_STATUS_ASKED},
    {IDENTIFICATION_WAITING_FOR_NAME, IDENTIFICATION_FAILURE, IDENTIFICATION_WAITING_FOR_NAME,
     IDENTIFICATION_ACTION_NONE, EFFECT_NOTHING},
    {IDENTIFICATION_WAITING_FOR_NAME, IDENTIFICATION_RETRY_TIMEOUT, IDENTIFICATION_WAITING_FOR_NAME,
     IDENTIFICATION_ACTION_ERROR, EFFECT_ERROR_LOGGED},
    {IDENTIFICATION_WAITING_FOR_STATUS, IDENTIFICATION_REPLY, IDENTIFICATION_IDENTIFIED,
     IDENTIFICATION_ACTION_STORE_STATUS, EFFECT_STATUS_STORED_AND_READY_LINK_QUEUED},
    {IDENTIFICATION_WAITING_FOR_STATUS, IDENTIFICATION_FAILURE, IDENTIFICATION_WAITING_FOR_STATUS,
     IDENTIFICATION_ACTION_NONE, EFFECT_NOTHING},
    {IDENTIFICATION_WAITING_FOR_STATUS, IDENTIFICATION_RETRY_TIMEOUT, IDENTIFICATION_WAITING_FOR_STATUS,
     IDENTIFICATION_ACTION_ERROR, EFFECT_ERROR_LOGGED},
    {IDENTIFICATION_IDENTIFIED, IDENTIFICATION_REPLY, IDENTIFICATION_IDENTIFIED, IDENTIFICATION_ACTION_ERROR,
     EFFECT_ERROR_LOGGED},
    {IDENTIFICATION_IDENTIFIED, IDENTIFICATION_FAILURE, IDENTIFICATION_IDENTIFIED, IDENTIFICATION_ACTION_ERROR,
     EFFECT_ERROR_LOGGED},
    {IDENTIFICATION_IDENTIFIED, IDENTIFICATION_RETRY_TIMEOUT, IDENTIFICATION_IDENTIFIED,
     IDENTIFICATION_ACTION_ERROR, EFFECT_ERROR_LOGGED},
};

const char kBoxType[] = "TarvoStagebox V1.63 - Rev. 93018";

class IdentificationStateTable : public cDiscoveryFixture
{
protected:
    // The identification object records every request and answers nothing by itself.
    void CreatePeer() { mPeer = std::make_unique<cRecordingListener>(kMardoBoxIdentificationName, 8); }

    void Answer(UWORD method, const std::vector<UBYTE>& data)
    {
        mPeer->Send(mDiscovery->GetHandle(), method, data);
        Drain();
    }

    // Brings a fresh discovery object into the state along the protocol's own road.
    void Reach(eIdentificationState state)
    {
        if (state == IDENTIFICATION_SEEKING)
        {
            CreatePeer();
            mDiscovery = std::make_unique<cTestStageBoxDiscovery>(false);
            return;
        }
        if (state == IDENTIFICATION_WAITING_TO_RETRY)
        {
            mDiscovery = std::make_unique<cTestStageBoxDiscovery>(true);
            Drain();
            CreatePeer();
            return;
        }
        CreatePeer();
        mDiscovery = std::make_unique<cTestStageBoxDiscovery>(true);
        Drain();
        if (state >= IDENTIFICATION_WAITING_FOR_NAME)
        {
            Answer(M_REPLY_OK, std::vector<UBYTE>(kBoxType, kBoxType + sizeof kBoxType));
            LinkAll();
        }
        if (state >= IDENTIFICATION_WAITING_FOR_STATUS)
        {
            Answer(cDiscoveryObjectBase::P_UNIT_NAME, NameBytes("Stage"));
        }
        if (state >= IDENTIFICATION_IDENTIFIED)
        {
            Answer(M_REPLY_OK, {7});
        }
    }

    // The message that raises the event in that state, as the peer would send it.
    cKivNetMessage EventMessage(eIdentificationState state, eIdentificationEvent event)
    {
        cKivNetMessage message;
        message.mConnectionId = 0;
        message.mSource = mPeer->GetHandle();
        message.mDestination = mDiscovery->GetHandle();
        message.mMethod = event == IDENTIFICATION_FAILURE ? M_REPLY_FAIL : M_REPLY_OK;
        std::vector<UBYTE> data;
        if (event == IDENTIFICATION_REPLY)
        {
            switch (state)
            {
            case IDENTIFICATION_SEEKING:
                data = {static_cast<UBYTE>(mPeer->GetHandle() >> 8), static_cast<UBYTE>(mPeer->GetHandle())};
                break;
            case IDENTIFICATION_WAITING_FOR_BOX_TYPE:
                data.assign(kBoxType, kBoxType + sizeof kBoxType);
                break;
            case IDENTIFICATION_WAITING_FOR_NAME:
                message.mMethod = cDiscoveryObjectBase::P_UNIT_NAME;
                data = NameBytes("Stage");
                break;
            default:
                data = {0};
                break;
            }
        }
        message.SetLength(static_cast<UWORD>(data.size()));
        for (size_t i = 0; i < data.size(); ++i)
        {
            message.SetUBYTE(data[i], static_cast<SLONG>(i));
        }
        return message;
    }

    void TearDown() override
    {
        Drain();
        mDiscovery.reset();
        mPeer.reset();
        cDiscoveryFixture::TearDown();
    }

    std::unique_ptr<cRecordingListener> mPeer;
};
} // namespace

TEST_F(IdentificationStateTable, EveryStateAndEventMovesAndActsAsTheTableSays)
{
    for (const sCell& cell : kCells)
    {
        SCOPED_TRACE(testing::Message() << "state " << int(cell.mState) << ", event " << int(cell.mEvent));
        Reach(cell.mState);
        ASSERT_EQ(mDiscovery->GetState(), cell.mState);
        mPeer->Clear();
        mLog.Clear();
        const ULONG linksBefore = GetSystemBuilder()->GetRequested();

        cKivNetMessage message = EventMessage(cell.mState, cell.mEvent);
        const eIdentificationAction action =
            mDiscovery->ProcessEvent(cell.mEvent, cell.mEvent == IDENTIFICATION_RETRY_TIMEOUT ? nullptr : &message);
        EXPECT_EQ(action, cell.mAction);
        EXPECT_EQ(mDiscovery->GetState(), cell.mNextState);
        const ULONG linksQueued = GetSystemBuilder()->GetRequested() - linksBefore;
        Drain();

        EXPECT_EQ(mLog.Count("ACTION_ERROR"), cell.mEffect == EFFECT_ERROR_LOGGED ? 1 : 0);
        switch (cell.mEffect)
        {
        case EFFECT_NOTHING:
        case EFFECT_ERROR_LOGGED:
            EXPECT_TRUE(mPeer->Messages().empty());
            EXPECT_EQ(linksQueued, 0u);
            break;
        case EFFECT_FOUND_AND_BOX_TYPE_ASKED:
            EXPECT_TRUE(mDiscovery->IsFound());
            EXPECT_EQ(mDiscovery->GetIdentificationHandle(), mPeer->GetHandle());
            EXPECT_EQ(mDiscovery->GetIdentificationConnectionId(), 0);
            EXPECT_EQ(mPeer->Count(M_BOX_TYPE_REQUEST), 1);
            break;
        case EFFECT_BOX_TYPE_ASKED:
            EXPECT_EQ(mPeer->Count(M_BOX_TYPE_REQUEST), 1);
            break;
        case EFFECT_TYPE_STORED_AND_NAME_LINK_QUEUED:
            EXPECT_EQ(mDiscovery->GetUnitType(), static_cast<ULONG>(UNIT_TYPE_STAGEBOX));
            EXPECT_STREQ(mDiscovery->GetUnitTypeText(), kBoxType);
            EXPECT_EQ(linksQueued, 1u);
            break;
        case EFFECT_STATUS_ASKED:
            EXPECT_EQ(mPeer->Count(M_STATUS_REQUEST), 1);
            break;
        case EFFECT_STATUS_STORED_AND_READY_LINK_QUEUED:
            EXPECT_EQ(mDiscovery->GetEngineStatus(), 0u);
            EXPECT_FALSE(mDiscovery->IsIdentified());
            EXPECT_EQ(linksQueued, 1u);
            break;
        }
        LinkAll();
        Drain();
        mDiscovery.reset();
        mPeer.reset();
        Drain();
    }
}

TEST_F(IdentificationStateTable, RepliesThatCannotBeTheAwaitedOneAreNotTakenForIt)
{
    Reach(IDENTIFICATION_WAITING_FOR_STATUS);

    // A status reply without its byte counts as a failure: logged, and the state waits on.
    Answer(M_REPLY_OK, {});
    EXPECT_EQ(mDiscovery->GetState(), IDENTIFICATION_WAITING_FOR_STATUS);
    EXPECT_EQ(mLog.Count("Message too short"), 1);

    // A rename arriving meanwhile is kept, but its first byte is not a status.
    Answer(cDiscoveryObjectBase::P_UNIT_NAME, NameBytes("Wings"));
    EXPECT_EQ(mDiscovery->GetState(), IDENTIFICATION_WAITING_FOR_STATUS);
    EXPECT_STREQ(mDiscovery->GetUnitName(), "Wings");
    EXPECT_FALSE(mDiscovery->IsIdentified());

    Answer(M_REPLY_OK, {0});
    EXPECT_EQ(mDiscovery->GetState(), IDENTIFICATION_IDENTIFIED);
    EXPECT_EQ(mDiscovery->GetEngineStatus(), 0u);
    EXPECT_EQ(mLog.Count("ACTION_ERROR"), 0);
}

TEST_F(IdentificationStateTable, ASeekAnswerWithoutAHandleIsSoughtAgainLater)
{
    Reach(IDENTIFICATION_SEEKING);
    cKivNetMessage shortReply = EventMessage(IDENTIFICATION_SEEKING, IDENTIFICATION_REPLY);
    shortReply.SetLength(1);
    mDiscovery->EntrypointMessage(&shortReply);
    EXPECT_EQ(mDiscovery->GetState(), IDENTIFICATION_WAITING_TO_RETRY);
    EXPECT_FALSE(mDiscovery->IsFound());
}

TEST_F(IdentificationStateTable, OnlyTheIdentificationObjectAnswersForIt)
{
    Reach(IDENTIFICATION_WAITING_FOR_BOX_TYPE);
    cRecordingListener stranger("Stranger");
    stranger.Send(mDiscovery->GetHandle(), M_REPLY_OK, {'T', 'a', 'r', 'v', 'o', 'S', 't', 'a', 'g', 'e', 0});
    stranger.Send(mDiscovery->GetHandle(), M_REPLY_FAIL, {});
    Drain();
    EXPECT_EQ(mDiscovery->GetState(), IDENTIFICATION_WAITING_FOR_BOX_TYPE);
    EXPECT_EQ(mDiscovery->GetUnitType(), static_cast<ULONG>(UNIT_TYPE_UNKNOWN));
    EXPECT_EQ(mLog.Count("it is not the identification object's"), 2);
    EXPECT_EQ(mPeer->Count(M_BOX_TYPE_REQUEST), 1);
}
