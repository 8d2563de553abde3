#include "Platform/NetworkPolicy.h"

#include "Platform/SystemRoot.h"

QString cNetworkPolicy::BindAddress()
{
    return cSystemRoot::IsConsole() ? QString() : QStringLiteral("127.0.0.1");
}

QString cNetworkPolicy::BroadcastAddress()
{
    return cSystemRoot::IsConsole() ? QStringLiteral("255.255.255.255") : QStringLiteral("127.255.255.255");
}

bool cNetworkPolicy::MaySendTo(const QString& address)
{
    if (cSystemRoot::IsConsole())
    {
        return true;
    }
    // Loopback is 127.0.0.0/8, IPv4-mapped or plain, and ::1.
    QString plain = address;
    if (plain.startsWith(QLatin1String("::ffff:")))
    {
        plain = plain.mid(7);
    }
    return plain.startsWith(QLatin1String("127.")) || plain == QLatin1String("::1");
}
