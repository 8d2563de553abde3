/*
 * Turns copy, paste and reset requests into a queue of small commands and runs them one after
 * another against the processing objects. A request is checked, then expanded into a command per
 * data type, with the object's name, and a closing report. Running such a command starts a seek by
 * name, whose answer enters ProcessEvent; the table there decides whether to ask for a status,
 * send a stored one or load the defaults. Copying fills one slot per data type, which a later
 * paste reads. mState tells what the front command is waiting for, and that command stays in the
 * queue until its step is over.
 */
#include "Oru-Core/UIModel/Channels/CopyPasteResetManager.h"

#include "Common/Audio/Engine/StatusRecord.h"
#include "KivNet/Core/LogRoutines.h"

#include <algorithm>
#include <cstring>

namespace
{
// Requests come in on the first three methods; done and refused go out on the last two. The switch
// interpreter picks among the first three by its mode number, so their order is fixed.
constexpr UWORD kCopyMethod = PARAMETER_BASE + 0;
constexpr UWORD kPasteMethod = PARAMETER_BASE + 1;
constexpr UWORD kResetMethod = PARAMETER_BASE + 2;
constexpr UWORD kDoneMethod = PARAMETER_BASE + 3;
constexpr UWORD kRefusedMethod = PARAMETER_BASE + 4;

// Each code travels as the single byte of a refused message.
constexpr UBYTE kCannotCopy = 1;
constexpr UBYTE kCannotPaste = 3;
constexpr UBYTE kCannotReset = 5;

// The permissions that guard pasting and resetting.
constexpr int kPermissionPreamp = 10;
constexpr int kPermissionEQ = 12;
constexpr int kPermissionDynamics = 13;
constexpr int kPermissionInputDelay = 14;
constexpr int kPermissionExternalInput = 17;
constexpr int kPermissionPEQ = 18;
constexpr int kPermissionGEQ = 19;
constexpr int kPermissionCompressor = 20;
constexpr int kPermissionMixDelay = 21;
constexpr int kPermissionMIDI = 36;

// These ranges depend on the order of the strip type values. The groups lie both here and in
// IsInputLike, so a group is a mix strip when whole channels are pasted but is held to the input
// permissions.
bool IsMixStrip(UBYTE type) { return type >= STRIP_MONO_GROUP && type <= STRIP_STEREO_MATRIX; }
bool IsInputLike(UBYTE type) { return type >= STRIP_INPUT && type <= STRIP_STEREO_GROUP; }
bool IsOutputLike(UBYTE type)
{
    return type == STRIP_MONO_AUX || type == STRIP_STEREO_AUX || (type >= STRIP_MONO_MAIN && type <= STRIP_STEREO_MATRIX);
}

// The data types of each target by strip type, as rows: target, lowest and highest strip type, the data types.
struct sTargetRow
{
    eCopyPasteResetTarget mTarget;
    // Both ends are inclusive, so 8 to 11 covers four strip types.
    UBYTE mFirstType;
    UBYTE mLastType;
    std::initializer_list<eCopyPasteResetDataType> mDataTypes;
};
using D = eCopyPasteResetDataType;
// The first fitting row wins, so a narrow row must stand before a wide one. For mix assignments,
// strip type 1 takes its own row and gets data types 12 and 11, while type 2 falls to the 0 to 255
// row and gets 12 alone. The order within a row is the order in which copy and reset queue the
// data.
const sTargetRow kTargetRows[] = {
    {CPR_TARGET_CHANNEL, 1, 1, {D(2), D(3), D(4), D(5), D(6), D(8), D(9), D(10)}},
    {CPR_TARGET_CHANNEL, 2, 5, {D(2), D(6), D(7), D(8), D(9), D(10)}},
    {CPR_TARGET_CHANNEL, 8, 11, {D(2), D(6), D(7), D(8), D(9), D(10)}},
    {CPR_TARGET_CHANNEL, 12, 12, {D(6)}},
    {CPR_TARGET_CHANNEL, 16, 16, {D(13)}},
    {CPR_TARGET_MIX_ASSIGNMENTS, 1, 1, {D(12), D(11)}},
    {CPR_TARGET_MIX_ASSIGNMENTS, 0, 255, {D(12)}},
    {CPR_TARGET_PREAMP_AND_TRIM, 1, 5, {D(1), D(2)}},
    {CPR_TARGET_PREAMP_AND_TRIM, 6, 7, {D(2)}},
    {CPR_TARGET_PREAMP_AND_TRIM, 8, 11, {D(1), D(2)}},
    {CPR_TARGET_PREAMP, 1, 5, {D(1)}},
    {CPR_TARGET_PREAMP, 8, 11, {D(1)}},
    {CPR_TARGET_TRIM, 1, 11, {D(2)}},
    {CPR_TARGET_HIGH_PASS_FILTER, 1, 1, {D(3)}},
    {CPR_TARGET_GATE, 1, 1, {D(4), D(5)}},
    {CPR_TARGET_GATE_SIDECHAIN_FILTER, 1, 1, {D(5)}},
    {CPR_TARGET_PEQ, 1, 5, {D(6)}},
    {CPR_TARGET_PEQ, 8, 12, {D(6)}},
    {CPR_TARGET_GEQ, 2, 5, {D(7)}},
    {CPR_TARGET_GEQ, 8, 11, {D(7)}},
    {CPR_TARGET_COMPRESSOR, 1, 5, {D(8), D(9)}},
    {CPR_TARGET_COMPRESSOR, 8, 11, {D(8), D(9)}},
    {CPR_TARGET_COMPRESSOR_SIDECHAIN_FILTER, 1, 5, {D(9)}},
    {CPR_TARGET_COMPRESSOR_SIDECHAIN_FILTER, 8, 11, {D(9)}},
};
} // namespace

// The name comes from the interpreter's constant, which is also the name its request links point
// to; the two have to stay the same.
cCopyPasteResetManager::cCopyPasteResetManager(tPermissionCheck permissions)
    : cSeekObject(cCopyPasteResetSwitchInterpreter::kManagerName, kNumberOfParameters, false, 0)
    , mPermissions(std::move(permissions))
{
}

cCopyPasteResetManager::~cCopyPasteResetManager()
{
    // Done here, while the members and overrides of this class still exist.
    Unregister();
}

bool cCopyPasteResetManager::HasCopied(eCopyPasteResetDataType dataType) const
{
    // The range check has to come first, because the data type is used directly as the array
    // index.
    return dataType < kSlots && mSlots[dataType].mFull;
}

// ---- Tables ----

QList<eCopyPasteResetDataType> cCopyPasteResetManager::GetDataTypesForTarget(eCopyPasteResetTarget target,
                                                                              UBYTE stripType)
{
    for (const sTargetRow& row : kTargetRows)
    {
        if (row.mTarget == target && stripType >= row.mFirstType && stripType <= row.mLastType)
        {
            return QList<eCopyPasteResetDataType>(row.mDataTypes);
        }
    }
    // Reached when the strip type has no such block: a gate asked for on type 2, for example, fits
    // no row.
    return {};
}

// Judges by strip type alone; AcceptRequest checks separately that the channel exists. True is no
// promise of data, since the table may still give an empty list.
bool cCopyPasteResetManager::IsTargetAllowed(eCopyPasteResetTarget target, UBYTE stripType, eTask task)
{
    switch (target)
    {
    case CPR_TARGET_CHANNEL:
        return stripType != STRIP_MONO_FX_SEND && stripType != STRIP_STEREO_FX_SEND && stripType != STRIP_DCA &&
               stripType != STRIP_MONO_WEDGE && stripType != STRIP_STEREO_IEM;
    case CPR_TARGET_MIX_ASSIGNMENTS:
        // Resetting is open to more strip types than copying and pasting: types 8, 9, 14 and 15
        // may be reset here but neither copied from nor pasted to.
        if (task == TASK_RESET)
        {
            return stripType >= 1 && stripType <= 15;
        }
        return (stripType >= 1 && stripType <= 7) || (stripType >= 10 && stripType <= 13);
    default:
        return stripType != STRIP_MONO_FX_SEND && stripType != STRIP_STEREO_FX_SEND;
    }
}

// Gives the data types that the last accepted copy and this destination have in common. It works
// from the copy's target and strip type, not from the filled slots, so it can answer while the
// copy is still queued.
QList<eCopyPasteResetDataType> cCopyPasteResetManager::GetPasteDataTypes(eCopyPasteResetTarget target,
                                                                          const sChannelStripKey& destination) const
{
    if (!mCopySource.mValid)
    {
        return {};
    }
    const eCopyPasteResetTarget copied = mCopySource.mTarget;
    const UBYTE copiedType = mCopySource.mKey.mType;
    const QList<eCopyPasteResetDataType> a = GetDataTypesForTarget(copied, copiedType);
    const QList<eCopyPasteResetDataType> b = GetDataTypesForTarget(target, destination.mType);
    // A whole channel goes from mix strip to mix strip or between two strips that are not mixes.
    // Single blocks are not bound by this: a PEQ copied from a type 1 strip can go onto a type 8
    // strip.
    if (copied == CPR_TARGET_CHANNEL && target == CPR_TARGET_CHANNEL &&
        IsMixStrip(copiedType) != IsMixStrip(destination.mType))
    {
        return {};
    }
    if (copied == CPR_TARGET_MIX_ASSIGNMENTS && target == CPR_TARGET_MIX_ASSIGNMENTS &&
        !cCopyPasteResetHelpers::AreMixAssignmentsCompatible(copiedType, destination.mType))
    {
        return {};
    }
    QList<eCopyPasteResetDataType> list;
    // The channel rows of the table do not list the pre-amp, so the intersection below would drop
    // it. Example: pre-amp and trim copied from type 1 gives {1, 2}; pasted onto a whole type 1
    // channel, the intersection is {2}, and with a pre-amp at the destination the result is {1,
    // 2}.
    if ((copied == CPR_TARGET_PREAMP_AND_TRIM || copied == CPR_TARGET_PREAMP) && target == CPR_TARGET_CHANNEL &&
        cCopyPasteResetHelpers::Instance()->HasPreAmp(destination))
    {
        list.append(CPR_DATA_PREAMP);
    }
    // Walking the values upwards makes the paste order independent of the order in the table rows.
    // The last test keeps a pre-amp added above from appearing twice.
    for (int type = CPR_DATA_PREAMP; type <= CPR_DATA_MIDI_STRIP; ++type)
    {
        const auto dataType = static_cast<eCopyPasteResetDataType>(type);
        if (a.contains(dataType) && b.contains(dataType) && !list.contains(dataType))
        {
            list.append(dataType);
        }
    }
    return list;
}

QList<eCopyPasteResetDataType> cCopyPasteResetManager::RemoveForbiddenDataTypes(QList<eCopyPasteResetDataType> list,
                                                                                 UBYTE stripType) const
{
    // Without a permission function nothing is lacking and the list passes unchanged.
    auto lacks = [this](int permission) {
        return mPermissions && !mPermissions(static_cast<eUserPermissions>(permission));
    };
    // A strip type can be in neither range; its pre-amp, compressor and delay then need no
    // permission here.
    const bool inputLike = IsInputLike(stripType);
    const bool outputLike = IsOutputLike(stripType);
    // The same data can hang on different permissions: a PEQ needs permission 12 on an input-like
    // strip or an effects return, but 18 on an output-like one.
    auto forbidden = [&](eCopyPasteResetDataType dataType) {
        switch (dataType)
        {
        case CPR_DATA_PREAMP:
            return (inputLike && lacks(kPermissionPreamp)) || (outputLike && lacks(kPermissionExternalInput));
        case CPR_DATA_HIGH_PASS_FILTER:
            return lacks(kPermissionEQ);
        case CPR_DATA_GATE:
        case CPR_DATA_GATE_SIDECHAIN_FILTER:
            return lacks(kPermissionDynamics);
        case CPR_DATA_PEQ:
            return ((inputLike || stripType == STRIP_FX_RETURN) && lacks(kPermissionEQ)) ||
                   (outputLike && lacks(kPermissionPEQ));
        case CPR_DATA_GEQ:
            return lacks(kPermissionGEQ);
        case CPR_DATA_COMPRESSOR:
        case CPR_DATA_COMPRESSOR_SIDECHAIN_FILTER:
            return (inputLike && lacks(kPermissionDynamics)) || (outputLike && lacks(kPermissionCompressor));
        case CPR_DATA_DELAY:
            return (inputLike && lacks(kPermissionInputDelay)) || (outputLike && lacks(kPermissionMixDelay));
        case CPR_DATA_MIDI_STRIP:
            return stripType == STRIP_MIDI_STRIP && lacks(kPermissionMIDI);
        // Digital attenuator, direct output and mix assignments are not tied to a permission and
        // stay in the list.
        default:
            return false;
        }
    };
    // remove_if keeps the order of what remains, so the commands are still queued in the order of
    // the incoming list.
    list.erase(std::remove_if(list.begin(), list.end(), forbidden), list.end());
    return list;
}

// ---- Requests ----

void cCopyPasteResetManager::EntrypointMessage(cKivNetMessage* message)
{
    switch (message->mMethod)
    {
    case kCopyMethod:
        CopyMessage(message);
        return;
    case kPasteMethod:
        PasteMessage(message);
        return;
    case kResetMethod:
        ResetMessage(message);
        return;
    case M_REPLY_OK:
    case M_REPLY_FAIL:
        // State 2 is the one state that waits for a status reply. Replies at other times, or
        // during a seek, belong to the seek logic and must reach the base class, or the search for
        // an object would not advance.
        if (mState == 2 && !IsSeekInProgress())
        {
            ProcessEvent(message->mMethod == M_REPLY_OK ? EVENT_SUCCESS : EVENT_FAILURE, message);
            return;
        }
        break;
    default:
        break;
    }
    cSeekObject::EntrypointMessage(message);
}

// The target and key are written before the checks, so callers may use them only after a true
// result.
bool cCopyPasteResetManager::AcceptRequest(const cKivNetMessage* message, eTask task, UBYTE refusal,
                                           eCopyPasteResetTarget& target, sChannelStripKey& key)
{
    if (!RequireLength(message, 3))
    {
        return false;
    }
    // The byte order is target, strip type, number, as the switch interpreter writes it.
    cStatusReader reader(*message);
    target = static_cast<eCopyPasteResetTarget>(reader.Byte());
    key.mType = static_cast<eChannelStripType>(reader.Byte());
    key.mNumber = reader.Byte();
    if (!IsTargetAllowed(target, key.mType, task))
    {
        Refuse(refusal);
        return false;
    }
    if (!cCopyPasteResetHelpers::Instance()->ChannelExists(key))
    {
        LOG_ERROR("Requested channel does not exist. Type: %d Number: %d", key.mType, key.mNumber);
        return false;
    }
    // Done last, so that the existence check and its log message use the number that was asked
    // for.
    key = Normalise(key);
    return true;
}

sChannelStripKey cCopyPasteResetManager::Normalise(sChannelStripKey key) const
{
    // Numbers count from zero, so the right input of a pair is the odd one: input 5 of a stereo
    // pair becomes 4, while an unlinked input 5 stays 5.
    if (key.mType == STRIP_INPUT && (key.mNumber & 1) != 0 && cCopyPasteResetHelpers::Instance()->IsStereoChannel(key))
    {
        key.mNumber = static_cast<UBYTE>(key.mNumber - 1);
    }
    return key;
}

// Queues clear, one get per data type, record and report. A strip of type 12 copied as a channel
// has the PEQ alone and so makes four commands: clear, get, record, report.
void cCopyPasteResetManager::CopyMessage(const cKivNetMessage* message)
{
    eCopyPasteResetTarget target;
    sChannelStripKey key;
    if (!AcceptRequest(message, TASK_COPY, kCannotCopy, target, key))
    {
        return;
    }
    // Clearing is queued rather than done at once, because a paste already waiting in the queue
    // still needs the old slots.
    AddCommand(COMMAND_CLEAR_BUFFER, target, key);
    AddCommandsForTarget(target, key, COMMAND_GET_STATUS, false, GetDataTypesForTarget(target, key.mType));
    AddCommand(COMMAND_RECORD_SOURCE, target, key);
    AddCommand(COMMAND_REPORT_COPIED, target, key);
    // Set at once, unlike the slots, so that a paste request arriving before the copy has finished
    // is checked against this copy.
    mCopySource.mTarget = target;
    mCopySource.mKey = key;
    mCopySource.mValid = true;
    StartIfIdle();
}

void cCopyPasteResetManager::PasteMessage(const cKivNetMessage* message)
{
    eCopyPasteResetTarget target;
    sChannelStripKey key;
    if (!AcceptRequest(message, TASK_PASTE, kCannotPaste, target, key))
    {
        return;
    }
    const QList<eCopyPasteResetDataType> list = GetPasteDataTypes(target, key);
    // The refusal depends on what source and destination have in common. Permissions are applied
    // afterwards and can only shorten the list.
    if (list.isEmpty())
    {
        Refuse(kCannotPaste);
        return;
    }
    AddCommandsForTarget(target, key, COMMAND_SET_STATUS, true, RemoveForbiddenDataTypes(list, key.mType));
    AddCommand(COMMAND_REPORT_PASTED, target, key);
    StartIfIdle();
}

void cCopyPasteResetManager::ResetMessage(const cKivNetMessage* message)
{
    eCopyPasteResetTarget target;
    sChannelStripKey key;
    if (!AcceptRequest(message, TASK_RESET, kCannotReset, target, key))
    {
        return;
    }
    // A reset needs no copied data, so the list comes straight from the table for this strip and
    // is then cut down by permission.
    AddCommandsForTarget(target, key, COMMAND_RESET_STATUS, true,
                         RemoveForbiddenDataTypes(GetDataTypesForTarget(target, key.mType), key.mType));
    AddCommand(COMMAND_REPORT_RESET, target, key);
    StartIfIdle();
}

void cCopyPasteResetManager::Reset()
{
    // Emptying the queue also disarms an answer still on its way: ProcessEvent finds no command
    // and stays idle.
    mQueue.clear();
    for (sSlot& slot : mSlots)
    {
        slot = sSlot();
    }
    mCopySource = sSource();
    mRecordedSource = sSource();
    mState = 0;
}

// ---- The command queue ----

void cCopyPasteResetManager::AddCommandToList(const sCopyPasteResetCommand* command)
{
    if (!command)
    {
        LOG_ERROR("Cannot add a NULL command");
        return;
    }
    // The queue holds its own copy, so callers may pass a local variable.
    mQueue.push_back(*command);
}

void cCopyPasteResetManager::AddCommand(eCommandType type, eCopyPasteResetTarget target, const sChannelStripKey& key)
{
    sCopyPasteResetCommand command;
    command.mType = type;
    command.mTarget = target;
    command.mKey = key;
    AddCommandToList(&command);
}

// Resolves the object names when the request arrives, so a command carries all it needs when its
// turn comes. A data type without a name is logged and skipped; the others are still queued.
void cCopyPasteResetManager::AddCommandsForTarget(eCopyPasteResetTarget target, const sChannelStripKey& key,
                                                  eCommandType type, bool bothSides,
                                                  const QList<eCopyPasteResetDataType>& dataTypes)
{
    const cCopyPasteResetHelpers* helpers = cCopyPasteResetHelpers::Instance();
    for (eCopyPasteResetDataType dataType : dataTypes)
    {
        sCopyPasteResetCommand command;
        command.mType = type;
        command.mTarget = target;
        command.mDataType = dataType;
        command.mKey = key;
        if (!helpers->GetDataNetObjectName(dataType, key, false, command.mObjectName))
        {
            LOG_ERROR("Could not get object name for target");
            continue;
        }
        AddCommandToList(&command);
        // There is one slot per data type, so a copy reads the left side alone. Pasting and
        // resetting pass bothSides, so on a stereo channel the right pre-amp and attenuator get
        // the same treatment as the left.
        if (bothSides && (dataType == CPR_DATA_PREAMP || dataType == CPR_DATA_DIGITAL_ATTENUATOR) &&
            helpers->IsStereoChannel(key))
        {
            sCopyPasteResetCommand right = command;
            // Where left and right resolve to the same name, one object serves both sides and a
            // second command would only repeat the first.
            if (helpers->GetDataNetObjectName(dataType, key, true, right.mObjectName) &&
                std::strcmp(right.mObjectName, command.mObjectName) != 0)
            {
                AddCommandToList(&right);
            }
        }
    }
}

// State 0 means that nothing is awaited. In other states the new commands wait behind the running
// one, and NextCommand reaches them in turn.
void cCopyPasteResetManager::StartIfIdle()
{
    if (mState == 0 && !mQueue.empty())
    {
        ProcessCommand(&mQueue.front());
    }
}

// The state has to be set before the seek or event, because ProcessEvent looks up its action by
// it. The pointer refers to the front of the queue and must not be used once ProcessEvent or
// NextCommand has run, as either may remove that command.
void cCopyPasteResetManager::ProcessCommand(const sCopyPasteResetCommand* command)
{
    if (!command)
    {
        mState = 0;
        return;
    }
    switch (command->mType)
    {
    case COMMAND_GET_STATUS:
        mState = 1;
        Seek(command->mObjectName);
        return;
    case COMMAND_SET_STATUS:
        mState = 3;
        Seek(command->mObjectName);
        return;
    case COMMAND_RESET_STATUS:
        mState = 4;
        Seek(command->mObjectName);
        return;
    case COMMAND_CLEAR_BUFFER:
        // Nothing has to be found for this, so success is reported at once and the table does the
        // work in the same call.
        mState = 5;
        ProcessEvent(EVENT_SUCCESS, nullptr);
        return;
    case COMMAND_RECORD_SOURCE:
        mState = 6;
        ProcessEvent(EVENT_SUCCESS, nullptr);
        return;
    case COMMAND_REPORT_COPIED:
    case COMMAND_REPORT_PASTED:
    case COMMAND_REPORT_RESET:
        // Relies on the report commands and the tasks standing in the same order: for a paste, 6 -
        // 5 + 1 = 2, which is TASK_PASTE.
        ReportDone(static_cast<eTask>(command->mType - COMMAND_REPORT_COPIED + TASK_COPY), command->mTarget);
        NextCommand();
        return;
    default:
        LOG_ERROR("Unknown command type: %d", command->mType);
        return;
    }
}

void cCopyPasteResetManager::FoundObject(const char* path, UWORD connectionId, UWORD handle)
{
    (void)path;
    // 0xFFFF stands for an object that was not found.
    if (handle == 0xFFFF)
    {
        ProcessEvent(EVENT_FAILURE, nullptr);
        return;
    }
    // Kept because the messages to the object are sent from ProcessEvent, which is not given the
    // address.
    mFoundConnection = connectionId;
    mFoundHandle = handle;
    ProcessEvent(EVENT_SUCCESS, nullptr);
}

// Looks up the next state and action for the current state and event, does the action and moves on
// to the next command. A failure is logged and the queue continues, so one missing object costs
// its own data and not the rest of the request.
void cCopyPasteResetManager::ProcessEvent(eEvent event, const cKivNetMessage* reply)
{
    // (state, event) -> next state and action.
    static const struct
    {
        // The rows are indexed by state: 1 seeking for a get, 2 awaiting the status, 3 seeking for
        // a set, 4 seeking for a reset, 5 clearing, 6 recording. Example: in state 1 success gives
        // {2, 2}, so the request goes out and state 2 waits; failure gives {0, 1}, an error
        // message.
        UBYTE mState;
        UBYTE mAction;
    } kTransitions[8][2] = {
        {{0, 0}, {0, 0}}, {{2, 2}, {0, 1}}, {{0, 4}, {0, 3}}, {{0, 5}, {0, 6}},
        {{0, 7}, {0, 8}}, {{0, 9}, {0, 1}}, {{0, 10}, {0, 1}}, {{0, 0}, {0, 0}},
    };
    // An answer may arrive after Reset has emptied the queue; without this check front() would be
    // called on an empty deque.
    if (mState < 0 || mState > 7 || mQueue.empty())
    {
        mState = 0;
        return;
    }
    const auto& transition = kTransitions[mState][event];
    mState = transition.mState;
    // This reference stays valid until NextCommand removes the command, so the actions must finish
    // with it before then.
    const sCopyPasteResetCommand& command = mQueue.front();
    switch (transition.mAction)
    {
    case 0:
        break;
    case 1:
        LOG_ERROR("Failed to find object: %s", command.mObjectName);
        break;
    case 2:
        SendRequest(M_ALL_GET_CURRENT_STORE, command);
        // The one action that does not advance the queue: the command stays in front, because
        // StoreReply needs its data type when the reply comes.
        return;
    case 3:
        LOG_ERROR("Failed to find object for get status: %s", command.mObjectName);
        break;
    case 4:
        StoreReply(command, reply);
        break;
    case 5:
        SendSetStatus(command);
        break;
    case 6:
        LOG_ERROR("Failed to find object for set status: %s", command.mObjectName);
        break;
    case 7:
        SendRequest(M_ALL_COPY_DEFAULT_TO_CURRENT_STORE, command);
        break;
    case 8:
        LOG_ERROR("Failed to find object for reset status: %s", command.mObjectName);
        break;
    case 9:
        for (sSlot& slot : mSlots)
        {
            slot = sSlot();
        }
        mRecordedSource = sSource();
        break;
    case 10:
        mRecordedSource.mTarget = command.mTarget;
        mRecordedSource.mKey = command.mKey;
        mRecordedSource.mValid = true;
        break;
    default:
        LOG_ERROR("Unknown action: %d", transition.mAction);
        break;
    }
    NextCommand();
}

// Removes the finished command and starts the one behind it. Commands that need no answer run on
// from here within the same call, so a copy's record and report follow directly after its last
// status.
void cCopyPasteResetManager::NextCommand()
{
    if (!mQueue.empty())
    {
        mQueue.pop_front();
    }
    // The report commands set no state of their own, so the old one must be cleared before they
    // run.
    mState = 0;
    if (!mQueue.empty())
    {
        ProcessCommand(&mQueue.front());
    }
}

// ---- Messages to the processing objects ----

void cCopyPasteResetManager::SendRequest(UWORD method, const sCopyPasteResetCommand& command)
{
    // The mix-assignment manager needs to know whose assignments are meant.
    const UWORD length = command.mDataType == CPR_DATA_MIX_ASSIGNMENTS ? 2 : 0;
    mControlMessage.SetLength(length);
    if (length != 0)
    {
        mControlMessage.SetUBYTE(command.mKey.mType, 0);
        mControlMessage.SetUBYTE(command.mKey.mNumber, 1);
    }
    // Names this object as the sender, so that the reply comes back to EntrypointMessage.
    mControlMessage.mSource = GetHandle();
    SendControlMessage(mFoundConnection, mFoundHandle, method, length);
}

// Sends the version byte, the destination's strip type and number for mix assignments, then the
// stored bytes. Nothing waits for a reply afterwards; the queue moves on at once.
void cCopyPasteResetManager::SendSetStatus(const sCopyPasteResetCommand& command)
{
    // Index 0 is a stand-by that keeps the reference within the array until the check below
    // rejects the data type.
    const sSlot& slot = mSlots[command.mDataType < kSlots ? command.mDataType : 0];
    if (command.mDataType >= kSlots || !slot.mFull)
    {
        LOG_ERROR("Trying to set status with no data");
        return;
    }
    const bool mixAssignments = command.mDataType == CPR_DATA_MIX_ASSIGNMENTS;
    // Ten stored bytes make 11, or 13 for mix assignments. The sum is kept as size_t and compared
    // with the limit before it is narrowed to 16 bits, so a huge status cannot wrap round to a
    // small length.
    const size_t length = 1 + (mixAssignments ? 2 : 0) + slot.mData.size();
    if (length > kLargestStatus)
    {
        LOG_ERROR("Status of %u bytes too long for %s", static_cast<unsigned>(length), command.mObjectName);
        return;
    }
    mControlMessage.SetLength(static_cast<UWORD>(length));
    cStatusWriter writer(mControlMessage, static_cast<UWORD>(length));
    writer.Byte(slot.mVersion);
    if (mixAssignments)
    {
        // The key is the destination's, not the one the data was copied from, so the assignments
        // land on the strip being pasted to.
        writer.Byte(command.mKey.mType);
        writer.Byte(command.mKey.mNumber);
    }
    writer.Bytes(slot.mData.data(), slot.mData.size());
    if (!writer.Complete(GetName()))
    {
        return;
    }
    mControlMessage.mSource = GetHandle();
    SendControlMessage(mFoundConnection, mFoundHandle, M_ALL_SET_CURRENT_STORE, static_cast<UWORD>(length));
}

// Splits the reply into its first byte, the version, and the rest, which is kept uninterpreted and
// handed back unchanged by a paste.
void cCopyPasteResetManager::StoreReply(const sCopyPasteResetCommand& command, const cKivNetMessage* reply)
{
    if (command.mDataType >= kSlots)
    {
        return;
    }
    sSlot& slot = mSlots[command.mDataType];
    // Starts from an empty slot, so a short reply cannot leave bytes of an earlier status behind.
    slot = sSlot();
    slot.mFull = true;
    if (!reply)
    {
        return;
    }
    cStatusReader reader(*reply);
    if (reader.Has(1))
    {
        slot.mVersion = reader.Byte();
        slot.mData.resize(reader.Remaining());
        reader.Bytes(slot.mData.data(), slot.mData.size());
    }
}

void cCopyPasteResetManager::Refuse(UBYTE code)
{
    StartOwnChange(kRefusedMethod, 1).SetUBYTE(code, 0);
    InformListeners(&mControlMessage);
}

// Sent when the report command reaches the front, after the commands of its request have had their
// turn, whether or not their objects were found.
void cCopyPasteResetManager::ReportDone(eTask task, eCopyPasteResetTarget target)
{
    cKivNetMessage& message = StartOwnChange(kDoneMethod, 2);
    message.SetUBYTE(task, 0);
    message.SetUBYTE(target, 1);
    InformListeners(&mControlMessage);
}
