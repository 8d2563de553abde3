#pragma once

#include "Common/Shared/MixerConfigurationSettings.h"
#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Components/Frames/FormBase.h"

#include <array>

class QTimer;

class cFormRows;
class cImageWidget;
class cListSelectionWidget;
class cOruUIManagerHolder;
class cPopupMessage;
class cSwitchWidget;
class cTextDisplay;
class cUserControlDriverWrapper;

// The "Mixer Config" page of the Setup screen: a working copy of the mix-bus configuration (groups, FX sends,
// auxes and matrices of each width, and the main mix mode), the share of the engine's buses, mix outputs and FX
// sends it leaves, and Apply for a valid configuration that differs from the one in force. Applying stores the
// current settings as scene 0, sends the new configuration to the unit, waits for the unit to announce it and
// recalls scene 0, behind a wait popup without buttons. The configuration is sent only once scene 0 holds the
// settings: a store the scene side refuses or ignores (while it is busy) is asked for again. A store that never
// succeeds, or a configuration the unit never announces, ends the wait after kTaskTimeoutMs: the page logs it and
// shows the configuration in force again. GUI thread.
class cMixerConfigForm : public cFormBase
{
    Q_OBJECT

public:
    // The value fields, in the order of their drivers.
    enum eField
    {
        FIELD_GROUP_MONO = 0,
        FIELD_GROUP_STEREO,
        FIELD_FX_MONO,
        FIELD_FX_STEREO,
        FIELD_AUX_MONO,
        FIELD_AUX_STEREO,
        FIELD_MATRIX_MONO,
        FIELD_MATRIX_STEREO,
        NUMBER_OF_FIELDS
    };
    // The steps of applying a configuration.
    enum eTaskState
    {
        TASK_IDLE = 0,
        TASK_STORING_SCENE = 1,
        TASK_SCENE_STORED = 2,
        TASK_AWAITING_CONFIGURATION = 3,
        TASK_CONFIGURATION_APPLIED = 4,
    };
    // The remaining counts.
    enum eRemaining
    {
        REMAINING_BUSES = 0,
        REMAINING_MIX_OUTPUTS,
        REMAINING_FX,
        NUMBER_OF_REMAINING
    };
    static constexpr int kBuses = 30;
    static constexpr int kMixOutputs = 20;
    static constexpr int kFXSends = 8;
    static constexpr int kTaskTimeoutMs = 30000;
    static constexpr int kStoreRetryMs = 200;

    explicit cMixerConfigForm(cOruUIManagerHolder* holder, QWidget* parent = nullptr);
    ~cMixerConfigForm() override;

    void ActionPopupResult(cPopupMessage* source, eMessageResult result) override;

    // Selects the item of a mode; another value is logged and changes nothing.
    void SetMainsSelectSelectedItem(eMainMixMode mode);
    // The selected mode; without a valid item logged and None.
    eMainMixMode GetMainsSelectSelectedItem() const;
    void LoadCurrentConfiguration();
    void UpdateBudget();

    const sMixerConfigurationSettings& GetWorkingConfiguration() const { return mWorking; }
    eTaskState GetTaskState() const { return mTaskState; }
    cUserControlDriverWrapper* GetFieldDriver(eField field) const { return mFieldDrivers[field]; }
    QWidget* GetField(eField field) const;
    cListSelectionWidget* GetMainsSelect() const;
    cTextDisplay* GetRemainingField(eRemaining remaining) const;
    cImageWidget* GetRemainingImage(eRemaining remaining) const;
    cSwitchWidget* GetApplyButton() const;
    cSwitchWidget* GetCancelButton() const;
    cPopupMessage* GetConfirmationPopup() const { return mConfirmationPopup; }
    cPopupMessage* GetWaitPopup() const { return mWaitPopup; }

private slots:
    void FieldChanged();
    void ApplyButtonClicked();
    void CancelButtonClicked();
    void PatchStored(UWORD PatchNumber);
    void MixerConfigurationChanged();
    void TaskTimedOut();
    void RequestSceneZeroStore();

private:
    cOruUIManagerHolder* const mHolder;
    void BuildFields();
    void ShowRemaining(eRemaining remaining, int value);
    void DoMixerConfigTask();

    cFormRows* mRows = nullptr;
    sMixerConfigurationSettings mWorking;
    std::array<cUserControlDriverWrapper*, NUMBER_OF_FIELDS> mFieldDrivers{};
    cPopupMessage* mConfirmationPopup = nullptr;
    cPopupMessage* mWaitPopup = nullptr;
    eTaskState mTaskState = TASK_IDLE;
    QMetaObject::Connection mStoreConnection;
    QTimer* mTaskTimer = nullptr;
    QTimer* mStoreRetryTimer = nullptr;
};
