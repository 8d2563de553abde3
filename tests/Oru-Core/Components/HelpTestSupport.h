#pragma once

// A help set written into a test's system root: the tag tree and the help map of the current help set and its
// pages, and the help archives of the help folder. Header only.

#include "Common/Shared/FileLocations.h"
#include "Oru-Core/UIModel/Storage/ArchiveManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace HelpSet
{
inline bool Write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The tag tree of the tests: a default page, a page with an anchor-only child and a page with an anchor whose
// child gives another anchor, a target the map does not know, and a target whose page lies outside the set.
inline QByteArray TagTree()
{
    return "<?xml version=\"1.0\"?>\n"
           "<TarvoHelpTree>\n"
           "  <node tag=\"Default\" target=\"Welcome\"/>\n"
           "  <node tag=\"Setup\" target=\"SetupPage\">\n"
           "    <node tag=\"Network\" target=\"#ip\"/>\n"
           "    <node tag=\"Memory\" target=\"MemoryPage#shows\">\n"
           "      <node tag=\"Usb\" target=\"#stick\"/>\n"
           "    </node>\n"
           "  </node>\n"
           "  <node tag=\"Broken\" target=\"Nowhere\"/>\n"
           "  <node tag=\"Escape\" target=\"Outside\"/>\n"
           "  <node tag=\"Long\" target=\"LongPage\"/>\n"
           "</TarvoHelpTree>\n";
}

inline QByteArray HelpMap()
{
    return "<?xml version=\"1.0\"?>\n"
           "<map>\n"
           "  <mapID target=\"Welcome\" url=\"welcome.html\"/>\n"
           "  <mapID target=\"SetupPage\" url=\"setup.html\"/>\n"
           "  <mapID target=\"MemoryPage\" url=\"pages/memory.html\"/>\n"
           "  <mapID target=\"Outside\" url=\"../../secret.html\"/>\n"
           "  <mapID target=\"LongPage\" url=\"long.html\"/>\n"
           "</map>\n";
}

// A page of many lines with a link at the top.
inline QByteArray LongPage()
{
    QByteArray page = "<html><body style=\"margin:0\"><a href=\"setup.html\" id=\"link\">Setup</a>";
    for (int i = 0; i < 400; ++i)
    {
        page += "<p>Line " + QByteArray::number(i) + "</p>";
    }
    return page + "</body></html>";
}

// The current help set of the system root, with its pages.
inline void WriteCurrent(const QByteArray& tags = TagTree(), const QByteArray& map = HelpMap())
{
    const QDir current(GetCurrentHelpDirectory());
    Write(current.filePath("tags.xml"), tags);
    Write(current.filePath("map.xml"), map);
    Write(current.filePath("welcome.html"), "<html><body>Welcome</body></html>");
    Write(current.filePath("setup.html"), "<html><body><a name=\"ip\">IP</a></body></html>");
    Write(current.filePath("pages/memory.html"), "<html><body><a name=\"shows\">Shows</a></body></html>");
    Write(current.filePath("long.html"), LongPage());
}

// A help archive of the help folder, "<locale>.tar.gz", holding the files given (relative name, content) at its
// top, as the firmware ships them.
inline bool WriteArchive(const QString& locale, const std::vector<std::pair<QString, QByteArray>>& files)
{
    const QString staging = QDir(GetTempDirectory()).filePath("help-" + locale);
    QStringList paths;
    QStringList names;
    qint64 total = 0;
    for (const auto& [name, content] : files)
    {
        const QString path = QDir(staging).filePath(name);
        if (!Write(path, content))
        {
            return false;
        }
        paths << path;
        names << name;
        total += content.size();
    }
    const QString archive = QDir(GetHelpDirectory()).filePath(locale + ".tar");
    QDir().mkpath(GetHelpDirectory());
    if (!cArchiveManager::Archive(paths, total, names, archive, cArchiveManager::COMPRESSION_NONE, nullptr))
    {
        return false;
    }
    const QString named = QDir(GetHelpDirectory()).filePath(locale + ".tar.gz");
    QFile::remove(named);
    return QFile::rename(archive, named);
}
} // namespace HelpSet
