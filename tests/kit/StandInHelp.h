#pragma once

#include <QString>

// The build's stand-in help set (the help archive "en_GB.tar.gz" and "Version.txt") copied into the help folder
// "/home/ubuntu/Help/" of a system root, where an installed console has it; the console extracts it at its
// start. False when the build has not made it or a file cannot be copied.
bool InstallStandInHelp(const QString& root);
// The build's help folder holding them.
QString StandInHelpFolder();
