#pragma once

#include "KivNet/Core/KivNetTypes.h"

class QWidget;
class cExternalControllerManagerBase;
class cSwitchWidget;

// What a form uses of the touch-screen shell around it, as small interfaces that the shell's classes implement,
// and the services the shell installs for every form when it is set up. GUI thread.

// A screen's menu handler: shows one of the screen's menu layers (records the layer and shows the page).
class cMenuLayerHandler
{
public:
    virtual ~cMenuLayerHandler() = default;
    virtual void ActivateMenuLayer(UBYTE layer) = 0;
};

// A widget with a list-selection popup, whose popup closes when its form is hidden.
class cListSelectionPopupOwner
{
public:
    virtual ~cListSelectionPopupOwner() = default;
    virtual bool IsPopupOpen() const = 0;
    virtual void ClosePopup() = 0;
};

// A form's context menu that opens from the south toolbar, as the form drives it. Its widget is placed on the
// form's local layers and is owned by the form.
class cFormContextMenu
{
public:
    virtual ~cFormContextMenu() = default;
    virtual QWidget* GetMenuWidget() = 0;
    virtual bool IsFullyClosed() const = 0;
    // Closes at once, without animation.
    virtual void ForceClose() = 0;
    virtual void Open() = 0;
    // The south toolbar's context-menu button becomes the menu's handle; detaching puts it back.
    virtual void AttachHandle(cSwitchWidget* button) = 0;
    virtual void DetachHandle() = 0;
};

// The south toolbar's part in the forms' context menus: whether a context menu is available, and the shared
// context-menu button.
class cFormSouthToolbar
{
public:
    virtual ~cFormSouthToolbar() = default;
    virtual void SetContextMenuTabShown(bool shown) = 0;
    virtual cSwitchWidget* GetContextMenuButton() = 0;
};

// The services the shell installs for the forms (none installed: nothing to release, no south toolbar).
class cFormShell
{
public:
    cFormShell() = delete;

    // The touch-and-turn encoder's manager (the user-interface manager holder installs its own).
    static void SetExternalControllerManager(cExternalControllerManagerBase* manager);
    static cExternalControllerManagerBase* GetExternalControllerManager();
    // Detaches whatever control the encoder drives, so that it drives no covered or hidden widget.
    static void ReleaseExternalControl();

    static void SetSouthToolbar(cFormSouthToolbar* toolbar);
    static cFormSouthToolbar* GetSouthToolbar();
};
