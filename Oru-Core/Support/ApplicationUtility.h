#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// What the system-shutdown routine asks of the console program's application object, which lives above this
// library: the application fills the steps in once it exists (its static operations, which do nothing when there
// is no application). A step left null is skipped.
struct sApplicationShutdownSteps
{
    // Everything that runs stops, in the application's one order: the windows' forms, pages, popups and their
    // drivers go first (the windows themselves stay, plain, to be shown until the program ends), then the dispatch
    // thread, the network side and what else runs on a thread or a socket of its own.
    void (*mStopApplication)() = nullptr;
    // The application object is deleted with everything it owns; deleteWindows says whether its windows go too.
    void (*mDestroyApplication)(bool deleteWindows) = nullptr;
};

// Process-wide utilities around the application object: type registration, the application fonts, stack traces
// with a crash-signal handler, and the orderly stop before power-down or restart.
class cApplicationUtility
{
public:
    static constexpr int kApplicationFontCount = 27;
    // The font files in the program's resources, in the order they are loaded.
    static const char* const kApplicationFonts[kApplicationFontCount];

    // The program's start time (milliseconds since the epoch) that main() notes first, for the start-up times
    // the program reports; 0 until it is set.
    static void SetProgramStartTime(qint64 milliseconds);
    static qint64 GetProgramStartTime();

    // Registers the program's types for queued signals and invoked methods.
    static void RegisterMetaTypes();

    // Loads every application font from the resources and maps the families the forms ask for to the families
    // the files hold. Needs the framework's GUI application.
    static void LoadApplicationFonts();
    // Adds one font file to the application's fonts and gives its font id; on failure reports
    // "Font could not be loaded. Path: "%s"" and gives -1.
    static int LoadFont(const QString& path);
    static void RemoveApplicationFonts();

    // Reports up to 16 frames of the calling thread's stack (when log is set) and asks the address-to-line tool
    // for the source line of each.
    static void TraceStack(bool log);
    // Runs a program with its arguments through the command runner (at most 30000 ms) and gives its standard
    // output up to the first zero byte; reported when log is set.
    static QByteArray TraceCommand(const QString& program, const QStringList& arguments, bool log);

    // Installs CrashSignalHandler for SIGSEGV and then SIGILL. The console program does not call it (its crash
    // handler writes dumps); it is there for code that wants a trace on the console instead. The handler takes
    // locks, allocates and starts a process: it is a developer's aid, not safe in every crash.
    static void InstallCrashSignalHandlers();
    // Traces the stack, has the event logger write and close its file, and lets the signal end the process.
    static void CrashSignalHandler(int signal);

    // The application's part of the system shutdown (see above).
    static void SetApplicationShutdownSteps(const sApplicationShutdownSteps& steps);
    // The orderly stop before power-down or restart, on the GUI thread: "System Shutdown" to the event log,
    // ticks stopped, the application stopped (the windows torn down, the dispatch thread stopped, the network side
    // deleted) and deleted, the clean-shutdown marker written, the event log written and closed, and "sync" run.
    static void SystemShutdown();
};
