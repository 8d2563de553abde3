/*
 * Starts a unit program as a child process and talks to it in lines: commands go out with Send,
 * and answers are matched by regular expressions. The constructors differ in the options they
 * build and all end in the first one, which starts the process. A unit made beside a console also
 * keeps its address and a pointer to the sandbox, which FindConsole needs later.
 */
#include "kit/TestUnitProcess.h"

#include "kit/ConsoleSandbox.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

cTestUnitProcess::cTestUnitProcess(const QString& program, const QString& name, const QStringList& options)
    : cLineProcess(name)
{
    Start(program, QStringList{"--name", name} + options);
}

cTestUnitProcess::cTestUnitProcess(const QString& program, const QString& name, const cConsoleSandbox& console,
                                   const QStringList& options)
    : cTestUnitProcess(program, name, std::make_unique<cUnitAddress>(), console, options)
{
}

// The address is created before the process starts because its text is one of the options;
// ownership moves into the member only after the delegated constructor has returned.
cTestUnitProcess::cTestUnitProcess(const QString& program, const QString& name, std::unique_ptr<cUnitAddress> address,
                                   const cConsoleSandbox& console, const QStringList& options)
    : cTestUnitProcess(program, name,
                       QStringList{"--address", address->Text(), "--discovery-port",
                                   QString::number(console.DiscoveryPort()), "--discovery-ms", "100"} +
                           options)
{
    mAddress = std::move(address);
    // Only a pointer is kept, so the sandbox must outlive any later call of FindConsole.
    mConsole = &console;
}

std::unique_ptr<cTestUnitProcess> cTestUnitProcess::StartServing(const QString& program, const QString& name,
                                                                 const QStringList& options)
{
    // A port found free here can be taken by another test's process before the unit binds it; the unit then says
    // "ready 0", and another unit is started on other ports. A unit that says nothing is not tried again.
    constexpr int kAttempts = 3;
    std::unique_ptr<cTestUnitProcess> unit;
    for (int attempt = 0; attempt < kAttempts; ++attempt)
    {
        const quint16 port = FreeTcpPort();
        const quint16 discovery = FreeUdpPort();
        // On a retry the new unit is started before the assignment destroys the previous one,
        // whose destructor then asks it to quit.
        unit = std::make_unique<cTestUnitProcess>(
            program, name,
            QStringList{"--tcp-port", QString::number(port), "--discovery-port", QString::number(discovery)} +
                options);
        unit->mServedTCPPort = port;
        unit->mServedDiscoveryPort = discovery;
        const QString said = unit->WaitForLine("ready (\\d+)");
        unit->mReady = said == QString::number(port);
        if (unit->mReady || said.isNull())
        {
            break;
        }
    }
    // After three refused attempts the last unit is still returned, so callers must check IsReady.
    return unit;
}

cTestUnitProcess::~cTestUnitProcess()
{
    if (IsRunning())
    {
        Send("quit");
        WaitForExit(10000);
    }
}

int cTestUnitProcess::Quit()
{
    Send("quit");
    EXPECT_TRUE(WaitForExit(10000));
    if (ExitCode() != 0)
    {
        ADD_FAILURE() << Name().toStdString() << " ended with " << ExitCode() << "; it printed:\n"
                      << Lines().join(QLatin1Char('\n')).toStdString();
    }
    return ExitCode();
}

bool cTestUnitProcess::FindConsole(int timeoutMs)
{
    // Each of the two waits gets the full timeout, so with 15000 ms the call may take about 30
    // seconds.
    if (WaitForLine("ready (\\d+)", timeoutMs).isNull())
    {
        return false;
    }
    if (!mConsole)
    {
        ADD_FAILURE() << Name().toStdString() << " was not made beside a console";
        return false;
    }
    return Finds(*mConsole, timeoutMs);
}

bool cTestUnitProcess::Finds(const cConsoleSandbox& console, int timeoutMs)
{
    const QString name = console.UnitName();
    // The name is escaped in the pattern only, since a name like "A.1" would otherwise also match
    // "AB1".
    return AskUntil(QStringLiteral("found ") + name, QStringLiteral("found ") + QRegularExpression::escape(name) +
                                                         QStringLiteral(" (.*)"),
                    console.Address(), timeoutMs);
}
