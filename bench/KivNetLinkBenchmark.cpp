// Messages per second between two units over loopback TCP (one direction, 8-byte data), printed beside the
// local dispatch rate of the same message on one unit, beside a general OSC library (liblo) passing the same
// small messages over TCP on loopback, and beside raw TCP on loopback carrying frames of the same length in sends of
// the same size as the link's (the system's own count of the sending unit's writes gives that size), in
// interleaved rounds (the medians count). The program is the receiving unit; it starts itself a second time as
// the sending unit (and as the raw sender) in every round. The receiving unit's connection stops
// reading while its queue holds its share, so the sending unit's bytes wait in the sockets; the sender keeps at
// most a window of messages unanswered (the receiving object answers every so many messages with the count it
// has), so that what waits on the sending side stays far below the limit at which a connection that does not
// read is closed. Each round runs the link twice: with a wide window (what the link carries) and with a narrow
// one, where the sender keeps waiting for answers, so that any delay of a small message on either side shows.
// Beside each round's figures stands the processor time the link's threads used in the wide run (each unit's
// connection and dispatch threads, from /proc/self/task) and per message, and apart from it the sending loop's (its
// waits for the window included), so that what the link costs shows apart from how fast it goes. The sending loop
// posts as the console's own posters do (the GUI and dispatch threads): at their favoured nice value, and asleep
// while its window is full until an answer wakes it, not giving its processor away again and again.
//
// Every round is run on the machine as it is and again loaded by as many busy processes as it has processors
// (started and ended by the benchmark, the same for the link, raw TCP and liblo), so that each ratio is taken side
// by side under both; every figure is printed with the load average. Goals: at least 20 times liblo as the
// machine is and 10 times loaded (medians), and at least 0.8 of raw TCP with the same sends.
//
// Then peers that misbehave: one floods the unit while another's finds must still be answered within 100 ms, and
// one asks without reading the answers while the unit must grow by less than 10 MB (its connection is closed).
// Then units that come and go: a new connection every 200 ms for a while (hello, a find, then a close, an abort
// or a close after a hello with a UDP port), each of which must get its hello answered.
//
//   KivNetLinkBenchmark [messages] [--rounds N] [--churn-seconds S] [--no-load]   (defaults 2000000, 5, 30;
//   --no-load: the rounds as the machine is only)
//   KivNetLinkBenchmark --link-only [messages] [runs]   (the link with the wide window alone, to profile)

#include "KivNet/Core/EventLogger.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SyscallThread.h"
#include "KivNet/QT/KivNetSettings.h"
#include "KivNet/QT/KivNetTCPServer.h"
#include "KivNet/QT/ConnectionBase.h"
#include "KivNet/QT/NetworkConnection.h"
#include "Platform/ThreadPriority.h"

#include "BenchSupport.h"
#include "ConnectionChurn.h"
#include "LinkFlood.h"
#include "MachineLoad.h"
#include "RawTcpStream.h"
#include "ThreadCpu.h"
#ifdef ORU_BENCH_LIBLO
#include "LibloTcpPeer.h"
#endif

#include <QCoreApplication>
#include <QProcess>
#include <QSocketNotifier>
#include <QStringList>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace
{
typedef std::chrono::steady_clock tClock;

// The windows' frames (19 bytes each) stay far below the 4 MB a connection may have waiting to be written; the
// narrow window fits the receiving unit's share.
constexpr unsigned long kAnswerEvery = 500;
constexpr unsigned long kWideWindow = 20000;
constexpr unsigned long kNarrowWindow = 1500;
static_assert(kNarrowWindow < cRegistryRouter::kConnectionShare, "the narrow window fits the receiver's share");
// The yardstick's message count and the goal against it.
constexpr unsigned long kLibloMessages = 500000;
constexpr double kGoalTimesLiblo = 20.0;
constexpr double kGoalTimesLibloLoaded = 10.0;
constexpr double kGoalOfRawTcp = 0.8;
constexpr int kChurnIntervalMs = 200;
constexpr int kFloodSeconds = 3;
constexpr double kGoalSlowestFindMs = 100.0;
constexpr double kGoalGrowthMB = 10.0;

const char* Verdict(bool met)
{
    return met ? "met" : "NOT MET";
}

double Median(std::vector<double> values)
{
    if (values.empty())
    {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The names the link's threads run under (as the system shortens them): a connection's thread, client or server,
// and the dispatch thread.
const char* const kDispatchThread = "SyscallThread";

double ConnectionCpu(const std::vector<ThreadCpu::sThread>& before, const std::vector<ThreadCpu::sThread>& after)
{
    return ThreadCpu::Used(before, after, "cClientConnecti") + ThreadCpu::Used(before, after, "cServerConnecti");
}

// Seconds of processor time the calling thread has used.
double ThisThreadCpu()
{
    timespec used{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) * 1e-9;
}

// The processor time the link's threads used in one run, in seconds: the receiving unit's connection and dispatch
// threads, the sending unit's, and the sending unit's loop that posts the messages.
struct sLinkCpu
{
    double mReceivingConnection = 0.0;
    double mReceivingDispatch = 0.0;
    double mSendingConnection = 0.0;
    double mSendingDispatch = 0.0;
    double mPosting = 0.0;

    double LinkThreads() const
    {
        return mReceivingConnection + mReceivingDispatch + mSendingConnection + mSendingDispatch;
    }
};

// Connection events are not wanted in the figures.
class cQuietEventLogger : public cEventLogger
{
public:
    void LogEvent(const char*) override {}
    void LogEventAlias(const char*) override {}
    void LogErrorEvent(const char*) override {}
    bool HasErrorEvent() override { return false; }
    void PermanentlyRemoveAllLogs() override {}
};

// Counts the parameter messages it receives and notes when the first and the last came.
class cBenchSink : public cNetObject
{
public:
    cBenchSink()
        : cNetObject("Bench Sink", 1)
    {
    }
    ~cBenchSink() override { Unregister(); }

    void EntrypointMessage(cKivNetMessage* message) override
    {
        if (message->mMethod < PARAMETER_BASE)
        {
            cNetObject::EntrypointMessage(message);
            return;
        }
        const unsigned long count = mCount.fetch_add(1, std::memory_order_release) + 1;
        // The clock is read at the first message, at every so many and at the last one awaited, not at each:
        // a read per message would cost the receiving side a good part of what it measures.
        if (count == 1)
        {
            mFirst = mLast = tClock::now();
        }
        else if (count % kStampEvery == 0 || count == mAwaited)
        {
            mLast = tClock::now();
        }
        if (message->mConnectionId != 0 && count % kAnswerEvery == 0)
        {
            // Tell the sender how far it got.
            mControlMessage.SetLength(4);
            mControlMessage.SetULONG(static_cast<ULONG>(count), 0);
            SendControlMessage(message->mConnectionId, message->mSource, PARAMETER_BASE, 4);
        }
    }

    // Counts afresh; awaited: the count whose arrival ends the span (0: none).
    void Reset(unsigned long awaited = 0)
    {
        mAwaited = awaited;
        mCount.store(0);
    }
    unsigned long Count() const { return mCount.load(std::memory_order_acquire); }
    // Seconds from the first message to the last (read once the count has stopped moving).
    double Span() const { return std::chrono::duration<double>(mLast - mFirst).count(); }

private:
    static constexpr unsigned long kStampEvery = 256;
    std::atomic<unsigned long> mCount{0};
    unsigned long mAwaited = 0;
    tClock::time_point mFirst;
    tClock::time_point mLast;
};

// The sending end: learns how many messages the receiving unit has taken.
class cBenchSource : public cNetObject
{
public:
    cBenchSource()
        : cNetObject("Bench Source", 1)
    {
    }
    ~cBenchSource() override { Unregister(); }

    void EntrypointMessage(cKivNetMessage* message) override
    {
        if (message->mMethod == PARAMETER_BASE && RequireLength(message, 4))
        {
            {
                std::lock_guard<std::mutex> lock(mMutex);
                mTaken.store(message->GetULONG(0), std::memory_order_release);
            }
            mTakenChanged.notify_one();
            return;
        }
        cNetObject::EntrypointMessage(message);
    }

    unsigned long Taken() const { return mTaken.load(std::memory_order_acquire); }
    // Sleeps until the receiving unit has taken more than taken messages.
    void WaitForMoreThan(unsigned long taken)
    {
        std::unique_lock<std::mutex> lock(mMutex);
        mTakenChanged.wait(lock, [this, taken] { return mTaken.load(std::memory_order_acquire) > taken; });
    }

private:
    std::mutex mMutex;
    std::condition_variable mTakenChanged;
    std::atomic<unsigned long> mTaken{0};
};

cKivNetMessage BenchMessage(UWORD connectionId, UWORD destination, UWORD source)
{
    cKivNetMessage message;
    message.mConnectionId = connectionId;
    message.mDestination = destination;
    message.mSource = source;
    message.mMethod = PARAMETER_BASE;
    message.SetLength(8);
    message.SetULONG(0x01234567, 0);
    message.SetULONG(0x89ABCDEF, 4);
    return message;
}

// Waits until the count stops changing for a while or reaches the target.
unsigned long WaitForCount(const cBenchSink& sink, unsigned long target)
{
    unsigned long previous = 0;
    tClock::time_point lastChange = tClock::now();
    for (;;)
    {
        const unsigned long count = sink.Count();
        if (count >= target)
        {
            return count;
        }
        if (count != previous)
        {
            previous = count;
            lastChange = tClock::now();
        }
        else if (tClock::now() - lastChange > std::chrono::seconds(3))
        {
            return count;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(200);
    }
}

// Posts and delivers on the calling thread, in batches that fit the message buffer.
double QueueAndDeliverRate(cBenchSink& sink, unsigned long messages)
{
    sink.Reset();
    const cKivNetMessage message = BenchMessage(0, sink.GetHandle(), 0);
    const tClock::time_point start = tClock::now();
    for (unsigned long posted = 0; posted < messages;)
    {
        for (unsigned long i = 0; i < 40000 && posted < messages; ++i, ++posted)
        {
            PostNetMessage(&message);
        }
        GetRegistryRouter()->DispatchMessages();
    }
    const double seconds = std::chrono::duration<double>(tClock::now() - start).count();
    return sink.Count() / seconds;
}

// Posts from this thread; the dispatch thread delivers.
double LocalDispatchRate(cBenchSink& sink, unsigned long messages)
{
    sink.Reset();
    const cKivNetMessage message = BenchMessage(0, sink.GetHandle(), 0);
    const tClock::time_point start = tClock::now();
    for (unsigned long i = 0; i < messages; ++i)
    {
        // Stay well inside the message buffer.
        while (GetMessageBufferCount() > 40000)
        {
            std::this_thread::yield();
        }
        PostNetMessage(&message);
    }
    const unsigned long received = WaitForCount(sink, messages);
    const double seconds = std::chrono::duration<double>(tClock::now() - start).count();
    return received / seconds;
}

int RunSender(const QStringList& arguments)
{
    const quint16 port = static_cast<quint16>(arguments.value(2).toUInt());
    const UWORD sink = static_cast<UWORD>(arguments.value(3).toUInt());
    const unsigned long messages = arguments.value(4).toULong();
    const unsigned long window = arguments.value(5).toULong();

    const std::vector<ThreadCpu::sThread> cpuBefore = ThreadCpu::Read();
    sKivNetSettings settings;
    settings.mTCPConnectPort = port;
    SetKivNetSettings(settings);
    cNetworkConnection::InstallAsConnectionTable();
    CreateRegistry();
    auto* source = new cBenchSource;
    cSyscallThread dispatch;
    dispatch.Start();

    const UWORD connectionId = cNetworkConnection::Instance()->FindOrOpenConnection("127.0.0.1");
    if (connectionId == INVALID_CONNECTION)
    {
        fprintf(stderr, "sender: no connection to port %d\n", port);
        return 1;
    }
    const cKivNetMessage message = BenchMessage(connectionId, sink, source->GetHandle());
    ThreadPriority::FavourCurrentThread();
    const double loopStart = ThisThreadCpu();
    for (unsigned long i = 0; i < messages; ++i)
    {
        for (unsigned long taken = source->Taken(); i >= taken + window; taken = source->Taken())
        {
            source->WaitForMoreThan(taken);
        }
        PostNetMessage(&message);
    }
    const double loopCpu = ThisThreadCpu() - loopStart;

    // Stay until the receiving unit closes our input.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [] {
        char buffer[64];
        if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
        {
            QCoreApplication::quit();
        }
    });
    QCoreApplication::exec();
    // How the connection wrote its frames, and the processor time of the link's threads here and of the loop above.
    if (const cOutgoingFrames* frames = cNetworkConnection::Instance()->OutgoingFramesOf(connectionId))
    {
        printf("writes %llu bytes %llu\n", frames->Writes(), frames->BytesWritten());
    }
    const std::vector<ThreadCpu::sThread> cpuAfter = ThreadCpu::Read();
    printf("cpu %.6f %.6f %.6f\n", ConnectionCpu(cpuBefore, cpuAfter),
           ThreadCpu::Used(cpuBefore, cpuAfter, kDispatchThread), loopCpu);
    fflush(stdout);
    dispatch.Stop();
    {
        cRegistryLocker lock;
        delete source;
    }
    DestroyRegistry();
    return 0;
}

// One run of the link: a sending unit in a process of its own connects and sends; messages per second over the span
// the receiving object saw them in. The sending unit's writes to its socket (bytes a write) go to sendSize, the
// processor time of the link's threads in both units to cpu.
double LinkRate(cBenchSink& sink, quint16 port, unsigned long messages, unsigned long window, unsigned long& received,
                double& sendSize, sLinkCpu& cpu)
{
    sink.Reset(messages);
    const std::vector<ThreadCpu::sThread> cpuBefore = ThreadCpu::Read();
    QProcess sender;
    sender.setProcessChannelMode(QProcess::SeparateChannels);
    sender.setReadChannel(QProcess::StandardOutput);
    sender.start(QCoreApplication::applicationFilePath(),
                 {"--sender", QString::number(port), QString::number(sink.GetHandle()), QString::number(messages),
                  QString::number(window)});
    received = WaitForCount(sink, messages);
    const std::vector<ThreadCpu::sThread> cpuAfter = ThreadCpu::Read();
    cpu = sLinkCpu();
    cpu.mReceivingConnection = ConnectionCpu(cpuBefore, cpuAfter);
    cpu.mReceivingDispatch = ThreadCpu::Used(cpuBefore, cpuAfter, kDispatchThread);
    const double span = sink.Span();
    sender.closeWriteChannel();
    sender.waitForFinished(10000);
    fputs(sender.readAllStandardError().constData(), stderr);
    sendSize = 0;
    const QStringList lines = QString::fromLatin1(sender.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString& line : lines)
    {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() == 4 && words[0] == QLatin1String("writes") && words[1].toULongLong() != 0)
        {
            sendSize = words[3].toDouble() / words[1].toDouble();
        }
        else if (words.size() == 4 && words[0] == QLatin1String("cpu"))
        {
            cpu.mSendingConnection = words[1].toDouble();
            cpu.mSendingDispatch = words[2].toDouble();
            cpu.mPosting = words[3].toDouble();
        }
    }
    // The sending unit's goodbye ends the connection here before the next round.
    for (int i = 0; i < 200 && GetNumberOfConnections() != 0; ++i)
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(5);
    }
    return span > 0 && received > 1 ? (received - 1) / span : 0.0;
}



// The figures of one kind of round (as the machine is, or loaded).
struct sSeries
{
    std::vector<double> mWide;
    std::vector<double> mNarrow;
    std::vector<double> mRaw;
    std::vector<double> mLiblo;
    std::vector<double> mSendSizes;
    std::vector<double> mTimesLiblo;
    std::vector<double> mNarrowTimesLiblo;
    std::vector<double> mOfRaw;
    std::vector<double> mLoads;
    // Processor time of the link's threads (both units) per message, window 20000, in nanoseconds.
    std::vector<double> mCpuPerMessage;
};

// The processor time of one run as a line of the round.
void PrintCpu(const sLinkCpu& cpu, unsigned long messages)
{
    printf("           link threads' CPU, window %lu: receiving unit %.3f s (connection %.3f, dispatch %.3f), sending "
           "unit %.3f s (connection %.3f, dispatch %.3f): %.0f ns a message; the sending loop %.3f s\n",
           kWideWindow, cpu.mReceivingConnection + cpu.mReceivingDispatch, cpu.mReceivingConnection,
           cpu.mReceivingDispatch, cpu.mSendingConnection + cpu.mSendingDispatch, cpu.mSendingConnection,
           cpu.mSendingDispatch, cpu.LinkThreads() * 1e9 / static_cast<double>(messages), cpu.mPosting);
}

// One round of one kind: the link with both windows, raw TCP with the link's sends, liblo. Prints its line; false
// when a message was lost.
bool RunRound(const char* kind, cBenchSink& sink, quint16 port, unsigned long messages, sSeries& series)
{
    bool delivered = true;
    unsigned long wideReceived = 0;
    unsigned long narrowReceived = 0;
    double sendSize = 0;
    double narrowSendSize = 0;
    sLinkCpu cpu;
    sLinkCpu narrowCpu;
    const double wide = LinkRate(sink, port, messages, kWideWindow, wideReceived, sendSize, cpu);
    const double narrow = LinkRate(sink, port, messages, kNarrowWindow, narrowReceived, narrowSendSize, narrowCpu);
    delivered = wideReceived == messages && narrowReceived == messages;
    const size_t frameLength = cConnectionBase::NetworkFrameLength(BenchMessage(1, 1, 1));
    const RawTcpStream::sResult raw = RawTcpStream::Rate(QCoreApplication::applicationFilePath(), messages,
                                                         frameLength, static_cast<size_t>(sendSize + 0.5));
    delivered = delivered && raw.mReceived == messages;
    series.mWide.push_back(wide);
    series.mNarrow.push_back(narrow);
    series.mRaw.push_back(raw.mRate);
    series.mSendSizes.push_back(sendSize);
    series.mOfRaw.push_back(raw.mRate > 0 ? wide / raw.mRate : 0.0);
    printf("  %-6s (load %4.1f): two units, window %lu: %9.0f/s, window %lu: %9.0f/s; raw TCP, %5.0f-byte sends: "
           "%9.0f/s",
           kind, BenchSupport::LoadAverage(), kWideWindow, wide, kNarrowWindow, narrow, sendSize, raw.mRate);
#ifdef ORU_BENCH_LIBLO
    const sLibloTcpResult liblo = LibloTcpRate(kLibloMessages);
    delivered = delivered && liblo.mReceived == kLibloMessages;
    series.mLiblo.push_back(liblo.mRate);
    series.mTimesLiblo.push_back(liblo.mRate > 0 ? wide / liblo.mRate : 0.0);
    series.mNarrowTimesLiblo.push_back(liblo.mRate > 0 ? narrow / liblo.mRate : 0.0);
    printf("; liblo: %8.0f/s | %.2f times liblo, %.2f of raw TCP", liblo.mRate, series.mTimesLiblo.back(),
           series.mOfRaw.back());
#else
    printf(" | %.2f of raw TCP", series.mOfRaw.back());
#endif
    series.mLoads.push_back(BenchSupport::LoadAverage());
    printf("%s\n", delivered ? "" : " (MESSAGES LOST)");
    series.mCpuPerMessage.push_back(cpu.LinkThreads() * 1e9 / static_cast<double>(messages));
    PrintCpu(cpu, messages);
    fflush(stdout);
    return delivered;
}

void PrintGoal(const char* what, const std::vector<double>& values, double goal)
{
    printf("  %-46s %8.2f   (goal: at least %.1f, %s; %d of %zu rounds)\n", what, Median(values), goal,
           Verdict(Median(values) >= goal), BenchSupport::CountAtLeast(values, goal), values.size());
}

void PrintSeries(const char* kind, const sSeries& series, double libloGoal)
{
    if (series.mWide.empty())
    {
        return;
    }
    std::vector<double> loads = series.mLoads;
    std::sort(loads.begin(), loads.end());
    printf("Medians, %s (load average %.1f to %.1f):\n", kind, loads.front(), loads.back());
    printf("  two units over loopback TCP, window %5lu:        %12.0f messages/s\n", kWideWindow, Median(series.mWide));
    printf("  two units over loopback TCP, window %5lu:        %12.0f messages/s\n", kNarrowWindow,
           Median(series.mNarrow));
    printf("  raw TCP on loopback, the link's sends (%5.0f bytes): %10.0f frames/s\n", Median(series.mSendSizes),
           Median(series.mRaw));
    PrintGoal("two units against raw TCP, window 20000:", series.mOfRaw, kGoalOfRawTcp);
    printf("  the link's threads in both units, window 20000:   %12.0f ns of CPU a message\n",
           Median(series.mCpuPerMessage));
#ifdef ORU_BENCH_LIBLO
    printf("  liblo OSC over TCP on loopback, %lu messages: %12.0f messages/s\n", kLibloMessages,
           Median(series.mLiblo));
    PrintGoal("two units against liblo, window 20000:", series.mTimesLiblo, libloGoal);
    printf("  two units against liblo, window  1500:            %12.2f times\n", Median(series.mNarrowTimesLiblo));
#else
    (void)libloGoal;
    printf("  liblo OSC over TCP: not measured (built without liblo)\n");
#endif
}

// The link with the wide window alone, for a profiler: runs of the given messages, each rate printed.
// The receiving unit: its server on a port the system picks, the registry and its sink.
cBenchSink* StartReceivingUnit()
{
    sKivNetSettings settings;
    settings.mTCPServerPort = 0;
    SetKivNetSettings(settings);
    cNetworkConnection::InstallAsConnectionTable();
    CreateRegistry();
    return new cBenchSink;
}

int RunLinkOnly(unsigned long messages, int runs)
{
    auto* sink = StartReceivingUnit();
    cSyscallThread dispatch;
    dispatch.Start();
    {
        cKivNetTCPServer server(nullptr);
        for (int run = 0; run < runs; ++run)
        {
            unsigned long received = 0;
            double sendSize = 0;
            sLinkCpu cpu;
            const double rate = LinkRate(*sink, server.serverPort(), messages, kWideWindow, received, sendSize, cpu);
            printf("two units, window %lu: %.0f/s (%lu received, %.0f-byte sends)\n", kWideWindow, rate, received,
                   sendSize);
            PrintCpu(cpu, messages);
        }
    }
    dispatch.Stop();
    {
        cRegistryLocker lock;
        delete sink;
    }
    DestroyRegistry();
    return 0;
}

int RunReceiver(unsigned long messages, int rounds, int churnSeconds, bool loaded)
{
    auto* sink = StartReceivingUnit();
    const double oneThread = QueueAndDeliverRate(*sink, messages);
    cSyscallThread dispatch;
    dispatch.Start();
    const double local = LocalDispatchRate(*sink, messages);

    cKivNetTCPServer server(nullptr);
    cMachineLoad load;
    sSeries asItIs;
    sSeries underLoad;
    bool allDelivered = true;
    printf("KivNet messages with 8 bytes of data, %lu sent per run, %d interleaved rounds%s; load average %.1f\n",
           messages, rounds, loaded ? "" : " (no loaded rounds)", BenchSupport::LoadAverage());
    if (loaded)
    {
        printf("Each round as the machine is, then loaded by %d busy processes\n", load.Processes());
    }
    for (int round = 1; round <= rounds; ++round)
    {
        printf("Round %d\n", round);
        allDelivered = RunRound("as is", *sink, server.serverPort(), messages, asItIs) && allDelivered;
        if (loaded)
        {
            load.Start();
            allDelivered = RunRound("loaded", *sink, server.serverPort(), messages, underLoad) && allDelivered;
            load.Stop();
        }
    }
    printf("Medians:\n");
    printf("  one unit, queued and delivered on one thread:     %12.0f messages/s\n", oneThread);
    printf("  one unit, posted to the dispatch thread:          %12.0f messages/s\n", local);
    PrintSeries("the machine as it is", asItIs, kGoalTimesLiblo);
    PrintSeries("loaded", underLoad, kGoalTimesLibloLoaded);
    printf("  every message delivered:                          %12s         (goal: yes, %s)\n",
           allDelivered ? "yes" : "no", Verdict(allDelivered));

    // A flooding peer and one that does not read, while another unit works.
    const sFloodResult flood = RunLinkFlood(server.serverPort(), "Bench Sink", kFloodSeconds);
    printf("Misbehaving peers: one floods for %d s (%lu messages written) while another finds every 10 ms\n",
           kFloodSeconds, flood.mFloodMessages);
    printf("  slowest answer to the other unit:                 %8.1f ms   "
           "(goal: under %.0f ms, %s; %d of %d answered)\n",
           flood.mSlowestFindMs, kGoalSlowestFindMs,
           Verdict(flood.mSlowestFindMs < kGoalSlowestFindMs && flood.mFindsAnswered == flood.mFinds),
           flood.mFindsAnswered, flood.mFinds);
    printf("  a peer that never reads: unit grew by             %8.1f MB   (goal: under %.0f MB, %s; %s)\n",
           flood.mNonReaderGrowthMB, kGoalGrowthMB, Verdict(flood.mNonReaderGrowthMB < kGoalGrowthMB),
           flood.mNonReaderClosed ? "its connection closed" : "not closed");
    fflush(stdout);

    sChurnResult churn;
    if (churnSeconds > 0)
    {
        cNetworkConnection::Instance()->CreateLostCommsControllers();
        churn = RunConnectionChurn(server.serverPort(), "Bench Sink", churnSeconds, kChurnIntervalMs);
        printf("Units that come and go: a connection every %d ms for %d s (close, abort, close after a UDP port)\n",
               kChurnIntervalMs, churnSeconds);
        printf("  hellos answered:                                  %5d of %-5d (goal: every one, %s)\n",
               churn.mHellosAnswered, churn.mConnections, Verdict(churn.mHellosAnswered == churn.mConnections));
        printf("  finds answered:                                   %5d of %-5d (goal: every one, %s)\n",
               churn.mFindsAnswered, churn.mConnections, Verdict(churn.mFindsAnswered == churn.mConnections));
        cNetworkConnection::Instance()->DeleteLostCommsControllers();
    }

    dispatch.Stop();
    {
        cRegistryLocker lock;
        delete sink;
    }
    DestroyRegistry();
    const bool churnHeld = churn.mHellosAnswered == churn.mConnections && churn.mFindsAnswered == churn.mConnections;
    const bool floodHeld = flood.mFindsAnswered == flood.mFinds && flood.mSlowestFindMs < kGoalSlowestFindMs &&
                           flood.mNonReaderGrowthMB < kGoalGrowthMB && flood.mNonReaderClosed;
    return allDelivered && churnHeld && floodHeld ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    cQuietEventLogger logger;
    cEventLogger::Publish(&logger, nullptr);
    const QStringList arguments = application.arguments();
    if (arguments.value(1) == QLatin1String("--sender"))
    {
        return RunSender(arguments);
    }
    if (arguments.value(1) == QLatin1String("--link-only"))
    {
        return RunLinkOnly(arguments.value(2).toULong() > 0 ? arguments.value(2).toULong() : 2000000,
                           std::max(1, arguments.value(3).toInt()));
    }
    if (arguments.value(1) == QLatin1String("--raw-tcp-sender"))
    {
        return RawTcpStream::RunSender(static_cast<quint16>(arguments.value(2).toUInt()), arguments.value(3).toULong(),
                                       arguments.value(4).toULong(), arguments.value(5).toULong());
    }
    unsigned long messages = 2000000;
    int rounds = 5;
    int churnSeconds = 30;
    bool loaded = true;
    for (int i = 1; i < arguments.size(); ++i)
    {
        if (arguments[i] == QLatin1String("--no-load"))
        {
            loaded = false;
            continue;
        }
        if (arguments[i] == QLatin1String("--rounds") && i + 1 < arguments.size())
        {
            rounds = std::max(1, arguments[++i].toInt());
        }
        else if (arguments[i] == QLatin1String("--churn-seconds") && i + 1 < arguments.size())
        {
            churnSeconds = std::max(0, arguments[++i].toInt());
        }
        else if (arguments[i].toULong() > 0)
        {
            messages = arguments[i].toULong();
        }
    }
    return RunReceiver(messages, rounds, churnSeconds, loaded);
}
