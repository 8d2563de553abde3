/*
 * Keeps six version texts for the screens: four arrive by message from the master's parameters and
 * two come from files read once during construction. The constructor links each mirrored parameter
 * to the one of the same number, and EntrypointMessage then writes the matching array entry
 * whenever such a message arrives. GetText hands out copies, and both sides take the mutex around
 * the array access.
 */
#include "Oru-Core/UIModel/Devices/UIFirmwareVersions.h"

#include "Common/Shared/FileLocations.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/UIModel/Devices/FirmwareVersionsMaster.h"

#include <QFile>
#include <QMutexLocker>

namespace
{
constexpr UWORD kFirstParameter = 0x1000;
constexpr int kNumberOfMirroredTexts = 4;

// The first line of a text file up to its first zero byte; a null text when the file cannot be read.
QString FirstLine(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        return QString();
    }
    QByteArray line = file.readLine();
    const int zero = line.indexOf('\0');
    if (zero >= 0)
    {
        // Cutting at the zero comes before stripping line ends: "1.2", a zero, "x" and a newline
        // leave "1.2".
        line.truncate(zero);
    }
    while (line.endsWith('\n') || line.endsWith('\r'))
    {
        line.chop(1);
    }
    return QString::fromLatin1(line);
}
} // namespace

cUIFirmwareVersions::cUIFirmwareVersions()
    : cNetObject(kObjectName, kNumberOfMirroredTexts)
{
    for (UWORD n = 0; n < kNumberOfMirroredTexts; ++n)
    {
        AddParameterLink(cFirmwareVersionsMaster::kObjectName, kFirstParameter + n, kObjectName, kFirstParameter + n,
                         false, false, true);
    }
    mTexts[TEXT_HELP_SET] = ReadHelpSetVersion();
    mTexts[TEXT_OPERATING_SYSTEM] = ReadOperatingSystemVersion();
}

cUIFirmwareVersions::~cUIFirmwareVersions()
{
    Unregister();
}

void cUIFirmwareVersions::EntrypointMessage(cKivNetMessage* message)
{
    // Signed, so a method below 0x1000 turns negative and goes to the base class. Method 0x1002
    // gives 2, TEXT_DSP_BOARD: the first four eText values must keep the master's parameter order.
    const int n = message->mMethod - kFirstParameter;
    if (n < 0 || n >= kNumberOfMirroredTexts)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    // A zero-terminated text, read no further than the message's data.
    const char* data = reinterpret_cast<const char*>(message->GetDataPointer());
    const UWORD length = message->GetLength();
    int end = 0;
    while (data && end < length && data[end] != '\0')
    {
        ++end;
    }
    const QString text = QString::fromLatin1(data, end);
    QMutexLocker lock(&mMutex);
    mTexts[n] = text;
}

QString cUIFirmwareVersions::GetText(eText text) const
{
    if (text < 0 || text >= NUMBER_OF_TEXTS)
    {
        return QString();
    }
    QMutexLocker lock(&mMutex);
    // The copy is made before the lock is released.
    return mTexts[text];
}

QString cUIFirmwareVersions::ReadHelpSetVersion()
{
    const QString line = FirstLine(GetHelpDirectory() + QStringLiteral("Version.txt"));
    return line.isNull() ? QString::fromLatin1(kHelpVersionUnavailable) : line;
}

QString cUIFirmwareVersions::ReadOperatingSystemVersion()
{
    return FirstLine(GetOSVersionFile()).simplified();
}
