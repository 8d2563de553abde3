#pragma once

#include "KivNet/Core/NetObject.h"
#include "Oru-Core/UIModel/Channels/AudioPointTypes.h"
#include "Oru-Core/UIModel/Channels/AudioSendRecievePointTask.h"

#include <QList>
#include <mutex>
#include <vector>

class cAudioRecievePoint;
class cAudioRecievePointParent;
class cAudioSendPoint;
class cAudioSendPointParent;

// The one owner of the user-interface side's routing points (656 send points, 546 receive points) and its
// mirror of the patch bay's tables. Every change of an assignment is a task performed in a batch under the
// batch lock; the follow-ups of owners that asked for one run inside the batch; the changes are published
// once the outermost batch has closed, outside the lock: receive points, send points, then their owners.
//
// Parameters 0x1000-0x1015 are linked both ways to the "Channel Mapper" table of one receive-point type
// each; a table that arrives is applied to the points, and every type a local batch changed goes back whole
// on the next action tick, from a copy taken when the batch closed.
class cAudioSendRecievePointManager : public cNetObject
{
public:
    using sASRPMTask = ::sASRPMTask;

    struct sASRPMChangeEvent
    {
        QList<cAudioRecievePoint*> mRecievePoints;
        QList<cAudioSendPoint*> mSendPoints;
        QList<cAudioSendPointParent*> mSendPointParents;
        QList<cAudioRecievePointParent*> mRecievePointParents;
    };

    static constexpr const char* kObjectName = "Audio Send Recieve Point Manager";
    static constexpr UWORD kNumberOfParameters = 22;

    explicit cAudioSendRecievePointManager(const char* name);
    ~cAudioSendRecievePointManager() override;

    cAudioSendPoint* GetSendPoint(eAudioSourceType type, UBYTE number) const;
    cAudioRecievePoint* GetRecievePoint(eAudioTargetType type, UBYTE number) const;
    cAudioSendPoint* GetMutedSource() const { return mMutedSource; }
    cAudioRecievePoint* GetInvalidTarget() const { return mInvalidTarget; }
    static UBYTE GetNumberOfSendPoints(eAudioSourceType type);
    static UBYTE GetNumberOfRecievePoints(eAudioTargetType type);

    sASRPMTask MakeAssignTask(eAudioTargetType targetType, UBYTE targetNumber, eAudioSourceType sourceType,
                              UBYTE sourceNumber) const;
    sASRPMTask MakeUnassignTargetTask(eAudioTargetType targetType, UBYTE targetNumber) const;
    sASRPMTask MakeUnassignSourceTask(eAudioSourceType sourceType, UBYTE sourceNumber) const;

    // Carries out one task; only inside a batch.
    void ActionTask(const sASRPMTask& task);
    void PerformTasks(QList<sASRPMTask>& tasks);
    void PerformTask(eASRPMTaskKind kind, cAudioRecievePoint* target, cAudioSendPoint* source);
    void AssignSendPointToRecievePoint(cAudioRecievePoint* target, cAudioSendPoint* source);
    void AssignSourceToTarget(eAudioTargetType targetType, UBYTE targetNumber, eAudioSourceType sourceType,
                              UBYTE sourceNumber);
    void UnassignSourceByNumber(eAudioSourceType sourceType, UBYTE sourceNumber);
    void UnassignTargetByNumber(eAudioTargetType targetType, UBYTE targetNumber);
    void UpdateLinkedAssignmentsOf(cAudioRecievePointParent* parent);
    void UpdateLinkedAssignmentsOf(cAudioSendPointParent* parent);

    // Recording, called by the points during a batch.
    void NoteChangedRecievePoint(cAudioRecievePoint* point);
    void NoteChangedSendPoint(cAudioSendPoint* point);
    void NoteChangedSendPointParent(cAudioSendPointParent* parent);
    void NoteChangedRecievePointParent(cAudioRecievePointParent* parent);
    void NoteFollowUpSendPointParent(cAudioSendPointParent* parent);
    void NoteFollowUpRecievePointParent(cAudioRecievePointParent* parent);
    sASRPMChangeEvent CreateASRPMChangeEvent();

    void MixerConfigurationChanged();
    void InputConfigurationChanged();

    void EntrypointMessage(cKivNetMessage* message) override;
    void ActionTick() override;
    void PrintAllPoints() const;

    // The channel-mapper parameter linked to a parameter of this object, and the target type it carries.
    static UWORD GetChannelMapperParameter(UWORD parameter);
    static eAudioTargetType GetTargetTypeOfParameter(UWORD parameter);
    // How many change events were published (for diagnostics and tests).
    int GetPublicationCount() const { return mPublications; }

private:
    void BeginBatch(bool outgoing);
    void EndBatch();
    void RunFollowUps();
    void Publish(const sASRPMChangeEvent& event);
    bool ApplyTable(const cKivNetMessage* message, eAudioTargetType type);
    std::vector<UBYTE> BuildTable(eAudioTargetType type) const;

    std::vector<cAudioSendPoint*> mSendPoints[AudioPoints::kTypes];
    std::vector<cAudioRecievePoint*> mRecievePoints[AudioPoints::kTypes];
    cAudioSendPoint* mMutedSource = nullptr;
    cAudioRecievePoint* mInvalidTarget = nullptr;
    std::recursive_mutex mBatchLock;
    UBYTE mBatchDepth = 0;
    bool mTrackParents = false;
    bool mTrackPoints = false;
    bool mTrackOutgoing = false;
    QList<cAudioRecievePoint*> mChangedRecievePoints;
    QList<cAudioRecievePoint*> mOutgoingRecievePoints;
    QList<cAudioSendPoint*> mChangedSendPoints;
    QList<cAudioSendPointParent*> mChangedSendPointParents;
    QList<cAudioRecievePointParent*> mChangedRecievePointParents;
    QList<cAudioSendPointParent*> mFollowUpSendPointParents;
    QList<cAudioRecievePointParent*> mFollowUpRecievePointParents;
    std::mutex mTickLock;
    bool mPending = false;
    bool mOutgoing[AudioPoints::kTypes] = {};
    // The tables as they stood when the batch that changed them closed; sent from these on the tick.
    std::vector<UBYTE> mOutgoingTables[AudioPoints::kTypes];
    int mPublications = 0;
};
