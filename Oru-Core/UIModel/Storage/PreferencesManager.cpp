/*
 * Keeps a fixed set of on/off preferences in memory and in a text file that has a version line and
 * then one "true" or "false" line for each. The constructor and a show recall read through the
 * same ReadPreferences, which takes what it can line by line and announces the values that
 * changed. Every write puts out the whole set in the current version. mFileKept marks an own file
 * that was not read whole, and holds back the write at destruction until a preference is set or a
 * show is recalled.
 */
#include "Oru-Core/UIModel/Storage/PreferencesManager.h"

#include "Common/Shared/DataFileNames.h"
#include "Common/Shared/FileLocations.h"
#include "Common/Shared/StoredFiles.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"
#include "Oru-Core/UIModel/Storage/File.h"
#include "Oru-Core/UIModel/Storage/FileManager.h"
#include "Oru-Core/UIModel/Storage/ShowFiles.h"

#include <QFile>
#include <QTextStream>

namespace
{
// The defaults after a reset, by line; the RTA peak band (line 3) keeps its value.
constexpr bool kDefaults[cPreferencesManager::kPreferences] = {false, true, false, false, true,
                                                              false, false, true, false};
// Indexes count from 0 and the file begins with its version line, so index 2 stands on the file's
// fourth line.
constexpr int kKeptOnReset = 2;
constexpr int kSceneEditing = 8;
} // namespace

cPreferencesManager::cPreferencesManager(QObject* parent) : QObject(parent)
{
    StoredFiles::RemoveLeftovers(GetPreferencesDirectory());
    cFile* file = cFileManager::Instance()->GetFile(sFileDef{GetPreferencesDirectory(), false}, this);
    if (!file)
    {
        LOG_ERROR("Error Opening Preferences File");
        return;
    }
    ReadPreferences(file);
}

cPreferencesManager::~cPreferencesManager()
{
    // After a faulty read the values in memory may be partly defaults; writing them here would
    // replace the user's file though nobody changed a preference.
    if (!mFileKept)
    {
        WritePreferences();
    }
}

// The index runs from 0 to kPreferences - 1. No change signal is emitted here; Announce is called
// only for values read from a file.
void cPreferencesManager::Set(int index, bool value)
{
    mValues[index] = value;
    mFileKept = false;
    WritePreferences();
}

void cPreferencesManager::SetSceneEditingConifmration(UBYTE value)
{
    Set(kSceneEditing, UBYTEToBool(value));
}

void cPreferencesManager::WritePreferences()
{
    cHeldFile file(GetPreferencesDirectory(), this);
    file.Rewrite(kVersion, [this](QTextStream& stream) {
        for (bool value : mValues)
        {
            stream << ShowFiles::BoolText(value) << '\n';
        }
    });
}

void cPreferencesManager::Announce(int index)
{
    switch (index)
    {
    case 1:
        emit FillPEQGraphSeparateCurvesPrefChange(mValues[index]);
        break;
    case 2:
        emit ShowRTAPeakBandPrefChange(mValues[index]);
        break;
    case 7:
        emit SyncStripAssignsLayersWithSurfacePrefChange(mValues[index]);
        break;
    case kSceneEditing:
        emit SceneEditingConifmrationChange(BoolToUBYTE(mValues[index]));
        break;
    // The remaining indexes share one signal without a value, so a receiver has to ask for the
    // preference it needs.
    default:
        emit USBAudioTrackPrefChange();
        break;
    }
}

void cPreferencesManager::Reset()
{
    for (int i = 0; i < kPreferences; ++i)
    {
        if (i != kKeptOnReset)
        {
            mValues[i] = kDefaults[i];
        }
    }
}

// Takes the values from a file, which may be null, and releases it. Either the lines are taken one
// by one, with defaults for the bad ones, or nothing is taken and Reset supplies the values.
void cPreferencesManager::ReadPreferences(cFile* file)
{
    // The path tells the manager's own file from a show's: a faulty own file is kept and reported,
    // a faulty show file is only logged.
    const bool own = file && file->GetFileName() == GetPreferencesDirectory();
    // Copied now because the file is released before its path is reported.
    const QString path = file ? file->GetFileName() : QString();
    // A new file (made empty by the file manager) is not a file read in part.
    const bool fresh = !file || file->GetSize() == 0;
    UBYTE version = 0;
    QString problem;
    bool taken = false;
    int read = 0;
    if (!fresh && !file->ReadVersion(version))
    {
        problem = QStringLiteral("no version line");
    }
    else if (!fresh && version < kOldestReadVersion)
    {
        problem = QStringLiteral("version %1").arg(version);
    }
    else if (!fresh)
    {
        // Version 3 has the first eight lines only. A line missing or neither "true" nor "false" takes the
        // value a reset gives.
        bool ended = true;
        const QStringList lines = file->ReadRemainingLines(&ended);
        // Version 3 gives 8 here and kVersion gives 9; a version above kVersion is read as if it
        // were kVersion.
        const int expected = version >= kVersion ? kPreferences : kPreferences - 1;
        bool values[kPreferences] = {};
        for (int i = 0; i < kPreferences; ++i)
        {
            // The last line counts only when it has its line end, since a file cut short may stop
            // anywhere; the lines before it are complete in any case.
            const bool valid = i < expected && i < lines.size() && (i + 1 < lines.size() || ended) &&
                               (lines[i] == QLatin1String(ShowFiles::BoolText(true)) ||
                                lines[i] == QLatin1String(ShowFiles::BoolText(false)));
            // The final test applies to the fallback only: index 8 of a version 3 file becomes
            // false, and no problem is noted for it.
            values[i] = valid ? lines[i] == QLatin1String(ShowFiles::BoolText(true))
                              : (i == kKeptOnReset ? mValues[i] : kDefaults[i]) && i < expected;
            read += valid ? 1 : 0;
            if (!valid && i < expected && problem.isEmpty())
            {
                problem = i < lines.size() ? QStringLiteral("line %1 is neither true nor false").arg(i + 2)
                                           : QStringLiteral("%1 lines where %2 belong").arg(lines.size()).arg(expected);
            }
        }
        // Reached with no problem noted only when all expected lines were good, so the line
        // without an end is a surplus one after them.
        if (problem.isEmpty() && !ended)
        {
            problem = QStringLiteral("its last line has no line end");
        }
        if (problem.isEmpty() && lines.size() != expected)
        {
            problem = QStringLiteral("%1 lines where %2 belong").arg(lines.size()).arg(expected);
        }
        taken = true;
        for (int i = 0; i < kPreferences; ++i)
        {
            // Only values that differ are announced, and each is stored first, so that Announce
            // sends the new one.
            if (values[i] != mValues[i])
            {
                mValues[i] = values[i];
                Announce(i);
            }
        }
    }
    if (file)
    {
        // Released before the steps below, which may set the file aside or open the same path
        // again to write it.
        cFileManager::Instance()->ReleaseFile(file, this);
    }
    // Covers a null file, an empty one, one without a version line and one of too old a version.
    if (!taken)
    {
        LOG_EVENT("Saved preferences file invalid or missing. Resetting.");
        Reset();
    }
    const QString what = taken ? QStringLiteral("%1 preferences read, the others at their defaults").arg(read)
                               : QStringLiteral("the defaults taken");
    if (!problem.isEmpty() && own)
    {
        // Written again only when a preference changes.
        StoredFiles::KeepUnreadAndReport(path, "Preferences", problem, what);
        mFileKept = true;
        return;
    }
    if (!problem.isEmpty())
    {
        LOG_ERROR("Preferences file %s not read whole (%s): %s", path.toLocal8Bit().constData(),
                  problem.toLocal8Bit().constData(), what.toLocal8Bit().constData());
    }
    // A faulty own file has returned above, so a newly made own file gets its first contents here.
    if (!taken)
    {
        WritePreferences();
    }
}

void cPreferencesManager::RestorePreferences(cFile* file)
{
    ReadPreferences(file);
    // The recalled values are now the user's, so the own file is written even if an earlier faulty
    // read had kept it.
    mFileKept = false;
    WritePreferences();
}

cPreferencesArchiverRestorer::cPreferencesArchiverRestorer(QObject* parent, cPreferencesManager* preferences)
    : cArchiverRestorerBase(parent), mPreferences(preferences)
{
}

void cPreferencesArchiverRestorer::Archive(QDir ShowArchiveFolder)
{
    // Copies the file on disk, which Set rewrites at each change.
    ShowFiles::CopyIntoMember(ShowArchiveFolder, "Preferences", GetPreferencesDirectory(), kPreferencesFileName);
}

void cPreferencesArchiverRestorer::Restore(QDir ShowArchiveFolder, UBYTE ShowVersion)
{
    Q_UNUSED(ShowVersion);
    const QString path = ShowFiles::MemberFilePath(ShowArchiveFolder, "Preferences", kPreferencesFileName);
    // The test must come before GetFile: a missing file would be made empty, and ReadPreferences
    // would take that for a new file and reset the preferences.
    if (!mPreferences || !QFile::exists(path))
    {
        return;
    }
    // The manager releases the file it is handed; it holds the show's file under its own name.
    cFile* file = cFileManager::Instance()->GetFile(sFileDef{path, false}, mPreferences);
    // A null file is not passed on, because ReadPreferences would answer it with a reset.
    if (file)
    {
        mPreferences->RestorePreferences(file);
    }
}
