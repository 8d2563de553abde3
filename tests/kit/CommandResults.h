#pragma once

// The answer a scripted command runner gives for a program that started and ended with the exit code, having
// written the output. Header only.

#include "Platform/CommandRunner.h"

#include <QByteArray>

inline sCommandResult FinishedCommand(int exitCode, const QByteArray& output = QByteArray())
{
    sCommandResult result;
    result.mStarted = true;
    result.mExitCode = exitCode;
    result.mOutput = output;
    return result;
}
