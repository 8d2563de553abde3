// Settings files written by a program that is killed again and again at random moments: every restart finds each
// file whole, as it was before the store that the kill cut short or as that store left it, and nothing else beside
// them once the restarted stores have removed what the kill left.

#include "Common/Audio/Core/UserProfileManager.h"
#include "Common/Shared/DataFileNames.h"
#include "Common/Shared/FileLocations.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/UIModel/Storage/LibraryManager.h"
#include "Oru-Core/UIModel/Storage/PreferencesManager.h"
#include "Oru-Core/UIModel/Storage/QuickNameManager.h"
#include "kit/KilledWriter.h"
#include "kit/RouterFixture.h"
#include "kit/TempSystemRoot.h"
#include "kit/TestFiles.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <string>

namespace
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizers make every allocation (a library file takes thousands) many times slower: fewer kills of a
// writer of smaller libraries, each after a longer store, keep the run short there.
constexpr int kSlowdown = 20;
constexpr int kKills = 20;
constexpr int kBlocksPerLibrary = 4;
#else
constexpr int kSlowdown = 1;
constexpr int kKills = 100;
constexpr int kBlocksPerLibrary = 40;
#endif
constexpr int kBytesPerBlock = 64;
constexpr UWORD kProfile = 1;

// The user libraries of one generation: how many there are and every byte of them follow from the generation,
// which the first library's name carries, so that a file can be checked against the generation it names.
QList<sLibrary> LibrariesOf(qint64 generation)
{
    QList<sLibrary> libraries;
    const int count = 6 + static_cast<int>(generation % 11);
    for (int i = 0; i < count; ++i)
    {
        sLibrary library;
        library.mKey = sLibraryKey(QStringLiteral("Generation %1 library %2").arg(generation).arg(i),
                                   LIBRARY_LOCATION_USER, QStringLiteral("Comp"));
        for (int b = 0; b < kBlocksPerLibrary; ++b)
        {
            QByteArray block(kBytesPerBlock, '\0');
            for (int k = 0; k < kBytesPerBlock; ++k)
            {
                block[k] = static_cast<char>((generation * 31 + i * 7 + b * 3 + k) & 0xFF);
            }
            library.mData.append(block);
        }
        libraries.append(library);
    }
    return libraries;
}

QByteArray LibraryFileOf(qint64 generation)
{
    QString text;
    QTextStream stream(&text);
    stream << TestFiles::VersionLine(1);
    for (const sLibrary& library : LibrariesOf(generation))
    {
        library.Serialize(stream);
    }
    stream.flush();
    return text.toLatin1();
}

// A user profile whose name carries the generation and whose comment changes its length with it.
cUserProfile ProfileOf(qint64 generation)
{
    cUserProfile profile = cUserProfileManager::DefaultProfile(kProfile);
    profile.SetName(("Gen" + QByteArray::number(generation)).constData());
    profile.SetComment(QByteArray::number(generation).repeated(1 + generation % 9).left(100).constData());
    profile.SetUserScene(static_cast<UWORD>(generation % 500));
    return profile;
}

// The generation a file names in the line that carries it (-1 when the line is not there).
qint64 GenerationIn(const QByteArray& file, int lineIndex, const QRegularExpression& pattern)
{
    const QList<QByteArray> lines = file.split('\n');
    const QRegularExpressionMatch match =
        lineIndex < lines.size() ? pattern.match(QString::fromLatin1(lines[lineIndex])) : QRegularExpressionMatch();
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

// A file of whole lines, each matching the pattern, after the version line: exactly that many lines.
bool IsWholeLineFile(const QByteArray& file, int version, int lineCount, const QRegularExpression& line)
{
    if (!file.startsWith(TestFiles::VersionLine(version)) || !file.endsWith('\n'))
    {
        return false;
    }
    const QList<QByteArray> lines = file.mid(TestFiles::VersionLine(version).size()).chopped(1).split('\n');
    if (lines.size() != lineCount)
    {
        return false;
    }
    for (const QByteArray& text : lines)
    {
        if (!line.match(QString::fromLatin1(text)).hasMatch())
        {
            return false;
        }
    }
    return true;
}

// One store of every file for a generation, as the screens store them: the user libraries as a whole, one
// preference, one quick name, one user profile.
void StoreGeneration(cLibraryManager& libraries, cPreferencesManager& preferences, qint64 generation)
{
    libraries.ClearLibraries(LIBRARY_LOCATION_USER);
    for (const sLibrary& library : LibrariesOf(generation))
    {
        libraries.AddLibraryToList(library);
    }
    libraries.UpdateLibraryFile(LIBRARY_LOCATION_USER);
    const bool on = (generation / 4) % 2 == 1;
    switch (generation % 4)
    {
    case 0:
        preferences.SetAutoPlayNextTrack(on);
        break;
    case 1:
        preferences.SetShowAllFiles(on);
        break;
    case 2:
        preferences.SetShowRecordedFiles(on);
        break;
    default:
        preferences.SetSyncStripAssignsLayersWithSurface(on);
        break;
    }
    cQuickNameManager::Instance()->SetQuickNameAtIndex(
        QUICK_NAME_CHANNEL, QStringLiteral("G%1").arg(generation), static_cast<UWORD>(generation % 15));
    cUserProfileManager::WriteUserProfileFile(cUserProfileManager::ProfileFileName(kProfile), ProfileOf(generation));
}

// The writing program: takes every file as a restarted console does and stores generation after generation
// until it is killed.
[[noreturn]] void RunWriter(qint64 firstGeneration, int readyPipe)
{
    auto libraries = std::make_unique<cLibraryManager>();
    cPreferencesManager preferences;
    cQuickNameManager::Instance();
    KilledWriter::SayReady(readyPipe);
    for (qint64 generation = firstGeneration;; ++generation)
    {
        StoreGeneration(*libraries, preferences, generation);
    }
}

class SettingsFilesKill : public cRouterFixture
{
protected:
    struct sFile
    {
        explicit sFile(const QString& path) : mPath(path) {}
        QString mPath;
        int mDamaged = 0;
        QByteArray mFirstDamage;
    };

    // Checks every file after a kill; counts and keeps the first damaged content of each. The generation of the
    // library file comes back (-1 when it is damaged).
    qint64 CheckFiles()
    {
        static const QRegularExpression libraryName(QStringLiteral("^Generation (\\d+) library 0$"));
        static const QRegularExpression trueOrFalse(QStringLiteral("^(true|false)$"));
        static const QRegularExpression quickName(QStringLiteral("^(G\\d+)?$"));
        static const QRegularExpression profileName(QStringLiteral("^Gen(\\d+)$"));

        const QByteArray library = TestFiles::Read(mLibraries.mPath);
        const qint64 generation = GenerationIn(library, 2, libraryName);
        Count(mLibraries, library,
              generation >= 0 && library == Expected(mExpectedLibraryFiles, generation, LibraryFileOf));

        const QByteArray preferences = TestFiles::Read(mPreferences.mPath);
        Count(mPreferences, preferences,
              IsWholeLineFile(preferences, cPreferencesManager::kVersion, cPreferencesManager::kPreferences,
                              trueOrFalse));

        const QByteArray names = TestFiles::Read(mQuickNames.mPath);
        Count(mQuickNames, names, IsWholeLineFile(names, 1, 15, quickName));

        const QByteArray profile = TestFiles::Read(mProfile.mPath);
        const qint64 profileGeneration = GenerationIn(profile, 1, profileName);
        Count(mProfile, profile,
              profileGeneration >= 0 &&
                  profile == Expected(mExpectedProfiles, profileGeneration,
                                      [this](qint64 generation) { return ProfileFileOf(generation); }));
        return generation;
    }

    static void Count(sFile& file, const QByteArray& content, bool whole)
    {
        if (!whole && file.mDamaged++ == 0)
        {
            file.mFirstDamage = content;
        }
    }

    // The expected content of a generation's file, made once.
    template <typename tMake>
    static const QByteArray& Expected(std::map<qint64, QByteArray>& made, qint64 generation, const tMake& make)
    {
        auto found = made.find(generation);
        if (found == made.end())
        {
            found = made.emplace(generation, make(generation)).first;
        }
        return found->second;
    }

    // The profile file of a generation, written by the profile manager's own writer beside the real one.
    QByteArray ProfileFileOf(qint64 generation)
    {
        const QString path = GetDataDirectory() + QStringLiteral("Expected.prof");
        cUserProfileManager::WriteUserProfileFile(path, ProfileOf(generation));
        return TestFiles::Read(path);
    }

    // The files beside the stored ones (what a kill left behind of a replacement), in their folders.
    QStringList Leftovers() const
    {
        const QStringList stored = {kLibraryFileName, kPreferencesFileName, kChannelQuickNameFileName};
        QStringList found;
        for (const QString& folder : {QFileInfo(mLibraries.mPath).path(), QFileInfo(mPreferences.mPath).path(),
                                      QFileInfo(mQuickNames.mPath).path(), QFileInfo(mProfile.mPath).path()})
        {
            found += KilledWriter::FilesOtherThan(folder, [&stored](const QString& name) {
                return stored.contains(name) || name.endsWith(".prof");
            });
        }
        return found;
    }

    // The stores of a restarted console take their files, removing what a kill left beside them, and go again.
    static void Restart()
    {
        cRegistryLocker lock;
        cLibraryManager libraries;
        cPreferencesManager preferences;
        cQuickNameManager::Instance();
        cUserProfileManager profiles(false);
        cQuickNameManager::DestroyInstance();
    }

    static std::string Report(const sFile& file)
    {
        return std::to_string(file.mDamaged) + " of " + std::to_string(kKills) + " kills left a damaged " +
               file.mPath.section('/', -1).toStdString() + "; the first:\n" +
               file.mFirstDamage.left(300).toStdString();
    }

    cTempSystemRoot mRoot;
    sFile mLibraries{GetUserLibrariesDirectory()};
    sFile mPreferences{GetPreferencesDirectory()};
    sFile mQuickNames{GetQuickNameDirectory() + kChannelQuickNameFileName};
    sFile mProfile{cUserProfileManager::ProfileFileName(kProfile)};
    std::map<qint64, QByteArray> mExpectedLibraryFiles;
    std::map<qint64, QByteArray> mExpectedProfiles;
};
} // namespace

// A forked writer stores the libraries, the preferences, a quick name and a user profile over and over and is
// killed with SIGKILL at a random moment of its stores, 100 times (20 in the sanitizer builds). After every kill
// each file reads back whole, and after the stores' restart no file but their own lies beside them.
TEST_F(SettingsFilesKill, EveryFileIsWholeAfterEveryKill)
{
    {
        // The first generation, stored in this process: every file has an old content to keep from here on.
        cRegistryLocker lock;
        cLibraryManager libraries;
        cPreferencesManager preferences;
        StoreGeneration(libraries, preferences, 0);
        cQuickNameManager::DestroyInstance();
    }
    ASSERT_EQ(CheckFiles(), 0);

    std::mt19937 random(20261218);
    std::uniform_int_distribution<long> whileWriting(0, 20000L * kSlowdown);
    qint64 nextGeneration = 1;
    int storedBetweenKills = 0;
    int leftBehind = 0;
    QStringList afterRestart;
    for (int round = 0; round < kKills; ++round)
    {
        const sKilledWriter writer = ForkAndKill(
            [nextGeneration](int readyPipe) { RunWriter(nextGeneration, readyPipe); }, true, whileWriting(random));
        ASSERT_TRUE(writer.mForked);
        ASSERT_TRUE(writer.mReadyBeforePause) << "the writer died before it was ready, kill " << round;
        ASSERT_TRUE(writer.mKilled) << "kill " << round;

        const qint64 generation = CheckFiles();
        storedBetweenKills += generation >= nextGeneration ? 1 : 0;
        nextGeneration = std::max(nextGeneration, generation + 1);
        leftBehind += Leftovers().isEmpty() ? 0 : 1;
        Restart();
        afterRestart += Leftovers();
    }
    std::cout << "[ figures  ] " << leftBehind << " of " << kKills << " kills left a file beside the stored ones; "
              << afterRestart.size() << " left after the restarts" << std::endl;
    EXPECT_TRUE(afterRestart.isEmpty()) << afterRestart.join(", ").toStdString();
    EXPECT_GE(storedBetweenKills, kKills / 10) << "the writers hardly stored: " << storedBetweenKills;
    EXPECT_EQ(mLibraries.mDamaged, 0) << Report(mLibraries);
    EXPECT_EQ(mPreferences.mDamaged, 0) << Report(mPreferences);
    EXPECT_EQ(mQuickNames.mDamaged, 0) << Report(mQuickNames);
    EXPECT_EQ(mProfile.mDamaged, 0) << Report(mProfile);
}
