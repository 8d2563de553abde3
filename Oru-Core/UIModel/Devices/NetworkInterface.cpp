/*
 * Reads the Ethernet settings from the system's interfaces file into memory and writes them back
 * by generating the complete file anew. Construction reads the file, fills in a default for each
 * missing address and, if anything was missing, writes the result at once. The setters change the
 * values in memory and write on request, so several changes can share one write. The link state is
 * separate from the file and arrives as a network message.
 */
#include "Oru-Core/UIModel/Devices/NetworkInterface.h"

#include "Common/Audio/Engine/StatusRecord.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Platform/CommandRunner.h"
#include "Platform/SystemRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QTemporaryFile>

namespace
{
const char* const kDefaultAddress = "192.168.1.50";
const char* const kDefaultSubnetMask = "255.255.255.0";
const char* const kDefaultGateway = "192.168.1.254";
constexpr int kCopyTimeoutMs = 30000;

QHostAddress ValueOf(const QByteArray& line)
{
    static const QRegularExpression kDigits(QStringLiteral("\\d{1,3}"));
    const QString text = QString::fromLatin1(line);
    const QRegularExpressionMatch match = kDigits.match(text);
    if (!match.hasMatch())
    {
        return QHostAddress();
    }
    QHostAddress address;
    if (!address.setAddress(text.mid(match.capturedStart()).trimmed()) ||
        address.protocol() != QAbstractSocket::IPv4Protocol)
    {
        return QHostAddress();
    }
    return address;
}
} // namespace

QMutex cNetworkInterface::sInstanceMutex;
cNetworkInterface* cNetworkInterface::sInstance = nullptr;

// The mutex keeps two threads from creating the object twice. The first call reads the file, and
// may rewrite it, while holding the mutex, so it can take much longer than later ones. The pointer
// is valid until Destroy.
cNetworkInterface* cNetworkInterface::Instance()
{
    QMutexLocker lock(&sInstanceMutex);
    if (!sInstance)
    {
        sInstance = new cNetworkInterface;
    }
    return sInstance;
}

void cNetworkInterface::Destroy()
{
    QMutexLocker lock(&sInstanceMutex);
    delete sInstance;
    sInstance = nullptr;
}

cNetworkInterface::cNetworkInterface()
    : cNetObject(kObjectName, 1)
{
    ReadFile();
    AddParameterLink("Ethernet Link Status", PARAMETER_BASE, kObjectName, PARAMETER_BASE, false, false, true);
}

cNetworkInterface::~cNetworkInterface()
{
    Unregister();
}

cNetworkInterface::sSettings cNetworkInterface::Parse(const QByteArray& text)
{
    sSettings settings;
    // Sections are not told apart and a later line overrides an earlier one, so with two "address"
    // lines the last decides.
    for (const QByteArray& line : text.split('\n'))
    {
        if (line.contains("static"))
        {
            settings.mDHCP = false;
        }
        else if (line.contains("dhcp"))
        {
            settings.mDHCP = true;
        }
        else if (line.contains("address"))
        {
            settings.mAddress = ValueOf(line);
        }
        else if (line.contains("netmask"))
        {
            settings.mSubnetMask = ValueOf(line);
        }
        else if (line.contains("gateway"))
        {
            settings.mGateway = ValueOf(line);
        }
    }
    return settings;
}

QByteArray cNetworkInterface::Compose(const sSettings& settings)
{
    // With DHCP the three value lines are written as comments: the system ignores them, but Parse
    // still reads them, so the static addresses survive a period of DHCP.
    const QByteArray comment = settings.mDHCP ? "#" : "";
    QByteArray text;
    // Parse does not skip comments, so the fixed texts here must not contain its keywords, such as
    // "static", "dhcp" or "address".
    text += "# This file describes the network interfaces available on your system\n"
            "# and how to activate them. For more information, see interfaces(5).\n";
    text += "# The loopback network interface\nauto lo\niface lo inet loopback\n";
    text += "# The primary network interface\nauto eth0\n";
    text += QByteArray("iface eth0 inet ") + (settings.mDHCP ? "dhcp" : "static") + "\n";
    text += comment + "address " + settings.mAddress.toString().toLatin1() + "\n";
    text += comment + "netmask " + settings.mSubnetMask.toString().toLatin1() + "\n";
    text += comment + "gateway " + settings.mGateway.toString().toLatin1() + "\n";
    return text;
}

void cNetworkInterface::ReadFile()
{
    // When the file cannot be opened or is too large, mSettings keeps its values. On construction
    // these are null addresses, which the loop below turns into defaults.
    QFile file(cSystemRoot::Path(QString::fromLatin1(kSystemFile)));
    if (!file.open(QIODevice::ReadOnly))
    {
        LOG_ERROR("Could not get file");
        mResetToDefaults = true;
    }
    else if (file.size() > kMaximumFileSize)
    {
        LOG_ERROR("Network interfaces file of %lld bytes refused", static_cast<long long>(file.size()));
        mResetToDefaults = true;
    }
    else
    {
        const sSettings read = Parse(file.read(kMaximumFileSize));
        mSettings = read;
    }
    struct sDefault
    {
        QHostAddress* mValue;
        const char* mText;
    };
    const sDefault defaults[] = {{&mSettings.mAddress, kDefaultAddress},
                                 {&mSettings.mSubnetMask, kDefaultSubnetMask},
                                 {&mSettings.mGateway, kDefaultGateway}};
    for (const sDefault& value : defaults)
    {
        if (value.mValue->isNull())
        {
            value.mValue->setAddress(QString::fromLatin1(value.mText));
            mResetToDefaults = true;
        }
    }
    // The flag stays set after the write, until ClearResetToDefaults, so the owner can still ask
    // about it later.
    if (mResetToDefaults)
    {
        WriteFile();
    }
}

bool cNetworkInterface::WriteFile()
{
    const QString systemPath = cSystemRoot::Path(QString::fromLatin1(kSystemFile));
    const QString temporaryPath = cSystemRoot::Path(QString::fromLatin1(kTemporaryFile));
    QDir().mkpath(QFileInfo(temporaryPath).path());
    // A name of its own, created exclusively and readable by this user only: nobody can lay a link or a file of
    // theirs in its way.
    QTemporaryFile file(temporaryPath + QStringLiteral(".XXXXXX"));
    if (!file.open())
    {
        LOG_ERROR("Could not get temp interfaces file");
        return false;
    }
    const QByteArray text = Compose(mSettings);
    // Without the flush, a full disk might go unnoticed here and the copy below could pick up an
    // incomplete file.
    if (file.write(text) != text.size() || !file.flush())
    {
        LOG_ERROR("Could not write temp interfaces file");
        return false;
    }
    // Closing keeps the file on disk; it is removed when the object goes out of scope, so the copy
    // has to finish within this function.
    file.close();
    // The privileged copy lands beside the system file, is synced and is then renamed over it, so that the
    // system file is at every moment the old one or the new one, whenever the console loses its power.
    const QString stagedPath = systemPath + QStringLiteral(".new");
    struct sStep
    {
        const char* mWhat;
        QStringList mArguments;
    };
    // The staged file lies in the system file's directory because mv is a plain rename only within
    // one file system.
    const sStep steps[] = {
        {"Copying", {QStringLiteral("cp"), file.fileName(), stagedPath}},
        {"Syncing", {QStringLiteral("sync"), stagedPath}},
        {"Renaming", {QStringLiteral("mv"), QStringLiteral("-f"), stagedPath, systemPath}},
    };
    // The first failure ends the sequence, so a file that was not completely copied and synced is
    // never renamed into place. Each step has its own 30-second limit.
    for (const sStep& step : steps)
    {
        const sCommandResult result =
            cCommandRunner::Instance().Run(QStringLiteral("sudo"), step.mArguments, kCopyTimeoutMs);
        if (!result.Succeeded())
        {
            LOG_ERROR("%s the network settings failed (started %d, timed out %d, exit status %d)", step.mWhat,
                      result.mStarted ? 1 : 0, result.mTimedOut ? 1 : 0, result.mExitCode);
            return false;
        }
    }
    return true;
}

// Without writeNow this changes only the value in memory and returns true. A write stores all the
// settings, so a caller can pass false for all but the last change. After a failed write the new
// value stays in memory.
bool cNetworkInterface::SetIPAddress(const QHostAddress& address, bool writeNow)
{
    mSettings.mAddress = address;
    return !writeNow || WriteFile();
}

bool cNetworkInterface::SetSubnetMask(const QHostAddress& mask, bool writeNow)
{
    mSettings.mSubnetMask = mask;
    return !writeNow || WriteFile();
}

bool cNetworkInterface::SetGateway(const QHostAddress& gateway, bool writeNow)
{
    mSettings.mGateway = gateway;
    return !writeNow || WriteFile();
}

bool cNetworkInterface::SetDHCPEnabled(bool enabled, bool writeNow)
{
    mSettings.mDHCP = enabled;
    return !writeNow || WriteFile();
}

void cNetworkInterface::EntrypointMessage(cKivNetMessage* message)
{
    if (message->mMethod != PARAMETER_BASE)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    cStatusReader reader(*message);
    if (!reader.Has(1))
    {
        LOG_ERROR("Ethernet link state without data");
        return;
    }
    mLinkUp = reader.Flag();
}
