// The on-screen text keyboard: what each key types under Caps and Shift in each character set, the limits of the
// text field, its labels, its action buttons and physical keys, and its place on the form's or the window's layer
// 5 over the modal shade.

#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Keyboards/KeyboardForm.h"
#include "Oru-Core/Components/Keyboards/KeyboardKey.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "kit/LogCapture.h"

#include "../FormRig.h"
#include "ComponentsTestSupport.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <memory>
#include <string>

namespace
{
class KeyboardForm : public cComponentsTest
{
protected:
    void TearDown() override
    {
        mKeyboard.reset();
        cComponentsTest::TearDown();
    }

    cKeyboardForm& Make(eCharSet set, int maxLength = 16, ePopupButtonSet buttons = POPUP_BUTTONS_APPLY_CANCEL)
    {
        mKeyboard = std::make_unique<cKeyboardForm>(QString(), PopupButtonSet(buttons), set, maxLength, nullptr);
        mKeyboard->show();
        return *mKeyboard;
    }
    cSwitchWidget* Button(const char* name) const { return mKeyboard->findChild<cSwitchWidget*>(name); }
    // Touches a sequence: "C" Caps, "S" left Shift, "s" right Shift, "_" space, "<" backspace, "r,c" the key of row r
    // and column c.
    void Play(const std::vector<std::string>& touches)
    {
        for (const std::string& touch : touches)
        {
            if (touch == "C")
            {
                Touch(Button("btnCaps"));
            }
            else if (touch == "S")
            {
                Touch(Button("btnShiftLeft"));
            }
            else if (touch == "s")
            {
                Touch(Button("btnShiftRight"));
            }
            else if (touch == "_")
            {
                Touch(Button("btnSpace"));
            }
            else if (touch == "<")
            {
                Touch(Button("btnBackSpace"));
            }
            else
            {
                Touch(mKeyboard->KeyAt(touch[0] - '0', std::stoi(touch.substr(2))));
            }
        }
    }

    std::unique_ptr<cKeyboardForm> mKeyboard;
};

// Every result a keyboard reports, with its source.
struct sResults
{
    explicit sResults(cKeyboardForm* keyboard)
    {
        QObject::connect(keyboard, &cKeyboardForm::KeyboardResult,
                         [this](cKeyboardForm* source, eMessageResult result) {
                             mSources.push_back(source);
                             mResults.push_back(result);
                         });
    }
    std::vector<cKeyboardForm*> mSources;
    std::vector<int> mResults;
};
} // namespace

TEST_F(KeyboardForm, KeysTypeByTheirSetCapsAndShift)
{
    struct sCase
    {
        eCharSet mSet;
        std::vector<std::string> mTouches;
        const char* mTyped;
    } cases[] = {
        {CHAR_SET_ASCII, {"0,1"}, "1"},
        {CHAR_SET_ASCII, {"S", "0,1", "0,1"}, "!1"}, // Shift goes off after one key
        {CHAR_SET_ASCII, {"C", "0,1"}, "1"},
        {CHAR_SET_ASCII, {"C", "S", "0,1"}, "!"},
        {CHAR_SET_ASCII, {"C", "s", "2,0"}, "a"},
        {CHAR_SET_ASCII, {"C", "2,0", "2,1"}, "AS"}, // Caps stays
        {CHAR_SET_ASCII, {"S", "1,0", "1,0"}, "Qq"},
        {CHAR_SET_ASCII, {"S", "2,10", "0,0", "S", "0,0"}, "\"`~"},
        {CHAR_SET_ASCII, {"1,1", "_", "1,2", "<", "<", "1,3"}, "wr"},
        {CHAR_SET_ALPHANUMERIC, {"S", "0,1", "0,11", "1,12", "2,0"}, "1a"}, // blank keys type nothing
        {CHAR_SET_NAME, {"3,9", "S", "3,9"}, "||"},
        {CHAR_SET_NAME, {"0,0", "C", "S", "0,0", "S", "0,0"}, "```"},
        {CHAR_SET_NAME, {"S", "0,2"}, "2"},
        {CHAR_SET_ALPHANUMERIC_BRACKETS, {"S", "0,11", "1,10", "S", "1,11"}, "_[}"},
    };
    for (const sCase& c : cases)
    {
        Make(c.mSet);
        Play(c.mTouches);
        EXPECT_EQ(mKeyboard->GetText().toStdString(), c.mTyped) << static_cast<int>(c.mSet) << " " << c.mTouches[0];
        EXPECT_FALSE(mKeyboard->IsShiftOn());
    }
}

TEST_F(KeyboardForm, TheFieldKeepsToTheSetAndTheLength)
{
    // The at sign cannot be typed in the name set, not even on a physical keyboard.
    Make(CHAR_SET_NAME, 4);
    QLineEdit* field = mKeyboard->GetTextEdit();
    field->setFocus();
    QKeyEvent at(QEvent::KeyPress, Qt::Key_At, Qt::ShiftModifier, QStringLiteral("@"));
    QApplication::sendEvent(field, &at);
    Play({"1,0", "1,1", "1,2", "1,3", "1,4"});
    EXPECT_EQ(mKeyboard->GetText(), "qwer");

    // With a maximum length of 0 nothing can be typed until it is raised.
    Make(CHAR_SET_ASCII, 0);
    Play({"1,0"});
    EXPECT_EQ(mKeyboard->GetText(), "");
    mKeyboard->SetMaxLength(8);
    Play({"1,0"});
    EXPECT_EQ(mKeyboard->GetText(), "q");

    // A password is masked on screen and read back whole.
    mKeyboard->SetPasswordMode(true);
    Play({"0,1"});
    EXPECT_EQ(mKeyboard->GetText(), "q1");
    EXPECT_NE(mKeyboard->GetTextEdit()->displayText(), "q1");
    QStringList changed;
    QObject::connect(mKeyboard.get(), &cKeyboardForm::TextChanged, [&changed](QString text) { changed << text; });
    mKeyboard->SetText("abc");
    EXPECT_EQ(changed, QStringList{"abc"});
}

TEST_F(KeyboardForm, KeysShowWhatTheyTypeAndTwoSymbolKeysBoth)
{
    Make(CHAR_SET_ASCII);
    cKeyboardKey* q = mKeyboard->KeyAt(1, 0);
    cKeyboardKey* one = mKeyboard->KeyAt(0, 1);
    ASSERT_NE(q, nullptr);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(mKeyboard->GetKeys().size(), 47);
    EXPECT_EQ(q->objectName(), "mRow2Button1");
    ASSERT_NE(q->GetSingleLabel(), nullptr);
    EXPECT_EQ(q->GetSingleLabel()->GetText(), "q");
    Play({"C"});
    EXPECT_EQ(q->GetSingleLabel()->GetText(), "Q");
    ASSERT_NE(one->GetUpperLabel(), nullptr);
    EXPECT_EQ(one->GetUpperLabel()->GetText(), "!");
    EXPECT_EQ(one->GetLowerLabel()->GetText(), "1");

    // On 48 x 44 keys: one label of 48 x 42 at y 1, or two of 48 x 19 at y 3 and 22.
    q->resize(48, 44);
    one->resize(48, 44);
    EXPECT_EQ(q->GetSingleLabel()->geometry(), QRect(0, 1, 48, 42));
    EXPECT_EQ(one->GetUpperLabel()->geometry(), QRect(0, 3, 48, 19));
    EXPECT_EQ(one->GetLowerLabel()->geometry(), QRect(0, 22, 48, 19));

    // Without symbols the digit keys show one centred digit; a blank key shows nothing.
    Make(CHAR_SET_ALPHANUMERIC);
    ASSERT_NE(mKeyboard->KeyAt(0, 1)->GetSingleLabel(), nullptr);
    EXPECT_EQ(mKeyboard->KeyAt(0, 1)->GetSingleLabel()->GetText(), "1");
    const cKeyboardKey* blank = mKeyboard->KeyAt(0, 11);
    EXPECT_EQ(blank->GetUpperLabel(), nullptr);
    EXPECT_EQ(blank->GetLowerLabel(), nullptr);
}

// Every key shows what it is: Caps and Shift their names (Backspace its icon, the space bar is the bar), a
// character key its character; a place the set leaves empty is a disabled blank key, which types nothing, and so
// are Tab, Return, Ctrl and Alt, which have no text and do nothing.
TEST_F(KeyboardForm, EveryKeyIsLabelledOrADisabledBlank)
{
    const struct
    {
        eCharSet mSet;
        int mBlanks;
    } cases[] = {{CHAR_SET_ASCII, 0}, {CHAR_SET_NAME, 0}, {CHAR_SET_ALPHANUMERIC_BRACKETS, 7},
                 {CHAR_SET_ALPHANUMERIC, 11}};
    const struct
    {
        const char* mName;
        const char* mLabel;
    } functionKeys[] = {{"btnTab", ""},            {"btnCaps", "Caps"},        {"btnReturn", ""},
                        {"btnShiftLeft", "Shift"}, {"btnShiftRight", "Shift"}, {"btnCtrlLeft", ""},
                        {"btnAltLeft", ""},        {"btnAltRight", ""},        {"btnCtrlRight", ""}};
    for (const auto& c : cases)
    {
        Make(c.mSet);
        for (const auto& key : functionKeys)
        {
            ASSERT_NE(Button(key.mName), nullptr) << key.mName;
            EXPECT_EQ(Button(key.mName)->GetLabelText(), key.mLabel) << key.mName;
            EXPECT_EQ(Button(key.mName)->isEnabled(), *key.mLabel != '\0') << key.mName;
        }
        int blanks = 0;
        for (cKeyboardKey* key : mKeyboard->GetKeys())
        {
            const bool labelled = (key->GetSingleLabel() && !key->GetSingleLabel()->GetText().isEmpty()) ||
                                  key->GetUpperLabel() || key->GetLowerLabel();
            EXPECT_NE(labelled, key->IsBlank()) << c.mSet << " " << key->objectName().toStdString();
            EXPECT_EQ(key->isEnabled(), labelled) << c.mSet << " " << key->objectName().toStdString();
            blanks += labelled ? 0 : 1;
        }
        EXPECT_EQ(blanks, c.mBlanks) << c.mSet;
    }
    // A blank key takes no touch and types nothing.
    Make(CHAR_SET_ALPHANUMERIC);
    Play({"0,11", "0,1"});
    EXPECT_EQ(mKeyboard->GetText(), "1");
}

TEST_F(KeyboardForm, ActionButtonsAndPhysicalKeysReportResultsAndNeverClose)
{
    Make(CHAR_SET_ASCII, 16, POPUP_BUTTONS_ENTER_APPLY_CLOSE);
    ASSERT_EQ(mKeyboard->GetActionButtons().size(), 3);
    EXPECT_EQ(mKeyboard->GetActionButtons()[0]->objectName(), "Enter Button 0");
    EXPECT_EQ(mKeyboard->GetActionButtons()[2]->size(), QSize(80, 40));
    sResults results(mKeyboard.get());
    for (cSwitchWidget* button : mKeyboard->GetActionButtons())
    {
        Touch(button);
    }
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(mKeyboard->GetTextEdit(), &escape);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(mKeyboard->GetTextEdit(), &enter);
    EXPECT_EQ(results.mResults, (std::vector<int>{MESSAGE_RESULT_CUSTOM, MESSAGE_RESULT_POSITIVE, MESSAGE_RESULT_NEGATIVE,
                                                  MESSAGE_RESULT_NEGATIVE, MESSAGE_RESULT_POSITIVE}));
    EXPECT_EQ(results.mSources, std::vector<cKeyboardForm*>(5, mKeyboard.get()));

    Make(CHAR_SET_ASCII, 16, POPUP_BUTTONS_NONE);
    EXPECT_TRUE(mKeyboard->GetActionButtons().isEmpty());
}

TEST(KeyboardFormOnAForm, OpensOverTheFormOnLayerFiveAndClosesOnlyWhenAsked)
{
    cShownFormRig rig;
    auto* keyboard = new cKeyboardForm(QStringLiteral("Old name"), PopupButtonSet(POPUP_BUTTONS_APPLY_CANCEL),
                                       CHAR_SET_ASCII, 16, rig.mForm);
    sResults results(keyboard);
    const QRect place(33, 120, 734, 355);
    keyboard->Open(place, rig.mForm, false);
    EXPECT_EQ(ShownForm::PlaceOf(rig.Local(), keyboard), "layer 5 modal 33,120 734x355");
    EXPECT_TRUE(keyboard->IsOpen());

    cLogCapture log;
    keyboard->Open(QRect(0, 0, 10, 10), rig.mForm, true);
    EXPECT_EQ(log.Count("Open Error - Keyboard already open"), 1);
    EXPECT_EQ(ShownForm::PlaceOf(rig.Local(), keyboard), "layer 5 modal 33,120 734x355");
    EXPECT_EQ(rig.LayerOf(rig.Global(), keyboard), -1);

    // The first key replaces the old text; the shade and a result leave the keyboard open.
    SendMouse(keyboard->KeyAt(1, 0), QEvent::MouseButtonPress, QPoint(5, 5));
    SendMouse(keyboard->KeyAt(1, 0), QEvent::MouseButtonRelease, QPoint(5, 5));
    EXPECT_EQ(keyboard->GetText(), "q");
    keyboard->ExternalCloseRequest(QPoint(5, 5));
    SendMouse(keyboard->GetActionButtons()[0], QEvent::MouseButtonPress, QPoint(5, 5));
    SendMouse(keyboard->GetActionButtons()[0], QEvent::MouseButtonRelease, QPoint(5, 5));
    EXPECT_EQ(results.mResults, std::vector<int>{MESSAGE_RESULT_POSITIVE});
    EXPECT_TRUE(keyboard->IsOpen());

    keyboard->Close();
    EXPECT_FALSE(keyboard->IsOpen());
    EXPECT_EQ(rig.LayerOf(rig.Local(), keyboard), -1);
    keyboard->Close();
    EXPECT_EQ(log.Count("Close Error - Keyboard not displayed"), 1);

    // Again, on the window's layer over the toolbars, with the text kept and selected.
    keyboard->Open(place, rig.mForm, true);
    EXPECT_EQ(ShownForm::PlaceOf(rig.Global(), keyboard), "layer 5 modal 33,120 734x355");
    EXPECT_EQ(keyboard->GetTextEdit()->selectedText(), "q");
    keyboard->Close();
    EXPECT_EQ(rig.LayerOf(rig.Global(), keyboard), -1);
}
