#pragma once

#include "KivNet/Core/RegistryRouter.h"

#include <gtest/gtest.h>

#include <string>

// A fresh registry (router, system builder) per test, with a manual tick pump and a synchronous drain,
// so bus tests need no dispatch thread and no sleeps.
class cRouterFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    cRegistryRouter* Router() const { return GetRegistryRouter(); }
    // The object of that name, which must exist (a test that names one that does not, fails).
    cNetObject& Object(const std::string& name) const
    {
        cNetObject* object = Router()->FindObject(name.c_str());
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }

    // Delivers queued messages until none is left (or the limit is hit, which fails the test).
    void Drain(int limit = 1000000);
    // Runs one action tick (and its tock) to completion.
    void Tick();
    // Runs ticks until the system builder has no command left (fails after the limit).
    void LinkAll(int tickLimit = 50);
};
