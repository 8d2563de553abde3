// MIDI from a TCP MIDI client into the console: messages per second through the TCP MIDI server, the
// client's "TCP MIDI Manager 00" and "MIDI Manager" out to the USB MIDI port's transport, and the latency of
// one message on that road. The registry is driven by hand with ticks back to back, so the figures are those
// of the software road alone; on the console each tick waits for the 40 ms action tick, which adds up to two
// ticks (the client's manager, then "MIDI Manager") to the latency.
//
//   MIDIBenchmark [messages]        (default 200000)

#include "Common/Audio/MIDI/MIDIManager.h"
#include "Common/Audio/MIDI/TCPMidiServer.h"
#include "KivNet/Core/RegistryRouter.h"
#include "kit/MessagePump.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QTcpSocket>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const unsigned long messages = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 200000UL;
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
