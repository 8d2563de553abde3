// The hexadecimal keypad (bytes with commas inserted as they are typed, the variable byte) and the IP address
// keypad (octets that hand the focus on, the address they make).

#include "Oru-Core/Components/Keyboards/HexKeyboardForm.h"
#include "Oru-Core/Components/Keyboards/HexValidator.h"
#include "Oru-Core/Components/Keyboards/IPKeyboardForm.h"
#include "Oru-Core/Components/Keyboards/KeyboardKey.h"
#include "kit/LogCapture.h"

#include "ComponentsTestSupport.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <memory>

namespace
{
// Types on a field as a physical keyboard does (Backspace for "<").
void TypeOn(QLineEdit* field, const QString& keys)
{
    for (const QChar c : keys)
    {
        // The backspace has a key code and no text; other characters go in by their text alone,
        // with key code 0, since the line edit inserts the event's text. So < itself cannot be
        // typed through this helper.
        QKeyEvent press(QEvent::KeyPress, c == QLatin1Char('<') ? Qt::Key_Backspace : 0, Qt::NoModifier,
                        c == QLatin1Char('<') ? QString() : QString(c));
        QApplication::sendEvent(field, &press);
    }
}

class HexKeyboard : public cComponentsTest
{
protected:
    // Each call replaces the keyboard and destroys the one before, so a reference kept from an
    // earlier call is no longer valid.
    cHexKeyboardForm& Make(const QList<UBYTE>& bytes = {})
    {
        mKeyboard = std::make_unique<cHexKeyboardForm>(bytes, PopupButtonSet(POPUP_BUTTONS_APPLY_CANCEL), nullptr);
        return *mKeyboard;
    }
    void Keys(const char* digits)
    {
        for (const char* d = digits; *d; ++d)
        {
            // The keys are in the order of their values: 7 gives 7, A gives 10 and F gives 15.
            // Letters have to be capitals; a small a would give 'a' - 'A' + 10 = 42.
            const int index = *d >= 'A' ? *d - 'A' + 10 : *d - '0';
            Touch(mKeyboard->GetKeys()[index]);
        }
    }
    std::unique_ptr<cHexKeyboardForm> mKeyboard;
};
} // namespace

TEST_F(HexKeyboard, TypedDigitsBecomeCommaSeparatedBytes)
{
    Make();
    Keys("123");
    EXPECT_EQ(mKeyboard->GetText(), "12,3");
    EXPECT_EQ(mKeyboard->GetByteList(), (QList<UBYTE>{0x12, 0x03})) << "a single digit at the end is a byte";
    // One press takes the 3 and the comma with it, since the text is formatted again and a comma
    // at the end is dropped.
    Touch(mKeyboard->findChild<cSwitchWidget*>("btnBackSpace"));
    EXPECT_EQ(mKeyboard->GetText(), "12");

    Make();
    TypeOn(mKeyboard->GetTextEdit(), "f041");
    EXPECT_EQ(mKeyboard->GetText(), "F0,41");
    TypeOn(mKeyboard->GetTextEdit(), "g,");
    EXPECT_EQ(mKeyboard->GetText(), "F0,41") << "only hexadecimal digits";

    // An empty text is acceptable and no bytes.
    Make();
    EXPECT_TRUE(mKeyboard->GetTextEdit()->hasAcceptableInput());
    EXPECT_TRUE(mKeyboard->GetByteList().isEmpty());
}

TEST_F(HexKeyboard, TheMaximumNumberOfBytesHolds)
{
    Make({0x01, 0x02, 0x03});
    EXPECT_EQ(mKeyboard->GetText(), "01,02,03");
    mKeyboard->SetMaximumByteCount(2);
    EXPECT_EQ(mKeyboard->GetText(), "01,02");

    Make();
    mKeyboard->SetMaximumByteCount(15);
    Keys("0123456789ABCDEF0123456789ABCD"); // 30 digits, 15 bytes
    Keys("E");
    EXPECT_EQ(mKeyboard->GetByteList().size(), 15);
    EXPECT_EQ(mKeyboard->GetText().remove(',').size(), 30) << "the 31st digit is refused";

    // With the variable byte a 16th byte of either kind is refused.
    Make();
    mKeyboard->SetMaximumByteCount(15);
    mKeyboard->AllowVar();
    Keys("0123456789ABCDEF0123456789ABCD");
    Touch(mKeyboard->GetVarKey());
    Keys("1");
    EXPECT_EQ(mKeyboard->GetByteList().size(), 15);
}

TEST_F(HexKeyboard, TheVariableByteIs255AndNeedsAWholeByteBeforeIt)
{
    Make({0x12, 0xFF});
    EXPECT_EQ(mKeyboard->GetText(), "12,FF") << "without the variable byte 255 is FF";
    // isVisibleTo asks whether the key would show together with the keyboard, so the test need not
    // put the form on screen.
    EXPECT_FALSE(mKeyboard->GetVarKey()->isVisibleTo(mKeyboard.get()));
    mKeyboard->AllowVar();
    EXPECT_TRUE(mKeyboard->GetVarKey()->isVisibleTo(mKeyboard.get()));
    EXPECT_EQ(mKeyboard->GetByteList(), (QList<UBYTE>{0x12, 0xFF}));
    // Reading and setting the same list changes the text but not the bytes: the list holds 255 for
    // FF and for the variable byte alike and cannot tell them apart.
    mKeyboard->SetByteList(mKeyboard->GetByteList());
    EXPECT_EQ(mKeyboard->GetText(), "12,<VAR>") << "a typed FF reads back as 255 and shows as the variable byte";

    mKeyboard->SetText(QString());
    Keys("12");
    Touch(mKeyboard->GetVarKey());
    EXPECT_EQ(mKeyboard->GetText(), "12,<VAR>");
    EXPECT_TRUE(mKeyboard->GetPositiveButton()->isEnabled());

    mKeyboard->SetText(QString());
    Keys("A");
    // A is half a byte, so no comma can be set before the variable byte. The text is kept but
    // counts as unfinished, which turns off the button.
    Touch(mKeyboard->GetVarKey());
    EXPECT_EQ(mKeyboard->GetText(), "A<VAR>");
    EXPECT_FALSE(mKeyboard->GetTextEdit()->hasAcceptableInput());
    EXPECT_FALSE(mKeyboard->GetPositiveButton()->isEnabled()) << "until it is corrected";
}

TEST(HexValidator, FormatsAndJudgesTexts)
{
    struct sCase
    {
        bool mVar;
        UWORD mMaximum;
        const char* mText;
        // The cursor moves with the commas: in 123 the comma goes in before it, 3 to 4; in 1234
        // with the cursor at 1 the comma comes behind it, so it stays; a comma dropped from the
        // end takes 6 to 5.
        int mCursor;
        const char* mFormatted;
        int mFormattedCursor;
        // The limit is judged on the bytes of the text: 12345 with a limit of 2 turns into
        // 12,34,5, three bytes, and is Invalid. <V is Intermediate because it can still grow into
        // <VAR>.
        QValidator::State mState;
    } cases[] = {
        {false, 65535, "123", 3, "12,3", 4, QValidator::Acceptable},
        {false, 65535, "f0,4", 4, "F0,4", 4, QValidator::Acceptable},
        {false, 65535, "1234", 1, "12,34", 1, QValidator::Acceptable},
        {false, 65535, "12,34,", 6, "12,34", 5, QValidator::Acceptable},
        {false, 2, "12345", 5, "12,34,5", 7, QValidator::Invalid},
        {false, 65535, "12,G", 4, "12,G", 2, QValidator::Invalid},
        {true, 65535, "12<VAR>", 7, "12,<VAR>", 8, QValidator::Acceptable},
        {true, 65535, "<VAR>3", 6, "<VAR>,3", 7, QValidator::Acceptable},
        {true, 65535, "<V", 2, "<V", 2, QValidator::Intermediate},
        {true, 65535, "A<VAR>", 6, "A<VAR>", 6, QValidator::Intermediate},
        {true, 1, "12<VAR>", 7, "12,<VAR>", 8, QValidator::Invalid},
        {true, 65535, "1X", 2, "1X", 2, QValidator::Invalid},
    };
    for (const sCase& c : cases)
    {
        // A new validator for each case, since the variable byte is only ever switched on here.
        cHexValidator validator;
        validator.SetMaximumByteCount(c.mMaximum);
        if (c.mVar)
        {
            validator.AllowVar();
        }
        QString text = QString::fromLatin1(c.mText);
        int cursor = c.mCursor;
        EXPECT_EQ(validator.validate(text, cursor), c.mState) << c.mText;
        EXPECT_EQ(text, QString::fromLatin1(c.mFormatted)) << c.mText;
        EXPECT_EQ(cursor, c.mFormattedCursor) << c.mText;
    }
}

TEST(HexKeyboardBytes, AnUnreadablePartEndsTheListWithALog)
{
    cHexKeyboardForm keyboard({}, PopupButtonSet(POPUP_BUTTONS_NONE), nullptr);
    EXPECT_EQ(keyboard.GetPositiveButton(), nullptr);
    keyboard.AllowVar();
    keyboard.SetText("12,<VAR>,34");
    EXPECT_EQ(keyboard.GetByteList(), (QList<UBYTE>{0x12, 0xFF, 0x34}));
    // 12 is read, <V is not a byte: the list ends there with what came before it, and one entry is
    // logged.
    keyboard.SetText("12,<V");
    cLogCapture log;
    EXPECT_EQ(keyboard.GetByteList(), (QList<UBYTE>{0x12}));
    EXPECT_EQ(log.Count("Conversion error"), 1);
}

namespace
{
class IPKeyboard : public cComponentsTest
{
protected:
    void SetUp() override
    {
        cComponentsTest::SetUp();
        mKeyboard = std::make_unique<cIPKeyboardForm>(PopupButtonSet(POPUP_BUTTONS_APPLY_CANCEL), nullptr);
        mKeyboard->show();
        // Qt reports a focus widget only while one of its windows is active, so the window is
        // activated before the first field gets the focus.
        QApplication::setActiveWindow(mKeyboard.get());
        mKeyboard->FocusFirstField();
    }
    void Digits(const char* digits)
    {
        for (const char* d = digits; *d; ++d)
        {
            Touch(mKeyboard->GetKeys()[*d - '0']);
        }
    }
    int Focused() const
    {
        return static_cast<int>(mKeyboard->GetFields().indexOf(qobject_cast<QLineEdit*>(QApplication::focusWidget())));
    }
    QString Field(int i) const { return mKeyboard->GetFields()[i]->text(); }

    std::unique_ptr<cIPKeyboardForm> mKeyboard;
};
} // namespace

TEST_F(IPKeyboard, OctetsHandTheFocusOnWhenTheyCannotGrow)
{
    ASSERT_EQ(Focused(), 0);
    Digits("192");
    EXPECT_EQ(Field(0), "192");
    ASSERT_EQ(Focused(), 1);
    // A two-digit octet is complete when no third digit fits: 26 would become at least 260, while
    // 25 can still become 250 to 255.
    Digits("26");
    EXPECT_EQ(Field(1), "26");
    EXPECT_EQ(Focused(), 2) << "260 would be too large";
    Digits("25");
    EXPECT_EQ(Focused(), 2) << "250 is still possible";
    Digits("0");
    EXPECT_EQ(Field(2), "250");
    EXPECT_EQ(Focused(), 3);
    Digits("0");
    EXPECT_EQ(Focused(), 3) << "00 is still acceptable";
    Digits("009");
    EXPECT_EQ(Field(3), "000") << "a fourth digit is refused";
    EXPECT_EQ(Focused(), 3) << "the fourth field never moves on";
    EXPECT_EQ(mKeyboard->GetAddress(), QHostAddress("192.26.250.0"));

    // A digit that would make the octet larger than 255 is refused.
    mKeyboard->FocusFirstField();
    // The first field still held 192. It ends up as 30, so the first key replaced the old octet
    // instead of adding to it.
    Digits("3");
    Digits("0");
    EXPECT_EQ(Field(0), "30");
}

TEST_F(IPKeyboard, WithoutAFocusedFieldTheKeysDoNothing)
{
    mKeyboard->GetFields()[1]->setText("7");
    mKeyboard->GetFields()[0]->clearFocus();
    Digits("5");
    Touch(mKeyboard->findChild<cSwitchWidget*>("btnBackSpace"));
    EXPECT_EQ(Field(0), "");
    EXPECT_EQ(Field(1), "7");
}

TEST_F(IPKeyboard, AddressesInAndOut)
{
    mKeyboard->SetAddress(QHostAddress("10.1.2.3"));
    EXPECT_EQ(Field(3), "3");
    EXPECT_EQ(Focused(), 0) << "a programmatic change moves no focus";
    // An empty octet counts as 0 in the address, so the fields 10, empty, 0 and 1 make 10.0.0.1.
    mKeyboard->GetFields()[1]->clear();
    mKeyboard->GetFields()[2]->setText("0");
    mKeyboard->GetFields()[3]->setText("1");
    EXPECT_EQ(mKeyboard->GetAddress(), QHostAddress("10.0.0.1"));

    cLogCapture log;
    mKeyboard->SetAddress(QHostAddress());
    EXPECT_EQ(log.Count("IP Address has 1 parts instead of 4"), 1);
    EXPECT_EQ(mKeyboard->GetAddress(), QHostAddress("0.0.0.0"));

    std::vector<QPoint> requests;
    QObject::connect(mKeyboard.get(), &cIPKeyboardForm::CloseRequest, [&requests](QPoint p) { requests.push_back(p); });
    mKeyboard->ExternalCloseRequest(QPoint(3, 4));
    EXPECT_EQ(requests, std::vector<QPoint>{QPoint(3, 4)});
}

TEST(HostAddressValidator, AcceptsOctetsOnly)
{
    cHostAddressValidator validator;
    const struct
    {
        const char* mText;
        // Empty is Intermediate, so a field can be cleared while it is edited. Length and value
        // are both limited: 0000 is refused for its fourth digit although its value is 0, 256 for
        // its value.
        QValidator::State mState;
    } cases[] = {{"", QValidator::Intermediate}, {"0", QValidator::Acceptable},   {"00", QValidator::Acceptable},
                 {"000", QValidator::Acceptable}, {"255", QValidator::Acceptable}, {"256", QValidator::Invalid},
                 {"199", QValidator::Acceptable}, {"300", QValidator::Invalid},    {"1a", QValidator::Invalid},
                 {"0000", QValidator::Invalid}};
    for (const auto& c : cases)
    {
        QString text = QString::fromLatin1(c.mText);
        int position = 0;
        EXPECT_EQ(validator.validate(text, position), c.mState) << c.mText;
    }
}
