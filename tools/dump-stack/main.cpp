// dump-stack: prints the stack of the crashed thread of a crash dump (".dmp" from the event-log folder), each
// frame as module and offset, and function and source line where the module's debug information has them.
//
//   dump-stack <dump file>
//
// The modules are looked for at the paths they had on the crashed machine; "addr2line" must be in the search
// path. Exit code 0 when the dump was read, 1 when it could not be, 2 for a wrong call.

#include "Platform/CommandRunner.h"
#include "tools/dump-stack/MinidumpReader.h"
#include "tools/dump-stack/StackSymbolizer.h"
#include "tools/dump-stack/StackWalker.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <csignal>

namespace
{
struct sSignalName
{
    int mSignal;
    const char* mName;
};

const sSignalName kSignalNames[] = {
    {SIGSEGV, "SIGSEGV"}, {SIGBUS, "SIGBUS"}, {SIGFPE, "SIGFPE"}, {SIGILL, "SIGILL"}, {SIGABRT, "SIGABRT"},
};

QString SignalName(uint32_t signal)
{
    for (const sSignalName& entry : kSignalNames)
    {
        if (static_cast<uint32_t>(entry.mSignal) == signal)
        {
            return QString::fromLatin1(entry.mName);
        }
    }
    return QStringLiteral("signal %1").arg(signal);
}

QString Hex(uint64_t value, int width = 0)
{
    return QStringLiteral("0x%1").arg(value, width, 16, QLatin1Char('0'));
}

const char* TrustText(eFrameTrust trust)
{
    switch (trust)
    {
    case FRAME_FROM_CONTEXT:
        return "registers";
    case FRAME_FROM_FRAME_POINTER:
        return "frame pointer";
    case FRAME_FROM_SCAN:
        return "stack scan";
    }
    return "";
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (argc != 2)
    {
        err << "usage: dump-stack <dump file>\n";
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly))
    {
        err << "dump-stack: cannot open " << file.fileName() << "\n";
        return 1;
    }
    cMinidumpReader dump;
    QString error;
    if (!dump.Read(file.readAll(), &error))
    {
        err << "dump-stack: " << file.fileName() << ": " << error << "\n";
        return 1;
    }
    out << "Version: " << dump.Comment() << "\n";
    if (dump.HasException())
    {
        out << "Crash: " << SignalName(dump.Exception().mSignal) << " (code " << dump.Exception().mCode
            << ") at address " << Hex(dump.Exception().mAddress) << " in thread " << dump.Exception().mThreadId
            << "\n";
    }
    out << "Threads: " << dump.Threads().size() << ", modules: " << dump.Modules().size() << "\n";
    const sDumpThread* thread = dump.CrashingThread();
    if (!thread || !thread->mHasContext)
    {
        out << "The dump holds no registers of the crashed thread.\n";
        return 0;
    }
    out << "Thread " << thread->mId << " (crashed), " << thread->mStack.size() << " stack bytes\n";
    cProcessCommandRunner runner;
    cStackSymbolizer symbolizer(dump, runner);
    const QList<sSymbolizedFrame> frames = symbolizer.Symbolize(WalkStack(dump, *thread));
    for (int i = 0; i < frames.size(); ++i)
    {
        const sSymbolizedFrame& frame = frames[i];
        out << QStringLiteral("#%1 ").arg(i, -3) << Hex(frame.mFrame.mAddress, 16) << " ";
        if (frame.mModule.isEmpty())
        {
            out << "(no module)";
        }
        else
        {
            out << frame.mModule << " + " << Hex(frame.mOffset);
        }
        out << "  " << frame.mFunction << " at " << frame.mLocation << "  [" << TrustText(frame.mFrame.mTrust)
            << "]\n";
    }
    return 0;
}
