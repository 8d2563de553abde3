/*
 * Keeps the table of network objects under numeric handles and unique names, drives their periodic
 * tick and tock, and routes messages between them and other units. Free functions wrap three
 * process-wide pointers. CreateRegistry fills them, the posting functions pick the local router or
 * the connection table by connection number, and DestroyRegistry clears and deletes them. Messages
 * for the registry itself arrive in EntrypointMessage, which runs the passes and answers name
 * lookups through Find. One recursive registry mutex covers registration, the lists and the
 * passes, so an object may register or unregister from inside its own tick.
 */
#include "KivNet/Core/RegistryRouter.h"

#include "KivNet/Core/ConnectionTableInterface.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/SystemBuilder.h"
#include "KivNet/Core/SyscallThread.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
// These pointers are stored with release and loaded with acquire, so a thread that sees one
// non-null also sees the finished object behind it.
std::atomic<cRegistryRouter*> gRouter{nullptr};
std::atomic<cSystemBuilder*> gSystemBuilder{nullptr};
std::atomic<IcConnectionTable*> gConnectionTable{nullptr};
std::function<IcConnectionTable*()>& ConnectionTableFactory()
{
    // A function-local static is built on first use, so a factory can be set even during static
    // initialisation of another source file.
    static std::function<IcConnectionTable*()> factory;
    return factory;
}
} // namespace

// Must run before CreateRegistry, the one place that calls the factory. DestroyRegistry deletes
// what the factory returned, so it has to come from new.
void SetConnectionTableFactory(std::function<IcConnectionTable*()> factory)
{
    ConnectionTableFactory() = std::move(factory);
}

void WithdrawConnectionTable(IcConnectionTable* table)
{
    // The exchange clears the global only if it still holds this table, so a late call cannot drop
    // a newer one. Once withdrawn, the table is no longer deleted by DestroyRegistry. A local copy
    // is used because a failed exchange overwrites it.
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
    // The router is published first, so the builder's constructor and the table factory can
    // already reach it through GetRegistryRouter.
    gRouter.store(new cRegistryRouter, std::memory_order_release);
    gSystemBuilder.store(new cSystemBuilder(cSystemBuilder::kName), std::memory_order_release);
    if (ConnectionTableFactory())
    {
        gConnectionTable.store(ConnectionTableFactory()(), std::memory_order_release);
    }
}

// The router goes last, so the destructors of the builder and the table can still find it. Each
// global turns null before its object is deleted, and deleting a null pointer does nothing, so a
// missing table or a repeated call is harmless.
void DestroyRegistry()
{
    delete gSystemBuilder.exchange(nullptr, std::memory_order_acq_rel);
    delete gConnectionTable.exchange(nullptr, std::memory_order_acq_rel);
    delete gRouter.exchange(nullptr, std::memory_order_acq_rel);
}

// Connection 0 means this unit. With no router, or no table for another connection, the message is
// dropped and the caller is not told.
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
    // Local delivery is the same as in PostNetMessage; the transport matters just for messages
    // that leave the unit.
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

// Pair with UnlockRegistry on the same thread. Both look the router up afresh, so the registry
// must not be created or destroyed between them.
void LockRegistry()
{
    if (cRegistryRouter* router = GetRegistryRouter())
    {
        router->LockRegistryInTurn();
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
    : mSlotStore(new cKivNetMessage*[kConnectionQueues * kConnectionShare]())
    , mLocal(mPool.SmallPool(), cKivNetMessagePool::kLargeCount)
{
    // Handles start at 1, which leaves 0 free as the destination that addresses the registry
    // itself.
    for (UWORD i = 0; i < kNumberOfHandles; ++i)
    {
        mHandleRing[i] = static_cast<UWORD>(i + 1);
    }
    cKivNetMessage** next = mSlotStore.get();
    // The connection queues share one allocation: source 1 starts at offset 0, source 2 at
    // kConnectionShare, source 3 at twice that. Source 0 gets no slice. The slices need (kSources
    // - 1) * kConnectionShare slots, so kConnectionQueues must not be smaller than kSources - 1.
    for (UWORD source = 1; source < kSources; ++source)
    {
        mQueues[source].mSlots = next;
        mQueues[source].mCapacity = kConnectionShare;
        next += mQueues[source].mCapacity;
    }
}

// The queued messages go with their pools.
cRegistryRouter::~cRegistryRouter() = default;

void cRegistryRouter::RegisterNetworkObject(cNetObject* object)
{
    // The lock spans the name check and the insert, so two threads cannot both claim a name. A
    // refused duplicate gets no handle and no table entry.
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

// Removes the first match only. While a pass runs it holds the registry mutex, so a removal with
// running set comes from a callback of that pass. Example: at index 2, removing entry 1 moves the
// index to 1; the loop's increment returns it to 2, where the old entry 3 now stands.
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
                // At index 0 there is nothing to step back to. The largest size_t wraps to 0 on
                // the loop's increment, so the object that moved into slot 0 is visited.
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
    // The handle goes back only if the table still maps it to this object. A second call, or one
    // for an object that was refused, therefore cannot put a handle in the ring twice or free
    // another object's.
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

// Handles leave at the take position and return at the release position, so a freed handle waits
// behind those already free before reuse. One entry stays back, so that equal positions can only
// mean that none are out: a ring of 8 hands out at most 7.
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

void cRegistryRouter::SetDispatchEnabled(bool enabled)
{
    mDispatchEnabled.store(enabled, std::memory_order_seq_cst);
    if (enabled)
    {
        // A dispatch thread that went to sleep while dispatch was off looks at the queues again.
        WakeAwaitingDispatchThread();
    }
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
    // The small pool's free list is the local queue's: what is not queued is free.
    std::lock_guard<cSpinMutex> lock(mBufferMutex);
    const ULONG local = mLocal.Queued();
    // The values are unsigned, so the min keeps the subtraction from wrapping below zero. Example:
    // 10 queued locally, 3 of them large, plus 4 small ones held remotely gives 7 + 4 = 11 in use.
    const ULONG localSmall = local - std::min(local, mLocalLarge);
    const ULONG held = localSmall + mRemoteSmall;
    return static_cast<UWORD>(held >= cKivNetMessagePool::kSmallCount ? 0 : cKivNetMessagePool::kSmallCount - held);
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
    // The index is a member so that RemoveFirst can correct it, and the size is read again each
    // round, so an object added during the pass is ticked in the same pass.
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
        // The tock is posted as a message to this registry instead of being called here, so it
        // runs as a dispatch of its own after the tick pass has released the mutex.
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

// Replies are built in the shared mRouterMessage, so each path has to set the method and length
// before posting. The requester's source becomes the destination, and source 0 marks the registry
// as sender.
void cRegistryRouter::Find(cKivNetMessage* message)
{
    mRouterMessage.mConnectionId = message->mConnectionId;
    mRouterMessage.mDestination = message->mSource;
    mRouterMessage.mSource = 0;

    // The name must be a terminated string inside the message.
    const UBYTE* data = message->GetDataPointer(0);
    const UWORD length = message->GetLength();
    // The search stops at the message length. The string functions below rely on the terminator
    // found here to stay inside the message.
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
        // The strict comparison leaves room for the terminator. A unit name of 128 characters or
        // more, or a missing table, keeps the invalid connection and is answered with a failure.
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
        // Keeping the requester's source, not 0, is what lets the answer bypass this registry.
        forward.mSource = message->mSource;
        forward.mMethod = message->mMethod;
        // The split is at the first slash: "unit/obj" asks unit for "obj", sent as 4 bytes with
        // its terminator. In "a/b/c" the rest, "b/c", still holds a slash, which a registry
        // refuses from a connection.
        const char* objectName = slash + 1;
        forward.SetLength(static_cast<UWORD>(strlen(objectName) + 1));
        forward.SetString(objectName, 0);
        PostNetMessage(&forward);
        return;
    }

    cNetObject* object = mNameMap.Find(path);
    // A name can be in the map without a handle, when registration found the ring exhausted. Such
    // an object cannot be addressed, so it counts as not found.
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
    // Holding the mutex over the whole sweep keeps other threads from unregistering an object
    // while it is being told. Handles run from 1 to kNumberOfHandles inclusive, so the table needs
    // one entry more than that.
    std::lock_guard<std::recursive_mutex> lock(mRegistryMutex);
    for (UWORD handle = 1; handle <= kNumberOfHandles; ++handle)
    {
        if (cNetObject* object = mObjectTable[handle])
        {
            object->ForgetConnection(connectionId);
        }
    }
}
