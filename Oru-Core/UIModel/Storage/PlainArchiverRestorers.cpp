/*
 * Carries the mixer configuration, the MIDI channel, the user libraries and the metering views
 * into a show folder, and back out of it on a recall. The first two are written as text from the
 * discovery object, while the other two are copied from files already on disk. Restoring the
 * metering views may go on after Restore returns: RestoreStarting arms the flags, Restore hands
 * over the folder, and the managers' signals then bring the recall to its end.
 */
#include "Oru-Core/UIModel/Storage/PlainArchiverRestorers.h"

#include "Common/Shared/DataFileNames.h"
#include "Common/Shared/Discovery/UnitStageBoxDiscoveryObject.h"
#include "Common/Shared/FileLocations.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/UIModel/Model/Discovery.h"
#include "Oru-Core/UIModel/Storage/File.h"
#include "Oru-Core/UIModel/Storage/LibraryManager.h"
#include "Oru-Core/UIModel/Storage/ShowFiles.h"

#include <QFile>
#include <QTextStream>

#include <algorithm>

namespace
{
// Callers test the result for null: archiving then writes default values, and restoring changes
// nothing.
cUnitStageBoxDiscoveryObject* UnitDiscovery()
{
    return cDiscovery::Instance()->GetUnitStageBoxDiscoveryObject();
}
} // namespace

cMixConfigurationArchiverRestorer::cMixConfigurationArchiverRestorer(QObject* parent) : cArchiverRestorerBase(parent)
{
}

void cMixConfigurationArchiverRestorer::Archive(QDir ShowArchiveFolder)
{
    cHeldFile file(ShowFiles::MemberFilePath(ShowArchiveFolder, "MixConfig", "MixConfig.dat"), this);
    if (!file)
    {
        return;
    }
    sMixerConfigurationSettings settings;
    if (cUnitStageBoxDiscoveryObject* discovery = UnitDiscovery())
    {
        // The lock covers only the copying of the settings; its scope ends before the file is
        // written, so the registry is not held up by the disk.
        cRegistryLocker lock;
        settings = discovery->GetMixerConfiguration();
    }
    // The old text is overwritten from the start, and the flush empties the stream's buffer before
    // the file is truncated. The settings write their own first line, so no version is passed here
    // as it is for the MIDI file.
    file->Rewind();
    settings.WriteToTextStream(file.Stream());
    file->Flush();
    file->Truncate();
}

void cMixConfigurationArchiverRestorer::Restore(QDir ShowArchiveFolder, UBYTE ShowVersion)
{
    Q_UNUSED(ShowArchiveFolder);
    Q_UNUSED(ShowVersion);
}

sMixerConfigurationSettings cMixConfigurationArchiverRestorer::ReadMixerConfiguration(const QDir& ShowArchiveFolder)
{
    sMixerConfigurationSettings settings;
    cHeldFile file(ShowFiles::MemberFilePath(ShowArchiveFolder, "MixConfig", "MixConfig.dat"), this);
    if (file)
    {
        settings.ReadFromTextStream(file.Stream());
    }
    return settings;
}

cMIDISettingsArchiverRestorer::cMIDISettingsArchiverRestorer(QObject* parent) : cArchiverRestorerBase(parent)
{
}

void cMIDISettingsArchiverRestorer::Archive(QDir ShowArchiveFolder)
{
    cHeldFile file(ShowFiles::MemberFilePath(ShowArchiveFolder, "MIDI", "MIDISettings.dat"), this);
    file.Rewrite(1, [](QTextStream& stream) {
        // Without a discovery object the file still gets its line, with channel 0.
        unsigned channel = 0;
        if (cUnitStageBoxDiscoveryObject* discovery = UnitDiscovery())
        {
            channel = discovery->GetMIDIChannel();
        }
        stream << channel << '\n';
    });
}

void cMIDISettingsArchiverRestorer::Restore(QDir ShowArchiveFolder, UBYTE ShowVersion)
{
    Q_UNUSED(ShowVersion);
    cHeldFile file(ShowFiles::MemberFilePath(ShowArchiveFolder, "MIDI", "MIDISettings.dat"), this);
    UBYTE version = 0;
    // Without a readable version line, or with a version other than 1, the unit keeps the channel
    // it has.
    if (!file.ReadVersion(version) || version != 1)
    {
        return;
    }
    // Text that is not a number gives channel 0, and a larger number keeps its low eight bits: 300
    // becomes 44.
    const UBYTE channel = static_cast<UBYTE>(file.Stream().readLine().toInt() & 0xFF);
    if (cUnitStageBoxDiscoveryObject* discovery = UnitDiscovery())
    {
        cRegistryLocker lock;
        discovery->SetMIDIChannel(channel);
    }
}

cLibraryArchiverRestorer::cLibraryArchiverRestorer(QObject* parent, cLibraryManager* libraries)
    : cArchiverRestorerBase(parent), mLibraries(libraries)
{
}

void cLibraryArchiverRestorer::Archive(QDir ShowArchiveFolder)
{
    // The manager holds its file; it writes every change at once, so the file on disk is current.
    ShowFiles::CopyIntoMember(ShowArchiveFolder, "Libraries", GetUserLibrariesDirectory(), kLibraryFileName);
}

void cLibraryArchiverRestorer::Restore(QDir ShowArchiveFolder, UBYTE ShowVersion)
{
    Q_UNUSED(ShowVersion);
    const QString path = ShowFiles::MemberFilePath(ShowArchiveFolder, "Libraries", kLibraryFileName);
    // A show without a library file leaves the user libraries as they are.
    if (!mLibraries || !QFile::exists(path))
    {
        return;
    }
    cHeldFile file(path, this);
    if (file)
    {
        mLibraries->RestoreUserLibraries(file.Get());
    }
}

cMeteringViewsArchiverRestorer::cMeteringViewsArchiverRestorer(QObject* parent, const tManagers& managers)
    : cArchiverRestorerBase(parent), mManagers(managers)
{
    // Entries of the array may be null, so every walk over the managers tests for it.
    for (cCustomMeteringManager* manager : mManagers)
    {
        if (manager)
        {
            // Queued, so the slot runs from the event loop: a manager that signals from within
            // RestoreFromShowFolder cannot complete the recall while Restore is still going
            // through the others.
            connect(manager, &cCustomMeteringManager::ShowRecalled, this,
                    &cMeteringViewsArchiverRestorer::CustomMeteringManagerRecalled, Qt::QueuedConnection);
        }
    }
}

void cMeteringViewsArchiverRestorer::Archive(QDir ShowArchiveFolder)
{
    // The files are copied as they are on the disk: a view still on its way there is written first.
    for (cCustomMeteringManager* manager : mManagers)
    {
        if (manager)
        {
            manager->FinishWriting();
        }
    }
    ShowFiles::CopyFolderFiles(GetMeteringViewsDirectory(),
                               ShowArchiveFolder.absoluteFilePath(QStringLiteral("MeteringViews")));
}

// Must come before Restore: the slot ignores managers' signals until mRecalling is set, and
// IsRestoreComplete would still give the result of the previous recall.
void cMeteringViewsArchiverRestorer::RestoreStarting(bool mixerConfigurationChanged)
{
    mRecalling = true;
    mRestoreComplete = false;
    for (cCustomMeteringManager* manager : mManagers)
    {
        if (manager)
        {
            manager->ShowRecallStarting(mixerConfigurationChanged);
        }
    }
}

void cMeteringViewsArchiverRestorer::Restore(QDir ShowArchiveFolder, UBYTE ShowVersion)
{
    Q_UNUSED(ShowVersion);
    const QDir views(ShowArchiveFolder.absoluteFilePath(QStringLiteral("MeteringViews")));
    for (cCustomMeteringManager* manager : mManagers)
    {
        if (manager)
        {
            manager->RestoreFromShowFolder(views);
        }
    }
    // No manager means no signal to end the recall, so it is ended here. RestoreComplete is not
    // emitted in this case; the caller learns of it from IsRestoreComplete.
    if (std::none_of(mManagers.begin(), mManagers.end(),
                     [](cCustomMeteringManager* manager) { return manager != nullptr; }))
    {
        mRecalling = false;
        mRestoreComplete = true;
    }
}

// Asks the managers for their state rather than counting signals, so a repeated signal from one of
// them cannot stand in for another that is still busy.
bool cMeteringViewsArchiverRestorer::AnyManagerRecalling() const
{
    return std::any_of(mManagers.begin(), mManagers.end(),
                       [](cCustomMeteringManager* manager) { return manager && manager->IsShowRecallPending(); });
}

void cMeteringViewsArchiverRestorer::CustomMeteringManagerRecalled()
{
    // A signal counts only when it finds no manager pending. If all four finish before the first
    // queued call runs, that call completes the recall and the other three return here, so
    // RestoreComplete goes out once for each recall.
    if (!mRecalling || AnyManagerRecalling())
    {
        return;
    }
    // Both flags are set before the signal, so a receiver that asks IsRestoreComplete gets true
    // and may start another recall at once.
    mRestoreComplete = true;
    mRecalling = false;
    emit RestoreComplete();
}
