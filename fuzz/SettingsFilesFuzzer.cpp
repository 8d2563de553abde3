// Fuzz target: the settings files as a stored show or a USB stick brings them, and as the console finds its own at
// its start: "Preferences.dat", "ChannelQuickName.dat", cue lists ("Cuelist.dat", "<name>.cue"), user-profile files
// and metering views ("Custom1.dat").
//
// Input: the first byte chooses the form (its value modulo 9), the rest is the file image.
// 0 preferences file: read by a preferences manager as a show's file, then written back.
// 1 quick-name file: read as a show's quick-name folder's file.
// 2 cue list: decoded, encoded and decoded again.
// 3 the console's own preferences file, 4 its own quick-name file, 5 its own current cue list, 6 a user-profile
// file of its own, 7 its own first metering view: read by the manager at its start (and the manager goes again).
// 8 a saved cue list, loaded as the current one.
//
// Checks besides the sanitizers: a preferences file written after reading is version 4 with nine lines of
// "true" or "false"; the quick names are fifteen; a cue list's entries are scene indexes up to 500 or empty, and
// encoding and decoding a decoded list gives the same list. An own file that was not read whole is kept as it was
// beside it and is still as it was when its manager has gone; one read whole that the manager rewrote reads whole.

#include "FuzzGround.h"
#include "FuzzTarget.h"

#include "Common/Audio/Core/UserProfileManager.h"
#include "Common/Shared/DataFileNames.h"
#include "Common/Shared/FileLocations.h"
#include "Common/Shared/StoredFiles.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/UIModel/Storage/CustomMeteringManager.h"
#include "Oru-Core/UIModel/Storage/FileManager.h"
#include "Oru-Core/UIModel/Storage/PreferencesManager.h"
#include "Oru-Core/UIModel/Storage/QuickNameManager.h"
#include "Oru-Core/UIModel/Storage/ScenePlaylistManager.h"
#include "kit/EventCapture.h"
#include "kit/TempSystemRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <memory>

namespace
{
using FuzzSupport::ReadFile;

void Preferences(const QByteArray& image)
{
    const QString show = GetTempDirectory() + QStringLiteral("Show/Preferences/Preferences.dat");
    FuzzSupport::WriteFileOrFail(show, image, "the show file could not be written");
    cPreferencesManager manager;
    manager.RestorePreferences(cFileManager::Instance()->GetFile(sFileDef{show, false}, &manager));
    const QList<QByteArray> lines = ReadFile(GetPreferencesDirectory()).split('\n');
    if (lines.size() != 11 || lines[0] != "{START_Kiv_VERSION}4{END_Kiv_VERSION}")
    {
        FuzzSupport::Fail("the preferences were not written as version 4 with nine lines");
    }
    for (int i = 1; i <= 9; ++i)
    {
        if (lines[i] != "true" && lines[i] != "false")
        {
            FuzzSupport::Fail("a preference line is neither true nor false");
        }
    }
}

void QuickNames(const QByteArray& image)
{
    const QString folder = GetTempDirectory() + QStringLiteral("Show/QuickName");
    FuzzSupport::WriteFileOrFail(folder + QStringLiteral("/ChannelQuickName.dat"), image,
                                 "the show file could not be written");
    cQuickNameManager::Instance()->RestoreFromDirectory(QDir(folder));
    if (cQuickNameManager::Instance()->GetQuickNames(QUICK_NAME_CHANNEL).size() != cQuickNameManager::kNames)
    {
        FuzzSupport::Fail("the quick names are not fifteen");
    }
    cQuickNameManager::DestroyInstance();
}

void CueList(const QByteArray& image)
{
    std::array<UWORD, cScenePlaylistManager::kEntries> entries;
    cScenePlaylistManager::Decode(image, entries);
    for (UWORD entry : entries)
    {
        if (entry > cScenePlaylistManager::kHighestEntry && entry != cScenePlaylistManager::kEmpty)
        {
            FuzzSupport::Fail("a cue-list entry is out of range");
        }
    }
    std::array<UWORD, cScenePlaylistManager::kEntries> again;
    cScenePlaylistManager::Decode(cScenePlaylistManager::Encode(entries), again);
    std::array<UWORD, cScenePlaylistManager::kEntries> packed;
    packed.fill(cScenePlaylistManager::kEmpty);
    size_t next = 0;
    for (UWORD entry : entries)
    {
        if (entry != cScenePlaylistManager::kEmpty)
        {
            packed[next++] = entry;
        }
    }
    if (again != packed)
    {
        FuzzSupport::Fail("a cue list does not read back as written");
    }
}
// The console's own files, where it finds them at its start.
QString OwnPath(UBYTE form)
{
    switch (form)
    {
    case 3:
        return GetPreferencesDirectory();
    case 4:
        return GetQuickNameDirectory() + QLatin1String(kChannelQuickNameFileName);
    case 5:
        return GetPatchesDirectory() + QLatin1String(kCueListFileName);
    case 6:
        return cUserProfileManager::ProfileFileName(3);
    default:
        return GetMeteringViewsDirectory() + cCustomMeteringManager::FileName(0);
    }
}

void StartAndEnd(UBYTE form)
{
    switch (form)
    {
    case 3:
        cPreferencesManager();
        break;
    case 4:
        cQuickNameManager::Instance();
        cQuickNameManager::DestroyInstance();
        break;
    case 5:
        cScenePlaylistManager();
        break;
    case 6:
    {
        cRegistryLocker lock;
        cUserProfileManager profiles(false);
        break;
    }
    default:
    {
        cCustomMeteringManager view(cCustomMeteringManager::NameOf(0).constData(), 0);
        view.FinishWriting();
        cRegistryLocker lock;
        break;
    }
    }
}

void OwnFile(UBYTE form, const QByteArray& image)
{
    QDir(GetDataDirectory()).removeRecursively();
    QDir(GetUserProfilesDirectory()).removeRecursively();
    const QString path = OwnPath(form);
    FuzzSupport::WriteFileOrFail(path, image, "the console's file could not be written");
    StartAndEnd(form);
    const bool kept = QFileInfo::exists(path + QLatin1String(StoredFiles::kUnreadSuffix));
    if (kept && (ReadFile(path) != image || ReadFile(path + QLatin1String(StoredFiles::kUnreadSuffix)) != image))
    {
        FuzzSupport::Fail("a file not read whole was written over, or its copy is not what it held");
    }
    // Read again, the file (kept, or rewritten whole) gives the same.
    const QByteArray settled = ReadFile(path);
    StartAndEnd(form);
    if (kept && ReadFile(path) != settled)
    {
        FuzzSupport::Fail("a kept file changed at the next start");
    }
}

void SavedCueList(const QByteArray& image)
{
    const QString saved = GetPatchesDirectory() + QStringLiteral("Fuzz.cue");
    FuzzSupport::WriteFileOrFail(saved, image, "the saved cue list could not be written");
    cScenePlaylistManager manager;
    if (manager.LoadPlaylist(QStringLiteral("Fuzz.cue")) && ReadFile(saved) != image)
    {
        FuzzSupport::Fail("loading a saved cue list changed it");
    }
    for (UWORD entry : manager.Entries())
    {
        if (entry > cScenePlaylistManager::kHighestEntry && entry != cScenePlaylistManager::kEmpty)
        {
            FuzzSupport::Fail("a loaded cue-list entry is out of range");
        }
    }
    QFile::remove(saved);
}
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &FuzzGround::Start<FuzzGround::REGISTRY | FuzzGround::TEMPORARY_ROOT>;

void FuzzTarget::Run(cFuzzInput& input)
{
    cEventCapture events;
    const UBYTE form = input.Byte() % 9;
    const QByteArray image = input.Rest();
    switch (form)
    {
    case 0:
        Preferences(image);
        break;
    case 1:
        QuickNames(image);
        break;
    case 2:
        CueList(image);
        break;
    case 8:
        SavedCueList(image);
        break;
    default:
        OwnFile(form, image);
        break;
    }
}
