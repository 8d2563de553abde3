// The insert page of the processing screen against the whole console in this process: an effect unit chosen for
// input 4 with touches and the surface's encoder, applied, patches the unit into the engine's patch bay (the
// channel mapper's tables and the router outputs on the simulated DSP board) and the page reads it back; the in
// switch bypasses the engine's insert; the unassign question clears the patching; the page refuses what cannot be
// applied (a return without a send, a stereo send whose right side is its left side).

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Core/AudioCoreDM.h"
#include "Common/Audio/Processing/Insert.h"
#include "Common/Audio/Routing/ChannelMapper.h"
#include "Common/Audio/Routing/RouterCodes.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/ListSelectionPopup.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Frames/PopupMessage.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/FXUnits/FXRack.h"
#include "Oru-Core/FXUnits/FXUnit.h"
#include "Oru-Core/TouchScreen/Processing/InsertForm.h"
#include "Oru-Core/UIModel/Channels/AudioSendPoint.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Channels/Socket.h"
#include "kit/FormBindings.h"
#include "kit/ProcessingScreenFixture.h"
#include "kit/Touches.h"

#include <QTest>

namespace
{
constexpr int kTouchAndTurnSlot = 39;
constexpr UBYTE kInput4 = 3;

class ProcessingInsertPageTest : public cProcessingScreenFixture
{
protected:
    cInsertForm* OpenPage(cChannel* channel)
    {
        SelectOnEngine(channel);
        Processing()->ShowInsertTab();
        Settle();
        return dynamic_cast<cInsertForm*>(Processing()->GetPage(cProcessingForm::PAGE_INSERT));
    }
    // Opens the drop-down with a tap and taps the entry in its list.
    void Choose(cListSelectionWidget* list, int entry)
    {
        ASSERT_NE(list, nullptr);
        Touches::Tap(list);
        Settle(2);
        ASSERT_TRUE(list->GetPopup() && list->GetPopup()->IsDisplayed());
        Touches::TapRow(list->GetPopup()->GetList(), entry);
        Settle(4);
        ASSERT_EQ(list->GetCurrentIndex(), entry);
    }
    // Touches the field once (it takes the encoder) and turns the encoder up a detent at a time until it reads the
    // text.
    void TurnTo(cValueWidget* field, const QString& text)
    {
        Touches::Tap(field);
        Settle(2);
        for (int detent = 0; detent < 100 && field->GetText().trimmed() != text; ++detent)
        {
            mProcessingBoard->TurnRotary(kTouchAndTurnSlot, 1);
            Settle(2);
        }
        Settle(4);
    }
    static bool Enabled(cInsertForm* page, const char* name) { return page->Widget(name)->isEnabled(); }
    static QString ValueText(cInsertForm* page, const char* name) { return page->GetValue(name)->GetText().trimmed(); }
    static bool Shown(cInsertForm* page, const char* name) { return page->Widget(name)->isVisible(); }
    cChannelMapper* Mapper() const { return mApplication->GetEngineRoot()->GetAudioCore()->GetChannelMapper(); }
    // The router code the board's router output of a destination entry received.
    sRouterCode OnTheBoard(eRouterDestination destination, UBYTE index) const
    {
        sDFFOutput output{};
        if (!RouterCodes::GetRouterOutput(destination, index, output))
        {
            return RouterCodes::kUnassigned;
        }
        const cBoardSimulator::sRouterOutput routed = mBoard->RouterOutput(output.mBlock, output.mOutput);
        return {routed.mSourceBlock, routed.mSourceChannel};
    }
    cInsertNetObject* EngineInsert(int index) const
    {
        return dynamic_cast<cInsertNetObject*>(Router()->FindObject(ObjectName(OBJECT_INPUT_INSERT, index).c_str()));
    }
};
} // namespace

// Input 4, chosen as the surface chooses it: "Rack FX" on the send selects it on the return; the encoder turns the
// send's unit and the return follows; Apply patches both inputs of the unit from the input's insert send and the
// insert return from the unit's first output, in the mapper and on the board's router. Read back, the page shows
// the unit on both sides with nothing to apply, the insert's controls shown; IN bypasses the engine's insert.
TEST_F(ProcessingInsertPageTest, AnEffectInsertedOnInput4PatchesTheEngine)
{
    ASSERT_TRUE(StartConsole());
    Settle();
    cChannel* input4 = Channels()->GetChannel(STRIP_INPUT, kInput4);
    cInsertForm* page = OpenPage(input4);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetChannel(), input4);
    EXPECT_EQ(FormBindings::Problems(), std::vector<std::string>());
    EXPECT_EQ(page->GetText("mInsertLabel")->GetText(), QStringLiteral("Insert (pre-EQ)"));
    EXPECT_EQ(page->GetSendSelect()->GetCurrentIndex(), cInsertForm::CHOICE_UNASSIGNED);
    EXPECT_FALSE(Enabled(page, "mApplyButton"));
    EXPECT_FALSE(Enabled(page, "mCancelButton"));
    EXPECT_FALSE(Enabled(page, "mUnassignSwitch")) << "nothing is patched";
    EXPECT_FALSE(Shown(page, "mInSwitch"));

    Choose(page->GetSendSelect(), cInsertForm::CHOICE_RACK_FX);
    EXPECT_EQ(page->GetReturnSelect()->GetCurrentIndex(), cInsertForm::CHOICE_RACK_FX) << "coupled";
    EXPECT_EQ(page->GetText("mSendLeftSocketLabel")->GetText(), QStringLiteral("FX Unit"));
    EXPECT_TRUE(Shown(page, "mSendLeftSecondDescription"));
    EXPECT_FALSE(Shown(page, "mReturnSocketDescription"));
    cValueWidget* unitValue = page->GetValue("mSendLeftSocketValue");
    TurnTo(unitValue, QStringLiteral("3"));
    ASSERT_TRUE(unitValue->IsConnected()) << "the unit field has the encoder";
    const QString shown = ValueText(page, "mSendLeftSocketValue");
    const int unit = shown.toInt() - 1;
    ASSERT_GT(unit, 0) << "the encoder moved the unit";
    ASSERT_LT(unit, 8);
    EXPECT_EQ(ValueText(page, "mReturnSocketValue"), shown) << "the return follows the send's unit";
    ASSERT_TRUE(Enabled(page, "mApplyButton"));
    EXPECT_TRUE(Enabled(page, "mCancelButton"));

    Touches::Tap(page->GetSwitch("mApplyButton"));
    const sAudioSource insertSend = MakeAudioSource(SOURCE_INPUT_INSERT_SEND, kInput4);
    const sAudioSource unitOutput = MakeAudioSource(SOURCE_FX_OUTPUT, static_cast<UBYTE>(8 * unit));
    cChannelMapper* mapper = Mapper();
    ASSERT_TRUE(RunUntil([mapper, unitOutput] { return mapper->GetInputInsertReturns().Get(kInput4) == unitOutput; }));
    const UBYTE firstInput = static_cast<UBYTE>(4 * unit);
    EXPECT_EQ(mapper->GetFXInputs().Get(firstInput), insertSend);
    EXPECT_EQ(mapper->GetFXInputs().Get(firstInput + 1), insertSend) << "a mono send feeds both inputs";
    Settle(6);
    EXPECT_EQ(OnTheBoard(DESTINATION_FX_INPUTS, firstInput), RouterCodes::GetRouterCode(*mapper, insertSend, 0, firstInput));
    EXPECT_EQ(OnTheBoard(DESTINATION_INPUT_INSERT_RETURNS, kInput4),
              RouterCodes::GetRouterCode(*mapper, unitOutput, 0, kInput4));
    EXPECT_NE(OnTheBoard(DESTINATION_INPUT_INSERT_RETURNS, kInput4), RouterCodes::kUnassigned);
    cInsertNetObject* insert = EngineInsert(kInput4);
    ASSERT_NE(insert, nullptr);
    EXPECT_TRUE(insert->IsAssigned());

    // Read back from the model: the same unit on both sides, and two targets in the send's list are no change.
    EXPECT_EQ(page->GetSendSelect()->GetCurrentIndex(), cInsertForm::CHOICE_RACK_FX);
    EXPECT_EQ(ValueText(page, "mSendLeftSocketValue"), shown);
    EXPECT_FALSE(Enabled(page, "mApplyButton"));
    EXPECT_FALSE(Enabled(page, "mCancelButton"));
    EXPECT_TRUE(Enabled(page, "mUnassignSwitch"));
    ASSERT_TRUE(Shown(page, "mInSwitch"));
    EXPECT_FALSE(insert->IsBypassed());
    Touches::Tap(page->GetSwitch("mInSwitch"));
    ASSERT_TRUE(RunUntil([insert] { return insert->IsBypassed(); }));
    Settle(2);
    EXPECT_EQ(page->GetText("mInsertBypassedLabel")->GetText(), QStringLiteral("Insert Bypassed"));
}

// Unassign asks first: "No" leaves the patching, "Yes" takes the unit out of the insert in the engine.
TEST_F(ProcessingInsertPageTest, UnassignAsksAndClearsTheInsert)
{
    ASSERT_TRUE(StartConsole());
    Settle();
    cChannel* input4 = Channels()->GetChannel(STRIP_INPUT, kInput4);
    cFXUnit* unit = cOruUIManagerHolder::Instance()->GetFXRack()->GetFXUnit(1);
    sChannelInsertTargetAndSourcePoints points{unit->GetAudioRecievePoint(0), unit->GetAudioRecievePoint(1),
                                               unit->GetAudioSendPoint(0), unit->GetAudioSendPoint(1)};
    input4->SetInserts(points);
    Settle();
    cInsertForm* page = OpenPage(input4);
    ASSERT_NE(page, nullptr);
    cChannelMapper* mapper = Mapper();
    ASSERT_TRUE(RunUntil([mapper] { return mapper->GetInputInsertReturns().Get(kInput4) == MakeAudioSource(SOURCE_FX_OUTPUT, 8); }));
    Settle(4);
    EXPECT_EQ(page->GetReturnSelect()->GetCurrentIndex(), cInsertForm::CHOICE_RACK_FX) << "read from the model";
    EXPECT_EQ(ValueText(page, "mReturnSocketValue"), QStringLiteral("2"));
    ASSERT_TRUE(Enabled(page, "mUnassignSwitch"));
    EXPECT_TRUE(Shown(page, "mOperatingLevelHighButton"));
    EXPECT_FALSE(Shown(page, "mOperatingLevelUnassignedLabel")) << "the level buttons under the heading";

    Touches::Tap(page->GetSwitch("mUnassignSwitch"));
    Settle(2);
    cPopupMessage* question = page->GetUnassignPopup();
    ASSERT_TRUE(question->IsDisplayed());
    EXPECT_EQ(question->GetMessage(), QStringLiteral("Unassign insert.\nContinue?"));
    Touches::Answer(question, 1);
    Settle(6);
    EXPECT_EQ(mapper->GetInputInsertReturns().Get(kInput4), MakeAudioSource(SOURCE_FX_OUTPUT, 8)) << "No: kept";

    Touches::Tap(page->GetSwitch("mUnassignSwitch"));
    Settle(2);
    Touches::Answer(question, 0);
    ASSERT_TRUE(RunUntil([mapper] { return mapper->GetInputInsertReturns().Get(kInput4).IsNone(); }));
    EXPECT_TRUE(mapper->GetFXInputs().Get(4).IsNone());
    Settle(4);
    EXPECT_EQ(page->GetSendSelect()->GetCurrentIndex(), cInsertForm::CHOICE_UNASSIGNED);
    EXPECT_FALSE(Enabled(page, "mUnassignSwitch"));
    EXPECT_FALSE(Shown(page, "mInSwitch"));
    // The "Operating Level" heading stands over the state in words, not over nothing.
    EXPECT_FALSE(Shown(page, "mOperatingLevelHighButton"));
    ASSERT_TRUE(Shown(page, "mOperatingLevelUnassignedLabel"));
    EXPECT_EQ(qobject_cast<cTextDisplay*>(page->Widget("mOperatingLevelUnassignedLabel"))->GetText(),
              QStringLiteral("Unassigned"));
}

// What may be applied: a return on a socket without a send may not, a send on a socket without a return may; on a
// stereo channel a right socket equal to the left shows "Same as Left" and may not, and a stereo return on input
// socket pair 3/4 takes the third and fourth sockets of the list.
TEST_F(ProcessingInsertPageTest, OnlyAPatchingThatCanWorkIsApplied)
{
    ASSERT_TRUE(StartConsole());
    Settle();
    cInsertForm* page = OpenPage(Channels()->GetChannel(STRIP_INPUT, kInput4));
    ASSERT_NE(page, nullptr);
    Choose(page->GetReturnSelect(), cInsertForm::CHOICE_SOCKETS);
    Settle(4);
    EXPECT_TRUE(Enabled(page, "mCancelButton"));
    EXPECT_FALSE(Enabled(page, "mApplyButton")) << "a return without a send";
    Choose(page->GetSendSelect(), cInsertForm::CHOICE_SOCKETS);
    Choose(page->GetReturnSelect(), cInsertForm::CHOICE_UNASSIGNED);
    Settle(4);
    EXPECT_EQ(page->GetText("mSendLeftSocketLabel")->GetText(), QStringLiteral("Socket"));
    EXPECT_FALSE(Shown(page, "mSendRightSocketValue")) << "a mono channel";
    EXPECT_TRUE(Enabled(page, "mApplyButton")) << "a send without a return";
    Touches::Tap(page->GetSwitch("mCancelButton"));
    Settle(4);
    EXPECT_EQ(page->GetSendSelect()->GetCurrentIndex(), cInsertForm::CHOICE_UNASSIGNED);
    EXPECT_FALSE(Enabled(page, "mCancelButton"));

    cChannel* group = Channels()->GetChannel(STRIP_STEREO_GROUP, 0);
    ASSERT_TRUE(group && group->IsStereo());
    ASSERT_EQ(OpenPage(group), page);
    ASSERT_EQ(page->GetChannel(), group);
    Choose(page->GetSendSelect(), cInsertForm::CHOICE_SOCKETS);
    EXPECT_EQ(page->GetText("mSendLeftSocketLabel")->GetText(), QStringLiteral("Left Socket"));
    EXPECT_TRUE(Shown(page, "mSendRightSocketValue"));
    Settle(4);
    EXPECT_TRUE(Shown(page, "mSendLeftSameAsRightLabel")) << "both sides on the first socket";
    EXPECT_FALSE(Enabled(page, "mApplyButton"));
    Choose(page->GetReturnSelect(), cInsertForm::CHOICE_SOCKETS);
    TurnTo(page->GetValue("mReturnSocketValue"), QStringLiteral("3/4"));
    ASSERT_EQ(ValueText(page, "mReturnSocketValue"), QStringLiteral("3/4"));
    const sChannelInsertTargetAndSourcePoints points = page->CreateChannelInsertTargetAndSourcePoints();
    EXPECT_EQ(points.mLeftSource, page->GetReturnSockets().at(2)->GetSendPoint());
    EXPECT_EQ(points.mRightSource, page->GetReturnSockets().at(3)->GetSendPoint());
}
