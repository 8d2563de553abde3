#include <QApplication>

#include "TsanSuppressions.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Widget tests draw off screen, also when CTest lists the tests (it sets no environment for that).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
