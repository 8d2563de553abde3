/*
 * Checks that a switch control and its network object keep one state in step. A local change is
 * set on the control and goes out to the listener on Tick(); a state sent back to the driver's
 * handle takes effect on Drain() and raises Pressed. The threaded test skips the listener and
 * calls the driver straight from a second thread. The last test follows the translation between
 * switch states and EQ type values.
 */
#include "Oru-Core/Components/Binding/SwitchControlDriverWrapper.h"

#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Binding/SwitchWidgetDriver.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "kit/RecordingListener.h"
#include "kit/RouterFixture.h"

#include <QApplication>
#include <QMouseEvent>

#include <atomic>
#include <thread>

#include <vector>

namespace
{
// Method number of the switch state in both directions: the driver's object announces under it and
// accepts new states sent to it.
constexpr UWORD kState = 0x1000;

// A switch bound to the network as a form binds it, with a listener on its state.
class SwitchDriver : public cRouterFixture
{
protected:
    void SetUp() override
    {
        cRouterFixture::SetUp();
        // Created after the fixture is up and deleted before it is torn down. Link() finds the
        // listener by this name.
        mListener = new cRecordingListener("listener");
    }
    void TearDown() override
    {
        delete mListener;
        cRouterFixture::TearDown();
    }

    cRecordingListener* mListener = nullptr;
};
} // namespace

TEST_F(SwitchDriver, AControlTakesTheDriversNameAndItsStateTravelsOnTheTick)
{
    cSwitchWidget widget(nullptr);
    auto* wrapper = new cSwitchControlDriverWrapper(&widget, "Input 1 Mute Switch");
    EXPECT_EQ(widget.objectName(), "Input 1 Mute Switch");
    ASSERT_NE(wrapper->GetNetObject(), nullptr);
    EXPECT_EQ(Router()->FindObject("Input 1 Mute Switch"), wrapper->GetNetObject());

    std::vector<UBYTE> pressed;
    QObject::connect(wrapper, &cSwitchControlDriverWrapper::Pressed, [&](UBYTE state) { pressed.push_back(state); });
    mListener->ListenTo(*wrapper->GetNetObject(), kState);
    Drain();
    Tick(); // the first tick only records the state
    widget.SetState(1);
    Tick();
    ASSERT_EQ(mListener->Count(kState), 1);
    EXPECT_EQ(mListener->WithMethod(kState)[0].GetUBYTE(0), 1);
    EXPECT_TRUE(pressed.empty()) << "a local change is not a press from the network";

    mListener->Send(wrapper->GetNetObject()->GetHandle(), kState, {0});
    Drain();
    EXPECT_EQ(widget.GetCurrentState(), 0);
    EXPECT_EQ(pressed, std::vector<UBYTE>{0});
    Tick();
    EXPECT_EQ(mListener->Count(kState), 1) << "a state from the network is not sent back";
}

TEST_F(SwitchDriver, DeletingTheControlDeletesItsDriverFirst)
{
    auto* widget = new cSwitchWidget(nullptr);
    auto* wrapper = new cSwitchControlDriverWrapper(widget, "Scene Go Switch");
    bool objectGoneAtAnnouncement = false;
    // Connected after the wrapper is built: Qt calls slots in connection order, so anything the
    // wrapper hooked to this signal has run by then. The flag starts false, so the test also fails
    // if the signal never comes.
    QObject::connect(widget, &cSwitchControlWidget::AboutToBeDeleted, [&] {
        objectGoneAtAnnouncement = Router()->FindObject("Scene Go Switch") == nullptr;
    });
    EXPECT_NE(Router()->FindObject("Scene Go Switch"), nullptr);
    delete widget;
    EXPECT_TRUE(objectGoneAtAnnouncement);
    EXPECT_EQ(Router()->FindObject("Scene Go Switch"), nullptr);
    (void)wrapper; // a child of the widget, gone with it
}

TEST_F(SwitchDriver, WrapperLinksTheSwitchBothWays)
{
    struct cGroup : cSwitchControlObject
    {
        using cSwitchControlObject::cSwitchControlObject;
        void SetState(UBYTE state) override { mCurrentState.store(state); }
    } radio(nullptr);
    cSwitchControlDriverWrapper wrapper(&radio, "Radio Switch");
    EXPECT_EQ(radio.objectName(), "Radio Switch");
    // The listener's side uses 0x1003 and the switch's side 0x1000, so the two directions can be
    // told apart. After LinkAll() each object holds one inform item for the other.
    wrapper.Link("listener", kState + 3, 0, 0);
    LinkAll();
    EXPECT_EQ(wrapper.GetNetObject()->GetNumberOfInformListItems(kState), 1);
    EXPECT_EQ(mListener->GetNumberOfInformListItems(kState + 3), 1);
    Tick(); // the switch object's first tick only records the state
    radio.SetState(1);
    Tick();
    ASSERT_EQ(mListener->Count(kState + 3), 1);
    EXPECT_EQ(mListener->WithMethod(kState + 3)[0].GetUBYTE(0), 1);
    mListener->Send(wrapper.GetNetObject()->GetHandle(), kState, {0});
    Drain();
    EXPECT_EQ(radio.GetCurrentState(), 0);
}

TEST_F(SwitchDriver, DriverWithoutAControlKeepsTheState)
{
    cSwitchWidgetDriver driver("Holder Switch", nullptr, nullptr);
    std::vector<UBYTE> pressed;
    std::vector<UBYTE> changed;
    QObject::connect(&driver, &cSwitchWidgetDriver::Pressed, [&](UBYTE s) { pressed.push_back(s); });
    QObject::connect(&driver, &cSwitchWidgetDriver::StateChanged, [&](UBYTE s) { changed.push_back(s); });
    // A local SetState() raises neither signal. From the network, 2 repeats the held state and
    // raises Pressed alone, while 3 raises both, hence {2, 3} against {3}.
    driver.SetState(2);
    EXPECT_EQ(driver.GetState(), 2);
    EXPECT_TRUE(pressed.empty());
    mListener->Send(driver.GetNetObject()->GetHandle(), kState, {2});
    mListener->Send(driver.GetNetObject()->GetHandle(), kState, {3});
    Drain();
    // The extra parentheses keep the comma in {2, 3} from splitting the macro's arguments; {3}
    // below needs none.
    EXPECT_EQ(pressed, (std::vector<UBYTE>{2, 3}));
    EXPECT_EQ(changed, std::vector<UBYTE>{3});
    EXPECT_EQ(driver.GetState(), 3);
}

TEST_F(SwitchDriver, StatesFromTheDispatchThreadRedrawOnTheGuiThread)
{
    cSwitchWidget widget(nullptr);
    widget.SetLabel("Off", "On", nullptr, nullptr, nullptr);
    // On the stack after the widget, so destroyed before it. In the other order the widget would
    // delete a child that did not come from new.
    cSwitchControlDriverWrapper wrapper(&widget, "Threaded Switch");
    cSwitchWidgetDriver* driver = wrapper.GetDriver();
    int pressed = 0;
    QObject::connect(&wrapper, &cSwitchControlDriverWrapper::Pressed, [&](UBYTE) { ++pressed; });
    std::atomic<bool> done{false};
    // Sends 0, 1, 0, 1 and so on; the last, i = 199, is 1, which gives the final state and the
    // label "On". Each call is made with the registry locked.
    std::thread dispatch([&] {
        for (int i = 0; i < 200; ++i)
        {
            LockRegistry();
            driver->SetStateFromNetwork(static_cast<UBYTE>(i % 2));
            (void)driver->GetState();
            UnlockRegistry();
        }
        done = true;
    });
    while (!done)
    {
        QApplication::processEvents();
        (void)widget.GetCurrentState();
    }
    dispatch.join();
    // The dispatch thread may set done after the loop's last pass, so events still waiting are
    // delivered here, before the checks.
    QApplication::sendPostedEvents();
    QApplication::processEvents();
    EXPECT_EQ(widget.GetCurrentState(), 1);
    EXPECT_EQ(widget.GetLabel()->GetText(), "On") << "the label follows on the GUI thread";
    EXPECT_EQ(pressed, 200);
}

TEST_F(SwitchDriver, EQTypeSwitchTranslatesStatesAndTypeValues)
{
    struct sCase
    {
        int mBand;
        UBYTE mSent[3];       // for switch states 0, 1, 2
        UBYTE mValues[4];     // values from the network
        UBYTE mStates[4];     // the switch states they set
    };
    // Band 0 sends 4 for state 2 and band 1 sends 3. Each band takes the other's value as state 0:
    // 3 for band 0, 4 for band 1. Band 2 sends 0 throughout and stays in state 0 whatever arrives.
    const sCase cases[] = {
        {0, {1, 0, 4}, {0, 4, 3, 1}, {1, 2, 0, 0}},
        {1, {2, 0, 3}, {0, 3, 4, 2}, {1, 2, 0, 0}},
        {2, {0, 0, 0}, {0, 3, 4, 1}, {0, 0, 0, 0}},
    };
    for (const sCase& c : cases)
    {
        cSwitchWidget widget(nullptr);
        widget.SetNumberOfStates(3);
        cSwitchControlDriverWrapper wrapper(&widget, "EQ Type Switch", c.mBand);
        cSwitchWidgetDriver* driver = wrapper.GetDriver();
        for (UBYTE state = 0; state < 3; ++state)
        {
            widget.SetState(state);
            EXPECT_EQ(driver->GetState(), c.mSent[state]) << "band " << c.mBand << " state " << int(state);
        }
        for (int i = 0; i < 4; ++i)
        {
            // Starting from state 2, a value that stands for state 0 or 1 has to move the switch.
            widget.SetState(2);
            mListener->Send(wrapper.GetNetObject()->GetHandle(), kState, {c.mValues[i]});
            Drain();
            EXPECT_EQ(widget.GetCurrentState(), c.mStates[i]) << "band " << c.mBand << " value " << int(c.mValues[i]);
        }
    }
}
