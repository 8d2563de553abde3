#include "kit/TestUnitProcess.h"

#include <gtest/gtest.h>

cTestUnitProcess::cTestUnitProcess(const QString& program, const QString& name, const QStringList& options)
    : cLineProcess(name)
{
    Start(program, QStringList{"--name", name} + options);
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
