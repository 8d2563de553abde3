/*
 * Builds, hands out and releases the pages of the touch screen's top-level dialog. For the switch
 * screens from Meters to Setup, GetPage calls the subclass's CreateForm and HoldForm wraps the
 * result, so mPage points to the holder while some handlers also keep a typed pointer to the form
 * inside it. That pointer dies with the page, so handlers that can lose their page clear it in
 * FormReleased. Setup and Processing instead pass a release on to their form and keep the page.
 * The login and boot-failure pages are built in their constructors.
 */
#include "Oru-Core/TouchScreen/Shell/MenuHandlers.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Frames/FormHolder.h"
#include "Oru-Core/TouchScreen/Forms/BootFailureForm.h"
#include "Oru-Core/TouchScreen/Forms/FXForm.h"
#include "Oru-Core/TouchScreen/Forms/Ganging/GangingForm.h"
#include "Oru-Core/TouchScreen/Forms/LoginForm.h"
#include "Oru-Core/TouchScreen/Forms/OutputsForm.h"
#include "Oru-Core/TouchScreen/Forms/ParentMeteringForm.h"
#include "Oru-Core/TouchScreen/Processing/ProcessingForm.h"
#include "Oru-Core/TouchScreen/Scenes/ScenesTabForm.h"
#include "Oru-Core/TouchScreen/Setup/SetupForm.h"
#include "Oru-Core/TouchScreen/Shell/UserInterfaceDialog.h"

namespace
{
// The holders of the screens' pages, by screen-switch state.
const char* const kHolderNames[NUMBER_OF_TFT_SWITCH_STATES] = {
    "mProcessingFormHolder", "mMeteringFormHolder", "mFXFormHolder",    "mOutputsFormHolder",
    "mScenesFormHolder",     "mGangingFormHolder",  "mSetupFormHolder",
};
} // namespace

cMenuHandlerBase::cMenuHandlerBase(cUserInterfaceDialog* owner)
    : mOwner(owner)
{
}

cMenuHandlerBase::~cMenuHandlerBase() = default;

cOruUIManagerHolder* cMenuHandlerBase::Managers() const
{
    return mOwner ? mOwner->GetManagerHolder() : nullptr;
}

cFormHolder* cMenuHandlerBase::HoldForm(cFormBase* form, const char* holderName)
{
    // Overwrites mPage without deleting what it held, so call this only while there is no page, as
    // the callers here do.
    auto* holder = new cFormHolder(mOwner, form);
    holder->setObjectName(QString::fromLatin1(holderName));
    mPage = holder;
    return holder;
}

bool cMenuHandlerBase::ReleaseHiddenPage()
{
    // Qt reports a widget as not visible when an ancestor is hidden too, so a page can also go
    // while its dialog is hidden.
    if (!mPage || mPage->isVisible())
    {
        return false;
    }
    delete mPage;
    // The null is what makes the next GetPage build a new page instead of returning a deleted one.
    mPage = nullptr;
    return true;
}

cScreenMenuHandler::cScreenMenuHandler(cUserInterfaceDialog* owner, eTFTSwitchStates state)
    : cMenuHandlerBase(owner)
    , mState(state)
{
}

QWidget* cScreenMenuHandler::GetPage()
{
    if (!mPage)
    {
        // Built here and not in the constructor, because CreateForm is pure virtual and the
        // subclass part does not exist yet at that point.
        HoldForm(CreateForm(), kHolderNames[mState]);
    }
    return mPage;
}

void cScreenMenuHandler::ReleaseMemory()
{
    // FormReleased runs only if the page really went; after a refused release the subclass's form
    // pointer is still valid and must stay.
    if (ReleaseHiddenPage())
    {
        FormReleased();
    }
}

void cScreenMenuHandler::SetScreenState(eScreenState state)
{
    // Making the page first lets an override use its form pointer as soon as this base call
    // returns.
    GetPage();
    mRequestedScreenState = state;
}

void cScreenMenuHandler::ShowBrightnessPage()
{
    GetPage();
    mBrightnessPageRequested = true;
}

cMeteringMenuHandler::cMeteringMenuHandler(cUserInterfaceDialog* owner)
    : cScreenMenuHandler(owner, TFT_SWITCH_METERS)
{
}

cFormBase* cMeteringMenuHandler::CreateForm()
{
    return new cParentMeteringForm(Managers());
}

cOutputsMenuHandler::cOutputsMenuHandler(cUserInterfaceDialog* owner)
    : cScreenMenuHandler(owner, TFT_SWITCH_IO)
{
}

cFormBase* cOutputsMenuHandler::CreateForm()
{
    mForm = new cOutputsForm(Managers());
    return mForm;
}

void cOutputsMenuHandler::SetScreenState(eScreenState state)
{
    // Must come first: after a release mForm is null until this call has rebuilt the page.
    cScreenMenuHandler::SetScreenState(state);
    mForm->SetScreenState(state);
}

cScenesMenuHandler::cScenesMenuHandler(cUserInterfaceDialog* owner)
    : cScreenMenuHandler(owner, TFT_SWITCH_SCENES)
{
}

cFormBase* cScenesMenuHandler::CreateForm()
{
    return new cScenesTabForm(Managers());
}

cGangingMenuHandler::cGangingMenuHandler(cUserInterfaceDialog* owner)
    : cScreenMenuHandler(owner, TFT_SWITCH_GANGING)
{
}

cFormBase* cGangingMenuHandler::CreateForm()
{
    return new cGangingForm(Managers());
}

cSetupMenuHandler::cSetupMenuHandler(cUserInterfaceDialog* owner)
    : cScreenMenuHandler(owner, TFT_SWITCH_SETUP)
{
}

cFormBase* cSetupMenuHandler::CreateForm()
{
    // No FormReleased is needed to clear this pointer, since this handler's ReleaseMemory never
    // deletes the page.
    mForm = new cSetupForm(Managers());
    return mForm;
}

void cSetupMenuHandler::ReleaseMemory()
{
    if (mForm)
    {
        mForm->ReleaseMemory();
    }
}

void cSetupMenuHandler::SetScreenState(eScreenState state)
{
    cScreenMenuHandler::SetScreenState(state);
    mForm->SetScreenState(state);
}

void cSetupMenuHandler::ShowBrightnessPage()
{
    cScreenMenuHandler::ShowBrightnessPage();
    mForm->ShowBrightnessPage();
}

cFXMenuHandler::cFXMenuHandler(cUserInterfaceDialog* owner)
    : cScreenMenuHandler(owner, TFT_SWITCH_FX)
{
}

cFormBase* cFXMenuHandler::CreateForm()
{
    mForm = new cFXForm(Managers());
    return mForm;
}

cFXForm* cFXMenuHandler::GetFXForm()
{
    // After a release this sets mForm anew, so callers should ask again rather than keep the
    // pointer across a ReleaseMemory.
    GetPage();
    return mForm;
}

cProcessingMenuHandler::cProcessingMenuHandler(cUserInterfaceDialog* owner)
    : cMenuHandlerBase(owner)
{
}

QWidget* cProcessingMenuHandler::GetPage()
{
    // mForm and mPage are set together and this handler never releases them, so an existing page
    // means a valid form.
    if (mPage)
    {
        mForm->ShowActiveTab();
        return mPage;
    }
    mForm = new cProcessingForm(Managers());
    HoldForm(mForm, kHolderNames[TFT_SWITCH_PROCESSING]);
    return mPage;
}

void cProcessingMenuHandler::ReleaseMemory()
{
    if (mForm)
    {
        mForm->ReleaseMemory();
    }
}

void cProcessingMenuHandler::SetScreenState(eScreenState state)
{
    // On an existing page this first shows the active tab; the requested state is applied after
    // it.
    GetPage();
    mForm->SetScreenState(state);
}

cLoginMenuHandler::cLoginMenuHandler(cUserInterfaceDialog* owner)
    : cMenuHandlerBase(owner)
{
    auto* page = new cFormBase;
    page->setObjectName(QStringLiteral("Initial Login Page"));
    page->SetHelpTag(QStringLiteral("InitialLogin"));
    page->setContentsMargins(5, 5, 5, 5);
    auto* login = new cLoginForm(Managers(), cLoginForm::MODE_OVERLAY, page);
    // QRect built from two points includes both corners: 794 - 5 + 1 = 790 wide and 554 - 5 + 1 =
    // 550 high.
    login->setGeometry(QRect(QPoint(5, 5), QPoint(794, 554)));
    page->AddSubForm(login);
    mLoginForm = login;
    HoldForm(page, "mLoginFormHolder");
}

cBootFailureMenuHandler::cBootFailureMenuHandler(cUserInterfaceDialog* owner)
    : cMenuHandlerBase(owner)
{
    mForm = new cBootFailureForm(Managers());
    HoldForm(mForm, "mBootFailureFormHolder");
}
