/*
 * Runs the GoogleTest cases under a QCoreApplication, with the root guard installed before the
 * first test.
 */
#include <QCoreApplication>

#include "DefaultRootGuard.h"
#include "LsanSuppressions.h"
#include "TsanSuppressions.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    cDefaultRootGuard::Install();
    return RUN_ALL_TESTS();
}
