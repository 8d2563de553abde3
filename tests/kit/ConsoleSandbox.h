#pragma once

#include "kit/LineProcess.h"
#include "kit/TempSystemRoot.h"
#include "kit/UnitAddress.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

// A console in a sandbox of its own, with the real programs: a temporary system root (also this process's
// root while the object lives) with what the console computer's installation leaves there (the network settings
// file and the system's version file) and the stand-in factory content (kit/FactoryContent.h) and help set
// (kit/StandInHelp.h), the board simulator serving the board nodes inside it, and the console program started
// there on a loopback address of its own (kit/UnitAddress.h; its network settings file says it, as an installed
// console's says its address) with the console's own ports, and a discovery port of its own system, so that
// tests and benchmarks can run side by side: consoles of one test join one system (JoinSystemOf) and find each
// other, consoles of other tests never meet them. The console's output (its debug lines) is read as lines; the
// simulated DSP memories are read back through the board simulator's control socket. The board simulators run
// as long as the object: a console stopped and started again finds its boards, and the stage boxes on its
// link, as it left them.
class cConsoleSandbox
{
public:
    static constexpr const char* kDSPBoardNode = "/dev/kiv_usb_dsp";
    static constexpr const char* kProcessingBoardNode = "/dev/kiv_usb_proc";
    static constexpr const char* kMotorBoardNode = "/dev/kiv_usb_motor";
    // The name the console answers to on the network.
    static constexpr const char* kUnitName = "Tarvo";

    // The console program and the board simulator program.
    cConsoleSandbox(const QString& consoleProgram, const QString& boardSimulatorProgram);
    // Stops the console (SIGTERM) and then the simulators.
    ~cConsoleSandbox();

    cConsoleSandbox(const cConsoleSandbox&) = delete;
    cConsoleSandbox& operator=(const cConsoleSandbox&) = delete;

    // From now on this console finds, and is found by, the consoles of the other's system (its discovery port);
    // before the console starts.
    void JoinSystemOf(const cConsoleSandbox& other) { mDiscoveryPort = other.mDiscoveryPort; }
    // The name the console answers to on the network from its next start ("UnitName.dat"; kUnitName at first).
    void SetUnitName(const QString& name);
    QString UnitName() const { return mUnitName; }
    // An environment variable for the console's next starts (ORU_KIVNET_HEARTBEAT_MS, say).
    void SetEnvironment(const QString& name, const QString& value) { mEnvironment.insert(name, value); }
    // Serves the nodes (the three boards by default); true once every node and its control socket are served.
    bool StartBoards(const QStringList& nodes = {kDSPBoardNode, kProcessingBoardNode, kMotorBoardNode});
    // Sends a signal to the simulator of one node started by StartBoards (SIGSTOP holds a board, SIGCONT lets it
    // go on); false when none serves it.
    bool SignalBoard(const QString& node, int signalNumber);
    // Starts the console program in the sandbox root as its working folder (again, once a former run ended). Its
    // windows are offscreen unless a display is set.
    void StartConsole(const QStringList& arguments = {QStringLiteral("nodialog")});
    // The X display (":99") the console's windows go to from the next start on; empty: offscreen.
    void SetDisplay(const QString& display) { mDisplay = display; }
    // Waits for the console's "Booted" line.
    bool WaitForBoot(int timeoutMs = 30000);
    // Sends SIGTERM, the sandbox's power switch, and waits for the console to end; true when it ended in time.
    bool StopConsole(int timeoutMs = 30000);

    cLineProcess& Console() { return *mConsole; }
    QString Root() const { return mRoot.Root(); }
    // A console path inside the sandbox.
    QString Path(const QString& consolePath) const { return mRoot.Path(consolePath); }
    // The event log file as it is on disk.
    QString EventLog() const;
    // The console's own address, and its ports there (those of every console).
    QString Address() const { return mAddress.Text(); }
    quint16 TCPPort() const { return mTCPPort; }
    quint16 DiscoveryPort() const { return mDiscoveryPort; }
    // The port of the console's TCP MIDI server.
    quint16 MIDIPort() const { return mMIDIPort; }

    // One word of a DSP memory ('x', 'y' or 'p') of the simulated DSP board; false when the simulator does not
    // answer.
    bool ReadDSPWord(int dsp, char memory, std::uint16_t address, std::uint32_t* word) const;

    // One request to the control socket of a board node's simulator (Platform/BoardControlEndpoint.h for the
    // DSP board, Platform/SurfaceControlEndpoint.h for the surface boards) and its reply; a null array when
    // the simulator does not answer.
    QByteArray ControlRequest(const QString& node, const QByteArray& request) const;

    // The console's peak resident memory in kB (VmHWM), or -1 when it is not running.
    long PeakResidentKilobytes() const;
    // The CPU time the console has used so far, user and system, in seconds (all its threads), or -1 when it is
    // not running.
    double CPUSeconds() const;

private:
    cUnitAddress mAddress;
    cTempSystemRoot mRoot;
    QString mConsoleProgram;
    QString mBoardSimulatorProgram;
    quint16 mTCPPort;
    quint16 mDiscoveryPort;
    quint16 mMIDIPort;
    QString mDisplay;
    QProcessEnvironment mEnvironment;
    QString mUnitName = QString::fromLatin1(kUnitName);
    std::vector<std::unique_ptr<cLineProcess>> mBoards;
    QStringList mBoardNodes;
    std::unique_ptr<cLineProcess> mConsole;
};
