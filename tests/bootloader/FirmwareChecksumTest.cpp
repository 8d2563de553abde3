/*
 * Writes small files into a temporary folder and compares cFirmwareChecksum's answers with digests
 * from Md5Hex, both for hashing a list of files and for matching a checksum file against a digest.
 */
#include "bootloader/UpdateTestSupport.h"

#include "bootloader/Shared/FirmwareChecksum.h"

#include <QTemporaryDir>

namespace
{
TEST(FirmwareChecksumTest, DigestCoversTheContentsInTheOrderGiven)
{
    QTemporaryDir folder;
    const QString a = folder.filePath("a");
    const QString b = folder.filePath("b");
    const QByteArray big(5000, 'z');
    WriteFile(a, big);
    WriteFile(b, "tail");
    EXPECT_EQ(cFirmwareChecksum::DigestOfFiles({a, b}), Md5Hex(big + "tail"));
    EXPECT_EQ(cFirmwareChecksum::DigestOfFiles({b, a}), Md5Hex("tail" + big));
    EXPECT_EQ(cFirmwareChecksum::DigestOfFiles({}), Md5Hex(""));
    // One missing file voids the whole digest: the result is empty, not the digest of the file
    // that could be read.
    EXPECT_TRUE(cFirmwareChecksum::DigestOfFiles({a, folder.filePath("missing")}).isEmpty());
}

TEST(FirmwareChecksumTest, OnlyTheFirst32BytesOfTheChecksumFileCount)
{
    QTemporaryDir folder;
    const QString sum = folder.filePath("Firmware.md5");
    const QByteArray digest = Md5Hex("package");
    struct sCase
    {
        QByteArray mContent;
        bool mMatches;
    };
    // The fifth content is still 32 bytes long (10 + 1 + 21) with a zero byte at index 10, so its
    // length alone cannot reject it.
    const sCase cases[] = {
        {digest, true},
        {digest + "  Firmware\n", true},
        {digest.toUpper(), false},
        {digest.left(31), false},
        {digest.left(10) + '\0' + digest.mid(11), false},
        {QByteArray(), false},
    };
    for (const sCase& c : cases)
    {
        WriteFile(sum, c.mContent);
        EXPECT_EQ(cFirmwareChecksum::Matches(sum, digest), c.mMatches) << c.mContent.constData();
    }
    EXPECT_FALSE(cFirmwareChecksum::Matches(folder.filePath("missing"), digest));
    WriteFile(sum, digest);
    EXPECT_FALSE(cFirmwareChecksum::Matches(sum, QByteArray()));
}
} // namespace
