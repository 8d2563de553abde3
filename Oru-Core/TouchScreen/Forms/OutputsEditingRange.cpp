// The editing panel's run of tiles: the tiles a range selects from the touched one, the check of stereo pairs with
// the Apply and Cancel buttons it holds, the start and stop descriptions, and Cancel.

#include "Oru-Core/TouchScreen/Forms/OutputsEditingPanel.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/SocketWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/TouchScreen/Forms/IOListItem.h"
#include "Oru-Core/TouchScreen/Forms/OutputsFormItems.h"
#include "Oru-Core/TouchScreen/Forms/OutputsSelection.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"
#include "Oru-Core/UIModel/Channels/SocketManager.h"

#include <QCoreApplication>

using namespace OutputsFormItems;

QList<cSocketWidget*> cOutputsEditingPanel::CurrentTabTiles(bool inputs) const
{
    return mForm->GetTabTiles(mForm->GetCurrentTab(), inputs);
}

// Lays the run from the touched tile onwards, one tile per source index, or two when a stereo
// assignment is chosen.
void cOutputsEditingPanel::SelectSocketsForRange()
{
    if (!Primary())
    {
        return;
    }
    const QList<cSocketWidget*> tiles = CurrentTabTiles(Primary()->GetSocket()->IsInput());
    if (tiles.isEmpty())
    {
        for (cSocketWidget* tile : Run())
        {
            tile->SetSelected(false);
        }
        return;
    }
    const int primary = static_cast<int>(tiles.indexOf(Primary()));
    // If the touched tile is not in this list, indexOf gives -1 and the run starts at the first
    // tile with the whole list available.
    const int available = static_cast<int>(tiles.size()) - std::max(0, primary);
    const int wanted = mSourceStopIndex - mSourceStartIndex + 1;
    if (wanted > available)
    {
        // Too few tiles are left, so the stop is pulled back and the tiles stay as they are in
        // this call. With 16 tiles, the touched one at 12 and sources 0 to 7, 8 are wanted but 4
        // available, so the stop becomes 3.
        if (mSourceStopIndexDriver)
        {
            mSourceStopIndexDriver->SetSelectedData(static_cast<UWORD>(mSourceStartIndex + available - 1));
        }
        return;
    }
    // The check above is on the undoubled length, so the doubled one still needs a cap: 3 wanted
    // with 4 available gives 4 tiles, not 6.
    const int count = mStereoAssignment ? std::min(2 * wanted, available) : wanted;
    // The old run is cleared before the new one is marked, because the two can overlap and a
    // shared tile would end up unselected.
    for (cSocketWidget* tile : Run())
    {
        tile->SetSelected(false);
    }
    QList<cSocketWidget*> run;
    for (int i = std::max(0, primary); i < std::max(0, primary) + count; ++i)
    {
        tiles.at(i)->SetSelected(true);
        run.append(tiles.at(i));
    }
    mForm->SetSelectedRun(run);
    UpdateSourceIndexDescriptions();
}

bool cOutputsEditingPanel::IsStereoIndex(int itemType, int index) const
{
    // This leans on the order of the item type values: anything after ITEM_PAFL_OUT counts as
    // mono.
    if (itemType > ITEM_PAFL_OUT)
    {
        return false;
    }
    switch (itemType)
    {
    case ITEM_STEREO_GROUP:
    case ITEM_STEREO_AUX:
    case ITEM_STEREO_MATRIX:
    case ITEM_MAIN_LR:
    case ITEM_IEM:
    case ITEM_USB_PLAY:
    case ITEM_PAFL_OUT:
        return true;
    case ITEM_INPUT:
        // Inputs are stereo by pair, so indices 4 and 5 both ask about pair 2.
        return cChannelModelConfiguration::Current()->IsInputPairStereo(index / 2);
    default:
        return false;
    }
}

bool cOutputsEditingPanel::IsRangeMisaligned() const
{
    const cSocket* socket = Primary() ? Primary()->GetSocket() : nullptr;
    if (!socket || !socket->IsInput() || !mSelectedSourceTypeListItem)
    {
        return false;
    }
    const int primaryNumber = socket->GetSocketNumber();
    if (mStereoAssignment)
    {
        // Socket numbers count from zero, so an even number is the odd-labelled left side: 4 is
        // shown as 5 and passes, 5 is shown as 6 and fails.
        return primaryNumber % 2 != 0;
    }
    const int itemType = mSelectedSourceTypeListItem->GetIdentifier();
    int stereo = 0;
    bool firstOdd = false;
    for (int i = mSourceStartIndex, s = primaryNumber; i <= mSourceStopIndex; ++i, ++s)
    {
        if (IsStereoIndex(itemType, i))
        {
            // Index and socket rise in step, so if the first stereo source sits on even numbers,
            // later ones keep the same parity. With pair 4/5 stereo, sources 3 to 5 from socket 1
            // put 4 on socket 2 and pass; from socket 0 they put it on 1 and fail.
            if (stereo == 0)
            {
                firstOdd = (i % 2 != 0) || (s % 2 != 0);
            }
            ++stereo;
        }
    }
    // An odd count means the range cuts a pair in half, as when it stops at 4 of pair 4/5.
    return firstOdd || (stereo % 2 != 0);
}

void cOutputsEditingPanel::UpdateStereoWarningAndButtons()
{
    auto* warning = Row<cTextDisplay>(mRows, "mStereoWarningTextField");
    auto* apply = Row<cSwitchWidget>(mRows, "mApplyButton");
    auto* cancel = Row<cSwitchWidget>(mRows, "mCancelButton");
    QString text;
    bool enabled = false;
    if (Primary())
    {
        if (IsRangeMisaligned())
        {
            text = QCoreApplication::translate("cOutputsForm", "Stereo assignment only works over Odd(L)/Even(R) pair");
        }
        else
        {
            // The applied patch is one index, so the buttons stay off just for that same type and
            // index with a range of one. With 5 applied, 5 to 5 is off and 5 to 6 is on.
            enabled = !(mSelectedSourceTypeListItem == mAppliedTypeItem && mSourceStartIndex == mAppliedIndex &&
                        mSourceStopIndex == mSourceStartIndex);
        }
    }
    if (warning)
    {
        warning->SetText(text);
    }
    for (cSwitchWidget* button : {apply, cancel})
    {
        if (button)
        {
            button->setEnabled(enabled);
        }
    }
}

void cOutputsEditingPanel::UpdateSourceIndexDescriptions()
{
    auto* start = Row<cTextDisplay>(mRows, "mSourceStartDescription");
    auto* stop = Row<cTextDisplay>(mRows, "mSourceStopDescription");
    QString startText;
    QString stopText;
    cSocketManager* sockets = Sockets(mHolder);
    if (Primary() && !mSelectedSourceTypeListItem)
    {
        LOG_ERROR("Cannot UpdateSourceIndexDescriptions() where mSelectedSourceTypeListItem is NULL");
    }
    else if (Primary() && sockets)
    {
        const int itemType = mSelectedSourceTypeListItem->GetIdentifier();
        const QList<cSocket*>* list = itemType == ITEM_INPUT_SOCKETS    ? &sockets->GetInputSockets()
                                      : itemType == ITEM_OUTPUT_SOCKETS ? &sockets->GetOutputSockets()
                                                                        : nullptr;
        // Both ends must lie in the list or both texts stay blank: with 32 sockets, 30 to 32 shows
        // neither.
        if (list && mSourceStartIndex < list->size() && mSourceStopIndex < list->size())
        {
            startText = list->at(mSourceStartIndex)->GetLocationName();
            stopText = list->at(mSourceStopIndex)->GetLocationName();
        }
    }
    if (start)
    {
        start->SetText(startText);
    }
    if (stop)
    {
        stop->SetText(stopText);
    }
}

void cOutputsEditingPanel::CancelPressed()
{
    if (!Primary())
    {
        return;
    }
    // The values are reloaded first, since the button check at the end compares them with the
    // applied ones. The touched tile stays selected.
    UpdateSourceTypeAndIndexValuesForSelectedSocket();
    mForm->SelectionReloaded();
    UpdateStereoWarningAndButtons();
}
