/*
 * Edits the numbers of mono and stereo buses and the main mix mode, shows what is left of the
 * limits and applies the result in steps. A changed control leads to UpdateBudget, which rebuilds
 * mWorking from the controls and enables the buttons. Applying stores scene 0, sends the
 * configuration, waits until a change is reported and recalls scene 0. mTaskState says which
 * answer is expected next, and a timer limits each wait. After a cancel, a refusal or a timeout
 * the controls are loaded from the unit again.
 */
#include "Oru-Core/TouchScreen/Setup/Config/MixerConfigForm.h"

#include "Common/Shared/Discovery/UnitStageBoxDiscoveryObject.h"
#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Binding/TranslationContexts.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/ListSelectionPopup.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Pictures/ImageWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Forms/PopupRows.h"
#include "Oru-Core/UIModel/Model/Discovery.h"
#include "Oru-Core/UIModel/Model/PatchIntermediate.h"

#include <QCoreApplication>
#include <QTimer>

namespace
{
using namespace FormRow;

constexpr int kHeadingStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_13_WHITE;
constexpr int kValueStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_16_WHITE;
constexpr int kCountStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_16_WHITE;
constexpr UWORD kFixed = FORM_ROW_FIXED_SIZE;
constexpr const char* kRedCross = ":/Icons/Red_Cross_18x18.png";

// The main mix modes, item index = mode.
const char* const kMainModes[] = {"None", "LR", "LR+Msum", "LR+M", "L C R", nullptr};

const sFormRow kRows[] = {
    Panel("mSetConfigPanel", nullptr, 5, 5, 470, 450, 6),
    Text("mMonoLabel", "mSetConfigPanel", 190, 25, 100, 30, kHeadingStyle, nullptr),
    Text("mStereoLabel", "mSetConfigPanel", 310, 25, 100, 30, kHeadingStyle, nullptr),
    Text("mGroupLabel", "mSetConfigPanel", 25, 80, 140, 40, kHeadingStyle, nullptr, FORM_ROW_ALIGN_LEFT),
    Value("mGroupMonoValue", "mSetConfigPanel", 205, 80, 70, 40, kValueStyle, kFixed,
          EncoderField("Mixer Config Form Group Mono Field", 0, 10, {14, 0, 0})),
    Value("mGroupStereoValue", "mSetConfigPanel", 325, 80, 70, 40, kValueStyle, kFixed,
          EncoderField("Mixer Config Form Group Stereo Field", 0, 10, {0, 0, 0})),
    Text("mFXLabel", "mSetConfigPanel", 25, 150, 140, 40, kHeadingStyle, nullptr, FORM_ROW_ALIGN_LEFT),
    Value("mFXMonoValue", "mSetConfigPanel", 205, 150, 70, 40, kValueStyle, kFixed,
          EncoderField("Mixer Config Form Fx Mono Field", 0, 4, {14, 0, 0})),
    Value("mFXStereoValue", "mSetConfigPanel", 325, 150, 70, 40, kValueStyle, kFixed,
          EncoderField("Mixer Config Form Fx Stereo Field", 0, 8, {0, 0, 0})),
    Text("mAuxLabel", "mSetConfigPanel", 25, 220, 140, 40, kHeadingStyle, nullptr, FORM_ROW_ALIGN_LEFT),
    Value("mAuxMonoValue", "mSetConfigPanel", 205, 220, 70, 40, kValueStyle, kFixed,
          EncoderField("Mixer Config Form Aux Mono Field", 0, 10, {14, 0, 0})),
    Value("mAuxStereoValue", "mSetConfigPanel", 325, 220, 70, 40, kValueStyle, kFixed,
          EncoderField("Mixer Config Form Aux Stereo Field", 0, 10, {0, 0, 0})),
    Text("mMatrixLabel", "mSetConfigPanel", 25, 290, 140, 40, kHeadingStyle, nullptr, FORM_ROW_ALIGN_LEFT),
    Value("mMatrixMonoValue", "mSetConfigPanel", 205, 290, 70, 40, kValueStyle, kFixed,
          EncoderField("Mixer Config Form Matrix Mono Field", 0, 10, {14, 0, 0})),
    Value("mMatrixStereoValue", "mSetConfigPanel", 325, 290, 70, 40, kValueStyle, kFixed,
          EncoderField("Mixer Config Form Matrix Stereo Field", 0, 10, {0, 0, 0})),
    Text("mMainLabel", "mSetConfigPanel", 25, 370, 140, 40, kHeadingStyle, nullptr, FORM_ROW_ALIGN_LEFT),
    ListSelection("mMainsSelect", "mSetConfigPanel", 195, 370, 210, 40, TEXT_STYLE_SWISS_BLACK_CONDENSED_14_WHITE,
                  kMainModes, 0, EncoderList("MixerConfig Mains Combo", false)),
    Panel("mDisplayConfigPanel", nullptr, 485, 5, 290, 450, 6),
    Text("mBusesRemainingLabel", "mDisplayConfigPanel", 20, 40, 250, 30, kHeadingStyle, "Buses Remaining"),
    Text("mBusesRemainingField", "mDisplayConfigPanel", 100, 75, 60, 36, kCountStyle, "0"),
    Image("mBusesRemainingImage", "mDisplayConfigPanel", 165, 78, 30, 30, kRedCross, FORM_ROW_HIDDEN),
    Text("mMixOutputsRemainingLabel", "mDisplayConfigPanel", 20, 140, 250, 30, kHeadingStyle,
         "Mix Outputs Remaining"),
    Text("mMixOutputsRemainingField", "mDisplayConfigPanel", 100, 175, 60, 36, kCountStyle, "0"),
    Image("mMixOutputsRemainingImage", "mDisplayConfigPanel", 165, 178, 30, 30, kRedCross, FORM_ROW_HIDDEN),
    Text("mFXRemainingLabel", "mDisplayConfigPanel", 20, 240, 250, 30, kHeadingStyle, "FX Remaining"),
    Text("mFXRemainingField", "mDisplayConfigPanel", 100, 275, 60, 36, kCountStyle, "0"),
    Image("mFXRemainingImage", "mDisplayConfigPanel", 165, 278, 30, 30, kRedCross, FORM_ROW_HIDDEN),
    Switch("mApplyButton", "mDisplayConfigPanel", 20, 390, 120, 40, LED_GREEN_STYLE, nullptr),
    Switch("mResetButton", "mDisplayConfigPanel", 150, 390, 120, 40, LED_RED_STYLE, nullptr),
};
const sFormRowTable kTable = Table("Mixer Config", "cMixerConfigForm", kRows);

// One value field: its name, object name, raw maximum, format and whether it holds half of a mono count.
// Each field's row (its driver lets the touch-and-turn encoder step it; the form reads it) and whether it counts
// mono buses.
struct sFieldRow
{
    const char* mObjectName;
    bool mMono;
};
// Indexed by eField, so the rows must keep the order of that enum. A mono field's driver holds
// half the count: 3 stands for 6 mono buses, which is why LoadCurrentConfiguration halves and
// UpdateBudget doubles.
const sFieldRow kFields[cMixerConfigForm::NUMBER_OF_FIELDS] = {
    {"mGroupMonoValue", true},  {"mGroupStereoValue", false}, {"mFXMonoValue", true},
    {"mFXStereoValue", false},  {"mAuxMonoValue", true},      {"mAuxStereoValue", false},
    {"mMatrixMonoValue", true}, {"mMatrixStereoValue", false},
};

// Both tables are indexed by eRemaining and must stay in its order, or a count would appear under
// the wrong heading.
const char* const kRemainingFields[] = {"mBusesRemainingField", "mMixOutputsRemainingField", "mFXRemainingField"};
const char* const kRemainingImages[] = {"mBusesRemainingImage", "mMixOutputsRemainingImage", "mFXRemainingImage"};

// The configuration byte of each field.
UBYTE& FieldByte(sMixerConfigurationSettings& settings, cMixerConfigForm::eField field)
{
    switch (field)
    {
    case cMixerConfigForm::FIELD_GROUP_MONO:
        return settings.mMonoGroups;
    case cMixerConfigForm::FIELD_GROUP_STEREO:
        return settings.mStereoGroups;
    case cMixerConfigForm::FIELD_FX_MONO:
        return settings.mMonoFXSends;
    case cMixerConfigForm::FIELD_FX_STEREO:
        return settings.mStereoFXSends;
    case cMixerConfigForm::FIELD_AUX_MONO:
        return settings.mMonoAuxes;
    case cMixerConfigForm::FIELD_AUX_STEREO:
        return settings.mStereoAuxes;
    case cMixerConfigForm::FIELD_MATRIX_MONO:
        return settings.mMonoMatrices;
    default:
        return settings.mStereoMatrices;
    }
}

// A missing driver, or one whose object is of another kind, reads as 0.
UWORD DriverValue(const cUserControlDriverWrapper* driver)
{
    auto* value = driver ? dynamic_cast<cKivCCValueInterpreterQObject*>(driver->GetDriverQObject()) : nullptr;
    return value ? value->GetValue() : 0;
}

// The result can be null, so callers test it before use.
cUnitStageBoxDiscoveryObject* Unit()
{
    return cDiscovery::Instance()->GetUnitStageBoxDiscoveryObject();
}

cPatchIntermediate* Scenes(const cOruUIManagerHolder* holder)
{
    return holder ? holder->GetPatchIntermediate() : nullptr;
}

constexpr const char* kSource = "Oru-Core/TouchScreen/Setup/Config/MixerConfigForm";
} // namespace

cMixerConfigForm::cMixerConfigForm(cOruUIManagerHolder* holder, QWidget* parent)
    : cFormBase(parent)
    , mHolder(holder)
{
    setObjectName(QStringLiteral("cMixerConfigForm"));
    resize(788, 468);
    mRows = new cFormRows(kTable, this, FormRow::OnScreen(mHolder));
    SetHelpTag(QStringLiteral("MixerConfig"));

    const struct
    {
        const char* mRow;
        const char* mContext;
        const char* mText;
    } kLabels[] = {
        {"mMonoLabel", "Channel Types", "Mono"},   {"mStereoLabel", "Channel Types", "Stereo"},
        {"mGroupLabel", "Channel Types", "Group"}, {"mFXLabel", "cUICommonTr", "FX"},
        {"mAuxLabel", "Channel Types", "Aux"},     {"mMatrixLabel", "Channel Types", "Matrix"},
        {"mMainLabel", "Channel Types", "Main"},
    };
    // These captions come from shared translation contexts and not from the form's own, which is
    // why their table rows carry no text.
    for (const auto& label : kLabels)
    {
        mRows->Get<cTextDisplay>(label.mRow)->SetText(QCoreApplication::translate(label.mContext, label.mText));
    }
    BuildFields();

    cListSelectionWidget* mains = GetMainsSelect();
    if (cListSelectionPopup* popup = mains->GetPopup())
    {
        popup->SetHelpTag(QStringLiteral("MainModeSelect"));
    }
    connect(mains, &cListSelectionWidget::CurrentIndexChanged, this, &cMixerConfigForm::FieldChanged);

    const sPopupRow kPopups[] = {
        {nullptr, "Mixer Reconfiguration", nullptr, "Apply selected mix configuration.\nContinue?",
         POPUP_BUTTONS_YES_NO, POPUP_ICON_QUESTION},
        {nullptr, "Applying Config", "Common Popup Messages", "Please wait...", POPUP_BUTTONS_NONE,
         POPUP_ICON_INFORMATION},
    };
    const QList<cPopupMessage*> popups = PopupRows::Make(this, "cMixerConfigForm", kPopups);
    // The list is read in the order of kPopups: the question first, then the wait message.
    mConfirmationPopup = popups[0];
    // This message has no buttons, so the task has to close it, both on success and on a timeout.
    mWaitPopup = popups[1];

    const sTextStyle* white = SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE);
    const sTextStyle* black = SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_BLACK);
    const sTextStyle* grey = SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_GREY);
    GetApplyButton()->SetLabel(cUICommonTr::tr("Apply", "Button label"), white, black, grey);
    GetCancelButton()->SetLabel(cUICommonTr::tr("Cancel", "Button label"), white, black, grey);
    connect(GetApplyButton(), &cSwitchWidget::Released, this, &cMixerConfigForm::ApplyButtonClicked);
    connect(GetCancelButton(), &cSwitchWidget::Released, this, &cMixerConfigForm::CancelButtonClicked);
    if (holder)
    {
        connect(holder, &cOruUIManagerHolder::MixerConfigurationChanged, this,
                &cMixerConfigForm::MixerConfigurationChanged);
    }
    mTaskTimer = new QTimer(this);
    // Single shot, started anew for each waiting step, so storing the scene and applying the
    // configuration each get the full time.
    mTaskTimer->setSingleShot(true);
    mTaskTimer->setInterval(kTaskTimeoutMs);
    connect(mTaskTimer, &QTimer::timeout, this, &cMixerConfigForm::TaskTimedOut);
    mStoreRetryTimer = new QTimer(this);
    mStoreRetryTimer->setSingleShot(true);
    mStoreRetryTimer->setInterval(kStoreRetryMs);
    connect(mStoreRetryTimer, &QTimer::timeout, this, &cMixerConfigForm::RequestSceneZeroStore);
    // Comes last because it posts to the drivers that BuildFields looked up and sets the state of
    // both buttons.
    LoadCurrentConfiguration();
}

cMixerConfigForm::~cMixerConfigForm() = default;

void cMixerConfigForm::BuildFields()
{
    for (int f = 0; f < NUMBER_OF_FIELDS; ++f)
    {
        const sFieldRow& row = kFields[f];
        mRows->Get<cValueWidget>(row.mObjectName)->setMaximumWidth(70);
        mFieldDrivers[f] = dynamic_cast<cUserControlDriverWrapper*>(mRows->Binding(row.mObjectName));
        if (mFieldDrivers[f])
        {
            // One slot is enough for the fields, because UpdateBudget reads them all again
            // whichever one changed.
            connect(mFieldDrivers[f], &cValueInterpreterQObject::ValueChanged, this, &cMixerConfigForm::FieldChanged);
        }
    }
}

QWidget* cMixerConfigForm::GetField(eField field) const
{
    return mRows->Widget(kFields[field].mObjectName);
}

cListSelectionWidget* cMixerConfigForm::GetMainsSelect() const
{
    return mRows->Get<cListSelectionWidget>("mMainsSelect");
}

cTextDisplay* cMixerConfigForm::GetRemainingField(eRemaining remaining) const
{
    return mRows->Get<cTextDisplay>(kRemainingFields[remaining]);
}

cImageWidget* cMixerConfigForm::GetRemainingImage(eRemaining remaining) const
{
    return mRows->Get<cImageWidget>(kRemainingImages[remaining]);
}

cSwitchWidget* cMixerConfigForm::GetApplyButton() const
{
    return mRows->Get<cSwitchWidget>("mApplyButton");
}

cSwitchWidget* cMixerConfigForm::GetCancelButton() const
{
    return mRows->Get<cSwitchWidget>("mResetButton");
}

// List items stand in the order of the mode numbers, so the mode is used as the index. A mode
// above MAIN_MIX_LCR is logged and leaves the selection as it was.
void cMixerConfigForm::SetMainsSelectSelectedItem(eMainMixMode mode)
{
    if (static_cast<int>(mode) > MAIN_MIX_LCR)
    {
        LogError(kSource, __LINE__, __FUNCTION__, "MainsCombo attempt to set item out of range");
        return;
    }
    GetMainsSelect()->SetCurrentIndex(static_cast<int>(mode));
}

eMainMixMode cMixerConfigForm::GetMainsSelectSelectedItem() const
{
    const int index = GetMainsSelect()->GetCurrentIndex();
    // An index outside the modes, a negative one included, is logged and read as no main mix, so
    // mWorking does not receive an invalid mode.
    if (index < MAIN_MIX_NONE || index > MAIN_MIX_LCR)
    {
        LogError(kSource, __LINE__, __FUNCTION__, "MainsCombo does not exist or selected item is not a valid mix mode");
        return MAIN_MIX_NONE;
    }
    return static_cast<eMainMixMode>(index);
}

// Brings the controls back to what the unit holds and drops unsaved edits. Without a unit it
// returns at once and leaves controls and buttons as they are.
void cMixerConfigForm::LoadCurrentConfiguration()
{
    const cUnitStageBoxDiscoveryObject* unit = Unit();
    if (!unit)
    {
        return;
    }
    // A copy, because FieldByte needs settings it may write to and the unit's own must stay
    // untouched.
    sMixerConfigurationSettings current = unit->GetMixerConfiguration();
    for (int f = 0; f < NUMBER_OF_FIELDS; ++f)
    {
        const UBYTE value = FieldByte(current, static_cast<eField>(f));
        // An even mono count survives the round trip: 6 is posted as 3, and UpdateBudget turns it
        // back into 6.
        mFieldDrivers[f]->PostContinuousControllerValue(kFields[f].mMono ? value / 2 : value);
    }
    SetMainsSelectSelectedItem(static_cast<eMainMixMode>(current.mMainMixMode));
    // Posting may already have run UpdateBudget through FieldChanged with half of the fields
    // loaded; this call settles the result once the whole configuration is in place.
    UpdateBudget();
}

void cMixerConfigForm::FieldChanged()
{
    UpdateBudget();
}

// Rebuilds mWorking from the controls, then derives the three remaining counts and the state of
// both buttons. ApplyButtonClicked does not check the limits itself, so the enabling done here is
// what keeps an oversized configuration from being offered.
void cMixerConfigForm::UpdateBudget()
{
    for (int f = 0; f < NUMBER_OF_FIELDS; ++f)
    {
        const UWORD value = DriverValue(mFieldDrivers[f]);
        FieldByte(mWorking, static_cast<eField>(f)) = static_cast<UBYTE>(kFields[f].mMono ? value * 2 : value);
    }
    // The totals below are asked of mWorking, so the field counts and the mode have to be written
    // first.
    mWorking.mMainMixMode = GetMainsSelectSelectedItem();
    const int buses = mWorking.GetTotalNumberOfBuses();
    const int outputs = mWorking.GetTotalNumberOfMixChannels();
    // The mono count is already doubled here, while a stereo send counts once: a mono field at 2
    // and a stereo field at 3 make 4 + 3 = 7.
    const int fx = mWorking.mMonoFXSends + mWorking.mStereoFXSends;
    ShowRemaining(REMAINING_BUSES, kBuses - buses);
    ShowRemaining(REMAINING_MIX_OUTPUTS, kMixOutputs - outputs);
    ShowRemaining(REMAINING_FX, kFXSends - fx);
    // The limits are inclusive, so a remaining count of 0 is still valid.
    const bool valid = outputs <= kMixOutputs && buses <= kBuses && fx <= kFXSends;
    const cUnitStageBoxDiscoveryObject* unit = Unit();
    // With no unit to compare against, the settings count as different.
    const bool differs = !unit || mWorking != unit->GetMixerConfiguration();
    GetApplyButton()->setEnabled(valid && differs);
    // Cancel is also enabled when the limits are exceeded, so there is a way back while Apply is
    // disabled.
    GetCancelButton()->setEnabled(!valid || differs);
}

// A value below zero means the limit is exceeded: with two buses too many the field shows -2 and
// the cross appears. The number then moves to the right edge of its field, at x = 160, next to the
// image at x = 165.
void cMixerConfigForm::ShowRemaining(eRemaining remaining, int value)
{
    cTextDisplay* field = GetRemainingField(remaining);
    field->SetText(QString::number(value));
    const bool over = value < 0;
    GetRemainingImage(remaining)->setVisible(over);
    field->SetAlignment(over ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignCenter);
}

void cMixerConfigForm::ApplyButtonClicked()
{
    if (cExternalControllerManagerBase* manager = mHolder ? mHolder->GetExternalControllerManager() : nullptr)
    {
        manager->DisconnectCurrentWidget();
    }
    // Nothing is stored or sent yet; the task starts when ActionPopupResult receives a yes.
    mConfirmationPopup->Display();
}

void cMixerConfigForm::CancelButtonClicked()
{
    LoadCurrentConfiguration();
}

void cMixerConfigForm::ActionPopupResult(cPopupMessage* source, eMessageResult result)
{
    // Results of other popups, the wait message among them, must not start the task or reload the
    // fields.
    if (source != mConfirmationPopup)
    {
        return;
    }
    if (result == MESSAGE_RESULT_POSITIVE)
    {
        // DoMixerConfigTask acts on the current state, so calling it in the middle of a task would
        // run a later step too early.
        if (mTaskState != TASK_IDLE)
        {
            LogError(kSource, __LINE__, __FUNCTION__, "Cannot apply mix config - form is busy");
            return;
        }
        DoMixerConfigTask();
    }
    else if (result == MESSAGE_RESULT_NEGATIVE)
    {
        // A no drops the edits and shows the unit's configuration again.
        LoadCurrentConfiguration();
    }
}

// Runs the step that belongs to mTaskState and returns without waiting. It is entered on the yes,
// after scene 0 is stored and after the configuration is reported; in the two waiting states it
// does nothing.
void cMixerConfigForm::DoMixerConfigTask()
{
    switch (mTaskState)
    {
    case TASK_IDLE:
        // Without a scene object nothing is started, and the form stays idle.
        if (cPatchIntermediate* scenes = Scenes(mHolder))
        {
            mWaitPopup->Display();
            // The connection lasts just for the storing step, so scenes stored at other times do
            // not reach PatchStored. The handle is kept for PatchStored or TaskTimedOut to
            // disconnect it.
            mStoreConnection = connect(scenes, &cPatchIntermediate::PatchStored, this, &cMixerConfigForm::PatchStored);
            // Must be set before the request, because RequestSceneZeroStore returns at once in
            // another state.
            mTaskState = TASK_STORING_SCENE;
            mTaskTimer->start();
            RequestSceneZeroStore();
        }
        break;
    case TASK_SCENE_STORED:
        // Set before sending, so an answer that arrives at once already finds the task waiting for
        // it. If there is no unit to send to, the timer ends the wait.
        mTaskState = TASK_AWAITING_CONFIGURATION;
        mTaskTimer->start();
        if (cUnitStageBoxDiscoveryObject* unit = Unit())
        {
            unit->SendMixerConfiguration(mWorking);
        }
        break;
    case TASK_CONFIGURATION_APPLIED:
        mTaskTimer->stop();
        mWaitPopup->Close();
        mTaskState = TASK_IDLE;
        // Compares mWorking with the unit's new configuration, so both buttons go off when the two
        // now agree and the limits are kept.
        UpdateBudget();
        if (cPatchIntermediate* scenes = Scenes(mHolder))
        {
            // Brings back the settings that were stored in scene 0 before the configuration
            // changed.
            scenes->RecallPatch(0);
        }
        break;
    default:
        break;
    }
}

// Takes the answer to the store request. Reports in the wrong state or for another scene are
// logged and leave the task waiting as before.
void cMixerConfigForm::PatchStored(UWORD PatchNumber)
{
    if (mTaskState != TASK_STORING_SCENE)
    {
        LogError(kSource, __LINE__, __FUNCTION__, "Unexpected mix config task state (%d)", mTaskState);
        return;
    }
    if (PatchNumber != 0)
    {
        LogError(kSource, __LINE__, __FUNCTION__, "Unexpected patch number (%d)", PatchNumber);
        return;
    }
    const cPatchIntermediate* scenes = Scenes(mHolder);
    if (!scenes || !scenes->WasLastStoreSuccessful())
    {
        // The scene side was busy with another pass: without scene 0 the settings would be lost.
        LogError(kSource, __LINE__, __FUNCTION__, "Scene 0 was not stored, asking again");
        // The task timer is not restarted for a repeat, so the attempts together stay within the
        // one time limit of this step.
        mStoreRetryTimer->start();
        return;
    }
    // Scene 0 is in place, so further store reports no longer concern the task.
    disconnect(mStoreConnection);
    mTaskState = TASK_SCENE_STORED;
    DoMixerConfigTask();
}

void cMixerConfigForm::RequestSceneZeroStore()
{
    cPatchIntermediate* scenes = Scenes(mHolder);
    // A retry timer that fires after the store has succeeded or timed out ends here without
    // storing again.
    if (mTaskState != TASK_STORING_SCENE || !scenes)
    {
        return;
    }
    scenes->StorePatch(0);
    // Ignored while the scene proxy waits for an answer of its own: asked again shortly.
    if (scenes->GetState() != cPatchIntermediate::STATE_STORE_SENT)
    {
        mStoreRetryTimer->start();
    }
}

void cMixerConfigForm::MixerConfigurationChanged()
{
    switch (mTaskState)
    {
    // No task is running, so the change came from elsewhere and the fields follow it.
    case TASK_IDLE:
        LoadCurrentConfiguration();
        break;
    // A change reported during this wait counts as the answer; its contents are not compared with
    // mWorking.
    case TASK_AWAITING_CONFIGURATION:
        mTaskState = TASK_CONFIGURATION_APPLIED;
        DoMixerConfigTask();
        break;
    // A change while scene 0 is still being stored is logged, and the task goes on with mWorking
    // as it is.
    default:
        LogError(kSource, __LINE__, __FUNCTION__, "Unexpected mix config task state (%d)", mTaskState);
        break;
    }
}

// Gives up on either waiting step and returns to idle, so that a new attempt is possible.
void cMixerConfigForm::TaskTimedOut()
{
    if (mTaskState != TASK_STORING_SCENE && mTaskState != TASK_AWAITING_CONFIGURATION)
    {
        return;
    }
    LogError(kSource, __LINE__, __FUNCTION__, "Mix config task timed out (%d)", mTaskState);
    // The retry timer and the connection belong to the storing step. When the later step times
    // out, stopping and disconnecting again has no effect.
    mStoreRetryTimer->stop();
    disconnect(mStoreConnection);
    mWaitPopup->Close();
    mTaskState = TASK_IDLE;
    // Shows what the unit holds now, so the edits of the failed attempt are dropped and have to be
    // entered again.
    LoadCurrentConfiguration();
}
