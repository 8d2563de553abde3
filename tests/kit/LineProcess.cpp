#include "kit/LineProcess.h"

#include "kit/Claims.h"
#include "kit/WaitUntil.h"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTcpServer>
#include <QUdpSocket>

#include <algorithm>
#include <deque>
#include <mutex>
#include <utility>

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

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

namespace
{
// The kernel hands out ports for a moment (a bind to port 0, every outgoing connection) from its ephemeral
// range: a port from there, free when asked, can be taken by any process's next connection before the program
// it is meant for binds it. Test ports are picked at random from the 12000 ports below that range instead.
std::pair<int, int> TestPortRange()
{
    int ephemeralFirst = 32768;
    QFile range(QStringLiteral("/proc/sys/net/ipv4/ip_local_port_range"));
    if (range.open(QIODevice::ReadOnly))
    {
        bool ok = false;
        const int first = range.readAll().simplified().split(' ').value(0).toInt(&ok);
        if (ok && first > 2048)
        {
            ephemeralFirst = first;
        }
    }
    return {std::max(1024, ephemeralFirst - 12000), ephemeralFirst};
}

// A port free at the probe stays free only until someone binds it: the program it is picked for binds it
// seconds later, after its start, and a test running beside this one may pick the same port meanwhile (its
// console would then answer this test's units). A picked port is claimed with a lock on a file named after it,
// which every test process on the machine respects and the kernel lets go when the process ends. A process keeps
// its latest claims only: by the time a claim is let go, its program has long bound the port or ended.
bool ClaimPort(quint16 port)
{
    constexpr std::size_t kClaimsKept = 64;
    static std::mutex mutex;
    static std::deque<int> claims;
    const int claim = Claims::Claim(QStringLiteral("oru-test-ports"), QString::number(port));
    if (claim == Claims::kTaken)
    {
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex);
    if (claim >= 0)
    {
        claims.push_back(claim);
    }
    if (claims.size() > kClaimsKept)
    {
        Claims::Release(claims.front());
        claims.pop_front();
    }
    return true;
}

// A port of that range that is free now and claimed by no other test, or 0 when none was found.
template <typename IsFree>
quint16 RandomFreePort(IsFree isFree)
{
    const std::pair<int, int> range = TestPortRange();
    for (int attempt = 0; attempt < 200; ++attempt)
    {
        const auto port = static_cast<quint16>(QRandomGenerator::global()->bounded(range.first, range.second));
        if (isFree(port) && ClaimPort(port))
        {
            return port;
        }
    }
    return 0;
}
} // namespace

quint16 FreeTcpPort()
{
    return RandomFreePort([](quint16 port) {
        QTcpServer probe;
        return probe.listen(QHostAddress(QHostAddress::LocalHost), port);
    });
}

quint16 FreeUdpPort()
{
    return RandomFreePort([](quint16 port) {
        QUdpSocket probe;
        // Without sharing: a socket that shares the port (as the units' discovery does) makes this bind fail.
        return probe.bind(QHostAddress(QHostAddress::LocalHost), port, QAbstractSocket::DontShareAddress);
    });
}
