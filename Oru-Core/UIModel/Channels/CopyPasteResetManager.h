#pragma once

#include "Common/Shared/UserProfile.h"
#include "KivNet/Core/SeekObject.h"
#include "Oru-Core/UIModel/Channels/CopyPasteResetHelpers.h"
#include "Oru-Core/UIModel/Channels/CopyPasteResetSwitchInterpreter.h"

#include <QList>

#include <deque>
#include <functional>
#include <string>
#include <vector>

// "Copy Paste Reset Manager": copies the settings of a processing block (or of a whole channel, or of its mix
// assignments) from one channel strip, pastes them onto another, or resets them to their defaults, all by
// messages: it finds each processing object by name (cCopyPasteResetHelpers), asks it for its versioned status,
// keeps the status in a copy buffer, later sends it to the object of the destination strip, or tells an
// object to load its defaults.
//
// Parameters: 0 copy, 1 paste, 2 reset (each: target, strip type, strip number); 3 done (task 1 copied,
// 2 pasted, 3 reset, then the target), 4 refused (1 cannot copy, 3 cannot paste, 5 cannot reset).
//
// Requests become a queue of commands that run one at a time, one step per seek answer or reply; requests
// that arrive meanwhile wait behind. A paste leaves out the data the logged-in user may not change. Runs on the
// dispatch thread.
class cCopyPasteResetManager : public cSeekObject
{
public:
    static constexpr UWORD kNumberOfParameters = 11;
    static constexpr UBYTE kSlots = 14;
    static constexpr UWORD kLargestStatus = 15000;

    enum eCommandType : UBYTE
    {
        COMMAND_GET_STATUS = 0,
        COMMAND_SET_STATUS = 1,
        COMMAND_RESET_STATUS = 2,
        COMMAND_CLEAR_BUFFER = 3,
        COMMAND_RECORD_SOURCE = 4,
        COMMAND_REPORT_COPIED = 5,
        COMMAND_REPORT_PASTED = 6,
        COMMAND_REPORT_RESET = 7,
    };
    enum eTask : UBYTE
    {
        TASK_COPY = 1,
        TASK_PASTE = 2,
        TASK_RESET = 3,
    };

    struct sCopyPasteResetCommand
    {
        eCommandType mType = COMMAND_GET_STATUS;
        eCopyPasteResetTarget mTarget = CPR_TARGET_CHANNEL;
        eCopyPasteResetDataType mDataType = CPR_DATA_PREAMP;
        sChannelStripKey mKey;
        char mObjectName[cCopyPasteResetHelpers::kNameSize] = {};
    };

    // Whether the logged-in user holds a permission, as its owner knows it (the application asks its user
    // profiles); null grants every permission.
    using tPermissionCheck = std::function<bool(eUserPermissions)>;

    explicit cCopyPasteResetManager(tPermissionCheck permissions);
    ~cCopyPasteResetManager() override;

    void EntrypointMessage(cKivNetMessage* message) override;
    void FoundObject(const char* path, UWORD connectionId, UWORD handle) override;

    // Drops every queued command, clears the copy buffer and the copy sources, and goes idle (a new input or
    // mixer configuration).
    void Reset();

    static QList<eCopyPasteResetDataType> GetDataTypesForTarget(eCopyPasteResetTarget target, UBYTE stripType);
    static bool IsTargetAllowed(eCopyPasteResetTarget target, UBYTE stripType, eTask task);
    QList<eCopyPasteResetDataType> GetPasteDataTypes(eCopyPasteResetTarget target, const sChannelStripKey& destination) const;
    QList<eCopyPasteResetDataType> RemoveForbiddenDataTypes(QList<eCopyPasteResetDataType> list, UBYTE stripType) const;

    // Read access (tests).
    int GetState() const { return mState; }
    size_t GetQueueLength() const { return mQueue.size(); }
    bool HasCopied(eCopyPasteResetDataType dataType) const;

private:
    enum eEvent : UBYTE
    {
        EVENT_SUCCESS = 0,
        EVENT_FAILURE = 1,
    };
    struct sSlot
    {
        bool mFull = false;
        UBYTE mVersion = 0;
        std::vector<UBYTE> mData;
    };
    struct sSource
    {
        eCopyPasteResetTarget mTarget = CPR_TARGET_CHANNEL;
        sChannelStripKey mKey;
        bool mValid = false;
    };

    void CopyMessage(const cKivNetMessage* message);
    void PasteMessage(const cKivNetMessage* message);
    void ResetMessage(const cKivNetMessage* message);
    // Reads a request (target, strip type, number) and checks it: a short one is logged, a target the strip
    // type does not allow for the task is refused with the code, a channel that does not exist is logged; the
    // key of the right input of a pair becomes the left's. False when the request goes no further.
    bool AcceptRequest(const cKivNetMessage* message, eTask task, UBYTE refusal, eCopyPasteResetTarget& target,
                       sChannelStripKey& key);
    // The left input of a linked pair stands for the pair.
    sChannelStripKey Normalise(sChannelStripKey key) const;

    void AddCommandToList(const sCopyPasteResetCommand* command);
    void AddCommand(eCommandType type, eCopyPasteResetTarget target, const sChannelStripKey& key);
    void AddCommandsForTarget(eCopyPasteResetTarget target, const sChannelStripKey& key, eCommandType type,
                              bool bothSides, const QList<eCopyPasteResetDataType>& dataTypes);
    void StartIfIdle();
    void ProcessCommand(const sCopyPasteResetCommand* command);
    void ProcessEvent(eEvent event, const cKivNetMessage* reply);
    void NextCommand();
    void SendRequest(UWORD method, const sCopyPasteResetCommand& command);
    void SendSetStatus(const sCopyPasteResetCommand& command);
    void StoreReply(const sCopyPasteResetCommand& command, const cKivNetMessage* reply);
    void Refuse(UBYTE code);
    void ReportDone(eTask task, eCopyPasteResetTarget target);

    tPermissionCheck mPermissions;
    std::deque<sCopyPasteResetCommand> mQueue;
    int mState = 0;
    UWORD mFoundConnection = 0xFFFF;
    UWORD mFoundHandle = 0xFFFF;
    sSlot mSlots[kSlots];
    sSource mCopySource;
    sSource mRecordedSource;
};
