#include "KivNet/QT/KivNetSettings.h"

#include "Platform/NetworkPolicy.h"

#include <QAbstractSocket>
#include <QMetaType>

#include <string>

#include <mutex>

namespace
{
std::mutex& SettingsMutex()
{
    static std::mutex mutex;
    return mutex;
}

sKivNetSettings& Settings()
{
    static sKivNetSettings settings;
    return settings;
}
} // namespace

sKivNetSettings GetKivNetSettings()
{
    std::lock_guard<std::mutex> lock(SettingsMutex());
    return Settings();
}

void SetKivNetSettings(const sKivNetSettings& settings)
{
    std::lock_guard<std::mutex> lock(SettingsMutex());
    Settings() = settings;
}

QHostAddress KivNetBindAddress()
{
    const QString address = cNetworkPolicy::BindAddress();
    return address.isEmpty() ? QHostAddress(QHostAddress::AnyIPv4) : QHostAddress(address);
}

void RegisterKivNetMetaTypes()
{
    qRegisterMetaType<UWORD>("UWORD");
    qRegisterMetaType<UBYTE>("UBYTE");
    qRegisterMetaType<std::string>("std::string");
    qRegisterMetaType<QAbstractSocket::SocketError>("QAbstractSocket::SocketError");
}
