/*
 * Places a popup menu just above the south toolbar and lets its button stay on top while it is
 * open. On opening, the button is taken from the form's global layer and made a sibling of the
 * menu; on closing or detaching it is handed back to that layer. The menu also registers with the
 * rights watch while it is on its layer, so a change of rights can close it. Work that needs the
 * form goes through HasForm, which logs the request when there is none.
 */
#include "Oru-Core/Components/Frames/SouthToolbarContextMenu.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"

#include <QEvent>

namespace
{
constexpr int kPanelPreset = 3;
constexpr int kTitledPanelPreset = 8;
constexpr UBYTE kTitleHeight = 40;
// How far the menu reaches down into the toolbar.
constexpr int kToolbarOverlap = 20;
} // namespace

cSouthToolbarContextMenu::cSouthToolbarContextMenu(int width, int height, cFormBase* form)
    : cPopupMenuBase(form)
    , mForm(form)
{
    // Centred on x = 400: a width of 300 runs from 250 to 549. The height counts only the part
    // above the toolbar; as QRect includes its bottom corner, the whole menu is height + 21 tall.
    const int left = 400 - width / 2;
    const int top = kSouthToolbarRect.top() - height;
    setGeometry(QRect(QPoint(left, top), QPoint(left + width - 1, kSouthToolbarRect.top() + kToolbarOverlap)));

    mStyledPanel = new cStyledPanel(this);
    mStyledPanel->setGeometry(rect());
    mStyledPanel->SetStyle(kPanelPreset);
    mStyledPanel->SetBackground(0.0, QColor(80, 80, 80, 240), 1.0, QColor(40, 40, 40, 240));
    SetPanel(mStyledPanel);

    if (!mForm)
    {
        LOG_ERROR("Context menu created without a form");
        return;
    }
    // QObject emits this from its own destructor, when the menu part is already gone, so the
    // receiver may use the pointer only as an identity.
    connect(this, &QObject::destroyed, mForm, &cFormBase::SouthToolbarContextMenuDeleted);
}

cSouthToolbarContextMenu::~cSouthToolbarContextMenu()
{
    cSouthToolbarContextMenu::DetachHandle();
}

void cSouthToolbarContextMenu::DetachHandle()
{
    // The button goes home before the base class lets go of it, because MenuClosing still needs
    // GetHandle. MenuClosing clears the flag, so a second detach does not move the button again.
    if (mHandleLifted)
    {
        cSouthToolbarContextMenu::MenuClosing();
    }
    cPopupMenuBase::DetachHandle();
}

bool cSouthToolbarContextMenu::HasForm(const char* request) const
{
    if (!mForm)
    {
        LOG_ERROR("Request to %s of a context menu without a form", request);
        return false;
    }
    return true;
}

void cSouthToolbarContextMenu::SetTitle(const QString& title)
{
    mStyledPanel->SetStyle(kTitledPanelPreset);
    mStyledPanel->SetTitle(title, kTitleHeight, cStyledPanel::TITLE_TOP, Qt::AlignHCenter);
}

void cSouthToolbarContextMenu::AttachHandle(cSwitchWidget* button)
{
    cPopupMenuBase::AttachHandle(button);
}

void cSouthToolbarContextMenu::AddMenuToLayer()
{
    if (HasForm("place the menu on its layer"))
    {
        mForm->AddToLocalLayer(this, geometry(), eUILayerContextMenu, true);
        // A channel change matters only to a menu that is not console-wide, on a form that follows
        // the selected channel; other menus watch rights alone.
        const bool channelBound = !mConsoleWide && mForm->FollowsSelectedChannel();
        cRightsWatch::Opened(this, channelBound ? cRightsWatch::SCOPE_RIGHTS_AND_CHANNEL : cRightsWatch::SCOPE_RIGHTS);
    }
}

void cSouthToolbarContextMenu::RemoveMenuFromLayer()
{
    // Stands outside the form check, so the watch ends even without a form.
    cRightsWatch::Closed(this);
    if (HasForm("take the menu off its layer"))
    {
        mForm->RemoveFromLocalLayer(this);
    }
}

void cSouthToolbarContextMenu::CloseOnRightsChange()
{
    // A closing under way ends here too: the menu leaves its layer and the button lies at its home on the window
    // before the next item of the change is closed.
    ForceClose();
}

void cSouthToolbarContextMenu::MenuOpened()
{
    QWidget* const handle = GetHandle();
    if (!handle || !HasForm("lift the menu button"))
    {
        return;
    }
    // The shade under the menu covers the screen like the window's layers, so the button keeps its coordinates.
    const QPoint place = handle->pos();
    // Noted before setParent replaces it; MenuClosing needs it to convert the position back.
    mHandleHomeParent = handle->parentWidget();
    mHandleLifted = true;
    mForm->RemoveFromGlobalLayer(handle);
    // Reparenting hides a widget and resets its position, hence the move and show that follow.
    handle->setParent(parentWidget());
    handle->move(place);
    handle->show();
}

void cSouthToolbarContextMenu::MenuClosing()
{
    QWidget* const handle = GetHandle();
    // Without a preceding lift there is nothing to undo, so a repeated close ends here.
    if (!handle || !mHandleLifted || !HasForm("put the menu button back"))
    {
        return;
    }
    QPoint place = handle->pos();
    if (mHandleHomeParent && handle->parentWidget())
    {
        // Converted by way of global coordinates, because the two parents need not share an
        // origin. If either parent is missing, the position is used as it is.
        place = mHandleHomeParent->mapFromGlobal(handle->parentWidget()->mapToGlobal(place));
    }
    mForm->AddToGlobalLayer(handle, QRect(place, handle->size()), eUILayerForm, false);
    mHandleHomeParent = nullptr;
    mHandleLifted = false;
}

void cSouthToolbarContextMenu::changeEvent(QEvent* event)
{
    cPopupMenuBase::changeEvent(event);
    // Passed on only while the form is visible, and after the base class has handled the event.
    if (event->type() == QEvent::EnabledChange && mForm && mForm->isVisible())
    {
        mForm->SetSouthToolbarContextMenuEnabled(isEnabled());
    }
}
