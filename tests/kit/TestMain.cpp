#include <QCoreApplication>

#include "LsanSuppressions.h"
#include "TsanSuppressions.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
