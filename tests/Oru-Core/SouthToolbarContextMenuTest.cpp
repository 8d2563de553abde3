/*
 * Drives the context menu that rises from the south toolbar with mouse events and checks where the
 * menu, its shade and the toolbar's button stand at each stage. The button is the shared piece: at
 * rest it lies on the window, while the menu is open it is a child of the shade, and closing or
 * detaching hands it back to the window at its home. Animations are moved by hand: a tap only
 * starts a movement and Finish jumps to its end. The toolbar must be registered with cFormShell
 * before the form is shown, since showing attaches the button to the menu. A second fixture uses a
 * button that the window destroys, to check what happens when the window goes first.
 */
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/Components/Frames/SouthToolbarContextMenu.h"
#include "Oru-Core/Components/Frames/ColouredWidget.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"

#include "Components/ComponentsTestSupport.h"
#include "FormScreenFixture.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"

#include <QParallelAnimationGroup>
#include <QPointer>

#include <vector>

namespace
{
// A control the touch-and-turn encoder can drive.
class cEncoderControl : public QWidget
{
    Q_OBJECT

public slots:
    // Both slots are empty because the test reads the connection from the manager, not from the
    // control. Q_OBJECT in a source file is also why the .moc file is included further down.
    void ConnectedToExternalControl() {}
    void DisconnectedFromExternalControl() {}
};

// A form with a 260 x 180 context menu; the toolbar's button rests on the window at 350,565.
class SouthToolbarContextMenuTest : public cFormScreenFixture
{
protected:
    // The place the button must return to after a close, a detach or the loss of its menu; the
    // raised positions below are worked out from its y of 565.
    const QPoint kHome{350, 565};

    void SetUp() override
    {
        cFormScreenFixture::SetUp();
        cFormShell::SetSouthToolbar(&mToolbar);
        // The button is a member object of the toolbar and this pointer only borrows it, which is
        // why TearDown has to take it off the window.
        mButton = &mToolbar.mButton;
        mWindow->RequestAddToLayer({mButton, QRect(kHome, QSize(100, 30)), eUILayerForm, false});
        mMenu = new cSouthToolbarContextMenu(260, 180, mForm);
        // Menu and label are given to the form before FormShown, because showing the form is the
        // step that attaches the button and enables it.
        mForm->SetSouthToolbarContextMenu(mMenu);
        mForm->SetContextMenuLabel("OPTIONS");
        mForm->FormShown();
    }
    void TearDown() override
    {
        // The button belongs to the toolbar, not to the window that shows it.
        mWindow->RequestRemoveFromLayer(mButton);
        // A Qt parent deletes its children, and this button is part of mToolbar rather than
        // allocated on its own. It must have no parent by the time the base class takes the window
        // down.
        mButton->setParent(nullptr);
        cFormScreenFixture::TearDown();
    }
    void Tap()
    {
        // 50,15 is the middle of the 100 x 30 button. A press and release at one point count as a
        // tap, whereas movement in between starts a drag.
        SendMouse(mButton, QEvent::MouseButtonPress, QPoint(50, 15));
        SendMouse(mButton, QEvent::MouseButtonRelease, QPoint(50, 15));
    }
    void Finish()
    {
        ASSERT_NE(mMenu->GetAnimation(), nullptr);
        // Jumps to the end of the running animation instead of waiting for it, so the test does
        // not depend on real time. It serves opening and closing alike and needs a movement to
        // have been started.
        mMenu->GetAnimation()->setCurrentTime(cPopupMenuBase::kAnimationMilliseconds);
    }

    cTestSouthToolbar mToolbar;
    cSwitchWidget* mButton = nullptr;
    cSouthToolbarContextMenu* mMenu = nullptr;
};
} // namespace

TEST_F(SouthToolbarContextMenuTest, TheMenuStandsCentredOnTheToolbarWithItsPanel)
{
    // QRect built from two points includes both corners, so this is 529 - 270 + 1 = 260 wide and
    // 580 - 380 + 1 = 201 high, 21 more than the height asked for. Its middle, 270 + 130 = 400, is
    // also the middle of the button at 350 + 50.
    EXPECT_EQ(mMenu->geometry(), QRect(QPoint(270, 380), QPoint(529, 580)));
    EXPECT_EQ(mMenu->parentWidget(), mForm);
    cStyledPanel* panel = mMenu->GetStyledPanel();
    EXPECT_EQ(mMenu->GetPanel(), panel);
    EXPECT_EQ(panel->size(), QSize(260, 201));
    EXPECT_EQ(panel->GetStyle(), 3);
    EXPECT_EQ(panel->GetGradientTopColour(), QColor(80, 80, 80, 240));
    EXPECT_EQ(panel->GetGradientBottomColour(), QColor(40, 40, 40, 240));
    EXPECT_EQ(panel->GetGradientTopPosition(), 0.0);
    EXPECT_EQ(panel->GetGradientBottomPosition(), 1.0);

    // A title changes the panel's style from 3 to 8, so the style has to be read again after this
    // call.
    mMenu->SetTitle("METER SOURCE");
    EXPECT_EQ(panel->GetStyle(), 8);
    EXPECT_TRUE(panel->IsTitleShown());
    EXPECT_EQ(panel->GetTitle(), "METER SOURCE");
    EXPECT_EQ(panel->GetTitleHeight(), 40);
    EXPECT_EQ(panel->GetTitleOrientation(), cStyledPanel::TITLE_TOP);
    EXPECT_EQ(panel->GetTitleAlignment(), Qt::AlignHCenter);

    EXPECT_EQ(mMenu->GetHandle(), mButton) << "the shown form attaches its button";
    EXPECT_TRUE(mButton->isEnabled());
    EXPECT_TRUE(mToolbar.mTabShown);
}

TEST_F(SouthToolbarContextMenuTest, TheButtonOpensTheMenuRidesOnItAndTheShadeClosesIt)
{
    std::vector<bool> opened;
    QObject::connect(mMenu, &cPopupMenuBase::IsOpenHasChanged, [&opened](bool open) { opened.push_back(open); });
    Tap();
    // The menu is on its layer from the start of the movement, but IsOpenHasChanged comes only at
    // the end, which is why the opened list is still empty below.
    EXPECT_EQ(PlaceOf(Local(), mMenu), "layer 4 modal 270,380 260x201") << "on its layer at once";
    cColouredWidget* shade = Local()->GetShade(mMenu);
    ASSERT_NE(shade, nullptr);
    EXPECT_TRUE(mMenu->isVisible());
    EXPECT_TRUE(opened.empty());
    // 565 - 201 + 10 = 374, the button's top when the menu is fully open, 6 above the menu's own
    // top at 380.
    const int handleTop = kHome.y() - 201 + 10;
    mMenu->GetAnimation()->setCurrentTime(200);
    EXPECT_LT(mButton->y(), kHome.y());
    EXPECT_GT(mButton->y(), handleTop);
    // The right side is 565 - 201 - 380 = -16: part of the way up, the button's top still lies 16
    // pixels above the panel's.
    EXPECT_EQ(mButton->y() - mMenu->GetPanel()->y() - mMenu->y(), kHome.y() - 201 - 380) << "they rise together";
    Finish();
    EXPECT_EQ(opened, std::vector<bool>{true});

    // Open, the button lies on the shade beside the menu, above it.
    EXPECT_EQ(mButton->parentWidget(), shade);
    EXPECT_EQ(mButton->pos(), QPoint(kHome.x(), handleTop));
    EXPECT_TRUE(mButton->isVisible());
    // While it rides on the shade the button has no entry in the window's layers, so it is not
    // placed in two parents at once.
    EXPECT_EQ(PlaceOf(Global(), mButton), "none");
    // childAt returns the deepest widget at the point, which may be a child of the button, so the
    // check accepts either.
    QWidget* touched = shade->childAt(mButton->geometry().center());
    EXPECT_TRUE(touched == mButton || mButton->isAncestorOf(touched)) << "the button lies above the menu";

    // The shade receives touches inside the menu's rectangle too and has to tell them apart:
    // 400,450 lies within 270 to 529 by 380 to 580, while 100,100 lies outside and closes the
    // menu.
    SendMouse(shade, QEvent::MouseButtonPress, QPoint(400, 450));
    SendMouse(shade, QEvent::MouseButtonRelease, QPoint(400, 450));
    EXPECT_TRUE(mMenu->IsOpen()) << "a touch inside the menu does nothing";
    SendMouse(shade, QEvent::MouseButtonPress, QPoint(100, 100));
    SendMouse(shade, QEvent::MouseButtonRelease, QPoint(100, 100));
    EXPECT_TRUE(mMenu->IsClosing());
    // The button changes parent as soon as closing starts but keeps its raised place, y 374, and
    // travels home from there. Without that it would jump.
    EXPECT_EQ(PlaceOf(Global(), mButton), "layer 0 350," + std::to_string(handleTop) + " 100x30")
        << "back on the window where it was when the closing started";
    Finish();
    EXPECT_EQ(mButton->pos(), kHome);
    EXPECT_EQ(mButton->parentWidget(), mWindow.get());
    EXPECT_TRUE(mButton->isVisible());
    EXPECT_EQ(PlaceOf(Local(), mMenu), "none");
    EXPECT_TRUE(mMenu->isHidden());
}

TEST_F(SouthToolbarContextMenuTest, TheMenusEnabledStateFollowsToTheButton)
{
    // Disabling the menu also detaches the button and hides the tab; enabling it undoes all three.
    mMenu->setEnabled(false);
    EXPECT_FALSE(mButton->isEnabled());
    EXPECT_FALSE(mToolbar.mTabShown);
    EXPECT_EQ(mMenu->GetHandle(), nullptr);
    Tap();
    EXPECT_TRUE(mMenu->IsClosed()) << "a disabled button opens nothing";
    mMenu->setEnabled(true);
    EXPECT_TRUE(mButton->isEnabled());
    EXPECT_TRUE(mToolbar.mTabShown);
    EXPECT_EQ(mMenu->GetHandle(), mButton);

    // While the form is not on screen the menu's state is left for the next showing.
    mHolder->FormHidden();
    mHolder->hide();
    mMenu->setEnabled(false);
    mHolder->FormShown();
    mHolder->show();
    // The menu was disabled while the form was hidden, and FormShown carries that state over to
    // the button.
    EXPECT_FALSE(mButton->isEnabled());
}

TEST_F(SouthToolbarContextMenuTest, AnOpenMenuClosesAtOnceWhenTheFormIsHidden)
{
    Tap();
    Finish();
    // No Finish follows, because hiding the form has to close the menu without an animation: the
    // checks below run straight after the call.
    mHolder->FormHidden();
    EXPECT_TRUE(mMenu->IsClosed());
    EXPECT_EQ(mButton->parentWidget(), mWindow.get());
    EXPECT_EQ(mButton->pos(), kHome);
    EXPECT_EQ(PlaceOf(Local(), mMenu), "none");
}

// Let go of while it is open, the menu gives the button back to the window first, and the button rests at home;
// the next menu to take it keeps that home.
TEST_F(SouthToolbarContextMenuTest, AMenuLettingGoOfTheButtonWhileOpenPutsItBackAtHome)
{
    Tap();
    Finish();
    // Makes sure the button really has left the window, or its return below would prove nothing.
    ASSERT_NE(mButton->parentWidget(), mWindow.get());
    mMenu->DetachHandle();
    EXPECT_EQ(mMenu->GetHandle(), nullptr);
    EXPECT_EQ(mButton->parentWidget(), mWindow.get());
    EXPECT_EQ(mButton->pos(), kHome);
    // isVisibleTo asks whether the button would show if the window did, so the result does not
    // depend on the window being on screen.
    EXPECT_TRUE(mButton->isVisibleTo(mWindow.get()));

    auto* next = new cSouthToolbarContextMenu(200, 100, mForm);
    next->AttachHandle(mButton);
    // The home is taken when the handle is attached. It reads 565 and not the raised 374, so the
    // first menu must have finished putting the button back before letting go.
    EXPECT_EQ(next->GetHandleHome(), kHome);
    // Detached before the delete, so the button is no longer tied to a menu that is about to go.
    next->DetachHandle();
    delete next;
}

TEST_F(SouthToolbarContextMenuTest, AMenuDeletedWhileOpenGivesTheButtonBackToTheWindow)
{
    Tap();
    Finish();
    mForm->SetSouthToolbarContextMenu(nullptr);
    EXPECT_EQ(mButton->parentWidget(), mWindow.get());
    EXPECT_EQ(mButton->pos(), kHome);
    // The widget is already at home, but the layer's record still names the raised place, y 374,
    // where the button was handed back.
    EXPECT_EQ(PlaceOf(Global(), mButton), "layer 0 350," + std::to_string(kHome.y() - 201 + 10) + " 100x30");
}

TEST_F(SouthToolbarContextMenuTest, TheEncoderIsReleasedWhenTheMenuStartsToMove)
{
    cRecordingListener rotary("Control Surface TFT Rotary", 8);
    cRecordingListener target("Encoder Target", 8);
    cExternalControllerManager manager;
    cFormShell::SetExternalControllerManager(&manager);
    cEncoderControl control;
    // Called twice because the manager drops the control at the first movement, and the closing
    // has to be tested with a control attached again.
    auto attach = [&] {
        manager.ConnectWidget(&control, "Encoder Target", 0x1000, 0, cExternalControllerManagerBase::CONTROL_ABSOLUTE);
    };

    attach();
    SendMouse(mButton, QEvent::MouseButtonPress, QPoint(50, 15));
    EXPECT_EQ(manager.GetConnectedWidget(), &control) << "a press alone moves nothing";
    // Ten pixels up from the press is enough to begin a drag, and the encoder is let go at that
    // moment, not at the release of the button.
    SendMouse(mButton, QEvent::MouseMove, QPoint(50, 5));
    EXPECT_EQ(manager.GetConnectedWidget(), nullptr) << "released when the drag starts";
    SendMouse(mButton, QEvent::MouseButtonRelease, QPoint(50, 5));
    // Completes the opening begun by the drag, so that Close below starts from a fully open menu.
    Finish();
    attach();
    mMenu->Close();
    EXPECT_EQ(manager.GetConnectedWidget(), nullptr) << "released when it starts to close";
    LinkAll();
}

TEST_F(SouthToolbarContextMenuTest, AMenuWithoutAFormIsLoggedAndNeverPlaced)
{
    cLogCapture log;
    cSouthToolbarContextMenu orphan(100, 50, nullptr);
    EXPECT_EQ(log.Count("Context menu created without a form"), 1);
    // Opening and closing still run without a form and leave the menu closed and hidden. Each logs
    // its own refusal once: placing for Open, taking off for ForceClose.
    orphan.Open();
    orphan.ForceClose();
    EXPECT_EQ(log.Count("Request to place the menu on its layer of a context menu without a form"), 1);
    EXPECT_EQ(log.Count("Request to take the menu off its layer of a context menu without a form"), 1);
    EXPECT_TRUE(orphan.IsClosed());
    EXPECT_TRUE(orphan.isHidden());
}

#include "SouthToolbarContextMenuTest.moc"

namespace
{
// A south toolbar whose button the window owns once it stands on the window's layer, as on the console.
class cOwnedButtonToolbar : public cFormSouthToolbar
{
public:
    // The default member initializer runs before this body, so the button already exists here.
    cOwnedButtonToolbar() { mButton->SetLabel(QString(), nullptr, nullptr, nullptr); }
    void SetContextMenuTabShown(bool) override {}
    cSwitchWidget* GetContextMenuButton() override { return mButton; }

    // A QPointer turns null when the window deletes the button, so the toolbar can outlive it
    // without keeping a stale pointer.
    QPointer<cSwitchWidget> mButton = new cSwitchWidget(nullptr);
};

using SouthToolbarContextMenuWindowTest = cFormScreenFixture;
} // namespace

// The console's window taken down while a page's menu is open (the program stopped from elsewhere): the menu
// gives its button back to the window's layers while they still stand, and everything goes with the window.
TEST_F(SouthToolbarContextMenuWindowTest, AWindowTakenDownWithAMenuOpenGoesInOrder)
{
    cOwnedButtonToolbar toolbar;
    cFormShell::SetSouthToolbar(&toolbar);
    mWindow->RequestAddToLayer({toolbar.mButton, QRect(350, 565, 100, 30), eUILayerForm, false});
    QPointer<cSouthToolbarContextMenu> menu = new cSouthToolbarContextMenu(260, 180, mForm);
    mForm->SetSouthToolbarContextMenu(menu);
    mForm->SetContextMenuLabel("OPTIONS");
    mForm->FormShown();
    SendMouse(toolbar.mButton, QEvent::MouseButtonPress, QPoint(50, 15));
    SendMouse(toolbar.mButton, QEvent::MouseButtonRelease, QPoint(50, 15));
    ASSERT_NE(menu->GetAnimation(), nullptr);
    menu->GetAnimation()->setCurrentTime(cPopupMenuBase::kAnimationMilliseconds);
    // Confirms that the button is a child of the shade and not of the window when the window goes,
    // the arrangement this test is about.
    ASSERT_NE(toolbar.mButton->parentWidget(), mWindow.get()) << "the button rides on the open menu";

    // Takes down the form, the open menu and the button in one step. Both QPointers read null
    // afterwards, which shows that the two objects were really deleted.
    mWindow.reset();
    EXPECT_TRUE(menu.isNull());
    EXPECT_TRUE(toolbar.mButton.isNull());
}
