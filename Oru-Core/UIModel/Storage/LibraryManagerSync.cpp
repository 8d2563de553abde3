// The library manager's network parameters: peers hear of every change to the user libraries and may change
// this console's user libraries.

#include "Oru-Core/UIModel/Storage/LibraryManager.h"

#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/UIModel/Storage/DiskUtilities.h"

// Sorts incoming messages into replies to the queue's own request, changes from peers, and the
// rest, which the base class handles. A reply counts as the queue's only while mBusy is set; a
// seek's outcome arrives through FoundObject instead.
void cLibraryManager::EntrypointMessage(cKivNetMessage* message)
{
    cLock lock(this);
    switch (message->mMethod)
    {
    case M_REPLY_OK:
    case M_REPLY_FAIL:
        if (mBusy)
        {
            ProcessEvent(message->mMethod == M_REPLY_OK ? EVENT_FOUND : EVENT_FAILED, message);
            return;
        }
        break;
    case P_CLEAR:
        PeerClear(message);
        return;
    case P_REMOVE:
        PeerRemove(message);
        return;
    case P_ADD:
        PeerAdd(message);
        return;
    case P_RENAME:
        PeerRename(message);
        return;
    case P_SYNC:
        return;
    default:
        break;
    }
    cSeekObject::EntrypointMessage(message);
}

bool cLibraryManager::AcceptPeerLocation(UBYTE location)
{
    // Peers mirror user libraries: the factory libraries and the stick are this console's own business.
    if (location == LIBRARY_LOCATION_USER)
    {
        return true;
    }
    LOG_ERROR("Library change from a peer for location %d refused", static_cast<int>(location));
    return false;
}

void cLibraryManager::PeerClear(const cKivNetMessage* message)
{
    // The length is tested first, because the location byte can be read only if it is there.
    if (!RequireLength(message, 1) || !AcceptPeerLocation(message->GetUBYTE(0)))
    {
        return;
    }
    ClearLibraries(LIBRARY_LOCATION_USER);
    InformListeners(message);
}

// Removes the named user library and saves the list only if it was there. The message is passed on
// to the listeners in both cases.
void cLibraryManager::PeerRemove(const cKivNetMessage* message)
{
    sLibraryKey key;
    UBYTE location = 0;
    if (!LibraryMessages::ReadKey(*message, 0, key, location) || !AcceptPeerLocation(location))
    {
        return;
    }
    if (Remove(key))
    {
        UpdateLibraryFile(key.mLocation);
        Changed(key.mLocation);
    }
    InformListeners(message);
}

// Adds a library or, when the key is already listed, replaces its data, so receiving the same
// message twice leaves one library.
void cLibraryManager::PeerAdd(const cKivNetMessage* message)
{
    sLibrary library;
    UBYTE location = 0;
    if (!LibraryMessages::ReadKey(*message, 0, library.mKey, location) || !AcceptPeerLocation(location))
    {
        return;
    }
    // Read into a local library, so a message that breaks off halfway leaves the listed one as it
    // was.
    if (!LibraryMessages::ReadBlocks(*message, library.mData))
    {
        LOG_ERROR("Library message from a peer runs past its end");
        return;
    }
    if (sLibrary* existing = Find(library.mKey))
    {
        existing->mData = library.mData;
    }
    else if (!AddLibraryToList(library))
    {
        LogKey("Library not unique.", library.mKey);
        return;
    }
    UpdateLibraryFile(library.mKey.mLocation);
    Changed(library.mKey.mLocation);
    InformListeners(message);
}

// Expects two keys back to back, 66 bytes in all, the old one first. A new key that is already
// listed is refused, which includes a rename to the same key.
void cLibraryManager::PeerRename(const cKivNetMessage* message)
{
    sLibraryKey oldKey;
    sLibraryKey newKey;
    UBYTE oldLocation = 0;
    UBYTE newLocation = 0;
    if (!LibraryMessages::ReadKey(*message, 0, oldKey, oldLocation) ||
        !LibraryMessages::ReadKey(*message, LibraryMessages::kKeySize, newKey, newLocation) ||
        !AcceptPeerLocation(oldLocation) || !AcceptPeerLocation(newLocation))
    {
        return;
    }
    sLibrary* library = Find(oldKey);
    if (!library)
    {
        LogKey("Library not found.", oldKey);
        return;
    }
    if (Find(newKey))
    {
        LogKey("Library not unique.", newKey);
        return;
    }
    // Copied before the removal, because the pointer leads into the list that Remove changes.
    sLibrary moved = *library;
    Remove(oldKey);
    moved.mKey = newKey;
    List(newKey.mLocation)->append(moved);
    // One file is enough: both locations have passed AcceptPeerLocation, so both are the user
    // location.
    UpdateLibraryFile(oldKey.mLocation);
    Changed(oldKey.mLocation);
    InformListeners(message);
}

// Checks for a stuck request on each tick, then sends the collected changes. The pending flag is
// atomic and is read without the lock, so a tick with nothing to send ends early.
void cLibraryManager::ActionTick()
{
    {
        cLock lock(this);
        CheckRequestTimeout();
    }
    if (!mPending.load())
    {
        return;
    }
    SendChangeEvents();
}

// Sends the collected changes in the order they were made, which matters when a library is, for
// example, renamed and then deleted.
void cLibraryManager::SendChangeEvents()
{
    cLock lock(this);
    // Cleared before the list is emptied; clearing it afterwards could wipe out a flag set in the
    // meantime.
    mPending = false;
    while (!mChangeEvents.isEmpty())
    {
        const sLibraryChangeEvent event = mChangeEvents.takeFirst();
        switch (event.mKind)
        {
        case CHANGE_DELETED:
            SendLibraryDeleted(event.mKey);
            break;
        case CHANGE_DATA:
            // The event carries only the key, so the library goes out as it is now. If it has been
            // removed since, BuildLibraryMessage fails and nothing is sent.
            SendLibraryData(event.mKey);
            break;
        case CHANGE_KEY:
            SendLibraryRenamed(event.mKey, event.mSecondKey);
            break;
        default:
            break;
        }
    }
}

void cLibraryManager::SendLibraryDeleted(const sLibraryKey& key)
{
    cLock lock(this);
    LibraryMessages::WriteKey(StartOwnChange(P_REMOVE, LibraryMessages::kKeySize), 0, key);
    InformListeners(&mControlMessage);
}

// Sends the whole library as a P_ADD, which PeerAdd on the other side takes as new or as a
// replacement.
void cLibraryManager::SendLibraryData(const sLibraryKey& key)
{
    cLock lock(this);
    if (BuildLibraryMessage(key))
    {
        // The message object is shared with the requests of the queue, so the address left from an
        // earlier one is reset.
        mControlMessage.mConnectionId = INVALID_CONNECTION;
        mControlMessage.mDestination = INVALID_HANDLE;
        InformListeners(&mControlMessage);
    }
}

void cLibraryManager::SendLibraryRenamed(const sLibraryKey& oldKey, const sLibraryKey& newKey)
{
    cLock lock(this);
    cKivNetMessage& message = StartOwnChange(P_RENAME, 2 * LibraryMessages::kKeySize);
    LibraryMessages::WriteKey(message, 0, oldKey);
    LibraryMessages::WriteKey(message, LibraryMessages::kKeySize, newKey);
    InformListeners(&message);
}

// Fills the shared control message; it must be sent before anything else uses that message, hence
// the lock in the callers as well. False when the key is not listed or the library does not fit
// into a message.
bool cLibraryManager::BuildLibraryMessage(const sLibraryKey& key)
{
    cLock lock(this);
    const sLibrary* library = Find(key);
    if (!library || !LibraryMessages::WriteLibrary(mControlMessage, *library))
    {
        return false;
    }
    mControlMessage.mMethod = P_ADD;
    mControlMessage.mSource = GetHandle();
    return true;
}

// A listener to P_SYNC gets the complete user list instead of a single parameter value; other
// parameters take the usual way.
void cLibraryManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    if (parameter == P_SYNC)
    {
        SyncNewListener(connectionId, handle);
        return;
    }
    cSeekObject::UpdateNewObject(connectionId, handle, method, parameter);
}

// Brings a new listener to the same user libraries: first a clear for it alone, then one P_ADD per
// library through InformListeners. The clear has to come first, as it would otherwise drop the
// libraries just added. Listeners that already have them simply replace equal data.
void cLibraryManager::SyncNewListener(UWORD connectionId, UWORD handle)
{
    cLock lock(this);
    mControlMessage.SetLength(1);
    mControlMessage.SetUBYTE(LIBRARY_LOCATION_USER, 0);
    PostControlMessage(connectionId, handle, P_CLEAR);
    const QList<sLibrary> libraries = mLibraries[LIBRARY_LOCATION_USER];
    for (const sLibrary& library : libraries)
    {
        SendLibraryData(library.mKey);
    }
}
