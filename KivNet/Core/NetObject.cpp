/*
 * Keeps two kinds of list for a networked object: per parameter, the listeners to inform, and the
 * objects whose listener it is itself, so that either side can tell the other when it goes away.
 * Incoming messages enter at EntrypointMessage, which does the list upkeep and offers the rest to
 * the parameter table. Changes go out through InformListeners. Replies and own changes are built
 * in the one mControlMessage, so each must be filled and sent before the next is started.
 * Unregister has to run before destruction.
 */
#include "KivNet/Core/NetObject.h"

#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ParameterTable.h"
#include "KivNet/Core/RegistryRouter.h"

#include <cstdio>
#include <cstring>

cNetObject::cNetObject(const char* name, UWORD numberOfParameters, bool tick, bool tock)
    : mNumberOfParameters(numberOfParameters)
{
    if (numberOfParameters > kMaximumParameters)
    {
        LOG_ERROR("%s - NumberOfParameters  = 0x%X, exceeds maximum", name ? name : "", numberOfParameters);
    }
    // The trailing parentheses set all list heads to null, which the list walks rely on. An object
    // without parameters still gets an array of one.
    mInformLists = new sInformEntry*[numberOfParameters > 0 ? numberOfParameters : 1]();

    const char* given = name ? name : "";
    const size_t length = strlen(given);
    if (length >= kNameSize)
    {
        LOG_ERROR("ObjectName length too long: %d", static_cast<int>(length));
        LOG_ERROR("Name: \"%s\"", given);
    }
    // A name that is too long is reported above but still used, cut to fit mName.
    snprintf(mName, sizeof mName, "%s", given);

    cRegistryRouter* router = GetRegistryRouter();
    if (!router)
    {
        LOG_ERROR("No registry for object \"%s\"", mName);
        // mRegistered stays false here, so neither Unregister nor the destructor turns to a router
        // for this object.
        return;
    }
    router->RegisterNetworkObject(this);
    if (tick)
    {
        router->AddToTickList(this);
    }
    if (tock)
    {
        router->AddToTockList(this);
    }
    mRegistered = true;
}

cNetObject::~cNetObject()
{
    // A derived destructor is expected to have called Unregister, as cMeterNet's does. By now the
    // derived part is gone and virtual calls end in this class.
    if (mRegistered)
    {
        LOG_ERROR("This object (%s) should have been unregistered by now", mName);
        // Leaving the registry here keeps the router from delivering to a destroyed object.
        Unregister();
    }
    // Has work left only when the object was never registered and Unregister was not called;
    // otherwise the lists are already empty.
    FreeLists();
}

void cNetObject::SetHandle(UWORD handle)
{
    mHandle = handle;
    // SendControlMessage does not set a source, so the handle is stored in the reusable message
    // once, here.
    mControlMessage.mSource = handle;
}

bool cNetObject::RequireLength(const cKivNetMessage* message, UWORD needed) const
{
    // Longer messages pass, so a sender may append fields that this receiver does not read.
    if (message->GetLength() >= needed)
    {
        return true;
    }
    LOG_ERROR("Message too short: Method: 0x%X Length: %d, needs %d, Source: %X, ConnId: %X ObjectName: \"%s\"",
              message->mMethod, message->GetLength(), needed, message->mSource, message->mConnectionId, mName);
    return false;
}

void cNetObject::LogUnknownMethod(const cKivNetMessage* message) const
{
    char text[256];
    snprintf(text, sizeof text, "Unknown Method: %X  Source: %X, ConnId: %X ObjectName: \"%s\"", message->mMethod,
             message->mSource, message->mConnectionId, mName);
    // The finished text goes through "%s", so a percent sign in the object's name is not taken as
    // a format.
    LOG_ERROR("%s", text);
}

void cNetObject::EntrypointMessage(cKivNetMessage* message)
{
    switch (message->mMethod)
    {
    case M_OBJECT_ADD_TO_INFORM_LIST:
        AddObjectToInformList(message);
        break;
    case M_OBJECT_REMOVE_FROM_INFORM_LIST:
        RemoveObjectFromInformList(message);
        break;
    case M_OBJECT_ADD_TO_DELETE_LIST:
        AddObjectToDeleteList(message);
        break;
    case M_OBJECT_DELETED:
        ObjectDeleted(message);
        break;
    case M_OBJECT_REMOVE_FROM_DELETE_LIST:
        RemoveObjectFromDeleteList(message);
        break;
    default:
        // False comes back for a method below PARAMETER_BASE, for an object without a table and
        // for a message the table declines; all three are logged as unknown.
        if (!ReceiveParameter(message))
        {
            LogUnknownMethod(message);
        }
        break;
    }
}

void cNetObject::ActionTick()
{
    LOG_ERROR("Object %s, scanned with no ActionTick?", mName);
}

void cNetObject::ActionTock()
{
    LOG_ERROR("Object %s, tock scanned with no ActionTock?", mName);
}

void cNetObject::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    // Reached when a new listener asked for the current value. An object that has no table, or
    // whose table does not answer for this parameter, must override this method, or the listener
    // gets no value and the error is logged.
    if (mParameterTable &&
        mParameterTable->Reply(*this, connectionId, handle, method, parameter, mParameterPositions))
    {
        return;
    }
    LOG_ERROR("Object Name: \"%s\" SourceMethod: 0x%X, Destination Handle: 0x%X  UpdateNewObject needs overloading to "
              "enable sync-up",
              mName, parameter, handle);
}

const sParameterDescriptor* cNetObject::DescribeParameter(UWORD method) const
{
    return mParameterTable ? mParameterTable->Describe(method, mParameterPositions) : nullptr;
}

void cNetObject::UseParameterTable(const cParameterTableBase& table, UWORD positions)
{
    // Only the address is kept, so the table must outlive the object.
    mParameterTable = &table;
    mParameterPositions = positions;
}

bool cNetObject::ReceiveParameter(cKivNetMessage* message)
{
    // The range test comes first, so methods below PARAMETER_BASE never reach the table.
    return message->mMethod >= PARAMETER_BASE && mParameterTable &&
           mParameterTable->Receive(*this, message, mParameterPositions);
}

bool cNetObject::WriteParameterValue(UWORD method, cKivNetMessage* message) const
{
    return mParameterTable && mParameterTable->Write(*this, method, *message, mParameterPositions);
}

int cNetObject::AcceptStatus(const cKivNetMessage* message, std::initializer_list<sStatusForm> forms,
                             const char* mismatchText) const
{
    // Byte 0 must exist before it can be read as the version.
    if (!RequireLength(message, 1))
    {
        return -1;
    }
    const UBYTE version = message->GetUBYTE(0);
    for (const sStatusForm& form : forms)
    {
        if (form.mVersion == version)
        {
            // Returns the version, 0 to 255, so -1 cannot be confused with one. If version 2 needs
            // 6 bytes, a message of 6 gives 2, while one of 5 is logged by RequireLength and gives
            // -1.
            return RequireLength(message, form.mLength) ? version : -1;
        }
    }
    // A null text makes an unknown version fail silently, for callers that expect other versions
    // to arrive.
    if (mismatchText)
    {
        LOG_ERROR("%s", mismatchText);
    }
    return -1;
}

void cNetObject::SendControlMessage(UWORD connectionId, UWORD destination, UWORD method, UWORD length)
{
    // The payload must already be in mControlMessage; this adds the address, method and length
    // around it. Calls with length 0 send the header fields alone.
    mControlMessage.mConnectionId = connectionId;
    mControlMessage.mDestination = destination;
    mControlMessage.mMethod = method;
    mControlMessage.SetLength(length);
    PostNetMessage(&mControlMessage);
}

void cNetObject::PostControlMessage(UWORD connectionId, UWORD destination, UWORD method)
{
    // Unlike SendControlMessage, this leaves the length as it was last set, so the caller must
    // have set it together with the payload.
    mControlMessage.mConnectionId = connectionId;
    mControlMessage.mDestination = destination;
    mControlMessage.mSource = mHandle;
    mControlMessage.mMethod = method;
    PostNetMessage(&mControlMessage);
}

namespace
{
void PrepareOwnChange(cKivNetMessage& message, UWORD method, UWORD length)
{
    // InformListeners skips the listener whose handle and connection match the message's. The
    // invalid connection keeps an own change from passing for one that a listener sent over a
    // connection.
    message.mConnectionId = INVALID_CONNECTION;
    message.mDestination = INVALID_HANDLE;
    message.mMethod = method;
    message.SetLength(length);
}
} // namespace

cKivNetMessage& cNetObject::StartOwnChange(UWORD method, UWORD length)
{
    PrepareOwnChange(mControlMessage, method, length);
    // The reference is to the shared message: the caller writes the payload into it and then
    // passes it to InformListeners, with no other send in between.
    return mControlMessage;
}

cKivNetMessage& cNetObject::StartOwnValue(bool toListeners, UWORD parameter, UWORD length)
{
    // The method matters only on the way to the listeners, where it selects the inform list. For a
    // single receiver, SendOwnValue supplies address and method later, so both calls must be given
    // the same toListeners.
    if (toListeners)
    {
        return StartOwnChange(parameter, length);
    }
    mControlMessage.SetLength(length);
    return mControlMessage;
}

void cNetObject::SendOwnValue(bool toListeners, UWORD connectionId, UWORD handle, UWORD method)
{
    if (toListeners)
    {
        InformListeners(&mControlMessage);
    }
    else
    {
        // The length set by StartOwnValue is read back, so the caller need not repeat it.
        SendControlMessage(connectionId, handle, method, mControlMessage.GetLength());
    }
}

void cNetObject::InformOwnUBYTE(UWORD method, UBYTE value)
{
    StartOwnChange(method, 1).SetUBYTE(value, 0);
    InformListeners(&mControlMessage);
}

void cNetObject::InformOwnUWORD(UWORD method, UWORD value)
{
    StartOwnChange(method, 2).SetUWORD(value, 0);
    InformListeners(&mControlMessage);
}

void cNetObject::SendOwnUBYTE(UWORD connectionId, UWORD handle, UWORD method, UBYTE value)
{
    mControlMessage.SetLength(1);
    mControlMessage.SetUBYTE(value, 0);
    SendControlMessage(connectionId, handle, method, 1);
}

void cNetObject::SendOwnUWORD(UWORD connectionId, UWORD handle, UWORD method, UWORD value)
{
    mControlMessage.SetLength(2);
    mControlMessage.SetUWORD(value, 0);
    SendControlMessage(connectionId, handle, method, 2);
}

void cNetObject::AddObjectToInformList(const cKivNetMessage* message)
{
    // The request holds the listener's connection at byte 0, its handle at 2, the method it wants
    // to be called with at 4, the watched parameter at 6, the UDP flag at 8 and the inform-now
    // flag at 9, hence 10 bytes.
    if (!RequireLength(message, 10))
    {
        return;
    }
    const UWORD connectionId = message->GetUWORD(0);
    const UWORD handle = message->GetUWORD(2);
    const UWORD method = message->GetUWORD(4);
    const UWORD parameterMethod = message->GetUWORD(6);
    const bool useUDP = message->GetUBYTE(8) != 0;
    const bool informNow = message->GetUBYTE(9) != 0;

    // The lower bound needs its own test, since the subtraction is done in int and a negative
    // result would pass the upper one. With 3 parameters, PARAMETER_BASE + 2 is the last accepted.
    // After Unregister the count is 0, so everything is refused before the null array is indexed.
    if (parameterMethod < PARAMETER_BASE || parameterMethod - PARAMETER_BASE >= mNumberOfParameters)
    {
        LOG_ERROR("Add Parameter out of range Object Name: \"%s\" Parameter: %d, mNumberOfParameters: %d", mName,
                  parameterMethod - PARAMETER_BASE, mNumberOfParameters);
        return;
    }
    // A reference to the list head, so that assigning to it below changes the array itself.
    sInformEntry*& list = mInformLists[parameterMethod - PARAMETER_BASE];
    for (sInformEntry* entry = list; entry; entry = entry->mNext)
    {
        // A repeated request ends here, before a second M_OBJECT_ADD_TO_DELETE_LIST could raise
        // the listener's reference count for the same entry. The existing entry keeps its UDP
        // flag, and no value is sent.
        if (entry->mConnectionId == connectionId && entry->mHandle == handle && entry->mMethod == method)
        {
            return;
        }
    }
    // New entries go in front, so the latest listener is informed first.
    list = new sInformEntry{connectionId, handle, method, useUDP, list};
    // Makes the listener note this object in its delete list, so that it can report its own
    // deletion here later.
    SendControlMessage(connectionId, handle, M_OBJECT_ADD_TO_DELETE_LIST, 0);
    if (informNow)
    {
        UpdateNewObject(connectionId, handle, method, parameterMethod);
    }
}

void cNetObject::RemoveObjectFromInformList(const cKivNetMessage* message)
{
    if (!RequireLength(message, 8))
    {
        return;
    }
    const UWORD connectionId = message->GetUWORD(0);
    const UWORD handle = message->GetUWORD(2);
    const UWORD method = message->GetUWORD(4);
    const UWORD parameterMethod = message->GetUWORD(6);

    if (parameterMethod < PARAMETER_BASE || parameterMethod - PARAMETER_BASE >= mNumberOfParameters)
    {
        LOG_ERROR("Remove Parameter out of range. param: %d,  mNumberOfParameters: %d", parameterMethod - PARAMETER_BASE,
                  mNumberOfParameters);
        return;
    }
    // link points at the pointer that leads to the entry, so the head and a middle entry are
    // unlinked the same way.
    for (sInformEntry** link = &mInformLists[parameterMethod - PARAMETER_BASE]; *link; link = &(*link)->mNext)
    {
        sInformEntry* entry = *link;
        if (entry->mConnectionId == connectionId && entry->mHandle == handle && entry->mMethod == method)
        {
            *link = entry->mNext;
            delete entry;
            // Sent only when an entry was really removed, which balances the one message sent when
            // it was added and keeps the listener's count right.
            SendControlMessage(connectionId, handle, M_OBJECT_REMOVE_FROM_DELETE_LIST, 0);
            return;
        }
    }
}

void cNetObject::AddObjectToDeleteList(const cKivNetMessage* message)
{
    for (sDeleteEntry* entry = mDeleteList; entry; entry = entry->mNext)
    {
        // The other object is identified by the message's header, not its payload. Listening to
        // two parameters of one object raises the count to 2, and it takes two removals to drop
        // the entry.
        if (entry->mConnectionId == message->mConnectionId && entry->mHandle == message->mSource)
        {
            ++entry->mReferenceCount;
            return;
        }
    }
    mDeleteList = new sDeleteEntry{message->mConnectionId, message->mSource, 1, mDeleteList};
}

void cNetObject::RemoveObjectFromDeleteList(const cKivNetMessage* message)
{
    for (sDeleteEntry** link = &mDeleteList; *link; link = &(*link)->mNext)
    {
        sDeleteEntry* entry = *link;
        if (entry->mConnectionId == message->mConnectionId && entry->mHandle == message->mSource)
        {
            // The entry has to stay while another inform list of that object still holds this one.
            // A sender that is not listed is ignored.
            if (--entry->mReferenceCount == 0)
            {
                *link = entry->mNext;
                delete entry;
            }
            return;
        }
    }
}

void cNetObject::ObjectDeleted(const cKivNetMessage* message)
{
    const UWORD connectionId = message->mConnectionId;
    const UWORD handle = message->mSource;
    for (UWORD parameter = 0; parameter < mNumberOfParameters; ++parameter)
    {
        // The loop has no step expression: after an unlink, *link already is the next entry, and
        // advancing as well would skip it.
        for (sInformEntry** link = &mInformLists[parameter]; *link;)
        {
            sInformEntry* entry = *link;
            if (entry->mConnectionId == connectionId && entry->mHandle == handle)
            {
                *link = entry->mNext;
                delete entry;
            }
            else
            {
                link = &entry->mNext;
            }
        }
    }
    // The reference count is disregarded, because the other object is gone and will send no more
    // removals.
    for (sDeleteEntry** link = &mDeleteList; *link;)
    {
        sDeleteEntry* entry = *link;
        if (entry->mConnectionId == connectionId && entry->mHandle == handle)
        {
            *link = entry->mNext;
            delete entry;
        }
        else
        {
            link = &entry->mNext;
        }
    }
}

void cNetObject::ForgetConnection(UWORD connectionId)
{
    // Works like ObjectDeleted but matches the connection alone, so all objects behind it are
    // dropped at once. Nothing is sent to them.
    for (UWORD parameter = 0; parameter < mNumberOfParameters; ++parameter)
    {
        for (sInformEntry** link = &mInformLists[parameter]; *link;)
        {
            sInformEntry* entry = *link;
            if (entry->mConnectionId == connectionId)
            {
                *link = entry->mNext;
                delete entry;
            }
            else
            {
                link = &entry->mNext;
            }
        }
    }
    for (sDeleteEntry** link = &mDeleteList; *link;)
    {
        sDeleteEntry* entry = *link;
        if (entry->mConnectionId == connectionId)
        {
            *link = entry->mNext;
            delete entry;
        }
        else
        {
            link = &entry->mNext;
        }
    }
}

void cNetObject::InformListeners(const cKivNetMessage* message)
{
    // A method below PARAMETER_BASE wraps to a large unsigned number, for example 65535 for one
    // below it, so the single test that follows refuses both ends.
    const UWORD parameter = static_cast<UWORD>(message->mMethod - PARAMETER_BASE);
    if (parameter >= mNumberOfParameters || !mInformLists)
    {
        return;
    }
    sInformEntry* entry = mInformLists[parameter];
    // Leaves before the copy, so a change nobody listens to costs little.
    if (!entry)
    {
        return;
    }
    // The copy is needed because the loop overwrites address and method, while the sender test
    // still compares against the original message, which may be mControlMessage itself.
    mInformMessage.CopyFrom(*message);
    // Listeners see this object as the source, whoever caused the change; AddObjectToDeleteList
    // and ObjectDeleted identify objects by the same field.
    mInformMessage.mSource = mHandle;
    for (; entry; entry = entry->mNext)
    {
        // The sender already knows the value it sent. Sending it back could make two objects that
        // listen to each other echo a change endlessly.
        if (entry->mHandle == message->mSource && entry->mConnectionId == message->mConnectionId)
        {
            continue;
        }
        mInformMessage.mDestination = entry->mHandle;
        mInformMessage.mConnectionId = entry->mConnectionId;
        // Each listener chose its own method number when it was added, so it can differ from the
        // parameter's number here.
        mInformMessage.mMethod = entry->mMethod;
        if (entry->mUseUDP)
        {
            PostNetMessageByUDP(&mInformMessage);
        }
        else
        {
            PostNetMessage(&mInformMessage);
        }
    }
}

UWORD cNetObject::GetNumberOfInformListItems(UWORD parameterMethod) const
{
    // Also covers the time after Unregister, when the count of parameters is 0 and the array is
    // null.
    if (parameterMethod < PARAMETER_BASE || parameterMethod - PARAMETER_BASE >= mNumberOfParameters)
    {
        LOG_ERROR("Parameter out of range Object Name: \"%s\" Parameter: %d", mName, parameterMethod - PARAMETER_BASE);
        return 0;
    }
    UWORD count = 0;
    for (const sInformEntry* entry = mInformLists[parameterMethod - PARAMETER_BASE]; entry; entry = entry->mNext)
    {
        ++count;
    }
    return count;
}

std::vector<cNetObject::sListener> cNetObject::GetListeners(UWORD parameterMethod) const
{
    // The result is a copy, so it stays usable when the lists change afterwards. A parameter out
    // of range gives an empty vector and no log line.
    std::vector<sListener> listeners;
    if (parameterMethod < PARAMETER_BASE || parameterMethod - PARAMETER_BASE >= mNumberOfParameters || !mInformLists)
    {
        return listeners;
    }
    for (const sInformEntry* entry = mInformLists[parameterMethod - PARAMETER_BASE]; entry; entry = entry->mNext)
    {
        listeners.push_back({entry->mConnectionId, entry->mHandle, entry->mMethod});
    }
    return listeners;
}

bool cNetObject::IsFromInformListMember(const cKivNetMessage* message) const
{
    if (message->mMethod < PARAMETER_BASE || message->mMethod - PARAMETER_BASE >= mNumberOfParameters || !mInformLists)
    {
        return false;
    }
    for (const sInformEntry* entry = mInformLists[message->mMethod - PARAMETER_BASE]; entry; entry = entry->mNext)
    {
        // Looks in the list of the parameter the message names and compares connection and handle
        // only, so it does not matter which method the listener registered.
        if (entry->mConnectionId == message->mConnectionId && entry->mHandle == message->mSource)
        {
            return true;
        }
    }
    return false;
}

void cNetObject::Unregister()
{
    if (mRegistered)
    {
        // Leaving the router comes first, so that it no longer has this object registered while
        // the lists are taken apart.
        if (cRegistryRouter* router = GetRegistryRouter())
        {
            router->UnregisterNetworkObject(this);
        }
        mRegistered = false;
    }
    while (sDeleteEntry* entry = mDeleteList)
    {
        mDeleteList = entry->mNext;
        // Tells the objects this one listened to, whose ObjectDeleted then drops it from their
        // inform lists.
        SendControlMessage(entry->mConnectionId, entry->mHandle, M_OBJECT_DELETED, 0);
        delete entry;
    }
    if (mInformLists)
    {
        for (UWORD parameter = 0; parameter < mNumberOfParameters; ++parameter)
        {
            while (sInformEntry* entry = mInformLists[parameter])
            {
                mInformLists[parameter] = entry->mNext;
                // A listener to three parameters is told three times. The first message clears all
                // its entries for this object, and the others find nothing to do.
                SendControlMessage(entry->mConnectionId, entry->mHandle, M_OBJECT_DELETED, 0);
                delete entry;
            }
        }
        delete[] mInformLists;
        mInformLists = nullptr;
        // With the count at 0 and the array null, later calls that ask for a parameter are turned
        // away, and a second Unregister does nothing.
        mNumberOfParameters = 0;
    }
}

void cNetObject::FreeLists()
{
    // Frees the same lists as Unregister but sends no M_OBJECT_DELETED, so the other objects are
    // not told.
    while (sDeleteEntry* entry = mDeleteList)
    {
        mDeleteList = entry->mNext;
        delete entry;
    }
    if (mInformLists)
    {
        for (UWORD parameter = 0; parameter < mNumberOfParameters; ++parameter)
        {
            while (sInformEntry* entry = mInformLists[parameter])
            {
                mInformLists[parameter] = entry->mNext;
                delete entry;
            }
        }
        delete[] mInformLists;
        mInformLists = nullptr;
    }
}
