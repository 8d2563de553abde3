/*
 * Fills the header's line templates to build the text of the interfaces file, and owns the one
 * mutex that users of that file share.
 */
#include "Common/Shared/NetworkInterfacesTemplate.h"

namespace NetworkInterfacesTemplate
{
QString BuildFileText(bool dhcp, const QString& address, const QString& netmask, const QString& gateway)
{
    const QString mark = dhcp ? QStringLiteral("#") : QString();
    QString text = QLatin1String(kHeader);
    text += QLatin1String(kLoopbackBlock);
    text += QLatin1String(kPrimaryInterface);
    text += QString::fromLatin1(kInterfaceLine).arg(QLatin1String(dhcp ? kDhcpKey : kStaticKey));
    // The two-argument arg replaces both places in one pass, so a percent sign in the address is
    // not expanded again.
    text += QString::fromLatin1(kAddressLine).arg(mark, address);
    text += QString::fromLatin1(kNetmaskLine).arg(mark, netmask);
    text += QString::fromLatin1(kGatewayLine).arg(mark, gateway);
    return text;
}

QMutex& FileMutex()
{
    static QMutex mutex;
    return mutex;
}

namespace
{
// Builds the mutex during static initialisation instead of at its first use.
[[maybe_unused]] const bool gMutexBuilt = (FileMutex(), true);
}
} // namespace NetworkInterfacesTemplate
