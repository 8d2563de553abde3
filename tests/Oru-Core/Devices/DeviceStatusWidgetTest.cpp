#include "DevicePanelProbe.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "kit/EventCapture.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"
#include "kit/RouterFixture.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QSet>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

// The home screen's device panels and their rows, against a stand-in for the engine's repeater.
namespace
{
constexpr UBYTE kLink = 2;

// Hears the rows' waiting notifications, as the south toolbar does.
class cToolbarStandIn : public QObject
{
    Q_OBJECT

public:
    int mWaiting = 0;

public slots:
    void ReportStatusNotificationWaiting() { ++mWaiting; }
};

class DeviceStatusWidgetTest : public cRouterFixture
{
protected:
    void SetUp() override
    {
        cRouterFixture::SetUp();
        mRepeater = std::make_unique<cRecordingListener>(cRivloDeviceStatusDriver::kRepeaterName, 0x30);
        mProbe = std::make_unique<sDevicePanelProbe>(kLink);
        mPanel = mProbe->mPanel.get();
        mSyncLock = mProbe->mSyncLock;
        mQOS = mProbe->mQOS;
        mFirmware = mProbe->mFirmware;
        LinkAll();
    }
    void TearDown() override
    {
        mProbe.reset();
        mRepeater.reset();
        cRouterFixture::TearDown();
    }
    void Send(const cNetObject& to, UWORD method, const std::vector<UBYTE>& data)
    {
        mRepeater->Send(to.GetHandle(), method, data);
        Drain();
        QApplication::sendPostedEvents();
    }
    std::vector<std::string> TemporaryTexts() const { return mProbe->TemporaryTexts(); }
    bool TemporaryListShown() const
    {
        return !mPanel->GetTemporaryNotificationsListbox()->isHidden() &&
               !mPanel->GetClearNotificationsButton()->isHidden();
    }
    static eDeviceStatus RowStatus(const cDeviceStatusNotificationWrapper* row)
    {
        return sDevicePanelProbe::RowStatus(row);
    }

    std::unique_ptr<cRecordingListener> mRepeater;
    std::unique_ptr<sDevicePanelProbe> mProbe;
    cRivloDeviceStatusWidget* mPanel = nullptr;
    cDeviceAudioSyncLockNotificationWidget* mSyncLock = nullptr;
    cDeviceQOSNotificationWidget* mQOS = nullptr;
    cDeviceFirmwareUpdatingNotificationWidget* mFirmware = nullptr;
};
} // namespace

// The panel's layout, names and texts; each row once (a second request logs once per kind and gives null).
TEST_F(DeviceStatusWidgetTest, LayoutNamesAndRows)
{
    EXPECT_EQ(mPanel->GetPanelName(), "Device 2");
    EXPECT_EQ(mPanel->GetDeviceName(), "Device 2");
    EXPECT_EQ(std::string(mPanel->GetName()), "Home Screen Device 2 Status");
    EXPECT_EQ(mPanel->objectName(), "cDeviceStatusWidget");
    EXPECT_EQ(mPanel->size(), QSize(283, 267));
    EXPECT_EQ(mPanel->focusPolicy(), Qt::ClickFocus);
    EXPECT_FALSE(mPanel->IsConnected());
    auto* layout = mPanel->findChild<QVBoxLayout*>("mLayout");
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->spacing(), 5);
    EXPECT_EQ(layout->contentsMargins(), QMargins(10, 10, 10, 10));
    ASSERT_EQ(layout->count(), 4);
    auto* persistent = mPanel->findChild<QVBoxLayout*>("mPersistentNotificationsLayout");
    EXPECT_EQ(layout->itemAt(0)->layout(), persistent);
    EXPECT_EQ(persistent->spacing(), 0);
    EXPECT_EQ(persistent->contentsMargins(), QMargins(5, 0, 15, 0));
    EXPECT_EQ(layout->itemAt(1)->widget(), mPanel->GetTemporaryNotificationsListbox());
    EXPECT_EQ(mPanel->GetTemporaryNotificationsListbox()->objectName(), "mTemporaryNotificationsListbox");
    EXPECT_EQ(layout->itemAt(2)->spacerItem(), mPanel->GetSpacer());
    EXPECT_EQ(layout->stretch(1), 1);
    EXPECT_EQ(layout->stretch(2), 1);
    EXPECT_EQ(layout->itemAt(3)->layout()->objectName(), "horizontalLayout");
    cSwitchWidget* clear = mPanel->GetClearNotificationsButton();
    EXPECT_EQ(clear->objectName(), "mClearNotificationsButton");
    EXPECT_EQ(clear->minimumSize(), QSize(100, 30));
    EXPECT_EQ(clear->GetLabelText(), "Clear");
    EXPECT_FALSE(TemporaryListShown());

    EXPECT_EQ(std::string(mSyncLock->GetName()), "Home Screen Device 2 Sync Lock Notification");
    EXPECT_EQ(std::string(mQOS->GetName()), "Home Screen Device 2 QOS Notification");
    EXPECT_EQ(std::string(mFirmware->GetName()), "Home Screen Device 2 Updating Notification");
    EXPECT_EQ(mSyncLock->GetPersistentNotification()->GetDescription(), "Audio Sync Lock");
    EXPECT_EQ(mQOS->GetPersistentNotification()->GetDescription(), "Q.O.S.");
    EXPECT_EQ(mFirmware->GetPersistentNotification()->GetDescription(), "Firmware update in progress");
    EXPECT_EQ(mSyncLock->height(), 30);
    EXPECT_TRUE(mFirmware->isHidden());
    EXPECT_EQ(persistent->count(), 3);
    EXPECT_EQ(mPanel->GetPersistentNotifications().size(), 3);

    cLogCapture log;
    EXPECT_EQ(mPanel->AddAudioSyncLockNotification(), nullptr);
    EXPECT_EQ(mPanel->AddQOSNotification(), nullptr);
    EXPECT_EQ(mPanel->AddFirmwareUpdateNotification(), nullptr);
    EXPECT_EQ(log.Count("This device already has an Audio Sync Lock notifier"), 1);
    EXPECT_EQ(log.Count("This device already has a Q.O.S. notifier"), 1);
    EXPECT_EQ(log.Count("This device already has a Firmware Updating notifier"), 1);
    EXPECT_EQ(persistent->count(), 3);
}

// The links: the panel hears connected (0x1004 + n) and description (0x1020 + n) with their current values;
// the sync lock (0x1014 + n) and firmware (0x1018 + n) rows likewise, the QOS row (0x101C + n) without.
TEST_F(DeviceStatusWidgetTest, LinksToTheLinksParametersOfTheRepeater)
{
    struct sLink
    {
        UWORD mRepeaterParameter;
        UWORD mHandle;
        UWORD mMethod;
        bool mInformNow;
    };
    std::vector<sLink> links;
    for (const cKivNetMessage& message : mRepeater->WithMethod(M_OBJECT_ADD_TO_INFORM_LIST))
    {
        links.push_back({message.GetUWORD(6), message.GetUWORD(2), message.GetUWORD(4), message.GetUBYTE(9) != 0});
    }
    ASSERT_EQ(links.size(), 5u);
    auto find = [&](UWORD parameter) {
        for (const sLink& link : links)
        {
            if (link.mRepeaterParameter == parameter)
            {
                return link;
            }
        }
        return sLink{0, 0, 0, false};
    };
    EXPECT_EQ(find(0x1006).mMethod, 0x1000);
    EXPECT_EQ(find(0x1022).mMethod, 0x1003);
    for (UWORD row : {0x1016, 0x101E, 0x101A})
    {
        EXPECT_EQ(find(row).mMethod, 0x1000) << row;
    }
    EXPECT_EQ(find(0x1006).mHandle, mPanel->GetHandle());
    EXPECT_TRUE(find(0x1006).mInformNow);
    EXPECT_EQ(find(0x1022).mHandle, mPanel->GetHandle());
    EXPECT_EQ(find(0x1016).mHandle, mSyncLock->GetHandle());
    EXPECT_TRUE(find(0x1016).mInformNow);
    EXPECT_EQ(find(0x101E).mHandle, mQOS->GetHandle());
    EXPECT_FALSE(find(0x101E).mInformNow);
    EXPECT_EQ(find(0x101A).mHandle, mFirmware->GetHandle());
    EXPECT_TRUE(find(0x101A).mInformNow);
}

// Connected and description messages set the panel and reach the screens as signals; the description becomes
// the device name the rows write to the event log.
TEST_F(DeviceStatusWidgetTest, ConnectionAndDescription)
{
    std::vector<std::string> heard;
    QObject::connect(mPanel, &cRivloDeviceStatusWidget::IsConnectedChanged,
                     [&](bool connected) { heard.push_back(connected ? "connected" : "disconnected"); });
    QObject::connect(mPanel, &cRivloDeviceStatusWidget::DescriptionChanged,
                     [&](QString text) { heard.push_back(text.toStdString()); });
    Send(*mPanel, 0x1000, {1});
    Send(*mPanel, 0x1003, {'R', 'i', 'v', 'l', 'o', 0, 'x'});
    EXPECT_TRUE(mPanel->IsConnected());
    EXPECT_EQ(mPanel->GetDeviceName(), "Rivlo");
    EXPECT_EQ(mPanel->GetPanelName(), "Device 2");
    EXPECT_EQ(heard, (std::vector<std::string>{"connected", "Rivlo"}));
    cLogCapture log;
    Send(*mPanel, 0x1000, {});
    EXPECT_EQ(log.Count("Device status message 0x1000 without data"), 1);
}

// No lock before the first lock is shown (red cross) but never logged; after a first lock a loss is logged while
// the device is connected, and a regained lock is announced once, however often it is reported while the
// announcement is still shown.
TEST_F(DeviceStatusWidgetTest, SyncLockRow)
{
    cEventCapture events;
    Send(*mSyncLock, 0x1000, {0});
    EXPECT_EQ(RowStatus(mSyncLock), DEVICE_STATUS_ERROR);
    EXPECT_EQ(mPanel->GetCurrentStatus(), DEVICE_STATUS_ERROR);
    EXPECT_TRUE(events.Events().empty());

    Send(*mSyncLock, 0x1000, {1});
    EXPECT_EQ(RowStatus(mSyncLock), DEVICE_STATUS_OK);
    EXPECT_TRUE(TemporaryTexts().empty()) << "the first lock is not a recovery";
    EXPECT_TRUE(mSyncLock->HadLock());

    Send(*mSyncLock, 0x1000, {0});
    EXPECT_TRUE(events.Events().empty()) << "the device is not connected";
    Send(*mPanel, 0x1000, {1});
    Send(*mPanel, 0x1003, {'S', 't', 'a', 'g', 'e', 0});
    Send(*mSyncLock, 0x1000, {0});
    EXPECT_EQ(events.Count("Stage lost audio sync lock"), 1);

    Send(*mSyncLock, 0x1000, {1});
    Send(*mSyncLock, 0x1000, {1});
    EXPECT_EQ(TemporaryTexts(), (std::vector<std::string>{"Recovered audio sync lock"}));
    EXPECT_EQ(events.Count("Stage recovered audio sync lock"), 1);
    EXPECT_EQ(mPanel->GetCurrentStatus(), DEVICE_STATUS_INFORMATION);
    EXPECT_TRUE(TemporaryListShown());

    // A new loss takes the announcement away again.
    Send(*mSyncLock, 0x1000, {0});
    EXPECT_TRUE(TemporaryTexts().empty());
    EXPECT_FALSE(mSyncLock->HasTemporaryNotification());
    EXPECT_EQ(mProbe->mStatusChanges, (std::vector<eDeviceStatus>{DEVICE_STATUS_ERROR, DEVICE_STATUS_OK, DEVICE_STATUS_ERROR,
                                                          DEVICE_STATUS_OK, DEVICE_STATUS_INFORMATION,
                                                          DEVICE_STATUS_ERROR}));
}

// Every QOS error is a warning and an event, connected or not, and (re)starts the 30 s timer; when it runs out
// the row is OK and announces the recovery.
TEST_F(DeviceStatusWidgetTest, QOSRow)
{
    cEventCapture events;
    Send(*mQOS, 0x1000, {});
    EXPECT_EQ(RowStatus(mQOS), DEVICE_STATUS_WARNING);
    EXPECT_EQ(mPanel->GetCurrentStatus(), DEVICE_STATUS_WARNING);
    EXPECT_EQ(events.Count("QOS error on Device 2"), 1);
    QTimer& timer = mQOS->GetErrorTimer();
    EXPECT_TRUE(timer.isActive());
    EXPECT_TRUE(timer.isSingleShot());
    EXPECT_EQ(timer.interval(), 30000);
    // A second error restarts the wait.
    timer.stop();
    Send(*mQOS, 0x1000, {});
    EXPECT_TRUE(timer.isActive());
    EXPECT_GT(timer.remainingTime(), 29000);
    EXPECT_EQ(events.Count("QOS error on Device 2"), 2);

    mQOS->ErrorTimeout();
    EXPECT_EQ(RowStatus(mQOS), DEVICE_STATUS_OK);
    EXPECT_EQ(TemporaryTexts(), (std::vector<std::string>{"Recovered from QOS error"}));
    EXPECT_EQ(mPanel->GetCurrentStatus(), DEVICE_STATUS_INFORMATION);
}

// The firmware row by update state: shown while updating (information) and after a failure (error, announced);
// hidden and OK when idle (announcement dismissed) or updated (announced).
TEST_F(DeviceStatusWidgetTest, FirmwareRow)
{
    Send(*mFirmware, 0x1000, {1, 0, 0, 0});
    EXPECT_FALSE(mFirmware->isHidden());
    EXPECT_EQ(RowStatus(mFirmware), DEVICE_STATUS_INFORMATION);
    Send(*mFirmware, 0x1000, {3});
    EXPECT_FALSE(mFirmware->isHidden());
    EXPECT_EQ(RowStatus(mFirmware), DEVICE_STATUS_ERROR);
    EXPECT_EQ(mFirmware->GetPersistentNotification()->GetIcon().cacheKey(),
              cDeviceStatusWidget::GetStatusIcon(DEVICE_STATUS_ERROR).cacheKey());
    EXPECT_EQ(TemporaryTexts(), (std::vector<std::string>{"Firmware update failed"}));
    Send(*mFirmware, 0x1000, {0});
    EXPECT_TRUE(mFirmware->isHidden());
    EXPECT_EQ(RowStatus(mFirmware), DEVICE_STATUS_OK);
    EXPECT_TRUE(TemporaryTexts().empty());
    EXPECT_FALSE(TemporaryListShown());
    Send(*mFirmware, 0x1000, {1});
    Send(*mFirmware, 0x1000, {2});
    EXPECT_TRUE(mFirmware->isHidden());
    EXPECT_EQ(TemporaryTexts(), (std::vector<std::string>{"Device firmware updated"}));
    Send(*mFirmware, 0x1000, {9});
    EXPECT_EQ(mFirmware->GetUpdateState(), 9);
    EXPECT_EQ(TemporaryTexts(), (std::vector<std::string>{"Device firmware updated"})) << "an unknown state changes nothing else";
}

// The overall status: the most severe row, at least information while temporary notifications are shown; Clear
// removes every temporary one (including a row's), hides the list and the button, and the status falls back.
TEST_F(DeviceStatusWidgetTest, OverallStatusAndClear)
{
    Send(*mSyncLock, 0x1000, {1});
    mPanel->AddNotification("Scene 3 recalled", DEVICE_STATUS_INFORMATION, false);
    mPanel->AddNotification("Scene 4 recalled", DEVICE_STATUS_INFORMATION, false);
    EXPECT_EQ(mPanel->GetCurrentStatus(), DEVICE_STATUS_INFORMATION);
    EXPECT_EQ(mPanel->GetTemporaryNotificationsListbox()->GetItemCount(), 2);
    Send(*mQOS, 0x1000, {});
    EXPECT_EQ(mPanel->GetCurrentStatus(), DEVICE_STATUS_WARNING);
    mQOS->ErrorTimeout();
    EXPECT_EQ(mQOS->GetTemporaryNotification(), mPanel->GetTemporaryNotifications().last());
    EXPECT_EQ(mPanel->GetCurrentStatus(), DEVICE_STATUS_INFORMATION);

    // A persistent notification of its own.
    cDeviceStatusNotification* warning = mPanel->AddNotification("Fan", DEVICE_STATUS_WARNING, true);
    EXPECT_EQ(mPanel->GetCurrentStatus(), DEVICE_STATUS_WARNING);
    EXPECT_EQ(mPanel->GetPersistentNotifications().last(), warning);

    emit mPanel->GetClearNotificationsButton()->Released();
    EXPECT_TRUE(mPanel->GetTemporaryNotifications().isEmpty());
    EXPECT_EQ(mPanel->GetTemporaryNotificationsListbox()->GetItemCount(), 0);
    EXPECT_FALSE(mQOS->HasTemporaryNotification());
    EXPECT_FALSE(TemporaryListShown());
    EXPECT_EQ(mPanel->GetCurrentStatus(), DEVICE_STATUS_WARNING);
    delete warning->GetWrapper();
    EXPECT_EQ(mPanel->GetCurrentStatus(), DEVICE_STATUS_OK);
    EXPECT_EQ(mPanel->GetPersistentNotifications().size(), 3);
}

// The icons of the four states, and the failures the panel and its rows report.
TEST_F(DeviceStatusWidgetTest, IconsAndFailures)
{
    for (eDeviceStatus status : {DEVICE_STATUS_OK, DEVICE_STATUS_INFORMATION, DEVICE_STATUS_WARNING,
                                 DEVICE_STATUS_ERROR})
    {
        EXPECT_EQ(cDeviceStatusWidget::GetStatusIcon(status).size(), QSize(18, 18)) << status;
    }
    cLogCapture log;
    EXPECT_TRUE(cDeviceStatusWidget::GetStatusIcon(static_cast<eDeviceStatus>(4)).isNull());
    EXPECT_EQ(log.Count("Unhandled eDeviceStatus"), 1);

    // A notification neither list holds, a row told of another's notification, a second announcement.
    cDeviceStatusWidget other("Other");
    delete new cDeviceStatusNotification(&other, nullptr, nullptr, "stray", DEVICE_STATUS_OK);
    EXPECT_EQ(log.Count("Attempting to remove a non-existent Notification"), 1);
    mSyncLock->ForgetNotification(mQOS->GetPersistentNotification());
    EXPECT_EQ(log.Count("Can't dismiss unknown notification"), 1);
    mSyncLock->SpawnTemporaryNotification("one");
    mSyncLock->SpawnTemporaryNotification("two");
    EXPECT_EQ(log.Count("Wrapper already has temporary notification!"), 1);
    EXPECT_EQ(TemporaryTexts(), (std::vector<std::string>{"one"}));
    cLogCapture quiet;
    Send(*mSyncLock, 0x1000, {});
    EXPECT_EQ(quiet.Count("Device notification message 0x1000 without data"), 1);
}

// Messages arrive on the dispatch thread: the rows' status changes and announcements wait for the panel's
// thread, and the panel's signals reach a screen there.
TEST_F(DeviceStatusWidgetTest, RowsApplyChangesOnTheirOwnThread)
{
    Send(*mSyncLock, 0x1000, {1});
    cKivNetMessage lost;
    lost.mMethod = 0x1000;
    lost.SetLength(1);
    lost.SetUBYTE(0, 0);
    cKivNetMessage firmware;
    firmware.mMethod = 0x1000;
    firmware.SetLength(1);
    firmware.SetUBYTE(3, 0);
    std::thread dispatch([&] {
        mSyncLock->EntrypointMessage(&lost);
        mFirmware->EntrypointMessage(&firmware);
    });
    dispatch.join();
    EXPECT_EQ(RowStatus(mSyncLock), DEVICE_STATUS_OK) << "not yet applied";
    EXPECT_TRUE(mFirmware->isHidden());
    EXPECT_TRUE(TemporaryTexts().empty());
    QApplication::sendPostedEvents();
    EXPECT_EQ(RowStatus(mSyncLock), DEVICE_STATUS_ERROR);
    EXPECT_FALSE(mFirmware->isHidden());
    EXPECT_EQ(TemporaryTexts(), (std::vector<std::string>{"Firmware update failed"}));
    EXPECT_EQ(mPanel->GetCurrentStatus(), DEVICE_STATUS_ERROR);
}

// Whether every fully opaque pixel of the icon shows unchanged in the picture (the icon's soft edges blend with the
// ground under them); an icon without opaque pixels matches nothing.
static bool OpaquePixelsMatch(const QImage& picture, const QImage& icon)
{
    int opaque = 0;
    for (int y = 0; y < icon.height(); ++y)
    {
        for (int x = 0; x < icon.width(); ++x)
        {
            if (qAlpha(icon.pixel(x, y)) == 255)
            {
                ++opaque;
                if (picture.pixel(x, y) != icon.pixel(x, y))
                {
                    return false;
                }
            }
        }
    }
    return opaque > 0;
}

// A row paints its text at the left and its icon with its right edge 15 pixels from the row's.
TEST_F(DeviceStatusWidgetTest, RowsPaintTextAndIcon)
{
    Send(*mSyncLock, 0x1000, {0});
    const QImage image = mSyncLock->grab().toImage();
    const QImage icon = cDeviceStatusWidget::GetStatusIcon(DEVICE_STATUS_ERROR).convertToFormat(image.format());
    QPoint found(-1, -1);
    for (int y = 0; y + 18 <= image.height() && found.x() < 0; ++y)
    {
        for (int x = 0; x + 18 <= image.width(); ++x)
        {
            if (OpaquePixelsMatch(image.copy(x, y, 18, 18), icon))
            {
                found = QPoint(x, y);
                break;
            }
        }
    }
    EXPECT_EQ(found, QPoint(image.width() - 15 - 18, (30 - 18) / 2));
    // The text "Audio Sync Lock" leaves more than one colour in the row's left part.
    QSet<QRgb> colours;
    for (int y = 0; y < 30; ++y)
    {
        for (int x = 0; x < 100; ++x)
        {
            colours.insert(image.pixel(x, y));
        }
    }
    EXPECT_GT(colours.size(), 1);
}

// A row reports a waiting notification to the south toolbar when its status rises and when it announces
// something; a falling status reports nothing.
TEST_F(DeviceStatusWidgetTest, RowsReportWaitingNotificationsToTheToolbar)
{
    cToolbarStandIn toolbar;
    cDeviceStatusNotificationWrapper::SetStatusNotificationReceiver(&toolbar);
    cDeviceStatusWidget panel("Surface");
    cDeviceStatusNotification* notification = panel.AddNotification("Fan", DEVICE_STATUS_OK, true);
    cDeviceStatusNotificationWrapper* row = notification->GetWrapper();
    cDeviceStatusNotificationWrapper::SetStatusNotificationReceiver(nullptr);
    row->SetStatus(DEVICE_STATUS_WARNING);
    EXPECT_EQ(toolbar.mWaiting, 1);
    row->SetStatus(DEVICE_STATUS_OK);
    EXPECT_EQ(toolbar.mWaiting, 1);
    row->SpawnTemporaryNotification("Fan recovered");
    EXPECT_EQ(toolbar.mWaiting, 2);
    EXPECT_EQ(panel.GetCurrentStatus(), DEVICE_STATUS_INFORMATION);
}

#include "DeviceStatusWidgetTest.moc"
