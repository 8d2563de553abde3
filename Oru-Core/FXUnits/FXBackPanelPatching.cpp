// The back panel's patching: the controls set from the unit's points, what they select, the refresh of the
// buttons and texts, and Apply.

#include "Oru-Core/FXUnits/FXBackPanel.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/Components/Pictures/ImageWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Components/Services/OruUIUtility.h"
#include "Oru-Core/FXUnits/FXRack.h"
#include "Oru-Core/FXUnits/FXUnit.h"
#include "Oru-Core/UIModel/Channels/AudioPointTypes.h"
#include "Oru-Core/UIModel/Channels/AudioRecievePoint.h"
#include "Oru-Core/UIModel/Channels/AudioSendPoint.h"
#include "Oru-Core/UIModel/Channels/AudioSendRecievePointManager.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"

#include <QCoreApplication>

namespace
{
// The Mix->Return sources by list index, and whether the number counts pairs; index 0 is the unit's own FX send
// bus, 5 and 6 the mains (number 0 and 2).
const eAudioSourceType kSystemTypes[cFXControlUnitBackPanelBase::kSystemSources] = {
    SOURCE_FX_SEND,    SOURCE_MONO_GROUP,  SOURCE_STEREO_GROUP, SOURCE_MONO_AUX,     SOURCE_STEREO_AUX,
    SOURCE_MAIN,       SOURCE_MAIN,        SOURCE_MONO_MATRIX,  SOURCE_STEREO_MATRIX, SOURCE_DIRECT_OUTPUT,
    SOURCE_FX_OUTPUT};
// The position in this table is the row of the insert type list, so the two must keep the same
// order. Rows 5 and 6 share one type, the main insert, and differ only in the source number, 0 or
// 2.
const eAudioSourceType kInsertTypes[cFXControlUnitBackPanelBase::kInsertKinds] = {
    SOURCE_INPUT_INSERT_SEND,       SOURCE_MONO_GROUP_INSERT_SEND,  SOURCE_STEREO_GROUP_INSERT_SEND,
    SOURCE_MONO_AUX_INSERT_SEND,    SOURCE_STEREO_AUX_INSERT_SEND,  SOURCE_MAIN_INSERT_SEND,
    SOURCE_MAIN_INSERT_SEND,        SOURCE_MONO_MATRIX_INSERT_SEND, SOURCE_STEREO_MATRIX_INSERT_SEND};

// The input insert is tested by itself and the other kinds by range, so the range holds only while
// the enum keeps nothing but insert sends between its two ends.
bool IsInsertSend(eAudioSourceType type)
{
    return type == SOURCE_INPUT_INSERT_SEND ||
           (type >= SOURCE_MONO_GROUP_INSERT_SEND && type <= SOURCE_STEREO_MATRIX_INSERT_SEND);
}

// For these kinds the number control counts pairs while the source number names the first side, so
// callers double or halve it. The main insert is left out because its number follows from the list
// row.
bool IsStereoInsert(eAudioSourceType type)
{
    return type == SOURCE_STEREO_GROUP_INSERT_SEND || type == SOURCE_STEREO_AUX_INSERT_SEND ||
           type == SOURCE_STEREO_MATRIX_INSERT_SEND;
}

// Unit outputs are also patched two at a time but are not listed here: their number control holds
// the output number itself, not a pair index.
bool IsPairSource(eAudioSourceType type)
{
    return type == SOURCE_STEREO_GROUP || type == SOURCE_STEREO_AUX || type == SOURCE_STEREO_MATRIX ||
           IsStereoInsert(type);
}

// The integer division lets either side be asked about: inputs 6 and 7 both look up pair 3.
bool PairIsStereo(UBYTE number)
{
    return cChannelModelConfiguration::Current()->IsInputPairStereo(number / 2);
}

// A null input and an input with nothing patched to it both give kNoAudioSource, so callers can
// compare sources without testing for null.
sAudioSource SourceOf(const cAudioRecievePoint* input)
{
    const cAudioSendPoint* source = input ? input->GetSendPoint() : nullptr;
    return source ? MakeAudioSource(source->GetType(), source->GetNumber()) : kNoAudioSource;
}

QString Translated(const char* text)
{
    return QCoreApplication::translate("Audio source/destination", text);
}

// Null comes back for a null point, for a point whose parent is not a channel, and when the cast
// fails; the insert Apply tests for it before it builds tasks.
cChannel* ChannelOf(const cAudioSendPoint* point)
{
    return point && point->GetParentType() == PARENT_CHANNEL ? dynamic_cast<cChannel*>(point->GetParent()) : nullptr;
}
} // namespace

// Joins the list row, which gives the type, with the number control. UpdateSystemFXControls does
// the reverse, so a change to the numbering in one has to be made in the other.
sAudioSource cFXControlUnitBackPanelBase::GetSelectedSystemFXAudioSource() const
{
    const int index = GetSystemFXChannelTypeList()->GetCurrentIndex();
    if (index < 0)
    {
        return kNoAudioSource;
    }
    // Keeps the table read below in range should the list hold more rows than kSystemTypes.
    if (index >= kSystemSources)
    {
        LOG_ERROR("Unahndled mSystemFXChannelTypeList->CurrentIndex() %d", index);
        return kNoAudioSource;
    }
    const UBYTE k = static_cast<UBYTE>(mNumbers[NUMBER_SYSTEM]);
    const eAudioSourceType type = kSystemTypes[index];
    switch (index)
    {
    case 0:
        // The number control plays no part here: a unit can only pick the send bus with its own
        // index.
        return MakeAudioSource(type, mFXUnit ? mFXUnit->GetUnitIndex() : 0);
    case 5:
        return MakeAudioSource(type, 0);
    case 6:
        return MakeAudioSource(type, 2);
    default:
        // Number 3 gives source 6 for a stereo group, the first side of its pair, but source 3 for
        // a mono group.
        return MakeAudioSource(type, static_cast<UBYTE>(IsPairSource(type) ? 2 * k : k));
    }
}

// The left flag matters only when dualMono is set and the kind is mono; otherwise both sides give
// the same source.
sAudioSource cFXControlUnitBackPanelBase::GetSelectedInsertFXAudioSource(bool dualMono, bool left) const
{
    const int index = GetInsertFXChannelTypeList()->GetCurrentIndex();
    if (index < 0)
    {
        return kNoAudioSource;
    }
    if (index >= kInsertKinds)
    {
        LOG_ERROR("Unahndled mInsertFXChannelTypeList->CurrentIndex() %d", index);
        return kNoAudioSource;
    }
    const eAudioSourceType type = kInsertTypes[index];
    if (index == 5 || index == 6)
    {
        return MakeAudioSource(type, index == 5 ? 0 : 2);
    }
    // Only inputs, mono groups, mono auxes and mono matrices can take separate left and right
    // numbers. Both sides still share the one type from the list.
    const bool mono = index == 0 || index == 1 || index == 3 || index == 7;
    UWORD k = mNumbers[NUMBER_INSERT];
    if (mono && dualMono)
    {
        k = left ? mNumbers[NUMBER_LEFT] : mNumbers[NUMBER_RIGHT];
    }
    return MakeAudioSource(type, static_cast<UBYTE>(IsStereoInsert(type) ? 2 * k : k));
}

// The source of input 0 alone decides which patching type is shown; input 1 is looked at later,
// for dual mono and for the change notice.
void cFXControlUnitBackPanelBase::SyncState()
{
    if (!mFXUnit)
    {
        return;
    }
    GetViewOutputsButton()->SetState(0);
    // While this is set Refresh returns at once, so the buttons and texts are not worked out from
    // half-set controls. It is cleared before the single Refresh at the end, which would otherwise
    // do nothing.
    mUpdating = true;
    const sAudioSource source = SourceOf(mFXUnit->GetAudioRecievePoint(0));
    const eAudioSourceType t = source.mSourceType;
    if (t == SOURCE_MUTED_CHANNEL)
    {
        GetPatchingTypeList()->SetCurrentIndex(PATCHING_UNASSIGNED);
    }
    else if (IsInsertSend(t))
    {
        // The type row is selected before the controls that belong to it are filled in.
        GetPatchingTypeList()->SetCurrentIndex(PATCHING_INSERT);
        UpdateInsertFXControls(source);
    }
    else if (t <= SOURCE_DIRECT_OUTPUT || (t >= SOURCE_MONO_GROUP && t <= SOURCE_STEREO_MATRIX) ||
             t == SOURCE_FX_OUTPUT || t == SOURCE_FX_SEND)
    {
        GetPatchingTypeList()->SetCurrentIndex(PATCHING_MIX_RETURN);
        UpdateSystemFXControls(source);
    }
    else
    {
        // The type list keeps its former row in this case, and the Refresh below works from that.
        LOG_ERROR("UnKnown FX Source Patching Type. %d", static_cast<int>(t));
    }
    mUpdating = false;
    Refresh();
}

// Sets the list, the numbers and the dual mono switch from the source on input 0, and reads input
// 1 itself to tell a dual mono insert from a single one.
void cFXControlUnitBackPanelBase::UpdateInsertFXControls(const sAudioSource& source)
{
    const eAudioSourceType t = source.mSourceType;
    const UBYTE k = source.mSourceNumber;
    int index = -1;
    for (int i = 0; i < kInsertKinds; ++i)
    {
        // The first match wins, so the main insert is found at row 5; the source number then
        // chooses between rows 5 and 6.
        if (kInsertTypes[i] == t && index < 0)
        {
            index = i;
        }
    }
    if (index < 0)
    {
        LOG_ERROR("Unhandled eAudioSourceType %d", static_cast<int>(t));
        return;
    }
    // A main insert has no number to choose and is shown without dual mono, so it is finished
    // here. Source number 2 selects row 6, any other number row 5.
    if (t == SOURCE_MAIN_INSERT_SEND)
    {
        GetInsertFXChannelTypeList()->SetCurrentIndex(k == 2 ? 6 : 5);
        SetNumber(NUMBER_INSERT, 0);
        GetDualMonoButton()->SetState(0);
        return;
    }
    GetInsertFXChannelTypeList()->SetCurrentIndex(index);
    const sAudioSource second = SourceOf(mFXUnit->GetAudioRecievePoint(1));
    // The dual mono switch is set only when input 1 is also fed by an insert send; otherwise it
    // keeps its state.
    if (IsInsertSend(second.mSourceType))
    {
        const eAudioSourceType c = second.mSourceType;
        const UBYTE d = second.mSourceNumber;
        // One insert covers both inputs when the channel is a linked input pair, when both inputs
        // have the same source, or when the kind is stereo. Unlinked inputs 4 and 9 meet none of
        // these, so the switch goes on with left 4 and right 9.
        const bool single = (t == SOURCE_INPUT_INSERT_SEND && PairIsStereo(k)) ||
                            (t == SOURCE_INPUT_INSERT_SEND && c == SOURCE_INPUT_INSERT_SEND && k == d) ||
                            IsStereoInsert(t) || (t == c && k == d);
        if (single)
        {
            GetDualMonoButton()->SetState(0);
        }
        else
        {
            GetDualMonoButton()->SetState(1);
            SetNumber(NUMBER_LEFT, k);
            SetNumber(NUMBER_RIGHT, d);
        }
    }
    // Halving undoes the doubling in GetSelectedInsertFXAudioSource: stereo source 6 shows as pair
    // 3. With dual mono this number is set too, to the left channel.
    SetNumber(NUMBER_INSERT, IsStereoInsert(t) ? k / 2 : k);
    ShowInsertControls(true);
}

void cFXControlUnitBackPanelBase::UpdateSystemFXControls(const sAudioSource& source)
{
    const eAudioSourceType t = source.mSourceType;
    const UBYTE k = source.mSourceNumber;
    cListSelectionWidget* list = GetSystemFXChannelTypeList();
    switch (t)
    {
    case SOURCE_FX_SEND:
        list->SetCurrentIndex(0);
        // Row 0 takes no number, so this case leaves before the number controls are shown.
        return;
    case SOURCE_DIRECT_OUTPUT:
        list->SetCurrentIndex(9);
        SetNumber(NUMBER_SYSTEM, k);
        break;
    case SOURCE_MAIN:
        list->SetCurrentIndex(k == 2 ? 6 : 5);
        SetNumber(NUMBER_SYSTEM, 0);
        break;
    case SOURCE_FX_OUTPUT:
        list->SetCurrentIndex(10);
        // Clearing the lowest bit puts the number on the first output of a pair, so 5 becomes 4;
        // Apply then adds one for the second input.
        SetNumber(NUMBER_SYSTEM, static_cast<UWORD>(k & ~1));
        break;
    case SOURCE_MONO_GROUP:
    case SOURCE_STEREO_GROUP:
    case SOURCE_MONO_AUX:
    case SOURCE_STEREO_AUX:
    case SOURCE_MONO_MATRIX:
    case SOURCE_STEREO_MATRIX:
        // Rows 1 to 8 hold the groups, auxes, mains and matrices. The two main rows cannot match,
        // since mains have a case of their own above.
        for (int i = 1; i <= 8; ++i)
        {
            if (kSystemTypes[i] == t)
            {
                list->SetCurrentIndex(i);
            }
        }
        SetNumber(NUMBER_SYSTEM, IsPairSource(t) ? k / 2 : k);
        break;
    default:
        LOG_ERROR("Unhandled eAudioSourceType %d", static_cast<int>(t));
        return;
    }
    ShowMixReturnControls(true);
}

// Existence is tested first, so a channel missing from the configuration reads "Unavailable" even
// if a name is stored for it. Without a name source the text is empty.
QString cFXControlUnitBackPanelBase::ChannelNameOrUnavailable(const sChannelStripKey& key) const
{
    if (!cOruUIUtility::DoesChannelExist(key))
    {
        return Translated("Unavailable");
    }
    cChannelNameColourSource* names = GetPanelContext().mNames;
    return names ? names->GetChannelStripName(key) : QString();
}

bool cFXControlUnitBackPanelBase::SetSystemFXInputDescription(const sAudioSource& source)
{
    const eAudioSourceType t = source.mSourceType;
    const UBYTE k = source.mSourceNumber;
    cTextDisplay* name = GetText("mSourceName");
    const sChannelStripKey key = AudioPoints::ChannelStripForAudioSource(t, k);
    // A mix output can be applied only if the current configuration has its channel; the returned
    // value is the opposite of that test.
    if (IsMixOutputSource(t))
    {
        name->SetText(ChannelNameOrUnavailable(key));
        return !cOruUIUtility::DoesChannelExist(key);
    }
    switch (t)
    {
    case SOURCE_DIRECT_OUTPUT:
        name->SetText(GetPanelContext().mNames ? GetPanelContext().mNames->GetChannelStripName(key) : QString());
        return false;
    case SOURCE_FX_OUTPUT:
    {
        // Output numbers run on through the rack, so the quotient is the unit and the remainder
        // its output: with eight outputs a unit, 19 is output 3 of unit 2.
        const UBYTE unit = static_cast<UBYTE>(k / cFXUnit::kOutputs);
        // A unit may not feed itself, so its own outputs are refused with a text that says why.
        if (mFXUnit && unit == mFXUnit->GetUnitIndex())
        {
            name->SetText(Translated("Feedback!"));
            return true;
        }
        cFXRack* rack = GetPanelContext().mRack;
        const cFXUnit* other = rack && unit < cFXRack::kUnits ? rack->GetFXUnit(unit) : nullptr;
        // The other unit's present effect type decides how many outputs it has, so the same number
        // can become available or unavailable when that type changes.
        if (other && k % cFXUnit::kOutputs < other->GetFXUnitType().mIOShape.mSecondCount)
        {
            name->SetText(QString());
            return false;
        }
        name->SetText(Translated("Unavailable"));
        return true;
    }
    case SOURCE_MUTED_CHANNEL:
    case SOURCE_FX_SEND:
        return false;
    default:
        LOG_ERROR("Unhandled eAudioSourceType %d", static_cast<int>(t));
        return false;
    }
}

// Works out texts, icon and buttons afresh from the controls and the unit's points. It changes no
// patching, so it may be called after any change.
void cFXControlUnitBackPanelBase::Refresh()
{
    if (mUpdating || !mFXUnit)
    {
        return;
    }
    // For a unit with expanded IO the buttons and texts are left alone and only the repaint is
    // requested.
    if (!mFXUnit->IsExpandedIO())
    {
        switch (GetPatchingTypeList()->GetCurrentIndex())
        {
        case PATCHING_UNASSIGNED:
        {
            const bool first = !SourceOf(mFXUnit->GetAudioRecievePoint(0)).IsNone();
            const bool second = !SourceOf(mFXUnit->GetAudioRecievePoint(1)).IsNone();
            // Only a second input left patched on its own needs attention; with input 0 patched, Apply
            // simply unassigns the unit.
            GetAttentionIcon()->setVisible(!first && second);
            // Either patched input gives Apply something to remove. Cancel looks at input 0 only:
            // with that input empty, the unassigned type is already what the controls would go
            // back to.
            GetApplyButton()->setEnabled(first || second);
            GetCancelButton()->setEnabled(first);
            break;
        }
        case PATCHING_INSERT:
            RefreshInsert();
            break;
        case PATCHING_MIX_RETURN:
            RefreshMixReturn();
            break;
        default:
            break;
        }
    }
    cDrawingUtility::UpdateLater(this);
}

namespace
{
// The two sources an insert selection patches, as Apply makes them; dual tells a dual-mono insert.
void InsertSources(const cFXControlUnitBackPanelBase& panel, bool dualMono, sAudioSource& first,
                   sAudioSource& second, bool& dual)
{
    // Dual starts as the state of the switch and is cleared below for selections that fill both
    // inputs by themselves.
    dual = dualMono;
    first = panel.GetSelectedInsertFXAudioSource(dual, true);
    const eAudioSourceType a = first.mSourceType;
    const UBYTE b = first.mSourceNumber;
    if (IsStereoInsert(a) || (a == SOURCE_MAIN_INSERT_SEND && b != 2))
    {
        dual = false;
    }
    // A linked input pair overrides the switch: input 4 goes to the first input and 5 to the
    // second.
    if (a == SOURCE_INPUT_INSERT_SEND && PairIsStereo(b))
    {
        dual = false;
        second = MakeAudioSource(a, static_cast<UBYTE>(b + 1));
    }
    else if (dual)
    {
        // The first source was taken with the left number; this takes the right one, of the same
        // type.
        second = panel.GetSelectedInsertFXAudioSource(true, false);
    }
    else if (IsStereoInsert(a))
    {
        second = MakeAudioSource(a, static_cast<UBYTE>(b + 1));
    }
    else if (a == SOURCE_MAIN_INSERT_SEND && b == 0)
    {
        second = MakeAudioSource(a, 1);
    }
    else
    {
        // A single mono source feeds both inputs of the unit.
        second = first;
    }
}
} // namespace

void cFXControlUnitBackPanelBase::RefreshInsert()
{
    sAudioSource first;
    sAudioSource second;
    bool dual = false;
    // Apply uses the same helper, so the comparison below is made against the sources that Apply
    // would patch.
    InsertSources(*this, GetDualMonoButton()->GetCurrentState() != 0, first, second, dual);
    const sChannelStripKey insert = AudioPoints::ChannelStripForAudioSource(first.mSourceType, first.mSourceNumber);
    const sChannelStripKey right = AudioPoints::ChannelStripForAudioSource(second.mSourceType, second.mSourceNumber);
    // The empty first key drops the listener left over from a Mix->Return selection.
    ListenToNames({}, insert, right);
    GetText("mInsertName")->SetText(ChannelNameOrUnavailable(insert));
    GetText("mRightName")->SetText(ChannelNameOrUnavailable(right));
    const bool exist = cOruUIUtility::DoesChannelExist(insert) && cOruUIUtility::DoesChannelExist(right);
    GetAttentionIcon()->setVisible(!exist);
    const bool same = SourceOf(mFXUnit->GetAudioRecievePoint(0)) == first &&
                      SourceOf(mFXUnit->GetAudioRecievePoint(1)) == second;
    // Apply needs both a difference from the present patching and two existing channels, while
    // Cancel needs only the difference.
    GetApplyButton()->setEnabled(!same && exist);
    GetCancelButton()->setEnabled(!same);
}

void cFXControlUnitBackPanelBase::RefreshMixReturn()
{
    const sAudioSource selected = GetSelectedSystemFXAudioSource();
    const eAudioSourceType t = selected.mSourceType;
    const UBYTE k = selected.mSourceNumber;
    // The two empty keys drop the listeners of an insert selection.
    ListenToNames(AudioPoints::ChannelStripForAudioSource(t, k), {}, {});
    const bool cannotApply = SetSystemFXInputDescription(selected);
    const sAudioSource first = SourceOf(mFXUnit->GetAudioRecievePoint(0));
    const sAudioSource second = SourceOf(mFXUnit->GetAudioRecievePoint(1));
    QWidget* notice = GetWidget("mChangeNotice");
    // Input 0 already matches the selection, yet input 1 may no longer fit it. Direct outputs 4
    // and 5 patched while linked are an example: once the pair is unlinked, input 1 should carry 4
    // but still has 5, so the notice appears and Apply can patch it again.
    if (first == selected)
    {
        bool changed = second.mSourceType != t;
        if (!changed)
        {
            changed = (t == SOURCE_DIRECT_OUTPUT && !PairIsStereo(k) && second.mSourceNumber != k) ||
                      ((t == SOURCE_MONO_GROUP || t == SOURCE_MONO_AUX || t == SOURCE_MONO_MATRIX) &&
                       second.mSourceNumber != k) ||
                      (t == SOURCE_MAIN && k == 2 && second.mSourceNumber != 2);
        }
        notice->setVisible(changed);
        GetAttentionIcon()->setVisible(changed);
        GetApplyButton()->setEnabled(changed);
        // The controls already show the source of input 0, so there is no selection to take back.
        GetCancelButton()->setEnabled(false);
        return;
    }
    notice->hide();
    GetAttentionIcon()->setVisible(cannotApply);
    GetApplyButton()->setEnabled(!cannotApply);
    GetCancelButton()->setEnabled(true);
}

void cFXControlUnitBackPanelBase::ApplyPressed()
{
    if (!mFXUnit || !mPointManager)
    {
        return;
    }
    // Keeps Refresh from running on the points while the tasks are only partly done.
    mUpdating = true;
    switch (GetPatchingTypeList()->GetCurrentIndex())
    {
    case PATCHING_UNASSIGNED:
    {
        QList<sASRPMTask> tasks = mFXUnit->CreateUnassignAllTasks();
        mPointManager->PerformTasks(tasks);
        break;
    }
    case PATCHING_INSERT:
        ApplyNewInsertFXSendAndReturn();
        break;
    case PATCHING_MIX_RETURN:
        ApplyNewSystemFX();
        break;
    default:
        break;
    }
    mUpdating = false;
    // Reads the points back, so the controls show what was really patched, even when an Apply
    // function returned without doing anything.
    SyncState();
}

void cFXControlUnitBackPanelBase::ApplyNewInsertFXSendAndReturn()
{
    sAudioSource first;
    sAudioSource second;
    bool dual = false;
    InsertSources(*this, GetDualMonoButton()->GetCurrentState() != 0, first, second, dual);
    // The unit's insert tasks are built from channels, so each source is turned into its send
    // point and then into the channel that owns it.
    cChannel* firstChannel = ChannelOf(mPointManager->GetSendPoint(first.mSourceType, first.mSourceNumber));
    cChannel* secondChannel = ChannelOf(mPointManager->GetSendPoint(second.mSourceType, second.mSourceNumber));
    if (!firstChannel)
    {
        LOG_ERROR("Setting FX Inserts failed");
        return;
    }
    // A dual mono insert whose right channel is not found uses the left channel for both sides.
    // Without dual mono only the first channel is passed on.
    QList<sASRPMTask> tasks = dual ? mFXUnit->CreateDualMonoInsertTasks(firstChannel,
                                                                         secondChannel ? secondChannel : firstChannel)
                                   : mFXUnit->CreateInsertTasks(firstChannel);
    mPointManager->PerformTasks(tasks);
}

void cFXControlUnitBackPanelBase::ApplyNewSystemFX()
{
    QList<sASRPMTask> tasks;
    for (int input = 0; input < cFXUnit::kInputs; ++input)
    {
        // The unassign tasks stand ahead of the assign tasks in the list, so the inputs are
        // released before they take their new source.
        tasks.append({ASRPM_TASK_UNASSIGN_TARGET, mFXUnit->GetAudioRecievePoint(static_cast<UBYTE>(input)), nullptr});
    }
    // A unit that was an insert until now also has its returns patched to channels; these are
    // released along with the inputs.
    tasks += mFXUnit->CreateInsertReturnUnassignTasks();
    const sAudioSource selected = GetSelectedSystemFXAudioSource();
    const eAudioSourceType t = selected.mSourceType;
    const UBYTE k = selected.mSourceNumber;
    UBYTE firstNumber = k;
    UBYTE secondNumber = k;
    bool known = true;
    switch (t)
    {
    case SOURCE_DIRECT_OUTPUT:
        // Direct output 4 feeds inputs 4 and 5 of the mixer pair when linked, and output 4 alone
        // to both unit inputs when not.
        secondNumber = PairIsStereo(k) ? static_cast<UBYTE>(k + 1) : k;
        break;
    case SOURCE_MONO_GROUP:
    case SOURCE_MONO_AUX:
    case SOURCE_MONO_MATRIX:
    case SOURCE_FX_SEND:
        // Both unit inputs take the same send point, as both numbers started out as k.
        break;
    case SOURCE_STEREO_GROUP:
    case SOURCE_STEREO_AUX:
    case SOURCE_STEREO_MATRIX:
    case SOURCE_FX_OUTPUT:
        // The selected number is the first side, so stereo source 6 brings 7 to the second input.
        secondNumber = static_cast<UBYTE>(k + 1);
        break;
    case SOURCE_MAIN:
        // Main numbers 0 and 1 are patched together, one to each input, while number 2 goes to
        // both.
        firstNumber = k < 2 ? 0 : 2;
        secondNumber = k < 2 ? 1 : 2;
        break;
    default:
        LOG_ERROR("Unhandled eAudioSourceType %d", static_cast<int>(t));
        known = false;
        break;
    }
    if (known)
    {
        tasks.append({ASRPM_TASK_ASSIGN, mFXUnit->GetAudioRecievePoint(0), mPointManager->GetSendPoint(t, firstNumber)});
        tasks.append(
            {ASRPM_TASK_ASSIGN, mFXUnit->GetAudioRecievePoint(1), mPointManager->GetSendPoint(t, secondNumber)});
    }
    // Everything goes to the manager in one list, releases and new patching together.
    mPointManager->PerformTasks(tasks);
}

// Swaps the set of listened channels by difference: a key in both the old and the new set stays
// registered, and a key held in two places is added or removed once.
void cFXControlUnitBackPanelBase::ListenToNames(const sChannelStripKey& system, const sChannelStripKey& insert,
                                                const sChannelStripKey& right)
{
    cChannelNameColourSource* names = GetPanelContext().mNames;
    const sChannelStripKey oldKeys[3] = {mSystemSourceChannel, mInsertChannel, mRightChannel};
    const sChannelStripKey newKeys[3] = {system, insert, right};
    // The last argument limits the search: i looks only at earlier entries, to skip repeats, and 3
    // looks at the whole set.
    const auto contains = [](const sChannelStripKey (&keys)[3], const sChannelStripKey& key, int before) {
        for (int i = 0; i < before; ++i)
        {
            if (keys[i] == key)
            {
                return true;
            }
        }
        return false;
    };
    if (names)
    {
        for (int i = 0; i < 3; ++i)
        {
            // A mono insert has the same key for insert and right side, so without the repeat test
            // it would be removed twice.
            if (oldKeys[i].mType != STRIP_NONE && !contains(oldKeys, oldKeys[i], i) && !contains(newKeys, oldKeys[i], 3))
            {
                names->RemoveNameChangeListener(this, oldKeys[i]);
            }
        }
        for (int i = 0; i < 3; ++i)
        {
            if (newKeys[i].mType != STRIP_NONE && !contains(newKeys, newKeys[i], i) && !contains(oldKeys, newKeys[i], 3))
            {
                names->AddNameChangeListener(this, newKeys[i]);
            }
        }
    }
    // The keys are stored even without a name source, and only after the comparison above has used
    // the old ones.
    mSystemSourceChannel = system;
    mInsertChannel = insert;
    mRightChannel = right;
}

void cFXControlUnitBackPanelBase::NameChanged(sChannelStripKey key, QString)
{
    // Names arrive from the name manager; the texts are made on the panel's thread.
    QMetaObject::invokeMethod(
        this,
        [this, key] {
            // The keys are compared when the queued call runs, not when the name arrives, so a
            // channel deselected in between causes no refresh. The name itself is not needed,
            // because Refresh asks for it again.
            if (key == mSystemSourceChannel || key == mInsertChannel || key == mRightChannel)
            {
                Refresh();
            }
        },
        Qt::QueuedConnection);
}
