// Fuzz target: the screens' settings files as a stored show or a USB stick brings them: "Preferences.dat",
// "ChannelQuickName.dat" and cue lists ("Cuelist.dat", "<name>.cue").
//
// Input: the first byte chooses the form (its value modulo 3), the rest is the file image.
// 0 preferences file: read by a preferences manager as a show's file, then written back.
// 1 quick-name file: read as a show's quick-name folder's file.
// 2 cue list: decoded, encoded and decoded again.
//
// Checks besides the sanitizers: a preferences file written after reading is version 4 with nine lines of
// "true" or "false"; the quick names are fifteen; a cue list's entries are scene indexes up to 500 or empty, and
// encoding and decoding a decoded list gives the same list.

#include "FuzzGround.h"
#include "FuzzTarget.h"

#include "Common/Shared/FileLocations.h"
#include "Oru-Core/Common/Storage/FileManager.h"
#include "Oru-Core/Common/Storage/PreferencesManager.h"
#include "Oru-Core/Common/Storage/QuickNameManager.h"
#include "Oru-Core/Common/Storage/ScenePlaylistManager.h"
#include "kit/EventCapture.h"
#include "kit/TempSystemRoot.h"

#include <QDir>
#include <QFile>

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
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &FuzzGround::Start<FuzzGround::TEMPORARY_ROOT>;

void FuzzTarget::Run(cFuzzInput& input)
{
    cEventCapture events;
    const UBYTE form = input.Byte() % 3;
    const QByteArray image = input.Rest();
    switch (form)
    {
    case 0:
        Preferences(image);
        break;
    case 1:
        QuickNames(image);
        break;
    default:
        CueList(image);
        break;
    }
}
