#pragma once

#include "Common/Shared/PopupButtons.h"
#include "Common/Shared/UserProfile.h"
#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Components/Frames/HelpLinkedObject.h"
#include "Oru-Core/Components/Frames/LayeredWidgetLayout.h"
#include "Oru-Core/Components/Services/RightsWatch.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

class cFormContextMenu;
class cFormHolder;
class cFormWindow;
class cListSelectionPopupOwner;
class cMenuLayerHandler;
class cPopupMessage;
class cTab;
class cTabControllerAbstract;

// The base of every touch-screen page. A form never places popups, menus, keyboards or overlays itself: it puts
// them on its local layers, through its holder's layered layout, or on the global layers of the top-level
// window. Local widgets belong to the form: they leave the screen when the form is hidden (and wait, hidden and
// parented to the form) and come back at their layers and places when it is shown again. Global widgets lie
// above the toolbars and stay when the form goes.
//
// The form also keeps its sub-forms (pages inside the page, one of them active, which receive FormShown,
// FormHidden and the menu-layer changes), the list-selection widgets whose popups close when it is hidden, its
// context menu on the south toolbar (disabled while any other local widget is on the form) and its link into
// the help. Placing a modal widget or hiding the form first releases the touch-and-turn encoder, so that no
// surface encoder drives a covered widget. Layer requests without a holder are logged and dropped; a null
// widget is ignored. GUI thread.
class cFormBase : public QWidget, public cHelpLinkedObject
{
    Q_OBJECT

public:
    explicit cFormBase(QWidget* parent = nullptr);
    ~cFormBase() override;

    // rect is in the holder's (the screen's) coordinates.
    void AddToLocalLayer(QWidget* widget, QRect rect, eUILayer layer, bool modal);
    void RemoveFromLocalLayer(QWidget* widget);
    void AddToGlobalLayer(QWidget* widget, QRect rect, eUILayer layer, bool modal);
    void RemoveFromGlobalLayer(QWidget* widget);

    // Appended without a check for duplicates; the first becomes the active one.
    void AddSubForm(cFormBase* form);
    // Sends no FormHidden.
    void RemoveSubForm(cFormBase* form);
    // A tabbed page's tab change: the current tab when its page is still to be made; a tab that has its page
    // makes that page the active sub-form, and null comes back (also while no tab is current).
    cTab* TabStillWithoutPage(const cTabControllerAbstract* tabs);
    // A page made for the tab: a sub-form of this form, shown in the tab and made the active sub-form.
    void ShowNewTabPage(cTabControllerAbstract* tabs, cTab* tab, cFormBase* page);
    // Remembered once; its popup is closed whenever the form is hidden.
    void AddListSelectionWidget(cListSelectionPopupOwner* widget);

    // The form takes the menu (deleting one it had); null removes it.
    void SetSouthToolbarContextMenu(cFormContextMenu* menu);
    cFormContextMenu* GetSouthToolbarContextMenu() const { return mSouthToolbarContextMenu; }
    // The label of the south toolbar's context-menu button while this form is shown.
    const QString& GetContextMenuLabel() const { return mContextMenuLabel; }
    void SetContextMenuLabel(const QString& label) { mContextMenuLabel = label; }
    // The south toolbar's one context-menu button serves the menu of one form at a time, and only of a form on
    // screen: enabling takes it (from whichever form held it) and shows the tab with this form's label; a form not
    // shown, or held back, only stores the state for FormShown or the end of the hold. Disabling closes the form's
    // menu at once, gives the button back to its home and, when this form held it, disables it and hides the tab.
    void SetSouthToolbarContextMenuEnabled(bool enable);
    bool IsSouthToolbarContextMenuEnabled() const { return mContextMenuEnabled; }
    bool IsContextMenuHeldBack() const { return mContextMenuHeldBack; }
    // The right the form's context menu needs: the button is given to the menu only while the logged-in user holds
    // it, asked each time the button would be given (on enabling, at the end of a hold, when the form is shown).
    void SetContextMenuRight(eUserPermissions right);
    // Whether the logged-in user holds the menu's right now (true for a menu that needs none).
    bool HoldsContextMenuRight() const;
    // Whether the menu closed at once by a disabling opens again when the button comes back. A change of user,
    // of a right or (on a page that edits the selected channel) of the channel forgets it.
    bool WillReopenContextMenu() const { return mReopenContextMenu; }

    // A page that edits the selected channel: its popups, keyboards and questions close when the channel changes.
    // A sub-form follows when it or any form above it does.
    void SetFollowsSelectedChannel(bool follows) { mFollowsSelectedChannel = follows; }
    bool FollowsSelectedChannel() const;

    bool IsShown() const { return mShown; }
    cFormHolder* GetFormHolder() const { return mFormHolder; }
    const QList<cFormBase*>& GetSubForms() const { return mSubForms; }
    cFormBase* GetActiveSubForm() const { return mActiveSubForm; }
    const QList<sLayeredWidgetDetail>& GetLocalLayerDetails() const { return mLocalLayerDetails; }

    // A screen's menu handler asks for one of its menu layers: forwarded to the active sub-form, else the
    // handler shows the layer.
    virtual void ChangeMenuLayer(cMenuLayerHandler* handler, UBYTE layer);
    virtual void FormHidden();
    virtual void FormShown();
    // Passed on to every sub-form.
    virtual void SetFormHolder(cFormHolder* holder);
    // With local widgets on show: the help object among them on the highest layer (the earliest on a tie), null
    // when none carries one; without: the active sub-form while it is on show. What is put away (a closed menu, a
    // hidden panel) is not on show.
    cHelpLinkedObject* GetActiveHelpObject() override;
    // Asked by a tab before it leaves the page showing this form; a form that refuses emits ResumeTabChange later
    // to let the paused change go on.
    virtual bool CanChangeTab() { return true; }
    // The result of a popup message this form opened.
    virtual void ActionPopupResult(cPopupMessage* source, eMessageResult result);
    virtual void SetActiveSubForm(cFormBase* form);

signals:
    void ResumeTabChange();

public slots:
    void PopupResult(cPopupMessage* source, eMessageResult result);
    void SouthToolbarContextMenuDeleted();

private slots:
    void LocalWidgetDestroyed(QObject* object);

protected:
    // A form whose help sub-tag changed while it is on show lets the open help follow.
    void RefreshShownHelp();

private:
    // Whether the widget is on show as far as this form goes: neither it nor a parent below the form (or below
    // the holder a local widget lies on) is hidden.
    bool IsOnShowWithin(const QWidget* widget) const;
    static bool IsLayerValid(eUILayer layer);
    // Whether the form has a holder; a request without one is logged.
    bool IsHeld(const char* request) const;
    // The window whose layers are the global ones; null, logged, without a holder or window.
    cFormWindow* GlobalLayersFor(const char* request) const;
    bool IsContextMenuWidget(const QWidget* widget) const;
    bool HasLocalWidgetBesidesContextMenu() const;
    // No local widget but the menu left: the menu button follows the menu's own enabled state again.
    void ReleaseContextMenuHold();
    // Whether the form is one of this form's sub-forms, at any depth.
    bool ContainsSubForm(const cFormBase* form) const;
    // The shared button disabled and the tab hidden: no form holds them any more.
    static void LetGoOfSouthToolbar();
    // The menu closed at once and the button given back; reopen: the menu opens again when the button comes back.
    void DisableSouthToolbarContextMenu(bool reopen);
    void SetReopenContextMenu(bool reopen);
    // The widget's local entry (a form holds at most one per widget), -1 when it has none.
    int IndexOfLocalWidget(const QObject* widget) const;
    // Hidden and parented to the form, where it waits.
    void ParkWidget(QWidget* widget);

    cFormContextMenu* mSouthToolbarContextMenu = nullptr;
    // The menu's widget, kept apart: when the widget reports its deletion the menu's interface is already gone.
    QWidget* mContextMenuWidget = nullptr;
    QString mContextMenuLabel;
    bool mShown = false;
    bool mFollowsSelectedChannel = false;
    cFormHolder* mFormHolder = nullptr;
    QList<cFormBase*> mSubForms;
    cFormBase* mActiveSubForm = nullptr;
    bool mContextMenuEnabled = false;
    bool mReopenContextMenu = false;
    // A reopening waits in the rights watch: what was open under the old state does not come back under a new one.
    cRightsBoundClose mReopenWatch{[this] { mReopenContextMenu = false; }};
    bool mContextMenuHeldBack = false;
    // The menu's right, -1 when it needs none.
    int mContextMenuRight = -1;
    QList<cListSelectionPopupOwner*> mListSelectionWidgets;
    QList<sLayeredWidgetDetail> mLocalLayerDetails;
};
