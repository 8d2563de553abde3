/*
 * Polls until the condition holds: each pass handles events, runs the extra step and tests the
 * condition before the clock, so even a timeout of 0 gives one try.
 */
#include "kit/WaitUntil.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs, const std::function<void()>& eachPass)
{
    QElapsedTimer timer;
    timer.start();
    for (;;)
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (eachPass)
        {
            eachPass();
        }
        if (condition())
        {
            return true;
        }
        if (timer.elapsed() > timeoutMs)
        {
            return false;
        }
        QThread::msleep(1);
    }
}
