#pragma once

#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Components/Frames/FormShell.h"
#include "Oru-Core/Components/Frames/ToolbarWidget.h"

#include <QPixmap>
#include <QProcess>

#include <array>
#include <memory>

class cFormRows;
class cFormWindow;
class cMixChannelIndicationPanel;
class cOruUIManagerHolder;
class cRivloDeviceStatusDriver;
class cSceneIndicationPanel;
class cSwitchImages;
class cSwitchWidget;
class cTextDisplay;
class cWarningNotificationButtonWidget;
class QHBoxLayout;

// How full the USB stick is while the console records to it.
enum eUSBAudioDiskSpace : int
{
    USB_AUDIO_DISK_SPACE_OK = 0,
    USB_AUDIO_DISK_SPACE_LOW = 1,
    USB_AUDIO_DISK_SPACE_FULL = 2,
};

// The bar along the bottom of the touch screen (790 x 40): the selected mix, the current and next scene, a status
// area and the help button. The status area holds, right-aligned, the console's status buttons (made at the first
// login): notification waiting, automatic mic mixer in use, warning, USB audio playback and recording, connected
// remote devices and talkback; a copy, paste or reset status text takes the place of the whole area while it is
// shown. The buttons lead to their screens. After a boot failure the bar shows only the help button.
//
// It is the forms' south toolbar (cFormSouthToolbar): forms offering a context menu tell it to show the recess in
// which the menu's tab (the dialog's context-menu button) sits; without one the tab is hidden. GUI thread; the
// remote devices' drivers are network objects, made and deleted under the registry lock, and the copy/paste/reset
// texts and the dialog's notices arrive queued.
class cSouthToolbar : public cToolbarWidget, public cFormSouthToolbar
{
    Q_OBJECT

public:
    static constexpr int kNumberOfDevices = 4;
    // The auto-mic-mixer state switch: no input to all 48 in the automatic mic mixer.
    static constexpr int kAMMStates = 49;
    // The pictures of the USB audio button.
    enum eUSBImage
    {
        USB_IMAGE_IDLE,
        USB_IMAGE_PLAY,
        USB_IMAGE_RECORD,
        USB_IMAGE_PLAY_RECORD,
        USB_IMAGE_SPACE_LOW,
        NUMBER_OF_USB_IMAGES
    };
    // The playback state that means playing (the audio player's numbering: 0 loading, 1 stopped, 2 playing,
    // 3 buffering, 4 paused, 5 error).
    static constexpr int kPlaybackPlaying = 2;

    // bootFailure: the console booted into its failure page.
    cSouthToolbar(cOruUIManagerHolder* holder, cFormWindow* dialog, bool bootFailure);
    ~cSouthToolbar() override;

    void SetContextMenuTabShown(bool shown) override;
    cSwitchWidget* GetContextMenuButton() override;
    bool IsContextMenuTabShown() const { return mRecessShown; }

    cSwitchWidget* GetHelpButton() const;
    cTextDisplay* GetStatusTextDisplay() const;
    QWidget* GetNotificationsFrame() const;
    cMixChannelIndicationPanel* GetMixChannelPanel() const;
    cSceneIndicationPanel* GetScenesPanel() const;
    // The status widgets, null until the first login (and in boot-failure mode).
    cSwitchWidget* GetNotificationButton() const { return mNotificationButton; }
    cSwitchWidget* GetAMMLogoButton() const { return mAMMLogoButton; }
    cSwitchWidget* GetAMMStateSwitch() const { return mAMMStateSwitch; }
    cWarningNotificationButtonWidget* GetWarningButton() const { return mWarningButton; }
    cSwitchWidget* GetUSBButton() const { return mUSBButton; }
    cSwitchWidget* GetDeviceButton() const { return mDeviceButton; }
    cTextDisplay* GetTalkDisplay() const { return mTalkDisplay; }
    // The picture the USB button shows now, and the picture of a kind; null without the button.
    const cSwitchImages* GetUSBImages() const;
    const cSwitchImages* GetUSBImage(eUSBImage image) const { return mUSBImages[image]; }
    bool IsNotificationWaiting() const { return mNotificationWaiting; }

public slots:
    void InitialLoginOccured();
    void ReportStatusNotificationWaiting();
    void StatusMessage(QString Status);
    void NotificationButtonPressed();
    void NotificationsChecked();
    void AMMButtonPressed();
    void USBPlaybackButtonPressed();
    void USBAudioPlayStateChange(int State);
    void USBAudioRecordStateChange(QProcess::ProcessState State);
    void USBAudioDiskSpaceStateChange(int State);
    void TalkbackStatusChanged(bool Status);
    void RivloDeviceIsConnectedChanged(bool IsConnected, UBYTE Id);
    void RivloButtonPressed();
    void AMMStatusChanged(UBYTE Status);

protected:
    void RebuildBackground() override;
    QPixmap GetBackground() const override { return mRecessShown ? mRecessedBackground : mPlainBackground; }

private:

    void CreateStatusWidgets();
    void ConnectStatusWidgets();
    // The status widget goes left of those inserted before it, after the spacer.
    void InsertStatusWidget(QWidget* widget);
    cSwitchWidget* NewImageButton(const char* resource, const QSize& size);
    void UpdateUSBButton();
    void UpdateDeviceButton();
    bool IsHomeScreenVisible() const;
    // The processing screen's Home page with no channel selected.
    void ShowHomePage();
    void ShowScreen(int tftSwitch, int screenState);
    QPixmap PaintBackground(bool recessed) const;

    cOruUIManagerHolder* const mHolder;
    cFormWindow* mDialog;
    cFormRows* mRows;
    QHBoxLayout* mNotificationsLayout;
    std::vector<std::unique_ptr<cSwitchImages>> mImageSets;
    std::array<cSwitchImages*, NUMBER_OF_USB_IMAGES> mUSBImages{};
    std::array<cRivloDeviceStatusDriver*, kNumberOfDevices> mDeviceDrivers{};
    std::array<bool, kNumberOfDevices> mDeviceConnected{};
    cSwitchWidget* mNotificationButton = nullptr;
    cSwitchWidget* mAMMLogoButton = nullptr;
    cSwitchWidget* mAMMStateSwitch = nullptr;
    cWarningNotificationButtonWidget* mWarningButton = nullptr;
    cSwitchWidget* mUSBButton = nullptr;
    cSwitchWidget* mDeviceButton = nullptr;
    cTextDisplay* mTalkDisplay = nullptr;
    QPixmap mPlainBackground;
    QPixmap mRecessedBackground;
    bool mRecessShown = false;
    bool mNotificationWaiting = false;
    bool mUSBRecordActive = false;
    bool mUSBPlayActive = false;
    bool mUSBDiskSpaceLow = false;
};
