/*
 * Drives a sliding popup menu without waiting for real time, and checks where its panel and handle
 * stand and in which order it reports. The test menu writes its hooks and signals into one list of
 * strings, so the order between virtual calls and signals can be compared as a whole. The fixture
 * puts the menu, its panel and a separate handle on one screen, and moves the running animation to
 * a chosen time by hand. A finished animation is forgotten only when posted events run, so some
 * tests run them before looking at what is left.
 */
#include "Oru-Core/Components/Frames/PopupMenuBase.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"

#include "ComponentsTestSupport.h"

#include <QParallelAnimationGroup>

#include <memory>
#include <string>
#include <vector>

namespace
{
using tEvents = std::vector<std::string>;

// A menu that records its hooks and shows itself while it is "on its layer".
class cTestMenu : public cPopupMenuBase
{
public:
    cTestMenu(QWidget* parent, tEvents* events)
        : cPopupMenuBase(parent)
        , mEvents(events)
    {
        connect(this, &cPopupMenuBase::StoppedOpening, [this] { mEvents->push_back("stopped opening"); });
        connect(this, &cPopupMenuBase::StoppedClosing, [this] { mEvents->push_back("stopped closing"); });
        connect(this, &cPopupMenuBase::IsOpenHasChanged,
                [this](bool open) { mEvents->push_back(open ? "open" : "not open"); });
        connect(this, &cPopupMenuBase::IsClosedHasChanged,
                [this](bool closed) { mEvents->push_back(closed ? "closed" : "not closed"); });
    }

protected:
    // At the end of an opening this hook comes first, then StoppedOpening, then
    // IsOpenHasChanged(true). MenuClosing likewise comes before IsOpenHasChanged(false), but at
    // the start of the closing.
    void MenuOpened() override { mEvents->push_back("hook opened"); }
    void MenuClosing() override { mEvents->push_back("hook closing"); }
    void AddMenuToLayer() override
    {
        mEvents->push_back("on layer");
        show();
    }
    // The last step of a closing, after IsClosedHasChanged(true): whoever listens to that signal
    // still finds the menu on its layer and shown.
    void RemoveMenuFromLayer() override
    {
        mEvents->push_back("off layer");
        hide();
    }

private:
    // Belongs to the fixture and must outlive the menu, because hooks and signals write through
    // it.
    tEvents* mEvents;
};

// The menu 260 x 201 at 270,380 on an 800 x 600 screen, its panel below its area, its handle a 100 x 30 button
// resting at 350,565 (over the bottom of the menu).
class PopupMenuBaseTest : public cComponentsTest
{
protected:
    static constexpr int kMenuHeight = 201;
    const QPoint kHome{350, 565};

    void SetUp() override
    {
        cComponentsTest::SetUp();
        mScreen = std::make_unique<QWidget>();
        mScreen->resize(800, 600);
        mMenu = new cTestMenu(mScreen.get(), &mEvents);
        mMenu->setGeometry(270, 380, 260, kMenuHeight);
        mPanel = new QWidget(mMenu);
        mPanel->setGeometry(0, 0, 260, kMenuHeight);
        // The panel is set before the handle is attached, since attaching moves the panel from 0
        // down to y = 201, just below the menu's area. The handle is a child of the screen, not of
        // the menu, so it stays visible while the menu is hidden.
        mMenu->SetPanel(mPanel);
        mHandle = new QWidget(mScreen.get());
        mHandle->setGeometry(QRect(kHome, QSize(100, 30)));
        mMenu->AttachHandle(mHandle);
        mScreen->show();
        cPopupMenuBase::SetExternalControlRelease([this] { ++mReleases; });
    }
    void TearDown() override
    {
        // The release function is static and captures this fixture, so it is cleared before the
        // fixture goes; otherwise a later menu would count into a dead object.
        cPopupMenuBase::SetExternalControlRelease({});
        mScreen.reset();
        cComponentsTest::TearDown();
    }
    // Runs the running animation to the given time (its end by default), without waiting.
    void Advance(int milliseconds = cPopupMenuBase::kAnimationMilliseconds)
    {
        // The assertion leaves only this helper, not the calling test, but it keeps a null
        // animation from being used.
        ASSERT_NE(mMenu->GetAnimation(), nullptr);
        mMenu->GetAnimation()->setCurrentTime(milliseconds);
    }
    // A touch of the handle at a height of the screen.
    void Touch(QEvent::Type type, int screenY)
    {
        // The position is worked out anew from the screen for each event, because the handle moves
        // under the finger during a drag and a fixed local position would then mean another screen
        // height.
        SendMouse(mHandle, type, mHandle->mapFromGlobal(mScreen->mapToGlobal(QPoint(400, screenY))));
    }
    // Clears the events of the opening but not mReleases, which the opening has raised by one.
    void OpenFully()
    {
        mMenu->Open();
        Advance();
        mEvents.clear();
    }

    tEvents mEvents;
    int mReleases = 0;
    std::unique_ptr<QWidget> mScreen;
    cTestMenu* mMenu = nullptr;
    QWidget* mPanel = nullptr;
    QWidget* mHandle = nullptr;
};
} // namespace

TEST_F(PopupMenuBaseTest, OpeningAndClosingSlideThePanelAndTheHandleAndReportAtTheEnds)
{
    EXPECT_TRUE(mMenu->IsClosed());
    EXPECT_EQ(mPanel->pos(), QPoint(0, kMenuHeight)) << "attaching the handle puts the panel below the area";

    mMenu->Open();
    EXPECT_EQ(mEvents, (tEvents{"on layer", "not closed"}));
    EXPECT_EQ(mReleases, 1);
    EXPECT_TRUE(mMenu->IsOpening());
    EXPECT_FALSE(mMenu->IsClosed());
    // Half way the out-cubic curve, 1 - (1 - t)^3, has gone 87.5% of the way; the handle follows the panel.
    Advance(200);
    // The open end is 565 - 201 + 10 = 374 for the handle. At 87.5% the panel stands at 201 - 191
    // * 0.875 = 33.875, rounded to 34, and the handle at 565 - 167.125 = 397.875, rounded to 398.
    const int handleTop = kHome.y() - kMenuHeight + 10;
    EXPECT_EQ(mPanel->y(), qRound(kMenuHeight + (10 - kMenuHeight) * 0.875));
    EXPECT_EQ(mHandle->y(), qRound(kHome.y() + (handleTop - kHome.y()) * 0.875));
    Advance();
    EXPECT_EQ(mEvents, (tEvents{"on layer", "not closed", "hook opened", "stopped opening", "open"}));
    EXPECT_EQ(mPanel->pos(), QPoint(0, 10));
    EXPECT_EQ(mHandle->pos(), QPoint(kHome.x(), handleTop));
    EXPECT_TRUE(mMenu->IsOpen());
    RunPostedEvents();
    EXPECT_EQ(mMenu->GetAnimation(), nullptr);

    mEvents.clear();
    mMenu->Close();
    EXPECT_EQ(mEvents, (tEvents{"hook closing", "not open"}));
    EXPECT_EQ(mReleases, 2);
    Advance();
    EXPECT_EQ(mEvents, (tEvents{"hook closing", "not open", "stopped closing", "closed", "off layer"}));
    EXPECT_EQ(mPanel->pos(), QPoint(0, kMenuHeight));
    EXPECT_EQ(mHandle->pos(), kHome);
    EXPECT_TRUE(mMenu->IsClosed());
    EXPECT_TRUE(mMenu->isHidden());
}

TEST_F(PopupMenuBaseTest, ForceCloseReportsEverythingBeforeItReturns)
{
    OpenFully();
    mMenu->ForceClose();
    EXPECT_EQ(mEvents, (tEvents{"hook closing", "not open", "stopped closing", "closed", "off layer"}));
    EXPECT_EQ(mMenu->GetAnimation(), nullptr);
    EXPECT_EQ(mPanel->pos(), QPoint(0, kMenuHeight));
    EXPECT_EQ(mHandle->pos(), kHome);
}

// A menu half-way through its animated closing also closes at once: off its layer, the handle home, nothing left
// running to move the handle afterwards.
TEST_F(PopupMenuBaseTest, ForceCloseEndsAClosingUnderWay)
{
    OpenFully();
    mMenu->Close();
    Advance(100);
    mMenu->ForceClose();
    // The hook and "not open" come from Close and the rest from ForceClose: taking over a closing
    // does not report its start a second time.
    EXPECT_EQ(mEvents, (tEvents{"hook closing", "not open", "stopped closing", "closed", "off layer"}));
    EXPECT_TRUE(mMenu->IsClosed());
    EXPECT_FALSE(mMenu->IsClosing());
    EXPECT_EQ(mMenu->GetAnimation(), nullptr);
    EXPECT_EQ(mHandle->pos(), kHome);
    EXPECT_EQ(mPanel->pos(), QPoint(0, kMenuHeight));
    RunPostedEvents();
    EXPECT_EQ(mHandle->pos(), kHome);
}

TEST_F(PopupMenuBaseTest, ACloseDuringTheOpeningTurnsItBackWithoutReportingAnOpening)
{
    mMenu->Open();
    Advance(100);
    QParallelAnimationGroup* opening = mMenu->GetAnimation();
    mMenu->Open();
    EXPECT_EQ(mMenu->GetAnimation(), opening) << "a second Open while opening does nothing";
    mMenu->Close();
    EXPECT_NE(mMenu->GetAnimation(), opening);
    EXPECT_FALSE(mMenu->IsOpening());
    RunPostedEvents();
    ASSERT_NE(mMenu->GetAnimation(), nullptr) << "the stopped animation's deletion forgets only itself";
    Advance();
    // The menu never got as far as open, so neither the closing hook nor "not open" appears, while
    // the end of the closing is reported in full.
    EXPECT_EQ(mEvents, (tEvents{"on layer", "not closed", "stopped closing", "closed", "off layer"}));
    EXPECT_EQ(mHandle->pos(), kHome);
}

TEST_F(PopupMenuBaseTest, ToggleAndTouchesBesideTheMenu)
{
    mMenu->ExternalCloseRequest(QPoint(10, 10));
    EXPECT_TRUE(mEvents.empty()) << "a closed menu ignores touches beside it";
    mMenu->ToggleDisplayState();
    EXPECT_TRUE(mMenu->IsOpening());
    Advance();
    // The menu covers x 270 to 529 and y 380 to 580 of the screen. The point is therefore taken as
    // a screen position: read in the menu's own coordinates, x = 300 would lie outside its width
    // of 260.
    mMenu->ExternalCloseRequest(QPoint(300, 400));
    EXPECT_TRUE(mMenu->IsOpen()) << "a touch inside the menu's area does nothing";
    mMenu->ExternalCloseRequest(QPoint(100, 400));
    EXPECT_TRUE(mMenu->IsClosing());
    mMenu->ToggleDisplayState();
    EXPECT_TRUE(mMenu->IsOpening());
    mMenu->ToggleDisplayState();
    EXPECT_TRUE(mMenu->IsClosing());
}

TEST_F(PopupMenuBaseTest, TheHandleOpensClosesAndDragsTheMenu)
{
    struct sCase
    {
        const char* mName;
        bool mStartOpen;
        std::vector<int> mMoves; // screen heights of the moves after a press at 580
        int mHandleYBeforeRelease;
        int mReleasesBeforeRelease; // of the encoder: a drag out of the closed state releases it
        bool mOpensAfterRelease;
    };
    const int top = kHome.y() - kMenuHeight + 10;
    // The handle moves by the distance from the press, held between 364 and 565. A last move to
    // 450 gives 565 + (450 - 580) = 435; a move to 100 would give 85 and stops at 364, which is 10
    // above the resting open place of 374. From the open state, 800 would give 594 and stops at
    // 565.
    const std::vector<sCase> cases{
        {"a tap opens a closed menu", false, {}, kHome.y(), 0, true},
        {"a tap closes an open menu", true, {}, top, 0, false},
        {"3 pixels either way are no drag", false, {577, 583, 580}, kHome.y(), 0, true},
        {"a drag upwards opens", false, {560, 500, 480}, kHome.y() - 100, 1, true},
        {"a drag whose last step went down closes", false, {500, 440, 450}, kHome.y() - 130, 1, false},
        {"a drag stops at the open end", false, {300, 100}, kHome.y() - kMenuHeight, 1, true},
        {"a drag stops at the home end", true, {800}, kHome.y(), 0, false},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // Brings each case back to the closed state, whatever the case before left behind; its
        // events and releases are wiped below.
        mMenu->ForceClose();
        if (c.mStartOpen)
        {
            OpenFully();
        }
        mEvents.clear();
        mReleases = 0;
        // The same at both ends: 565 - 201 closed and 374 - 10 open are both 364.
        const int panelOffset = mHandle->y() - mPanel->y();
        Touch(QEvent::MouseButtonPress, 580);
        for (int y : c.mMoves)
        {
            Touch(QEvent::MouseMove, y);
        }
        EXPECT_EQ(mHandle->y(), c.mHandleYBeforeRelease);
        EXPECT_EQ(mHandle->y() - mPanel->y(), panelOffset) << "the panel moves with the handle";
        EXPECT_EQ(mReleases, c.mReleasesBeforeRelease);
        // True for the cases that really dragged. Even a drag that reaches the home end is not yet
        // closed; that takes the release and the animation after it.
        if (c.mHandleYBeforeRelease != (c.mStartOpen ? top : kHome.y()))
        {
            EXPECT_FALSE(mMenu->IsOpen());
            EXPECT_FALSE(mMenu->IsClosed()) << "a drag leaves the menu between its ends";
        }
        // The release is at 480 in each case, often far from the last move. It does not count as a
        // move: a tap pressed at 580 stays a tap, and the direction comes from the last two
        // positions before it.
        Touch(QEvent::MouseButtonRelease, 480);
        EXPECT_EQ(mMenu->IsOpening(), c.mOpensAfterRelease);
        EXPECT_EQ(mMenu->IsClosing(), !c.mOpensAfterRelease);
        Advance();
        EXPECT_EQ(mMenu->IsOpen(), c.mOpensAfterRelease);
        EXPECT_EQ(mHandle->y(), c.mOpensAfterRelease ? top : kHome.y());
    }
}

TEST_F(PopupMenuBaseTest, APressStopsTheAnimationWhereItIs)
{
    mMenu->Open();
    Advance(100);
    const QPoint stoppedAt = mHandle->pos();
    Touch(QEvent::MouseButtonPress, 570);
    EXPECT_FALSE(mMenu->IsOpening());
    EXPECT_EQ(mMenu->GetAnimation(), nullptr);
    // Anything still posted by the stopped animation is delivered here, and must not move the
    // handle.
    RunPostedEvents();
    EXPECT_EQ(mHandle->pos(), stoppedAt);
    Touch(QEvent::MouseButtonRelease, 570);
    EXPECT_TRUE(mMenu->IsOpening()) << "the release after no drag opens the menu between its ends";
}

TEST_F(PopupMenuBaseTest, TheFirstHandlePositionStaysItsHomeAndADisabledSwitchIsLeftAlone)
{
    mMenu->DetachHandle();
    mHandle->move(10, 10);
    mMenu->AttachHandle(mHandle);
    EXPECT_EQ(mMenu->GetHandleHome(), kHome);
    mMenu->DetachHandle();
    EXPECT_EQ(mHandle->pos(), kHome) << "a detached handle goes home";
    EXPECT_EQ(mMenu->GetHandle(), nullptr);
    Touch(QEvent::MouseButtonPress, 580);
    Touch(QEvent::MouseButtonRelease, 580);
    EXPECT_TRUE(mMenu->IsClosed()) << "a detached handle no longer drives the menu";

    auto* button = new cSwitchWidget(mScreen.get());
    button->setGeometry(QRect(kHome, QSize(100, 30)));
    mMenu->AttachHandle(button);
    button->setEnabled(false);
    SendMouse(button, QEvent::MouseButtonPress, QPoint(5, 5));
    SendMouse(button, QEvent::MouseButtonRelease, QPoint(5, 5));
    EXPECT_TRUE(mMenu->IsClosed());
    // The same touch now opens the menu, which shows that the earlier one was ignored because the
    // button was disabled and not because it was never attached.
    button->setEnabled(true);
    SendMouse(button, QEvent::MouseButtonPress, QPoint(5, 5));
    SendMouse(button, QEvent::MouseButtonRelease, QPoint(5, 5));
    EXPECT_TRUE(mMenu->IsOpening());
}
