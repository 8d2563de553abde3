// The console program's resident memory under a long session of touches: the real program (Oru-Firmware) on a
// private Xvfb against the board simulators, in a sandbox of its own, touched through the X test extension as a
// hand would: taps and short drags at random points of the touch screen (and, with "surfacesim", of the whole
// surface simulator's window) and, now and then, one of the surface's seven screen switches pressed on the
// simulated processing board, all drawn from one seed so that a run can be repeated.
//
// For each argument given (the console program's own: "nodialog", the touch screen alone, or "surfacesim"):
//   - the resident memory (VmRSS) once every page was shown through the screen switches (goal for "nodialog":
//     under 200 MB);
//   - the resident memory and its peak (VmHWM) every 500 touches, and the growth over the second half of the
//     touches (goal: no more than a few MB);
//   - at the end, where the resident memory lies, by kind of mapping (/proc/<pid>/smaps): the heap and anonymous
//     memory (malloc's arenas, the widgets and the pictures), shared memory (the X server's image segments of the
//     windows' backing stores), the program and its libraries, and the rest.
//
//   TouchMemoryBenchmark [--touches N] [--seed S] [--console PROGRAM] [nodialog | surfacesim ...]
//   (defaults: 3000 touches, seed 1, the build's Oru-Firmware, both arguments)
//
// PROGRAM may be another build's console program, or a wrapper that runs the console under a heap profiler
// ('heaptrack Oru-Firmware "$@"'): the figures are then those of the process below it with the most resident memory.

#include "kit/ConsoleSandbox.h"
#include "kit/WaitUntil.h"
#include "kit/XvfbDisplay.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

// Xlib's headers come last: their macros would otherwise reach Qt's.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace
{
constexpr int kReportEvery = 500;
constexpr int kWaitMs = 60000;
constexpr int kScreenSwitchByte = 24;
constexpr int kScreenSwitchMasks[7] = {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02};
const char* const kPageHolders[7] = {"mProcessingFormHolder", "mMeteringFormHolder", "mFXFormHolder",
                                     "mOutputsFormHolder",    "mScenesFormHolder",   "mGangingFormHolder",
                                     "mSetupFormHolder"};
// The surface simulator's window and the touch screen inside it (the touch screen alone lies at the display's
// top left).
const QSize kSimulatorWindow(1565, 1070);
const QPoint kTouchScreenInSimulator(655, 10);
const QSize kTouchScreen(800, 600);
// Places a random touch must not reach, in touch-screen coordinates: the Home page's power-down and surface-lock
// buttons (the one ends the session being measured, the other freezes it).
const QRect kKeepOut[] = {
    QRect(QPoint(580, 40), QPoint(799, 90)),
    QRect(QPoint(580, 210), QPoint(799, 260)),
};

// A finger on the display through the X test extension: taps and drags in a few steps.
class cFinger
{
public:
    explicit cFinger(const QString& display) : mDisplay(XOpenDisplay(display.toLocal8Bit().constData())) {}
    ~cFinger()
    {
        if (mDisplay)
        {
            XCloseDisplay(mDisplay);
        }
    }
    cFinger(const cFinger&) = delete;
    cFinger& operator=(const cFinger&) = delete;

    bool IsOpen() const { return mDisplay != nullptr; }
    void Tap(const QPoint& at)
    {
        Move(at);
        Button(true);
        QThread::msleep(15);
        Button(false);
    }
    void Drag(const QPoint& from, const QPoint& to)
    {
        Move(from);
        Button(true);
        constexpr int kSteps = 8;
        for (int i = 1; i <= kSteps; ++i)
        {
            Move(from + (to - from) * i / kSteps);
            QThread::msleep(12);
        }
        Button(false);
    }
    // The screen position of a mapped window of that size (its top-left corner); false when none is mapped.
    bool FindWindow(const QSize& size, QPoint* origin) const
    {
        Window root = DefaultRootWindow(mDisplay);
        Window rootBack = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        bool found = false;
        if (!XQueryTree(mDisplay, root, &rootBack, &parent, &children, &count))
        {
            return false;
        }
        for (unsigned int i = 0; i < count && !found; ++i)
        {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(mDisplay, children[i], &attributes) && attributes.map_state == IsViewable &&
                attributes.width == size.width() && attributes.height == size.height())
            {
                Window child = 0;
                int x = 0;
                int y = 0;
                XTranslateCoordinates(mDisplay, children[i], root, 0, 0, &x, &y, &child);
                *origin = QPoint(x, y);
                found = true;
            }
        }
        if (children)
        {
            XFree(children);
        }
        return found;
    }

private:
    void Move(const QPoint& to)
    {
        XTestFakeMotionEvent(mDisplay, -1, to.x(), to.y(), CurrentTime);
        XSync(mDisplay, False);
    }
    void Button(bool down)
    {
        XTestFakeButtonEvent(mDisplay, 1, down ? True : False, CurrentTime);
        XSync(mDisplay, False);
    }

    Display* mDisplay;
};

// A field of /proc/<pid>/status in kB (VmRSS, VmHWM); -1 when the process is gone.
long StatusKilobytes(qint64 pid, const char* field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
    {
        return -1;
    }
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
    {
        if (line.startsWith(key))
        {
            return line.mid(key.size()).trimmed().split(' ').value(0).toLong();
        }
    }
    return -1;
}

// The process to measure: the console itself, or, when the program started is a wrapper (a heap profiler), the
// process below it that holds the most resident memory.
qint64 MeasuredProcess(qint64 pid)
{
    qint64 best = pid;
    long bestResident = StatusKilobytes(pid, "VmRSS");
    QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(pid));
    if (children.open(QIODevice::ReadOnly))
    {
        for (const QByteArray& child : children.readAll().simplified().split(' '))
        {
            if (child.isEmpty())
            {
                continue;
            }
            const qint64 below = MeasuredProcess(child.toLongLong());
            const long resident = StatusKilobytes(below, "VmRSS");
            if (resident > bestResident)
            {
                best = below;
                bestResident = resident;
            }
        }
    }
    return best;
}

// The resident memory by kind of mapping, in kB, from /proc/<pid>/smaps.
std::map<std::string, long> ResidentByKind(qint64 pid)
{
    std::map<std::string, long> kinds;
    QFile smaps(QStringLiteral("/proc/%1/smaps").arg(pid));
    if (!smaps.open(QIODevice::ReadOnly))
    {
        return kinds;
    }
    std::string kind;
    for (const QByteArray& line : smaps.readAll().split('\n'))
    {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.isEmpty() || fields[0].isEmpty())
        {
            continue;
        }
        if (fields[0].contains('-') && !fields[0].endsWith(':'))
        {
            const QByteArray path = fields.size() > 5 ? fields.mid(5).join(' ') : QByteArray();
            const QByteArray permissions = fields.value(1);
            if (path.isEmpty() || path == "[heap]")
            {
                kind = "heap and anonymous (malloc, widgets, pictures)";
            }
            else if (path.startsWith("/SYSV") || path.startsWith("/dev/shm") || path.startsWith("/memfd:"))
            {
                kind = "shared memory (X image segments, memfd)";
            }
            else if (path.startsWith("[stack"))
            {
                kind = "stacks";
            }
            else if (path.startsWith('['))
            {
                kind = "kernel areas (vdso, vvar)";
            }
            else if (permissions.contains('x') || path.contains(".so"))
            {
                kind = "program and libraries";
            }
            else
            {
                kind = "other files (fonts, resources, locale)";
            }
        }
        else if (fields[0] == "Rss:")
        {
            kinds[kind] += fields.value(1).toLong();
        }
    }
    return kinds;
}

struct sOptions
{
    int mTouches = 3000;
    unsigned mSeed = 1;
    QString mConsole = QStringLiteral(ORU_FIRMWARE_PROGRAM);
    QStringList mModes;
};

// One session of one console argument; false when the console did not come up or ended on the way.
bool RunSession(const sOptions& options, const QString& mode)
{
    const bool simulator = mode == QLatin1String("surfacesim");
    std::printf("\n== %s: %d random touches, seed %u ==\n", qPrintable(mode), options.mTouches, options.mSeed);
    cXvfbDisplay display(QStringLiteral(SCREEN_SHOT_PROGRAM), QString(), QSize(1600, 1100));
    if (!display.IsRunning())
    {
        std::printf("Xvfb did not start\n");
        return false;
    }
    cConsoleSandbox sandbox(options.mConsole, QStringLiteral(BOARD_SIM_PROGRAM));
    if (!sandbox.StartBoards())
    {
        std::printf("the board simulators did not start\n");
        return false;
    }
    sandbox.SetDisplay(display.Display());
    sandbox.StartConsole({mode});
    if (!sandbox.WaitForBoot(kWaitMs) ||
        sandbox.Console().WaitForLine(QStringLiteral("Page shown: mProcessingFormHolder"), kWaitMs).isNull())
    {
        std::printf("the console did not come up\n");
        return false;
    }
    const qint64 pid = MeasuredProcess(sandbox.Console().ProcessId());
    cFinger finger(display.Display());
    QPoint window(0, 0);
    if (!finger.IsOpen() ||
        (simulator && !WaitUntil([&] { return finger.FindWindow(kSimulatorWindow, &window); }, kWaitMs)))
    {
        std::printf("no X test extension or no simulator window\n");
        return false;
    }
    const QPoint touchScreen = window + (simulator ? kTouchScreenInSimulator : QPoint(0, 0));
    const QString node = QString::fromLatin1(cConsoleSandbox::kProcessingBoardNode);
    auto pressScreenSwitch = [&](int state) {
        const QByteArray where =
            QByteArray::number(kScreenSwitchByte) + " " + QByteArray::number(kScreenSwitchMasks[state]);
        sandbox.ControlRequest(node, "press " + where);
        QThread::msleep(100);
        sandbox.ControlRequest(node, "release " + where);
    };

    // Every page once, then a moment for the releases and the repaints.
    QThread::msleep(1000);
    const long booted = StatusKilobytes(pid, "VmRSS");
    for (int state = 1; state <= 7; ++state)
    {
        pressScreenSwitch(state % 7);
        if (sandbox.Console().WaitForLine(QStringLiteral("Page shown: ") + kPageHolders[state % 7], kWaitMs).isNull())
        {
            std::printf("the page %s was not shown\n", kPageHolders[state % 7]);
        }
    }
    QThread::msleep(1500);
    std::printf("resident after start-up:            %7ld kB\n", booted);
    std::printf("resident after every page shown:    %7ld kB (peak %ld kB)%s\n", StatusKilobytes(pid, "VmRSS"),
                StatusKilobytes(pid, "VmHWM"), simulator ? "" : " (goal: under 204800 kB)");

    std::mt19937 random(options.mSeed);
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    auto randomPoint = [&](bool onTouchScreen) {
        for (;;)
        {
            const QSize area = onTouchScreen ? kTouchScreen : kSimulatorWindow;
            const QPoint inside(std::uniform_int_distribution<int>(0, area.width() - 1)(random),
                                std::uniform_int_distribution<int>(0, area.height() - 1)(random));
            const QPoint onScreen = (onTouchScreen ? touchScreen : window) + inside;
            const QPoint inTouchScreen = onScreen - touchScreen;
            bool kept = true;
            for (const QRect& out : kKeepOut)
            {
                kept = kept && !out.contains(inTouchScreen);
            }
            if (kept)
            {
                return onScreen;
            }
        }
    };
    std::vector<long> resident;
    std::map<std::string, long> atHalf;
    int switches = 0;
    for (int touch = 1; touch <= options.mTouches; ++touch)
    {
        const double kind = chance(random);
        const bool onTouchScreen = !simulator || chance(random) < 0.6;
        if (kind < 0.06)
        {
            pressScreenSwitch(std::uniform_int_distribution<int>(0, 6)(random));
            ++switches;
        }
        else if (kind < 0.3)
        {
            const QPoint from = randomPoint(onTouchScreen);
            const QPoint by(std::uniform_int_distribution<int>(-150, 150)(random),
                            std::uniform_int_distribution<int>(-150, 150)(random));
            finger.Drag(from, from + by);
        }
        else
        {
            finger.Tap(randomPoint(onTouchScreen));
        }
        QThread::msleep(25);
        if (!sandbox.Console().IsRunning())
        {
            std::printf("the console ended after %d touches\n", touch);
            return false;
        }
        if (touch % kReportEvery == 0)
        {
            QThread::msleep(300);
            resident.push_back(StatusKilobytes(pid, "VmRSS"));
            std::printf("after %5d touches (%4d screen switches): resident %7ld kB, peak %7ld kB\n", touch, switches,
                        resident.back(), StatusKilobytes(pid, "VmHWM"));
            std::fflush(stdout);
            if (touch / kReportEvery == (options.mTouches / kReportEvery + 1) / 2)
            {
                atHalf = ResidentByKind(pid);
            }
        }
    }
    if (resident.size() >= 2)
    {
        const long half = resident[(resident.size() - 1) / 2];
        std::printf("growth over the second half: %ld kB (goal: a few MB)\n", resident.back() - half);
    }
    std::printf("where the resident memory lies (and its growth over the second half):\n");
    for (const auto& kind : ResidentByKind(pid))
    {
        const auto half = atHalf.find(kind.first);
        std::printf("  %-50s %7ld kB (%+ld kB)\n", kind.first.c_str(), kind.second,
                    kind.second - (half == atHalf.end() ? 0 : half->second));
    }
    std::fflush(stdout);
    return sandbox.StopConsole();
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    sOptions options;
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        if (argument == "--touches" && i + 1 < argc)
        {
            options.mTouches = std::max(1, std::atoi(argv[++i]));
        }
        else if (argument == "--seed" && i + 1 < argc)
        {
            options.mSeed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        }
        else if (argument == "--console" && i + 1 < argc)
        {
            options.mConsole = QString::fromLocal8Bit(argv[++i]);
        }
        else
        {
            options.mModes.append(QString::fromStdString(argument));
        }
    }
    if (options.mModes.isEmpty())
    {
        options.mModes = QStringList{QStringLiteral("nodialog"), QStringLiteral("surfacesim")};
    }
    bool all = true;
    for (const QString& mode : options.mModes)
    {
        all = RunSession(options, mode) && all;
    }
    return all ? 0 : 1;
}
