#pragma once

#include <QString>

// What a popup message reports when one of its buttons is pressed.
enum eMessageResult
{
    MESSAGE_RESULT_POSITIVE = 0,
    MESSAGE_RESULT_NEGATIVE = 1,
    MESSAGE_RESULT_NO_ACTION = 2,
    MESSAGE_RESULT_CUSTOM = 3
};

// One button of a popup message: its label, the result it reports, its width request and a switch-style
// number. The empty button (label "", result 2, width 0, style 33) ends a row of buttons.
struct sPopupButton
{
    QString mLabel;
    eMessageResult mResult;
    int mWidth;
    int mStyle;

    bool operator==(const sPopupButton& other) const
    {
        return mLabel == other.mLabel && mResult == other.mResult && mWidth == other.mWidth && mStyle == other.mStyle;
    }
    bool operator!=(const sPopupButton& other) const { return !(*this == other); }
};

enum ePopupButton
{
    POPUP_BUTTON_EMPTY,
    POPUP_BUTTON_CANCEL,
    POPUP_BUTTON_RETURN,
    POPUP_BUTTON_OK,
    POPUP_BUTTON_CLOSE,
    POPUP_BUTTON_APPLY,
    POPUP_BUTTON_DISCARD,
    POPUP_BUTTON_ENTER,
    POPUP_BUTTON_YES,
    POPUP_BUTTON_NO,
    NUMBER_OF_POPUP_BUTTONS
};

// The standard rows of buttons; each is four buttons, padded with the empty one.
enum ePopupButtonSet
{
    POPUP_BUTTONS_OK,
    POPUP_BUTTONS_OK_CANCEL,
    POPUP_BUTTONS_YES_NO,
    POPUP_BUTTONS_APPLY_CANCEL,
    POPUP_BUTTONS_APPLY_DISCARD_CANCEL,
    POPUP_BUTTONS_DISCARD_RETURN,
    POPUP_BUTTONS_APPLY,
    POPUP_BUTTONS_CLOSE,
    POPUP_BUTTONS_ENTER_APPLY_CLOSE,
    POPUP_BUTTONS_ENTER,
    POPUP_BUTTONS_NONE,
    NUMBER_OF_POPUP_BUTTON_SETS
};

constexpr int kButtonsPerPopup = 4;

const sPopupButton& PopupButton(ePopupButton button);

// The shared row of four buttons. Always the same array for one set, so a popup may recognise the set
// "none" by its address.
const sPopupButton* PopupButtonSet(ePopupButtonSet set);
