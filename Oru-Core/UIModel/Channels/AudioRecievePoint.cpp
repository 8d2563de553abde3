/*
 * Keeps a receive point tied to its one send point, its owner and its texts, and gives owners
 * their list of receive points. SetSendPoint moves the point between sources, which updates both
 * sources' lists, and notes the change with the manager without emitting the point's own change
 * signals. Those come from SendPointChanged, which also raises the changed flag that the owner
 * later takes. Name changes arrive through NameChanged and go out as signals when a text really
 * differs. Owners borrow the points and never delete them.
 */
#include "Oru-Core/UIModel/Channels/AudioRecievePoint.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/UIModel/Channels/AudioPointCommon.h"
#include "Oru-Core/UIModel/Channels/AudioSendPoint.h"
#include "Oru-Core/UIModel/Channels/AudioSendRecievePointManager.h"

cAudioRecievePoint::cAudioRecievePoint(eAudioTargetType type, UBYTE number, cAudioSendRecievePointManager* manager)
    : QObject(nullptr)
    , cAudioPointState(manager)
    , mTarget(new sAudioTarget{type, number})
{
    // The texts are first made with the default key. UpdateNameKey then sets the real key, starts
    // listening and makes the description and parent-based name again if the point has a strip.
    mDescription = CreateDescription();
    mShortDescription = CreateShortDescription();
    mParentBasedName = CreateParentBasedName();
    UpdateNameKey();
}

cAudioRecievePoint::~cAudioRecievePoint()
{
    // Leaves the process-wide name manager, which outlives the points.
    AudioPoints::ListenToNames(mChannelKey, this, false);
    // Owned by this point. IsSamePoint compares this pointer, not type and number, so it must
    // never be shared between points.
    delete mTarget;
}

eAudioPointParentType cAudioRecievePoint::GetParentType() const
{
    return mParent ? mParent->GetParentKind() : PARENT_NONE;
}

// Doesn't enter the point in the new owner's list; AddRecievePoint does that. The name is rebuilt
// at once only for a socket, since ChangeParent returns false for other owners and for none.
void cAudioRecievePoint::SetParent(cAudioRecievePointParent* parent, bool followUp)
{
    if (AudioPoints::ChangeParent(this, mParent, mFollowUp, parent, followUp))
    {
        UpdateParentBasedName();
    }
}

void cAudioRecievePoint::SetSendPoint(cAudioSendPoint* sendPoint)
{
    // Null is ignored, so an assigned point can't lose its source this way; UnassignSendPoint
    // hands in the muted source instead.
    if (!sendPoint)
    {
        return;
    }
    if (mSendPoint)
    {
        if (mSendPoint->IsSamePoint(sendPoint))
        {
            // Assigning the same source again notes no change, so owners aren't told of it.
            return;
        }
        mSendPoint->RemoveRecievePoint(this);
        // Without this, a point that later returns to the same source would be connected twice and
        // pass each name change on twice.
        disconnect(mSendPoint, SIGNAL(ParentBasedNameChanged(QString, cAudioSendPoint*)), this,
                   SLOT(UpdateSendPointsParentBasedName(QString, cAudioSendPoint*)));
    }
    mSendPoint = sendPoint;
    sendPoint->AddRecievePoint(this);
    connect(sendPoint, SIGNAL(ParentBasedNameChanged(QString, cAudioSendPoint*)), this,
            SLOT(UpdateSendPointsParentBasedName(QString, cAudioSendPoint*)));
    // Both sources have noted their own change in RemoveRecievePoint and AddRecievePoint; this
    // adds the point and its owner. The follow-up note leads to UpdateLinkedAssignments after the
    // batch.
    mManager->NoteChangedRecievePoint(this);
    if (mParent)
    {
        mManager->NoteChangedRecievePointParent(mParent);
        if (mFollowUp)
        {
            mManager->NoteFollowUpRecievePointParent(mParent);
        }
    }
}

void cAudioRecievePoint::UnassignSendPoint()
{
    SetSendPoint(mManager->GetMutedSource());
}

void cAudioRecievePoint::SendPointChanged()
{
    // Raised before the signals, so a directly connected slot that calls TakeChangedFlag already
    // sees it.
    mChanged = true;
    if (mSendPoint)
    {
        emit SendPointsParentBasedNameChanged(mSendPoint->GetParentBasedName(), this);
    }
    emit SendPointHasChanged(this);
}

// Others may read the flag, but only the owner clears it. Addresses are compared as void pointers,
// so an owner with several base classes must pass its cAudioRecievePointParent pointer; its plain
// this may differ.
bool cAudioRecievePoint::TakeChangedFlag(const void* asker)
{
    return AudioPoints::TakeChanged(mChanged, asker, mParent);
}

QString cAudioRecievePoint::GetSendPointsParentBasedName() const
{
    if (!mSendPoint)
    {
        return tr("No SendPoint set for %1", "%1:Audio receive point description").arg(CreateDescription());
    }
    return mSendPoint->GetParentBasedName();
}

// Sorts by rank and, within a type, by number: FX unit input 5 (rank 0) comes before input channel
// source 0 (rank 1), which comes before source 1.
bool cAudioRecievePoint::LessThan(const cAudioRecievePoint* a, const cAudioRecievePoint* b)
{
    if (a->GetType() == b->GetType())
    {
        return a->GetNumber() < b->GetNumber();
    }
    auto order = [](eAudioTargetType type) {
        return type >= 1 && type < AudioPoints::kTypes ? AudioPoints::kRecievePointOrder[type] : 30;
    };
    return order(a->GetType()) < order(b->GetType());
}

void cAudioRecievePoint::UpdateNames()
{
    UpdateDescription();
    UpdateParentBasedName();
}

// A receive point's key depends on its fixed type and number alone, so the constructor's call sets
// it and later calls find it unchanged.
void cAudioRecievePoint::UpdateNameKey()
{
    if (AudioPoints::ReKey(mChannelKey, AudioPoints::ChannelStripForAudioTarget(GetType(), GetNumber()), this))
    {
        UpdateNames();
    }
}

// The name may be the point's own channel's or the left partner's, so the arguments are left aside
// and both texts are built anew.
void cAudioRecievePoint::NameChanged(sChannelStripKey, QString)
{
    UpdateNames();
}

void cAudioRecievePoint::PrintSendPoint() const
{
    LOG_ERROR("-- SendPoint, Desc: %s", mSendPoint ? mSendPoint->GetDescription().toLocal8Bit().constData() : "");
}

void cAudioRecievePoint::UpdateDescription()
{
    if (AudioPoints::Replace(mDescription, CreateDescription()))
    {
        emit DescriptionChanged(mDescription, this);
    }
}

void cAudioRecievePoint::UpdateParentBasedName()
{
    if (AudioPoints::Replace(mParentBasedName, CreateParentBasedName()))
    {
        emit ParentBasedNameChanged(mParentBasedName, this);
    }
}

void cAudioRecievePoint::UpdateSendPointsParentBasedName(QString name, cAudioSendPoint* sendPoint)
{
    // Drops a name from a source that no longer feeds this point.
    if (sendPoint == mSendPoint)
    {
        emit SendPointsParentBasedNameChanged(name, this);
    }
}

cAudioRecievePointParent::~cAudioRecievePointParent()
{
    // Points left in the list would keep a pointer to a destroyed owner. The call is qualified
    // because an override in a derived class is out of reach in a base destructor.
    cAudioRecievePointParent::ReleaseRecievePoints();
}

void cAudioRecievePointParent::AddRecievePoint(eAudioTargetType type, UBYTE number,
                                               cAudioSendRecievePointManager* manager, bool followUp)
{
    // The result is used unchecked, so type and number must name a point the manager has.
    // SetParent makes a previous owner forget the point before it is listed here.
    cAudioRecievePoint* point = manager->GetRecievePoint(type, number);
    point->SetParent(this, followUp);
    Append(point);
}

void cAudioRecievePointParent::ReleaseRecievePoints()
{
    ReleasePoints();
}

// Changes nothing itself; the routing stays as it is until the tasks are carried out.
QList<sASRPMTask> cAudioRecievePointParent::CreateUnassignTasks() const
{
    QList<sASRPMTask> tasks;
    for (cAudioRecievePoint* point : Points())
    {
        tasks.append({ASRPM_TASK_UNASSIGN_TARGET, point, nullptr});
    }
    return tasks;
}

void cAudioRecievePointParent::PrintRecievePoints() const
{
    LOG_ERROR("Number of Recieve Points: %d", static_cast<int>(Points().size()));
    int n = 1;
    for (const cAudioRecievePoint* point : Points())
    {
        LOG_ERROR("RecievePoint %d, Desc: %s", n++, point->GetDescription().toLocal8Bit().constData());
        point->PrintSendPoint();
    }
}
