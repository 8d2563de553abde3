// Shows and libraries in the whole engine against the in-process board simulator: a store of a full show (all 500
// scenes and every settings group, packed into its archive on internal storage) and its recall (unpacked, every
// group restored, scene 0 recalled down to the DSP words, and the end of the recall drained through the message
// queue); a library of a channel's processing blocks stored from the engine's objects and recalled onto them.
//
// Beside the show's store and recall, in the same rounds (interleaved, so that a load on the machine falls on
// both alike): the archive manager packing and unpacking the same show folder on its own, and GNU tar with the
// Debian lbzip2 program packing and unpacking it, the yardstick of a parallel bzip2 writer and reader.
// Printed: the times (and, for shows, the processor time of every thread), the archives' sizes and the goals.
//
// Goals: a full show stored in at most 0.5 s and recalled in at most 0.5 s, each within 1.5 times what tar with
// lbzip2 takes on the same folder, and its archive at most 1.1 times the size of lbzip2's; a library store and
// recall far below that.

#include "Common/Audio/BoardLink/USBManager.h"
#include "Common/Audio/Core/MardoBox.h"
#include "Common/Audio/Engine/EngineObjectNames.h"
#include "Common/Audio/Scenes/OruPatchManager.h"
#include "Common/Shared/FileLocations.h"
#include "EngineBenchGround.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Common/Channels/EngineChannelSelector.h"
#include "Oru-Core/Common/Storage/ArchiveExtractionRules.h"
#include "Oru-Core/Common/Storage/ArchiveManager.h"
#include "Oru-Core/Common/Model/Discovery.h"
#include "Oru-Core/Common/Storage/LibraryManager.h"
#include "Oru-Core/Common/Storage/PreferencesManager.h"
#include "Oru-Core/Common/Storage/QuickNameManager.h"
#include "Oru-Core/Common/Storage/SceneShowProxy.h"
#include "Oru-Core/Common/Storage/ShowManager.h"
#include "kit/BytesObject.h"
#include "kit/StatusObject.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

namespace
{
using namespace EngineBench;

constexpr int kRounds = 5;
constexpr double kGoalMs = 500.0;
constexpr double kTimeRatioGoal = 1.5;
constexpr double kSizeRatioGoal = 1.1;
constexpr int kScenes = 500;

// Delivers messages and Qt events until the condition holds (at most 60 s).
bool RunUntil(const std::function<bool()>& condition)
{
    const Clock::time_point start = Clock::now();
    while (!condition())
    {
        QCoreApplication::processEvents();
        GetRegistryRouter()->DispatchMessages();
        if (Clock::now() - start > std::chrono::seconds(60))
        {
            return false;
        }
    }
    return true;
}

// The processor time of the whole process (every thread) in milliseconds: on a loaded machine the wall time of a
// store says more about the load than about the store; this does not.
double ProcessMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// Runs GNU tar with lbzip2 as its compressor; the wall time in milliseconds, negative when it failed.
double RunTarWithLbzip2(const QStringList& arguments)
{
    QProcess process;
    const Clock::time_point start = Clock::now();
    process.start(QStringLiteral("tar"), QStringList{QStringLiteral("--use-compress-program=lbzip2")} + arguments);
    if (!process.waitForStarted(5000) || !process.waitForFinished(60000) ||
        process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
    {
        return -1.0;
    }
    return Milliseconds(Clock::now() - start);
}

void PrintGoal(const char* what, double value, double goal, const char* unit)
{
    std::printf("%-34s %8.2f%s (goal: at most %.2f%s) %s\n", what, value, unit, goal, unit,
                value <= goal ? "met" : "MISSED");
}

// The times of the show rounds, in milliseconds.
struct sShowSeries
{
    std::vector<double> mStores;
    std::vector<double> mRecalls;
    std::vector<double> mStoreProcessor;
    std::vector<double> mRecallProcessor;
    std::vector<double> mPacks;
    std::vector<double> mUnpacks;
    std::vector<double> mLbzip2Packs;
    std::vector<double> mLbzip2Unpacks;
    bool mLbzip2Ran = true;
};

// Stores and recalls a library of the first input channel's processing blocks, 20 times.
void TimeLibraries(cLibraryManager& libraries, std::vector<double>& stores, std::vector<double>& recalls)
{
    const QStringList blocks = {QString::fromLatin1(ObjectName(OBJECT_INPUT_DIGITAL_ATTENUATOR, 0).c_str()),
                                QString::fromLatin1(ObjectName(OBJECT_INPUT_PARAMETRIC_EQ, 0).c_str())};
    for (int round = 0; round < 20; ++round)
    {
        const sLibraryKey key(QStringLiteral("Channel %1").arg(round), LIBRARY_LOCATION_USER, QStringLiteral("Channel"));
        const Clock::time_point storing = Clock::now();
        libraries.CreateLibrary(key, blocks);
        RunUntil([&] { return libraries.GetState() == cLibraryManager::STATE_IDLE; });
        stores.push_back(Milliseconds(Clock::now() - storing));
        const Clock::time_point recalling = Clock::now();
        libraries.RecallObjectsFromLibrary(key, blocks);
        RunUntil([&] { return libraries.GetState() == cLibraryManager::STATE_IDLE; });
        GetRegistryRouter()->DispatchMessages();
        recalls.push_back(Milliseconds(Clock::now() - recalling));
    }
}

// The show rounds' figures, the archives' sizes and the goals.
void PrintShowResults(const sShowSeries& series, const QFileInfo& archive, const QString& lbzip2Archive, int failed)
{
    const QFileInfoList sceneEntries = QDir(GetPatchesDirectory()).entryInfoList(QDir::Files);
    const int sceneFiles = sceneEntries.size();
    qint64 sceneBytes = 0;
    for (const QFileInfo& entry : sceneEntries)
    {
        sceneBytes += entry.size();
    }
    PrintSeries("store of a full show", series.mStores);
    PrintSeries("  its processor time (all threads)", series.mStoreProcessor);
    PrintSeries("  packing its folder alone", series.mPacks);
    PrintSeries("  tar with lbzip2 packing it", series.mLbzip2Packs);
    PrintSeries("recall of a full show", series.mRecalls);
    PrintSeries("  its processor time (all threads)", series.mRecallProcessor);
    PrintSeries("  unpacking its archive alone", series.mUnpacks);
    PrintSeries("  tar with lbzip2 unpacking it", series.mLbzip2Unpacks);
    const qint64 lbzip2Size = QFileInfo(lbzip2Archive).size();
    std::printf("%-34s %8lld bytes, %d scene folder files of %lld bytes\n", "show archive",
                static_cast<long long>(archive.size()), sceneFiles, static_cast<long long>(sceneBytes));
    std::printf("%-34s %8lld bytes\n", "  tar with lbzip2's archive", static_cast<long long>(lbzip2Size));
    std::printf("%-34s %d of %d\n", "stores reported failed", failed, kRounds);
    PrintGoal("store (median)", Median(series.mStores), kGoalMs, " ms");
    PrintGoal("recall (median)", Median(series.mRecalls), kGoalMs, " ms");
    if (series.mLbzip2Ran && lbzip2Size > 0)
    {
        PrintGoal("store / lbzip2 packing (medians)", Median(series.mStores) / Median(series.mLbzip2Packs),
                  kTimeRatioGoal, "x");
        PrintGoal("recall / lbzip2 unpacking", Median(series.mRecalls) / Median(series.mLbzip2Unpacks), kTimeRatioGoal,
                  "x");
        PrintGoal("archive size / lbzip2's", static_cast<double>(archive.size()) / static_cast<double>(lbzip2Size),
                  kSizeRatioGoal, "x");
    }
    else
    {
        std::printf("tar with lbzip2 did not run (is lbzip2 installed?): no comparison\n");
    }
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    auto ground = std::make_unique<cGround>();
    auto engine = std::make_unique<cMardoBox>(nullptr, APPLICATION_MODE_CONSOLE);
    if (engine->GetStatus() != cMardoBox::STATUS_STARTED)
    {
        std::printf("the engine did not start: status %d\n", static_cast<int>(engine->GetStatus()));
        return 1;
    }
    cChannelSelector* selector = nullptr;
    {
        cRegistryLocker lock;
        selector = CreateEngineChannelSelector(engine.get());
    }
    // The surface's objects stand in as small objects: the show's members find what they ask for, and the scene
    // store measures the storage, not the surface (the surface has its own benchmark).
    auto banks = std::make_unique<cStatusObject>("Bank Switcher Manager", std::vector<UBYTE>(17, 1));
    auto softControls = std::make_unique<cStatusObject>("Surface Soft Controls", std::vector<UBYTE>{1});
    auto talkback = std::make_unique<cBytesObject>("Talkback Settings", 1);
    talkback->PresetBytes(PARAMETER_BASE, {1});
    cDiscovery::Instance()->CreateUnitStageBoxDiscoveryObject("", nullptr);
    LinkEverything();

    auto requester = std::make_unique<cSceneRequester>();
    const UWORD patchManager = engine->GetPatchManager()->GetHandle();
    const Clock::time_point filling = Clock::now();
    for (UWORD scene = 1; scene <= kScenes; ++scene)
    {
        requester->Request(patchManager, cPatchManager::M_STORE, scene);
        GetRegistryRouter()->DispatchMessages();
    }
    const double fillMs = Milliseconds(Clock::now() - filling);

    std::unique_ptr<cPatchManagerShowProxy> scenes;
    std::unique_ptr<cLibraryManager> libraries;
    std::unique_ptr<cPreferencesManager> preferences;
    std::unique_ptr<cShowManager> shows;
    {
        cRegistryLocker lock;
        scenes = std::make_unique<cPatchManagerShowProxy>(QString());
        libraries = std::make_unique<cLibraryManager>();
        preferences = std::make_unique<cPreferencesManager>();
        cShowManager::sServices services;
        services.mLibraries = libraries.get();
        services.mPreferences = preferences.get();
        services.mScenes = scenes.get();
        shows = std::make_unique<cShowManager>(services);
    }
    LinkEverything();
    int archived = 0;
    int failed = 0;
    int recalled = 0;
    QObject::connect(shows.get(), &cShowManager::ShowArchived, [&archived] { ++archived; });
    QObject::connect(shows.get(), &cShowManager::ShowStoreFailed, [&failed] { ++failed; });
    QObject::connect(shows.get(), &cShowManager::ShowRecalled, [&recalled] { ++recalled; });

    // The show folder as a store leaves it, for the packers that work on a folder: unpacked from the first archive.
    const QString bench = GetTempDirectory() + QStringLiteral("ShowBench/");
    const QString reference = bench + QStringLiteral("Reference");
    const QString lbzip2Archive = bench + QStringLiteral("Lbzip2.tar.bz2");
    const QString oursArchive = bench + QStringLiteral("Ours.tar.bz2");
    const QString unpacked = bench + QStringLiteral("Unpacked");
    const QFileInfo archive(GetUserShowsDirectory() + QStringLiteral("Full.tar.bz2"));

    sShowSeries series;
    for (int round = 0; round < kRounds; ++round)
    {
        const Clock::time_point storing = Clock::now();
        const double storingProcessor = ProcessMilliseconds();
        const int before = archived;
        shows->StoreShow(QStringLiteral("Full"), SHOW_LOCATION_USER);
        if (!RunUntil([&] { return archived > before; }))
        {
            std::printf("a store did not end\n");
            return 1;
        }
        series.mStores.push_back(Milliseconds(Clock::now() - storing));
        series.mStoreProcessor.push_back(ProcessMilliseconds() - storingProcessor);

        if (round == 0 && !cArchiveManager::Extract(archive.absoluteFilePath(), reference))
        {
            std::printf("the show archive could not be unpacked\n");
            return 1;
        }
        const double lbzip2Pack = RunTarWithLbzip2(
            {QStringLiteral("-cf"), lbzip2Archive, QStringLiteral("-C"), reference, QStringLiteral("Show")});
        series.mLbzip2Ran = series.mLbzip2Ran && lbzip2Pack >= 0;
        series.mLbzip2Packs.push_back(lbzip2Pack);
        const Clock::time_point packing = Clock::now();
        cArchiveManager::Archive(reference + QStringLiteral("/Show"), oursArchive, cArchiveManager::COMPRESSION_BZIP2,
                                 nullptr);
        series.mPacks.push_back(Milliseconds(Clock::now() - packing));

        const Clock::time_point recalling = Clock::now();
        const double recallingProcessor = ProcessMilliseconds();
        const int recalledBefore = recalled;
        if (shows->RecallShow(shows->GetShow(SHOW_LOCATION_USER, QStringLiteral("Full"))) != 0 ||
            !RunUntil([&] { return recalled > recalledBefore; }))
        {
            std::printf("a recall did not end\n");
            return 1;
        }
        engine->GetUSBManager()->USBStart();
        series.mRecalls.push_back(Milliseconds(Clock::now() - recalling));
        series.mRecallProcessor.push_back(ProcessMilliseconds() - recallingProcessor);

        ArchiveExtractionRules::RemoveTree(unpacked);
        QDir().mkpath(unpacked);
        const double lbzip2Unpack =
            RunTarWithLbzip2({QStringLiteral("-xf"), lbzip2Archive, QStringLiteral("-C"), unpacked});
        series.mLbzip2Ran = series.mLbzip2Ran && lbzip2Unpack >= 0;
        series.mLbzip2Unpacks.push_back(lbzip2Unpack);
        ArchiveExtractionRules::RemoveTree(unpacked);
        const Clock::time_point unpacking = Clock::now();
        cArchiveManager::Extract(archive.absoluteFilePath(), unpacked);
        series.mUnpacks.push_back(Milliseconds(Clock::now() - unpacking));
    }
    // "--keep-archive PATH" keeps a copy of the show archive (to profile its unpacking on its own).
    const QStringList arguments = QCoreApplication::arguments();
    const int keep = arguments.indexOf(QStringLiteral("--keep-archive"));
    if (keep > 0 && keep + 1 < arguments.size())
    {
        QFile::remove(arguments.at(keep + 1));
        QFile::copy(archive.absoluteFilePath(), arguments.at(keep + 1));
    }
    std::vector<double> libraryStores;
    std::vector<double> libraryRecalls;
    TimeLibraries(*libraries, libraryStores, libraryRecalls);

    std::printf("Show and library storage in the whole engine, %d rounds (board simulator in-process)\n", kRounds);
    std::printf("%-34s %8.0f ms (%d scene stores, %d replies)\n", "filling the scenes", fillMs, kScenes,
                requester->mReplies);
    PrintShowResults(series, archive, lbzip2Archive, failed);
    PrintSeries("library store (2 objects)", libraryStores);
    PrintSeries("library recall (2 objects)", libraryRecalls);

    {
        cRegistryLocker lock;
        shows.reset();
        preferences.reset();
        libraries.reset();
        scenes.reset();
        cQuickNameManager::DestroyInstance();
        requester.reset();
        cDiscovery::Destroy();
        talkback.reset();
        softControls.reset();
        banks.reset();
        DestroyEngineChannelSelector(engine.get(), selector);
        engine.reset();
    }
    GetRegistryRouter()->DispatchMessages();
    ground.reset();
    return 0;
}
