/*
 * Links audio targets to the send point that feeds them and to the parent that owns them, and
 * keeps their display names current. SetSendPoint moves a point from one source to another and
 * notes the change with the manager; SendPointChanged then raises the changed flag and emits the
 * signals. Names are cached, rebuilt when a channel strip name or its key changes, and announced
 * only if the text differs. A parent lists its points without deleting them, and must release them
 * before it goes away.
 */
#include "Oru-Core/Common/Channels/AudioRecievePoint.h"

#include "Oru-Core/Common/Channels/AudioSendPoint.h"
#include "Oru-Core/Common/Channels/AudioSendRecievePointManager.h"
#include "KivNet/Core/LogRoutines.h"

cAudioRecievePoint::cAudioRecievePoint(eAudioTargetType type, UBYTE number, cAudioSendRecievePointManager* manager)
    : QObject(nullptr)
    , mTarget(new sAudioTarget{type, number})
    , mManager(manager)
{
    mDescription = CreateDescription();
    mShortDescription = CreateShortDescription();
    mParentBasedName = CreateParentBasedName();
    UpdateNameKey();
}

cAudioRecievePoint::~cAudioRecievePoint()
{
    // Leaves the process-wide name manager, which outlives the points.
    AudioPoints::ListenToNames(mChannelKey, this, false);
    delete mTarget;
}

eAudioPointParentType cAudioRecievePoint::GetParentType() const
{
    return mParent ? mParent->GetParentKind() : PARENT_NONE;
}

void cAudioRecievePoint::SetParent(cAudioRecievePointParent* parent, bool followUp)
{
    // A null parent only clears the link. Taking the point off the old parent's list is left to
    // the caller, as ReleaseRecievePoints does.
    if (parent)
    {
        if (mParent && mParent != parent)
        {
            // The old owner stops listing the point, so that its later release cannot clear this claim.
            LOG_ERROR("Parent already set");
            mParent->ForgetRecievePoint(this);
        }
        mParent = parent;
        mFollowUp = followUp;
        if (parent->GetParentKind() == PARENT_SOCKET)
        {
            UpdateParentBasedName();
        }
        return;
    }
    mParent = nullptr;
    mFollowUp = followUp;
}

void cAudioRecievePoint::SetSendPoint(cAudioSendPoint* sendPoint)
{
    // Null is ignored and does not unassign; UnassignSendPoint routes the point to the muted
    // source instead.
    if (!sendPoint)
    {
        return;
    }
    if (mSendPoint)
    {
        // Choosing the same source again leaves everything as it is, so no change is noted with
        // the manager.
        if (mSendPoint->IsSamePoint(sendPoint))
        {
            return;
        }
        // The old source has to let go while mSendPoint still refers to it, and the disconnect
        // keeps its later name changes from arriving here.
        mSendPoint->RemoveRecievePoint(this);
        disconnect(mSendPoint, &cAudioSendPoint::ParentBasedNameChanged, this,
                   &cAudioRecievePoint::UpdateSendPointsParentBasedName);
    }
    mSendPoint = sendPoint;
    sendPoint->AddRecievePoint(this);
    connect(sendPoint, &cAudioSendPoint::ParentBasedNameChanged, this,
            &cAudioRecievePoint::UpdateSendPointsParentBasedName);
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
    // Set before the signals, so that a slot asking through TakeChangedFlag already sees the
    // change.
    mChanged = true;
    if (mSendPoint)
    {
        emit SendPointsParentBasedNameChanged(mSendPoint->GetParentBasedName(), this);
    }
    emit SendPointHasChanged(this);
}

bool cAudioRecievePoint::TakeChangedFlag(const void* asker)
{
    const bool changed = mChanged;
    // Only the parent's question clears the flag; others can look without using it up, and a null
    // asker clears nothing even when there is no parent. The asker must pass its address as a
    // cAudioRecievePointParent, since with multiple inheritance a pointer to the derived object
    // can differ and would not match.
    if (asker && asker == static_cast<const void*>(mParent))
    {
        mChanged = false;
    }
    return changed;
}

QString cAudioRecievePoint::GetSendPointsParentBasedName() const
{
    if (!mSendPoint)
    {
        return tr("No SendPoint set for %1", "%1:Audio receive point description").arg(CreateDescription());
    }
    return mSendPoint->GetParentBasedName();
}

bool cAudioRecievePoint::LessThan(const cAudioRecievePoint* a, const cAudioRecievePoint* b)
{
    if (a->GetType() == b->GetType())
    {
        return a->GetNumber() < b->GetNumber();
    }
    auto order = [](eAudioTargetType type) {
        // A type outside the table is ranked 30 instead of being used as an index. Different types
        // with equal rank count as equivalent, whatever their numbers.
        return type >= 1 && type < AudioPoints::kTypes ? AudioPoints::kRecievePointOrder[type] : 30;
    };
    return order(a->GetType()) < order(b->GetType());
}

void cAudioRecievePoint::UpdateNames()
{
    UpdateDescription();
    UpdateParentBasedName();
}

void cAudioRecievePoint::UpdateNameKey()
{
    const sChannelStripKey key = AudioPoints::ChannelStripForAudioTarget(GetType(), GetNumber());
    // With an unchanged key the registration stands and the names are not rebuilt.
    if (key == mChannelKey)
    {
        return;
    }
    // Leaves the old key before mChannelKey is overwritten, because that member is the only record
    // of where this point is registered. The destructor relies on it too.
    AudioPoints::ListenToNames(mChannelKey, this, false);
    mChannelKey = key;
    AudioPoints::ListenToNames(key, this, true);
    UpdateNames();
}

void cAudioRecievePoint::StripNameChanged(const sChannelStripKey&, const QString&)
{
    // The arguments are not needed, as both texts are created afresh.
    UpdateNames();
}

void cAudioRecievePoint::PrintSendPoint() const
{
    LOG_ERROR("-- SendPoint, Desc: %s", mSendPoint ? mSendPoint->GetDescription().toLocal8Bit().constData() : "");
}

void cAudioRecievePoint::UpdateDescription()
{
    const QString text = CreateDescription();
    if (text != mDescription)
    {
        // Stored before the signal, so a slot that reads the description gets the new text.
        mDescription = text;
        emit DescriptionChanged(text, this);
    }
}

void cAudioRecievePoint::UpdateParentBasedName()
{
    const QString text = CreateParentBasedName();
    if (text != mParentBasedName)
    {
        mParentBasedName = text;
        emit ParentBasedNameChanged(text, this);
    }
}

void cAudioRecievePoint::UpdateSendPointsParentBasedName(QString name, cAudioSendPoint* sendPoint)
{
    // Skips a name from a source that has since been replaced, which a queued signal could still
    // deliver.
    if (sendPoint == mSendPoint)
    {
        emit SendPointsParentBasedNameChanged(name, this);
    }
}

cAudioRecievePointParent::~cAudioRecievePointParent()
{
    // Derived parts are already destroyed here, so the base version is named outright. Without the
    // release, points would keep a pointer to a dead parent.
    cAudioRecievePointParent::ReleaseRecievePoints();
}

void cAudioRecievePointParent::AddRecievePoint(eAudioTargetType type, UBYTE number,
                                               cAudioSendRecievePointManager* manager, bool followUp)
{
    cAudioRecievePoint* point = manager->GetRecievePoint(type, number);
    // If another parent holds the point, SetParent makes that one forget it before it joins this
    // list.
    point->SetParent(this, followUp);
    mRecievePoints.append(point);
}

void cAudioRecievePointParent::ReleaseRecievePoints()
{
    while (!mRecievePoints.isEmpty())
    {
        // The point leaves the list before its link is cleared, and it is not deleted, so it can
        // be claimed again.
        cAudioRecievePoint* point = mRecievePoints.takeFirst();
        point->SetParent(nullptr, false);
    }
}

QList<sASRPMTask> cAudioRecievePointParent::CreateUnassignTasks() const
{
    QList<sASRPMTask> tasks;
    for (cAudioRecievePoint* point : mRecievePoints)
    {
        // Nothing is unassigned here; the list only describes the work, one task per point, for
        // the caller to hand on.
        tasks.append({ASRPM_TASK_UNASSIGN_TARGET, point, nullptr});
    }
    return tasks;
}

void cAudioRecievePointParent::PrintRecievePoints() const
{
    LOG_ERROR("Number of Recieve Points: %d", static_cast<int>(mRecievePoints.size()));
    int n = 1;
    for (const cAudioRecievePoint* point : mRecievePoints)
    {
        LOG_ERROR("RecievePoint %d, Desc: %s", n++, point->GetDescription().toLocal8Bit().constData());
        point->PrintSendPoint();
    }
}
