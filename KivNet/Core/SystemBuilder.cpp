/*
 * Works through a queue of link commands, one at a time: seek the source, seek the destination,
 * send the messages, pop the command and go on. The free functions build commands and hand them to
 * the builder. The command in work stays at the front of mCommands until NextCommand pops it, and
 * mState tells which of its ends is sought. Seek results come in through FoundObject, which drives
 * ProcessEvent; a miss without a callback waits for ActionTick to repeat the seek. The mutex is
 * recursive, so these paths may nest on one thread.
 */
#include "KivNet/Core/SystemBuilder.h"

#include "KivNet/Core/ConnectionTableInterface.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
// The unit part of a path: the text before the first "/", or the whole path.
void UnitPart(const char* path, char* unit, size_t size)
{
    // For "Unit1/Mixer/Gain" the length is 5 and unit becomes "Unit1". The precision in the format
    // stops the copy at the slash, and snprintf terminates the result even when it has to cut it
    // to size.
    const char* slash = strchr(path, '/');
    const size_t length = slash ? static_cast<size_t>(slash - path) : strlen(path);
    snprintf(unit, size, "%.*s", static_cast<int>(length), path);
}

// The longest path accepted has 127 characters, as the terminator needs the last of the 128 bytes.
// A longer one is refused rather than cut, since a cut path could name another object; target then
// keeps what it held. Null counts as an empty path.
bool CopyPath(char* target, const char* path)
{
    const char* text = path ? path : "";
    if (strlen(text) >= static_cast<size_t>(sParameterLinkingCommand::kPathSize))
    {
        LOG_ERROR("Linking path too long (%d characters): %.60s...", static_cast<int>(strlen(text)), text);
        return false;
    }
    snprintf(target, sParameterLinkingCommand::kPathSize, "%s", text);
    return true;
}
} // namespace

sParameterLinkingCommand MakeParameterLinkingCommand(const char* sourcePath, UWORD sourceMethod,
                                                     const char* destinationPath, UWORD destinationMethod,
                                                     bool bothWays, bool unlink, bool informNow)
{
    // The new command starts zeroed, so a path that CopyPath refuses stays empty in it.
    sParameterLinkingCommand command;
    CopyPath(command.mSourcePath, sourcePath);
    CopyPath(command.mDestinationPath, destinationPath);
    command.mSourceMethod = sourceMethod;
    command.mDestinationMethod = destinationMethod;
    command.mBothWays = bothWays ? 1 : 0;
    command.mUnlink = unlink ? 1 : 0;
    command.mInformNow = informNow ? 1 : 0;
    return command;
}

void AddParameterLink(const char* sourcePath, UWORD sourceMethod, const char* destinationPath, UWORD destinationMethod,
                      bool bothWays, bool unlink, bool informNow)
{
    // Neither path may be null here, as strlen reads both. The lengths are checked before the
    // command is built because the built command carries no sign that a path was refused.
    if (strlen(sourcePath) >= static_cast<size_t>(sParameterLinkingCommand::kPathSize) ||
        strlen(destinationPath) >= static_cast<size_t>(sParameterLinkingCommand::kPathSize))
    {
        LOG_ERROR("Link refused, path too long: \"%.60s\" -> \"%.60s\"", sourcePath, destinationPath);
        return;
    }
    cSystemBuilder* builder = GetSystemBuilder();
    if (!builder)
    {
        LOG_ERROR("No system builder for link \"%s\" -> \"%s\"", sourcePath, destinationPath);
        return;
    }
    builder->AddLinkCommandToList(MakeParameterLinkingCommand(sourcePath, sourceMethod, destinationPath,
                                                              destinationMethod, bothWays, unlink, informNow),
                                  bothWays);
}

void ForgetParameterLinksOf(const char* path)
{
    if (cSystemBuilder* builder = GetSystemBuilder())
    {
        builder->ForgetObject(path ? path : "");
    }
}

cSystemBuilder::cSystemBuilder(const char* name)
    : cSeekObject(name, 0, true, 5)
{
}

cSystemBuilder::~cSystemBuilder()
{
    // The mutex and the queue still exist at this point; members are destroyed only after the
    // destructor's body.
    Unregister();
}

void cSystemBuilder::AddLinkCommandToList(const sParameterLinkingCommand& command, bool bothWays)
{
    // A caller may have filled the arrays itself. Comparing and logging the paths later reads up
    // to a terminator, so one must lie within each array.
    if (memchr(command.mSourcePath, 0, sizeof command.mSourcePath) == nullptr ||
        memchr(command.mDestinationPath, 0, sizeof command.mDestinationPath) == nullptr)
    {
        LOG_ERROR("Link refused: a path is not terminated");
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    mQueued.fetch_add(1, std::memory_order_relaxed);
    mRequested.fetch_add(1, std::memory_order_relaxed);
    const bool wasEmpty = mCommands.empty();
    mCommands.push_back(command);
    mCommands.back().mBothWays = bothWays ? 1 : 0;
    // Only a command that finds the list empty starts the machine. One added behind others just
    // waits, and NextCommand reaches it in turn.
    if (!wasEmpty)
    {
        return;
    }
    if (mState != IDLE)
    {
        LOG_ERROR("Empty linking list but not idle");
        return;
    }
    ClearSeekCache();
    // Set before the machine starts, so that the false NextCommand stores when the queue runs dry
    // comes after it and is not overwritten.
    mLinking.store(true, std::memory_order_release);
    LinkingStarted();
    ProcessEvent(NEXT, INVALID_CONNECTION, INVALID_HANDLE);
}

void cSystemBuilder::SeekPath(const char* path)
{
    if (Seek(path) != 0)
    {
        LOG_ERROR("System builder seek already in progress for %s", path);
    }
}

void cSystemBuilder::ProcessEvent(eSystemBuilderEvent event, UWORD connectionId, UWORD handle)
{
    // Rows are the states and columns the events, both in enum order. A plain run goes IDLE with
    // NEXT (seek the source), SEEKING_SOURCE with FOUND (keep it, seek the destination),
    // SEEKING_DESTINATION with FOUND (send, then next command). NOT_FOUND keeps the state and
    // seeks the same end again.
    static const struct
    {
        int mNextState;
        int mAction;
    } kTable[3][3] = {
        {{IDLE, 1}, {IDLE, 1}, {SEEKING_SOURCE, 2}},
        {{SEEKING_DESTINATION, 3}, {SEEKING_SOURCE, 2}, {SEEKING_SOURCE, 2}},
        {{IDLE, 5}, {SEEKING_DESTINATION, 4}, {SEEKING_SOURCE, 2}},
    };
    const auto& cell = kTable[mState][event];
    // Stored before the action runs, because action 5 comes back here through NextCommand. Stored
    // afterwards, IDLE would overwrite the SEEKING_SOURCE that the nested call has set for the
    // next command.
    mState = cell.mNextState;
    switch (cell.mAction)
    {
    case 1:
        LOG_ERROR("ACTION_ERROR");
        break;
    case 2:
        if (!mCommands.empty())
        {
            SeekPath(mCommands.front().mSourcePath);
        }
        break;
    case 3:
        mSourceConnectionId = connectionId;
        mSourceHandle = handle;
        SeekPath(mCommands.front().mDestinationPath);
        break;
    case 4:
        SeekPath(mCommands.front().mDestinationPath);
        break;
    case 5:
        mDestinationConnectionId = connectionId;
        mDestinationHandle = handle;
        SendLinks();
        NextCommand();
        break;
    default:
        break;
    }
}

// Needs both ends found. The counters count commands, not messages: a both-ways link sends two
// messages but adds one to mMade.
void cSystemBuilder::SendLinks()
{
    const sParameterLinkingCommand& command = mCommands.front();
    const bool unlink = command.mUnlink != 0;
    const UWORD method = unlink ? M_OBJECT_REMOVE_FROM_INFORM_LIST : M_OBJECT_ADD_TO_INFORM_LIST;
    // Asks the object at one end to inform (or stop informing) a listener at the other end of one of its
    // parameters: the listener's connection, handle and method, the parameter's method, UDP, inform at once.
    auto request = [this, method, &command](UWORD connectionId, UWORD handle, UWORD listenerConnection,
                                            UWORD listenerHandle, UWORD listenerMethod, UWORD parameterMethod,
                                            UBYTE informNow) {
        mControlMessage.SetLength(10);
        mControlMessage.SetUWORD(listenerConnection, 0);
        mControlMessage.SetUWORD(listenerHandle, 2);
        mControlMessage.SetUWORD(listenerMethod, 4);
        mControlMessage.SetUWORD(parameterMethod, 6);
        mControlMessage.SetUBYTE(command.mUseUDP, 8);
        mControlMessage.SetUBYTE(informNow, 9);
        SendControlMessage(connectionId, handle, method, 10);
    };
    request(mSourceConnectionId, mSourceHandle, mDestinationConnectionId, mDestinationHandle,
            command.mDestinationMethod, command.mSourceMethod, command.mInformNow);
    if (command.mBothWays)
    {
        // The reverse request swaps the ends and the methods and never asks to inform at once.
        // With informNow set, only the source is asked to send its present value, so the two ends
        // do not exchange their old values.
        request(mDestinationConnectionId, mDestinationHandle, mSourceConnectionId, mSourceHandle,
                command.mSourceMethod, command.mDestinationMethod, 0);
    }
    mQueued.fetch_sub(1, std::memory_order_relaxed);
    mMade.fetch_add(1, std::memory_order_relaxed);
}

// Expects the front command to be done with and already taken off mQueued. Misses left in mMisses
// mean that the link was made after retries, so callers that give a command up zero it first.
void cSystemBuilder::NextCommand()
{
    if (mMisses != 0)
    {
        const sParameterLinkingCommand& command = mCommands.front();
        LOG_EVENT("Link made after %u retries: %s -> %s", static_cast<unsigned>(mMisses), command.mSourcePath,
                  command.mDestinationPath);
        mMisses = 0;
    }
    mRetryPending = false;
    mCommands.pop_front();
    if (!mCommands.empty())
    {
        ProcessEvent(NEXT, INVALID_CONNECTION, INVALID_HANDLE);
        return;
    }
    LinkingFinished();
    mLinking.store(false, std::memory_order_release);
    // Called last, when mLinking is already false, so whoever it alerts finds the builder no
    // longer linking. The local copy makes the null test and the call use the same pointer.
    if (void (*notice)() = mIdleNotice.load(std::memory_order_acquire))
    {
        notice();
    }
}

void cSystemBuilder::ForgetObject(const char* path)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    ClearSeekCache();
    if (mCommands.empty())
    {
        return;
    }
    const auto names = [path](const sParameterLinkingCommand& command) {
        return strcmp(command.mSourcePath, path) == 0 || strcmp(command.mDestinationPath, path) == 0;
    };
    // The front is left out because its seek may be under way. If two of three waiting commands
    // name the path, kept ends up two before the end and mQueued falls by 2; the others keep their
    // order.
    const auto kept = std::remove_if(mCommands.begin() + 1, mCommands.end(), names);
    mQueued.fetch_sub(static_cast<UWORD>(mCommands.end() - kept), std::memory_order_relaxed);
    mCommands.erase(kept, mCommands.end());
    if (!names(mCommands.front()))
    {
        return;
    }
    // Popping the front now would let the answer still to come be taken for the next command's.
    // The flag makes FoundObject or ObjectNotFound drop it then.
    if (IsSeekInProgress())
    {
        mDropFront = true;
        return;
    }
    DropFront();
}

void cSystemBuilder::ForgetAllLinks()
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    ClearSeekCache();
    if (mCommands.empty())
    {
        return;
    }
    mQueued.fetch_sub(static_cast<UWORD>(mCommands.size() - 1), std::memory_order_relaxed);
    mCommands.erase(mCommands.begin() + 1, mCommands.end());
    if (IsSeekInProgress())
    {
        mDropFront = true;
        return;
    }
    DropFront();
}

// Gives up the front command at whatever stage it is, without counting it in mMade. Clearing
// mMisses keeps NextCommand from logging it as a link made.
void cSystemBuilder::DropFront()
{
    mDropFront = false;
    mRetryPending = false;
    mMisses = 0;
    mState = IDLE;
    // A find of the gone object may have been remembered while its seek was answered.
    ClearSeekCache();
    mQueued.fetch_sub(1, std::memory_order_relaxed);
    NextCommand();
}

void cSystemBuilder::EntrypointMessage(cKivNetMessage* message)
{
    // Held while the base class handles the message, so the queue and state cannot change under
    // the callbacks that it makes into this class.
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    cSeekObject::EntrypointMessage(message);
}

void cSystemBuilder::FoundObject(const char* path, UWORD connectionId, UWORD handle)
{
    if (mCommands.empty())
    {
        return;
    }
    // Tested before the result is looked at, so that even a successful find is not used for a
    // command already given up.
    if (mDropFront)
    {
        DropFront();
        return;
    }
    if (handle == INVALID_HANDLE)
    {
        ObjectNotFound(path, connectionId, handle);
        return;
    }
    ProcessEvent(FOUND, connectionId, handle);
}

void cSystemBuilder::ObjectNotFound(const char* path, UWORD connectionId, UWORD handle)
{
    (void)connectionId;
    (void)handle;
    if (mCommands.empty())
    {
        return;
    }
    if (mDropFront)
    {
        DropFront();
        return;
    }
    sParameterLinkingCommand& command = mCommands.front();
    if (command.mNotFoundCallback)
    {
        // The callback gets the queued command itself, which stays valid until NextCommand pops
        // it. A command the callback adds finds the list non-empty and simply waits. mMade counts
        // this ending too.
        command.mNotFoundCallback(&command);
        mState = IDLE;
        mQueued.fetch_sub(1, std::memory_order_relaxed);
        mMade.fetch_add(1, std::memory_order_relaxed);
        mMisses = 0;
        NextCommand();
        return;
    }
    if (mMisses == 0)
    {
        LOG_ERROR("Can't find = %s", path);
        LOG_ERROR("mSourcePath = %s, mDestinationPath = %s", command.mSourcePath, command.mDestinationPath);
    }
    ++mMisses;
    // Seek the same end again on the next tick.
    mRetryPending = true;
}

void cSystemBuilder::ActionTick()
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    if (!mRetryPending)
    {
        return;
    }
    // Cleared first, so that a miss during the new seek can ask for another retry. As mState was
    // kept, a missing destination is sought again without seeking the source anew.
    mRetryPending = false;
    if (!mCommands.empty() && !IsSeekInProgress())
    {
        ProcessEvent(NOT_FOUND, INVALID_CONNECTION, INVALID_HANDLE);
    }
}

void cSystemBuilder::ForgetConnection(UWORD connectionId)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    cSeekObject::ForgetConnection(connectionId);
    if (mCommands.empty())
    {
        return;
    }
    const sParameterLinkingCommand& command = mCommands.front();
    char sourceUnit[sParameterLinkingCommand::kPathSize];
    char destinationUnit[sParameterLinkingCommand::kPathSize];
    UnitPart(command.mSourcePath, sourceUnit, sizeof sourceUnit);
    UnitPart(command.mDestinationPath, destinationUnit, sizeof destinationUnit);
    IcConnectionTable* table = GetConnectionTable();
    char host[sParameterLinkingCommand::kPathSize];
    if (!table || !table->GetHostName(connectionId, host, sizeof host))
    {
        return;
    }
    if (strcmp(host, sourceUnit) == 0)
    {
        // The lost connection may never answer. Left set, the flag would make ActionTick skip the
        // retry that ObjectNotFound asks for.
        SetSeekInProgress(false);
        ObjectNotFound(command.mSourcePath, connectionId, INVALID_HANDLE);
    }
    else if (strcmp(host, destinationUnit) == 0)
    {
        SetSeekInProgress(false);
        ObjectNotFound(command.mDestinationPath, connectionId, INVALID_HANDLE);
    }
}
