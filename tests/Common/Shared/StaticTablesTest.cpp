/*
 * Checks constant tables and built text against exact expected values, from compressor ratios and
 * the network interfaces file to redundancy modes and user permission groups. The tests share no
 * state and can run in any order. Where an argument is out of range, a log capture is opened just
 * before the bad call, so the lines it holds come from that call and not from the valid lookups
 * before it.
 */
#include "Common/Shared/CompressorRatioTables.h"
#include "Common/Shared/NetworkInterfacesTemplate.h"
#include "Common/Shared/RedundancyModes.h"
#include "Common/Shared/UserPermissionGroups.h"
#include "Common/Shared/UserProfile.h"
#include "kit/LogCapture.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <vector>

TEST(CompressorRatios, LabelsAndProcessedValues)
{
    struct Case
    {
        int type;
        int index;
        const char* label;
        double ratio;
    };
    // The rows picked are ends and turning points of the tables. In type 4 the label Infinity at
    // index 33 carries 60.0 and the next row is already -5.0, rising to -1.0 at index 40, so a
    // shift by one row fails here.
    for (const Case& c : {Case{0, 0, "1  : 1", 1.0}, Case{3, 17, "2.3 : 1", 2.25}, Case{2, 40, "Infinity", 60.0},
                          Case{4, 33, "Infinity", 60.0}, Case{4, 34, "-5 : 1", -5.0}, Case{4, 40, "-1 : 1", -1.0},
                          Case{5, 0, "1  : 1", 1.0}, Case{5, 19, "3.85 : 1", 3.85}, Case{5, 40, "Infinity", 60.0}})
    {
        const sCompressorRatio* table = CompressorRatioTable(c.type);
        // A null table has to end the test here, because the next lines index it.
        ASSERT_NE(table, nullptr);
        EXPECT_STREQ(table[c.index].mLabel, c.label) << c.type << "/" << c.index;
        EXPECT_EQ(table[c.index].mRatio, c.ratio) << c.type << "/" << c.index;
    }
    // Type 6 has no table: the result is null and exactly one line is logged.
    cLogCapture log;
    EXPECT_EQ(CompressorRatioTable(6), nullptr);
    EXPECT_EQ(log.Size(), 1u);
}

TEST(NetworkInterfacesTemplate, StaticAndDhcpFiles)
{
    // Both variants must begin with this text byte for byte, line ends included; only the lines
    // after "auto eth0" depend on the arguments.
    const QString fixedHead = QStringLiteral(
        "# This file describes the network interfaces available on your system\n"
        "# and how to activate them. For more information, see interfaces(5).\n"
        "# The loopback network interface\nauto lo\niface lo inet loopback\n"
        "# The primary network interface\nauto eth0\n");
    EXPECT_EQ(NetworkInterfacesTemplate::BuildFileText(false, QStringLiteral("192.168.1.50"),
                                                       QStringLiteral("255.255.255.0"), QStringLiteral("192.168.1.254")),
              fixedHead + QStringLiteral("iface eth0 inet static\naddress 192.168.1.50\nnetmask 255.255.255.0\n"
                                         "gateway 192.168.1.254\n"));
    // With DHCP the three addresses stay in the file, but each behind a #, so they are kept
    // without taking effect.
    EXPECT_EQ(NetworkInterfacesTemplate::BuildFileText(true, QStringLiteral("10.0.0.2"), QStringLiteral("255.0.0.0"),
                                                       QStringLiteral("10.0.0.1")),
              fixedHead + QStringLiteral("iface eth0 inet dhcp\n#address 10.0.0.2\n#netmask 255.0.0.0\n#gateway 10.0.0.1\n"));
}

TEST(RedundancyModes, RowsMatchTheCardState)
{
    // Three of the four argument pairs have a row. The pair of true and 1 has none and gives -1,
    // so a caller must test the result before using it as an index into kRedundancyModes.
    EXPECT_EQ(FindRedundancyMode(true, 0), 0);
    EXPECT_EQ(FindRedundancyMode(false, 0), 1);
    EXPECT_EQ(FindRedundancyMode(false, 1), 2);
    EXPECT_EQ(FindRedundancyMode(true, 1), -1);
    EXPECT_STREQ(kRedundancyModes[2].mTitle, "3- Redundancy Off: In1-32 Link1, 33-64 Link2");
    EXPECT_TRUE(QString::fromLatin1(kRedundancyModes[1].mDescription).endsWith(QStringLiteral("another Pallo card")));
}

TEST(UserPermissionGroups, NamesAndTheInvalidGroup)
{
    const QStringList names = {QStringLiteral("Setup"), QStringLiteral("Memories"), QStringLiteral("Routing"),
                               QStringLiteral("Input/Grp"), QStringLiteral("Mix"), QStringLiteral("FX"),
                               QStringLiteral("DCA"), QStringLiteral("MIDI Strips")};
    // The group number is the index into names, so the list must follow the order of the enum and
    // hold an entry for every group the loop reaches.
    for (int group = 0; group < NUMBER_OF_USER_PERMISSION_GROUPS; ++group)
    {
        EXPECT_EQ(cUserPermissionGroups::GetPermissionGroupName(static_cast<eUserPermissionGroups>(group)), names[group]);
    }
    cLogCapture log;
    EXPECT_TRUE(cUserPermissionGroups::GetPermissionGroupName(static_cast<eUserPermissionGroups>(8)).isEmpty());
    ASSERT_EQ(log.Size(), 1u);
    // rfind with position 0 can match only at the start of the line, so 0 means the line begins
    // with this text. The source line number after the colon stays free to change.
    EXPECT_EQ(log.Lines()[0].rfind("ERROR: Invalid pemission 8\t(UserPermissionGroups.cpp:", 0), 0u);
}

// Every permission lies in exactly one group but Trim (11) and Channel Pan (29); the Setup group starts with
// Utility, Configuration and Control Setup.
TEST(UserPermissionGroups, EachPermissionInOneGroupButTrimAndChannelPan)
{
    std::vector<int> groups(NUMBER_OF_USER_PERMISSIONS, 0);
    for (int group = 0; group < NUMBER_OF_USER_PERMISSION_GROUPS; ++group)
    {
        for (int permission : cUserPermissionGroups::GetPermissionListForGroup(static_cast<eUserPermissionGroups>(group)))
        {
            // The range is asserted first because the number is used as an index into the
            // counters.
            ASSERT_GE(permission, 0);
            ASSERT_LT(permission, NUMBER_OF_USER_PERMISSIONS);
            ++groups[static_cast<size_t>(permission)];
        }
    }
    for (int permission = 0; permission < NUMBER_OF_USER_PERMISSIONS; ++permission)
    {
        // The conditional applies to the whole "or" expression: permissions 11 and 29 expect a
        // count of 0, every other one a count of 1. A permission listed in two groups would give 2
        // and fail.
        EXPECT_EQ(groups[static_cast<size_t>(permission)], permission == 11 || permission == 29 ? 0 : 1) << permission;
    }
    // The order inside the group counts as well: its list has to start with 5, 4, 1.
    EXPECT_EQ(cUserPermissionGroups::GetPermissionListForGroup(USER_PERMISSION_GROUP_SETUP).mid(0, 3),
              (QList<int>{5, 4, 1}));
    EXPECT_EQ(cUserPermissionGroups::GetPermissionListForGroup(USER_PERMISSION_GROUP_MIX).size(), 7);
    cLogCapture log;
    EXPECT_TRUE(cUserPermissionGroups::GetPermissionListForGroup(static_cast<eUserPermissionGroups>(9)).isEmpty());
    EXPECT_TRUE(log.Contains("Invalid pemission 9"));
}
