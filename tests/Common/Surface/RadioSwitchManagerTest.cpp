/*
 * Checks a manager that keeps one switch of a row selected. Input reaches it in two ways, an index
 * sent by the listener or a press reported by a switch, and both should move the light and the
 * selection together. The manager finds its switches by name, so the fixture creates and links
 * everything before a test starts. Each step sends, drains the router and then reads what the
 * switches and the listener heard.
 */
#include "Common/Surface/RadioSwitchManager.h"
#include "KivNet/Core/SystemBuilder.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"
#include "kit/RouterFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// A row of three switches (recording listeners standing for them, linked both ways with the manager) and a
// listener of the selection.
class RadioSwitchManagerTest : public cRouterFixture
{
protected:
    static constexpr UBYTE kSwitches = 3;

    void SetUp() override
    {
        cRouterFixture::SetUp();
        mListenerObject = std::make_unique<cRecordingListener>("Listener");
        for (UBYTE i = 0; i < kSwitches; ++i)
        {
            // The names count from 1, as the manager's "Radio Switch %d" pattern needs, while
            // indices and messages count from 0.
            const std::string name = "Radio Switch " + std::to_string(i + 1);
            mSwitches.push_back(std::make_unique<cRecordingListener>(name.c_str()));
        }
        mManager = std::make_unique<cRadioSwitchManager>("Radio Switch Manager", "Radio Switch %d", kSwitches);
        // Lets the listener hear changes of the selection; LinkAll() below makes the link
        // effective.
        AddParameterLink("Radio Switch Manager", cRadioSwitchManager::kIndex, "Listener", 0x1000, false, false, false);
        LinkAll();
        Drain();
        // Drops what was heard during linking, so a test sees just the effects of its own
        // messages.
        Clear();
    }

    void TearDown() override
    {
        // The manager goes first, while the switches and the listener it is linked to still exist,
        // and the router goes last.
        mManager.reset();
        mSwitches.clear();
        mListenerObject.reset();
        cRouterFixture::TearDown();
    }

    void Clear()
    {
        mListenerObject->Clear();
        for (const auto& button : mSwitches)
        {
            button->Clear();
        }
    }

    // The states switch i heard, in order.
    std::vector<int> Heard(UBYTE i) const
    {
        std::vector<int> states;
        for (const cKivNetMessage& message : mSwitches[i]->WithMethod(0x1000))
        {
            states.push_back(message.GetUBYTE(0));
        }
        return states;
    }

    std::vector<std::unique_ptr<cRecordingListener>> mSwitches;
    std::unique_ptr<cRecordingListener> mListenerObject;
    std::unique_ptr<cRadioSwitchManager> mManager;
};
} // namespace

TEST_F(RadioSwitchManagerTest, AnIndexMovesTheLightAndAnIndexOutsideTheRowIsRefused)
{
    // Index 0 is selected at the start. Moving to 2 tells switch 0 to go dark and switch 2 to
    // light, and switch 1, which does not change, hears nothing.
    mListenerObject->Send(mManager->GetHandle(), cRadioSwitchManager::kIndex, {2});
    Drain();
    EXPECT_EQ(mManager->GetSelectedIndex(), 2);
    EXPECT_EQ(Heard(0), std::vector<int>{0});
    EXPECT_EQ(Heard(2), std::vector<int>{1});
    EXPECT_TRUE(Heard(1).empty());

    Clear();
    cLogCapture log;
    // With three switches the valid indices are 0 to 2, so 3 is the first one outside.
    mListenerObject->Send(mManager->GetHandle(), cRadioSwitchManager::kIndex, {3});
    Drain();
    EXPECT_EQ(log.Count("Radio Switch Out-of-range, 3"), 1);
    EXPECT_EQ(mManager->GetSelectedIndex(), 2);
    for (UBYTE i = 0; i < kSwitches; ++i)
    {
        // A refused index must not disturb the lights either, not even by repeating their present
        // state.
        EXPECT_TRUE(Heard(i).empty()) << int(i);
    }
}

TEST_F(RadioSwitchManagerTest, APressSelectsItsSwitchUnlessTheRowIsDisabled)
{
    // InformByte() makes the switch report its own state, 1 for pressed, and the link carries that
    // to the manager.
    mSwitches[1]->InformByte(0x1000, 1);
    Drain();
    EXPECT_EQ(mManager->GetSelectedIndex(), 1);
    ASSERT_EQ(mListenerObject->Count(cRadioSwitchManager::kIndex), 1);
    EXPECT_EQ(mListenerObject->WithMethod(cRadioSwitchManager::kIndex)[0].GetUBYTE(0), 1);
    // The light that was on before has to be put out by the manager; the pressed switch does not
    // do that.
    EXPECT_EQ(Heard(0), std::vector<int>{0});

    // A release changes nothing.
    Clear();
    mSwitches[1]->InformByte(0x1000, 0);
    Drain();
    EXPECT_EQ(mManager->GetSelectedIndex(), 1);
    EXPECT_EQ(mListenerObject->Count(cRadioSwitchManager::kIndex), 0);

    // Disabled: the selected light goes off, a press only turns the pressed light off again.
    mListenerObject->Send(mManager->GetHandle(), cRadioSwitchManager::kDisabled, {1});
    Drain();
    EXPECT_TRUE(mManager->IsDisabled());
    EXPECT_EQ(Heard(1), std::vector<int>{0});
    Clear();
    mSwitches[2]->InformByte(0x1000, 1);
    Drain();
    // The selection outlives the disabling: index 1 is kept although its light is off and another
    // switch was pressed.
    EXPECT_EQ(mManager->GetSelectedIndex(), 1);
    // The 0 is needed because the press counts as having lit the switch by itself.
    EXPECT_EQ(Heard(2), std::vector<int>{0});
    EXPECT_EQ(mListenerObject->Count(cRadioSwitchManager::kIndex), 0);
}

TEST_F(RadioSwitchManagerTest, ANewListenerHearsTheSelectionAndEachSwitchsState)
{
    mListenerObject->Send(mManager->GetHandle(), cRadioSwitchManager::kIndex, {1});
    Drain();
    cRecordingListener late("Late Listener");
    const UWORD methods[] = {cRadioSwitchManager::kIndex, cRadioSwitchManager::kDisabled,
                             cRadioSwitchManager::kFirstSwitch.Method(0), cRadioSwitchManager::kFirstSwitch.Method(1),
                             cRadioSwitchManager::kFirstSwitch.Method(2)};
    // Runs parallel to the methods above: index 1, not disabled, then the three switch states, of
    // which the second is on.
    const int expected[] = {1, 0, 0, 1, 0};
    for (size_t i = 0; i < std::size(methods); ++i)
    {
        EXPECT_EQ(mManager->DescribeParameter(methods[i]) != nullptr, true) << methods[i];
        late.ListenTo(*mManager, methods[i], true);
        // Drained for each method in turn, so exactly one reply can be matched to the request just
        // made.
        Drain();
        const std::vector<cKivNetMessage> replies = late.WithMethod(methods[i]);
        ASSERT_EQ(replies.size(), 1u) << methods[i];
        ASSERT_EQ(replies[0].GetLength(), 1);
        EXPECT_EQ(replies[0].GetUBYTE(0), expected[i]) << methods[i];
    }
    // Methods for switches end at kSwitches - 1, so the next one has no description.
    EXPECT_EQ(mManager->DescribeParameter(cRadioSwitchManager::kFirstSwitch.Method(kSwitches)), nullptr);
    // This listener is local and is destroyed before TearDown() removes the manager it listens to,
    // so it signs off first.
    late.Unregister();
}
