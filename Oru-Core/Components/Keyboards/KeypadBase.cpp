/*
 * Turns clicks on keypad keys into synthetic key presses for whichever field TypingField returns
 * at that moment.
 */
#include "Oru-Core/Components/Keyboards/KeypadBase.h"

#include "Oru-Core/Components/Keyboards/KeyboardKey.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

cKeypadBase::cKeypadBase(QWidget* parent)
    : cKeyboardBase(parent)
{
}

cKeypadBase::~cKeypadBase() = default;

void cKeypadBase::KeyboardKeyClicked(int KeyboardKey)
{
    if (KeyboardKey >= 0 && KeyboardKey < mKeys.size())
    {
        Press(0, QString(mKeys[KeyboardKey]->GetTypedCharacter(false, false)));
    }
}

void cKeypadBase::BackspaceClicked()
{
    Press(Qt::Key_Backspace, QString());
}

void cKeypadBase::Press(int key, const QString& text)
{
    if (QLineEdit* field = TypingField())
    {
        // sendEvent delivers before it returns, so the event can live on the stack; postEvent
        // would need one allocated on the heap.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(field, &press);
    }
}
