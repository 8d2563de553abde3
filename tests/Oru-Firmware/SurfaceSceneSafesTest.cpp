// The surface's scene safes in the running console program: the real Oru-Firmware against the board
// simulators, driven by a second unit over TCP on loopback.

#include "kit/ConsoleSandbox.h"
#include "kit/TestUnitProcess.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace
{
// The second unit's "set" sends its value as a word, high byte first: 256 arrives as the bytes 1, 0. That is
// a one-byte flag of 1 for "Scene safe manager", and for a bank switcher's set status a status of version 1
// carrying no assignment, which empties every position of the bank.
const char* const kFirstByteOne = "256";

int Count(const QStringList& lines, const QString& pattern)
{
    return lines.filter(QRegularExpression(QStringLiteral("^") + pattern + QStringLiteral("$"))).size();
}

// The first assignment word a bank reports once it holds its assignments. The banks are made at the console's
// first enquiry and can answer the link before the surface has assigned them (word 0, as an emptied bank).
QString FirstAssignment(cTestUnitProcess& remote, int listenerParameter)
{
    const QString pattern = QStringLiteral("recv %1 conn=\\d+ value=(\\d+)").arg(listenerParameter);
    QString value;
    do
    {
        value = remote.WaitForLine(pattern);
    } while (value == QLatin1String("0"));
    return value;
}
} // namespace

// The boot hands the surface to the scene safes (nothing logs that it is missing), and the strip-assignment
// safe of the left bank, set by another unit, keeps that bank's assignments out of a scene recall, while the
// right bank, not safe, takes the scene's.
TEST(SurfaceSceneSafesTest, TheStripAssignmentSafeOfTheLeftBankHoldsAcrossASceneRecall)
{
    cConsoleSandbox sandbox(QStringLiteral(ORU_FIRMWARE_PROGRAM), QStringLiteral(BOARD_SIM_PROGRAM));
    ASSERT_TRUE(sandbox.StartBoards());
    sandbox.StartConsole();
    ASSERT_TRUE(sandbox.WaitForBoot());
    cTestUnitProcess remote(QStringLiteral(KIVNET_TEST_UNIT), QStringLiteral("Remote"), sandbox);
    ASSERT_TRUE(remote.FindConsole());

    // The listener hears the first assignment word of each bank (0x1001, all assignments) and the scene
    // manager's pass-ended notice (parameter 7); the test object's values go to the scene manager's store
    // (method 265) and recall (parameter 0), to both banks' set status (method 10) and to the left bank's
    // strip-assignment safe ("Scene safe manager" parameter 1200).
    for (const char* link : {"Tarvo/Channel Left Bank Switcher|1001|Listener|1001|0|1",
                             "Tarvo/Channel Right Bank Switcher|1001|Listener|1002|0|1",
                             "Tarvo/Patch Manager|1007|Listener|1003|0|0", "Test Object|1000|Tarvo/Patch Manager|109|0|0",
                             "Test Object|1001|Tarvo/Patch Manager|1000|0|0",
                             "Test Object|1002|Tarvo/Channel Left Bank Switcher|a|0|0",
                             "Test Object|1002|Tarvo/Channel Right Bank Switcher|a|0|0",
                             "Test Object|1003|Tarvo/Scene safe manager|14b0|0|0"})
    {
        remote.Send(QStringLiteral("link ") + QString::fromLatin1(link));
    }
    ASSERT_TRUE(remote.AskUntil("linked", "linked (\\d)", "1", 15000));
    const QString left = FirstAssignment(remote, 1001);
    const QString right = FirstAssignment(remote, 1002);
    ASSERT_FALSE(left.isNull());
    ASSERT_FALSE(right.isNull());

    // Scene 1 keeps the banks as they are; then both banks are emptied.
    remote.Ask(QStringLiteral("set 0|1"), "(set done)");
    ASSERT_FALSE(remote.WaitForLine("recv 1003 conn=\\d+ value=\\d+", 15000).isNull()) << "the store ended";
    remote.Ask(QStringLiteral("set 2|%1").arg(kFirstByteOne), "(set done)");
    const QString emptied = remote.WaitForLine("recv 1001 conn=\\d+ value=(\\d+)");
    ASSERT_FALSE(remote.WaitForLine(QStringLiteral("recv 1002 conn=\\d+ value=(%1)").arg(emptied)).isNull());
    ASSERT_NE(left, emptied);
    ASSERT_NE(right, emptied);

    // The left bank is made safe, then scene 1 is recalled: the right bank gets its assignments back; the left
    // bank, whose recall message came before the right bank's, kept none.
    remote.Ask(QStringLiteral("set 3|%1").arg(kFirstByteOne), "(set done)");
    remote.Ask(QStringLiteral("set 1|1"), "(set done)");
    EXPECT_FALSE(remote.WaitForLine(QStringLiteral("recv 1002 conn=\\d+ value=(%1)").arg(right), 15000).isNull())
        << "the recall reached the banks; the console printed:\n"
        << sandbox.Console().Lines().join('\n').toStdString();
    const QStringList lines = remote.Lines();
    EXPECT_EQ(1, Count(lines, QStringLiteral("recv 1001 conn=\\d+ value=%1").arg(left)))
        << "the left bank kept its emptied assignments:\n" << lines.join('\n').toStdString();

    const QStringList console = sandbox.Console().Lines();
    EXPECT_TRUE(console.filter(QStringLiteral("Surface doesn't exist")).isEmpty()) << console.join('\n').toStdString();
    EXPECT_EQ(0, remote.Quit());
    ASSERT_TRUE(sandbox.StopConsole());
}
