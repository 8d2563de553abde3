/*
 * Checks a memory image kept in a file and handed out in regions, one after the other. A region is
 * found again by the order and sizes of the AllocateBBSRAM calls, so an owner set has to repeat
 * the same sequence after a restart. The tests close, kill, clear, lengthen or block the image and
 * then look at the bytes, the next free position and the log. Where the file cannot serve a
 * request, the owner still gets memory, but it is not kept.
 */
#include "Common/Shared/BatteryBackedSRAMManager.h"
#include "kit/LogCapture.h"
#include "kit/TempSystemRoot.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

namespace
{
// The image lies below a temporary root, and as each test gets its own fixture object, no image is
// carried from one test to the next.
class BatteryBackedSRAMManagerTest : public ::testing::Test
{
protected:
    QString ImagePath() const { return mRoot.Path("/home/ubuntu/Data/SRAM/Audio Core SRAM"); }

    cTempSystemRoot mRoot;
};

// Fills a region with a recognisable pattern.
void Fill(void* region, size_t size, UBYTE seed)
{
    auto* bytes = static_cast<UBYTE*>(region);
    for (size_t i = 0; i < size; ++i)
    {
        // The step of 7 makes neighbouring bytes differ and repeats only after 256 bytes, so a
        // region read back at a slightly wrong offset does not pass. Seed 1 gives 1, 8, 15 and so
        // on, wrapping at 256.
        bytes[i] = static_cast<UBYTE>(seed + i * 7);
    }
}

// Has to use the same formula as Fill; the seed is what tells one region from another.
bool Holds(const void* region, size_t size, UBYTE seed)
{
    const auto* bytes = static_cast<const UBYTE*>(region);
    for (size_t i = 0; i < size; ++i)
    {
        if (bytes[i] != static_cast<UBYTE>(seed + i * 7))
        {
            return false;
        }
    }
    return true;
}

// The start-up sequence of a typical owner set: odd sizes on purpose, the layout is unaligned.
const size_t kRegionSizes[] = {2, 9, 482, 1, 4096, 33};
} // namespace

TEST_F(BatteryBackedSRAMManagerTest, NewImageIsCreatedWithItsFolderAtTheSizeAndZeroed)
{
    cLogCapture log;
    cBatteryBackedSRAMManager sram(ImagePath(), 0x80000, false);
    ASSERT_TRUE(sram.IsMapped());
    EXPECT_EQ(QFileInfo(ImagePath()).size(), 0x80000);
    const UBYTE* bytes = sram.GetStartAddress();
    for (ULONG i = 0; i < 0x80000; ++i)
    {
        ASSERT_EQ(bytes[i], 0) << i;
    }
    EXPECT_EQ(log.Size(), 0u);
}

TEST_F(BatteryBackedSRAMManagerTest, RegionsFollowEachOtherInCallOrder)
{
    cBatteryBackedSRAMManager sram(ImagePath(), 0x1000, false);
    auto* first = static_cast<UBYTE*>(sram.AllocateBBSRAM(2));
    auto* second = static_cast<UBYTE*>(sram.AllocateBBSRAM(9));
    auto* third = static_cast<UBYTE*>(sram.AllocateBBSRAM(1));
    EXPECT_EQ(first, sram.GetStartAddress());
    EXPECT_EQ(second - first, 2);
    EXPECT_EQ(third - second, 9);
    // 2 + 9 + 1 = 12: regions are packed without padding, so a region may start at an odd address.
    EXPECT_EQ(sram.GetNextFreePosition(), 12u);
}

TEST_F(BatteryBackedSRAMManagerTest, SecondManagerOnTheSameFileFindsTheSameRegionsAndBytes)
{
    {
        cBatteryBackedSRAMManager sram(ImagePath(), 0x10000, false);
        UBYTE seed = 1;
        for (size_t size : kRegionSizes)
        {
            // The seed rises with each region, so regions that changed places would be noticed.
            // The sizes put them at offsets 0, 2, 11, 493, 494 and 4590.
            Fill(sram.AllocateBBSRAM(size), size, seed++);
        }
    }
    cLogCapture log;
    cBatteryBackedSRAMManager restarted(ImagePath(), 0x10000, false);
    size_t offset = 0;
    UBYTE seed = 1;
    for (size_t size : kRegionSizes)
    {
        auto* region = static_cast<UBYTE*>(restarted.AllocateBBSRAM(size));
        EXPECT_EQ(region - restarted.GetStartAddress(), static_cast<ptrdiff_t>(offset));
        EXPECT_TRUE(Holds(region, size, seed++)) << "region of " << size << " bytes";
        offset += size;
    }
    EXPECT_EQ(log.Size(), 0u);
}

TEST_F(BatteryBackedSRAMManagerTest, BytesSurviveAProcessThatDiesWithoutClosingTheImage)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // Never unmapped, never closed: the bytes must reach the file through the shared mapping.
        auto* sram = new cBatteryBackedSRAMManager(ImagePath(), 0x10000, false);
        UBYTE seed = 40;
        for (size_t size : kRegionSizes)
        {
            Fill(sram->AllocateBBSRAM(size), size, seed++);
        }
        // Leaves at once without running destructors, so the child neither closes the image nor
        // tears down the fixture it shares with the parent.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Without this check, a child that crashed before writing would look like lost bytes.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    cBatteryBackedSRAMManager restarted(ImagePath(), 0x10000, false);
    UBYTE seed = 40;
    for (size_t size : kRegionSizes)
    {
        EXPECT_TRUE(Holds(restarted.AllocateBBSRAM(size), size, seed++)) << "region of " << size << " bytes";
    }
}

TEST_F(BatteryBackedSRAMManagerTest, ClearFlagWipesAnExistingImage)
{
    {
        cBatteryBackedSRAMManager sram(ImagePath(), 0x100, false);
        Fill(sram.AllocateBBSRAM(0x100), 0x100, 9);
    }
    cBatteryBackedSRAMManager cleared(ImagePath(), 0x100, true);
    const UBYTE* bytes = static_cast<const UBYTE*>(cleared.AllocateBBSRAM(0x100));
    for (int i = 0; i < 0x100; ++i)
    {
        ASSERT_EQ(bytes[i], 0) << i;
    }
}

// A shorter image (cut short, or from a build that took less memory) is kept as it was beside it and named: the
// owners of the regions it lacks reset them.
TEST_F(BatteryBackedSRAMManagerTest, ShorterImageIsLengthenedAndKeepsItsBytes)
{
    {
        cBatteryBackedSRAMManager sram(ImagePath(), 0x100, false);
        Fill(sram.AllocateBBSRAM(0x100), 0x100, 3);
    }
    QFile image(ImagePath());
    ASSERT_TRUE(image.open(QIODevice::ReadOnly));
    // Taken before the larger manager opens the file, to compare with the copy kept beside it.
    const QByteArray before = image.readAll();
    image.close();
    cLogCapture log;
    cBatteryBackedSRAMManager larger(ImagePath(), 0x2000, false);
    ASSERT_TRUE(larger.IsMapped());
    EXPECT_EQ(QFileInfo(ImagePath()).size(), 0x2000);
    EXPECT_TRUE(Holds(larger.AllocateBBSRAM(0x100), 0x100, 3));
    // 0x100 + 0x1F00 = 0x2000, so this region reaches to the end of the image and its index 0x1EFF
    // is the very last byte.
    const UBYTE* tail = static_cast<const UBYTE*>(larger.AllocateBBSRAM(0x1F00));
    // The far end of the lengthened image is mapped and reads as zero.
    EXPECT_EQ(tail[0x1EFF], 0);
    ASSERT_EQ(log.Size(), 1u);
    EXPECT_EQ(log.Count(("Battery-backed memory file " + ImagePath() + " not read whole (256 of 8192 bytes): the bytes "
                         "it holds taken, the others cleared; a copy is kept as " + ImagePath() + ".unread")
                            .toStdString()),
              1);
    QFile kept(ImagePath() + ".unread");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), before);
}

TEST_F(BatteryBackedSRAMManagerTest, RequestPastTheEndIsLoggedAndGetsUsableUnkeptMemory)
{
    cLogCapture log;
    cBatteryBackedSRAMManager sram(ImagePath(), 0x20, false);
    auto* inside = static_cast<UBYTE*>(sram.AllocateBBSRAM(0x1C));
    // 0x1C + 8 = 0x24 is past the end at 0x20. The four bytes still free are not used for part of
    // the request; the whole region lies outside the image.
    auto* past = static_cast<UBYTE*>(sram.AllocateBBSRAM(8));
    ASSERT_NE(past, nullptr);
    EXPECT_TRUE(past < sram.GetStartAddress() || past >= sram.GetStartAddress() + 0x20);
    // Writes all eight bytes to show that the substitute memory can really be used.
    memset(past, 0xAB, 8);
    EXPECT_EQ(inside, sram.GetStartAddress());

    const uintptr_t start = reinterpret_cast<uintptr_t>(sram.GetStartAddress());
    char expected[128];
    // The addresses are cut to 32 bits to fit %X. The next free address is logged after it has
    // moved on, hence start + 0x24.
    snprintf(expected, sizeof expected, "mNextFreeAddress = %X, mStartAddress = %X, mSizeOfSRAM = 20",
             static_cast<unsigned>(start + 0x24), static_cast<unsigned>(start));
    EXPECT_EQ(log.Count("Alloccation out of range. Size = 8"), 1);
    EXPECT_EQ(log.Count(expected), 1) << expected;

    // The position moved on regardless, so every later request is past the end as well.
    EXPECT_EQ(sram.GetNextFreePosition(), 0x24u);
    EXPECT_NE(sram.AllocateBBSRAM(1), nullptr);
    EXPECT_EQ(log.Count("Alloccation out of range. Size = 1"), 1);
}

TEST_F(BatteryBackedSRAMManagerTest, ImageThatCannotBeOpenedIsLoggedAndOwnersStillGetMemory)
{
    // A folder in the place of the image file cannot be opened as a file.
    const QString path = mRoot.Path("/home/ubuntu/Data/SRAM/Blocked");
    ASSERT_TRUE(QDir().mkpath(path));
    cLogCapture log;
    cBatteryBackedSRAMManager sram(path, 0x100, false);
    EXPECT_FALSE(sram.IsMapped());
    EXPECT_EQ(log.Count("Could not create SRAM File: " + path.toStdString() + "\n"), 1);
    auto* region = static_cast<UBYTE*>(sram.AllocateBBSRAM(16));
    ASSERT_NE(region, nullptr);
    // The substitute memory reads as zero, like a new image, and can be written.
    EXPECT_EQ(region[15], 0);
    region[15] = 1;
}

TEST_F(BatteryBackedSRAMManagerTest, NextFreePositionCanBeSetBackToRebuildInPlace)
{
    cBatteryBackedSRAMManager sram(ImagePath(), 0x100, false);
    sram.AllocateBBSRAM(10);
    const size_t remembered = sram.GetNextFreePosition();
    void* first = sram.AllocateBBSRAM(20);
    sram.AllocateBBSRAM(5);
    // Back to 10, the next request of 20 bytes gets the same address as before and leaves the
    // position at 30.
    sram.SetNextFreePosition(remembered);
    EXPECT_EQ(sram.AllocateBBSRAM(20), first);

    cLogCapture log;
    // One past the size of 0x100 is refused with a log line, and the position stays at 30.
    sram.SetNextFreePosition(0x101);
    EXPECT_EQ(log.Size(), 1u);
    EXPECT_EQ(sram.GetNextFreePosition(), 30u);
}

TEST_F(BatteryBackedSRAMManagerTest, TheRegionMapListsEveryRequestByOwnerInOrder)
{
    cBatteryBackedSRAMManager sram(ImagePath(), 0x1000, false);
    sram.AllocateBBSRAM(2, "First");
    sram.AllocateBBSRAM(9, "First");
    sram.AllocateBBSRAM(2, "Second");
    sram.AllocateBBSRAM(5);
    // Set back, the same owner's requests are listed again where they were made.
    sram.SetNextFreePosition(2);
    sram.AllocateBBSRAM(9, "First");
    // The position is 11 here, so the first 3000 bytes end at 3011 and fit into 4096, while the
    // second request would end at 6011. Both are listed all the same, in one entry.
    sram.AllocateBBSRAM(3000, "Too big");
    sram.AllocateBBSRAM(3000, "Too big");

    // Successive requests of one owner share an entry that holds the offset of the first. Setting
    // the position back removes nothing: the entries at 0, 11 and 13 stay, and the repeated
    // request gets a new one at offset 2.
    const auto& map = sram.GetRegionMap();
    ASSERT_EQ(map.size(), 5u);
    const struct
    {
        const char* mOwner;
        size_t mOffset;
        std::vector<ULONG> mSizes;
    } expected[] = {
        {"First", 0, {2, 9}},
        {"Second", 11, {2}},
        {"", 13, {5}},
        {"First", 2, {9}},
        {"Too big", 11, {3000, 3000}},
    };
    for (size_t i = 0; i < map.size(); ++i)
    {
        EXPECT_EQ(map[i].mOwner, expected[i].mOwner);
        EXPECT_EQ(map[i].mOffset, expected[i].mOffset);
        EXPECT_EQ(map[i].mSizes, expected[i].mSizes);
    }
    // Adds up the sizes of an entry, 3000 + 3000, whether or not the requests fitted into the
    // image.
    EXPECT_EQ(cBatteryBackedSRAMManager::RunLength(map[4]), 6000u);
}
