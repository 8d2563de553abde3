#include <QApplication>

#include "DefaultRootGuard.h"
#include "LsanSuppressions.h"
#include "TsanSuppressions.h"

#include <gtest/gtest.h>

#if defined(ORU_LEAK_CHECKED)
// The platform plugin's allocations are made inside Qt, which has no frame pointers: the fast unwinder would
// stop at Qt's first frame and the leak list could not see the plugin below it. Full stacks are taken instead.
extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}
#endif

int main(int argc, char** argv)
{
    // Widget tests draw off screen, also when CTest lists the tests (it sets no environment for that).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    cDefaultRootGuard::Install();
    return RUN_ALL_TESTS();
}
