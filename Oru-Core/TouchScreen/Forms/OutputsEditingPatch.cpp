// The editing panel's reading of what the selected socket is patched to, and the tasks that Apply performs.

#include "Oru-Core/TouchScreen/Forms/OutputsEditingPanel.h"

#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Frames/SocketWidget.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/Components/Services/OruUIUtility.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/TouchScreen/Forms/IOListItem.h"
#include "Oru-Core/TouchScreen/Forms/OutputsFormItems.h"
#include "Oru-Core/TouchScreen/Forms/OutputsSelection.h"
#include "Oru-Core/UIModel/Channels/AudioRecievePoint.h"
#include "Oru-Core/UIModel/Channels/AudioSendPoint.h"
#include "Oru-Core/UIModel/Channels/AudioSendRecievePointManager.h"
#include "Oru-Core/UIModel/Channels/SocketManager.h"

using namespace OutputsFormItems;

// The defaults in sPresentPatch are written as plain -1, while FindItem skips a code by comparing
// it with kNoCode. If the two differed, an unset code would take part in the search.
static_assert(kNoCode == -1, "a present patch starts with no codes");

// Returns the first item of the current list that matches one of the given codes; a code of
// kNoCode is left out of the comparison. With three such codes, or before a list is loaded, the
// result is null. Where two items share a code, the earlier one wins.
cIOListItem* cOutputsEditingPanel::FindItem(int itemType, int targetType, int sourceType) const
{
    if (!mCurrentTypeItems)
    {
        return nullptr;
    }
    for (cIOListItem* item : *mCurrentTypeItems)
    {
        if (itemType != kNoCode && item->GetIdentifier() == itemType)
        {
            return item;
        }
        // Items with a source type belong to the output list and have no target. The two socket
        // items of the input list were made without a code, so they must be found by identifier
        // and are kept out of the comparison of targets.
        if (targetType != kNoCode && item->GetSourceType() == cIOListItem::kNoSourceType &&
            item->GetIdentifier() != ITEM_OUTPUT_SOCKETS && item->GetIdentifier() != ITEM_MONITOR_OUT &&
            TargetOf(item) == targetType)
        {
            return item;
        }
        // The input sockets item likewise carries no source type of its own and is matched by
        // identifier above.
        if (sourceType != kNoCode && item->GetIdentifier() != ITEM_INPUT_SOCKETS && item->GetSourceType() == sourceType)
        {
            return item;
        }
    }
    return nullptr;
}

// Runs in a fixed order: the list for the socket's direction is loaded first, because
// ShowPresentPatch searches that list. Without a socket or a type list the panel is emptied
// instead.
void cOutputsEditingPanel::UpdateSourceTypeAndIndexValuesForSelectedSocket()
{
    auto* select = Row<cListSelectionWidget>(mRows, "mSourceTypeSelect");
    auto* start = Row<cValueWidget>(mRows, "mSourceStartIndexValue");
    auto* stop = Row<cValueWidget>(mRows, "mSourceStopIndexValue");
    const cSocket* socket = Primary() ? Primary()->GetSocket() : nullptr;
    if (!socket || !select)
    {
        ClearEditingPanel(select, start, stop);
        return;
    }
    LoadTypeList(select, start, stop, socket->IsInput());
    ShowPresentPatch(select, socket->IsInput() ? PatchOfInput(socket) : PatchOfOutput(socket));
}

void cOutputsEditingPanel::ClearEditingPanel(cListSelectionWidget* select, cValueWidget* start, cValueWidget* stop)
{
    if (select)
    {
        select->RemoveAllItems();
        select->setEnabled(false);
    }
    // Both item pointers are dropped with the list, so ApplyPressed finds no chosen type and stops
    // at its first check.
    mSelectedSourceTypeListItem = nullptr;
    mAppliedTypeItem = nullptr;
    mIndexTable = LabelsOf(cOruUIUtility::GetNumberLabels());
    for (cUserControlDataRepresenter* driver : {mSourceStartIndexDriver, mSourceStopIndexDriver})
    {
        if (driver)
        {
            // The drivers get an empty range, so the disabled controls do not keep the numbers of
            // the previous socket.
            driver->SetDataWithRange(&mIndexTable, 0, 0, 0);
        }
    }
    for (QWidget* value : {static_cast<QWidget*>(start), static_cast<QWidget*>(stop)})
    {
        if (value)
        {
            value->setEnabled(false);
        }
    }
    mSourceStartIndex = mSourceStopIndex = 0;
    // Releases the rotary from both controls if it holds one of them, so that turning it does not
    // act on a disabled value.
    if (cExternalControllerManagerBase* rotary = mHolder ? mHolder->GetExternalControllerManager() : nullptr)
    {
        rotary->DisconnectWidgetIfCurrent(start);
        rotary->DisconnectWidgetIfCurrent(stop);
    }
}

void cOutputsEditingPanel::LoadTypeList(cListSelectionWidget* select, cValueWidget* start, cValueWidget* stop,
                                        bool input)
{
    // Set first, as the loop below, FindItem and ShowPresentPatch work on whichever list this
    // points to. The items stay owned by the panel's own lists; the widget is just refilled with
    // them.
    mCurrentTypeItems = input ? &mInputSocketTypeItems : &mOutputSocketTypeItems;
    // The list is refilled without reporting a choice; ShowPresentPatch connects it again.
    disconnect(select, &cListSelectionWidget::CurrentIndexChanged, this,
               &cOutputsEditingPanel::SourceTypeSelectChanged);
    select->RemoveAllItems();
    for (cIOListItem* item : *mCurrentTypeItems)
    {
        select->AddListItem(item, true);
    }
    select->UpdateList();
    select->setEnabled(true);
    for (QWidget* value : {static_cast<QWidget*>(start), static_cast<QWidget*>(stop)})
    {
        if (value)
        {
            value->setEnabled(true);
        }
    }
    // The touch-and-turn rotary turns the end of the range unless another control holds it.
    cExternalControllerManagerBase* rotary = mHolder ? mHolder->GetExternalControllerManager() : nullptr;
    if (stop && rotary && !rotary->GetConnectedWidget())
    {
        stop->ConnectionRequested();
    }
}

// Reads what an input socket feeds. An input can have several destinations, and the panel shows
// the first. If there is none, the codes stay -1, FindItem returns null and no type is selected.
cOutputsEditingPanel::sPresentPatch cOutputsEditingPanel::PatchOfInput(const cSocket* socket) const
{
    cSocketManager* sockets = Sockets(mHolder);
    sPresentPatch patch;
    const cAudioSendPoint* own = socket->GetSendPoint();
    const cAudioRecievePoint* fed =
        own && !own->GetRecievePoints().isEmpty() ? own->GetRecievePoints().first() : nullptr;
    // A receive point that belongs to another socket is described by that socket's location; one
    // that belongs to a channel or bus is described by its type and number further down.
    const auto* owner =
        fed && fed->GetParentType() == PARENT_SOCKET ? dynamic_cast<cSocket*>(fed->GetParent()) : nullptr;
    if (owner)
    {
        switch (owner->GetLocation())
        {
        case SOCKET_LOCATION_PERSONAL_MONITOR:
            patch.mItemType = ITEM_MONITOR_OUT;
            patch.mIndex = owner->GetSocketNumber();
            break;
        case SOCKET_LOCATION_IO_PORT:
            patch.mItemType = ITEM_IO_PORT_OUT;
            patch.mIndex = owner->GetSocketNumber();
            break;
        case SOCKET_LOCATION_STAGE_BOX:
        case SOCKET_LOCATION_STAGE_BOX_EXPANDER:
        case SOCKET_LOCATION_LOCAL_EXPANDER:
        case SOCKET_LOCATION_LOCAL:
            patch.mItemType = ITEM_OUTPUT_SOCKETS;
            // Output sockets of four locations share one type, so the index is the place in the
            // combined list and not the number on the box. TasksFor uses the same list to turn the
            // index back into a socket. The const_cast is needed because the list holds non-const
            // pointers; indexOf just compares them.
            patch.mIndex =
                sockets ? static_cast<int>(sockets->GetOutputSockets().indexOf(const_cast<cSocket*>(owner))) : 0;
            break;
        default:
            LOG_ERROR("Unhandled SourceSocket Location: %d", static_cast<int>(owner->GetLocation()));
            // An unknown location is logged and then shown by the type of its point, with the
            // index left at 0.
            patch.mTargetType = LeftSideEquivalent(fed->GetType());
            break;
        }
    }
    else if (fed)
    {
        // The stereo rows of the input list carry the left target, so a point on the right side is
        // mapped to its left counterpart before the search.
        patch.mTargetType = LeftSideEquivalent(fed->GetType());
        patch.mIndex = fed->GetNumber();
    }
    return patch;
}

// Reads what feeds an output socket. There is a single source here, so no choice among several is
// needed. No source leaves the codes at -1, which selects no type.
cOutputsEditingPanel::sPresentPatch cOutputsEditingPanel::PatchOfOutput(const cSocket* socket) const
{
    cSocketManager* sockets = Sockets(mHolder);
    sPresentPatch patch;
    const cAudioRecievePoint* own = socket->GetRecievePoint();
    const cAudioSendPoint* feeding = own ? own->GetSendPoint() : nullptr;
    const auto* owner = feeding && feeding->GetParentType() == PARENT_SOCKET
                            ? dynamic_cast<cSocket*>(feeding->GetParent())
                            : nullptr;
    if (owner)
    {
        switch (owner->GetLocation())
        {
        case SOCKET_LOCATION_STAGE_BOX:
        case SOCKET_LOCATION_STAGE_BOX_EXPANDER:
        case SOCKET_LOCATION_LOCAL_EXPANDER:
        case SOCKET_LOCATION_LOCAL:
            patch.mItemType = ITEM_INPUT_SOCKETS;
            // As with the output sockets, this is the place in the combined list, which TasksFor
            // reads again when the patch is applied.
            patch.mIndex =
                sockets ? static_cast<int>(sockets->GetInputSockets().indexOf(const_cast<cSocket*>(owner))) : 0;
            break;
        case SOCKET_LOCATION_IO_PORT:
            patch.mItemType = ITEM_IO_PORT_IN;
            patch.mIndex = owner->GetSocketNumber();
            break;
        case SOCKET_LOCATION_USB:
            patch.mItemType = ITEM_USB_PLAY;
            patch.mIndex = owner->GetSocketNumber();
            break;
        default:
            LOG_ERROR("Unhandled SourceSocket Location: %d", static_cast<int>(owner->GetLocation()));
            patch.mSourceType = feeding->GetType();
            break;
        }
    }
    else if (feeding && feeding->GetType() == SOURCE_MUTED_CHANNEL)
    {
        // Matched by item type, so the index stays 0 and the number of the muted point does not
        // end up in the range.
        patch.mItemType = ITEM_UNASSIGNED;
    }
    else if (feeding)
    {
        patch.mSourceType = feeding->GetType();
        patch.mIndex = feeding->GetNumber();
    }
    return patch;
}

// Selects the item for the present patch and takes its index as a range of one number. It expects
// LoadTypeList to have run, which left the list disconnected.
void cOutputsEditingPanel::ShowPresentPatch(cListSelectionWidget* select, sPresentPatch patch)
{
    cIOListItem* item = FindItem(patch.mItemType, patch.mTargetType, patch.mSourceType);
    // Left, right and mono main share one type with numbers 0, 1 and 2, and FindItem returns the
    // LR item for each of them. Number 2 is the mono main: the next item in the list is taken, and
    // the index becomes 0 because that item offers a single entry.
    if (item && patch.mIndex == 2 && item->GetIdentifier() == ITEM_MAIN_LR)
    {
        const int next = static_cast<int>(mCurrentTypeItems->indexOf(item)) + 1;
        item = next < mCurrentTypeItems->size() ? mCurrentTypeItems->at(next) : item;
        patch.mIndex = 0;
    }
    mSelectedSourceTypeListItem = item;
    // Keeps the type and number that are patched now, separately from the choice, which the user
    // may go on to change.
    mAppliedTypeItem = item;
    mSourceStartIndex = mSourceStopIndex = mAppliedIndex = patch.mIndex;
    // Done while the signal is still disconnected. Otherwise the slot would treat it as a new
    // choice and reset the loaded number to 0.
    select->SetCurrentIndex(item ? static_cast<int>(mCurrentTypeItems->indexOf(item)) : -1);
    connect(select, &cListSelectionWidget::CurrentIndexChanged, this,
            &cOutputsEditingPanel::SourceTypeSelectChanged);
    if (item)
    {
        // Takes the place of the suppressed signal, with reset false so that the index set above
        // survives. A number of 5, for example, remains 5 to 5 if the type offers it.
        UpdateSourceTypeForSelectedListItem(false);
    }
}

// Turns one socket and the number n into tasks without performing them. The list comes back empty
// when a manager is missing or n names no socket or point, and Apply then leaves that socket out.
QList<sASRPMTask> cOutputsEditingPanel::TasksFor(cSocket* socket, int itemType, int n) const
{
    QList<sASRPMTask> tasks;
    cAudioSendRecievePointManager* points = Points(mHolder);
    cSocketManager* sockets = Sockets(mHolder);
    if (!points || !sockets)
    {
        return tasks;
    }
    // The run can reach past the end of a socket list, so an index outside it gives null instead
    // of an invalid access.
    const auto socketAt = [](const QList<cSocket*>& list, int index) {
        return index >= 0 && index < list.size() ? list.at(index) : nullptr;
    };
    if (socket->IsInput())
    {
        cAudioRecievePoint* target = nullptr;
        if (itemType == ITEM_UNASSIGNED)
        {
            target = points->GetInvalidTarget();
        }
        else if (itemType == ITEM_OUTPUT_SOCKETS || itemType == ITEM_MONITOR_OUT)
        {
            const cSocket* output = socketAt(itemType == ITEM_OUTPUT_SOCKETS
                                                 ? sockets->GetOutputSockets()
                                                 : sockets->GetSockets(SOCKET_LOCATION_PERSONAL_MONITOR, false),
                                             n);
            target = output ? output->GetRecievePoint() : nullptr;
        }
        else
        {
            // The types that are not sockets address a point by the type chosen in the list and by
            // n, which is passed on as one byte.
            target = points->GetRecievePoint(mSelectedTargetType, static_cast<UBYTE>(n));
        }
        if (target)
        {
            // Patching an input may take several tasks, while an output socket below needs one,
            // because it has a single source.
            tasks += socket->CreatePatchTasks(target);
        }
        return tasks;
    }
    cAudioSendPoint* source = nullptr;
    if (itemType == ITEM_UNASSIGNED)
    {
        source = points->GetMutedSource();
    }
    else if (itemType == ITEM_INPUT_SOCKETS || itemType == ITEM_USB_PLAY)
    {
        const cSocket* input = socketAt(itemType == ITEM_INPUT_SOCKETS ? sockets->GetInputSockets()
                                                                      : sockets->GetSockets(SOCKET_LOCATION_USB, true),
                                        n);
        source = input ? input->GetSendPoint() : nullptr;
    }
    else
    {
        source = points->GetSendPoint(mSelectedSourceType, static_cast<UBYTE>(n));
    }
    if (source)
    {
        tasks.append(socket->CreateAssignTask(source));
    }
    return tasks;
}

// Collects the tasks of the whole run and hands them over in one call, then clears the selection.
// The tasks are gathered first because the sockets are reached through that selection.
void cOutputsEditingPanel::ApplyPressed()
{
    if (!mSelectedSourceTypeListItem)
    {
        LOG_ERROR("Cannot ApplyPressed() where mSelectedSourceTypeListItem is NULL");
        return;
    }
    cAudioSendRecievePointManager* points = Points(mHolder);
    if (!points)
    {
        return;
    }
    const int itemType = mSelectedSourceTypeListItem->GetIdentifier();
    QList<sASRPMTask> tasks;
    // Reverses the step in ShowPresentPatch: the mono main is index 0 in the panel but number 2
    // among the main points.
    int n = itemType == ITEM_MAIN_MC ? 2 : mSourceStartIndex;
    const int step = mStereoAssignment ? 2 : 1;
    // The number rises by one per step, while the tile index rises by two for a stereo assignment.
    // Four input tiles starting at number 3 give tile 0 number 3 and tile 2 number 4; tiles 1 and
    // 3 get no call of their own. In mono, the four tiles take 3, 4, 5 and 6.
    for (int i = 0; i < Run().size(); i += step, ++n)
    {
        tasks += TasksFor(Run().at(i)->GetSocket(), itemType, itemType == ITEM_UNASSIGNED ? 0 : n);
    }
    points->PerformTasks(tasks);
    mForm->Deselect();
}

