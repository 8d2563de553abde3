// The on-screen keyboards' gallery: the text keyboard in the full set with its prompt and Caps on, the text
// keyboard of names in password mode, the hexadecimal and the IP address keypads, each on a form at its real size.

#include "Gallery.h"

#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Keyboards/HexKeyboardForm.h"
#include "Oru-Core/Components/Keyboards/IPKeyboardForm.h"
#include "Oru-Core/Components/Keyboards/KeyboardForm.h"
#include "Oru-Core/Components/Keyboards/KeyboardKey.h"
#include "Oru-Core/FormRig.h"

#include <gtest/gtest.h>

namespace
{
using Gallery::Touch;

class KeyboardsGallery : public ::testing::Test
{
protected:
    cShownFormRig mRig;
};
} // namespace

// The full set with a prompt, a name typed and Caps on: the letters show in upper case, the symbol keys both
// symbols.
TEST_F(KeyboardsGallery, TextKeyboard)
{
    QWidget* form = Gallery::NewForm(QStringLiteral("Text keyboard"), QSize(774, 420));
    auto* keyboard = new cKeyboardForm(QStringLiteral("Lead Vox"), PopupButtonSet(POPUP_BUTTONS_APPLY_CANCEL),
                                       CHAR_SET_ASCII, 16, form);
    keyboard->move(20, 44);
    keyboard->SetPromptText(QStringLiteral("Enter Channel Name"));
    Touch(keyboard->findChild<cSwitchWidget*>(QStringLiteral("btnCaps")));
    EXPECT_FALSE(Gallery::Save(*form, QStringLiteral("TextKeyboard")).isEmpty());
    delete form;
}

// The letters-and-digits set of passwords, masked, with Shift held: blank keys where the full set has symbols.
TEST_F(KeyboardsGallery, PasswordKeyboard)
{
    QWidget* form = Gallery::NewForm(QStringLiteral("Password keyboard"), QSize(774, 420));
    auto* keyboard = new cKeyboardForm(QString(), PopupButtonSet(POPUP_BUTTONS_ENTER_APPLY_CLOSE),
                                       CHAR_SET_ALPHANUMERIC, 16, form);
    keyboard->move(20, 44);
    keyboard->SetPasswordMode(true);
    keyboard->SetText(QStringLiteral("secret1"));
    Touch(keyboard->findChild<cSwitchWidget*>(QStringLiteral("btnShiftLeft")));
    EXPECT_FALSE(Gallery::Save(*form, QStringLiteral("PasswordKeyboard")).isEmpty());
    delete form;
}

// The hexadecimal keypad with the variable byte allowed, showing a MIDI message with one variable byte.
TEST_F(KeyboardsGallery, HexKeyboard)
{
    QWidget* form = Gallery::NewForm(QStringLiteral("Hex keyboard"), QSize(251, 385));
    auto* keyboard = new cHexKeyboardForm({0xF0, 0x41, 0x10, 0xFF}, PopupButtonSet(POPUP_BUTTONS_APPLY_CANCEL), form);
    keyboard->move(20, 34);
    keyboard->SetMaximumByteCount(15);
    keyboard->AllowVar();
    keyboard->SetByteList({0xF0, 0x41, 0x10, 0xFF});
    EXPECT_FALSE(Gallery::Save(*form, QStringLiteral("HexKeyboard")).isEmpty());
    delete form;
}

// The IP address keypad with an address loaded.
TEST_F(KeyboardsGallery, IPKeyboard)
{
    QWidget* form = Gallery::NewForm(QStringLiteral("IP keyboard"), QSize(296, 285));
    auto* keyboard = new cIPKeyboardForm(PopupButtonSet(POPUP_BUTTONS_APPLY_CANCEL), form);
    keyboard->move(20, 34);
    keyboard->SetAddress(QHostAddress(QStringLiteral("192.168.1.20")));
    EXPECT_FALSE(Gallery::Save(*form, QStringLiteral("IPKeyboard")).isEmpty());
    delete form;
}
