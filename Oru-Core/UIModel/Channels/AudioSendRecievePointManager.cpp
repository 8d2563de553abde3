/*
 * Keeps the routing points of the user interface and turns requests to connect them into batched
 * changes. A request becomes a task, ActionTask() applies it, and the points report what changed
 * through the Note methods, which fill lists shared by the whole batch. When the outermost batch
 * ends, changed tables are copied for ActionTick() to send and the lists go to Publish(). Tables
 * from the engine enter through EntrypointMessage() and take the same batch path without asking to
 * be sent back. mBatchLock guards the lists, mTickLock the outgoing copies; where both are held,
 * mBatchLock is taken first.
 */
#include "Oru-Core/UIModel/Channels/AudioSendRecievePointManager.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Engine/StatusRecord.h"
#include "KivNet/Core/KivNetMessage.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/UIModel/Channels/AudioRecievePoint.h"
#include "Oru-Core/UIModel/Channels/AudioSendPoint.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"

#include <string>

namespace
{
// One row per parameter 0x1000 + k: the receive-point type it carries and the patch bay's parameter.
struct sTableParameter
{
    eAudioTargetType mType;
    UWORD mChannelMapperParameter;
};
// The position of a row is its k, so moving a row renumbers this object's own parameters. The
// patch bay's numbers do not follow that order: row 3 is 0x1003 here and 0x102D there. The array
// size is fixed, so a row left out would still compile and leave a zero-filled entry at the end.
constexpr sTableParameter kTableParameters[cAudioSendRecievePointManager::kNumberOfParameters] = {
    {TARGET_INPUT_CHANNEL_SOURCES, 0x1021},
    {TARGET_LOCAL_OUTPUTS, 0x1022},
    {TARGET_INPUT_INSERT_RETURNS, 0x1023},
    {TARGET_MONO_GROUP_INSERT_RETURNS, 0x102D},
    {TARGET_STEREO_GROUP_INSERT_RETURNS_LEFT, 0x102E},
    {TARGET_MONO_AUX_INSERT_RETURNS, 0x102F},
    {TARGET_STEREO_AUX_INSERT_RETURNS_LEFT, 0x1030},
    {TARGET_MAIN_INSERT_RETURNS, 0x1031},
    {TARGET_MONO_MATRIX_INSERT_RETURNS, 0x1032},
    {TARGET_STEREO_MATRIX_INSERT_RETURNS_LEFT, 0x1033},
    {TARGET_MONO_GROUP_EXT_INS, 0x1026},
    {TARGET_STEREO_GROUP_EXT_INS_LEFT, 0x1027},
    {TARGET_MONO_AUX_EXT_INS, 0x1028},
    {TARGET_STEREO_AUX_EXT_INS_LEFT, 0x1029},
    {TARGET_MAIN_EXT_INS, 0x102A},
    {TARGET_MONO_MATRIX_EXT_INS, 0x102B},
    {TARGET_STEREO_MATRIX_EXT_INS_LEFT, 0x102C},
    {TARGET_STAGEBOX_OUTPUTS, 0x1024},
    {TARGET_IO_PORT_OUTPUTS, 0x1025},
    {TARGET_TALKBACK, 0x1035},
    {TARGET_FX_UNIT_INPUTS, 0x1034},
    {TARGET_PAFL, 0x1064},
};

// The parameter (0x1000 + k) that carries a target type; 0 for the types never exchanged with the engine.
UWORD ParameterOfType(int type)
{
    // A linear search by type: TARGET_LOCAL_OUTPUTS is found in row 1 and gives 0x1001. Zero can
    // mean "none" because the real parameters start at PARAMETER_BASE.
    for (UWORD k = 0; k < cAudioSendRecievePointManager::kNumberOfParameters; ++k)
    {
        if (kTableParameters[k].mType == static_cast<eAudioTargetType>(type))
        {
            return static_cast<UWORD>(PARAMETER_BASE + k);
        }
    }
    return 0;
}

// Keeps the order of first appearance, so a point changed several times in one batch is published
// once, in the place where it was first noted.
template <typename T> void AppendOnce(QList<T*>& list, T* item)
{
    if (!list.contains(item))
    {
        list.append(item);
    }
}

// Takes the first parent of the kind off the list; null when there is none.
template <typename T> T* TakeFirstOfKind(QList<T*>& list, eAudioPointParentType kind)
{
    for (int i = 0; i < list.size(); ++i)
    {
        if (list[i]->GetParentKind() == kind)
        {
            return list.takeAt(i);
        }
    }
    return nullptr;
}
} // namespace

// The order of the steps matters. All points must exist before the placeholders are picked out,
// the placeholders must be set before the points are given their unassigned state, and the links
// come last because a table that arrives walks the finished receive points.
cAudioSendRecievePointManager::cAudioSendRecievePointManager(const char* name)
    : cNetObject(name, kNumberOfParameters, true, false)
{
    // The points tell each other of new names and descriptions through connections made by name: a change comes
    // on the dispatch thread and is called on the points' own, and a connection made by name leaves its call
    // object to the toolkit, so the thread checker sees none of ours made, read and deleted on two threads. Such
    // a queued call finds the points' types by their names.
    qRegisterMetaType<cAudioSendPoint*>();
    qRegisterMetaType<cAudioRecievePoint*>();
    for (int type = 0; type < AudioPoints::kTypes; ++type)
    {
        for (int n = 0; n < AudioPoints::kSendPointCounts[type]; ++n)
        {
            mSendPoints[type].push_back(
                new cAudioSendPoint(static_cast<eAudioSourceType>(type), static_cast<UBYTE>(n), this));
        }
    }
    for (int type = 0; type < AudioPoints::kTypes; ++type)
    {
        for (int n = 0; n < AudioPoints::kRecievePointCounts[type]; ++n)
        {
            mRecievePoints[type].push_back(
                new cAudioRecievePoint(static_cast<eAudioTargetType>(type), static_cast<UBYTE>(n), this));
        }
    }
    mMutedSource = mSendPoints[SOURCE_MUTED_CHANNEL][0];
    mInvalidTarget = mRecievePoints[INVALID_TARGET][0];
    for (const auto& points : mSendPoints)
    {
        for (cAudioSendPoint* point : points)
        {
            point->AddInvalidTargetIfEmpty();
        }
    }
    for (const auto& points : mRecievePoints)
    {
        for (cAudioRecievePoint* point : points)
        {
            point->UnassignSendPoint();
        }
    }
    // Held in a local string so that the pointer from c_str() stays valid through the loop. The
    // channel configuration is dereferenced here, so it has to be in place before this object is
    // built.
    const std::string mapper =
        cChannelModelConfiguration::Current()->UnitPathPrefix() + ObjectName(OBJECT_CHANNEL_MAPPER);
    for (UWORD k = 0; k < kNumberOfParameters; ++k)
    {
        AddParameterLink(mapper.c_str(), kTableParameters[k].mChannelMapperParameter, GetName(),
                         static_cast<UWORD>(PARAMETER_BASE + k), true, false, true);
    }
}

cAudioSendRecievePointManager::~cAudioSendRecievePointManager()
{
    // Comes before the deletes, since a table or a tick handled after them would work on points
    // that are gone.
    Unregister();
    for (auto& points : mSendPoints)
    {
        for (cAudioSendPoint* point : points)
        {
            delete point;
        }
        points.clear();
    }
    for (auto& points : mRecievePoints)
    {
        for (cAudioRecievePoint* point : points)
        {
            delete point;
        }
        points.clear();
    }
}

// Does not return null once the constructor is done: a type or number out of range is logged and
// answered with the muted source. ApplyTable() relies on this, as it passes on whatever bytes the
// table holds.
cAudioSendPoint* cAudioSendRecievePointManager::GetSendPoint(eAudioSourceType type, UBYTE number) const
{
    // The comparison is unsigned, so a negative value converts to a large one and is refused too.
    if (type >= static_cast<ULONG>(AudioPoints::kTypes))
    {
        LOG_ERROR("SourceType out of range: %d", static_cast<int>(type));
        return mMutedSource;
    }
    if (number >= mSendPoints[type].size())
    {
        LOG_ERROR("SourceType out of range: Type %d, Num: %d", static_cast<int>(type), number);
        return mMutedSource;
    }
    return mSendPoints[type][number];
}

// The counterpart for receive points, with the invalid target as the answer to a bad type or
// number; ActionTask() then refuses to act on that placeholder.
cAudioRecievePoint* cAudioSendRecievePointManager::GetRecievePoint(eAudioTargetType type, UBYTE number) const
{
    if (type >= static_cast<ULONG>(AudioPoints::kTypes))
    {
        LOG_ERROR("TargetType out of range: %d", static_cast<int>(type));
        return mInvalidTarget;
    }
    if (number >= mRecievePoints[type].size())
    {
        LOG_ERROR("TargetNumber out of range: Type %d, Num: %d", static_cast<int>(type), number);
        return mInvalidTarget;
    }
    return mRecievePoints[type][number];
}

UBYTE cAudioSendRecievePointManager::GetNumberOfSendPoints(eAudioSourceType type)
{
    return type < static_cast<ULONG>(AudioPoints::kTypes) ? AudioPoints::kSendPointCounts[type] : 0;
}

UBYTE cAudioSendRecievePointManager::GetNumberOfRecievePoints(eAudioTargetType type)
{
    return type < static_cast<ULONG>(AudioPoints::kTypes) ? AudioPoints::kRecievePointCounts[type] : 0;
}

// Bad numbers end differently on the two sides. An unknown target becomes the invalid target and
// the task is later refused, but an unknown source becomes the muted source, so the task is
// carried out and the target is assigned to the muted channel.
sASRPMTask cAudioSendRecievePointManager::MakeAssignTask(eAudioTargetType targetType, UBYTE targetNumber,
                                                         eAudioSourceType sourceType, UBYTE sourceNumber) const
{
    return {ASRPM_TASK_ASSIGN, GetRecievePoint(targetType, targetNumber), GetSendPoint(sourceType, sourceNumber)};
}

sASRPMTask cAudioSendRecievePointManager::MakeUnassignTargetTask(eAudioTargetType targetType, UBYTE targetNumber) const
{
    return {ASRPM_TASK_UNASSIGN_TARGET, GetRecievePoint(targetType, targetNumber), nullptr};
}

sASRPMTask cAudioSendRecievePointManager::MakeUnassignSourceTask(eAudioSourceType sourceType, UBYTE sourceNumber) const
{
    return {ASRPM_TASK_UNASSIGN_SOURCE, nullptr, GetSendPoint(sourceType, sourceNumber)};
}

// Changes the points directly and neither locks nor publishes, which is why it needs an open
// batch: outside one the tracking flags are off and the changes would not be recorded. A refused
// task is only logged, and the rest of the batch goes on.
void cAudioSendRecievePointManager::ActionTask(const sASRPMTask& task)
{
    switch (task.mKind)
    {
    case ASRPM_TASK_ASSIGN:
        if (!task.mTarget || !task.mSource)
        {
            LOG_ERROR("Assign task without a point");
        }
        else if (task.mTarget->GetType() == INVALID_TARGET)
        {
            // The placeholder never becomes a real destination.
            LOG_ERROR("Attempt to assign INVALID_TARGET");
        }
        else
        {
            task.mTarget->SetSendPoint(task.mSource);
        }
        break;
    case ASRPM_TASK_UNASSIGN_TARGET:
        if (!task.mTarget || task.mTarget->GetType() == INVALID_TARGET)
        {
            LOG_ERROR("Attempt to unassign INVALID_TARGET");
        }
        else
        {
            task.mTarget->UnassignSendPoint();
        }
        break;
    case ASRPM_TASK_UNASSIGN_SOURCE:
        // The muted source is also what GetSendPoint() returns for a bad number, so an unassign
        // request with a wrong source number ends here and touches no real source.
        if (!task.mSource || task.mSource->GetType() == SOURCE_MUTED_CHANNEL)
        {
            LOG_ERROR("Attempt to unassign SOURCE_MUTED_CHANNEL");
        }
        else
        {
            task.mSource->UnassignRecievePoints();
        }
        break;
    }
}

// Empties the caller's list while working through it. The tasks run in list order inside one
// batch, so if two of them assign the same target the later one stands, and listeners get one
// publication for the whole list.
void cAudioSendRecievePointManager::PerformTasks(QList<sASRPMTask>& tasks)
{
    BeginBatch(true);
    while (!tasks.isEmpty())
    {
        ActionTask(tasks.takeFirst());
    }
    EndBatch();
}

void cAudioSendRecievePointManager::PerformTask(eASRPMTaskKind kind, cAudioRecievePoint* target,
                                                cAudioSendPoint* source)
{
    BeginBatch(true);
    ActionTask({kind, target, source});
    EndBatch();
}

void cAudioSendRecievePointManager::AssignSendPointToRecievePoint(cAudioRecievePoint* target, cAudioSendPoint* source)
{
    if (!target || !source)
    {
        LOG_ERROR("Assign without a point");
        return;
    }
    // Looks both points up again by type and number, so the task refers to this manager's own
    // points.
    const sASRPMTask task = MakeAssignTask(target->GetType(), target->GetNumber(), source->GetType(), source->GetNumber());
    PerformTask(task.mKind, task.mTarget, task.mSource);
}

void cAudioSendRecievePointManager::AssignSourceToTarget(eAudioTargetType targetType, UBYTE targetNumber,
                                                         eAudioSourceType sourceType, UBYTE sourceNumber)
{
    const sASRPMTask task = MakeAssignTask(targetType, targetNumber, sourceType, sourceNumber);
    PerformTask(task.mKind, task.mTarget, task.mSource);
}

void cAudioSendRecievePointManager::UnassignSourceByNumber(eAudioSourceType sourceType, UBYTE sourceNumber)
{
    const sASRPMTask task = MakeUnassignSourceTask(sourceType, sourceNumber);
    PerformTask(task.mKind, task.mTarget, task.mSource);
}

void cAudioSendRecievePointManager::UnassignTargetByNumber(eAudioTargetType targetType, UBYTE targetNumber)
{
    const sASRPMTask task = MakeUnassignTargetTask(targetType, targetNumber);
    PerformTask(task.mKind, task.mTarget, task.mSource);
}

void cAudioSendRecievePointManager::UpdateLinkedAssignmentsOf(cAudioRecievePointParent* parent)
{
    // The batch is opened and closed even for a null parent, which still counts as a publication,
    // though one with no changes of its own.
    BeginBatch(true);
    if (parent)
    {
        parent->UpdateLinkedAssignments();
    }
    EndBatch();
}

void cAudioSendRecievePointManager::UpdateLinkedAssignmentsOf(cAudioSendPointParent* parent)
{
    BeginBatch(true);
    if (parent)
    {
        parent->UpdateLinkedAssignments();
    }
    EndBatch();
}

// Two lists, because the two uses differ: every change in a batch is published to the user
// interface, but only those made while mTrackOutgoing is set have to go to the engine.
void cAudioSendRecievePointManager::NoteChangedRecievePoint(cAudioRecievePoint* point)
{
    if (mTrackPoints)
    {
        AppendOnce(mChangedRecievePoints, point);
    }
    if (mTrackOutgoing)
    {
        AppendOnce(mOutgoingRecievePoints, point);
    }
}

void cAudioSendRecievePointManager::NoteChangedSendPoint(cAudioSendPoint* point)
{
    if (mTrackPoints)
    {
        AppendOnce(mChangedSendPoints, point);
    }
}

void cAudioSendRecievePointManager::NoteChangedSendPointParent(cAudioSendPointParent* parent)
{
    if (mTrackParents)
    {
        AppendOnce(mChangedSendPointParents, parent);
    }
}

void cAudioSendRecievePointManager::NoteChangedRecievePointParent(cAudioRecievePointParent* parent)
{
    if (mTrackParents)
    {
        AppendOnce(mChangedRecievePointParents, parent);
    }
}

// Unlike the Note methods for changes, this checks no tracking flag; the parent stays listed until
// RunFollowUps() takes it off.
void cAudioSendRecievePointManager::NoteFollowUpSendPointParent(cAudioSendPointParent* parent)
{
    AppendOnce(mFollowUpSendPointParents, parent);
}

void cAudioSendRecievePointManager::NoteFollowUpRecievePointParent(cAudioRecievePointParent* parent)
{
    AppendOnce(mFollowUpRecievePointParents, parent);
}

// Swapping with the empty lists of a new event hands over the contents and leaves the members
// empty for the next batch. Clearing the flags means that changes noted from here on are dropped
// until another batch begins. EndBatch() calls this while it still holds the batch lock.
cAudioSendRecievePointManager::sASRPMChangeEvent cAudioSendRecievePointManager::CreateASRPMChangeEvent()
{
    sASRPMChangeEvent event;
    event.mRecievePoints.swap(mChangedRecievePoints);
    event.mSendPoints.swap(mChangedSendPoints);
    mTrackPoints = false;
    if (!mTrackParents)
    {
        LOG_ERROR("Not tracking changes");
    }
    event.mSendPointParents.swap(mChangedSendPointParents);
    event.mRecievePointParents.swap(mChangedRecievePointParents);
    mTrackParents = false;
    return event;
}

// Each call needs its EndBatch() on the same thread, as the lock stays held in between. The mutex
// is recursive, so a batch may open another. The outgoing flag is only ever raised here, so an
// incoming table applied inside a local batch does not switch off sending for the outer one.
void cAudioSendRecievePointManager::BeginBatch(bool outgoing)
{
    mBatchLock.lock();
    ++mBatchDepth;
    mTrackParents = true;
    mTrackPoints = true;
    if (outgoing)
    {
        mTrackOutgoing = true;
    }
}

void cAudioSendRecievePointManager::RunFollowUps()
{
    for (eAudioPointParentType kind : {PARENT_CHANNEL, PARENT_CHANNEL_MANAGER, PARENT_FX_UNIT, PARENT_SOCKET})
    {
        // The parent is taken off the list before it is called, so it can be noted again during
        // its own update and then gets another turn. The loop ends only when no parent of this
        // kind is left, so follow-ups must settle and not keep asking for each other.
        while (cAudioSendPointParent* parent = TakeFirstOfKind(mFollowUpSendPointParents, kind))
        {
            parent->UpdateLinkedAssignments();
        }
        while (cAudioRecievePointParent* parent = TakeFirstOfKind(mFollowUpRecievePointParents, kind))
        {
            parent->UpdateLinkedAssignments();
        }
    }
}

void cAudioSendRecievePointManager::EndBatch()
{
    // Must run before the depth is lowered. A follow-up that performs a task at depth 1 opens a
    // nested batch at depth 2, which falls back to 1 and returns early below; its changes are then
    // published with those of the outer batch.
    RunFollowUps();
    --mBatchDepth;
    if (mBatchDepth > 0)
    {
        mBatchLock.unlock();
        return;
    }
    {
        // The outgoing tables are copied now, while the batch lock still keeps every other batch out, so
        // the tick never reads a table that a batch is writing.
        std::lock_guard<std::mutex> tick(mTickLock);
        for (cAudioRecievePoint* point : mOutgoingRecievePoints)
        {
            mOutgoing[point->GetType()] = true;
        }
        // A flag still set from an earlier batch that no tick has sent yet is included, so its
        // copy is rebuilt with the newest state. Two quick batches on one type therefore lead to
        // one message.
        for (int type = 0; type < AudioPoints::kTypes; ++type)
        {
            if (mOutgoing[type] && ParameterOfType(type) != 0)
            {
                mOutgoingTables[type] = BuildTable(static_cast<eAudioTargetType>(type));
            }
        }
        mOutgoingRecievePoints.clear();
        mTrackOutgoing = false;
        mPending = true;
    }
    const sASRPMChangeEvent event = CreateASRPMChangeEvent();
    mBatchLock.unlock();
    // Runs after the unlock, so the code called from here can open batches of its own, and other
    // threads are not held up by it. The event is a local copy that later batches cannot alter.
    Publish(event);
}

void cAudioSendRecievePointManager::Publish(const sASRPMChangeEvent& event)
{
    ++mPublications;
    for (cAudioRecievePoint* point : event.mRecievePoints)
    {
        point->SendPointChanged();
    }
    for (cAudioSendPoint* point : event.mSendPoints)
    {
        point->RecievePointsChanged();
    }
    for (cAudioSendPointParent* parent : event.mSendPointParents)
    {
        parent->SendPointsUpdated();
    }
    for (cAudioRecievePointParent* parent : event.mRecievePointParents)
    {
        parent->RecievePointsUpdated();
    }
}

// Two bytes per receive point, source type and then source number, so point n starts at byte 2n
// and three points give six bytes. A point without a source is written as muted channel 0.
// ApplyTable() reads the same layout.
std::vector<UBYTE> cAudioSendRecievePointManager::BuildTable(eAudioTargetType type) const
{
    std::vector<UBYTE> bytes;
    bytes.reserve(2 * mRecievePoints[type].size());
    for (const cAudioRecievePoint* point : mRecievePoints[type])
    {
        const cAudioSendPoint* source = point->GetSendPoint();
        bytes.push_back(static_cast<UBYTE>(source ? source->GetType() : SOURCE_MUTED_CHANNEL));
        bytes.push_back(source ? source->GetNumber() : 0);
    }
    return bytes;
}

bool cAudioSendRecievePointManager::ApplyTable(const cKivNetMessage* message, eAudioTargetType type)
{
    const std::vector<cAudioRecievePoint*>& points = mRecievePoints[type];
    cStatusReader reader(*message);
    // Checked before the batch opens, so a short table changes nothing at all. A longer one is
    // accepted and the extra bytes are not read.
    if (!reader.Has(2 * points.size()))
    {
        LOG_ERROR("Short table for TargetType %d: %d bytes, %d needed", static_cast<int>(type),
                  static_cast<int>(message->GetLength()), static_cast<int>(2 * points.size()));
        return false;
    }
    BeginBatch(false);
    for (cAudioRecievePoint* point : points)
    {
        // Two separate statements fix the reading order; as arguments of a single call the two
        // reads could be evaluated in either order.
        const UBYTE sourceType = reader.Byte();
        const UBYTE sourceNumber = reader.Byte();
        point->SetSendPoint(GetSendPoint(static_cast<eAudioSourceType>(sourceType), sourceNumber));
    }
    InformListeners(message);
    // The assignments above came from the engine and, unless an outer local batch is open, were
    // not recorded for sending. Raising the flag now means that changes made by the follow-ups in
    // EndBatch() are recorded, since the engine does not have those yet.
    mTrackOutgoing = true;
    EndBatch();
    return true;
}

void cAudioSendRecievePointManager::EntrypointMessage(cKivNetMessage* message)
{
    const UWORD method = message->mMethod;
    // Accepts 0x1000 to 0x1015, the range that may index the table. These messages are fully
    // handled here and do not reach the base class.
    if (method >= PARAMETER_BASE && method < PARAMETER_BASE + kNumberOfParameters)
    {
        ApplyTable(message, kTableParameters[method - PARAMETER_BASE].mType);
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cAudioSendRecievePointManager::ActionTick()
{
    // Does not wait for a batch that is just copying its tables. mPending is left as it is, so the
    // next tick picks the work up.
    if (!mTickLock.try_lock())
    {
        return;
    }
    if (mPending)
    {
        mPending = false;
        for (int type = 0; type < AudioPoints::kTypes; ++type)
        {
            if (!mOutgoing[type])
            {
                continue;
            }
            // Cleared before the parameter check, so a type that is never exchanged with the
            // engine does not stay flagged.
            mOutgoing[type] = false;
            const UWORD parameter = ParameterOfType(type);
            if (parameter == 0)
            {
                continue;
            }
            const std::vector<UBYTE>& table = mOutgoingTables[type];
            cKivNetMessage& message = StartOwnChange(parameter, static_cast<UWORD>(table.size()));
            for (size_t i = 0; i < table.size(); ++i)
            {
                message.SetUBYTE(table[i], static_cast<SLONG>(i));
            }
            InformListeners(&message);
        }
    }
    mTickLock.unlock();
}

void cAudioSendRecievePointManager::MixerConfigurationChanged()
{
    for (cAudioSendPoint* point : mSendPoints[SOURCE_FX_SEND])
    {
        point->UpdateNameKey();
    }
}

void cAudioSendRecievePointManager::InputConfigurationChanged()
{
    for (eAudioSourceType type : {SOURCE_DIRECT_OUTPUT, SOURCE_INPUT_INSERT_SEND})
    {
        for (cAudioSendPoint* point : mSendPoints[type])
        {
            point->UpdateNames();
        }
    }
    for (eAudioTargetType type : {TARGET_INPUT_CHANNEL_SOURCES, TARGET_INPUT_INSERT_RETURNS})
    {
        for (cAudioRecievePoint* point : mRecievePoints[type])
        {
            point->UpdateNames();
        }
    }
}

UWORD cAudioSendRecievePointManager::GetChannelMapperParameter(UWORD parameter)
{
    // Signed, so a parameter below the base gives a negative k and is refused. 0x1003 gives k = 3
    // and 0x102D; 0x1016 gives 22, one past the last row, and the answer is 0.
    const int k = parameter - PARAMETER_BASE;
    return k >= 0 && k < kNumberOfParameters ? kTableParameters[k].mChannelMapperParameter : 0;
}

eAudioTargetType cAudioSendRecievePointManager::GetTargetTypeOfParameter(UWORD parameter)
{
    const int k = parameter - PARAMETER_BASE;
    return k >= 0 && k < kNumberOfParameters ? kTableParameters[k].mType : INVALID_TARGET;
}

void cAudioSendRecievePointManager::PrintAllPoints() const
{
    LOG_ERROR("PrintAllPoints() -- SendPoints:");
    for (const auto& points : mSendPoints)
    {
        LOG_ERROR("Number of Send Points: %d", static_cast<int>(points.size()));
        for (const cAudioSendPoint* point : points)
        {
            // The log counts points from 1, while the lookup methods count from 0.
            LOG_ERROR("SendPoint %d, Desc: %s", point->GetNumber() + 1, point->GetDescription().toLocal8Bit().constData());
            point->PrintRecievePoints();
        }
    }
    LOG_ERROR("PrintAllPoints() -- RecievePoints:");
    for (const auto& points : mRecievePoints)
    {
        LOG_ERROR("Number of Recieve Points: %d", static_cast<int>(points.size()));
        for (const cAudioRecievePoint* point : points)
        {
            LOG_ERROR("RecievePoint %d, Desc: %s", point->GetNumber() + 1,
                      point->GetDescription().toLocal8Bit().constData());
            point->PrintSendPoint();
        }
    }
}
