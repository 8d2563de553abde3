// The talkback page's "SOURCE" menu on the whole console: a source chosen by touch and applied reaching
// talkback's receive point (a socket with its pre-amp bound, an effect output, none), Apply and Cancel lit only
// while the choice differs from the routing, the settings, filter and its curve reaching their objects, and the
// menu shut to a user without "Audio Settings".

#include "Common/Audio/IO/AnalogueInput.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Frames/SouthToolbarContextMenu.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Graphs/ParametricWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/TouchScreen/Forms/UnitStatus.h"
#include "Oru-Core/TouchScreen/Setup/Audio/TalkSourceEditor.h"
#include "Oru-Core/TouchScreen/Setup/Audio/TalkbackAssignmentForm.h"
#include "Oru-Core/TouchScreen/Setup/Audio/TalkbackSourceSelectForm.h"
#include "Oru-Core/TouchScreen/Setup/SetupPages.h"
#include "Oru-Core/UIModel/Channels/AudioPointTypes.h"
#include "Oru-Core/UIModel/Channels/AudioRecievePoint.h"
#include "Oru-Core/UIModel/Channels/AudioSendPoint.h"
#include "Oru-Core/UIModel/Channels/Socket.h"
#include "Oru-Core/UIModel/Channels/SocketManager.h"
#include "kit/DropDowns.h"
#include "kit/FormBindings.h"
#include "kit/OptionSwitches.h"
#include "kit/RecordingListener.h"
#include "kit/Touches.h"

namespace
{
// Drives the source menu of a freshly made talkback page on a started console and checks both
// ends: what the menu shows and what the console's objects hold. A choice made in the drop-down
// stays in the form's source editor until Apply sends it to talkback's receive point; the editor
// then matches the routing and the buttons go dark. The option switches and the filter value have
// no such step and go straight to their objects. Results that take time to arrive are awaited with
// SettleUntil. The fixture opens the menu before a test body touches its widgets.
constexpr int kTouchAndTurnSlot = 39;

class TalkbackSourceSelectFormTest : public cOptionSwitchFixture
{
protected:
    // The menu is opened last, on a page already shown: Qt reports a widget as visible only while
    // its ancestors are shown, so the isVisible() checks in the tests depend on it. A fatal
    // failure here makes googletest skip the test body, which is why the tests use mPage and mForm
    // without a null check.
    void SetUp() override
    {
        cOptionSwitchFixture::SetUp();
        ASSERT_TRUE(StartConsole());
        mPage = dynamic_cast<cTalkbackAssignmentForm*>(SetupPages::Row(SETUP_PAGE_TALKBACK).mMake(Managers()));
        ASSERT_NE(mPage, nullptr);
        ShowForm(mPage);
        LinkAll(200);
        Settle();
        mForm = mPage->GetSourceForm();
        ASSERT_NE(mForm, nullptr);
        mPage->GetSourceMenu()->Open();
        Settle(4);
    }
    cNetObject* Object(const QByteArray& name) const { return Router()->FindObject(name.constData()); }
    cListSelectionWidget* List() const { return mForm->Widget("mSourceSelect")->findChild<cListSelectionWidget*>(); }
    cAudioRecievePoint* Talkback() const { return mForm->GetSource()->GetRecievePoint(); }
    // Lit() and Dark() are not opposites: with just one of the two buttons enabled both return
    // false, so either expectation catches Apply and Cancel coming apart.
    bool Lit() const
    {
        return mForm->GetSwitch("mApplyButton")->isEnabled() && mForm->GetSwitch("mCancelButton")->isEnabled();
    }
    bool Dark() const
    {
        return !mForm->GetSwitch("mApplyButton")->isEnabled() && !mForm->GetSwitch("mCancelButton")->isEnabled();
    }
    cTalkbackAssignmentForm* mPage = nullptr;
    cTalkbackSourceSelectForm* mForm = nullptr;
};
} // namespace

TEST_F(TalkbackSourceSelectFormTest, ASocketChosenAndAppliedFeedsTalkbackWithItsPreamp)
{
    EXPECT_EQ(FormBindings::Problems(), std::vector<std::string>());
    ASSERT_NE(Talkback(), nullptr);
    EXPECT_EQ(Talkback()->GetType(), TARGET_TALKBACK);
    cListSelectionWidget* list = mForm->GetSource()->GetSourceList();
    ASSERT_NE(list, nullptr);
    // The starting state the later steps build on: the kind "none" equals the routing, so there is
    // nothing to apply, and without a socket neither the socket frame nor the gain is shown.
    EXPECT_EQ(list->GetCurrentIndex(), cTalkSourceEditor::SOURCE_KIND_NONE);
    EXPECT_FALSE(mForm->Widget("mSocketFrame")->isVisible());
    EXPECT_TRUE(Dark());
    EXPECT_FALSE(mForm->Widget("mGain")->isVisible());

    DropDowns::Pick(list, cTalkSourceEditor::SOURCE_KIND_INPUT_SOCKET, [this] { Settle(4); });
    ASSERT_EQ(list->GetCurrentIndex(), cTalkSourceEditor::SOURCE_KIND_INPUT_SOCKET);
    EXPECT_TRUE(mForm->Widget("mSocketFrame")->isVisible());
    EXPECT_TRUE(Lit());
    // Choosing the kind is enough to choose a source: the editor lands on the first input socket,
    // which the field numbers from 1.
    const QList<cSocket*> inputs = cOruUIManagerHolder::Instance()->GetSocketManager()->GetInputSockets();
    ASSERT_EQ(inputs.size(), 56);
    EXPECT_EQ(mForm->GetValue("mSocketField")->GetText().trimmed(), QStringLiteral("1"));
    EXPECT_EQ(mForm->findChild<cTextDisplay*>(QStringLiteral("mSocketDescription"))->GetText(),
              inputs.first()->GetFullName());

    Touches::Tap(mForm->GetSwitch("mApplyButton"));
    // Fatal, because the pre-amp checks below need the first input routed. The receive point and
    // the editor are awaited one after the other, and the buttons are read once the editor has
    // caught up, since they compare its choice with the routing.
    ASSERT_TRUE(SettleUntil([&] { return Talkback()->GetSendPoint() == inputs.first()->GetSendPoint(); }));
    EXPECT_TRUE(SettleUntil([&] { return mForm->GetSource()->GetSourceSocket() == inputs.first(); }));
    EXPECT_TRUE(Dark()) << "the choice is the routing now";
    ASSERT_TRUE(inputs.first()->HasPreamp());
    EXPECT_TRUE(mForm->Widget("mGain")->isVisible());
    EXPECT_EQ(mForm->GetPanel("mPreampPanel")->GetTitle(), QStringLiteral("Socket Preamp"));
    // The pad is read from the console's own pre-amp object and not from the switch, and compared
    // with its state before the tap, so the check holds whether the pad started on or off.
    auto* preamp = dynamic_cast<cAnalogueInput*>(Object(inputs.first()->GetPreampObjectName()));
    ASSERT_NE(preamp, nullptr);
    const bool padded = preamp->GetPad();
    Touches::Tap(mForm->GetSwitch("mPadSwitch"));
    EXPECT_TRUE(SettleUntil([&] { return preamp->GetPad() != padded; }));

    // Choosing the routed kind again by hand darkens the buttons again; Cancel returns to the routing.
    DropDowns::Pick(list, cTalkSourceEditor::SOURCE_KIND_USB, [this] { Settle(4); });
    const int usb = cOruUIManagerHolder::Instance()->GetSocketManager()->GetSockets(SOCKET_LOCATION_USB, true).size();
    EXPECT_EQ(usb, 2);
    // The driver's data counts from 0: two USB sockets take 0 and 1, so 1 is the last entry that
    // can be selected and 2 the first that is refused.
    EXPECT_TRUE(mForm->GetSource()->GetSocketDriver()->IsDataSelectable(1));
    EXPECT_FALSE(mForm->GetSource()->GetSocketDriver()->IsDataSelectable(2));
    EXPECT_TRUE(Lit());
    DropDowns::Pick(list, cTalkSourceEditor::SOURCE_KIND_INPUT_SOCKET, [this] { Settle(4); });
    EXPECT_TRUE(Dark());
    DropDowns::Pick(list, cTalkSourceEditor::SOURCE_KIND_NONE, [this] { Settle(4); });
    EXPECT_TRUE(Lit());
    Touches::Tap(mForm->GetSwitch("mCancelButton"));
    EXPECT_TRUE(SettleUntil([&] { return list->GetCurrentIndex() == cTalkSourceEditor::SOURCE_KIND_INPUT_SOCKET; }));
    EXPECT_TRUE(Dark());
}

// Effect output 9 is unit 2's second output; applied, it feeds talkback and the pre-amp leaves the menu; "Unassigned"
// applied mutes talkback.
TEST_F(TalkbackSourceSelectFormTest, AnEffectOutputOrNothingApplied)
{
    cListSelectionWidget* list = mForm->GetSource()->GetSourceList();
    DropDowns::Pick(list, cTalkSourceEditor::SOURCE_KIND_FX, [this] { Settle(4); });
    EXPECT_EQ(mForm->findChild<cTextDisplay*>(QStringLiteral("mSocketLabel"))->GetText(), QStringLiteral("FX Output"));
    // Counted from 0, outputs 0 to 7 belong to unit 1 and unit 2 starts at 8, so 9 = 8 + 1 reads
    // as unit 2, OP 2.
    mForm->GetSource()->GetSocketDriver()->SetSelectedData(9);
    Settle(2);
    EXPECT_EQ(mForm->GetValue("mSocketField")->GetText().trimmed(), QStringLiteral("FX Unit 2\nOP 2"));
    Touches::Tap(mForm->GetSwitch("mApplyButton"));
    const auto fx = [&] {
        // The pointer is checked before use, and the parent type is compared along with the
        // number, as 9 alone does not say what kind of point it is.
        const cAudioSendPoint* point = Talkback()->GetSendPoint();
        return point && point->GetParentType() == PARENT_FX_UNIT && point->GetNumber() == 9;
    };
    ASSERT_TRUE(SettleUntil(fx));
    EXPECT_TRUE(SettleUntil([&] { return Dark(); }));
    EXPECT_FALSE(mForm->Widget("mGain")->isVisible());

    DropDowns::Pick(list, cTalkSourceEditor::SOURCE_KIND_NONE, [this] { Settle(4); });
    Touches::Tap(mForm->GetSwitch("mApplyButton"));
    // "Unassigned" is a send point of type PARENT_NONE; a null pointer does not satisfy this wait.
    EXPECT_TRUE(SettleUntil([&] {
        return Talkback()->GetSendPoint() && Talkback()->GetSendPoint()->GetParentType() == PARENT_NONE;
    }));
    EXPECT_TRUE(SettleUntil([&] { return !mForm->Widget("mSocketFrame")->isVisible(); }));
}

// Each switch tapped reaches its object's parameter and back; the filter frequency turned on the encoder reaches
// the filter and its curve.
TEST_F(TalkbackSourceSelectFormTest, TheSwitchesAndTheFilterReachTheirObjects)
{
    const sOptionSwitch cases[] = {
        {"mEnableLatchingTalkbackSwitch", "Talkback Settings", false, 0x1000},
        {"mDimPAFLonTalkSwitch", "Monitor Mixer", true, 0x1005},
        {"mHPFInSwitch", "Talkback Highpass Filter - Intermediate", true, 0x1003},
    };
    ExpectOptionsReachTheirObjects(cases, [this](const char* name) { return mForm->GetSwitch(name); });

    cNetObject* filter = Object(UnitObjectPrefix() + "Talkback Highpass Filter - Intermediate");
    ASSERT_NE(filter, nullptr);
    cRecordingListener listener("Talkback Filter Listener");
    // Listening to the filter object itself shows that the turn reached it, not merely the value
    // widget. The subscription settles before the encoder moves.
    listener.ListenTo(*filter, 0x1007, true);
    Settle(2);
    // The touch gives the encoder to this value; it has to come before TurnRotary.
    Touches::Tap(mForm->GetValue("mHPFValue"));
    Settle(2);
    mProcessingBoard->TurnRotary(kTouchAndTurnSlot, 6);
    const auto turned = [&] {
        // A range and not one exact code: 10699 itself fails, 10700 and 41314 pass.
        const int code = LastHeard(listener, 0x1007, true);
        return code > 10699 && code <= 41314;
    };
    ASSERT_TRUE(SettleUntil(turned)) << LastHeard(listener, 0x1007, true);
    // Read again after the wait, so that the curve is compared with the newest code heard.
    const int code = LastHeard(listener, 0x1007, true);
    EXPECT_TRUE(SettleUntil([&] { return mForm->GetGraph()->GetGraphFreq(0) == code; }))
        << mForm->GetGraph()->GetGraphFreq(0) << " " << code;
}

TEST_F(TalkbackSourceSelectFormTest, AUserWithoutAudioSettingsFindsTheMenuShut)
{
    // Checked before the login, so that the menu shutting can be put down to the change of user.
    EXPECT_TRUE(mPage->IsSouthToolbarContextMenuEnabled());
    ASSERT_TRUE(LogInWithout(static_cast<eUserPermissions>(0)));
    EXPECT_TRUE(SettleUntil([&] { return !mPage->IsSouthToolbarContextMenuEnabled(); }));
}

// A source chosen by a user with "Audio Settings" is not applied by a press that arrives after a user without it
// has logged in: the right is asked as the source is applied.
TEST_F(TalkbackSourceSelectFormTest, AnApplyThatOutlivedAudioSettingsChangesNothing)
{
    cListSelectionWidget* list = mForm->GetSource()->GetSourceList();
    DropDowns::Pick(list, cTalkSourceEditor::SOURCE_KIND_FX, [this] { Settle(4); });
    mForm->GetSource()->GetSocketDriver()->SetSelectedData(9);
    Settle(2);
    // The chosen effect output is still pending here, so this is the routing from before the
    // choice, and it must survive the press.
    const cAudioSendPoint* before = Talkback()->GetSendPoint();
    ASSERT_TRUE(LogInWithout(static_cast<eUserPermissions>(0)));
    EXPECT_TRUE(mPage->GetSourceMenu()->IsClosed());
    // The login has closed the menu, so the press is made by calling the handler directly, with
    // the old user's choice still in the editor.
    mForm->GetSource()->ApplyPressed();
    // Gives a routing change time to arrive; comparing at once could pass before it showed.
    Settle(4);
    EXPECT_EQ(Talkback()->GetSendPoint(), before);
}
