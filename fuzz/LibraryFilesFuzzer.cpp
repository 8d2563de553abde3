// Fuzz target: library files as a stored show or a USB stick brings them ("Library.dat").
//
// Input: the whole input is the file image. It is read into the user location of a library manager (as a show
// recall does), the user file is written from what was read, and that file is read again by a new manager.
//
// Checks besides the sanitizers: every library read holds at most 255 blocks; what was written reads back to the
// same libraries, in the same order, byte for byte.

#include "FuzzGround.h"
#include "FuzzTarget.h"

#include "Common/Shared/FileLocations.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Common/Storage/FileManager.h"
#include "Oru-Core/Common/Storage/LibraryManager.h"
#include "kit/EventCapture.h"
#include "kit/TempSystemRoot.h"

#include <QDir>
#include <QFile>

#include <cstdint>
#include <memory>

namespace
{
QList<sLibrary> UserLibraries(cLibraryManager& manager)
{
    QList<sLibraryKey> keys;
    manager.GetAllLibraryKeys(keys, LIBRARY_LOCATION_USER);
    QList<sLibrary> libraries;
    for (const sLibraryKey& key : keys)
    {
        sLibrary library;
        manager.FindLibrary(key, &library);
        if (library.mData.size() > sLibrary::kMaximumBlocks)
        {
            FuzzSupport::Fail("a library holds more than 255 blocks");
        }
        libraries.append(library);
    }
    return libraries;
}

bool Same(const QList<sLibrary>& first, const QList<sLibrary>& second)
{
    if (first.size() != second.size())
    {
        return false;
    }
    for (int i = 0; i < first.size(); ++i)
    {
        if (first[i].mKey != second[i].mKey || first[i].mData != second[i].mData)
        {
            return false;
        }
    }
    return true;
}
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &FuzzGround::Start<FuzzGround::TEMPORARY_ROOT>;

void FuzzTarget::Run(cFuzzInput& input)
{
    cEventCapture events;
    const QString show = GetTempDirectory() + QStringLiteral("Show/Libraries/Library.dat");
    FuzzSupport::WriteFileOrFail(show, input.Rest(), "the show file could not be written");
    QFile::remove(GetUserLibrariesDirectory());
    QList<sLibrary> read;
    {
        cRegistryLocker lock;
        cLibraryManager manager;
        cFile* file = cFileManager::Instance()->GetFile(sFileDef{show, false}, &manager);
        manager.RestoreUserLibraries(file);
        cFileManager::Instance()->ReleaseFile(file, &manager);
        read = UserLibraries(manager);
    }
    {
        cRegistryLocker lock;
        cLibraryManager again;
        if (!Same(read, UserLibraries(again)))
        {
            FuzzSupport::Fail("the user libraries do not read back as written");
        }
    }
}
