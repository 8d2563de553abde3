#pragma once

#include <QProcess>
#include <QSize>
#include <QString>

// An X server of the test's own (Xvfb) on a display number nobody uses, for process tests whose programs must draw
// on a real X display (windows mapped, the pointer moved by the X test extension). It is stopped with the object.
class cXvfbDisplay
{
public:
    // Starts Xvfb with one screen of that size; IsRunning says whether it came up.
    explicit cXvfbDisplay(const QSize& screen);
    ~cXvfbDisplay();

    cXvfbDisplay(const cXvfbDisplay&) = delete;
    cXvfbDisplay& operator=(const cXvfbDisplay&) = delete;

    bool IsRunning() const { return mRunning; }
    // ":<number>", the DISPLAY value of the server.
    QString Name() const { return mName; }

private:
    QProcess mServer;
    QString mName;
    bool mRunning = false;
};
