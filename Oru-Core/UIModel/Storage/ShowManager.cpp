#include "Oru-Core/UIModel/Storage/ShowManager.h"

#include "Common/Shared/Discovery/UnitStageBoxDiscoveryObject.h"
#include "Common/Shared/FileLocations.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/UIModel/Model/Discovery.h"
#include "Oru-Core/UIModel/Storage/ArchiveManager.h"
#include "Oru-Core/UIModel/Storage/DiskUtilities.h"
#include "Oru-Core/UIModel/Storage/File.h"
#include "Oru-Core/UIModel/Storage/FileManager.h"
#include "Oru-Core/UIModel/Storage/LinkedArchiverRestorers.h"
#include "Oru-Core/UIModel/Storage/PAFLSettingsArchiverRestorer.h"
#include "Oru-Core/UIModel/Storage/PlainArchiverRestorers.h"
#include "Oru-Core/UIModel/Storage/PreferencesManager.h"
#include "Oru-Core/UIModel/Storage/QuickNameManager.h"
#include "Oru-Core/UIModel/Storage/SceneArchiverRestorer.h"
#include "Oru-Core/UIModel/Storage/ShowFiles.h"
#include "Oru-Core/UIModel/Storage/ShowFinishedNotifier.h"
#include "Oru-Core/UIModel/Storage/ShowManagerNetObject.h"
#include "Oru-Core/UIModel/Storage/StatusArchiverRestorers.h"
#include "Platform/FileReplacement.h"
#include "Platform/SystemRoot.h"

#include <QFile>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace
{
constexpr const char* kVersionFileName = "Version.dat";
// Archives are packed here, inside the location's folder, and renamed into place when whole.
constexpr const char* kStagingFolderName = ".Storing";
// A removed show's file is renamed to ".<file name><this>" and removed on a thread of its own.
constexpr const char* kRemovalSuffix = ".removing";
// A show copied into a location is written beside its place under this suffix and renamed into place when whole.
constexpr const char* kCopyingSuffix = ".copying";
// How often a recall that waits for its work folder's removal looks again.
constexpr int kLookAgainMs = 2;

cUnitStageBoxDiscoveryObject* UnitDiscovery()
{
    return cDiscovery::Instance()->GetUnitStageBoxDiscoveryObject();
}

QString UnitPrefix()
{
    cUnitStageBoxDiscoveryObject* discovery = UnitDiscovery();
    return discovery ? QString::fromLatin1(discovery->GetUnitPathPrefix()) : QString();
}

// The packing and unpacking threads, and the compression threads they start (which inherit it), run this much
// nice below the touch screen's thread: on a busy machine they would otherwise keep it from its event loop. Below a
// screen thread that is favoured already (the console's) that is the ordinary value, so that a store or a recall on
// a busy machine is not slowed more than the screen needs.
constexpr int kFileWorkNiceStep = 5;

// The nice value of the calling thread (0 when it cannot be read).
int OwnNice()
{
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)));
    return errno == 0 ? nice : 0;
}

// A file-work thread goes below the screen thread whose nice value is given.
void GiveWayToTheScreen(int screenNice)
{
    const int nice = OwnNice();
    const int wanted = std::min(std::max(nice, screenNice + kFileWorkNiceStep), 19);
    if (wanted != nice)
    {
        ::setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), wanted);
    }
}

bool IsSupportedVersion(UBYTE version)
{
    return version >= cShowManager::kOldestShowVersion && version <= cShowManager::kShowVersion;
}
} // namespace

QString cShowManager::GetWorkDirectory()
{
    return ShowFiles::WorkFolder();
}

QString cShowManager::GetLocationDirectory(eShowLocation location)
{
    switch (location)
    {
    case SHOW_LOCATION_FACTORY:
        return GetFactoryShowsDirectory();
    case SHOW_LOCATION_USER:
        return GetUserShowsDirectory();
    case SHOW_LOCATION_USB:
        return cFileManager::Instance()->GetUSBRootPath() + GetShowsDirectory();
    default:
        return QString();
    }
}

cShowManager::cShowManager(const sServices& services)
    : mUserInterfaceDialog(services.mUserInterfaceDialog)
    , mLastShowRecalledWriter(GetLastShowRecalledFile(), {})
{
    RemoveLeftoversOfAStore();
    mNetObject = new cShowManagerNetObject(this);
    CreateArchiverRestorers(services);
    mFinishedNotifier = new cShowFinishedNotifier;
    mFinishedNotifier->SetState(0);
    ReadLastShowRecalled();
    ConnectSignals();
    RefreshShowList();
}

cShowManager::~cShowManager()
{
    // A packing, unpacking or removal in flight ends before the folders it works in may go.
    mFileWork.Discard();
    mWorkFolderRemoval.Discard();
    mSetAsideRemoval.Discard();
    mShowFileRemoval.Discard();
    mRecallReport.Discard();
    mLastShowRecalledWriter.Finish();
    ClearShowList();
    {
        cRegistryLocker lock;
        delete mFinishedNotifier;
        delete mNetObject;
    }
    // The members are network objects too: they leave the registry under its lock.
    cRegistryLocker lock;
    qDeleteAll(mArchiverRestorers);
    mArchiverRestorers.clear();
    delete mMixConfiguration;
}

void cShowManager::RemoveLeftoversOfAStore()
{
    // A store cut short (a crash, a kill, a power cut) leaves its work folder and, while it was packing, the
    // staging folder beside the shows; no store is running yet, so both go.
    QStringList leftovers{GetWorkDirectory(), SetAsideWorkFolder(),
                          GetUserShowsDirectory() + QLatin1String(kStagingFolderName)};
    if (!cSystemRoot::IsConsole())
    {
        leftovers.append(GetFactoryShowsDirectory() + QLatin1String(kStagingFolderName));
    }
    if (cFileManager::Instance()->IsUSBPresent())
    {
        leftovers.append(GetLocationDirectory(SHOW_LOCATION_USB) + QLatin1String(kStagingFolderName));
    }
    for (const QString& folder : qAsConst(leftovers))
    {
        if (QFileInfo(folder).isDir())
        {
            LOG_EVENT("Removing %s left by an interrupted show store", folder.toLocal8Bit().constData());
            RecursivelyRemoveDirectory(folder);
            // The removal takes folders that became empty with it; the folder it lay in stays.
            QDir().mkpath(QFileInfo(folder).path());
        }
        // A show removed just before the end was renamed for its removal and may still be there.
        const QDir location(QFileInfo(folder).path());
        for (const QFileInfo& entry :
             location.entryInfoList({QStringLiteral(".*") + QLatin1String(kRemovalSuffix)}, QDir::Files | QDir::Hidden))
        {
            QFile::remove(entry.absoluteFilePath());
        }
    }
    // A copy cut short leaves its partial archive, "." + the show's file name + ".copying", in the folder it
    // was copied to.
    QStringList copyTargets{GetUserShowsDirectory()};
    if (cFileManager::Instance()->IsUSBPresent())
    {
        copyTargets.append(GetLocationDirectory(SHOW_LOCATION_USB));
    }
    for (const QString& folder : qAsConst(copyTargets))
    {
        const QFileInfoList partials = QDir(folder).entryInfoList({QStringLiteral(".*") + QLatin1String(kCopyingSuffix)},
                                                                  QDir::Files | QDir::Hidden | QDir::System);
        for (const QFileInfo& partial : partials)
        {
            if (!partial.isSymLink() && QFile::remove(partial.absoluteFilePath()))
            {
                LOG_EVENT("Removing %s left by an interrupted show copy",
                          partial.absoluteFilePath().toLocal8Bit().constData());
            }
        }
    }
}

void cShowManager::CreateArchiverRestorers(const sServices& services)
{
    const QString prefix = UnitPrefix();
    cRegistryLocker lock;
    mMixConfiguration = new cMixConfigurationArchiverRestorer(this);
    mArchiverRestorers = {
        new cLibraryArchiverRestorer(this, services.mLibraries),
        new cMeteringViewsArchiverRestorer(this, services.mMeteringViews),
        new cQuickNameArchiverRestorer(this),
        new cPreferencesArchiverRestorer(this, services.mPreferences),
        new cSignalGeneratorArchiverRestorer(this, prefix),
        new cTalkbackArchiverRestorer(this, prefix),
        new cPEQAttributesArchiverRestorer(this, prefix, "Input PEQ Attributes Archiver Restorer",
                                           "Input Type PEQ Attributes"),
        new cPEQAttributesArchiverRestorer(this, prefix, "Mix PEQ Attributes Archiver Restorer",
                                           "Mix Type PEQ Attributes"),
        new cAudioClockSourceArchiverRestorer(this, prefix),
        new cMIDISettingsArchiverRestorer(this),
        new cSceneSafesArchiverRestorer(this, prefix),
        new cBankSwitcherManagerArchiverRestorer(this),
        new cPAFLSettingsArchiverRestorer(this, prefix),
        new cPreAmpOptionArchiverRestorer(this, prefix),
        new cSceneArchiverRestorer(this, services.mScenes),
    };
}

void cShowManager::ConnectSignals()
{
    connect(mMixConfiguration, &cArchiverRestorerBase::ArchiveComplete, this, &cShowManager::ArchiveComplete,
            Qt::QueuedConnection);
    for (cArchiverRestorerBase* member : qAsConst(mArchiverRestorers))
    {
        connect(member, &cArchiverRestorerBase::ArchiveComplete, this, &cShowManager::ArchiveComplete,
                Qt::QueuedConnection);
        connect(member, &cArchiverRestorerBase::RestoreComplete, this, &cShowManager::RestoreComplete,
                Qt::QueuedConnection);
    }
    connect(cFileManager::Instance(), &cFileManager::USBHotplugChanged, this, &cShowManager::USBHotplugChanged);
    UserInterfaceDialogCreated();
    connect(this, &cShowManager::RecallingShow, this, &cShowManager::InvokeLaterCallRestorers, Qt::QueuedConnection);
    connect(this, &cShowManager::InvokeLaterCallRestorers, this, &cShowManager::CallRestorers, Qt::QueuedConnection);
    connect(mFinishedNotifier, &cShowFinishedNotifier::StateChangedSignal, this,
            &cShowManager::RecallPatchZeroDelivered, Qt::QueuedConnection);
}

void cShowManager::UserInterfaceDialogCreated()
{
    QObject* dialog = mUserInterfaceDialog ? mUserInterfaceDialog() : nullptr;
    if (!dialog || mDialogConnected)
    {
        return;
    }
    // Direct: the dialog frees its hidden pages before the restore begins, two queued hops later.
    mDialogConnected = connect(this, SIGNAL(RecallingShow()), dialog, SLOT(RecallingShow()), Qt::DirectConnection);
}

void cShowManager::LinkToEditor()
{
    mNetObject->LinkToEditor();
}

QList<cShow*> cShowManager::GetShowList()
{
    std::lock_guard<std::mutex> lock(mShowsMutex);
    return mShows;
}

void cShowManager::ClearShowList()
{
    std::lock_guard<std::mutex> lock(mShowsMutex);
    qDeleteAll(mShows);
    mShows.clear();
}

void cShowManager::RefreshShowList()
{
    ClearShowList();
    ScanShowFolder(GetLocationDirectory(SHOW_LOCATION_FACTORY), SHOW_LOCATION_FACTORY);
    ScanShowFolder(GetLocationDirectory(SHOW_LOCATION_USER), SHOW_LOCATION_USER);
    if (cFileManager::Instance()->IsUSBPresent())
    {
        ScanShowFolder(GetLocationDirectory(SHOW_LOCATION_USB), SHOW_LOCATION_USB);
    }
    emit ShowsChanged();
}

void cShowManager::ScanShowFolder(const QString& folder, eShowLocation location)
{
    const QFileInfoList entries = QDir(folder).entryInfoList(
        {QStringLiteral("*") + QLatin1String(cShow::kExtension)}, QDir::AllEntries | QDir::NoDotAndDotDot,
        QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& entry : entries)
    {
        if (entry.isDir())
        {
            ScanShowFolder(entry.absoluteFilePath(), location);
        }
        else
        {
            std::lock_guard<std::mutex> lock(mShowsMutex);
            mShows.append(new cShow(entry, location));
        }
    }
}

void cShowManager::USBHotplugChanged(bool USBPresent)
{
    Q_UNUSED(USBPresent);
    RefreshShowList();
}

bool cShowManager::StoreShow(const QString& name, eShowLocation location)
{
    const QString folder = GetLocationDirectory(location);
    if (!cShow::IsSafeName(name, folder.isEmpty() ? GetUserShowsDirectory() : folder))
    {
        LOG_ERROR("Show name refused: \"%s\"", name.toLocal8Bit().constData());
        emit ShowStoreFailed(name);
        return false;
    }
    if (IsBusyWithFiles())
    {
        LOG_ERROR("Show \"%s\" not stored: another show is being packed or unpacked", name.toLocal8Bit().constData());
        emit ShowStoreFailed(name);
        return false;
    }
    BeginStore(name, location);
    return true;
}

bool cShowManager::StoreStandInFactoryShow()
{
    const QString folder = GetLocationDirectory(SHOW_LOCATION_FACTORY);
    if (cSystemRoot::IsConsole() || !QFileInfo(folder + QStringLiteral("Version.txt")).isFile() || IsArchiving() ||
        IsBusyWithFiles())
    {
        return false;
    }
    for (cShow* show : GetShowList())
    {
        if (show->GetLocation() == SHOW_LOCATION_FACTORY)
        {
            return false;
        }
    }
    LOG_EVENT("Storing the console's settings as the stand-in factory show \"%s\"", kStandInFactoryShowName);
    BeginStore(QLatin1String(kStandInFactoryShowName), SHOW_LOCATION_FACTORY, true);
    return true;
}

void cShowManager::BeginStore(const QString& name, eShowLocation location, bool standIn)
{
    mWorkFolderRemoval.Wait();
    mStoreName = name;
    mStoreLocation = location;
    mStandInStore = standIn && location == SHOW_LOCATION_FACTORY && !cSystemRoot::IsConsole();
    const QString work = GetWorkDirectory();
    RecursivelyRemoveDirectory(work);
    QDir().mkpath(work);
    {
        cHeldFile version(work + QLatin1Char('/') + QLatin1String(kVersionFileName), this);
        if (version)
        {
            version->WriteVersion(kShowVersion);
            version->Flush();
        }
    }
    mArchiving = true;
    mArchivesStarted = 0;
    ArchiveMember(++mArchiveGeneration, 0);
}

cArchiverRestorerBase* cShowManager::StoreMember(int index) const
{
    return index == 0 ? mMixConfiguration : mArchiverRestorers.value(index - 1);
}

void cShowManager::ArchiveMember(unsigned generation, int index)
{
    if (generation != mArchiveGeneration || !mArchiving)
    {
        return;
    }
    // One member per turn of the event loop: their files are written on this thread.
    StoreMember(index)->Archive(QDir(GetWorkDirectory()));
    mArchivesStarted = index + 1;
    if (mArchivesStarted < mArchiverRestorers.size() + 1)
    {
        QTimer::singleShot(0, this, [this, generation, index] { ArchiveMember(generation, index + 1); });
        return;
    }
    // Members that were complete at once emit nothing.
    ArchiveComplete();
}

bool cShowManager::PackWorkFolder(const QString& folder, const QString& name, cBzip2BlockCache* cache)
{
    const QString staging = folder + QLatin1String(kStagingFolderName);
    RecursivelyRemoveDirectory(staging);
    const QString packed =
        cArchiveManager::FixExtension(staging + QLatin1Char('/') + name, cArchiveManager::COMPRESSION_BZIP2);
    const bool whole =
        cArchiveManager::Archive(GetWorkDirectory(), packed, cArchiveManager::COMPRESSION_BZIP2, nullptr, cache);
    const bool placed = whole && FileReplacement::MoveIntoPlace(packed, folder + QFileInfo(packed).fileName());
    RecursivelyRemoveDirectory(staging);
    QDir().mkpath(folder);
    return placed;
}

void cShowManager::ArchiveComplete()
{
    if (!mArchiving || mArchivesStarted < mArchiverRestorers.size() + 1 || !mMixConfiguration->IsArchiveComplete())
    {
        return;
    }
    bool failed = false;
    for (cArchiverRestorerBase* member : qAsConst(mArchiverRestorers))
    {
        if (!member->IsArchiveComplete())
        {
            return;
        }
        failed = failed || member->HasArchiveFailed();
    }
    mArchiving = false;
    if (failed || (mStoreLocation != SHOW_LOCATION_USER && mStoreLocation != SHOW_LOCATION_USB && !mStandInStore))
    {
        if (failed)
        {
            LOG_ERROR("Show \"%s\" not stored: a settings group could not be archived",
                      mStoreName.toLocal8Bit().constData());
        }
        else
        {
            LOG_ERROR("Unsupported Show Archive Location");
        }
        RecursivelyRemoveDirectory(GetWorkDirectory());
        PackingFinished(false);
        return;
    }
    // The archive is packed and put in place on the worker thread, and the work folder set aside (one rename); the
    // store is reported then, and the folder set aside removed afterwards on a thread of its own, which nothing
    // waits for: a store or recall may begin at once.
    mPacking = true;
    const QString folder = GetLocationDirectory(mStoreLocation);
    const QString name = mStoreName;
    const bool stick = mStoreLocation == SHOW_LOCATION_USB;
    const int screenNice = OwnNice();
    mFileWork.Start(
        [this, folder, name, stick, screenNice] {
            GiveWayToTheScreen(screenNice);
            mFileWorkSucceeded = PackWorkFolder(folder, name, &mBlockCache);
            if (stick)
            {
                SyncDisk();
            }
            SetWorkFolderAside();
        },
        [this, screenNice] {
            RemoveSetAsideWorkFolder(screenNice);
            mPacking = false;
            const bool stored = mFileWorkSucceeded;
            if (!stored)
            {
                LOG_ERROR("Show \"%s\" could not be packed", mStoreName.toLocal8Bit().constData());
            }
            PackingFinished(stored);
        });
}

QString cShowManager::SetAsideWorkFolder()
{
    return GetWorkDirectory() + QLatin1String(kRemovalSuffix);
}

void cShowManager::SetWorkFolderAside()
{
    // While an earlier folder set aside is still there, this one is removed where it is.
    const QByteArray aside = QFile::encodeName(SetAsideWorkFolder());
    if (QFileInfo::exists(SetAsideWorkFolder()) ||
        ::rename(QFile::encodeName(GetWorkDirectory()).constData(), aside.constData()) != 0)
    {
        RecursivelyRemoveDirectory(GetWorkDirectory());
    }
}

void cShowManager::RemoveSetAsideWorkFolder(int screenNice)
{
    if (!QFileInfo::exists(SetAsideWorkFolder()))
    {
        return;
    }
    // A removal that is ending still may have missed this folder: this thread looks again from its event loop
    // rather than waits for it.
    if (mSetAsideRemoval.IsRunning())
    {
        QTimer::singleShot(kLookAgainMs, this, [this, screenNice] { RemoveSetAsideWorkFolder(screenNice); });
        return;
    }
    // The folder alone goes, never the folder it lies in once that is empty: a recall may be unpacking there.
    mSetAsideRemoval.Start([screenNice] {
        GiveWayToTheScreen(screenNice);
        const QString aside = SetAsideWorkFolder();
        if (EmptyDirectory(aside) && !QDir().rmdir(aside))
        {
            LOG_ERROR("Unable to remove directory: %s", aside.toLocal8Bit().constData());
        }
    });
}

void cShowManager::PackingFinished(bool stored)
{
    RefreshShowList();
    if (!stored)
    {
        emit ShowStoreFailed(mStoreName);
    }
    // The stand-in factory show is nobody's store on the screens: only the list tells of it.
    if (!mStandInStore)
    {
        emit ShowArchived();
    }
}

int cShowManager::RecallShow(cShow* show)
{
    const QString work = GetWorkDirectory();
    if (IsBusyWithFiles())
    {
        // The work folder belongs to the packing or unpacking in flight.
        return RECALL_EXTRACT_FAILED;
    }
    mWorkFolderRemoval.Wait();
    // Nothing of an earlier show may be taken for part of this one.
    RecursivelyRemoveDirectory(work);
    if (!show || !cArchiveManager::Extract(show->GetFileInfo().absoluteFilePath(), GetTempDirectory()))
    {
        RecursivelyRemoveDirectory(work);
        return RECALL_EXTRACT_FAILED;
    }
    return BeginUnpackedRecall(show->GetName());
}

bool cShowManager::StartShowRecall(cShow* show)
{
    if (!show || IsBusyWithFiles())
    {
        return false;
    }
    mWorkFolderRemoval.Wait();
    // The show may leave the list while it is unpacked: its file and name are taken now.
    const QString archive = show->GetFileInfo().absoluteFilePath();
    const QString name = show->GetName();
    mUnpacking = true;
    const int screenNice = OwnNice();
    mFileWork.Start(
        [this, archive, screenNice] {
            GiveWayToTheScreen(screenNice);
            // Nothing of an earlier show may be taken for part of this one.
            RecursivelyRemoveDirectory(GetWorkDirectory());
            mFileWorkSucceeded = cArchiveManager::Extract(archive, GetTempDirectory());
        },
        [this, name] {
            mUnpacking = false;
            if (!mFileWorkSucceeded)
            {
                RecursivelyRemoveDirectory(GetWorkDirectory());
                emit RecallOutcome(RECALL_EXTRACT_FAILED);
                return;
            }
            emit RecallOutcome(BeginUnpackedRecall(name));
        });
    return true;
}

int cShowManager::BeginUnpackedRecall(const QString& name)
{
    const QString work = GetWorkDirectory();
    const QString versionPath = work + QLatin1Char('/') + QLatin1String(kVersionFileName);
    if (!QFile::exists(versionPath))
    {
        RecursivelyRemoveDirectory(work);
        return RECALL_NO_VERSION_FILE;
    }
    bool versionRead = false;
    {
        cHeldFile version(versionPath, this);
        versionRead = version.ReadVersion(mRecallVersion) && IsSupportedVersion(mRecallVersion);
    }
    if (!versionRead)
    {
        RecursivelyRemoveDirectory(work);
        return RECALL_BAD_VERSION;
    }
    mLastShowRecalled = name;
    mNetObject->ShowRecallStarted();
    emit RecallingShow();
    return RECALL_STARTED;
}

void cShowManager::CallRestorers()
{
    const QDir work(GetWorkDirectory());
    const sMixerConfigurationSettings settings = mMixConfiguration->ReadMixerConfiguration(work);
    bool changed = false;
    cUnitStageBoxDiscoveryObject* discovery = UnitDiscovery();
    if (settings.IsValid())
    {
        cRegistryLocker lock;
        changed = discovery && settings != discovery->GetMixerConfiguration();
    }
    else
    {
        LOG_ERROR("Show: \"%s\" contained an invalid mixer configuration", mLastShowRecalled.toLocal8Bit().constData());
    }
    for (cArchiverRestorerBase* member : qAsConst(mArchiverRestorers))
    {
        member->RestoreStarting(changed);
    }
    if (changed)
    {
        cRegistryLocker lock;
        discovery->SendMixerConfiguration(settings);
    }
    mRestoring = true;
    mRestoresStarted = 0;
    RestoreMember(++mRestoreGeneration, 0);
}

void cShowManager::RestoreMember(unsigned generation, int index)
{
    if (generation != mRestoreGeneration || !mRestoring)
    {
        return;
    }
    // One member per turn of the event loop: their files are read and written on this thread.
    if (index < mArchiverRestorers.size())
    {
        mArchiverRestorers.at(index)->Restore(QDir(GetWorkDirectory()), mRecallVersion);
    }
    mRestoresStarted = index + 1;
    if (mRestoresStarted < mArchiverRestorers.size())
    {
        QTimer::singleShot(0, this, [this, generation, index] { RestoreMember(generation, index + 1); });
        return;
    }
    RestoreComplete();
}

void cShowManager::RestoreComplete()
{
    if (!mRestoring || mRestoresStarted < mArchiverRestorers.size())
    {
        return;
    }
    for (cArchiverRestorerBase* member : qAsConst(mArchiverRestorers))
    {
        if (!member->IsRestoreComplete())
        {
            return;
        }
    }
    // The work folder goes on a thread of its own; a store or recall that starts meanwhile waits for it. The same
    // thread first posts the marker that follows the recall's messages (they were all posted before it started):
    // posting waits for the registry, which the dispatch thread holds while it delivers them.
    cShowFinishedNotifier* notifier = mFinishedNotifier;
    mWorkFolderRemoval.Start([notifier] {
        notifier->PostMarker();
        RecursivelyRemoveDirectory(GetWorkDirectory());
    });
    mRestoring = false;
}

void cShowManager::RecallPatchZeroDelivered()
{
    if (mFinishedNotifier->GetState() == 0)
    {
        return;
    }
    mFinishedNotifier->SetState(0);
    ReportRecallOnceWorkFolderRemoved();
}

void cShowManager::ReportRecallOnceWorkFolderRemoved()
{
    // The work folder is gone by the time the recall is reported; while its removal still runs this thread looks
    // again from its event loop rather than waits for it.
    if (mWorkFolderRemoval.IsRunning())
    {
        QTimer::singleShot(kLookAgainMs, this, &cShowManager::ReportRecallOnceWorkFolderRemoved);
        return;
    }
    mWorkFolderRemoval.Wait();
    // The network hears that the recall has finished, then the screens: the network's part waits for the
    // registry, on a thread of its own.
    cShowManagerNetObject* net = mNetObject;
    mRecallReport.Start([net] { net->ShowRecallFinished(); },
                        [this] {
                            emit ShowRecalled(mLastShowRecalled);
                            WriteLastShowRecalled(mLastShowRecalled);
                        });
}

void cShowManager::SetRemoteLastShowRecalled(const QString& name)
{
    mLastShowRecalled = name;
    emit ShowRecalled(name);
    WriteLastShowRecalled(name);
}

void cShowManager::ReadLastShowRecalled()
{
    QString name;
    {
        cHeldFile file(GetLastShowRecalledFile(), this);
        UBYTE version = 0;
        if (file.ReadVersion(version) && IsSupportedVersion(version))
        {
            name = file.Stream().readLine();
        }
    }
    if (!name.isEmpty())
    {
        mLastShowRecalled = name;
        emit ShowRecalled(name);
    }
}

void cShowManager::WriteLastShowRecalled(const QString& name)
{
    // The versioned file as a held file writes it (version line, the name in Latin-1, a newline), on the writer's
    // thread: the recall that names it has been reported already, and a newer name replaces one still queued.
    QByteArray text = QByteArray(cFile::kVersionStart) + QByteArray::number(kShowVersion) + cFile::kVersionEnd + '\n';
    text += name.toLatin1() + '\n';
    mLastShowRecalledWriter.Write(text);
}

cShow* cShowManager::GetShow(eShowLocation location, const QString& name)
{
    std::lock_guard<std::mutex> lock(mShowsMutex);
    for (cShow* show : qAsConst(mShows))
    {
        if (show->GetLocation() == location && show->GetName() == name)
        {
            return show;
        }
    }
    return nullptr;
}

void cShowManager::RemoveShow(cShow* show)
{
    if (!show)
    {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mShowsMutex);
        mShows.removeAll(show);
    }
    const QFileInfo file = show->GetFileInfo();
    delete show;
    // The file is renamed out of the way at once, so that its name is free for a store or a copy that follows; it
    // is removed and the disk synced on a thread of its own: freeing a large file's blocks and the sync wait for the
    // disk, and this is the screen's thread.
    const QString removing = file.absolutePath() + QLatin1Char('/') + RemovalName(file.fileName());
    const bool exists = file.exists();
    const bool renamed = exists && std::rename(QFile::encodeName(file.absoluteFilePath()).constData(),
                                               QFile::encodeName(removing).constData()) == 0;
    if (exists && !renamed && !QFile::remove(file.absoluteFilePath()))
    {
        LOG_ERROR("Error Removing Show File");
    }
    mShowFileRemoval.Start([removing, renamed] {
        if (renamed && !QFile::remove(removing))
        {
            LOG_ERROR("Error Removing Show File");
        }
        SyncDisk();
    });
    emit ShowsChanged();
}

QString cShowManager::RemovalName(const QString& fileName)
{
    return QLatin1Char('.') + fileName + QLatin1String(kRemovalSuffix);
}

bool cShowManager::IsShowNameFree(const QString& name, eShowLocation destination)
{
    std::lock_guard<std::mutex> lock(mShowsMutex);
    for (const cShow* show : qAsConst(mShows))
    {
        if (show->GetLocation() == destination && show->GetName() == name)
        {
            return false;
        }
    }
    return true;
}

cShowManager::eShowCopyResult cShowManager::CopyShow(cShow* show, eShowLocation destination)
{
    QString source;
    QString fileName;
    {
        std::lock_guard<std::mutex> lock(mShowsMutex);
        if (!mShows.contains(show))
        {
            return SHOW_COPY_FAILED;
        }
        source = show->GetFileInfo().absoluteFilePath();
        fileName = show->GetFileInfo().fileName();
        for (const cShow* listed : qAsConst(mShows))
        {
            if (listed->GetLocation() == destination && listed->GetName() == show->GetName())
            {
                return SHOW_NAME_TAKEN;
            }
        }
    }
    if (destination != SHOW_LOCATION_USER && destination != SHOW_LOCATION_USB)
    {
        return SHOW_COPY_FAILED;
    }
    const QString folder = GetLocationDirectory(destination);
    QDir().mkpath(folder);
    const QString partial = folder + QLatin1Char('.') + fileName + QLatin1String(kCopyingSuffix);
    QFile::remove(partial);
    const bool copied = QFile::copy(source, partial) && FileReplacement::MoveIntoPlace(partial, folder + fileName);
    QFile::remove(partial);
    if (destination == SHOW_LOCATION_USB)
    {
        SyncDisk();
    }
    if (!copied)
    {
        return SHOW_COPY_FAILED;
    }
    // The list is rebuilt on the manager's own thread, where its shows are deleted. The call goes by name, so
    // that Qt makes and deletes the posted call inside its own library: nothing of ours crosses the threads with
    // it (the list is read back from the disk, under the list's mutex).
    QMetaObject::invokeMethod(this, "RefreshShowList", Qt::AutoConnection);
    return SHOW_COPIED;
}

int cShowManager::RenameShow(cShow* show, const QString& newName)
{
    if (!show)
    {
        return 2;
    }
    const QString folder = show->GetFileInfo().absolutePath() + QLatin1Char('/');
    if (!cShow::IsSafeName(newName, folder))
    {
        LOG_ERROR("Show name refused: \"%s\"", newName.toLocal8Bit().constData());
        return 1;
    }
    if (QFile::exists(folder + newName + QLatin1String(cShow::kExtension)))
    {
        return 1;
    }
    {
        std::lock_guard<std::mutex> lock(mShowsMutex);
        if (!mShows.contains(show))
        {
            return 2;
        }
    }
    show->Rename(newName);
    SyncDisk();
    RefreshShowList();
    return 0;
}
