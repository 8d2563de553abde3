/*
 * Keeps a send point's list of destinations, its owner and its texts. Receive points call
 * AddRecievePoint and RemoveRecievePoint from their SetSendPoint, so both ends change together;
 * here the change is only noted with the manager. RecievePointsChanged then sorts the list,
 * follows the name of the first destination and emits the signals. A source that loses its last
 * destination holds the manager's invalid target as a placeholder, so code that walks the list
 * must expect it.
 */
#include "Oru-Core/UIModel/Channels/AudioSendPoint.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/UIModel/Channels/AudioPointCommon.h"
#include "Oru-Core/UIModel/Channels/AudioRecievePoint.h"
#include "Oru-Core/UIModel/Channels/AudioSendRecievePointManager.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"

#include <algorithm>

cAudioSendPoint::cAudioSendPoint(eAudioSourceType type, UBYTE number, cAudioSendRecievePointManager* manager)
    : QObject(nullptr)
    , cAudioPointState(manager)
    , mSource(new sAudioSource(MakeAudioSource(type, number)))
{
    // Texts come first with the default key, then UpdateNameKey sets the real one and refreshes
    // them. The destination list starts out empty, without a placeholder.
    mDescription = CreateDescription();
    mShortDescription = CreateShortDescription();
    mParentBasedName = CreateParentBasedName();
    UpdateNameKey();
}

cAudioSendPoint::~cAudioSendPoint()
{
    // Must use the stored key, the one the listener was registered under, and comes before the
    // source is deleted.
    AudioPoints::ListenToNames(mChannelKey, this, false);
    delete mSource;
}

eAudioPointParentType cAudioSendPoint::GetParentType() const
{
    return mParent ? mParent->GetParentKind() : PARENT_NONE;
}

// As with receive points, the caller lists the point itself, and only a socket as new owner
// changes the name at once.
void cAudioSendPoint::SetParent(cAudioSendPointParent* parent, bool followUp)
{
    if (AudioPoints::ChangeParent(this, mParent, mFollowUp, parent, followUp))
    {
        UpdateParentBasedName();
    }
}

// Notes this point, then its owner, and the owner once more for follow-up if it asked for that in
// SetParent. Nothing is emitted here, so several moves in a batch can be reported together.
void cAudioSendPoint::NoteChange()
{
    mManager->NoteChangedSendPoint(this);
    if (mParent)
    {
        mManager->NoteChangedSendPointParent(mParent);
        if (mFollowUp)
        {
            mManager->NoteFollowUpSendPointParent(mParent);
        }
    }
}

void cAudioSendPoint::AddRecievePoint(cAudioRecievePoint* point)
{
    // The placeholder is found by its address, so the manager must return the same invalid target
    // each time. It goes as soon as a real destination arrives.
    const int placeholder = mRecievePoints.indexOf(mManager->GetInvalidTarget());
    if (placeholder >= 0)
    {
        mRecievePoints.removeAt(placeholder);
    }
    connect(point, SIGNAL(DescriptionChanged(QString, cAudioRecievePoint*)), this,
            SLOT(RecievePointDescriptionChanged(QString, cAudioRecievePoint*)));
    // Appended at the end whatever its rank; the order is put right in RecievePointsChanged.
    mRecievePoints.append(point);
    NoteChange();
}

// Called by the receive point while it still names this source as its own. The signals are cut
// before the removal, because the test for the first entry needs the point still in the list.
void cAudioSendPoint::RemoveRecievePoint(cAudioRecievePoint* point)
{
    if (!mRecievePoints.isEmpty())
    {
        // RecievePointsChanged connects the head of the list for its parent-based name. The point
        // that moves up isn't connected here but at the next RecievePointsChanged.
        if (mRecievePoints.first() == point)
        {
            disconnect(point, SIGNAL(ParentBasedNameChanged(QString, cAudioRecievePoint*)), this,
                       SLOT(UpdateFirstRecievePointsParentBasedName(QString, cAudioRecievePoint*)));
        }
        disconnect(point, SIGNAL(DescriptionChanged(QString, cAudioRecievePoint*)), this,
                   SLOT(RecievePointDescriptionChanged(QString, cAudioRecievePoint*)));
    }
    mRecievePoints.removeOne(point);
    AddInvalidTargetIfEmpty();
    NoteChange();
}

// Keeps first() usable for a source without destinations, and lets its texts come from the
// placeholder.
void cAudioSendPoint::AddInvalidTargetIfEmpty()
{
    if (mRecievePoints.isEmpty())
    {
        mRecievePoints.append(mManager->GetInvalidTarget());
    }
}

void cAudioSendPoint::UnassignRecievePoints()
{
    // Every real destination goes to the muted source; the placeholder alone is left behind.
    for (;;)
    {
        // The search starts afresh each round because UnassignSendPoint comes back through
        // RemoveRecievePoint and alters this list, which makes the iterator invalid. For a source
        // with destinations A and B the list goes from A, B to B, then to the placeholder, and the
        // next search finds nothing.
        auto real = std::find_if(mRecievePoints.begin(), mRecievePoints.end(),
                                 [](const cAudioRecievePoint* point) { return point->GetType() != INVALID_TARGET; });
        if (real == mRecievePoints.end())
        {
            return;
        }
        (*real)->UnassignSendPoint();
    }
}

// The publishing step after the list has changed. Until it runs, the order may be wrong and the
// first entry need not be the one that ranks first.
void cAudioSendPoint::RecievePointsChanged()
{
    // True only for a source that has had no destination yet, since a removal leaves the
    // placeholder behind. There is then no first name to announce.
    if (mRecievePoints.isEmpty())
    {
        mChanged = true;
    }
    else
    {
        // Cut before sorting, while the old head can still be found at the front. If the same
        // point stayed first without this, it would be connected twice.
        disconnect(mRecievePoints.first(), SIGNAL(ParentBasedNameChanged(QString, cAudioRecievePoint*)), this,
                   SLOT(UpdateFirstRecievePointsParentBasedName(QString, cAudioRecievePoint*)));
        std::sort(mRecievePoints.begin(), mRecievePoints.end(), &cAudioRecievePoint::LessThan);
        connect(mRecievePoints.first(), SIGNAL(ParentBasedNameChanged(QString, cAudioRecievePoint*)), this,
                SLOT(UpdateFirstRecievePointsParentBasedName(QString, cAudioRecievePoint*)));
        // Set before the signals, so that slots called directly find the flag raised.
        mChanged = true;
        emit FirstRecievePointsParentBasedNameChanged(mRecievePoints.first()->GetParentBasedName(), this);
    }
    emit ConcatenatedRecievePointDescriptionsChanged(CreateConcatenatedRecievePointDescriptions(), this);
    emit RecievePointHasChanged(this);
}

// The asker must be the owner's cAudioSendPointParent pointer for the flag to be cleared; another
// asker only reads it.
bool cAudioSendPoint::TakeChangedFlag(const void* asker)
{
    return AudioPoints::TakeChanged(mChanged, asker, mParent);
}

QString cAudioSendPoint::GetFirstRecievePointsParentBasedName() const
{
    // Empty only before the first destination was added; afterwards the placeholder's name is
    // returned for an unassigned source.
    if (mRecievePoints.isEmpty())
    {
        return tr("No Receive points set for %1", "%1:Send point description").arg(CreateDescription());
    }
    return mRecievePoints.first()->GetParentBasedName();
}

QString cAudioSendPoint::CreateConcatenatedRecievePointDescriptions() const
{
    // The muted source collects the receive points that have nothing else assigned, so listing
    // them would be long and of no use.
    if (GetType() == SOURCE_MUTED_CHANNEL)
    {
        return tr("Muted");
    }
    if (mRecievePoints.isEmpty())
    {
        return tr("No Receive points set for %1", "%1:Send point description").arg(CreateDescription());
    }
    const QString separator = tr(";  ", "Separator for multiple send points");
    QString text;
    for (int i = 0; i < mRecievePoints.size(); ++i)
    {
        // The separator goes between entries only, so a single destination gives its plain
        // description.
        if (i > 0)
        {
            text += separator;
        }
        text += mRecievePoints[i]->GetDescription();
    }
    return text;
}

// Needs an up-to-date mChannelKey for the main and the FX sends, whose answer rests on the strip's
// type.
bool cAudioSendPoint::IsStereoRightSide() const
{
    const UBYTE n = GetNumber();
    const bool odd = (n % 2) != 0;
    switch (GetType())
    {
    case SOURCE_DIRECT_OUTPUT:
    case SOURCE_INPUT_INSERT_SEND:
        // Input 7 is a right side only while pair 3 (inputs 6 and 7) is set to stereo; input 6
        // never is.
        return odd && cChannelModelConfiguration::Current()->IsInputPairStereo(n / 2);
    case SOURCE_STEREO_GROUP:
    case SOURCE_STEREO_AUX:
    case SOURCE_STEREO_MATRIX:
    case SOURCE_STEREO_GROUP_INSERT_SEND:
    case SOURCE_STEREO_AUX_INSERT_SEND:
    case SOURCE_STEREO_MATRIX_INSERT_SEND:
    case SOURCE_STEREO_IEM:
        // These sources interleave their sides: stereo aux source 3 is the right side of strip 1,
        // source 2 its left.
        return odd;
    case SOURCE_MAIN:
    case SOURCE_MAIN_INSERT_SEND:
        // Source 1 is the right side of the stereo main. Source 2, the mono main, is even and has
        // another strip type.
        return odd && mChannelKey.mType == STRIP_STEREO_MAIN;
    case SOURCE_FX_SEND:
        return odd && mChannelKey.mType == STRIP_STEREO_FX_SEND;
    default:
        return false;
    }
}

void cAudioSendPoint::UpdateNames()
{
    UpdateDescription();
    UpdateParentBasedName();
}

// Unlike a receive point's, this key can change later, because FX sends follow the mixer
// configuration. ReKey moves the listener from the old strip to the new one. When the key stays
// the same no text is rebuilt, so a change of another kind needs UpdateNames.
void cAudioSendPoint::UpdateNameKey()
{
    if (AudioPoints::ReKey(mChannelKey, AudioPoints::ChannelStripForAudioSource(GetType(), GetNumber()), this))
    {
        UpdateNames();
    }
}

void cAudioSendPoint::NameChanged(sChannelStripKey, QString)
{
    UpdateNames();
}

// The count includes the placeholder, so a source with nothing assigned can show one receive
// point.
void cAudioSendPoint::PrintRecievePoints() const
{
    LOG_ERROR("-- Number of Recieve Points: %d", static_cast<int>(mRecievePoints.size()));
    int n = 1;
    for (const cAudioRecievePoint* point : mRecievePoints)
    {
        LOG_ERROR("-- RecievePoint %d, Desc: %s", n++, point->GetDescription().toLocal8Bit().constData());
    }
}

void cAudioSendPoint::UpdateDescription()
{
    // The signal goes out only when the text differs, so a repeated UpdateNames causes no needless
    // refresh.
    if (AudioPoints::Replace(mDescription, CreateDescription()))
    {
        emit DescriptionChanged(mDescription, this);
    }
}

void cAudioSendPoint::UpdateParentBasedName()
{
    if (AudioPoints::Replace(mParentBasedName, CreateParentBasedName()))
    {
        emit ParentBasedNameChanged(mParentBasedName, this);
    }
}

void cAudioSendPoint::UpdateFirstRecievePointsParentBasedName(QString name, cAudioRecievePoint* point)
{
    // Passes on the name of the current head alone; a point that has since lost the first place is
    // ignored.
    if (!mRecievePoints.isEmpty() && mRecievePoints.first() == point)
    {
        emit FirstRecievePointsParentBasedNameChanged(name, this);
    }
}

void cAudioSendPoint::RecievePointDescriptionChanged(QString, cAudioRecievePoint*)
{
    // One changed description alters the joined text, so the whole text is built again from the
    // list.
    emit ConcatenatedRecievePointDescriptionsChanged(CreateConcatenatedRecievePointDescriptions(), this);
}

cAudioSendPointParent::~cAudioSendPointParent()
{
    // Clears the points' pointers to this owner before it is gone. The points themselves live on,
    // and so does their routing.
    cAudioSendPointParent::ReleaseSendPoints();
}

void cAudioSendPointParent::AddSendPoint(eAudioSourceType type, UBYTE number, cAudioSendRecievePointManager* manager,
                                         bool followUp)
{
    // The point must exist for this type and number, as the result isn't checked. If another owner
    // holds it, SetParent logs that and takes it off that owner's list.
    cAudioSendPoint* point = manager->GetSendPoint(type, number);
    point->SetParent(this, followUp);
    Append(point);
}

void cAudioSendPointParent::ReleaseSendPoints()
{
    ReleasePoints();
}

// One task per owned source, in list order, with the receive point left null because the task
// concerns the source as a whole. The routing isn't touched here.
QList<sASRPMTask> cAudioSendPointParent::CreateUnassignTasks() const
{
    QList<sASRPMTask> tasks;
    for (cAudioSendPoint* point : Points())
    {
        tasks.append({ASRPM_TASK_UNASSIGN_SOURCE, nullptr, point});
    }
    return tasks;
}

void cAudioSendPointParent::PrintSendPoints() const
{
    LOG_ERROR("Number of Send Points: %d", static_cast<int>(Points().size()));
    int n = 1;
    for (const cAudioSendPoint* point : Points())
    {
        LOG_ERROR("SendPoint %d, Desc: %s", n++, point->GetDescription().toLocal8Bit().constData());
        point->PrintRecievePoints();
    }
}
