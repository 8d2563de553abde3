/*
 * Builds the standard popup buttons and button rows once and hands out references to them. Two
 * constant tables, indexed by the enums of the header, describe the buttons and the rows;
 * sPopupButtonTables turns them into sPopupButton objects with QString labels. Both public
 * functions read from that single static object, so what they return stays valid and keeps its
 * address while the program runs.
 */
#include "Common/Shared/PopupButtons.h"

#include <QtGlobal>

#include <array>

namespace
{
// Holds the label as a plain character pointer, so that the table can be constexpr, which the
// QString in sPopupButton would not allow.
struct sPopupButtonDefinition
{
    const char* mLabel;
    eMessageResult mResult;
    int mWidth;
    int mStyle;
};

// The labels are translated where the buttons are made, in the context "Button Labels".
constexpr sPopupButtonDefinition kPopupButtonDefinitions[NUMBER_OF_POPUP_BUTTONS] = {
    {"", MESSAGE_RESULT_NO_ACTION, 0, 33},
    {QT_TRANSLATE_NOOP("Button Labels", "Cancel"), MESSAGE_RESULT_NO_ACTION, 80, 30},
    {QT_TRANSLATE_NOOP("Button Labels", "Return"), MESSAGE_RESULT_NO_ACTION, 80, 33},
    {QT_TRANSLATE_NOOP("Button Labels", "OK"), MESSAGE_RESULT_POSITIVE, 80, 33},
    {QT_TRANSLATE_NOOP("Button Labels", "Close"), MESSAGE_RESULT_NEGATIVE, 80, 33},
    {QT_TRANSLATE_NOOP("Button Labels", "Apply"), MESSAGE_RESULT_POSITIVE, 80, 29},
    {QT_TRANSLATE_NOOP("Button Labels", "Discard"), MESSAGE_RESULT_NEGATIVE, 80, 33},
    {QT_TRANSLATE_NOOP("Button Labels", "Enter"), MESSAGE_RESULT_CUSTOM, 80, 33},
    {QT_TRANSLATE_NOOP("Button Labels", "Yes"), MESSAGE_RESULT_POSITIVE, 80, 33},
    {QT_TRANSLATE_NOOP("Button Labels", "No"), MESSAGE_RESULT_NEGATIVE, 80, 33},
};

// One row per ePopupButtonSet value, in the enum's order; a new set needs its row at the same
// place.
constexpr ePopupButton kPopupButtonSets[NUMBER_OF_POPUP_BUTTON_SETS][kButtonsPerPopup] = {
    {POPUP_BUTTON_OK, POPUP_BUTTON_EMPTY, POPUP_BUTTON_EMPTY, POPUP_BUTTON_EMPTY},
    {POPUP_BUTTON_OK, POPUP_BUTTON_CANCEL, POPUP_BUTTON_EMPTY, POPUP_BUTTON_EMPTY},
    {POPUP_BUTTON_YES, POPUP_BUTTON_NO, POPUP_BUTTON_EMPTY, POPUP_BUTTON_EMPTY},
    {POPUP_BUTTON_APPLY, POPUP_BUTTON_CANCEL, POPUP_BUTTON_EMPTY, POPUP_BUTTON_EMPTY},
    {POPUP_BUTTON_APPLY, POPUP_BUTTON_DISCARD, POPUP_BUTTON_CANCEL, POPUP_BUTTON_EMPTY},
    {POPUP_BUTTON_DISCARD, POPUP_BUTTON_RETURN, POPUP_BUTTON_EMPTY, POPUP_BUTTON_EMPTY},
    {POPUP_BUTTON_APPLY, POPUP_BUTTON_EMPTY, POPUP_BUTTON_EMPTY, POPUP_BUTTON_EMPTY},
    {POPUP_BUTTON_CLOSE, POPUP_BUTTON_EMPTY, POPUP_BUTTON_EMPTY, POPUP_BUTTON_EMPTY},
    {POPUP_BUTTON_ENTER, POPUP_BUTTON_APPLY, POPUP_BUTTON_CLOSE, POPUP_BUTTON_EMPTY},
    {POPUP_BUTTON_ENTER, POPUP_BUTTON_EMPTY, POPUP_BUTTON_EMPTY, POPUP_BUTTON_EMPTY},
    {POPUP_BUTTON_EMPTY, POPUP_BUTTON_EMPTY, POPUP_BUTTON_EMPTY, POPUP_BUTTON_EMPTY},
};

struct sPopupButtonTables
{
    std::array<sPopupButton, NUMBER_OF_POPUP_BUTTONS> mButtons;
    sPopupButton mSets[NUMBER_OF_POPUP_BUTTON_SETS][kButtonsPerPopup];

    sPopupButtonTables()
    {
        for (int i = 0; i < NUMBER_OF_POPUP_BUTTONS; ++i)
        {
            const sPopupButtonDefinition& definition = kPopupButtonDefinitions[i];
            mButtons[i] = {QLatin1String(definition.mLabel), definition.mResult, definition.mWidth, definition.mStyle};
        }
        // The rows copy finished buttons, so this loop must run after mButtons is filled.
        for (int set = 0; set < NUMBER_OF_POPUP_BUTTON_SETS; ++set)
        {
            for (int place = 0; place < kButtonsPerPopup; ++place)
            {
                mSets[set][place] = mButtons[kPopupButtonSets[set][place]];
            }
        }
    }
};

// The local static is built at the first call, which keeps it usable even from other static
// initialisers.
const sPopupButtonTables& Tables()
{
    static const sPopupButtonTables tables;
    return tables;
}

// Forces the build during static initialisation, so the first popup does not have to do it.
[[maybe_unused]] const bool gPopupButtonsBuilt = (Tables(), true);
} // namespace

// The index is not checked: the button must be below NUMBER_OF_POPUP_BUTTONS.
const sPopupButton& PopupButton(ePopupButton button)
{
    return Tables().mButtons[static_cast<size_t>(button)];
}

const sPopupButton* PopupButtonSet(ePopupButtonSet set)
{
    // Points at the first of kButtonsPerPopup buttons; the set is not checked and must be below
    // NUMBER_OF_POPUP_BUTTON_SETS.
    return Tables().mSets[set];
}
