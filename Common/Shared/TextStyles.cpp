/*
 * Pairs shared fonts with palette colours and gives out pointers to the resulting styles. The
 * constant table names each pair by enum values; TextStyles() turns these into pointers once, and
 * SharedTextStyle indexes the result. The styles own nothing: they point to the shared font
 * entries and the palette's colours.
 */
#include "Common/Shared/TextStyles.h"

#include "Common/Shared/ColourPalette.h"

#include <array>

namespace
{
// Holds enum values rather than pointers, which lets the table be constexpr; the pointers are
// looked up at run time.
struct sTextStyleDefinition
{
    eSharedFont mFont;
    ePaletteColour mColour;
};

constexpr sTextStyleDefinition kTextStyleDefinitions[NUMBER_OF_SHARED_TEXT_STYLES] = {
    {FONT_SWISS_BLACK_CONDENSED_8, PALETTE_WHITE},
    {FONT_SWISS_BLACK_CONDENSED_10, PALETTE_WHITE},
    {FONT_SWISS_BLACK_CONDENSED_10, PALETTE_AMBER},
    {FONT_SWISS_BLACK_CONDENSED_12, PALETTE_WHITE},
    {FONT_SWISS_BLACK_CONDENSED_12, PALETTE_BLACK},
    {FONT_SWISS_BLACK_CONDENSED_12, PALETTE_GREY},
    {FONT_SWISS_BLACK_CONDENSED_13, PALETTE_WHITE},
    {FONT_SWISS_BLACK_CONDENSED_13, PALETTE_PALE_GREY},
    {FONT_SWISS_BLACK_CONDENSED_14, PALETTE_WHITE},
    {FONT_SWISS_BLACK_CONDENSED_14, PALETTE_GREEN},
    {FONT_SWISS_BLACK_CONDENSED_16, PALETTE_WHITE},
    {FONT_SWISS_BLACK_CONDENSED_20, PALETTE_WHITE},
    {FONT_SWISS_BLACK_CONDENSED_24, PALETTE_WHITE},
    {FONT_SWISS_CONDENSED_10_BOLD, PALETTE_PALE_GREY},
    {FONT_ARIAL_8_DEMIBOLD, PALETTE_WHITE},
    {FONT_ARIAL_9, PALETTE_WHITE},
    {FONT_ARIAL_12, PALETTE_WHITE},
    {FONT_MS_SHELL_DLG_11, PALETTE_BLACK},
    {FONT_DIGITAL_7_MONO_36, PALETTE_SKY_BLUE},
    {FONT_MS_SHELL_DLG_9, PALETTE_BLACK},
    {FONT_SWISS_BLACK_CONDENSED_8, PALETTE_LIGHT_GREY},
    {FONT_SWISS_BLACK_CONDENSED_10, PALETTE_MID_GREY},
    {FONT_SWISS_BLACK_CONDENSED_12, PALETTE_LIGHT_GREY},
    {FONT_SWISS_BLACK_CONDENSED_12, PALETTE_GREEN},
    {FONT_SWISS_BLACK_CONDENSED_13, PALETTE_BLACK},
    {FONT_SWISS_BLACK_CONDENSED_13, PALETTE_GREY},
    {FONT_SWISS_BLACK_CONDENSED_16, PALETTE_MID_GREY},
};

const std::array<sTextStyle, NUMBER_OF_SHARED_TEXT_STYLES>& TextStyles()
{
    static const std::array<sTextStyle, NUMBER_OF_SHARED_TEXT_STYLES> styles = [] {
        std::array<sTextStyle, NUMBER_OF_SHARED_TEXT_STYLES> built{};
        for (int i = 0; i < NUMBER_OF_SHARED_TEXT_STYLES; ++i)
        {
            // Styles with the same font get the same entry pointer, so metrics measured for one
            // serve the other. SharedFontEntry builds the fonts if that has not happened yet, so
            // it does not matter for them which unit is initialised first.
            built[i] = {SharedFontEntry(kTextStyleDefinitions[i].mFont), &PaletteColour(kTextStyleDefinitions[i].mColour)};
        }
        return built;
    }();
    return styles;
}

// Forces the build during static initialisation instead of at the first SharedTextStyle call.
[[maybe_unused]] const bool gTextStylesBuilt = (TextStyles(), true);
} // namespace

// The style is not range-checked: it must be below NUMBER_OF_SHARED_TEXT_STYLES.
const sTextStyle* SharedTextStyle(eSharedTextStyle style)
{
    return &TextStyles()[static_cast<size_t>(style)];
}
