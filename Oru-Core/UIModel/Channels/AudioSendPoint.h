/*
 * Declares a routing source and the base class for whatever owns such sources. A send point holds
 * the receive points it feeds and a pointer to its owner, while the owner holds its points. The
 * manager drives both: once a batch of assignments has closed, it calls RecievePointsChanged() on
 * the send points noted as changed and then SendPointsUpdated() on the owners noted as changed.
 * Name and description changes travel separately, as Qt signals that carry the point along with
 * the text.
 */
#pragma once

#include "Oru-Core/UIModel/Channels/AudioPointCommon.h"
#include "Oru-Core/UIModel/Channels/AudioPointTypes.h"
#include "Oru-Core/UIModel/Channels/AudioSendRecievePointTask.h"
#include "Oru-Core/UIModel/Channels/ChannelNameColourSource.h"

#include <QList>
#include <QObject>
#include <QString>

class cAudioRecievePoint;
class cAudioSendRecievePointManager;
class cAudioSendPointParent;

// One place where audio leaves something of the mixer. It feeds any number of receive points; its list is
// never empty (the invalid-target placeholder stands in when it feeds nothing) and is sorted at publication,
// so the first entry is the most significant destination.
class cAudioSendPoint : public QObject, public cNameChangeListener, public cAudioPointState
{
    Q_OBJECT

public:
    cAudioSendPoint(eAudioSourceType type, UBYTE number, cAudioSendRecievePointManager* manager);
    ~cAudioSendPoint() override;

    eAudioSourceType GetType() const { return mSource->mSourceType; }
    UBYTE GetNumber() const { return mSource->mSourceNumber; }
    // Returned by reference, so the list can change under a caller that reassigns points while
    // looping; such a caller needs a copy.
    const QList<cAudioRecievePoint*>& GetRecievePoints() const { return mRecievePoints; }
    cAudioSendPointParent* GetParent() const { return mParent; }
    eAudioPointParentType GetParentType() const;

    void SetParent(cAudioSendPointParent* parent, bool followUp);
    void AddRecievePoint(cAudioRecievePoint* point);
    void RemoveRecievePoint(cAudioRecievePoint* point);
    // The manager calls this on every send point after it has built the receive points, because
    // its invalid-target pointer is still null while the send points are being constructed.
    void AddInvalidTargetIfEmpty();
    void UnassignRecievePoints();
    void RecievePointsChanged();
    bool TakeChangedFlag(const void* asker);
    QString GetFirstRecievePointsParentBasedName() const;
    QString CreateConcatenatedRecievePointDescriptions() const;
    // Compares the sAudioSource pointers, not the type and number behind them, and gives false for
    // null.
    bool IsSamePoint(const cAudioSendPoint* other) const { return other && other->mSource == mSource; }
    bool IsStereoRightSide() const;

    void UpdateNames();
    void UpdateNameKey();
    void NameChanged(sChannelStripKey key, QString name) override;
    void PrintRecievePoints() const;

    // The texts (SendPointTexts.cpp).
    QString CreateDescription() const;
    QString CreateShortDescription() const;
    QString CreateUtilityOutputDescription() const;
    QString CreateParentBasedName() const;

signals:
    void DescriptionChanged(QString description, cAudioSendPoint* point);
    void ParentBasedNameChanged(QString name, cAudioSendPoint* point);
    void FirstRecievePointsParentBasedNameChanged(QString name, cAudioSendPoint* point);
    void ConcatenatedRecievePointDescriptionsChanged(QString descriptions, cAudioSendPoint* point);
    void RecievePointHasChanged(cAudioSendPoint* point);

private slots:
    void UpdateFirstRecievePointsParentBasedName(QString name, cAudioRecievePoint* point);
    void RecievePointDescriptionChanged(QString description, cAudioRecievePoint* point);

private:
    void UpdateDescription();
    void UpdateParentBasedName();
    void NoteChange();

    QList<cAudioRecievePoint*> mRecievePoints;
    cAudioSendPointParent* mParent = nullptr;
    // Has no initialiser here, so the constructor must set it: GetType() and GetNumber()
    // dereference it without a check.
    sAudioSource* mSource;
};

// Base of every owner of send points: channels, FX units and sockets.
class cAudioSendPointParent : public tAudioPointOwner<cAudioSendPoint>
{
public:
    explicit cAudioSendPointParent(eAudioPointParentType kind) : tAudioPointOwner(kind) {}
    ~cAudioSendPointParent() override;

    // Called from the manager's Publish() after the points' own updates, when the publishing
    // thread has released the batch lock, so an implementation may start new assignments.
    virtual void SendPointsUpdated() = 0;
    virtual void AddSendPoint(eAudioSourceType type, UBYTE number, cAudioSendRecievePointManager* manager,
                              bool followUp);
    virtual void ReleaseSendPoints();

    const QList<cAudioSendPoint*>& GetSendPoints() const { return Points(); }
    QList<sASRPMTask> CreateUnassignTasks() const;
    void PrintSendPoints() const;
};
