#include <QApplication>

#include <gtest/gtest.h>

#include "TsanSuppressions.h"

int main(int argc, char** argv)
{
    // Widget tests never need a display: CTest lists the tests without the test environment, so the
    // offscreen platform is chosen here unless the caller asked for another one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
