#include <QApplication>

#include "DefaultRootGuard.h"
#include "LsanSuppressions.h"
#include "TsanSuppressions.h"
#include "XvfbServer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>

// The main of the test programs that need a real X server: each run gets an Xvfb of its own (CTest runs every case
// as a process of its own, in parallel), and the widgets use the X11 platform. Listing the tests needs no server.
int main(int argc, char** argv)
{
    bool listing = false;
    for (int i = 1; i < argc; ++i)
    {
        listing = listing || std::strcmp(argv[i], "--gtest_list_tests") == 0;
    }
    std::unique_ptr<cXvfbServer> server;
    if (listing)
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    else
    {
        server = std::make_unique<cXvfbServer>();
        if (!server->IsRunning())
        {
            std::fprintf(stderr, "Xvfb did not start\n");
            return 1;
        }
        qputenv("DISPLAY", server->GetDisplay());
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    int result = 0;
    {
        QApplication application(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        cDefaultRootGuard::Install();
        result = RUN_ALL_TESTS();
    }
    return result;
}
