/*
 * Lists the show files of each location and stores, recalls, copies, renames and removes them. A
 * store lets each settings group write into a work folder, and ArchiveComplete packs that folder
 * once all have reported. A recall unpacks a show into the same folder, checks its version, and
 * restores the groups from the event loop; a marker posted after the last group leads to the final
 * announcement. The show list is guarded by a mutex, and a refresh deletes its entries, so show
 * pointers do not outlive one.
 */
#include "Oru-Core/Common/Storage/ShowManager.h"

#include "Common/Shared/Discovery/UnitStageBoxDiscoveryObject.h"
#include "Common/Shared/FileLocations.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Common/Storage/ArchiveManager.h"
#include "Oru-Core/Common/Model/Discovery.h"
#include "Oru-Core/Common/Storage/DiskUtilities.h"
#include "Oru-Core/Common/Storage/File.h"
#include "Oru-Core/Common/Storage/FileManager.h"
#include "Oru-Core/Common/Storage/LinkedArchiverRestorers.h"
#include "Oru-Core/Common/Storage/PAFLSettingsArchiverRestorer.h"
#include "Oru-Core/Common/Storage/PlainArchiverRestorers.h"
#include "Oru-Core/Common/Storage/PreferencesManager.h"
#include "Oru-Core/Common/Storage/QuickNameManager.h"
#include "Oru-Core/Common/Storage/SceneArchiverRestorer.h"
#include "Oru-Core/Common/Storage/ShowFiles.h"
#include "Oru-Core/Common/Storage/ShowFinishedNotifier.h"
#include "Oru-Core/Common/Storage/ShowManagerNetObject.h"
#include "Oru-Core/Common/Storage/StatusArchiverRestorers.h"
#include "Platform/FileReplacement.h"

#include <QFile>
#include <QTextStream>

namespace
{
constexpr const char* kVersionFileName = "Version.dat";
// Archives are packed here, inside the location's folder, and renamed into place when whole.
constexpr const char* kStagingFolderName = ".Storing";

cUnitStageBoxDiscoveryObject* UnitDiscovery()
{
    return cDiscovery::Instance()->GetUnitStageBoxDiscoveryObject();
}

QString UnitPrefix()
{
    cUnitStageBoxDiscoveryObject* discovery = UnitDiscovery();
    // Without a discovery object the prefix is empty, and the archivers get names without a unit
    // in front.
    return discovery ? QString::fromLatin1(discovery->GetUnitPathPrefix()) : QString();
}

bool IsSupportedVersion(UBYTE version)
{
    return version >= cShowManager::kOldestShowVersion && version <= cShowManager::kShowVersion;
}
} // namespace

QString cShowManager::GetWorkDirectory()
{
    // The folder name is part of the archive format: RecallShow extracts into the temporary
    // directory and then looks for this folder there. With another name, shows already stored
    // would end in RECALL_NO_VERSION_FILE.
    return GetTempDirectory() + QStringLiteral("Show");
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
        // StoreShow checks the name against the user folder when it gets this empty path;
        // ArchiveComplete later refuses the location.
        return QString();
    }
}

cShowManager::cShowManager(const sServices& services)
    : mUserInterfaceDialog(services.mUserInterfaceDialog)
{
    // The order matters: leftovers go before a store can begin, and the archivers and the notifier
    // must exist before ConnectSignals connects them.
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
    ClearShowList();
    {
        cRegistryLocker lock;
        delete mFinishedNotifier;
        delete mNetObject;
    }
    // The members are network objects too: they leave the registry under its lock.
    cRegistryLocker lock;
    // The block above has already released the registry lock, so it is taken anew here and not
    // nested.
    qDeleteAll(mArchiverRestorers);
    mArchiverRestorers.clear();
    delete mMixConfiguration;
}

void cShowManager::RemoveLeftoversOfAStore()
{
    // A store cut short (a crash, a kill, a power cut) leaves its work folder and, while it was packing, the
    // staging folder beside the shows; no store is running yet, so both go.
    QStringList leftovers{GetWorkDirectory(), GetUserShowsDirectory() + QLatin1String(kStagingFolderName)};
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
    }
}

void cShowManager::CreateArchiverRestorers(const sServices& services)
{
    const QString prefix = UnitPrefix();
    cRegistryLocker lock;
    // This one stays outside the list because it is treated differently: a store runs it first,
    // and a recall reads its settings through ReadMixerConfiguration instead of calling Restore.
    mMixConfiguration = new cMixConfigurationArchiverRestorer(this);
    // The list order is the order in which the groups are archived and restored, with the scenes
    // last. The manager deletes them in its destructor.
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
    // Queued, so that a group finishing inside its own Archive call does not run ArchiveComplete
    // while StoreShow is still going through the list. The same holds for Restore and
    // CallRestorers.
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
    // The signal is passed on through a second signal, both queued, so CallRestorers runs two
    // event loop deliveries after RecallShow has emitted it.
    connect(this, &cShowManager::RecallingShow, this, &cShowManager::InvokeLaterCallRestorers, Qt::QueuedConnection);
    connect(this, &cShowManager::InvokeLaterCallRestorers, this, &cShowManager::CallRestorers, Qt::QueuedConnection);
    connect(mFinishedNotifier, &cShowFinishedNotifier::StateChangedSignal, this,
            &cShowManager::RecallPatchZeroDelivered, Qt::QueuedConnection);
}

void cShowManager::UserInterfaceDialogCreated()
{
    QObject* dialog = mUserInterfaceDialog ? mUserInterfaceDialog() : nullptr;
    // The constructor calls this before a dialog may exist, and it can be called again later; the
    // flag keeps the dialog from being connected twice.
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
    // The caller gets a copy of the list but not of the shows: the next RefreshShowList deletes
    // what these pointers refer to.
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
    // The mutex is taken for each step and not for the whole rebuild, so another thread can see an
    // empty or partly filled list until ShowsChanged.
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
            // Locked only around the append: the scan calls itself for folders, and a std::mutex
            // held across that call would be locked twice by the same thread.
            std::lock_guard<std::mutex> lock(mShowsMutex);
            mShows.append(new cShow(entry, location));
        }
    }
}

void cShowManager::USBHotplugChanged(bool USBPresent)
{
    Q_UNUSED(USBPresent);
    // Plugging in and pulling out need the same work, since the scan asks for itself whether a USB
    // disk is present.
    RefreshShowList();
}

// True means only that the store has begun. The result comes later through ShowStoreFailed and
// ShowArchived; a refused name gives ShowStoreFailed alone.
bool cShowManager::StoreShow(const QString& name, eShowLocation location)
{
    const QString folder = GetLocationDirectory(location);
    if (!cShow::IsSafeName(name, folder.isEmpty() ? GetUserShowsDirectory() : folder))
    {
        LOG_ERROR("Show name refused: \"%s\"", name.toLocal8Bit().constData());
        emit ShowStoreFailed(name);
        return false;
    }
    mStoreName = name;
    mStoreLocation = location;
    const QString work = GetWorkDirectory();
    // Files left in the work folder would be packed into the new show, so it starts empty.
    RecursivelyRemoveDirectory(work);
    QDir().mkpath(work);
    {
        // The inner block releases the version file before the groups start to archive.
        cHeldFile version(work + QLatin1Char('/') + QLatin1String(kVersionFileName), this);
        if (version)
        {
            version->WriteVersion(kShowVersion);
            version->Flush();
        }
    }
    // Set before the first Archive call, because ArchiveComplete ignores reports while it is
    // false.
    mArchiving = true;
    mMixConfiguration->Archive(QDir(work));
    for (cArchiverRestorerBase* member : qAsConst(mArchiverRestorers))
    {
        member->Archive(QDir(work));
    }
    return true;
}

bool cShowManager::PackWorkFolder(const QString& folder)
{
    // The path is built without a separator, so the folder must end in a slash. Staging lies
    // inside the destination, so the finished archive is moved within one folder tree, and a
    // half-packed one never carries the final path.
    const QString staging = folder + QLatin1String(kStagingFolderName);
    RecursivelyRemoveDirectory(staging);
    const QString packed =
        cArchiveManager::FixExtension(staging + QLatin1Char('/') + mStoreName, cArchiveManager::COMPRESSION_BZIP2);
    const bool whole = cArchiveManager::Archive(GetWorkDirectory(), packed, cArchiveManager::COMPRESSION_BZIP2, nullptr);
    // An incomplete archive is not moved, so a show already stored under that name stays as it
    // was.
    const bool placed = whole && FileReplacement::MoveIntoPlace(packed, folder + QFileInfo(packed).fileName());
    RecursivelyRemoveDirectory(staging);
    // Removing the staging folder can take the show folder with it if that has become empty, as
    // when the first store there fails.
    QDir().mkpath(folder);
    return placed;
}

// Runs for each group's report and asks all of them again, so the order in which they finish does
// not matter. The run that finds everything complete clears mArchiving, and reports still queued
// then return at once.
void cShowManager::ArchiveComplete()
{
    if (!mArchiving || !mMixConfiguration->IsArchiveComplete())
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
        // One failed group is enough to give up the whole show, but the loop goes on until every
        // group has finished, so none is still writing when the work folder is removed.
        failed = failed || member->HasArchiveFailed();
    }
    mArchiving = false;
    bool stored = false;
    if (failed)
    {
        LOG_ERROR("Show \"%s\" not stored: a settings group could not be archived", mStoreName.toLocal8Bit().constData());
    }
    else if (mStoreLocation == SHOW_LOCATION_USER || mStoreLocation == SHOW_LOCATION_USB)
    {
        // The user and USB folders are the two places a store may write to; a factory or unknown
        // location ends in the error below.
        stored = PackWorkFolder(GetLocationDirectory(mStoreLocation));
        if (!stored)
        {
            LOG_ERROR("Show \"%s\" could not be packed", mStoreName.toLocal8Bit().constData());
        }
        if (mStoreLocation == SHOW_LOCATION_USB)
        {
            SyncDisk();
        }
    }
    else
    {
        LOG_ERROR("Unsupported Show Archive Location");
    }
    RecursivelyRemoveDirectory(GetWorkDirectory());
    RefreshShowList();
    if (!stored)
    {
        emit ShowStoreFailed(mStoreName);
    }
    // Sent after success and failure alike, so it marks the end of a store, not its success. On
    // failure ShowStoreFailed comes first.
    emit ShowArchived();
}

// Settings stay untouched until the archive has been unpacked and its version accepted. Each early
// return removes the work folder; RECALL_STARTED leaves it for CallRestorers to read and
// RestoreComplete to remove.
int cShowManager::RecallShow(cShow* show)
{
    const QString work = GetWorkDirectory();
    // Nothing of an earlier show may be taken for part of this one.
    RecursivelyRemoveDirectory(work);
    if (!show || !cArchiveManager::Extract(show->GetFileInfo().absoluteFilePath(), GetTempDirectory()))
    {
        RecursivelyRemoveDirectory(work);
        return RECALL_EXTRACT_FAILED;
    }
    const QString versionPath = work + QLatin1Char('/') + QLatin1String(kVersionFileName);
    if (!QFile::exists(versionPath))
    {
        RecursivelyRemoveDirectory(work);
        return RECALL_NO_VERSION_FILE;
    }
    bool versionRead = false;
    {
        // The inner block lets go of the version file before the work folder is removed on a bad
        // version.
        cHeldFile version(versionPath, this);
        versionRead = version.ReadVersion(mRecallVersion) && IsSupportedVersion(mRecallVersion);
    }
    if (!versionRead)
    {
        RecursivelyRemoveDirectory(work);
        return RECALL_BAD_VERSION;
    }
    // The name and mRecallVersion must be in place before the signal, since CallRestorers uses
    // both when it runs later.
    mLastShowRecalled = show->GetName();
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
        // True only with a discovery object and settings that differ, which is why the sending
        // step below needs no null check. Invalid settings leave it false, and the other groups
        // are still restored.
        changed = discovery && settings != discovery->GetMixerConfiguration();
    }
    else
    {
        LOG_ERROR("Show: \"%s\" contained an invalid mixer configuration", mLastShowRecalled.toLocal8Bit().constData());
    }
    for (cArchiverRestorerBase* member : qAsConst(mArchiverRestorers))
    {
        // Every group hears whether the mixer configuration is about to change before it is sent,
        // and none starts restoring until after that.
        member->RestoreStarting(changed);
    }
    if (changed)
    {
        cRegistryLocker lock;
        discovery->SendMixerConfiguration(settings);
    }
    // Set before the first Restore call, because RestoreComplete ignores reports while it is
    // false.
    mRestoring = true;
    for (cArchiverRestorerBase* member : qAsConst(mArchiverRestorers))
    {
        member->Restore(work, mRecallVersion);
    }
}

void cShowManager::RestoreComplete()
{
    if (!mRestoring)
    {
        return;
    }
    // As with a store, each report checks all groups, and only the run that finds them all
    // complete goes on. Until then the work folder must stay, as a group may still be reading from
    // it.
    for (cArchiverRestorerBase* member : qAsConst(mArchiverRestorers))
    {
        if (!member->IsRestoreComplete())
        {
            return;
        }
    }
    RecursivelyRemoveDirectory(GetWorkDirectory());
    // The end of the recall is not announced here; that is left to RecallPatchZeroDelivered, which
    // runs on the notifier's change of state.
    mFinishedNotifier->PostMarker();
    mRestoring = false;
}

void cShowManager::RecallPatchZeroDelivered()
{
    // The notifier is set back to 0 below, ready for the next recall. If that raises the signal
    // again, this test drops it, so one recall is announced once.
    if (mFinishedNotifier->GetState() == 0)
    {
        return;
    }
    mFinishedNotifier->SetState(0);
    mNetObject->ShowRecallFinished();
    emit ShowRecalled(mLastShowRecalled);
    WriteLastShowRecalled(mLastShowRecalled);
}

// Takes over the name of a show recalled elsewhere: it is announced and saved, but nothing is
// restored here.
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
        // With a missing file or an unsupported version the name stays empty, and nothing is
        // announced.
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
    cHeldFile file(GetLastShowRecalledFile(), this);
    if (!file)
    {
        return;
    }
    file->WriteVersion(kShowVersion);
    file.Stream() << name << '\n';
    file->Flush();
    // The file is rewritten in place, so a shorter name would leave the tail of a longer one
    // behind it. The flush comes first so that the buffered text is in the file before it is cut.
    file->Truncate();
}

cShow* cShowManager::GetShow(eShowLocation location, const QString& name)
{
    std::lock_guard<std::mutex> lock(mShowsMutex);
    for (cShow* show : qAsConst(mShows))
    {
        // Location and name must both match, and case counts. The pointer returned is good only
        // until the list is next rebuilt.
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
        // Taken off the list before it is deleted, so that no other thread can find it there. The
        // entry goes even if the file cannot be removed, and the next scan would list that file
        // again.
        mShows.removeAll(show);
    }
    if (show->GetFileInfo().exists() && !QFile::remove(show->GetFileInfo().absoluteFilePath()))
    {
        LOG_ERROR("Error Removing Show File");
    }
    delete show;
    SyncDisk();
    emit ShowsChanged();
}

bool cShowManager::IsShowNameFree(const QString& name, eShowLocation destination)
{
    std::lock_guard<std::mutex> lock(mShowsMutex);
    for (const cShow* show : qAsConst(mShows))
    {
        // This asks the list, not the disk, so a file added since the last refresh is not noticed.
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
        // The pointer is looked up before it is used, as a refresh may have deleted the show. The
        // paths are copied under the same lock, and the show is not touched after it, so the slow
        // file copy runs without holding the mutex.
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
    // The name ends in ".copying" and not in the show extension, so a scan during the copy does
    // not list the unfinished file.
    const QString partial = folder + QLatin1Char('.') + fileName + QStringLiteral(".copying");
    // QFile::copy does not overwrite, so a partial file left by an earlier attempt would make this
    // one fail.
    QFile::remove(partial);
    const bool copied = QFile::copy(source, partial) && FileReplacement::MoveIntoPlace(partial, folder + fileName);
    // After a successful move there is nothing left to remove; this clears up after a copy or move
    // that failed.
    QFile::remove(partial);
    if (destination == SHOW_LOCATION_USB)
    {
        SyncDisk();
    }
    if (!copied)
    {
        return SHOW_COPY_FAILED;
    }
    // The list is rebuilt on the manager's own thread, where its shows are deleted.
    QMetaObject::invokeMethod(this, &cShowManager::RefreshShowList, Qt::AutoConnection);
    return SHOW_COPIED;
}

// Returns 1 when the new name is refused or taken and 2 when there is no show or it is no longer
// listed.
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
    // The disk is asked here, so a file the list does not hold yet also counts as taken. Renaming
    // a show to its present name gives 1 as well.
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
    // The rebuild deletes the renamed show and lists the file as a new object, so the caller must
    // not use its pointer afterwards.
    RefreshShowList();
    return 0;
}
