// Shows and libraries in the whole engine against the in-process board simulator: a store of a full show (all 500
// scenes and every settings group, packed into its archive on internal storage) and its recall (unpacked, every
// group restored, scene 0 recalled down to the DSP words, and the end of the recall drained through the message
// queue); a library of a channel's processing blocks stored from the engine's objects and recalled onto them.
//
// Beside the show's store and recall, in the same rounds (interleaved, so that a load on the machine falls on
// both alike): the archive manager packing and unpacking the same show folder on its own, and GNU tar with the
// Debian lbzip2 program packing and unpacking it, the yardstick of a parallel bzip2 writer and reader. The rounds
// run as the machine is and, interleaved with them, on a machine loaded by as many busy processes as it has
// processors (started by the benchmark). This process's main thread is favoured as the console's touch-screen
// thread is (the packing and unpacking threads give way to it as they do there). Before every store but the first a
// few scenes are changed and stored anew, as between two stores of a show in use: a store compresses the blocks
// that changed and takes the others from the last store; the first store, with nothing to take, is printed apart.
// Printed: every round with the load average, the times (and, for shows, the processor time of every thread), the
// archives' sizes and the goals.
//
// Goals: a full show stored and recalled in at most 0.5 s as the machine is, the store within the time tar with
// lbzip2 takes to pack the same folder (medians of the same rounds) and the recall within 1.5 times its unpacking;
// stored within 0.5 s on the loaded machine too; the archive no larger than lbzip2's; a library store and recall far
// below that.
//
//   ShowStorageBenchmark [--rounds N] [--no-load] [--keep-archive PATH]   (default 5 rounds of each kind)

#include "BenchSupport.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/BoardLink/USBManager.h"
#include "Common/Audio/Core/MardoBox.h"
#include "Common/Audio/Scenes/OruPatchManager.h"
#include "Common/Shared/FileLocations.h"
#include "EngineBenchGround.h"
#include "KivNet/Core/RegistryRouter.h"
#include "MachineLoad.h"
#include "Oru-Core/UIModel/Channels/EngineChannelSelector.h"
#include "Oru-Core/UIModel/Model/Discovery.h"
#include "Oru-Core/UIModel/Storage/ArchiveExtractionRules.h"
#include "Oru-Core/UIModel/Storage/ArchiveManager.h"
#include "Oru-Core/UIModel/Storage/LibraryManager.h"
#include "Oru-Core/UIModel/Storage/PreferencesManager.h"
#include "Oru-Core/UIModel/Storage/QuickNameManager.h"
#include "Oru-Core/UIModel/Storage/SceneShowProxy.h"
#include "Oru-Core/UIModel/Storage/ShowManager.h"
#include "Platform/ThreadPriority.h"
#include "kit/BytesObject.h"
#include "kit/StatusObject.h"


#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QTimer>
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

constexpr int kDefaultRounds = 5;
constexpr double kGoalMs = 500.0;
constexpr double kStoreRatioGoal = 1.0;
constexpr double kRecallRatioGoal = 1.5;
constexpr double kSizeRatioGoal = 1.0;
constexpr int kScenes = 500;
// Scenes changed and stored anew before every store but the first, as between two stores of a show in use.
constexpr int kChangedScenes = 5;

// Delivers messages and Qt events until the condition holds (at most 60 s). With nothing to deliver the thread
// waits for its next event (at most a millisecond) as the console's event loop does, rather than keep a processor
// busy beside the packing threads.
bool RunUntil(const std::function<bool()>& condition)
{
    const Clock::time_point start = Clock::now();
    while (!condition())
    {
        QCoreApplication::processEvents();
        if (GetRegistryRouter()->DispatchMessages() == 0 && !condition())
        {
            QEventLoop wait;
            QTimer::singleShot(1, Qt::PreciseTimer, &wait, &QEventLoop::quit);
            wait.exec();
        }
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
void PrintShowResults(const sShowSeries& series, const sShowSeries& loaded, const QFileInfo& archive,
                      const QString& lbzip2Archive, int failed, int rounds)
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
    std::printf("%-34s %d of %d\n", "stores reported failed", failed, rounds * (loaded.mStores.empty() ? 1 : 2));
    PrintGoal("store (median)", Median(series.mStores), kGoalMs, " ms");
    PrintGoal("recall (median)", Median(series.mRecalls), kGoalMs, " ms");
    if (!loaded.mStores.empty())
    {
        std::printf("Loaded rounds:\n");
        PrintSeries("store of a full show", loaded.mStores);
        PrintSeries("  tar with lbzip2 packing it", loaded.mLbzip2Packs);
        PrintSeries("recall of a full show", loaded.mRecalls);
        PrintSeries("  tar with lbzip2 unpacking it", loaded.mLbzip2Unpacks);
        PrintGoal("store, loaded (median)", Median(loaded.mStores), kGoalMs, " ms");
        std::printf("%-34s %8.2fx\n", "store / lbzip2 packing, loaded",
                    Median(loaded.mStores) / Median(loaded.mLbzip2Packs));
    }
    if (series.mLbzip2Ran && lbzip2Size > 0)
    {
        PrintGoal("store / lbzip2 packing (medians)", Median(series.mStores) / Median(series.mLbzip2Packs),
                  kStoreRatioGoal, "x");
        PrintGoal("recall / lbzip2 unpacking", Median(series.mRecalls) / Median(series.mLbzip2Unpacks),
                  kRecallRatioGoal, "x");
        PrintGoal("archive size / lbzip2's", static_cast<double>(archive.size()) / static_cast<double>(lbzip2Size),
                  kSizeRatioGoal, "x");
    }
    else
    {
        std::printf("tar with lbzip2 did not run (is lbzip2 installed?): no comparison\n");
    }
}
// The surface's objects stand in as small objects: the show's members find what they ask for, and the scene
// store measures the storage, not the surface (the surface has its own benchmark).
struct sSurfaceStandIns
{
    sSurfaceStandIns()
        : mBanks(std::make_unique<cStatusObject>("Bank Switcher Manager", std::vector<UBYTE>(17, 1)))
        , mSoftControls(std::make_unique<cStatusObject>("Surface Soft Controls", std::vector<UBYTE>{1}))
        , mTalkback(std::make_unique<cBytesObject>("Talkback Settings", 1))
    {
        mTalkback->PresetBytes(PARAMETER_BASE, {1});
    }

    std::unique_ptr<cStatusObject> mBanks;
    std::unique_ptr<cStatusObject> mSoftControls;
    std::unique_ptr<cBytesObject> mTalkback;
};

// The show manager with the members it stores and recalls, made under the registry lock, and what its signals
// reported.
struct sShowStorage
{
    sShowStorage()
    {
        {
            cRegistryLocker lock;
            mScenes = std::make_unique<cPatchManagerShowProxy>(QString());
            mLibraries = std::make_unique<cLibraryManager>();
            mPreferences = std::make_unique<cPreferencesManager>();
            cShowManager::sServices services;
            services.mLibraries = mLibraries.get();
            services.mPreferences = mPreferences.get();
            services.mScenes = mScenes.get();
            mShows = std::make_unique<cShowManager>(services);
        }
        LinkEverything();
        QObject::connect(mShows.get(), &cShowManager::ShowArchived, [this] { ++mArchived; });
        QObject::connect(mShows.get(), &cShowManager::ShowStoreFailed, [this] { ++mFailed; });
        QObject::connect(mShows.get(), &cShowManager::ShowRecalled, [this] { ++mRecalled; });
    }
    ~sShowStorage()
    {
        cRegistryLocker lock;
        mShows.reset();
        mPreferences.reset();
        mLibraries.reset();
        mScenes.reset();
        cQuickNameManager::DestroyInstance();
    }
    sShowStorage(const sShowStorage&) = delete;
    sShowStorage& operator=(const sShowStorage&) = delete;

    std::unique_ptr<cPatchManagerShowProxy> mScenes;
    std::unique_ptr<cLibraryManager> mLibraries;
    std::unique_ptr<cPreferencesManager> mPreferences;
    std::unique_ptr<cShowManager> mShows;
    int mArchived = 0;
    int mFailed = 0;
    int mRecalled = 0;
};

// Where the rounds work: the show's archive as a store leaves it, and the show folder unpacked from the first one
// with the archives and the folder of the packers that work on a folder.
struct sShowPaths
{
    const QString mBench = GetTempDirectory() + QStringLiteral("ShowBench/");
    const QString mReference = mBench + QStringLiteral("Reference");
    const QString mLbzip2Archive = mBench + QStringLiteral("Lbzip2.tar.bz2");
    const QString mOursArchive = mBench + QStringLiteral("Ours.tar.bz2");
    const QString mUnpacked = mBench + QStringLiteral("Unpacked");
    const QFileInfo mArchive{GetUserShowsDirectory() + QStringLiteral("Full.tar.bz2")};
};

// Stores every scene once; the time it took in milliseconds.
double FillScenes(cMardoBox& engine, cSceneRequester& requester)
{
    const UWORD patchManager = engine.GetPatchManager()->GetHandle();
    const Clock::time_point filling = Clock::now();
    for (UWORD scene = 1; scene <= kScenes; ++scene)
    {
        requester.Request(patchManager, cPatchManager::M_STORE, scene);
        GetRegistryRouter()->DispatchMessages();
    }
    return Milliseconds(Clock::now() - filling);
}

// Moves a fader of each of kChangedScenes input channels and stores that many scenes anew, others each round.
void ChangeScenes(cMardoBox& engine, cSceneRequester& requester, int round)
{
    const UWORD patchManager = engine.GetPatchManager()->GetHandle();
    const cNetObject* mixer = GetRegistryRouter()->FindObject("Input Mixer");
    const UWORD inputMixer = mixer ? mixer->GetHandle() : 0;
    for (int i = 0; i < kChangedScenes; ++i)
    {
        requester.SetParameter(inputMixer, static_cast<UWORD>(sInputMixerParameters::FADER_BASE + i),
                               static_cast<UWORD>(0x4000 + 97 * round + i));
        GetRegistryRouter()->DispatchMessages();
        requester.Request(patchManager, cPatchManager::M_STORE,
                          static_cast<UWORD>((round * kChangedScenes + i) % kScenes + 1));
        GetRegistryRouter()->DispatchMessages();
    }
}

// The show stored, then its folder packed by lbzip2 and by the archive manager alone. False when the store did
// not end or its archive could not be unpacked.
bool TimeStore(int round, sShowStorage& storage, const sShowPaths& paths, sShowSeries& series)
{
    const Clock::time_point storing = Clock::now();
    const double storingProcessor = ProcessMilliseconds();
    const int before = storage.mArchived;
    storage.mShows->StoreShow(QStringLiteral("Full"), SHOW_LOCATION_USER);
    if (!RunUntil([&] { return storage.mArchived > before; }))
    {
        std::printf("a store did not end\n");
        return false;
    }
    series.mStores.push_back(Milliseconds(Clock::now() - storing));
    series.mStoreProcessor.push_back(ProcessMilliseconds() - storingProcessor);

    if (round == 0 && !cArchiveManager::Extract(paths.mArchive.absoluteFilePath(), paths.mReference))
    {
        std::printf("the show archive could not be unpacked\n");
        return false;
    }
    const double lbzip2Pack = RunTarWithLbzip2(
        {QStringLiteral("-cf"), paths.mLbzip2Archive, QStringLiteral("-C"), paths.mReference, QStringLiteral("Show")});
    series.mLbzip2Ran = series.mLbzip2Ran && lbzip2Pack >= 0;
    series.mLbzip2Packs.push_back(lbzip2Pack);
    const Clock::time_point packing = Clock::now();
    cArchiveManager::Archive(paths.mReference + QStringLiteral("/Show"), paths.mOursArchive,
                             cArchiveManager::COMPRESSION_BZIP2, nullptr);
    series.mPacks.push_back(Milliseconds(Clock::now() - packing));
    return true;
}

// The show recalled, then the lbzip2 archive and the show's own unpacked alone. False when the recall did not end.
bool TimeRecall(cMardoBox& engine, sShowStorage& storage, const sShowPaths& paths, sShowSeries& series)
{
    const Clock::time_point recalling = Clock::now();
    const double recallingProcessor = ProcessMilliseconds();
    const int recalledBefore = storage.mRecalled;
    cShowManager& shows = *storage.mShows;
    if (shows.RecallShow(shows.GetShow(SHOW_LOCATION_USER, QStringLiteral("Full"))) != 0 ||
        !RunUntil([&] { return storage.mRecalled > recalledBefore; }))
    {
        std::printf("a recall did not end\n");
        return false;
    }
    engine.GetUSBManager()->USBStart();
    series.mRecalls.push_back(Milliseconds(Clock::now() - recalling));
    series.mRecallProcessor.push_back(ProcessMilliseconds() - recallingProcessor);

    ArchiveExtractionRules::RemoveTree(paths.mUnpacked);
    QDir().mkpath(paths.mUnpacked);
    const double lbzip2Unpack =
        RunTarWithLbzip2({QStringLiteral("-xf"), paths.mLbzip2Archive, QStringLiteral("-C"), paths.mUnpacked});
    series.mLbzip2Ran = series.mLbzip2Ran && lbzip2Unpack >= 0;
    series.mLbzip2Unpacks.push_back(lbzip2Unpack);
    ArchiveExtractionRules::RemoveTree(paths.mUnpacked);
    const Clock::time_point unpacking = Clock::now();
    cArchiveManager::Extract(paths.mArchive.absoluteFilePath(), paths.mUnpacked);
    series.mUnpacks.push_back(Milliseconds(Clock::now() - unpacking));
    return true;
}

// "--keep-archive PATH" keeps a copy of the show archive (to profile its unpacking on its own).
void KeepArchiveIfAsked(const QFileInfo& archive)
{
    const QStringList arguments = QCoreApplication::arguments();
    const int keep = arguments.indexOf(QStringLiteral("--keep-archive"));
    if (keep > 0 && keep + 1 < arguments.size())
    {
        QFile::remove(arguments.at(keep + 1));
        QFile::copy(archive.absoluteFilePath(), arguments.at(keep + 1));
    }
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const BenchSupport::sRoundOptions options =
        BenchSupport::ReadRoundOptions(QCoreApplication::arguments(), kDefaultRounds);
    const int rounds = options.mRounds;
    const bool loaded = options.mLoaded;
    // As the console's touch-screen thread is (cOruApplication): the packing threads give way to it.
    ThreadPriority::FavourCurrentGuiThread();
    auto ground = std::make_unique<cGround>();
    auto engine = StartConsoleEngine();
    if (!engine)
    {
        return 1;
    }
    cChannelSelector* selector = nullptr;
    {
        cRegistryLocker lock;
        selector = CreateEngineChannelSelector(engine.get());
    }
    auto surface = std::make_unique<sSurfaceStandIns>();
    cDiscovery::Instance()->CreateUnitStageBoxDiscoveryObject("", nullptr);
    LinkEverything();

    auto requester = std::make_unique<cSceneRequester>();
    const double fillMs = FillScenes(*engine, *requester);
    auto storage = std::make_unique<sShowStorage>();
    const sShowPaths paths;
    sShowSeries series;
    sShowSeries underLoad;
    cMachineLoad load;
    std::printf("Show and library storage in the whole engine, %d rounds as the machine is%s; load average %.1f\n"
                "Before every store but the first, %d scenes are changed and stored anew; a store takes the blocks "
                "of the last one that did not change\n",
                rounds, loaded ? " and as many loaded by busy processes" : "", BenchSupport::LoadAverage(),
                kChangedScenes);
    double firstStore = 0.0;
    double firstLbzip2 = 0.0;
    for (int round = 0; round < rounds * (loaded ? 2 : 1); ++round)
    {
        const bool loadedRound = loaded && round % 2 == 1;
        sShowSeries& figures = loadedRound ? underLoad : series;
        if (loadedRound)
        {
            load.Start();
        }
        if (round > 0)
        {
            ChangeScenes(*engine, *requester, round);
        }
        const bool ran = TimeStore(round, *storage, paths, figures) && TimeRecall(*engine, *storage, paths, figures);
        load.Stop();
        if (!ran)
        {
            return 1;
        }
        const cBzip2BlockCache& blocks = storage->mShows->GetBlockCache();
        std::printf("  round %2d %-6s (load %4.1f): store %7.1f ms (blocks: %d of the last store's, %d compressed), "
                    "tar with lbzip2 %7.1f ms, packing alone %7.1f ms; recall %7.1f ms, tar with lbzip2 %7.1f ms\n",
                    round / (loaded ? 2 : 1) + 1, loadedRound ? "loaded" : "as is", BenchSupport::LoadAverage(),
                    figures.mStores.back(), blocks.Reused(), blocks.Compressed(), figures.mLbzip2Packs.back(),
                    figures.mPacks.back(), figures.mRecalls.back(), figures.mLbzip2Unpacks.back());
        std::fflush(stdout);
        if (round == 0)
        {
            firstStore = figures.mStores.back();
            firstLbzip2 = figures.mLbzip2Packs.back();
        }
    }
    std::printf("%-34s %8.1f ms, tar with lbzip2 %.1f ms in the same round (%.2fx)\n",
                "first store (no blocks to take)", firstStore, firstLbzip2, firstStore / firstLbzip2);
    KeepArchiveIfAsked(paths.mArchive);
    std::vector<double> libraryStores;
    std::vector<double> libraryRecalls;
    TimeLibraries(*storage->mLibraries, libraryStores, libraryRecalls);

    std::printf("As the machine is, %d rounds (board simulator in-process):\n", rounds);
    std::printf("%-34s %8.0f ms (%d scene stores, %d replies)\n", "filling the scenes", fillMs, kScenes,
                requester->mReplies);
    PrintShowResults(series, underLoad, paths.mArchive, paths.mLbzip2Archive, storage->mFailed, rounds);
    PrintSeries("library store (2 objects)", libraryStores);
    PrintSeries("library recall (2 objects)", libraryRecalls);

    storage.reset();
    {
        cRegistryLocker lock;
        requester.reset();
        cDiscovery::Destroy();
        surface.reset();
        DestroyEngineChannelSelector(engine.get(), selector);
        engine.reset();
    }
    GetRegistryRouter()->DispatchMessages();
    ground.reset();
    return 0;
}
