/*
 * Exercises the base class of the connectable controls through a small subclass: storing and
 * signalling the position, dragging or toggling on a press, and talking to an external controller.
 * Requests and state take separate paths. The Public calls only emit requests, and the state
 * changes when ConnectedToExternalControl or DisconnectedFromExternalControl is called, which the
 * tests do by hand in place of a controller. sSignalCounts records the connection signals, so it
 * has to be attached before the calls it is to count.
 */
#include "Oru-Core/Components/Binding/UserControl.h"

#include "ComponentsTestSupport.h"
#include "kit/LogCapture.h"

#include <QVariant>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// A dragging control as the sliders are: a left press starts a drag or toggles the connection.
class cTestControl : public cUserControl
{
public:
    // The event list is optional and not owned. It has to outlive the control, because the
    // destructor still writes to it.
    explicit cTestControl(std::vector<std::string>* events = nullptr)
        : cUserControl(nullptr)
        , mEvents(events)
    {
    }
    // The announcement has to come first in the most derived destructor: once the base destructor
    // runs, the subclass members no longer exist for a listener to use.
    ~cTestControl() override
    {
        EmitAboutToBeDeleted();
        if (mEvents)
        {
            mEvents->push_back("members freed");
        }
    }

    void SetPosition(float position) override
    {
        // Has to be read before StorePosition overwrites it.
        const float previous = GetPosition();
        StorePosition(position);
        // NaN is unequal to itself, so setting NaN twice signals twice, while setting 0.25 twice
        // signals once.
        if (!(previous == position))
        {
            // The new position is already stored, so a slot that calls GetPosition sees it.
            emit PositionChanged(position);
        }
    }
    // The silent half of SetPosition: it stores and redraws but emits nothing.
    void StorePosition(float position) override
    {
        StorePositionValue(position);
        Redraw();
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
        {
            BeginLeftButtonPress();
        }
    }
    // Other buttons are ignored, so releasing the right button does not end a drag of the left
    // one.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
        {
            EndLeftButtonPress();
        }
    }

private:
    std::vector<std::string>* mEvents;
};

// Counts every connection signal of a control.
struct sSignalCounts
{
    int mToggle = 0;
    int mConnect = 0;
    int mDisconnect = 0;
    // Holds the reported values in order, so a repeated report shows as well as a missing one.
    std::vector<bool> mChanged;

    // The lambdas capture this without a context object that would disconnect them, so this object
    // must stay in place for as long as the control can emit these signals.
    explicit sSignalCounts(cUserControl& control)
    {
        QObject::connect(&control, &cUserControl::ToggleConnection, [this] { ++mToggle; });
        QObject::connect(&control, &cUserControl::ConnectionRequested, [this] { ++mConnect; });
        QObject::connect(&control, &cUserControl::DisconnectionRequested, [this] { ++mDisconnect; });
        QObject::connect(&control, &cUserControl::ConnectionChanged, [this](bool on) { mChanged.push_back(on); });
    }
};
} // namespace

using UserControl = cComponentsTest;

TEST_F(UserControl, PositionPropertyIsTheRoundedByteOfThePosition)
{
    cTestControl control;
    for (float position : {0.0f, 0.5f, 1.0f, 0.25f, 0.999f})
    {
        control.StorePosition(position);
        // Halves round up: 0.5 gives floor(127.5 + 0.5) = 128, and 0.25 gives floor(63.75 + 0.5) =
        // 64.
        const int expected = static_cast<int>(std::floor(position * 255.0 + 0.5));
        EXPECT_EQ(control.property("Position").toInt(), expected) << position;
    }
    control.StorePosition(0.5f);
    EXPECT_EQ(control.property("Position").toInt(), 128);
    EXPECT_FALSE(control.property("ControlConnected").toBool());
}

TEST_F(UserControl, SetPositionSignalsOnlyChangesAndStorePositionNever)
{
    cTestControl control;
    std::vector<float> changes;
    QObject::connect(&control, &cUserControl::PositionChanged, [&](float p) { changes.push_back(p); });
    control.SetPosition(0.25f);
    control.SetPosition(0.25f);
    control.StorePosition(0.75f);
    control.SetPosition(NAN);
    control.SetPosition(NAN);
    // One entry comes from the first 0.25 and one from each NaN. The repeated 0.25 and the stored
    // 0.75 add none.
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0], 0.25f);
    EXPECT_TRUE(std::isnan(changes[1]) && std::isnan(changes[2]));
}

TEST_F(UserControl, PressDragsOrTogglesByTheFlags)
{
    struct sCase
    {
        bool mPressToggles;
        bool mAlwaysDrag;
        bool mTouched;
        int mToggles;
    };
    // A press toggles only if the toggle flag is set and always-drag is not. In the other three
    // rows it touches the control and sends no toggle.
    const sCase cases[] = {
        {false, false, true, 0},
        {true, false, false, 1},
        {true, true, true, 0},
        {false, true, true, 0},
    };
    for (const sCase& c : cases)
    {
        cTestControl control;
        sSignalCounts counts(control);
        control.SetPressTogglesConnection(c.mPressToggles);
        control.SetAlwaysDrag(c.mAlwaysDrag);
        SendMouse(&control, QEvent::MouseButtonPress, QPoint(1, 1));
        EXPECT_EQ(control.IsTouched(), c.mTouched) << c.mPressToggles << c.mAlwaysDrag;
        EXPECT_EQ(counts.mToggle, c.mToggles) << c.mPressToggles << c.mAlwaysDrag;
        SendMouse(&control, QEvent::MouseButtonRelease, QPoint(1, 1));
        // This holds for the toggling row too, where the press never touched the control.
        EXPECT_FALSE(control.IsTouched());
    }
}

TEST_F(UserControl, ConnectionRequestsFollowTheirConditions)
{
    cTestControl control;
    sSignalCounts counts(control);
    control.SetToggleOnlyConnects(true);
    control.PublicToggleConnection();
    EXPECT_EQ(counts.mToggle, 1);
    // The toggle above only emitted a request, so the test reports the connection itself.
    control.ConnectedToExternalControl();
    control.PublicToggleConnection();
    EXPECT_EQ(counts.mToggle, 1) << "a toggle that only connects never detaches";

    // Blocking a connected control asks for a disconnection at once. While blocked, connect and
    // toggle requests are dropped.
    control.SetExternalControlBlocked(true);
    EXPECT_EQ(counts.mDisconnect, 1);
    control.PublicRequestConnection();
    control.PublicToggleConnection();
    EXPECT_EQ(counts.mConnect, 0);
    EXPECT_EQ(counts.mToggle, 1);
    control.PublicRequestDisconnection();
    EXPECT_EQ(counts.mDisconnect, 2) << "a disconnection request passes a block";

    control.DisconnectedFromExternalControl();
    control.SetExternalControlBlocked(true);
    EXPECT_EQ(counts.mDisconnect, 2) << "blocking a control that is not connected asks for nothing";
}

TEST_F(UserControl, NothingIsRequestedWithoutAnExternalController)
{
    // Without a controller even a disconnection request is dropped, although it would pass a
    // block.
    cComponentManagers::SetExternalControllerQuery([] { return false; });
    cTestControl control;
    sSignalCounts counts(control);
    EXPECT_FALSE(control.IsConnectable());
    control.PublicToggleConnection();
    control.PublicRequestConnection();
    control.PublicRequestDisconnection();
    EXPECT_EQ(counts.mToggle + counts.mConnect + counts.mDisconnect, 0);
}

TEST_F(UserControl, ConnectionStateChangesAreReportedOnce)
{
    cTestControl control;
    sSignalCounts counts(control);
    control.ConnectedToExternalControl();
    control.ConnectedToExternalControl();
    EXPECT_EQ(counts.mChanged, std::vector<bool>{true});
    EXPECT_TRUE(control.property("ControlConnected").toBool());
    EXPECT_TRUE(control.IsShownAsConnected());
    control.DisconnectedFromExternalControl();
    control.DisconnectedFromExternalControl();
    EXPECT_EQ(counts.mChanged, (std::vector<bool>{true, false}));
    EXPECT_FALSE(control.IsShownAsConnected());

    // The connected look alone changes neither the connection nor the signals.
    control.DisplayAsConnectedToExternalControl();
    EXPECT_TRUE(control.IsShownAsConnected());
    // The control is already disconnected, so this call changes nothing and the connected look set
    // above stays.
    control.DisconnectedFromExternalControl();
    EXPECT_TRUE(control.IsShownAsConnected());
    EXPECT_FALSE(control.IsConnected());
    EXPECT_EQ(counts.mChanged.size(), 2u);
    control.DisplayAsDisconnectedFromExternalControl();
    EXPECT_FALSE(control.IsShownAsConnected());
}

TEST_F(UserControl, BaseHasNoTextDisplay)
{
    cLogCapture log;
    cTestControl control;
    EXPECT_EQ(control.GetTextDisplay(), nullptr);
    // The base reports the call besides returning null, so a subclass without its own version
    // shows up in the log.
    EXPECT_EQ(log.Count("GetTextDisplay was not overloaded"), 1);
}

TEST_F(UserControl, DeletionIsAnnouncedBeforeTheSubclassMembersGo)
{
    // Declared ahead of the control because both the slot and the destructor write into it during
    // the delete.
    std::vector<std::string> events;
    auto* control = new cTestControl(&events);
    QObject::connect(control, &cUserControl::AboutToBeDeleted, [&] { events.push_back("about to be deleted"); });
    delete control;
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0], "about to be deleted");
    EXPECT_EQ(events[1], "members freed");
}

TEST_F(UserControl, ShowAndHideRequestsRunOnTheGuiThread)
{
    QWidget parent;
    // isVisible is true only if the ancestors are shown too, so the parent has to be shown first.
    parent.show();
    auto* control = new cTestControl;
    control->setParent(&parent);
    // The request takes effect before emit returns, so no event loop has to run ahead of the
    // check.
    emit control->RequestHide();
    EXPECT_TRUE(control->isHidden());
    emit control->RequestShow();
    EXPECT_TRUE(control->isVisible());
}
