// The embedded recall page on the whole engine, touched with mouse events, with a second console on the network
// played by a unit in a process of its own (tests/helpers/KivNetTestUnit.cpp, built as SceneTestUnit) that serves
// scene files of its own over TCP on loopback: its rows, the units it offers, and the loop search that refuses an
// addition leading back to the scene being edited.

#include "Common/Audio/Scenes/SceneFiles.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SyscallThread.h"
#include "KivNet/QT/NetworkConnection.h"
#include "KivNet/QT/UnitFinder.h"
#include "Oru-Core/Components/Binding/DataRepresenter.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/ListSelectionPopup.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Frames/PopupMessage.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Managers/UIUnitNameManager.h"
#include "Oru-Core/TouchScreen/Scenes/EmbeddedPatchRecallForm.h"
#include "Oru-Core/UIModel/Model/Discovery.h"
#include "Oru-Core/UIModel/Model/EmbeddedPatchLoopSearcher.h"
#include "Platform/NetworkPolicy.h"
#include "Platform/SystemRoot.h"
#include "kit/EmbeddedRecallScenes.h"
#include "kit/LogCapture.h"
#include "kit/ScreensEngineFixture.h"
#include "kit/ServedUnitConnection.h"
#include "kit/Touches.h"
#include "kit/UnitAddress.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
constexpr const char* kThisConsole = "Front Desk";
constexpr const char* kOtherConsole = "Monitor Desk";

using EmbeddedRecallScenes::SceneWith;
using EmbeddedRecallScenes::WriteScene;

class EmbeddedPatchRecallFormTest : public cScreensEngineFixture
{
protected:
    void SetUp() override
    {
        // The other console's scenes, in a system root of its own.
        ASSERT_TRUE(mRemoteRoot.isValid());
        const QString saved = cSystemRoot::Root();
        cSystemRoot::SetRoot(mRemoteRoot.path());
        WriteScene(2, {});                                  // nothing recalled
        WriteScene(3, {{kThisConsole, 4, 0, 1}});           // straight back to the scene being edited
        WriteScene(5, {{"Local Unit", 3, 0, 1}});           // its own scene 3, then back: a loop in two steps
        WriteScene(6, {{"Nowhere", 1, 0, 1}});              // a unit that is not on the network
        WriteScene(8, {{"Local Unit", 2, 0, 2}});           // a recall of a version the search does not know
        cSystemRoot::SetRoot(saved);
        mUnit = cTestUnitProcess::StartServing(QStringLiteral(SCENE_TEST_UNIT), QString::fromLatin1(kOtherConsole),
                                               {"--scenes", mRemoteRoot.path(), "--hello-timeout-ms", "30000"});
        ASSERT_TRUE(mUnit->IsReady());
        // This console on a loopback address of its own, as every sandboxed unit: the other units' loopback
        // addresses are theirs.
        ASSERT_TRUE(cNetworkPolicy::SetUnitAddress(mOwnAddress.Text()));
        ConnectToServedUnit(*mUnit);
        cScreensEngineFixture::SetUp();
        // This console's name, kept by its discovery object.
        cDiscovery::Instance()->CreateUnitStageBoxDiscoveryObject("", nullptr);
        mHolder->GetUnitNameManager()->SetUnitName(QString::fromLatin1(kThisConsole));
        ASSERT_TRUE(SettleUntil([this] { return mHolder->GetUnitNameManager()->GetUnitName() == kThisConsole; }));

        // What discovery found: the other console and a stage box on loopback addresses of their own, and this
        // console answering its own search from its own address.
        mFinder.SingleUnitFound(sUnit{QHostAddress(QHostAddress::LocalHost), QString::fromLatin1(kOtherConsole),
                                      QStringLiteral("Tarvo Find")});
        mFinder.SingleUnitFound(sUnit{QHostAddress(QHostAddress::LocalHost), QStringLiteral("Stage Rack"),
                                      QStringLiteral("Mardo Stagebox Find")});
        mFinder.SingleUnitFound(
            sUnit{QHostAddress(mOwnAddress.Text()), QStringLiteral("Echo"), QStringLiteral("Tarvo Find")});
        cNetworkConnection::Instance()->SetMultiUnitFinder(&mFinder);
        cEmbeddedPatchLoopSearcher::SetUnitDirectory(
            [this] { return mHolder->GetUnitNameManager()->GetUnitName(); },
            [this](const QString& name) {
                return cEmbeddedPatchLoopSearcher::GetUnitTypeAmong(mFinder.GetFoundUnits(), name);
            });
        cEmbeddedPatchLoopSearcher::SetWaitMs(2000);
        mPage = new cEmbeddedPatchRecallForm(mHolder, mForm, &mFinder);
        QObject::connect(mPage, &cEmbeddedPatchRecallForm::GotNewPatchSignal, [this] { ++mScenesShown; });
        ASSERT_TRUE(Settle());
    }
    // This console's scenes: 4 with no recall, 7 with two recalls of the same unit and scene, and one of an
    // unknown version between them.
    void BeforeEngine() override
    {
        WriteScene(4, {});
        WriteScene(7, {{kOtherConsole, 12, 384, 1}, {kOtherConsole, 9, 0, 3}, {kOtherConsole, 12, 384, 1}});
    }
    void TearDown() override
    {
        cEmbeddedPatchLoopSearcher::SetWaitMs(cEmbeddedPatchLoopSearcher::kWaitMs);
        cEmbeddedPatchLoopSearcher::SetUnitDirectory(nullptr, nullptr);
        if (cNetworkConnection* table = cNetworkConnection::ExistingInstance())
        {
            table->SetMultiUnitFinder(nullptr);
        }
        // The touch-and-turn links the last touches asked for are made (on stand-ins) before the page goes.
        Settle();
        mWindow.reset();
        cDiscovery::Destroy();
        cScreensEngineFixture::TearDown();
        DisconnectFromServedUnit(mUnit);
        cNetworkPolicy::SetUnitAddress(QString::fromLatin1(cNetworkPolicy::kDefaultUnitAddress));
    }

    // Settles until the condition holds; false when it does not within the rounds.
    bool SettleUntil(const std::function<bool()>& condition, int rounds = 200)
    {
        for (int i = 0; i < rounds && !condition(); ++i)
        {
            Settle();
        }
        return condition();
    }
    void Show(UWORD scene)
    {
        const int shown = mScenesShown;
        mPage->SetScene(scene);
        mPage->Display();
        ASSERT_TRUE(SettleUntil([&] { return mScenesShown > shown; }));
        Settle();
    }
    QStringList Rows() const
    {
        QStringList rows;
        const cListboxWidget* list = mPage->GetRecallList();
        for (int i = 0; i < list->GetItemCount(); ++i)
        {
            rows.append(list->GetItemText(i));
        }
        return rows;
    }
    // Opens the unit list's drop-down by a tap and taps the unit's row in it.
    void ChooseUnit(const QString& name)
    {
        Touches::Tap(mPage->GetUnitList());
        cListSelectionPopup* popup = mPage->GetUnitList()->GetPopup();
        ASSERT_TRUE(popup && popup->IsDisplayed());
        cListboxWidget* list = popup->GetList();
        int row = -1;
        for (int i = 0; i < list->GetItemCount(); ++i)
        {
            if (list->GetItemText(i) == name)
            {
                row = i;
            }
        }
        ASSERT_GE(row, 0) << name.toStdString();
        Touches::TapRow(list, row);
        ASSERT_TRUE(SettleUntil([&] { return mPage->GetSelectedUnitName() == name && !popup->IsDisplayed(); }));
    }
    void ChooseScene(UWORD scene)
    {
        mPage->GetSceneNumberDriver()->PostContinuousControllerValue(scene);
        ASSERT_TRUE(SettleUntil([&] { return mPage->GetSceneNumber() == scene; }));
    }
    // Taps Add with the messages dispatched on their own thread, as in the program: the search waits for the
    // other unit's replies on the GUI thread.
    void TapAdd()
    {
        cSyscallThread dispatcher;
        dispatcher.Start();
        Touches::Tap(mPage->GetAddButton());
        dispatcher.Stop();
        // The test's own draining goes on.
        GetRegistryRouter()->SetDispatchEnabled(true);
    }
    // The popup of the page on screen, null when none.
    cPopupMessage* ShownPopup() const
    {
        for (cPopupMessage* popup : {mPage->GetUnreachablePopup(), mPage->GetSearchErrorPopup(), mPage->GetLoopPopup(),
                                     mPage->GetNameConflictPopup()})
        {
            if (popup->IsDisplayed())
            {
                return popup;
            }
        }
        return nullptr;
    }

    QTemporaryDir mRemoteRoot;
    std::unique_ptr<cTestUnitProcess> mUnit;
    cMultiUnitFinder mFinder;
    cEmbeddedPatchRecallForm* mPage = nullptr;
    int mScenesShown = 0;
    cUnitAddress mOwnAddress;
};
} // namespace

TEST_F(EmbeddedPatchRecallFormTest, ARecallToTheOtherConsoleIsAddedUnlessItsScenesLeadBackHere)
{
    Show(4);
    EXPECT_EQ(mPage->GetTitle()->GetText(), "Scene 4 - Current Embedded Recalls");
    EXPECT_TRUE(Rows().isEmpty());
    ChooseUnit(QString::fromLatin1(kOtherConsole));

    struct sCase
    {
        UWORD mScene;
        cPopupMessage* mPopup;
    };
    const sCase refused[] = {
        {3, mPage->GetLoopPopup()},
        {5, mPage->GetLoopPopup()},
        {6, mPage->GetUnreachablePopup()},
        {8, mPage->GetSearchErrorPopup()},
    };
    for (const sCase& c : refused)
    {
        SCOPED_TRACE(c.mScene);
        ChooseScene(c.mScene);
        TapAdd();
        EXPECT_EQ(ShownPopup(), c.mPopup);
        EXPECT_TRUE(mPage->GetAddButton()->isEnabled());
        Touches::Answer(ShownPopup(), 0);
        EXPECT_EQ(ShownPopup(), nullptr);
        Settle();
        EXPECT_TRUE(Rows().isEmpty()) << "nothing added";
    }

    // A scene that recalls nothing: added to scene 4 and shown once the scene comes back.
    ChooseScene(2);
    TapAdd();
    EXPECT_EQ(ShownPopup(), nullptr);
    EXPECT_FALSE(mPage->GetAddButton()->isEnabled()) << "until the scene is fetched again";
    ASSERT_TRUE(SettleUntil([this] { return !Rows().isEmpty(); }));
    EXPECT_EQ(Rows(), QStringList{"Monitor Desk - Scene 2 - Delay 0.0s"});
    EXPECT_TRUE(mPage->GetAddButton()->isEnabled());
    // The name intermediate showed the other console's scene name.
    EXPECT_TRUE(SettleUntil([this] { return mPage->GetSceneNameDisplay()->GetText() == "Scene 2"; }));

    // This console's scene 4 recalled by itself is refused without a search.
    ChooseUnit(QStringLiteral("My Tarvo"));
    ChooseScene(4);
    TapAdd();
    EXPECT_EQ(ShownPopup(), mPage->GetLoopPopup());
}

TEST_F(EmbeddedPatchRecallFormTest, TheUnitListLeavesOutOwnAddressesAndSetsTheSceneRangeByKind)
{
    Show(4);
    cListboxWidget* units = mPage->GetUnitList()->GetList();
    ASSERT_EQ(units->GetItemCount(), 3);
    EXPECT_EQ(units->GetItemText(0), "My Tarvo");
    EXPECT_EQ(units->GetItemText(1), "Monitor Desk");
    EXPECT_EQ(units->GetItemText(2), "Stage Rack");
    EXPECT_EQ(mPage->GetRecallUnitName(), "Local Unit");

    ChooseUnit(QStringLiteral("Stage Rack"));
    EXPECT_TRUE(SettleUntil([this] { return mPage->GetSceneNumberDriver()->GetMaximum() == 250; }));
    ChooseScene(200);

    // The stage box leaves the network: the list is back on this console, scenes 1 to 500 from 1.
    mFinder.SingleUnitLost(
        sUnit{QHostAddress(QHostAddress::LocalHost), QStringLiteral("Stage Rack"), QStringLiteral("Mardo Stagebox Find")});
    ASSERT_TRUE(SettleUntil([this] { return mPage->GetSceneNumber() == 1; }));
    EXPECT_EQ(mPage->GetSelectedUnitName(), "My Tarvo");
    EXPECT_EQ(mPage->GetSceneNumberDriver()->GetMaximum(), 500);

    // A unit chosen while the drop-down is open takes effect when it closes.
    Touches::Tap(mPage->GetUnitList());
    mPage->GetUnitList()->GetList()->SetSelectedIndex(1);
    Settle();
    EXPECT_EQ(mPage->GetSelectedUnitName(), "My Tarvo");
    mPage->GetUnitList()->ClosePopup();
    ASSERT_TRUE(SettleUntil([this] { return mPage->GetSelectedUnitName() == "Monitor Desk"; }));

    // A unit of this console's own name is refused before any search.
    mHolder->GetUnitNameManager()->SetUnitName(QString::fromLatin1(kOtherConsole));
    TapAdd();
    EXPECT_EQ(ShownPopup(), mPage->GetNameConflictPopup());
}

TEST_F(EmbeddedPatchRecallFormTest, RowsFollowTheScenesRecallsAndRemoveTakesTheSelectedOne)
{
    Show(7);
    // Both recalls of version 1 are listed, the one of another version is not.
    EXPECT_EQ(Rows(), QStringList({"Monitor Desk - Scene 12 - Delay 1.5s", "Monitor Desk - Scene 12 - Delay 1.5s"}));

    Touches::TapRow(mPage->GetRecallList(), 1);
    ASSERT_EQ(mPage->GetRecallList()->GetSelectedIndex(), 1);
    Touches::Tap(mPage->GetRemoveButton());
    // The second recall entry of the scene went (the one of the unknown version stays, unlisted).
    ASSERT_TRUE(SettleUntil([this] { return Rows().size() == 1; }));
    cPatch stored;
    ASSERT_TRUE(cSceneFiles::ReadScene(cSceneFiles::SceneFilePath(7), stored));
    EXPECT_EQ(cEmbeddedPatchRecallForm::RecallRows(stored), QStringList{"Monitor Desk - Scene 12 - Delay 1.5s"});

    // Close, and a press outside the shown form closes it too.
    QList<bool> states;
    QObject::connect(mPage, &cEmbeddedPatchRecallForm::DisplayingState, [&](bool shown) { states.append(shown); });
    mPage->ExternalCloseRequest(mPage->GetDisplayRect().center());
    mPage->ExternalCloseRequest(QPoint(2, 2));
    mPage->Display();
    Touches::Tap(mPage->GetCloseButton());
    EXPECT_EQ(states, QList<bool>({false, true, false}));
    EXPECT_EQ(mPage->GetDisplayRect(), QRect(400 - 309, 300 - 189, 618, 378));
}

TEST(EmbeddedPatchRecallRows, MinutesAndSecondsComeFromTheDelayIn256thsOfASecond)
{
    const UWORD delays[] = {0, 384, 15359, 15360, 23040, 65535};
    for (UWORD delay : delays)
    {
        SCOPED_TRACE(delay);
        const int minutes = delay / 15360;
        const double seconds = (delay - minutes * 15360) / 256.0;
        QString expected = QStringLiteral("Stage Left - Scene 12 - Delay ");
        if (minutes > 0)
        {
            expected += QString::number(minutes) + "m ";
        }
        expected += QString::number(seconds, 'f', 1) + "s";
        EXPECT_EQ(cEmbeddedPatchRecallForm::RecallRowText(QStringLiteral("Stage Left"), 12, delay), expected);
    }
    EXPECT_EQ(cEmbeddedPatchRecallForm::RecallRowText(QStringLiteral("Stage Left"), 12, 23040),
              "Stage Left - Scene 12 - Delay 1m 30.0s");
    EXPECT_EQ(cEmbeddedPatchRecallForm::RecallRowText(QStringLiteral("A"), 1, 15360), "A - Scene 1 - Delay 1m 0.0s");
    // A scene without data; a recall of another version is logged and left out, and the rows keep the index of
    // their entry among the scene's recalls.
    EXPECT_TRUE(cEmbeddedPatchRecallForm::RecallRows(cPatch()).isEmpty());
    {
        cLogCapture log;
        QList<UWORD> entries;
        const QStringList rows = cEmbeddedPatchRecallForm::RecallRows(
            SceneWith("Scene 1", {{"A", 2, 0, 2}, {"B", 3, 0, 1}}), &entries);
        EXPECT_EQ(rows, QStringList{"B - Scene 3 - Delay 0.0s"});
        EXPECT_EQ(entries, QList<UWORD>{1});
        EXPECT_TRUE(log.Contains("Unknown Embedded Patch Recall Version"));
    }
    // A recall cut short before its unit name ends.
    cPatch cut;
    const UBYTE status[] = {1, 0, 9, 0, 0, 'A', 'b'};
    ASSERT_TRUE(cut.AppendEntry("Embedded Scene Recall", nullptr, 0, status, sizeof status));
    EXPECT_EQ(cEmbeddedPatchRecallForm::RecallRows(cut), QStringList{"Ab - Scene 9 - Delay 0.0s"});
}
