// The main of the gallery programs: <program> <output folder> [GoogleTest options]. The forms are GoogleTest
// cases, so that they stand on the test kit's fixtures (engine on the simulated board, temporary system root).

#include "Gallery.h"

#include "Common/Shared/SharedFonts.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    // The console's font families stand for free ones, as the console program maps them at its start.
    InstallFontSubstitutions();
    ::testing::InitGoogleTest(&argc, argv);
    if (argc > 1)
    {
        Gallery::SetOutputFolder(QString::fromLocal8Bit(argv[1]));
    }
    return RUN_ALL_TESTS();
}
