// The radio button container: which switches join, touches that select, a listener that holds a selection back,
// refused indexes, and the group bound to a network parameter through a switch driver.

#include "Oru-Core/Components/Binding/SwitchControlDriverWrapper.h"
#include "Oru-Core/Components/Controls/RadioButtonContainer.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"
#include "kit/RouterFixture.h"

#include "../ComponentsTestSupport.h"

#include <memory>
#include <vector>

namespace
{
// Drives a radio group of three two-state switches with synthesized mouse events and checks the
// selection, the switch states and the signals that result. The fixture owns both group and
// switches, and records the two index signals in separate lists, so a test can tell a changed
// selection from a user's touch. A listener can hold a touch back until the form performs it. The
// last test binds the group to a named router object and follows a state in both directions,
// draining the router and running posted events before it looks at the buttons.
constexpr UWORD kState = 0x1000;

// Stands in for a form that vetoes a change. It refuses until a test sets mAllow, so installing it
// is enough to block the next touch.
class cListener : public cRadioButtonChangeListener
{
public:
    bool AllowButtonChange() override { return mAllow; }
    bool mAllow = false;
};

// Three buttons in a group, with the group's signals recorded.
class RadioButtonContainer : public cRouterFixture
{
protected:
    void SetUp() override
    {
        cRouterFixture::SetUp();
        for (int i = 0; i < 3; ++i)
        {
            // The switches have no Qt parent, so these pointers own them, and the group is handed
            // raw pointers.
            mButtons.push_back(std::make_unique<cSwitchWidget>(nullptr));
            mButtons.back()->resize(40, 20);
            mGroup->AddButton(mButtons.back().get());
        }
        // Connected after the buttons have joined, so nothing emitted while the group is filled
        // gets recorded and the lists start empty. qOverload picks the UBYTE form of an overloaded
        // signal.
        QObject::connect(mGroup.get(), qOverload<UBYTE>(&cRadioButtonContainer::SelectedButtonChanged),
                         [this](UBYTE index) { mChanged.push_back(index); });
        QObject::connect(mGroup.get(), qOverload<UBYTE>(&cRadioButtonContainer::UserButtonSelection),
                         [this](UBYTE index) { mUser.push_back(index); });
    }
    void TearDown() override
    {
        // The group goes before the switches it was given. Left to the destructor, members would
        // go in reverse order of declaration, which is switches first.
        mGroup.reset();
        mButtons.clear();
        cRouterFixture::TearDown();
    }
    void Touch(int button)
    {
        SendMouse(mButtons[button].get(), QEvent::MouseButtonPress, QPoint(5, 5));
        SendMouse(mButtons[button].get(), QEvent::MouseButtonRelease, QPoint(5, 5));
    }
    std::vector<UBYTE> States() const
    {
        std::vector<UBYTE> states;
        for (const auto& button : mButtons)
        {
            states.push_back(button->GetCurrentState());
        }
        return states;
    }

    std::unique_ptr<cRadioButtonContainer> mGroup = std::make_unique<cRadioButtonContainer>(nullptr);
    std::vector<std::unique_ptr<cSwitchWidget>> mButtons;
    std::vector<UBYTE> mChanged;
    std::vector<UBYTE> mUser;
};

TEST_F(RadioButtonContainer, TouchesSelectExactlyOneButton)
{
    EXPECT_EQ(States(), (std::vector<UBYTE>{1, 0, 0})) << "the first button added shows as selected";
    Touch(2);
    EXPECT_EQ(States(), (std::vector<UBYTE>{0, 0, 1}));
    EXPECT_EQ(mGroup->GetCurrentState(), 2);
    EXPECT_EQ(mGroup->GetSelectedButton(), mButtons[2].get());
    // A second touch separates the two signals: the index stays 2, so mChanged keeps its single
    // entry while mUser gets another.
    Touch(2);
    EXPECT_EQ(States(), (std::vector<UBYTE>{0, 0, 1})) << "touching the selected button leaves it on";
    EXPECT_EQ(mChanged, (std::vector<UBYTE>{2}));
    EXPECT_EQ(mUser, (std::vector<UBYTE>{2, 2})) << "a touch of the selected button is still a user selection";

    mGroup->SetSelectedButton(mButtons[1].get());
    EXPECT_EQ(States(), (std::vector<UBYTE>{0, 1, 0}));
    EXPECT_EQ(mUser.size(), 2u) << "a selection by code is not a user selection";
}

TEST_F(RadioButtonContainer, OnlyNewTwoStateSwitchesJoinAndRemovedOnesAreLeftAlone)
{
    cSwitchWidget threeStates(nullptr);
    threeStates.SetNumberOfStates(3);
    // Both calls must leave the count at 3: the first switch has three states, the second is
    // already a member.
    mGroup->AddButton(&threeStates);
    mGroup->AddButton(mButtons[0].get());
    EXPECT_EQ(mGroup->GetNumberOfButtons(), 3);

    mGroup->RemoveButton(mButtons[2].get());
    Touch(2);
    EXPECT_TRUE(mChanged.empty()) << "a removed button's touch selects nothing";
    EXPECT_EQ(mButtons[2]->GetCurrentState(), 0) << "its state stays controlled by the group it left";
}

TEST_F(RadioButtonContainer, RefusedIndexesAndButtonsChangeNothing)
{
    cLogCapture log;
    EXPECT_FALSE(mGroup->SetSelectedButtonIndex(5));
    EXPECT_TRUE(log.Contains("Index 5 out of range. Number of buttons is 3"));
    // Choosing the index already selected counts as success, yet mChanged is still empty at the
    // end of the test.
    EXPECT_TRUE(mGroup->SetSelectedButtonIndex(0)) << "the current selection again";
    cSwitchWidget stranger(nullptr);
    mGroup->SetSelectedButton(&stranger);
    EXPECT_TRUE(log.Contains("Cannot set selected button to a button not in the radio container"));
    mGroup->PerformBlockedButtonChange();
    EXPECT_TRUE(log.Contains("PerformBlockedButtonChange when button change was not blocked"));
    EXPECT_EQ(States(), (std::vector<UBYTE>{1, 0, 0}));
    EXPECT_TRUE(mChanged.empty());
}

TEST_F(RadioButtonContainer, AListenerHoldsATouchBackUntilTheFormAllowsIt)
{
    cListener listener;
    mGroup->SetChangeListener(&listener);
    Touch(1);
    EXPECT_EQ(States(), (std::vector<UBYTE>{1, 0, 0}));
    EXPECT_TRUE(mUser.empty());
    // The refused index is remembered while the buttons still show 0, which is what a later
    // PerformBlockedButtonChange works from.
    EXPECT_EQ(mGroup->GetBlockedIndex(), 1);

    listener.mAllow = true;
    mGroup->PerformBlockedButtonChange();
    EXPECT_EQ(States(), (std::vector<UBYTE>{0, 1, 0}));
    EXPECT_EQ(mChanged, (std::vector<UBYTE>{1}));
    EXPECT_TRUE(mUser.empty()) << "the held-back change is not reported as a touch";

    listener.mAllow = false;
    Touch(2);
    // The listener is asked again here. It still refuses, so the pending index 2 falls back to -1
    // and button 1 stays selected.
    mGroup->PerformBlockedButtonChange();
    EXPECT_EQ(mGroup->GetBlockedIndex(), -1) << "a change refused again is dropped";
    EXPECT_EQ(States(), (std::vector<UBYTE>{0, 1, 0}));
}

TEST_F(RadioButtonContainer, ANetworkStateSelectsTheButtonAndATouchIsSent)
{
    new cSwitchControlDriverWrapper(mGroup.get(), "Scene Bank Radio");
    auto listener = std::make_unique<cRecordingListener>("listener");
    // Listening starts before the first Drain and Tick, so traffic from the start-up is out of the
    // way before the test's own message.
    listener->ListenTo(*Router()->FindObject("Scene Bank Radio"), kState);
    Drain();
    Tick();
    listener->Send(Router()->FindObject("Scene Bank Radio")->GetHandle(), kState, {2});
    Drain();
    RunPostedEvents();
    EXPECT_EQ(States(), (std::vector<UBYTE>{0, 0, 1}));
    EXPECT_EQ(mChanged, (std::vector<UBYTE>{2}));
    // Clearing first means the count after the next Tick covers just what the group sends in
    // answer to the network state.
    listener->Clear();
    Tick();
    EXPECT_EQ(listener->Count(kState), 0) << "a state from the network is not sent back";

    Touch(0);
    Tick();
    ASSERT_EQ(listener->Count(kState), 1);
    EXPECT_EQ(listener->WithMethod(kState)[0].GetUBYTE(0), 0);
    {
        // The listener is destroyed with the registry lock held; the inner scope releases the lock
        // straight afterwards.
        cRegistryLocker lock;
        listener.reset();
    }
}
} // namespace
