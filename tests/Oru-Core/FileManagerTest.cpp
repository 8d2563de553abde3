/*
 * Drives the file manager singleton through a stick coming and going by creating and removing a
 * marker file under a temporary root. Each change is collected from the hotplug signal in order,
 * and the event loop must run between steps for the manager's poll to notice the file.
 */
#include "Common/Shared/FileLocations.h"
#include "Oru-Core/UIModel/Storage/FileManager.h"
#include "kit/TempSystemRoot.h"
#include "kit/TestFiles.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <vector>

namespace
{
// Events are handled while waiting, since a plain sleep would hold up the poll. The condition is
// tested once more after the timeout, so a change in the last pass still counts.
template <typename Condition>
bool WaitFor(Condition condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < timeoutMs)
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return condition();
}
} // namespace

TEST(FileManager, KeepsTheStickRootAndFollowsTheMarker)
{
    cTempSystemRoot root;
    cFileManager* manager = cFileManager::Instance();
    EXPECT_EQ(manager, cFileManager::Instance());
    std::vector<bool> changes;
    QObject::connect(manager, &cFileManager::USBHotplugChanged, [&](bool present) { changes.push_back(present); });

    manager->SetUSBPaths(GetUSBPresentMarkerFile(), root.Path("/mnt/usb-storage"));
    // The root path comes back with a closing slash added.
    EXPECT_EQ(manager->GetUSBRootPath(), root.Path("/mnt/usb-storage/"));
    EXPECT_FALSE(manager->IsUSBPresent());

    TestFiles::Write(GetUSBPresentMarkerFile(), QByteArray());
    ASSERT_TRUE(WaitFor([&] { return !changes.empty(); }, 2500));
    EXPECT_EQ(changes, std::vector<bool>{true});
    EXPECT_TRUE(manager->IsUSBPresent());

    // New paths report a present stick as gone at once; the next poll finds it again.
    manager->SetUSBPaths(GetUSBPresentMarkerFile(), GetUSBStorageRootDirectory());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    ASSERT_TRUE(WaitFor([&] { return changes.size() == 3; }, 2500));
    QFile::remove(GetUSBPresentMarkerFile());
    ASSERT_TRUE(WaitFor([&] { return changes.size() == 4; }, 2500));
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true, false}));
    cFileManager::DeleteInstance();
}
