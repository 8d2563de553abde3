/*
 * Builds the shared fonts from one constant table and hands out references and pointers to them
 * that stay valid until the program's statics are destroyed. Each table row yields two fonts, a
 * plain QFont and a separate one that its font entry points to, next to the entry's metrics.
 * Access goes through Fonts(), which builds the whole set on first use, so a caller in another
 * unit's static initialisation may come before this unit's own. The substitution routines stand
 * apart: they change Qt's family mapping and leave the built font objects as they are.
 */
#include "Common/Shared/SharedFonts.h"

#include "KivNet/Core/LogRoutines.h"

#include <array>
#include <memory>

// Indexed by eSharedFontFamily, so the rows must stay in the enum's order. FindSharedFontEntry
// compares these texts exactly, case included.
const char* const kSharedFontFamilies[NUMBER_OF_FONT_FAMILIES] = {
    "Arial",
    "Arial Narrow",
    "Arial Rounded MT Bold",
    "Arial Black",
    "MS Shell Dlg 2",
    "Swis721 BlkCn BT",
    "Swis721 LtCn BT",
    "Swis721 Cn BT",
    "ErasItcTEEMed",
    "Eras Medium ITC",
    "Handwriting",
    "Good Times",
    "GF Ordner Inverted",
    "MicrogrammaDEEBolExt",
    "Digital-7",
    "Digital-7 Mono",
    "Raavi",
    "Bradley Hand ITC TT",
};

// Indexed by eSharedFont: row 0 is FONT_ARIAL_6_BOLD, row 2 is FONT_ARIAL_8. The enum and the
// table must change together, since a row inserted in only one of them shifts every later font.
// The rows are constants set before any dynamic initialisation, which lets Fonts() read them
// however early it is called.
const sSharedFontDefinition kSharedFontDefinitions[NUMBER_OF_SHARED_FONTS] = {
    {FONT_FAMILY_ARIAL, 6, kFontWeightBold, false},
    {FONT_FAMILY_ARIAL, 7, kFontWeightBold, false},
    {FONT_FAMILY_ARIAL, 8, kFontWeightDefault, false},
    {FONT_FAMILY_ARIAL, 8, kFontWeightDemiBold, false},
    {FONT_FAMILY_ARIAL, 8, kFontWeightBold, false},
    {FONT_FAMILY_ARIAL, 9, kFontWeightDefault, false},
    {FONT_FAMILY_ARIAL, 9, kFontWeightBold, false},
    {FONT_FAMILY_ARIAL, 10, kFontWeightDefault, false},
    {FONT_FAMILY_ARIAL, 12, kFontWeightDefault, false},
    {FONT_FAMILY_ARIAL, 14, kFontWeightBold, false},
    {FONT_FAMILY_ARIAL, 20, kFontWeightBold, false},
    {FONT_FAMILY_ARIAL, 24, kFontWeightBold, false},
    {FONT_FAMILY_ARIAL_NARROW, 8, kFontWeightDemiBold, false},
    {FONT_FAMILY_ARIAL_NARROW, 12, kFontWeightBold, false},
    {FONT_FAMILY_ARIAL_ROUNDED, 7, kFontWeightDefault, false},
    {FONT_FAMILY_ARIAL_BLACK, 10, kFontWeightDefault, false},
    {FONT_FAMILY_MS_SHELL_DLG, 9, kFontWeightDefault, false},
    {FONT_FAMILY_MS_SHELL_DLG, 11, kFontWeightDefault, false},
    {FONT_FAMILY_SWISS_BLACK_CONDENSED, 7, kFontWeightDefault, false},
    {FONT_FAMILY_SWISS_BLACK_CONDENSED, 8, kFontWeightDefault, false},
    {FONT_FAMILY_SWISS_BLACK_CONDENSED, 9, kFontWeightDefault, false},
    {FONT_FAMILY_SWISS_BLACK_CONDENSED, 10, kFontWeightDefault, false},
    {FONT_FAMILY_SWISS_BLACK_CONDENSED, 11, kFontWeightDefault, false},
    {FONT_FAMILY_SWISS_BLACK_CONDENSED, 12, kFontWeightDefault, false},
    {FONT_FAMILY_SWISS_BLACK_CONDENSED, 13, kFontWeightDefault, false},
    {FONT_FAMILY_SWISS_BLACK_CONDENSED, 14, kFontWeightDefault, false},
    {FONT_FAMILY_SWISS_BLACK_CONDENSED, 15, kFontWeightDefault, false},
    {FONT_FAMILY_SWISS_BLACK_CONDENSED, 16, kFontWeightDefault, false},
    {FONT_FAMILY_SWISS_BLACK_CONDENSED, 20, kFontWeightDefault, false},
    {FONT_FAMILY_SWISS_BLACK_CONDENSED, 24, kFontWeightDefault, false},
    {FONT_FAMILY_SWISS_LIGHT_CONDENSED, 11, kFontWeightDefault, false},
    {FONT_FAMILY_SWISS_LIGHT_CONDENSED, 12, kFontWeightDefault, false},
    {FONT_FAMILY_SWISS_LIGHT_CONDENSED, 13, kFontWeightDefault, false},
    {FONT_FAMILY_SWISS_LIGHT_CONDENSED, 14, kFontWeightDefault, false},
    {FONT_FAMILY_SWISS_LIGHT_CONDENSED, 14, kFontWeightLight, true},
    {FONT_FAMILY_SWISS_CONDENSED, 6, kFontWeightDefault, false},
    {FONT_FAMILY_SWISS_CONDENSED, 7, kFontWeightDefault, false},
    {FONT_FAMILY_SWISS_CONDENSED, 8, kFontWeightDefault, false},
    {FONT_FAMILY_SWISS_CONDENSED, 9, kFontWeightDefault, false},
    {FONT_FAMILY_SWISS_CONDENSED, 10, kFontWeightDefault, false},
    {FONT_FAMILY_SWISS_CONDENSED, 6, kFontWeightBold, false},
    {FONT_FAMILY_SWISS_CONDENSED, 7, kFontWeightBold, false},
    {FONT_FAMILY_SWISS_CONDENSED, 8, kFontWeightBold, false},
    {FONT_FAMILY_SWISS_CONDENSED, 10, kFontWeightBold, false},
    {FONT_FAMILY_SWISS_CONDENSED, 12, kFontWeightBold, false},
    {FONT_FAMILY_ERAS_ITC, 14, kFontWeightDefault, false},
    {FONT_FAMILY_ERAS_ITC, 10, kFontWeightBold, false},
    {FONT_FAMILY_ERAS_ITC, 12, kFontWeightBold, false},
    {FONT_FAMILY_ERAS_MEDIUM, 10, kFontWeightBold, false},
    {FONT_FAMILY_HANDWRITING, 20, kFontWeightDefault, false},
    {FONT_FAMILY_HANDWRITING, 24, kFontWeightDefault, false},
    {FONT_FAMILY_GOOD_TIMES, 10, kFontWeightDefault, false},
    {FONT_FAMILY_GOOD_TIMES, 11, kFontWeightDefault, false},
    {FONT_FAMILY_GF_ORDNER_INVERTED, 9, kFontWeightDefault, false},
    {FONT_FAMILY_GF_ORDNER_INVERTED, 10, kFontWeightDefault, false},
    {FONT_FAMILY_GF_ORDNER_INVERTED, 13, kFontWeightDefault, false},
    {FONT_FAMILY_MICROGRAMMA, 10, kFontWeightDefault, false},
    {FONT_FAMILY_DIGITAL_7, 12, kFontWeightDefault, false},
    {FONT_FAMILY_DIGITAL_7, 13, kFontWeightDefault, false},
    {FONT_FAMILY_DIGITAL_7, 20, kFontWeightDefault, false},
    {FONT_FAMILY_DIGITAL_7_MONO, 36, kFontWeightDefault, false},
    {FONT_FAMILY_RAAVI, 7, kFontWeightBold, false},
    {FONT_FAMILY_RAAVI, 8, kFontWeightBold, false},
    {FONT_FAMILY_BRADLEY_HAND, 12, kFontWeightBold, false},
    {FONT_FAMILY_BRADLEY_HAND, 14, kFontWeightBold, false},
};

// The first column must keep the spelling of kSharedFontFamilies, because Qt looks a substitution
// up by the family name a font asks for.
const sFontSubstitution kFontSubstitutions[NUMBER_OF_FONT_FAMILIES] = {
    {"Arial", "Liberation Sans"},
    {"Arial Narrow", "Liberation Sans Narrow"},
    {"Arial Rounded MT Bold", "DejaVu Sans"},
    {"Arial Black", "DejaVu Sans"},
    {"MS Shell Dlg 2", "DejaVu Sans"},
    {"Swis721 BlkCn BT", "Liberation Sans Narrow"},
    {"Swis721 LtCn BT", "Liberation Sans Narrow"},
    {"Swis721 Cn BT", "Liberation Sans Narrow"},
    {"ErasItcTEEMed", "DejaVu Sans"},
    {"Eras Medium ITC", "DejaVu Sans"},
    {"Handwriting", "DejaVu Serif"},
    {"Good Times", "DejaVu Sans"},
    {"GF Ordner Inverted", "DejaVu Sans Mono"},
    {"MicrogrammaDEEBolExt", "DejaVu Sans"},
    {"Digital-7", "DejaVu Sans Mono"},
    {"Digital-7 Mono", "DejaVu Sans Mono"},
    {"Raavi", "Liberation Sans"},
    {"Bradley Hand ITC TT", "DejaVu Serif"},
};

namespace
{
struct sSharedFonts
{
    std::array<QFont, NUMBER_OF_SHARED_FONTS> mFonts;
    std::array<sFontEntry, NUMBER_OF_SHARED_FONTS> mEntries;
    // Owns the fonts that the raw mFont pointers in mEntries refer to. Both arrays live in the
    // same static object, so an entry's font lasts as long as the entry.
    std::array<std::unique_ptr<QFont>, NUMBER_OF_SHARED_FONTS> mEntryFonts;

    sSharedFonts()
    {
        for (int i = 0; i < NUMBER_OF_SHARED_FONTS; ++i)
        {
            const sSharedFontDefinition& definition = kSharedFontDefinitions[i];
            // A weight of -1 makes QFont take its normal weight, so weight() of the built font
            // then reads 50, not -1.
            mFonts[i] = QFont(QLatin1String(kSharedFontFamilies[definition.mFamily]), definition.mPointSize,
                              definition.mWeight, definition.mItalic);
            InitFontEntry(mEntries[i], mFonts[i]);
            // InitFontEntry allocates the font and leaves freeing it to the caller; ownership is
            // taken here.
            mEntryFonts[i].reset(mEntries[i].mFont);
        }
    }
};

sSharedFonts& Fonts()
{
    static sSharedFonts fonts;
    return fonts;
}

// Built during static initialisation, before main() runs.
[[maybe_unused]] const bool gFontsBuilt = (Fonts(), true);
} // namespace

// Overwrites mFont without deleting what it held, so the entry must be a fresh one, and the caller
// owns the new font.
void InitFontEntry(sFontEntry& entry, const QFont& font)
{
    // Built from four attributes rather than copied, so any other setting of the source font, such
    // as underline or letter spacing, does not carry over.
    entry.mFont = new QFont(font.family(), font.pointSize(), font.weight(), font.italic());
    entry.mMetricsKnown = false;
    entry.mAscent = 0;
    entry.mDescent = 0;
    entry.mHeight = 0;
}

// The index is not range-checked: font must be below NUMBER_OF_SHARED_FONTS.
const QFont& SharedFont(eSharedFont font)
{
    return Fonts().mFonts[static_cast<size_t>(font)];
}

// The pointer is writable because widgets store the measured metrics in the entry; whoever asks
// for the same font gets the same entry and so the same metrics.
sFontEntry* SharedFontEntry(eSharedFont font)
{
    return &Fonts().mEntries[static_cast<size_t>(font)];
}

// Searches the definitions row by row and uses the row number as the eSharedFont value. The weight
// is compared with the table's own value: Arial 8 finds row 2 with weight -1 and row 3 with 63,
// but nothing with 50, QFont's normal weight. Callers must handle the null.
sFontEntry* FindSharedFontEntry(const QString& family, int pointSize, int weight, bool italic)
{
    for (int i = 0; i < NUMBER_OF_SHARED_FONTS; ++i)
    {
        const sSharedFontDefinition& definition = kSharedFontDefinitions[i];
        if (family == QLatin1String(kSharedFontFamilies[definition.mFamily]) && definition.mPointSize == pointSize &&
            definition.mWeight == weight && definition.mItalic == italic)
        {
            return SharedFontEntry(static_cast<eSharedFont>(i));
        }
    }
    LOG_ERROR("No shared font %s %d %d %d", family.toLatin1().constData(), pointSize, weight, italic ? 1 : 0);
    return nullptr;
}

void InstallFontSubstitutions()
{
    for (const sFontSubstitution& substitution : kFontSubstitutions)
    {
        QFont::insertSubstitution(QLatin1String(substitution.mFamily), QLatin1String(substitution.mInstalledFamily));
    }
}

void RemoveFontSubstitutions()
{
    for (const sFontSubstitution& substitution : kFontSubstitutions)
    {
        // Drops every substitute Qt holds for the family, including one that other code may have
        // registered.
        QFont::removeSubstitutions(QLatin1String(substitution.mFamily));
    }
}
