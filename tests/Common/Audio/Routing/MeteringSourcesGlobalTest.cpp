/*
 * Checks that the two global metering points, input and mix, start at their defaults, survive
 * being rebuilt from storage, and reach linked listeners when they change. Messages go out from
 * the menu listener and are delivered before the checks run, so each test reads the recorded
 * counts straight after a send. The slave listener shows what a second party hears of a change the
 * menu made.
 */
#include "Common/Audio/Routing/MeteringSourcesGlobal.h"
#include "KivNet/Core/SystemBuilder.h"
#include "kit/EngineFixture.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"

#include <memory>

namespace
{
class MeteringSourcesGlobalTest : public cEngineFixture
{
protected:
    void SetUp() override
    {
        cEngineFixture::SetUp();
        mMenu = std::make_unique<cRecordingListener>("Metering Source Menu");
        mSlave = std::make_unique<cRecordingListener>("Metering Source Slave");
        mSources = std::make_unique<cMeteringSourcesGlobal>(mSRAM.get());
    }
    void TearDown() override
    {
        mSources.reset();
        mMenu.reset();
        mSlave.reset();
        cEngineFixture::TearDown();
    }
    // Only the menu's links take informNow; the slave's pass false, so its counts start with later
    // changes.
    void LinkBoth(bool informNow)
    {
        for (UWORD method : {UWORD(0x1000), UWORD(0x1001)})
        {
            AddParameterLink("Global Metering Sources", method, "Metering Source Menu", method, true, false, informNow);
            AddParameterLink("Global Metering Sources", method, "Metering Source Slave", method, false, false, false);
        }
        LinkAll();
    }
    void Send(UWORD method, const std::vector<UBYTE>& data)
    {
        mMenu->Send(mSources->GetHandle(), method, data);
        Drain();
    }

    std::unique_ptr<cRecordingListener> mMenu;
    std::unique_ptr<cRecordingListener> mSlave;
    std::unique_ptr<cMeteringSourcesGlobal> mSources;
};
} // namespace

TEST_F(MeteringSourcesGlobalTest, FirstStartDefaultsAndChangesAreKept)
{
    EXPECT_EQ(mSources->GetInputPoint(), 5);
    EXPECT_EQ(mSources->GetMixPoint(), 18);
    EXPECT_EQ(mSRAM->GetNextFreePosition(), 12u);
    LinkBoth(true);
    ASSERT_EQ(mMenu->Count(0x1001), 1); // a new listener gets the point
    EXPECT_EQ(mMenu->WithMethod(0x1001)[0].GetUBYTE(0), 18);

    // Drops what linking delivered, so the zero count below speaks for this send alone.
    mMenu->Clear();
    Send(0x1000, {7});
    EXPECT_EQ(mSources->GetInputPoint(), 7);
    EXPECT_EQ(mMenu->Count(0x1000), 0); // not back to the sender
    ASSERT_EQ(mSlave->Count(0x1000), 1);
    EXPECT_EQ(mSlave->WithMethod(0x1000)[0].GetUBYTE(0), 7);

    // The object was built on the pointer from mSRAM, so it goes before the storage is reopened.
    // Reading 7 rather than the default 5 afterwards proves the value was stored.
    mSources.reset();
    OpenSRAM();
    mSources = std::make_unique<cMeteringSourcesGlobal>(mSRAM.get());
    EXPECT_EQ(mSources->GetInputPoint(), 7);
    EXPECT_EQ(mSources->GetMixPoint(), 18);
}

TEST_F(MeteringSourcesGlobalTest, RecallInformsOnlyThePointsThatChanged)
{
    LinkBoth(false);
    // The bytes are version, input point, mix point: input 5 equals the default and stays silent,
    // while mix goes from 18 to 20.
    Send(M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, {1, 5, 20});
    EXPECT_EQ(mSlave->Count(0x1000), 0);
    ASSERT_EQ(mSlave->Count(0x1001), 1);
    EXPECT_EQ(mSlave->WithMethod(0x1001)[0].GetUBYTE(0), 20);
    EXPECT_EQ(mMenu->Count(0x1001), 1); // a recall goes to every listener

    cLogCapture log;
    // Version 2 is refused as a whole: neither 1 is taken, and the reply below still holds 5 and
    // 20.
    Send(M_ALL_SET_CURRENT_STORE, {2, 1, 1});
    EXPECT_EQ(log.Count("Metering sources global version mismatch"), 1);
    EXPECT_EQ(mSources->GetInputPoint(), 5);

    mMenu->Clear();
    Send(M_ALL_GET_CURRENT_STORE, {});
    ASSERT_EQ(mMenu->Count(M_REPLY_OK), 1);
    const cKivNetMessage reply = mMenu->WithMethod(M_REPLY_OK)[0];
    EXPECT_EQ(reply.GetLength(), 3);
    EXPECT_EQ(reply.GetUBYTE(0), 1);
    EXPECT_EQ(reply.GetUBYTE(1), 5);
    EXPECT_EQ(reply.GetUBYTE(2), 20);
}
