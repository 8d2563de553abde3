/*
 * Drives one cSwitchWidget with synthetic mouse events, property access and direct calls, then
 * checks its state, signals, label, pictures and log lines. The fixture places a 60 x 30 switch on
 * a shown form and registers the style manager that the style tests compare pictures with. Lambdas
 * connected in SetUp write the switch's signals into fields of the fixture, so a test can tell a
 * change that was signalled from one that was refused. Several tests run the posted events between
 * an action and a look at the label, and the hold test runs a real event loop so that its timer
 * can fire.
 */
#include "Oru-Core/Components/Controls/SwitchWidget.h"

#include "ComponentsTestSupport.h"
#include "Oru-Core/Components/Pictures/SwitchStyleManager.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "kit/LogCapture.h"

#include <QEventLoop>
#include <QSignalBlocker>
#include <QTimer>

#include <thread>
#include <vector>

namespace
{
// A placed switch with its picture sets from a style manager, recording its signals.
class SwitchWidget : public cComponentsTest
{
protected:
    void SetUp() override
    {
        cComponentsTest::SetUp();
        // Registered before a test can call SetStyle, because the style tests expect the very
        // picture sets that this manager hands out.
        cComponentManagers::SetSwitchStyleManager(&mManager);
        mSwitch = new cSwitchWidget(&mForm);
        mSwitch->setObjectName("Probe Switch");
        // Numbers in the tests rest on this size: the press point (30, 15) is its centre, and the
        // label's 56 x 28 is 60 - 2 x 2 by 30 - 2 x 1.
        mSwitch->setGeometry(10, 10, 60, 30);
        mForm.resize(200, 100);
        mForm.show();
        // Connected without a receiver object, so these three connections last until the switch is
        // deleted.
        QObject::connect(mSwitch, &cSwitchWidget::StateChangedSignal, [this](UBYTE s) { mStates.push_back(s); });
        QObject::connect(mSwitch, &cSwitchWidget::Pressed, [this] { ++mPresses; });
        QObject::connect(mSwitch, &cSwitchWidget::Released, [this] { ++mReleases; });
    }

    // The point is in the switch's own coordinates: 60 / 2 and 30 / 2.
    void Press(Qt::MouseButton button = Qt::LeftButton)
    {
        SendMouse(mSwitch, QEvent::MouseButtonPress, QPoint(30, 15), button);
    }
    // The point may lie outside the switch, which release mode needs to probe how far away a
    // release still counts.
    void Release(const QPoint& point = QPoint(30, 15), Qt::MouseButton button = Qt::LeftButton)
    {
        SendMouse(mSwitch, QEvent::MouseButtonRelease, point, button);
    }
    void MoveTo(const QPoint& point)
    {
        SendMouse(mSwitch, QEvent::MouseMove, point);
    }
    // Finds the timer through the Qt object tree. findChild gives null when there is no such
    // child, so the hold test asserts on the result before using it.
    QTimer* HoldTimer() const { return mSwitch->findChild<QTimer*>(); }

    // Declared before the form and so destroyed after it: the form deletes its child switch while
    // the manager still exists.
    cSwitchStyleManager mManager;
    QWidget mForm;
    cSwitchWidget* mSwitch = nullptr;
    // The values of StateChangedSignal in the order they came. A refused or unchanged state leaves
    // no entry.
    std::vector<UBYTE> mStates;
    int mPresses = 0;
    int mReleases = 0;
};

// Runs a nested event loop instead of sleeping. A sleep would block this thread, and the switch's
// timer could not deliver its timeout.
void Wait(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}
} // namespace

TEST_F(SwitchWidget, StartsAsALatchingTwoStateSwitch)
{
    cSwitchWidget widget(nullptr);
    EXPECT_EQ(widget.GetNumberOfStates(), 2);
    EXPECT_EQ(widget.GetCurrentState(), 0);
    EXPECT_EQ(widget.GetStyle(), CUSTOM_STYLE);
    EXPECT_EQ(widget.GetImages(), nullptr);
    EXPECT_EQ(widget.GetLabel(), nullptr);
    EXPECT_EQ(widget.sizeHint(), QSize(40, 20));
    // State and OnOff are two views of the same value: writing 1 to the first makes the second
    // true.
    widget.setProperty("State", 1u);
    EXPECT_TRUE(widget.property("OnOff").toBool());
    EXPECT_EQ(widget.property("State").toUInt(), 1u);
}

TEST_F(SwitchWidget, SetStateSignalsChangesAndRefusesStatesOutOfRange)
{
    cLogCapture log;
    // The switch is in state 0 already, so setting 0 again gives no signal.
    mSwitch->SetState(0);
    EXPECT_TRUE(mStates.empty());
    mSwitch->SetState(1);
    // Two states allow the values 0 and 1. The 2 is logged and dropped, so the state stays 1 and
    // no second signal is recorded.
    mSwitch->SetState(2);
    EXPECT_EQ(mStates, std::vector<UBYTE>{1});
    EXPECT_EQ(mSwitch->GetCurrentState(), 1);
    EXPECT_EQ(log.Count("SwitchValue out of range (2), mNumberOfStates: 2,  mCurrentState: 1"), 1);
    EXPECT_EQ(log.Count("For: Probe Switch"), 1);

    // The limit follows from the state being a UBYTE: 256 states are numbered 0 to 255 and still
    // fit, while 257 is refused and leaves the count at 2.
    mSwitch->SetNumberOfStates(257);
    EXPECT_EQ(log.Count("NumberOfStates must be less that 256, the maximum number of discrete states a UBYTE can "
                        "have"),
              1);
    EXPECT_EQ(mSwitch->GetNumberOfStates(), 2);
    mSwitch->SetNumberOfStates(256);
    EXPECT_EQ(mSwitch->GetNumberOfStates(), 256);
    mSwitch->SetState(255);
    EXPECT_EQ(mSwitch->GetCurrentState(), 255);
}

TEST_F(SwitchWidget, PressAdvancesTheStateAndOnlyTheLeftButtonCounts)
{
    mSwitch->SetNumberOfStates(3);
    Press(Qt::RightButton);
    EXPECT_EQ(mPresses, 0);
    EXPECT_FALSE(mSwitch->IsPressed());
    // With three states a press goes to (current + 1) mod 3, so from 0 the states are 1, 2 and
    // then 0 again.
    for (UBYTE expected : {1, 2, 0})
    {
        Press();
        EXPECT_TRUE(mSwitch->IsPressed());
        // DOWN depends on the press and not on the state, so it is the same in the three rounds.
        EXPECT_EQ(mSwitch->GetDisplayState(), cSwitchImages::DOWN);
        Release();
        EXPECT_EQ(mSwitch->GetCurrentState(), expected);
    }
    EXPECT_EQ(mPresses, 3);
    EXPECT_EQ(mReleases, 3);
    EXPECT_EQ(mSwitch->GetDisplayState(), cSwitchImages::UP);
}

// A momentary switch signals twice per click: 1 on the press and 0 on the release.
TEST_F(SwitchWidget, MomentarySwitchIsOnWhilePressed)
{
    mSwitch->SetMomentary(true);
    Press();
    EXPECT_EQ(mSwitch->GetCurrentState(), 1);
    Release();
    EXPECT_EQ(mStates, (std::vector<UBYTE>{1, 0}));

    mSwitch->SetNumberOfStates(1);
    Press();
    EXPECT_EQ(mSwitch->GetCurrentState(), 0) << "one state: 1 mod 1";
}

TEST_F(SwitchWidget, ReleaseModeCountsReleasesNearTheSwitch)
{
    mSwitch->SetChangeStateOnPress(false);
    // In this mode the press marks the switch as pressed but leaves the state to the release.
    Press();
    EXPECT_EQ(mSwitch->GetCurrentState(), 0);
    // The last column is 59 and the release is at 74, so 15 pixels away still counts.
    Release(QPoint(60 + 15 - 1, 15)); // 15 pixels right of the switch's last column
    EXPECT_EQ(mSwitch->GetCurrentState(), 1);
    EXPECT_EQ(mReleases, 1);
    Press();
    // Here the release is at 84, 25 pixels from the last column: the press ends without a step and
    // without a Released signal. The limit lies somewhere between the two distances, and this test
    // does not fix it more closely.
    Release(QPoint(60 + 25 - 1, 15));
    EXPECT_EQ(mSwitch->GetCurrentState(), 1);
    EXPECT_EQ(mReleases, 1);
    EXPECT_FALSE(mSwitch->IsPressed());
}

TEST_F(SwitchWidget, ExternallyControlledAndTouchOnlySwitchesOnStillSignal)
{
    // The signals still go out, but the state is left to whoever controls the switch.
    mSwitch->SetStateControlledExternally(true);
    Press();
    Release();
    EXPECT_EQ(mSwitch->GetCurrentState(), 0);
    EXPECT_EQ(mPresses, 1);
    EXPECT_EQ(mReleases, 1);

    mSwitch->SetStateControlledExternally(false);
    // A touch may take the state from 0 to 1 but not back: the second click leaves it at 1 and
    // still emits Pressed.
    mSwitch->SetTouchOnlySwitchesOn(true);
    Press();
    Release();
    EXPECT_EQ(mSwitch->GetCurrentState(), 1);
    Press();
    Release();
    EXPECT_EQ(mSwitch->GetCurrentState(), 1);
    // The count runs on from the first half: 1 press there and 2 here.
    EXPECT_EQ(mPresses, 3);
}

TEST_F(SwitchWidget, PressAndHoldAdvancesOnceAfterASecond)
{
    mSwitch->SetPressAndHold(true);
    QTimer* timer = HoldTimer();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 1000);
    EXPECT_TRUE(timer->isSingleShot());

    // Released early (before the second is up): nothing changes.
    Press();
    EXPECT_TRUE(timer->isActive());
    Release();
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(mSwitch->GetCurrentState(), 0);

    // Dragged out and back in: the second starts again.
    Press();
    // Column 200 is far outside the 60-pixel switch. Leaving it cancels the press and stops the
    // timer although the button was not released.
    MoveTo(QPoint(200, 15));
    EXPECT_FALSE(timer->isActive());
    EXPECT_FALSE(mSwitch->IsPressed());
    MoveTo(QPoint(30, 15));
    EXPECT_TRUE(mSwitch->IsPressed());
    EXPECT_TRUE(timer->isActive());
    // More than 900 of the 1000 ms left means a nearly full interval, with 100 ms of slack for
    // handling the events.
    EXPECT_GT(timer->remainingTime(), 900);

    // Held: one step only.
    Wait(1300);
    EXPECT_EQ(mStates, std::vector<UBYTE>{1});
    EXPECT_FALSE(timer->isActive());
    // The step was made by the timer, so the release after it must not add another.
    Release();
    EXPECT_EQ(mSwitch->GetCurrentState(), 1);
}

TEST_F(SwitchWidget, InvertedDisplayShowsTheNextState)
{
    // The first text and style belong to state 0 and the second pair to state 1. The last
    // argument, null here, is the style for a disabled switch.
    mSwitch->SetLabel("Off", "On", SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE),
                      SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_BLACK), nullptr);
    mSwitch->SetInvertedDisplay(true);
    // Shown is the state after the current one: (0 + 1) mod 2 = 1. After SetState(1) it is (1 + 1)
    // mod 2 = 0.
    EXPECT_EQ(mSwitch->GetShownState(), 1);
    EXPECT_EQ(mSwitch->GetLabel()->GetText(), "On");
    EXPECT_EQ(mSwitch->property("LabelText").toString(), "On");
    mSwitch->SetState(1);
    RunPostedEvents();
    EXPECT_EQ(mSwitch->GetShownState(), 0);
    EXPECT_EQ(mSwitch->GetLabel()->GetText(), "Off");
}

TEST_F(SwitchWidget, LabelFollowsTheShownStateAndTheEnabledState)
{
    const sTextStyle* white = SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE);
    const sTextStyle* black = SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_BLACK);
    mSwitch->SetLabel("Mute", QString(), white, black, nullptr);
    cTextDisplay* label = mSwitch->GetLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->objectName(), "Switch Text");
    // Inset by 2 pixels at the left and right and by 1 at the top and bottom: 60 - 4 = 56 and 30 -
    // 2 = 28.
    EXPECT_EQ(label->geometry(), QRect(2, 1, 56, 28));
    EXPECT_EQ(*label->GetStyle()->mColour, QColor(Qt::white));
    mSwitch->SetState(1);
    RunPostedEvents();
    EXPECT_EQ(label->GetText(), "Mute") << "an empty second text takes the first";
    EXPECT_EQ(*label->GetStyle()->mColour, QColor(Qt::black));

    mSwitch->setEnabled(false);
    EXPECT_EQ(mSwitch->GetDisplayState(), cSwitchImages::DISABLED);
    EXPECT_TRUE(label->isHidden()) << "no disabled style: the label hides";
    // A disabled switch takes no mouse input, so the count of presses stays at 0.
    Press();
    EXPECT_EQ(mPresses, 0);
    mSwitch->setEnabled(true);
    EXPECT_FALSE(label->isHidden());

    // The offset replaces the left inset of 2. The label keeps its size and only x moves.
    mSwitch->SetLabelOffset(5);
    EXPECT_EQ(label->geometry(), QRect(5, 1, 56, 28));
}

// A page that shows a stored state without answering it blocks the switch's signals: the label follows all the
// same (the user profiles' active switch lit for an active user reads "Active"), and so does a state set from
// another thread, on the switch's own.
TEST_F(SwitchWidget, TheLabelFollowsAStateSetWithItsSignalsBlockedOrFromAnotherThread)
{
    const sTextStyle* white = SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE);
    const sTextStyle* black = SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_BLACK);
    mSwitch->SetLabel("Inactive", "Active", white, black, nullptr);
    {
        // With signals blocked the label cannot learn of the change from StateChangedSignal, so
        // this proves that it is updated by another way.
        const QSignalBlocker blocker(mSwitch);
        mSwitch->SetState(1);
    }
    // No posted events are run before this check: a state set on the switch's own thread reaches
    // the label at once.
    EXPECT_EQ(mSwitch->GetLabel()->GetText(), "Active");
    EXPECT_EQ(*mSwitch->GetLabel()->GetStyle()->mColour, QColor(Qt::black));

    std::thread other([this] { mSwitch->SetState(0); });
    // The join makes sure that SetState has returned. The label's update then waits in the event
    // queue of this thread until RunPostedEvents.
    other.join();
    RunPostedEvents();
    EXPECT_EQ(mSwitch->GetLabel()->GetText(), "Inactive");
}

TEST_F(SwitchWidget, SetLabelTextWithoutALabelMakesOneWithTheDefaultStyles)
{
    cLogCapture log;
    mSwitch->SetLabelText("A", "B");
    EXPECT_EQ(log.Count("Call to SetLabelText() for unconstructed label! (use SetLabel() initially). Using default "
                        "styles for now."),
              1);
    ASSERT_NE(mSwitch->GetLabel(), nullptr);
    EXPECT_EQ(mSwitch->GetLabel()->GetText(), "A");
    EXPECT_EQ(mSwitch->GetLabel()->GetStyle()->mFontEntry,
              SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE)->mFontEntry);
    // The label exists by now, so the text changes without another log line and the log size stays
    // at 1.
    mSwitch->SetLabelText("C", "D");
    EXPECT_EQ(mSwitch->GetLabel()->GetText(), "C");
    EXPECT_EQ(log.Size(), 1u);
}

TEST_F(SwitchWidget, LEDStylesAreMomentaryAndColourTheLabel)
{
    mSwitch->SetLabel("Apply", SharedTextStyle(TEXT_STYLE_ARIAL_12_WHITE), SharedTextStyle(TEXT_STYLE_ARIAL_12_WHITE),
                      SharedTextStyle(TEXT_STYLE_ARIAL_12_WHITE));
    // The style overrides what SetLabel gave: the Arial font is dropped and the switch turns
    // momentary without a call to SetMomentary.
    mSwitch->SetStyle(LED_GREEN_STYLE);
    EXPECT_TRUE(mSwitch->IsMomentary());
    cTextDisplay* label = mSwitch->GetLabel();
    ASSERT_NE(label, nullptr);
    // Re-created with the default font and the style's colours.
    EXPECT_EQ(label->GetStyle()->mFontEntry, SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE)->mFontEntry);
    EXPECT_EQ(*label->GetStyle()->mColour, QColor(90, 224, 90));
    Press();
    RunPostedEvents();
    EXPECT_EQ(*label->GetStyle()->mColour, QColor(120, 120, 120));
    // The label moves down one pixel, from y = 1 to y = 2, and goes back on release.
    EXPECT_EQ(label->pos(), QPoint(2, 2)) << "the text sinks while pressed";
    Release();
    RunPostedEvents();
    EXPECT_EQ(label->pos(), QPoint(2, 1));

    // This style treats the label differently: the Arial font given to SetLabel is kept and just
    // the colour comes from the style.
    mSwitch->SetStyle(BUTTON_ALT_STYLE);
    mSwitch->SetLabel("Go", SharedTextStyle(TEXT_STYLE_ARIAL_12_WHITE), SharedTextStyle(TEXT_STYLE_ARIAL_12_WHITE),
                      SharedTextStyle(TEXT_STYLE_ARIAL_12_WHITE));
    EXPECT_EQ(mSwitch->GetLabel()->GetStyle()->mFontEntry, SharedTextStyle(TEXT_STYLE_ARIAL_12_WHITE)->mFontEntry);
    EXPECT_EQ(*mSwitch->GetLabel()->GetStyle()->mColour, QColor(204, 204, 204));
    mSwitch->setEnabled(false);
    EXPECT_EQ(*mSwitch->GetLabel()->GetStyle()->mColour, QColor(68, 68, 68));
    // A disabled style was given this time, so the label stays visible and turns grey instead of
    // hiding.
    EXPECT_FALSE(mSwitch->GetLabel()->isHidden());
}

TEST_F(SwitchWidget, StyleImagesComeFromTheManagerBySize)
{
    cLogCapture log;
    mSwitch->SetStyle(CUSTOM_STYLE);
    EXPECT_EQ(log.Count("CUSTOM_STYLE is set by default - you don't need to call it explicitly."), 1);
    EXPECT_EQ(mSwitch->GetImages(), nullptr);

    // The style itself sets the number of states to 3. The 60 x 30 switch gets the same set the
    // manager returns for 1 x 1, so these two sizes share one set.
    mSwitch->SetStyle(EQ_HF_TYPE_STYLE);
    EXPECT_EQ(mSwitch->GetNumberOfStates(), 3);
    EXPECT_EQ(mSwitch->GetImages(), mManager.GetSwitchImages(QSize(1, 1), EQ_HF_TYPE_STYLE));

    mSwitch->SetStyle(ROUNDED_BLUE_STYLE);
    EXPECT_EQ(mSwitch->GetImages(), mManager.GetSwitchImages(QSize(60, 30), ROUNDED_BLUE_STYLE));
    // The pictures are compared by pointer: a resize must replace the 60 x 30 set with the
    // manager's 70 x 30 one.
    mSwitch->resize(70, 30);
    EXPECT_EQ(mSwitch->GetImages(), mManager.GetSwitchImages(QSize(70, 30), ROUNDED_BLUE_STYLE));

    // Without a parent the pictures wait for the first resize.
    cSwitchWidget loose(nullptr);
    loose.SetStyle(ROUNDED_BLUE_STYLE);
    EXPECT_EQ(loose.GetImages(), nullptr);
    loose.resize(50, 20);
    loose.show(); // a hidden window gets its resize event when it is shown
    EXPECT_EQ(loose.GetImages(), mManager.GetSwitchImages(QSize(50, 20), ROUNDED_BLUE_STYLE));
}

TEST_F(SwitchWidget, PaintsTheShownStateInTheDisplayState)
{
    cSwitchImages images(2);
    images.SetSize(60, 30);
    // Rows are states, columns are display states. The cast below relies on UP, DOWN and DISABLED
    // having the values 0, 1 and 2.
    const QColor colours[2][3] = {{Qt::red, Qt::darkRed, Qt::gray}, {Qt::green, Qt::darkGreen, Qt::darkGray}};
    for (UBYTE state = 0; state < 2; ++state)
    {
        for (int display = 0; display < 3; ++display)
        {
            QPixmap pixmap(60, 30);
            pixmap.fill(colours[state][display]);
            images.SetPixmap(state, static_cast<cSwitchImages::eDisplayState>(display), pixmap);
        }
    }
    mSwitch->SetImages(&images);
    // grab() renders the widget on the spot, so no pending paint event has to run first. The
    // pictures have one flat colour, so a single pixel tells which one was drawn.
    auto centre = [this] { return mSwitch->grab().toImage().pixel(30, 15); };
    EXPECT_EQ(centre(), colours[0][0].rgba());
    mSwitch->SetState(1);
    EXPECT_EQ(centre(), colours[1][0].rgba());
    // The press also advances the state, (1 + 1) mod 2 = 0, so the picture is row 0, column 1:
    // dark red.
    Press();
    EXPECT_EQ(centre(), colours[0][1].rgba());
    Release();
    mSwitch->setEnabled(false);
    EXPECT_EQ(centre(), colours[0][2].rgba());
}

TEST_F(SwitchWidget, DeletionIsAnnouncedBeforeTheLabelGoes)
{
    mSwitch->SetLabel("Solo", nullptr, nullptr, nullptr);
    bool labelAlive = false;
    int announcements = 0;
    QObject::connect(mSwitch, &cSwitchControlWidget::AboutToBeDeleted, [&] {
        // The signal may come more than once, and by a later one the label may be gone, so the
        // first alone is examined.
        if (++announcements == 1)
        {
            labelAlive = mSwitch->findChild<cTextDisplay*>() != nullptr;
        }
    });
    // Deleting a child takes it off its parent's list, so the form does not delete the switch a
    // second time.
    delete mSwitch;
    EXPECT_TRUE(labelAlive);
    EXPECT_GE(announcements, 1);
}
