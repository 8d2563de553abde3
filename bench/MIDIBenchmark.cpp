// MIDI from a TCP MIDI client into the console: messages per second through the TCP MIDI server, the
// client's "TCP MIDI Manager 00" and "MIDI Manager" out to the USB MIDI port's transport, and the latency of
// one message on that road. The registry is driven by hand with ticks back to back, so the figures are those
// of the software road alone; on the console each tick waits for the 40 ms action tick, which adds up to two
// ticks (the client's manager, then "MIDI Manager") to the latency.
//
// Then the same road into the whole engine on the in-process board: a fader moved per message, the messages
// per second to the DSP word with ticks back to back, and the latency to the DSP word at the console's pace
// under a stream of 1000 messages a second, against the goal of two ticks at the 99th percentile. For the
// latency the engine runs as on the console: the project's dispatch thread and action-tick driver, whose hook
// services the board every 40 ms; the latency of a marker ends when the board exchange took its word.
//
//   MIDIBenchmark [messages] [stream seconds]       (default 200000 and 12: about 1200 markers)

#include "EngineBenchGround.h"
#include "RunningEngine.h"
#include "TickTiming.h"

#include "Common/Audio/Core/MardoBox.h"
#include "Common/Audio/MIDI/MIDIManager.h"
#include "Common/Audio/Mixers/Mixer.h"
#include "Common/Audio/MIDI/TCPMidiServer.h"
#include "KivNet/Core/RegistryRouter.h"
#include "kit/MessagePump.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QTcpSocket>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <iterator>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
typedef std::chrono::steady_clock tClock;

// Counts what "MIDI Manager" writes to its port.
class cCountingTransport : public cAbstractMIDISendReceiver
{
public:
    UWORD ReadMIDIBytes(UBYTE*) override { return 0; }
    void WriteMIDIBytes(const UBYTE*, UWORD count) override { mWritten += count; }
    std::atomic<unsigned long> mWritten{0};
};

void Pump(QTcpSocket& client)
{
    PostActionTick();
    DrainMessages(1000000);
    client.waitForBytesWritten(0);
    QCoreApplication::processEvents();
}
// The road of the software alone: a TCP client's control changes out to a counting port.
int RunPortRoad(unsigned long messages)
{
    CreateRegistry();
    cCountingTransport port;
    cMIDIManager midiManager("MIDI Manager", &port, 0);
    cNetObject patchManager("Patch Manager", 1); // the scene link of each client finds its end
    (void)patchManager;
    cTCPMidiServerThread server(0);
    server.start();
    while (server.GetListeningPort() == 0)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, server.GetListeningPort());
    if (!client.waitForConnected(5000))
    {
        std::fprintf(stderr, "no connection to the TCP MIDI server\n");
        return 1;
    }
    // Let the client's manager appear and its links be made.
    for (int i = 0; i < 200; ++i)
    {
        Pump(client);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // Throughput: control changes on channel 2 (not taken by either manager) go out to the port.
    const char message[3] = {static_cast<char>(0xB1), 0x07, 0x40};
    QByteArray burst;
    for (int i = 0; i < 1000; ++i)
    {
        burst.append(message, 3);
    }
    const unsigned long wanted = messages * 3;
    const auto start = tClock::now();
    unsigned long sent = 0;
    while (port.mWritten < wanted)
    {
        // Keep the connection's buffer below its cap: at most 4096 messages ahead of the port.
        if (sent < messages && sent * 3 < port.mWritten + 4096 * 3)
        {
            client.write(burst);
            sent += 1000;
        }
        Pump(client);
        if (tClock::now() - start > std::chrono::seconds(60))
        {
            std::fprintf(stderr, "stalled at %lu of %lu bytes\n", port.mWritten.load(), wanted);
            return 1;
        }
    }
    const double seconds = std::chrono::duration<double>(tClock::now() - start).count();
    std::printf("TCP MIDI to the port: %lu messages in %.3f s, %.0f messages/s\n", messages, seconds,
                static_cast<double>(messages) / seconds);

    // Latency of one message, ticks back to back.
    std::vector<double> latencies;
    for (int i = 0; i < 500; ++i)
    {
        const unsigned long before = port.mWritten;
        const auto sentAt = tClock::now();
        client.write(message, 3);
        client.flush();
        while (port.mWritten < before + 3)
        {
            Pump(client);
        }
        latencies.push_back(std::chrono::duration<double, std::micro>(tClock::now() - sentAt).count());
    }
    std::sort(latencies.begin(), latencies.end());
    std::printf("one message to the port: median %.0f us, 99th percentile %.0f us (ticks back to back)\n",
                latencies[latencies.size() / 2], latencies[latencies.size() * 99 / 100]);
    client.disconnectFromHost();
    server.Stop();
    patchManager.Unregister();
    return 0;
}

// The whole engine on the in-process board: a TCP MIDI client's messages go through "TCP MIDI Manager 00"
// and "MIDI Manager" (NRPN from another object) to the input mixer, and out as DSP words to the board.
class cEngineRoad
{
public:
    cEngineRoad()
    {
        cTCPMidiServerThread::SetDefaultPort(0);
        mGround = std::make_unique<EngineBench::cGround>();
        mEngine = std::make_unique<cMardoBox>(nullptr, APPLICATION_MODE_CONSOLE);
    }
    ~cEngineRoad()
    {
        if (mSocket >= 0)
        {
            ::close(mSocket);
        }
        if (mEngine)
        {
            // As the application does: the server's thread takes the registry lock to delete its clients.
            mEngine->StopTCPMidiServer();
            cRegistryLocker lock;
            mEngine.reset();
        }
        mGround.reset();
    }

    bool Start()
    {
        if (mEngine->GetStatus() != cMardoBox::STATUS_STARTED)
        {
            std::fprintf(stderr, "the engine did not start: status %d\n", static_cast<int>(mEngine->GetStatus()));
            return false;
        }
        EngineBench::LinkEverything();
        cTCPMidiServerThread* server = mEngine->GetTCPMidiServer();
        const auto deadline = tClock::now() + std::chrono::seconds(5);
        while (server->GetListeningPort() == 0 && tClock::now() < deadline)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        mSocket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(server->GetListeningPort());
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const int one = 1;
        ::setsockopt(mSocket, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        if (::connect(mSocket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        {
            std::fprintf(stderr, "no connection to the engine's TCP MIDI server\n");
            return false;
        }
        // The client's manager appears and its links are made.
        for (int i = 0; i < 200 && !Router()->FindObject("TCP MIDI Manager 00"); ++i)
        {
            Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EngineBench::LinkEverything();
        // Input 1 on the main mix at 0 dB, so that its fader shows in its send-gain words.
        Send({0xB0, 0x63, 0x20, 0xB0, 0x62, 0x18, 0xB0, 0x06, 0x7F, 0xB0, 0x62, 0x17, 0xB0, 0x06, 0x6B});
        for (int i = 0; i < 20; ++i)
        {
            Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return InputOneWords() != std::vector<std::uint32_t>(cMixer::kBuses, 0);
    }

    void Send(const std::vector<UBYTE>& bytes)
    {
        size_t sent = 0;
        while (sent < bytes.size())
        {
            const ssize_t n = ::send(mSocket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
            {
                return;
            }
            sent += static_cast<size_t>(n);
        }
    }

    // One action tick of the console, in its order: the board's driver table (the MIDI port's exchange and
    // the DSP words written since the last tick), then the dispatch thread's tick and tock.
    void Tick()
    {
        mEngine->ServiceUSB();
        PostActionTick();
        DrainMessages(1000000);
    }

    // Input 1's send-gain words on the board (DSP 0, Y memory, equate 128 + 8 x bus).
    std::vector<std::uint32_t> InputOneWords()
    {
        std::vector<std::uint32_t> words;
        const ULONG base = cMardoDSPs::GetEquateValue(128);
        for (int bus = 0; bus < cMixer::kBuses; ++bus)
        {
            words.push_back(mGround->Board().DSPMemory(0, cBoardSimulator::eMemory::MEMORY_Y,
                                                       static_cast<std::uint16_t>(base + 8 * bus)));
        }
        return words;
    }

    cMardoBox* Engine() { return mEngine.get(); }

private:
    cRegistryRouter* Router() { return GetRegistryRouter(); }

    std::unique_ptr<EngineBench::cGround> mGround;
    std::unique_ptr<cMardoBox> mEngine;
    int mSocket = -1;
};

// A data entry (B0 06 v) moves the fader the NRPN address names; a marker moves input 1's fader and goes
// back to input 2: B0 63 20, B0 06 v, B0 63 21 (three messages).
const UBYTE kToInputTwo[] = {0xB0, 0x63, 0x21, 0xB0, 0x62, 0x17};

// Input 1's fader moved to a level (the other object's NRPN context goes back to input 2), and ticks until its
// words on the board show it; the number of ticks, or -1 when they never do.
int SyncOnInputOne(cEngineRoad& road, UBYTE level)
{
    const std::vector<std::uint32_t> before = road.InputOneWords();
    road.Send({0xB0, 0x63, 0x20, 0xB0, 0x06, level, 0xB0, 0x63, 0x21});
    for (int ticks = 1; ticks < 1000; ++ticks)
    {
        road.Tick();
        if (road.InputOneWords() != before)
        {
            return ticks;
        }
    }
    return -1;
}

// Throughput with ticks back to back: every message a fader move, as fast as the road takes them (the
// client's manager reads at most 1024 bytes a tick, so the client writes 340 messages a tick). Every 40
// ticks the client waits for a move of input 1 to show on the board, so that it never runs more than 40 KiB
// ahead of the engine (a client more than 64 KiB ahead is dropped).
void RunEngineThroughput(cEngineRoad& road, unsigned long messages)
{
    road.Send(std::vector<UBYTE>(std::begin(kToInputTwo), std::end(kToInputTwo)));
    road.Tick();
    const auto start = tClock::now();
    unsigned long sent = 0;
    int ticks = 0;
    UBYTE level = 0x50;
    while (sent < messages)
    {
        std::vector<UBYTE> burst;
        for (int i = 0; i < 340 && sent < messages; ++i, ++sent)
        {
            burst.insert(burst.end(), {0xB0, 0x06, static_cast<UBYTE>(0x40 + (sent & 0x3F))});
        }
        road.Send(burst);
        road.Tick();
        if (++ticks % 40 == 0 || sent == messages)
        {
            level = static_cast<UBYTE>(level == 0x50 ? 0x51 : 0x50);
            const int waited = SyncOnInputOne(road, level);
            if (waited < 0)
            {
                std::printf("the engine road stalled after %lu messages\n", sent);
                return;
            }
            ticks += waited;
        }
    }
    const double seconds = std::chrono::duration<double>(tClock::now() - start).count();
    std::printf("TCP MIDI into the engine, a fader per message, to the DSP word: %lu messages in %.3f s and %d "
                "ticks, %.0f messages/s (ticks back to back; at most 1024 bytes a client a tick)\n",
                messages, seconds, ticks, static_cast<double>(messages + 2) / seconds);
}

// Latency at the console's pace: the engine on the project's dispatch thread and action-tick driver, a client
// streaming 1000 three-byte messages a second (a 31250-baud MIDI line is about 1000), a marker for input 1
// every 8 to 12 messages (spread, so that the markers fall at every phase of the tick); the latency of a marker
// is the time from its send to the end of the first board exchange after which input 1's words show it (or a
// later marker).
void RunEngineLatency(cEngineRoad& road, int seconds)
{
    std::mutex mutex;
    std::deque<tClock::time_point> markers;
    std::vector<double> latencies;
    std::atomic<bool> done{false};
    road.Send(std::vector<UBYTE>(std::begin(kToInputTwo), std::end(kToInputTwo)));
    road.Tick();
    std::vector<std::uint32_t> words = road.InputOneWords();
    TickTiming::cMachineTimerProbe machine;
    // On the action-tick thread, after each exchange: every marker sent before the words changed is in them.
    EngineBench::cRunningEngine running(road.Engine(), [&] {
        const std::vector<std::uint32_t> now = road.InputOneWords();
        if (now == words)
        {
            return;
        }
        words = now;
        const auto arrived = tClock::now();
        std::lock_guard<std::mutex> guard(mutex);
        while (!markers.empty())
        {
            latencies.push_back(std::chrono::duration<double, std::milli>(arrived - markers.front()).count());
            markers.pop_front();
        }
    });
    std::thread client([&] {
        const auto start = tClock::now();
        const int messages = seconds * 1000;
        UBYTE level = 0x40;
        unsigned random = 12345;
        int nextMarker = 0;
        for (int i = 0; i < messages; ++i)
        {
            std::this_thread::sleep_until(start + std::chrono::milliseconds(i));
            if (i >= nextMarker)
            {
                random = random * 1103515245u + 12345u;
                nextMarker = i + 8 + static_cast<int>((random >> 16) % 5);
                level = static_cast<UBYTE>(level == 0x7F ? 0x40 : level + 1);
                {
                    std::lock_guard<std::mutex> guard(mutex);
                    markers.push_back(tClock::now());
                }
                road.Send({0xB0, 0x63, 0x20, 0xB0, 0x06, level, 0xB0, 0x63, 0x21});
                i += 2;
            }
            else
            {
                road.Send({0xB0, 0x06, static_cast<UBYTE>(i & 0x7F)});
            }
        }
        done = true;
    });
    client.join();
    // The last markers reach the board.
    const auto end = tClock::now() + std::chrono::seconds(2);
    while (tClock::now() < end)
    {
        {
            std::lock_guard<std::mutex> guard(mutex);
            if (markers.empty())
            {
                break;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    running.Stop();
    const TickTiming::sLateness machineLateness = machine.Stop();
    TickTiming::PrintLateness("action tick meanwhile (hooks)", TickTiming::TickLateness(running.HookTimes()));
    TickTiming::PrintMachineLateness(machineLateness);
    if (latencies.empty())
    {
        std::printf("no marker reached the DSP word\n");
        return;
    }
    if (std::getenv("MIDI_BENCH_VERBOSE"))
    {
        for (const double latency : latencies)
        {
            std::printf("%.1f ", latency);
        }
        std::printf("\n");
    }
    const double p99 = TickTiming::Percentile(latencies, 0.99);
    std::printf("1000 messages/s for %d s on the project's 40 ms action tick, %zu markers to the DSP word: median "
                "%.1f ms, 99th percentile %.1f ms (%.2f ticks), max %.1f ms, %zu still on the way; goal: p99 under "
                "two ticks (80 ms)\n",
                seconds, latencies.size(), TickTiming::Percentile(latencies, 0.5), p99, p99 / TickTiming::kTickMs,
                TickTiming::Percentile(latencies, 1.0), markers.size());
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const unsigned long messages = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 200000UL;
    const int streamSeconds = argc > 2 ? std::atoi(argv[2]) : 12;
    const int result = RunPortRoad(messages);
    DestroyRegistry();
    if (result != 0)
    {
        return result;
    }
    cEngineRoad road;
    if (!road.Start())
    {
        std::fprintf(stderr, "the engine road did not come up\n");
        return 1;
    }
    RunEngineThroughput(road, messages);
    RunEngineLatency(road, streamSeconds);
    return 0;
}
