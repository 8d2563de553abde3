#include "Oru-Core/TouchScreen/Forms/HomeScreen.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/AddressBook/EngineParameters.h"
#include "Common/Shared/PopupButtons.h"
#include "Common/Shared/ProductVersion.h"
#include "Common/Shared/TextStyles.h"
#include "Common/Shared/UserProfile.h"
#include "Common/Surface/OruSurface.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Binding/TranslationContexts.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/ClockWidget.h"
#include "Oru-Core/Components/Frames/DeviceNotificationWidgets.h"
#include "Oru-Core/Components/Frames/DeviceStatusWidget.h"
#include "Oru-Core/Components/Frames/FormHolder.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/FormWindow.h"
#include "Oru-Core/Components/Frames/PopupMessage.h"
#include "Oru-Core/Components/Frames/RTAWidget.h"
#include "Oru-Core/Components/Frames/RivloDeviceStatusWidget.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Frames/Tab.h"
#include "Oru-Core/Components/Frames/TabWidget.h"
#include "Oru-Core/Components/Keyboards/KeyboardForm.h"
#include "Oru-Core/Components/Pictures/ImageManager.h"
#include "Oru-Core/Components/Pictures/ImageWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Components/Services/OruUIUtility.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/Managers/UIUserProfileManager.h"
#include "Oru-Core/TouchScreen/Forms/CustomMeteringForm.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Forms/LoginForm.h"
#include "Oru-Core/TouchScreen/Forms/PageTabStyles.h"
#include "Oru-Core/TouchScreen/Forms/SouthToolbar.h"
#include "Oru-Core/TouchScreen/Forms/SurfaceLockPopup.h"
#include "Oru-Core/TouchScreen/Forms/UnitStatus.h"
#include "Oru-Core/UIModel/Model/PatchIntermediate.h"
#include "Oru-Core/UIModel/Storage/ShowManager.h"

#include <QCoreApplication>
#include <QEasingCurve>
#include <QHBoxLayout>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace
{
using namespace FormRow;

constexpr int kLabelStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_10_MID_GREY;
constexpr int kValueStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_10_WHITE;
constexpr int kInfoRowHeight = 17;

// The status panel, the information panel and the clock side by side above the meter tabs; the device buttons
// are laid out in the status panel as the devices come and go.
const sFormRow kRows[] = {
    Panel("mSystemStatusPanel", nullptr, 0, 0, 265, 210, 8),
    Switch("mSurfaceDeviceButton", "mSystemStatusPanel", 40, 40, 225, 40, TAB_ALT_STYLE, nullptr),
    Image("mSurfaceStatusIcon", "mSurfaceDeviceButton", 180, 10, 18, 18, nullptr, FORM_ROW_TRANSPARENT),
    Made("mTheBottomLine", "mSystemStatusPanel", 40, 80, 225, 1, &MakePlainWidget),
    Panel("mSystemInfoPanel", nullptr, 270, 0, 305, 210, 3),
    Image("mTarvoLogo", "mSystemInfoPanel", 7, 5, 290, 110, nullptr),
    Text("mFirmwareVersionLabel", "mSystemInfoPanel", 20, 125, 92, kInfoRowHeight, kLabelStyle, "Firmware:",
         FORM_ROW_ALIGN_LEFT),
    Text("mCurrentUserLabel", "mSystemInfoPanel", 20, 145, 92, kInfoRowHeight, kLabelStyle, "Current User:",
         FORM_ROW_ALIGN_LEFT),
    Text("mLastShowLabel", "mSystemInfoPanel", 20, 165, 92, kInfoRowHeight, kLabelStyle, "Last Show:",
         FORM_ROW_ALIGN_LEFT),
    Text("mLastSceneLabel", "mSystemInfoPanel", 20, 185, 92, kInfoRowHeight, kLabelStyle, "Last Scene:",
         FORM_ROW_ALIGN_LEFT),
    Text("mFirmwareVersionText", "mSystemInfoPanel", 117, 125, 168, kInfoRowHeight, kValueStyle, nullptr,
         FORM_ROW_ALIGN_LEFT),
    Text("mCurrentUserText", "mSystemInfoPanel", 117, 145, 168, kInfoRowHeight, kValueStyle, nullptr,
         FORM_ROW_ALIGN_LEFT),
    Text("mLastShowText", "mSystemInfoPanel", 117, 165, 168, kInfoRowHeight, kValueStyle, nullptr,
         FORM_ROW_ALIGN_LEFT),
    Text("mLastSceneText", "mSystemInfoPanel", 117, 185, 168, kInfoRowHeight, kValueStyle, nullptr,
         FORM_ROW_ALIGN_LEFT),
    Panel("mClockPanel", nullptr, 580, 0, 215, 210, 3),
    Switch("mPowerDownButton", "mClockPanel", 5, 5, 205, 30, LED_RED_STYLE, nullptr),
    Image("mPowerDownIcon", "mPowerDownButton", 10, 8, 12, 12, nullptr, FORM_ROW_TRANSPARENT),
    Made("mClock", "mClockPanel", 5, 73, 205, 63, &MakeFormRowWidget<cClockWidget>),
    Switch("mLockButton", "mClockPanel", 5, 175, 205, 30, LED_AMBER_STYLE, nullptr),
    Image("mLockIcon", "mLockButton", 10, 9, 12, 12, nullptr, FORM_ROW_TRANSPARENT),
    Made("mMetersTabWidget", nullptr, 0, 215, 795, 330, &MakeFormRowWidget<cTabWidget>),
};
const sFormRowTable kTable = Table("Home Screen", "cHomeScreen", kRows);

const sTextStyle* Style(int style)
{
    return SharedTextStyle(static_cast<eSharedTextStyle>(style));
}

void SetDeviceButtonLabel(cSwitchWidget* button, const QString& text)
{
    button->SetLabel(text, Style(TEXT_STYLE_SWISS_BLACK_CONDENSED_13_PALE_GREY),
                     Style(TEXT_STYLE_SWISS_BLACK_CONDENSED_13_WHITE), Style(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_GREY));
}

cImageWidget* NewStatusIcon(QWidget* parent, eDeviceStatus status)
{
    auto* icon = new cImageWidget(parent);
    icon->setGeometry(180, 10, 18, 18);
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    icon->SetImage(cDeviceStatusWidget::GetStatusIcon(status), cImageWidget::SCALE_FIXED_SIZE);
    return icon;
}

cUIUserProfileManager* Profiles(const cOruUIManagerHolder* holder)
{
    return holder ? holder->GetUserProfileManager() : nullptr;
}

// Yes and No on a popup of this form.
cPopupMessage* NewQuestion(cFormBase* form, const QString& title, const QString& message, ePopupIcon icon, bool local)
{
    const sPopupButton buttons[kButtonsPerPopup] = {PopupButton(POPUP_BUTTON_YES), PopupButton(POPUP_BUTTON_NO),
                                                    PopupButton(POPUP_BUTTON_EMPTY), PopupButton(POPUP_BUTTON_EMPTY)};
    return new cPopupMessage(form, title, message, buttons, icon, local, true);
}
} // namespace

cHomeScreen::cHomeScreen(cOruUIManagerHolder* holder, QWidget* parent)
    : cFormBase(parent)
    , mHolder(holder)
{
    cImageManager::Instance();
    SetHelpTag(QStringLiteral("HomeScreen"));
    if (mHolder)
    {
        mHolder->SetHomeScreen(this);
    }
    setFocusPolicy(Qt::ClickFocus);
    if (objectName().isEmpty())
    {
        setObjectName(QStringLiteral("cHomeScreen"));
    }
    resize(795, 545);
    mRows = new cFormRows(kTable, this, sFormRowContext());
    BuildDevicePanel();
    BuildStatusTexts();
    BuildButtons();
    BuildPopups();
    BuildTabs();
}

cHomeScreen::~cHomeScreen()
{
    if (mHolder && mHolder->GetHomeScreen() == this)
    {
        mHolder->SetHomeScreen(nullptr);
    }
    cRegistryLocker lock;
    for (cRivloDeviceStatusWidget*& widget : mRemoteStatusWidgets)
    {
        delete widget;
        widget = nullptr;
    }
}

cSwitchWidget* cHomeScreen::GetSurfaceDeviceButton() const
{
    return mRows->Get<cSwitchWidget>("mSurfaceDeviceButton");
}

cImageWidget* cHomeScreen::GetSurfaceStatusIcon() const
{
    return mRows->Get<cImageWidget>("mSurfaceStatusIcon");
}

cTextDisplay* cHomeScreen::GetFirmwareVersionText() const
{
    return mRows->Get<cTextDisplay>("mFirmwareVersionText");
}

cTextDisplay* cHomeScreen::GetCurrentUserText() const
{
    return mRows->Get<cTextDisplay>("mCurrentUserText");
}

cTextDisplay* cHomeScreen::GetLastShowText() const
{
    return mRows->Get<cTextDisplay>("mLastShowText");
}

cTextDisplay* cHomeScreen::GetLastSceneText() const
{
    return mRows->Get<cTextDisplay>("mLastSceneText");
}

cSwitchWidget* cHomeScreen::GetPowerDownButton() const
{
    return mRows->Get<cSwitchWidget>("mPowerDownButton");
}

cSwitchWidget* cHomeScreen::GetLockButton() const
{
    return mRows->Get<cSwitchWidget>("mLockButton");
}

cTabWidget* cHomeScreen::GetMetersTabWidget() const
{
    return mRows->Get<cTabWidget>("mMetersTabWidget");
}

void cHomeScreen::BuildDevicePanel()
{
    auto* statusPanel = mRows->Get<cStyledPanel>("mSystemStatusPanel");
    statusPanel->SetTitle(tr("System Status"), 40, cStyledPanel::TITLE_TOP, Qt::AlignHCenter | Qt::AlignVCenter);

    // The drawer slides out over the information panel, under every other widget.
    mDrawer = new cStyledPanel(this);
    mDrawer->setObjectName(QStringLiteral("mDeviceDrawer"));
    mDrawer->SetStyle(3);
    mDrawer->lower();
    mRows->Widget("mSystemInfoPanel")->lower();
    mStack = new QStackedWidget(mDrawer);
    mStack->setObjectName(QStringLiteral("mDeviceStack"));

    mSurfaceStatusWidget = new cDeviceStatusWidget(
        QCoreApplication::translate("cDeviceStatusWidget", "Surface"), mStack);
    const QByteArray lockSource = UnitObjectPrefix() + ObjectName(OBJECT_PLL_LOCKED_SOURCE);
    mSurfaceStatusWidget->AddAudioSyncLockNotification(lockSource.constData(), sPLLLockedSourceParameters::kLocked);
    mStack->addWidget(mSurfaceStatusWidget);
    connect(mSurfaceStatusWidget, &cDeviceStatusWidget::CurrentStatusChanged, this, &cHomeScreen::SurfaceStatusChanged);
    GetSurfaceStatusIcon()->SetImage(cDeviceStatusWidget::GetStatusIcon(mSurfaceStatusWidget->GetCurrentStatus()),
                                     cImageWidget::SCALE_FIXED_SIZE);
    cSwitchWidget* surfaceButton = GetSurfaceDeviceButton();
    SetDeviceButtonLabel(surfaceButton, mSurfaceStatusWidget->GetPanelName());
    connect(surfaceButton, &cSwitchWidget::Pressed, this, &cHomeScreen::DeviceButtonPressed);

    // The buttons below the title, one under the other: the surface's, then those of the connected devices.
    auto* devices = new QVBoxLayout(statusPanel);
    devices->setObjectName(QStringLiteral("mDevicesLayout"));
    devices->setSpacing(0);
    devices->setContentsMargins(40, 40, 0, 0);
    surfaceButton->setMinimumHeight(40);
    devices->addWidget(surfaceButton);
    auto* remote = new QVBoxLayout;
    remote->setObjectName(QStringLiteral("mRivloDevicesLayout"));
    remote->setSpacing(0);
    devices->addLayout(remote);
    QWidget* bottomLine = mRows->Widget("mTheBottomLine");
    bottomLine->setMinimumHeight(1);
    bottomLine->setMaximumHeight(1);
    bottomLine->setAutoFillBackground(true);
    QPalette black = bottomLine->palette();
    black.setColor(QPalette::Window, Qt::black);
    bottomLine->setPalette(black);
    devices->addWidget(bottomLine);
    devices->addStretch(1);

    for (int i = 0; i < kRemoteDevices; ++i)
    {
        cRivloDeviceStatusWidget* widget = nullptr;
        {
            cRegistryLocker lock;
            widget = new cRivloDeviceStatusWidget(static_cast<UBYTE>(i), mStack);
        }
        mRemoteStatusWidgets[i] = widget;
        mStack->addWidget(widget);
        auto* button = new cSwitchWidget(statusPanel);
        button->setObjectName(QStringLiteral("mRivloDeviceButton%1").arg(i));
        button->setFixedHeight(40);
        button->SetStyle(TAB_STYLE);
        SetDeviceButtonLabel(button, widget->GetPanelName());
        mRemoteButtons[i] = button;
        mRemoteIcons[i] = NewStatusIcon(button, widget->GetCurrentStatus());
        remote->addWidget(button, 1);
        button->hide();
        connect(button, &cSwitchWidget::Pressed, this, &cHomeScreen::DeviceButtonPressed);
        connect(widget, &cDeviceStatusWidget::CurrentStatusChanged, this, &cHomeScreen::RivloDeviceStatusChanged);
        connect(widget, &cRivloDeviceStatusWidget::DescriptionChanged, this,
                &cHomeScreen::RivloDeviceDescriptionChanged);
        connect(widget, &cRivloDeviceStatusWidget::IsConnectedChanged, this,
                &cHomeScreen::RivloDeviceIsConnectedChanged);
        cRegistryLocker lock;
        widget->LinkToRepeater(false);
        widget->AddAudioSyncLockNotification();
        widget->AddQOSNotification();
        widget->AddFirmwareUpdateNotification();
    }
}

void cHomeScreen::BuildStatusTexts()
{
    mRows->Get<cImageWidget>("mTarvoLogo")
        ->SetImage(cImageManager::Instance()->mTarvo_Logo_290x110, cImageWidget::SCALE_STRETCH);
    GetFirmwareVersionText()->SetText(QString::fromLatin1(kProductVersionText));
    GetCurrentUserText()->SetText(CurrentUserName());
    cOruUIManagerHolder* holder = mHolder;
    if (cUIUserProfileManager* profiles = Profiles(mHolder))
    {
        connect(profiles, &cUIUserProfileManager::CurrentUserChanged, this, &cHomeScreen::CurrentUserChanged);
        connect(profiles, &cUIUserProfileManager::UserProfileChanged, this, &cHomeScreen::UserProfileChanged);
    }
    if (cShowManager* shows = holder ? holder->GetShowManager() : nullptr)
    {
        GetLastShowText()->SetText(shows->GetLastShowRecalled());
        connect(shows, &cShowManager::ShowRecalled, GetLastShowText(), &cTextDisplay::SetText);
    }
    if (cPatchIntermediate* scenes = holder ? holder->GetPatchIntermediate() : nullptr)
    {
        GetLastSceneText()->SetText(scenes->GetPatchName(scenes->GetRecalledPatch()));
        connect(scenes, &cPatchIntermediate::PatchRecalled, this, &cHomeScreen::PatchRecalled);
    }
}

void cHomeScreen::BuildButtons()
{
    LabelSwitch(GetPowerDownButton(), cUICommonTr::tr("Power Down"));
    LabelSwitch(GetLockButton(), tr("Lock Surface"));
    mRows->Get<cImageWidget>("mPowerDownIcon")
        ->SetImage(cImageManager::Instance()->mIconImages->mShut_Down_14x14, cImageWidget::SCALE_STRETCH);
    mRows->Get<cImageWidget>("mLockIcon")
        ->SetImage(cImageManager::Instance()->mIconImages->mPadlock_12x12, cImageWidget::SCALE_STRETCH);
    connect(GetPowerDownButton(), &cSwitchWidget::Released, this, &cHomeScreen::PowerDownButtonPressed);
    connect(GetLockButton(), &cSwitchWidget::Released, this, &cHomeScreen::LockSurfaceButtonPressed);
}

void cHomeScreen::BuildPopups()
{
    mPowerDownPopup = NewQuestion(this, cUICommonTr::tr("Power Down?"),
                                  QCoreApplication::translate("Common Popup Messages", "Shut down the desk.\nContinue?"),
                                  POPUP_ICON_SHUT_DOWN, false);
    mLockPopup = NewQuestion(this, tr("Lock Surface?"), tr("Lock surface.\nContinue?"), POPUP_ICON_QUESTION, false);
}

void cHomeScreen::BuildTabs()
{
    mTabGroup = new cTabGroup;
    for (int i = 0; i < kCustomMeterTabs; ++i)
    {
        const QString label = cCustomMeteringForm::GetScreenName(i);
        mCustomTabs[i] = new cTab(label);
        mTabGroup->AddTab(mCustomTabs[i]);
    }
    mRTATab = new cTab(cUICommonTr::tr("RTA"));
    mTabGroup->AddTab(mRTATab);
    cTabWidget* tabs = GetMetersTabWidget();
    tabs->Setup(40, 0, PageTabStyle());
    tabs->SetPaneContentsMargins(0, 0, 0, 0);
    tabs->AddTabGroup(mTabGroup);
    connect(tabs, &cTabControllerAbstractQWidget::TabChanged, this, &cHomeScreen::TabChanged);
    tabs->ShowTabGroup(mTabGroup);
}

void cHomeScreen::TabChanged()
{
    cTabWidget* tabs = GetMetersTabWidget();
    cTab* tab = TabStillWithoutPage(tabs);
    if (!tab)
    {
        return;
    }
    cFormBase* page = nullptr;
    if (tab == mRTATab)
    {
        // The analyser alone, 10 pixels in; its meters are named apart from the metering screen's.
        page = new cFormBase;
        page->setObjectName(QStringLiteral("HomeScreen RTA Page"));
        page->SetHelpTag(QStringLiteral("RTA"));
        auto* layout = new QHBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* analyser = new cRTAWidget(page);
        analyser->Setup(QStringLiteral("HomeScreen"), cRTAWidget::kBands);
        analyser->setContentsMargins(10, 10, 10, 10);
        layout->addWidget(analyser);
        mRTAPage = page;
    }
    else
    {
        for (int i = 0; i < kCustomMeterTabs; ++i)
        {
            if (tab == mCustomTabs[i])
            {
                // The first row of custom view i, without its editor.
                page = new cCustomMeteringForm(mHolder, QStringLiteral("HomeScreen"), static_cast<UBYTE>(i), true,
                                               true);
                mCustomPages[i] = page;
            }
        }
    }
    if (!page)
    {
        return;
    }
    ShowNewTabPage(tabs, tab, page);
}

QString cHomeScreen::CurrentUserName() const
{
    const cUIUserProfileManager* profiles = Profiles(mHolder);
    return profiles ? QString::fromLatin1(profiles->GetCurrentUserProfile().GetName()) : QString();
}

ULONG cHomeScreen::CurrentUserCheckValue() const
{
    const cUIUserProfileManager* profiles = Profiles(mHolder);
    return profiles ? profiles->GetCurrentUserProfile().GetPasswordCheckValue() : EmptyPasswordCheckValue();
}

void cHomeScreen::CurrentUserChanged(UWORD UserID)
{
    Q_UNUSED(UserID);
    GetCurrentUserText()->SetText(CurrentUserName());
}

void cHomeScreen::UserProfileChanged(UWORD UserID)
{
    const cUIUserProfileManager* profiles = Profiles(mHolder);
    if (profiles && UserID == profiles->GetCurrentUserID())
    {
        GetCurrentUserText()->SetText(CurrentUserName());
    }
}

void cHomeScreen::PatchRecalled(QString PatchName, UWORD PatchNumber)
{
    if (PatchNumber != 0)
    {
        GetLastSceneText()->SetText(PatchName);
    }
}

int cHomeScreen::RemoteIndexOf(QObject* sender) const
{
    for (int i = 0; i < kRemoteDevices; ++i)
    {
        if (sender == mRemoteStatusWidgets[i] || sender == mRemoteButtons[i])
        {
            return i;
        }
    }
    return -1;
}

void cHomeScreen::SurfaceStatusChanged()
{
    GetSurfaceStatusIcon()->SetImage(cDeviceStatusWidget::GetStatusIcon(mSurfaceStatusWidget->GetCurrentStatus()),
                                     cImageWidget::SCALE_FIXED_SIZE);
}

void cHomeScreen::RivloDeviceStatusChanged()
{
    const int i = RemoteIndexOf(sender());
    if (i >= 0)
    {
        mRemoteIcons[i]->SetImage(cDeviceStatusWidget::GetStatusIcon(mRemoteStatusWidgets[i]->GetCurrentStatus()),
                                  cImageWidget::SCALE_FIXED_SIZE);
    }
}

void cHomeScreen::RivloDeviceDescriptionChanged(QString Description)
{
    const int i = RemoteIndexOf(sender());
    if (i >= 0)
    {
        mRemoteButtons[i]->SetLabelText(Description, Description);
    }
}

void cHomeScreen::RivloDeviceIsConnectedChanged(bool IsConnected)
{
    const int i = RemoteIndexOf(sender());
    if (i < 0)
    {
        return;
    }
    mRemoteButtons[i]->setVisible(IsConnected);
    if (!IsConnected && mSelectedButton == mRemoteButtons[i])
    {
        SelectDevice(nullptr);
        ShowSelectedDevice();
    }
}

void cHomeScreen::DeviceButtonPressed()
{
    SelectDevice(qobject_cast<cSwitchWidget*>(sender()));
    ShowSelectedDevice();
}

void cHomeScreen::SelectDevice(cSwitchWidget* button)
{
    if (mSelectedButton && mSelectedButton->GetCurrentState() != 0)
    {
        mSelectedButton->SetState(0);
    }
    if (button == mSelectedButton)
    {
        mSelectedButton = nullptr;
        mShownStatusWidget = nullptr;
        return;
    }
    mSelectedButton = button;
    mShownStatusWidget = nullptr;
    if (button == GetSurfaceDeviceButton())
    {
        mShownStatusWidget = mSurfaceStatusWidget;
    }
    const int i = RemoteIndexOf(button);
    if (i >= 0)
    {
        mShownStatusWidget = mRemoteStatusWidgets[i];
    }
}

void cHomeScreen::ShowSelectedDevice()
{
    if (!mShownStatusWidget)
    {
        AnimateDrawer(false);
        return;
    }
    mStack->setCurrentWidget(mShownStatusWidget);
    mShownStatusWidget->setFocus(Qt::ActiveWindowFocusReason);
    AnimateDrawer(true);
}

void cHomeScreen::SelectMostSevereDevice()
{
    cSwitchWidget* candidate = nullptr;
    int best = 0;
    if (static_cast<int>(mSurfaceStatusWidget->GetCurrentStatus()) > 0)
    {
        candidate = GetSurfaceDeviceButton();
        best = static_cast<int>(mSurfaceStatusWidget->GetCurrentStatus());
    }
    for (int i = 0; i < kRemoteDevices; ++i)
    {
        const int status = static_cast<int>(mRemoteStatusWidgets[i]->GetCurrentStatus());
        if (mRemoteButtons[i]->isVisibleTo(this) && status > best)
        {
            candidate = mRemoteButtons[i];
            best = status;
        }
    }
    if (candidate && candidate != mSelectedButton)
    {
        candidate->SetState(1);
        SelectDevice(candidate);
    }
}

void cHomeScreen::AnimateDrawer(bool open)
{
    if (!mLaidOut)
    {
        return;
    }
    auto* group = new QParallelAnimationGroup(this);
    auto* drawer = new QPropertyAnimation(mDrawer, "geometry", group);
    const QRect from = mDrawer->geometry();
    drawer->setStartValue(from);
    drawer->setEndValue(QRect(from.x(), from.y(), open ? mDrawerOpenWidth : 10, from.height()));
    auto* stack = new QPropertyAnimation(mStack, "pos", group);
    stack->setStartValue(mStack->pos());
    stack->setEndValue(QPoint(open ? 10 : -mStack->width(), mStack->y()));
    for (QPropertyAnimation* animation : {drawer, stack})
    {
        animation->setDuration(kDrawerAnimationMs);
        animation->setEasingCurve(QEasingCurve::OutCubic);
        group->addAnimation(animation);
    }
    mDrawerAnimation = group;
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

void cHomeScreen::resizeEvent(QResizeEvent* event)
{
    cFormBase::resizeEvent(event);
    if (mLaidOut)
    {
        return;
    }
    mLaidOut = true;
    const QWidget* statusPanel = mRows->Widget("mSystemStatusPanel");
    mDrawerClosedX = static_cast<UWORD>(statusPanel->width() - 10);
    mDrawerOpenWidth = static_cast<UWORD>(mRows->Widget("mSystemInfoPanel")->width() + 15);
    mDrawer->setGeometry(mDrawerClosedX, 0, 10, statusPanel->height());
    mStack->resize(mDrawerOpenWidth - 10, mDrawer->height());
    mStack->move(20 - mDrawerOpenWidth, 0);
    if (mShownStatusWidget)
    {
        ShowSelectedDevice();
    }
}

void cHomeScreen::FormShown()
{
    cFormBase::FormShown();
    cOruUIManagerHolder* holder = mHolder;
    auto* toolbar = holder ? qobject_cast<cSouthToolbar*>(holder->GetSouthToolbar()) : nullptr;
    if (toolbar && toolbar->IsNotificationWaiting())
    {
        SelectMostSevereDevice();
        toolbar->NotificationsChecked();
    }
    if (mLaidOut && mShownStatusWidget)
    {
        ShowSelectedDevice();
    }
}

void cHomeScreen::FormHidden()
{
    cFormBase::FormHidden();
    if (mLaidOut && mShownStatusWidget)
    {
        AnimateDrawer(false);
    }
}

void cHomeScreen::PowerDownButtonPressed()
{
    mPowerDownPopup->Display();
}

void cHomeScreen::LockSurfaceButtonPressed()
{
    mLockPopup->Display();
}

void cHomeScreen::ActionPopupResult(cPopupMessage* source, eMessageResult result)
{
    if (result != MESSAGE_RESULT_POSITIVE)
    {
        return;
    }
    if (source == mPowerDownPopup)
    {
        cFormHolder* holder = GetFormHolder();
        if (cFormWindow* dialog = holder ? holder->GetWindow() : nullptr)
        {
            dialog->ShutDown();
        }
    }
    else if (source == mLockPopup)
    {
        if (CurrentUserCheckValue() == EmptyPasswordCheckValue())
        {
            LockSurface();
        }
        else
        {
            RequestLockPassword();
        }
    }
    else if (source == mIncorrectPasswordPopup)
    {
        RequestLockPassword();
    }
}

void cHomeScreen::RequestLockPassword()
{
    if (!mPasswordKeyboard)
    {
        mPasswordKeyboard = cKeyboardForm::MakePasswordKeyboard(cOruUIUtility::kMaximumPasswordLength, this);
        connect(mPasswordKeyboard, &cKeyboardForm::KeyboardResult, this, &cHomeScreen::KeyboardResult);
    }
    mPasswordKeyboard->SetPromptText(tr("Enter Password for %1", "%1:User name").arg(CurrentUserName()));
    mPasswordKeyboard->SetText(QString());
    mPasswordKeyboard->Open(QRect(40, 135, 734, 347), this, false);
}

void cHomeScreen::KeyboardResult(cKeyboardForm* Source, eMessageResult Result)
{
    if (Source != mPasswordKeyboard)
    {
        return;
    }
    if (Result == MESSAGE_RESULT_POSITIVE)
    {
        ULONG typed = 0;
        const bool accepted = cOruUIUtility::EncryptPassword(mPasswordKeyboard->GetText(), typed);
        if (accepted && typed == CurrentUserCheckValue())
        {
            LockSurface();
        }
        else
        {
            if (!mIncorrectPasswordPopup)
            {
                mIncorrectPasswordPopup =
                    NewQuestion(this, tr("Incorrect Password"), tr("Try Again?"), POPUP_ICON_WARNING, true);
            }
            mIncorrectPasswordPopup->Display();
        }
    }
    mPasswordKeyboard->Close();
}

void cHomeScreen::SetSurfaceLocked(bool locked)
{
    cOruUIManagerHolder* holder = mHolder;
    if (cOruSurface* surface = holder ? holder->GetSurface() : nullptr)
    {
        cRegistryLocker lock;
        surface->SetSurfaceLocked(locked);
    }
}

void cHomeScreen::LockSurface()
{
    SetSurfaceLocked(true);
    if (!mSurfaceLockPopup)
    {
        mSurfaceLockPopup = new cSurfaceLockPopup(this);
        connect(mSurfaceLockPopup, &cSurfaceLockPopup::UnlockSurfaceButtonPressed, this,
                &cHomeScreen::UnlockSurfaceButtonPressed);
    }
    AddToGlobalLayer(mSurfaceLockPopup, QRect(0, 0, 800, 600), eUILayerMessage, true);
}

void cHomeScreen::UnlockSurfaceButtonPressed()
{
    RemoveFromGlobalLayer(mSurfaceLockPopup);
    if (CurrentUserCheckValue() == EmptyPasswordCheckValue())
    {
        SetSurfaceLocked(false);
        return;
    }
    if (!mLoginFormHolder)
    {
        auto* login = new cLoginForm(mHolder, cLoginForm::MODE_OVERLAY);
        login->setFixedSize(800, 600);
        login->SetBackgroundImage(QImage(QStringLiteral(":/Backgrounds/NoisyBackground.png")));
        login->SetBackgroundMargins(5);
        cFormHolder* holder = GetFormHolder();
        mLoginFormHolder = new cLoginFormHolder(holder ? holder->GetWindow() : nullptr, login);
    }
    if (cUIUserProfileManager* profiles = Profiles(mHolder))
    {
        connect(profiles, &cUIUserProfileManager::UserLogin, this, &cHomeScreen::UserLogin);
    }
    AddToGlobalLayer(mLoginFormHolder, QRect(0, 0, 800, 600), eUILayerFormPopup, true);
}

void cHomeScreen::UserLogin()
{
    if (cUIUserProfileManager* profiles = Profiles(mHolder))
    {
        disconnect(profiles, &cUIUserProfileManager::UserLogin, this, &cHomeScreen::UserLogin);
    }
    RemoveFromGlobalLayer(mLoginFormHolder);
    SetSurfaceLocked(false);
}
