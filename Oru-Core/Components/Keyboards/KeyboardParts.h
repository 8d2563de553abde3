#pragma once

#include "Common/Shared/PopupButtons.h"
#include "KivNet/Core/KivNetTypes.h"

#include <QList>
#include <QString>

class QBoxLayout;
class QLineEdit;
class QWidget;
class cSwitchWidget;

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

// The rounded light text field of the keyboards, at its minimum size, in 12-point text.
void StyleTextField(QLineEdit* field, int minimumWidth);

// A one-state key of the keyboards' key style with the backspace arrow in it at that place.
void SetUpBackspaceKey(cSwitchWidget* key, int iconX);
} // namespace KeyboardParts
