#pragma once

// What send points and receive points do alike: changing owner, the changed flag, following a channel's name
// and keeping their texts. Both point classes and both owner bases use these.

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/UIModel/Channels/AudioPointTypes.h"

#include <QList>
#include <QString>

namespace AudioPoints
{
// Gives a point a new owner, or none. An owner taking a point that another holds logs it, and the old owner
// stops listing the point, so that its later release cannot clear the new claim. True when the new owner is
// a socket (whose name the point then shows).
template <typename tParent, typename tPoint>
bool ChangeParent(tPoint* point, tParent*& current, bool& followUp, tParent* parent, bool newFollowUp)
{
    if (parent && current && current != parent)
    {
        LOG_ERROR("Parent already set");
        current->Forget(point);
    }
    current = parent;
    followUp = newFollowUp;
    return parent && parent->GetParentKind() == PARENT_SOCKET;
}

// Reads the changed flag; clears it when the owner asks.
inline bool TakeChanged(bool& changed, const void* asker, const void* owner)
{
    const bool was = changed;
    if (asker && asker == owner)
    {
        changed = false;
    }
    return was;
}

// Moves the name listener to a new channel key; false when the key is the same.
inline bool ReKey(sChannelStripKey& stored, const sChannelStripKey& key, cNameChangeListener* listener)
{
    if (key == stored)
    {
        return false;
    }
    ListenToNames(stored, listener, false);
    stored = key;
    ListenToNames(key, listener, true);
    return true;
}

// Stores a text; false when it is unchanged.
inline bool Replace(QString& stored, const QString& text)
{
    if (text == stored)
    {
        return false;
    }
    stored = text;
    return true;
}

// Gives back every point of an owner's list, first to last.
template <typename tPoint> void ReleaseAll(QList<tPoint*>& points)
{
    while (!points.isEmpty())
    {
        points.takeFirst()->SetParent(nullptr, false);
    }
}
} // namespace AudioPoints

// What every owner of points of one kind (send or receive) holds alike: what kind of owner it is and its list of
// points, first to last.
template <typename tPoint>
class tAudioPointOwner
{
public:
    explicit tAudioPointOwner(eAudioPointParentType kind) : mKind(kind) {}
    virtual ~tAudioPointOwner() = default;

    tAudioPointOwner(const tAudioPointOwner&) = delete;
    tAudioPointOwner& operator=(const tAudioPointOwner&) = delete;

    // Called after the tasks of a batch for parents noted by points with the follow-up flag.
    virtual void UpdateLinkedAssignments() {}
    // The name a socket shows ("Local Input 1" and the like); points owned by a socket take it as their
    // parent-based name. Empty for every other owner.
    virtual QString GetSocketDisplayName() const { return QString(); }

    eAudioPointParentType GetParentKind() const { return mKind; }
    // Takes a point off the list (the point has moved to another parent).
    void Forget(tPoint* point) { mPoints.removeAll(point); }

protected:
    const QList<tPoint*>& Points() const { return mPoints; }
    void Append(tPoint* point) { mPoints.append(point); }
    void ReleasePoints() { AudioPoints::ReleaseAll(mPoints); }

private:
    eAudioPointParentType mKind;
    QList<tPoint*> mPoints;
};

class cAudioSendRecievePointManager;

// The state every point keeps alike: its manager, its owner's follow-up flag, the changed flag, the channel
// whose names it follows and its three texts.
class cAudioPointState
{
public:
    explicit cAudioPointState(cAudioSendRecievePointManager* manager) : mManager(manager) {}

    cAudioSendRecievePointManager* GetManager() const { return mManager; }
    sChannelStripKey GetChannelKey() const { return mChannelKey; }
    bool GetFollowUp() const { return mFollowUp; }
    const QString& GetDescription() const { return mDescription; }
    const QString& GetShortDescription() const { return mShortDescription; }
    const QString& GetParentBasedName() const { return mParentBasedName; }

protected:
    bool mFollowUp = false;
    bool mChanged = false;
    sChannelStripKey mChannelKey;
    QString mDescription;
    QString mShortDescription;
    QString mParentBasedName;
    cAudioSendRecievePointManager* mManager;
};
