/*
 * Enters an ordered list of substitutes for the programs' font family in Qt's substitution table,
 * which Qt consults when the family itself is missing.
 */
#include "bootloader/Shared/ProgramFonts.h"

#include <QStringList>

namespace
{
struct sFontSubstitution
{
    const char* mFamily;
    // The loop reads all three, so a row with fewer names would add an empty one.
    const char* mSubstitutes[3];
};

// A condensed, heavy sans-serif family stands in for the console's own.
const sFontSubstitution kSubstitutions[] = {
    {cProgramFonts::kSwissFamily, {"Liberation Sans Narrow", "DejaVu Sans Condensed", "Liberation Sans"}},
};
} // namespace

void cProgramFonts::InstallSubstitutions()
{
    for (const sFontSubstitution& row : kSubstitutions)
    {
        const QString family = QString::fromLatin1(row.mFamily);
        QStringList substitutes;
        for (const char* substitute : row.mSubstitutes)
        {
            substitutes << QString::fromLatin1(substitute);
        }
        if (QFont::substitutes(family) != substitutes)
        {
            // insertSubstitutions appends to what the family already has, so the old list goes
            // first to keep the table's order of preference.
            QFont::removeSubstitutions(family);
            QFont::insertSubstitutions(family, substitutes);
        }
    }
}

QFont cProgramFonts::SwissFont(int pointSize, int weight)
{
    return QFont(QString::fromLatin1(kSwissFamily), pointSize, weight);
}
