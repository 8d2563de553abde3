#include "Oru-Core/Support/ApplicationUtility.h"

#include "Common/Audio/Processing/Compressor.h"
#include "Common/Shared/ChannelStripType.h"
#include "Common/Shared/FileLocations.h"
#include "Common/Shared/MACAddress.h"
#include "Common/Shared/SharedFonts.h"
#include "Common/Shared/UserProfile.h"
#include "KivNet/Core/ActionTickDriver.h"
#include "KivNet/Core/EventLogger.h"
#include "KivNet/Core/KivCCFormat.h"
#include "KivNet/Core/KivNetTypes.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/EventLog/FileEventLogger.h"
#include "Oru-Core/EventLog/TraceEvent.h"
#include "Platform/CommandRunner.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QList>
#include <QMetaType>

#include <atomic>

#include <dlfcn.h>
#include <execinfo.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

// The compiled-in font files are a resource bundle of this library; the program's start registers it once.
static void InitialiseApplicationFontResources()
{
    Q_INIT_RESOURCE(ApplicationFonts);
}

namespace
{
constexpr int kTraceDepth = 16;
constexpr int kTraceCommandTimeoutMs = 30000;
constexpr int kSyncTimeoutMs = 30000;
constexpr const char* kSystemShutdownEvent = "System Shutdown";
constexpr uint16_t kElfTypeExecutable = 2;

// Where the address-to-line tool finds a frame: the file of its code and the address to ask for.
struct sFrameLocation
{
    QString mFile;
    quintptr mAddress = 0;
};

// The file the code lies in, as the dynamic linker knows it, and the address inside that file: the offset from
// where it was loaded for position-independent code, the address itself for a program linked at a fixed address.
// A return address (every frame after the first) is asked for one byte back, in the calling instruction.
sFrameLocation LocateFrame(void* address, bool returnAddress)
{
    sFrameLocation location;
    location.mAddress = reinterpret_cast<quintptr>(address) - (returnAddress ? 1 : 0);
    Dl_info info = {};
    if (dladdr(address, &info) == 0 || !info.dli_fname || !info.dli_fbase)
    {
        location.mFile = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
        return location;
    }
    // The program itself is named as it was started; its file is found through the process.
    location.mFile = info.dli_fname[0] == '/' ? QString::fromLocal8Bit(info.dli_fname)
                                              : QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    const unsigned char* header = static_cast<const unsigned char*>(info.dli_fbase);
    const bool elf = memcmp(header, "\x7f" "ELF", 4) == 0;
    const uint16_t type = static_cast<uint16_t>(header[16] | (header[17] << 8));
    if (elf && type != kElfTypeExecutable)
    {
        location.mAddress -= reinterpret_cast<quintptr>(info.dli_fbase);
    }
    return location;
}

sApplicationShutdownSteps& ShutdownSteps()
{
    static sApplicationShutdownSteps steps;
    return steps;
}
} // namespace

const char* const cApplicationUtility::kApplicationFonts[kApplicationFontCount] = {
    ":/arial.ttf", ":/arialbd.ttf", ":/arialn.ttf", ":/arialnb.ttf",
    ":/arlrdbd.ttf", ":/ariblk.ttf", ":/swiss.ttf", ":/swissb.ttf",
    ":/swissi.ttf", ":/swissbi.ttf", ":/swissc.ttf", ":/swisscb.ttf",
    ":/swisscbi.ttf", ":/swissci.ttf", ":/swissck.ttf", ":/swisscl.ttf",
    ":/EE03014T.ttf", ":/ERASMD.ttf", ":/hndwr.ttf", ":/GOODTIME.ttf",
    ":/DymoFontInvers.ttf", ":/ME25096D.ttf", ":/raavi.ttf", ":/digital-7.ttf",
    ":/digital7mono.ttf", ":/Bradley_Hand_ITC_TT_Bold.ttf", ":/wqy-microhei-lite.ttc",
};

namespace
{
std::atomic<qint64> gProgramStartTime{0};
} // namespace

void cApplicationUtility::SetProgramStartTime(qint64 milliseconds)
{
    gProgramStartTime.store(milliseconds);
}

qint64 cApplicationUtility::GetProgramStartTime()
{
    return gProgramStartTime.load();
}

void cApplicationUtility::RegisterMetaTypes()
{
    // In the program's order; the types that do not exist yet (the backlight colours, the bank switcher's strip
    // assignment events, the custom rotaries, the touch-screen switch states, library locations, hardware
    // failures, meter types and locations, copy-paste-reset tasks) join the list with their classes.
    qRegisterMetaType<sTraceEvent>("sTraceEvent");
    qRegisterMetaType<QList<sTraceEvent>>("QList<sTraceEvent>");
    qRegisterMetaType<UBYTE>("UBYTE");
    qRegisterMetaType<UWORD>("UWORD");
    qRegisterMetaType<ULONG>("ULONG");
    qRegisterMetaType<sChannelStripKey>("sChannelStripKey");
    qRegisterMetaType<QList<QList<sChannelStripKey>>>("QList<QList<sChannelStripKey> >");
    qRegisterMetaType<sKivCCFormat>("sKivCCFormat");
    qRegisterMetaType<cUserProfile>("cUserProfile");
    qRegisterMetaType<eCompressType>("eCompressType");
    qRegisterMetaType<std::string>("std::string");
    qRegisterMetaType<QList<UBYTE>>("QList<UBYTE>");
    qRegisterMetaType<sMACAddress>("sMACAddress");
}

void cApplicationUtility::LoadApplicationFonts()
{
    InitialiseApplicationFontResources();
    for (const char* font : kApplicationFonts)
    {
        LoadFont(QString::fromLatin1(font));
    }
    InstallFontSubstitutions();
}

int cApplicationUtility::LoadFont(const QString& path)
{
    const int id = QFontDatabase::addApplicationFont(path);
    if (id < 0)
    {
        LOG_ERROR("Font could not be loaded. Path: \"%s\"", QFile::encodeName(path).constData());
    }
    return id;
}

void cApplicationUtility::RemoveApplicationFonts()
{
    // The substitutions lead to families of the removed files: without them the families resolve as before the
    // fonts were loaded.
    RemoveFontSubstitutions();
    QFontDatabase::removeAllApplicationFonts();
}

void cApplicationUtility::TraceStack(bool log)
{
    void* addresses[kTraceDepth];
    const int count = backtrace(addresses, kTraceDepth);
    char** symbols = backtrace_symbols(addresses, count);
    for (int i = 0; i < count; ++i)
    {
        if (log)
        {
            LOG_ERROR("[TraceStack] #%d %s\n", i, symbols ? symbols[i] : "");
        }
        const sFrameLocation location = LocateFrame(addresses[i], i > 0);
        TraceCommand(QStringLiteral("addr2line"),
                     {QStringLiteral("0x") + QString::number(location.mAddress, 16), QStringLiteral("-e"), location.mFile},
                     log);
    }
    free(symbols);
}

QByteArray cApplicationUtility::TraceCommand(const QString& program, const QStringList& arguments, bool log)
{
    QByteArray output = cCommandRunner::Instance().Run(program, arguments, kTraceCommandTimeoutMs).mOutput;
    const int end = output.indexOf('\0');
    if (end >= 0)
    {
        output.truncate(end);
    }
    if (log)
    {
        LOG_ERROR("%s", output.constData());
    }
    return output;
}

void cApplicationUtility::InstallCrashSignalHandlers()
{
    // The handler is taken away as it is entered, so a fault inside it ends the process instead of looping.
    struct sigaction action = {};
    sigemptyset(&action.sa_mask);
    action.sa_handler = &cApplicationUtility::CrashSignalHandler;
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGSEGV, &action, nullptr);
    sigaction(SIGILL, &action, nullptr);
}

void cApplicationUtility::CrashSignalHandler(int signal)
{
    TraceStack(true);
    if (cFileEventLogger* logger = qobject_cast<cFileEventLogger*>(cEventLogger::InstanceObject()))
    {
        logger->ReleaseFiles();
    }
    // The signal, now with its default action again, ends the process, so its exit status names the crash.
    std::signal(signal, SIG_DFL);
    raise(signal);
}

void cApplicationUtility::SetApplicationShutdownSteps(const sApplicationShutdownSteps& steps)
{
    ShutdownSteps() = steps;
}

void cApplicationUtility::SystemShutdown()
{
    if (cEventLogger* logger = cEventLogger::Instance())
    {
        logger->LogEvent(kSystemShutdownEvent);
    }
    SetApplicationRunning(false);
    const sApplicationShutdownSteps steps = ShutdownSteps();
    // Whichever way the stop came (the touch screen, a signal, a key), nothing that draws or drives a control, and
    // nothing that runs, is left to reach the managers, the model and the engine once the application takes them
    // away below. The windows, torn down, stay until the event loop ends: the touch screen shows its power-off
    // screen.
    if (steps.mStopApplication)
    {
        steps.mStopApplication();
    }
    if (steps.mDestroyApplication)
    {
        steps.mDestroyApplication(false);
    }
    // The network side and the engine are gone before the marker is written, and the marker is written before the
    // disk is synchronised. A marker that cannot be made is not reported.
    QFile marker(GetShutdownMarkerFile());
    if (marker.open(QIODevice::WriteOnly))
    {
        marker.close();
    }
    if (cFileEventLogger* fileLogger = qobject_cast<cFileEventLogger*>(cEventLogger::InstanceObject()))
    {
        fileLogger->ReleaseFiles();
    }
    cCommandRunner::Instance().Run(QStringLiteral("sync"), QStringList(), kSyncTimeoutMs);
}
