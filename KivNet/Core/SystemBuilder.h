#pragma once

#include "KivNet/Core/SeekObject.h"

#include <atomic>
#include <deque>
#include <mutex>

// One request to link (or unlink) a parameter of one object to a parameter of another, by name.
struct sParameterLinkingCommand
{
    static constexpr int kPathSize = 128;

    UWORD mSourceMethod = 0;
    UWORD mDestinationMethod = 0;
    char mSourcePath[kPathSize] = {};
    char mDestinationPath[kPathSize] = {};
    UBYTE mUseUDP = 0;
    UBYTE mInformNow = 0;
    UBYTE mUnlink = 0;
    UBYTE mBothWays = 0;
    void* mContext = nullptr;
    // Called when one end cannot be found; the command is then dropped.
    void (*mNotFoundCallback)(sParameterLinkingCommand* command) = nullptr;

    void Clear() { *this = sParameterLinkingCommand(); }
};

// The program-wide seek object "KivNet System Builder": a queue of linking commands worked through one
// after the other. For each it finds the source and then the destination, and sends the source (and,
// both ways, the destination) the message that adds or removes the listener.
//
// An end that cannot be found is sought again on the next action tick rather than at once, so a link to
// an object that does not exist yet waits without flooding the bus; the first miss and the eventual
// success are logged.
class cSystemBuilder : public cSeekObject
{
public:
    // The name every unit's system builder has.
    static constexpr const char* kName = "KivNet System Builder";

    enum eSystemBuilderEvent
    {
        FOUND = 0,
        NOT_FOUND = 1,
        NEXT = 2,
    };
    enum eState
    {
        IDLE = 0,
        SEEKING_SOURCE = 1,
        SEEKING_DESTINATION = 2,
    };

    explicit cSystemBuilder(const char* name);
    ~cSystemBuilder() override;

    // Queues a copy of the command with its both-ways flag replaced; safe from any thread.
    void AddLinkCommandToList(const sParameterLinkingCommand& command, bool bothWays);

    void EntrypointMessage(cKivNetMessage* message) override;
    void ActionTick() override;
    void ForgetConnection(UWORD connectionId) override;
    void FoundObject(const char* path, UWORD connectionId, UWORD handle) override;
    // The object of this path has gone: every queued command naming it at either end is dropped (a later
    // object of the same name queues its own), and the finds remembered are forgotten. A command whose seek is
    // on its way is dropped when the answer comes. Safe from any thread.
    void ForgetObject(const char* path);
    // Every queued command is dropped and the finds remembered are forgotten, as when everything they name
    // goes at once; objects that leave afterwards find nothing of theirs to drop. A command whose seek is on its
    // way is dropped when the answer comes. Safe from any thread.
    void ForgetAllLinks();

    bool IsLinking() const { return mLinking.load(std::memory_order_acquire); }
    // A function called whenever the queue has been worked off (on the thread that worked it off, under the
    // builder's mutex: it may only post), so that work waiting for the builder need not poll it; null for none.
    void SetIdleNotice(void (*notice)()) { mIdleNotice.store(notice, std::memory_order_release); }
    ULONG GetRequested() const { return mRequested.load(std::memory_order_relaxed); }
    ULONG GetMade() const { return mMade.load(std::memory_order_relaxed); }
    UWORD GetQueued() const { return mQueued.load(std::memory_order_relaxed); }
    int GetState() const { return mState; }

protected:
    virtual void LinkingStarted() {}
    virtual void LinkingFinished() {}

private:
    void ProcessEvent(eSystemBuilderEvent event, UWORD connectionId, UWORD handle);
    void ObjectNotFound(const char* path, UWORD connectionId, UWORD handle);
    void SendLinks();
    void NextCommand();
    void DropFront();
    void SeekPath(const char* path);

    std::recursive_mutex mMutex;
    int mState = IDLE;
    std::deque<sParameterLinkingCommand> mCommands;
    UWORD mSourceConnectionId = INVALID_CONNECTION;
    UWORD mSourceHandle = INVALID_HANDLE;
    UWORD mDestinationConnectionId = INVALID_CONNECTION;
    UWORD mDestinationHandle = INVALID_HANDLE;
    std::atomic<UWORD> mQueued{0};
    std::atomic<bool> mLinking{false};
    std::atomic<void (*)()> mIdleNotice{nullptr};
    std::atomic<ULONG> mRequested{0};
    std::atomic<ULONG> mMade{0};
    bool mRetryPending = false;
    bool mDropFront = false;
    ULONG mMisses = 0;
};

// Builds a command (no UDP, no callback, no context).
sParameterLinkingCommand MakeParameterLinkingCommand(const char* sourcePath, UWORD sourceMethod,
                                                     const char* destinationPath, UWORD destinationMethod,
                                                     bool bothWays, bool unlink, bool informNow);

// Tells the system builder that the object of the path has gone (cSystemBuilder::ForgetObject).
void ForgetParameterLinksOf(const char* path);

// Builds such a command and queues it with the system builder.
void AddParameterLink(const char* sourcePath, UWORD sourceMethod, const char* destinationPath, UWORD destinationMethod,
                      bool bothWays, bool unlink, bool informNow);
