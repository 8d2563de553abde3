// The home screen's device panel against the whole engine on the simulated board: the engine's device status
// repeater (made after the engine root, as the application makes it) fed by the stage-box link, with stage
// boxes plugged into the simulated link.

#include "Common/Audio/Core/MardoBox.h"
#include "Common/Audio/IO/RivloDeviceStatusRepeater.h"
#include "DevicePanelProbe.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "kit/EngineRootFixture.h"
#include "kit/EventCapture.h"

#include <QApplication>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using sBox = cSimulatedStageBoxLink::sStageBox;
constexpr UBYTE kSyncLockBit = 0x40;
constexpr UBYTE kQOSBit = 0x02;

class DeviceStatusEngineTest : public cEngineRootFixture
{
protected:
    void SetUp() override
    {
        cEngineRootFixture::SetUp();
        mBoard->StageBoxLink().SetPortUp(1, true);
        ASSERT_EQ(BuildEngine().GetStatus(), cMardoBox::STATUS_STARTED);
        mRepeater = std::make_unique<cRivloDeviceStatusRepeater>();
        mProbe = std::make_unique<sDevicePanelProbe>(0);
        mPanel = mProbe->mPanel.get();
        mSyncLock = mProbe->mSyncLock;
        mQOS = mProbe->mQOS;
        mFirmware = mProbe->mFirmware;
        LinkAll(200);
        QApplication::sendPostedEvents();
    }
    void TearDown() override
    {
        {
            cRegistryLocker lock;
            mProbe.reset();
            mRepeater.reset();
        }
        cEngineRootFixture::TearDown();
    }
    static sBox Velta(UBYTE macLow, UBYTE major = 1, UBYTE minor = 41)
    {
        sBox box;
        box.mMAC = {macLow, 0x22, 0x33, 0x44, 0xC1, 0x00};
        box.mBoardId = 0;
        box.mPort = 1;
        box.mVersionMajor = major;
        box.mVersionMinor = minor;
        return box;
    }
    // Action ticks of the engine (40 ms each on the console) until the condition holds; the ticks it took, or
    // -1 after the limit. The condition is also seen after every tick's GUI work.
    int RunUntil(const std::function<bool()>& done, int limit)
    {
        for (int tick = 0; tick <= limit; ++tick)
        {
            if (done())
            {
                return tick;
            }
            Tick();
            mEngine->ServiceUSB();
            Drain();
            QApplication::sendPostedEvents();
            if (mWatch)
            {
                mWatch();
            }
        }
        return -1;
    }
    void Run(int ticks)
    {
        RunUntil([] { return false; }, ticks - 1);
    }
    std::vector<std::string> TemporaryTexts() const { return mProbe->TemporaryTexts(); }
    static eDeviceStatus RowStatus(const cDeviceStatusNotificationWrapper* row)
    {
        return sDevicePanelProbe::RowStatus(row);
    }
    QImage PanelIcon() const { return cDeviceStatusWidget::GetStatusIcon(mPanel->GetCurrentStatus()); }

    std::unique_ptr<cRivloDeviceStatusRepeater> mRepeater;
    std::unique_ptr<sDevicePanelProbe> mProbe;
    cRivloDeviceStatusWidget* mPanel = nullptr;
    cDeviceAudioSyncLockNotificationWidget* mSyncLock = nullptr;
    cDeviceQOSNotificationWidget* mQOS = nullptr;
    cDeviceFirmwareUpdatingNotificationWidget* mFirmware = nullptr;
    std::function<void()> mWatch;
};
} // namespace

// Before a device: no lock shown as an error, nothing logged. A stage box connects (its description becomes the
// device name), gains the lock, loses it (logged), regains it (announced and logged), reports quality-of-service
// errors (a warning and an event each); the overall status and its icon follow, and Clear takes the
// announcements away.
TEST_F(DeviceStatusEngineTest, ADeviceConnectsLosesSyncLockAndReportsQOSErrors)
{
    cEventCapture events;
    EXPECT_FALSE(mPanel->IsConnected());
    EXPECT_EQ(RowStatus(mSyncLock), DEVICE_STATUS_ERROR) << "the repeater's current value: no lock";
    EXPECT_EQ(mPanel->GetCurrentStatus(), DEVICE_STATUS_ERROR);
    EXPECT_EQ(PanelIcon(), QImage(":/Icons/Red_Cross_18x18.png"));

    std::vector<std::string> connections;
    QObject::connect(mPanel, &cRivloDeviceStatusWidget::IsConnectedChanged,
                     [&](bool connected) { connections.push_back(connected ? "connected" : "disconnected"); });
    const int box = mBoard->StageBoxLink().AddBox(Velta(0x41));
    ASSERT_GE(RunUntil([&] { return mPanel->IsConnected(); }, 100), 0);
    EXPECT_EQ(connections, (std::vector<std::string>{"connected"}));
    ASSERT_GE(RunUntil([&] { return mPanel->GetDeviceName() == "Rivlo (Velta1)"; }, 10), 0);
    EXPECT_EQ(mPanel->GetPanelName(), "Device 0");

    mBoard->StageBoxLink().SetBoxStatus(box, kSyncLockBit);
    ASSERT_GE(RunUntil([&] { return RowStatus(mSyncLock) == DEVICE_STATUS_OK; }, 50), 0);
    EXPECT_TRUE(TemporaryTexts().empty()) << "the first lock is no recovery";
    EXPECT_EQ(mPanel->GetCurrentStatus(), DEVICE_STATUS_OK);
    EXPECT_EQ(PanelIcon(), QImage(":/Icons/Green_Tick_18x18.png"));

    mBoard->StageBoxLink().SetBoxStatus(box, 0);
    ASSERT_GE(RunUntil([&] { return RowStatus(mSyncLock) == DEVICE_STATUS_ERROR; }, 50), 0);
    EXPECT_EQ(events.Count("Rivlo (Velta1) lost audio sync lock"), 1);
    mBoard->StageBoxLink().SetBoxStatus(box, kSyncLockBit);
    ASSERT_GE(RunUntil([&] { return RowStatus(mSyncLock) == DEVICE_STATUS_OK; }, 50), 0);
    EXPECT_EQ(events.Count("Rivlo (Velta1) recovered audio sync lock"), 1);
    EXPECT_EQ(TemporaryTexts(), (std::vector<std::string>{"Recovered audio sync lock"}));
    EXPECT_EQ(mPanel->GetCurrentStatus(), DEVICE_STATUS_INFORMATION);
    EXPECT_EQ(PanelIcon(), QImage(":/Icons/Blue_Exclamation_18x18.png"));

    // A quality-of-service flag comes on: one error.
    mBoard->StageBoxLink().SetBoxStatus(box, kSyncLockBit | kQOSBit);
    ASSERT_GE(RunUntil([&] { return RowStatus(mQOS) == DEVICE_STATUS_WARNING; }, 50), 0);
    Run(20);
    EXPECT_EQ(events.Count("QOS error on Rivlo (Velta1)"), 1);
    EXPECT_EQ(mPanel->GetCurrentStatus(), DEVICE_STATUS_WARNING);
    EXPECT_EQ(PanelIcon(), QImage(":/Icons/Yellow_Warning_18x18.png"));
    EXPECT_TRUE(mQOS->GetErrorTimer().isActive());
    // Off and on again: a second error restarts the 30 s wait.
    mBoard->StageBoxLink().SetBoxStatus(box, kSyncLockBit);
    Run(20);
    mQOS->GetErrorTimer().stop();
    mBoard->StageBoxLink().SetBoxStatus(box, kSyncLockBit | kQOSBit);
    ASSERT_GE(RunUntil([&] { return mQOS->GetErrorTimer().isActive(); }, 50), 0);
    EXPECT_EQ(events.Count("QOS error on Rivlo (Velta1)"), 2);
    mQOS->ErrorTimeout();
    EXPECT_EQ(RowStatus(mQOS), DEVICE_STATUS_OK);
    EXPECT_EQ(TemporaryTexts(),
              (std::vector<std::string>{"Recovered audio sync lock", "Recovered from QOS error"}));
    EXPECT_EQ(mPanel->GetCurrentStatus(), DEVICE_STATUS_INFORMATION);

    emit mPanel->GetClearNotificationsButton()->Released();
    EXPECT_TRUE(TemporaryTexts().empty());
    EXPECT_TRUE(mPanel->GetTemporaryNotificationsListbox()->isHidden());
    EXPECT_EQ(mPanel->GetCurrentStatus(), DEVICE_STATUS_OK);
    EXPECT_EQ(PanelIcon(), QImage(":/Icons/Green_Tick_18x18.png"));
}

// An older stage box is updated on connection: the row is shown with the information status while the update
// runs, and hidden again with "Device firmware updated" announced when it has ended.
TEST_F(DeviceStatusEngineTest, AFirmwareUpdateShowsTheRowAndAnnouncesItsEnd)
{
    bool shownWhileUpdating = false;
    mWatch = [&] {
        shownWhileUpdating = shownWhileUpdating || (!mFirmware->isHidden() &&
                                                    RowStatus(mFirmware) == DEVICE_STATUS_INFORMATION &&
                                                    mFirmware->GetUpdateState() == 1);
    };
    mBoard->StageBoxLink().AddBox(Velta(0x51, 1, 40));
    ASSERT_GE(RunUntil([&] { return mFirmware->GetUpdateState() == 2; }, 2000), 0);
    EXPECT_TRUE(shownWhileUpdating);
    EXPECT_TRUE(mFirmware->isHidden());
    EXPECT_EQ(RowStatus(mFirmware), DEVICE_STATUS_OK);
    EXPECT_EQ(TemporaryTexts(), (std::vector<std::string>{"Device firmware updated"}));
}

// A box that never enters its update mode: after the engine's 80 s the update fails, the row shows a red cross
// and "Firmware update failed" is announced.
TEST_F(DeviceStatusEngineTest, AFailedUpdateShowsAnError)
{
    sBox deaf = Velta(0x61, 1, 40);
    deaf.mAnswersEnterUpdateMode = false;
    mBoard->StageBoxLink().AddBox(deaf);
    ASSERT_GE(RunUntil([&] { return mFirmware->GetUpdateState() == 3; }, 2200), 0);
    EXPECT_FALSE(mFirmware->isHidden());
    EXPECT_EQ(RowStatus(mFirmware), DEVICE_STATUS_ERROR);
    EXPECT_EQ(TemporaryTexts(), (std::vector<std::string>{"Firmware update failed"}));
    EXPECT_EQ(mPanel->GetCurrentStatus(), DEVICE_STATUS_ERROR);
}

// The home screen's "Surface" panel: its sync lock row follows the engine's "PLL Locked Source" (this console's
// unit prefix is empty); a fresh board's PLL is locked, so the row starts green; the PLL losing and regaining its
// lock turns the row red and back, logged and announced as for a remote device (the panel counts as connected).
TEST_F(DeviceStatusEngineTest, TheSurfacePanelFollowsThePLL)
{
    cEventCapture events;
    cDeviceStatusWidget surface("Surface");
    cDeviceAudioSyncLockNotificationWidget* row = surface.AddAudioSyncLockNotification("PLL Locked Source", 0x1000);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(std::string(row->GetName()), "Home Screen Surface Sync Lock Notification");
    LinkAll(200);
    ASSERT_GE(RunUntil([&] { return row->HadLock(); }, 20), 0);
    EXPECT_EQ(RowStatus(row), DEVICE_STATUS_OK);
    mBoard->SetPortPin(7, false);
    ASSERT_GE(RunUntil([&] { return RowStatus(row) == DEVICE_STATUS_ERROR; }, 20), 0);
    EXPECT_EQ(surface.GetCurrentStatus(), DEVICE_STATUS_ERROR);
    EXPECT_EQ(events.Count("Surface lost audio sync lock"), 1);
    mBoard->SetPortPin(7, true);
    ASSERT_GE(RunUntil([&] { return RowStatus(row) == DEVICE_STATUS_OK; }, 20), 0);
    EXPECT_EQ(events.Count("Surface recovered audio sync lock"), 1);
    EXPECT_EQ(surface.GetTemporaryNotifications().size(), 1);
    cRegistryLocker lock;
    delete row;
}
