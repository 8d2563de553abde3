#pragma once

#include "Oru-Core/Managers/ScreenStates.h"

#include <QString>

class cBootFailureForm;
class cFXForm;
class cFormBase;
class cFormHolder;
class cOruUIManagerHolder;
class cOutputsForm;
class cProcessingForm;
class cSetupForm;
class cUserInterfaceDialog;
class QWidget;

// The owner of one page of the top-level dialog: a form in its form holder, made on the first GetPage (the login
// and boot-failure pages at once) and kept; ReleaseMemory lets a hidden page go where the kind allows it, and the
// next GetPage builds it again. Pages are children of the dialog's main widget: a handler never deletes a shown
// page, and its destructor none at all. GUI thread.
class cMenuHandlerBase
{
public:
    explicit cMenuHandlerBase(cUserInterfaceDialog* owner);
    virtual ~cMenuHandlerBase();

    cMenuHandlerBase(const cMenuHandlerBase&) = delete;
    cMenuHandlerBase& operator=(const cMenuHandlerBase&) = delete;

    virtual QWidget* GetPage() = 0;
    virtual void ReleaseMemory() {}

    cUserInterfaceDialog* GetOwner() const { return mOwner; }
    // The managers' holder the dialog was given, which the handler hands to the form it makes.
    cOruUIManagerHolder* Managers() const;
    // The page when it exists (null before the first GetPage and after a release).
    QWidget* GetExistingPage() const { return mPage; }

protected:
    // Wraps the form in a holder of that name and keeps it as the page.
    cFormHolder* HoldForm(cFormBase* form, const char* holderName);
    // Deletes the page when it is hidden; true when it went.
    bool ReleaseHiddenPage();

    cUserInterfaceDialog* mOwner;
    QWidget* mPage = nullptr;
};

// A screen of the switches Meters to Setup: its form, made on the first GetPage inside the screen's holder, and
// what the dialog asks of the screen (a tab by screen state, the brightness page), kept for it. By default a
// release lets the page go while it is hidden, and the next GetPage builds it again from the model.
class cScreenMenuHandler : public cMenuHandlerBase
{
public:
    // state: the screen's switch, Meters to Setup.
    cScreenMenuHandler(cUserInterfaceDialog* owner, eTFTSwitchStates state);

    QWidget* GetPage() override;
    void ReleaseMemory() override;

    // The tab asked for (-1 none yet) and whether the brightness page was asked for; both make the page first.
    virtual void SetScreenState(eScreenState state);
    virtual void ShowBrightnessPage();
    int GetRequestedScreenState() const { return mRequestedScreenState; }
    bool IsBrightnessPageRequested() const { return mBrightnessPageRequested; }

    eTFTSwitchStates GetState() const { return mState; }

protected:
    // The screen's form, with no parent; the page wraps it.
    virtual cFormBase* CreateForm() = 0;
    // The page (and its form with it) was let go.
    virtual void FormReleased() {}

private:
    eTFTSwitchStates mState;
    int mRequestedScreenState = -1;
    bool mBrightnessPageRequested = false;
};

// Screen-switch state 1: the metering screen.
class cMeteringMenuHandler : public cScreenMenuHandler
{
public:
    explicit cMeteringMenuHandler(cUserInterfaceDialog* owner);

protected:
    cFormBase* CreateForm() override;
};

// Screen-switch state 3: the I/O screen; screen states go to its form, which is forgotten with its page.
class cOutputsMenuHandler : public cScreenMenuHandler
{
public:
    explicit cOutputsMenuHandler(cUserInterfaceDialog* owner);

    void SetScreenState(eScreenState state) override;

    // Null until the page is made and after a release.
    cOutputsForm* GetForm() const { return mForm; }

protected:
    cFormBase* CreateForm() override;
    void FormReleased() override { mForm = nullptr; }

private:
    cOutputsForm* mForm = nullptr;
};

// Screen-switch state 4: the scenes screen (scene manager, cue-list editor, scene safes).
class cScenesMenuHandler : public cScreenMenuHandler
{
public:
    explicit cScenesMenuHandler(cUserInterfaceDialog* owner);

protected:
    cFormBase* CreateForm() override;
};

// Screen-switch state 5: the ganging page.
class cGangingMenuHandler : public cScreenMenuHandler
{
public:
    explicit cGangingMenuHandler(cUserInterfaceDialog* owner);

protected:
    cFormBase* CreateForm() override;
};

// Screen-switch state 6: the Setup screen, made on its first use inside the holder "mSetupFormHolder" and kept; the
// screen states and the brightness page go to its form, and a release lets only its hidden pages go.
class cSetupMenuHandler : public cScreenMenuHandler
{
public:
    explicit cSetupMenuHandler(cUserInterfaceDialog* owner);

    void ReleaseMemory() override;
    void SetScreenState(eScreenState state) override;
    void ShowBrightnessPage() override;

    // Null until the page is made.
    cSetupForm* GetForm() const { return mForm; }

protected:
    cFormBase* CreateForm() override;

private:
    cSetupForm* mForm = nullptr;
};

// Screen-switch state 2: the effect rack page, made on the first request and let go while hidden; the dialog
// reaches the form to select a unit.
class cFXMenuHandler : public cScreenMenuHandler
{
public:
    explicit cFXMenuHandler(cUserInterfaceDialog* owner);

    // The form, making the page first when needed.
    cFXForm* GetFXForm();

protected:
    cFormBase* CreateForm() override;
    void FormReleased() override { mForm = nullptr; }

private:
    cFXForm* mForm = nullptr;
};

// Screen-switch state 0: the processing screen.
class cProcessingMenuHandler : public cMenuHandlerBase
{
public:
    explicit cProcessingMenuHandler(cUserInterfaceDialog* owner);

    // A page shown again first shows its active tab.
    QWidget* GetPage() override;
    void ReleaseMemory() override;
    void SetScreenState(eScreenState state);

    // Null until the page is made.
    cProcessingForm* GetForm() const { return mForm; }

private:
    cProcessingForm* mForm = nullptr;
};

// The initial login: the login form (overlay mode) inside a plain form with the help tag "InitialLogin".
class cLoginMenuHandler : public cMenuHandlerBase
{
public:
    explicit cLoginMenuHandler(cUserInterfaceDialog* owner);

    QWidget* GetPage() override { return mPage; }
    cFormBase* GetLoginForm() const { return mLoginForm; }

private:
    cFormBase* mLoginForm = nullptr;
};

// The only page of a console that failed to start.
class cBootFailureMenuHandler : public cMenuHandlerBase
{
public:
    explicit cBootFailureMenuHandler(cUserInterfaceDialog* owner);

    QWidget* GetPage() override { return mPage; }
    cBootFailureForm* GetForm() const { return mForm; }

private:
    cBootFailureForm* mForm = nullptr;
};
