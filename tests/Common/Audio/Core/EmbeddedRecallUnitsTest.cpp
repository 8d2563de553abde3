// Embedded recalls toward other units: the whole engine in this process, the other units played by one
// network unit in a process of its own (tests/helpers/KivNetTestUnit.cpp) whose scene managers print what
// reaches them.

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Scenes/EmbeddedPatchRecall.h"
#include "KivNet/QT/NetworkConnection.h"
#include "KivNet/QT/UnitFinder.h"
#include "kit/EngineRootFixture.h"
#include "kit/RecordingListener.h"
#include "kit/ServedUnitConnection.h"
#include "kit/WaitUntil.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
class EmbeddedRecallUnitsTest : public cEngineRootFixture
{
protected:
    void SetUp() override
    {
        mUnit = cTestUnitProcess::StartServing(QStringLiteral(KIVNET_TEST_UNIT), QStringLiteral("Other"),
                                               {"--object", "Patch Manager", "--object", "Stage Box Patch Manager",
                                                "--hello-timeout-ms", "30000"});
        ASSERT_TRUE(mUnit->IsReady());
        ConnectToServedUnit(*mUnit);
        cEngineRootFixture::SetUp();
        // The units the search found: the one process answers as a console, a stage box and an editor.
        const QHostAddress address(QHostAddress::LocalHost);
        mFinder.SingleUnitFound(sUnit{address, QStringLiteral("Monitor Desk"), QStringLiteral("Tarvo Find")});
        mFinder.SingleUnitFound(sUnit{address, QStringLiteral("Stage Rack"), QStringLiteral("Mardo Stagebox Find")});
        mFinder.SingleUnitFound(sUnit{address, QStringLiteral("Old Editor"), QStringLiteral("Lomax Find")});
        cNetworkConnection::Instance()->SetMultiUnitFinder(&mFinder);
        ASSERT_EQ(BuildEngine().GetStatus(), cMardoBox::STATUS_STARTED);
        LinkAll(200);
        mScene = std::make_unique<cRecordingListener>("Scene Source", 1);
        Drain();
    }
    void TearDown() override
    {
        mScene.reset();
        if (cNetworkConnection* table = cNetworkConnection::ExistingInstance())
        {
            table->SetMultiUnitFinder(nullptr);
        }
        cEngineRootFixture::TearDown();
        DisconnectFromServedUnit(mUnit);
    }

    // Starts the recall of a scene entry (version 1, scene, no delay, unit name) and runs ticks until its
    // worker is gone.
    void StartRecall(UWORD scene, const std::string& unit)
    {
        cEmbeddedPatchRecall& recall = *mEngine->GetEmbeddedRecall();
        std::vector<UBYTE> entry{1, static_cast<UBYTE>(scene >> 8), static_cast<UBYTE>(scene), 0, 0};
        for (char c : unit)
        {
            entry.push_back(static_cast<UBYTE>(c));
        }
        entry.push_back(0);
        mScene->Send(recall.GetHandle(), M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, entry);
        Drain();
        EXPECT_EQ(recall.GetNumberOfSlots(), 1u) << unit;
        EXPECT_TRUE(WaitUntil([&] { return recall.GetNumberOfSlots() == 0; }, 10000, [this] { Tick(); })) << unit;
    }

    cMultiUnitFinder mFinder;
    std::unique_ptr<cTestUnitProcess> mUnit;
    std::unique_ptr<cRecordingListener> mScene;
};
} // namespace

TEST_F(EmbeddedRecallUnitsTest, EachKindOfUnitGetsTheRecallItsSceneManagerUnderstands)
{
    // Another console: parameter 9 with the whole scene number.
    StartRecall(300, "Monitor Desk");
    EXPECT_FALSE(mUnit->WaitForLine("got 1009 (012c)").isNull());
    // The earlier line's stage box and editor: the scene's low byte (300 is sent as 44).
    StartRecall(300, "Stage Rack");
    EXPECT_FALSE(mUnit->WaitForLine("got 8000 (2c)").isNull());
    StartRecall(301, "Old Editor");
    EXPECT_FALSE(mUnit->WaitForLine("got 4002 (2d)").isNull());
}
