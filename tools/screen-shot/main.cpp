// Saves what an X display shows (the whole screen) as a PNG file.
//
//   screen-shot <file.png>        (the display is DISPLAY's)
//
// The console program's touch screen runs on Xvfb when there is no display; this takes a picture of it, for a user
// without a VNC viewer and for the process tests. Exits 1 when the file cannot be written, 2 on bad arguments.

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: screen-shot <file.png>\n");
        return 2;
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
    {
        std::fprintf(stderr, "screen-shot: no screen\n");
        return 1;
    }
    const QPixmap picture = screen->grabWindow(0);
    if (picture.isNull() || !picture.save(QString::fromLocal8Bit(argv[1]), "PNG"))
    {
        std::fprintf(stderr, "screen-shot: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
