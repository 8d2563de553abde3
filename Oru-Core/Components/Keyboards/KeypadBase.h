#pragma once

#include "Oru-Core/Components/Keyboards/KeyboardBase.h"

#include <QString>

class QLineEdit;

// The keypads (hexadecimal, IP address): each character key and Backspace reach the keypad's current text field as
// a key press, so that the field's validator and cursor handle them as they would a physical keyboard's keys.
// GUI thread.
class cKeypadBase : public cKeyboardBase
{
    Q_OBJECT

public:
    explicit cKeypadBase(QWidget* parent);
    ~cKeypadBase() override;

protected slots:
    // The typed character of key KeyboardKey (an index into the keys; others are ignored).
    void KeyboardKeyClicked(int KeyboardKey);
    void BackspaceClicked();

protected:
    // The field the keys type into; null: the keys do nothing.
    virtual QLineEdit* TypingField() const = 0;
    void Press(int key, const QString& text);
};
