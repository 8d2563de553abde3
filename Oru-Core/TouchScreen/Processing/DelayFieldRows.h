#pragma once

#include "Common/Shared/TextStyles.h"
#include "Oru-Core/Components/Pictures/SwitchStyle.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/TouchScreen/Processing/DelayPage.h"

// The rows of one delay field: the type-and-number label and the name above the delay value (90 x 60, the delay
// in samples shown in milliseconds until the page's units arrive, stepped by the encoder), and the bypass switch
// below (90 x 40). The value and the switch are bound to the channel's delay intermediate, whose name the
// object pattern gives (an engine object: the unit's path prefix goes in front); the page places the widgets in
// its grid and fills the label and the name.
#define DELAY_FIELD_ROWS(valueDriver, bypassDriver, object, longest)                                                \
    {                                                                                                               \
        {"mTypeNumber", FORM_ROW_TEXT, nullptr, 0, 0, 0, 0, TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE, nullptr,     \
         nullptr, 0, {}, nullptr},                                                                                  \
            {"mName", FORM_ROW_TEXT, nullptr, 0, 0, 0, 0, TEXT_STYLE_SWISS_BLACK_CONDENSED_12_LIGHT_GREY, nullptr,  \
             nullptr, 0, {}, nullptr},                                                                              \
            {"mValue", FORM_ROW_VALUE, nullptr, 0, 0, 90, 60, TEXT_STYLE_SWISS_BLACK_CONDENSED_16_WHITE, nullptr,   \
             nullptr, FORM_ROW_FIXED_SIZE,                                                                          \
             {FORM_DRIVER_DELTA, valueDriver, object, cDelayPage::kDelayParameter, FORM_LINK_BOTH_WAYS, true,       \
              {9, 2, 0}, 0, longest, 0, 0},                                                                         \
             nullptr},                                                                                              \
            {"mBypass", FORM_ROW_SWITCH, nullptr, 0, 0, 90, 40, BUTTON_ALT_STYLE,                                   \
             QT_TRANSLATE_NOOP("cUICommonTr", "Bypass"), nullptr, FORM_ROW_FIXED_SIZE,       \
             {FORM_DRIVER_SWITCH, bypassDriver, object, cDelayPage::kBypassParameter, FORM_LINK_BOTH_WAYS, true,    \
              {}, 0, 0, 0, 0},                                                                                      \
             nullptr},                                                                                              \
    }
