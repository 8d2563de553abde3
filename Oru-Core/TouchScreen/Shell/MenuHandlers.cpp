#include "Oru-Core/TouchScreen/Shell/MenuHandlers.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Frames/FormHolder.h"
#include "Oru-Core/TouchScreen/Forms/BlankPage.h"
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

#include <QCoreApplication>

namespace
{
// The screens whose forms come later, by screen-switch state: their holder's name, title and help tag.
struct sScreenRow
{
    const char* mHolderName;
    const char* mTitle;
    const char* mHelpTag;
};

const sScreenRow kScreenRows[NUMBER_OF_TFT_SWITCH_STATES] = {
    {"mProcessingFormHolder", "Processing", "Processing"},
    {"mMeteringFormHolder", "Meters", "Meters"},
    {"mFXFormHolder", "FX", "FX"},
    {"mOutputsFormHolder", "I/O", "Outputs"},
    {"mScenesFormHolder", "Scenes", "Scenes"},
    {"mGangingFormHolder", "Ganging", "Ganging"},
    {"mSetupFormHolder", "Setup", "Setup"},
};
} // namespace

cMenuHandlerBase::cMenuHandlerBase(cUserInterfaceDialog* owner)
    : mOwner(owner)
{
}

cMenuHandlerBase::~cMenuHandlerBase() = default;

cFormHolder* cMenuHandlerBase::HoldForm(cFormBase* form, const char* holderName)
{
    auto* holder = new cFormHolder(mOwner, form);
    holder->setObjectName(QString::fromLatin1(holderName));
    mPage = holder;
    return holder;
}

bool cMenuHandlerBase::ReleaseHiddenPage()
{
    if (!mPage || mPage->isVisible())
    {
        return false;
    }
    delete mPage;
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
    if (!mPage && mState == TFT_SWITCH_GANGING)
    {
        HoldForm(new cGangingForm, kScreenRows[mState].mHolderName);
    }
    if (!mPage && mState == TFT_SWITCH_METERS)
    {
        HoldForm(new cParentMeteringForm, kScreenRows[mState].mHolderName);
    }
    if (!mPage && mState == TFT_SWITCH_IO)
    {
        HoldForm(new cOutputsForm, kScreenRows[mState].mHolderName);
    }
    if (!mPage && mState == TFT_SWITCH_SCENES)
    {
        HoldForm(new cScenesTabForm, kScreenRows[mState].mHolderName);
    }
    if (!mPage)
    {
        const sScreenRow& row = kScreenRows[mState];
        auto* form = new cBlankPage(QString::fromLatin1(row.mTitle) + QStringLiteral(" Screen"),
                                    QString::fromLatin1(row.mHelpTag),
                                    QCoreApplication::translate("cUICommonTr", row.mTitle, "Page title"));
        HoldForm(form, row.mHolderName);
    }
    return mPage;
}

void cScreenMenuHandler::ReleaseMemory()
{
    // The Setup screen keeps its page and lets only its own hidden pages go; the ganging and scenes pages are kept
    // for the life of the user interface, with what they hold.
    if (mState != TFT_SWITCH_SETUP && mState != TFT_SWITCH_GANGING && mState != TFT_SWITCH_SCENES)
    {
        ReleaseHiddenPage();
    }
}

void cScreenMenuHandler::SetScreenState(eScreenState state)
{
    GetPage();
    mRequestedScreenState = state;
    if (auto* outputs = mPage ? mPage->findChild<cOutputsForm*>() : nullptr)
    {
        outputs->SetScreenState(state);
    }
}

void cScreenMenuHandler::ShowBrightnessPage()
{
    GetPage();
    mBrightnessPageRequested = true;
}

cSetupMenuHandler::cSetupMenuHandler(cUserInterfaceDialog* owner)
    : cScreenMenuHandler(owner, TFT_SWITCH_SETUP)
{
}

QWidget* cSetupMenuHandler::GetPage()
{
    if (!mPage)
    {
        mForm = new cSetupForm;
        HoldForm(mForm, kScreenRows[TFT_SWITCH_SETUP].mHolderName);
    }
    return mPage;
}

cFXMenuHandler::cFXMenuHandler(cUserInterfaceDialog* owner)
    : cScreenMenuHandler(owner, TFT_SWITCH_FX)
{
}

QWidget* cFXMenuHandler::GetPage()
{
    if (!mPage)
    {
        mForm = new cFXForm;
        HoldForm(mForm, kScreenRows[TFT_SWITCH_FX].mHolderName);
    }
    return mPage;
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

void cFXMenuHandler::ReleaseMemory()
{
    if (ReleaseHiddenPage())
    {
        mForm = nullptr;
    }
}

cFXForm* cFXMenuHandler::GetFXForm()
{
    GetPage();
    return mForm;
}

cProcessingMenuHandler::cProcessingMenuHandler(cUserInterfaceDialog* owner)
    : cMenuHandlerBase(owner)
{
}

QWidget* cProcessingMenuHandler::GetPage()
{
    if (mPage)
    {
        mForm->ShowActiveTab();
        return mPage;
    }
    mForm = new cProcessingForm;
    HoldForm(mForm, kScreenRows[TFT_SWITCH_PROCESSING].mHolderName);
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
    auto* login = new cLoginForm(cLoginForm::MODE_OVERLAY, page);
    login->setGeometry(QRect(QPoint(5, 5), QPoint(794, 554)));
    page->AddSubForm(login);
    mLoginForm = login;
    HoldForm(page, "mLoginFormHolder");
}

cBootFailureMenuHandler::cBootFailureMenuHandler(cUserInterfaceDialog* owner)
    : cMenuHandlerBase(owner)
{
    mForm = new cBootFailureForm;
    HoldForm(mForm, "mBootFailureFormHolder");
}
