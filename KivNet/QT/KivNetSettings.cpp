/*
 * Keeps one process-wide copy of the connection settings behind a guarded value, and takes from
 * the platform's network policy the address to bind to and the test for this unit's own addresses.
 */
#include "KivNet/QT/KivNetSettings.h"

#include "KivNet/Core/GuardedValue.h"
#include "Platform/NetworkPolicy.h"

#include <QAbstractSocket>
#include <QMetaType>
#include <QNetworkInterface>

#include <string>

namespace
{
tGuardedValue<sKivNetSettings>& Settings()
{
    // Built on the first call, so the settings can be read however early that call comes.
    static tGuardedValue<sKivNetSettings> settings;
    return settings;
}
} // namespace

sKivNetSettings GetKivNetSettings()
{
    return Settings().Get();
}

void SetKivNetSettings(const sKivNetSettings& settings)
{
    Settings().Set(settings);
}

QHostAddress KivNetBindAddress()
{
    const QString address = cNetworkPolicy::BindAddress();
    return address.isEmpty() ? QHostAddress(QHostAddress::AnyIPv4) : QHostAddress(address);
}

bool KivNetIsOwnAddress(const QHostAddress& address)
{
    const QString unitAddress = cNetworkPolicy::UnitAddress();
    if (!unitAddress.isEmpty())
    {
        // Tolerant conversion also matches an IPv4 address reported in its IPv6-mapped form.
        return QHostAddress(unitAddress).isEqual(address, QHostAddress::TolerantConversion);
    }
    for (const QHostAddress& own : QNetworkInterface::allAddresses())
    {
        if (own.isEqual(address, QHostAddress::TolerantConversion))
        {
            return true;
        }
    }
    return false;
}

void RegisterKivNetMetaTypes()
{
    // Queued delivery looks argument types up by name, so these strings must match the spelling in
    // the signal declarations.
    qRegisterMetaType<UWORD>("UWORD");
    qRegisterMetaType<UBYTE>("UBYTE");
    qRegisterMetaType<std::string>("std::string");
    qRegisterMetaType<QAbstractSocket::SocketError>("QAbstractSocket::SocketError");
}
