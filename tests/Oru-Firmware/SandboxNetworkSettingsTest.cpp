/*
 * Checks how port texts are parsed, then runs the sandbox's network setup against chosen
 * environment variables or a written interfaces file and reads back the KivNet settings, the MIDI
 * server's default port and the unit's address. Those three are process-wide, so the tests put the
 * defaults back and one case cannot colour the next. A variable is removed right after the call,
 * and the log capture stands before the call so that the report on a bad value is caught.
 */
#include "Common/Audio/MIDI/TCPMidiServer.h"
#include "KivNet/QT/KivNetSettings.h"
#include "Oru-Firmware/SandboxNetworkSettings.h"
#include "Platform/NetworkPolicy.h"
#include "kit/LogCapture.h"
#include "kit/TempSystemRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

TEST(SandboxNetworkSettingsTest, PortNumbersAreDecimalAndFitSixteenBits)
{
    quint16 port = 7;
    EXPECT_TRUE(ParsePortNumber("51321", &port));
    EXPECT_EQ(51321, port);
    EXPECT_TRUE(ParsePortNumber(" 0\n", &port));
    EXPECT_EQ(0, port);
    EXPECT_TRUE(ParsePortNumber("65535", &port));
    // Each round starts from 7, which none of these texts spells, so a refused text is seen to
    // leave the output alone. 65536 is one past the range, and "80 81" shows that blanks may stand
    // around a number but not inside it.
    for (const char* bad : {"65536", "-1", "", "0x10", "80 81", "port"})
    {
        port = 7;
        EXPECT_FALSE(ParsePortNumber(bad, &port)) << bad;
        EXPECT_EQ(7, port) << bad;
    }
}

// The sandbox's ports come from the environment; a wrong value is reported and the default stays.
TEST(SandboxNetworkSettingsTest, TheEnvironmentSetsTheServerConnectAndDiscoveryPorts)
{
    SetKivNetSettings(sKivNetSettings());
    qputenv("ORU_KIVNET_TCP_PORT", "40001");
    qputenv("ORU_KIVNET_DISCOVERY_PORT", "forty");
    cLogCapture log;
    ApplySandboxNetworkSettings();
    qunsetenv("ORU_KIVNET_TCP_PORT");
    qunsetenv("ORU_KIVNET_DISCOVERY_PORT");

    const sKivNetSettings settings = GetKivNetSettings();
    SetKivNetSettings(sKivNetSettings());
    EXPECT_EQ(40001, settings.mTCPServerPort);
    EXPECT_EQ(40001, settings.mTCPConnectPort);
    EXPECT_EQ(51320, settings.mDiscoveryPort);
    EXPECT_TRUE(log.Contains("ORU_KIVNET_DISCOVERY_PORT is not a port number; the default port is used"));
}

// The TCP MIDI server's port is set the same way; a wrong value leaves the default.
TEST(SandboxNetworkSettingsTest, TheEnvironmentSetsTheMIDIServerPort)
{
    for (const auto& [text, expected] : {std::pair<const char*, quint16>{"40002", 40002}, {"0", 0},
                                         {"midi", cTCPMidiServerThread::kDefaultPort}})
    {
        cTCPMidiServerThread::SetDefaultPort(cTCPMidiServerThread::kDefaultPort);
        qputenv("ORU_MIDI_TCP_PORT", text);
        cLogCapture log;
        ApplySandboxNetworkSettings();
        qunsetenv("ORU_MIDI_TCP_PORT");
        const quint16 port = cTCPMidiServerThread::GetDefaultPort();
        cTCPMidiServerThread::SetDefaultPort(cTCPMidiServerThread::kDefaultPort);
        EXPECT_EQ(expected, port) << text;
        // The report is due only in the round that ends on the default, so 0 counts as a proper
        // port and goes unreported.
        EXPECT_EQ(expected == cTCPMidiServerThread::kDefaultPort,
                  log.Contains("ORU_MIDI_TCP_PORT is not a port number; the default port is used"))
            << text;
    }
    // The call under test also applies the KivNet ports, so these are put back too.
    SetKivNetSettings(sKivNetSettings());
}

// The unit's own address is what the sandbox's network settings say, when that is a loopback address a unit may
// have; the factory address, DHCP, a missing file or an address that is no unit's leave 127.0.0.1.
TEST(SandboxNetworkSettingsTest, TheSandboxsNetworkSettingsGiveTheUnitItsAddress)
{
    struct sCase
    {
        const char* mFile;
        const char* mAddress;
        bool mReported;
    };
    const sCase cases[] = {
        {"iface eth0 inet static\naddress 127.0.0.3\nnetmask 255.0.0.0\ngateway 127.0.0.1\n", "127.0.0.3", false},
        {"iface eth0 inet static\naddress 192.168.1.50\nnetmask 255.255.255.0\n", "127.0.0.1", false},
        {"iface eth0 inet dhcp\naddress 127.0.0.3\n", "127.0.0.1", false},
        {"iface eth0 inet static\naddress 127.255.255.255\n", "127.0.0.1", true},
        {nullptr, "127.0.0.1", false},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mFile ? c.mFile : "no file");
        cTempSystemRoot root;
        // The file closes at the end of this block, which flushes the text before the settings are
        // read. QFile does not make missing directories, hence the mkpath first.
        if (c.mFile)
        {
            const QString path = root.Path(QStringLiteral("/etc/network/interfaces"));
            QDir().mkpath(QFileInfo(path).path());
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.mFile);
        }
        cLogCapture log;
        ApplySandboxNetworkSettings();
        EXPECT_EQ(cNetworkPolicy::UnitAddress(), c.mAddress);
        EXPECT_EQ(log.Contains("not a unit's own loopback address"), c.mReported);
        cNetworkPolicy::SetUnitAddress(QString::fromLatin1(cNetworkPolicy::kDefaultUnitAddress));
    }
    SetKivNetSettings(sKivNetSettings());
}

// The heartbeat period, which the lost-communication watch counts in, can be made short for a sandbox.
TEST(SandboxNetworkSettingsTest, TheEnvironmentSetsTheHeartbeatPeriod)
{
    // 10 and 60000 are the ends of the range and are taken; 9 and 60001 lie just outside and leave
    // 1000. No accepted text here gives 1000, so that value marks a refusal.
    for (const auto& [text, expected] :
         {std::pair<const char*, int>{"100", 100}, {"10", 10}, {"60000", 60000}, {"9", 1000}, {"60001", 1000},
          {"fast", 1000}})
    {
        SetKivNetSettings(sKivNetSettings());
        qputenv("ORU_KIVNET_HEARTBEAT_MS", text);
        cLogCapture log;
        ApplySandboxNetworkSettings();
        qunsetenv("ORU_KIVNET_HEARTBEAT_MS");
        EXPECT_EQ(GetKivNetSettings().mHeartbeatIntervalMs, expected) << text;
        EXPECT_EQ(expected == 1000, log.Contains("ORU_KIVNET_HEARTBEAT_MS is not a heartbeat period of 10 to 60000 ms"))
            << text;
    }
    SetKivNetSettings(sKivNetSettings());
}
