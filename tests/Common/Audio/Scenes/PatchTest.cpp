/*
 * Checks the scene record cPatch in three forms: as a file image, as a header message followed by
 * data chunks, and as a run of named entries inside its data. Many of the expected bytes are put
 * together by hand, in Image or in the test itself, so the layout is held against something other
 * than the writer. Records go out through Serialized, BuildHeader and GetDataChunk and come back
 * through Deserialize, ExtractHeader and AppendData. On the message path the header has to arrive
 * first, since the length it sets is the bound for the chunks. Entries are walked by position,
 * from one entry's mNext to the next.
 */
#include "Common/Audio/Scenes/Patch.h"

#include "KivNet/Core/KivNetMessage.h"
#include "kit/LogCapture.h"
#include "kit/MessageBytes.h"
#include "kit/SceneImages.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// A scene file image written by hand from the layout: version, name (14), description (300), for version 2 the
// crossfade (big-endian word), the length (big-endian long), the data.
QByteArray Image(UBYTE version, const QByteArray& name, UWORD crossfade, const QByteArray& data, ULONG length)
{
    QByteArray image;
    image.append(static_cast<char>(version));
    // Pads with NULs to 14 bytes and, through the last argument, cuts a longer name there, so the
    // fields behind it keep their offsets: description at 15, crossfade at 315, length at 317 (315
    // in version 1).
    image.append(name.leftJustified(14, '\0', true));
    image.append(QByteArray("A description").leftJustified(300, '\0', true));
    if (version == 2)
    {
        image.append(static_cast<char>(crossfade >> 8)).append(static_cast<char>(crossfade));
    }
    for (int shift = 24; shift >= 0; shift -= 8)
    {
        // The narrowing cast keeps the low byte of each shift, so the high byte goes first: 1000
        // (0x3E8) becomes 00 00 03 E8.
        image.append(static_cast<char>(length >> shift));
    }
    // The length is not taken from the data, so a test can announce more than it appends.
    return image.append(data);
}

// Bytes that tell their place: the step of 7 runs through all 256 values before it repeats, so
// data put down one chunk too far shows. A shift of 15000, for instance, is 152 past a multiple of
// 256.
QByteArray Pattern(int size)
{
    QByteArray data(size, '\0');
    for (int i = 0; i < size; ++i)
    {
        data[i] = static_cast<char>(i * 7 + 3);
    }
    return data;
}

// A scene whose data is a pattern of that length (the record is large: kept on the heap).
std::unique_ptr<cPatch> PatternScene(ULONG length)
{
    auto patch = std::make_unique<cPatch>();
    const QByteArray data = Pattern(static_cast<int>(length));
    // The bytes go straight into the record's buffer, so the length must not exceed kDataSize.
    // SetLength then declares how many of them count; without it the record would still be an
    // empty scene.
    memcpy(patch->GetData(), data.constData(), length);
    patch->SetLength(length);
    return patch;
}

using SceneImages::Serialized;

TEST(PatchTest, AnEmptySceneWritesA321ByteVersion2File)
{
    auto patch = std::make_unique<cPatch>();
    patch->SetName("Scene 7");
    patch->SetDescription("Hall");
    patch->SetCrossfade(0x0180);
    const QByteArray image = Serialized(*patch);
    // 1 version + 14 name + 300 description + 2 crossfade + 4 length = 321 bytes, with no data
    // behind them.
    ASSERT_EQ(image.size(), 321);
    QByteArray expected = Image(2, "Scene 7", 0x0180, QByteArray(), 0);
    // Image fills in a description of its own, so the 300 bytes from offset 15 (version 1 + name
    // 14) are swapped for the one set above.
    expected.replace(15, 300, QByteArray("Hall").leftJustified(300, '\0'));
    EXPECT_EQ(image, expected);
}

TEST(PatchTest, AVersion2FileReadsBackWhole)
{
    const std::unique_ptr<cPatch> written = PatternScene(1000);
    written->SetName("ABCDEFGHIJKLMN"); // all 14 bytes are characters
    written->SetCrossfade(512);
    auto read = std::make_unique<cPatch>();
    ASSERT_TRUE(read->Deserialize(Serialized(*written)));
    // With no NUL in the field, the name has to end at its width of 14 and not run on into the
    // description.
    EXPECT_EQ(read->GetName(), QByteArray("ABCDEFGHIJKLMN"));
    EXPECT_EQ(read->GetCrossfade(), 512);
    ASSERT_EQ(read->GetLength(), 1000u);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(read->GetData()), 1000), Pattern(1000));
}

TEST(PatchTest, AVersion1FileHasNoCrossfadeAndItsDataFromOffset319)
{
    const QByteArray image = Image(1, "Old", 0, Pattern(40), 40);
    ASSERT_EQ(image.size(), 319 + 40);
    auto patch = std::make_unique<cPatch>();
    // Set beforehand, so the 0 expected below must come from reading the version 1 image and not
    // from a fresh record's default.
    patch->SetCrossfade(99);
    ASSERT_TRUE(patch->Deserialize(image));
    EXPECT_EQ(patch->GetName(), QByteArray("Old"));
    EXPECT_EQ(patch->GetDescription(), QByteArray("A description"));
    EXPECT_EQ(patch->GetCrossfade(), 0);
    ASSERT_EQ(patch->GetLength(), 40u);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(patch->GetData()), 40), Pattern(40));
}

TEST(PatchTest, UnreadableImagesLeaveAClearedRecordEmpty)
{
    struct sCase
    {
        const char* mWhat;
        QByteArray mImage;
        // How often the line about version 7 is expected; the text counted names that version, so
        // the other cases expect 0.
        int mLogged;
    };
    QByteArray version0 = Image(2, "X", 0, Pattern(10), 10);
    version0[0] = 0;
    QByteArray version7 = Image(2, "X", 0, Pattern(10), 10);
    version7[0] = 7;
    // The last image announces one byte more than the data area holds. That is what gets it
    // refused, not the lack of bytes: a length larger than the data present is accepted, as the
    // test of truncated files shows.
    const sCase cases[] = {
        {"empty", QByteArray(), 0},
        {"version 0", version0, 0},
        {"version 7", version7, 1},
        {"length past the data area", Image(2, "X", 0, Pattern(10), cPatch::kDataSize + 1), 0},
    };
    for (const sCase& c : cases)
    {
        cLogCapture log;
        auto patch = std::make_unique<cPatch>();
        EXPECT_FALSE(patch->Deserialize(c.mImage)) << c.mWhat;
        EXPECT_EQ(patch->GetName(), QByteArray()) << c.mWhat;
        EXPECT_EQ(patch->GetLength(), 0u) << c.mWhat;
        EXPECT_EQ(log.Count("Unrecognised Version: 7"), c.mLogged) << c.mWhat;
    }
}

TEST(PatchTest, ATruncatedFileKeepsItsLengthWithZerosForTheMissingTail)
{
    // Cut inside the data: the header's length stands, the missing bytes read as 0.
    const QByteArray full = Image(2, "Cut", 7, Pattern(100), 100);
    auto patch = std::make_unique<cPatch>();
    // Filled with a value other than 0, so the 40 zeros expected in the tail must be written by
    // Deserialize.
    memset(patch->GetData(), 0xAA, 100);
    ASSERT_TRUE(patch->Deserialize(full.left(321 + 60)));
    ASSERT_EQ(patch->GetLength(), 100u);
    QByteArray expected = Pattern(60) + QByteArray(40, '\0');
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(patch->GetData()), 100), expected);

    // Cut inside the header: fields read as far as they go, the rest is 0.
    auto header = std::make_unique<cPatch>();
    // Twenty bytes are the version, the 14 of the name and five of the description, hence "A des".
    // The length field lies beyond the cut and reads as 0, so no data is announced.
    ASSERT_TRUE(header->Deserialize(full.left(20)));
    EXPECT_EQ(header->GetName(), QByteArray("Cut"));
    EXPECT_EQ(header->GetDescription(), QByteArray("A des"));
    EXPECT_EQ(header->GetCrossfade(), 0);
    EXPECT_EQ(header->GetLength(), 0u);
}

TEST(PatchTest, ADeviceIsReadOnlyUpToTheLongestImage)
{
    QByteArray image = Image(2, "Big", 0, Pattern(static_cast<int>(cPatch::kDataSize)), cPatch::kDataSize);
    image.append(QByteArray(5000, 'x'));
    QBuffer device(&image);
    device.open(QIODevice::ReadOnly);
    auto patch = std::make_unique<cPatch>();
    ASSERT_TRUE(patch->Deserialize(&device));
    EXPECT_EQ(patch->GetLength(), cPatch::kDataSize);
    // The read stops after 321 + 129024 = 129345 bytes and leaves the 5000 appended ones in the
    // device, so the amount taken in does not depend on how much a device offers.
    EXPECT_EQ(device.pos(), static_cast<qint64>(cPatch::kMaximumFileSize));
}

TEST(PatchTest, TheHeaderMessageCarriesNameDescriptionCrossfadeAndLength)
{
    const std::unique_ptr<cPatch> patch = PatternScene(30001);
    patch->SetName("Hdr");
    patch->SetDescription("Desc");
    patch->SetCrossfade(0x1234);
    cKivNetMessage header;
    patch->BuildHeader(&header);
    // The file's header without its version byte: 14 + 300 + 2 + 4 = 320, so each field sits one
    // byte earlier than in a version 2 file.
    ASSERT_EQ(header.GetLength(), 320);
    const std::vector<UBYTE> bytes = MessageBytes(header);
    EXPECT_EQ(bytes[0], 'H');
    EXPECT_EQ(bytes[14], 'D');
    EXPECT_EQ(bytes[314], 0x12);
    EXPECT_EQ(bytes[315], 0x34);
    // 30001 is 0x7531, stored high byte first in the four bytes from 316 on.
    EXPECT_EQ(std::vector<UBYTE>(bytes.begin() + 316, bytes.end()), (std::vector<UBYTE>{0, 0, 0x75, 0x31}));

    auto received = std::make_unique<cPatch>();
    ASSERT_TRUE(received->ExtractHeader(&header));
    EXPECT_EQ(received->GetName(), QByteArray("Hdr"));
    EXPECT_EQ(received->GetDescription(), QByteArray("Desc"));
    EXPECT_EQ(received->GetCrossfade(), 0x1234);
    EXPECT_EQ(received->GetLength(), 30001u);

    cLogCapture log;
    header.SetLength(319);
    EXPECT_FALSE(received->ExtractHeader(&header)) << "a short header is refused";
    cKivNetMessage tooLong;
    auto huge = std::make_unique<cPatch>();
    huge->SetLength(cPatch::kDataSize);
    huge->BuildHeader(&tooLong);
    // SetLength refuses such a value, so it is written into the finished message, over the length
    // field at 316.
    tooLong.SetULONG(cPatch::kDataSize + 1, 316);
    EXPECT_FALSE(received->ExtractHeader(&tooLong));
    // Neither refused header has touched the length taken from the good one.
    EXPECT_EQ(received->GetLength(), 30001u);
}

// The chunk sizes a scene of each length travels in, and its data arriving whole at the other end.
TEST(PatchTest, DataTravelsInChunksOfAtMost15000Bytes)
{
    struct sCase
    {
        ULONG mLength;
        std::vector<UWORD> mChunks;
    };
    // 15000 bytes still go in one chunk, 15001 need a second of one byte. The full data area of
    // 129024 gives eight chunks of 15000 and a last one of 9024; a scene without data sends none.
    const sCase cases[] = {
        {0, {}},
        {1, {1}},
        {15000, {15000}},
        {15001, {15000, 1}},
        {30001, {15000, 15000, 1}},
        {cPatch::kDataSize, {15000, 15000, 15000, 15000, 15000, 15000, 15000, 15000, 9024}},
    };
    for (const sCase& c : cases)
    {
        const std::unique_ptr<cPatch> sent = PatternScene(c.mLength);
        auto received = std::make_unique<cPatch>();
        cKivNetMessage header;
        sent->BuildHeader(&header);
        // Gives the receiver its length; AppendData refuses bytes beyond it, so without this step
        // a fresh record would have no room for the chunks.
        ASSERT_TRUE(received->ExtractHeader(&header));

        std::vector<UWORD> chunks;
        ULONG sendPosition = 0;
        ULONG receivePosition = 0;
        cKivNetMessage chunk;
        // GetDataChunk and AppendData each move the position handed to them on by the chunk's
        // length, and the sender's false at the end of the data ends the loop. Two positions are
        // kept so that each end relies on its own count.
        while (sent->GetDataChunk(&chunk, sendPosition))
        {
            chunks.push_back(chunk.GetLength());
            ASSERT_TRUE(received->AppendData(&chunk, receivePosition));
        }
        EXPECT_EQ(chunks, c.mChunks) << c.mLength;
        EXPECT_EQ(receivePosition, c.mLength) << "complete when the position reaches the header's length";
        EXPECT_EQ(memcmp(received->GetData(), sent->GetData(), c.mLength), 0) << c.mLength;
    }
}

TEST(PatchTest, AChunkPastTheAnnouncedLengthIsRefused)
{
    cLogCapture log;
    auto patch = std::make_unique<cPatch>();
    // Announces 15001 bytes, as a received header would, so after one chunk of 15000 a single byte
    // is left.
    patch->SetLength(15001);
    cKivNetMessage chunk = MessageOf(std::vector<UBYTE>(15000, 9));
    ULONG position = 0;
    ASSERT_TRUE(patch->AppendData(&chunk, position));
    EXPECT_FALSE(patch->AppendData(&chunk, position)) << "15000 more bytes where one is left";
    // A refused chunk leaves the position and the data as they were, so the one byte still due can
    // follow at 15000.
    EXPECT_EQ(position, 15000u);
    EXPECT_EQ(patch->GetData()[15000], 0);
    chunk.SetLength(1);
    EXPECT_TRUE(patch->AppendData(&chunk, position));
    ULONG beyond = cPatch::kDataSize;
    EXPECT_FALSE(patch->AppendData(&chunk, beyond)) << "a position past the data";
    EXPECT_FALSE(patch->SetLength(cPatch::kDataSize + 1));
}

TEST(PatchTest, EntriesAreLaidOutWithoutPaddingAndTheFirstOfANameIsRead)
{
    auto patch = std::make_unique<cPatch>();
    const UBYTE status1[] = {3, 0x10, 0x20};
    const UBYTE selectors[] = {7, 8};
    const UBYTE status2[] = {4, 0x30};
    ASSERT_TRUE(patch->AppendEntry("Gate", nullptr, 0, status1, sizeof status1));
    ASSERT_TRUE(patch->AppendEntry("Gate", selectors, 2, status2, sizeof status2));
    // L = k + 2 + n + status length: 4 + 2 + 0 + 3 = 9; then 4 + 2 + 2 + 2 = 10.
    const std::vector<UBYTE> expected = {0, 9,  'G', 'a', 't', 'e', 0, 0, 3,   0x10, 0x20,
                                         0, 10, 'G', 'a', 't', 'e', 0, 2, 7, 8, 4,    0x30};
    // The two bytes that hold L are not counted in it, so the entries take 11 and 12 bytes, 23 in
    // all.
    ASSERT_EQ(patch->GetLength(), expected.size());
    EXPECT_EQ(std::vector<UBYTE>(patch->GetData(), patch->GetData() + expected.size()), expected);

    sPatchEntry entry;
    ASSERT_TRUE(patch->FindEntry("Gate", entry));
    EXPECT_EQ(entry.mPosition, 0u);
    EXPECT_EQ(entry.mSelectorCount, 0);
    EXPECT_EQ(std::vector<UBYTE>(entry.mStatus, entry.mStatus + entry.mStatusLength), (std::vector<UBYTE>{3, 0x10, 0x20}));
    // mNext is the position just behind the entry, 11 here, where the second one begins. Since
    // FindEntry stops at the first match, going on by mNext is how a later entry of the same name
    // is reached.
    ASSERT_TRUE(patch->ReadEntry(entry.mNext, entry));
    EXPECT_EQ(std::vector<UBYTE>(entry.mSelectors, entry.mSelectors + 2), (std::vector<UBYTE>{7, 8}));
    EXPECT_EQ(entry.mStatusLength, 2u);
    EXPECT_FALSE(patch->ReadEntry(entry.mNext, entry)) << "the end of the data";
    EXPECT_FALSE(patch->FindEntry("Gat", entry)) << "names compare exactly";
}

TEST(PatchTest, EntriesThatWouldPassTheLimitOrBreakTheLayoutAreRefused)
{
    cLogCapture log;
    auto patch = std::make_unique<cPatch>();
    const std::vector<UBYTE> status(70000, 1);
    // Two entries of 60008 bytes (L = 60006), then one that fills the data up to 129023 bytes exactly.
    ASSERT_TRUE(patch->AppendEntry("Obj", nullptr, 0, status.data(), 60001));
    // Two entries and not one, because L is a two-byte field: 60006 fits in it, 120000 would not.
    ASSERT_TRUE(patch->AppendEntry("Obj", nullptr, 0, status.data(), 60001));
    // 129023 - 2 * 60008 = 9007 bytes. An entry named "Obj" costs 7 beside its status (2 for L, 3
    // for the name, its NUL and the selector count), so 9000 status bytes just fit and 9001 do
    // not.
    const ULONG left = cPatch::kMaximumEntriesLength - patch->GetLength();
    EXPECT_FALSE(patch->AppendEntry("Obj", nullptr, 0, status.data(), left - 7 + 1));
    EXPECT_EQ(log.Count("Patch exceeds maximum size"), 1);
    ASSERT_TRUE(patch->AppendEntry("Obj", nullptr, 0, status.data(), left - 7));
    EXPECT_EQ(patch->GetLength(), cPatch::kMaximumEntriesLength);

    auto other = std::make_unique<cPatch>();
    // Each of these calls breaks one rule about the entry itself: an empty name, a name of 64
    // characters, 25 selectors. Room is not the reason, as the record is empty and must stay so.
    EXPECT_FALSE(other->AppendEntry("", nullptr, 0, status.data(), 1));
    EXPECT_FALSE(other->AppendEntry(std::string(64, 'n').c_str(), nullptr, 0, status.data(), 1));
    EXPECT_FALSE(other->AppendEntry("Obj", status.data(), 25, status.data(), 1));
    EXPECT_EQ(other->GetLength(), 0u);

    // A length field that runs past the data, and a selector count that runs past the entry.
    const UBYTE past[] = {0, 20, 'A', 0, 0, 1};
    memcpy(other->GetData(), past, sizeof past);
    other->SetLength(sizeof past);
    sPatchEntry entry;
    EXPECT_FALSE(other->ReadEntry(0, entry));
    // L = 4 fits the six bytes, which the length set above still covers. After 'A', its NUL and
    // the count, however, one byte is left where 9 selectors are announced.
    const UBYTE selectors[] = {0, 4, 'A', 0, 9, 1};
    memcpy(other->GetData(), selectors, sizeof selectors);
    EXPECT_FALSE(other->ReadEntry(0, entry));
}
} // namespace
