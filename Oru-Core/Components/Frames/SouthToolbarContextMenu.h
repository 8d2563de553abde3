#pragma once

#include "Oru-Core/Components/Frames/FormShell.h"
#include "Oru-Core/Components/Frames/PopupMenuBase.h"
#include "Oru-Core/Components/Services/RightsWatch.h"

#include <QRect>
#include <QString>

class cFormBase;
class cStyledPanel;

// The south toolbar's place on the 800 x 600 screen; context menus are anchored to its top.
constexpr QRect kSouthToolbarRect(QPoint(5, 560), QPoint(794, 599));

// A form's context menu: it rises above the south toolbar, centred on the screen, on the form's local context-
// menu layer with a shade. Its handle is the south toolbar's shared context-menu button, which the form attaches
// while it is shown; while the menu is open the button lies on the shade beside the menu, above everything else
// on the form, and goes back to the top-level window when the menu starts to close. The form keeps the menu and
// fills its panel; the menu's own enabled state is passed on to the form's context-menu button.
//
// From the moment it leaves its rest until its closing finishes the menu is in the rights watch (also for the
// selected channel on a page that edits it): a change of user or of a right closes it at once, the button back at
// its home on the window, and a reopening the form still had in store is forgotten. GUI thread.
class cSouthToolbarContextMenu : public cPopupMenuBase, public cFormContextMenu, public cRightsBound
{
    Q_OBJECT

public:
    // The menu is w x h above the toolbar, with 20 more pixels reaching into it and one for the bottom row. A
    // null form is logged; such a menu never reaches a layer.
    cSouthToolbarContextMenu(int width, int height, cFormBase* form);
    // A button still lying on the shade goes back to the window first: it belongs to the toolbar.
    ~cSouthToolbarContextMenu() override;

    // The panel shows the title along its top, centred (preset 8).
    void SetTitle(const QString& title);

    cStyledPanel* GetStyledPanel() const { return mStyledPanel; }
    cFormBase* GetForm() const { return mForm; }

    // As the form drives it.
    QWidget* GetMenuWidget() override { return this; }
    bool IsFullyClosed() const override { return IsClosed(); }
    void ForceClose() override { cPopupMenuBase::ForceClose(); }
    void Open() override { cPopupMenuBase::Open(); }
    void AttachHandle(cSwitchWidget* button) override;
    // A button still lying on the shade goes back to the window first, then to its home.
    void DetachHandle() override;
    // Closed at once; the button stays with the menu while the form holds it.
    void CloseOnRightsChange() override;
    // A menu of console-wide settings stays open when another channel is selected on its page (a change of user
    // or of a right still closes it).
    void SetConsoleWide(bool consoleWide) { mConsoleWide = consoleWide; }

protected:
    void AddMenuToLayer() override;
    void RemoveMenuFromLayer() override;
    void MenuOpened() override;
    void MenuClosing() override;
    void changeEvent(QEvent* event) override;

private:
    bool HasForm(const char* request) const;

    cFormBase* mForm;
    cStyledPanel* mStyledPanel;
    // The button's parent while it lies on the shade beside the open menu, else null.
    QWidget* mHandleHomeParent = nullptr;
    bool mHandleLifted = false;
    bool mConsoleWide = false;
};
