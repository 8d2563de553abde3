// The console program as it runs: the real Oru-Firmware against the board simulators, in a sandbox of
// its own, stopped by SIGTERM as the sandbox's power switch.

#include "kit/ConsoleSandbox.h"
#include "kit/TestUnitProcess.h"
#include "kit/WaitUntil.h"

#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QTcpSocket>

#include <gtest/gtest.h>

namespace
{
constexpr int kEventLogWaitMs = 5000;

class ConsoleProgramTest : public ::testing::Test
{
protected:
    // The event log file holds the text (the logger writes its file once a second).
    bool EventLogged(const QString& text)
    {
        return WaitUntil([&] { return mSandbox.EventLog().contains(text); }, kEventLogWaitMs);
    }

    // SIGTERM, then the program must end by itself, normally and with exit code 0.
    void StopConsole()
    {
        ASSERT_TRUE(mSandbox.StopConsole());
        EXPECT_TRUE(mSandbox.Console().ExitedNormally());
        EXPECT_EQ(0, mSandbox.Console().ExitCode()) << mSandbox.Console().Lines().join('\n').toStdString();
    }

    QByteArray RecordedCommands() const
    {
        QFile file(mSandbox.Path(QStringLiteral("/var/log/oru-commands.log")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    cConsoleSandbox mSandbox{QStringLiteral(ORU_FIRMWARE_PROGRAM), QStringLiteral(BOARD_SIM_PROGRAM)};
};
} // namespace

TEST_F(ConsoleProgramTest, BootsAgainstTheSimulatorsAndStopsInOrderOnSIGTERM)
{
    ASSERT_TRUE(mSandbox.StartBoards());
    mSandbox.StartConsole();
    ASSERT_TRUE(mSandbox.WaitForBoot());
    EXPECT_TRUE(mSandbox.Console().Printed("Start-up status: 0"));
    EXPECT_TRUE(QFileInfo::exists(mSandbox.Path(QStringLiteral("/.booted_successfully"))))
        << "the boot marker lies in the working folder";
    EXPECT_TRUE(EventLogged(QStringLiteral(":: Application Started - V1.63 - Rev. 93018\n")));
    EXPECT_TRUE(EventLogged(QStringLiteral(":: System Started\n")));
    EXPECT_FALSE(QFileInfo::exists(mSandbox.Path(QStringLiteral("/home/ubuntu/.shutdown_successful"))));
    QTcpSocket unit;
    unit.connectToHost(QHostAddress(QHostAddress::LocalHost), mSandbox.TCPPort());
    EXPECT_TRUE(unit.waitForConnected(5000)) << "the TCP server for other units listens";
    unit.abort();

    StopConsole();
    EXPECT_TRUE(QFileInfo::exists(mSandbox.Path(QStringLiteral("/home/ubuntu/.shutdown_successful"))));
    const QString log = mSandbox.EventLog();
    EXPECT_GT(log.indexOf(QStringLiteral(":: System Shutdown\n")), log.indexOf(QStringLiteral(":: System Started\n")))
        << log.toStdString();
    EXPECT_TRUE(RecordedCommands().split('\n').contains("sync")) << "the disk is synchronised, in the sandbox only";
    EXPECT_EQ(1, mSandbox.Console().Lines().filter(QStringLiteral("No window: ")).size())
        << "the missing window is told once";
}

TEST_F(ConsoleProgramTest, WithoutTheDSPBoardTheConsoleRunsOnWithStatusOneAndStopsCleanly)
{
    ASSERT_TRUE(mSandbox.StartBoards({cConsoleSandbox::kProcessingBoardNode, cConsoleSandbox::kMotorBoardNode}));
    mSandbox.StartConsole();
    ASSERT_TRUE(mSandbox.WaitForBoot());
    EXPECT_TRUE(mSandbox.Console().Printed("Start-up status: 1")) << mSandbox.Console().Lines().join('\n').toStdString();
    EXPECT_TRUE(QFileInfo::exists(mSandbox.Path(QStringLiteral("/.booted_successfully"))));
    EXPECT_TRUE(EventLogged(QStringLiteral(":: System Started\n")));
    QTcpSocket unit;
    unit.connectToHost(QHostAddress(QHostAddress::LocalHost), mSandbox.TCPPort());
    EXPECT_FALSE(unit.waitForConnected(1000)) << "nothing after the failed engine root is built";

    StopConsole();
    EXPECT_TRUE(QFileInfo::exists(mSandbox.Path(QStringLiteral("/home/ubuntu/.shutdown_successful"))));
    EXPECT_TRUE(mSandbox.EventLog().contains(QStringLiteral(":: System Shutdown\n")));
}
