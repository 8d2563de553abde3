/*
 * Spot-checks the shared lookup tables for colours, fonts, text styles, popup buttons, FX units
 * and CC formats. Text styles do not hold copies but point into the font and colour tables, so
 * several tests compare addresses and not values. Bad indexes are handled in two ways: colours and
 * FX units fall back to a default entry, while a font search gives null, and all three leave a log
 * line.
 */
#include "Common/Shared/ColourPalette.h"
#include "Common/Shared/FXUnitTypes.h"
#include "KivNet/Core/KivCCFormat.h"
#include "Common/Shared/PopupButtons.h"
#include "Common/Shared/SharedFonts.h"
#include "Common/Shared/TextStyles.h"
#include "kit/LogCapture.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>

TEST(ColourPalette, OpaqueAndTranslucentColours)
{
    EXPECT_EQ(PaletteColour(1), QColor(255, 255, 255, 255));
    EXPECT_EQ(PaletteColour(93), QColor(0, 0, 0, 0));
    EXPECT_EQ(PaletteColour(92), QColor(35, 31, 32));
    EXPECT_EQ(PaletteColour(67), QColor(128, 100, 0));
    EXPECT_EQ(PaletteColour(171), QColor(255, 255, 255, 220));
    for (int i = 0; i < kPaletteSize; ++i)
    {
        // The table is split in two: opaque colours fill the indexes below kOpaquePaletteSize and
        // translucent ones follow. A new colour has to go into the part that matches its alpha.
        EXPECT_EQ(PaletteColour(i).alpha() == 255, i < kOpaquePaletteSize) << i;
    }
    cLogCapture log;
    // 172 is one past the last colour, and entry 0 is returned in its place.
    EXPECT_EQ(PaletteColour(172), PaletteColour(0));
    EXPECT_TRUE(log.Contains("Invalid palette colour 172"));
}

TEST(SharedFonts, ConstantsAndEntries)
{
    const QFont& lightItalic = SharedFont(FONT_SWISS_LIGHT_CONDENSED_14_LIGHT_ITALIC);
    EXPECT_EQ(lightItalic.family(), QStringLiteral("Swis721 LtCn BT"));
    EXPECT_EQ(lightItalic.pointSize(), 14);
    const sFontEntry* entry = SharedFontEntry(FONT_SWISS_LIGHT_CONDENSED_14_LIGHT_ITALIC);
    ASSERT_NE(entry->mFont, nullptr);
    // The entry has its own QFont object, separate from the one SharedFont returns, so changing
    // one would not change the other.
    EXPECT_NE(entry->mFont, &lightItalic);
    // Weights use the 0 to 99 scale of Qt 5, where 25 is light, 63 demi-bold and 75 bold.
    EXPECT_EQ(entry->mFont->weight(), 25);
    EXPECT_TRUE(entry->mFont->italic());
    // Nothing has measured this font yet, so the height of 0 means unknown and must not be used
    // for layout.
    EXPECT_FALSE(entry->mMetricsKnown);
    EXPECT_EQ(entry->mHeight, 0);

    EXPECT_EQ(SharedFont(FONT_ARIAL_8_DEMIBOLD).weight(), 63);
    EXPECT_EQ(SharedFont(FONT_BRADLEY_HAND_14_BOLD).family(), QStringLiteral("Bradley Hand ITC TT"));
    EXPECT_EQ(SharedFont(FONT_BRADLEY_HAND_14_BOLD).weight(), 75);
    EXPECT_EQ(SharedFont(FONT_DIGITAL_7_MONO_36).pointSize(), 36);
    EXPECT_EQ(FindSharedFontEntry(QStringLiteral("Swis721 BlkCn BT"), 12), SharedFontEntry(FONT_SWISS_BLACK_CONDENSED_12));
    EXPECT_EQ(FindSharedFontEntry(QStringLiteral("Swis721 LtCn BT"), 14, 25, true),
              SharedFontEntry(FONT_SWISS_LIGHT_CONDENSED_14_LIGHT_ITALIC));
    cLogCapture log;
    // There is no 13 point Arial entry, and the search does not settle for a near size, so callers
    // have to handle null.
    EXPECT_EQ(FindSharedFontEntry(QStringLiteral("Arial"), 13), nullptr);
    EXPECT_EQ(log.Size(), 1u);
}

TEST(SharedFonts, EveryFamilyResolvesToItsInstalledFreeFamily)
{
    // Must come before the fonts are resolved below, because Qt consults the substitutions when it
    // matches a family that is not installed.
    InstallFontSubstitutions();
    const QStringList installed = QFontDatabase().families();
    for (int i = 0; i < NUMBER_OF_FONT_FAMILIES; ++i)
    {
        // Both tables are indexed by the same family number, so their rows have to stay in the
        // same order.
        EXPECT_STREQ(kFontSubstitutions[i].mFamily, kSharedFontFamilies[i]);
        EXPECT_TRUE(installed.contains(QLatin1String(kFontSubstitutions[i].mInstalledFamily)))
            << kFontSubstitutions[i].mInstalledFamily << " is not installed";
    }
    for (int i = 0; i < NUMBER_OF_SHARED_FONTS; ++i)
    {
        // QFontInfo reports the family that was really matched, where QFont would just repeat the
        // one asked for.
        const QFontInfo info(SharedFont(static_cast<eSharedFont>(i)));
        const char* expected = kFontSubstitutions[kSharedFontDefinitions[i].mFamily].mInstalledFamily;
        EXPECT_EQ(info.family().toStdString(), expected) << "font " << i;
    }
}

TEST(TextStyles, StylesShareFontEntriesAndPaletteColours)
{
    const sTextStyle* title = SharedTextStyle(TEXT_STYLE_POPUP_TITLE);
    EXPECT_EQ(title->mFontEntry, SharedFontEntry(FONT_SWISS_BLACK_CONDENSED_14));
    // The same address, not merely an equal colour: PaletteColour has to return a reference into
    // the table for this to hold.
    EXPECT_EQ(title->mColour, &PaletteColour(PALETTE_WHITE));
    const sTextStyle* label = SharedTextStyle(TEXT_STYLE_DEFAULT_LABEL);
    EXPECT_EQ(label->mFontEntry->mFont->family(), QStringLiteral("Swis721 BlkCn BT"));
    EXPECT_EQ(label->mFontEntry->mFont->pointSize(), 12);
    EXPECT_EQ(*label->mColour, QColor(255, 255, 255));
    EXPECT_EQ(*SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_14_GREEN)->mColour, QColor(50, 200, 50));
    EXPECT_EQ(*SharedTextStyle(TEXT_STYLE_DIGITAL_7_MONO_36_SKY_BLUE)->mColour, QColor(0, 204, 255));
    EXPECT_EQ(*SharedTextStyle(TEXT_STYLE_SWISS_CONDENSED_10_BOLD_PALE_GREY)->mColour, QColor(225, 225, 225));
}

TEST(PopupButtons, ButtonsAndSets)
{
    EXPECT_EQ(PopupButton(POPUP_BUTTON_APPLY), (sPopupButton{QStringLiteral("Apply"), MESSAGE_RESULT_POSITIVE, 80, 29}));
    EXPECT_EQ(PopupButton(POPUP_BUTTON_CANCEL), (sPopupButton{QStringLiteral("Cancel"), MESSAGE_RESULT_NO_ACTION, 80, 30}));
    EXPECT_EQ(PopupButton(POPUP_BUTTON_ENTER).mResult, MESSAGE_RESULT_CUSTOM);
    EXPECT_EQ(PopupButton(POPUP_BUTTON_EMPTY), (sPopupButton{QString(), MESSAGE_RESULT_NO_ACTION, 0, 33}));

    const sPopupButton* applyDiscardCancel = PopupButtonSet(POPUP_BUTTONS_APPLY_DISCARD_CANCEL);
    EXPECT_EQ(applyDiscardCancel[0].mLabel, QStringLiteral("Apply"));
    EXPECT_EQ(applyDiscardCancel[1].mLabel, QStringLiteral("Discard"));
    EXPECT_EQ(applyDiscardCancel[2].mLabel, QStringLiteral("Cancel"));
    // Places that a set does not use are filled with the empty button, so code can walk all
    // kButtonsPerPopup places without a separate count.
    EXPECT_EQ(applyDiscardCancel[3], PopupButton(POPUP_BUTTON_EMPTY));
    const sPopupButton* none = PopupButtonSet(POPUP_BUTTONS_NONE);
    // Asking twice gives the same address, so the set is not rebuilt for each call.
    EXPECT_EQ(none, PopupButtonSet(POPUP_BUTTONS_NONE));
    for (int place = 0; place < kButtonsPerPopup; ++place)
    {
        EXPECT_EQ(none[place], PopupButton(POPUP_BUTTON_EMPTY));
    }
}

TEST(FXUnitTypes, ProgramTypesAndFamilies)
{
    EXPECT_EQ(FXUnitType(FX_UNIT_TYPE_TREMELO).mProgramName, QStringLiteral("Tremelo"));
    // Program and family are separate names: this program is listed under the Empty Rack family.
    EXPECT_EQ(FXUnitType(FX_UNIT_TYPE_TREMELO).mFamilyName, QStringLiteral("Empty Rack"));
    const sFXUnitType& matrix = FXUnitType(13);
    EXPECT_EQ(matrix.mProgramName, QStringLiteral("Speaker Matrix"));
    EXPECT_EQ(matrix.mIOShape.mExpandedIO, 1);
    EXPECT_EQ(matrix.mIOShape.mFirstCount, 3);
    EXPECT_EQ(matrix.mIOShape.mSecondCount, 7);
    EXPECT_EQ(FXUnitType(14).mIOShape.mSecondCount, 8);
    EXPECT_EQ(FXUnitType(33).mFamilyName, QStringLiteral("Dimension Chorus"));
    for (int type = 0; type < NUMBER_OF_FX_UNIT_TYPES; ++type)
    {
        // The row number has to equal the stored type, because callers index the table by type. A
        // row inserted in the middle would fail here.
        EXPECT_EQ(FXUnitType(type).mType, type);
        // The two Speaker Matrix rows, checked above, are the exception with expanded IO.
        if (type != 13 && type != 14)
        {
            EXPECT_EQ(FXUnitType(type).mIOShape.mExpandedIO, 0) << type;
        }
    }
    // The offer order maps a place in the list to a family index, so families can be offered in
    // another order than they are stored.
    EXPECT_STREQ(kFXFamilyNames[kFXFamilyOfferOrder[1]], "Stereo Tap Delay");
    EXPECT_STREQ(kFXFamilyNames[kFXFamilyOfferOrder[19]], "Empty Rack");
    cLogCapture log;
    // 34 is one past the last type, and the empty rack is returned in its place.
    EXPECT_EQ(FXUnitType(34).mType, FX_UNIT_TYPE_EMPTY_RACK);
    EXPECT_TRUE(log.Contains("Invalid FX unit type 34"));
}

TEST(KivCCFormats, PredefinedFormats)
{
    EXPECT_EQ(kPredefinedKivCCFormats[0], (sKivCCFormat{0, 0, 0}));
    EXPECT_EQ(kPredefinedKivCCFormats[3], (sKivCCFormat{1, 0, 1}));
    // The place in the table is not the first value of the format: entry 37 starts with 36 and
    // entry 40 with 18. Look formats up by place.
    EXPECT_EQ(kPredefinedKivCCFormats[37], (sKivCCFormat{36, 3, 0}));
    EXPECT_EQ(kPredefinedKivCCFormats[40], (sKivCCFormat{18, 0, 1}));
    EXPECT_EQ(kPredefinedKivCCFormats[41], (sKivCCFormat{19, 0, 0}));
    EXPECT_NE(kPredefinedKivCCFormats[18], kPredefinedKivCCFormats[19]);
}
