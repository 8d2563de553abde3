#pragma once

#include "Common/Shared/ChannelStripType.h"
#include "Oru-Core/Components/Controls/RadioButtonContainer.h"
#include "Oru-Core/Components/Frames/FormBase.h"

#include <QList>

#include <memory>

class cChannelSelectForm;
class cCustomMIDISoftkeyForm;
class cFXUnitSelectForm;
class cFormRows;
class cInvertLEDForm;
class cListSelectionWidget;
class cListboxWidget;
class cMinMaxGainForm;
class cOruUIManagerHolder;
class cPatchSelectForm;
class cPopupMessage;
class cSceneNextPreviousGoForm;
class cSelMixPAFLComboForm;
class cSoftSetting;
class cSwitchWidget;

// The "SoftKeys" page of the setup screen: the user picks one of the surface's user soft keys, chooses its
// function from sixteen, fills in what the function needs in the sub-forms and applies; "Apply" builds one soft-key
// setting and hands it to the soft-control manager as the key's switch and LED setting. Edits wait for "Apply":
// while they differ from the key's stored setting the page will not move to another key without asking. The left
// panel is blocked for a user without "Control Setup"; the key list stays usable. GUI thread.
class cSoftkeySetupForm : public cFormBase, public cRadioButtonChangeListener
{
    Q_OBJECT

public:
    // The frames of the sub-forms, in creation order.
    enum eFrame
    {
        FRAME_CHANNEL,
        FRAME_INVERT_LED,
        FRAME_SEL_MIX_PAFL,
        FRAME_GAIN,
        FRAME_SEND,
        FRAME_RECEIVE,
        FRAME_FX_UNIT,
        FRAME_PATCH,
        FRAME_CUSTOM_MIDI,
        FRAME_SCENE_NEXT_PREV_GO,
        NUMBER_OF_FRAMES,
    };
    static constexpr int kFunctions = 16;

    explicit cSoftkeySetupForm(cOruUIManagerHolder* holder, QWidget* parent = nullptr);
    ~cSoftkeySetupForm() override;

    void ActionPopupResult(cPopupMessage* source, eMessageResult result) override;
    virtual bool IsRadioButtonChangeAllowed();
    bool AllowButtonChange() override { return IsRadioButtonChangeAllowed(); }

    // A new setting built from the page (the caller owns it); the page filled from a stored setting.
    cSoftSetting* BuildNewSoftkeySettingFromUI();
    void SetUIFromSoftkeySetting(const cSoftSetting* setting);
    // The function (eSoftFunction) a list entry stands for, -1 for none.
    static int FunctionOfEntry(int entry);

    bool IsDirty() const { return mDirty; }
    bool IsValid() const { return mValid; }
    UWORD GetEditedKey() const { return mEditedKey; }
    cFormRows* GetRows() const { return mRows; }
    cListSelectionWidget* GetFunctionList() const { return mFunctionList; }
    cListboxWidget* GetSoftkeyList() const;
    cSwitchWidget* GetApplyButton() const;
    cSwitchWidget* GetResetButton() const;
    QWidget* GetFrame(eFrame frame) const;
    cChannelSelectForm* GetChannelPicker() const { return mChannelPicker; }
    cChannelSelectForm* GetSendPicker() const { return mSendPicker; }
    cChannelSelectForm* GetReceivePicker() const { return mReceivePicker; }
    cInvertLEDForm* GetInvertLEDForm() const { return mInvertLED; }
    cSelMixPAFLComboForm* GetSelMixPAFLForm() const { return mSelMixPAFL; }
    cMinMaxGainForm* GetGainForm() const { return mGain; }
    cFXUnitSelectForm* GetFXUnitForm() const { return mFXUnit; }
    cPatchSelectForm* GetPatchForm() const { return mPatch; }
    cCustomMIDISoftkeyForm* GetCustomMIDIForm() const { return mCustomMIDI; }
    cSceneNextPreviousGoForm* GetSceneNextPrevGoForm() const { return mSceneNextPrevGo; }
    cPopupMessage* GetUnsavedChangesPopup() const { return mUnsavedChangesPopup; }
    cPopupMessage* GetInvalidChangesPopup() const { return mInvalidChangesPopup; }

public slots:
    void FunctionSelectionChanged(int entry);
    void SoftKeySelectionChanged();
    void ApplyButtonPressed();
    void ResetButtonPressed();
    void ReceiveChannelTypeChanged(eChannelStripType type);
    void FormControlsChanged();
    void ChannelSelectionValidityChanged();
    void SwitchSettingChanged(UWORD key);
    void LEDSettingChanged(UWORD key);

private:
    cOruUIManagerHolder* const mHolder;
    void ConnectFormControls();
    void DisconnectFormControls();
    void UpdateDirtyState();
    void UpdateButtons();
    void SelectFunctionEntry(int function);
    void ReloadSoftkeySetting();
    void ResetSubForms();
    // Selects the row in the key list without running SoftKeySelectionChanged.
    void SelectKeyRowQuietly(int row);
    int SelectedKeyRow() const;

    cFormRows* mRows = nullptr;
    cListSelectionWidget* mFunctionList = nullptr;
    cPopupMessage* mUnsavedChangesPopup = nullptr;
    cPopupMessage* mInvalidChangesPopup = nullptr;
    QList<QWidget*> mAllFrames;
    QList<cChannelSelectForm*> mRelevantPickers;
    cChannelSelectForm* mChannelPicker = nullptr;
    cChannelSelectForm* mSendPicker = nullptr;
    cChannelSelectForm* mReceivePicker = nullptr;
    cInvertLEDForm* mInvertLED = nullptr;
    cSelMixPAFLComboForm* mSelMixPAFL = nullptr;
    cMinMaxGainForm* mGain = nullptr;
    cFXUnitSelectForm* mFXUnit = nullptr;
    cPatchSelectForm* mPatch = nullptr;
    cCustomMIDISoftkeyForm* mCustomMIDI = nullptr;
    cSceneNextPreviousGoForm* mSceneNextPrevGo = nullptr;
    bool mDirty = false;
    bool mValid = false;
    UWORD mEditedKey = 0;
    bool mFormControlsConnected = false;
};
