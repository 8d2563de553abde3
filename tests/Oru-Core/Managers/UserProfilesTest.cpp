/*
 * Checks user profiles from the stored file up to the screens. The file tests build a profile
 * manager on a temporary system root, edit or cut its files and build it again to see what it
 * reads back. The message tests send packed profiles to that manager from linked and unlinked
 * objects and compare what is kept, written, passed on and logged. The last fixture turns to the
 * screens' copy, which handles logins, permissions and the first inquiry, mostly against recorders
 * and once against the real profile manager. Messages need a Drain to be handled, and edits or
 * logins made on the screens need a Tick before that.
 */
#include "Common/Audio/Core/UserProfileManager.h"
#include "Oru-Core/Components/Services/OruUIUtility.h"
#include "Oru-Core/Managers/UIUserProfileManager.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"
#include "kit/RouterFixture.h"
#include "kit/TempSystemRoot.h"

#include <QFile>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

namespace
{
QStringList FileLines(const QString& fileName)
{
    QFile file(fileName);
    // A missing file gives an empty list, so callers check the size, or use value(), before they
    // index into it.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        return {};
    }
    QStringList lines = QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'));
    // The newline that ends the last line makes split return one empty piece more. Just that one
    // is removed, so 46 ended lines give 46 entries and blank lines inside the file stay.
    if (!lines.isEmpty() && lines.last().isEmpty())
    {
        lines.removeLast();
    }
    return lines;
}

void WriteLines(const QString& fileName, const QStringList& lines)
{
    QFile file(fileName);
    // A failed ASSERT leaves only this helper, not the calling test, which then runs on with the
    // old file.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The last line gets its newline too; a last line without one counts as cut when the profile
    // is read.
    file.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toLatin1());
}

// Notes each login result in order of arrival, refusals included.
class cLoginRecorder : public cUserLoginListener
{
public:
    void LoginResult(UWORD userId, bool success) override { mResults.emplace_back(userId, success); }
    std::vector<std::pair<UWORD, bool>> mResults;
};
} // namespace

class UserProfileFilesTest : public cRouterFixture
{
protected:
    // A new fixture object is built for each test, so each test has its own root and finds no
    // profiles left by another.
    cTempSystemRoot mRoot;
};

TEST_F(UserProfileFilesTest, AFreshFolderGetsTenDefaultFilesOf46Lines)
{
    cUserProfileManager manager(false);
    // File names count from 1 and are padded to three digits, while the name inside is not: id 1
    // is stored in User 002.prof as "User 2". Id 0 is the administrator.
    const QStringList names = {"Admin.prof",    "User 002.prof", "User 003.prof", "User 004.prof", "User 005.prof",
                               "User 006.prof", "User 007.prof", "User 008.prof", "User 009.prof", "User 010.prof"};
    for (UWORD id = 0; id < 10; ++id)
    {
        const QString fileName = cUserProfileManager::ProfileFileName(id);
        EXPECT_TRUE(fileName.endsWith(QLatin1Char('/') + names.at(id))) << fileName.toStdString();
        const QStringList lines = FileLines(fileName);
        // Six leading lines and one for each of the 40 permissions. An ASSERT, because the at()
        // calls below need those lines to exist.
        ASSERT_EQ(lines.size(), 46) << names.at(id).toStdString();
        EXPECT_EQ(lines.at(0), "3");
        EXPECT_EQ(lines.at(1), id == 0 ? QString("Admin") : QString("User %1").arg(id + 1));
        EXPECT_EQ(lines.at(2), QString::number(EmptyPasswordCheckValue()));
        EXPECT_EQ(lines.at(3), id == 0 ? "1" : "0");
        EXPECT_EQ(manager.GetUserProfile(id).IsActive(), id == 0);
    }
}

// An older version reads with the permissions it lacks granted; a version this console does not read gives the
// default profile, and the file is kept as it was beside it and named, and stays until the profile changes.
TEST_F(UserProfileFilesTest, OldVersionsReadAndUnknownOnesAreKept)
{
    {
        // Building the manager writes the default files; the block ends its life before the test
        // changes them.
        cUserProfileManager first(false);
    }
    QStringList lines = FileLines(cUserProfileManager::ProfileFileName(3));
    lines[0] = "2";
    lines[1] = "Stage Left";
    lines[3] = "1";
    WriteLines(cUserProfileManager::ProfileFileName(3), lines.mid(0, 20));
    QStringList bad = FileLines(cUserProfileManager::ProfileFileName(4));
    bad[0] = "4";
    bad[1] = "Corrupt";
    WriteLines(cUserProfileManager::ProfileFileName(4), bad);

    // The files are read while the manager is being built, so the capture must start first.
    cLogCapture log;
    cUserProfileManager manager(false);
    const cUserProfile three = manager.GetUserProfile(3);
    EXPECT_STREQ(three.GetName(), "Stage Left");
    EXPECT_TRUE(three.IsActive());
    EXPECT_TRUE(three.HasPermission(static_cast<eUserPermissions>(39))) << "missing lines grant";
    // Falls back to the default name for id 4 and takes nothing from the file, not even the
    // readable name line.
    EXPECT_STREQ(manager.GetUserProfile(4).GetName(), "User 5");
    const QString path = cUserProfileManager::ProfileFileName(4);
    EXPECT_EQ(FileLines(path), bad);
    EXPECT_EQ(FileLines(path + ".unread"), bad);
    EXPECT_TRUE(log.Contains("Bad version number 4. User profile file is corrupt"));
    EXPECT_TRUE(log.Contains(("User profile file " + path + " not read whole (version 4): the default profile taken; "
                              "a copy is kept as " + path + ".unread")
                                 .toStdString()));
    EXPECT_FALSE(log.Contains("User profile file " + cUserProfileManager::ProfileFileName(3).toStdString()))
        << "an older version's shorter file is whole";
}

// A version-3 profile file cut short anywhere (at a line boundary or inside a line): the whole lines are taken
// (a permission whose line is lost is not granted, the cut last line not at all), the file is named, kept as it
// was beside it and not written again until a profile message changes it.
TEST_F(UserProfileFilesTest, ACutFileIsKeptAndGrantsNoPermissionItLost)
{
    {
        cUserProfileManager first(false);
    }
    const QString path = cUserProfileManager::ProfileFileName(5);
    QStringList lines = FileLines(path);
    lines[1] = "Monitor";
    lines[3] = "1";
    // Grants all 40 permissions in the file, so a permission found missing later can only be due
    // to the cut.
    for (int i = 6; i < lines.size(); ++i)
    {
        lines[i] = "1";
    }
    const QByteArray whole = (lines.join('\n') + '\n').toLatin1();
    // The first two cuts both leave 45 whole lines: one loses just the final newline, the other
    // the last digit as well. The third ends on a line boundary before the permissions, so none is
    // granted. The last leaves "3" and the broken line "Monito", so the name stays empty.
    for (const int length : {whole.size() - 1, whole.size() - 2, whole.indexOf("\n1\n1\n1\n") + 1, 8})
    {
        SCOPED_TRACE(length);
        const QByteArray cut = whole.left(length);
        // Removes the copy from the previous round, so the one compared below was made for this
        // length.
        QFile::remove(path + ".unread");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(cut);
        // Closing flushes the bytes to disk before the manager reads them.
        file.close();
        cLogCapture log;
        cUserProfileManager manager(false);
        const cUserProfile profile = manager.GetUserProfile(5);
        // A line counts only with its newline, so the number of newlines is the number of lines
        // taken.
        const int taken = cut.count('\n');
        EXPECT_STREQ(profile.GetName(), taken > 1 ? "Monitor" : "");
        for (int permission = 0; permission < NUMBER_OF_USER_PERMISSIONS; ++permission)
        {
            EXPECT_EQ(profile.HasPermission(static_cast<eUserPermissions>(permission)), 6 + permission < taken)
                << permission;
        }
        EXPECT_TRUE(log.Contains("User profile file " + path.toStdString() + " not read whole ("));
        QFile kept(path + ".unread");
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), cut);
        // Reading must leave the cut file itself as it was, besides making the copy.
        QFile again(path);
        ASSERT_TRUE(again.open(QIODevice::ReadOnly));
        EXPECT_EQ(again.readAll(), cut);
    }
}

TEST_F(UserProfileFilesTest, TheAdministratorKeepsNameActiveFlagAndPermissions)
{
    cUserProfileManager manager(false);
    cUserProfile changed;
    changed.SetName("Boss");
    changed.SetActive(false);
    changed.SetPermission(false, static_cast<eUserPermissions>(5));
    changed.SetComment("front of house");
    changed.SetUserScene(12);
    changed.SetPasswordCheckValue(1234);
    // For id 0 only the comment, scene and check value are taken over. Name, active flag and
    // permissions stay, so the administrator cannot be locked out by an edit.
    manager.SetUserProfile(changed, 0);
    const cUserProfile admin = manager.GetUserProfile(0);
    EXPECT_STREQ(admin.GetName(), "Admin");
    EXPECT_TRUE(admin.IsActive());
    EXPECT_TRUE(admin.HasPermission(static_cast<eUserPermissions>(5)));
    EXPECT_STREQ(admin.GetComment(), "front of house");
    EXPECT_EQ(admin.GetUserScene(), 12);
    EXPECT_EQ(admin.GetPasswordCheckValue(), 1234u);
}

TEST_F(UserProfileFilesTest, AResetRemovesStoredProfiles)
{
    {
        cUserProfileManager first(false);
    }
    QStringList lines = FileLines(cUserProfileManager::ProfileFileName(2));
    lines[1] = "Kept?";
    WriteLines(cUserProfileManager::ProfileFileName(2), lines);
    // With true the manager starts from the defaults instead of the stored files, so the edited
    // name is gone.
    cUserProfileManager reset(true);
    EXPECT_STREQ(reset.GetUserProfile(2).GetName(), "User 3");
}

// The engine side's profile messages: one from an object linked to that profile is taken (the administrator's only
// for its check value, scene and comment), written to its file and passed on as it came to the other listeners,
// the sender left out; one too short for a whole profile, or from an object not linked to that profile, is logged
// and ignored; a method past the ten profiles is unknown. A new listener hears the profile as it is kept.
class UserProfileMessagesTest : public cRouterFixture
{
protected:
    static std::vector<UBYTE> Bytes(const cKivNetMessage& message)
    {
        // Copies the bytes out, so the result stays valid after the message is gone.
        return std::vector<UBYTE>(message.GetDataPointer(), message.GetDataPointer() + message.GetLength());
    }
    static std::vector<UBYTE> ProfileBytes(const cUserProfile& profile)
    {
        cKivNetMessage message;
        profile.WriteToMessage(&message);
        return Bytes(message);
    }

    cTempSystemRoot mRoot;
};

TEST_F(UserProfileMessagesTest, LinkedSendersProfilesAreStoredAndPassedOnOthersRefused)
{
    cUserProfile stage = cUserProfileManager::DefaultProfile(3);
    stage.SetName("Stage");
    stage.SetActive(true);
    stage.SetComment("wedges");
    stage.SetUserScene(7);
    stage.SetPermission(false, static_cast<eUserPermissions>(5));
    cUserProfile boss;
    boss.SetName("Boss");
    boss.SetActive(false);
    boss.SetComment("front of house");
    boss.SetUserScene(12);
    boss.SetPasswordCheckValue(1234);
    std::vector<UBYTE> bossCut = ProfileBytes(boss);
    // One byte short of a whole profile: 67 bytes become the 66 named in the log text below.
    bossCut.pop_back();
    // The expected result of sending boss: the default administrator with boss's comment, scene
    // and check value, but not the name or active flag.
    cUserProfile admin = cUserProfileManager::DefaultProfile(0);
    admin.SetComment("front of house");
    admin.SetUserScene(12);
    admin.SetPasswordCheckValue(1234);

    struct sCase
    {
        // Shown in the failure trace. mFromEditor chooses between the linked sender and the
        // stranger, and mMethod is 0x1000 plus the profile's id.
        const char* mWhat;
        bool mFromEditor;
        UWORD mMethod;
        std::vector<UBYTE> mData;
        // The profile kept afterwards and the name in its file (the default's when nothing was taken).
        const cUserProfile* mKept;
        // Null only for the method past the profiles, which has no file to look at.
        const char* mFileName;
        bool mPassedOn;
        std::vector<const char*> mLogged;
    };
    const sCase cases[] = {
        {"a user's", true, 0x1003, ProfileBytes(stage), &stage, "Stage", true, {}},
        {"the administrator's", true, 0x1000, ProfileBytes(boss), &admin, "Admin", true, {}},
        // Logged and dropped: not a locked profile, nor the administrator's password cleared.
        {"too short", true, 0x1003, {'A', 'B', 0}, nullptr, "User 4", false, {"User profile message too short: 3"}},
        {"the administrator's, too short", true, 0x1000, bossCut, nullptr, "Admin", false,
         {"User profile message too short: 66"}},
        {"from a stranger", false, 0x1003, ProfileBytes(stage), nullptr, "User 4", false,
         {"User profile from an unlinked sender 0x", " on connection 0x0 ignored"}},
        {"to a profile the sender is not linked to", true, 0x1005, ProfileBytes(stage), nullptr, "User 6", false,
         {"User profile from an unlinked sender 0x"}},
        {"past the profiles", true, 0x100A, ProfileBytes(stage), nullptr, nullptr, false, {"Unknown Method: 100A"}},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        // A reset for each case, so a profile stored by one case cannot satisfy the next.
        cUserProfileManager manager(true);
        // The administrator has a password, which only a whole profile message changes.
        cUserProfile guarded = manager.GetUserProfile(0);
        guarded.SetPasswordCheckValue(4321);
        manager.SetUserProfile(guarded, 0);
        cRecordingListener editor("Profile Editor");
        cRecordingListener watcher("Profile Watcher");
        cRecordingListener stranger("Stranger");
        // The editor is linked to profiles 0 and 3 only, which makes its message to 0x1005 one
        // from an unlinked sender.
        for (UWORD method : {0x1000, 0x1003})
        {
            editor.ListenTo(manager, method);
            watcher.ListenTo(manager, method);
        }
        // Delivers what linking queued, and the clears then drop it, so the counts below concern
        // the case's own message.
        Drain();
        editor.Clear();
        watcher.Clear();
        const UWORD id = static_cast<UWORD>(c.mMethod - 0x1000);
        const cUserProfile before = manager.GetUserProfile(id < 10 ? id : 0);
        // Created after the set-up, because the number of logged lines is checked exactly.
        cLogCapture log;
        (c.mFromEditor ? editor : stranger).Send(manager.GetHandle(), c.mMethod, c.mData);
        Drain();
        if (id < 10)
        {
            EXPECT_TRUE(manager.GetUserProfile(id) == (c.mKept ? *c.mKept : before));
            // value() gives an empty string if the file or the line is missing, where at() would
            // go out of range.
            EXPECT_EQ(FileLines(cUserProfileManager::ProfileFileName(id)).value(1), c.mFileName);
        }
        // The sender gets no copy of its own message back.
        EXPECT_EQ(editor.Count(c.mMethod), 0);
        const std::vector<cKivNetMessage> heard = watcher.WithMethod(c.mMethod);
        ASSERT_EQ(heard.size(), c.mPassedOn ? 1u : 0u);
        if (c.mPassedOn)
        {
            // The watcher hears the bytes as sent. For the administrator these still carry the
            // name "Boss", though the manager keeps "Admin".
            EXPECT_EQ(Bytes(heard[0]), c.mData);
        }
        // At most one line for each message; where a case lists two texts, both are parts of that
        // line.
        EXPECT_EQ(log.Size(), c.mLogged.empty() ? 0u : 1u);
        for (const char* text : c.mLogged)
        {
            EXPECT_TRUE(log.Contains(text)) << text;
        }
    }
}

TEST_F(UserProfileMessagesTest, ANewListenerHearsTheKeptProfile)
{
    cUserProfileManager manager(true);
    cUserProfile changed = manager.GetUserProfile(0);
    changed.SetComment("desk");
    manager.SetUserProfile(changed, 0);
    cRecordingListener late("Late Listener");
    cLogCapture log;
    // The first, a middle and the last profile; their parameters are 0x1000 + id.
    for (UWORD id : {0, 3, 9})
    {
        late.ListenTo(manager, static_cast<UWORD>(0x1000 + id), true);
    }
    Drain();
    for (UWORD id : {0, 3, 9})
    {
        SCOPED_TRACE(id);
        const std::vector<cKivNetMessage> heard = late.WithMethod(static_cast<UWORD>(0x1000 + id));
        // The link itself brings the profile, once, without any change being made.
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(Bytes(heard[0]), ProfileBytes(manager.GetUserProfile(id)));
    }
    // The length varies with the texts: 49 bytes plus name and comment. "User 10" adds 7 to make
    // 56, and "Boss" with "front of house" adds 18 to make 67.
    EXPECT_EQ(late.WithMethod(0x1009)[0].GetLength(), 56) << "\"User 10\", no comment";
    EXPECT_EQ(log.Size(), 0u);
    EXPECT_EQ(manager.GetNumberOfParameters(), 10);
}

// The screens' copy, with stand-ins for the surface's user identification and the engine's profiles.
class UIUserProfileTest : public cRouterFixture
{
protected:
    void SetUp() override
    {
        cRouterFixture::SetUp();
        mSurface = std::make_unique<cRecordingListener>("Oru Surface User Identification");
        mEngine = std::make_unique<cRecordingListener>("User Profile Manager");
        mManager = std::make_unique<cUIUserProfileManager>(QString());
        LinkAll();
        Drain();
        // These signals go into one list as text, so a test can check their order across different
        // signals as well as their number.
        QObject::connect(mManager.get(), &cUIUserProfileManager::InitialLogin,
                         [this] { mSignals.push_back("initial"); });
        QObject::connect(mManager.get(), &cUIUserProfileManager::UserLogin,
                         [this](UWORD id) { mSignals.push_back("login " + std::to_string(id)); });
        QObject::connect(mManager.get(), &cUIUserProfileManager::CurrentUserChanged,
                         [this](UWORD id) { mSignals.push_back("current " + std::to_string(id)); });
        QObject::connect(mManager.get(), &cUIUserProfileManager::PermissionChanged,
                         [this](bool granted, eUserPermissions permission) {
                             // Written as "permission 18+" for a grant and "permission 18-" for a
                             // withdrawal.
                             mSignals.push_back("permission " + std::to_string(permission) + (granted ? "+" : "-"));
                         });
        QObject::connect(mManager.get(), &cUIUserProfileManager::UserProfileInquiryComplete,
                         [this] { ++mInquiryComplete; });
    }
    void TearDown() override
    {
        // The manager goes before the recorders it is linked to, and the router last.
        mManager.reset();
        mEngine.reset();
        mSurface.reset();
        cRouterFixture::TearDown();
    }

    static std::vector<UBYTE> ProfileBytes(const cUserProfile& profile)
    {
        cKivNetMessage message;
        profile.WriteToMessage(&message);
        return std::vector<UBYTE>(message.GetDataPointer(), message.GetDataPointer() + message.GetLength());
    }
    void SendFrom(cRecordingListener& sender, UWORD method, const std::vector<UBYTE>& data)
    {
        // Sends to the manager and drains, so the message has been handled when this returns.
        sender.Send(mManager->GetHandle(), method, data);
        Drain();
    }

    std::unique_ptr<cRecordingListener> mSurface;
    std::unique_ptr<cRecordingListener> mEngine;
    std::unique_ptr<cUIUserProfileManager> mManager;
    std::vector<std::string> mSignals;
    int mInquiryComplete = 0;
};

TEST_F(UIUserProfileTest, TheFirstLoginSignalsInOrderAndIsSentOnTheTick)
{
    EXPECT_TRUE(mManager->IsNoUserLoggedIn());
    // While nobody is logged in, a permission counts as granted.
    EXPECT_TRUE(mManager->CurrentUserHasPermission(static_cast<eUserPermissions>(17)));
    cLoginRecorder listener;
    ASSERT_TRUE(mManager->LoginUserWithPassword(0, QString(), &listener));
    // Three login signals and one for each of the 40 permissions. An ASSERT, because the entries
    // are indexed below.
    ASSERT_EQ(mSignals.size(), 43u);
    EXPECT_EQ(mSignals[0], "initial");
    EXPECT_EQ(mSignals[1], "login 0");
    EXPECT_EQ(mSignals[2], "current 0");
    for (int i = 0; i < 40; ++i)
    {
        EXPECT_EQ(mSignals[3 + i], "permission " + std::to_string(i) + "+");
    }
    EXPECT_EQ(listener.mResults, (std::vector<std::pair<UWORD, bool>>{{0, true}}));

    mSurface->Clear();
    // The signals came at once, but the surface learns the new user only on the tick, as a 16-bit
    // id on parameter 0x1000.
    Tick();
    Drain();
    ASSERT_EQ(mSurface->Count(0x1000), 1);
    EXPECT_EQ(mSurface->WithMethod(0x1000).front().GetUWORD(0), 0);

    mSignals.clear();
    // The same user again: the login is signalled, but user and permissions have not changed, so
    // nothing else is.
    ASSERT_TRUE(mManager->LoginUser(0, EmptyPasswordCheckValue(), nullptr));
    EXPECT_EQ(mSignals, (std::vector<std::string>{"login 0"}));
}

TEST_F(UIUserProfileTest, InactiveUsersAndOverlongPasswordsAreRefused)
{
    cLoginRecorder listener;
    // User 3 is inactive by default, so even the right check value is refused.
    EXPECT_FALSE(mManager->LoginUser(3, EmptyPasswordCheckValue(), &listener));
    cLogCapture log;
    const QString seventeen(17, QLatin1Char('x'));
    EXPECT_FALSE(mManager->LoginUserWithPassword(0, seventeen, &listener));
    // A refusal is reported to the listener too, with the id that was tried.
    EXPECT_EQ(listener.mResults, (std::vector<std::pair<UWORD, bool>>{{3, false}, {0, false}}));
    EXPECT_TRUE(mSignals.empty());
    EXPECT_TRUE(log.Contains("Password is too long!"));
    for (const std::string& line : log.Lines())
    {
        EXPECT_EQ(line.find("xxxxxxxxxxxxxxxxx"), std::string::npos) << "the password is never logged";
    }

    // A marker value, to show that a failed call leaves the output as it was.
    ULONG value = 0xDEADBEEF;
    EXPECT_FALSE(cOruUIUtility::EncryptPassword(seventeen, value));
    EXPECT_EQ(value, 0xDEADBEEFu) << "no error value is handed out";
    // Passwords are filled with spaces to 16 characters before hashing, so 16 spaces equal the
    // empty password, and 16 is the longest length accepted.
    ASSERT_TRUE(cOruUIUtility::EncryptPassword(QString(16, QLatin1Char(' ')), value));
    EXPECT_EQ(value, EmptyPasswordCheckValue());
    ASSERT_TRUE(cOruUIUtility::EncryptPassword(QStringLiteral("abc"), value));
    EXPECT_EQ(value, HashUserPassword("abc             "));
}

TEST_F(UIUserProfileTest, ValuesFromUnlinkedSendersAreIgnored)
{
    cRecordingListener intruder("Intruder");
    cUserProfile profile = cUserProfileManager::DefaultProfile(4);
    profile.SetActive(true);
    cLogCapture log;
    // The id is sent high byte first, so these two bytes mean user 4.
    SendFrom(intruder, 0x1000, {0x00, 0x04});
    // On the screens' side the profiles start at 0x1002, so 0x1006 is profile 4.
    SendFrom(intruder, 0x1006, ProfileBytes(profile));
    EXPECT_TRUE(mManager->IsNoUserLoggedIn());
    EXPECT_FALSE(mManager->GetUserProfile(4).IsActive());
    EXPECT_EQ(log.Count("ignored"), 2);

    // The same bytes as before, now from the linked engine and surface, are taken: the sender
    // decides, not the content.
    SendFrom(*mEngine, 0x1006, ProfileBytes(profile));
    EXPECT_TRUE(mManager->GetUserProfile(4).IsActive());
    SendFrom(*mSurface, 0x1000, {0x00, 0x04});
    EXPECT_EQ(mManager->GetCurrentUserID(), 4);
    mSignals.clear();
    // 0xFFFF, or 65535, stands for nobody logged in.
    SendFrom(*mSurface, 0x1000, {0xFF, 0xFF});
    EXPECT_TRUE(mManager->IsNoUserLoggedIn());
    ASSERT_FALSE(mSignals.empty());
    EXPECT_EQ(mSignals.front(), "current 65535") << "no login signal for nobody";
}

TEST_F(UIUserProfileTest, TheInquiryCompletesOnceWhenEverythingArrived)
{
    // Stops at 1 to leave profile 0 for last. The counter is unsigned, so a condition of id >= 0
    // would never end the loop.
    for (UWORD id = 9; id >= 1; --id)
    {
        SendFrom(*mEngine, static_cast<UWORD>(0x1002 + id), ProfileBytes(cUserProfileManager::DefaultProfile(id)));
    }
    // Nobody logged in is also an answer. Nine profiles and the user id have now arrived, and only
    // profile 0 is still awaited.
    SendFrom(*mSurface, 0x1000, {0xFF, 0xFF});
    EXPECT_EQ(mInquiryComplete, 0);
    SendFrom(*mEngine, 0x1002, ProfileBytes(cUserProfileManager::DefaultProfile(0)));
    EXPECT_EQ(mInquiryComplete, 1);
    // A profile that arrives again after completion must not signal a second time.
    SendFrom(*mEngine, 0x1002, ProfileBytes(cUserProfileManager::DefaultProfile(0)));
    EXPECT_EQ(mInquiryComplete, 1);
}

TEST_F(UIUserProfileTest, TheEngineSideAnswersAndStoresProfileMessages)
{
    // Declared before the engine object, which writes its files under this root.
    cTempSystemRoot root;
    // The recorder that stands in for the engine makes way for the real manager, and the screens'
    // manager is built anew so that LinkAll joins the two.
    mManager.reset();
    mEngine.reset();
    auto engine = std::make_unique<cUserProfileManager>(false);
    mManager = std::make_unique<cUIUserProfileManager>(QString());
    LinkAll();
    Drain();
    EXPECT_STREQ(mManager->GetUserProfile(9).GetName(), "User 10");

    cUserProfile edited = mManager->GetUserProfile(2);
    edited.SetActive(true);
    edited.SetComment("monitor engineer");
    mManager->SetUserProfile(2, edited);
    Tick();
    Drain();
    EXPECT_TRUE(engine->GetUserProfile(2).IsActive());
    EXPECT_EQ(FileLines(cUserProfileManager::ProfileFileName(2)).at(4), "monitor engineer");

    cRecordingListener stranger("Stranger");
    cLogCapture log;
    edited.SetComment("intruder");
    // 0x1002 is profile 2 here, because the engine's profiles start at 0x1000; on the screens'
    // side the same number is profile 0.
    stranger.Send(engine->GetHandle(), 0x1002, ProfileBytes(edited));
    Drain();
    EXPECT_STREQ(engine->GetUserProfile(2).GetComment(), "monitor engineer");
    EXPECT_EQ(log.Count("User profile from an unlinked sender"), 1);
    // Both go while the temporary root still exists. TearDown resets mManager again, which does
    // nothing on an empty pointer.
    mManager.reset();
    engine.reset();
}

// An edit of the logged-in user's own profile, from the screens or from the engine, reports each permission whose
// grant it changed; an edit of another user's profile reports none.
TEST_F(UIUserProfileTest, AnEditOfTheLoggedInUsersProfileReportsTheChangedPermissions)
{
    cUserProfile profile = mManager->GetUserProfile(3);
    // User 3 must be active before the login, or it would be refused.
    profile.SetActive(true);
    mManager->SetUserProfile(3, profile);
    ASSERT_TRUE(mManager->LoginUser(3, profile.GetPasswordCheckValue(), nullptr));
    // Drops the signals of the login itself, so only those of the edits are compared.
    mSignals.clear();

    profile.SetPermission(false, static_cast<eUserPermissions>(18));
    profile.SetPermission(false, static_cast<eUserPermissions>(20));
    mManager->SetUserProfile(3, profile);
    // Reported at once, without a tick, and only for the two permissions that differ from the kept
    // profile.
    EXPECT_EQ(mSignals, (std::vector<std::string>{"permission 18-", "permission 20-"}));
    EXPECT_FALSE(mManager->CurrentUserHasPermission(static_cast<eUserPermissions>(18)));

    mSignals.clear();
    // The local copy still lacks permission 20, as the kept profile does, so granting 18 again is
    // the only difference and gives one signal.
    profile.SetPermission(true, static_cast<eUserPermissions>(18));
    SendFrom(*mEngine, 0x1002 + 3, ProfileBytes(profile));
    EXPECT_EQ(mSignals, (std::vector<std::string>{"permission 18+"}));
    SendFrom(*mEngine, 0x1002 + 3, ProfileBytes(profile));
    EXPECT_EQ(mSignals.size(), 1u) << "the same profile again changes nothing";

    mSignals.clear();
    // User 3 stays logged in, so withdrawing permission 18 from user 5 signals nothing, whether it
    // comes from the screens or the engine.
    cUserProfile other = mManager->GetUserProfile(5);
    other.SetPermission(false, static_cast<eUserPermissions>(18));
    mManager->SetUserProfile(5, other);
    SendFrom(*mEngine, 0x1002 + 5, ProfileBytes(other));
    EXPECT_TRUE(mSignals.empty());
}
