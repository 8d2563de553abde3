#pragma once

#include "Common/Shared/PopupButtons.h"
#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"

#include <QList>
#include <QString>

class QBoxLayout;
class QHBoxLayout;
class QLineEdit;
class QVBoxLayout;
class QWidget;
class cStyledPanel;

// What the three on-screen keyboards (text, hexadecimal, IP address) share: their action buttons, the rounded text
// field, the backspace key with its icon and the look of their character keys. GUI thread.
namespace KeyboardParts
{
// The vertical margin of a two-symbol key's labels.
constexpr UBYTE kKeyLabelMargin = 3;

// The action buttons of a button list (at most three, ending early at the empty button): each a switch of the
// button's style, its label translated in the context "Button Labels" (12-point white, black when pressed, grey
// when disabled), named "<label> Button <i>", fixed to the button's width by 40 and added right-aligned to the
// layout. Connecting each to its result is the keyboard's part.
QList<cSwitchWidget*> CreateActionButtons(QWidget* keyboard, QBoxLayout* layout, const sPopupButton* buttons,
                                          QList<eMessageResult>* results);

// The same, each button's release connected to the keyboard's report slot of its result; the first positive
// button is handed back when asked for.
template <class tKeyboard>
QList<cSwitchWidget*> CreateReportingButtons(tKeyboard* keyboard, QBoxLayout* layout, const sPopupButton* buttons,
                                             cSwitchWidget** positive = nullptr)
{
    QList<eMessageResult> results;
    const QList<cSwitchWidget*> made = CreateActionButtons(keyboard, layout, buttons, &results);
    void (tKeyboard::*const reports[])() = {&tKeyboard::ReportPositiveAction, &tKeyboard::ReportNegativeAction,
                                            &tKeyboard::ReportNoAction, &tKeyboard::ReportCustomAction};
    for (int i = 0; i < made.size(); ++i)
    {
        const int result = static_cast<int>(results[i]);
        if (result < 0 || result > MESSAGE_RESULT_CUSTOM)
        {
            continue;
        }
        QObject::connect(made[i], &cSwitchWidget::Released, keyboard, reports[result]);
        if (positive && !*positive && results[i] == MESSAGE_RESULT_POSITIVE)
        {
            *positive = made[i];
        }
    }
    return made;
}

// The frame of a keypad (hexadecimal, IP address): its main panel (preset 3) over the whole keypad, the vertical
// layout in it with the side margin given, and in its first row the right-aligned row for the action buttons.
struct sPadFrame
{
    cStyledPanel* mPanel;
    QVBoxLayout* mLayout;
    QHBoxLayout* mActions;
};
sPadFrame BuildPadFrame(QWidget* keypad, const char* name, const QSize& size, int sideMargin);

// The rounded light text field of the keyboards, at its minimum size, in 12-point text.
void StyleTextField(QLineEdit* field, int minimumWidth);

// A one-state key of the keyboards' key style with the backspace arrow in it at that place.
void SetUpBackspaceKey(cSwitchWidget* key, int iconX);
} // namespace KeyboardParts
