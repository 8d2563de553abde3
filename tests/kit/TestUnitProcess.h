#pragma once

#include "kit/LineProcess.h"
#include "kit/UnitAddress.h"

#include <memory>

class cConsoleSandbox;

// One unit of the network side in a process of its own (tests/helpers/KivNetTestUnit.cpp), driven by the
// commands that program lists: another console, or a remote control, as far as the bus can tell.
class cTestUnitProcess : public cLineProcess
{
public:
    cTestUnitProcess(const QString& program, const QString& name, const QStringList& options);
    // A unit beside the console of the sandbox, in its system: a loopback address of its own with the console's
    // ports, the console's discovery port, a discovery every 100 ms, and the options given.
    cTestUnitProcess(const QString& program, const QString& name, const cConsoleSandbox& console,
                     const QStringList& options = {});
    // A unit serving a free TCP port of its own, with a discovery port of its own and the options given; waits
    // for its "ready" line (a test failure naming everything printed when it does not come).
    static std::unique_ptr<cTestUnitProcess> StartServing(const QString& program, const QString& name,
                                                          const QStringList& options);
    // Asks a unit still running to quit.
    ~cTestUnitProcess() override;

    // Asks the unit to quit and gives its exit code (a failure names everything printed unless it is 0).
    int Quit();
    // The unit is ready and has found the sandbox's console by its name, at the console's address (a test
    // failure names everything printed when not within the time).
    bool FindConsole(int timeoutMs = 15000);
    // The unit has found that console by its name at its address.
    bool Finds(const cConsoleSandbox& console, int timeoutMs = 15000);
    // The address of a unit made beside a console (empty otherwise).
    QString Address() const { return mAddress ? mAddress->Text() : QString(); }
    // The ports of a unit made by StartServing (0 otherwise), and whether it said it was ready.
    quint16 ServedTCPPort() const { return mServedTCPPort; }
    quint16 ServedDiscoveryPort() const { return mServedDiscoveryPort; }
    bool IsReady() const { return mReady; }

private:
    cTestUnitProcess(const QString& program, const QString& name, std::unique_ptr<cUnitAddress> address,
                     const cConsoleSandbox& console, const QStringList& options);

    std::unique_ptr<cUnitAddress> mAddress;
    const cConsoleSandbox* mConsole = nullptr;
    quint16 mServedTCPPort = 0;
    quint16 mServedDiscoveryPort = 0;
    bool mReady = false;
};
