// The dialog's page navigation: the one page switch, the screen-switch states that pick a handler, the screen
// states that pick a tab, the block while a show is recalled, the surface's processing select switches and the
// release of hidden pages.

#include "Oru-Core/TouchScreen/Shell/UserInterfaceDialog.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Binding/SwitchWidgetDriver.h"
#include "Oru-Core/Components/Frames/FormHolder.h"
#include "Oru-Core/Components/Help/HelpPopup.h"
#include "Oru-Core/Components/Pictures/ImageWidget.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/FXUnits/FXRack.h"
#include "Oru-Core/FXUnits/FXUnit.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/TouchScreen/Forms/FXForm.h"
#include "Oru-Core/TouchScreen/Processing/ProcessingForm.h"
#include "Oru-Core/TouchScreen/Shell/FirstPaintReporter.h"
#include "Oru-Core/TouchScreen/Shell/MenuHandlers.h"
#include "Oru-Core/UIModel/Channels/Channel.h"

#include <QDebug>

namespace
{
// The values 0 to 5 are the drivers' indices in mSelectSwitchDrivers, in the order of
// kSelectSwitchDriverNames. A change of order in one place alone would open the wrong tabs.
enum eSelectSwitch
{
    SELECT_PREAMP,
    SELECT_HPF,
    SELECT_GATE,
    SELECT_PEQ,
    SELECT_COMP,
    SELECT_ROUTING,
};
} // namespace

void cUserInterfaceDialog::HideCurrentPage()
{
    // There is no page yet at the first ShowPage, nor right after the login page was discarded.
    if (!mCurrentPage)
    {
        return;
    }
    if (auto* holder = qobject_cast<cFormHolder*>(mCurrentPage))
    {
        holder->FormHidden();
    }
    mCurrentPage->hide();
}

// Needs a current page; ShowPage sets it just before the call. A form holder is told before its
// widget becomes visible.
void cUserInterfaceDialog::ShowCurrentPage()
{
    if (auto* holder = qobject_cast<cFormHolder*>(mCurrentPage))
    {
        holder->FormShown();
    }
    mCurrentPage->show();
}

void cUserInterfaceDialog::ShowPage(QWidget* page)
{
    // A null page leaves the page on show as it is.
    if (!page)
    {
        return;
    }
    if (mHelpPopup && !mHelpPopup->IsClosed())
    {
        mHelpPopup->ForceClose();
    }
    // Has to run before mCurrentPage changes, since it works on that member. Showing the current
    // page again therefore hides and shows it, and its form gets both notices.
    HideCurrentPage();
    // Done at a page's first showing; later visits keep parent and geometry. Qt hides a widget
    // when its parent is set, so the show has to come afterwards.
    if (!page->parent())
    {
        page->setParent(mMainWidget);
        page->setGeometry(kFormScreenRect);
    }
    mCurrentPage = page;
    ShowCurrentPage();
    // Which page is on screen, for whoever watches the program's debug output (the process tests do), and when
    // it has been painted.
    qDebug().noquote() << "Page shown:" << page->objectName();
    ReportFirstPaint(page);
}

void cUserInterfaceDialog::ShowBootFailurePage()
{
    // Kept in its own member and not in mMenuHandlers, where it would take up the index of a
    // screen state.
    mBootFailureHandler = new cBootFailureMenuHandler(this);
    QWidget* page = mBootFailureHandler->GetPage();
    page->setParent(mMainWidget);
    page->setGeometry(kFormScreenRect);
    ShowPage(page);
}

void cUserInterfaceDialog::TFTSwitchStateChanged(eTFTSwitchStates State)
{
    if (mNavigationBlocked)
    {
        // Just the latest request survives a recall: if states 2 and then 5 are asked for, 5 alone
        // is shown at the end.
        mPendingState = State;
        mSwitchChangePending = true;
        return;
    }
    // The list is empty until a login or the completed start-up fills it, so until then this
    // refuses all states.
    if (State < 0 || State >= mMenuHandlers.size())
    {
        LOG_ERROR("Unknown TFT switch state %d", static_cast<int>(State));
        return;
    }
    ShowPage(mMenuHandlers[State]->GetPage());
    // Set after the range check, so a refused state is not remembered.
    mRememberedState = State;
}

void cUserInterfaceDialog::SetShowRecallBlocked(bool blocked)
{
    // A repeated value is ignored, so the external controller is disconnected once per real
    // change, both when the block begins and when it ends.
    if (blocked == mNavigationBlocked)
    {
        return;
    }
    mNavigationBlocked = blocked;
    cOruUIManagerHolder* holder = mHolder;
    if (cExternalControllerManagerBase* controller = holder ? holder->GetExternalControllerManager() : nullptr)
    {
        controller->DisconnectCurrentWidget();
    }
    if (!blocked && mSwitchChangePending)
    {
        // The block is already lifted at this point. Were it still set, the call would merely
        // store the state again and the next line would drop it.
        TFTSwitchStateChanged(mPendingState);
        mSwitchChangePending = false;
    }
}

void cUserInterfaceDialog::SetScreenState(int state)
{
    // Unlike a switch state, a screen state asked for during a recall is dropped and not replayed.
    if (!mNavigationBlocked && !mTornDown)
    {
        if (state < 0 || state >= NUMBER_OF_SCREEN_STATES)
        {
            LOG_ERROR("Unknown screen state %d", state);
        }
        else if (state == SCREEN_STATE_HOME)
        {
            mProcessingHandler->SetScreenState(SCREEN_STATE_HOME);
        }
        else if (state == SCREEN_STATE_SURFACE_EXP)
        {
            mScreenHandlers[TFT_SWITCH_IO]->SetScreenState(SCREEN_STATE_SURFACE_EXP);
        }
        else
        {
            // All states other than home and surface expansion are tabs of the setup screen,
            // brightness included.
            mScreenHandlers[TFT_SWITCH_SETUP]->SetScreenState(static_cast<eScreenState>(state));
        }
    }
    // Stands outside the block's check, so the brightness page opens even during a recall. Without
    // a block, the setup handler gets both calls.
    if (state == SCREEN_STATE_BRIGHTNESS && !mTornDown && mScreenHandlers[TFT_SWITCH_SETUP])
    {
        mScreenHandlers[TFT_SWITCH_SETUP]->ShowBrightnessPage();
    }
}

void cUserInterfaceDialog::SurfaceSelSwitchPressed(UBYTE Value)
{
    // Value 1 alone acts, so a switch's return to another value does nothing. The switches also
    // rest while no channel is selected or a copy, paste or reset task is pending.
    if (Value != 1 || !mSelectedChannel || mSelectSwitchesBlocked || mMenuHandlers.isEmpty())
    {
        return;
    }
    int which = -1;
    for (int i = 0; i < kSelectSwitches; ++i)
    {
        if (sender() == mSelectSwitchDrivers[i])
        {
            which = i;
        }
    }
    if (which < 0)
    {
        LOG_ERROR("Unhandled Surface Sel Switch");
        return;
    }
    // The page is not used here; the call comes before GetForm for its effect on the handler.
    mProcessingHandler->GetPage();
    cProcessingForm* form = mProcessingHandler->GetForm();
    const eChannelKind kind = mSelectedChannel->GetKind();
    switch (which)
    {
    // Both switches lead to the same tab: the preamp for an input, the external input for a mix.
    // Other kinds have neither.
    case SELECT_PREAMP:
    case SELECT_HPF:
        if (kind == CHANNEL_KIND_INPUT)
        {
            form->ShowPreampTab();
        }
        else if (kind == CHANNEL_KIND_MIX)
        {
            form->ShowExtInTab();
        }
        break;
    case SELECT_GATE:
        if (kind == CHANNEL_KIND_INPUT)
        {
            form->ShowGateTab();
        }
        break;
    case SELECT_PEQ:
        // An FX return has this tab but neither gate nor compressor, so the other two switches do
        // nothing for it.
        if (kind == CHANNEL_KIND_INPUT || kind == CHANNEL_KIND_MIX || kind == CHANNEL_KIND_FX_RETURN)
        {
            form->ShowPEQTab();
        }
        break;
    case SELECT_COMP:
        if (kind == CHANNEL_KIND_INPUT || kind == CHANNEL_KIND_MIX)
        {
            form->ShowCompTab();
        }
        break;
    case SELECT_ROUTING:
        // Routing is open to all channel kinds, hence no check.
        form->ShowRoutingTab();
        break;
    default:
        break;
    }
}

void cUserInterfaceDialog::CopyPasteResetPendingChanged(eCopyPasteResetTask Task)
{
    mSelectSwitchesBlocked = Task != CPR_TASK_NONE;
}

void cUserInterfaceDialog::ChangeChannel(cChannel* Channel)
{
    // Stored before any return, null included; a null channel puts the select switches out of
    // action.
    mSelectedChannel = Channel;
    // An FX send or return with its short path selects its unit on the FX screen.
    if (!Channel || (Channel->GetKind() != CHANNEL_KIND_FX_SEND && Channel->GetKind() != CHANNEL_KIND_FX_RETURN))
    {
        return;
    }
    cOruUIManagerHolder* holder = mHolder;
    cFXRack* rack = holder ? holder->GetFXRack() : nullptr;
    // Two neighbouring channels share one unit: indices 4 and 5 both give unit 2.
    cFXUnit* unit = rack ? rack->GetFXUnit(static_cast<UBYTE>(Channel->GetIndex() >> 1)) : nullptr;
    // The cast relies on CreateMenuHandlers putting a cFXMenuHandler in this slot. It is null
    // before that, which the next check covers.
    auto* handler = static_cast<cFXMenuHandler*>(mScreenHandlers[TFT_SWITCH_FX]);
    if (!unit || !handler)
    {
        return;
    }
    // A send is judged by the unit's send path and a return by its return path.
    if (!(Channel->GetKind() == CHANNEL_KIND_FX_SEND ? unit->IsSendShort() : unit->IsReturnShort()))
    {
        return;
    }
    QWidget* page = handler->GetPage();
    const bool current = page == mCurrentPage;
    handler->GetFXForm()->SelectFXUnit(unit->GetUnitIndex(), current);
    // A widget without a parent would appear as a window of its own, so the page is placed now but
    // made visible just when it is the current one.
    if (!page->parent())
    {
        page->setParent(mMainWidget);
        page->setGeometry(kFormScreenRect);
        page->setVisible(current);
    }
}

void cUserInterfaceDialog::ReleaseMemory()
{
    // qAsConst keeps the loop from detaching, and so copying, the list.
    for (cMenuHandlerBase* handler : qAsConst(mMenuHandlers))
    {
        handler->ReleaseMemory();
    }
}

void cUserInterfaceDialog::RecallingShow()
{
    // Hidden pages are released before the holder hears of the recall.
    ReleaseMemory();
    if (cOruUIManagerHolder* holder = mHolder)
    {
        holder->RecallingShow();
    }
}

void cUserInterfaceDialog::RelayMixerConfigurationChanged(bool showRestore)
{
    if (cOruUIManagerHolder* holder = mHolder)
    {
        holder->HandleMixerConfigurationChanged(showRestore);
    }
}

void cUserInterfaceDialog::RelayInputConfigurationChanged()
{
    if (cOruUIManagerHolder* holder = mHolder)
    {
        holder->HandleInputConfigurationChanged();
    }
}
