#pragma once

// Stand-in for the process-wide utilities until their own classes join the program: no crash handler,
// no type registration or fonts, and the system-shutdown routine with the application's steps.

void InstallCrashHandler();
void RemoveCrashHandler();

struct sApplicationShutdownSteps
{
    void (*mStopDispatchThread)() = nullptr;
    void (*mDestroyApplication)(bool deleteWindows) = nullptr;
};

class cApplicationUtility
{
public:
    static void RegisterMetaTypes() {}
    static void LoadApplicationFonts() {}
    static void RemoveApplicationFonts() {}
    static void SetApplicationShutdownSteps(const sApplicationShutdownSteps& steps);
    static void SystemShutdown();
};
