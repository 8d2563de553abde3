/*
 * Points the process-wide system root at a temporary folder tree for the object's lifetime, so
 * nested instances must be destroyed in reverse order to restore the right root.
 */
#include "kit/TempSystemRoot.h"

#include "Platform/SystemRoot.h"

#include <QDir>

cTempSystemRoot::cTempSystemRoot()
    : mPreviousRoot(cSystemRoot::Root())
{
    for (const char* folder : {"/home/ubuntu/Data", "/home/ubuntu/PersistentData", "/mnt/usb-storage", "/tmp", "/dev",
                               "/etc/network"})
    {
        QDir().mkpath(mFolder.path() + QLatin1String(folder));
    }
    cSystemRoot::SetRoot(mFolder.path());
}

cTempSystemRoot::~cTempSystemRoot()
{
    cSystemRoot::SetRoot(mPreviousRoot.isEmpty() ? QStringLiteral("/") : mPreviousRoot);
}
