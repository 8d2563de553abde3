/*
 * Runs the bar at the bottom of the touch screen: help button, mix and scene panels, and a row of
 * status widgets for notifications, mic mixer, warnings, USB audio, remote devices and talkback.
 * The constructor builds the fixed rows; the status widgets follow in InitialLoginOccured, either
 * at once or when the first user logs in, and not at all after a boot failure. State that arrives
 * earlier is kept in member flags and applied when the widgets are made, so the slots check their
 * widget for null. Presses on the status buttons lead to other screens through the holder and the
 * dialog.
 */
#include "Oru-Core/TouchScreen/Forms/SouthToolbar.h"

#include "Common/AddressBook/EngineObjectNameTable.h"
#include "Common/Audio/Mixers/AutoMicMixer.h"
#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/FormWindow.h"
#include "Oru-Core/Components/Pictures/DrawingUtility.h"
#include "Oru-Core/Components/Pictures/ImageManager.h"
#include "Oru-Core/Components/Pictures/SwitchImages.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Holder/OruUIChannelListeners.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/Managers/UICopyPasteResetManager.h"
#include "Oru-Core/Managers/UIUserProfileManager.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Forms/IndicationPanels.h"
#include "Oru-Core/TouchScreen/Forms/WarningNotificationButton.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"
#include "Oru-Core/UIModel/Devices/RivloDeviceStatusDriver.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace
{
using namespace FormRow;

// The notifications frame and the status text take the same place, from x = 420. The text starts
// hidden, and StatusMessage shows one or the other.
const sFormRow kRows[] = {
    Switch("mHelpButton", nullptr, 750, 0, 40, 40, HELP_BUTTON_STYLE, nullptr),
    Made("mNotificationsFrame", nullptr, 420, 0, 321, 41, &MakePlainWidget),
    Text("mStatusTextDisplay", nullptr, 420, 0, 320, 41, TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE, nullptr,
         FORM_ROW_HIDDEN),
    MadeWith("mMixChannelPanel", nullptr, 4, 4, 75, 33, &MadeWithHolder<cMixChannelIndicationPanel>),
    MadeWith("mScenesPanel", nullptr, 82, 4, 265, 33, &MadeWithHolder<cSceneIndicationPanel>),
};
const sFormRowTable kTable = Table("South Toolbar", "cSouthToolbar", kRows);

// The hidden switch that holds how many inputs the automatic mic mixer holds (0 to 48), both ways with its current
// value at once.
const sFormRow kAMMRows[] = {
    BindRow("mAMMStateSwitch", {FORM_DRIVER_SWITCH, "AMM South Toolbar Switch Driver",
                                ObjectNameFormat(OBJECT_AUTO_MIC_MIXER), cAutoMicMixer::P_ON_COUNT,
                                FORM_LINK_BOTH_WAYS, true, {}, 0, 0, 0, 0}),
};
// Kept apart from the main table because its switch does not exist until CreateStatusWidgets makes
// it, which may be long after the constructor.
const sFormRowTable kAMMTable = Table("South Toolbar AMM", "cSouthToolbar", kAMMRows);

// Indexed by eUSBImage, so the files must stand in the order of that enumeration: idle, play,
// record, play and record, space low.
const char* const kUSBImageFiles[] = {
    ":/Buttons/USBAudioButton_40x40.png",           ":/Buttons/USBAudioPlayButton_40x40.png",
    ":/Buttons/USBAudioRecordButton_40x40.png",     ":/Buttons/USBAudioPlayAndRecordButton_40x40.png",
    ":/Buttons/PlaybackRecordSpaceLowButton_40x40.png",
};

} // namespace

// Holder and dialog may both be null; each use is guarded, and the matching connections are then
// left out.
cSouthToolbar::cSouthToolbar(cOruUIManagerHolder* holder, cFormWindow* dialog, bool bootFailure)
    : cToolbarWidget(dialog)
    , mHolder(holder)
    , mDialog(dialog)
{
    cImageManager::Instance();
    if (objectName().isEmpty())
    {
        setObjectName(QStringLiteral("cSouthToolbar"));
    }
    resize(790, 40);
    setWindowTitle(QString());
    mRows = new cFormRows(kTable, this, WithHolder(mHolder));
    mNotificationsLayout = new QHBoxLayout(GetNotificationsFrame());
    mNotificationsLayout->setObjectName(QStringLiteral("mNotificationsLayout"));
    mNotificationsLayout->setSpacing(5);
    mNotificationsLayout->setContentsMargins(0, 0, 0, 0);
    // The stretch stays at position 0 and takes the free width, which pushes the status widgets to
    // the right end of the frame.
    mNotificationsLayout->addStretch(1);

    GetStatusTextDisplay()->SetAlignment(Qt::AlignCenter);
    cSwitchWidget* help = GetHelpButton();
    help->setEnabled(true);
    if (holder)
    {
        holder->SetHelpButton(help);
    }
    if (dialog)
    {
        connect(help, &cSwitchWidget::Pressed, dialog, &cFormWindow::HelpButtonPressed);
    }
    // After a boot failure the bar keeps little more than its help button: no login handling, no
    // status widgets and no notification connection. The members for those widgets stay null.
    if (bootFailure)
    {
        GetMixChannelPanel()->hide();
        return;
    }
    cUIUserProfileManager* profiles = holder ? holder->GetUserProfileManager() : nullptr;
    // With nobody logged in, the status widgets wait for the login signal. Without a holder or a
    // profile manager there is nothing to wait for, so they are made at once.
    if (profiles && profiles->IsNoUserLoggedIn())
    {
        connect(profiles, &cUIUserProfileManager::InitialLogin, this, &cSouthToolbar::InitialLoginOccured);
    }
    else
    {
        InitialLoginOccured();
    }
    GetScenesPanel()->show();
    if (dialog)
    {
        // Queued, so the slot runs later from the event loop and not inside the code that reports
        // the notification. It is connected even while the login is pending; the flag then
        // remembers the report.
        connect(dialog, &cFormWindow::NotificationReported, this, &cSouthToolbar::ReportStatusNotificationWaiting,
                Qt::QueuedConnection);
    }
}

// The drivers are deleted by hand under the registry lock, the same lock that is held when they
// are created and linked. If the status widgets were never made, the entries are null and delete
// does nothing.
cSouthToolbar::~cSouthToolbar()
{
    cRegistryLocker lock;
    for (cRivloDeviceStatusDriver*& driver : mDeviceDrivers)
    {
        delete driver;
        driver = nullptr;
    }
}

cSwitchWidget* cSouthToolbar::GetHelpButton() const
{
    return mRows->Get<cSwitchWidget>("mHelpButton");
}

cTextDisplay* cSouthToolbar::GetStatusTextDisplay() const
{
    return mRows->Get<cTextDisplay>("mStatusTextDisplay");
}

QWidget* cSouthToolbar::GetNotificationsFrame() const
{
    return mRows->Widget("mNotificationsFrame");
}

cMixChannelIndicationPanel* cSouthToolbar::GetMixChannelPanel() const
{
    return mRows->Get<cMixChannelIndicationPanel>("mMixChannelPanel");
}

cSceneIndicationPanel* cSouthToolbar::GetScenesPanel() const
{
    return mRows->Get<cSceneIndicationPanel>("mScenesPanel");
}

// The button belongs to the holder and is shared, so the toolbar merely borrows it and gets null
// without a holder.
cSwitchWidget* cSouthToolbar::GetContextMenuButton()
{
    cOruUIManagerHolder* holder = mHolder;
    return holder ? holder->GetContextMenuButton() : nullptr;
}

// The button's visibility is set on every call, even when the recess already has the wanted state,
// because the button is shared. A repaint is requested only when the recess really changes.
void cSouthToolbar::SetContextMenuTabShown(bool shown)
{
    // The tab is the shared context-menu button in the recess: without a menu to open it is not offered at all.
    if (cSwitchWidget* button = GetContextMenuButton())
    {
        button->setVisible(shown);
    }
    if (shown == mRecessShown)
    {
        return;
    }
    mRecessShown = shown;
    cDrawingUtility::UpdateLater(this);
}

// Reached directly from the constructor or through the login signal, and effective once. It drops
// the signal connection, then uses the notification button as the mark that the widgets exist.
// Creation has to come before connection, since ConnectStatusWidgets uses most of the widgets
// without a null check.
void cSouthToolbar::InitialLoginOccured()
{
    cOruUIManagerHolder* holder = mHolder;
    if (holder && holder->GetUserProfileManager())
    {
        disconnect(holder->GetUserProfileManager(), &cUIUserProfileManager::InitialLogin, this,
                   &cSouthToolbar::InitialLoginOccured);
    }
    if (mNotificationButton)
    {
        return;
    }
    CreateStatusWidgets();
    ConnectStatusWidgets();
    GetMixChannelPanel()->show();
    GetMixChannelPanel()->SetMixChannel(holder ? holder->GetSelectedMixChannel() : nullptr);
}

// The toolbar owns the picture set in mImageSets, and the button is given a plain pointer to it,
// so sets must not be removed while buttons use them. Adding more sets moves the owning pointers
// but not the sets themselves.
cSwitchWidget* cSouthToolbar::NewImageButton(const char* resource, const QSize& size)
{
    mImageSets.push_back(std::unique_ptr<cSwitchImages>(cSwitchImageFiles::CreateSingleImage(resource, size)));
    auto* button = new cSwitchWidget(GetNotificationsFrame());
    button->SetImages(mImageSets.back().get());
    button->setFixedSize(size);
    return button;
}

// Inserts right behind the stretch, so each new widget lands to the left of the earlier ones. The
// calls in CreateStatusWidgets thus give, from left to right: talk, device, USB, warning, mic
// mixer logo, notification.
void cSouthToolbar::InsertStatusWidget(QWidget* widget)
{
    mNotificationsLayout->insertWidget(1, widget, 0);
}

void cSouthToolbar::CreateStatusWidgets()
{
    mNotificationButton = NewImageButton(":/Buttons/InformationButton_40x40.png", QSize(40, 40));
    mNotificationButton->setObjectName(QStringLiteral("mNotificationButton"));
    // A notification reported before the login has set the flag already, and the button appears
    // with it here.
    mNotificationButton->setVisible(mNotificationWaiting);
    InsertStatusWidget(mNotificationButton);

    // The number of inputs the automatic mic mixer holds (0 to 48), kept by the unit's mixer and linked both ways
    // with its current value at once; the logo below follows it.
    mAMMStateSwitch = new cSwitchWidget(GetNotificationsFrame());
    // The switch needs this name before the rows below are built, because the binding row refers
    // to it by name.
    mAMMStateSwitch->setObjectName(QStringLiteral("mAMMStateSwitch"));
    mAMMStateSwitch->SetNumberOfStates(kAMMStates);
    mAMMStateSwitch->hide();
    const cChannelModelConfiguration* configuration = cChannelModelConfiguration::Current();
    const QByteArray unitPrefix =
        QByteArray::fromStdString(configuration ? configuration->UnitPathPrefix() : std::string());
    new cFormRows(kAMMTable, this, FormRow::OnScreen(mHolder, unitPrefix));

    mAMMLogoButton = NewImageButton(":/Buttons/AMM_logo.png", QSize(56, 30));
    mAMMLogoButton->setObjectName(QStringLiteral("mAMMLogoButton"));
    connect(mAMMStateSwitch, &cSwitchWidget::StateChangedSignal, this, &cSouthToolbar::AMMStatusChanged);
    // The link has already fetched the current count before the signal was connected, so the
    // logo's first state is read from the switch and not awaited. A count of 0 hides it, 1 or more
    // shows it.
    mAMMLogoButton->setVisible(mAMMStateSwitch->GetCurrentState() != 0);
    InsertStatusWidget(mAMMLogoButton);

    mWarningButton = new cWarningNotificationButtonWidget(mHolder, GetNotificationsFrame());
    mWarningButton->setObjectName(QStringLiteral("mWarningButton"));
    mWarningButton->setFixedSize(40, 40);
    InsertStatusWidget(mWarningButton);

    // A toolbar whose dialog has another mode gets no USB button. mUSBButton then stays null,
    // which the connecting code and UpdateUSBButton check.
    if (!mDialog || mDialog->GetMode() == 0)
    {
        for (int i = 0; i < NUMBER_OF_USB_IMAGES; ++i)
        {
            mImageSets.push_back(
                std::unique_ptr<cSwitchImages>(cSwitchImageFiles::CreateSingleImage(kUSBImageFiles[i], QSize(40, 40))));
            mUSBImages[i] = mImageSets.back().get();
        }
        mUSBButton = new cSwitchWidget(GetNotificationsFrame());
        mUSBButton->setObjectName(QStringLiteral("mUSBButton"));
        mUSBButton->setFixedSize(40, 40);
        // Just a starting picture: UpdateUSBButton, called below, replaces it with the one for the
        // current flags.
        mUSBButton->SetImages(mUSBImages[USB_IMAGE_PLAY]);
        InsertStatusWidget(mUSBButton);
        UpdateUSBButton();
    }

    mDeviceButton = NewImageButton(":/Buttons/RivloButton_40x40.png", QSize(40, 40));
    mDeviceButton->setObjectName(QStringLiteral("mDeviceButton"));
    InsertStatusWidget(mDeviceButton);
    UpdateDeviceButton();

    {
        // The lock covers the creation of all the drivers and ends with this block, before the
        // remaining widgets are made.
        cRegistryLocker lock;
        for (int i = 0; i < kNumberOfDevices; ++i)
        {
            // The name is held in a variable so that its characters stay valid during the
            // constructor call. Device 0 gets "South Toolbar Device 0 Status".
            const QByteArray name = QStringLiteral("South Toolbar Device %1 Status").arg(i).toLocal8Bit();
            mDeviceDrivers[i] = new cRivloDeviceStatusDriver(static_cast<UBYTE>(i), this, name.constData());
        }
    }

    mTalkDisplay = new cTextDisplay(QStringLiteral("TALK"), SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_14_GREEN),
                                    GetNotificationsFrame());
    mTalkDisplay->setObjectName(QStringLiteral("mTalkDisplay"));
    mTalkDisplay->setFixedSize(80, 40);
    mTalkDisplay->SetAlignment(Qt::AlignCenter);
    mTalkDisplay->hide();
    InsertStatusWidget(mTalkDisplay);
}

// The buttons act on release, not on press. The device drivers need no null check, as
// CreateStatusWidgets has just filled every entry.
void cSouthToolbar::ConnectStatusWidgets()
{
    connect(mNotificationButton, &cSwitchWidget::Released, this, &cSouthToolbar::NotificationButtonPressed);
    connect(mAMMLogoButton, &cSwitchWidget::Released, this, &cSouthToolbar::AMMButtonPressed);
    if (mUSBButton)
    {
        connect(mUSBButton, &cSwitchWidget::Released, this, &cSouthToolbar::USBPlaybackButtonPressed);
    }
    connect(mDeviceButton, &cSwitchWidget::Released, this, &cSouthToolbar::RivloButtonPressed);
    cOruUIManagerHolder* holder = mHolder;
    if (holder && holder->GetCopyPasteResetManager())
    {
        connect(holder->GetCopyPasteResetManager(), &cUICopyPasteResetManager::StatusStringChanged, this,
                &cSouthToolbar::StatusMessage, Qt::QueuedConnection);
    }
    if (holder)
    {
        connect(holder, &cOruUIManagerHolder::TalkbackStateChanged, this, &cSouthToolbar::TalkbackStatusChanged);
    }
    for (cRivloDeviceStatusDriver* driver : mDeviceDrivers)
    {
        // Connected before the driver is linked, so that a state delivered by the linking is not
        // missed. The registry lock is taken only for the link, anew for each driver.
        connect(driver, &cRivloDeviceStatusDriver::IsConnectedChanged, this,
                &cSouthToolbar::RivloDeviceIsConnectedChanged);
        cRegistryLocker lock;
        driver->LinkToRepeater(false);
    }
}

bool cSouthToolbar::IsHomeScreenVisible() const
{
    cOruUIManagerHolder* holder = mHolder;
    const QWidget* home = holder ? holder->GetHomeScreen() : nullptr;
    return home && home->isVisible();
}

// Does nothing in a dialog of mode 1 or while the home screen is visible. Otherwise the flag is
// set even if the button does not exist yet, so that the report survives until the login.
void cSouthToolbar::ReportStatusNotificationWaiting()
{
    if ((mDialog && mDialog->GetMode() == 1) || IsHomeScreenVisible())
    {
        return;
    }
    mNotificationWaiting = true;
    if (mNotificationButton)
    {
        mNotificationButton->show();
    }
}

// The holder is told of the switch press first, then the dialog changes its screen. Either step is
// skipped if its object is missing.
void cSouthToolbar::ShowScreen(int tftSwitch, int screenState)
{
    if (cOruUIManagerHolder* holder = mHolder)
    {
        holder->PressTFTSwitch(static_cast<eTFTSwitchStates>(tftSwitch));
    }
    if (mDialog)
    {
        mDialog->SetScreenState(screenState);
    }
}

// Leaves everything alone when the home screen is already visible, so the channel selection
// survives such a press. Otherwise it selects the strip STRIP_NONE, which clears the selection,
// before the dialog changes to the home state.
void cSouthToolbar::ShowHomePage()
{
    if (IsHomeScreenVisible())
    {
        return;
    }
    cOruUIManagerHolder* holder = mHolder;
    if (holder)
    {
        holder->PressTFTSwitch(TFT_SWITCH_PROCESSING);
        if (cOruUIChannelSelectListener* select = holder->GetChannelSelectListener())
        {
            select->SelectChannel(sChannelStripKey{STRIP_NONE, 0});
        }
    }
    if (mDialog)
    {
        mDialog->SetScreenState(SCREEN_STATE_HOME);
    }
}

// Only goes to the home page. The button itself stays until NotificationsChecked clears the flag
// and hides it.
void cSouthToolbar::NotificationButtonPressed()
{
    ShowHomePage();
}

void cSouthToolbar::RivloButtonPressed()
{
    ShowHomePage();
}

// Clears the flag as well as the button; with the flag left set, widgets created later would show
// the button again.
void cSouthToolbar::NotificationsChecked()
{
    mNotificationWaiting = false;
    if (mNotificationButton)
    {
        mNotificationButton->hide();
    }
}

void cSouthToolbar::AMMButtonPressed()
{
    ShowScreen(TFT_SWITCH_SETUP, SCREEN_STATE_AMM);
}

void cSouthToolbar::USBPlaybackButtonPressed()
{
    ShowScreen(TFT_SWITCH_SETUP, SCREEN_STATE_USB_AUDIO);
}

void cSouthToolbar::USBAudioPlayStateChange(int State)
{
    mUSBPlayActive = State == kPlaybackPlaying;
    UpdateUSBButton();
}

void cSouthToolbar::USBAudioRecordStateChange(QProcess::ProcessState State)
{
    // QProcess also has a Starting state, and it counts as recording here.
    mUSBRecordActive = State != QProcess::NotRunning;
    UpdateUSBButton();
}

void cSouthToolbar::USBAudioDiskSpaceStateChange(int State)
{
    // Every state other than OK counts as low space, so a state added later would show the warning
    // picture while recording.
    mUSBDiskSpaceLow = State != USB_AUDIO_DISK_SPACE_OK;
    UpdateUSBButton();
}

// Picks the picture from the three flags, which are kept up to date even without a button. Low
// space matters only while recording and then outranks playback: record, play and low space give
// the space-low picture, record and play give the combined one, and low space alone gives idle.
void cSouthToolbar::UpdateUSBButton()
{
    if (!mUSBButton)
    {
        return;
    }
    eUSBImage image = USB_IMAGE_IDLE;
    if (mUSBRecordActive)
    {
        image = mUSBDiskSpaceLow ? USB_IMAGE_SPACE_LOW : mUSBPlayActive ? USB_IMAGE_PLAY_RECORD : USB_IMAGE_RECORD;
    }
    else if (mUSBPlayActive)
    {
        image = USB_IMAGE_PLAY;
    }
    mUSBButton->SetImages(mUSBImages[image]);
    mUSBButton->show();
}

// Returns the pictures now in use, or null when this toolbar has no USB button.
const cSwitchImages* cSouthToolbar::GetUSBImages() const
{
    return mUSBButton ? mUSBButton->GetImages() : nullptr;
}

void cSouthToolbar::TalkbackStatusChanged(bool Status)
{
    if (mTalkDisplay)
    {
        mTalkDisplay->setVisible(Status);
    }
}

void cSouthToolbar::RivloDeviceIsConnectedChanged(bool IsConnected, UBYTE Id)
{
    // The number indexes mDeviceConnected, so an unknown device is logged and dropped before the
    // array is touched.
    if (Id >= kNumberOfDevices)
    {
        LOG_ERROR("Unhandled remote device %d", static_cast<int>(Id));
        return;
    }
    mDeviceConnected[Id] = IsConnected;
    UpdateDeviceButton();
}

// One button stands for all the devices: it shows while at least one is connected. If two are
// connected and one leaves, it stays; when the second leaves, it hides.
void cSouthToolbar::UpdateDeviceButton()
{
    bool any = false;
    for (bool connected : mDeviceConnected)
    {
        any = any || connected;
    }
    if (mDeviceButton)
    {
        mDeviceButton->setVisible(any);
    }
}

// The status is the number of inputs in the mic mixer, so a change from 3 to 2 keeps the logo and
// a change to 0 hides it.
void cSouthToolbar::AMMStatusChanged(UBYTE Status)
{
    if (mAMMLogoButton)
    {
        mAMMLogoButton->setVisible(Status != 0);
    }
}

// A message replaces the whole row of status widgets, and an empty string brings the row back. The
// widgets keep their own visibility meanwhile, because only the frame around them is hidden.
void cSouthToolbar::StatusMessage(QString Status)
{
    cTextDisplay* display = GetStatusTextDisplay();
    display->SetText(Status);
    const bool shown = !Status.isEmpty();
    display->setVisible(shown);
    GetNotificationsFrame()->setVisible(!shown);
}

// Draws the bar's outline clockwise from the bottom left corner, with the two upper corners
// rounded by 10 pixels. The half pixels put the lines on pixel centres, and the lower edge lies
// half a pixel below the pixmap.
QPixmap cSouthToolbar::PaintBackground(bool recessed) const
{
    const int w = width();
    const int h = height();
    QPixmap pixmap = cDrawingUtility::NewTransparentPixmap(size());
    QPainter painter(&pixmap);
    cDrawingUtility::SetRenderHints(&painter);
    QPainterPath path;
    path.moveTo(0.5, h + 0.5);
    path.lineTo(0.5, 10.5);
    cDrawingUtility::DrawClockwiseQuarterEllipse(&path, ELLIPSE_SECTOR_TOP_LEFT, 10);
    if (recessed)
    {
        // A recess about 90 pixels wide and 20 deep in the middle of the top edge, where a form's context-menu
        // tab sits.
        const qreal middle = w / 2.0;
        // At the usual width of 790 the middle is 395: the edge runs to 340.5, rounds down to x =
        // 350.5, drops to y = 20.5, runs to 439.5 and rises again to round back into the top edge.
        // The opening is thus 89 pixels wide.
        path.lineTo(middle - 54.5, 0.5);
        cDrawingUtility::DrawClockwiseQuarterEllipse(&path, ELLIPSE_SECTOR_TOP_RIGHT, 10);
        path.lineTo(path.currentPosition().x(), 20.5);
        path.lineTo(middle + 44.5, 20.5);
        path.lineTo(middle + 44.5, 10.5);
        cDrawingUtility::DrawClockwiseQuarterEllipse(&path, ELLIPSE_SECTOR_TOP_LEFT, 10);
    }
    path.lineTo(w - 10.5, 0.5);
    cDrawingUtility::DrawClockwiseQuarterEllipse(&path, ELLIPSE_SECTOR_TOP_RIGHT, 10);
    path.lineTo(w - 0.5, h + 0.5);
    path.closeSubpath();
    PaintBar(&painter, path, w, h);
    return pixmap;
}

// Both pictures are made together from the current size, so showing or hiding the recess needs
// just a repaint. After a change of size both have to be built again.
void cSouthToolbar::RebuildBackground()
{
    mPlainBackground = PaintBackground(false);
    mRecessedBackground = PaintBackground(true);
}
