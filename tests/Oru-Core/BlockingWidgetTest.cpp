#include "Oru-Core/Components/Services/BlockingPermissions.h"
#include "Oru-Core/Components/Frames/BlockingWidget.h"
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/Components/Frames/PopupMessage.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Managers/UIUserProfileManager.h"

#include "Components/ComponentsTestSupport.h"
#include "FormRig.h"
#include "kit/LogCapture.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
constexpr eUserPermissions kChannelRouting = static_cast<eUserPermissions>(27);
constexpr eUserPermissions kAssignments = static_cast<eUserPermissions>(28);

// The logged-in user's permissions as the user-profile manager gives them: an answer per permission and the
// signal of every change.
class cTestPermissions : public QObject
{
    Q_OBJECT

public:
    cTestPermissions()
    {
        cBlockingPermissions::Install(this, [this](eUserPermissions permission) { return mGranted[permission]; });
    }
    ~cTestPermissions() override { cBlockingPermissions::Uninstall(this); }

    void Set(eUserPermissions permission, bool granted)
    {
        mGranted[permission] = granted;
        emit PermissionChanged(granted, permission);
    }

    bool mGranted[NUMBER_OF_USER_PERMISSIONS] = {};

signals:
    void PermissionChanged(bool Granted, eUserPermissions Permission);
};

// A panel of the form with one switch on it, guarded for channel routing.
class BlockingWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mPanel = new QWidget(mRig.mForm);
        mPanel->setGeometry(100, 100, 300, 200);
        mSwitch = new cSwitchWidget(mPanel);
        mSwitch->setGeometry(20, 20, 60, 30);
        QObject::connect(mSwitch, &cSwitchWidget::Pressed, [this] { ++mSwitchPresses; });
        mPanel->show();
    }
    // A touch where the switch lies: it reaches whatever is on top there.
    void TouchSwitch()
    {
        QWidget* top = mPanel->childAt(40, 30);
        ASSERT_NE(top, nullptr);
        const QPoint point = top->mapFrom(mPanel, QPoint(40, 30));
        SendMouse(top, QEvent::MouseButtonPress, point);
        SendMouse(top, QEvent::MouseMove, point + QPoint(1, 0));
        SendMouse(top, QEvent::MouseButtonRelease, point);
    }

    cTestPermissions mPermissions;
    cShownFormRig mRig;
    QWidget* mPanel = nullptr;
    cSwitchWidget* mSwitch = nullptr;
    int mSwitchPresses = 0;
};
} // namespace

TEST_F(BlockingWidgetTest, AUserWithoutThePermissionSeesThePanelButATouchOnlyExplainsWhy)
{
    auto* blocker = new cPermissionBlockingWidget(mPanel, mRig.mForm, kChannelRouting);
    EXPECT_EQ(blocker->parentWidget(), mPanel);
    EXPECT_TRUE(blocker->IsBlocking());
    EXPECT_TRUE(blocker->isVisible());
    EXPECT_EQ(blocker->geometry(), mPanel->rect());
    EXPECT_EQ(mPanel->childAt(40, 30), blocker) << "the overlay lies above the controls";
    QImage picture(mPanel->size(), QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    blocker->render(&picture);
    EXPECT_TRUE(PaintedArea(picture).isEmpty()) << "the overlay is invisible";
    EXPECT_EQ(blocker->GetPopup(), nullptr);

    TouchSwitch();
    EXPECT_EQ(mSwitchPresses, 0);
    cPopupMessage* popup = blocker->GetPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsDisplayed());
    EXPECT_EQ(cShownFormRig::LayerOf(mRig.Local(), popup), eUILayerMessage);
    EXPECT_NE(mRig.Local()->GetShade(popup), nullptr);
    EXPECT_EQ(popup->findChild<cTextDisplay*>("Title Label")->GetText(), "User Permissions");
    EXPECT_EQ(popup->findChild<cTextDisplay*>("Message Label Line 1")->GetText(),
              "Current user does not have permission to modify these settings");
    auto* ok = popup->findChild<cSwitchWidget*>("OK Button");
    ASSERT_NE(ok, nullptr);
    SendMouse(ok, QEvent::MouseButtonPress, QPoint(5, 5));
    SendMouse(ok, QEvent::MouseButtonRelease, QPoint(5, 5));
    EXPECT_FALSE(popup->IsDisplayed());
    EXPECT_EQ(mRig.mForm->mResults, std::vector<int>{0}) << "the popup's result goes to the form";
    EXPECT_EQ(popup->parentWidget(), mRig.mForm) << "it waits on the form";

    // Each touch shows it again; it is made only once. A double click counts as a touch as well.
    TouchSwitch();
    EXPECT_EQ(blocker->GetPopup(), popup);
    EXPECT_TRUE(popup->IsDisplayed());
    popup->Close();
    SendMouse(blocker, QEvent::MouseButtonDblClick, QPoint(40, 30));
    EXPECT_TRUE(popup->IsDisplayed());
    popup->Close();

    // Granted (a login or an edit of the profile): the overlay goes at once and touches reach the switch.
    mPermissions.Set(kChannelRouting, true);
    EXPECT_TRUE(blocker->IsPermitted());
    EXPECT_FALSE(blocker->IsBlocking());
    EXPECT_TRUE(blocker->isHidden());
    TouchSwitch();
    EXPECT_EQ(mSwitchPresses, 1);
    EXPECT_FALSE(popup->IsDisplayed());

    // Other permissions do not concern it.
    mPermissions.Set(kAssignments, false);
    EXPECT_FALSE(blocker->IsBlocking());
    mPermissions.Set(kChannelRouting, false);
    EXPECT_TRUE(blocker->isVisible());
}

TEST_F(BlockingWidgetTest, AChangeReportedFromAnotherThreadArrivesOnTheEventLoop)
{
    auto* blocker = new cPermissionBlockingWidget(mPanel, mRig.mForm, kChannelRouting);
    qRegisterMetaType<eUserPermissions>("eUserPermissions");
    // A standard thread, whose join orders what it did (the signal's queued copy included) before the event loop
    // runs, in a form the thread checker sees.
    std::thread thread([this] { mPermissions.Set(kChannelRouting, true); });
    thread.join();
    EXPECT_TRUE(blocker->IsBlocking()) << "not before the event loop runs";
    RunPostedEvents();
    EXPECT_FALSE(blocker->IsBlocking());
}

TEST_F(BlockingWidgetTest, TheCheckSwitchedOffSizeAndVisibilityOfTheBlockedWidgetRuleTheOverlay)
{
    mPermissions.mGranted[kAssignments] = true;
    auto* granted = new cPermissionBlockingWidget(mPanel, mRig.mForm, kAssignments);
    EXPECT_FALSE(granted->IsBlocking()) << "the answer is asked at construction";
    auto* blocker = new cPermissionBlockingWidget(mPanel, mRig.mForm, kChannelRouting);

    blocker->SetPermissionCheckEnabled(false);
    EXPECT_FALSE(blocker->IsBlocking());
    EXPECT_TRUE(blocker->isHidden());
    TouchSwitch();
    EXPECT_EQ(mSwitchPresses, 1);
    blocker->SetPermissionCheckEnabled(true);
    EXPECT_TRUE(blocker->isVisible());

    mPanel->resize(420, 90);
    EXPECT_EQ(blocker->size(), QSize(420, 90));

    mPanel->hide();
    EXPECT_TRUE(blocker->isHidden());
    blocker->SetBlocking(false);
    blocker->SetBlocking(true);
    EXPECT_TRUE(blocker->isHidden()) << "a hidden panel never shows its overlay";
    mPanel->show();
    EXPECT_TRUE(blocker->isVisible());

    // A plain overlay is switched by its page; the whole form can be its blocked widget.
    cBlockingWidget formBlocker(mRig.mForm);
    EXPECT_EQ(formBlocker.GetParentForm(), mRig.mForm);
    EXPECT_FALSE(formBlocker.IsBlocking());
    EXPECT_TRUE(formBlocker.isHidden());
    formBlocker.SetBlocking(true);
    EXPECT_EQ(formBlocker.geometry(), mRig.mForm->rect());
    EXPECT_TRUE(formBlocker.isVisible());
}

TEST_F(BlockingWidgetTest, MisuseIsLoggedAndDropped)
{
    cLogCapture log;
    cBlockingWidget noForm(mPanel, nullptr);
    noForm.SetBlocking(true);
    SendMouse(&noForm, QEvent::MouseButtonPress, QPoint(1, 1));
    EXPECT_EQ(log.Count("ERROR: Parent form has not been set yet, cannot display popup\t(BlockingWidget.cpp:"), 1);
    EXPECT_EQ(noForm.GetPopup(), nullptr);

    // A new form: the popup made for the old one is deleted and made again for the new one.
    noForm.SetParentForm(mRig.mForm);
    noForm.Pressed();
    QPointer<cPopupMessage> first = noForm.GetPopup();
    ASSERT_FALSE(first.isNull());
    cResultForm other;
    noForm.SetParentForm(&other);
    EXPECT_TRUE(first.isNull());
    noForm.SetBlocking(false);
    noForm.Pressed();
    EXPECT_EQ(noForm.GetPopup(), nullptr) << "not blocking: a press does nothing";

    log.Clear();
    cPermissionBlockingWidget outside(mPanel, mRig.mForm, static_cast<eUserPermissions>(40));
    EXPECT_EQ(log.Count("Request to watch permission 40, outside 0 to 39"), 1);
    EXPECT_TRUE(outside.IsBlocking()) << "an unknown permission is never granted";

    cBlockingWidget nothing(nullptr);
    EXPECT_EQ(log.Count("Blocking widget made without a widget to block"), 1);
    nothing.SetBlocking(true);
    EXPECT_TRUE(nothing.isHidden());

    // Without a permission source no user is known: blocked, logged.
    cBlockingPermissions::Uninstall(&mPermissions);
    cPermissionBlockingWidget unknown(mPanel, mRig.mForm, kChannelRouting);
    EXPECT_EQ(log.Count("No permission source installed; permission 27 counts as missing"), 1);
    EXPECT_TRUE(unknown.IsBlocking());
    QObject plain;
    cBlockingPermissions::Install(&plain, [](eUserPermissions) { return true; });
    EXPECT_EQ(log.Count("Request to install a permission source without a permission check or a PermissionChanged "
                        "signal"),
              1);
    EXPECT_EQ(cBlockingPermissions::GetNotifier(), nullptr);
}

#include "BlockingWidgetTest.moc"
