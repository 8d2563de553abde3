#include "Common/Audio/Engine/EngineObjectNames.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/Managers/UISoftControlManager.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"
#include "kit/RouterFixture.h"

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace
{
std::vector<UBYTE> Bytes(const cKivNetMessage& message)
{
    return std::vector<UBYTE>(message.GetDataPointer(), message.GetDataPointer() + message.GetLength());
}

QByteArray Setting(std::initializer_list<UBYTE> bytes)
{
    QByteArray setting;
    for (UBYTE byte : bytes)
    {
        setting.append(static_cast<char>(byte));
    }
    return setting;
}
} // namespace

// A surface with 10 switches and 10 LEDs: its soft control object (2N + 2M + 1 parameters) stands in as a
// recording listener; an observer listens to our switch 0.
class UISoftControlManagerTest : public cRouterFixture
{
protected:
    static constexpr UWORD kKeys = 10;

    void SetUp() override
    {
        cRouterFixture::SetUp();
        mSurface = std::make_unique<cRecordingListener>("Surface Soft Controls", 2 * kKeys + 2 * kKeys + 1);
        mManager = std::make_unique<cUISoftControlManager>(cUISoftControlManager::kObjectName,
                                                           ObjectName(OBJECT_SURFACE_SOFT_CONTROLS), kKeys, kKeys);
        mObserver = std::make_unique<cRecordingListener>("Soft Key Page", 1);
        AddParameterLink(mManager->GetName(), 0x1000, mObserver->GetName(), 0x1000, false, false, false);
        LinkAll();
        Drain();
        mSurface->Clear();
        QObject::connect(mManager.get(), &cUISoftControlManager::SwitchSettingChanged,
                         [this](UWORD index) { mChanged.push_back(index); });
        QObject::connect(mManager.get(), &cUISoftControlManager::LEDSettingChanged,
                         [this](UWORD index) { mChanged.push_back(100 + index); });
    }
    void TearDown() override
    {
        mObserver.reset();
        mManager.reset();
        mSurface.reset();
        cRouterFixture::TearDown();
    }
    void TickAndDrain()
    {
        Tick();
        Drain();
    }

    std::unique_ptr<cRecordingListener> mSurface;
    std::unique_ptr<cUISoftControlManager> mManager;
    std::unique_ptr<cRecordingListener> mObserver;
    std::vector<int> mChanged;
};

TEST_F(UISoftControlManagerTest, KeysLinkToTheSurfacesSettingParameters)
{
    EXPECT_EQ(mManager->GetNumberOfParameters(), 20);
    // Our switch 0 and LED 0 go to the surface's 0x1015 and 0x101F, switch 9 and LED 9 to 0x101E and 0x1028.
    mManager->SetSoftSwitchSetting(0, Setting({13, 0, 4}));
    mManager->SetSoftSwitchSetting(9, Setting({15}));
    mManager->SetSoftLEDSetting(0, Setting({15}));
    mManager->SetSoftLEDSetting(9, Setting({13, 0, 9}));
    TickAndDrain();
    const UWORD expected[] = {0x1015, 0x101E, 0x101F, 0x1028};
    ASSERT_EQ(mSurface->Messages().size(), 4u);
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(mSurface->Messages()[i].mMethod, expected[i]) << i;
    }
    EXPECT_EQ(Bytes(mSurface->Messages().back()), (std::vector<UBYTE>{13, 0, 9}));
    EXPECT_EQ(mChanged, (std::vector<int>{0, 9, 100, 109}));
}

TEST_F(UISoftControlManagerTest, OneSendPerTickWithTheLatestSettingAndNoneForAnEqualOne)
{
    EXPECT_EQ(mManager->GetSoftSwitchSetting(3), Setting({0})) << "keys start unassigned";
    mManager->SetSoftSwitchSetting(3, Setting({0}));
    TickAndDrain();
    EXPECT_TRUE(mSurface->Messages().empty());
    EXPECT_TRUE(mChanged.empty());

    mManager->SetSoftSwitchSetting(3, Setting({13, 0, 1}));
    mManager->SetSoftSwitchSetting(3, Setting({13, 0, 2}));
    EXPECT_TRUE(mSurface->Messages().empty()) << "nothing goes out before the tick";
    TickAndDrain();
    ASSERT_EQ(mSurface->Count(0x1018), 1);
    EXPECT_EQ(Bytes(mSurface->WithMethod(0x1018).front()), (std::vector<UBYTE>{13, 0, 2}));
    EXPECT_EQ(mChanged, (std::vector<int>{3, 3}));
    TickAndDrain();
    EXPECT_EQ(mSurface->Count(0x1018), 1);
}

TEST_F(UISoftControlManagerTest, IncomingSettingsArePassedOnButNeverEchoed)
{
    mSurface->Send(mManager->GetHandle(), 0x1000, {19, 1});
    Drain();
    EXPECT_EQ(mManager->GetSoftSwitchSetting(0), Setting({19, 1}));
    EXPECT_EQ(mChanged, (std::vector<int>{0}));
    mSurface->Send(mManager->GetHandle(), 0x1000, {19, 1});
    Drain();
    EXPECT_EQ(mChanged.size(), 1u) << "an equal setting emits nothing";
    EXPECT_EQ(mObserver->Count(0x1000), 2) << "but is passed on";
    TickAndDrain();
    EXPECT_EQ(mSurface->Count(0x1015), 0);

    cLogCapture log;
    mSurface->Send(mManager->GetHandle(), 0x1001, {});
    Drain();
    EXPECT_EQ(mManager->GetSoftSwitchSetting(1), Setting({0})) << "a setting needs its function byte";
}

TEST_F(UISoftControlManagerTest, IndexesOutOfRangeAreLoggedAndIgnored)
{
    cLogCapture log;
    EXPECT_TRUE(mManager->GetSoftSwitchSetting(10).isEmpty());
    EXPECT_TRUE(mManager->GetSoftLEDSetting(12).isEmpty());
    mManager->SetSoftSwitchSetting(10, Setting({15}));
    mManager->SetSoftLEDSetting(11, Setting({15}));
    EXPECT_EQ(log.Count("Soft switch index 10 greater than total number of soft switches 10"), 2);
    EXPECT_EQ(log.Count("Soft switch index 12 greater than total number of soft switches 10"), 1);
    EXPECT_EQ(log.Count("Soft LED index 11 greater than total number of soft switches 10"), 1);
    TickAndDrain();
    EXPECT_TRUE(mSurface->Messages().empty());
    EXPECT_TRUE(mChanged.empty());
}

// The setup page changes keys on its thread while the dispatch thread ticks: the surface ends with the last
// setting of each key.
TEST_F(UISoftControlManagerTest, PageChangesMeetTheTickSafely)
{
    std::atomic<bool> done{false};
    std::thread page([this, &done] {
        for (UBYTE scene = 1; scene <= 200; ++scene)
        {
            mManager->SetSoftSwitchSetting(scene % kKeys, Setting({13, 0, scene}));
            mManager->SetSoftLEDSetting(scene % kKeys, Setting({13, 0, scene}));
            (void)mManager->GetSoftSwitchSetting(0);
        }
        done.store(true);
    });
    while (!done.load())
    {
        TickAndDrain();
    }
    page.join();
    TickAndDrain();
    ASSERT_GE(mSurface->Count(0x1015 + 9), 1);
    EXPECT_EQ(Bytes(mSurface->WithMethod(0x1015 + 9).back()), (std::vector<UBYTE>{13, 0, 199}));
    EXPECT_EQ(Bytes(mSurface->WithMethod(0x101F).back()), (std::vector<UBYTE>{13, 0, 200}));
}
