/*
 * Checks how the screens' copy of the soft key settings stays in step with the surface, driving it
 * through a message router with no real surface attached. A setting is handed over in its byte
 * form, kept by the manager, signalled to the screens and sent out on the next tick; settings that
 * arrive as messages take the opposite path. The first fixture uses recorders at the far ends of
 * the links, so tests can read the exact messages sent, while the second puts the real surface
 * object there to check what it ends up holding. In both, a send shows up only after Tick has run
 * and Drain has delivered the queue.
 */
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Surface/SoftControlAssignmentHelpers.h"
#include "Common/Surface/SoftControlManager.h"
#include "Common/Surface/SoftSettingFactory.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/Managers/UISoftControlManager.h"
#include "kit/LogCapture.h"
#include "kit/MessageBytes.h"
#include "kit/RecordingListener.h"
#include "kit/RouterFixture.h"
#include "kit/TestMixerConfiguration.h"

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace
{
// A setting read from its message form, as the surface's factory reads it (null when the bytes end early).
std::unique_ptr<cSoftSetting> Setting(const std::vector<UBYTE>& bytes)
{
    // The length is set to the exact byte count, so a list cut short makes a message that really
    // ends early and the factory returns null. Callers that pass the result on with get() then
    // hand the manager a null setting.
    cKivNetMessage message;
    message.SetLength(static_cast<UWORD>(bytes.size()));
    SLONG offset = 0;
    for (UBYTE byte : bytes)
    {
        message.SetUBYTE(byte, offset++);
    }
    return cSoftSettingFactory::CreateSoftSettingFromMessage(&message);
}

// The message form of a setting; empty for none.
std::vector<UBYTE> Bytes(const cSoftSetting* setting)
{
    // An empty list differs from an unassigned key, which packs to the single byte 0, so a
    // comparison tells no setting from an empty one.
    if (!setting)
    {
        return {};
    }
    cKivNetMessage message;
    setting->PackMessage(&message);
    return MessageBytes(message);
}
// Borrows the pointer for the packing; the caller's unique_ptr keeps ownership.
std::vector<UBYTE> Bytes(const std::unique_ptr<cSoftSetting>& setting)
{
    return Bytes(setting.get());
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
        // With 10 keys this is 41 parameters, 0x1000 to 0x1028. The switch settings begin at
        // 0x1015 (2N + 1 = 21) and the LED settings at 0x101F (3N + 1 = 31), so LED 9 uses the
        // last parameter.
        mSurface = std::make_unique<cRecordingListener>("Surface Soft Controls", 2 * kKeys + 2 * kKeys + 1);
        mManager = std::make_unique<cUISoftControlManager>(cUISoftControlManager::kObjectName,
                                                           ObjectName(OBJECT_SURFACE_SOFT_CONTROLS), kKeys, kKeys);
        mObserver = std::make_unique<cRecordingListener>("Soft Key Page", 1);
        // Both ends exist and the link is registered before LinkAll runs. The observer is not
        // cleared afterwards, so the counts the tests expect of it rest on linking alone sending
        // it nothing.
        AddParameterLink(mManager->GetName(), 0x1000, mObserver->GetName(), 0x1000, false, false, false);
        LinkAll();
        Drain();
        // Drops whatever linking sent, so a test counts only the messages it caused itself.
        mSurface->Clear();
        // Connected after linking, so the list starts empty. Switches are noted by index and LEDs
        // by 100 + index, which keeps both kinds in one ordered list: LED 9 becomes 109.
        QObject::connect(mManager.get(), &cUISoftControlManager::SwitchSettingChanged,
                         [this](UWORD index) { mChanged.push_back(index); });
        QObject::connect(mManager.get(), &cUISoftControlManager::LEDSettingChanged,
                         [this](UWORD index) { mChanged.push_back(100 + index); });
    }
    void TearDown() override
    {
        // The objects must go while the router they are linked through still exists, so the base
        // class is torn down last.
        mObserver.reset();
        mManager.reset();
        mSurface.reset();
        cRouterFixture::TearDown();
    }
    void TickAndDrain()
    {
        // Tick makes the manager send its waiting settings and Drain delivers them; with either
        // one left out the recorders would see nothing.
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
    // One parameter for each of the 10 switches and 10 LEDs.
    EXPECT_EQ(mManager->GetNumberOfParameters(), 20);
    // Our switch 0 and LED 0 go to the surface's 0x1015 and 0x101F, switch 9 and LED 9 to 0x101E and 0x1028.
    mManager->SetSoftSwitchSetting(0, Setting({13, 0, 4}).get());
    // The first and the last key of each kind are used, so a base address or key count that is off
    // by one shows at one of the two ends.
    mManager->SetSoftSwitchSetting(9, Setting({15}).get());
    mManager->SetSoftLEDSetting(0, Setting({15}).get());
    mManager->SetSoftLEDSetting(9, Setting({13, 0, 9}).get());
    TickAndDrain();
    // Switches come before LEDs and lower keys first, which is also the order in which they were
    // set above.
    const UWORD expected[] = {0x1015, 0x101E, 0x101F, 0x1028};
    ASSERT_EQ(mSurface->Messages().size(), 4u);
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(mSurface->Messages()[i].mMethod, expected[i]) << i;
    }
    EXPECT_EQ(MessageBytes(mSurface->Messages().back()), (std::vector<UBYTE>{13, 0, 9}));
    EXPECT_EQ(mChanged, (std::vector<int>{0, 9, 100, 109}));
}

TEST_F(UISoftControlManagerTest, OneSendPerTickWithTheLatestSettingAndNoneForAnEqualOne)
{
    EXPECT_EQ(Bytes(mManager->GetSoftSwitchSetting(3)), std::vector<UBYTE>{0}) << "keys start unassigned";
    // Equal to what the key already holds, so it neither signals nor marks the key for sending.
    mManager->SetSoftSwitchSetting(3, Setting({0}).get());
    TickAndDrain();
    EXPECT_TRUE(mSurface->Messages().empty());
    EXPECT_TRUE(mChanged.empty());

    // Two changes before one tick: both are signalled, hence the two 3s below, but only the later
    // bytes {13, 0, 2} are sent.
    mManager->SetSoftSwitchSetting(3, Setting({13, 0, 1}).get());
    mManager->SetSoftSwitchSetting(3, Setting({13, 0, 2}).get());
    EXPECT_TRUE(mSurface->Messages().empty()) << "nothing goes out before the tick";
    TickAndDrain();
    // Switch 3 is 0x1015 + 3 = 0x1018.
    ASSERT_EQ(mSurface->Count(0x1018), 1);
    EXPECT_EQ(MessageBytes(mSurface->WithMethod(0x1018).front()), (std::vector<UBYTE>{13, 0, 2}));
    EXPECT_EQ(mChanged, (std::vector<int>{3, 3}));
    // The first tick used up the waiting change, so a second one must not send it again.
    TickAndDrain();
    EXPECT_EQ(mSurface->Count(0x1018), 1);
}

TEST_F(UISoftControlManagerTest, IncomingSettingsArePassedOnButNeverEchoed)
{
    // The manager's own switch parameters start at 0x1000, so this sets switch 0, which the
    // surface knows as 0x1015.
    mSurface->Send(mManager->GetHandle(), 0x1000, {19, 1, 2});
    Drain();
    EXPECT_EQ(Bytes(mManager->GetSoftSwitchSetting(0)), (std::vector<UBYTE>{19, 1, 2}));
    EXPECT_EQ(mChanged, (std::vector<int>{0}));
    mSurface->Send(mManager->GetHandle(), 0x1000, {19, 1, 2});
    Drain();
    EXPECT_EQ(mChanged.size(), 1u) << "an equal setting emits nothing";
    EXPECT_EQ(mObserver->Count(0x1000), 2) << "but is passed on";
    // A tick is needed for this check: a received setting wrongly marked as waiting would go back
    // to the surface only now.
    TickAndDrain();
    EXPECT_EQ(mSurface->Count(0x1015), 0);

    // A setting that ends early is dropped: not kept, not passed on.
    cLogCapture log;
    // The first has no function byte at all; the other two stop one byte short of the three-byte
    // forms used in these tests. They go to key 1, which is still unassigned, so a partly read
    // setting would show.
    for (const std::vector<UBYTE>& cut : {std::vector<UBYTE>{}, std::vector<UBYTE>{13, 0}, std::vector<UBYTE>{19, 1}})
    {
        mSurface->Send(mManager->GetHandle(), 0x1001, cut);
        Drain();
    }
    EXPECT_EQ(Bytes(mManager->GetSoftSwitchSetting(1)), std::vector<UBYTE>{0});
    EXPECT_EQ(mObserver->Count(0x1001), 0);
    EXPECT_EQ(log.Count("Soft key setting for key 1 ends early"), 3);
}

TEST_F(UISoftControlManagerTest, IndexesOutOfRangeAreLoggedAndIgnored)
{
    cLogCapture log;
    // Valid indexes run from 0 to 9, so 10, equal to the count, is the first one refused. A getter
    // answers null, which callers must check before use.
    EXPECT_EQ(mManager->GetSoftSwitchSetting(10), nullptr);
    EXPECT_EQ(mManager->GetSoftLEDSetting(12), nullptr);
    mManager->SetSoftSwitchSetting(10, Setting({15}).get());
    mManager->SetSoftLEDSetting(11, Setting({15}).get());
    // The index is valid here and the setting is not: null does not clear a key, it leaves the key
    // as it was.
    mManager->SetSoftSwitchSetting(0, nullptr);
    // Two lines, one from the getter and one from the setter called with 10.
    EXPECT_EQ(log.Count("Soft switch index 10 greater than total number of soft switches 10"), 2);
    EXPECT_EQ(log.Count("Soft switch index 12 greater than total number of soft switches 10"), 1);
    EXPECT_EQ(log.Count("Soft LED index 11 greater than total number of soft switches 10"), 1);
    EXPECT_EQ(log.Count("No soft key setting given for key 0; ignored"), 1);
    TickAndDrain();
    EXPECT_TRUE(mSurface->Messages().empty());
    EXPECT_TRUE(mChanged.empty());
}

// The setup page changes keys on its thread while the dispatch thread ticks: the surface ends with the last
// setting of each key.
TEST_F(UISoftControlManagerTest, PageChangesMeetTheTickSafely)
{
    // Only ends the ticking loop; the thread must still be joined before its object is destroyed.
    std::atomic<bool> done{false};
    std::thread page([this, &done] {
        // Each key is set 20 times. The last value for key 9 is 199 and for key 0 it is 200, and
        // the counter stops at 201, within the range of a UBYTE.
        for (UBYTE scene = 1; scene <= 200; ++scene)
        {
            mManager->SetSoftSwitchSetting(scene % kKeys, Setting({13, 0, scene}).get());
            mManager->SetSoftLEDSetting(scene % kKeys, Setting({13, 0, scene}).get());
            (void)mManager->GetSoftSwitchSetting(0);
        }
        done.store(true);
    });
    while (!done.load())
    {
        TickAndDrain();
    }
    // Changes made after the loop's last tick are still waiting, so one more tick follows once the
    // thread can add no more.
    page.join();
    TickAndDrain();
    // The number of sends depends on how the threads interleave, since several changes may share a
    // tick; only the last message is certain.
    ASSERT_GE(mSurface->Count(0x1015 + 9), 1);
    EXPECT_EQ(MessageBytes(mSurface->WithMethod(0x1015 + 9).back()), (std::vector<UBYTE>{13, 0, 199}));
    EXPECT_EQ(MessageBytes(mSurface->WithMethod(0x101F).back()), (std::vector<UBYTE>{13, 0, 200}));
}

// The surface's own soft control object on the other side of the links: settings given on the screens reach
// it, and a setting in an older form that means what the kept one means is no change, from the screens or
// from a peer.
class UISoftControlManagerSurfaceTest : public cRouterFixture
{
protected:
    static constexpr UWORD kKeys = 10;

    void SetUp() override
    {
        cRouterFixture::SetUp();
        // The shared helpers get their mixer configuration before the surface object is built, and
        // are deleted in TearDown after that object is gone.
        cSoftControlAssignmentHelpers::Instance()->RefreshMixerConfiguration(
            TestMixerConfiguration(0, 0, 0, 0, 4, 0, MAIN_MIX_LR));
        mSurface = std::make_unique<cSoftControlManager>("Surface Soft Controls", kKeys, kKeys, nullptr);
        mManager = std::make_unique<cUISoftControlManager>(cUISoftControlManager::kObjectName,
                                                           ObjectName(OBJECT_SURFACE_SOFT_CONTROLS), kKeys, kKeys);
        // Its parameter 0x1000 is linked to the manager's 0x1002, so its count shows what leaves
        // the manager for switch 2.
        mPeer = std::make_unique<cRecordingListener>("Soft Key Peer", 1);
        // Separate from mPeer, so that what mPeer hears was passed on by the manager.
        mSender = std::make_unique<cRecordingListener>("Soft Key Sender", 1);
        // The scene go control of the surface's key links to the surface's scene select object.
        mSceneSelect = std::make_unique<cRecordingListener>("Surface Scene Select", 8);
        AddParameterLink(mManager->GetName(), 0x1002, mPeer->GetName(), 0x1000, false, false, false);
        LinkAll();
        Drain();
        QObject::connect(mManager.get(), &cUISoftControlManager::SwitchSettingChanged,
                         [this](UWORD index) { mChanged.push_back(index); });
    }
    void TearDown() override
    {
        mPeer.reset();
        mSender.reset();
        mManager.reset();
        mSurface.reset();
        mSceneSelect.reset();
        cSoftControlAssignmentHelpers::Delete();
        cRouterFixture::TearDown();
    }
    void TickAndDrain()
    {
        Tick();
        Drain();
    }
    // The surface's setting of switch 2, in its message form.
    std::vector<UBYTE> SurfaceSwitch2() const { return Bytes(mSurface->GetSetting(2)); }

    std::unique_ptr<cSoftControlManager> mSurface;
    std::unique_ptr<cUISoftControlManager> mManager;
    std::unique_ptr<cRecordingListener> mPeer;
    std::unique_ptr<cRecordingListener> mSender;
    std::unique_ptr<cRecordingListener> mSceneSelect;
    std::vector<int> mChanged;
};

TEST_F(UISoftControlManagerSurfaceTest, AnOlderFormThatMeansTheSameIsNoChange)
{
    struct sCase
    {
        // Names the case in the failure trace; mCurrent and mOlder are two byte forms with one
        // meaning and different function bytes.
        const char* mWhat;
        std::vector<UBYTE> mCurrent;
        std::vector<UBYTE> mOlder;
    };
    const sCase cases[] = {
        {"scene go, then step", {19, 1, 2}, {16, 1}},
        {"sel, mix and PAFL of input 5 without a scene", {18, 1, 4, 0, 0xFF, 0xFF}, {6, 1, 4, 0}},
        {"tap tempo of FX unit 3's second delay", {21, 0, 3, 0}, {12, 3, 0}},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        // The cases share one key, and each finds the previous case's setting there, so its first
        // set is a real change with one signal and one send.
        mChanged.clear();
        mPeer->Clear();
        const std::unique_ptr<cSoftSetting> setting = Setting(c.mCurrent);
        ASSERT_NE(setting, nullptr);
        mManager->SetSoftSwitchSetting(2, setting.get());
        TickAndDrain();
        EXPECT_EQ(SurfaceSwitch2(), c.mCurrent) << "the surface took the setting";
        EXPECT_EQ(mChanged, std::vector<int>{2});
        EXPECT_EQ(mPeer->Count(0x1000), 1);

        // From the screens: nothing kept, sent or told.
        const std::unique_ptr<cSoftSetting> old = Setting(c.mOlder);
        ASSERT_NE(old, nullptr);
        ASSERT_NE(old->GetFunction(), setting->GetFunction()) << "the older form has its own function byte";
        mManager->SetSoftSwitchSetting(2, old.get());
        TickAndDrain();
        EXPECT_EQ(mChanged.size(), 1u);
        EXPECT_EQ(mPeer->Count(0x1000), 1);

        // From a peer: passed on, but no change told, and the current form is kept.
        mSender->Send(mManager->GetHandle(), 0x1002, c.mOlder);
        // No tick here: a received setting is passed on when it is handled, not held back like one
        // from the screens.
        Drain();
        EXPECT_EQ(mChanged.size(), 1u);
        EXPECT_EQ(mPeer->Count(0x1000), 2) << "passed on";
        // The older bytes must not replace the kept form, though they mean the same.
        EXPECT_EQ(Bytes(mManager->GetSoftSwitchSetting(2)), c.mCurrent);
    }
    // A setting that really differs still goes out.
    mManager->SetSoftSwitchSetting(2, Setting({13, 0, 7}).get());
    TickAndDrain();
    EXPECT_EQ(SurfaceSwitch2(), (std::vector<UBYTE>{13, 0, 7}));
}
