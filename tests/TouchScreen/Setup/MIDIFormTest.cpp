// The MIDI page on the whole console: the channel field follows "MIDI Manager", a channel turned on the
// touch-and-turn encoder waits for Apply (which reaches the manager and the machine-control mediator) or Cancel,
// each transport key sends one machine-control command through the manager, and a user without the control
// setup permission keeps the keys but not the channel.

#include "Common/Audio/MIDI/MIDIManager.h"
#include "Common/Audio/MIDI/MIDIMMCMediatorNetObj.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/TouchScreen/Setup/Control/MIDIForm.h"
#include "Oru-Core/TouchScreen/Setup/SetupPages.h"
#include "kit/ConsoleScreenFixture.h"
#include "kit/FormBindings.h"
#include "kit/MessageBytes.h"
#include "kit/RecordingListener.h"
#include "kit/Touches.h"

#include <QTest>

#include <memory>
#include <vector>

namespace
{
using Bytes = std::vector<UBYTE>;

// The touch-and-turn encoder beside the screen.
constexpr int kTouchAndTurnSlot = 39;

class MIDIFormTest : public cConsoleScreenFixture
{
protected:
    void SetUp() override
    {
        cConsoleScreenFixture::SetUp();
        ASSERT_TRUE(StartConsole());
        mManager = dynamic_cast<cMIDIManager*>(Router()->FindObject(cMIDIForm::kManagerName));
        ASSERT_NE(mManager, nullptr);
        mMediator = dynamic_cast<cMIDIMMCMediatorNetObj*>(Router()->FindObject(cMIDIForm::kMediatorName));
        ASSERT_NE(mMediator, nullptr);
        // What the manager sends out (the machine-control messages among it).
        mOutput = std::make_unique<cRecordingListener>("MIDI Output Probe");
        AddParameterLink(cMIDIForm::kManagerName, cMIDIManager::P_RAW_MIDI, "MIDI Output Probe",
                         cMIDIManager::P_RAW_MIDI, false, false, false);
        // The manager on channel 5 before the page is made.
        SetManagerChannel(4);
        // The Setup screen's row makes the page.
        mForm = dynamic_cast<cMIDIForm*>(SetupPages::Row(SETUP_PAGE_MIDI).mMake(Managers()));
        ASSERT_NE(mForm, nullptr);
        ShowForm(mForm);
        Settle();
        mOutput->Clear();
    }
    void TearDown() override
    {
        {
            cRegistryLocker lock;
            mOutput.reset();
        }
        cConsoleScreenFixture::TearDown();
    }
    void SetManagerChannel(UBYTE channel)
    {
        cRecordingListener other("MIDI Channel Setter", 4);
        other.Send(mManager->GetHandle(), cMIDIManager::P_CHANNEL, {channel});
        Settle(4);
        cRegistryLocker lock;
        other.Unregister();
    }
    // A finger on a key for a few ticks (the key's state travels on the action tick), then lifted.
    void Press(QWidget* button)
    {
        QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        Settle(4);
        QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        Settle(4);
    }
    QString Channel() const { return mForm->GetChannelField()->GetText().trimmed(); }
    // Touches the channel field once, which takes the encoder, and turns the encoder a detent at a time until
    // the field reads the channel (or stops moving).
    void TurnChannelTo(int channel)
    {
        if (!mForm->GetChannelField()->IsConnected())
        {
            Touches::Tap(mForm->GetChannelField());
            Settle(2);
        }
        ASSERT_TRUE(mForm->GetChannelField()->IsConnected()) << "the touched field has the encoder";
        for (int detent = 0; detent < 400 && Channel().toInt() != channel; ++detent)
        {
            mProcessingBoard->TurnRotary(kTouchAndTurnSlot, Channel().toInt() < channel ? 1 : -1);
            Settle(2);
        }
        Settle(4);
    }
    bool ButtonsEnabled() const
    {
        EXPECT_EQ(mForm->GetApplyButton()->isEnabled(), mForm->GetCancelButton()->isEnabled());
        return mForm->GetApplyButton()->isEnabled();
    }
    std::vector<Bytes> MachineControlSent() const
    {
        std::vector<Bytes> sent;
        for (const auto& message : mOutput->WithMethod(cMIDIManager::P_RAW_MIDI))
        {
            sent.push_back(MessageBytes(message));
        }
        return sent;
    }

    cMIDIManager* mManager = nullptr;
    cMIDIMMCMediatorNetObj* mMediator = nullptr;
    std::unique_ptr<cRecordingListener> mOutput;
    cMIDIForm* mForm = nullptr;
};
} // namespace

// Made on the manager's channel 5: the field reads 5 and both buttons wait. Turned to 12, both come on; Cancel
// puts the field back to 5; turned to 12 again, Apply hands the byte 11 to the manager (which passes it on to the
// mediator's device identifier); turning away and back to the applied channel leaves nothing to apply.
TEST_F(MIDIFormTest, AChannelTurnedOnTheFieldWaitsForApplyOrCancel)
{
    EXPECT_EQ(FormBindings::Problems(), std::vector<std::string>());
    EXPECT_EQ(mForm->GetHelpTag(), "MIDI");
    EXPECT_EQ(Channel(), "5");
    EXPECT_EQ(mForm->GetAppliedChannel(), 4);
    EXPECT_FALSE(ButtonsEnabled());

    TurnChannelTo(12);
    ASSERT_EQ(Channel(), "12");
    EXPECT_EQ(mForm->GetPendingChannel(), 11);
    EXPECT_TRUE(ButtonsEnabled());
    EXPECT_EQ(mManager->GetMIDIChannel(), 4) << "nothing applied yet";

    Touches::Tap(mForm->GetCancelButton());
    Settle(4);
    EXPECT_EQ(Channel(), "5");
    EXPECT_FALSE(ButtonsEnabled());
    EXPECT_EQ(mManager->GetMIDIChannel(), 4);

    TurnChannelTo(12);
    Touches::Tap(mForm->GetApplyButton());
    Settle(4);
    EXPECT_EQ(mManager->GetMIDIChannel(), 11);
    EXPECT_EQ(mMediator->GetDeviceIdentifier(), 11) << "the manager passes the channel on";
    EXPECT_FALSE(ButtonsEnabled());
    EXPECT_EQ(Channel(), "12");

    TurnChannelTo(14);
    ASSERT_TRUE(ButtonsEnabled());
    TurnChannelTo(12);
    EXPECT_FALSE(ButtonsEnabled()) << "back on the applied channel";
}

// The field stops at 1 and 16, and a channel the manager takes from elsewhere replaces the shown one, pending
// edit and all.
TEST_F(MIDIFormTest, TheFieldKeepsToChannelsOneToSixteenAndFollowsTheManager)
{
    TurnChannelTo(17);
    EXPECT_EQ(Channel(), "16");
    EXPECT_EQ(mForm->GetPendingChannel(), 15);
    TurnChannelTo(0);
    EXPECT_EQ(Channel(), "1");
    EXPECT_EQ(mForm->GetPendingChannel(), 0);
    EXPECT_TRUE(ButtonsEnabled());

    SetManagerChannel(11);
    EXPECT_EQ(Channel(), "12");
    EXPECT_EQ(mForm->GetAppliedChannel(), 11);
    EXPECT_EQ(mForm->GetPendingChannel(), 11);
    EXPECT_FALSE(ButtonsEnabled()) << "the manager's channel is the applied one";

    // A channel number outside 1 to 16 on the pending parameter is refused.
    cRecordingListener other("MIDI Channel Field Stand-in", 4);
    for (const UWORD channel : {0, 17, 0x0100})
    {
        other.Send(mForm->GetHandle(), cMIDIForm::P_PENDING_CHANNEL,
                   {static_cast<UBYTE>(channel >> 8), static_cast<UBYTE>(channel & 0xFF)});
        Settle(2);
        EXPECT_EQ(mForm->GetPendingChannel(), 11) << channel;
    }
    EXPECT_FALSE(ButtonsEnabled());
    cRegistryLocker lock;
    other.Unregister();
}

// Each key pressed and released sends its one command F0 7F <device> 06 <command> F7 to the manager, addressed
// to the manager's channel; a key held sends no more.
TEST_F(MIDIFormTest, EachTransportKeySendsOneMachineControlCommand)
{
    // The mediator's parameters and their commands: play 2, pause 9, stop 1, fast forward 4, rewind 5,
    // record strobe 6.
    const UBYTE commands[] = {0x02, 0x09, 0x01, 0x04, 0x05, 0x06};
    for (int key = 0; key < 6; ++key)
    {
        mOutput->Clear();
        cSwitchWidget* button = mForm->GetTransportButton(key);
        ASSERT_NE(button, nullptr);
        Press(button);
        EXPECT_EQ(MachineControlSent(), (std::vector<Bytes>{{0xF0, 0x7F, 4, 0x06, commands[key], 0xF7}})) << key;
        EXPECT_EQ(button->GetCurrentState(), 0) << "the key springs back";
    }

    mOutput->Clear();
    cSwitchWidget* play = mForm->GetTransportButton(0);
    QTest::mousePress(play, Qt::LeftButton, Qt::NoModifier, play->rect().center());
    Settle(10);
    EXPECT_EQ(MachineControlSent().size(), 1u);
    QTest::mouseRelease(play, Qt::LeftButton, Qt::NoModifier, play->rect().center());
    Settle(4);
    EXPECT_EQ(MachineControlSent().size(), 1u) << "the release sends nothing";
}

// Without "Control Setup" the channel field and its buttons are covered; the transport keys still play.
TEST_F(MIDIFormTest, AUserWithoutControlSetupKeepsTheKeysButNotTheChannel)
{
    EXPECT_FALSE(mForm->GetChannelBlocker()->IsBlockingActive());
    ASSERT_TRUE(LogInWithout(static_cast<eUserPermissions>(1)));
    EXPECT_TRUE(mForm->GetChannelBlocker()->IsBlockingActive());
    const auto blockers = mForm->findChildren<cPermissionBlockingWidget*>();
    EXPECT_EQ(blockers.size(), 3);
    for (const cPermissionBlockingWidget* blocker : blockers)
    {
        EXPECT_TRUE(blocker->IsBlockingActive());
    }

    mOutput->Clear();
    Press(mForm->GetTransportButton(2));
    EXPECT_EQ(MachineControlSent().size(), 1u) << "stop still goes out";
}
