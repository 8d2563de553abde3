#pragma once

#include "kit/LineProcess.h"

class cConsoleSandbox;

// One unit of the network side in a process of its own (tests/helpers/KivNetTestUnit.cpp), driven by the
// commands that program lists: another console, or a remote control, as far as the bus can tell.
class cTestUnitProcess : public cLineProcess
{
public:
    cTestUnitProcess(const QString& program, const QString& name, const QStringList& options);
    // A unit beside the console of the sandbox: a TCP port of its own, the console's TCP and discovery ports,
    // a discovery every 100 ms.
    cTestUnitProcess(const QString& program, const QString& name, const cConsoleSandbox& console);
    // Asks a unit still running to quit.
    ~cTestUnitProcess() override;

    // Asks the unit to quit and gives its exit code (a failure names everything printed unless it is 0).
    int Quit();
    // The unit is ready and has found the sandbox's console by its name, on loopback (a test failure names
    // everything printed when not within the time).
    bool FindConsole(int timeoutMs = 15000);
};
