#include "kit/ConsoleSandbox.h"

#include "Platform/BoardControlEndpoint.h"
#include "Platform/BoardDevice.h"
#include "Platform/BoardDeviceLinks.h"
#include "kit/FactoryContent.h"
#include "kit/StandInHelp.h"
#include "kit/WaitUntil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <signal.h>
#include <unistd.h>

namespace
{
// What the console computer's installation leaves: the network settings (static; the sandbox's address is the
// unit's own loopback address, where the factory's would be 192.168.1.50) and the system's version file.
QByteArray NetworkSettings(const QString& address)
{
    return "# This file describes the network interfaces available on your system\n"
           "# and how to activate them. For more information, see interfaces(5).\n"
           "# The loopback network interface\nauto lo\niface lo inet loopback\n"
           "# The primary network interface\nauto eth0\niface eth0 inet static\n"
           "address " + address.toLatin1() + "\nnetmask 255.0.0.0\ngateway 127.0.0.1\n";
}
const char* const kSystemVersion = "Sandbox stand-in system\n";

void WriteInstalledFile(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    {
        file.write(text);
    }
}
} // namespace

cConsoleSandbox::cConsoleSandbox(const QString& consoleProgram, const QString& boardSimulatorProgram)
    : mConsoleProgram(consoleProgram)
    , mBoardSimulatorProgram(boardSimulatorProgram)
    , mTCPPort(51321)
    , mDiscoveryPort(FreeUdpPort())
    , mMIDIPort(51325)
    , mConsole(std::make_unique<cLineProcess>(QStringLiteral("Oru-Firmware")))
{
    WriteInstalledFile(Path(QStringLiteral("/etc/network/interfaces")), NetworkSettings(Address()));
    WriteInstalledFile(Path(QStringLiteral("/home/ubuntu/.Version")), kSystemVersion);
    // A freshly installed console has what the maker ships beside the program; but the stand-in factory show,
    // which the console would store at its first start, a whole show's work racing the test's own scene and show
    // work in every fresh console (the factory show has its tests of its own).
    FactoryContent::Install(Root(), false);
    InstallStandInHelp(Root());
}

cConsoleSandbox::~cConsoleSandbox()
{
    // The console goes before the boards it talks to.
    mConsole.reset();
    mBoards.clear();
}

bool cConsoleSandbox::StartBoards(const QStringList& nodes)
{
    for (const QString& node : nodes)
    {
        mBoards.push_back(std::make_unique<cLineProcess>(QStringLiteral("board-sim ") + node));
        mBoardNodes.append(node);
        mBoards.back()->Start(mBoardSimulatorProgram, {QStringLiteral("--root"), Root(), node});
    }
    return WaitUntil(
        [&] {
            // The node is served before its control socket, and a socket's file is there a moment before it
            // listens: once the control socket answers (an unknown request), both are served.
            for (const QString& node : nodes)
            {
                if (!QFileInfo::exists(Path(cBoardControlEndpoint::ControlPathFor(node))) ||
                    ControlRequest(node, "ready?").isNull())
                {
                    return false;
                }
            }
            return true;
        },
        10000);
}

bool cConsoleSandbox::SignalBoard(const QString& node, int signalNumber)
{
    const int index = mBoardNodes.lastIndexOf(node);
    if (index < 0)
    {
        return false;
    }
    mBoards[static_cast<size_t>(index)]->Signal(signalNumber);
    return true;
}

void cConsoleSandbox::SetUnitName(const QString& name)
{
    WriteInstalledFile(Path(QStringLiteral("/home/ubuntu/PersistentData/UnitName.dat")), name.toLatin1());
    mUnitName = name;
}

void cConsoleSandbox::StartConsole(const QStringList& arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(mEnvironment);
    environment.insert(QStringLiteral("ORU_SANDBOX_ROOT"), Root());
    environment.remove(QStringLiteral("ORU_KIVNET_TCP_PORT"));
    environment.remove(QStringLiteral("ORU_MIDI_TCP_PORT"));
    environment.insert(QStringLiteral("ORU_KIVNET_DISCOVERY_PORT"), QString::number(mDiscoveryPort));
    if (mDisplay.isEmpty())
    {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    else
    {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // The screens paint without OpenGL: the X platform then loads no GL driver, whose libraries keep what
        // they allocate until the end of the run.
        environment.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("none"));
        environment.insert(QStringLiteral("DISPLAY"), mDisplay);
    }
    mConsole = std::make_unique<cLineProcess>(QStringLiteral("Oru-Firmware"));
    mConsole->Start(mConsoleProgram, arguments, environment, Root());
}

bool cConsoleSandbox::WaitForBoot(int timeoutMs)
{
    return !mConsole->WaitForLine(QStringLiteral("Booted"), timeoutMs).isNull();
}

bool cConsoleSandbox::StopConsole(int timeoutMs)
{
    mConsole->Signal(SIGTERM);
    return mConsole->WaitForExit(timeoutMs);
}

QString cConsoleSandbox::EventLog() const
{
    QFile file(Path(QStringLiteral("/home/ubuntu/PersistentData/EventLogs/EventLog.log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

bool cConsoleSandbox::ReadDSPWord(int dsp, char memory, std::uint16_t address, std::uint32_t* word) const
{
    const QByteArray reply = ControlRequest(QLatin1String(kDSPBoardNode),
                                            QStringLiteral("read %1 %2 %3").arg(dsp).arg(QLatin1Char(memory)).arg(address).toLatin1());
    bool ok = false;
    *word = reply.toUInt(&ok, 0);
    return ok;
}

QByteArray cConsoleSandbox::ControlRequest(const QString& node, const QByteArray& request) const
{
    // This sandbox's socket, whichever root the process has now (a test may run several sandboxes).
    auto control = std::make_unique<cSeqPacketBoardDevice>();
    if (!control->Connect(Path(cBoardControlEndpoint::ControlPathFor(node))) ||
        control->Write(reinterpret_cast<const std::uint8_t*>(request.constData()),
                       static_cast<std::size_t>(request.size())) != request.size())
    {
        return QByteArray();
    }
    std::vector<std::uint8_t> reply(65536);
    const long got = control->Read(reply.data(), reply.size(), 2000);
    if (got <= 0)
    {
        return QByteArray();
    }
    return QByteArray(reinterpret_cast<const char*>(reply.data()), static_cast<int>(got));
}

double cConsoleSandbox::CPUSeconds() const
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(mConsole->ProcessId()));
    if (!mConsole->IsRunning() || !stat.open(QIODevice::ReadOnly))
    {
        return -1;
    }
    // The fields after the command's name (which may hold spaces and parentheses), from the state (field 3) on:
    // utime and stime are fields 14 and 15, in clock ticks.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
    {
        return -1;
    }
    const double ticks = static_cast<double>(fields[11].toLongLong() + fields[12].toLongLong());
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

long cConsoleSandbox::PeakResidentKilobytes() const
{
    QFile status(QStringLiteral("/proc/%1/status").arg(mConsole->ProcessId()));
    if (!mConsole->IsRunning() || !status.open(QIODevice::ReadOnly))
    {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n'))
    {
        if (line.startsWith("VmHWM:"))
        {
            return line.mid(6).trimmed().split(' ').value(0).toLong();
        }
    }
    return -1;
}
