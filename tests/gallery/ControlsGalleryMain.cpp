// Renders the touch controls' gallery form into PNG files in the folder given on the command line and prints
// their paths. Runs on the offscreen platform.

#include "ControlsGalleryForm.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: ControlsGallery <folder>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList written = RenderControlsGallery(QString::fromLocal8Bit(argv[1]));
    for (const QString& path : written)
    {
        std::printf("%s\n", qPrintable(path));
    }
    return written.isEmpty() ? 1 : 0;
}
