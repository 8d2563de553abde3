// The store and recall queue of the library manager: one command at a time, each finding its object by name and
// exchanging status messages with it.

#include "Oru-Core/UIModel/Storage/LibraryManager.h"

#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"

#include <cstring>

namespace
{
// One less than the seek buffer, so that a cut path still leaves room for its closing NUL.
constexpr int kMaximumSeekPath = cSeekObject::kPathSize - 1;
} // namespace

size_t cLibraryManager::GetQueuedCommands()
{
    cLock lock(this);
    return mCommands.size();
}

// Appends the commands in order and sets the queue going only if it was empty. Otherwise a command
// is already under way, and NextCommand reaches the new ones in their turn. The callers hold the
// lock; an empty list starts nothing.
void cLibraryManager::Enqueue(std::vector<std::unique_ptr<sLibraryCommand>> commands)
{
    // Taken before the loop, because afterwards a fresh queue can no longer be told from one with
    // a command in progress.
    const bool wasEmpty = mCommands.empty();
    for (std::unique_ptr<sLibraryCommand>& command : commands)
    {
        mCommands.push_back(std::move(command));
    }
    if (wasEmpty && !mCommands.empty())
    {
        StartCurrentCommand();
    }
}

// Starts the seek for the front command without removing it: it stays at the front until
// NextCommand, so every later step finds its key, name and flags there. The queue must not be
// empty.
void cLibraryManager::StartCurrentCommand()
{
    const sLibraryCommand& command = *mCommands.front();
    // Set before the seek, because ProcessEvent judges the answer by this state alone.
    mState = command.IsStore() ? STATE_SEEK_FOR_STORE : STATE_SEEK_FOR_RECALL;
    mWaitingTicks = 0;
    const QByteArray path = command.mObjectName.toLatin1().left(kMaximumSeekPath);
    Seek(path.constData());
}

// Queues one store command per object name, at most 255. Each reply appends one block to the
// library, so the order of the names becomes the order of the blocks, which a recall later uses as
// its data index.
void cLibraryManager::QueueStoreCommands(const sLibraryKey& key, const QStringList& objectNames)
{
    std::vector<std::unique_ptr<sLibraryCommand>> commands;
    for (const QString& name : objectNames.mid(0, sLibrary::kMaximumBlocks))
    {
        auto command = std::make_unique<sLibraryStoreCommand>();
        command->mKey = key;
        command->mObjectName = name;
        commands.push_back(std::move(command));
    }
    Enqueue(std::move(commands));
}

// Lists the library at once, still without data; the blocks arrive one by one through StoreStatus.
// A key that is already taken leaves list and queue untouched.
void cLibraryManager::CreateLibrary(const sLibraryKey& key, const QStringList& objectNames,
                                    const QList<cPatchFlags>* flags)
{
    Q_UNUSED(flags);
    cLock lock(this);
    sLibrary library;
    library.mKey = key;
    if (!AddLibraryToList(library))
    {
        LogKey("Library not unique.", key);
        return;
    }
    if (key.mLocation == LIBRARY_LOCATION_USER)
    {
        AddUpdateEvent(key);
    }
    QueueStoreCommands(key, objectNames);
}

void cLibraryManager::UpdateLibrary(const sLibraryKey& key, const QStringList& objectNames,
                                    const QList<cPatchFlags>* flags)
{
    Q_UNUSED(flags);
    cLock lock(this);
    sLibrary* library = Find(key);
    if (!library)
    {
        LogKey("Library not found.", key);
        return;
    }
    // Blocks are appended, never replaced, so the old ones must go first. The empty list also
    // makes the next StoreStatus count as the first one and call Changed.
    library->mData.clear();
    QueueStoreCommands(key, objectNames);
}

// Queues the recall of one block, picked by its index, to the named object. The index is checked
// only in SendSetStatus, since the library may change while the command waits.
void cLibraryManager::RecallObjectFromLibrary(const sLibraryKey& key, const QString& objectName, UBYTE dataIndex,
                                              const cPatchFlags* flags)
{
    cLock lock(this);
    if (!Find(key))
    {
        LogKey("Library not found.", key);
        return;
    }
    auto command = std::make_unique<sLibraryRecallCommand>();
    command->mKey = key;
    command->mObjectName = objectName;
    command->mDataIndex = dataIndex;
    if (flags && flags->GetNumberOfFlags() > 0)
    {
        command->mFlags = *flags;
    }
    std::vector<std::unique_ptr<sLibraryCommand>> commands;
    commands.push_back(std::move(command));
    Enqueue(std::move(commands));
}

// Pairs names and blocks by position: the third name gets block 2. The limit of 255 keeps the
// index within its byte, and a flags list shorter than the names leaves the remaining commands
// with their default flags.
void cLibraryManager::RecallObjectsFromLibrary(const sLibraryKey& key, const QStringList& objectNames,
                                               const QList<cPatchFlags>* flags)
{
    cLock lock(this);
    if (!Find(key))
    {
        LogKey("Library not found.", key);
        return;
    }
    std::vector<std::unique_ptr<sLibraryCommand>> commands;
    for (int n = 0; n < objectNames.size() && n < sLibrary::kMaximumBlocks; ++n)
    {
        auto command = std::make_unique<sLibraryRecallCommand>();
        command->mKey = key;
        command->mObjectName = objectNames[n];
        command->mDataIndex = static_cast<UBYTE>(n);
        if (flags && n < flags->size() && (*flags)[n].GetNumberOfFlags() > 0)
        {
            command->mFlags = (*flags)[n];
        }
        commands.push_back(std::move(command));
    }
    Enqueue(std::move(commands));
}

// Takes the result of a seek. The connection and handle are kept because the request to the object
// is sent from a later step; an invalid connection means that nothing was found.
void cLibraryManager::FoundObject(const char* path, UWORD connectionId, UWORD handle)
{
    Q_UNUSED(path);
    cLock lock(this);
    mFoundConnectionId = connectionId;
    mFoundHandle = handle;
    ProcessEvent(connectionId == INVALID_CONNECTION ? EVENT_FAILED : EVENT_FOUND, nullptr);
}

// Advances the front command by one step. A store goes from seek to waiting for the status and
// then to StoreStatus; a recall sends its data straight after the seek. FoundObject calls this
// with the lock already held, so the lock must be one that the same thread can take again.
void cLibraryManager::ProcessEvent(eEvent event, const cKivNetMessage* message)
{
    cLock lock(this);
    if (mCommands.empty())
    {
        mState = STATE_IDLE;
        return;
    }
    const bool found = event == EVENT_FOUND;
    switch (mState)
    {
    case STATE_SEEK_FOR_STORE:
        if (found)
        {
            mState = STATE_AWAIT_STATUS;
            SendGetStatus();
        }
        else
        {
            mState = STATE_IDLE;
            LOG_ERROR("Could Not Find Object Handle in Library Manager");
            NextCommand();
        }
        break;
    case STATE_AWAIT_STATUS:
        // Reset before the handler runs, not after: the handler ends in NextCommand, which may
        // already have set the seek state of the next command.
        mState = STATE_IDLE;
        found ? StoreStatus(message) : GetStatusFailed();
        break;
    case STATE_SEEK_FOR_RECALL:
        mState = STATE_IDLE;
        found ? SendSetStatus() : SetStatusFailed();
        break;
    case STATE_IDLE:
        break;
    default:
        LOG_ERROR("Unhandled Action in Library Manager");
        break;
    }
}

// Asks the found object for its status, with one byte per patch flag as the request.
void cLibraryManager::SendGetStatus()
{
    const cPatchFlags& flags = mCommands.front()->GetPatchFlags();
    mControlMessage.SetLength(flags.GetNumberOfFlags());
    for (UWORD i = 0; i < flags.GetNumberOfFlags(); ++i)
    {
        mControlMessage.SetUBYTE(flags.GetFlag(i), i);
    }
    // Lets EntrypointMessage take the next OK or FAIL reply as the answer to this request; without
    // it the reply would go to the base class.
    mBusy = 1;
    // The reply gets the full timeout of its own, however long the seek took.
    mWaitingTicks = 0;
    PostControlMessage(mFoundConnectionId, mFoundHandle, M_ALL_GET_CURRENT_STORE);
}

// Appends the reply's bytes as the library's next block. The library is looked up again because it
// may have been removed between request and reply; the block is then dropped and the queue moves
// on.
void cLibraryManager::StoreStatus(const cKivNetMessage* reply)
{
    mBusy = 0;
    const sLibraryKey key = mCommands.front()->mKey;
    sLibrary* library = Find(key);
    if (!library)
    {
        LogKey("Library not found.", key);
        NextCommand();
        return;
    }
    const bool first = library->mData.isEmpty();
    library->mData.append(QByteArray(reinterpret_cast<const char*>(reply->GetDataPointer(0)), reply->GetLength()));
    if (key.mLocation == LIBRARY_LOCATION_USER)
    {
        AddUpdateEvent(key);
    }
    // Only marked here: the file is written once the queue has run empty, so storing 20 objects
    // does not write it 20 times.
    mDirty[key.mLocation] = true;
    if (first)
    {
        Changed(key.mLocation);
    }
    NextCommand();
}

void cLibraryManager::GetStatusFailed()
{
    const sLibraryCommand& command = *mCommands.front();
    const QByteArray objectName = command.mObjectName.toLocal8Bit();
    LOG_ERROR("Object Could not be Found by Library Manager %s during GetStatus", objectName.constData());
    mBusy = 0;
    const sLibraryKey key = command.mKey;
    if (Remove(key))
    {
        LibraryRemoved(key);
    }
    else
    {
        LOG_ERROR("Error removing Library for unfound object from List %s ", objectName.constData());
        LogKey("Library not found.", key);
    }
    NextCommand();
}

void cLibraryManager::SendSetStatus()
{
    const sLibraryCommand& command = *mCommands.front();
    // The cast holds because the recall state is set only for commands whose IsStore() is false,
    // and the only other kind queued here is the recall command.
    const UBYTE index = static_cast<const sLibraryRecallCommand&>(command).mDataIndex;
    const tLibraryData data = GetCopyOfLibraryDataList(command.mKey);
    if (index >= data.size())
    {
        LOG_ERROR("Library Data Index does not exist in library");
        NextCommand();
        return;
    }
    const QByteArray& block = data[index];
    const cPatchFlags& flags = command.GetPatchFlags();
    const UWORD count = flags.GetNumberOfFlags();
    mControlMessage.SetLength(static_cast<UWORD>(block.size() + (block.isEmpty() ? 0 : count)));
    if (count == 0 || block.isEmpty())
    {
        if (!block.isEmpty())
        {
            std::memcpy(mControlMessage.GetDataPointer(0), block.constData(), static_cast<size_t>(block.size()));
        }
    }
    else
    {
        // The flags go between the first byte of the block and the rest. A block of 4 bytes with 2
        // flags makes 6: block byte 0 at 0, the flags at 1 and 2, block bytes 1 to 3 at 3 to 5.
        mControlMessage.SetUBYTE(static_cast<UBYTE>(block[0]), 0);
        for (UWORD i = 0; i < count; ++i)
        {
            mControlMessage.SetUBYTE(flags.GetFlag(i), 1 + i);
        }
        for (int i = 1; i < block.size(); ++i)
        {
            mControlMessage.SetUBYTE(static_cast<UBYTE>(block[i]), count + i);
        }
    }
    PostControlMessage(mFoundConnectionId, mFoundHandle, M_ALL_SET_CURRENT_STORE);
    // A recall does not wait for a reply: mBusy stays 0, and the next command starts at once.
    NextCommand();
}

void cLibraryManager::SetStatusFailed()
{
    LOG_ERROR("Object Could not be Found by Library Manager %s during SetStatus",
              mCommands.front()->mObjectName.toLocal8Bit().constData());
    NextCommand();
}

// Drops the front command and starts the next one, or writes the changed library files when none
// is left. The pop destroys the command, so no reference to it may be used after this call.
void cLibraryManager::NextCommand()
{
    if (!mCommands.empty())
    {
        mCommands.pop_front();
    }
    mWaitingTicks = 0;
    if (!mCommands.empty())
    {
        StartCurrentCommand();
        return;
    }
    mState = STATE_IDLE;
    for (int location = 0; location < kLocations; ++location)
    {
        if (mDirty[location])
        {
            UpdateLibraryFile(static_cast<eLibraryLocation>(location));
            mDirty[location] = false;
        }
    }
}

// Counts a tick only while a command is waiting, since the tests before the increment end the
// condition early. Runs under the lock that ActionTick takes.
void cLibraryManager::CheckRequestTimeout()
{
    if (mState == STATE_IDLE || mCommands.empty() || ++mWaitingTicks < kRequestTimeoutTicks)
    {
        return;
    }
    // A seek or a status reply that never comes would hold every later request back.
    LOG_ERROR("Library Manager request timed out: %s", mCommands.front()->mObjectName.toLocal8Bit().constData());
    SetSeekInProgress(false);
    // Cleared before the next command starts, so that a late reply to the old request is not taken
    // as a step of the new one.
    mBusy = 0;
    mState = STATE_IDLE;
    NextCommand();
}
