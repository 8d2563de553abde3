#pragma once

#include <QByteArray>

#include <sys/types.h>

// A private X server for the tests that need a real one (the platform's drag and drop, which the offscreen
// platform does not run): Xvfb on a display number it picks itself, stopped again by the destructor. A test
// program's main starts it before the QApplication and points DISPLAY at it.
class cXvfbServer
{
public:
    // Starts the server and waits (at most timeoutMs) until it reports its display; IsRunning tells whether it did.
    explicit cXvfbServer(int timeoutMs = 10000);
    ~cXvfbServer();

    cXvfbServer(const cXvfbServer&) = delete;
    cXvfbServer& operator=(const cXvfbServer&) = delete;

    bool IsRunning() const { return mPid > 0 && !mDisplay.isEmpty(); }
    // ":<number>", empty when the server did not come up.
    const QByteArray& GetDisplay() const { return mDisplay; }

private:
    pid_t mPid = -1;
    QByteArray mDisplay;
};
