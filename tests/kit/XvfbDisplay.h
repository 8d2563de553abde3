#pragma once

#include <QImage>
#include <QProcess>
#include <QSize>
#include <QString>

// A private X display for a process test: Xvfb on a free display number (it picks one itself), 1024 x 768 in 24-bit
// colour unless another size is asked for, stopped when the object goes; and what the tools of the project do on it: a picture of the whole screen
// (screen-shot) and the touches and keys of a user (x-input).
class cXvfbDisplay
{
public:
    // The two tools (the programs' paths) and the size of the screen.
    cXvfbDisplay(const QString& screenShotProgram, const QString& inputProgram, const QSize& screen = QSize(1024, 768));
    ~cXvfbDisplay();

    cXvfbDisplay(const cXvfbDisplay&) = delete;
    cXvfbDisplay& operator=(const cXvfbDisplay&) = delete;

    // Whether Xvfb came up; the display's name (":<number>").
    bool IsRunning() const { return !mDisplay.isEmpty(); }
    const QString& Display() const { return mDisplay; }

    // The screen as it is now (a null image when the tool fails); saved as a PNG too when a path is given.
    QImage ScreenShot(const QString& savePath = QString()) const;
    bool Tap(int x, int y) const;
    bool Type(const QString& text) const;
    bool Key(const QString& name) const;

private:
    // Xvfb, which is given the write end of a pipe as its descriptor 3.
    class cXvfbProcess : public QProcess
    {
    public:
        int mNumberDescriptor = -1;

    protected:
        void setupChildProcess() override;
    };

    bool Run(const QString& program, const QStringList& arguments) const;

    QString mScreenShotProgram;
    QString mInputProgram;
    cXvfbProcess mXvfb;
    QString mDisplay;
};
