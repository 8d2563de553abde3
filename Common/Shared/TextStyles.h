#pragma once

#include "Common/Shared/SharedFonts.h"

#include <QColor>

// A shared text style: a font entry and a text colour, both shared constants. Widgets take the pen colour
// and the font from it; two styles share a font when they point to the same entry.
struct sTextStyle
{
    sFontEntry* mFontEntry;
    const QColor* mColour;
};

// The text styles the screens share, named by font and colour.
enum eSharedTextStyle
{
    TEXT_STYLE_SWISS_BLACK_CONDENSED_8_WHITE,
    TEXT_STYLE_SWISS_BLACK_CONDENSED_10_WHITE,
    TEXT_STYLE_SWISS_BLACK_CONDENSED_10_AMBER,
    TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE,
    TEXT_STYLE_SWISS_BLACK_CONDENSED_12_BLACK,
    TEXT_STYLE_SWISS_BLACK_CONDENSED_12_GREY,
    TEXT_STYLE_SWISS_BLACK_CONDENSED_13_WHITE,
    TEXT_STYLE_SWISS_BLACK_CONDENSED_13_PALE_GREY,
    TEXT_STYLE_SWISS_BLACK_CONDENSED_14_WHITE,
    TEXT_STYLE_SWISS_BLACK_CONDENSED_14_GREEN,
    TEXT_STYLE_SWISS_BLACK_CONDENSED_16_WHITE,
    TEXT_STYLE_SWISS_BLACK_CONDENSED_20_WHITE,
    TEXT_STYLE_SWISS_BLACK_CONDENSED_24_WHITE,
    TEXT_STYLE_SWISS_CONDENSED_10_BOLD_PALE_GREY,
    TEXT_STYLE_ARIAL_8_DEMIBOLD_WHITE,
    TEXT_STYLE_ARIAL_9_WHITE,
    TEXT_STYLE_ARIAL_12_WHITE,
    TEXT_STYLE_MS_SHELL_DLG_11_BLACK,
    TEXT_STYLE_DIGITAL_7_MONO_36_SKY_BLUE,
    TEXT_STYLE_MS_SHELL_DLG_9_BLACK,
    NUMBER_OF_SHARED_TEXT_STYLES
};

// The styles the popups and labelled components use by default.
constexpr eSharedTextStyle TEXT_STYLE_POPUP_TITLE = TEXT_STYLE_SWISS_BLACK_CONDENSED_14_WHITE;
constexpr eSharedTextStyle TEXT_STYLE_POPUP_MESSAGE = TEXT_STYLE_SWISS_BLACK_CONDENSED_13_WHITE;
constexpr eSharedTextStyle TEXT_STYLE_DEFAULT_LABEL = TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE;

const sTextStyle* SharedTextStyle(eSharedTextStyle style);
