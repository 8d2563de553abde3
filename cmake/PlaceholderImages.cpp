// Draws stand-ins for pictures that are not part of the repository (see PlaceholderImages.cmake).
//
//   oru-placeholder-images (<file> <width> <height> <style> <name>)...
//
// style "frame": a dark background with a thin frame and the picture's name written small in a corner;
// style "tick": a green check mark on a transparent background. The suffix of the file decides the format.

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <cstdio>

namespace
{
QImage DrawFrame(int width, int height, const QString& name)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 0, height);
    gradient.setColorAt(0.0, QColor(58, 62, 70));
    gradient.setColorAt(1.0, QColor(22, 24, 28));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(QPen(QColor(110, 116, 128), 1));
    painter.drawRect(0, 0, width - 1, height - 1);
    QFont font = painter.font();
    font.setPixelSize(10);
    painter.setFont(font);
    painter.setPen(QColor(150, 156, 168));
    painter.drawText(QRect(6, height - 18, width - 12, 14), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("%1 (%2x%3)").arg(name).arg(width).arg(height));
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
    if (argc < 2 || (argc - 1) % 5 != 0)
    {
        std::fprintf(stderr, "usage: oru-placeholder-images (<file> <width> <height> <frame|tick> <name>)...\n");
        return 2;
    }
    for (int i = 1; i + 4 < argc; i += 5)
    {
        const QString file = QString::fromLocal8Bit(argv[i]);
        const int width = QString::fromLatin1(argv[i + 1]).toInt();
        const int height = QString::fromLatin1(argv[i + 2]).toInt();
        const QString style = QString::fromLatin1(argv[i + 3]);
        const QString name = QString::fromLocal8Bit(argv[i + 4]);
        if (width <= 0 || height <= 0)
        {
            std::fprintf(stderr, "oru-placeholder-images: bad size for %s\n", argv[i]);
            return 2;
        }
        const QImage image = style == QLatin1String("tick") ? DrawTick(width, height) : DrawFrame(width, height, name);
        if (!image.save(file))
        {
            std::fprintf(stderr, "oru-placeholder-images: cannot write %s\n", argv[i]);
            return 1;
        }
    }
    return 0;
}
