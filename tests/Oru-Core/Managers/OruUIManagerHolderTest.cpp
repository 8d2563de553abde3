#include "../Channels/ChannelModelFixture.h"
#include "Oru-Core/Common/Channels/RoutingManager.h"
#include "Oru-Core/Common/Channels/SocketManager.h"
#include "Oru-Core/Managers/OruUIManagerHolder.h"
#include "Oru-Core/Managers/OruUIUtility.h"
#include "Platform/CommandRunner.h"
#include "kit/EventCapture.h"
#include "kit/LogCapture.h"
#include "kit/TempSystemRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>

#include <thread>

TEST(OruUIManagerHolderTest, TwoThreadsAskingAtOnceGetOneHolder)
{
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
    sCommandResult failed;
    failed.mStarted = true;
    failed.mExitCode = 1;
    mRunner.SetScriptedResult("sudo", failed);
    EXPECT_TRUE(Release(Qt::Key_F10));
    EXPECT_EQ(mEvents.Count("MAC Address Reset Failed"), 2);
    EXPECT_EQ(mEvents.Count("MAC Address Reset Successful"), 0);
    ASSERT_EQ(mRunner.Commands().size(), 1);
    EXPECT_EQ(mRunner.Commands().front().mProgram, "sudo");
    EXPECT_EQ(mRunner.Commands().front().mArguments,
              QStringList({"rm", mRoot.Path(cOruUIManagerHolder::kMACRulesFile)}));

    sCommandResult succeeded;
    succeeded.mStarted = true;
    succeeded.mExitCode = 0;
    mRunner.SetScriptedResult("sudo", succeeded);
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

class OruUIManagerHolderManagersTest : public cRouterFixture
{
protected:
    void TearDown() override
    {
        cOruUIManagerHolder::DestroyInstance();
        cRouterFixture::TearDown();
    }
};

TEST_F(OruUIManagerHolderManagersTest, TheNetworkSideComesWithTheEnquiryAndGoesWithTheHolder)
{
    cOruUIManagerHolder* holder = cOruUIManagerHolder::Instance();
    EXPECT_EQ(holder->GetUserProfileManager(), nullptr);
    ASSERT_NE(cOruUIUtility::GetDelayTimeLabels(), nullptr) << "the label tables come with the holder";
    EXPECT_NE(holder->GetRoutingManager(), nullptr) << "the routing manager comes with the holder";
    EXPECT_EQ(holder->GetSocketManager(), nullptr);
    holder->InitialEnquiryComplete();
    Drain();
    const char* names[] = {"UI Bank Switcher Manager",   "UI Custom Rotary Manager",
                           "UI Copy Paste Reset Status", "UI User Profile Manager",
                           "UI Unit Name Manager",       "Audio Send Recieve Point Manager",
                           "UI Channel Select Listener", "UI Channel Mapper Listener",
                           "Patch Intermediate"};
    for (const char* name : names)
    {
        EXPECT_NE(Router()->FindObject(name), nullptr) << name;
    }
    EXPECT_NE(holder->GetChannelManager(), nullptr);
    EXPECT_NE(holder->GetPatchIntermediate(), nullptr);
    // The sockets come last, on the point manager's points.
    ASSERT_NE(holder->GetSocketManager(), nullptr);
    ASSERT_EQ(holder->GetSocketManager()->GetAllSockets().size(), 264);
    EXPECT_EQ(holder->GetSocketManager()->GetAllSockets().first()->GetSendPoint(),
              holder->GetPointManager()->GetSendPoint(SOURCE_RIVLO_INPUT, 0));
    cOruUIManagerHolder::DestroyInstance();
    for (const char* name : names)
    {
        EXPECT_EQ(Router()->FindObject(name), nullptr) << name;
    }
    EXPECT_EQ(cOruUIUtility::GetDelayTimeLabels(), nullptr);
}
