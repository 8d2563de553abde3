#include "../Channels/ChannelModelFixture.h"
#include "Common/Audio/Core/AudioCoreDM.h"
#include "Common/Audio/Engine/NameColourManager.h"
#include "Common/Shared/FileLocations.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/Components/Pictures/SwitchStyleManager.h"
#include "Oru-Core/Components/Services/BlockingPermissions.h"
#include "Oru-Core/Components/Services/ComponentManagers.h"
#include "Oru-Core/Components/Services/OruUIUtility.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/Managers/UINameColourManager.h"
#include "Oru-Core/Managers/UIOptionCardManager.h"
#include "Oru-Core/Managers/UISoftControlManager.h"
#include "Oru-Core/Managers/UIUserProfileManager.h"
#include "Oru-Core/UIModel/Channels/CopyPasteResetSwitchInterpreter.h"
#include "Oru-Core/UIModel/Channels/RoutingManager.h"
#include "Oru-Core/UIModel/Channels/SocketManager.h"
#include "Oru-Core/UIModel/Devices/OptionCard.h"
#include "Oru-Core/UIModel/Model/PatchIntermediate.h"
#include "Oru-Core/UIModel/Storage/CustomMeteringManager.h"
#include "Platform/CommandRunner.h"
#include "kit/CommandResults.h"
#include "kit/EngineRootFixture.h"
#include "kit/EventCapture.h"
#include "kit/LogCapture.h"
#include "kit/StandIns.h"
#include "kit/TempSystemRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>

#include <atomic>
#include <thread>

TEST(OruUIManagerHolderTest, TwoThreadsAskingAtOnceGetOneHolder)
{
    cTempSystemRoot root;
    cLogCapture log;
    cOruUIManagerHolder* first = nullptr;
    cOruUIManagerHolder* second = nullptr;
    std::thread a([&first] { first = cOruUIManagerHolder::Instance(); });
    std::thread b([&second] { second = cOruUIManagerHolder::Instance(); });
    a.join();
    b.join();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, cOruUIManagerHolder::Instance());
    EXPECT_LE(log.Count("ORUUIManagerHolder creation contested. access may NULL"), 1);
    cOruUIManagerHolder::DestroyInstance();
    EXPECT_EQ(cOruUIManagerHolder::ExistingInstance(), nullptr);
}

TEST(OruUIManagerHolderTest, TheWidgetsReachTheHoldersEncoderAndSwitchPicturesWhileItLives)
{
    // The managers write their files (the custom metering views) as they are made.
    cTempSystemRoot root;
    cOruUIManagerHolder* holder = cOruUIManagerHolder::Instance();
    ASSERT_NE(holder->GetSwitchStyleManager(), nullptr);
    ASSERT_NE(holder->GetExternalControllerManager(), nullptr);
    EXPECT_EQ(cComponentManagers::GetSwitchStyleManager(), holder->GetSwitchStyleManager());
    EXPECT_TRUE(cComponentManagers::IsExternalControllerAvailable());
    EXPECT_NE(holder->GetSwitchStyleManager()->GetSwitchImages(QSize(100, 30), LED_GREY_STYLE), nullptr);
    cOruUIManagerHolder::DestroyInstance();
    EXPECT_EQ(cComponentManagers::GetSwitchStyleManager(), nullptr);
    EXPECT_FALSE(cComponentManagers::IsExternalControllerAvailable());
}

class OruUIManagerHolderKeysTest : public ::testing::Test
{
protected:
    void SetUp() override { cCommandRunner::SetInstance(&mRunner); }
    void TearDown() override
    {
        cCommandRunner::SetInstance(nullptr);
        cOruUIManagerHolder::DestroyInstance();
    }
    bool Release(int key, QEvent::Type type = QEvent::KeyRelease)
    {
        QKeyEvent event(type, key, Qt::NoModifier);
        return cOruUIManagerHolder::Instance()->eventFilter(nullptr, &event);
    }
    void CreateRulesFile()
    {
        const QString rules = mRoot.Path(cOruUIManagerHolder::kMACRulesFile);
        QDir().mkpath(QFileInfo(rules).absolutePath());
        QFile file(rules);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    cTempSystemRoot mRoot;
    cSandboxCommandRunner mRunner;
    cEventCapture mEvents;
};

TEST_F(OruUIManagerHolderKeysTest, F10LogsWhatTheRemovalReallyDid)
{
    EXPECT_TRUE(Release(Qt::Key_F10));
    EXPECT_EQ(mEvents.Count("MAC Address Reset Failed"), 1) << "no rules file";
    EXPECT_TRUE(mRunner.Commands().isEmpty());

    CreateRulesFile();
    mRunner.SetScriptedResult("sudo", FinishedCommand(1));
    EXPECT_TRUE(Release(Qt::Key_F10));
    EXPECT_EQ(mEvents.Count("MAC Address Reset Failed"), 2);
    EXPECT_EQ(mEvents.Count("MAC Address Reset Successful"), 0);
    ASSERT_EQ(mRunner.Commands().size(), 1);
    EXPECT_EQ(mRunner.Commands().front().mProgram, "sudo");
    EXPECT_EQ(mRunner.Commands().front().mArguments,
              QStringList({"rm", mRoot.Path(cOruUIManagerHolder::kMACRulesFile)}));

    mRunner.SetScriptedResult("sudo", FinishedCommand(0));
    EXPECT_TRUE(Release(Qt::Key_F10));
    EXPECT_EQ(mEvents.Count("MAC Address Reset Successful"), 1);
}

TEST_F(OruUIManagerHolderKeysTest, OnlyReleasesOfTheServiceKeysAreTaken)
{
    EXPECT_FALSE(Release(Qt::Key_F10, QEvent::KeyPress));
    EXPECT_FALSE(Release(Qt::Key_F8, QEvent::KeyPress));
    EXPECT_FALSE(Release(Qt::Key_A));
    EXPECT_TRUE(Release(Qt::Key_F8));
    EXPECT_TRUE(Release(Qt::Key_F9));
    EXPECT_TRUE(mRunner.Commands().isEmpty());
}

class OruUIManagerHolderSelectionTest : public cChannelModelFixture
{
protected:
    void TearDown() override
    {
        cOruUIManagerHolder::DestroyInstance();
        cChannelModelFixture::TearDown();
    }
};

TEST_F(OruUIManagerHolderSelectionTest, TheRightChannelOfAPairSelectsTheLeft)
{
    mInputs.mSettings.mStereoLinked[1] = true;
    StartModel();
    cOruUIManagerHolder* holder = cOruUIManagerHolder::Instance();
    int changes = 0;
    cChannel* reported = nullptr;
    QObject::connect(holder, &cOruUIManagerHolder::ChannelChanged, [&](cChannel* channel) {
        ++changes;
        reported = channel;
    });
    cChannel* left = mChannels->GetChannel(STRIP_INPUT, 2);
    cChannel* right = mChannels->GetChannel(STRIP_INPUT, 3);
    ASSERT_TRUE(right->IsStereo());
    holder->SetSelectedChannel(right);
    holder->SetSelectedChannel(right);
    EXPECT_EQ(holder->GetSelectedChannel(), left);
    EXPECT_EQ(reported, left);
    EXPECT_EQ(changes, 1);
    holder->SetSelectedChannel(mChannels->GetChannel(STRIP_INPUT, 7));
    EXPECT_EQ(changes, 2);
    holder->SetSelectedChannel(nullptr);
    EXPECT_EQ(holder->GetSelectedChannel(), nullptr);
}

// The channel-select listeners set the selection on the dispatch thread while the screens read it on the GUI
// thread: every read is one of the channels set, each change is reported once, and the thread checker finds no
// race.
TEST_F(OruUIManagerHolderSelectionTest, SelectionsFromTheDispatchThreadAreReadWholeOnTheGuiThread)
{
    StartModel();
    cOruUIManagerHolder* holder = cOruUIManagerHolder::Instance();
    cChannel* first = mChannels->GetChannel(STRIP_INPUT, 4);
    cChannel* second = mChannels->GetChannel(STRIP_INPUT, 5);
    std::atomic<int> changes{0};
    QObject::connect(holder, &cOruUIManagerHolder::MixChannelChanged, [&changes] { ++changes; });
    constexpr int kSelections = 200;
    std::atomic<bool> done{false};
    std::thread dispatch([&] {
        for (int i = 0; i < kSelections; ++i)
        {
            holder->SetSelectedMixChannel(i % 2 ? second : first);
            holder->SetSelectedChannel(i % 2 ? second : first);
        }
        done = true;
    });
    int strays = 0;
    do
    {
        for (cChannel* read : {holder->GetSelectedMixChannel(), holder->GetSelectedChannel()})
        {
            strays += read != nullptr && read != first && read != second ? 1 : 0;
        }
    } while (!done);
    dispatch.join();
    EXPECT_EQ(strays, 0);
    EXPECT_EQ(holder->GetSelectedMixChannel(), second);
    EXPECT_EQ(holder->GetSelectedChannel(), second);
    EXPECT_EQ(changes.load(), kSelections);
}

class OruUIManagerHolderManagersTest : public cRouterFixture
{
protected:
    void TearDown() override
    {
        cOruUIManagerHolder::DestroyInstance();
        cRouterFixture::TearDown();
    }

    cTempSystemRoot mRoot;
};

// The four custom metering views come with the holder, before the engine is there, read their files, reread them
// when the holder reports a new mixer configuration, and go with the holder.
TEST_F(OruUIManagerHolderManagersTest, TheCustomMeteringViewsComeWithTheHolder)
{
    const QString second = GetMeteringViewsDirectory() + cCustomMeteringManager::FileName(1);
    QDir().mkpath(GetMeteringViewsDirectory());
    const auto write = [&second](const QByteArray& text) {
        QFile file(second);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("{START_Kiv_VERSION}1{END_Kiv_VERSION}\n" + text);
    };
    write("1,3;\n");
    cOruUIManagerHolder* holder = cOruUIManagerHolder::Instance();
    for (int i = 0; i < cCustomMeteringManager::kViews; ++i)
    {
        cCustomMeteringManager* view = holder->GetCustomMeteringManager(i);
        ASSERT_NE(view, nullptr) << i;
        EXPECT_EQ(Router()->FindObject(cCustomMeteringManager::NameOf(static_cast<UBYTE>(i)).constData()), view) << i;
    }
    EXPECT_EQ(holder->GetCustomMeteringManager(cCustomMeteringManager::kViews), nullptr);
    const tMeteringViewRows third = {{sChannelStripKey{STRIP_INPUT, 3}}};
    EXPECT_EQ(holder->GetCustomMeteringManager(1)->GetRows(), third);

    write("1,4;\n");
    holder->HandleMixerConfigurationChanged(false);
    const tMeteringViewRows fourth = {{sChannelStripKey{STRIP_INPUT, 4}}};
    EXPECT_EQ(holder->GetCustomMeteringManager(1)->GetRows(), fourth);

    cOruUIManagerHolder::DestroyInstance();
    EXPECT_EQ(Router()->FindObject(cCustomMeteringManager::NameOf(0).constData()), nullptr);
}

TEST_F(OruUIManagerHolderManagersTest, TheNetworkSideComesWithTheEnquiryAndGoesWithTheHolder)
{
    cOruUIManagerHolder* holder = cOruUIManagerHolder::Instance();
    EXPECT_EQ(holder->GetUserProfileManager(), nullptr);
    ASSERT_NE(cOruUIUtility::GetDelayTimeLabels(), nullptr) << "the label tables come with the holder";
    EXPECT_NE(holder->GetRoutingManager(), nullptr) << "the routing manager comes with the holder";
    EXPECT_EQ(holder->GetSocketManager(), nullptr);
    holder->InitialEnquiryComplete();
    Drain();
    // Created in this order: a fresh registry hands out its handles in order.
    const char* names[] = {"UI Name Colour Manager",     "UI Bank Switcher Manager",
                           "UI Custom Rotary Manager",   "UI Surface Soft Control Manager",
                           "UI Copy Paste Reset Status", "UI User Profile Manager",
                           "UI Option Card Manager",     "UI Unit Name Manager",
                           "Audio Send Recieve Point Manager", "Patch Intermediate",
                           "UI Channel Select Listener", "UI Channel Mapper Listener"};
    UWORD previous = 0;
    for (const char* name : names)
    {
        cNetObject* object = Router()->FindObject(name);
        ASSERT_NE(object, nullptr) << name;
        EXPECT_GT(object->GetHandle(), previous) << name;
        previous = object->GetHandle();
    }
    EXPECT_EQ(static_cast<cChannelNameColourSource*>(holder->GetNameColourManager()),
              cChannelNameColourSource::Current())
        << "the channel model reads the holder's names";
    EXPECT_EQ(holder->GetSoftControlManager()->GetNumberOfSwitches(), 10) << "the compact console's keys";
    EXPECT_NE(holder->GetChannelManager(), nullptr);
    EXPECT_NE(holder->GetPatchIntermediate(), nullptr);
    EXPECT_EQ(cBlockingPermissions::GetNotifier(), holder->GetUserProfileManager())
        << "the blocking overlays follow the user profiles";
    // The sockets come last, on the point manager's points.
    ASSERT_NE(holder->GetSocketManager(), nullptr);
    ASSERT_EQ(holder->GetSocketManager()->GetAllSockets().size(), 264);
    EXPECT_EQ(holder->GetSocketManager()->GetAllSockets().first()->GetSendPoint(),
              holder->GetPointManager()->GetSendPoint(SOURCE_RIVLO_INPUT, 0));
    cOruUIManagerHolder::DestroyInstance();
    EXPECT_EQ(cBlockingPermissions::GetNotifier(), nullptr);
    for (const char* name : names)
    {
        EXPECT_EQ(Router()->FindObject(name), nullptr) << name;
    }
    EXPECT_EQ(cOruUIUtility::GetDelayTimeLabels(), nullptr);
    EXPECT_EQ(cChannelNameColourSource::Current(), nullptr);
}

// The whole engine on the simulated board, with stand-ins for the surface's objects (made as the links ask for
// them): the holder's managers link to the engine's real objects and take their values.
class OruUIManagerHolderEngineTest : public cEngineRootFixture
{
protected:
    void TearDown() override
    {
        cOruUIManagerHolder::DestroyInstance();
        mSurface.clear();
        cEngineRootFixture::TearDown();
    }
    // Runs the links the holder's managers asked for; every surface object a link waits for gets a stand-in
    // when the system builder reports it missing. True when every link was made.
    bool LinkWithSurfaceStandIns()
    {
        return StandIns::LinkAll(
            [this] {
                Tick();
                Drain();
            },
            mSurface);
    }
    std::vector<std::unique_ptr<cRecordingListener>> mSurface;
};

TEST_F(OruUIManagerHolderEngineTest, TheManagersTakeTheEnginesValuesOnceLinked)
{
    mBoard->SetOptionCard(11);
    cMardoBox& engine = BuildEngine();
    engine.GetAudioCore()->GetNameColourManager(cAudioCoreDM::NAMES_DCA)->SetName(3, "Band");

    cOruUIManagerHolder* holder = cOruUIManagerHolder::Instance();
    holder->InitialEnquiryComplete();
    ASSERT_TRUE(LinkWithSurfaceStandIns());
    EXPECT_EQ(holder->GetNameColourManager()->GetName(STRIP_DCA, 3), "Band");
    EXPECT_EQ(holder->GetNameColourManager()->GetName(STRIP_STEREO_IEM, 0), "IEM");
    ASSERT_NE(holder->GetOptionCardManager()->GetOptionCard(), nullptr);
    EXPECT_EQ(holder->GetOptionCardManager()->GetOptionCard()->GetOptionCardType(), cOptionCard::OPTION_CARD_DANTE);

    // A name given on the screens reaches the engine on the next tick, cut to 8 characters.
    holder->GetNameColourManager()->SetName(sChannelStripKey{STRIP_DCA, 3}, "Backline Band");
    Tick();
    Drain();
    EXPECT_STREQ(engine.GetAudioCore()->GetNameColourManager(cAudioCoreDM::NAMES_DCA)->GetName(3), "Backline");
}

// The sockets hear the fitted card's type from the option card manager, which the engine's slot object tells:
// with the Mini Multi-Out card (code 6) I/O port output 41 feeds a personal monitor, with a Dante card it does
// not. Permissions are the logged-in user's, from the holder's user profiles.
TEST_F(OruUIManagerHolderEngineTest, TheSocketsFollowTheFittedCardAndTheUserProfiles)
{
    mBoard->SetOptionCard(6);
    BuildEngine();
    cOruUIManagerHolder* holder = cOruUIManagerHolder::Instance();
    holder->InitialEnquiryComplete();
    ASSERT_TRUE(LinkWithSurfaceStandIns());
    cSocketManager* sockets = holder->GetSocketManager();
    const cSocket* port41 = sockets->GetSockets(SOCKET_LOCATION_IO_PORT, false).at(40);
    EXPECT_EQ(sockets->GetEnvironment().GetOptionCardType(), cOptionCard::OPTION_CARD_MMO);
    EXPECT_TRUE(port41->IsMiniMultiOutMonitorPort());
    EXPECT_EQ(port41->GetAviomSourceName(), "Mini Multi-Out Set-up Option Card");

    // A new card code, as the slot object reports it on the dispatch thread.
    {
        cRegistryLocker lock;
        holder->GetOptionCardManager()->SetCardType(11);
    }
    EXPECT_EQ(sockets->GetEnvironment().GetOptionCardType(), cOptionCard::OPTION_CARD_DANTE);
    EXPECT_FALSE(port41->IsMiniMultiOutMonitorPort());

    const cUIUserProfileManager* profiles = holder->GetUserProfileManager();
    for (int permission : {10, cSocketEnvironment::kPatchbayPermission})
    {
        EXPECT_EQ(sockets->GetEnvironment().CurrentUserHasPermission(permission),
                  profiles->CurrentUserHasPermission(static_cast<eUserPermissions>(permission)))
            << permission;
        EXPECT_EQ(cBlockingPermissions::CurrentUserHasPermission(static_cast<eUserPermissions>(permission)),
                  profiles->CurrentUserHasPermission(static_cast<eUserPermissions>(permission)))
            << permission;
    }
}
