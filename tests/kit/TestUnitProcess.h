#pragma once

#include "kit/LineProcess.h"

// One unit of the network side in a process of its own (tests/helpers/KivNetTestUnit.cpp), driven by the
// commands that program lists: another console, or a remote control, as far as the bus can tell.
class cTestUnitProcess : public cLineProcess
{
public:
    cTestUnitProcess(const QString& program, const QString& name, const QStringList& options);
    // Asks a unit still running to quit.
    ~cTestUnitProcess() override;

    // Asks the unit to quit and gives its exit code (a failure names everything printed unless it is 0).
    int Quit();
};
