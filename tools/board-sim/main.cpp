// board-sim: serves a simulated DSP board on its device node in the sandbox, so that the console program
// built for the sandbox finds a board behind "/dev/kiv_usb_dsp". Given "/dev/kiv_usb_proc" it serves the
// surface processing board (version, hardware id, switches and LEDs, encoders, displays, brightness, firmware
// loader); given "/dev/kiv_usb_motor" the motor-fader board (positions and moves, calibration, PID, firmware
// loader).
//
//   board-sim [--root <folder>] [<node path>]
//
// The node path is a console path (default "/dev/kiv_usb_dsp"); the socket lies at that path inside the
// system root (the sandbox root of the build, or --root). On the DSP board's node it also serves the control
// socket "<node path>.control" beside it, where other processes read the simulated DSP memories back
// (Platform/BoardControlEndpoint.h); on the two surface boards' nodes the control socket works the simulated
// surface: faders, keys, encoders, LEDs and display lines (Platform/SurfaceControlEndpoint.h). Ends on SIGINT or
// SIGTERM and removes its sockets.

#include "Platform/BoardControlEndpoint.h"
#include "Platform/BoardFlashSimulator.h"
#include "Platform/BoardSimulator.h"
#include "Platform/BoardSocketServer.h"
#include "Platform/MotorBoardSimulator.h"
#include "Platform/SurfaceControlEndpoint.h"
#include "Platform/SurfaceBoardSimulator.h"
#include "Platform/SystemRoot.h"
#include "Platform/ThreadPriority.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <thread>

namespace
{
cBoardSocketServer* gServer = nullptr;
cBoardSocketServer* gControlServer = nullptr;

void StopOnSignal(int)
{
    if (gServer)
    {
        gServer->Stop();
    }
    if (gControlServer)
    {
        gControlServer->Stop();
    }
}

int Usage()
{
    std::fprintf(stderr, "usage: board-sim [--root <folder>] [<node path>]\n");
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    QString nodePath = QStringLiteral("/dev/kiv_usb_dsp");
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--root") == 0 && i + 1 < argc)
        {
            cSystemRoot::SetRoot(QString::fromLocal8Bit(argv[++i]));
        }
        else if (argv[i][0] == '/')
        {
            nodePath = QString::fromLocal8Bit(argv[i]);
        }
        else
        {
            return Usage();
        }
    }
    if (cSystemRoot::IsConsole() || cSystemRoot::Root().isEmpty())
    {
        std::fprintf(stderr, "board-sim: refusing to serve a node outside a sandbox root\n");
        return 1;
    }

    const QString socketPath = cSystemRoot::Path(nodePath);
    QDir().mkpath(QFileInfo(socketPath).absolutePath());

    // Every node takes firmware images (command 12); the DSP board's and the surface processing board's
    // nodes also answer the rest of their boards' frames.
    cBoardSimulator simulator;
    cSurfaceBoardSimulator surfaceBoard;
    cMotorBoardSimulator motorBoard;
    cBoardEndpoint* inner = nullptr;
    if (nodePath == QLatin1String("/dev/kiv_usb_dsp"))
    {
        inner = &simulator;
    }
    else if (nodePath == QLatin1String("/dev/kiv_usb_proc"))
    {
        inner = &surfaceBoard;
    }
    else if (nodePath == QLatin1String("/dev/kiv_usb_motor"))
    {
        inner = &motorBoard;
    }
    cFlashingBoardSimulator board(cFlashingBoardSimulator::VersionTextFor(nodePath), inner);
    cBoardSocketServer server(&board);
    QString error;
    if (!server.Listen(socketPath, &error))
    {
        std::fprintf(stderr, "board-sim: cannot serve %s: %s\n", qPrintable(socketPath), qPrintable(error));
        return 1;
    }
    const bool dspBoard = inner == &simulator;
    const bool controlled = inner != nullptr;
    cBoardControlEndpoint dspControl(&simulator);
    cSurfaceControlEndpoint surfaceControl(inner == &surfaceBoard ? &surfaceBoard : nullptr,
                                           inner == &motorBoard ? &motorBoard : nullptr);
    cBoardSocketServer controlServer(dspBoard ? static_cast<cBoardEndpoint*>(&dspControl) : &surfaceControl);
    const QString controlPath = cBoardControlEndpoint::ControlPathFor(socketPath);
    if (controlled && !controlServer.Listen(controlPath, &error))
    {
        std::fprintf(stderr, "board-sim: cannot serve %s: %s\n", qPrintable(controlPath), qPrintable(error));
        return 1;
    }
    gServer = &server;
    gControlServer = controlled ? &controlServer : nullptr;
    std::signal(SIGINT, StopOnSignal);
    std::signal(SIGTERM, StopOnSignal);
    std::thread controlThread;
    if (controlled)
    {
        controlThread = std::thread([&controlServer] { controlServer.Serve(); });
    }
    std::fprintf(stderr, "board-sim: serving %s\n", qPrintable(socketPath));
    // A board answers at once: the thread that serves the node keeps time like the console's action tick.
    ThreadPriority::RaiseCurrentThread();
    server.Serve();
    if (controlThread.joinable())
    {
        controlServer.Stop();
        controlThread.join();
    }
    gServer = nullptr;
    gControlServer = nullptr;
    return 0;
}
