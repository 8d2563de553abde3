#include "kit/XvfbDisplay.h"

#include "kit/WaitUntil.h"

#include <QFileInfo>
#include <QStringList>

#include <unistd.h>

namespace
{
constexpr int kFirstDisplay = 200;
constexpr int kDisplays = 700;
constexpr int kStartMs = 10000;

QString Socket(int display)
{
    return QStringLiteral("/tmp/.X11-unix/X%1").arg(display);
}

bool InUse(int display)
{
    return QFileInfo::exists(Socket(display)) || QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(display));
}
} // namespace

cXvfbDisplay::cXvfbDisplay(const QSize& screen)
{
    // Tests run side by side: each starts its search at a number of its own.
    const int first = kFirstDisplay + static_cast<int>(getpid() % kDisplays);
    for (int i = 0; i < kDisplays && !mRunning; ++i)
    {
        const int display = kFirstDisplay + (first - kFirstDisplay + i) % kDisplays;
        if (InUse(display))
        {
            continue;
        }
        mServer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        mServer.start(QStringLiteral("Xvfb"),
                      {QStringLiteral(":%1").arg(display), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                       QStringLiteral("-screen"), QStringLiteral("0"),
                       QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height())});
        if (!mServer.waitForStarted(kStartMs))
        {
            return;
        }
        mRunning = WaitUntil(
            [&] { return QFileInfo::exists(Socket(display)) || mServer.state() == QProcess::NotRunning; }, kStartMs);
        mRunning = mRunning && mServer.state() == QProcess::Running;
        if (mRunning)
        {
            mName = QStringLiteral(":%1").arg(display);
        }
        else if (mServer.state() != QProcess::NotRunning)
        {
            mServer.kill();
            mServer.waitForFinished(kStartMs);
        }
    }
}

cXvfbDisplay::~cXvfbDisplay()
{
    if (mServer.state() != QProcess::NotRunning)
    {
        mServer.terminate();
        if (!mServer.waitForFinished(kStartMs))
        {
            mServer.kill();
            mServer.waitForFinished(kStartMs);
        }
    }
}
