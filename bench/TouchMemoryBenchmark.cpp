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
//   - at the end of the touches, where the resident memory lies, by kind of mapping (/proc/<pid>/smaps): the heap
//     and anonymous memory (malloc's arenas, the widgets and the pictures), shared memory (the X server's image
//     segments of the windows' backing stores), the program and its libraries, and the rest;
//   - then the same touches replayed (the same points, drags, screen switches and waits, from the Processing page
//     as the first pass began): the resident memory every 500 replayed touches, its growth over the second half of
//     the replay and over the whole replay (goal: a few MB, taken as at most 4096 kB), and where it lies by kind
//     of mapping with its growth over the replay and over the replay's second half. The first pass grows with
//     every page and panel it builds for the first time (the console keeps them once built); the replay builds
//     few new ones, so its growth is what tells whether the memory stays put while the console does again what
//     it has already done.
//
//   TouchMemoryBenchmark [--touches N] [--seed S] [--console PROGRAM] [--no-replay] [nodialog | surfacesim ...]
//   (defaults: 3000 touches, seed 1, the build's Oru-Firmware, the replay, both arguments; --no-replay stops
//   after the first pass, for a run half as long)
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
// What "a few MB" of growth over the replay is taken to be.
constexpr long kReplayGrowthGoalKilobytes = 4096;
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
    bool mReplay = true;
    QStringList mModes;
};

// One touch of a session: a screen switch pressed, a drag or a tap, at points on the display.
struct sTouch
{
    enum class eKind
    {
        ScreenSwitch,
        Drag,
        Tap
    };
    eKind mKind = eKind::Tap;
    QPoint mFrom;
    QPoint mTo;
    int mScreenState = 0;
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

    // The touches are drawn before any is made, so that the replay makes them again point for point.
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
    std::vector<sTouch> touches;
    touches.reserve(static_cast<size_t>(options.mTouches));
    for (int touch = 1; touch <= options.mTouches; ++touch)
    {
        const double kind = chance(random);
        const bool onTouchScreen = !simulator || chance(random) < 0.6;
        sTouch next;
        if (kind < 0.06)
        {
            next.mKind = sTouch::eKind::ScreenSwitch;
            next.mScreenState = std::uniform_int_distribution<int>(0, 6)(random);
        }
        else if (kind < 0.3)
        {
            next.mKind = sTouch::eKind::Drag;
            next.mFrom = randomPoint(onTouchScreen);
            const QPoint by(std::uniform_int_distribution<int>(-150, 150)(random),
                            std::uniform_int_distribution<int>(-150, 150)(random));
            next.mTo = next.mFrom + by;
        }
        else
        {
            next.mKind = sTouch::eKind::Tap;
            next.mFrom = randomPoint(onTouchScreen);
        }
        touches.push_back(next);
    }

    // One pass over the touches: the resident memory every so many, the resident memory at the report nearest
    // the middle (in *resident) and its kinds there (in *atHalf); false when the console ended on the way.
    auto play = [&](const char* noun, std::vector<long>* resident, std::map<std::string, long>* atHalf) {
        int switches = 0;
        for (int touch = 1; touch <= options.mTouches; ++touch)
        {
            const sTouch& next = touches[static_cast<size_t>(touch - 1)];
            switch (next.mKind)
            {
            case sTouch::eKind::ScreenSwitch:
                pressScreenSwitch(next.mScreenState);
                ++switches;
                break;
            case sTouch::eKind::Drag:
                finger.Drag(next.mFrom, next.mTo);
                break;
            case sTouch::eKind::Tap:
                finger.Tap(next.mFrom);
                break;
            }
            QThread::msleep(25);
            if (!sandbox.Console().IsRunning())
            {
                std::printf("the console ended after %d %s\n", touch, noun);
                return false;
            }
            if (touch % kReportEvery == 0)
            {
                QThread::msleep(300);
                resident->push_back(StatusKilobytes(pid, "VmRSS"));
                std::printf("after %5d %s (%4d screen switches): resident %7ld kB, peak %7ld kB\n", touch, noun,
                            switches, resident->back(), StatusKilobytes(pid, "VmHWM"));
                std::fflush(stdout);
                if (touch / kReportEvery == (options.mTouches / kReportEvery + 1) / 2)
                {
                    *atHalf = ResidentByKind(pid);
                }
            }
        }
        return true;
    };
    auto secondHalfGrowth = [](const std::vector<long>& resident) {
        return resident.back() - resident[(resident.size() - 1) / 2];
    };

    std::vector<long> resident;
    std::map<std::string, long> atHalf;
    if (!play("touches", &resident, &atHalf))
    {
        return false;
    }
    if (resident.size() >= 2)
    {
        std::printf("growth over the second half: %ld kB (goal: a few MB)\n", secondHalfGrowth(resident));
    }
    std::printf("where the resident memory lies (and its growth over the second half):\n");
    const std::map<std::string, long> afterFirstPass = ResidentByKind(pid);
    for (const auto& kind : afterFirstPass)
    {
        const auto half = atHalf.find(kind.first);
        std::printf("  %-50s %7ld kB (%+ld kB)\n", kind.first.c_str(), kind.second,
                    kind.second - (half == atHalf.end() ? 0 : half->second));
    }
    std::fflush(stdout);
    if (!options.mReplay)
    {
        return sandbox.StopConsole();
    }

    // The same touches again, from the page the first pass began on.
    std::printf("replay of the same %d touches, from the Processing page:\n", options.mTouches);
    pressScreenSwitch(0);
    QThread::msleep(1500);
    const long replayStart = StatusKilobytes(pid, "VmRSS");
    const std::map<std::string, long> atReplayStart = ResidentByKind(pid);
    std::printf("resident before the replay:         %7ld kB (peak %ld kB)\n", replayStart,
                StatusKilobytes(pid, "VmHWM"));
    std::vector<long> replayed;
    std::map<std::string, long> atReplayHalf;
    if (!play("replayed touches", &replayed, &atReplayHalf))
    {
        return false;
    }
    const long replayEnd = StatusKilobytes(pid, "VmRSS");
    if (replayed.size() >= 2)
    {
        std::printf("growth over the second half of the replay: %ld kB\n", secondHalfGrowth(replayed));
    }
    const long replayGrowth = replayEnd - replayStart;
    std::printf("growth over the whole replay: %ld kB (goal: a few MB, at most %ld kB, %s)\n", replayGrowth,
                kReplayGrowthGoalKilobytes, replayGrowth <= kReplayGrowthGoalKilobytes ? "met" : "NOT MET");
    std::printf("where the resident memory lies after the replay (its growth over the replay, over its second "
                "half):\n");
    for (const auto& kind : ResidentByKind(pid))
    {
        const auto start = atReplayStart.find(kind.first);
        const auto half = atReplayHalf.find(kind.first);
        std::printf("  %-50s %7ld kB (%+ld kB, %+ld kB)\n", kind.first.c_str(), kind.second,
                    kind.second - (start == atReplayStart.end() ? 0 : start->second),
                    kind.second - (half == atReplayHalf.end() ? 0 : half->second));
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
        else if (argument == "--no-replay")
        {
            options.mReplay = false;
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
