/*
 * Keeps the request timeout that the whole process shares, and remembers where a seek found its
 * object so that later control messages go straight there.
 */
#include "Oru-Core/UIModel/Storage/ArchiverRestorerBase.h"

#include "KivNet/Core/RegistryRouter.h"

#include <atomic>

namespace
{
// Atomic, so one thread may set it while another reads it.
std::atomic<int> gRequestTimeoutMs{30000};
} // namespace

void cArchiverRestorerBase::SetRequestTimeoutMs(int milliseconds)
{
    gRequestTimeoutMs = milliseconds;
}

int cArchiverRestorerBase::GetRequestTimeoutMs()
{
    return gRequestTimeoutMs;
}

cArchiverRestorerBase::cArchiverRestorerBase(QObject* parent) : QObject(parent)
{
}

cArchiverRestorerBase::~cArchiverRestorerBase() = default;

cArchiverRestorerSeekObjectBase::cArchiverRestorerSeekObjectBase(QObject* parent, const char* name)
    : cArchiverRestorerBase(parent), cSeekObject(name, 0, false, 0)
{
}

cArchiverRestorerSeekObjectBase::~cArchiverRestorerSeekObjectBase()
{
    // Runs while the cSeekObject part is still whole; a derived class's own members are already
    // gone by then.
    Unregister();
}

void cArchiverRestorerSeekObjectBase::FoundObject(const char* path, UWORD connectionId, UWORD handle)
{
    Q_UNUSED(path);
    if (connectionId == INVALID_CONNECTION)
    {
        return;
    }
    mFoundConnectionId = connectionId;
    mFoundHandle = handle;
    mFound = true;
}

void cArchiverRestorerSeekObjectBase::PostToFoundObject(UWORD method)
{
    // Without a successful seek the message is dropped silently; IsFound() tells beforehand.
    if (!mFound)
    {
        return;
    }
    PostControlMessage(mFoundConnectionId, mFoundHandle, method);
}
