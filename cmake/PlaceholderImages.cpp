// Draws stand-ins for pictures that are not part of the repository (see PlaceholderImages.cmake).
//
//   oru-placeholder-images (<file> <width> <height> <style>)...
//
// style "frame": a light background between dark bands, with a thin frame; style "plain": the light background
// alone, with the frame; style "tick": a green check mark on a transparent background. Nothing is written on the
// pictures: the programs place their own texts on them. The suffix of the file decides the format.

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <cstdio>

namespace
{
// A light body (dark texts stay readable on it) with a thin frame.
QImage DrawPlain(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient body(0, 0, 0, height);
    body.setColorAt(0.0, QColor(232, 232, 228));
    body.setColorAt(1.0, QColor(196, 198, 200));
    painter.fillRect(image.rect(), body);
    painter.setPen(QPen(QColor(110, 116, 128), 1));
    painter.drawRect(0, 0, width - 1, height - 1);
    return image;
}

// The light body between dark bands at the top and the bottom, as on the console's own window backgrounds:
// dark texts go on the body, white texts on the bands.
QImage DrawFrame(int width, int height)
{
    QImage image = DrawPlain(width, height);
    QPainter painter(&image);
    const int topBand = height / 6;
    const int bottomBand = qMax(24, height / 15);
    painter.fillRect(QRect(1, 1, width - 2, topBand - 1), QColor(40, 44, 52));
    painter.fillRect(QRect(1, height - bottomBand, width - 2, bottomBand - 1), QColor(40, 44, 52));
    return image;
}

QImage DrawTick(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath mark;
    mark.moveTo(width * 0.15, height * 0.55);
    mark.lineTo(width * 0.40, height * 0.80);
    mark.lineTo(width * 0.85, height * 0.20);
    painter.setPen(QPen(QColor(40, 200, 70), width * 0.14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(mark);
    return image;
}
} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    if (argc < 2 || (argc - 1) % 4 != 0)
    {
        std::fprintf(stderr, "usage: oru-placeholder-images (<file> <width> <height> <frame|plain|tick>)...\n");
        return 2;
    }
    for (int i = 1; i + 3 < argc; i += 4)
    {
        const QString file = QString::fromLocal8Bit(argv[i]);
        const int width = QString::fromLatin1(argv[i + 1]).toInt();
        const int height = QString::fromLatin1(argv[i + 2]).toInt();
        const QString style = QString::fromLatin1(argv[i + 3]);
        if (width <= 0 || height <= 0)
        {
            std::fprintf(stderr, "oru-placeholder-images: bad size for %s\n", argv[i]);
            return 2;
        }
        const QImage image = style == QLatin1String("tick")    ? DrawTick(width, height)
                             : style == QLatin1String("plain") ? DrawPlain(width, height)
                                                               : DrawFrame(width, height);
        if (!image.save(file))
        {
            std::fprintf(stderr, "oru-placeholder-images: cannot write %s\n", argv[i]);
            return 1;
        }
    }
    return 0;
}
