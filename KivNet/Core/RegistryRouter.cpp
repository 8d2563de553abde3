#include "KivNet/Core/RegistryRouter.h"

#include "KivNet/Core/ConnectionTableInterface.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/SyscallThread.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Platform/SystemRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace
{
std::atomic<cRegistryRouter*> gRouter{nullptr};
std::atomic<cSystemBuilder*> gSystemBuilder{nullptr};
std::atomic<IcConnectionTable*> gConnectionTable{nullptr};
std::function<IcConnectionTable*()>& ConnectionTableFactory()
{
    static std::function<IcConnectionTable*()> factory;
    return factory;
}

const char* const kFrameworkMethodNames[] = {
    "M_INVALID_MESSAGE",
    "M_REG_TICK",
    "M_REPLY_OK",
    "M_REPLY_FAIL",
    "M_REG_FIND_OBJECT",
    "M_TEST_PRINT_REGISTRY",
    "M_OBJECT_ADD_TO_INFORM_LIST",
    "M_OBJECT_REMOVE_FROM_INFORM_LIST",
    "M_OBJECT_ADD_TO_DELETE_LIST",
    "M_OBJECT_DELETED",
    "M_ALL_SET_CURRENT_STORE",
    "M_ALL_GET_CURRENT_STORE",
    "M_ALL_COPY_DEFAULT_TO_CURRENT_STORE",
    "M_OBJECT_REMOVE_FROM_DELETE_LIST",
    "M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED",
    "M_ALL_UPDATE_CURRENT_STORE",
    "M_REG_TOCK",
    "M_TEST_PRINT_MESS_POOLS",
};
} // namespace

void SetConnectionTableFactory(std::function<IcConnectionTable*()> factory)
{
    ConnectionTableFactory() = std::move(factory);
}

void WithdrawConnectionTable(IcConnectionTable* table)
{
    IcConnectionTable* expected = table;
    gConnectionTable.compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel);
}

IcConnectionTable* GetConnectionTable()
{
    return gConnectionTable.load(std::memory_order_acquire);
}

cRegistryRouter* GetRegistryRouter()
{
    return gRouter.load(std::memory_order_acquire);
}

cSystemBuilder* GetSystemBuilder()
{
    return gSystemBuilder.load(std::memory_order_acquire);
}

void CreateRegistry()
{
    if (GetRegistryRouter())
    {
        LOG_ERROR("Registry already exists");
        return;
    }
    gRouter.store(new cRegistryRouter, std::memory_order_release);
    gSystemBuilder.store(new cSystemBuilder("KivNet System Builder"), std::memory_order_release);
    if (ConnectionTableFactory())
    {
        gConnectionTable.store(ConnectionTableFactory()(), std::memory_order_release);
    }
}

void DestroyRegistry()
{
    delete gSystemBuilder.exchange(nullptr, std::memory_order_acq_rel);
    delete gConnectionTable.exchange(nullptr, std::memory_order_acq_rel);
    delete gRouter.exchange(nullptr, std::memory_order_acq_rel);
}

void PostNetMessage(const cKivNetMessage* message)
{
    if (message->mConnectionId == 0)
    {
        if (cRegistryRouter* router = GetRegistryRouter())
        {
            router->PostAndWake(message);
        }
        return;
    }
    if (IcConnectionTable* table = GetConnectionTable())
    {
        table->SendByTCP(message);
    }
}

void PostNetMessageByUDP(const cKivNetMessage* message)
{
    if (message->mConnectionId == 0)
    {
        if (cRegistryRouter* router = GetRegistryRouter())
        {
            router->PostAndWake(message);
        }
        return;
    }
    if (IcConnectionTable* table = GetConnectionTable())
    {
        table->SendByUDP(message);
    }
}

void LockRegistry()
{
    if (cRegistryRouter* router = GetRegistryRouter())
    {
        router->RegistryMutex().lock();
    }
}

void UnlockRegistry()
{
    if (cRegistryRouter* router = GetRegistryRouter())
    {
        router->RegistryMutex().unlock();
    }
}

UWORD GetMessageBufferCount()
{
    cRegistryRouter* router = GetRegistryRouter();
    return router ? router->GetMessageBufferCount() : 0;
}

cRegistryRouter::cRegistryRouter()
{
    for (UWORD i = 0; i < kNumberOfHandles; ++i)
    {
        mHandleRing[i] = static_cast<UWORD>(i + 1);
    }
}

cRegistryRouter::~cRegistryRouter()
{
    std::lock_guard<cSpinMutex> lock(mBufferMutex);
    while (mQueuedCount.load() != 0)
    {
        mPool.ReturnKivNetMessage(mMessageBuffer[mReadIndex]);
        mMessageBuffer[mReadIndex] = nullptr;
        mReadIndex = (mReadIndex + 1) % kBufferSize;
        mQueuedCount.fetch_sub(1);
    }
}

void cRegistryRouter::RegisterNetworkObject(cNetObject* object)
{
    std::lock_guard<std::recursive_mutex> lock(mRegistryMutex);
    if (mNameMap.Find(object->GetName()))
    {
        LOG_ERROR("ERROR! Net object name is not unique, %s", object->GetName());
        return;
    }
    mNameMap.Insert(object->GetName(), object);
    const UWORD handle = TakeHandle();
    if (handle == INVALID_HANDLE)
    {
        LOG_ERROR("Registry is full");
        return;
    }
    object->SetHandle(handle);
    mObjectTable[handle] = object;
}

void cRegistryRouter::RemoveFirst(std::vector<cNetObject*>& list, cNetObject* object, size_t& runningIndex,
                                  bool running)
{
    for (size_t i = 0; i < list.size(); ++i)
    {
        if (list[i] == object)
        {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            // Keep a tick or tock in progress on the object it would have reached next.
            if (running && i <= runningIndex && runningIndex > 0)
            {
                --runningIndex;
            }
            else if (running && i <= runningIndex)
            {
                runningIndex = static_cast<size_t>(-1);
            }
            return;
        }
    }
}

void cRegistryRouter::UnregisterNetworkObject(cNetObject* object)
{
    std::lock_guard<std::recursive_mutex> lock(mRegistryMutex);
    RemoveFirst(mTickList, object, mTickIndex, mTicking);
    RemoveFirst(mTockList, object, mTockIndex, mTocking);
    mNameMap.Remove(object->GetName(), object);
    const UWORD handle = object->GetHandle();
    if (handle != INVALID_HANDLE && handle <= kNumberOfHandles && mObjectTable[handle] == object)
    {
        mObjectTable[handle] = nullptr;
        ReleaseHandle(handle);
    }
}

void cRegistryRouter::AddToTickList(cNetObject* object)
{
    std::lock_guard<std::recursive_mutex> lock(mRegistryMutex);
    mTickList.push_back(object);
}

void cRegistryRouter::AddToTockList(cNetObject* object)
{
    std::lock_guard<std::recursive_mutex> lock(mRegistryMutex);
    mTockList.push_back(object);
}

UWORD cRegistryRouter::TakeHandle()
{
    std::lock_guard<std::recursive_mutex> lock(mRegistryMutex);
    const UWORD next = static_cast<UWORD>((mTakePosition + 1) % kNumberOfHandles);
    if (next == mReleasePosition)
    {
        LOG_ERROR("Not enough handles available!");
        return INVALID_HANDLE;
    }
    const UWORD handle = mHandleRing[mTakePosition];
    mTakePosition = next;
    return handle;
}

void cRegistryRouter::ReleaseHandle(UWORD handle)
{
    std::lock_guard<std::recursive_mutex> lock(mRegistryMutex);
    if (mReleasePosition == mTakePosition)
    {
        LOG_ERROR("There are no used handles to release!");
        return;
    }
    mHandleRing[mReleasePosition] = handle;
    mReleasePosition = static_cast<UWORD>((mReleasePosition + 1) % kNumberOfHandles);
}

bool cRegistryRouter::AddMessageToMessageBuffer(const cKivNetMessage* message)
{
    if (message->GetLength() > cKivNetMessagePool::kLargeCapacity)
    {
        mPool.GetKivNetMessage(message->GetLength()); // logs the refusal
        return false;
    }
    bool firstDrop = false;
    {
        std::lock_guard<cSpinMutex> lock(mBufferMutex);
        cKivNetMessage* pooled = mPool.GetKivNetMessage(message->GetLength());
        if (pooled)
        {
            pooled->CopyFrom(*message);
            mMessageBuffer[mWriteIndex] = pooled;
            mWriteIndex = (mWriteIndex + 1) % kBufferSize;
            mQueuedCount.fetch_add(1, std::memory_order_seq_cst);
            return true;
        }
        firstDrop = !mPoolsFullReported;
        mPoolsFullReported = true;
    }
    if (firstDrop)
    {
        LOG_ERROR("Message Pools Full, Message->GetLength() = %X", message->GetLength());
    }
    return false;
}

void cRegistryRouter::PostAndWake(const cKivNetMessage* message)
{
    if (AddMessageToMessageBuffer(message))
    {
        WakeDispatchThread();
    }
}

ULONG cRegistryRouter::DispatchBatch(ULONG limit)
{
    if (!mDispatchEnabled.load(std::memory_order_acquire))
    {
        return 0;
    }
    ULONG count = mQueuedCount.load(std::memory_order_seq_cst);
    count = std::min({count, limit, kBatchSize});
    if (count == 0)
    {
        return 0;
    }
    // Only this thread moves the read index; the slots up to the queued count are filled.
    cKivNetMessage* batch[kBatchSize];
    {
        std::lock_guard<cSpinMutex> lock(mBufferMutex);
        for (ULONG i = 0; i < count; ++i)
        {
            batch[i] = mMessageBuffer[mReadIndex];
            mMessageBuffer[mReadIndex] = nullptr;
            mReadIndex = (mReadIndex + 1) % kBufferSize;
        }
    }
    for (ULONG i = 0; i < count; ++i)
    {
        Deliver(batch[i]);
    }
    {
        std::lock_guard<cSpinMutex> lock(mBufferMutex);
        for (ULONG i = 0; i < count; ++i)
        {
            mPool.ReturnKivNetMessage(batch[i]);
        }
        mQueuedCount.fetch_sub(count, std::memory_order_seq_cst);
    }
    return count;
}

bool cRegistryRouter::DispatchOneMessage()
{
    return DispatchBatch(1) != 0;
}

void cRegistryRouter::DispatchMessages()
{
    while (DispatchBatch(kBatchSize) != 0)
    {
    }
}

void cRegistryRouter::Deliver(cKivNetMessage* message)
{
    std::lock_guard<std::recursive_mutex> lock(mRegistryMutex);
    const UWORD destination = message->mDestination;
    if (destination == 0)
    {
        EntrypointMessage(message);
    }
    else if (destination <= kNumberOfHandles)
    {
        if (cNetObject* object = mObjectTable[destination])
        {
            object->EntrypointMessage(message);
        }
    }
}

void cRegistryRouter::SetDispatchEnabled(bool enabled)
{
    mDispatchEnabled.store(enabled, std::memory_order_release);
}

cNetObject* cRegistryRouter::GetObject(UWORD handle) const
{
    return (handle >= 1 && handle <= kNumberOfHandles) ? mObjectTable[handle] : nullptr;
}

cNetObject* cRegistryRouter::FindObject(const char* name) const
{
    return mNameMap.Find(name);
}

UWORD cRegistryRouter::SmallPoolFree()
{
    std::lock_guard<cSpinMutex> lock(mBufferMutex);
    return mPool.SmallPool().GetNumberFree();
}

UWORD cRegistryRouter::LargePoolFree()
{
    std::lock_guard<cSpinMutex> lock(mBufferMutex);
    return mPool.LargePool().GetNumberFree();
}

void cRegistryRouter::RunTick()
{
    std::lock_guard<std::recursive_mutex> lock(mRegistryMutex);
    mTicking = true;
    for (mTickIndex = 0; mTickIndex < mTickList.size(); ++mTickIndex)
    {
        mTickList[mTickIndex]->ActionTick();
    }
    mTicking = false;
}

void cRegistryRouter::RunTock()
{
    std::lock_guard<std::recursive_mutex> lock(mRegistryMutex);
    mTocking = true;
    for (mTockIndex = 0; mTockIndex < mTockList.size(); ++mTockIndex)
    {
        mTockList[mTockIndex]->ActionTock();
    }
    mTocking = false;
}

void cRegistryRouter::EntrypointMessage(cKivNetMessage* message)
{
    switch (message->mMethod)
    {
    case M_REG_TICK:
        RunTick();
        mRouterMessage.mConnectionId = 0;
        mRouterMessage.mDestination = 0;
        mRouterMessage.mSource = 0;
        mRouterMessage.mMethod = M_REG_TOCK;
        mRouterMessage.SetLength(0);
        PostNetMessage(&mRouterMessage);
        break;
    case M_REG_FIND_OBJECT:
        Find(message);
        break;
    case M_TEST_PRINT_REGISTRY:
        break;
    case M_REG_TOCK:
        RunTock();
        break;
    case M_TEST_PRINT_MESS_POOLS:
        // A diagnostic of this unit that writes a file: a peer may not make it grow.
        if (message->mConnectionId != 0)
        {
            LOG_ERROR("Messpools printout requested over connection %d refused: only this unit may ask for it",
                      message->mConnectionId);
            break;
        }
        PrintMesspools();
        break;
    default:
        LOG_ERROR("Reg EntrypointMessage unknown method 0x%X, Message->mSource = 0x%X, Message->mConnectionId = 0x%X",
                  message->mMethod, message->mSource, message->mConnectionId);
        break;
    }
}

void cRegistryRouter::Find(cKivNetMessage* message)
{
    mRouterMessage.mConnectionId = message->mConnectionId;
    mRouterMessage.mDestination = message->mSource;
    mRouterMessage.mSource = 0;

    // The name must be a terminated string inside the message.
    const UBYTE* data = message->GetDataPointer(0);
    const UWORD length = message->GetLength();
    const void* terminator = (data && length > 0) ? memchr(data, 0, length) : nullptr;
    if (!terminator)
    {
        LOG_ERROR("Find request without a terminated name, Source = 0x%X, ConnId = 0x%X", message->mSource,
                  message->mConnectionId);
        mRouterMessage.mMethod = M_REPLY_FAIL;
        mRouterMessage.SetLength(0);
        PostNetMessage(&mRouterMessage);
        return;
    }
    const char* path = reinterpret_cast<const char*>(data);

    if (const char* slash = strchr(path, '/'))
    {
        // Another unit asks with the unit part already taken off; a path from there would make this unit
        // open connections on a peer's word, and the answer could never reach the requester.
        if (message->mConnectionId != 0)
        {
            LOG_ERROR("Find of \"%s\" from connection %d refused: paths are resolved by the asking unit", path,
                      message->mConnectionId);
            mRouterMessage.mMethod = M_REPLY_FAIL;
            mRouterMessage.SetLength(0);
            PostNetMessage(&mRouterMessage);
            return;
        }
        char unit[128];
        const size_t unitLength = static_cast<size_t>(slash - path);
        IcConnectionTable* table = GetConnectionTable();
        UWORD connectionId = INVALID_CONNECTION;
        if (unitLength < sizeof unit && table)
        {
            memcpy(unit, path, unitLength);
            unit[unitLength] = 0;
            connectionId = table->FindOrOpenConnection(unit);
        }
        if (connectionId == INVALID_CONNECTION)
        {
            mRouterMessage.mMethod = M_REPLY_FAIL;
            mRouterMessage.SetLength(0);
            PostNetMessage(&mRouterMessage);
            return;
        }
        // Ask the other unit's registry; it answers the requester directly.
        cKivNetMessage forward;
        forward.mConnectionId = connectionId;
        forward.mDestination = 0;
        forward.mSource = message->mSource;
        forward.mMethod = message->mMethod;
        const char* objectName = slash + 1;
        forward.SetLength(static_cast<UWORD>(strlen(objectName) + 1));
        forward.SetString(objectName, 0);
        PostNetMessage(&forward);
        return;
    }

    cNetObject* object = mNameMap.Find(path);
    if (object && object->GetHandle() != INVALID_HANDLE)
    {
        mRouterMessage.mMethod = M_REPLY_OK;
        mRouterMessage.SetLength(2);
        mRouterMessage.SetUWORD(object->GetHandle(), 0);
    }
    else
    {
        mRouterMessage.mMethod = M_REPLY_FAIL;
        mRouterMessage.SetLength(0);
    }
    PostNetMessage(&mRouterMessage);
}

void cRegistryRouter::ConnectionClosed(UWORD connectionId)
{
    std::lock_guard<std::recursive_mutex> lock(mRegistryMutex);
    for (UWORD handle = 1; handle <= kNumberOfHandles; ++handle)
    {
        if (cNetObject* object = mObjectTable[handle])
        {
            object->ForgetConnection(connectionId);
        }
    }
}

const char* cRegistryRouter::DescribeHandle(UWORD handle, char* buffer, size_t size) const
{
    if (handle > kNumberOfHandles)
    {
        return "INVALID_HANDLE";
    }
    if (handle == 0)
    {
        return "Registry";
    }
    if (const cNetObject* object = mObjectTable[handle])
    {
        return object->GetName();
    }
    snprintf(buffer, size, "NULL Object - Handle %d", handle);
    return buffer;
}

QString cRegistryRouter::DefaultMesspoolsFile()
{
    return cSystemRoot::HomeFolder() + QLatin1String("/PersistentData/EventLogs/Messpools.txt");
}

void cRegistryRouter::SetMesspoolsFile(const QString& path)
{
    std::lock_guard<std::recursive_mutex> lock(mRegistryMutex);
    mMesspoolsFile = path;
}

QString cRegistryRouter::MesspoolsFile()
{
    std::lock_guard<std::recursive_mutex> lock(mRegistryMutex);
    return mMesspoolsFile.isEmpty() ? DefaultMesspoolsFile() : mMesspoolsFile;
}

void cRegistryRouter::ReportMesspoolsFileFull()
{
    if (!mMesspoolsFileFullReported)
    {
        mMesspoolsFileFullReported = true;
        LOG_ERROR("Messpools.txt has reached its limit of %ld bytes: printouts are cut short", kMesspoolsFileLimit);
    }
}

void cRegistryRouter::PrintMesspools()
{
    std::lock_guard<std::recursive_mutex> registryLock(mRegistryMutex);
    const QString path = MesspoolsFile();
    QDir().mkpath(QFileInfo(path).absolutePath());
    FILE* file = fopen(QFile::encodeName(path).constData(), "a");
    if (!file)
    {
        LOG_ERROR("Could not open Messpools.txt for writing");
        return;
    }
    fseek(file, 0, SEEK_END);
    long size = ftell(file);

    char timeText[64];
    const time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    strftime(timeText, sizeof timeText, "%H:%M:%S %d/%m/%Y", &local);
    char header[128];
    char footer[128];
    const long headerLength = snprintf(header, sizeof header, "-------------------Messpools Printout: %s\n", timeText);
    const long footerLength = snprintf(footer, sizeof footer, "----------------------------------End: %s\n", timeText);
    // Every line is written only when the closing line still fits behind it.
    if (size < 0 || size + headerLength + footerLength > kMesspoolsFileLimit)
    {
        ReportMesspoolsFileFull();
        fclose(file);
        return;
    }
    fputs(header, file);
    size += headerLength;

    std::lock_guard<cSpinMutex> bufferLock(mBufferMutex);
    ULONG index = mReadIndex;
    for (ULONG n = 0; n < mQueuedCount.load(); ++n, index = (index + 1) % kBufferSize)
    {
        const cKivNetMessage* message = mMessageBuffer[index];
        if (!message)
        {
            continue;
        }
        const char* kind;
        char kindBuffer[64];
        int adjusted;
        if (message->mMethod < 256)
        {
            if (message->mMethod <= M_TEST_PRINT_MESS_POOLS)
            {
                snprintf(kindBuffer, sizeof kindBuffer, "Is: %s", kFrameworkMethodNames[message->mMethod]);
                kind = kindBuffer;
            }
            else
            {
                kind = "unspecified base method";
            }
            adjusted = message->mMethod;
        }
        else if (message->mMethod < PARAMETER_BASE)
        {
            kind = "NON_PARAMETER_BASE method";
            adjusted = message->mMethod - NON_PARAMETER_BASE;
        }
        else
        {
            kind = "PARAMETER_BASE method";
            adjusted = message->mMethod - PARAMETER_BASE;
        }
        char sourceBuffer[64];
        const char* source;
        if (message->mConnectionId != 0)
        {
            snprintf(sourceBuffer, sizeof sourceBuffer, "Remote Object - Handle %d", message->mSource);
            source = sourceBuffer;
        }
        else
        {
            source = DescribeHandle(message->mSource, sourceBuffer, sizeof sourceBuffer);
        }
        char destinationBuffer[64];
        const char* destination = DescribeHandle(message->mDestination, destinationBuffer, sizeof destinationBuffer);
        char line[1024];
        snprintf(line, sizeof line,
                 "Message - Connection ID: %d   RawMethod: %d  Adjusted: %d  %s   Length: %d   Source: \"%s\"   "
                 "Destination: \"%s\"",
                 message->mConnectionId, message->mMethod, adjusted, kind, message->GetLength(), source, destination);
        const long lineLength = static_cast<long>(strlen(line)) + 1;
        if (size + lineLength + footerLength > kMesspoolsFileLimit)
        {
            ReportMesspoolsFileFull();
            break;
        }
        fprintf(file, "%s\n", line);
        size += lineLength;
    }
    fputs(footer, file);
    fclose(file);
}
