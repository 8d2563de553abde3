#pragma once

#include <functional>

// Both small programs end only through the application's quit, so their exit status is always 0. Every
// request goes through here, so that a test can see it: a quit asked for outside a running event loop
// would otherwise end every event loop the test process starts afterwards.
class cProgramExit
{
public:
    // Asks the application to leave its event loop with status 0.
    static void Quit();

    // Tests: receives each request in place of the application. An empty function restores the default.
    static void SetHandler(std::function<void()> handler);
};
