/*
 * Chooses socket addresses by asking cSystemRoot::IsConsole() on each call: the console gets
 * unrestricted ones, any other build loopback ones. The unit address is the only state;
 * SetUnitAddress replaces it after IsUnitAddress has accepted the text, and BindAddress reads it
 * through UnitAddress. Sockets bound earlier do not follow a change, so it has to be set first.
 */
#include "Platform/NetworkPolicy.h"

#include "Platform/SystemRoot.h"

#include <QStringList>

#include <mutex>

namespace
{
std::mutex& UnitAddressMutex()
{
    static std::mutex mutex;
    return mutex;
}

QString& UnitAddressText()
{
    // Built on first use, so it is ready even for a caller that runs during static initialisation.
    static QString address = QString::fromLatin1(cNetworkPolicy::kDefaultUnitAddress);
    return address;
}
} // namespace

QString cNetworkPolicy::BindAddress()
{
    return cSystemRoot::IsConsole() ? QString() : UnitAddress();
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

QString cNetworkPolicy::UnitAddress()
{
    if (cSystemRoot::IsConsole())
    {
        return QString();
    }
    std::lock_guard<std::mutex> lock(UnitAddressMutex());
    return UnitAddressText();
}

bool cNetworkPolicy::SetUnitAddress(const QString& address)
{
    if (cSystemRoot::IsConsole() || !IsUnitAddress(address))
    {
        return false;
    }
    std::lock_guard<std::mutex> lock(UnitAddressMutex());
    UnitAddressText() = address;
    return true;
}

bool cNetworkPolicy::IsUnitAddress(const QString& address)
{
    const QStringList parts = address.split(QLatin1Char('.'));
    if (parts.size() != 4)
    {
        return false;
    }
    int bytes[4];
    for (int i = 0; i < 4; ++i)
    {
        // Plain decimal bytes only: digits alone (no sign, no blank), no leading zeros (which some readers take
        // for octal).
        const QString& part = parts[i];
        // Empty parts survive the split, so "127..0.1" gets this far and fails here. Three digits
        // at most keep the sum below at 999 or less, so it cannot overflow.
        if (part.isEmpty() || part.size() > 3 || (part.size() > 1 && part[0] == QLatin1Char('0')))
        {
            return false;
        }
        bytes[i] = 0;
        for (const QChar c : part)
        {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            {
                return false;
            }
            bytes[i] = bytes[i] * 10 + (c.unicode() - '0');
        }
        if (bytes[i] > 255)
        {
            return false;
        }
    }
    const bool network = bytes[1] == 0 && bytes[2] == 0 && bytes[3] == 0;
    const bool broadcast = bytes[1] == 255 && bytes[2] == 255 && bytes[3] == 255;
    return bytes[0] == 127 && !network && !broadcast;
}
