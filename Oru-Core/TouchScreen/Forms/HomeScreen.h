#pragma once

#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Components/Frames/FormBase.h"

#include <array>

class cDeviceStatusWidget;
class cFormRows;
class cImageWidget;
class cKeyboardForm;
class cLoginFormHolder;
class cOruUIManagerHolder;
class cPopupMessage;
class cRivloDeviceStatusWidget;
class cStyledPanel;
class cSurfaceLockPopup;
class cSwitchWidget;
class cTab;
class cTabGroup;
class cTabWidget;
class cTextDisplay;
class QParallelAnimationGroup;
class QStackedWidget;
class QVBoxLayout;

// The home page of the touch screen, the Home tab of the processing screen: the system status (the surface and up
// to four remote-link devices, each a button with its status icon that slides out a drawer with the device's
// notices), the system information (logo, firmware version, current user, last show and last scene), the clock
// with Power Down and Lock Surface, and below them the tabs of the four custom meter views and the analyser, whose
// pages are built when their tab is first shown.
//
// It locks the surface (asking the current user's password when the user has one), unlocks it through the
// surface lock popup (and the login form when the user has a password) and asks before powering down. The south
// toolbar finds it through the holder. GUI thread.
class cHomeScreen : public cFormBase
{
    Q_OBJECT

public:
    static constexpr int kRemoteDevices = 4;
    static constexpr int kCustomMeterTabs = 4;
    static constexpr int kDrawerAnimationMs = 400;

    explicit cHomeScreen(cOruUIManagerHolder* holder, QWidget* parent = nullptr);
    ~cHomeScreen() override;

    void FormShown() override;
    void FormHidden() override;
    void ActionPopupResult(cPopupMessage* source, eMessageResult result) override;

    cSwitchWidget* GetSurfaceDeviceButton() const;
    cSwitchWidget* GetRemoteDeviceButton(int link) const { return mRemoteButtons[link]; }
    cImageWidget* GetRemoteStatusIcon(int link) const { return mRemoteIcons[link]; }
    cImageWidget* GetSurfaceStatusIcon() const;
    cDeviceStatusWidget* GetSurfaceStatusWidget() const { return mSurfaceStatusWidget; }
    cRivloDeviceStatusWidget* GetRemoteStatusWidget(int link) const { return mRemoteStatusWidgets[link]; }
    cStyledPanel* GetDeviceDrawer() const { return mDrawer; }
    QStackedWidget* GetDeviceStack() const { return mStack; }
    cSwitchWidget* GetSelectedButton() const { return mSelectedButton; }
    cDeviceStatusWidget* GetShownStatusWidget() const { return mShownStatusWidget; }
    cTextDisplay* GetFirmwareVersionText() const;
    cTextDisplay* GetCurrentUserText() const;
    cTextDisplay* GetLastShowText() const;
    cTextDisplay* GetLastSceneText() const;
    cSwitchWidget* GetPowerDownButton() const;
    cSwitchWidget* GetLockButton() const;
    cTabWidget* GetMetersTabWidget() const;
    cTab* GetCustomMeterTab(int index) const { return mCustomTabs[index]; }
    cTab* GetRTATab() const { return mRTATab; }
    cFormBase* GetCustomMeterPage(int index) const { return mCustomPages[index]; }
    cFormBase* GetRTAPage() const { return mRTAPage; }
    cPopupMessage* GetPowerDownPopup() const { return mPowerDownPopup; }
    cPopupMessage* GetLockPopup() const { return mLockPopup; }
    cPopupMessage* GetIncorrectPasswordPopup() const { return mIncorrectPasswordPopup; }
    cKeyboardForm* GetPasswordKeyboard() const { return mPasswordKeyboard; }
    cSurfaceLockPopup* GetSurfaceLockPopup() const { return mSurfaceLockPopup; }
    cLoginFormHolder* GetLoginFormHolder() const { return mLoginFormHolder; }
    bool IsLaidOut() const { return mLaidOut; }

public slots:
    void TabChanged();
    void CurrentUserChanged(UWORD UserID);
    void UserProfileChanged(UWORD UserID);
    void PatchRecalled(QString PatchName, UWORD PatchNumber);
    void DeviceButtonPressed();
    void SurfaceStatusChanged();
    void RivloDeviceStatusChanged();
    void RivloDeviceDescriptionChanged(QString Description);
    void RivloDeviceIsConnectedChanged(bool IsConnected);
    void PowerDownButtonPressed();
    void LockSurfaceButtonPressed();
    void UnlockSurfaceButtonPressed();
    void UserLogin();
    void KeyboardResult(cKeyboardForm* Source, eMessageResult Result);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildDevicePanel();
    void BuildStatusTexts();
    void BuildButtons();
    void BuildPopups();
    void BuildTabs();
    void SelectDevice(cSwitchWidget* button);
    void ShowSelectedDevice();
    void SelectMostSevereDevice();
    void AnimateDrawer(bool open);
    void RequestLockPassword();
    void LockSurface();
    void SetSurfaceLocked(bool locked);
    int RemoteIndexOf(QObject* sender) const;
    QString CurrentUserName() const;
    ULONG CurrentUserCheckValue() const;

    cOruUIManagerHolder* const mHolder;
    cFormRows* mRows;
    cFormBase* mRTAPage = nullptr;
    std::array<cFormBase*, kCustomMeterTabs> mCustomPages{};
    cTab* mRTATab = nullptr;
    std::array<cTab*, kCustomMeterTabs> mCustomTabs{};
    cTabGroup* mTabGroup = nullptr;
    cPopupMessage* mPowerDownPopup = nullptr;
    cPopupMessage* mLockPopup = nullptr;
    cKeyboardForm* mPasswordKeyboard = nullptr;
    cPopupMessage* mIncorrectPasswordPopup = nullptr;
    cSurfaceLockPopup* mSurfaceLockPopup = nullptr;
    cLoginFormHolder* mLoginFormHolder = nullptr;
    cDeviceStatusWidget* mSurfaceStatusWidget = nullptr;
    std::array<cRivloDeviceStatusWidget*, kRemoteDevices> mRemoteStatusWidgets{};
    std::array<cSwitchWidget*, kRemoteDevices> mRemoteButtons{};
    std::array<cImageWidget*, kRemoteDevices> mRemoteIcons{};
    cSwitchWidget* mSelectedButton = nullptr;
    cDeviceStatusWidget* mShownStatusWidget = nullptr;
    cStyledPanel* mDrawer = nullptr;
    QStackedWidget* mStack = nullptr;
    UWORD mDrawerClosedX = 0;
    UWORD mDrawerOpenWidth = 0;
    bool mLaidOut = false;
    QParallelAnimationGroup* mDrawerAnimation = nullptr;
};
