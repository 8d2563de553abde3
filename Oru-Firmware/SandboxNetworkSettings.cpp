#include "Oru-Firmware/SandboxNetworkSettings.h"

#include "Common/Audio/MIDI/TCPMidiServer.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/QT/KivNetSettings.h"
#include "Platform/SystemRoot.h"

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
} // namespace

bool ParsePortNumber(const QByteArray& text, quint16* port)
{
    bool ok = false;
    const uint value = text.trimmed().toUInt(&ok, 10);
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
    sKivNetSettings settings = GetKivNetSettings();
    quint16 port = 0;
    if (PortFromEnvironment("ORU_KIVNET_TCP_PORT", &port))
    {
        settings.mTCPServerPort = port;
        if (port != 0)
        {
            settings.mTCPConnectPort = port;
        }
    }
    if (PortFromEnvironment("ORU_KIVNET_DISCOVERY_PORT", &port))
    {
        settings.mDiscoveryPort = port;
    }
    SetKivNetSettings(settings);
    if (PortFromEnvironment("ORU_MIDI_TCP_PORT", &port))
    {
        cTCPMidiServerThread::SetDefaultPort(port);
    }
}
