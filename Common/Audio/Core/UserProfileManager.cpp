/*
 * Holds the user profiles in memory and mirrors each in a text file of its own. The constructor
 * fills the slots with defaults, creates the files that are missing and then reads all files back
 * into the slots. After that a profile message passes the sender check in EntrypointMessage,
 * reaches TakeProfile through the parameter table, and is merged into its slot before that slot is
 * written out. Loading and messages both go through SetUserProfile, which protects the fixed part
 * of slot 0.
 */
#include "Common/Audio/Core/UserProfileManager.h"

#include "Common/Shared/FileLocations.h"
#include "Common/Shared/StoredFiles.h"
#include "KivNet/Core/LogRoutines.h"
#include "Platform/FileReplacement.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTextStream>

namespace
{
// Goes into the first line of each file written. ReadUserProfile compares with literal 3s of its
// own, so a new number here needs those tests changed with it.
constexpr UWORD kFileVersion = 3;
}

using tProfiles = cUserProfileManager;
const tProfiles::tRow tProfiles::kParameterRows[] = {
    tRow::Bytes(
        kProfile, PARAMETER_PASSED_ON,
        [](tProfiles& object, UWORD id, const cKivNetMessage& message) { return object.TakeProfile(id, message); },
        [](const tProfiles& object, UWORD id, cKivNetMessage& message) {
            object.mProfiles[id].WriteToMessage(&message);
        }),
};
const cParameterTable<tProfiles> tProfiles::kParameters(tProfiles::kParameterRows);

cUserProfile cUserProfileManager::BlankProfile()
{
    cUserProfile profile;
    profile.SetName("");
    profile.SetActive(false);
    return profile;
}

cUserProfile cUserProfileManager::DefaultProfile(UWORD id)
{
    // Id 0 gets the object just as its constructor leaves it. The other names count from 1, so id
    // 1 becomes "User 2".
    cUserProfile profile;
    if (id != 0)
    {
        profile.SetName(QString::fromLatin1("User %1").arg(id + 1).toLatin1().constData());
        profile.SetActive(false);
    }
    return profile;
}

QString cUserProfileManager::ProfileFileName(UWORD id)
{
    QString name = GetUserProfilesDirectory();
    if (!name.endsWith(QLatin1Char('/')))
    {
        name += QLatin1Char('/');
    }
    // The number is padded to three digits with zeros: id 1 gives "User 002" and id 9 gives "User
    // 010", unlike the unpadded name inside the profile.
    name += id == 0 ? QStringLiteral("Admin") : QStringLiteral("User %1").arg(id + 1, 3, 10, QLatin1Char('0'));
    name += QStringLiteral(".prof");
    return name.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

bool cUserProfileManager::WriteUserProfileFile(const QString& fileName, const cUserProfile& profile)
{
    // The folder may be gone at this point, since a reset in the constructor removes it whole.
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QByteArray content;
    QTextStream out(&content, QIODevice::WriteOnly);
    // The reader finds fields by line index: 0 version, 1 name, 2 check value, 3 active, 4
    // comment, 5 user scene, and the permissions from 6 on in enum order. A field added or moved
    // here shifts the meaning of everything after it.
    out << kFileVersion << '\n'
        << QString::fromLatin1(profile.GetName()) << '\n'
        << profile.GetPasswordCheckValue() << '\n'
        << (profile.IsActive() ? 1 : 0) << '\n'
        << QString::fromLatin1(profile.GetComment()) << '\n'
        << profile.GetUserScene() << '\n';
    for (int i = 0; i < NUMBER_OF_USER_PERMISSIONS; ++i)
    {
        out << (profile.HasPermission(static_cast<eUserPermissions>(i)) ? 1 : 0) << '\n';
    }
    // The stream buffers its text; without the flush, content could still be incomplete when it is
    // handed on below.
    out.flush();
    // Replaced whole, so that a power cut during a store leaves the old profile or the new one.
    QString error;
    if (out.status() != QTextStream::Ok || !FileReplacement::WriteWhole(fileName, content, &error))
    {
        LOG_ERROR("User Profile file is NULL");
        return false;
    }
    return true;
}

bool cUserProfileManager::ReadUserProfile(const QString& fileName, cUserProfile& profile, QString* problem)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        LOG_ERROR("User Profile file is NULL");
        // The problem text is left as the caller passed it, which lets the constructor tell a file
        // that would not open from one with a bad version.
        return false;
    }
    const QString text = QString::fromLatin1(file.readAll());
    QStringList lines = text.split(QLatin1Char('\n'));
    // A final line end ends the last line; a line without one may be cut short and is not taken.
    const bool ended = text.endsWith(QLatin1Char('\n'));
    // Splitting "a\nb\n" gives "a", "b" and an empty piece, which goes; "a\nb" loses its
    // unfinished "b". An empty file still splits into one piece, so there is something to remove,
    // and it then fails the version test as 0.
    lines.removeLast();
    // An index past the end yields an empty string, which converts to 0, so a short file can be
    // read without a bounds check at each field.
    auto line = [&lines](int index) { return index < lines.size() ? lines.at(index) : QString(); };
    const UBYTE version = static_cast<UBYTE>(line(0).trimmed().toUInt());
    if (version < 1 || version > 3)
    {
        LOG_ERROR("Bad version number %d. User profile file is corrupt", version);
        if (problem)
        {
            *problem = QStringLiteral("version %1").arg(version);
        }
        return false;
    }
    if (problem)
    {
        problem->clear();
        if (!ended)
        {
            *problem = QStringLiteral("its last line has no line end");
        }
        else if (version >= 3 && lines.size() != kFileLines)
        {
            // Older versions may hold fewer permissions.
            *problem = QStringLiteral("%1 lines where %2 belong").arg(lines.size()).arg(kFileLines);
        }
    }
    // Text is cut to its maximum length but not trimmed, so spaces around a name or comment
    // survive; the number lines are trimmed before conversion.
    profile.SetName(line(1).left(cUserProfile::kMaximumNameLength).toLatin1().constData());
    profile.SetPasswordCheckValue(line(2).trimmed().toULong());
    profile.SetActive(line(3).trimmed().toInt() != 0);
    profile.SetComment(line(4).left(cUserProfile::kMaximumCommentLength).toLatin1().constData());
    profile.SetUserScene(static_cast<UWORD>(line(5).trimmed().toUInt()));
    // A version-3 file is written with every permission: one cut short grants none of those it lost.
    const bool missingGranted = version < 3;
    for (int i = 0; i < NUMBER_OF_USER_PERMISSIONS; ++i)
    {
        const bool present = 6 + i < lines.size();
        const QString value = line(6 + i).trimmed();
        profile.SetPermission(present ? value.isEmpty() || value.toInt() != 0 : missingGranted,
                              static_cast<eUserPermissions>(i));
    }
    return true;
}

cUserProfileManager::cUserProfileManager(bool resetProfiles)
    : cNetObject(kObjectName, kParameters.NumberOfParameters())
{
    for (cUserProfile& profile : mProfiles)
    {
        profile = BlankProfile();
    }
    // SetUserProfile copies only three fields into slot 0, so its name, active flag and
    // permissions come from this assignment and not from the file.
    mProfiles[0] = DefaultProfile(0);
    // Done before the existence test below, which then finds the files missing and writes the
    // defaults.
    if (resetProfiles)
    {
        QDir(GetUserProfilesDirectory()).removeRecursively();
    }
    for (UWORD id = 0; id < kNumberOfUsers; ++id)
    {
        StoredFiles::RemoveLeftovers(ProfileFileName(id));
    }
    for (UWORD id = 0; id < kNumberOfUsers; ++id)
    {
        if (!QFile::exists(ProfileFileName(id)))
        {
            WriteUserProfileFile(ProfileFileName(id), DefaultProfile(id));
            mProfiles[id] = DefaultProfile(id);
        }
    }
    for (UWORD id = 0; id < kNumberOfUsers; ++id)
    {
        const QString path = ProfileFileName(id);
        cUserProfile profile = BlankProfile();
        QString problem;
        const bool read = ReadUserProfile(path, profile, &problem);
        if (read)
        {
            SetUserProfile(profile, id);
        }
        else
        {
            mProfiles[id] = DefaultProfile(id);
        }
        // A problem text means there is a file worth keeping, whether or not its lines were
        // usable. Only a failed read without such a text leads to the default being written at
        // once.
        if (!problem.isEmpty())
        {
            // Written again only by the profile's next message.
            StoredFiles::KeepUnreadAndReport(path, "User profile", problem,
                                             read ? QStringLiteral("the lines read taken")
                                                  : QStringLiteral("the default profile taken"));
        }
        else if (!read)
        {
            WriteUserProfileFile(path, DefaultProfile(id));
        }
    }
    // By now each slot holds its loaded or default profile, which is what the table's row writes
    // into a message.
    UseParameterTable(kParameters);
}

cUserProfileManager::~cUserProfileManager()
{
    // Called here because the profiles and this class's overrides still exist; in the base
    // destructor they would be gone.
    Unregister();
}

cUserProfile cUserProfileManager::GetUserProfile(UWORD id) const
{
    if (id >= kNumberOfUsers)
    {
        LOG_ERROR("Invalid User ID %d", id);
        return BlankProfile();
    }
    return mProfiles[id];
}

void cUserProfileManager::SetUserProfile(const cUserProfile& profile, UWORD id)
{
    if (id >= kNumberOfUsers)
    {
        LOG_ERROR("Invalid User ID %d", id);
        return;
    }
    if (id == 0)
    {
        mProfiles[0].SetPasswordCheckValue(profile.GetPasswordCheckValue());
        mProfiles[0].SetUserScene(profile.GetUserScene());
        mProfiles[0].SetComment(profile.GetComment());
        return;
    }
    mProfiles[id] = profile;
}

void cUserProfileManager::EntrypointMessage(cKivNetMessage* message)
{
    // Only methods within the profile range are checked for a linked sender; everything else goes
    // straight to the base class.
    if (kProfile.Holds(message->mMethod) && !IsFromInformListMember(message))
    {
        LOG_ERROR("User profile from an unlinked sender 0x%X on connection 0x%X ignored", message->mSource,
                  message->mConnectionId);
        return;
    }
    cNetObject::EntrypointMessage(message);
}

bool cUserProfileManager::TakeProfile(UWORD id, const cKivNetMessage& message)
{
    // A message too short for a whole profile (logged by the reader) would lock the user's stored profile, and
    // clear the administrator's password: it is dropped, neither stored nor passed on.
    cUserProfile profile;
    if (!cUserProfile::ReadWholeFromMessage(&message, profile))
    {
        return false;
    }
    SetUserProfile(profile, id);
    // The slot is stored, not the received profile: for id 0 the two can differ, as the message's
    // name, active flag and permissions were not taken over.
    WriteUserProfileFile(ProfileFileName(id), mProfiles[id]);
    return true;
}
