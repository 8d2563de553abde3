#pragma once

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Keeps every test away from the build's sandbox. Before the first test runs, the default system root of the
// test program becomes an empty temporary folder of its own (also for the programs a test starts without
// choosing a root). A test must make its own root (cTempSystemRoot, cConsoleSandbox) before it writes: whatever
// lands in the default root fails the program at its end, naming the tests after which it appeared.
class cDefaultRootGuard final : public ::testing::Environment
{
public:
    // Call once in a test main, after InitGoogleTest and before RUN_ALL_TESTS; gtest owns what it installs.
    static void Install();

    void TearDown() override;

private:
    class cWatcher;

    cDefaultRootGuard() = default;
    // Every entry under the default root, hidden ones too, as paths relative to it.
    QStringList Contents() const;

    QTemporaryDir mFolder;
    QStringList mLastContents;
    QStringList mWriters;
};
