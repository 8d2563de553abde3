/*
 * Checks the life of the discovery singleton and of the one discovery object it holds. Instance
 * creates the singleton on first use, a separate call creates the object and registers it with the
 * router, and Destroy removes both. Since the singleton outlives a test body, the fixture destroys
 * it after each test.
 */
#include "Common/Shared/Discovery/UnitStageBoxDiscoveryObject.h"
#include "Oru-Core/UIModel/Model/Discovery.h"
#include "kit/LogCapture.h"
#include "kit/RouterFixture.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{
class Discovery : public cRouterFixture
{
protected:
    void TearDown() override
    {
        // Without this the next test would start with this one's singleton and its object.
        cDiscovery::Destroy();
        cRouterFixture::TearDown();
    }
};
} // namespace

TEST_F(Discovery, TheSingletonIsCreatedOnceWhicheverThreadAsksFirst)
{
    // The vector has its full size before the threads start, so each thread writes its own element
    // and needs no lock; the joins come before the elements are read.
    std::vector<cDiscovery*> seen(4, nullptr);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
    {
        threads.emplace_back([&seen, i] { seen[i] = cDiscovery::Instance(); });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    for (cDiscovery* instance : seen)
    {
        EXPECT_EQ(instance, cDiscovery::Instance());
    }
    EXPECT_EQ(cDiscovery::Instance()->GetUnitStageBoxDiscoveryObject(), nullptr);
}

TEST_F(Discovery, HoldsTheConsolesDiscoveryObjectUntilItIsDestroyed)
{
    cLogCapture log;
    cDiscovery::Instance()->CreateUnitStageBoxDiscoveryObject("", nullptr);
    cUnitStageBoxDiscoveryObject* object = cDiscovery::Instance()->GetUnitStageBoxDiscoveryObject();
    ASSERT_NE(object, nullptr);
    EXPECT_STREQ(object->GetName(), "TR Surface Discovery Object");
    EXPECT_EQ(Router()->FindObject("TR Surface Discovery Object"), object);
    EXPECT_STREQ(object->GetUnitPathPrefix(), "");
    // It sought the engine's identification object at once (not registered here: it waits to retry).
    Drain();
    EXPECT_EQ(object->GetState(), IDENTIFICATION_WAITING_TO_RETRY);

    // A second creation is refused with a log line and the first object stays in place.
    cDiscovery::Instance()->CreateUnitStageBoxDiscoveryObject("", nullptr);
    EXPECT_EQ(log.Count("TR Surface Discovery Object already exists"), 1);
    EXPECT_EQ(cDiscovery::Instance()->GetUnitStageBoxDiscoveryObject(), object);

    cDiscovery::Destroy();
    EXPECT_EQ(Router()->FindObject("TR Surface Discovery Object"), nullptr);
    // Instance makes a new singleton here, which starts without an object; TearDown destroys it.
    EXPECT_EQ(cDiscovery::Instance()->GetUnitStageBoxDiscoveryObject(), nullptr);
}

TEST_F(Discovery, AUnitPathPrefixesTheObjectsItSeeks)
{
    cDiscovery::Instance()->CreateUnitStageBoxDiscoveryObject("Stage", nullptr);
    EXPECT_STREQ(cDiscovery::Instance()->GetUnitStageBoxDiscoveryObject()->GetUnitPathPrefix(), "Stage/");
}
