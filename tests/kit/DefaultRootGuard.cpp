/*
 * Fails the test program when anything is left in its default system root, and names the tests
 * involved. Install puts the temporary folder in place and registers the guard and a watcher with
 * gtest; the watcher compares the folder's listing after each test, and TearDown judges what
 * remains once all have run.
 */
#include "kit/DefaultRootGuard.h"

#include "Platform/SystemRoot.h"

#include <QDir>
#include <QDirIterator>

class cDefaultRootGuard::cWatcher final : public ::testing::EmptyTestEventListener
{
public:
    explicit cWatcher(cDefaultRootGuard& guard)
        : mGuard(guard)
    {
    }

    void OnTestEnd(const ::testing::TestInfo& test) override
    {
        const QStringList contents = mGuard.Contents();
        if (contents != mGuard.mLastContents)
        {
            mGuard.mWriters << QStringLiteral("%1.%2").arg(QString::fromUtf8(test.test_suite_name()),
                                                          QString::fromUtf8(test.name()));
            // The new listing is the baseline for the next test, so an entry left by one test is
            // charged to that test and not to every later one.
            mGuard.mLastContents = contents;
        }
    }

private:
    cDefaultRootGuard& mGuard;
};

void cDefaultRootGuard::Install()
{
    cDefaultRootGuard* guard = new cDefaultRootGuard;
    const QString root = guard->mFolder.path();
    qputenv("ORU_SANDBOX_ROOT", QFile::encodeName(root));
    cSystemRoot::SetRoot(root);
    ::testing::AddGlobalTestEnvironment(guard);
    ::testing::UnitTest::GetInstance()->listeners().Append(new cWatcher(*guard));
}

void cDefaultRootGuard::TearDown()
{
    ASSERT_TRUE(mFolder.isValid()) << "no temporary folder for the default system root";
    const QStringList contents = Contents();
    EXPECT_TRUE(contents.isEmpty()) << "written into the default system root instead of a test's own root ("
                                    << mWriters.join(QStringLiteral(", ")).toStdString()
                                    << "): " << contents.join(QStringLiteral(", ")).toStdString();
}

QStringList cDefaultRootGuard::Contents() const
{
    QStringList entries;
    const QDir root(mFolder.path());
    QDirIterator it(mFolder.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
    {
        entries << root.relativeFilePath(it.next());
    }
    // QDirIterator gives no fixed order; unsorted, two listings of an unchanged folder could
    // differ and blame a test that wrote nothing.
    entries.sort();
    return entries;
}
