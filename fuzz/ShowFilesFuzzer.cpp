// Fuzz target: the files of a show as a USB stick or another console brings them, read back by the members of a
// show on recall, and show archives as a whole.
//
// Input: the first byte chooses the form (its value modulo 9), the second byte is the show version handed to the
// member, the rest is the file image.
// 0 a status member's file ("AudioClockSource.dat"); 1 the signal generator's; 2 the scene safes'; 3 the PAFL
// settings; 4 the talkback settings; 5 the pre-amp options; 6 the mixer configuration; 7 the MIDI settings;
// 8 a whole show archive, recalled by a show manager (its members then read what the archive holds).
//
// Checks besides the sanitizers: the bus drains; a status line read back from a line written from its bytes
// gives those bytes; a recall that starts ends, and the work folder is gone afterwards.

#include "FuzzGround.h"
#include "FuzzMessages.h"
#include "FuzzTarget.h"

#include "Common/Shared/FileLocations.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/UIModel/Storage/LinkedArchiverRestorers.h"
#include "Oru-Core/UIModel/Storage/PAFLSettingsArchiverRestorer.h"
#include "Oru-Core/UIModel/Storage/PlainArchiverRestorers.h"
#include "Oru-Core/UIModel/Storage/SceneShowProxy.h"
#include "Oru-Core/UIModel/Storage/ShowFiles.h"
#include "Oru-Core/UIModel/Storage/ShowManager.h"
#include "Oru-Core/UIModel/Storage/StatusArchiverRestorers.h"
#include "kit/EventCapture.h"
#include "kit/StatusObject.h"
#include "kit/TempSystemRoot.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cstdint>
#include <memory>

namespace
{
constexpr int kForms = 9;

// The scene side answering at once.
class cAnsweringScenes : public cSceneShowProxy
{
public:
    void StorePatch(UWORD scene) override { emit PatchStored(scene); }
    void PreShowRecall() override { emit PreShowRecallComplete(true); }
    void PostShowRecall(UBYTE) override { emit PostShowRecallComplete(true); }
};

struct sMemberFile
{
    const char* mSubfolder;
    const char* mName;
};
const sMemberFile kFiles[] = {
    {"AudioClockSource", "AudioClockSource.dat"}, {"SignalGenerator", "SignalGenerator.dat"},
    {"SceneSafes", "SceneSafes.dat"},             {"PAFLSettings", "PAFLSettings.dat"},
    {"Talkback", "Talkback.dat"},                 {"PreAmpOption", "PreAmpOption.dat"},
    {"MixConfig", "MixConfig.dat"},               {"MIDI", "MIDISettings.dat"},
};

std::unique_ptr<cArchiverRestorerBase> Member(int form)
{
    switch (form)
    {
    case 0:
        return std::make_unique<cAudioClockSourceArchiverRestorer>(nullptr, QString());
    case 1:
        return std::make_unique<cSignalGeneratorArchiverRestorer>(nullptr, QString());
    case 2:
        return std::make_unique<cSceneSafesArchiverRestorer>(nullptr, QString());
    case 3:
        return std::make_unique<cPAFLSettingsArchiverRestorer>(nullptr, QString());
    case 4:
        return std::make_unique<cTalkbackArchiverRestorer>(nullptr, QString());
    case 5:
        return std::make_unique<cPreAmpOptionArchiverRestorer>(nullptr, QString());
    case 6:
        return std::make_unique<cMixConfigurationArchiverRestorer>(nullptr);
    default:
        return std::make_unique<cMIDISettingsArchiverRestorer>(nullptr);
    }
}

void MemberFile(int form, UBYTE version, const QByteArray& image)
{
    const QDir folder(GetTempDirectory() + QStringLiteral("Show"));
    FuzzSupport::WriteFileOrFail(ShowFiles::MemberFilePath(folder, kFiles[form].mSubfolder, kFiles[form].mName), image,
                                 "the member's file could not be written");
    // The objects the status members seek, so that what they read is sent.
    cStatusObject clock("Audio Clock Source", {1, 0});
    cStatusObject generator("Signal Generator Manager", {1});
    cStatusObject safes("Scene safe manager", {1});
    std::unique_ptr<cArchiverRestorerBase> member;
    {
        cRegistryLocker lock;
        member = Member(form);
    }
    FuzzSupport::Drain();
    member->Restore(folder, version);
    if (form == 6)
    {
        static_cast<cMixConfigurationArchiverRestorer*>(member.get())->ReadMixerConfiguration(folder);
    }
    FuzzSupport::Drain();
    const std::vector<UBYTE> bytes(image.begin(), image.end());
    if (ShowFiles::ParseStatusLine(ShowFiles::StatusLine(bytes.data(), static_cast<int>(bytes.size()))) != bytes)
    {
        FuzzSupport::Fail("a status line does not read back as written");
    }
    cRegistryLocker lock;
    member.reset();
}

void ShowArchive(const QByteArray& image)
{
    const QString path = GetUserShowsDirectory() + QStringLiteral("Fuzz.tar.bz2");
    FuzzSupport::WriteFileOrFail(path, image, "the archive could not be written");
    cAnsweringScenes scenes;
    cShowManager::sServices services;
    services.mScenes = &scenes;
    std::unique_ptr<cShowManager> shows;
    {
        cRegistryLocker lock;
        shows = std::make_unique<cShowManager>(services);
    }
    bool recalled = false;
    QObject::connect(shows.get(), &cShowManager::ShowRecalled, [&recalled] { recalled = true; });
    if (shows->RecallShow(shows->GetShow(SHOW_LOCATION_USER, QStringLiteral("Fuzz"))) == cShowManager::RECALL_STARTED)
    {
        QElapsedTimer timer;
        timer.start();
        while (!recalled && timer.elapsed() < 5000)
        {
            QCoreApplication::processEvents();
            FuzzSupport::Drain();
        }
        if (!recalled)
        {
            FuzzSupport::Fail("a recall that started did not end");
        }
    }
    if (QFileInfo::exists(cShowManager::GetWorkDirectory()))
    {
        FuzzSupport::Fail("the work folder was left behind");
    }
    cRegistryLocker lock;
    shows.reset();
    QFile::remove(path);
}
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &FuzzGround::Start<FuzzGround::REGISTRY | FuzzGround::TEMPORARY_ROOT>;

void FuzzTarget::Run(cFuzzInput& input)
{
    cEventCapture events;
    const int form = input.Byte() % kForms;
    const UBYTE version = input.Byte();
    const QByteArray image = input.Rest();
    QDir(GetTempDirectory()).removeRecursively();
    if (form < kForms - 1)
    {
        MemberFile(form, version, image);
    }
    else
    {
        ShowArchive(image);
    }
    FuzzSupport::ForgetRun();
}
