/*
 * Starts Xvfb as a child process and learns its display number through a pipe, then runs the two
 * tools on that display. mDisplay stays empty until the number has arrived, and Run refuses to
 * start a tool while it is empty, so after a failed start ScreenShot gives a null image and Tap,
 * Type and Key give false.
 */
#include "kit/XvfbDisplay.h"

#include <QElapsedTimer>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

cXvfbDisplay::cXvfbDisplay(const QString& screenShotProgram, const QString& inputProgram, const QSize& screen)
    : mScreenShotProgram(screenShotProgram)
    , mInputProgram(inputProgram)
{
    // Xvfb writes the display number it took on the descriptor it is given.
    int numberPipe[2];
    if (pipe(numberPipe) != 0)
    {
        return;
    }
    const int writeEnd = numberPipe[1];
    // Set before start, because setupChildProcess reads it in the child.
    mXvfb.mNumberDescriptor = writeEnd;
    mXvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("3"), QStringLiteral("-nolisten"),
                                         QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                                         QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height())});
    close(writeEnd);
    // Non-blocking, so that an empty pipe cannot hold the loop past its 10 seconds;
    // waitForFinished(20) below is the pause between tries and notices an Xvfb that has exited.
    fcntl(numberPipe[0], F_SETFL, O_NONBLOCK);
    QByteArray number;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 10000 && !number.endsWith('\n'))
    {
        char c = 0;
        if (read(numberPipe[0], &c, 1) == 1)
        {
            number.append(c);
            continue;
        }
        if (!mXvfb.waitForFinished(20) && mXvfb.state() == QProcess::NotRunning)
        {
            break;
        }
    }
    close(numberPipe[0]);
    if (number.trimmed().isEmpty())
    {
        mXvfb.kill();
        mXvfb.waitForFinished(5000);
        return;
    }
    mDisplay = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
}

void cXvfbDisplay::cXvfbProcess::setupChildProcess()
{
    // Runs in the child before Xvfb is executed and puts the pipe where "-displayfd 3" looks for
    // it.
    dup2(mNumberDescriptor, 3);
}

cXvfbDisplay::~cXvfbDisplay()
{
    if (mXvfb.state() != QProcess::NotRunning)
    {
        mXvfb.terminate();
        if (!mXvfb.waitForFinished(5000))
        {
            mXvfb.kill();
            mXvfb.waitForFinished(5000);
        }
    }
}

bool cXvfbDisplay::Run(const QString& program, const QStringList& arguments) const
{
    if (!IsRunning())
    {
        return false;
    }
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), mDisplay);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // A tool that takes over 10 seconds, crashes or exits with a code other than 0 counts as
    // failed.
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QImage cXvfbDisplay::ScreenShot(const QString& savePath) const
{
    // Deleted with its picture on return, by when QImage has loaded the file.
    QTemporaryDir folder;
    const QString path = savePath.isEmpty() ? folder.filePath(QStringLiteral("screen.png")) : savePath;
    if (!Run(mScreenShotProgram, {path}))
    {
        return QImage();
    }
    return QImage(path);
}

bool cXvfbDisplay::Tap(int x, int y) const
{
    return Run(mInputProgram, {QStringLiteral("tap"), QString::number(x), QString::number(y)});
}

bool cXvfbDisplay::Type(const QString& text) const
{
    return Run(mInputProgram, {QStringLiteral("type"), text});
}

bool cXvfbDisplay::Key(const QString& name) const
{
    return Run(mInputProgram, {QStringLiteral("key"), name});
}
