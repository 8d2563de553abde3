/*
 * Outside the console, replaces network defaults with values from the environment and from the
 * sandbox's own network settings file. The unit's address is applied first, then the ports and the
 * heartbeat period are gathered in one copy of the settings and stored together, and the MIDI
 * server's default port is set last. A value that is absent or does not parse leaves its default
 * in place, so each override works independently of the others. On the console nothing here is
 * read or changed.
 */
#include "Oru-Firmware/SandboxNetworkSettings.h"

#include "Common/Audio/MIDI/TCPMidiServer.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/QT/KivNetSettings.h"
#include "Oru-Core/UIModel/Devices/NetworkInterface.h"
#include "Platform/NetworkPolicy.h"
#include "Platform/SystemRoot.h"

#include <QFile>

#include <limits>

namespace
{
// The port set in the variable, when it holds one.
bool PortFromEnvironment(const char* variable, quint16* port)
{
    if (!qEnvironmentVariableIsSet(variable))
    {
        return false;
    }
    if (!ParsePortNumber(qgetenv(variable), port))
    {
        LOG_ERROR("%s is not a port number; the default port is used", variable);
        return false;
    }
    return true;
}

constexpr int kShortestHeartbeatMs = 10;
constexpr int kLongestHeartbeatMs = 60000;

// The heartbeat period set in the variable, when it holds one.
bool HeartbeatFromEnvironment(int* periodMs)
{
    const char* variable = "ORU_KIVNET_HEARTBEAT_MS";
    if (!qEnvironmentVariableIsSet(variable))
    {
        return false;
    }
    bool ok = false;
    const int value = qgetenv(variable).trimmed().toInt(&ok, 10);
    // Both limits are accepted: 10 and 60000 pass, 9 and 60001 do not. Text with a unit, such as
    // "50ms", fails the conversion.
    if (!ok || value < kShortestHeartbeatMs || value > kLongestHeartbeatMs)
    {
        LOG_ERROR("%s is not a heartbeat period of %d to %d ms; the default is used", variable, kShortestHeartbeatMs,
                  kLongestHeartbeatMs);
        return false;
    }
    *periodMs = value;
    return true;
}

// The unit's own address from the sandbox's network settings (see the header).
void ApplyUnitAddress()
{
    QFile file(cSystemRoot::Path(QString::fromLatin1(cNetworkInterface::kSystemFile)));
    if (!file.open(QIODevice::ReadOnly) || file.size() > cNetworkInterface::kMaximumFileSize)
    {
        return;
    }
    const cNetworkInterface::sSettings settings = cNetworkInterface::Parse(file.readAll());
    const QString address = settings.mAddress.toString();
    // DHCP or an address outside loopback is no error here: the unit's address stays as it was,
    // with nothing logged.
    if (settings.mDHCP || !address.startsWith(QLatin1String("127.")))
    {
        return;
    }
    if (!cNetworkPolicy::SetUnitAddress(address))
    {
        LOG_ERROR("The network settings' address %s is not a unit's own loopback address; %s is used",
                  qPrintable(address), cNetworkPolicy::kDefaultUnitAddress);
    }
}
} // namespace

bool ParsePortNumber(const QByteArray& text, quint16* port)
{
    bool ok = false;
    const uint value = text.trimmed().toUInt(&ok, 10);
    // Checked before the narrowing cast, which would turn 65536 into 0 and 65537 into 1. 0 itself
    // is accepted, so callers must handle it.
    if (!ok || value > std::numeric_limits<quint16>::max())
    {
        return false;
    }
    *port = static_cast<quint16>(value);
    return true;
}

void ApplySandboxNetworkSettings()
{
    if (cSystemRoot::IsConsole())
    {
        return;
    }
    ApplyUnitAddress();
    sKivNetSettings settings = GetKivNetSettings();
    quint16 port = 0;
    if (PortFromEnvironment("ORU_KIVNET_TCP_PORT", &port))
    {
        settings.mTCPServerPort = port;
        // Port 0 can be listened on but not connected to, so it changes the server's port alone;
        // 5000 would set both.
        if (port != 0)
        {
            settings.mTCPConnectPort = port;
        }
    }
    if (PortFromEnvironment("ORU_KIVNET_DISCOVERY_PORT", &port))
    {
        settings.mDiscoveryPort = port;
    }
    // The result can be ignored because the period is written only when valid.
    HeartbeatFromEnvironment(&settings.mHeartbeatIntervalMs);
    SetKivNetSettings(settings);
    // On failure the variable still holds an earlier port, so it is used only on success.
    if (PortFromEnvironment("ORU_MIDI_TCP_PORT", &port))
    {
        cTCPMidiServerThread::SetDefaultPort(port);
    }
}
