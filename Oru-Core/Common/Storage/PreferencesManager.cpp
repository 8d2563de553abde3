/*
 * Holds the user's on/off preferences in an array and keeps them in a file of a version byte
 * followed by one line per value, in index order. Construction reads the file, and each single
 * change rewrites it. A restore reads a show's copy through the same reader, which signals the
 * values that differ, and then saves them as the current preferences.
 */
#include "Oru-Core/Common/Storage/PreferencesManager.h"

#include "Common/Shared/DataFileNames.h"
#include "Common/Shared/FileLocations.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"
#include "Oru-Core/Common/Storage/File.h"
#include "Oru-Core/Common/Storage/FileManager.h"
#include "Oru-Core/Common/Storage/ShowFiles.h"

#include <QFile>
#include <QTextStream>

namespace
{
// The defaults after a reset, by line; the RTA peak band (line 3) keeps its value.
constexpr bool kDefaults[cPreferencesManager::kPreferences] = {false, true, false, false, true,
                                                              false, false, true, false};
// This is an index counted from 0, so 2 means the file's third line.
constexpr int kKeptOnReset = 2;
constexpr int kSceneEditing = 8;
} // namespace

cPreferencesManager::cPreferencesManager(QObject* parent) : QObject(parent)
{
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
    WritePreferences();
}

// The index must lie between 0 and kPreferences - 1, as it is used unchecked. No signal is sent
// here; Announce runs for values changed by a read.
void cPreferencesManager::Set(int index, bool value)
{
    mValues[index] = value;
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
    // The remaining indices share one signal without a value, so a listener has to fetch the
    // current state itself.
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

void cPreferencesManager::ReadPreferences(cFile* file)
{
    UBYTE version = 0;
    if (file && file->ReadVersion(version) && version >= kOldestReadVersion)
    {
        // The values are read into a local array first, so that each can be compared with the
        // current one and only real changes are announced.
        bool read[kPreferences] = {};
        QTextStream& stream = *file->GetTextStream();
        for (int i = 0; i < kPreferences - 1; ++i)
        {
            read[i] = ShowFiles::ReadBoolLine(stream);
        }
        // Files older than kVersion lack this line. The version test comes first, so nothing is
        // read for them and the value becomes false, which is also its default.
        read[kSceneEditing] = version >= kVersion && ShowFiles::ReadBoolLine(stream);
        // The file is released before the signals go out, since a listener that calls Set makes
        // the manager open its preferences file for writing.
        cFileManager::Instance()->ReleaseFile(file, this);
        for (int i = 0; i < kPreferences; ++i)
        {
            if (read[i] != mValues[i])
            {
                mValues[i] = read[i];
                Announce(i);
            }
        }
        return;
    }
    if (file)
    {
        // A file with an unusable version is given back before WritePreferences opens the
        // preferences file again. A null file skips this and goes straight to the defaults.
        cFileManager::Instance()->ReleaseFile(file, this);
    }
    LOG_EVENT("Saved preferences file invalid or missing. Resetting.");
    Reset();
    WritePreferences();
}

void cPreferencesManager::RestorePreferences(cFile* file)
{
    ReadPreferences(file);
    // The file just read may be a show's copy, so the values are also written to the manager's own
    // file.
    WritePreferences();
}

cPreferencesArchiverRestorer::cPreferencesArchiverRestorer(QObject* parent, cPreferencesManager* preferences)
    : cArchiverRestorerBase(parent), mPreferences(preferences)
{
}

void cPreferencesArchiverRestorer::Archive(QDir ShowArchiveFolder)
{
    // Copying the file is enough, without asking the manager for its values, because Set writes
    // each change at once.
    ShowFiles::CopyIntoMember(ShowArchiveFolder, "Preferences", GetPreferencesDirectory(), kPreferencesFileName);
}

void cPreferencesArchiverRestorer::Restore(QDir ShowArchiveFolder, UBYTE ShowVersion)
{
    Q_UNUSED(ShowVersion);
    const QString path = ShowFiles::MemberFilePath(ShowArchiveFolder, "Preferences", kPreferencesFileName);
    // A show that holds no preferences leaves the current ones as they are.
    if (!mPreferences || !QFile::exists(path))
    {
        return;
    }
    // The manager releases the file it is handed; it holds the show's file under its own name.
    cFile* file = cFileManager::Instance()->GetFile(sFileDef{path, false}, mPreferences);
    if (file)
    {
        mPreferences->RestorePreferences(file);
    }
}
