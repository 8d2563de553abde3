// The name and colour page on the whole console: a type and a range of its channels chosen by touch, a name typed
// for one channel and a colour touched for the range reach the name and colour manager, the engine and the
// surface's strip displays; the reset questions, the types without names and the one-channel types.

#include "Common/Shared/MixerConfigurationSettings.h"
#include "Common/Surface/SwitchLEDUSBDriver.h"
#include "Oru-Core/Components/Controls/ChannelColourSelectWidget.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/ListSelectionPopup.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Frames/PopupMessage.h"
#include "Oru-Core/Components/Keyboards/KeyboardForm.h"
#include "Oru-Core/Components/Keyboards/NameEditWidget.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Components/Services/OruUIUtility.h"
#include "Oru-Core/Managers/UINameColourManager.h"
#include "Oru-Core/TouchScreen/Setup/Control/NameAndColourForm.h"
#include "Oru-Core/TouchScreen/Setup/SetupPages.h"
#include "kit/ConsoleScreenFixture.h"
#include "kit/FormBindings.h"
#include "kit/InstalledChannelConfiguration.h"
#include "kit/Touches.h"

#include <QStringList>

#include <algorithm>
#include <iterator>
#include <vector>

namespace
{
// The touch-and-turn encoder beside the screen.
constexpr int kTouchAndTurnSlot = 39;
constexpr auto kRed = static_cast<eLCDBacklightColours>(1);
constexpr auto kGreen = static_cast<eLCDBacklightColours>(2);

class NameAndColourFormTest : public cConsoleScreenFixture
{
protected:
    void SetUp() override
    {
        cConsoleScreenFixture::SetUp();
        ASSERT_TRUE(StartConsole());
        mNames = mHolder->GetNameColourManager();
        mForm = dynamic_cast<cNameAndColourForm*>(SetupPages::Row(SETUP_PAGE_NAME_AND_COLOUR).mMake(Managers()));
        ASSERT_NE(mForm, nullptr);
        ShowForm(mForm);
        Settle();
    }
    void ChooseType(eChannelStripType type)
    {
        const auto* found = std::find(cNameAndColourForm::kTypes, cNameAndColourForm::kTypes + cNameAndColourForm::kTypeCount, type);
        const int entry = static_cast<int>(found - cNameAndColourForm::kTypes);
        cListSelectionWidget* list = mForm->GetTypeSelect();
        Touches::Tap(list);
        Settle(2);
        ASSERT_TRUE(list->GetPopup() && list->GetPopup()->IsDisplayed());
        cListboxWidget* rows = list->GetPopup()->GetList();
        // Scrolls the list until the entry is in view, as a finger would.
        const int offset = std::clamp(entry * rows->GetRowHeight() - rows->height() / 2, 0, rows->GetMaxScrollOffset());
        rows->setProperty("mPixelsOffset", offset);
        Touches::TapRow(rows, entry);
        Settle(6);
        ASSERT_EQ(mForm->GetSelectedType(), type);
    }
    // Touches the control once (it takes the encoder) and turns the encoder until it reads the channel number.
    void TurnTo(cValueWidget* control, int number)
    {
        if (!control->IsConnected())
        {
            Touches::Tap(control);
            Settle(2);
        }
        ASSERT_TRUE(control->IsConnected());
        for (int detent = 0; detent < 200 && control->GetText().trimmed().toInt() != number; ++detent)
        {
            mProcessingBoard->TurnRotary(kTouchAndTurnSlot, control->GetText().trimmed().toInt() < number ? 1 : -1);
            Settle(2);
        }
        Settle(4);
    }
    QString NameButton() const { return mForm->GetNameEditButton()->GetLabelText(); }
    eLCDBacklightColours Colour(int input) const
    {
        return mNames->GetLCDBacklightColour(STRIP_INPUT, static_cast<UBYTE>(input));
    }
    // Every line of every character display of the processing board.
    QByteArray StripDisplayText() const
    {
        QByteArray all;
        for (std::uint8_t device : mProcessingBoard->DisplayDevices())
        {
            for (int line = 0; line < cSimulatedCharacterDisplay::kLines; ++line)
            {
                all += mProcessingBoard->Display(device).Line(line) + '|';
            }
        }
        return all;
    }
    // The backlight colour the processing board's LED image holds for a strip.
    int StripColour(int strip) const
    {
        const cSwitchLEDUSBDriver::sChannelData& row = cSwitchLEDUSBDriver::kChannelData[strip];
        const UBYTE byte = static_cast<UBYTE>(mProcessingBoard->LEDImage()[row.mColourByte]);
        const UBYTE bits = row.mColourHalf == 0 ? byte & 0x0F : byte >> 4;
        return ~bits & 0x07;
    }

    cUINameColourManager* mNames = nullptr;
    cNameAndColourForm* mForm = nullptr;
};
} // namespace

// One input selected: the name typed in the name popup reaches the manager and the first strip's display; the
// red touched on the selector lights the strip red; the page follows a name set elsewhere.
TEST_F(NameAndColourFormTest, ANameTypedAndAColourTouchedReachTheStripDisplay)
{
    EXPECT_EQ(FormBindings::Problems(), std::vector<std::string>());
    EXPECT_EQ(mForm->GetHelpTag(), "NameAndColour");
    EXPECT_EQ(mForm->GetSelectedType(), STRIP_INPUT);
    EXPECT_EQ(mForm->GetStartEdit()->GetText().trimmed(), "1");
    EXPECT_EQ(NameButton(), mNames->GetName(STRIP_INPUT, 0));
    EXPECT_TRUE(mForm->IsListening());

    Touches::Tap(mForm->GetNameEditButton());
    Settle(2);
    ASSERT_TRUE(mForm->GetNamePopup()->isVisible());
    cKeyboardForm* keyboard = mForm->GetNamePopup()->GetNameEdit()->GetKeyboard();
    keyboard->SetText(QString());
    Touches::Type(keyboard->GetKeys(), "snare");
    Touches::Tap(keyboard->GetActionButtons()[0]);
    Settle();
    EXPECT_EQ(mNames->GetName(STRIP_INPUT, 0), "snare");
    EXPECT_FALSE(mForm->GetNamePopup()->isVisible());
    EXPECT_EQ(NameButton(), "snare") << "the page hears its own change";
    EXPECT_NE(StripDisplayText().indexOf("snare"), -1) << StripDisplayText().toStdString();

    const int before = StripColour(0);
    const int chosen = before == 1 ? 4 : 1;
    Touches::Tap(mForm->GetColourSelect()->GetButton(chosen));
    Settle();
    EXPECT_EQ(Colour(0), chosen);
    EXPECT_EQ(StripColour(0), chosen);

    mNames->SetName(sChannelStripKey{STRIP_INPUT, 0}, QStringLiteral("Vox"));
    Settle(4);
    EXPECT_EQ(NameButton(), "Vox");
}

// Inputs 5 to 8: no name to edit, the selector shows the inputs' default green, and red colours all four at once;
// the colour reset question names the range and the default colour, and Yes puts green back.
TEST_F(NameAndColourFormTest, ARangeTakesAColourAtOnceAndItsResetAsks)
{
    TurnTo(mForm->GetStartEdit(), 5);
    TurnTo(mForm->GetEndEdit(), 8);
    ASSERT_EQ(mForm->GetStart(), 4);
    ASSERT_EQ(mForm->GetEnd(), 7);
    EXPECT_EQ(NameButton(), "");
    EXPECT_FALSE(mForm->GetNameEditButton()->isEnabled());
    EXPECT_FALSE(mForm->IsListening());
    EXPECT_EQ(mForm->GetColourSelect()->GetButton(kGreen)->GetCurrentState(), 1);

    Touches::Tap(mForm->GetColourSelect()->GetButton(kRed));
    Settle();
    for (int input = 4; input <= 7; ++input)
    {
        EXPECT_EQ(Colour(input), kRed) << input;
    }
    EXPECT_NE(Colour(3), kRed);
    EXPECT_NE(Colour(8), kRed);

    Touches::Tap(mForm->GetColourResetButton());
    Settle(2);
    cPopupMessage* question = mForm->GetColourQuestion();
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(question->IsDisplayed());
    const QString type = cOruUIUtility::GetChannelTypeName(STRIP_INPUT, true, false);
    EXPECT_EQ(mForm->GetSelectionDescription(), QStringLiteral("%1 Channels %2 to %3").arg(type, "5", "8"));
    const QString expected = QStringLiteral("Reset the colour of %1 to %2.\nContinue?")
                                 .arg(QStringLiteral("%1 Channels %2 to %3").arg(type, "5", "8"), "Green");
    QStringList texts;
    for (const cTextDisplay* text : question->findChildren<cTextDisplay*>())
    {
        texts << text->GetText();
    }
    // The popup shows the message a line per text.
    EXPECT_TRUE(texts.join('\n').contains(expected)) << texts.join('|').toStdString();
    Touches::Answer(question, 0);
    Settle();
    for (int input = 4; input <= 7; ++input)
    {
        EXPECT_EQ(Colour(input), kGreen) << input;
    }
}

// Start moved past the end pulls the end along, and the end cannot go below the start; Select All takes every
// input.
TEST_F(NameAndColourFormTest, TheEndFollowsTheStartAndSelectAllTakesTheType)
{
    TurnTo(mForm->GetStartEdit(), 3);
    TurnTo(mForm->GetEndEdit(), 6);
    TurnTo(mForm->GetStartEdit(), 9);
    EXPECT_EQ(mForm->GetEndEdit()->GetText().trimmed(), "9");
    TurnTo(mForm->GetEndEdit(), 4);
    EXPECT_EQ(mForm->GetEndEdit()->GetText().trimmed(), "9") << "the end stops at the start";
    EXPECT_EQ(mForm->GetEnd(), 8);

    Touches::Tap(mForm->GetSelectAllButton());
    Settle(6);
    // The last position of the inputs' number labels (a linked last pair reads "47/48" on its left channel).
    const sDataRepresenterTable* labels = cOruUIUtility::GetChannelNumberLabels(STRIP_INPUT);
    ASSERT_EQ(labels->mCount, 48);
    EXPECT_EQ(mForm->GetStart(), 0);
    EXPECT_EQ(mForm->GetEnd(), labels->mKeys[47]);
    EXPECT_EQ(mForm->GetSelectionDescription(),
              QStringLiteral("%1 Channels %2 to %3")
                  .arg(cOruUIUtility::GetChannelTypeName(STRIP_INPUT, true, false), "1", labels->mTexts[47]));
}

// The DCA type starts on DCA 1 with its name; the mono wedge has no names but takes a colour; a main, with one
// channel, hides the range; the name reset gives the range its numbers.
TEST_F(NameAndColourFormTest, TypesWithOneChannelOrNoNames)
{
    ChooseType(STRIP_DCA);
    EXPECT_EQ(mForm->GetStartEdit()->GetText().trimmed(), "1");
    EXPECT_EQ(mForm->GetEndEdit()->GetText().trimmed(), "1");
    EXPECT_EQ(NameButton(), mNames->GetName(STRIP_DCA, 0));
    EXPECT_TRUE(mForm->GetRangePanel()->isVisible());

    ChooseType(STRIP_MONO_WEDGE);
    EXPECT_FALSE(mForm->GetNameEditButton()->isEnabled());
    EXPECT_FALSE(mForm->GetNameResetButton()->isEnabled());
    EXPECT_TRUE(mForm->GetRangePanel()->isHidden()) << "one mono wedge";
    Touches::Tap(mForm->GetColourSelect()->GetButton(4));
    Settle();
    EXPECT_EQ(mNames->GetLCDBacklightColour(STRIP_MONO_WEDGE, 0), 4);

    ChooseType(STRIP_STEREO_MAIN);
    EXPECT_TRUE(mForm->GetRangePanel()->isHidden());
    EXPECT_TRUE(mForm->GetNameEditButton()->isEnabled());

    ChooseType(STRIP_INPUT);
    mNames->SetNamesAndColours({{sChannelStripKey{STRIP_INPUT, 0}, QStringLiteral("Kick")},
                                {sChannelStripKey{STRIP_INPUT, 1}, QStringLiteral("Snare")}});
    Settle(4);
    TurnTo(mForm->GetEndEdit(), 2);
    Touches::Tap(mForm->GetNameResetButton());
    Settle(2);
    ASSERT_TRUE(mForm->GetNameQuestion() && mForm->GetNameQuestion()->IsDisplayed());
    Touches::Answer(mForm->GetNameQuestion(), 0);
    Settle();
    EXPECT_EQ(mNames->GetName(STRIP_INPUT, 0), "1");
    EXPECT_EQ(mNames->GetName(STRIP_INPUT, 1), "2");
}

// With inputs 1 and 2 a stereo-linked pair, a name given to input 1 names both, and a colour set on a range
// ending on input 1 colours input 2 too.
TEST_F(NameAndColourFormTest, ALinkedInputPairTakesItsNameAndColourOnBothChannels)
{
    sInputConfigurationSettings inputs;
    inputs.mStereoLinked[0] = true;
    cInstalledChannelConfiguration linked(sMixerConfigurationSettings(), inputs);
    mForm->ApplyName(QStringLiteral("Keys"));
    Settle();
    EXPECT_EQ(mNames->GetName(STRIP_INPUT, 0), "Keys");
    EXPECT_EQ(mNames->GetName(STRIP_INPUT, 1), "Keys");

    Touches::Tap(mForm->GetColourSelect()->GetButton(5));
    Settle();
    EXPECT_EQ(Colour(0), 5);
    EXPECT_EQ(Colour(1), 5);
    EXPECT_NE(Colour(2), 5);
}
