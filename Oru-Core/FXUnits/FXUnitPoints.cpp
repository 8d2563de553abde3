// The FX unit's audio points: the flags they give, the repairs of its patching and the task lists of inserts.

#include "Oru-Core/FXUnits/FXUnit.h"

#include "Common/Audio/Effects/FXProgramDefine.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/UIModel/Channels/AudioSendRecievePointManager.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"

namespace
{
// The mix insert sends are tested as one range, so they must stay contiguous in the enum; the
// input channels' insert send is tested by itself.
bool IsInsertSend(eAudioSourceType type)
{
    return type == SOURCE_INPUT_INSERT_SEND || (type >= SOURCE_MONO_GROUP_INSERT_SEND && type <= SOURCE_STEREO_MATRIX_INSERT_SEND);
}

// Counterpart of IsInsertSend for targets. The range has to end at the right-hand matrix return,
// as stereo mixes have separate target types for their right side.
bool IsInsertReturn(eAudioTargetType type)
{
    return type == TARGET_INPUT_INSERT_RETURNS ||
           (type >= TARGET_MONO_GROUP_INSERT_RETURNS && type <= TARGET_STEREO_MATRIX_INSERT_RETURNS_RIGHT);
}

// Sockets count as side outputs: feeding one neither clears the short return flag nor makes the
// unit give up its FX return channel.
bool IsOutputSocket(eAudioTargetType type)
{
    return type == TARGET_LOCAL_OUTPUTS || type == TARGET_STAGEBOX_OUTPUTS || type == TARGET_IO_PORT_OUTPUTS;
}

// The channel that owns a point, if a channel does.
cChannel* ChannelOf(const cAudioSendPoint* point)
{
    // The parent type is tested before the cast; points of sockets or FX units give null, which
    // callers take as "no insert to repair".
    return point && point->GetParentType() == PARENT_CHANNEL ? dynamic_cast<cChannel*>(point->GetParent()) : nullptr;
}

cChannel* ChannelOf(const cAudioRecievePoint* point)
{
    return point && point->GetParentType() == PARENT_CHANNEL ? dynamic_cast<cChannel*>(point->GetParent()) : nullptr;
}

// The receiving point comes first and the feeding point second, in the order of the task's fields.
// An unassign task fills only the side it releases and leaves the other null.
sASRPMTask Assign(cAudioRecievePoint* target, cAudioSendPoint* source)
{
    return {ASRPM_TASK_ASSIGN, target, source};
}

sASRPMTask UnassignTarget(cAudioRecievePoint* target)
{
    return {ASRPM_TASK_UNASSIGN_TARGET, target, nullptr};
}

sASRPMTask UnassignSource(cAudioSendPoint* source)
{
    return {ASRPM_TASK_UNASSIGN_SOURCE, nullptr, source};
}

// Whether the send point feeds a real destination, and whether it feeds one outside the allowed target types.
bool FeedsTargetOtherThan(const cAudioSendPoint* output, std::initializer_list<eAudioTargetType> allowed)
{
    for (const cAudioRecievePoint* fed : output->GetRecievePoints())
    {
        // An INVALID_TARGET entry is no real destination and passes as allowed, so an output that
        // feeds nothing gives false.
        bool isAllowed = fed->GetType() == INVALID_TARGET;
        for (eAudioTargetType type : allowed)
        {
            isAllowed = isAllowed || fed->GetType() == type;
        }
        if (!isAllowed)
        {
            return true;
        }
    }
    return false;
}

// A list holding only INVALID_TARGET entries counts as empty, so the size of the list alone would
// not answer this.
bool FeedsNothing(const cAudioSendPoint* output)
{
    for (const cAudioRecievePoint* fed : output->GetRecievePoints())
    {
        if (fed->GetType() != INVALID_TARGET)
        {
            return false;
        }
    }
    return true;
}
} // namespace

// Input 0 alone decides, here and in ComputeInsertMode; what feeds the other inputs has no
// influence on the two flags.
bool cFXUnit::ComputeSendIsShort() const
{
    return GetFirstInputSourceType().mSourceType == SOURCE_FX_SEND;
}

bool cFXUnit::ComputeInsertMode() const
{
    return IsInsertSend(GetFirstInputSourceType().mSourceType);
}

// True when output 0 feeds at least one FX return input and otherwise only output sockets. An FX
// return plus a local output gives true, an FX return plus a channel source gives false, and a
// local output alone gives false because toReturn is never set.
bool cFXUnit::ComputeReturnIsShort() const
{
    const cAudioSendPoint* output = GetFirstOutput();
    if (!output)
    {
        return false;
    }
    bool toReturn = false;
    for (const cAudioRecievePoint* fed : output->GetRecievePoints())
    {
        if (fed->GetType() == TARGET_FX_RETURN_INPUTS)
        {
            toReturn = true;
        }
        else if (!IsOutputSocket(fed->GetType()))
        {
            return false;
        }
    }
    return toReturn;
}

void cFXUnit::RecievePointsUpdated()
{
    for (cAudioRecievePoint* point : GetRecievePoints())
    {
        // The unit is a parent of both receive and send points; the cast picks the receive side,
        // and SendPointsUpdated picks the other. The result of the call is not needed, since the
        // flags are computed afresh below.
        point->TakeChangedFlag(static_cast<cAudioRecievePointParent*>(this));
    }
    const bool sendIsShort = ComputeSendIsShort();
    if (sendIsShort != mSendIsShort)
    {
        // The member is stored before the signal goes out, so a slot that asks IsSendShort gets
        // the new value. Signal and network message go out only on a real change.
        mSendIsShort = sendIsShort;
        emit FXSendIsShort(sendIsShort);
        SendFlag(P_SEND_IS_SHORT);
    }
    const bool insertMode = ComputeInsertMode();
    if (insertMode != mInsertMode)
    {
        mInsertMode = insertMode;
        // Insert mode has no signal of its own; only the network listeners are told of it
        // directly.
        SendFlag(P_INSERT_MODE);
    }
    // Sent even when neither flag changed, because names and meters on the screens also depend on
    // patching that the flags don't reflect.
    emit RecievePointUpdated(this);
}

void cFXUnit::SendPointsUpdated()
{
    for (cAudioSendPoint* point : GetSendPoints())
    {
        point->TakeChangedFlag(static_cast<cAudioSendPointParent*>(this));
    }
    const bool returnIsShort = ComputeReturnIsShort();
    if (returnIsShort != mReturnIsShort)
    {
        mReturnIsShort = returnIsShort;
        emit FXReturnIsShort(returnIsShort);
        SendFlag(P_RETURN_IS_SHORT);
    }
    emit SendPointUpdated(this);
}

void cFXUnit::UpdateLinkedAssignments()
{
    // The rules below index the points without checking, so a unit whose points are not complete
    // is left alone.
    if (!mManager || GetRecievePoints().size() < kInputs || GetSendPoints().size() < kOutputs)
    {
        return;
    }
    // Repairing an insert has priority. The follow rule judges the outputs as they are patched
    // now, so running it beside a pending repair could claim the FX return for outputs that are
    // about to go back into a channel. Both rules give no tasks once the patching is in order, so
    // repeated calls settle.
    QList<sASRPMTask> tasks = InsertRepairTasks();
    if (tasks.isEmpty())
    {
        tasks = FXReturnFollowTasks();
    }
    mManager->PerformTasks(tasks);
}

QList<sASRPMTask> cFXUnit::InsertRepairTasks() const
{
    const cAudioSendPoint* a = GetRecievePoints()[0]->GetSendPoint();
    const cAudioSendPoint* b = GetRecievePoints()[1]->GetSendPoint();
    // One input lost its insert send: the insert is made again from the other.
    for (const auto& [lost, kept] : {std::make_pair(a, b), std::make_pair(b, a)})
    {
        if (lost && kept && lost->GetType() == SOURCE_MUTED_CHANNEL && IsInsertSend(kept->GetType()))
        {
            if (cChannel* channel = ChannelOf(kept))
            {
                return CreateInsertTasks(channel);
            }
        }
    }
    // Output 0 lost its insert return while output 1 still returns into a channel's insert.
    if (FeedsNothing(GetSendPoints()[0]))
    {
        for (const cAudioRecievePoint* fed : GetSendPoints()[1]->GetRecievePoints())
        {
            cChannel* channel = ChannelOf(fed);
            if (channel && IsInsertReturn(fed->GetType()))
            {
                return CreateInsertTasks(channel);
            }
        }
    }
    return {};
}

QList<sASRPMTask> cFXUnit::FXReturnFollowTasks() const
{
    QList<sASRPMTask> tasks;
    cAudioSendPoint* out0 = GetSendPoints()[0];
    cAudioSendPoint* out1 = GetSendPoints()[1];
    if (!mFXReturnLeft || !mFXReturnRight)
    {
        return tasks;
    }
    // Expanded I/O counts as use elsewhere from the start, which skips the loop and releases the
    // returns.
    bool usedElsewhere = mExpandedIO;
    for (int i = 0; i < kOutputs && !usedElsewhere; ++i)
    {
        // Outputs 0 and 1 may feed FX return inputs, as that is the very patching this rule makes.
        // For outputs 2 to 7 an FX return is use elsewhere: output 3 feeding one releases the
        // unit's own return, while output 3 feeding a stagebox socket doesn't.
        usedElsewhere = i < 2 ? FeedsTargetOtherThan(GetSendPoints()[i], {TARGET_FX_RETURN_INPUTS, TARGET_LOCAL_OUTPUTS,
                                                                           TARGET_STAGEBOX_OUTPUTS, TARGET_IO_PORT_OUTPUTS})
                              : FeedsTargetOtherThan(GetSendPoints()[i],
                                                     {TARGET_LOCAL_OUTPUTS, TARGET_STAGEBOX_OUTPUTS, TARGET_IO_PORT_OUTPUTS});
    }
    if (usedElsewhere)
    {
        // The return is released only while this unit's output still feeds it; a return that
        // already has another source keeps it.
        if (mFXReturnLeft->GetSendPoint() == out0)
        {
            tasks.append(UnassignTarget(mFXReturnLeft));
        }
        if (mFXReturnRight->GetSendPoint() == out1)
        {
            tasks.append(UnassignTarget(mFXReturnRight));
        }
        return tasks;
    }
    // Nothing else uses the outputs, so the returns follow them, replacing whatever source they
    // had. Sides already fed correctly add no task, and an intact pair yields an empty list.
    if (mFXReturnLeft->GetSendPoint() != out0)
    {
        tasks.append(Assign(mFXReturnLeft, out0));
    }
    if (mFXReturnRight->GetSendPoint() != out1)
    {
        tasks.append(Assign(mFXReturnRight, out1));
    }
    return tasks;
}

void cFXUnit::UnassignInputs(QList<sASRPMTask>& tasks) const
{
    for (cAudioRecievePoint* input : GetRecievePoints())
    {
        tasks.append(UnassignTarget(input));
    }
}

// Inputs are released as targets and outputs as sources, one task per point: 4 + 8 = 12 tasks for
// a complete unit.
QList<sASRPMTask> cFXUnit::CreateUnassignAllTasks() const
{
    QList<sASRPMTask> tasks;
    UnassignInputs(tasks);
    for (cAudioSendPoint* output : GetSendPoints())
    {
        tasks.append(UnassignSource(output));
    }
    return tasks;
}

QList<sASRPMTask> cFXUnit::CreateInsertReturnUnassignTasks() const
{
    QList<sASRPMTask> tasks;
    for (const cAudioSendPoint* output : GetSendPoints())
    {
        for (cAudioRecievePoint* fed : output->GetRecievePoints())
        {
            // Only insert returns are released, target by target, so an output that also feeds a
            // socket or an FX return keeps that destination.
            if (IsInsertReturn(fed->GetType()))
            {
                tasks.append(UnassignTarget(fed));
            }
        }
    }
    return tasks;
}

// Patches the unit as insert of one channel or stereo pair. All releases precede the assignments
// in the list; a release placed after them would undo the new patching. The result is empty if the
// channel is null or the unit lacks two inputs and two outputs.
QList<sASRPMTask> cFXUnit::CreateInsertTasks(cChannel* channel) const
{
    QList<sASRPMTask> tasks;
    if (!channel || GetRecievePoints().size() < 2 || GetSendPoints().size() < 2)
    {
        LOG_ERROR("CreateInsertTasks without a channel");
        return tasks;
    }
    // Starting from the second half of a stereo pair, the work moves to the primary half, so the
    // left signal lands on input 0 and output 0 whichever half was given.
    if (channel->IsStereo() && !channel->IsPrimary() && channel->GetStereoPartner())
    {
        channel = channel->GetStereoPartner();
    }
    cChannel* partner = channel->GetStereoPartner();
    cAudioSendPoint* sendLeft = channel->GetInsertSendPoint();
    cAudioRecievePoint* returnLeft = channel->GetInsertReturnPoint();
    // Without a partner both inputs take the same send and only output 0 goes back to the channel.
    // The null returnRight and the equal sends keep the tasks for a right side out of the list.
    cAudioSendPoint* sendRight = partner ? partner->GetInsertSendPoint() : sendLeft;
    cAudioRecievePoint* returnRight = partner ? partner->GetInsertReturnPoint() : nullptr;
    tasks.append(UnassignSource(sendLeft));
    if (sendRight != sendLeft)
    {
        tasks.append(UnassignSource(sendRight));
    }
    UnassignInputs(tasks);
    tasks += CreateInsertReturnUnassignTasks();
    tasks.append(Assign(GetRecievePoints()[0], sendLeft));
    tasks.append(Assign(GetRecievePoints()[1], sendRight));
    tasks.append(Assign(returnLeft, GetSendPoints()[0]));
    if (returnRight)
    {
        tasks.append(Assign(returnRight, GetSendPoints()[1]));
    }
    return tasks;
}

QList<sASRPMTask> cFXUnit::CreateDualMonoInsertTasks(cChannel* left, cChannel* right) const
{
    // Two different mono channels are needed. Otherwise the left one gets an ordinary insert,
    // which covers both halves if it is stereo; a null left ends there with a logged error and an
    // empty list.
    if (!left || !right || left == right || left->IsStereo() || right->IsStereo())
    {
        return CreateInsertTasks(left);
    }
    // From here on the unit needs its four inputs and at least two outputs, as they are indexed
    // directly. Left runs through input 0 and output 0, right through input 1 and output 1, with
    // the releases again ahead of the assignments.
    QList<sASRPMTask> tasks;
    tasks.append(UnassignSource(left->GetInsertSendPoint()));
    tasks.append(UnassignSource(right->GetInsertSendPoint()));
    UnassignInputs(tasks);
    tasks += CreateInsertReturnUnassignTasks();
    tasks.append(Assign(GetRecievePoints()[0], left->GetInsertSendPoint()));
    tasks.append(Assign(GetRecievePoints()[1], right->GetInsertSendPoint()));
    tasks.append(UnassignTarget(GetRecievePoints()[2]));
    tasks.append(UnassignTarget(GetRecievePoints()[3]));
    tasks.append(Assign(left->GetInsertReturnPoint(), GetSendPoints()[0]));
    tasks.append(Assign(right->GetInsertReturnPoint(), GetSendPoints()[1]));
    return tasks;
}

bool cFXUnit::HasTwoSeparateInputSources() const
{
    // QList::value gives null for an index past the end, so a unit without points ends in the
    // false below instead of reading outside the list.
    const cAudioSendPoint* first = GetRecievePoints().value(0) ? GetRecievePoints()[0]->GetSendPoint() : nullptr;
    const cAudioSendPoint* second = GetRecievePoints().value(1) ? GetRecievePoints()[1]->GetSendPoint() : nullptr;
    if (!first || !second || !IsInsertSend(first->GetType()) || !IsInsertSend(second->GetType()))
    {
        return false;
    }
    const eAudioSourceType a = first->GetType();
    const eAudioSourceType c = second->GetType();
    const UBYTE b = first->GetNumber();
    const UBYTE d = second->GetNumber();
    const cChannelModelConfiguration* configuration = cChannelModelConfiguration::Current();
    if (a == SOURCE_INPUT_INSERT_SEND)
    {
        // Channel numbers are halved to find the pair: channels 4 and 5 both belong to pair 2. A
        // stereo pair on either side means the inputs carry one stereo signal rather than two mono
        // ones.
        if (configuration->IsInputPairStereo(b / 2) || configuration->IsInputPairStereo(d / 2))
        {
            return false;
        }
        // The same send on both inputs is a single mono insert, as CreateInsertTasks builds it.
        // Channels 4 and 5 of an unlinked pair give true, channel 4 on both inputs gives false.
        return c != SOURCE_INPUT_INSERT_SEND || b != d;
    }
    if (a == SOURCE_MAIN_INSERT_SEND)
    {
        // Only main number 2 is mono, matching IsStereoSource, so any other main send on input 0
        // is part of a stereo insert.
        if (b != 2)
        {
            return false;
        }
        return c != SOURCE_MAIN_INSERT_SEND || b != d;
    }
    return false;
}

// Counts destinations per output, not across the two: outputs 0 and 1 feeding one target each give
// false, output 0 feeding two gives true. Outputs from 2 upwards are not looked at.
bool cFXUnit::HasMultipleOutputDestinations() const
{
    for (int i = 0; i < 2 && i < GetSendPoints().size(); ++i)
    {
        int count = 0;
        for (const cAudioRecievePoint* fed : GetSendPoints()[i]->GetRecievePoints())
        {
            count += fed->GetType() != INVALID_TARGET ? 1 : 0;
        }
        if (count >= 2)
        {
            return true;
        }
    }
    return false;
}

bool cFXUnit::IsStereoSource(eAudioSourceType type, UBYTE number)
{
    const cChannelModelConfiguration* configuration = cChannelModelConfiguration::Current();
    switch (type)
    {
    case SOURCE_DIRECT_OUTPUT:
    case SOURCE_INPUT_INSERT_SEND:
        // Two neighbouring channels share one stereo setting: numbers 6 and 7 both ask for pair 3.
        return configuration->IsInputPairStereo(number / 2);
    case SOURCE_MONO_GROUP:
    case SOURCE_MONO_AUX:
    case SOURCE_MONO_MATRIX:
    case SOURCE_MONO_GROUP_INSERT_SEND:
    case SOURCE_MONO_AUX_INSERT_SEND:
    case SOURCE_MONO_MATRIX_INSERT_SEND:
        return false;
    case SOURCE_MAIN:
    case SOURCE_MAIN_INSERT_SEND:
        return number != 2;
    case SOURCE_FX_SEND:
    {
        const sMixerConfigurationSettings mix = configuration->MixerConfiguration();
        // Mono sends are numbered first and stereo sends after them. With 4 mono and 2 stereo
        // sends, numbers 4 and 5 are stereo, while 3 and 6 are not.
        return number >= mix.mMonoFXSends && number < mix.mMonoFXSends + mix.mStereoFXSends;
    }
    // Source types not listed count as stereo, whereas IsStereoTarget takes unlisted targets as
    // mono. A new mono source type therefore needs a case of its own.
    default:
        return true;
    }
}

bool cFXUnit::IsStereoTarget(eAudioTargetType type, UBYTE number)
{
    // The stereo mixes are settled before the switch by type alone; main and the input channels
    // need the number as well and are handled below.
    if (AudioPoints::IsStereoMixInsertReturn(type) || AudioPoints::IsStereoMixExternalInput(type))
    {
        return true;
    }
    switch (type)
    {
    case TARGET_FX_RETURN_INPUTS:
    case TARGET_FX_UNIT_INPUTS:
        return true;
    case TARGET_MAIN_INSERT_RETURNS:
    case TARGET_MAIN_EXT_INS:
        return number != 2;
    case TARGET_INPUT_CHANNEL_SOURCES:
    case TARGET_INPUT_INSERT_RETURNS:
        return cChannelModelConfiguration::Current()->IsInputPairStereo(number / 2);
    default:
        return false;
    }
}

bool cFXUnit::IsOwnedPoint(const cAudioSendPoint* point)
{
    if (!point)
    {
        return false;
    }
    const eAudioPointParentType kind = point->GetParentType();
    return kind == PARENT_CHANNEL || kind == PARENT_FX_UNIT || kind == PARENT_SOCKET;
}

const sFXUnitType& cFXUnit::GetFXUnitTypeFromLibrary(const sLibraryKey& key, const tLibraryData& data)
{
    if (data.isEmpty())
    {
        LOG_ERROR("LibraryData missing: %s", key.mName.toLatin1().constData());
        return cFXProgramDefine::GetFXUnitType(IFX_PROG_EMPTY_RACK);
    }
    // The type is the third byte of the first record, so fewer than 3 bytes cannot hold one.
    // Missing and short data both fall back to the empty rack, which spares callers a null check.
    if (data.first().size() < 3)
    {
        LOG_ERROR("LibraryData invalid: %s", key.mName.toLatin1().constData());
        return cFXProgramDefine::GetFXUnitType(IFX_PROG_EMPTY_RACK);
    }
    // The cast keeps the byte unsigned where char is signed: a stored 200 stays 200 instead of
    // becoming -56.
    return cFXProgramDefine::GetFXUnitType(static_cast<UBYTE>(data.first().at(2)));
}

int cFXUnit::GetFXFamilyIndexFromLibrary(const sLibraryKey& key, const tLibraryData& data)
{
    const QString family = GetFXUnitTypeFromLibrary(key, data).mFamilyName;
    for (int i = 0; i < kNumberOfOfferedFXFamilies; ++i)
    {
        // The families are matched by name, and the result is the position in the offered order,
        // not the index into kFXFamilyNames. If kFXFamilyOfferOrder[0] were 7, a program whose
        // family is kFXFamilyNames[7] would give 0.
        if (family == QLatin1String(kFXFamilyNames[kFXFamilyOfferOrder[i]]))
        {
            return i;
        }
    }
    return kNumberOfOfferedFXFamilies - 1;
}
