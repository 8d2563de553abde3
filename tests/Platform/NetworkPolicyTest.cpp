/*
 * Checks which texts pass as a unit's address, and that a refused one leaves the current address
 * alone. The address is static state of the policy, and the bind address follows it.
 */
#include "Platform/NetworkPolicy.h"

#include <gtest/gtest.h>

// A sandboxed unit's own address is a plain loopback address; anything else is refused and the address stays.
TEST(NetworkPolicyTest, AUnitTakesOnlyALoopbackAddressOfItsOwn)
{
    ASSERT_EQ(cNetworkPolicy::UnitAddress(), "127.0.0.1");
    for (const char* good : {"127.0.0.2", "127.0.3.254", "127.1.2.3", "127.255.255.254", "127.0.0.1"})
    {
        EXPECT_TRUE(cNetworkPolicy::IsUnitAddress(QString::fromLatin1(good))) << good;
    }
    for (const char* bad : {"127.0.0.0", "127.255.255.255", "192.168.1.50", "10.0.0.2", "127.0.0", "127.0.0.2.1",
                            "127.0.0.256", "127.0.0.02", "127.0.0.+2", "127.0.0.-2", "127..0.2", "127.0.0.2 ",
                            "localhost", "::1", ""})
    {
        EXPECT_FALSE(cNetworkPolicy::IsUnitAddress(QString::fromLatin1(bad))) << bad;
        EXPECT_FALSE(cNetworkPolicy::SetUnitAddress(QString::fromLatin1(bad))) << bad;
        EXPECT_EQ(cNetworkPolicy::UnitAddress(), "127.0.0.1") << bad;
    }
    ASSERT_TRUE(cNetworkPolicy::SetUnitAddress(QStringLiteral("127.0.0.7")));
    EXPECT_EQ(cNetworkPolicy::BindAddress(), "127.0.0.7") << "every socket of the unit binds it";
    EXPECT_EQ(cNetworkPolicy::BroadcastAddress(), "127.255.255.255");
    // Later tests in the same process share this address, so the default goes back.
    cNetworkPolicy::SetUnitAddress(QString::fromLatin1(cNetworkPolicy::kDefaultUnitAddress));
}
