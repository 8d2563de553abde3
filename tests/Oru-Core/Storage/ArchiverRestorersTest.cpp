// The members of a show that store one object's status, hold linked copies of their settings or hand their group
// to its managers: what they write, what they send back, and how they complete when their object fails them.

#include "Common/Shared/Discovery/UnitStageBoxDiscoveryObject.h"
#include "Common/Shared/FileLocations.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/UIModel/Model/Discovery.h"
#include "Oru-Core/UIModel/Storage/LinkedArchiverRestorers.h"
#include "Oru-Core/UIModel/Storage/PAFLSettingsArchiverRestorer.h"
#include "Oru-Core/UIModel/Storage/PlainArchiverRestorers.h"
#include "Oru-Core/UIModel/Storage/StatusArchiverRestorers.h"
#include "kit/LogCapture.h"
#include "kit/MessageBytes.h"
#include "kit/RecordingListener.h"
#include "kit/RouterFixture.h"
#include "kit/StatusObject.h"
#include "kit/TempSystemRoot.h"
#include "kit/TestFiles.h"
#include "kit/ValueObject.h"
#include "kit/WaitUntil.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Gives a test a show folder, the archive members under test and the objects they talk to. Most
// exchanges are messages, so a test calls Drain before it looks at a result; where it checks
// without one, the immediate effect is the point.
class ArchiverRestorers : public cRouterFixture
{
protected:
    void SetUp() override
    {
        cRouterFixture::SetUp();
        mFolder = QDir(GetTempDirectory() + "Show");
        QDir().mkpath(mFolder.absolutePath());
    }
    void TearDown() override
    {
        {
            // Members and owners are destroyed under the registry lock, the same lock Make takes
            // to create members, and before the discovery object and the base fixture are taken
            // down.
            cRegistryLocker lock;
            mMembers.clear();
            mOwners.clear();
        }
        cDiscovery::Destroy();
        // The timeout is static and one test shortens it to 20 ms, so it is set back here for the
        // tests that follow.
        cArchiverRestorerBase::SetRequestTimeoutMs(30000);
        cRouterFixture::TearDown();
    }
    // Builds a member with a null first argument and passes the others on by value. The fixture
    // owns it, so the reference stays good until mMembers is cleared in TearDown.
    template <typename tMember, typename... tArguments>
    tMember& Make(tArguments... arguments)
    {
        cRegistryLocker lock;
        auto* member = new tMember(nullptr, arguments...);
        mMembers.emplace_back(member);
        return *member;
    }
    // Members write into a subfolder of the show folder, so a path takes the subfolder and the
    // file name, as in Show/Talkback/Talkback.dat.
    QString File(const char* subfolder, const char* name) const
    {
        return mFolder.absolutePath() + "/" + subfolder + "/" + name;
    }
    static std::vector<UBYTE> Bytes(const cKivNetMessage& message) { return MessageBytes(message); }
    // Every message the listener heard, as (method, bytes), framework messages left out.
    static std::vector<std::pair<UWORD, std::vector<UBYTE>>> Heard(const cRecordingListener& listener)
    {
        std::vector<std::pair<UWORD, std::vector<UBYTE>>> heard;
        for (const cKivNetMessage& message : listener.Messages())
        {
            // Method numbers below PARAMETER_BASE are the framework's own and would upset the
            // message counts the tests rely on.
            if (message.mMethod >= PARAMETER_BASE)
            {
                heard.emplace_back(message.mMethod, Bytes(message));
            }
        }
        return heard;
    }
    // Links every parameter of a member to the same parameter of a listener.
    void Listen(const char* member, UWORD parameters, const char* listener)
    {
        for (UWORD n = 0; n < parameters; ++n)
        {
            // Parameter n goes to parameter n, so the method number a listener records tells
            // directly which parameter the member sent.
            AddParameterLink(member, static_cast<UWORD>(PARAMETER_BASE + n), listener,
                             static_cast<UWORD>(PARAMETER_BASE + n), false, false, false);
        }
        // The links are made only after the whole set has been added, and Drain then clears the
        // traffic this causes, so it does not mix with the messages of the test.
        LinkAll(200);
        Drain();
    }

    // Stand-ins for the objects that own the linked settings (the system builder waits for every one).
    void Owners(std::initializer_list<std::pair<const char*, UWORD>> owners)
    {
        for (const auto& owner : owners)
        {
            // The pair is the object's name and its number of parameters. The name has to match
            // the one the member links to.
            mOwners.push_back(std::make_unique<cValueObject>(owner.first, owner.second));
        }
    }

    // Constructed with the fixture and so in place before SetUp asks for the temporary directory.
    cTempSystemRoot mRoot;
    QDir mFolder;
    std::vector<std::unique_ptr<cValueObject>> mOwners;
    std::vector<std::unique_ptr<cArchiverRestorerBase>> mMembers;
};
} // namespace

TEST_F(ArchiverRestorers, AStatusMemberWritesTheStatusLineWhenTheReplyComesAndSendsItBack)
{
    cStatusObject clock("Audio Clock Source", {1, 0, 12});
    auto& member = Make<cAudioClockSourceArchiverRestorer>(QString());
    Drain();
    int completions = 0;
    QObject::connect(&member, &cArchiverRestorerBase::ArchiveComplete, [&completions] { ++completions; });

    member.Archive(mFolder);
    // Archive only asks the object for its status. The file is written and completion reported
    // when the reply has been delivered by Drain.
    EXPECT_FALSE(member.IsArchiveComplete());
    Drain();
    EXPECT_TRUE(member.IsArchiveComplete());
    EXPECT_FALSE(member.HasArchiveFailed());
    EXPECT_EQ(completions, 1);
    const QString file = File("AudioClockSource", "AudioClockSource.dat");
    // The line ends with a comma after the last byte, then a newline. Both matter on reading, as
    // the cut-short file at the end of the test shows.
    EXPECT_EQ(TestFiles::Read(file), TestFiles::VersionLine(1) + "1,0,12,\n");

    // Emptied first, so the three bytes found after the restore can only have come from the file.
    clock.SetStatus({});
    member.Restore(mFolder, 8);
    Drain();
    EXPECT_EQ(clock.GetStatus(), (std::vector<UBYTE>{1, 0, 12})) << "exactly the three bytes";

    cLogCapture log;
    TestFiles::Write(file, TestFiles::VersionLine(2) + "1,5,\n");
    member.Restore(mFolder, 8);
    Drain();
    EXPECT_EQ(log.Count("Invalid Version"), 1);
    // Still the one from the first restore: a file of an unknown version is logged and sends
    // nothing.
    EXPECT_EQ(clock.Count(M_ALL_SET_CURRENT_STORE), 1);

    TestFiles::Write(file, TestFiles::VersionLine(1) + "\n");
    member.Restore(mFolder, 8);
    Drain();
    // This is a real send, which brings the count to 2. An empty but finished line is a valid
    // status, unlike one that breaks off.
    EXPECT_TRUE(clock.GetStatus().empty()) << "an empty line sends a status without data";

    // A status line cut short is named and sends nothing: a part of a status would pass for an older one.
    TestFiles::Write(file, TestFiles::VersionLine(1) + "1,0,1");
    member.Restore(mFolder, 8);
    Drain();
    EXPECT_EQ(clock.Count(M_ALL_SET_CURRENT_STORE), 2);
    EXPECT_EQ(log.Count(("Show file " + file + " not read whole (its status line is cut short): nothing restored")
                            .toStdString()),
              1);
}

TEST_F(ArchiverRestorers, AFailedOrMissingObjectStillCompletesTheStore)
{
    cStatusObject peq("Input Type PEQ Attributes", {1, 1});
    // The object exists but answers the request with a failure, while the clock source below has
    // no object at all. The two failures take different paths to completion.
    peq.SetAnswer(cStatusObject::ANSWER_FAIL);
    cLogCapture log;
    auto& failing = Make<cPEQAttributesArchiverRestorer>(QString(), "Input PEQ Attributes Archiver Restorer",
                                                         "Input Type PEQ Attributes");
    auto& missing = Make<cAudioClockSourceArchiverRestorer>(QString());
    Drain();
    failing.Archive(mFolder);
    missing.Archive(mFolder);
    // With no object to ask, there is no reply to wait for, so the member completes inside
    // Archive, before any Drain.
    EXPECT_TRUE(missing.IsArchiveComplete()) << "complete at once, without a file";
    EXPECT_EQ(log.Count("cAudioClockSourceArchiverRestorer::Seek Failed / Incomplete."), 1);
    Drain();
    EXPECT_TRUE(failing.IsArchiveComplete());
    EXPECT_EQ(log.Count("Archive Failure"), 1);
    // A failed store leaves no file behind, so a later restore cannot pick up an empty or partial
    // one.
    EXPECT_FALSE(QFile::exists(File("PEQAttributes", "Input Type PEQ Attributes.dat")));
    EXPECT_FALSE(QFile::exists(File("AudioClockSource", "AudioClockSource.dat")));
    EXPECT_EQ(log.Count("M_REPLY_FAIL, in State 0"), 1) << "the failed seek of the missing object";

    // A request that is never answered times out.
    peq.SetAnswer(cStatusObject::ANSWER_NOTHING);
    // Shortened so that the unanswered request runs out quickly; the wait below allows far more,
    // 5000 ms, for a slow machine.
    cArchiverRestorerBase::SetRequestTimeoutMs(20);
    failing.Archive(mFolder);
    Drain();
    EXPECT_TRUE(WaitUntil([&failing] { return failing.IsArchiveComplete(); }, 5000));
    // Completion alone does not mean success: IsArchiveComplete turns true so the store can go on,
    // and this flag tells that it failed.
    EXPECT_TRUE(failing.HasArchiveFailed());
    EXPECT_EQ(log.Count("Archive request timed out: cPEQAttributesArchiverRestorer"), 1);
}

TEST_F(ArchiverRestorers, SignalGeneratorFlagsRestoreTrueOnlyFromTheExactText)
{
    // The flags live in the discovery object and not in the generator's status, so it must exist
    // before the member stores or restores.
    cDiscovery::Instance()->CreateUnitStageBoxDiscoveryObject("", nullptr);
    cUnitStageBoxDiscoveryObject* discovery = cDiscovery::Instance()->GetUnitStageBoxDiscoveryObject();
    cStatusObject generator("Signal Generator Manager", {1, 2, 3, 232, 0, 0, 1});
    auto& member = Make<cSignalGeneratorArchiverRestorer>(QString());
    Drain();
    {
        cRegistryLocker lock;
        // The last of the twenty flags, 0 to 19, so the stored file shows that the whole run is
        // written.
        discovery->SetSignalGeneratorFlag(19, true);
    }
    member.Archive(mFolder);
    Drain();
    QByteArray expected = TestFiles::VersionLine(1) + "1,2,3,232,0,0,1,\n";
    for (int n = 0; n < 20; ++n)
    {
        expected += n == 19 ? "true\n" : "false\n";
    }
    EXPECT_EQ(TestFiles::Read(File("SignalGenerator", "SignalGenerator.dat")), expected);

    TestFiles::Write(File("SignalGenerator", "SignalGenerator.dat"),
                     TestFiles::VersionLine(1) + "1,2,3,232,0,0,1,\ntrue\nTrue\n1\n");
    member.Restore(mFolder, 8);
    Drain();
    // Three lines follow the status: only the exact word true counts, so True and 1 give false.
    // Flag 19 was true until now, and its missing line turns it false instead of leaving it alone.
    EXPECT_TRUE(discovery->GetSignalGeneratorFlag(0));
    EXPECT_FALSE(discovery->GetSignalGeneratorFlag(1));
    EXPECT_FALSE(discovery->GetSignalGeneratorFlag(2));
    EXPECT_FALSE(discovery->GetSignalGeneratorFlag(19)) << "a missing line reads as false";
}

TEST_F(ArchiverRestorers, TheBankSwitcherRestoreAlwaysEndsWithParameter8)
{
    cStatusObject banks("Bank Switcher Manager", {3});
    auto& member = Make<cBankSwitcherManagerArchiverRestorer>();
    Drain();
    TestFiles::Write(File("BankSwitcher", "BankSwitcher.dat"), TestFiles::VersionLine(7) + "3,\n");
    cLogCapture log;
    member.Restore(mFolder, 8);
    Drain();
    EXPECT_EQ(log.Count("Invalid Version"), 1);
    EXPECT_EQ(banks.Count(M_ALL_SET_CURRENT_STORE), 0);
    // The refused version 7 keeps the status from being sent, yet parameter 8 still goes out once.
    // It closes the restore whether or not anything was read.
    EXPECT_EQ(banks.Count(PARAMETER_BASE + 8), 1);
}

TEST_F(ArchiverRestorers, PAFLSettingsFilesOfEveryVersionRestoreTheirFields)
{
    cRecordingListener listener("PAFL Listener", 20);
    // Each name stands for an object that owns some of the settings, with enough parameters for
    // the links. Leaving one out would keep the system builder waiting.
    Owners({{"External Talk To PAFL Digital Attenuator", 3}, {"DCA Levels and Mutes", 55},
            {"Bank Switcher Manager", 4}, {"Channel Mapper", 100}, {"Monitor Mixer", 5}, {"PFL 01 Delay", 1},
            {"PFL 02 Delay", 1}, {"Main PAFL Gains", 6}, {"Channel Selector", 4187}});
    auto& member = Make<cPAFLSettingsArchiverRestorer>(QString());
    Listen("PAFL Settings Archiver Restorer", 20, "PAFL Listener");
    const QString file = File("PAFLSettings", "PAFLSettings.dat");
    struct sCase
    {
        int mVersion;
        const char* mLine;
        UWORD mPFLDelay;
        bool mDisablePFLOnSelect;
        bool mRestored;
    };
    // The same settings in several layouts. Versions 1 and 2 carry two extra numbers, 98 and 99,
    // before the PFL delay of 7, and these must be skipped. Version 1 also lacks the last flag,
    // which then reads as false. Version 4 is unknown and must send nothing.
    const sCase cases[] = {
        {3, "true,false,true,false,true,false,true,false,32768,100,7,1,2,3,4,5,6,true,", 7, true, true},
        {2, "true,false,true,false,true,false,true,false,32768,100,98,99,7,1,2,3,4,5,6,true,", 7, true, true},
        {1, "true,false,true,false,true,false,true,false,32768,100,98,99,7,1,2,3,4,5,6,", 7, false, true},
        {4, "true,true,true,true,true,true,true,true,1,1,1,1,1,1,1,1,1,true,", 0, false, false},
    };
    for (const sCase& c : cases)
    {
        TestFiles::Write(file, TestFiles::VersionLine(c.mVersion) + c.mLine + "\n");
        listener.Clear();
        member.Restore(mFolder, 8);
        Drain();
        const auto heard = Heard(listener);
        if (!c.mRestored)
        {
            EXPECT_TRUE(heard.empty()) << c.mVersion;
            continue;
        }
        // A version 3 line has 18 fields, and the PFL delay goes to two parameters, which makes 19
        // messages. The count is checked before the map is built, because a map would hide a
        // parameter sent twice.
        ASSERT_EQ(heard.size(), 19u) << c.mVersion;
        std::map<UWORD, std::vector<UBYTE>> values(heard.begin(), heard.end());
        EXPECT_EQ(values[PARAMETER_BASE + 0], std::vector<UBYTE>{1});
        EXPECT_EQ(values[PARAMETER_BASE + 2], std::vector<UBYTE>{0});
        // The ninth field, 32768, is 0x8000 and travels high byte first as 0x80, 0x00. It goes to
        // parameter 1, so the order of the fields is not the order of the parameters.
        EXPECT_EQ(values[PARAMETER_BASE + 1], (std::vector<UBYTE>{0x80, 0x00}));
        EXPECT_EQ(values[PARAMETER_BASE + 10], (std::vector<UBYTE>{0, static_cast<UBYTE>(c.mPFLDelay)}));
        EXPECT_EQ(values[PARAMETER_BASE + 11], (std::vector<UBYTE>{0, static_cast<UBYTE>(c.mPFLDelay)}))
            << "the second PFL delay gets the same";
        // The six gains at the end of the line are 1 to 6. The first two, main 1 to left and to
        // right, are neighbours in the file but three parameters apart, 12 and 15.
        EXPECT_EQ(values[PARAMETER_BASE + 12], (std::vector<UBYTE>{0, 1})) << "main 1 to left";
        EXPECT_EQ(values[PARAMETER_BASE + 15], (std::vector<UBYTE>{0, 2})) << "main 1 to right";
        EXPECT_EQ(values[PARAMETER_BASE + 19], std::vector<UBYTE>{static_cast<UBYTE>(c.mDisablePFLOnSelect)});
    }

    // What it restored it stores again, in the order it was read.
    TestFiles::Write(file, TestFiles::VersionLine(3) + cases[0].mLine + "\n");
    member.Restore(mFolder, 8);
    // Removed so that the file read below must have been written by Archive. There is no Drain in
    // between: the member stores from its own copies, which the restore has already set.
    QFile::remove(file);
    member.Archive(mFolder);
    EXPECT_EQ(TestFiles::Read(file), TestFiles::VersionLine(3) + cases[0].mLine + "\n");
}

TEST_F(ArchiverRestorers, TalkbackAndPreAmpOptionFilesByVersion)
{
    cDiscovery::Instance()->CreateUnitStageBoxDiscoveryObject("", nullptr);
    cUnitStageBoxDiscoveryObject* discovery = cDiscovery::Instance()->GetUnitStageBoxDiscoveryObject();
    // One listener serves both members. It has 48 parameters for the pre-amp options, and the
    // talkback member uses the first three of them, so it must be empty before a different member
    // is checked.
    cRecordingListener listener("Listener", 48);
    Owners({{"Talkback Settings", 1}, {"Monitor Mixer", 6}, {"Talkback Digital Attenuator", 1},
            {"PreAmp Option Manager", 48}});
    auto& talkback = Make<cTalkbackArchiverRestorer>(QString());
    auto& preAmps = Make<cPreAmpOptionArchiverRestorer>(QString());
    Listen("Talkback Archiver Restorer", 3, "Listener");
    Listen("PreAmp Option Archiver Restorer", 48, "Listener");
    const QString file = File("Talkback", "Talkback.dat");
    cLogCapture log;

    // A version 1 file holds two flags and no level. The third message still goes out, with 0x8000
    // as the level.
    TestFiles::Write(file, TestFiles::VersionLine(1) + "true\nfalse\n");
    talkback.Restore(mFolder, 8);
    Drain();
    EXPECT_TRUE(discovery->GetTalkbackFlag(0));
    const auto heard = Heard(listener);
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0].second, std::vector<UBYTE>{1});
    EXPECT_EQ(heard[1].second, std::vector<UBYTE>{0});
    EXPECT_EQ(heard[2].second, (std::vector<UBYTE>{0x80, 0x00}));

    QByteArray version2 = TestFiles::VersionLine(2);
    // Version 2 puts twenty talkback flags ahead of the two switches and the level, so 23 lines
    // follow the version line.
    for (int n = 0; n < 20; ++n)
    {
        version2 += "false\n";
    }
    TestFiles::Write(file, version2 + "false\ntrue\n32768\n");
    listener.Clear();
    talkback.Restore(mFolder, 8);
    Drain();
    // The flag was true after the version 1 file, so the restore has to clear flags as well as set
    // them.
    EXPECT_FALSE(discovery->GetTalkbackFlag(0));
    ASSERT_EQ(Heard(listener).size(), 3u);
    EXPECT_EQ(Heard(listener)[0].second, std::vector<UBYTE>{0});
    EXPECT_EQ(Heard(listener)[2].second, (std::vector<UBYTE>{0x80, 0x00}));
    talkback.Archive(mFolder);
    // Stored again, the settings give the same text as the file that was read, including the level
    // as a decimal number.
    EXPECT_EQ(TestFiles::Read(file), version2 + "false\ntrue\n32768\n");

    TestFiles::Write(file, TestFiles::VersionLine(3) + "true\n");
    listener.Clear();
    talkback.Restore(mFolder, 8);
    Drain();
    EXPECT_EQ(log.Count("Invalid Talkback Version"), 1);
    // A refused version leaves the objects as they are: neither the flags line nor a default is
    // sent.
    EXPECT_TRUE(Heard(listener).empty());

    // Pre-amp options: shows up to version 5 have no file.
    preAmps.Restore(mFolder, 5);
    EXPECT_EQ(log.Count("Could not find Preamp Options File"), 0);
    preAmps.Restore(mFolder, 6);
    // From version 6 on the file is expected, so its absence is logged. The count was 0 after the
    // restore with version 5 just before.
    EXPECT_EQ(log.Count("Could not find Preamp Options File"), 1);
    TestFiles::Write(File("PreAmpOption", "PreAmpOption.dat"), TestFiles::VersionLine(0) + "true\nfalse\ntrue\n");
    preAmps.Restore(mFolder, 8);
    Drain();
    const auto options = Heard(listener);
    // The file has three lines but 48 options go out, in order. Options without a line are sent as
    // false, so nothing set before the restore remains.
    ASSERT_EQ(options.size(), 48u);
    for (size_t n = 0; n < options.size(); ++n)
    {
        EXPECT_EQ(options[n].first, PARAMETER_BASE + n);
        EXPECT_EQ(options[n].second, std::vector<UBYTE>{static_cast<UBYTE>(n == 0 || n == 2)});
    }
    TestFiles::Write(File("PreAmpOption", "PreAmpOption.dat"), TestFiles::VersionLine(2) + "true\n");
    preAmps.Restore(mFolder, 8);
    // The options file has its own version number, separate from the show version passed to
    // Restore: 0 is read and 2 is refused.
    EXPECT_EQ(log.Count("Invalid PreAmpOption Version"), 1);
}

// The metering views of a show go to the four custom metering managers; the group is complete once none of them is
// still recalling, which with a changed mixer configuration is only after the configuration has settled.
TEST_F(ArchiverRestorers, MeteringViewsAreRecalledThroughTheirManagers)
{
    // The managers are owned here and the member receives only raw pointers, so they have to
    // outlive the member.
    std::array<std::unique_ptr<cCustomMeteringManager>, cCustomMeteringManager::kViews> views;
    cMeteringViewsArchiverRestorer::tManagers managers{};
    for (size_t i = 0; i < views.size(); ++i)
    {
        const UBYTE index = static_cast<UBYTE>(i);
        views[i] = std::make_unique<cCustomMeteringManager>(cCustomMeteringManager::NameOf(index).constData(), index);
        managers[i] = views[i].get();
    }
    auto& member = Make<cMeteringViewsArchiverRestorer>(managers);
    int completions = 0;
    QObject::connect(&member, &cArchiverRestorerBase::RestoreComplete, [&completions] { ++completions; });
    // One row with one key, input strip 7, stored as 1,7; in the file. Index 2 is the third view,
    // hence the name Custom3.
    const tMeteringViewRows stored = {{sChannelStripKey{STRIP_INPUT, 7}}};
    views[2]->SaveState(stored);
    member.Archive(mFolder);
    EXPECT_EQ(TestFiles::Read(File("MeteringViews", "Custom3.dat")), TestFiles::VersionLine(1) + "1,7;\n");
    // Replaces the view with a single empty row, so the rows found at the end must come from the
    // show folder.
    views[2]->SaveState({{}});

    // A changed configuration: the views wait for it, and so does the group.
    member.RestoreStarting(true);
    // RestoreStarting comes first and tells the managers that the configuration has changed.
    // Restore then hands over the files, but the views hold back until the configuration has
    // settled.
    member.Restore(mFolder, 8);
    QCoreApplication::processEvents();
    // The pending events have been run, so an unfinished group here means that the managers are
    // really waiting, not that their reports are still queued.
    EXPECT_FALSE(member.IsRestoreComplete());
    for (auto& view : views)
    {
        view->MixerConfigurationChanged();
    }
    EXPECT_FALSE(member.IsRestoreComplete()) << "the managers' reports come queued";
    // Each manager reports once its file holds the show's view.
    ASSERT_TRUE(WaitUntil([&member] { return member.IsRestoreComplete(); }, 5000));
    // Writing may still be going on behind the recall, so it is finished before the file is read.
    views[2]->FinishWriting();
    EXPECT_EQ(TestFiles::Read(GetMeteringViewsDirectory() + "Custom3.dat"), TestFiles::VersionLine(1) + "1,7;\n");
    EXPECT_EQ(completions, 1) << "once, on the first report that finds none still recalling";
    EXPECT_EQ(views[2]->GetRows(), stored);

    // Reports outside a recall change nothing.
    views[0]->ShowRecallStarting(false);
    views[0]->RestoreFromShowFolder(QDir(mFolder.absoluteFilePath("MeteringViews")));
    QCoreApplication::processEvents();
    // Manager 0 recalled by itself after the group had finished. Its report arrives, but the group
    // does not announce completion a second time.
    EXPECT_EQ(completions, 1);

    // Without managers the group has nobody to wait for.
    auto& alone = Make<cMeteringViewsArchiverRestorer>(cMeteringViewsArchiverRestorer::tManagers{});
    alone.RestoreStarting(false);
    // Even with nobody to wait for, starting is not completing: the group finishes inside Restore,
    // without any events being run.
    EXPECT_FALSE(alone.IsRestoreComplete());
    alone.Restore(mFolder, 8);
    EXPECT_TRUE(alone.IsRestoreComplete());
    {
        cRegistryLocker lock;
        // The views are local to this test and would be gone before TearDown clears the members,
        // which hold raw pointers to them. The members are therefore destroyed first and the
        // managers after them, under one lock.
        mMembers.clear();
        for (auto& view : views)
        {
            view.reset();
        }
    }
}
