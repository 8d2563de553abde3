/*
 * Publishes two values of the show manager to network listeners: a flag that is 1 while a recall
 * runs, and the name of the last recalled show. Local changes are stored first and then announced
 * under the registry lock, and a newly linked listener is sent the current value. A name arriving
 * from the network is queued to this object's thread and passed to the manager; the stored copy
 * changes only on the manager's ShowRecalled signal.
 */
#include "Oru-Core/UIModel/Storage/ShowManagerNetObject.h"

#include "Common/AddressBook/EngineParameters.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/UIModel/Storage/ShowManager.h"

#include <cstring>

namespace
{
constexpr UWORD kRecallState = PARAMETER_BASE + 0;
constexpr UWORD kLastShow = PARAMETER_BASE + 1;
// The largest message carries 15000 bytes: the name and its zero byte.
constexpr int kMaximumName = 14999;
} // namespace

cShowManagerNetObject::cShowManagerNetObject(cShowManager* manager)
    : QObject(nullptr), cNetObject(kObjectName, 2), mManager(manager)
{
    // The queued call in EntrypointMessage carries a std::string, which Qt can copy into its event
    // only if the type is registered.
    qRegisterMetaType<std::string>("std::string");
    connect(manager, &cShowManager::ShowRecalled, this, &cShowManagerNetObject::LocalLastShowRecalled);
}

cShowManagerNetObject::~cShowManagerNetObject()
{
    Unregister();
}

void cShowManagerNetObject::ShowRecallStarted()
{
    // The dispatch thread reads the state for new listeners under the same lock.
    cRegistryLocker lock;
    mRecallState = 1;
    InformRecallState();
}

void cShowManagerNetObject::ShowRecallFinished()
{
    cRegistryLocker lock;
    mRecallState = 0;
    InformRecallState();
}

void cShowManagerNetObject::InformRecallState()
{
    // Both callers already hold this lock, so it must stay one that a thread can take again.
    cRegistryLocker lock;
    InformOwnUBYTE(kRecallState, mRecallState);
}

void cShowManagerNetObject::LinkToEditor()
{
    AddParameterLink(kObjectName, kRecallState, "Editor Connection Manager",
                     sEditorConnectionManagerParameters::kHoldRegistrations, false, false, true);
}

QByteArray cShowManagerNetObject::GetLastShowRecalled() const
{
    std::lock_guard<std::mutex> lock(mNameMutex);
    return mName;
}

void cShowManagerNetObject::FillName(cKivNetMessage& message) const
{
    const QByteArray name = GetLastShowRecalled();
    // The length includes the closing zero: "Live" gives 5, with the zero at index 4.
    message.SetLength(static_cast<UWORD>(name.size() + 1));
    for (int i = 0; i < name.size(); ++i)
    {
        message.SetUBYTE(static_cast<UBYTE>(name[i]), i);
    }
    message.SetUBYTE(0, name.size());
}

void cShowManagerNetObject::LocalLastShowRecalled(QString ShowName)
{
    {
        // This block must end before FillName, which locks the same non-recursive mutex again
        // through GetLastShowRecalled. Latin-1 uses one byte per character, so the cut never
        // splits one.
        std::lock_guard<std::mutex> lock(mNameMutex);
        mName = ShowName.toLatin1().left(kMaximumName);
    }
    cRegistryLocker lock;
    cKivNetMessage& message = StartOwnChange(kLastShow, 0);
    FillName(message);
    InformListeners(&message);
}

void cShowManagerNetObject::RemoteLastShowRecalled(std::string ShowName)
{
    mManager->SetRemoteLastShowRecalled(QString::fromLatin1(ShowName.c_str()));
}

void cShowManagerNetObject::EntrypointMessage(cKivNetMessage* message)
{
    switch (message->mMethod)
    {
    case kRecallState:
        LOG_ERROR("Show Recall State cannot be set my a message");
        return;
    case kLastShow:
    {
        const UBYTE* data = message->GetDataPointer(0);
        const size_t length = data ? message->GetLength() : 0;
        const void* end = length ? std::memchr(data, 0, length) : nullptr;
        // The name ends at the first zero byte, or at the message's end if there is none: the
        // bytes A, B, 0, C give size 2.
        const size_t size = end ? static_cast<size_t>(static_cast<const UBYTE*>(end) - data) : length;
        const std::string name(reinterpret_cast<const char*>(data), size);
        QMetaObject::invokeMethod(this, "RemoteLastShowRecalled", Qt::QueuedConnection, Q_ARG(std::string, name));
        return;
    }
    default:
        cNetObject::EntrypointMessage(message);
    }
}

void cShowManagerNetObject::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    switch (parameter)
    {
    case kRecallState:
        mControlMessage.SetLength(1);
        mControlMessage.SetUBYTE(mRecallState, 0);
        break;
    case kLastShow:
        FillName(mControlMessage);
        break;
    default:
        cNetObject::UpdateNewObject(connectionId, handle, method, parameter);
        // Returns here because the message below is filled only for the two parameters above.
        return;
    }
    PostControlMessage(connectionId, handle, method);
}
