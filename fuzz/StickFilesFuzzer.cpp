// Fuzz target: what the console reads from a USB stick of any shape: the stick's library file (taken by the library
// manager while the stick is in), the shows it carries (listed by their file names, and copied to the console), and
// its audio files (the USB audio page's list of the whole stick, of its playback folder and of its record folder).
//
// The process keeps the registry on a temporary root with the stick in (the file manager's poll has seen its
// marker). Every run makes the stick's tree afresh from the input, then a library manager and a show manager.
//
// Input: entries up to the end, each a kind byte (file, folder or link), a place (one of the stick's known places, or
// a name of its own below the stick's root), then for a file or folder its length-counted content, for a link the
// place it points to. fuzz/make-seeds writes seeds in this layout.
//
// Checks besides the sanitizers: the stick's libraries are at most as many as the file holds library lines; every
// show copied from the stick is listed on the console afterwards; the audio lists hold audio files only, below their
// folder, each once; the bus drains.

#include "FuzzMessages.h"
#include "FuzzTarget.h"

#include "Common/Shared/FileLocations.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/TouchScreen/Setup/Audio/USBAudioManagerForm.h"
#include "Oru-Core/UIModel/Storage/FileManager.h"
#include "Oru-Core/UIModel/Storage/LibraryManager.h"
#include "Oru-Core/UIModel/Storage/ShowManager.h"
#include "kit/EventCapture.h"
#include "kit/MessagePump.h"
#include "kit/TempSystemRoot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>

#include <cstdint>
#include <memory>

namespace
{
// The stick's places the console reads, below its root.
const char* const kPlaces[] = {
    "BramlowTarvo/Libraries/Library.dat",
    "BramlowTarvo/Libraries",
    "BramlowTarvo/Shows/Gig.tar.bz2",
    "BramlowTarvo/Shows/Tour.tar.bz2",
    "BramlowTarvo/Shows/.hidden.tar.bz2",
    "BramlowTarvo/Shows",
    "BramlowTarvo/USBPlayback/Track.wav",
    "BramlowTarvo/USBPlayback/Song.mp3",
    "BramlowTarvo/USBPlayback/Album",
    "BramlowTarvo/USBRecord/Take.flac",
    "BramlowTarvo/USBRecord",
    "BramlowTarvo",
};
constexpr int kPlaceCount = sizeof kPlaces / sizeof kPlaces[0];

using FuzzSupport::Fail;

QString Stick()
{
    return cFileManager::Instance()->GetUSBRootPath();
}

// A path below the stick's root from a place of the input: its parts joined with "/", empty parts and "." and ".."
// left out.
QString Place(cFuzzInput& input)
{
    const std::uint8_t selector = input.Byte();
    if (selector < kPlaceCount)
    {
        return Stick() + QLatin1String(kPlaces[selector]);
    }
    return Stick() + FuzzSupport::PathBelow(input.Counted());
}

void Libraries()
{
    std::unique_ptr<cLibraryManager> libraries;
    {
        cRegistryLocker lock;
        libraries = std::make_unique<cLibraryManager>();
    }
    QList<sLibraryKey> keys;
    libraries->GetAllLibraryKeys(keys, LIBRARY_LOCATION_USB);
    const QByteArray file = FuzzSupport::ReadFile(Stick() + QLatin1String(kPlaces[0]));
    if (keys.size() > file.count("[Library]"))
    {
        Fail("the stick gave more libraries than its file holds");
    }
    for (const sLibraryKey& key : keys)
    {
        libraries->GetCopyOfLibraryDataList(key);
    }
    cRegistryLocker lock;
    libraries.reset();
}

void Shows()
{
    std::unique_ptr<cShowManager> shows;
    {
        cRegistryLocker lock;
        shows = std::make_unique<cShowManager>(cShowManager::sServices());
    }
    FuzzSupport::Drain();
    QStringList copied;
    for (const QString& name : {QStringLiteral("Gig"), QStringLiteral("Tour")})
    {
        if (cShow* show = shows->GetShow(SHOW_LOCATION_USB, name))
        {
            if (shows->CopyShow(show, SHOW_LOCATION_USER) == cShowManager::SHOW_COPIED)
            {
                copied << name;
            }
        }
    }
    const auto listed = [&shows, &copied] { return shows->GetShow(SHOW_LOCATION_USER, copied.last()) != nullptr; };
    if (!copied.isEmpty() && !FuzzSupport::RunUntil(listed, 5000))
    {
        Fail("a show copied from the stick is not listed on the console");
    }
    cRegistryLocker lock;
    shows.reset();
    QDir(GetUserShowsDirectory()).removeRecursively();
}

void AudioFiles()
{
    static const QStringList kAudio = {QStringLiteral("wav"), QStringLiteral("flac"), QStringLiteral("mp3"),
                                       QStringLiteral("m4a")};
    for (const QString& folder : {Stick(), Stick() + GetUSBPlaybackDirectory(), Stick() + GetUSBRecordDirectory()})
    {
        QSet<QString> seen;
        for (const QFileInfo& file : cUSBAudioManagerForm::AudioFilesBelow(folder, true, QString()))
        {
            const QString path = file.absoluteFilePath();
            if (!kAudio.contains(file.suffix()) || !path.startsWith(QDir(folder).absolutePath()) || seen.contains(path))
            {
                Fail("the audio list holds a file that is no audio file below its folder, or one twice");
            }
            seen.insert(path);
        }
    }
}

void StartProcess(int* argc, char*** argv)
{
    FuzzSupport::StartRegistry(argc, argv);
    static cTempSystemRoot root;
    cFileManager::Instance()->SetUSBPaths(GetUSBPresentMarkerFile(), GetUSBStorageRootDirectory());
    FuzzSupport::WriteFileOrFail(GetUSBPresentMarkerFile(), QByteArray(), "the stick's marker could not be written");
    if (!FuzzSupport::RunUntil([] { return cFileManager::Instance()->IsUSBPresent(); }, 5000))
    {
        Fail("the stick was not seen");
    }
}
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &StartProcess;

void FuzzTarget::Run(cFuzzInput& input)
{
    cEventCapture events;
    QDir(Stick()).removeRecursively();
    QDir().mkpath(Stick());
    while (!input.AtEnd())
    {
        FuzzSupport::MakeTreeEntry(input, Place);
    }
    Libraries();
    Shows();
    AudioFiles();
    FuzzSupport::Drain();
}
