#pragma once

#include "Common/Audio/Routing/AudioSource.h"
#include "Common/Shared/FXUnitTypes.h"
#include "KivNet/Core/ContinuousController.h"
#include "KivNet/Core/NetObject.h"
#include "Oru-Core/UIModel/Channels/AudioRecievePoint.h"
#include "Oru-Core/UIModel/Channels/AudioSendPoint.h"
#include "Oru-Core/UIModel/Storage/LibraryRecords.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <array>
#include <memory>

class cAudioSendRecievePointManager;
class cChannel;

// One effect slot of the rack as the screens see it. As network object "FX Unit %02d" (index + 1) it mirrors the
// program type and name of the engine's "FX Manager %02d" and publishes three routing flags to "FX Channels Types
// Name" (FX return short, FX send short, insert mode); as owner of the slot's four inputs (target type 27) and
// eight outputs (source type 24) it keeps their patching whole: an insert that lost one side is completed again,
// and outputs used nowhere else feed the slot's own FX return channel. Panels bind effect parameter i through
// GetParamControlObjectName, GetParamRangeEntryPoint and GetParamValueEntryPoint.
//
// GUI thread, except the messages and listener answers (dispatch thread, registry lock held) and the point
// callbacks (the thread that performs the point tasks). Its signals reach the screens queued across threads.
class cFXUnit : public QObject, public cNetObject, public cAudioRecievePointParent, public cAudioSendPointParent
{
    Q_OBJECT

public:
    static constexpr UWORD kNumberOfParameters = 5;
    static constexpr UWORD P_PROGRAM_TYPE = PARAMETER_BASE + 0;
    static constexpr UWORD P_PROGRAM_NAME = PARAMETER_BASE + 1;
    static constexpr UWORD P_RETURN_IS_SHORT = PARAMETER_BASE + 2;
    static constexpr UWORD P_SEND_IS_SHORT = PARAMETER_BASE + 3;
    static constexpr UWORD P_INSERT_MODE = PARAMETER_BASE + 4;
    static constexpr int kInputs = 4;
    static constexpr int kOutputs = 8;
    static constexpr int kParameters = 48;
    static constexpr int kNameLength = 19;
    static constexpr int kFamilies = 20;

    // One effect parameter's local stand-in when the engine is another unit's: every local control of the
    // parameter links to it, and it alone links across the network.
    class cFXCCIntermediate : public cContinuousControllerDriver
    {
    public:
        explicit cFXCCIntermediate(const char* name);
        ~cFXCCIntermediate() override;

        UBYTE IsTouched() override { return 0; }
        UWORD GetValue() override { return mValue; }
        void SetValue(UWORD value) override { mValue = value; }

    private:
        UWORD mValue = 0;
    };

    cFXUnit(UBYTE index, const char* name, cAudioSendRecievePointManager* manager);
    ~cFXUnit() override;

    // Links the unit with the engine's objects behind the prefix (empty: this unit's engine).
    void Attach(const char* prefix);

    UBYTE GetUnitIndex() const { return mIndex; }
    int GetProgramType() const { return mProgramType; }
    bool IsExpandedIO() const { return mExpandedIO; }
    QString GetProgramName() const { return mProgramName; }
    QString GetFirstInputSourceName() const { return mFirstInputSourceName; }
    QString GetSecondInputSourceName() const { return mSecondInputSourceName; }
    QString GetFirstOutputDestinationName() const { return mFirstOutputDestinationName; }
    bool IsSendShort() const { return mSendIsShort; }
    bool IsReturnShort() const { return mReturnIsShort; }
    bool IsInsertMode() const { return mInsertMode; }
    const QByteArray& GetUnitPathPrefix() const { return mPrefix; }
    bool IsPrefixSet() const { return mPrefixSet; }
    // The engine's object of this slot: the prefix and "FX Manager %02d".
    QByteArray GetFXManagerName() const;

    cAudioRecievePoint* GetAudioRecievePoint(UBYTE input) const;
    cAudioSendPoint* GetAudioSendPoint(UBYTE output) const;
    cAudioSendPoint* GetFirstInputSource() const;
    sAudioSource GetFirstInputSourceType() const;
    cAudioSendPoint* GetFirstOutput() const;
    // The first receive point output 0 feeds; null when it feeds nothing.
    cAudioRecievePoint* GetFirstOutputDestination() const;
    // Its target; type 0 when output 0 feeds nothing.
    sAudioTarget GetFirstOutputDestinationTarget() const;
    const sFXUnitType& GetFXUnitType() const;

    // Renames the engine's program and shows the name (at most 19 characters, trimmed).
    void SetProgramName(const QString& name);
    // The effect runs as two mono inserts.
    bool HasTwoSeparateInputSources() const;
    bool HasMultipleOutputDestinations() const;
    static bool IsStereoSource(eAudioSourceType type, UBYTE number);
    static bool IsStereoTarget(eAudioTargetType type, UBYTE number);
    // The send point belongs to a channel, an FX unit or a socket.
    static bool IsOwnedPoint(const cAudioSendPoint* point);

    // The binding of effect parameter i (0 to 47): the object a control's driver links to, the method that
    // sets its range (one way) and the method of its value (both ways).
    QByteArray GetParamControlObjectName(UWORD parameter);
    UWORD GetParamRangeEntryPoint(UWORD parameter) const;
    UWORD GetParamValueEntryPoint(UWORD parameter) const;
    // The stand-in of a parameter when the prefix is set (null before its first binding).
    cFXCCIntermediate* GetIntermediate(UWORD parameter) const;

    // Point tasks for the back panel and the channels' insert patching.
    QList<sASRPMTask> CreateUnassignAllTasks() const;
    QList<sASRPMTask> CreateInsertTasks(cChannel* channel) const;
    QList<sASRPMTask> CreateDualMonoInsertTasks(cChannel* left, cChannel* right) const;
    QList<sASRPMTask> CreateInsertReturnUnassignTasks() const;

    // A library entry's program type record (type 0 for missing or short data), and its effect family among
    // the 20 classes the libraries offer (19, "Empty Rack", when it is none of them).
    static const sFXUnitType& GetFXUnitTypeFromLibrary(const sLibraryKey& key, const tLibraryData& data);
    static int GetFXFamilyIndexFromLibrary(const sLibraryKey& key, const tLibraryData& data);

    void PrintSendRecievePoints() const;

    // The network object.
    void EntrypointMessage(cKivNetMessage* message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter) override;
    // The point manager's calls.
    void RecievePointsUpdated() override;
    void SendPointsUpdated() override;
    void UpdateLinkedAssignments() override;

signals:
    void FXSendIsShort(bool IsShort);
    void FXReturnIsShort(bool IsShort);
    void RecievePointUpdated(cFXUnit* Unit);
    void SendPointUpdated(cFXUnit* Unit);
    void EFXUnitTypeChanged(cFXUnit* Unit);
    void IFXDSPProgTypeChanged(cFXUnit* Unit);
    void ExpandedIOTypeChanged(cFXUnit* Unit);
    void ProgramNameChanged(QString Name);
    void FirstRecievePointNameChanged(QString Name);
    void SecondRecievePointNameChanged(QString Name);
    void FirstSendPointNameChanged(QString Name);

private slots:
    void FirstRecievePointsSendPointsParentBasedNameChanged(QString Name);
    void SecondRecievePointsSendPointsParentBasedNameChanged(QString Name);
    void FirstSendPointsFirstRecievePointsParentBasedNameChanged(QString Name);

private:
    void ProgramTypeChanged(int programType);
    void ApplyProgramName(const QString& name);
    // Sends one of the flag parameters to its listeners (under the registry lock).
    void SendFlag(UWORD method);
    UBYTE FlagValue(UWORD method) const;
    bool ComputeSendIsShort() const;
    bool ComputeInsertMode() const;
    bool ComputeReturnIsShort() const;
    // The validation's rules, the first that yields tasks.
    QList<sASRPMTask> InsertRepairTasks() const;
    QList<sASRPMTask> FXReturnFollowTasks() const;
    void UnassignInputs(QList<sASRPMTask>& tasks) const;

    UBYTE mIndex;
    int mProgramType = 0;
    bool mExpandedIO = false;
    QString mProgramName;
    QString mFirstInputSourceName;
    QString mSecondInputSourceName;
    QString mFirstOutputDestinationName;
    cAudioSendRecievePointManager* mManager;
    cAudioRecievePoint* mFXReturnLeft = nullptr;
    cAudioRecievePoint* mFXReturnRight = nullptr;
    bool mSendIsShort = false;
    bool mReturnIsShort = false;
    bool mInsertMode = false;
    QByteArray mPrefix;
    bool mPrefixSet = false;
    std::array<std::unique_ptr<cFXCCIntermediate>, kParameters> mIntermediates;
};
