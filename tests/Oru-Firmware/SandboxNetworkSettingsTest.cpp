#include "Common/Audio/MIDI/TCPMidiServer.h"
#include "KivNet/QT/KivNetSettings.h"
#include "Oru-Firmware/SandboxNetworkSettings.h"
#include "kit/LogCapture.h"

#include <gtest/gtest.h>

TEST(SandboxNetworkSettingsTest, PortNumbersAreDecimalAndFitSixteenBits)
{
    quint16 port = 7;
    EXPECT_TRUE(ParsePortNumber("51321", &port));
    EXPECT_EQ(51321, port);
    EXPECT_TRUE(ParsePortNumber(" 0\n", &port));
    EXPECT_EQ(0, port);
    EXPECT_TRUE(ParsePortNumber("65535", &port));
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
        EXPECT_EQ(expected == cTCPMidiServerThread::kDefaultPort,
                  log.Contains("ORU_MIDI_TCP_PORT is not a port number; the default port is used"))
            << text;
    }
    SetKivNetSettings(sKivNetSettings());
}
