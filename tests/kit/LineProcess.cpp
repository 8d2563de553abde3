#include "kit/LineProcess.h"

#include "kit/WaitUntil.h"

#include <QRegularExpression>
#include <QTcpServer>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <signal.h>

cLineProcess::cLineProcess(const QString& name)
    : mName(name)
{
    mProcess.setProcessChannelMode(QProcess::MergedChannels);
}

cLineProcess::~cLineProcess()
{
    if (mProcess.state() == QProcess::NotRunning)
    {
        return;
    }
    Signal(SIGTERM);
    if (!mProcess.waitForFinished(10000))
    {
        mProcess.kill();
        mProcess.waitForFinished();
    }
}

void cLineProcess::Start(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
                         const QString& workingFolder)
{
    mProcess.setProcessEnvironment(environment);
    if (!workingFolder.isEmpty())
    {
        mProcess.setWorkingDirectory(workingFolder);
    }
    mProcess.start(program, arguments);
}

void cLineProcess::Send(const QString& line)
{
    mProcess.write((line + QLatin1Char('\n')).toLatin1());
}

QString cLineProcess::WaitForLine(const QString& pattern, int timeoutMs)
{
    const QRegularExpression expression(QLatin1Char('^') + pattern + QLatin1Char('$'));
    QString capture;
    WaitUntil(
        [&] {
            ReadLines();
            for (int i = 0; i < mUntaken.size(); ++i)
            {
                const QRegularExpressionMatch match = expression.match(mUntaken[i]);
                if (match.hasMatch())
                {
                    capture = match.lastCapturedIndex() >= 1 ? match.captured(1) : QStringLiteral("");
                    mUntaken.removeAt(i);
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
    if (capture.isNull())
    {
        ADD_FAILURE() << mName.toStdString() << " never printed " << pattern.toStdString() << "; it printed:\n"
                      << mLines.join(QLatin1Char('\n')).toStdString();
    }
    return capture;
}

QString cLineProcess::Ask(const QString& command, const QString& answerPattern)
{
    Send(command);
    return WaitForLine(answerPattern);
}

bool cLineProcess::AskUntil(const QString& command, const QString& answerPattern, const QString& expected,
                            int timeoutMs)
{
    return WaitUntil([&] { return Ask(command, answerPattern) == expected; }, timeoutMs);
}

bool cLineProcess::Printed(const QString& line)
{
    ReadLines();
    return mLines.contains(line);
}

QStringList cLineProcess::Lines()
{
    ReadLines();
    return mLines;
}

void cLineProcess::Signal(int signalNumber)
{
    if (mProcess.state() != QProcess::NotRunning)
    {
        ::kill(static_cast<pid_t>(mProcess.processId()), signalNumber);
    }
}

bool cLineProcess::WaitForExit(int timeoutMs)
{
    const bool ended = WaitUntil([&] { return mProcess.state() == QProcess::NotRunning; }, timeoutMs);
    ReadLines();
    return ended;
}

void cLineProcess::ReadLines()
{
    mBuffer += mProcess.readAll();
    int end;
    while ((end = mBuffer.indexOf('\n')) >= 0)
    {
        mLines.append(QString::fromLatin1(mBuffer.left(end)));
        mUntaken.append(mLines.back());
        mBuffer.remove(0, end + 1);
    }
}

quint16 FreeTcpPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress(QHostAddress::LocalHost), 0);
    return probe.serverPort();
}

quint16 FreeUdpPort()
{
    QUdpSocket probe;
    probe.bind(QHostAddress(QHostAddress::LocalHost), 0);
    return probe.localPort();
}
