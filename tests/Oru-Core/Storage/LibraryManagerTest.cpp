// The library store: its files, the operations of the library screens, the store and recall queue and the
// changes exchanged with peers.

#include "LibraryStorageFixture.h"

#include "KivNet/Core/SystemBuilder.h"
#include "kit/EventCapture.h"
#include "kit/LogCapture.h"
#include "kit/MessageBytes.h"
#include "kit/RecordingListener.h"
#include "kit/StatusObject.h"
#include "kit/WaitUntil.h"

#include "Oru-Core/UIModel/Storage/FileManager.h"

#include <QFile>
#include <QTextStream>

#include <algorithm>

#include <gtest/gtest.h>

namespace
{
const QByteArray kVersionLine = "{START_Kiv_VERSION}1{END_Kiv_VERSION}\n";

// Adds nothing to the base fixture but a suite name. Manager() creates the manager on first use
// and again after DestroyManager, and a new manager reads the user file, so a test that needs
// certain contents writes them before it calls Manager().
class LibraryManagerTest : public cLibraryStorageFixture
{
};
} // namespace

TEST_F(LibraryManagerTest, ALocationRoundTripsByteForByteEmptyBlocksIncluded)
{
    EXPECT_EQ(UserFile(), QByteArray()) << "no file before the manager";
    Manager();
    EXPECT_EQ(UserFile(), kVersionLine) << "a missing file is written at once with its version line";

    // The length is given because the bytes hold a zero, where the constructor would otherwise
    // stop. The blocks cover a zero inside a block, an empty block and a block behind the empty
    // one.
    ASSERT_TRUE(Manager().AddLibraryToList(
        Library("Kick", LIBRARY_LOCATION_USER, "Comp", {QByteArray("\x03\x00\xab", 3), QByteArray(), "\x01"})));
    ASSERT_TRUE(Manager().AddLibraryToList(Library("snare", LIBRARY_LOCATION_USER, "Gate", {QByteArray(1, '\0')})));
    Manager().UpdateLibraryFile(LIBRARY_LOCATION_USER);
    // A library is its header, name, type, one line per block and a blank line. Bytes are
    // lower-case hex without leading zeros, each followed by a comma. An empty block is a lone
    // comma, since an empty line would look like the end of the library.
    EXPECT_EQ(UserFile(), kVersionLine + "[Library]\nKick\nComp\n3,0,ab,\n,\n1,\n\n[Library]\nsnare\nGate\n0,\n\n");

    // Without this the keys and blocks below would come from memory, and reading the file would go
    // untested.
    DestroyManager();
    QList<sLibraryKey> keys;
    Manager().GetAllLibraryKeys(keys, LIBRARY_LOCATION_USER);
    ASSERT_EQ(keys.size(), 2);
    EXPECT_EQ(keys[0], sLibraryKey("Kick", LIBRARY_LOCATION_USER, "Comp"));
    EXPECT_EQ(keys[1], sLibraryKey("snare", LIBRARY_LOCATION_USER, "Gate"));
    const tLibraryData kick = Manager().GetCopyOfLibraryDataList(keys[0]);
    ASSERT_EQ(kick.size(), 3) << "the empty block reads back and the block after it is kept";
    EXPECT_EQ(kick[0], QByteArray("\x03\x00\xab", 3));
    EXPECT_TRUE(kick[1].isEmpty());
    EXPECT_EQ(kick[2], QByteArray("\x01"));
    keys.clear();
    Manager().GetLibraryKeys(keys, LIBRARY_LOCATION_USER, "Gate");
    ASSERT_EQ(keys.size(), 1);
    EXPECT_EQ(keys[0].mName, "snare");
}

TEST_F(LibraryManagerTest, ABadLineFailsThatLibraryOnly)
{
    const QByteArray file = kVersionLine + "[Library]\nA\nT\n3,0,ab\n\n"   // the part after the last comma is dropped
                                           "[Library]\nB\nT\n3,,4,\n\n"    // an empty part fails the library
                                           "[Library]\nC\nT\n1ff,\n\n"     // low 8 bits of the number
                                           "[Library]\nA\nT\n5,\n\n"       // a repeated key
                                           "[Library]\nD\nT\n7,\n8,";       // the file ends inside D
    WriteUserFile(file);
    cLogCapture log;
    QList<sLibraryKey> keys;
    Manager().GetAllLibraryKeys(keys, LIBRARY_LOCATION_USER);
    ASSERT_EQ(keys.size(), 2);
    EXPECT_EQ(keys[0].mName, "A");
    EXPECT_EQ(keys[1].mName, "C");
    // "3,0,ab" gives two bytes, since a value counts once its comma follows. The first A is the
    // one kept, not the repeated one with 5.
    EXPECT_EQ(Manager().GetCopyOfLibraryDataList(keys[0]), tLibraryData({QByteArray("\x03\x00", 2)}));
    EXPECT_EQ(Manager().GetCopyOfLibraryDataList(keys[1]), tLibraryData({QByteArray("\xff")}));
    EXPECT_EQ(log.Count("Error DeSerializing Library"), 1);
    EXPECT_EQ(log.Count("Library not unique. Name: \"A\"  Loc: 1  Type: \"T\""), 1);
    // What was not taken stays in the copy beside the file, and the file itself as it was.
    const QString path = GetUserLibrariesDirectory();
    // The summary names D, the library the file ends in, while the repeated key has a message of
    // its own. The 2 libraries read are A and C.
    EXPECT_EQ(log.Count(("ERROR: Library file " + path + " not read whole (the file ends inside library \"D\"): 2 "
                         "libraries read, \"D\" left out; a copy is kept as " + path + ".unread")
                            .toStdString()),
              1);
    EXPECT_EQ(TestFiles::Read(path + ".unread"), file);
    EXPECT_EQ(UserFile(), file);
}

// A user library file cut short anywhere after its version line (at every line boundary, inside every line, and
// with only its last newline missing), or holding a line that does not read back as written: the libraries
// whole before the cut are taken, the one it ends inside is not; the file is named on the console's output and
// in the event log (the diagnostics page) with what was read, kept byte for byte beside it and not written
// again; a store afterwards rewrites the file with what was read, and the copy still holds everything the cut
// file held. (A cut right after a library's closing line leaves a whole file of fewer libraries: nothing in the
// format tells it apart, and nothing of it is lost.)
TEST_F(LibraryManagerTest, AFileNotReadWholeIsKeptBesideItAndNamed)
{
    const QList<sLibrary> libraries = {
        Library("Kick", LIBRARY_LOCATION_USER, "Comp", {QByteArray("\x03\x00\xab", 3), QByteArray(), "\x01"}),
        Library("Snare", LIBRARY_LOCATION_USER, "Gate", {QByteArray(1, '\0')}),
        Library("Vox", LIBRARY_LOCATION_USER, "PEQ", {"\x10\x20", "\x30"}),
    };
    // The whole file, and where each library's text ends in it.
    QByteArray whole = kVersionLine;
    // Offsets just behind each library's closing blank line. After the 38 bytes of the version
    // line the three texts take 34, 25 and 30 bytes, so the ends are 72, 97 and 127.
    QList<int> ends;
    for (const sLibrary& library : libraries)
    {
        QString text;
        QTextStream stream(&text);
        library.Serialize(stream);
        stream.flush();
        whole += text.toLatin1();
        ends.append(whole.size());
    }
    // Despite its name the function gives the path of the library file itself, so adding ".unread"
    // names a file beside it.
    const QString path = GetUserLibrariesDirectory();
    // Complete in form, but with AB in capitals where the manager writes ab. The library is still
    // taken, yet the file counts as not read whole.
    const QByteArray bad = kVersionLine + "[Library]\nKick\nComp\n3,0,AB,\n\n";
    QList<QByteArray> files;
    // Starts one byte behind the version line, since a bare version line is a valid file without
    // libraries, and stops one byte short of the whole file: lengths 39 to 126.
    for (int length = kVersionLine.size() + 1; length < whole.size(); ++length)
    {
        files.append(whole.left(length));
    }
    files.append(bad);
    for (const QByteArray& file : files)
    {
        SCOPED_TRACE(file.toStdString());
        // The manager goes first so that the next one reads the new file. The old copy has to go
        // too: with other bytes already under ".unread", the new copy would be put under
        // ".unread.1".
        DestroyManager();
        QFile::remove(path + ".unread");
        WriteUserFile(file);
        cLogCapture log;
        cEventCapture events;
        QList<sLibraryKey> keys;
        Manager().GetAllLibraryKeys(keys, LIBRARY_LOCATION_USER);
        // Counts the libraries that end inside the cut: at 80 bytes that is one, as 72 <= 80 < 97.
        // For the bad file it is 0, which skips the comparison of blocks below; its one library is
        // covered by the size check.
        const int complete = file == bad ? 0 : static_cast<int>(std::count_if(ends.begin(), ends.end(), [&](int end) {
            return end <= file.size();
        }));
        ASSERT_EQ(keys.size(), file == bad ? 1 : complete);
        for (int i = 0; i < complete; ++i)
        {
            EXPECT_EQ(Manager().GetCopyOfLibraryDataList(keys[i]), libraries[i].mData);
        }
        // A cut exactly at a library's end, here 72 or 97 bytes, must pass without message or
        // copy. The test goes by size alone; the bad file has 67 bytes and so continues to the
        // checks below.
        if (ends.contains(file.size()))
        {
            EXPECT_TRUE(log.Lines().empty());
            EXPECT_FALSE(QFile::exists(path + ".unread"));
            continue;
        }
        const std::string named = ("Library file " + path + " not read whole (").toStdString();
        const std::vector<std::string> lines = log.Lines();
        ASSERT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& line) { return line.find(named) != std::string::npos; }),
                  1);
        const std::string line =
            *std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(named) != std::string::npos; });
        EXPECT_NE(line.find(std::to_string(keys.size()) + " libraries read"), std::string::npos) << line;
        EXPECT_NE(line.find(("a copy is kept as " + path + ".unread").toStdString()), std::string::npos) << line;
        ASSERT_EQ(events.ErrorEvents().size(), 1u);
        EXPECT_NE(events.ErrorEvents()[0].find(named), std::string::npos);
        EXPECT_EQ(TestFiles::Read(path + ".unread"), file);
        EXPECT_EQ(UserFile(), file) << "not written while nothing changes";

        ASSERT_TRUE(Manager().AddLibraryToList(Library("New", LIBRARY_LOCATION_USER, "T", {"\x02"})));
        Manager().UpdateLibraryFile(LIBRARY_LOCATION_USER);
        EXPECT_TRUE(UserFile().endsWith("[Library]\nNew\nT\n2,\n\n"));
        EXPECT_EQ(TestFiles::Read(path + ".unread"), file);
    }
    // A copy kept earlier of other bytes stays; the next goes beside it.
    DestroyManager();
    // The loop ended with the bad file, so its copy is still under ".unread" when this different
    // file is read.
    WriteUserFile(whole.left(whole.size() - 1));
    Manager();
    EXPECT_EQ(TestFiles::Read(path + ".unread"), bad);
    EXPECT_EQ(TestFiles::Read(path + ".unread.1"), whole.left(whole.size() - 1));
}

TEST_F(LibraryManagerTest, AnUnreadNewerFileIsKeptBeforeTheFirstChangeRewritesIt)
{
    const QByteArray newer = "{START_Kiv_VERSION}2{END_Kiv_VERSION}\n[Library]\nA\nT\n1,\n\n";
    WriteUserFile(newer);
    QList<sLibraryKey> keys;
    Manager().GetAllLibraryKeys(keys, LIBRARY_LOCATION_USER);
    EXPECT_TRUE(keys.isEmpty());
    EXPECT_EQ(UserFile(), newer) << "not rewritten while nothing changes";
    // The copy is already there after reading, before any change is made, so the rewrite below
    // cannot lose the newer file's contents.
    EXPECT_EQ(TestFiles::Read(GetUserLibrariesDirectory() + ".unread"), newer);

    ASSERT_TRUE(Manager().AddLibraryToList(Library("B", LIBRARY_LOCATION_USER, "T", {"\x02"})));
    Manager().UpdateLibraryFile(LIBRARY_LOCATION_USER);
    EXPECT_TRUE(UserFile().startsWith(kVersionLine));
    EXPECT_EQ(TestFiles::Read(GetUserLibrariesDirectory() + ".unread"), newer);
}

TEST_F(LibraryManagerTest, TheUserLocationHoldsAtMost250Libraries)
{
    for (int i = 0; i < 249; ++i)
    {
        ASSERT_TRUE(Manager().AddLibraryToList(Library(QString::number(i), LIBRARY_LOCATION_USER, "T", {})));
    }
    // CanStoreLibrary tells whether one more library fits: yes at 249, no once the 250th, named
    // "249", is in.
    EXPECT_TRUE(Manager().CanStoreLibrary());
    ASSERT_TRUE(Manager().AddLibraryToList(Library("249", LIBRARY_LOCATION_USER, "T", {})));
    EXPECT_FALSE(Manager().CanStoreLibrary());
}

TEST_F(LibraryManagerTest, RenameCopyAndDeleteAnswerAndTellPeersOnTheNextTick)
{
    cRecordingListener peer("Peer", 8);
    for (UWORD parameter : {cLibraryManager::P_REMOVE, cLibraryManager::P_ADD, cLibraryManager::P_RENAME})
    {
        AddParameterLink(cLibraryManager::kObjectName, parameter, "Peer", parameter, false, false, false);
    }
    Manager();
    LinkAll();
    // These adds are not sent to peers: the single P_ADD counted after the tick is the copy of
    // Voice.
    ASSERT_TRUE(Manager().AddLibraryToList(Library("Kick", LIBRARY_LOCATION_USER, "Comp", {"\x01"})));
    ASSERT_TRUE(Manager().AddLibraryToList(Library("Snare", LIBRARY_LOCATION_USER, "Comp", {"\x02"})));
    ASSERT_TRUE(Manager().AddLibraryToList(Library("Vocal", LIBRARY_LOCATION_FACTORY, "Comp", {"\x03"})));
    int changed = 0;
    // Connected after the three adds, so the 3 counted below are the rename, the copy and the
    // delete that succeed; the refused calls give no signal.
    QObject::connect(&Manager(), &cLibraryManager::LibraryChangedSignal, [&changed] { ++changed; });

    const sLibraryKey kick("Kick", LIBRARY_LOCATION_USER, "Comp");
    // 1 means that the name is taken, which includes the library's own present name; 2 means that
    // no library has that key; 0 is success.
    EXPECT_EQ(Manager().RenameLibrary(kick, "Snare"), 1);
    EXPECT_EQ(Manager().RenameLibrary(kick, "Kick"), 1);
    EXPECT_EQ(Manager().RenameLibrary(sLibraryKey("None", LIBRARY_LOCATION_USER, "Comp"), "X"), 2);
    EXPECT_EQ(Manager().RenameLibrary(sLibraryKey("Vocal", LIBRARY_LOCATION_FACTORY, "Comp"), "Voice"), 0);
    EXPECT_EQ(Manager().CopyLibrary(sLibraryKey("Voice", LIBRARY_LOCATION_FACTORY, "Comp"), LIBRARY_LOCATION_USER),
              cLibraryManager::LIBRARY_COPIED);
    EXPECT_EQ(Manager().CopyLibrary(kick, LIBRARY_LOCATION_USER), cLibraryManager::LIBRARY_EXISTS);
    Manager().DeleteLibrary(kick);
    EXPECT_EQ(changed, 3);
    EXPECT_FALSE(Manager().FindLibrary(kick));
    EXPECT_TRUE(UserFile().contains("Voice"));
    EXPECT_FALSE(UserFile().contains("Kick"));

    EXPECT_EQ(peer.Count(cLibraryManager::P_REMOVE) + peer.Count(cLibraryManager::P_ADD) +
                  peer.Count(cLibraryManager::P_RENAME),
              0)
        << "nothing before the tick";
    // Changes are held back until the tick; Drain then lets the messages reach Peer.
    Tick();
    Drain();
    ASSERT_EQ(peer.Count(cLibraryManager::P_RENAME), 1) << "a factory rename is sent too";
    const std::vector<UBYTE> rename = MessageBytes(peer.WithMethod(cLibraryManager::P_RENAME)[0]);
    // Two keys of 33 bytes, the old one and then the new one. A key is 19 bytes of name, 1 of
    // location and 13 of type, so the new name starts at 33 and its location is at 33 + 19 = 52.
    ASSERT_EQ(rename.size(), 66u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&rename[33])), "Voice");
    EXPECT_EQ(rename[52], LIBRARY_LOCATION_FACTORY);
    ASSERT_EQ(peer.Count(cLibraryManager::P_ADD), 1);
    const std::vector<UBYTE> added = MessageBytes(peer.WithMethod(cLibraryManager::P_ADD)[0]);
    // Behind the 33 bytes of the key come the number of blocks, 1, then the block's length in two
    // bytes, high byte first, 0 and 1, and its data, 3.
    EXPECT_EQ(added, (std::vector<UBYTE>{'V', 'o', 'i', 'c', 'e', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1,
                                         'C', 'o', 'm', 'p', 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 3}));
    ASSERT_EQ(peer.Count(cLibraryManager::P_REMOVE), 1);
    EXPECT_EQ(MessageBytes(peer.WithMethod(cLibraryManager::P_REMOVE)[0]).size(), 33u);
}

TEST_F(LibraryManagerTest, AStoreAsksEveryObjectInTurnAndARecallSendsTheBlocksBack)
{
    cStatusObject eq("EQ", {0x05, 0x10, 0x20});
    cStatusObject comp("Comp", {0x02, 0xAA});
    cStatusObject broken("Broken", {0x01});
    broken.SetAnswer(cStatusObject::ANSWER_FAIL);
    cLogCapture log;
    const sLibraryKey channel("Channel 1", LIBRARY_LOCATION_USER, "Channel");
    // No object is called Missing: it is logged and gets no block, so the block of Comp ends up at
    // index 1.
    Manager().CreateLibrary(channel, {"EQ", "Missing", "Comp"});
    EXPECT_EQ(UserFile(), kVersionLine) << "written when the queue drains";
    Drain();
    EXPECT_EQ(Manager().GetState(), cLibraryManager::STATE_IDLE);
    EXPECT_EQ(Manager().GetCopyOfLibraryDataList(channel),
              tLibraryData({QByteArray("\x05\x10\x20"), QByteArray("\x02\xaa")}));
    EXPECT_EQ(log.Count("Could Not Find Object Handle in Library Manager"), 1);
    EXPECT_TRUE(UserFile().contains("5,10,20,\n2,aa,\n"));

    // The flags go into the message between the first byte of the block and the rest: 05 10 20
    // with flags 04 00 becomes 05 04 00 10 20. Asking for an index beyond the two flags gives 0
    // and a log line.
    cPatchFlags flags;
    flags.AddFlag(0x04);
    flags.AddFlag(0x00);
    EXPECT_EQ(flags.GetFlag(3), 0);
    EXPECT_EQ(log.Count("Flag at index 3 does not exist. Length is 2"), 1);
    eq.SetStatus({});
    Manager().RecallObjectFromLibrary(channel, "EQ", 0, &flags);
    // The library holds two blocks, taken by EQ and Comp. Missing is logged as not found, and the
    // last EQ finds no block left, so EQ receives just one message from this call.
    Manager().RecallObjectsFromLibrary(channel, {"EQ", "Comp", "Missing", "EQ"});
    Drain();
    ASSERT_EQ(eq.Received(M_ALL_SET_CURRENT_STORE).size(), 2u) << "queued requests run in turn";
    EXPECT_EQ(eq.Received(M_ALL_SET_CURRENT_STORE)[0], (std::vector<UBYTE>{0x05, 0x04, 0x00, 0x10, 0x20}));
    EXPECT_EQ(eq.Received(M_ALL_SET_CURRENT_STORE)[1], (std::vector<UBYTE>{0x05, 0x10, 0x20}));
    EXPECT_EQ(comp.GetStatus(), (std::vector<UBYTE>{0x02, 0xAA}));
    EXPECT_EQ(log.Count("Object Could not be Found by Library Manager Missing during SetStatus"), 1);
    EXPECT_EQ(log.Count("Library Data Index does not exist in library"), 1);

    // A failure answer removes the whole library.
    Manager().UpdateLibrary(channel, {"EQ", "Broken", "Comp"});
    Drain();
    // EQ comes before Broken in the list, yet nothing of the library is kept, neither in memory
    // nor in the file.
    EXPECT_FALSE(Manager().FindLibrary(channel));
    EXPECT_EQ(log.Count("Object Could not be Found by Library Manager Broken during GetStatus"), 1);
    EXPECT_FALSE(UserFile().contains("Channel 1"));
}

TEST_F(LibraryManagerTest, AnUnansweredRequestTimesOutAndTheQueueGoesOn)
{
    cStatusObject silent("Silent", {0x01});
    silent.SetAnswer(cStatusObject::ANSWER_NOTHING);
    cStatusObject eq("EQ", {0x09});
    cLogCapture log;
    const sLibraryKey first("First", LIBRARY_LOCATION_USER, "T");
    const sLibraryKey second("Second", LIBRARY_LOCATION_USER, "T");
    Manager().CreateLibrary(first, {"Silent"});
    Manager().CreateLibrary(second, {"EQ"});
    Drain();
    // The request in progress counts too: First waits for Silent, and Second cannot start before
    // it is done.
    EXPECT_EQ(Manager().GetQueuedCommands(), 2u);
    // The timeout is counted in ticks, so the test can run it out without waiting.
    for (int tick = 0; tick < cLibraryManager::kRequestTimeoutTicks; ++tick)
    {
        Tick();
    }
    Drain();
    EXPECT_EQ(log.Count("Library Manager request timed out: Silent"), 1);
    EXPECT_EQ(Manager().GetQueuedCommands(), 0u);
    EXPECT_EQ(Manager().GetCopyOfLibraryDataList(second), tLibraryData({QByteArray("\x09")}));
    EXPECT_TRUE(Manager().FindLibrary(first)) << "kept, with what was stored before";
}

TEST_F(LibraryManagerTest, PeersChangeTheUserLocationOnly)
{
    cRecordingListener peer("Peer", 8);
    cRecordingListener other("Other", 8);
    AddParameterLink(cLibraryManager::kObjectName, cLibraryManager::P_ADD, "Other", cLibraryManager::P_ADD, false,
                     false, false);
    Manager();
    LinkAll();
    ASSERT_TRUE(Manager().AddLibraryToList(Library("Kick", LIBRARY_LOCATION_USER, "Comp", {"\x01"})));
    ASSERT_TRUE(Manager().AddLibraryToList(Library("Hat", LIBRARY_LOCATION_USER, "Comp", {"\x01"})));
    ASSERT_TRUE(Manager().AddLibraryToList(Library("Vocal", LIBRARY_LOCATION_FACTORY, "Comp", {"\x03"})));
    // Builds a P_ADD message with one block: the key, zero filled so that name and type end in a
    // zero, then the block count 1 and the length. The high byte of the length is fixed at 0,
    // which limits the block to 255 bytes. Despite its name, blocks holds the bytes of that single
    // block.
    auto library = [](const char* name, UBYTE location, std::vector<UBYTE> blocks) {
        std::vector<UBYTE> data(33, 0);
        std::copy(name, name + strlen(name), data.begin());
        data[19] = location;
        const char type[] = "Comp";
        std::copy(type, type + 4, data.begin() + 20);
        data.push_back(1);
        data.push_back(0);
        data.push_back(static_cast<UBYTE>(blocks.size()));
        data.insert(data.end(), blocks.begin(), blocks.end());
        return data;
    };
    cLogCapture log;
    const UWORD manager = Router()->FindObject(cLibraryManager::kObjectName)->GetHandle();
    // An add for a key that exists replaces its blocks: Kick goes from 01 to 07 08.
    peer.Send(manager, cLibraryManager::P_ADD, library("Kick", LIBRARY_LOCATION_USER, {0x07, 0x08}));
    peer.Send(manager, cLibraryManager::P_ADD, library("Vocal", LIBRARY_LOCATION_FACTORY, {0x09}));
    peer.Send(manager, cLibraryManager::P_CLEAR, {LIBRARY_LOCATION_FACTORY});
    peer.Send(manager, cLibraryManager::P_ADD, {1, 2, 3}); // too short
    std::vector<UBYTE> overrun = library("Tom", LIBRARY_LOCATION_USER, {0x01});
    // Index 35 is the low byte of the block length, behind 33 bytes of key, the count and the high
    // byte. The message now claims 40 bytes and carries 1.
    overrun[35] = 40; // a block longer than the message
    peer.Send(manager, cLibraryManager::P_ADD, overrun);
    Drain();
    EXPECT_EQ(Manager().GetCopyOfLibraryDataList(sLibraryKey("Kick", LIBRARY_LOCATION_USER, "Comp")),
              tLibraryData({QByteArray("\x07\x08")}));
    EXPECT_EQ(Manager().GetCopyOfLibraryDataList(sLibraryKey("Vocal", LIBRARY_LOCATION_FACTORY, "Comp")),
              tLibraryData({QByteArray("\x03")}));
    EXPECT_EQ(log.Count("Library change from a peer for location 0 refused"), 2);
    EXPECT_FALSE(Manager().FindLibrary(sLibraryKey("Tom", LIBRARY_LOCATION_USER, "Comp")));
    EXPECT_TRUE(UserFile().contains("7,8,"));
    // Kick's is the one accepted out of four P_ADD messages, so the refused ones are not passed
    // on.
    EXPECT_EQ(other.Count(cLibraryManager::P_ADD), 1) << "an accepted change is passed on to the other listeners";

    std::vector<UBYTE> rename = library("Kick", LIBRARY_LOCATION_USER, {});
    // The builder adds count and length even for an empty block, 36 bytes in all. A rename carries
    // bare keys, so the first is cut to 33 bytes and the first 33 of the second follow.
    rename.resize(33);
    std::vector<UBYTE> target = library("Hat", LIBRARY_LOCATION_USER, {});
    rename.insert(rename.end(), target.begin(), target.begin() + 33);
    peer.Send(manager, cLibraryManager::P_RENAME, rename);
    Drain();
    EXPECT_EQ(log.Count("Library not unique. Name: \"Hat\"  Loc: 1  Type: \"Comp\""), 1);

    peer.Send(manager, cLibraryManager::P_CLEAR, {LIBRARY_LOCATION_USER});
    Drain();
    QList<sLibraryKey> keys;
    Manager().GetAllLibraryKeys(keys, LIBRARY_LOCATION_USER);
    EXPECT_TRUE(keys.isEmpty());
    EXPECT_TRUE(UserFile().contains("Hat")) << "the file keeps them until the next write";
}

TEST_F(LibraryManagerTest, ANewListenerIsBroughtUpToDateWithEveryUserLibrary)
{
    cRecordingListener peer("Peer", 8);
    Manager();
    ASSERT_TRUE(Manager().AddLibraryToList(
        Library("A name of twenty chr", LIBRARY_LOCATION_USER, "Compressor Type", {"\x01"})));
    // Key, count and length take 33 + 1 + 2 = 36 bytes, so 14964 bytes of data make a message of
    // exactly 15000 and 14965 make one of 15001.
    ASSERT_TRUE(Manager().AddLibraryToList(Library("Big", LIBRARY_LOCATION_USER, "T", {QByteArray(14964, 'x')})));
    ASSERT_TRUE(Manager().AddLibraryToList(Library("Too big", LIBRARY_LOCATION_USER, "T", {QByteArray(14965, 'x')})));
    AddParameterLink(cLibraryManager::kObjectName, cLibraryManager::P_ADD, "Peer", cLibraryManager::P_ADD, false,
                     false, false);
    AddParameterLink(cLibraryManager::kObjectName, cLibraryManager::P_SYNC, "Peer", cLibraryManager::P_SYNC, false,
                     false, true);
    // Linking is what starts the update: without a change to the list, Peer gets a P_CLEAR for the
    // user location and a P_ADD for each library that fits.
    LinkAll();
    Drain();
    ASSERT_EQ(peer.Count(cLibraryManager::P_CLEAR), 1);
    EXPECT_EQ(MessageBytes(peer.WithMethod(cLibraryManager::P_CLEAR)[0]), std::vector<UBYTE>{LIBRARY_LOCATION_USER});
    const std::vector<cKivNetMessage> libraries = peer.WithMethod(cLibraryManager::P_ADD);
    ASSERT_EQ(libraries.size(), 2u) << "a library of 15001 bytes is not sent, one of 15000 is";
    // Names are cut to 18 characters and types to 12, which leaves room for a closing zero in
    // their fields of 19 and 13 bytes.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(libraries[0].GetDataPointer(0))), "A name of twenty c");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(libraries[0].GetDataPointer(20))), "Compressor T");
    EXPECT_EQ(libraries[1].GetLength(), 15000);
}

TEST_F(LibraryManagerTest, TheStickLocationFollowsTheStick)
{
    cFileManager* files = cFileManager::Instance();
    files->SetUSBPaths(GetUSBPresentMarkerFile(), GetUSBStorageRootDirectory());
    TestFiles::Write(GetUSBStorageRootDirectory() + GetLibrariesDirectory(),
                     kVersionLine + "[Library]\nStick\nT\n4,\n\n");
    std::vector<eLibraryLocation> changed;
    QObject::connect(&Manager(), &cLibraryManager::LibraryChangedSignal,
                     [&changed](eLibraryLocation location) { changed.push_back(location); });
    const sLibraryKey stick("Stick", LIBRARY_LOCATION_USB, "T");
    // The library file is in place already, but the stick does not count as present until the
    // marker file exists.
    EXPECT_FALSE(Manager().FindLibrary(stick));

    TestFiles::Write(GetUSBPresentMarkerFile(), "");
    // The file manager may notice the marker some time after it appears, so the test waits for
    // IsUSBPresent and does not ask just once.
    ASSERT_TRUE(WaitUntil([files] { return files->IsUSBPresent(); }, 5000));
    EXPECT_EQ(Manager().GetCopyOfLibraryDataList(stick), tLibraryData({QByteArray("\x04")}));
    EXPECT_EQ(changed, std::vector<eLibraryLocation>{LIBRARY_LOCATION_USB});

    // Just the marker goes; the library file stays in the storage folder, so Stick has to be
    // dropped because of the marker alone.
    QFile::remove(GetUSBPresentMarkerFile());
    ASSERT_TRUE(WaitUntil([files] { return !files->IsUSBPresent(); }, 5000));
    EXPECT_FALSE(Manager().FindLibrary(stick));
    EXPECT_EQ(changed.size(), 2u);
}
