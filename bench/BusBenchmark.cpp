// Message-bus figures: local messages per second from post to delivery (one and four producer threads), the same
// traffic through a Qt queued signal between threads, and two plain single-producer rings between two threads: one
// that publishes each value (as the router publishes each message) and one that publishes a cache line of values at
// a time (the fastest hand-over between threads on this machine). Then the dispatch thread's processor time while
// nothing is posted, and the time of one action tick with 2000 objects on the tick list. The rates are taken in
// interleaved rounds (router, Qt and rings one after the other in each round, so that a load on the machine falls
// on all alike); every round prints its rates and ratios with the load average, and the medians are printed beside
// their goals with the number of rounds that met each.
//
//   BusBenchmark [rounds] [--router-only]   (default 5; --router-only: the one-producer router alone, to profile)

#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SyscallThread.h"

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QMetaType>
#include <QObject>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <thread>
#include <vector>

Q_DECLARE_METATYPE(cKivNetMessage)

namespace
{
using Clock = std::chrono::steady_clock;

constexpr long kMessagesPerRun = 2000000;
constexpr long kQtMessagesPerRun = 500000;
constexpr long kRingMessagesPerRun = 20000000;
// A producer looks at the queued count once in this many posts and waits while it is high, so the pools
// never run dry during a run.
constexpr long kThrottleEvery = 64;
constexpr ULONG kThrottleAbove = 40000;

class cSink : public cNetObject
{
public:
    cSink()
        : cNetObject("Benchmark Sink", 1, false, false)
    {
    }
    ~cSink() override { Unregister(); }
    void EntrypointMessage(cKivNetMessage* message) override
    {
        mSum += message->GetUBYTE(0);
        mCount.fetch_add(1, std::memory_order_release);
    }
    std::atomic<long> mCount{0};
    long mSum = 0;
};

class cTicker : public cNetObject
{
public:
    explicit cTicker(int n)
        : cNetObject(("Ticker " + std::to_string(n)).c_str(), 1, true, false)
    {
    }
    ~cTicker() override { Unregister(); }
    void ActionTick() override
    {
        // A typical tick: compare a value with the last one sent.
        const UWORD value = static_cast<UWORD>(mTicks++ & 0xFF);
        if (value != mLast && value == 0)
        {
            mLast = value;
        }
    }
    long mTicks = 0;
    UWORD mLast = 0xFFFF;
};

class cQtReceiver : public QObject
{
    Q_OBJECT
public slots:
    void Receive(const cKivNetMessage& message)
    {
        mSum += message.GetUBYTE(0);
        mCount.fetch_add(1, std::memory_order_release);
    }

public:
    std::atomic<long> mCount{0};
    long mSum = 0;
};

class cQtSender : public QObject
{
    Q_OBJECT
signals:
    void Send(const cKivNetMessage& message);
};

// The CPU time of the whole process so far (all its threads), in seconds: messages per CPU second tell what a
// hand-over costs whatever else the machine is doing, where the rate also tells how much of the machine it got.
double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double BusRate(int producers, double* perCpuSecond)
{
    CreateRegistry();
    double rate = 0;
    {
        cSink sink;
        cSyscallThread dispatcher;
        dispatcher.Start();
        const long perProducer = kMessagesPerRun / producers;
        const double cpuStart = ProcessCpuSeconds();
        const auto start = Clock::now();
        std::vector<std::thread> threads;
        for (int p = 0; p < producers; ++p)
        {
            threads.emplace_back([&] {
                cKivNetMessage message;
                message.mConnectionId = 0;
                message.mDestination = sink.GetHandle();
                message.mMethod = PARAMETER_BASE;
                message.SetLength(8);
                for (long i = 0; i < perProducer; ++i)
                {
                    while (i % kThrottleEvery == 0 && GetMessageBufferCount() > kThrottleAbove)
                    {
                        std::this_thread::yield();
                    }
                    message.SetUBYTE(static_cast<UBYTE>(i), 0);
                    PostNetMessage(&message);
                }
            });
        }
        for (std::thread& thread : threads)
        {
            thread.join();
        }
        while (sink.mCount.load(std::memory_order_acquire) < perProducer * producers)
        {
            std::this_thread::yield();
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        rate = static_cast<double>(perProducer * producers) / seconds;
        *perCpuSecond = static_cast<double>(perProducer * producers) / (ProcessCpuSeconds() - cpuStart);
        dispatcher.Stop();
    }
    DestroyRegistry();
    return rate;
}

double QtRate(int producers)
{
    QThread receiverThread;
    cQtReceiver receiver;
    receiver.moveToThread(&receiverThread);
    receiverThread.start();
    const long perProducer = kQtMessagesPerRun / producers;
    std::vector<std::unique_ptr<cQtSender>> senders;
    for (int p = 0; p < producers; ++p)
    {
        senders.push_back(std::make_unique<cQtSender>());
        QObject::connect(senders.back().get(), &cQtSender::Send, &receiver, &cQtReceiver::Receive,
                         Qt::QueuedConnection);
    }
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (int p = 0; p < producers; ++p)
    {
        cQtSender* sender = senders[static_cast<size_t>(p)].get();
        threads.emplace_back([&, sender] {
            cKivNetMessage message;
            message.mConnectionId = 0;
            message.mDestination = 1;
            message.mMethod = PARAMETER_BASE;
            message.SetLength(8);
            for (long i = 0; i < perProducer; ++i)
            {
                message.SetUBYTE(static_cast<UBYTE>(i), 0);
                emit sender->Send(message);
            }
        });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    while (receiver.mCount.load(std::memory_order_acquire) < perProducer * producers)
    {
        std::this_thread::yield();
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    receiverThread.quit();
    receiverThread.wait();
    return static_cast<double>(perProducer * producers) / seconds;
}

// One producer thread hands 8-byte values to one consumer thread through a ring of their own: no pool, no copy of
// a message. The producer publishes its write position with a release store after every perPublish values (1: each
// value, as the router publishes each message; 8: each cache line of values, the fastest hand-over between two
// threads), the consumer its read position after as many; each side looks at the other's position only when what
// it saw last is used up. Both sides spin: the ring measures the hand-over alone, where the router's dispatch thread
// sleeps whenever it has nothing to do.
double RingRate(unsigned long long perPublish, double* perCpuSecond)
{
    constexpr unsigned long long kRingSize = 65536;
    constexpr auto kCount = static_cast<unsigned long long>(kRingMessagesPerRun);
    static_assert(kCount % 8 == 0 && kRingSize % 8 == 0, "whole lines of values");
    alignas(64) static unsigned long long ring[kRingSize];
    alignas(64) std::atomic<unsigned long long> written{0};
    alignas(64) std::atomic<unsigned long long> read{0};
    unsigned long long sum = 0;
    const double cpuStart = ProcessCpuSeconds();
    const auto start = Clock::now();
    std::thread consumer([&] {
        unsigned long long available = 0;
        for (unsigned long long position = 0; position < kCount; ++position)
        {
            while (position >= available)
            {
                available = written.load(std::memory_order_acquire);
            }
            sum += ring[position % kRingSize];
            if ((position + 1) % perPublish == 0)
            {
                read.store(position + 1, std::memory_order_release);
            }
        }
    });
    unsigned long long freeUpTo = kRingSize;
    for (unsigned long long i = 0; i < kCount; ++i)
    {
        while (i >= freeUpTo)
        {
            freeUpTo = read.load(std::memory_order_acquire) + kRingSize;
        }
        ring[i % kRingSize] = i & 0xFF;
        if ((i + 1) % perPublish == 0)
        {
            written.store(i + 1, std::memory_order_release);
        }
    }
    consumer.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (sum == 0)
    {
        printf("(ring sum 0)\n");
    }
    *perCpuSecond = static_cast<double>(kCount) / (ProcessCpuSeconds() - cpuStart);
    return static_cast<double>(kCount) / seconds;
}

// The dispatch thread's processor time while nothing is posted, in milliseconds over the given time (the calling
// thread sleeps meanwhile, so the process's time is the dispatch thread's).
double IdleDispatchMilliseconds(int milliseconds)
{
    CreateRegistry();
    double spent = 0;
    {
        cSink sink;
        cSyscallThread dispatcher;
        dispatcher.Start();
        cKivNetMessage message;
        message.mConnectionId = 0;
        message.mDestination = sink.GetHandle();
        message.mMethod = PARAMETER_BASE;
        message.SetLength(8);
        // A burst first, so that the thread has just been busy.
        for (int i = 0; i < 10000; ++i)
        {
            PostNetMessage(&message);
        }
        while (sink.mCount.load(std::memory_order_acquire) < 10000)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const double before = ProcessCpuSeconds();
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        spent = (ProcessCpuSeconds() - before) * 1000.0;
        dispatcher.Stop();
    }
    DestroyRegistry();
    return spent;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0.0 : (n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2);
}

double TickMicroseconds(int objects, int ticks)
{
    CreateRegistry();
    double micros = 0;
    {
        std::vector<std::unique_ptr<cTicker>> tickers;
        for (int i = 0; i < objects; ++i)
        {
            tickers.push_back(std::make_unique<cTicker>(i));
        }
        cKivNetMessage tick;
        tick.mConnectionId = 0;
        tick.mDestination = 0;
        tick.mMethod = M_REG_TICK;
        const auto start = Clock::now();
        for (int i = 0; i < ticks; ++i)
        {
            PostNetMessage(&tick);
            GetRegistryRouter()->DispatchMessages(); // the tick and its tock
        }
        micros = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / ticks;
    }
    DestroyRegistry();
    return micros;
}


void PrintRatio(const char* what, const std::vector<double>& values, double goal, const char* format)
{
    printf("  %-34s", what);
    printf(format, Median(values));
    printf("  (goal at least %g: %s; %d of %zu rounds)\n", goal, Median(values) >= goal ? "met" : "NOT MET",
           BenchSupport::CountAtLeast(values, goal), values.size());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    qRegisterMetaType<cKivNetMessage>("cKivNetMessage");
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    if (argc > 2 && std::string(argv[2]) == "--router-only")
    {
        // The one-producer router alone, for a profiler.
        for (int round = 0; round < rounds; ++round)
        {
            double cpu = 0;
            const unsigned long waitsBefore = DispatchThreadWaits();
            const double rate = BusRate(1, &cpu);
            printf("router 1: %.0f/s, per CPU second %.0f, dispatch thread waits %lu\n", rate, cpu,
                   DispatchThreadWaits() - waitsBefore);
        }
        return 0;
    }

    printf("Local messages per second, post to EntrypointMessage (8-byte data; router %ld, Qt %ld, rings %ld messages "
           "a run), %d interleaved rounds; load average %.1f at the start\n",
           kMessagesPerRun, kQtMessagesPerRun, kRingMessagesPerRun, rounds, BenchSupport::LoadAverage());
    std::vector<double> bus1, bus4, qt1, qt4, lineRing, messageRing, ratio1, ratio4, lineShare, messageShare, cpuShare,
        waits;
    for (int round = 0; round < rounds; ++round)
    {
        double bus1Cpu = 0;
        double bus4Cpu = 0;
        double lineCpu = 0;
        double messageCpu = 0;
        const unsigned long waitsBefore = DispatchThreadWaits();
        bus1.push_back(BusRate(1, &bus1Cpu));
        waits.push_back(static_cast<double>(DispatchThreadWaits() - waitsBefore) / kMessagesPerRun * 1000.0);
        qt1.push_back(QtRate(1));
        lineRing.push_back(RingRate(8, &lineCpu));
        messageRing.push_back(RingRate(1, &messageCpu));
        bus4.push_back(BusRate(4, &bus4Cpu));
        qt4.push_back(QtRate(4));
        ratio1.push_back(bus1.back() / qt1.back());
        ratio4.push_back(bus4.back() / qt4.back());
        lineShare.push_back(bus1.back() / lineRing.back());
        messageShare.push_back(bus1.back() / messageRing.back());
        cpuShare.push_back(bus1Cpu / lineCpu);
        printf("  round %d (load %4.1f): router 1 %9.0f, Qt 1 %7.0f, ring by line %10.0f, ring by message %10.0f, "
               "router 4 %9.0f, Qt 4 %7.0f | router 1 / ring by line %.3f, / ring by message %.3f, / Qt 1 %.1f; "
               "router 4 / Qt 4 %.1f\n",
               round + 1, BenchSupport::LoadAverage(), bus1.back(), qt1.back(), lineRing.back(), messageRing.back(),
               bus4.back(), qt4.back(), lineShare.back(), messageShare.back(), ratio1.back(), ratio4.back());
        fflush(stdout);
    }
    const double tick = TickMicroseconds(2000, 2000);
    const double idle = IdleDispatchMilliseconds(500);

    printf("Medians:\n");
    printf("  router, 1 producer:                %12.0f\n", Median(bus1));
    printf("  router, 4 producers:               %12.0f\n", Median(bus4));
    printf("  Qt queued signal, 1:               %12.0f\n", Median(qt1));
    printf("  Qt queued signal, 4:               %12.0f\n", Median(qt4));
    printf("  single-producer ring, by line:     %12.0f  (publishes every 8 values)\n", Median(lineRing));
    printf("  single-producer ring, by message:  %12.0f  (publishes every value)\n", Median(messageRing));
    PrintRatio("router 1 / ring by line:", lineShare, 0.1, "%12.3f");
    printf("  router 1 / ring by message:        %12.3f\n", Median(messageShare));
    printf("  router 1 / ring by line, CPU time: %12.3f  (messages per CPU second of both sides)\n",
           Median(cpuShare));
    PrintRatio("router / Qt, 1 producer:", ratio1, 20.0, "%12.2f");
    PrintRatio("router / Qt, 4 producers:", ratio4, 15.0, "%12.2f");
    printf("  dispatch thread waits per 1000 messages (1 producer): %.2f\n", Median(waits));
    printf("Idle: the dispatch thread used %.2f ms of processor in 500 ms without posts (goal: about none)\n", idle);
    printf("One action tick with 2000 objects on the tick list: %.1f us (goal under 1000 us)\n", tick);
    return 0;
}
#include "BusBenchmark.moc"
