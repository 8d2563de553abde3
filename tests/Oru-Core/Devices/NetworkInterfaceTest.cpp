/*
 * Runs the network settings object against a temporary system root, so its reads of the interfaces
 * file and its "sudo" commands stay away from the real system. The runner lets its base class
 * answer each command and then carries out successful copies and moves inside that root, which
 * lets the tests check both the commands and the resulting file. The settings object is a
 * singleton that reads the file when it is created and may write it back at once. A test therefore
 * prepares the file and any log capture before its first Instance() call.
 */
#include "Oru-Core/UIModel/Devices/NetworkInterface.h"
#include "Platform/CommandRunner.h"
#include "kit/CommandResults.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"
#include "kit/RouterFixture.h"
#include "kit/TempSystemRoot.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdio>

namespace
{
// The sandbox runner, doing what "sudo cp" and "sudo mv" do on the console for files inside the test's root.
class cCopyingRunner : public cSandboxCommandRunner
{
public:
    explicit cCopyingRunner(QString root)
        : mRoot(std::move(root))
    {
    }
    // The base class decides the result, and files change only when that result is a success. A
    // scripted failure thus leaves the disk as it was.
    sCommandResult Run(const QString& program, const QStringList& arguments, int timeoutMs) override
    {
        const sCommandResult result = cSandboxCommandRunner::Run(program, arguments, timeoutMs);
        // Source and destination are the last two arguments in both forms: indexes 1 and 2 for "cp
        // a b", 2 and 3 for "mv -f a b". The size test comes first because it guards the index;
        // "sync" with its single file stops there and changes nothing. The added slash keeps a
        // root "/tmp/a" from matching "/tmp/ab/x".
        const bool inRoot = arguments.size() >= 3 && arguments[arguments.size() - 2].startsWith(mRoot + "/") &&
                            arguments.back().startsWith(mRoot + "/");
        if (result.Succeeded() && program == "sudo" && inRoot && arguments.size() == 3 && arguments[0] == "cp")
        {
            // QFile::copy refuses to overwrite an existing file, while cp replaces it, so the
            // destination has to go first.
            QFile::remove(arguments[2]);
            QFile::copy(arguments[1], arguments[2]);
        }
        if (result.Succeeded() && program == "sudo" && inRoot && arguments.size() == 4 && arguments[0] == "mv" &&
            arguments[1] == "-f")
        {
            // std::rename replaces an existing destination on POSIX, as "mv -f" does;
            // QFile::rename would refuse.
            std::rename(QFile::encodeName(arguments[2]).constData(), QFile::encodeName(arguments[3]).constData());
        }
        return result;
    }

private:
    QString mRoot;
};

class NetworkInterfaceTest : public cRouterFixture
{
protected:
    void SetUp() override
    {
        cRouterFixture::SetUp();
        // Has to be in place before the first Instance(), which can already run commands when the
        // file is missing.
        cCommandRunner::SetInstance(&mRunner);
    }
    void TearDown() override
    {
        // The singleton goes while the runner and the router are still there, and the next test
        // then creates its own from its own file.
        cNetworkInterface::Destroy();
        // The runner is a member of this fixture, so the global pointer must not outlive it.
        cCommandRunner::SetInstance(nullptr);
        cRouterFixture::TearDown();
    }
    QByteArray SystemFile() const
    {
        // A file that cannot be opened reads as empty, so a missing file fails the content checks.
        QFile file(mRoot.Path("/etc/network/interfaces"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void WriteSystemFile(const QByteArray& text)
    {
        QFile file(mRoot.Path("/etc/network/interfaces"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    // Reads the file afresh, as the setup page does when it is opened again.
    cNetworkInterface* Reopen()
    {
        // Pointers from earlier Instance() calls are invalid after this; callers take the returned
        // one instead.
        cNetworkInterface::Destroy();
        return cNetworkInterface::Instance();
    }

    // Must stay declared before mRunner, whose initializer reads it.
    cTempSystemRoot mRoot;
    cCopyingRunner mRunner{mRoot.Root()};
};
} // namespace

// No file: the defaults, DHCP off, the reset flag, and a new file with the static values, put in place by
// "sudo cp" from a private temporary file that is gone afterwards to a copy beside the system file, which is
// synced and renamed over the system file.
TEST_F(NetworkInterfaceTest, AMissingFileGivesTheDefaultsAndIsWrittenBack)
{
    cLogCapture log;
    cNetworkInterface* network = cNetworkInterface::Instance();
    EXPECT_EQ(log.Count("Could not get file"), 1);
    EXPECT_TRUE(network->WasResetToDefaults());
    EXPECT_FALSE(network->IsDHCPEnabled());
    EXPECT_EQ(network->GetIPAddress().toString(), "192.168.1.50");
    EXPECT_EQ(network->GetSubnetMask().toString(), "255.255.255.0");
    EXPECT_EQ(network->GetGateway().toString(), "192.168.1.254");
    EXPECT_EQ(SystemFile(), QByteArray("# This file describes the network interfaces available on your system\n"
                                       "# and how to activate them. For more information, see interfaces(5).\n"
                                       "# The loopback network interface\nauto lo\niface lo inet loopback\n"
                                       "# The primary network interface\nauto eth0\n"
                                       "iface eth0 inet static\n"
                                       "address 192.168.1.50\nnetmask 255.255.255.0\ngateway 192.168.1.254\n"));
    const QList<sRecordedCommand> commands = mRunner.Commands();
    ASSERT_EQ(commands.size(), 3);
    const QString system = mRoot.Path("/etc/network/interfaces");
    for (const sRecordedCommand& command : commands)
    {
        EXPECT_EQ(command.mProgram, "sudo");
    }
    ASSERT_EQ(commands[0].mArguments.size(), 3);
    EXPECT_EQ(commands[0].mArguments[0], "cp");
    EXPECT_TRUE(commands[0].mArguments[1].startsWith(mRoot.Path("/tmp/interfaces.")));
    // The copy lands in the same directory as the system file, so the later rename stays within
    // one file system and swaps the file in a single step.
    EXPECT_EQ(commands[0].mArguments[2], system + ".new");
    EXPECT_FALSE(QFile::exists(commands[0].mArguments[1]));
    // The sync sits between copy and rename so that the new contents are on disk before they take
    // over the system file's name.
    EXPECT_EQ(commands[1].mArguments, QStringList({"sync", system + ".new"}));
    EXPECT_EQ(commands[2].mArguments, QStringList({"mv", "-f", system + ".new", system}));
    EXPECT_FALSE(QFile::exists(system + ".new"));
    network->ClearResetToDefaults();
    EXPECT_FALSE(network->WasResetToDefaults());
}

// DHCP and static settings survive a write and a new read: with DHCP the static values stay in the file as
// comments and are read back from them.
TEST_F(NetworkInterfaceTest, SettingsRoundTripThroughTheSystemFile)
{
    WriteSystemFile(cNetworkInterface::Compose({QHostAddress("10.1.2.3"), QHostAddress("255.255.0.0"),
                                                QHostAddress("10.1.0.1"), false}));
    cNetworkInterface* network = cNetworkInterface::Instance();
    EXPECT_FALSE(network->WasResetToDefaults());
    // Reading a complete file runs no command; only a fallback to defaults or a requested write
    // does.
    EXPECT_TRUE(mRunner.Commands().isEmpty());

    // With false as second argument a setter only changes the value in memory, so the four changes
    // reach the file together through WriteFile().
    network->SetIPAddress(QHostAddress("172.16.5.6"), false);
    network->SetSubnetMask(QHostAddress("255.255.255.128"), false);
    network->SetGateway(QHostAddress("172.16.5.1"), false);
    network->SetDHCPEnabled(true, false);
    ASSERT_TRUE(network->WriteFile());
    const QByteArray written = SystemFile();
    EXPECT_TRUE(written.contains("iface eth0 inet dhcp\n#address 172.16.5.6\n#netmask 255.255.255.128\n"
                                 "#gateway 172.16.5.1\n"));

    network = Reopen();
    EXPECT_TRUE(network->IsDHCPEnabled());
    EXPECT_EQ(network->GetIPAddress().toString(), "172.16.5.6");
    EXPECT_EQ(network->GetSubnetMask().toString(), "255.255.255.128");
    EXPECT_EQ(network->GetGateway().toString(), "172.16.5.1");
    EXPECT_FALSE(network->WasResetToDefaults());

    // With true the setter writes at once and returns whether that worked. The values kept as
    // comments become active lines again.
    ASSERT_TRUE(network->SetDHCPEnabled(false, true));
    network = Reopen();
    EXPECT_FALSE(network->IsDHCPEnabled());
    EXPECT_EQ(network->GetIPAddress().toString(), "172.16.5.6");
    EXPECT_TRUE(SystemFile().contains("iface eth0 inet static\naddress 172.16.5.6\n"));
}

TEST_F(NetworkInterfaceTest, AValueWithoutDigitsFallsBackToItsDefault)
{
    WriteSystemFile("iface eth0 inet static\naddress none\nnetmask 255.255.255.0\ngateway 10.0.0.1\n");
    cNetworkInterface* network = cNetworkInterface::Instance();
    EXPECT_EQ(network->GetIPAddress().toString(), "192.168.1.50");
    EXPECT_EQ(network->GetGateway().toString(), "10.0.0.1");
    EXPECT_TRUE(network->WasResetToDefaults());
    EXPECT_TRUE(SystemFile().contains("address 192.168.1.50\n"));
}

// A copy that fails is reported to the caller; a link planted at the old fixed temporary name is not followed.
TEST_F(NetworkInterfaceTest, AFailedCopyIsReportedAndNoPlantedLinkIsFollowed)
{
    // A complete file keeps Instance() from writing, so the first command of this test is the one
    // scripted to fail.
    WriteSystemFile(cNetworkInterface::Compose({QHostAddress("10.1.2.3"), QHostAddress("255.255.0.0"),
                                                QHostAddress("10.1.0.1"), false}));
    const QString victim = mRoot.Path("/home/ubuntu/victim");
    {
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep");
    }
    // Temporary files are named "interfaces." plus a suffix. A write to the bare name would go
    // through this link and change "keep".
    ASSERT_TRUE(QFile::link(victim, mRoot.Path("/tmp/interfaces")));
    cNetworkInterface* network = cNetworkInterface::Instance();

    mRunner.SetScriptedResult("sudo", FinishedCommand(1));
    cLogCapture log;
    EXPECT_FALSE(network->SetGateway(QHostAddress("10.1.0.254"), true));
    EXPECT_EQ(log.Count("Copying the network settings failed (started 1, timed out 0, exit status 1)"), 1);
    // The failed copy ends the sequence before the rename, so the old gateway is still in the
    // file.
    EXPECT_TRUE(SystemFile().contains("gateway 10.1.0.1\n"));
    QFile file(victim);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("keep"));
}

// The Ethernet link state arrives on parameter 0x1000; a message without data changes nothing.
TEST_F(NetworkInterfaceTest, TheLinkStateFollowsItsMessages)
{
    cNetworkInterface* network = cNetworkInterface::Instance();
    cRecordingListener link("Ethernet Link Status");
    LinkAll();
    link.Send(network->GetHandle(), 0x1000, {1});
    Drain();
    EXPECT_TRUE(network->IsEthernetLinkUp());
    cLogCapture log;
    // Sent while the link is up, so that an ignored message can be told from one read as 0.
    link.Send(network->GetHandle(), 0x1000, {});
    Drain();
    EXPECT_TRUE(network->IsEthernetLinkUp());
    EXPECT_EQ(log.Count("Ethernet link state without data"), 1);
    link.Send(network->GetHandle(), 0x1000, {0});
    Drain();
    EXPECT_FALSE(network->IsEthernetLinkUp());
}
