// Fuzz target: a show recalled from its archive end to end, as another console or a USB stick brings it: the show
// manager unpacks it, tells every member (libraries, preferences, quick names, metering views and the statuses of the
// others), the scene side's proxy runs the scene manager's pre- and post-recall steps (the show's scene folder taken
// over, scene 0 recalled) and finishes; a show on the stick is first copied to the console.
//
// The process keeps one console side: the registry on a temporary root, a scene manager "Patch Manager" (whose scenes
// hold no objects), the scene proxy, the library and preferences managers and the four metering views. Every run makes
// a show manager.
//
// Input: a flag byte (bit 0: the show lies on the stick and is copied to the console before its recall; bit 1: the
// recall unpacks on the worker thread, as the show manager page starts it), then the show folder's files up to the end:
// each a place byte (below the number of the known member files one of them, else a name of its own, length-counted, at
// most three parts of 32 characters kept, below the show folder) and its length-counted content. The run packs the
// folder as a store packs it and recalls the archive. fuzz/make-seeds writes seeds in this layout.
//
// Checks besides the sanitizers: a recall that starts ends, the work folder is gone afterwards, the bus drains, and
// each metering view's own file afterwards is either as it was or one the view writes (version 1, whole lines).

#include "FuzzMessages.h"
#include "FuzzTarget.h"

#include "Common/Audio/Scenes/PatchManager.h"
#include "Common/Shared/FileLocations.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/UIModel/Storage/ArchiveManager.h"
#include "Oru-Core/UIModel/Storage/CustomMeteringManager.h"
#include "Oru-Core/UIModel/Storage/FileManager.h"
#include "Oru-Core/UIModel/Storage/LibraryManager.h"
#include "Oru-Core/UIModel/Storage/PreferencesManager.h"
#include "Oru-Core/UIModel/Storage/QuickNameManager.h"
#include "Oru-Core/UIModel/Storage/SceneShowProxy.h"
#include "Oru-Core/UIModel/Storage/ShowManager.h"
#include "kit/EventCapture.h"
#include "kit/MessagePump.h"
#include "kit/TempSystemRoot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <array>
#include <cstdint>
#include <memory>

namespace
{
// The files a show's members read, below the show folder.
const char* const kMemberFiles[] = {
    "Version.dat",
    "MixConfig/MixConfig.dat",
    "MIDI/MIDISettings.dat",
    "QuickName/ChannelQuickName.dat",
    "Preferences/Preferences.dat",
    "Libraries/Library.dat",
    "MeteringViews/Custom1.dat",
    "MeteringViews/Custom2.dat",
    "MeteringViews/Custom4.dat",
    "Patches/PatchZero.dat",
    "Patches/Patch1.dat",
    "Patches/FilterPatch1.dat",
    "Patches/Patch500.dat",
    "Patches/PatchMap.dat",
    "SceneSafes/SceneSafes.dat",
    "AudioClockSource/AudioClockSource.dat",
    "BankSwitcher/BankSwitcher.dat",
    "Talkback/Talkback.dat",
    "PAFLSettings/PAFLSettings.dat",
    "PreAmpOption/PreAmpOption.dat",
    "SignalGenerator/SignalGenerator.dat",
};
constexpr int kMemberFileCount = sizeof kMemberFiles / sizeof kMemberFiles[0];
// A recall's steps pass between the threads and the ticks; it never takes this long.
constexpr int kRecallLimitMs = 10000;

using FuzzSupport::Fail;

// The scene manager of a console whose scenes hold no objects.
class cEmptyScenesPatchManager : public cPatchManager
{
public:
    cEmptyScenesPatchManager() : cPatchManager("Patch Manager", nullptr, nullptr) {}
    bool GetNextObject(bool, std::string&, UBYTE*, UBYTE& selectorCount) override
    {
        selectorCount = 0;
        return false;
    }
};

struct sConsole
{
    std::unique_ptr<cEmptyScenesPatchManager> mScenes;
    std::unique_ptr<cPatchManagerShowProxy> mProxy;
    std::unique_ptr<cLibraryManager> mLibraries;
    std::unique_ptr<cPreferencesManager> mPreferences;
    std::array<std::unique_ptr<cCustomMeteringManager>, cCustomMeteringManager::kViews> mViews;
};
sConsole* gConsole = nullptr;

// A name of the input's own has at most three parts of at most 32 characters: the path a store packs stays within
// what the archive's headers hold.
constexpr int kOwnNameParts = 3;
constexpr int kOwnNamePartLength = 32;

// The show folder's path of a place of the input, kept below the folder.
QString PlaceIn(const QString& folder, cFuzzInput& input)
{
    const std::uint8_t place = input.Byte();
    if (place < kMemberFileCount)
    {
        return folder + QLatin1Char('/') + QLatin1String(kMemberFiles[place]);
    }
    const QString below = FuzzSupport::PathBelow(input.Counted(), kOwnNameParts, kOwnNamePartLength);
    return below.isEmpty() ? QString() : folder + QLatin1Char('/') + below;
}

// Runs the process's events, the bus and the ticks until the condition holds or the limit has passed.
bool RunUntil(const std::function<bool()>& condition, int limitMs)
{
    return FuzzSupport::RunUntil(condition, limitMs, true);
}

void CheckViews(const std::array<QByteArray, cCustomMeteringManager::kViews>& before)
{
    for (int i = 0; i < cCustomMeteringManager::kViews; ++i)
    {
        cCustomMeteringManager& view = *gConsole->mViews[static_cast<size_t>(i)];
        view.FinishWriting();
        const QByteArray now = FuzzSupport::ReadFile(view.OwnFilePath());
        tMeteringViewRows rows;
        QString problem;
        if (now != before[static_cast<size_t>(i)] &&
            (!cCustomMeteringManager::ParseFile(now, &rows, &problem) || !problem.isEmpty()))
        {
            FuzzSupport::Fail("a metering view's own file is neither as it was nor whole");
        }
    }
}

void StartProcess(int* argc, char*** argv)
{
    FuzzSupport::StartRegistry(argc, argv);
    static cTempSystemRoot root;
    // The stick is in for the whole process: the file manager's poll sees it at its first round.
    cFileManager::Instance()->SetUSBPaths(GetUSBPresentMarkerFile(), GetUSBStorageRootDirectory());
    FuzzSupport::WriteFileOrFail(GetUSBPresentMarkerFile(), QByteArray(), "the stick's marker could not be written");
    if (!RunUntil([] { return cFileManager::Instance()->IsUSBPresent(); }, 5000))
    {
        Fail("the stick was not seen");
    }
    gConsole = new sConsole;
    cRegistryLocker lock;
    gConsole->mScenes = std::make_unique<cEmptyScenesPatchManager>();
    gConsole->mProxy = std::make_unique<cPatchManagerShowProxy>(QString());
    gConsole->mLibraries = std::make_unique<cLibraryManager>();
    gConsole->mPreferences = std::make_unique<cPreferencesManager>();
    for (size_t i = 0; i < gConsole->mViews.size(); ++i)
    {
        const UBYTE index = static_cast<UBYTE>(i);
        gConsole->mViews[i] =
            std::make_unique<cCustomMeteringManager>(cCustomMeteringManager::NameOf(index).constData(), index);
    }
}
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &StartProcess;

void FuzzTarget::Run(cFuzzInput& input)
{
    cEventCapture events;
    const std::uint8_t flags = input.Byte();
    const bool fromStick = (flags & 1) != 0;
    // The work folder a store fills and packs.
    const QString folder = cShowManager::GetWorkDirectory();
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    while (!input.AtEnd())
    {
        const QString path = PlaceIn(folder, input);
        const QByteArray content = input.Counted();
        if (!path.isEmpty() && !QFileInfo::exists(path))
        {
            FuzzSupport::WriteFile(path, content);
        }
    }
    const QString location = fromStick ? cFileManager::Instance()->GetUSBRootPath() + GetShowsDirectory()
                                       : GetUserShowsDirectory();
    QDir().mkpath(location);
    const QString archive = location + QStringLiteral("Fuzz.tar.bz2");
    if (!cArchiveManager::Archive(folder, archive, cArchiveManager::COMPRESSION_BZIP2, nullptr))
    {
        Fail("the show folder could not be packed");
    }
    QDir(folder).removeRecursively();

    std::array<QByteArray, cCustomMeteringManager::kViews> before;
    for (int i = 0; i < cCustomMeteringManager::kViews; ++i)
    {
        before[static_cast<size_t>(i)] = FuzzSupport::ReadFile(gConsole->mViews[static_cast<size_t>(i)]->OwnFilePath());
    }
    cShowManager::sServices services;
    services.mLibraries = gConsole->mLibraries.get();
    services.mPreferences = gConsole->mPreferences.get();
    services.mScenes = gConsole->mProxy.get();
    for (size_t i = 0; i < services.mMeteringViews.size(); ++i)
    {
        services.mMeteringViews[i] = gConsole->mViews[i].get();
    }
    std::unique_ptr<cShowManager> shows;
    {
        cRegistryLocker lock;
        shows = std::make_unique<cShowManager>(services);
    }
    FuzzSupport::Drain();
    bool recalled = false;
    QObject::connect(shows.get(), &cShowManager::ShowRecalled, [&recalled] { recalled = true; });
    cShow* show = shows->GetShow(fromStick ? SHOW_LOCATION_USB : SHOW_LOCATION_USER, QStringLiteral("Fuzz"));
    if (fromStick && show && shows->CopyShow(show, SHOW_LOCATION_USER) == cShowManager::SHOW_COPIED)
    {
        QCoreApplication::processEvents();
        show = shows->GetShow(SHOW_LOCATION_USER, QStringLiteral("Fuzz"));
    }
    int outcome = -1;
    QObject::connect(shows.get(), &cShowManager::RecallOutcome, [&outcome](int result) { outcome = result; });
    const bool started = show && ((flags & 2) != 0 ? shows->StartShowRecall(show) &&
                                                         RunUntil([&outcome] { return outcome >= 0; }, kRecallLimitMs) &&
                                                         outcome == cShowManager::RECALL_STARTED
                                                   : shows->RecallShow(show) == cShowManager::RECALL_STARTED);
    if (started && !RunUntil([&recalled] { return recalled; }, kRecallLimitMs))
    {
        Fail("a recall that started did not end");
    }
    if (!RunUntil([&shows] { return !shows->IsBusyWithFiles(); }, kRecallLimitMs))
    {
        Fail("the show manager's file work did not end");
    }
    if (QFileInfo::exists(cShowManager::GetWorkDirectory()))
    {
        Fail("the work folder was left behind");
    }
    CheckViews(before);
    {
        cRegistryLocker lock;
        shows.reset();
    }
    QFile::remove(archive);
    QFile::remove(GetUserShowsDirectory() + QStringLiteral("Fuzz.tar.bz2"));
    cQuickNameManager::DestroyInstance();
    FuzzSupport::Drain();
}
