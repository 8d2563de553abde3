// factory-content <folder>: writes the stand-ins of what the maker ships beside the console program into the
// folder, laid out as the console's own folders (its "home/ubuntu/PersistentData/..."), for the sandbox set-ups to
// copy into a sandbox root: the factory effect library (FactoryEffectPresets.h) in the library manager's own file
// format, written by the library manager itself, with its "Version.txt"; and the "Version.txt" of the factory
// shows, whose show the console's show manager stores from the console's defaults at the sandbox's first start
// (cShowManager::StoreStandInFactoryShow). Every file says it is a stand-in.
// Exit status 0 when every file is in place, 1 when one could not be made, 2 for a wrong call.

#include "FactoryEffectPresets.h"

#include "Common/Shared/FileLocations.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/UIModel/Storage/FileManager.h"
#include "Oru-Core/UIModel/Storage/LibraryManager.h"
#include "Platform/SystemRoot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace
{
const char kLibraryVersion[] =
    "Stand-in 1: not the maker's factory library; made by the build from the effect program definitions\n";
const char kShowsVersion[] = "Stand-in 1: not the maker's factory shows; the console stores its defaults here at its "
                             "first start in the sandbox\n";

bool Fail(const QString& why)
{
    std::fprintf(stderr, "factory-content: %s\n", why.toLocal8Bit().constData());
    return false;
}

bool WriteText(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size()) ||
           Fail(QStringLiteral("cannot write ") + path);
}

// The library manager writes the presets into the (empty) sandbox it runs in.
bool WriteFactoryLibrary()
{
    cLibraryManager libraries;
    for (const sLibrary& preset : FactoryEffectPresets::Build())
    {
        if (preset.mData.isEmpty() || preset.mData.first().isEmpty())
        {
            return Fail(QStringLiteral("no status for the preset ") + preset.mKey.mName);
        }
        if (!libraries.AddLibraryToList(preset))
        {
            return Fail(QStringLiteral("the preset name is taken twice: ") + preset.mKey.mName);
        }
    }
    libraries.UpdateLibraryFile(LIBRARY_LOCATION_FACTORY);
    return WriteText(QFileInfo(GetFactoryLibrariesDirectory()).path() + QStringLiteral("/Version.txt"),
                     kLibraryVersion);
}

// Copies a file of the sandbox to the same console path under the output folder.
bool Deliver(const QString& sandboxPath, const QString& output)
{
    const QString consolePath = sandboxPath.mid(cSystemRoot::Root().size());
    const QString target = output + consolePath;
    QDir().mkpath(QFileInfo(target).path());
    QFile::remove(target);
    return QFile::copy(sandboxPath, target) || Fail(QStringLiteral("cannot copy ") + sandboxPath + " to " + target);
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: factory-content <folder>\n");
        return 2;
    }
    if (cSystemRoot::IsConsole())
    {
        Fail(QStringLiteral("the console build has the maker's own files; nothing is written"));
        return 1;
    }
    const QString output = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QTemporaryDir sandbox;
    if (!sandbox.isValid())
    {
        Fail(QStringLiteral("no temporary folder"));
        return 1;
    }
    cSystemRoot::SetRoot(sandbox.path());
    CreateRegistry();
    bool written = WriteFactoryLibrary();
    cFileManager::DeleteInstance();
    DestroyRegistry();
    const QString library = GetFactoryLibrariesDirectory();
    const QString shows = GetFactoryShowsDirectory() + QStringLiteral("Version.txt");
    written = written && Deliver(library, output) &&
              Deliver(QFileInfo(library).path() + QStringLiteral("/Version.txt"), output) &&
              WriteText(shows, kShowsVersion) && Deliver(shows, output);
    return written ? 0 : 1;
}
