// Draws the console's pictures (icons, connectors, logos, textures, fader caps, the shell's buttons) into a folder, with the Qt resource
// file that compiles them into the program under the names the programs load (see ConsolePictures.cmake).
//
//   oru-console-pictures <folder> <bundle>
//
// Writes <folder>/<file> for every picture and <folder>/<bundle>.qrc naming them all.

#include "Painting.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: oru-console-pictures <folder> <bundle>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral(".")))
    {
        std::fprintf(stderr, "oru-console-pictures: cannot make %s\n", argv[1]);
        return 1;
    }
    QString qrc = QStringLiteral("<RCC>\n  <qresource prefix=\"/\">\n");
    for (const Pictures::sPicture* family : {Pictures::kIconPictures, Pictures::kSocketPictures,
                                             Pictures::kLogoPictures, Pictures::kTexturePictures,
                                             Pictures::kFaderPictures, Pictures::kShellPictures,
                                             Pictures::kTransportPictures, Pictures::kEQTypeSwitchPictures,
                                             Pictures::kAutoMixerPictures})
    {
        for (const Pictures::sPicture* picture = family; picture->mResource; ++picture)
        {
            // The resource keeps its name through the alias; the file on disk carries no blanks.
            const QString resource = QString::fromLatin1(picture->mResource).mid(2);
            QString file = resource;
            file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
            QImage image = Pictures::Transparent(picture->mWidth, picture->mHeight);
            picture->mDraw(image);
            if (!image.save(folder.filePath(file)))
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
        if (!image.save(folder.filePath(file)))
        {
            std::fprintf(stderr, "oru-console-pictures: cannot write %s\n", qPrintable(file));
            return false;
        }
        qrc += QStringLiteral("    <file alias=\"%1\">%2</file>\n").arg(resource.mid(2), file);
        return true;
    };
    const bool drawn = Pictures::DrawFXPictures(emitter) && Pictures::DrawCompSkinPictures(emitter);
    if (!drawn)
    {
        return 1;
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
