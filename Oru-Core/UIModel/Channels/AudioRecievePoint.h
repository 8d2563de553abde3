#pragma once

#include "Oru-Core/UIModel/Channels/AudioPointCommon.h"
#include "Oru-Core/UIModel/Channels/AudioPointTypes.h"
#include "Oru-Core/UIModel/Channels/AudioSendRecievePointTask.h"
#include "Oru-Core/UIModel/Channels/ChannelNameColourSource.h"

#include <QList>
#include <QObject>
#include <QString>

class cAudioSendPoint;
class cAudioSendRecievePointManager;
class cAudioRecievePointParent;

// One place where audio enters something of the mixer. It is always fed by exactly one send point (the muted
// source when nothing else is assigned). Only the point manager changes its send point, inside a batch; the
// signals follow when the batch is published.
class cAudioRecievePoint : public QObject, public cNameChangeListener, public cAudioPointState
{
    Q_OBJECT

public:
    cAudioRecievePoint(eAudioTargetType type, UBYTE number, cAudioSendRecievePointManager* manager);
    ~cAudioRecievePoint() override;

    eAudioTargetType GetType() const { return mTarget->mTargetType; }
    UBYTE GetNumber() const { return mTarget->mTargetNumber; }
    cAudioSendPoint* GetSendPoint() const { return mSendPoint; }
    cAudioRecievePointParent* GetParent() const { return mParent; }
    eAudioPointParentType GetParentType() const;

    void SetParent(cAudioRecievePointParent* parent, bool followUp);
    void SetSendPoint(cAudioSendPoint* sendPoint);
    void UnassignSendPoint();
    void SendPointChanged();
    bool TakeChangedFlag(const void* asker);
    QString GetSendPointsParentBasedName() const;
    bool IsSamePoint(const cAudioRecievePoint* other) const { return other && other->mTarget == mTarget; }
    static bool LessThan(const cAudioRecievePoint* a, const cAudioRecievePoint* b);

    void UpdateNames();
    void UpdateNameKey();
    void NameChanged(sChannelStripKey key, QString name) override;
    void PrintSendPoint() const;

    // The texts (RecievePointTexts.cpp): pure functions of type, number, key, parent and names.
    QString CreateDescription() const;
    QString CreateShortDescription() const;
    QString CreateParentBasedName() const;

signals:
    void DescriptionChanged(QString description, cAudioRecievePoint* point);
    void ParentBasedNameChanged(QString name, cAudioRecievePoint* point);
    void SendPointsParentBasedNameChanged(QString name, cAudioRecievePoint* point);
    void SendPointHasChanged(cAudioRecievePoint* point);

private slots:
    void UpdateSendPointsParentBasedName(QString name, cAudioSendPoint* sendPoint);

private:
    void UpdateDescription();
    void UpdateParentBasedName();

    cAudioSendPoint* mSendPoint = nullptr;
    cAudioRecievePointParent* mParent = nullptr;
    sAudioTarget* mTarget;
};

// Base of every owner of receive points: channels, FX units, sockets and the channel manager.
class cAudioRecievePointParent : public tAudioPointOwner<cAudioRecievePoint>
{
public:
    explicit cAudioRecievePointParent(eAudioPointParentType kind) : tAudioPointOwner(kind) {}
    ~cAudioRecievePointParent() override;

    // Called after a batch for every parent one of whose receive points changed.
    virtual void RecievePointsUpdated() = 0;
    virtual void AddRecievePoint(eAudioTargetType type, UBYTE number, cAudioSendRecievePointManager* manager,
                                 bool followUp);
    virtual void ReleaseRecievePoints();

    const QList<cAudioRecievePoint*>& GetRecievePoints() const { return Points(); }
    QList<sASRPMTask> CreateUnassignTasks() const;
    void PrintRecievePoints() const;
};
