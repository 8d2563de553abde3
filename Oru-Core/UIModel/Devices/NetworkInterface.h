#pragma once

#include "KivNet/Core/NetObject.h"

#include <QByteArray>
#include <QHostAddress>
#include <QMutex>

// The console computer's Ethernet settings as the operating system's interfaces file holds them
// ("/etc/network/interfaces" under the system root): static address or DHCP, address, subnet mask, gateway. The
// file is read on construction; a missing or incomplete file gives the defaults (192.168.1.50, 255.255.255.0,
// 192.168.1.254) and is written back. Writing puts a complete new file into a private temporary file (created
// exclusively, never through a link) and copies it over the system file with "sudo cp" through the command
// runner; a failed copy is logged and reported to the caller.
//
// "Network Interface", parameter 0x1000: the Ethernet link state (one byte, non-zero up), linked from
// "Ethernet Link Status". One instance at a time, made by the network setup page and destroyed with it.
class cNetworkInterface : public cNetObject
{
public:
    static constexpr const char* kObjectName = "Network Interface";
    static constexpr const char* kSystemFile = "/etc/network/interfaces";
    static constexpr const char* kTemporaryFile = "/tmp/interfaces";
    // A longer file is not the operating system's interfaces file: it is refused unread.
    static constexpr qint64 kMaximumFileSize = 64 * 1024;

    // The values a file gives; a value absent or not an address is null.
    struct sSettings
    {
        QHostAddress mAddress;
        QHostAddress mSubnetMask;
        QHostAddress mGateway;
        bool mDHCP = false;
    };

    static cNetworkInterface* Instance();
    static void Destroy();

    // The values of an interfaces file's text: line by line, the first test that matches decides ("static":
    // DHCP off; "dhcp": on; "address", "netmask", "gateway": the value from the first run of 1 to 3 digits to
    // the end of the line). Commented lines count like the others.
    static sSettings Parse(const QByteArray& text);
    // The file's text for the values.
    static QByteArray Compose(const sSettings& settings);

    bool SetIPAddress(const QHostAddress& address, bool writeNow);
    bool SetSubnetMask(const QHostAddress& mask, bool writeNow);
    bool SetGateway(const QHostAddress& gateway, bool writeNow);
    bool SetDHCPEnabled(bool enabled, bool writeNow);

    QHostAddress GetIPAddress() const { return mSettings.mAddress; }
    QHostAddress GetSubnetMask() const { return mSettings.mSubnetMask; }
    QHostAddress GetGateway() const { return mSettings.mGateway; }
    bool IsDHCPEnabled() const { return mSettings.mDHCP; }
    bool IsEthernetLinkUp() const { return mLinkUp; }
    bool WasResetToDefaults() const { return mResetToDefaults; }
    void ClearResetToDefaults() { mResetToDefaults = false; }

    void ReadFile();
    // False (logged) when the file could not be written or copied into place.
    bool WriteFile();

    void EntrypointMessage(cKivNetMessage* message) override;

private:
    cNetworkInterface();
    ~cNetworkInterface() override;

    static QMutex sInstanceMutex;
    static cNetworkInterface* sInstance;

    sSettings mSettings;
    bool mLinkUp = false;
    bool mResetToDefaults = false;
};
