#include "Oru-Core/Components/Frames/FormBase.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Frames/FormHolder.h"
#include "Oru-Core/Components/Frames/FormShell.h"
#include "Oru-Core/Components/Frames/FormWindow.h"
#include "Oru-Core/Components/Frames/TabController.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Services/BlockingPermissions.h"

namespace
{
// The form whose context menu the south toolbar's shared button serves, null while no tab is shown. Only a form on
// screen takes the button, and it gives it back when it is hidden, when its menu goes and when another form takes
// it. GUI thread.
cFormBase* gContextMenuTabForm = nullptr;
} // namespace

cFormBase::cFormBase(QWidget* parent)
    : QWidget(parent)
{
}

cFormBase::~cFormBase()
{
    // The widget's destructor deletes the children that wait on the form after this part of it is gone: they
    // must not report their deletion to it.
    for (const sLayeredWidgetDetail& detail : mLocalLayerDetails)
    {
        disconnect(detail.mWidget, &QObject::destroyed, this, &cFormBase::LocalWidgetDestroyed);
    }
    // Going with the page: the button and the tab are left to the page shown next, the toolbar may be going too.
    if (gContextMenuTabForm == this)
    {
        gContextMenuTabForm = nullptr;
    }
    SetSouthToolbarContextMenu(nullptr);
}

bool cFormBase::IsLayerValid(eUILayer layer)
{
    const int value = static_cast<int>(layer);
    if (value < 0 || value >= kNumberOfUILayers)
    {
        LOG_ERROR("Request to place widget on layer %d, outside 0 to %d", value, kNumberOfUILayers - 1);
        return false;
    }
    return true;
}

bool cFormBase::IsContextMenuWidget(const QWidget* widget) const
{
    return mSouthToolbarContextMenu && mContextMenuWidget == widget;
}

bool cFormBase::HasLocalWidgetBesidesContextMenu() const
{
    for (const sLayeredWidgetDetail& detail : mLocalLayerDetails)
    {
        if (!IsContextMenuWidget(detail.mWidget))
        {
            return true;
        }
    }
    return false;
}

void cFormBase::ReleaseContextMenuHold()
{
    if (!mSouthToolbarContextMenu || HasLocalWidgetBesidesContextMenu())
    {
        return;
    }
    mContextMenuHeldBack = false;
    SetSouthToolbarContextMenuEnabled(mContextMenuWidget && mContextMenuWidget->isEnabled());
}

int cFormBase::IndexOfLocalWidget(const QObject* widget) const
{
    for (int index = 0; index < mLocalLayerDetails.size(); ++index)
    {
        if (mLocalLayerDetails[index].mWidget == widget)
        {
            return index;
        }
    }
    return -1;
}

void cFormBase::ParkWidget(QWidget* widget)
{
    if (widget->parentWidget() != this)
    {
        widget->setParent(this);
    }
    widget->hide();
}

void cFormBase::AddToLocalLayer(QWidget* widget, QRect rect, eUILayer layer, bool modal)
{
    if (!widget || !IsHeld("AddToLocalLayer") || !IsLayerValid(layer))
    {
        return;
    }
    const int placed = IndexOfLocalWidget(widget);
    if (placed >= 0)
    {
        emit mFormHolder->RemoveFromLayer(widget);
        mLocalLayerDetails.removeAt(placed);
    }
    if (modal)
    {
        cFormShell::ReleaseExternalControl();
    }
    const sLayeredWidgetDetail detail{widget, rect, layer, modal};
    mLocalLayerDetails.append(detail);
    connect(widget, &QObject::destroyed, this, &cFormBase::LocalWidgetDestroyed, Qt::UniqueConnection);
    if (mSouthToolbarContextMenu && !IsContextMenuWidget(widget))
    {
        mContextMenuHeldBack = true;
        SetSouthToolbarContextMenuEnabled(false);
    }
    if (!mShown)
    {
        ParkWidget(widget);
        return;
    }
    emit mFormHolder->AddToLayer(detail);
}

void cFormBase::RemoveFromLocalLayer(QWidget* widget)
{
    if (!widget || !IsHeld("RemoveFromLocalLayer"))
    {
        return;
    }
    const int placed = IndexOfLocalWidget(widget);
    if (placed >= 0)
    {
        mLocalLayerDetails.removeAt(placed);
    }
    disconnect(widget, &QObject::destroyed, this, &cFormBase::LocalWidgetDestroyed);
    emit mFormHolder->RemoveFromLayer(widget);
    if (!IsContextMenuWidget(widget))
    {
        ReleaseContextMenuHold();
    }
    ParkWidget(widget);
}

void cFormBase::LocalWidgetDestroyed(QObject* object)
{
    // Half destroyed: only its address is compared; the layouts forget it by themselves.
    if (object == mContextMenuWidget)
    {
        SouthToolbarContextMenuDeleted();
    }
    const int placed = IndexOfLocalWidget(object);
    if (placed >= 0)
    {
        mLocalLayerDetails.removeAt(placed);
    }
    ReleaseContextMenuHold();
}

bool cFormBase::IsHeld(const char* request) const
{
    if (!mFormHolder)
    {
        LOG_ERROR("Request to %s when mFormHolder is NULL", request);
        return false;
    }
    return true;
}

cFormWindow* cFormBase::GlobalLayersFor(const char* request) const
{
    if (!IsHeld(request))
    {
        return nullptr;
    }
    cFormWindow* const window = mFormHolder->GetWindow();
    if (!window)
    {
        LOG_ERROR("Request to %s when the form holder has no window", request);
    }
    return window;
}

void cFormBase::AddToGlobalLayer(QWidget* widget, QRect rect, eUILayer layer, bool modal)
{
    cFormWindow* const window = widget ? GlobalLayersFor("AddToGlobalLayer") : nullptr;
    if (!window || !IsLayerValid(layer))
    {
        return;
    }
    if (modal)
    {
        cFormShell::ReleaseExternalControl();
    }
    window->RequestAddToLayer({widget, rect, layer, modal});
}

void cFormBase::RemoveFromGlobalLayer(QWidget* widget)
{
    cFormWindow* const window = widget ? GlobalLayersFor("RemoveFromGlobalLayer") : nullptr;
    if (!window)
    {
        return;
    }
    window->RequestRemoveFromLayer(widget);
    ParkWidget(widget);
}

bool cFormBase::FollowsSelectedChannel() const
{
    for (const QWidget* widget = this; widget; widget = widget->parentWidget())
    {
        const auto* form = qobject_cast<const cFormBase*>(widget);
        if (form && form->mFollowsSelectedChannel)
        {
            return true;
        }
    }
    return false;
}

void cFormBase::AddSubForm(cFormBase* form)
{
    if (!form)
    {
        LOG_ERROR("Request to add a NULL sub-form");
        return;
    }
    mSubForms.append(form);
    form->SetFormHolder(mFormHolder);
    if (!mActiveSubForm)
    {
        mActiveSubForm = form;
    }
}

cTab* cFormBase::TabStillWithoutPage(const cTabControllerAbstract* tabs)
{
    cTab* tab = tabs->GetCurrentTab();
    if (!tab)
    {
        return nullptr;
    }
    if (auto* page = qobject_cast<cFormBase*>(tab->GetPage()))
    {
        SetActiveSubForm(page);
        return nullptr;
    }
    return tab;
}

void cFormBase::ShowNewTabPage(cTabControllerAbstract* tabs, cTab* tab, cFormBase* page)
{
    AddSubForm(page);
    tab->SetPage(page);
    tabs->AddAndShowTabPage(tab);
    SetActiveSubForm(page);
}

void cFormBase::RemoveSubForm(cFormBase* form)
{
    if (!form || !mSubForms.removeOne(form))
    {
        return;
    }
    form->SetFormHolder(nullptr);
    if (mActiveSubForm == form)
    {
        mActiveSubForm = nullptr;
    }
}

void cFormBase::AddListSelectionWidget(cListSelectionPopupOwner* widget)
{
    if (widget && !mListSelectionWidgets.contains(widget))
    {
        mListSelectionWidgets.append(widget);
    }
}

void cFormBase::SetSouthToolbarContextMenu(cFormContextMenu* menu)
{
    if (menu == mSouthToolbarContextMenu)
    {
        return;
    }
    if (mSouthToolbarContextMenu)
    {
        cFormContextMenu* const old = mSouthToolbarContextMenu;
        if (mContextMenuWidget)
        {
            disconnect(mContextMenuWidget, &QObject::destroyed, this, &cFormBase::SouthToolbarContextMenuDeleted);
        }
        const bool heldTab = gContextMenuTabForm == this;
        gContextMenuTabForm = nullptr;
        SouthToolbarContextMenuDeleted();
        // The menu gives the button back as it goes; only then is the tab hidden.
        delete old;
        if (heldTab)
        {
            LetGoOfSouthToolbar();
        }
    }
    mSouthToolbarContextMenu = menu;
    mContextMenuWidget = menu ? menu->GetMenuWidget() : nullptr;
    if (mContextMenuWidget)
    {
        connect(mContextMenuWidget, &QObject::destroyed, this, &cFormBase::SouthToolbarContextMenuDeleted);
    }
}

void cFormBase::SouthToolbarContextMenuDeleted()
{
    mSouthToolbarContextMenu = nullptr;
    mContextMenuWidget = nullptr;
    mContextMenuEnabled = false;
    SetReopenContextMenu(false);
    if (gContextMenuTabForm == this)
    {
        // The deleted menu gave the button back already; the button serves nothing now.
        LetGoOfSouthToolbar();
    }
}

bool cFormBase::ContainsSubForm(const cFormBase* form) const
{
    for (const cFormBase* sub : mSubForms)
    {
        if (sub == form || sub->ContainsSubForm(form))
        {
            return true;
        }
    }
    return false;
}

void cFormBase::LetGoOfSouthToolbar()
{
    gContextMenuTabForm = nullptr;
    cFormSouthToolbar* const toolbar = cFormShell::GetSouthToolbar();
    if (!toolbar)
    {
        return;
    }
    if (cSwitchWidget* const button = toolbar->GetContextMenuButton())
    {
        button->setEnabled(false);
    }
    toolbar->SetContextMenuTabShown(false);
}

void cFormBase::SetContextMenuRight(eUserPermissions right)
{
    mContextMenuRight = static_cast<int>(right);
}

bool cFormBase::HoldsContextMenuRight() const
{
    return mContextMenuRight < 0 ||
           cBlockingPermissions::CurrentUserHasPermission(static_cast<eUserPermissions>(mContextMenuRight));
}

void cFormBase::SetReopenContextMenu(bool reopen)
{
    mReopenContextMenu = reopen;
    if (reopen)
    {
        mReopenWatch.Opened(FollowsSelectedChannel() ? cRightsWatch::SCOPE_RIGHTS_AND_CHANNEL
                                                     : cRightsWatch::SCOPE_RIGHTS);
    }
    else
    {
        mReopenWatch.Closed();
    }
}

void cFormBase::DisableSouthToolbarContextMenu(bool reopen)
{
    // Whatever was stored, the form's own menu closes at once and lets go of the button; the shared button and the
    // tab are touched only when this form holds them, so a hidden form never disables another one's.
    mContextMenuEnabled = false;
    if (mSouthToolbarContextMenu)
    {
        if (!mSouthToolbarContextMenu->IsFullyClosed())
        {
            SetReopenContextMenu(reopen);
            mSouthToolbarContextMenu->ForceClose();
        }
        else if (!reopen)
        {
            SetReopenContextMenu(false);
        }
        mSouthToolbarContextMenu->DetachHandle();
    }
    if (gContextMenuTabForm == this)
    {
        // After the menu has given the button back: the tab hides it where it rests.
        LetGoOfSouthToolbar();
    }
}

void cFormBase::SetSouthToolbarContextMenuEnabled(bool enable)
{
    if (!enable)
    {
        DisableSouthToolbarContextMenu(true);
        return;
    }
    if (!HoldsContextMenuRight())
    {
        // Asked as the button would be given: a right withdrawn while the form was away keeps the menu shut, and
        // nothing opened before comes back.
        DisableSouthToolbarContextMenu(false);
        return;
    }
    mContextMenuEnabled = true;
    // Held back, or not on screen (a page made or changed while another one shows): the stored state waits for the
    // hold to end or for FormShown.
    if (mContextMenuHeldBack || !mShown || !mSouthToolbarContextMenu || gContextMenuTabForm == this)
    {
        return;
    }
    if (gContextMenuTabForm)
    {
        gContextMenuTabForm->SetSouthToolbarContextMenuEnabled(false);
    }
    cFormSouthToolbar* const toolbar = cFormShell::GetSouthToolbar();
    if (!toolbar)
    {
        return;
    }
    cSwitchWidget* const button = toolbar->GetContextMenuButton();
    gContextMenuTabForm = this;
    toolbar->SetContextMenuTabShown(true);
    if (button)
    {
        button->setEnabled(true);
        button->SetLabelText(mContextMenuLabel, mContextMenuLabel);
    }
    mSouthToolbarContextMenu->AttachHandle(button);
    if (mReopenContextMenu)
    {
        SetReopenContextMenu(false);
        mSouthToolbarContextMenu->Open();
    }
}

void cFormBase::ChangeMenuLayer(cMenuLayerHandler* handler, UBYTE layer)
{
    if (mActiveSubForm)
    {
        mActiveSubForm->ChangeMenuLayer(handler, layer);
        return;
    }
    if (!handler)
    {
        LOG_ERROR("Request to change to menu layer %u without a menu handler", static_cast<unsigned>(layer));
        return;
    }
    handler->ActivateMenuLayer(layer);
}

void cFormBase::FormHidden()
{
    mShown = false;
    cFormShell::ReleaseExternalControl();
    for (cListSelectionPopupOwner* widget : mListSelectionWidgets)
    {
        if (widget->IsPopupOpen())
        {
            widget->ClosePopup();
        }
    }
    if (mSouthToolbarContextMenu)
    {
        SetSouthToolbarContextMenuEnabled(false);
    }
    for (const sLayeredWidgetDetail& detail : mLocalLayerDetails)
    {
        if (mFormHolder)
        {
            emit mFormHolder->RemoveFromLayer(detail.mWidget);
        }
        ParkWidget(detail.mWidget);
    }
    if (mActiveSubForm)
    {
        mActiveSubForm->FormHidden();
    }
}

void cFormBase::FormShown()
{
    mShown = true;
    if (mFormHolder)
    {
        for (const sLayeredWidgetDetail& detail : mLocalLayerDetails)
        {
            emit mFormHolder->AddToLayer(detail);
        }
    }
    if (mSouthToolbarContextMenu)
    {
        SetSouthToolbarContextMenuEnabled(!mContextMenuHeldBack && mContextMenuWidget &&
                                          mContextMenuWidget->isEnabled());
    }
    else if (gContextMenuTabForm && gContextMenuTabForm != this && !gContextMenuTabForm->ContainsSubForm(this))
    {
        // A page without a menu shows no tab, whichever form still held it.
        gContextMenuTabForm->SetSouthToolbarContextMenuEnabled(false);
    }
    if (mActiveSubForm)
    {
        mActiveSubForm->FormShown();
        if (mActiveSubForm)
        {
            return;
        }
    }
    if (mFormHolder && mFormHolder->GetWindow())
    {
        mFormHolder->GetWindow()->RefreshHelpPath();
    }
}

void cFormBase::SetFormHolder(cFormHolder* holder)
{
    mFormHolder = holder;
    for (cFormBase* form : mSubForms)
    {
        form->SetFormHolder(holder);
    }
}

bool cFormBase::IsOnShowWithin(const QWidget* widget) const
{
    // A form not on show has hidden its local widgets itself: they count as they were placed.
    if (!mShown)
    {
        return widget != nullptr;
    }
    // Up to this form, or to the holder or window a local widget lies on: the form's own showing is the page's.
    for (const QWidget* w = widget; w && w != this; w = w->parentWidget())
    {
        if (w->isHidden())
        {
            return false;
        }
        if (w->isWindow() || qobject_cast<const cFormHolder*>(w))
        {
            break;
        }
    }
    return widget != nullptr;
}

cHelpLinkedObject* cFormBase::GetActiveHelpObject()
{
    // The help path is that of what is on screen: a local widget put away (a closed menu) and a hidden sub-form
    // (one inside such a menu, a panel not shown) lead nowhere.
    bool localShown = false;
    cHelpLinkedObject* found = nullptr;
    int foundLayer = -1;
    for (const sLayeredWidgetDetail& detail : mLocalLayerDetails)
    {
        if (!IsOnShowWithin(detail.mWidget))
        {
            continue;
        }
        localShown = true;
        auto* help = dynamic_cast<cHelpLinkedObject*>(detail.mWidget);
        if (help && static_cast<int>(detail.mLayer) > foundLayer)
        {
            found = help;
            foundLayer = static_cast<int>(detail.mLayer);
        }
    }
    if (localShown)
    {
        return found;
    }
    return mActiveSubForm && IsOnShowWithin(mActiveSubForm) ? mActiveSubForm : nullptr;
}

void cFormBase::RefreshShownHelp()
{
    if (mShown && mFormHolder && mFormHolder->GetWindow())
    {
        mFormHolder->GetWindow()->RefreshHelpPath();
    }
}

void cFormBase::ActionPopupResult(cPopupMessage*, eMessageResult)
{
}

void cFormBase::PopupResult(cPopupMessage* source, eMessageResult result)
{
    ActionPopupResult(source, result);
}

void cFormBase::SetActiveSubForm(cFormBase* form)
{
    if (form == mActiveSubForm)
    {
        return;
    }
    if (mActiveSubForm && mFormHolder && isVisible())
    {
        mActiveSubForm->FormHidden();
    }
    mActiveSubForm = form;
    if (mActiveSubForm && mFormHolder && isVisible())
    {
        mActiveSubForm->FormShown();
    }
}
