// Draws one family of the console's pictures into a folder, with the Qt resource file that compiles them into the
// program under the names the programs load (see ConsolePictures.cmake).
//
//   oru-console-pictures <folder> <bundle> [console|surface-buttons|meter-digits|launcher|updater]
//
// Writes <folder>/<file> for every picture and <folder>/<bundle>.qrc naming them all. The console family (the
// default) holds the icons, connectors, logos, textures, fader caps, the shell's buttons and the effect rack's
// pictures; the others are the surface's buttons, the meter scales' digits and the two update programs' windows.

#include "Painting.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTextStream>

#include <cstdio>
#include <vector>

namespace
{
void PutLittleEndian(QByteArray& bytes, quint32 value, int size)
{
    for (int i = 0; i < size; ++i)
    {
        bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// The window backgrounds are 32-bit bitmaps, which QImage writes only with 24 bits: an uncompressed bottom-up
// bitmap of 32 bits a pixel (blue, green, red, unused), written here.
bool SaveBitmap32(const QImage& picture, const QString& path)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const quint32 pixels = static_cast<quint32>(image.width()) * static_cast<quint32>(image.height()) * 4u;
    QByteArray bytes;
    bytes.reserve(static_cast<int>(54 + pixels));
    bytes.append("BM", 2);
    PutLittleEndian(bytes, 54u + pixels, 4);
    PutLittleEndian(bytes, 0, 4);
    PutLittleEndian(bytes, 54, 4);
    PutLittleEndian(bytes, 40, 4);
    PutLittleEndian(bytes, static_cast<quint32>(image.width()), 4);
    PutLittleEndian(bytes, static_cast<quint32>(image.height()), 4);
    PutLittleEndian(bytes, 1, 2);
    PutLittleEndian(bytes, 32, 2);
    PutLittleEndian(bytes, 0, 4); // no compression
    PutLittleEndian(bytes, pixels, 4);
    PutLittleEndian(bytes, 2835, 4); // 72 dots an inch
    PutLittleEndian(bytes, 2835, 4);
    PutLittleEndian(bytes, 0, 4);
    PutLittleEndian(bytes, 0, 4);
    for (int y = image.height() - 1; y >= 0; --y)
    {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
        {
            PutLittleEndian(bytes, line[x] & 0x00FFFFFFu, 4);
        }
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

bool Save(const QImage& image, const QString& path)
{
    return path.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive) ? SaveBitmap32(image, path) : image.save(path);
}
} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    const QString family = argc == 4 ? QString::fromLatin1(argv[3]) : QStringLiteral("console");
    std::vector<const Pictures::sPicture*> tables;
    std::vector<bool (*)(const Pictures::tEmitter&)> drawers;
    if (family == QLatin1String("console"))
    {
        tables = {Pictures::kIconPictures,      Pictures::kSocketPictures,      Pictures::kLogoPictures,
                  Pictures::kTexturePictures,   Pictures::kFaderPictures,       Pictures::kShellPictures,
                  Pictures::kTransportPictures, Pictures::kEQTypeSwitchPictures, Pictures::kAutoMixerPictures};
        drawers = {Pictures::DrawFXPictures, Pictures::DrawCompSkinPictures};
    }
    else if (family == QLatin1String("surface-buttons"))
    {
        drawers = {Pictures::DrawSurfaceButtonPictures};
    }
    else if (family == QLatin1String("meter-digits"))
    {
        tables = {Pictures::kMeterDigitPictures};
    }
    else if (family == QLatin1String("launcher"))
    {
        tables = {Pictures::kLauncherPictures};
    }
    else if (family == QLatin1String("updater"))
    {
        tables = {Pictures::kUpdaterPictures};
    }
    if (argc < 3 || argc > 4 || (tables.empty() && drawers.empty()))
    {
        std::fprintf(stderr, "usage: oru-console-pictures <folder> <bundle> "
                             "[console|surface-buttons|meter-digits|launcher|updater]\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral(".")))
    {
        std::fprintf(stderr, "oru-console-pictures: cannot make %s\n", argv[1]);
        return 1;
    }
    QString qrc = QStringLiteral("<RCC>\n  <qresource prefix=\"/\">\n");
    for (const Pictures::sPicture* table : tables)
    {
        for (const Pictures::sPicture* picture = table; picture->mResource; ++picture)
        {
            // The resource keeps its name through the alias; the file on disk carries no blanks.
            const QString resource = QString::fromLatin1(picture->mResource).mid(2);
            QString file = resource;
            file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
            QImage image = Pictures::Transparent(picture->mWidth, picture->mHeight);
            picture->mDraw(image);
            if (!Save(image, folder.filePath(file)))
            {
                std::fprintf(stderr, "oru-console-pictures: cannot write %s\n", qPrintable(file));
                return 1;
            }
            qrc += QStringLiteral("    <file alias=\"%1\">%2</file>\n").arg(resource, file);
        }
    }
    const auto emitter = [&folder, &qrc](const QString& resource, const QImage& image) {
        QString file = resource.mid(2);
        file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
        if (!Save(image, folder.filePath(file)))
        {
            std::fprintf(stderr, "oru-console-pictures: cannot write %s\n", qPrintable(file));
            return false;
        }
        qrc += QStringLiteral("    <file alias=\"%1\">%2</file>\n").arg(resource.mid(2), file);
        return true;
    };
    for (const auto draw : drawers)
    {
        if (!draw(emitter))
        {
            return 1;
        }
    }
    qrc += QStringLiteral("  </qresource>\n</RCC>\n");
    QFile out(folder.filePath(QString::fromLocal8Bit(argv[2]) + QStringLiteral(".qrc")));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(qrc.toUtf8()) != qrc.toUtf8().size())
    {
        std::fprintf(stderr, "oru-console-pictures: cannot write the resource file\n");
        return 1;
    }
    return 0;
}
