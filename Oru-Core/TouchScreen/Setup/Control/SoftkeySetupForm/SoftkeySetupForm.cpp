/*
 * Edits the function assigned to each user soft key and writes it to the soft control manager.
 * Choosing a function shows the frames it needs; edits in their sub-forms lead to
 * UpdateDirtyState, which builds a setting from the controls, compares it with the stored one and
 * enables the buttons to match. Loading runs the other way: the sub-forms are reset, the stored
 * setting is fetched and SetUIFromSoftkeySetting spreads it over the controls with change handling
 * switched off. The selected list row and mEditedKey differ while a question about unsaved changes
 * is open, so code that writes a setting must use mEditedKey.
 */
#include "Oru-Core/TouchScreen/Setup/Control/SoftkeySetupForm/SoftkeySetupForm.h"

#include "Common/Shared/Discovery/OruSurfaceHardwareDiscoveryBase.h"
#include "Common/Shared/TextStyles.h"
#include "Common/Surface/SoftSetting.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Controls/LabeledComponent.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/Components/Frames/PopupMessage.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/Components/Services/OruUIUtility.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/Managers/UISoftControlManager.h"
#include "Oru-Core/TouchScreen/Forms/ChannelSelectForm.h"
#include "Oru-Core/TouchScreen/Forms/CustomMIDIForm.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Setup/Control/SoftkeySetupForm/SoftkeyFormSupport.h"
#include "Oru-Core/TouchScreen/Setup/Control/SoftkeySetupForm/SoftkeyFunctionForms.h"
#include "Oru-Core/TouchScreen/Setup/Control/SoftkeySetupForm/SoftkeySceneForms.h"

#include <QCoreApplication>
#include <QSignalBlocker>

namespace
{
constexpr int kStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE;
constexpr UBYTE kMIDIBytes = 15;
constexpr eUserPermissions kControlSetup = static_cast<eUserPermissions>(1);

using namespace FormRow;
using namespace SoftkeyFormSupport;

// The function list: the eSoftFunction of each entry and the frames it shows.
struct sFunctionEntry
{
    eSoftFunction mFunction;
    // A mask with one bit per eFrame value; 0 shows no frame at all.
    unsigned mFrames;
};
// Frame value 3 gives 1 << 3 = 8, and the same value indexes kFrameNames, where position 3 is
// mMinMaxGainFrame.
constexpr unsigned Bit(cSoftkeySetupForm::eFrame frame)
{
    return 1u << frame;
}
// The position in this table is also the row in the function list, so reordering it reorders the
// list. Stored functions that have no entry of their own, such as SOFT_FUNCTION_ON, are mapped to
// one in SelectFunctionEntry. A new function needs an entry here, a case in
// BuildNewSoftkeySettingFromUI and a branch in SetUIFromSoftkeySetting.
constexpr sFunctionEntry kFunctionEntries[cSoftkeySetupForm::kFunctions] = {
    {SOFT_FUNCTION_UNUSED, 0},
    {SOFT_FUNCTION_MUTE, Bit(cSoftkeySetupForm::FRAME_CHANNEL) | Bit(cSoftkeySetupForm::FRAME_INVERT_LED)},
    {SOFT_FUNCTION_SEL, Bit(cSoftkeySetupForm::FRAME_CHANNEL)},
    {SOFT_FUNCTION_MIX, Bit(cSoftkeySetupForm::FRAME_CHANNEL)},
    {SOFT_FUNCTION_PAFL, Bit(cSoftkeySetupForm::FRAME_CHANNEL)},
    {SOFT_FUNCTION_PAFL_CLEAR, 0},
    {SOFT_FUNCTION_SEL_MIX_PAFL_OLD, Bit(cSoftkeySetupForm::FRAME_CHANNEL) | Bit(cSoftkeySetupForm::FRAME_SEL_MIX_PAFL)},
    {SOFT_FUNCTION_SCENE_RECALL, Bit(cSoftkeySetupForm::FRAME_PATCH)},
    {SOFT_FUNCTION_SCENE_GO, Bit(cSoftkeySetupForm::FRAME_SCENE_NEXT_PREV_GO)},
    {SOFT_FUNCTION_TAP_TEMPO, Bit(cSoftkeySetupForm::FRAME_FX_UNIT)},
    {SOFT_FUNCTION_CUSTOM_MIDI, Bit(cSoftkeySetupForm::FRAME_CUSTOM_MIDI)},
    {SOFT_FUNCTION_TALKBACK_ASSIGN, Bit(cSoftkeySetupForm::FRAME_CHANNEL)},
    {SOFT_FUNCTION_LEVEL_UP, Bit(cSoftkeySetupForm::FRAME_CHANNEL) | Bit(cSoftkeySetupForm::FRAME_GAIN)},
    {SOFT_FUNCTION_LEVEL_DOWN, Bit(cSoftkeySetupForm::FRAME_CHANNEL) | Bit(cSoftkeySetupForm::FRAME_GAIN)},
    {SOFT_FUNCTION_SEND_LEVEL_UP, Bit(cSoftkeySetupForm::FRAME_SEND) | Bit(cSoftkeySetupForm::FRAME_RECEIVE) |
                                      Bit(cSoftkeySetupForm::FRAME_GAIN)},
    {SOFT_FUNCTION_SEND_LEVEL_DOWN, Bit(cSoftkeySetupForm::FRAME_SEND) | Bit(cSoftkeySetupForm::FRAME_RECEIVE) |
                                        Bit(cSoftkeySetupForm::FRAME_GAIN)},
};

// The channel types offered, in order.
const eChannelStripType kListA[] = {STRIP_DCA,           STRIP_INPUT,         STRIP_MONO_GROUP,   STRIP_STEREO_GROUP,
                                    STRIP_MONO_AUX,      STRIP_STEREO_AUX,    STRIP_STEREO_MAIN,  STRIP_MONO_MAIN,
                                    STRIP_MONO_MATRIX,   STRIP_STEREO_MATRIX, STRIP_MONO_FX_SEND, STRIP_STEREO_FX_SEND,
                                    STRIP_FX_RETURN};
// Offered for talkback assign. It is kListA without the DCA, input, FX send and FX return types.
const eChannelStripType kListB[] = {STRIP_MONO_GROUP, STRIP_STEREO_GROUP, STRIP_MONO_AUX,    STRIP_STEREO_AUX,
                                    STRIP_STEREO_MAIN, STRIP_MONO_MAIN,   STRIP_MONO_MATRIX, STRIP_STEREO_MATRIX};
// Each type here has a case in ReceiveChannelTypeChanged that picks the matching send types. A
// type added without a case would leave the send picker on the list of the previous receive type.
const eChannelStripType kReceives[] = {STRIP_MONO_AUX,     STRIP_STEREO_AUX,  STRIP_MONO_FX_SEND,
                                       STRIP_STEREO_FX_SEND, STRIP_MONO_MATRIX, STRIP_STEREO_MATRIX};
// These three lists hold the sources offered for each kind of receive: aux, FX send and matrix.
const eChannelStripType kSendsToAux[] = {STRIP_INPUT, STRIP_MONO_GROUP, STRIP_STEREO_GROUP, STRIP_FX_RETURN};
const eChannelStripType kSendsToFXSend[] = {STRIP_INPUT, STRIP_FX_RETURN};
const eChannelStripType kSendsToMatrix[] = {STRIP_MONO_GROUP, STRIP_STEREO_GROUP, STRIP_MONO_AUX,
                                            STRIP_STEREO_AUX, STRIP_STEREO_MAIN,  STRIP_MONO_MAIN};

// Takes the length from the array type at compile time, so kSendsToFXSend gives 2. A plain pointer
// does not compile, which keeps the count tied to the list passed beside it.
template <size_t kCount>
UWORD CountOf(const eChannelStripType (&)[kCount])
{
    return static_cast<UWORD>(kCount);
}

// Several frames share the position 10, 80 and others overlap further right. This works because no
// entry in kFunctionEntries combines frames that overlap; for instance the send frame at y 80
// appears with the receive frame at y 212 and the gain frame at x 534. Check the rectangles before
// giving a function another frame. The row names are looked up as strings, so a renamed row must
// be renamed at its lookups too.
const sFormRow kRows[] = {
    Panel("mSetupPanel", nullptr, 0, 0, 664, 468, 3),
    {"mFunctionComponent", FORM_ROW_LABELLED, "mSetupPanel", 10, 10, 190, 57, kStyle,
     QT_TRANSLATE_NOOP("cSoftkeySetupForm", "Function"), nullptr, 0, {}, nullptr},
    Made("mFunctionList", "mFunctionComponent", 0, 0, 190, 35, MakeFormRowWidget<cListSelectionWidget>,
         FORM_ROW_FIXED_SIZE, EncoderList("SoftkeySetupForm Function Select Driver", false)),
    Made("mChannelSelectFrame", "mSetupPanel", 10, 80, 320, 120, MakePlainWidget),
    Made("mInvertLEDFrame", "mSetupPanel", 350, 97, 100, 40, MakePlainWidget),
    Made("mSelMixPAFLComboFrame", "mSetupPanel", 350, 80, 190, 124, MakePlainWidget),
    Made("mMinMaxGainFrame", "mSetupPanel", 534, 80, 120, 252, MakePlainWidget),
    Made("mSendChannelSelectFrame", "mSetupPanel", 10, 80, 320, 120, MakePlainWidget),
    Made("mReceiveChannelSelectFrame", "mSetupPanel", 10, 212, 320, 120, MakePlainWidget),
    Made("mFXUnitSelectFrame", "mSetupPanel", 10, 80, 350, 146, MakePlainWidget),
    Made("mPatchSelectFrame", "mSetupPanel", 10, 80, 190, 57, MakePlainWidget),
    Made("mCustomMIDIFrame", "mSetupPanel", 10, 80, 350, 120, MakePlainWidget),
    Made("mSceneNextPrevGoFrame", "mSetupPanel", 10, 80, 350, 57, MakePlainWidget),
    Switch("mApplyButton", "mSetupPanel", 10, 418, 100, 40, 29, nullptr, FORM_ROW_ONE_STATE),
    Switch("mResetButton", "mSetupPanel", 120, 418, 100, 40, 30, nullptr, FORM_ROW_ONE_STATE),
    Panel("mSoftKeyPanel", nullptr, 670, 0, 118, 468, 3),
    List("mSoftkeyListbox", "mSoftKeyPanel", 5, 5, 108, 458, kStyle, 0,
         EncoderList("SoftkeySetupForm Softkey Select Driver", false)),
};
const sFormRowTable kTable = Table("Softkey Setup", "cSoftkeySetupForm", kRows);

// Indexed by eFrame, so the order must follow that enum, and each name must match a row in kRows.
const char* const kFrameNames[cSoftkeySetupForm::NUMBER_OF_FRAMES] = {
    "mChannelSelectFrame", "mInvertLEDFrame",    "mSelMixPAFLComboFrame", "mMinMaxGainFrame",
    "mSendChannelSelectFrame", "mReceiveChannelSelectFrame", "mFXUnitSelectFrame", "mPatchSelectFrame",
    "mCustomMIDIFrame", "mSceneNextPrevGoFrame"};

// Gives nullptr when there is no holder, so callers test the result before using it.
cUISoftControlManager* Manager(const cOruUIManagerHolder* holder)
{
    return holder ? holder->GetSoftControlManager() : nullptr;
}

} // namespace

cSoftkeySetupForm::cSoftkeySetupForm(cOruUIManagerHolder* holder, QWidget* parent)
    : cFormBase(parent)
    , mHolder(holder)
{
    setObjectName(QStringLiteral("cSoftkeySetupForm"));
    resize(788, 468);
    SetHelpTag(QStringLiteral("Softkeys"));
    const sFormRowContext context = FormRow::OnScreen(mHolder);
    mRows = new cFormRows(kTable, this, context);
    // The blocker is given the setup panel only. The soft-key list lies in its own panel outside
    // it.
    new cPermissionBlockingWidget(mRows->Widget("mSetupPanel"), this, kControlSetup);

    mFunctionList = mRows->Get<cListSelectionWidget>("mFunctionList");
    mFunctionList->SetTextStyle(SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE));
    for (const sFunctionEntry& entry : kFunctionEntries)
    {
        mFunctionList->AddItemNoRefresh(cOruUIUtility::GetSoftkeyFunctionName(entry.mFunction), true);
    }
    mFunctionList->UpdateList();
    // Selected before CurrentIndexChanged is connected, because FunctionSelectionChanged needs the
    // pickers and mAllFrames, which do not exist yet. The constructor calls it by hand at the end.
    mFunctionList->SetCurrentIndex(0);
    cListboxWidget* keys = GetSoftkeyList();
    // One row per user soft key of the console model.
    const UWORD count = mHolder ? mHolder->GetSurfaceHardwareDiscovery().GetNumberOfUserSwitches() : 0;
    for (UWORD key = 1; key <= count; ++key)
    {
        // Labels count from 1 while rows and the manager's key numbers count from 0, so "Soft 1"
        // is row 0 and key 0.
        keys->AddTextListItem(tr("Soft %1", "%1:Softkey number").arg(key));
    }
    keys->UpdateList();
    keys->SetSelectedIndex(0);
    LabelButton(GetApplyButton(), CommonButtonText("Apply"));
    LabelButton(GetResetButton(), CommonButtonText("Cancel"));

    // Shown when the pending edits are valid and could be applied. The second popup is for edits
    // with an invalid channel selection, and so offers no apply.
    mUnsavedChangesPopup = new cPopupMessage(this, tr("Unsaved Changes"),
                                             tr("Settings for this softkey have not been applied.\nApply now?"),
                                             PopupButtonSet(POPUP_BUTTONS_APPLY_DISCARD_CANCEL), POPUP_ICON_QUESTION,
                                             true, true);
    mInvalidChangesPopup = new cPopupMessage(this, tr("Invalid Unsaved Changes"),
                                             tr("Discard changes or Return and continue editing"),
                                             PopupButtonSet(POPUP_BUTTONS_DISCARD_RETURN), POPUP_ICON_WARNING, true,
                                             true);

    const sChannelPickerContext picker = sChannelPickerContext::OfHolder(mHolder);
    mChannelPicker =
        new cChannelSelectForm(picker, this, QStringLiteral("SoftkeySetupForm Channel"), GetFrame(FRAME_CHANNEL));
    mInvertLED = new cInvertLEDForm(mHolder, GetFrame(FRAME_INVERT_LED));
    mSelMixPAFL = new cSelMixPAFLComboForm(mHolder, this, QStringLiteral("SoftkeySetupForm SelMixPAFL"),
                                           GetFrame(FRAME_SEL_MIX_PAFL));
    mGain = new cMinMaxGainForm(QStringLiteral("SoftkeySetupForm Gain"),
                                mHolder ? mHolder->GetExternalControllerManager() : nullptr, GetFrame(FRAME_GAIN));
    mSendPicker = new cChannelSelectForm(picker, this, QStringLiteral("SoftkeySetupForm Send"), GetFrame(FRAME_SEND));
    mReceivePicker =
        new cChannelSelectForm(picker, this, QStringLiteral("SoftkeySetupForm Receive"), GetFrame(FRAME_RECEIVE));
    // The receive types are fixed, so they are set once here. The send types depend on the receive
    // type and are set in ReceiveChannelTypeChanged.
    mReceivePicker->SetAvailableTypes(kReceives, CountOf(kReceives), tr("Receive Channel Type"));
    mFXUnit = new cFXUnitSelectForm(mHolder, QStringLiteral("SoftkeySetupForm FX Unit"), GetFrame(FRAME_FX_UNIT));
    mPatch = new cPatchSelectForm(mHolder, QStringLiteral("SoftkeySetupForm"), this, GetFrame(FRAME_PATCH));
    mCustomMIDI = new cCustomMIDISoftkeyForm(mHolder, this, GetFrame(FRAME_CUSTOM_MIDI));
    mSceneNextPrevGo = new cSceneNextPreviousGoForm(mHolder, this, GetFrame(FRAME_SCENE_NEXT_PREV_GO));
    mFunctionList->CreatePopup(this);
    for (int frame = 0; frame < NUMBER_OF_FRAMES; ++frame)
    {
        // Appended in eFrame order, so FunctionSelectionChanged can use one index for both the
        // mask bit and the widget.
        mAllFrames.append(GetFrame(static_cast<eFrame>(frame)));
    }

    connect(mFunctionList, &cListSelectionWidget::CurrentIndexChanged, this,
            &cSoftkeySetupForm::FunctionSelectionChanged);
    connect(keys, &cListboxWidget::SelectedItemChanged, this, &cSoftkeySetupForm::SoftKeySelectionChanged);
    connect(GetApplyButton(), &cSwitchWidget::Released, this, &cSoftkeySetupForm::ApplyButtonPressed);
    connect(GetResetButton(), &cSwitchWidget::Released, this, &cSoftkeySetupForm::ResetButtonPressed);
    for (cChannelSelectForm* picker : {mChannelPicker, mSendPicker, mReceivePicker})
    {
        connect(picker, &cChannelSelectForm::SelectionValidityChanged, this,
                &cSoftkeySetupForm::ChannelSelectionValidityChanged);
        connect(picker, &cChannelSelectForm::FormControlsChanged, this, &cSoftkeySetupForm::FormControlsChanged);
    }
    // Only the receive picker drives this, as its type decides which send types make sense.
    connect(mReceivePicker, &cChannelSelectForm::SelectedTypeChanged, this,
            &cSoftkeySetupForm::ReceiveChannelTypeChanged);
    connect(mInvertLED, &cInvertLEDForm::FormControlsChanged, this, &cSoftkeySetupForm::FormControlsChanged);
    connect(mSelMixPAFL, &cSelMixPAFLComboForm::FormControlsChanged, this, &cSoftkeySetupForm::FormControlsChanged);
    connect(mGain, &cMinMaxGainForm::FormControlsChanged, this, &cSoftkeySetupForm::FormControlsChanged);
    connect(mFXUnit, &cFXUnitSelectForm::FormControlsChanged, this, &cSoftkeySetupForm::FormControlsChanged);
    connect(mPatch, &cPatchSelectForm::FormControlsChanged, this, &cSoftkeySetupForm::FormControlsChanged);
    connect(mCustomMIDI, &cCustomMIDISoftkeyForm::FormControlsChanged, this, &cSoftkeySetupForm::FormControlsChanged);
    connect(mSceneNextPrevGo, &cSceneNextPreviousGoForm::FormControlsChanged, this,
            &cSoftkeySetupForm::FormControlsChanged);
    ConnectFormControls();
    if (cUISoftControlManager* manager = Manager(mHolder))
    {
        // Queued, so the slot runs from the event loop after the code that changed the setting has
        // returned. ApplyButtonPressed can thus finish both of its writes before the form reloads
        // itself.
        connect(manager, &cUISoftControlManager::SwitchSettingChanged, this, &cSoftkeySetupForm::SwitchSettingChanged,
                Qt::QueuedConnection);
    }
    // Gives the send picker its first list of types, which it has not been given before this
    // point.
    ReceiveChannelTypeChanged(mReceivePicker->GetSelectedChannelStripKey().mType);
    FunctionSelectionChanged(0);
    // The call above compares the fresh controls with the stored setting and may mark them as
    // changed. Without clearing that, the first load below would ask about unsaved changes that
    // nobody made.
    mDirty = false;
    SoftKeySelectionChanged();
}

cSoftkeySetupForm::~cSoftkeySetupForm() = default;

// An entry outside the table gives -1.
int cSoftkeySetupForm::FunctionOfEntry(int entry)
{
    return entry >= 0 && entry < kFunctions ? kFunctionEntries[entry].mFunction : -1;
}

cListboxWidget* cSoftkeySetupForm::GetSoftkeyList() const
{
    return mRows->Get<cListboxWidget>("mSoftkeyListbox");
}
cSwitchWidget* cSoftkeySetupForm::GetApplyButton() const
{
    return mRows->Get<cSwitchWidget>("mApplyButton");
}
cSwitchWidget* cSoftkeySetupForm::GetResetButton() const
{
    return mRows->Get<cSwitchWidget>("mResetButton");
}
QWidget* cSoftkeySetupForm::GetFrame(eFrame frame) const
{
    return mRows->Widget(kFrameNames[frame]);
}

// Only a flag changes; the Qt connections stay in place and FormControlsChanged checks it. It is
// not a counter, so a nested pair would switch handling back on at the inner end. ResetSubForms
// and SetUIFromSoftkeySetting therefore run one after the other.
void cSoftkeySetupForm::ConnectFormControls()
{
    mFormControlsConnected = true;
}

void cSoftkeySetupForm::DisconnectFormControls()
{
    mFormControlsConnected = false;
}

int cSoftkeySetupForm::SelectedKeyRow() const
{
    // No list (a form description without it): no row is selected.
    const cListboxWidget* list = GetSoftkeyList();
    return list ? list->GetSelectedIndex() : -1;
}

// Runs for a choice by the user and also while a setting is loaded. It rebuilds the set of pickers
// that count towards validity, shows the frames and then refreshes validity and dirty state. For a
// send level function the mask holds the send, receive and gain frames, so both the send and the
// receive picker must be valid.
void cSoftkeySetupForm::FunctionSelectionChanged(int entry)
{
    mRelevantPickers.clear();
    const int function = FunctionOfEntry(entry);
    // An entry out of range gives an empty mask, which hides all the frames.
    const unsigned frames = entry >= 0 && entry < kFunctions ? kFunctionEntries[entry].mFrames : 0;
    if (frames & Bit(FRAME_CHANNEL))
    {
        if (function == SOFT_FUNCTION_TALKBACK_ASSIGN)
        {
            // The types are set on each change of function because one channel picker serves both
            // lists.
            mChannelPicker->SetAvailableTypes(kListB, CountOf(kListB), tr("Channel Type"));
        }
        else
        {
            mChannelPicker->SetAvailableTypes(kListA, CountOf(kListA), tr("Channel Type"));
        }
        mRelevantPickers.append(mChannelPicker);
    }
    if (frames & Bit(FRAME_SEND))
    {
        mRelevantPickers.append(mSendPicker);
        mRelevantPickers.append(mReceivePicker);
    }
    for (int frame = 0; frame < NUMBER_OF_FRAMES; ++frame)
    {
        mAllFrames[frame]->setVisible((frames & (1u << frame)) != 0);
    }
    ChannelSelectionValidityChanged();
    // Called directly, past the flag that FormControlsChanged checks, so it also runs in the
    // middle of a load. The result is provisional then, and SetUIFromSoftkeySetting calculates it
    // again once the controls are filled.
    UpdateDirtyState();
}

void cSoftkeySetupForm::ReceiveChannelTypeChanged(eChannelStripType type)
{
    // Read before the list of types is replaced, since that can change the picker's selection.
    const sChannelStripKey remembered = mSendPicker->GetSelectedChannelStripKey();
    switch (type)
    {
    case STRIP_MONO_AUX:
    case STRIP_STEREO_AUX:
        mSendPicker->SetAvailableTypes(kSendsToAux, CountOf(kSendsToAux), tr("Send Channel Type"));
        break;
    case STRIP_MONO_FX_SEND:
    case STRIP_STEREO_FX_SEND:
        mSendPicker->SetAvailableTypes(kSendsToFXSend, CountOf(kSendsToFXSend), tr("Send Channel Type"));
        break;
    case STRIP_MONO_MATRIX:
    case STRIP_STEREO_MATRIX:
        mSendPicker->SetAvailableTypes(kSendsToMatrix, CountOf(kSendsToMatrix), tr("Send Channel Type"));
        break;
    default:
        return;
    }
    // Keeps the user's source where the new list still has its type. Going from an aux to an FX
    // send, an input stays because both lists hold STRIP_INPUT, but a mono group is not restored.
    if (mSendPicker->IsTypeAvailable(remembered.mType))
    {
        mSendPicker->SetSelectedChannelStripKey(remembered);
    }
}

void cSoftkeySetupForm::ChannelSelectionValidityChanged()
{
    // Starts as true, so a function without channel pickers, such as scene recall, counts as
    // valid.
    mValid = true;
    for (const cChannelSelectForm* picker : mRelevantPickers)
    {
        mValid = mValid && picker->IsSelectionValid();
    }
    UpdateButtons();
}

void cSoftkeySetupForm::UpdateButtons()
{
    // Apply needs valid edits, but cancel needs only edits, so that an invalid selection can still
    // be backed out.
    GetApplyButton()->setEnabled(mDirty && mValid);
    GetResetButton()->setEnabled(mDirty);
}

void cSoftkeySetupForm::FormControlsChanged()
{
    // Stops the setters used during a load or reset from triggering a comparison for each control
    // while the form is half filled.
    if (mFormControlsConnected)
    {
        UpdateDirtyState();
    }
}

// Compares whole settings instead of recording that a control moved, so changing scene 3 to 4 and
// back to 3 leaves the form unchanged again. Both settings are owned here and freed on return.
void cSoftkeySetupForm::UpdateDirtyState()
{
    const std::unique_ptr<cSoftSetting> built(BuildNewSoftkeySettingFromUI());
    cUISoftControlManager* manager = Manager(mHolder);
    const int row = SelectedKeyRow();
    const std::unique_ptr<cSoftSetting> stored =
        manager && row >= 0 ? manager->GetSoftSwitchSetting(static_cast<UWORD>(row)) : nullptr;
    // With no selected row, no manager or no setting to compare, mDirty keeps its earlier value.
    if (built && stored)
    {
        mDirty = !(*built == *stored);
    }
    UpdateButtons();
}

// Returns a new object that the caller owns, or nullptr when the function has no case. Nothing is
// stored, so UpdateDirtyState can call it after each edit. It reads the sub-forms directly,
// including during a load.
cSoftSetting* cSoftkeySetupForm::BuildNewSoftkeySettingFromUI()
{
    const int function = FunctionOfEntry(mFunctionList->GetCurrentIndex());
    const sChannelStripKey channel = mChannelPicker->GetSelectedChannelStripKey();
    switch (function)
    {
    case SOFT_FUNCTION_UNUSED:
        return new cUnusedSoftSetting();
    case SOFT_FUNCTION_PAFL_CLEAR:
        return new cPAFLClearSoftSetting();
    case SOFT_FUNCTION_MUTE:
        // One list entry covers two stored functions: the invert switch turns mute into
        // SOFT_FUNCTION_ON. SelectFunctionEntry and SetUIFromSoftkeySetting undo this when
        // loading.
        return new cChannelBasedSoftSetting(mInvertLED->IsLEDInverted() ? SOFT_FUNCTION_ON : SOFT_FUNCTION_MUTE,
                                            channel);
    case SOFT_FUNCTION_SEL:
    case SOFT_FUNCTION_MIX:
    case SOFT_FUNCTION_PAFL:
    case SOFT_FUNCTION_TALKBACK_ASSIGN:
        return new cChannelBasedSoftSetting(static_cast<eSoftFunction>(function), channel);
    case SOFT_FUNCTION_SEL_MIX_PAFL_OLD:
        return new cPAFLComboSoftSetting(channel, mSelMixPAFL->GetComboType(), mSelMixPAFL->GetScene());
    case SOFT_FUNCTION_LEVEL_UP:
    case SOFT_FUNCTION_LEVEL_DOWN:
        return new cLevelSoftSetting(static_cast<eSoftFunction>(function), channel, mGain->GetMinGain(),
                                     mGain->GetMaxGain());
    case SOFT_FUNCTION_SEND_LEVEL_UP:
    case SOFT_FUNCTION_SEND_LEVEL_DOWN:
        return new cSendLevelSoftSetting(static_cast<eSoftFunction>(function),
                                         mSendPicker->GetSelectedChannelStripKey(),
                                         mReceivePicker->GetSelectedChannelStripKey(), mGain->GetMinGain(),
                                         mGain->GetMaxGain());
    case SOFT_FUNCTION_SCENE_RECALL:
        return new cSceneRecallSoftSetting(mPatch->GetSelectedPatch());
    case SOFT_FUNCTION_SCENE_GO:
        // One list entry covers two kinds of setting. Next and previous become a scene select with
        // direction 0 or 1, and go becomes a scene go that carries the increment mode. The loading
        // code must keep the same two direction values.
        switch (mSceneNextPrevGo->GetMode())
        {
        case cSceneNextPreviousGoForm::MODE_NEXT:
            return new cSceneSelectSoftSetting(0);
        case cSceneNextPreviousGoForm::MODE_PREVIOUS:
            return new cSceneSelectSoftSetting(1);
        default:
            return new cSceneGoSoftSetting(mSceneNextPrevGo->GetIncrementMode());
        }
    case SOFT_FUNCTION_CUSTOM_MIDI:
    {
        std::vector<UBYTE> press;
        std::vector<UBYTE> release;
        // Press and release are read with the same count, so both strings follow one limit.
        mCustomMIDI->GetPressMIDIString(press, kMIDIBytes);
        mCustomMIDI->GetReleaseMIDIString(release, kMIDIBytes);
        return new cCustomMIDISoftSetting(press, release);
    }
    case SOFT_FUNCTION_TAP_TEMPO:
        return new cTapTempoSoftSetting(mFXUnit->IsGlobal(), static_cast<UBYTE>(mFXUnit->GetSelectedFXUnit()),
                                        mFXUnit->IsLeftSide());
    default:
        return nullptr;
    }
}

// Moves the function list to the row for a stored function. Functions without a row are first
// mapped to the one that edits them: SOFT_FUNCTION_ON becomes mute, which is entry 1. A function
// that still matches no entry leaves the list where it is.
void cSoftkeySetupForm::SelectFunctionEntry(int function)
{
    int shown = function;
    switch (function)
    {
    case SOFT_FUNCTION_ON:
        shown = SOFT_FUNCTION_MUTE;
        break;
    case SOFT_FUNCTION_SEL_MIX_PAFL_SCENE:
        shown = SOFT_FUNCTION_SEL_MIX_PAFL_OLD;
        break;
    case SOFT_FUNCTION_TAP_TEMPO_OLD:
        shown = SOFT_FUNCTION_TAP_TEMPO;
        break;
    case SOFT_FUNCTION_CUSTOM_MIDI_OLD:
        shown = SOFT_FUNCTION_CUSTOM_MIDI;
        break;
    case SOFT_FUNCTION_SCENE_GO_OLD:
    case SOFT_FUNCTION_SCENE_SELECT:
        shown = SOFT_FUNCTION_SCENE_GO;
        break;
    default:
        break;
    }
    for (int entry = 0; entry < kFunctions; ++entry)
    {
        if (kFunctionEntries[entry].mFunction == shown)
        {
            if (mFunctionList->GetCurrentIndex() != entry)
            {
                mFunctionList->SetCurrentIndex(entry);
            }
            else
            {
                // The list already stands on this row, so selecting it again need not signal a
                // change. The direct call makes sure that frames, picker types and validity are
                // refreshed either way.
                FunctionSelectionChanged(entry);
            }
            return;
        }
    }
}

// Spreads a stored setting over the controls. Both early returns come before
// DisconnectFormControls, so change handling cannot stay switched off.
void cSoftkeySetupForm::SetUIFromSoftkeySetting(const cSoftSetting* setting)
{
    if (!setting)
    {
        return;
    }
    const int function = setting->GetFunction();
    if (function >= SOFT_FUNCTION_COUNT)
    {
        LOG_ERROR("Unknown Softkey function: %d", function);
        return;
    }
    DisconnectFormControls();
    // Must come before the values: it gives the channel picker the list of types for this
    // function, and the stored strip has to be selected from that list.
    SelectFunctionEntry(function);
    // A dynamic_cast also succeeds for classes derived from the one named, so a derived setting
    // has to be tested before its base. Keep the test for cChannelBasedSoftSetting behind those
    // for the level and combo settings, whose extra values it would not load.
    if (const auto* send = dynamic_cast<const cSendLevelSoftSetting*>(setting))
    {
        // The receive channel goes first because its type decides which types the send picker
        // offers. In the other order, the change of receive type could replace the send channel
        // just set.
        mReceivePicker->SetSelectedChannelStripKey(send->GetDestination());
        mSendPicker->SetSelectedChannelStripKey(send->GetStrip());
        mGain->SetMinGain(send->GetLowerLimit());
        mGain->SetMaxGain(send->GetUpperLimit());
    }
    else if (const auto* level = dynamic_cast<const cLevelSoftSetting*>(setting))
    {
        mChannelPicker->SetSelectedChannelStripKey(level->GetStrip());
        mGain->SetMinGain(level->GetLowerLimit());
        mGain->SetMaxGain(level->GetUpperLimit());
    }
    else if (const auto* combo = dynamic_cast<const cPAFLComboSoftSetting*>(setting))
    {
        mChannelPicker->SetSelectedChannelStripKey(combo->GetStrip());
        mSelMixPAFL->SetComboType(static_cast<ePAFLComboType>(combo->GetMode()));
        // Only the scene variant takes its scene from the setting; for the other one the sub-form
        // gets 0.
        mSelMixPAFL->SetScene(function == SOFT_FUNCTION_SEL_MIX_PAFL_SCENE ? combo->GetScene() : 0);
    }
    else if (const auto* channel = dynamic_cast<const cChannelBasedSoftSetting*>(setting))
    {
        mChannelPicker->SetSelectedChannelStripKey(channel->GetStrip());
        mInvertLED->SetLEDInverted(function == SOFT_FUNCTION_ON);
    }
    else if (const auto* tap = dynamic_cast<const cTapTempoSoftSetting*>(setting))
    {
        mFXUnit->SetGlobal(tap->IsGlobal());
        mFXUnit->SetSelectedFXUnit(tap->GetFXUnit());
        mFXUnit->SetLeftSide(tap->IsFirstDelay());
    }
    else if (const auto* recall = dynamic_cast<const cSceneRecallSoftSetting*>(setting))
    {
        mPatch->SetSelectedPatch(recall->GetScene());
    }
    else if (const auto* midi = dynamic_cast<const cCustomMIDISoftSetting*>(setting))
    {
        // The strings must have arrived before UpdateDirtyState reads the boxes again below.
        // Otherwise it would compare the previous bytes with the stored setting and report a
        // change.
        mCustomMIDI->SetPressMIDIString(midi->GetPressBytes());
        mCustomMIDI->SetReleaseMIDIString(midi->GetReleaseBytes());
        // The strings reach the boxes through their queued hand-over.
        QCoreApplication::sendPostedEvents(mCustomMIDI->GetPressBox());
        QCoreApplication::sendPostedEvents(mCustomMIDI->GetReleaseBox());
    }
    else if (const auto* go = dynamic_cast<const cSceneGoSoftSetting*>(setting))
    {
        mSceneNextPrevGo->SetMode(cSceneNextPreviousGoForm::MODE_GO);
        mSceneNextPrevGo->SetIncrementMode(static_cast<eIncrementMode>(go->GetMode()));
    }
    else if (const auto* select = dynamic_cast<const cSceneSelectSoftSetting*>(setting))
    {
        // Only 0 and 1 stand for a direction here; with another value the mode control stays as it
        // was.
        if (select->GetDirection() <= 1)
        {
            mSceneNextPrevGo->SetMode(select->GetDirection() == 0 ? cSceneNextPreviousGoForm::MODE_NEXT
                                                                  : cSceneNextPreviousGoForm::MODE_PREVIOUS);
        }
    }
    // One comparison after all controls are set replaces those held back by the flag. It comes
    // before handling is switched on again and also sets the buttons.
    UpdateDirtyState();
    ConnectFormControls();
}

// Fetches the stored setting of the selected row and shows it. With no manager, no selected row or
// no setting, the controls keep what they hold, which is why callers that change key reset the
// sub-forms first.
void cSoftkeySetupForm::ReloadSoftkeySetting()
{
    cUISoftControlManager* manager = Manager(mHolder);
    const int row = SelectedKeyRow();
    if (!manager || row < 0)
    {
        return;
    }
    if (const std::unique_ptr<cSoftSetting> stored = manager->GetSoftSwitchSetting(static_cast<UWORD>(row)))
    {
        SetUIFromSoftkeySetting(stored.get());
    }
}

// Returns all the sub-forms to their defaults, hidden ones too. A stored setting fills only the
// controls of its own function, so without this a key with a scene recall would keep the previous
// key's channel and gains, and they would appear when the user switches function.
void cSoftkeySetupForm::ResetSubForms()
{
    DisconnectFormControls();
    mChannelPicker->Reset();
    mSendPicker->Reset();
    mReceivePicker->Reset();
    mInvertLED->Reset();
    mSelMixPAFL->Reset();
    mGain->Reset();
    mPatch->Reset();
    mFXUnit->Reset();
    mCustomMIDI->Clear();
    mSceneNextPrevGo->Reset();
    ConnectFormControls();
}

// False means that a popup has been shown and the change must wait. The answer comes back through
// ActionPopupResult.
bool cSoftkeySetupForm::IsRadioButtonChangeAllowed()
{
    if (!mDirty)
    {
        return true;
    }
    (mValid ? mUnsavedChangesPopup : mInvalidChangesPopup)->Display();
    return false;
}

// The list has already moved when this runs, while mEditedKey still names the key whose values are
// in the controls. Suppose row 2 has unsaved edits and the user picks row 5: the selection is 5
// and mEditedKey stays 2 until the popup is answered.
void cSoftkeySetupForm::SoftKeySelectionChanged()
{
    if (IsRadioButtonChangeAllowed())
    {
        const int row = SelectedKeyRow();
        // No selection is -1, which would wrap to a large number in a UWORD, so it becomes 0.
        mEditedKey = static_cast<UWORD>(row < 0 ? 0 : row);
        ResetSubForms();
        ReloadSoftkeySetting();
        return;
    }
    if (cExternalControllerManagerBase* manager = mHolder ? mHolder->GetExternalControllerManager() : nullptr)
    {
        // The change was refused, so the external controller is also asked to let go of the list
        // if it is currently driving it.
        manager->DisconnectWidgetIfCurrent(GetSoftkeyList());
    }
}

void cSoftkeySetupForm::SelectKeyRowQuietly(int row)
{
    // Moving back to the edited row must not signal a selection change. The form still has unsaved
    // edits, so the signal would bring the popup up again.
    const QSignalBlocker blocker(GetSoftkeyList());
    GetSoftkeyList()->SetSelectedIndex(row);
}

// Finishes a key change that was held up by unsaved edits. With edits on row 2 and row 5 selected,
// apply writes key 2 and then loads row 5, discard loads row 5 without writing, and any other
// answer selects row 2 again with the edits intact. Popups that are not this form's own go to the
// base class.
void cSoftkeySetupForm::ActionPopupResult(cPopupMessage* source, eMessageResult result)
{
    if (source != mUnsavedChangesPopup && source != mInvalidChangesPopup)
    {
        cFormBase::ActionPopupResult(source, result);
        return;
    }
    if (result == MESSAGE_RESULT_POSITIVE && source == mUnsavedChangesPopup)
    {
        ApplyButtonPressed();
        // Applying has cleared mDirty, so this second attempt passes the check and loads the newly
        // selected row.
        SoftKeySelectionChanged();
    }
    else if (result == MESSAGE_RESULT_NEGATIVE)
    {
        // Cleared first so that the discarded edits no longer count, even if the reload finds
        // nothing to show and leaves the flag alone.
        mDirty = false;
        const int row = SelectedKeyRow();
        mEditedKey = static_cast<UWORD>(row < 0 ? 0 : row);
        ResetSubForms();
        ReloadSoftkeySetting();
        // The reload can return early without touching the buttons, so they are brought up to date
        // here.
        UpdateButtons();
    }
    else
    {
        SelectKeyRowQuietly(mEditedKey);
    }
}

void cSoftkeySetupForm::ApplyButtonPressed()
{
    const std::unique_ptr<cSoftSetting> built(BuildNewSoftkeySettingFromUI());
    cUISoftControlManager* manager = Manager(mHolder);
    if (built && manager)
    {
        // Writes to mEditedKey, not to the selected row, which may already be the next key when
        // the popup asks for the apply. The switch and its LED get the same setting, and the
        // object stays owned here and is freed on return.
        manager->SetSoftSwitchSetting(mEditedKey, built.get());
        manager->SetSoftLEDSetting(mEditedKey, built.get());
    }
    mDirty = false;
    UpdateButtons();
}

void cSoftkeySetupForm::ResetButtonPressed()
{
    // Loading the stored values ends in UpdateDirtyState, which finds no difference when they
    // match and so disables both buttons.
    ReloadSoftkeySetting();
}

// Follows changes to the stored setting, including the one made by this form's own apply. Only the
// selected row is reloaded; other keys are read when they are selected.
void cSoftkeySetupForm::SwitchSettingChanged(UWORD key)
{
    if (static_cast<int>(key) == SelectedKeyRow())
    {
        // The newly stored setting takes precedence over edits in progress on the same key, and no
        // popup is shown.
        mDirty = false;
        ResetSubForms();
        ReloadSoftkeySetting();
    }
}

void cSoftkeySetupForm::LEDSettingChanged(UWORD key)
{
    SwitchSettingChanged(key);
}
