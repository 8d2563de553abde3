#pragma once

#include <QMutex>
#include <QString>

// The texts from which the network settings write the system's interfaces file, and the words they read back.
namespace NetworkInterfacesTemplate
{
constexpr const char* kHeader = "# This file describes the network interfaces available on your system\n"
                                "# and how to activate them. For more information, see interfaces(5).\n";
constexpr const char* kLoopbackBlock = "# The loopback network interface\nauto lo\niface lo inet loopback\n";
constexpr const char* kPrimaryInterface = "# The primary network interface\nauto eth0\n";
constexpr const char* kInterfaceLine = "iface eth0 inet %1\n";
constexpr const char* kAddressLine = "%1address %2\n";
constexpr const char* kNetmaskLine = "%1netmask %2\n";
constexpr const char* kGatewayLine = "%1gateway %2\n";

constexpr const char* kAddressKey = "address";
constexpr const char* kNetmaskKey = "netmask";
constexpr const char* kGatewayKey = "gateway";
constexpr const char* kStaticKey = "static";
constexpr const char* kDhcpKey = "dhcp";

// The whole file: with DHCP the interface line says "dhcp" and the three address lines stay in the file
// commented out with "#"; otherwise it says "static" and the lines are plain.
QString BuildFileText(bool dhcp, const QString& address, const QString& netmask, const QString& gateway);

// Serialises writing and reading of the interfaces file.
QMutex& FileMutex();
} // namespace NetworkInterfacesTemplate
