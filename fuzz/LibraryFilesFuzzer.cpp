// Fuzz target: library files as a stored show or a USB stick brings them ("Library.dat").
//
// Input: the whole input is the file image. It is read into the user location of a library manager (as a show
// recall does), the user file is written from what was read, and that file is read again by a new manager,
// which then recalls every block of the first libraries read into an object that stands for the one each block
// was stored from (the first block of each also with recall flags), as a recall from the library page does.
//
// Checks besides the sanitizers: every library read holds at most 255 blocks; what was written reads back to the
// same libraries, in the same order, byte for byte; a recall sends each block as a status to set, with the flags
// after its first byte when there are any, byte for byte.

#include "FuzzGround.h"
#include "FuzzMessages.h"
#include "FuzzTarget.h"

#include "Common/Shared/FileLocations.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/UIModel/Storage/FileManager.h"
#include "Oru-Core/UIModel/Storage/LibraryManager.h"
#include "kit/EventCapture.h"
#include "kit/MessagePump.h"
#include "kit/RecordingListener.h"
#include "kit/TempSystemRoot.h"

#include <QDir>
#include <QFile>

#include <cstdint>
#include <memory>

namespace
{
// The libraries recalled, and the ticks a recall may take to find its object and send.
constexpr int kRecalledLibraries = 4;
constexpr int kRecallTicks = 64;
const char* const kRecallTarget = "Fuzz Library Target";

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

// What a recall of a block sends: the block, with the flags after its first byte when there are any.
QByteArray Recalled(const QByteArray& block, const cPatchFlags& flags)
{
    if (block.isEmpty() || flags.GetNumberOfFlags() == 0)
    {
        return block;
    }
    QByteArray expected = block.left(1);
    for (UWORD i = 0; i < flags.GetNumberOfFlags(); ++i)
    {
        expected += static_cast<char>(flags.GetFlag(i));
    }
    return expected + block.mid(1);
}

// Every block of the first libraries recalled into the stand-in, in order; each must arrive as it was stored.
void RecallLibraries(cLibraryManager& manager, const QList<sLibrary>& libraries)
{
    std::unique_ptr<cRecordingListener> target;
    {
        cRegistryLocker lock;
        target = std::make_unique<cRecordingListener>(kRecallTarget);
    }
    cPatchFlags flags;
    flags.AddFlag(1);
    flags.AddFlag(0x7F);
    QList<QByteArray> expected;
    for (const sLibrary& library : libraries.mid(0, kRecalledLibraries))
    {
        QStringList names;
        QList<cPatchFlags> blockFlags;
        for (int n = 0; n < library.mData.size(); ++n)
        {
            names << QString::fromLatin1(kRecallTarget);
            blockFlags << (n == 0 ? flags : cPatchFlags());
            expected << Recalled(library.mData[n], blockFlags.back());
        }
        manager.RecallObjectsFromLibrary(library.mKey, names, &blockFlags);
    }
    for (int tick = 0; tick < kRecallTicks && target->Messages().size() < static_cast<size_t>(expected.size());
         ++tick)
    {
        PostActionTick();
        FuzzSupport::Drain();
    }
    const std::vector<cKivNetMessage> sent = target->WithMethod(M_ALL_SET_CURRENT_STORE);
    for (size_t n = 0; n < sent.size() && n < static_cast<size_t>(expected.size()); ++n)
    {
        const QByteArray data(reinterpret_cast<const char*>(sent[n].GetDataPointer(0)), sent[n].GetLength());
        if (data != expected[static_cast<int>(n)])
        {
            FuzzSupport::Fail("a recalled block is not the block the library holds");
        }
    }
    cRegistryLocker lock;
    target.reset();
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

const FuzzTarget::tStart FuzzTarget::kStart = &FuzzGround::Start<FuzzGround::REGISTRY | FuzzGround::TEMPORARY_ROOT>;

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
        std::unique_ptr<cLibraryManager> again;
        {
            cRegistryLocker lock;
            again = std::make_unique<cLibraryManager>();
            if (!Same(read, UserLibraries(*again)))
            {
                FuzzSupport::Fail("the user libraries do not read back as written");
            }
        }
        RecallLibraries(*again, read);
        cRegistryLocker lock;
        again.reset();
    }
    FuzzSupport::ForgetRun();
}
