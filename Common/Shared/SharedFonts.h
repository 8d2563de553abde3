#pragma once

#include <QFont>
#include <QString>

// The console's fonts: 18 families and 65 shared fonts, each with a shared font entry that widgets use to
// keep the font's metrics once measured. Built once and never replaced.

enum eSharedFontFamily
{
    FONT_FAMILY_ARIAL,
    FONT_FAMILY_ARIAL_NARROW,
    FONT_FAMILY_ARIAL_ROUNDED,
    FONT_FAMILY_ARIAL_BLACK,
    FONT_FAMILY_MS_SHELL_DLG,
    FONT_FAMILY_SWISS_BLACK_CONDENSED,
    FONT_FAMILY_SWISS_LIGHT_CONDENSED,
    FONT_FAMILY_SWISS_CONDENSED,
    FONT_FAMILY_ERAS_ITC,
    FONT_FAMILY_ERAS_MEDIUM,
    FONT_FAMILY_HANDWRITING,
    FONT_FAMILY_GOOD_TIMES,
    FONT_FAMILY_GF_ORDNER_INVERTED,
    FONT_FAMILY_MICROGRAMMA,
    FONT_FAMILY_DIGITAL_7,
    FONT_FAMILY_DIGITAL_7_MONO,
    FONT_FAMILY_RAAVI,
    FONT_FAMILY_BRADLEY_HAND,
    NUMBER_OF_FONT_FAMILIES
};

extern const char* const kSharedFontFamilies[NUMBER_OF_FONT_FAMILIES];

// Font weights the table uses; a normal weight is left to the font's default.
constexpr int kFontWeightDefault = -1;
constexpr int kFontWeightLight = 25;
constexpr int kFontWeightDemiBold = 63;
constexpr int kFontWeightBold = 75;

enum eSharedFont
{
    FONT_ARIAL_6_BOLD,
    FONT_ARIAL_7_BOLD,
    FONT_ARIAL_8,
    FONT_ARIAL_8_DEMIBOLD,
    FONT_ARIAL_8_BOLD,
    FONT_ARIAL_9,
    FONT_ARIAL_9_BOLD,
    FONT_ARIAL_10,
    FONT_ARIAL_12,
    FONT_ARIAL_14_BOLD,
    FONT_ARIAL_20_BOLD,
    FONT_ARIAL_24_BOLD,
    FONT_ARIAL_NARROW_8_DEMIBOLD,
    FONT_ARIAL_NARROW_12_BOLD,
    FONT_ARIAL_ROUNDED_7,
    FONT_ARIAL_BLACK_10,
    FONT_MS_SHELL_DLG_9,
    FONT_MS_SHELL_DLG_11,
    FONT_SWISS_BLACK_CONDENSED_7,
    FONT_SWISS_BLACK_CONDENSED_8,
    FONT_SWISS_BLACK_CONDENSED_9,
    FONT_SWISS_BLACK_CONDENSED_10,
    FONT_SWISS_BLACK_CONDENSED_11,
    FONT_SWISS_BLACK_CONDENSED_12,
    FONT_SWISS_BLACK_CONDENSED_13,
    FONT_SWISS_BLACK_CONDENSED_14,
    FONT_SWISS_BLACK_CONDENSED_15,
    FONT_SWISS_BLACK_CONDENSED_16,
    FONT_SWISS_BLACK_CONDENSED_20,
    FONT_SWISS_BLACK_CONDENSED_24,
    FONT_SWISS_LIGHT_CONDENSED_11,
    FONT_SWISS_LIGHT_CONDENSED_12,
    FONT_SWISS_LIGHT_CONDENSED_13,
    FONT_SWISS_LIGHT_CONDENSED_14,
    FONT_SWISS_LIGHT_CONDENSED_14_LIGHT_ITALIC,
    FONT_SWISS_CONDENSED_6,
    FONT_SWISS_CONDENSED_7,
    FONT_SWISS_CONDENSED_8,
    FONT_SWISS_CONDENSED_9,
    FONT_SWISS_CONDENSED_10,
    FONT_SWISS_CONDENSED_6_BOLD,
    FONT_SWISS_CONDENSED_7_BOLD,
    FONT_SWISS_CONDENSED_8_BOLD,
    FONT_SWISS_CONDENSED_10_BOLD,
    FONT_SWISS_CONDENSED_12_BOLD,
    FONT_ERAS_ITC_14,
    FONT_ERAS_ITC_10_BOLD,
    FONT_ERAS_ITC_12_BOLD,
    FONT_ERAS_MEDIUM_10_BOLD,
    FONT_HANDWRITING_20,
    FONT_HANDWRITING_24,
    FONT_GOOD_TIMES_10,
    FONT_GOOD_TIMES_11,
    FONT_GF_ORDNER_INVERTED_9,
    FONT_GF_ORDNER_INVERTED_10,
    FONT_GF_ORDNER_INVERTED_13,
    FONT_MICROGRAMMA_10,
    FONT_DIGITAL_7_12,
    FONT_DIGITAL_7_13,
    FONT_DIGITAL_7_20,
    FONT_DIGITAL_7_MONO_36,
    FONT_RAAVI_7_BOLD,
    FONT_RAAVI_8_BOLD,
    FONT_BRADLEY_HAND_12_BOLD,
    FONT_BRADLEY_HAND_14_BOLD,
    NUMBER_OF_SHARED_FONTS
};

struct sSharedFontDefinition
{
    eSharedFontFamily mFamily;
    int mPointSize;
    int mWeight;
    bool mItalic;
};

extern const sSharedFontDefinition kSharedFontDefinitions[NUMBER_OF_SHARED_FONTS];

// One shared font entry: its own font and the font's metrics, measured the first time a widget needs
// them (on the GUI thread) and kept here.
struct sFontEntry
{
    QFont* mFont = nullptr;
    bool mMetricsKnown = false;
    int mAscent = 0;
    int mDescent = 0;
    int mHeight = 0; // ascent + descent + 1
};

// Fills the entry with a new font of the font's family, point size, weight and italic flag and clears the
// metrics. Used while the shared entries are built.
void InitFontEntry(sFontEntry& entry, const QFont& font);

const QFont& SharedFont(eSharedFont font);
sFontEntry* SharedFontEntry(eSharedFont font);

// The shared entry of a family, point size, weight and italic flag; null (and a log line) when the table has
// no such font.
sFontEntry* FindSharedFontEntry(const QString& family, int pointSize, int weight = kFontWeightDefault,
                                bool italic = false);

// The families the console asks for are not installed on a developer machine: each is mapped to a free
// family that is. One row per family.
struct sFontSubstitution
{
    const char* mFamily;
    const char* mInstalledFamily;
};

extern const sFontSubstitution kFontSubstitutions[NUMBER_OF_FONT_FAMILIES];

// Registers the substitutions with the font system. Called once at start-up.
void InstallFontSubstitutions();
// Takes them out again, when the fonts they lead to are removed.
void RemoveFontSubstitutions();
