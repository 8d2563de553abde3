#pragma once

#include <QFont>

// The boot launcher and the updater ask for their fonts by family name. The console computer has the
// family "Swis721 BlkCn BT" installed; a developer machine has free families only, so each family the
// programs name is mapped to installed ones, in the order of preference of the table.
class cProgramFonts
{
public:
    static constexpr const char* kSwissFamily = "Swis721 BlkCn BT";

    // Registers the substitutes of every family in the table. Safe to call more than once.
    static void InstallSubstitutions();

    // The programs' font at a point size (default weight, not italic unless asked).
    static QFont SwissFont(int pointSize, int weight = -1);
};
